// The main window's handlers of the search tabs: filters, number, free text and keywords.

#include "core/FrmMenu.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/SpinBox.h"
#include "search/Consultas.h"
#include "search/Filtros.h"
#include "search/Localizar.h"
#include "search/PalavrasChave.h"
#include "search/PedidoResultado.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

namespace {

// Calls back when the widget loses the focus to another control of its window; not when a message box or
// another window takes it.
class AoPerderOFoco : public QObject {
public:
    // Parented to the watched control, so the filter is deleted with it and the caller need not
    // keep the pointer; installing itself here means one construction is all the wiring needed.
    AoPerderOFoco(QWidget* controle, std::function<void()> acao) : QObject(controle), acao_(std::move(acao)) {
        controle->installEventFilter(this);
    }
    // Only watches: returning false lets every event, the focus-out included, reach the control as
    // usual.
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // ActiveWindowFocusReason comes when the whole window loses activation, as when a
            // message box or another window opens. PopupFocusReason comes when a popup such as a
            // context menu opens. Neither counts as leaving the field.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) acao_();
        }
        return false;
    }

private:
    std::function<void()> acao_;
};

enum Lista { Titulo, Autores, Ano, Tipo };
// The order in which the cascade fills the lists and looks for the next one to focus: title,
// authors, year, type.
constexpr Lista ordemDasListas[] = {Titulo, Autores, Ano, Tipo};

// Tipo breaks out of the switch to the final return, so every path returns a box, even a value
// outside the four.
forms::ComboBox* Caixa(FrmMenu& m, Lista l) {
    switch (l) {
    case Titulo:
        return m.cmbTitulo;
    case Autores:
        return m.CmbAutores;
    case Ano:
        return m.CmbAno;
    case Tipo:
        break;
    }
    return m.CmbTipo;
}

// Returns a reference to the window's own flag, so Escolha and Cascata set and clear it through
// this function.
bool& Alterado(FrmMenu& m, Lista l) {
    switch (l) {
    case Titulo:
        return m.TituloAlterado;
    case Autores:
        return m.AutoresAlterado;
    case Ano:
        return m.AnoAlterado;
    case Tipo:
        break;
    }
    return m.TipoAlterado;
}

bool Vazia(FrmMenu& m, Lista l) {
    // The type list cannot be typed into, so it is empty only with no item selected. The other
    // three are editable, so any typed text counts as set.
    return l == Tipo ? m.CmbTipo->ListIndex() < 0 : Caixa(m, l)->Text().isEmpty();
}

ValoresFiltro Valores(FrmMenu& m) {
    // A snapshot of all four filters. Title, authors and year are taken as typed and may be empty.
    // The type starts as nullopt.
    ValoresFiltro v{m.cmbTitulo->Text(), m.CmbAutores->Text(), m.CmbAno->Text(), std::nullopt};
    // The type filter is the selected item's data, not its caption.
    if (m.CmbTipo->ListIndex() >= 0) v.tipo = m.CmbTipo->ItemData(m.CmbTipo->ListIndex());
    return v;
}

void Preenche(FrmMenu& m, Lista l) {
    // Each list is narrowed by all the filters at once, the list's own included. For example, with
    // only authors and year set, the title list gets only the titles matching both.
    const ValoresFiltro v = Valores(m);
    switch (l) {
    case Titulo:
        PreencheCombo(*m.cmbTitulo, SqlPreencheTitulo(v), "Titulo");
        break;
    case Autores:
        PreencheCombo(*m.CmbAutores, SqlPreencheAutores(v), "Autores");
        break;
    case Ano:
        PreencheCombo(*m.CmbAno, SqlPreencheAno(v), "Ano");
        break;
    case Tipo:
        PreencheCombo(*m.CmbTipo, SqlPreencheTipo(v), "Tipos", "numero");
        break;
    }
}

// The cascade when list x is left after a change: the other lists still empty are narrowed to the filters
// set now, and the focus goes to the first of them, else to "Consulta".
void Cascata(FrmMenu& m, Lista x) {
    // Leaving a list that was not changed since the last cascade refills nothing and does not move
    // the focus.
    if (!Alterado(m, x)) return;
    try {
        for (Lista l : ordemDasListas)
            if (l != x && Vazia(m, l)) Preenche(m, l);
    } catch (const jet::JetError& e) {
        // On a database error the flag stays set, so the next time the list is left the cascade is
        // tried again.
        MostraErro(e);
        return;
    }
    // Cleared before the focus moves, so a LostFocus that the move raises on this list finds
    // nothing to do.
    Alterado(m, x) = false;
    // Example: after authors are set, with the title list still empty, the focus goes to the title
    // list. With title and authors set, it goes to the year list.
    for (Lista l : ordemDasListas) {
        if (l != x && Vazia(m, l)) {
            Caixa(m, l)->setFocus();
            return;
        }
    }
    m.CmdConsulta->setFocus();
}

// A pick from a list starts the cascade at once; the title, authors and year lists only while the
// collection holds more than one year.
void Escolha(FrmMenu& m, Lista x) {
    // Set while code itself changes a list, as in CmbPalavraChave_Click, so clicks raised by that
    // change are ignored.
    if (m.PreenchendoLista) return;
    if (x != Tipo) {
        try {
            // With one year or fewer, a pick of title, authors or year neither marks the list
            // changed nor cascades. A pick of type always does both.
            if (!MaisDeUmAno(G().BdPrincipal)) return;
        } catch (const jet::JetError& e) {
            MostraErro(e);
            return;
        }
    }
    Alterado(m, x) = true;
    Cascata(m, x);
}

// Runs a search that ends in the result window; the main window stays on its tab.
void Pede(FrmMenu& m, const std::function<bool()>& busca) {
    try {
        // Only a search that returns true switches the tab widget back to AbaAtual. A database
        // error is shown and leaves the tab unchanged.
        if (busca()) m.SSTab1->setCurrentIndex(m.AbaAtual);
    } catch (const jet::JetError& e) {
        MostraErro(e);
    }
}

void Pede(FrmMenu& m, const QString& base, const QString& ordem) {
    // The lambda captures by reference; Pede calls it before returning.
    Pede(m, [&] { return PedidoResultado(base, ordem); });
}

} // namespace

void FrmMenu::LigaEventosConsultas() {
    connect(CmdConsulta, &QPushButton::clicked, this, [this] { CmdConsulta_Click(); });
    connect(CmdTabGeral, &QPushButton::clicked, this, [this] { CmdTabGeral_Click(); });
    connect(CmdConsID, &QPushButton::clicked, this, [this] { CmdConsID_Click(); });
    // QLineEdit has no focus-lost signal, so a filter owned by TxtID stands in for one.
    new AoPerderOFoco(TxtID, [this] { TxtID_LostFocus(); });
    connect(cmbTitulo, &forms::ComboBox::Click, this, [this] { cmbTitulo_Click(); });
    connect(CmbAutores, &forms::ComboBox::Click, this, [this] { CmbAutores_Click(); });
    connect(CmbAno, &forms::ComboBox::Click, this, [this] { CmbAno_Click(); });
    connect(CmbTipo, &forms::ComboBox::Click, this, [this] { CmbTipo_Click(); });
    connect(cmbTitulo, &forms::ComboBox::LostFocus, this, [this] { cmbTitulo_LostFocus(); });
    connect(CmbAutores, &forms::ComboBox::LostFocus, this, [this] { CmbAutores_LostFocus(); });
    connect(CmbAno, &forms::ComboBox::LostFocus, this, [this] { CmbAno_LostFocus(); });
    connect(CmbTipo, &forms::ComboBox::LostFocus, this, [this] { CmbTipo_LostFocus(); });
    connect(CmdLocaliza, &QPushButton::clicked, this, [this] { CmdLocaliza_Click(); });
    connect(CmbPalavraChave, &forms::ComboBox::Click, this, [this] { CmbPalavraChave_Click(); });
    connect(CmbPalavraChave, &forms::ComboBox::LostFocus, this, [this] { CmbPalavraChave_LostFocus(); });
    connect(CmdLimpaPC, &QPushButton::clicked, this, [this] { CmdLimpaPC_Click(); });
    connect(CmdConsPalChav, &QPushButton::clicked, this, [this] { CmdConsPalChav_Click(); });
}

void FrmMenu::cmbTitulo_Click() {
    Escolha(*this, Titulo);
}
void FrmMenu::CmbAutores_Click() {
    Escolha(*this, Autores);
}
void FrmMenu::CmbAno_Click() {
    Escolha(*this, Ano);
}
void FrmMenu::CmbTipo_Click() {
    Escolha(*this, Tipo);
}
void FrmMenu::cmbTitulo_LostFocus() {
    // Leaving a list runs the cascade directly. A value typed into an editable list therefore
    // narrows the others once the list is left, if something marked it changed.
    Cascata(*this, Titulo);
}
void FrmMenu::CmbAutores_LostFocus() {
    Cascata(*this, Autores);
}
void FrmMenu::CmbAno_LostFocus() {
    Cascata(*this, Ano);
}
void FrmMenu::CmbTipo_LostFocus() {
    Cascata(*this, Tipo);
}

void FrmMenu::CmdConsulta_Click() {
    // Searches by the four filters as they stand, ordered by authors.
    Pede(*this, SqlConsultaFiltros(Valores(*this)), OrdemPorAutores);
}

void FrmMenu::CmdTabGeral_Click() {
    Pede(*this, SqlTodosOsRegistros, OrdemPorAutores);
}

// A number outside the collection's range, or no number at all, gives way to the spinner's value.
void FrmMenu::TxtID_LostFocus() {
    // The lower bound is the smaller of the spinner's two limits, so it holds even with reversed
    // limits. The upper bound is G().MaiorNumero, not the spinner's maximum.
    const qint32 menor = std::min(SpinIDKwz->Min(), SpinIDKwz->Max());
    // Example: with a lower bound of 1, MaiorNumero 500 and the spinner at 42, typing "700" resets
    // the text to "42", while typing "120" moves the spinner to 120.
    if (const std::optional<qint32> n = NumeroAceito(TxtID->text(), menor, G().MaiorNumero))
        SpinIDKwz->SetValue(*n);
    else
        TxtID->setText(QString::number(SpinIDKwz->Value()));
}

void FrmMenu::CmdConsID_Click() {
    // Reads the text box, not the spinner. Text that NumeroDaCaixa cannot turn into a number gives
    // two beeps and no search.
    const std::optional<qint32> n = NumeroDaCaixa(TxtID->text());
    if (!n) {
        DoisBipes();
        return;
    }
    Pede(*this, SqlConsultaNumero(*n), OrdemPorAutores);
}

void FrmMenu::CmdLocaliza_Click() {
    const bool todos = Check1[21]->isChecked();
    QStringList colunas;
    for (int i = 0; i < 21; ++i)
        if (todos || Check1[i]->isChecked()) colunas << Check1[i]->property("Tag").toString();
    const std::optional<QString> base = SqlLocaliza(TxtLocalizar->text(), colunas, todos);
    // When SqlLocaliza builds no query, two beeps and nothing runs.
    if (!base) {
        DoisBipes();
        return;
    }
    Pede(*this, *base, OrdemPorAutores);
}

void FrmMenu::CmbPalavraChave_Click() {
    const QString palavra = CmbPalavraChave->Text();
    if (PreenchendoLista || palavra.isEmpty()) return;
    // The chosen words are rebuilt from the stored list, the box's current text and the new word,
    // and the box is rewritten from the result.
    PalavrasEscolhidas = AcrescentaPalavra(PalavrasEscolhidas, ConsPC->toPlainText(), palavra);
    ConsPC->setPlainText(TextoDasPalavras(PalavrasEscolhidas));
    // The flag brackets the reset of the selection, so a Click raised by SetListIndex returns at
    // the first check instead of adding the word again.
    PreenchendoLista = true;
    CmbPalavraChave->SetListIndex(-1);
    PreenchendoLista = false;
}

void FrmMenu::CmbPalavraChave_LostFocus() {
    // Leaving the field adds a typed word as if it had been picked from the list.
    CmbPalavraChave_Click();
}

void FrmMenu::CmdLimpaPC_Click() {
    // Both are cleared because CmdConsPalChav_Click reads both the stored list and the box text.
    PalavrasEscolhidas.clear();
    ConsPC->clear();
}

void FrmMenu::CmdConsPalChav_Click() {
    // No terms means nothing runs, without a beep.
    const QStringList termos = TermosDaConsulta(PalavrasEscolhidas, ConsPC->toPlainText());
    if (termos.isEmpty()) return;
    Pede(*this, [&] { return ConsultaPalavrasChave(G().BdPrincipal, termos); });
}
