// The help document has a section for every context id the program calls, and the help window opens
// at it.

#include "platform/shell/Help.h"
#include "platform/shell/ProgramFolder.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

using namespace shell;

// Every id here must give a non-empty anchor, found in the help page as a `name` attribute and
// used by no other id.
const int contextos[] = {1200, 1300, 1400, 1500, 1600, 1700, 1800, 2000};

// Points the program folder at the help data before each test. TearDown sets it back to the folder
// of the executable, so later tests see the default.
class Help : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(teste::PastaFontes() + "data/help"); }
    void TearDown() override { SetProgramFolder({}); }

    // The visible top-level window named "JanelaAjuda", through its QTextBrowser. Returns null
    // when no such window is up.
    static QTextBrowser* navegador() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "JanelaAjuda" && w->isVisible()) return w->findChild<QTextBrowser*>();
        return nullptr;
    }
};

TEST_F(Help, DocumentHasOneTopicPerContext) {
    QFile f(HelpDocument());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << HelpDocument().toStdString();
    const QString html = QString::fromUtf8(f.readAll());
    QStringList ancoras;
    for (int id : contextos) {
        const QString ancora = HelpAnchor(id);
        EXPECT_FALSE(ancora.isEmpty()) << id;
        EXPECT_TRUE(html.contains("name=\"" + ancora + "\"")) << ancora.toStdString();
        EXPECT_FALSE(ancoras.contains(ancora)) << ancora.toStdString();
        ancoras << ancora;
    }
    for (const char* titulo : {"Inserções", "Consultas", "Consulta por Palavra-Chave", "Localizar",
                               "Projetos", "Relatórios", "Estilos de Relatórios", "Importação do Excel"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(titulo))) << titulo;
    // Ids with no topic, 0 and 999 here, give an empty anchor.
    EXPECT_EQ(HelpAnchor(0), "");
    EXPECT_EQ(HelpAnchor(999), "");
}

// One window serves every call. A later call moves it to another topic or back to the index at the
// top, instead of opening a second window.
TEST_F(Help, SingleWindowOpensAtTheTopic) {
    ShowHelpWindow(1500);
    QTextBrowser* primeiro = navegador();
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro->source().fragment(), HelpAnchor(1500));
    EXPECT_TRUE(primeiro->toPlainText().contains("Texto a ser localizado"));

    ShowHelpWindow(2000); // the last topic: scrolled down to it
    // The scroll to the anchor lands only after pending events run.
    QApplication::processEvents();
    EXPECT_GT(primeiro->verticalScrollBar()->value(), 0);

    ShowHelpWindow(0);
    EXPECT_EQ(navegador(), primeiro); // the same window, now at the index
    EXPECT_TRUE(primeiro->source().fragment().isEmpty());
    EXPECT_EQ(primeiro->verticalScrollBar()->value(), 0);

    // When the help document cannot be found, the same window shows a message instead.
    SetProgramFolder(teste::PastaFontes() + "tests"); // no help document there
    ShowHelpWindow(1300);
    EXPECT_TRUE(primeiro->toPlainText().contains("não foi encontrado"));
    primeiro->window()->close();
}

} // namespace
