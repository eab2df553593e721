/*
 * The find dialog for the report, built as a fixed-size grid whose widgets write straight into the
 * shared search state G().Busca. Typing marks a new search and enables the search button, while
 * the case box and the direction buttons set their flags. Searching copies the typed text into the
 * shared state and then hands the report window's box to LocalizaNoTexto. AbreLocalizar fills and
 * shows the single dialog instance for a box. LocalizaNoTexto runs one step through
 * ProcuraNoTexto, selects the hit or reports a miss, and records where the caret ended.
 */
#include "citations/frmFind.h"

#include "citations/BuscaTexto.h"
#include "citations/FrmRTF.h"
#include "common/Global.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/shell/Ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>

// Grid layout: the text field is in row 0 across columns 1-2, the direction group takes rows 1-2,
// and the case box is in row 3. The two buttons stack in column 2 beside the group. The size is
// fixed only after every widget is added, so the size hint covers them all.
frmFind::frmFind() {
    setWindowTitle("Localizar");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel("Localizar:"), 0, 0);
    txtFind = new QLineEdit;
    txtFind->setToolTip("Texto a localizar");
    grade->addWidget(txtFind, 0, 1, 1, 2);
    auto* direcao = new QGroupBox("Direção");
    auto* opcoes = new QVBoxLayout(direcao);
    optDirection[0] = new QRadioButton("Acima");
    optDirection[1] = new QRadioButton("Abaixo");
    for (QRadioButton* o : optDirection)
        opcoes->addWidget(o);
    grade->addWidget(direcao, 1, 0, 2, 2);
    chkCase = new QCheckBox("Maiúsc/Minúsc.");
    chkCase->setToolTip("Sensibilidade a Caixa ALTA/baixa");
    grade->addWidget(chkCase, 3, 0, 1, 2);
    cmdFind = new QPushButton("Busca (F3)");
    cmdFind->setToolTip("Iniciar busca");
    cmdcancel = new QPushButton("Cancela");
    cmdcancel->setToolTip("Retornar");
    grade->addWidget(cmdFind, 1, 2);
    grade->addWidget(cmdcancel, 2, 2);

    connect(txtFind, &QLineEdit::textChanged, this, [this] { txtFind_Change(); });
    connect(chkCase, &QCheckBox::toggled, this, [this] { chkCase_Click(); });
    // A radio button emits toggled both when it is checked and when it is unchecked. Only the
    // checked one passes the filter, so each change sets the direction once: index 0 means
    // backwards and index 1 means forwards.
    for (int i = 0; i < 2; ++i)
        connect(optDirection[i], &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) optDirection_Click(i);
        });
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdcancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    setFixedSize(sizeHint());
}

// The search button stays disabled until txtFind_Change sees non-empty text. The direction buttons
// show the shared flag, so the dialog opens with the direction the last search used.
void frmFind::Load() {
    cmdFind->setEnabled(false);
    optDirection[G().Busca.BuscaAbaixo ? 1 : 0]->setChecked(true);
}

void frmFind::txtFind_Change() {
    // Any edit makes the next search start at the caret, not after the previous hit.
    G().Busca.NovaBusca = true;
    cmdFind->setEnabled(!txtFind->text().isEmpty());
}

void frmFind::chkCase_Click() {
    G().Busca.DiferenciaCaixa = chkCase->isChecked();
}

void frmFind::optDirection_Click(int index) {
    G().Busca.BuscaAbaixo = index == 1;
}

void frmFind::cmdFind_Click() {
    // The text is stored before the search so that later steps repeat it without the dialog. With
    // no report window open, only the text is stored.
    G().Busca.TextoBusca = txtFind->text();
    if (FrmRTF* relatorio = forms::Find<FrmRTF>()) LocalizaNoTexto(*relatorio->Remis);
}

void frmFind::CmdCancel_Click() {
    // Closing keeps the typed text and the case flag for the next time the dialog is opened.
    G().Busca.TextoBusca = txtFind->text();
    chkCase_Click();
    forms::UnloadForm(*this);
}

// Enter searches, as the default button would; Esc is "Cancela"; F3 is the search key here too.
void frmFind::keyPressEvent(QKeyEvent* event) {
    const int tecla = event->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F3) &&
        event->modifiers() == Qt::NoModifier) {
        // Only unmodified Enter or F3 searches. When the button is disabled (empty text) the key
        // is swallowed rather than passed on to the form.
        if (cmdFind->isEnabled()) cmdFind_Click();
        return;
    }
    if (tecla == Qt::Key_Escape) {
        CmdCancel_Click();
        return;
    }
    forms::Form::keyPressEvent(event);
}

void AbreLocalizar(forms::RichTextBox& caixa) {
    auto& dialogo = forms::Get<frmFind>();
    // A selection wins over the remembered text: selecting "abc" searches "abc" even if the last
    // search was "xyz". setText fires txtFind_Change, which enables the button for non-empty text.
    const QString selecionado = caixa.SelText();
    dialogo.txtFind->setText(selecionado.isEmpty() ? G().Busca.TextoBusca : selecionado);
    G().Busca.NovaBusca = true;
    if (G().Busca.DiferenciaCaixa) dialogo.chkCase->setChecked(true);
    // The dialog has no owner, unless the report is modal: then the report owns it, else the report would
    // block it.
    QWidget* relatorio = caixa.window();
    // winId forces the native window to exist, so windowHandle is not null when the transient
    // parent is set.
    dialogo.winId();
    dialogo.windowHandle()->setTransientParent(relatorio->isModal() ? relatorio->windowHandle() : nullptr);
    dialogo.Show();
}

void LocalizaNoTexto(forms::RichTextBox& caixa) {
    EstadoBusca& e = G().Busca;
    int achado = -1;
    {
        // A long report: its text read, the hit laid out to be shown.
        shell::BusyCursor ocupado;
        // ProcuraNoTexto returns the hit's index, or a negative value for none. The selection then
        // spans exactly the search text's length.
        achado = ProcuraNoTexto(caixa.Text(), caixa.SelStart(), e);
        if (achado >= 0) {
            caixa.SetSelStart(achado);
            caixa.SetSelLength(int(e.TextoBusca.size()));
        }
    }
    // The message comes after the busy cursor's scope ends, so the normal cursor is back while the
    // box is shown.
    if (achado < 0) {
        shell::ui().MsgBox(MensagemNaoEncontrado(e.TextoBusca), shell::vbOKOnly);
    }
    // This is recorded on a miss too. Clearing NovaBusca makes the next step continue from the
    // last hit instead of the caret.
    e.UltimaPosicaoBusca = caixa.SelStart();
    e.NovaBusca = false;
}
