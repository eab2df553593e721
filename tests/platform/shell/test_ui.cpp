// The scripted Ui that answers the program's questions in tests, and the real one's buttons and answers.

#include "platform/shell/Application.h"
#include "platform/shell/QtUi.h"
#include "platform/shell/ScriptedUi.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace shell;

// A scripted Ui whose failures are collected instead of failing the test.
struct Roteiro {
    // Each message the scripted Ui reports as a failure, in order.
    QStringList falhas;
    // The callback holds `this`, so a Roteiro has to stay where it was built. A copy would still
    // report to the original.
    ScriptedUi ui{[this](const QString& m) { falhas << m; }};
};

// Answers are taken in the order they were prepared. Each expected text here is the start of what
// is asked, and file dialogs are matched by title. The scripted Ui records every prompt: a message
// box without a title gets "Quirelda", and the buttons and file filter are kept as they were
// passed.
TEST(ScriptedUiTest, AnswersInOrderAndRecordsEachQuestion) {
    Roteiro r;
    r.ui.ExpectMsgBox("Deseja criar", vbYes)
        .ExpectInputBox("Nome do novo Estilo", "ABNT")
        .ExpectOpenFile("/tmp/a.kwz", "Abrir")
        .ExpectSaveFile("", "Salvar");
    EXPECT_EQ(r.ui.MsgBox("Deseja criar um novo Banco de dados: 'x'", vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(r.ui.InputBox("Nome do novo Estilo:"), "ABNT");
    FileDialog abrir;
    abrir.title = "Abrir";
    abrir.filter = "Arquivos kwz |*.kwz";
    EXPECT_EQ(r.ui.OpenFile(abrir), "/tmp/a.kwz");
    FileDialog salvar;
    salvar.title = "Salvar como";
    EXPECT_EQ(r.ui.SaveFile(salvar), "");
    r.ui.Finish();
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join("\n").toStdString();

    ASSERT_EQ(r.ui.Prompts().size(), 4u);
    const Prompt& caixa = r.ui.Prompts()[0];
    EXPECT_EQ(caixa.title, "Quirelda"); // a box without a title of its own
    EXPECT_EQ(caixa.buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(r.ui.Prompts()[2].file.filter, "Arquivos kwz |*.kwz");
}

// Each case must report at least one failure. When nothing matches, a box still gets an answer it
// offers: vbNo for Yes/No, vbCancel for Yes/No/Cancel, vbOK for OK. An answer that was prepared
// and never asked for is reported by Finish.
TEST(ScriptedUiTest, FailsOnWhatWasNotExpected) {
    struct Caso {
        const char* nome;
        std::function<void(ScriptedUi&)> prepara;
        std::function<void(ScriptedUi&)> pergunta; // checks the answer a box gets when nobody expected it
    };
    const Caso casos[] = {
        {"sem resposta preparada", [](ScriptedUi&) {},
         [](ScriptedUi& ui) { EXPECT_EQ(ui.MsgBox("Confirme", vbYesNo), vbNo); }},
        {"outro texto", [](ScriptedUi& ui) { ui.ExpectMsgBox("Excluir", vbYes); },
         [](ScriptedUi& ui) { EXPECT_EQ(ui.MsgBox("Salvar?", vbYesNoCancel), vbCancel); }},
        {"outro tipo de pergunta", [](ScriptedUi& ui) { ui.ExpectInputBox("", "x"); },
         [](ScriptedUi& ui) { EXPECT_EQ(ui.MsgBox("Aviso"), vbOK); }},
        {"resposta que a caixa não oferece", [](ScriptedUi& ui) { ui.ExpectMsgBox("Aviso", vbYes); },
         [](ScriptedUi& ui) { EXPECT_EQ(ui.MsgBox("Aviso", vbOKOnly), vbOK); }},
        {"resposta não pedida", [](ScriptedUi& ui) { ui.ExpectOpenFile("/tmp/x.kwz"); }, [](ScriptedUi&) {}},
    };
    for (const Caso& c : casos) {
        Roteiro r;
        c.prepara(r.ui);
        c.pergunta(r.ui);
        r.ui.Finish();
        EXPECT_FALSE(r.falhas.isEmpty()) << c.nome;
    }
}

// UiRoteirizada installs the scripted Ui as `ui()`. Each BusyCursor raises the busy depth while it
// lives and lowers it when it leaves its scope. MaxBusyDepth keeps the deepest level reached.
TEST(ScriptedUiTest, CountsBeepsHelpAndBusyCursor) {
    teste::UiRoteirizada roteiro; // installed as the program's Ui
    ui().Beep();
    ui().Beep();
    ui().ShowHelp(1300);
    {
        BusyCursor fora;
        {
            BusyCursor dentro;
            EXPECT_EQ(roteiro->BusyDepth(), 2);
        }
        EXPECT_EQ(roteiro->BusyDepth(), 1);
    }
    EXPECT_EQ(roteiro->BusyDepth(), 0);
    EXPECT_EQ(roteiro->MaxBusyDepth(), 2);
    EXPECT_EQ(roteiro->Beeps(), 2);
    EXPECT_EQ(roteiro->HelpTopics(), std::vector<int>{1300});
}

// The first prepared print goes to a PDF file with only the selection. The empty one is a cancel,
// and a cancelled PrintChoice tests false. The prompt records the flags it was called with.
TEST(ScriptedUiTest, PrintingToPdf) {
    Roteiro r;
    r.ui.ExpectPrint("/tmp/relatorio.pdf", true).ExpectPrint("");
    PrintChoice escolha = r.ui.PrintDialog(cdlPDReturnDC + cdlPDNoPageNums + cdlPDSelection);
    ASSERT_TRUE(escolha);
    EXPECT_EQ(escolha.printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(escolha.printer->outputFileName(), "/tmp/relatorio.pdf");
    EXPECT_TRUE(escolha.selectionOnly);
    EXPECT_EQ(r.ui.Prompts()[0].buttons, 265);
    EXPECT_FALSE(r.ui.PrintDialog(264)); // cancelled
    EXPECT_TRUE(r.falhas.isEmpty());
}

// Clicks the button with that caption on the message box once it is up.
void clicaDepois(const QString& legenda) {
    // MsgBox blocks in its own modal loop, so the click is scheduled beforehand and runs 20 ms
    // later on the modal box. The '&' of a mnemonic is removed before comparing. If no button
    // matches, the box is closed with `done(0)` so the test does not hang. If no box is up yet,
    // the timer does nothing.
    QTimer::singleShot(20, [legenda] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove('&') == legenda) {
                b->click();
                return;
            }
        ADD_FAILURE() << "sem o botão " << legenda.toStdString();
        box->done(0);
    });
}

// Each case schedules the click, then blocks in MsgBox until that click comes. The Portuguese
// caption has to map to the numbered answer.
TEST(QtUiTest, ButtonsInPortugueseAndNumberedAnswers) {
    const struct {
        int botoes;
        const char* clique;
        int resposta;
    } casos[] = {
        {vbYesNo + vbQuestion, "Não", vbNo},
        {vbYesNo, "Sim", vbYes},
        {vbYesNoCancel + vbExclamation, "Cancelar", vbCancel},
        {vbOKCancel, "OK", vbOK},
        {vbOKOnly + vbCritical, "OK", vbOK},
    };
    QtUi real;
    for (const auto& c : casos) {
        clicaDepois(QString::fromUtf8(c.clique));
        EXPECT_EQ(real.MsgBox("Pergunta", c.botoes), c.resposta) << c.clique;
    }
}

// The filter string holds description and pattern pairs split by "|". Patterns joined by ";"
// become one list separated by spaces. A description that already has parentheses gets no second
// pair, a description alone gets "(*)", and an empty string gives no filters.
TEST(QtUiTest, DialogFilters) {
    EXPECT_EQ(QtFilters("Arquivos kwz |*.kwz"), QStringList{"Arquivos kwz (*.kwz)"});
    EXPECT_EQ(QtFilters("Planilhas|*.xls;*.xlsx|Todos (*.*)|*.*"),
              QStringList({"Planilhas (*.xls *.xlsx)", "Todos (*.*)"}));
    EXPECT_EQ(QtFilters("RTF"), QStringList{"RTF (*)"});
    EXPECT_TRUE(QtFilters("").isEmpty());
}

// Qt's own file dialog, every text of it Portuguese: labels, buttons, tooltips and the file list's columns
// (a folder's type and the dates, which Qt writes in the system's language).
TEST(QtUiTest, FileDialogInPortuguese) {
    SetUpApplication();
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Artigos"));
    QFile arquivo(pasta.filePath("acervo.kwz"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("x");
    arquivo.close();

    FileDialog pedido;
    pedido.title = "Abrir";
    pedido.filter = "Arquivos kwz |*.kwz";
    pedido.initialDir = pasta.path();
    QFileDialog dialogo;
    // SetUpFileDialog must force Qt's own dialog, since a native one would not carry these texts.
    SetUpFileDialog(dialogo, pedido, QFileDialog::AcceptOpen);
    EXPECT_TRUE(dialogo.testOption(QFileDialog::DontUseNativeDialog));
    dialogo.setViewMode(QFileDialog::Detail);
    // Lists every entry, so both the folder and the file are there to check.
    dialogo.setNameFilter("Todos (*)");
    auto* arquivos = dialogo.findChild<QFileSystemModel*>();
    ASSERT_NE(arquivos, nullptr);
    QSignalSpy carregou(arquivos, &QFileSystemModel::directoryLoaded);
    dialogo.show();
    // The file system model fills in the background. The test waits up to five seconds for the
    // folder to load, unless it loaded before the spy was connected.
    ASSERT_TRUE(carregou.count() > 0 || carregou.wait(5000));

    QStringList textos;
    for (QLabel* l : dialogo.findChildren<QLabel*>())
        textos << l->text();
    for (QAbstractButton* b : dialogo.findChildren<QAbstractButton*>())
        textos << b->text() << b->toolTip();
    // Mnemonic '&' marks are removed, and each English word is matched on word boundaries anywhere
    // in the labels, buttons and tooltips.
    const QString todos = textos.join('|').remove('&');
    for (const char* ingles : {"Look in", "File name", "Files of type", "Cancel", "Open", "Back", "Forward",
                               "Parent Directory", "Create New Folder", "List View", "Detail View"})
        EXPECT_FALSE(todos.contains(QRegularExpression(QString("\\b%1\\b").arg(ingles)))) << ingles;

    QAbstractProxyModel* lista = dialogo.proxyModel();
    ASSERT_NE(lista, nullptr);
    for (const QString& nome : {QStringLiteral("Artigos"), QStringLiteral("acervo.kwz")}) {
        SCOPED_TRACE(nome.toStdString());
        // The file list shows rows through a proxy, so the model's index is mapped before reading
        // columns 2 and 3, the type and the date.
        const QModelIndex linha = lista->mapFromSource(arquivos->index(pasta.filePath(nome)));
        ASSERT_TRUE(linha.isValid());
        const QString tipo = lista->index(linha.row(), 2, linha.parent()).data().toString();
        const QString data = lista->index(linha.row(), 3, linha.parent()).data().toString();
        if (nome == "Artigos") {
            EXPECT_EQ(tipo, "Pasta");
        }
        EXPECT_FALSE(tipo.contains("Folder") || tipo.contains("File")) << tipo.toStdString();
        EXPECT_TRUE(data.contains(QRegularExpression("^\\d{2}/\\d{2}/\\d{4}"))) << data.toStdString();
        EXPECT_FALSE(lista->headerData(3, Qt::Horizontal).toString().contains("Date"));
    }
}

TEST(QtUiTest, MessageBoxAsWideAsItsTitle) {
    const QString titulo = "Um título de janela bem mais comprido que a mensagem";
    const auto caixa = MakeMessageBox("Sim?", vbYesNo, titulo);
    caixa->show();
    const QFontMetrics metricas(QApplication::font("QMdiSubWindowTitleBar"));
    // The box must be at least as wide as its title in the title-bar font, plus TitleBarRoom.
    EXPECT_GE(caixa->width(), metricas.horizontalAdvance(titulo) + TitleBarRoom);
    caixa->close();
}

// A drop-down list opens under its box with a few rows, also with many items and without typing.
TEST(QtUiTest, DropDownListsOpenAsLists) {
    SetUpApplication();
    QComboBox lista;
    for (int i = 0; i < 500; ++i)
        lista.addItem(QString("Item %1").arg(i));
    lista.show();
    lista.showPopup();
    QAbstractItemView* itens = lista.view();
    ASSERT_TRUE(itens->isVisible());
    const int linha = itens->sizeHintForRow(0);
    // Even with 500 items, the popup is no taller than maxVisibleItems plus one row, with 10
    // pixels to spare, so it opens as a short list under its box.
    EXPECT_LE(itens->height(), (lista.maxVisibleItems() + 1) * linha + 10);
    lista.hidePopup();
}

// What only beeped shows a note beside the control the user just used.
TEST(QtUiTest, NoticeShownBesideTheFocusedControl) {
    SetUpApplication();
    QWidget janela;
    auto* botao = new QToolButton(&janela);
    botao->move(40, 30);
    janela.show();
    QApplication::setActiveWindow(&janela);
    botao->setFocus();
    QtUi ui;
    ui.Notice("Nada foi encontrado.");
    QLabel* nota = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == NoticeName && w->isVisible()) nota = qobject_cast<QLabel*>(w);
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->text(), "Nada foi encontrado.");
    // The note is found as a visible top-level with NoticeName. Its top must lie within 30 pixels
    // of the button's bottom edge, in screen coordinates.
    EXPECT_LE(std::abs(nota->y() - botao->mapToGlobal(QPoint(0, botao->height())).y()), 30);
}

} // namespace

// A phone number goes to the dialer as the data of a tel: link: signs, brackets and "%" are kept, never read
// as markup or a command.
TEST(Discador, NumeroComoLinkTel) {
    // Surrounding spaces are trimmed. Inner spaces become %20 and "%" becomes %25, while signs,
    // brackets, ";" and "&" stay as written. Decoding the path gives back the trimmed number
    // exactly.
    const std::pair<QString, QByteArray> casos[] = {
        {"+55 (11) 5555-0100", "tel:+55%20(11)%205555-0100"},
        {" 3333-4444 ", "tel:3333-4444"},
        {"100%", "tel:100%25"},
        {"1;2&rm -rf", "tel:1;2&rm%20-rf"},
    };
    for (const auto& [numero, link] : casos) {
        const QUrl url = shell::TelUrl(numero);
        EXPECT_EQ(url.scheme(), "tel");
        EXPECT_EQ(url.toEncoded(), link) << numero.toStdString();
        EXPECT_EQ(url.path(QUrl::FullyDecoded), numero.trimmed());
    }
}
