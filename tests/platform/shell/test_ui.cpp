// The scripted Ui that answers the program's questions in tests, and the real one's buttons and answers.

#include "platform/shell/QtUi.h"
#include "platform/shell/ScriptedUi.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QTimer>

namespace {

using namespace shell;

// A scripted Ui whose failures are collected instead of failing the test.
struct Roteiro {
    QStringList falhas;
    ScriptedUi ui{[this](const QString& m) { falhas << m; }};
};

TEST(UiRoteirizada, RespondeNaOrdemERegistraCadaPergunta) {
    Roteiro r;
    r.ui.ExpectMsgBox("Deseja criar", vbYes)
        .ExpectInputBox("Nome do novo Estilo", "ABNT")
        .ExpectOpenFile("/tmp/a.kwz", "Abrir")
        .ExpectSaveFile("", "Salvar");
    EXPECT_EQ(r.ui.MsgBox("Deseja criar um novo Banco de dados: 'x'", vbYesNo + vbQuestion), vbYes);
    EXPECT_EQ(r.ui.InputBox("Nome do novo Estilo:"), "ABNT");
    EXPECT_EQ(r.ui.OpenFile({.title = "Abrir", .filter = "Arquivos kwz |*.kwz"}), "/tmp/a.kwz");
    EXPECT_EQ(r.ui.SaveFile({.title = "Salvar como"}), "");
    r.ui.Finish();
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join("\n").toStdString();

    ASSERT_EQ(r.ui.Prompts().size(), 4u);
    const Prompt& caixa = r.ui.Prompts()[0];
    EXPECT_EQ(caixa.title, "Quirelda"); // a box without a title of its own
    EXPECT_EQ(caixa.buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(r.ui.Prompts()[2].file.filter, "Arquivos kwz |*.kwz");
}

TEST(UiRoteirizada, FalhaNoQueNaoFoiPrevisto) {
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

TEST(UiRoteirizada, ContaBipesAjudaEAmpulheta) {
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

TEST(UiRoteirizada, ImpressaoParaPdf) {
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

TEST(UiReal, BotoesEmPortuguesERespostasNumeradas) {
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

TEST(UiReal, FiltrosDosDialogos) {
    EXPECT_EQ(QtFilters("Arquivos kwz |*.kwz"), QStringList{"Arquivos kwz (*.kwz)"});
    EXPECT_EQ(QtFilters("Planilhas|*.xls;*.xlsx|Todos (*.*)|*.*"),
              QStringList({"Planilhas (*.xls *.xlsx)", "Todos (*.*)"}));
    EXPECT_EQ(QtFilters("RTF"), QStringList{"RTF (*)"});
    EXPECT_TRUE(QtFilters("").isEmpty());
}

} // namespace
