/*
 * Shows the program's HTML help in one shared top-level window, scrolled to the section for a
 * context number. The window is built on first use and held in a QPointer, so if it is ever
 * deleted the next call builds a new one. The browser is looked up again through findChild on each
 * call. A context number without a topic opens the document at its top, and a missing help file
 * shows its path instead.
 */
#include "platform/shell/Help.h"

#include "platform/shell/ProgramFolder.h"

#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace shell {

namespace {

// Maps a context number to an anchor name in the help document.
struct Topic {
    int contextId;
    const char* anchor;
};

// The main window's tabs and the spreadsheet import wizard.
constexpr Topic topics[] = {
    {1200, "insercoes"}, {1300, "consultas"},  {1400, "palavra-chave"}, {1500, "localizar"},
    {1600, "projetos"},  {1700, "relatorios"}, {1800, "estilos"},       {2000, "importacao-excel"},
};

QPointer<QWidget>& HelpWindow() {
    static QPointer<QWidget> window;
    return window;
}

QTextBrowser* HelpBrowser() {
    QPointer<QWidget>& window = HelpWindow();
    if (!window) {
        window = new QWidget(nullptr, Qt::Window);
        window->setObjectName(QStringLiteral("JanelaAjuda"));
        window->setWindowTitle(QStringLiteral("Ajuda do Quirelda"));
        window->resize(640, 520);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("TextoAjuda"));
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
    }
    // The window holds a single QTextBrowser, so findChild returns that one.
    return window->findChild<QTextBrowser*>();
}

} // namespace

QString HelpAnchor(int contextId) {
    // An unknown number gives an empty anchor.
    for (const Topic& t : topics)
        if (t.contextId == contextId) return QString::fromLatin1(t.anchor);
    return {};
}

QString HelpDocument() {
    return ProgramFolder() + QStringLiteral("ajuda.html");
}

void ShowHelpWindow(int contextId) {
    QTextBrowser* browser = HelpBrowser();
    QWidget* window = browser->window();
    // Shown and raised before loading, so a second call brings the existing window to the front.
    window->show();
    window->raise();
    window->activateWindow();
    const QString document = HelpDocument();
    if (!QFileInfo::exists(document)) {
        // The path is HTML-escaped, since it is placed inside the page.
        browser->setHtml(QStringLiteral("<p>O arquivo de ajuda não foi encontrado:</p><p>%1</p>")
                             .arg(document.toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(document);
    const QString anchor = HelpAnchor(contextId);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser->setSource(url);
    // Without an anchor the view goes back to the top instead of staying where an earlier topic
    // left it.
    if (anchor.isEmpty()) browser->verticalScrollBar()->setValue(0);
}

void CloseHelpWindow() {
    // close hides the window, and it is kept for the next call; with no window yet there is
    // nothing to do.
    if (QWidget* window = HelpWindow()) window->close();
}

} // namespace shell
