/*
 * Builds the "Ficha Geral" tab. The constructor creates every label and text box slot at top 0
 * with empty text, plus the two combos, the year and the hint button. RestauraLugares hides the
 * slots and resets their widths; AplicaLayout then places and shows one type's rows, gives each
 * text box its column, and chains the tab order. Leaving the year or a text box is caught by the
 * event filter, leaving a combo by its LostFocus signal, and both are reported as CampoDeixado.
 * The combo lists are refilled lazily on focus, only when marked stale.
 */
#include "records/AbaFichaGeral.h"

#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Twips.h"
#include "records/PalavrasChave.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Only the top follows the row: the combos keep their left edge and width.
void Sobe(QWidget* w, int topo) {
    w->move(w->x(), forms::FromTwips(topo));
}

} // namespace

AbaFichaGeral::AbaFichaGeral(forms::DataControl& ficha) : AbaFicha(ficha) {
    // Labels start empty at top 0; AplicaLayout gives each one its caption and rectangle.
    for (int i = 0; i < geometria::NumRotulos; ++i)
        Rotulo_[size_t(i)] = NovoRotulo(
            {}, this, {geometria::RotuloEsquerda, 0, geometria::RotuloLargura, 255}, Qt::AlignRight);
    for (int j = 0; j < geometria::NumCaixas; ++j)
        txtkwz_[size_t(j)] =
            Em(new QLineEdit(this), {geometria::CaixaEsquerda, 0, geometria::CaixaLargura, 315});
    CmbRevEd_ = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, this),
                   {geometria::CaixaEsquerda, 0, geometria::ComboLargura, geometria::AlturaCaixa});
    Cmbpais_ = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, this),
                  {geometria::CaixaEsquerda, 0, geometria::ComboLargura, geometria::AlturaCaixa});
    rotano_ = NovoRotulo("Ano", this, geometria::RotuloAnoInicial, Qt::AlignRight);
    // At its reset place the label lies over the end of txtkwz(7)'s line (LayoutFicha.h).
    rotano_->setAttribute(Qt::WA_TransparentForMouseEvents);
    rotano_->lower();
    Ano_ = Em(new QLineEdit(this), geometria::CaixaAnoInicial);
    Dica_ = Em(new QPushButton("? Dica ?", this), geometria::BotaoDica);
    Dica_->setToolTip("Coloque o cursor no campo e clique aqui");

    // Bound with an empty column; AplicaLayout sets the real column through SetDataField.
    for (QLineEdit* caixa : txtkwz_)
        Vincula(caixa, "");
    Vincula(CmbRevEd_, "Editora/Revista/Jornal/Tese");
    Vincula(Cmbpais_, "Local da Publicacao");
    Vincula(Ano_, "Ano");

    // The key is passed by reference, so the handler can change it before the combo sees it.
    connect(Cmbpais_, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbPais_KeyPress(k); });
    connect(CmbRevEd_, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbRevEd_KeyPress(k); });
    for (forms::ComboBox* c : {Cmbpais_, CmbRevEd_})
        connect(c, &forms::ComboBox::KeyDown, this, [](int& k, int) { NaoCompletarAoApagar(k); });
    connect(Cmbpais_, &forms::ComboBox::GotFocus, this, [this] { CmbPais_GotFocus(); });
    connect(CmbRevEd_, &forms::ComboBox::GotFocus, this, [this] { CmbRevEd_GotFocus(); });
    connect(Cmbpais_, &forms::ComboBox::LostFocus, this, [this] { CmbPais_LostFocus(); });
    connect(CmbRevEd_, &forms::ComboBox::LostFocus, this, [this] { CmbRevEd_LostFocus(); });
    // Only the year and the text boxes are filtered; the combos report leaving through their own
    // LostFocus signals.
    Ano_->installEventFilter(this);
    for (QLineEdit* caixa : txtkwz_)
        caixa->installEventFilter(this);
}

bool AbaFichaGeral::eventFilter(QObject* watched, QEvent* event) {
    // Comparing with false matches only a user's leaving. nullopt (another event type, a popup or
    // a window switch) and true (entering) both compare unequal.
    if (EntraOuSai(event) == false) {
        if (watched == Ano_)
            Ano_LostFocus();
        else
            for (int j = 0; j < int(txtkwz_.size()); ++j)
                if (watched == txtkwz_[size_t(j)]) txtkwz_LostFocus(j);
    }
    // The event is never consumed here; the base class decides.
    return AbaFicha::eventFilter(watched, event);
}

// Field memory: the hint button shows the hint of the field just left.
void AbaFichaGeral::Ano_LostFocus() {
    emit CampoDeixado("Ano");
}
void AbaFichaGeral::CmbRevEd_LostFocus() {
    emit CampoDeixado("Editora/Revista/Jornal/Tese");
}
void AbaFichaGeral::CmbPais_LostFocus() {
    emit CampoDeixado("Local da Publicacao");
}
// A text box's column is the one the layout gave it.
void AbaFichaGeral::txtkwz_LostFocus(int index) {
    // The column is read at the moment of leaving, so it is whatever the last layout gave this
    // box, or "" if no layout has been applied.
    emit CampoDeixado(Ficha().Bindings().DataField(txtkwz_[size_t(index)]));
}

void AbaFichaGeral::RestauraLugares() {
    using namespace geometria;
    for (QLabel* r : Rotulo_) {
        r->hide();
        // Only the width is reset; AplicaLayout later sets the full rectangle of every label it
        // shows.
        r->resize(forms::FromTwips(RotuloLargura), r->height());
    }
    for (int j = 0; j < NumCaixas; ++j) {
        QLineEdit* caixa = txtkwz_[size_t(j)];
        caixa->hide();
        // The last box has its own initial width; every other box gets CaixaLargura.
        const int largura = j == NumCaixas - 1 ? UltimaCaixaLargura : CaixaLargura;
        // Left edge and width go back to their initial values, while top and height stay as they
        // are.
        caixa->setGeometry(forms::FromTwips(CaixaEsquerda), caixa->y(), forms::FromTwips(largura),
                           caixa->height());
    }
    CmbRevEd_->hide();
    Cmbpais_->hide();
    // The year's label and box are moved back but not hidden.
    Posiciona(rotano_, RotuloAnoInicial);
    Posiciona(Ano_, CaixaAnoInicial);
}

// Places the type's rows over what is there; the reset belongs to the openers and the type change.
void AbaFichaGeral::AplicaLayout(const LayoutDaFicha& layout, QWidget* anterior) {
    for (const LinhaDaFicha& linha : layout.linhas) {
        // linha.rotulo and linha.texto index the slot arrays, so a layout must keep them below
        // NumRotulos and NumCaixas.
        QLabel* rotulo = Rotulo_[size_t(linha.rotulo)];
        rotulo->setText(linha.legenda);
        Posiciona(rotulo, linha.retanguloRotulo);
        rotulo->show();
        QWidget* caixa = nullptr;
        if (linha.caixa == Caixa::Texto) {
            QLineEdit* texto = txtkwz_[size_t(linha.texto)];
            Ficha().SetDataField(texto, linha.coluna);
            Posiciona(texto, linha.retanguloCaixa);
            caixa = texto;
        } else {
            // The combos are only moved vertically, keeping the left edge and width set in the
            // constructor.
            caixa = linha.caixa == Caixa::Editora ? static_cast<QWidget*>(CmbRevEd_) : Cmbpais_;
            Sobe(caixa, linha.retanguloCaixa.topo);
        }
        caixa->show();
        // Each shown row follows the previous one in tab order, starting after anterior. With two
        // rows the order is anterior, row 1, row 2, then Ano (set after the loop).
        setTabOrder(anterior, caixa);
        anterior = caixa;
    }
    setTabOrder(anterior, Ano_);
    Posiciona(rotano_, layout.rotuloAno);
    Posiciona(Ano_, layout.caixaAno);
}

void AbaFichaGeral::MarcaListasVelhas() {
    // Both lists are refilled at their next focus, when AtualizaLista sees the flag.
    PaisAlterado = RevEdAlterado = true;
}

void AbaFichaGeral::AtualizaCmbPais() {
    AtualizaLista(PaisAlterado, *Cmbpais_, SqlListaLocais, "Local da Publicacao");
}
void AbaFichaGeral::AtualizaCmbRevEd() {
    AtualizaLista(RevEdAlterado, *CmbRevEd_, SqlListaEditoras, "Editora/Revista/Jornal/Tese");
}

void AbaFichaGeral::CmbPais_GotFocus() {
    AtualizaCmbPais();
}
void AbaFichaGeral::CmbRevEd_GotFocus() {
    AtualizaCmbRevEd();
}

void AbaFichaGeral::CmbPais_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*Cmbpais_, keyAscii);
    // Typing marks the place list stale, so the next entry refills it.
    PaisAlterado = true;
}

void AbaFichaGeral::CmbRevEd_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*CmbRevEd_, keyAscii);
    // Likewise for the publisher list.
    RevEdAlterado = true;
}
