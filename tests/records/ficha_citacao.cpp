// The editor's stored citation: built in the style "Padrão" when a shown reference has none, and again on
// "Padrão" from what is typed; kept with the reference when it is saved.

#include "ficha.h"

#include "common/Global.h"
#include "platform/forms/RichTextBox.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class CitacaoDaFicha : public teste::FichaTeste {};

TEST_F(CitacaoDaFicha, ReferenciaSemCitacaoGanhaAPadraoAoSerMostrada) {
    IniciaCom({{"Dom Casmurro", "ASSIS, Machado de", "1899"}});
    const qint32 id = Valor("SELECT ID FROM Verbetario WHERE Numero = 1").toInt();
    PedidoFichaExistente(id, 1, std::nullopt);
    FrmVerbet& f = Editor();
    EXPECT_TRUE(f.textnorm->Text().contains("ASSIS"));
    EXPECT_TRUE(f.textnorm->Text().contains("1899"));

    Digita(f.Autores, " Filho");
    ASSERT_TRUE(f.NormPers->isEnabled());
    Clica(f.NormPers);
    EXPECT_TRUE(f.textnorm->Text().contains("Filho")) << "a citação sai do que foi digitado";

    Clica(f.CmdFechar);
    EXPECT_TRUE(Valor("SELECT NormPers FROM Verbetario WHERE ID = ?", {id}).toString().startsWith("{\\rtf1"));
}

} // namespace
