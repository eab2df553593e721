// The editor's stored citation: built in the style "Padrão" when a shown reference has none, and again on
// "Padrão" from what is typed; kept with the reference when it is saved.

#include "ficha.h"

#include "common/Global.h"
#include "platform/forms/RichTextBox.h"
#include "records/CaixaCitacao.h"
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
    EXPECT_TRUE(f.Citacao().textnorm()->Text().contains("ASSIS"));
    EXPECT_TRUE(f.Citacao().textnorm()->Text().contains("1899"));

    Digita(f.Autores, " Filho");
    ASSERT_TRUE(f.Citacao().NormPers()->isEnabled());
    Clica(f.Citacao().NormPers());
    EXPECT_TRUE(f.Citacao().textnorm()->Text().contains("Filho")) << "a citação sai do que foi digitado";

    Clica(f.CmdFechar);
    EXPECT_TRUE(Valor("SELECT NormPers FROM Verbetario WHERE ID = ?", {id}).toString().startsWith("{\\rtf1"));
}

// A failure of "Padrão" is told as the citation commands tell theirs: no icon, the program's title; the
// citation shown stays.
TEST_F(CitacaoDaFicha, FalhaDaPadraoSemIconeComOTituloDoPrograma) {
    IniciaCom({{"Dom Casmurro", "ASSIS, Machado de", "1899"}});
    const qint32 id = Valor("SELECT ID FROM Verbetario WHERE Numero = 1").toInt();
    G().BdPrincipal.Execute("UPDATE Verbetario SET NormPers = 'citada' WHERE ID = ?", {id});
    G().BdPrincipal.Execute("DELETE FROM Estilos WHERE Estilo = 'Padrão'");
    PedidoFichaExistente(id, 1, std::nullopt);
    FrmVerbet& f = Editor();
    ui->ExpectMsgBox("Padrão", shell::vbOK);
    Clica(f.Citacao().NormPers());
    ASSERT_FALSE(ui->Prompts().empty());
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly);
    EXPECT_EQ(ui->Prompts().back().title, "Quirelda");
    EXPECT_EQ(f.Citacao().textnorm()->Text(), "citada");
}

} // namespace
