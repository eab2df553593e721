// The reference editor's layout by type: the reset of "Ficha Geral", the layout pass of every activation,
// the type change from the type list, and the tab changes.

#include "records/FrmVerbet.h"

#include "common/Mensagens.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/Twips.h"
#include "records/LayoutFicha.h"
#include "records/RegrasFicha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString TituloJanela = QStringLiteral("Verbetario");

void Posiciona(QWidget* w, const Retangulo& r) {
    w->setGeometry(forms::FromTwips(r.esquerda), forms::FromTwips(r.topo), forms::FromTwips(r.largura),
                   forms::FromTwips(r.altura));
}

// Only the top follows the row: the combos keep their left edge and width.
void Sobe(QWidget* w, int topo) {
    w->move(w->x(), forms::FromTwips(topo));
}

} // namespace

void FrmVerbet::RestauraFichaGeral() {
    using namespace geometria;
    for (QLabel* r : Rotulo) {
        r->hide();
        r->resize(forms::FromTwips(RotuloLargura), r->height());
    }
    for (int j = 0; j < NumCaixas; ++j) {
        QLineEdit* caixa = txtkwz[size_t(j)];
        caixa->hide();
        const int largura = j == NumCaixas - 1 ? UltimaCaixaLargura : CaixaLargura;
        caixa->setGeometry(forms::FromTwips(CaixaEsquerda), caixa->y(), forms::FromTwips(largura),
                           caixa->height());
    }
    CmbRevEd->hide();
    Cmbpais->hide();
    lblAutores->hide();
    Posiciona(lblAutores, RotuloAutores);
    Autores->hide();
    Posiciona(rotano, RotuloAnoInicial);
    Posiciona(Ano, CaixaAnoInicial);
}

void FrmVerbet::PassoDeLayout() {
    const LayoutDaFicha layout = CalculaLayout(LeTipoDaFicha(MainData->Database(), TipoAtual));
    AplicaLayout(layout);
    if (!layout.semLugar.isEmpty() && tipoAvisado_ != TipoAtual) {
        tipoAvisado_ = TipoAtual;
        shell::ui().MsgBox("Estes campos do tipo não cabem na ficha e não são mostrados: " +
                               layout.semLugar.join(", ") + ".",
                           shell::vbOKOnly | shell::vbExclamation, TituloJanela);
    }
}

// Places the type's rows over what is there; the reset belongs to the openers and the type change.
void FrmVerbet::AplicaLayout(const LayoutDaFicha& layout) {
    MostraTipoNaLista();
    lblTituloRTF->setText(layout.legendaTitulo.value_or("Título:"));
    if (layout.legendaAutores) {
        lblAutores->setText(*layout.legendaAutores);
        Posiciona(lblAutores, layout.rotuloAutores);
        lblAutores->show();
        Autores->show();
    }
    QWidget* anterior = Autores;
    setTabOrder(TitRTF, Autores);
    for (const LinhaDaFicha& linha : layout.linhas) {
        QLabel* rotulo = Rotulo[size_t(linha.rotulo)];
        rotulo->setText(linha.legenda);
        Posiciona(rotulo, linha.retanguloRotulo);
        rotulo->show();
        QWidget* caixa = nullptr;
        if (linha.caixa == Caixa::Texto) {
            QLineEdit* texto = txtkwz[size_t(linha.texto)];
            MainData->SetDataField(texto, linha.coluna);
            Posiciona(texto, linha.retanguloCaixa);
            caixa = texto;
        } else {
            caixa = linha.caixa == Caixa::Editora ? static_cast<QWidget*>(CmbRevEd) : Cmbpais;
            Sobe(caixa, linha.retanguloCaixa.topo);
        }
        caixa->show();
        setTabOrder(anterior, caixa);
        anterior = caixa;
    }
    setTabOrder(anterior, Ano);
    Posiciona(rotano, layout.rotuloAno);
    Posiciona(Ano, layout.caixaAno);
}

// The type list shows the type the window is laid out for (found by its number, so that a type without
// fields of its own still shows its name).
void FrmVerbet::MostraTipoNaLista() {
    int indice = -1;
    for (int i = 0; i < CmbTipo->ListCount() && indice < 0; ++i)
        if (CmbTipo->ItemData(i) == TipoAtual) indice = i;
    escrevendoTipo_ = true;
    CmbTipo->SetListIndex(indice);
    escrevendoTipo_ = false;
}

void FrmVerbet::CmbTipo_Click() {
    // Only the user's choice changes the type; the layout pass writes the box too.
    if (escrevendoTipo_ || CmbTipo->ListIndex() < 0) return;
    const int novo = CmbTipo->ItemData(CmbTipo->ListIndex());
    if (novo == TipoAtual) return;
    try {
        jet::Recordset& rs = MainData->Recordset();
        MainData->UpdateRecord();
        const qint32 id = IdAtual();
        rs.Edit();
        try {
            rs.Fields("Tipo").SetValue(novo);
            rs.Update();
        } catch (...) {
            rs.CancelUpdate();
            throw;
        }
        fichaEscrita_ = true;
        // The reference has left a record set of its old type: the window holds it by its ID now.
        MainData->SetRecordSource(SqlFichaPorId(id));
        MainData->Refresh();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
        MostraTipoNaLista();
        return;
    }
    TipoAtual = novo;
    RestauraFichaGeral();
    Ativa(false);
    UltimoCampo.clear();
}

void FrmVerbet::SSTab1_Click() {
    try {
        switch (SSTab1->currentIndex()) {
        case 2:
            PalavraChaveAlterada = true;
            AtualizaCmbPalavraChave();
            break;
        case 4:
            PreparaAbaProjetos();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, TituloJanela);
    }
}
