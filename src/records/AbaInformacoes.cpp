/*
 * Builds the "Informações" tab at fixed twip geometry and binds its five fields (ISBN/ISSN, CDD,
 * language, notes, location) to the record's columns. The language combo refills lazily on focus
 * whenever its flag is set. The loan controls stay hidden until MostraEmprestimo reads the loan
 * state of the shown reference, and the "Emprestado" button opens the loans window by name.
 */
#include "records/AbaInformacoes.h"

#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "records/PalavrasChave.h"
#include "records/RegrasFicha.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

AbaInformacoes::AbaInformacoes(forms::DataControl& ficha) : AbaFicha(ficha) {
    // Label pointers are not kept; the tab owns them as their Qt parent.
    NovoRotulo("ISBN/ISSN", this, {120, 200, 1800, 315}, Qt::AlignRight);
    ISBN_ = Em(new QLineEdit(this), {2000, 200, 3000, 315});
    NovoRotulo("CDD/CDU", this, {5100, 200, 1000, 315}, Qt::AlignRight);
    CDD_ = Em(new QLineEdit(this), {6200, 200, 2900, 315});
    NovoRotulo("Idioma", this, {120, 650, 1800, 315}, Qt::AlignRight);
    CmbIdioma_ = Em(new forms::ComboBox(forms::ComboBox::DropDownCombo, this), {2000, 650, 3000, 315});
    NovoRotulo("Notas", this, {120, 1100, 1800, 315}, Qt::AlignRight);
    Notas_ = Em(new QPlainTextEdit(this), {2000, 1100, 7100, 1100});
    auto* onde =
        NovoRotulo("Onde está? (biblioteca, estante...)", this, {120, 2300, 1800, 900}, Qt::AlignRight);
    // Replaces the vertical centring NovoRotulo added with top alignment, so wrapped lines start
    // at the top of the 900-twip label.
    onde->setAlignment(Qt::AlignRight | Qt::AlignTop);
    onde->setWordWrap(true);
    AondeEsta_ = Em(new QPlainTextEdit(this), {2000, 2300, 7100, 900});
    CmdEmp_ = Em(new QPushButton("Emprestado", this), {2000, 3450, 1300, 360});
    // The loans overview is its own window; the button opens it once the loans are part of the program.
    AindaNaoDisponivel(CmdEmp_, "Mostra os empréstimos");
    TxtEmp1_ = Em(new QLineEdit(this), {3400, 3470, 700, 315});
    txtEmp2_ = Em(new QLineEdit(this), {4200, 3470, 4900, 315});
    // The two loan boxes are read-only and stay hidden until MostraEmprestimo shows them.
    for (QLineEdit* e : {TxtEmp1_, txtEmp2_}) {
        e->setReadOnly(true);
        e->hide();
    }
    CmdEmp_->hide();

    Vincula(ISBN_, "ISBN/ISSN");
    Vincula(CDD_, "CDD");
    Vincula(CmbIdioma_, "Idioma");
    Vincula(Notas_, "Notas");
    Vincula(AondeEsta_, "Aonde esta");

    connect(CmdEmp_, &QPushButton::clicked, this, [this] { CmdEmp_Click(); });
    connect(CmbIdioma_, &forms::ComboBox::KeyPress, this, [this](int& k) { CmbIdioma_KeyPress(k); });
    connect(CmbIdioma_, &forms::ComboBox::KeyDown, this, [](int& k, int) { NaoCompletarAoApagar(k); });
    connect(CmbIdioma_, &forms::ComboBox::GotFocus, this, [this] { CmbIdioma_GotFocus(); });
}

void AbaInformacoes::MostraEmprestimo() {
    // Without a current record nothing changes: the loan controls keep their earlier state, which
    // at first is hidden.
    if (!TemFichaAtual()) return;
    const EstadoEmprestimo e = LeEmprestimo(Ficha().Database(), IdAtual());
    CmdEmp_->show();
    TxtEmp1_->show();
    TxtEmp1_->setText(e.emprestado ? "Sim" : "Não");
    // The borrower box is visible only when the reference is lent, but its text is set either way.
    txtEmp2_->setVisible(e.emprestado);
    txtEmp2_->setText(e.nome);
}

// "Emprestado": the loans overview, modeless; nothing is passed to it.
void AbaInformacoes::CmdEmp_Click() {
    try {
        // The form is looked up by name; any failure is shown as a warning instead of propagating.
        forms::GetForm("AgEmpr").Show();
    } catch (const std::exception& e) {
        MostraErro(e, shell::vbExclamation, "Verbetario");
    }
}

void AbaInformacoes::AtualizaCmbIdioma() {
    // The list is refilled only while IdiomaAlterado is set, and the flag is cleared on success.
    AtualizaLista(IdiomaAlterado, *CmbIdioma_, SqlListaIdiomas, "Idioma");
}

void AbaInformacoes::CmbIdioma_GotFocus() {
    AtualizaCmbIdioma();
}

void AbaInformacoes::CmbIdioma_KeyPress(int& keyAscii) {
    IncrementalSearchCombo2(*CmbIdioma_, keyAscii);
    // Typing marks the list stale, so the next focus refills it.
    IdiomaAlterado = true;
}
