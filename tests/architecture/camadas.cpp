// The layers stay apart: the engine, the RTF layer, the workbook layer and every logic file of the
// program build without Qt Widgets. Window files (named after their window, or a tab or box of a window
// that is a class of its own: Aba*, Caixa*) and the two platform layers made for widgets are the only
// places that may include them.

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

bool ehJanela(const QString& nome) {
    static const QRegularExpression janela(
        "^(Frm|frm|Ag|Agenda|Resultado|Janela|Barra|Widget|Aba|Caixa|main\\.)");
    return janela.match(nome).hasMatch();
}

bool podeUsarWidgets(const QString& relativo) {
    if (relativo.startsWith("platform/forms/") || relativo.startsWith("platform/shell/") ||
        relativo.startsWith("app/"))
        return true;
    if (relativo.startsWith("platform/"))
        return false;
    return ehJanela(relativo.section('/', -1));
}

} // namespace

TEST(Camadas, ArquivosDeLogicaNaoIncluemWidgets) {
    static const QRegularExpression incluiWidgets(
        R"(#include\s*[<"](QtWidgets/|QtPrintSupport/|Q(Widget|Dialog|MainWindow|Application|MessageBox|)"
        R"(PushButton|ComboBox|LineEdit|TextEdit|Label|TableView|TabWidget|ToolBar|SpinBox|ListWidget|)"
        R"(CheckBox|FileDialog|PrintDialog|Printer|Menu|Action|Layout|BoxLayout|GridLayout)\b))");
    const QString raiz = teste::PastaFontes() + "src/";
    QStringList violacoes;
    QDirIterator it(raiz, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString relativo = caminho.mid(raiz.size());
        if (podeUsarWidgets(relativo))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
        if (incluiWidgets.match(QString::fromUtf8(f.readAll())).hasMatch())
            violacoes << relativo;
    }
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(", ").toStdString();
}
