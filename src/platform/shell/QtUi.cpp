/*
 * Implements Ui on Qt widgets and forces every visible caption to Portuguese. The program's flag
 * ints become QMessageBox buttons, icons and answers, and its file request sets up Qt's non-native
 * file dialog. MakeMessageBox and SetUpFileDialog build these, and both run modally over the
 * active window. Notice shows a short-lived plain-text note near where the user is looking, and
 * ShowProgress returns a throttled progress dialog. PushBusy and PopBusy keep busy_ in step with
 * Qt's override-cursor stack, which the destructor unwinds.
 */
#include "platform/shell/QtUi.h"

#include "platform/shell/Help.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

namespace shell {

namespace {

// buttons is the flag set QMessageBox needs; order lists the same buttons left to right so the
// default-button index can pick one of them.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    std::vector<QMessageBox::StandardButton> order; // left to right, for the default button
};

// The interface is Portuguese whether or not Qt's own translations are installed.
const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
    {QMessageBox::Ok, "OK"},          {QMessageBox::Cancel, "Cancelar"}, {QMessageBox::Yes, "&Sim"},
    {QMessageBox::No, "&Não"},        {QMessageBox::Abort, "&Anular"},   {QMessageBox::Retry, "&Repetir"},
    {QMessageBox::Ignore, "&Ignorar"}};

ButtonSet ButtonsOf(int buttons) {
    using B = QMessageBox;
    // Only the low three bits choose the button set; any other value gives OK alone.
    switch (buttons & 7) {
    case vbOKCancel:
        return {B::Ok | B::Cancel, {B::Ok, B::Cancel}};
    case vbAbortRetryIgnore:
        return {B::Abort | B::Retry | B::Ignore, {B::Abort, B::Retry, B::Ignore}};
    case vbYesNoCancel:
        return {B::Yes | B::No | B::Cancel, {B::Yes, B::No, B::Cancel}};
    case vbYesNo:
        return {B::Yes | B::No, {B::Yes, B::No}};
    case vbRetryCancel:
        return {B::Retry | B::Cancel, {B::Retry, B::Cancel}};
    default:
        return {B::Ok, {B::Ok}};
    }
}

QMessageBox::Icon IconOf(int buttons) {
    // The bits under 0x70 choose the icon; none or an unknown value shows no icon.
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Any other button, Cancel included, becomes vbCancel.
int Answer(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok:
        return vbOK;
    case QMessageBox::Abort:
        return vbAbort;
    case QMessageBox::Retry:
        return vbRetry;
    case QMessageBox::Ignore:
        return vbIgnore;
    case QMessageBox::Yes:
        return vbYes;
    case QMessageBox::No:
        return vbNo;
    default:
        return vbCancel;
    }
}

// The file list's size, type and date columns in Portuguese: Qt writes them in the system's locale, and
// names a folder in a context its Portuguese translation lacks.
class PortugueseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only DisplayRole of columns 1 to 3 is rewritten, and only when the source is a
    // QFileSystemModel; the name column and all other roles pass through.
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == 0)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
        switch (index.column()) {
        case 1:
            // Folders show no size; files get a size formatted for Brazilian Portuguese.
            return files->isDir(file) ? QString() : brasil.formattedDataSize(files->size(file));
        case 2:
            if (files->isDir(file)) return QStringLiteral("Pasta");
            break;
        case 3:
            return brasil.toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void SetUpFileDialog(QFileDialog& dialog, const FileDialog& d, QFileDialog::AcceptMode mode) {
    const bool open = mode == QFileDialog::AcceptOpen;
    // An empty title picks "Abrir" or "Salvar como" by mode.
    dialog.setWindowTitle(d.title.isEmpty() ? (open ? QStringLiteral("Abrir") : QStringLiteral("Salvar como"))
                                            : d.title);
    // Qt's own dialog, whose every text is Portuguese, rather than the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The proxy is parented to the dialog, which deletes it.
    dialog.setProxyModel(new PortugueseFileColumns(&dialog));
    dialog.setAcceptMode(mode);
    // Only an open request with the must-exist flag requires an existing file; saves always accept
    // new names.
    dialog.setFileMode(open && (d.flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                               : QFileDialog::AnyFile);
    // Save dialogs ask before overwriting only when the request's flag asks for it.
    if (!open && !(d.flags & cdlOFNOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtFilters(d.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex is 1-based; 0 or less picks the first filter, and so does an index past the
        // end, e.g. 3 with two filters.
        dialog.selectNameFilter(filters.value(std::max(d.filterIndex, 1) - 1, filters.first()));
    }
    if (!d.defaultExt.isEmpty()) dialog.setDefaultSuffix(d.defaultExt);
    // A fileName containing a separator sets the folder from its path and selects only its bare
    // name; otherwise initialDir, if given, sets the folder.
    const QFileInfo initial(d.fileName);
    if (!d.fileName.isEmpty() && d.fileName.contains(QDir::separator()))
        dialog.setDirectory(initial.absolutePath());
    else if (!d.initialDir.isEmpty())
        dialog.setDirectory(d.initialDir);
    if (!d.fileName.isEmpty()) dialog.selectFile(initial.fileName());
}

namespace {

QString RunFileDialog(const FileDialog& d, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow());
    SetUpFileDialog(dialog, d, mode);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

} // namespace

QStringList QtFilters(const QString& filter) {
    QStringList result;
    // The filter alternates description and patterns; e.g. "Texto|*.txt;*.md" gives "Texto (*.txt
    // *.md)".
    const QStringList parts = filter.split('|');
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // value() yields an empty string for a description with no pattern part, so "A|*.a|B"
        // gives "B (*)" for the last entry.
        QString patterns = parts.value(i + 1).trimmed();
        // Empty pairs, such as those left by a trailing '|', are skipped.
        if (description.isEmpty() && patterns.isEmpty()) continue;
        if (patterns.isEmpty()) patterns = QStringLiteral("*");
        patterns.replace(';', ' ');
        const QString suffix = " (" + patterns + ")";
        // A description that already ends with its patterns in parentheses is not suffixed twice.
        result << (description.endsWith(suffix) ? description : description + suffix);
    }
    return result;
}

QtUi::~QtUi() {
    // Pops every level still pushed so that the application's override cursor is restored.
    while (busy_ > 0)
        PopBusy();
}

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& prompt, int buttons, const QString& title) {
    const ButtonSet set = ButtonsOf(buttons);
    auto box = std::make_unique<QMessageBox>(IconOf(buttons), title, prompt, set.buttons,
                                             QApplication::activeWindow());
    // The third-button flag is tested before the second; the index is clamped to the last button,
    // so a third default on a two-button box picks the second.
    const size_t defaultIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    box->setDefaultButton(set.order[std::min(defaultIndex, set.order.size() - 1)]);
    // Renames each standard button the box has; button() returns null for the ones it lacks, and
    // those are skipped.
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box->button(button)) b->setText(QString::fromUtf8(caption));
    // The window's title bar shows the title beside the window manager's icon and buttons: the box is
    // never narrower than they need.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The title's width in the title-bar font plus TitleBarRoom goes into a spacer spanning a
        // new bottom row of the grid, which keeps the box at least that wide.
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        const int width = metrics.horizontalAdvance(title) + TitleBarRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

int QtUi::ShowMsgBox(const QString& prompt, int buttons, const QString& title) {
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(prompt, buttons, title);
    return Answer(QMessageBox::StandardButton(box->exec()));
}

QString QtUi::ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancel gives an empty string, the same as an accepted empty entry.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtUi::OpenFile(const FileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptOpen);
}

QString QtUi::SaveFile(const FileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptSave);
}

PrintChoice QtUi::PrintDialog(int flags) {
    PrintChoice choice;
    // The printer is created first so that the dialog edits it, and it is handed to the caller
    // only on acceptance.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), QApplication::activeWindow());
    // Selection and page ranges are offered unless their "No" flag is set; the selection is
    // preselected only when it is also allowed.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(flags & cdlPDNoSelection));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(flags & cdlPDNoPageNums));
    if ((flags & cdlPDSelection) && !(flags & cdlPDNoSelection))
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialog.exec() != QDialog::Accepted) return choice;
    choice.selectionOnly = printer->printRange() == QPrinter::Selection;
    choice.printer = std::move(printer);
    return choice;
}

void QtUi::Beep() {
    QApplication::beep();
}

// Where the user looks: the control with the focus, else what is under the pointer, else the program's
// window on top (the window manager may not have activated it).
static QWidget* OndeOUsuarioOlha() {
    if (QWidget* foco = QApplication::focusWidget()) return foco;
    if (QWidget* sob = QApplication::widgetAt(QCursor::pos())) return sob;
    if (QWidget* ativa = QApplication::activeWindow()) return ativa;
    // Scans topLevelWidgets from the end and takes the first visible plain window or dialog.
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (auto it = janelas.rbegin(); it != janelas.rend(); ++it)
        if ((*it)->isVisible() && ((*it)->windowType() == Qt::Window || (*it)->windowType() == Qt::Dialog))
            return *it;
    return nullptr;
}

void QtUi::Notice(const QString& text) {
    QWidget* alvo = OndeOUsuarioOlha();
    if (!alvo) return;
    // Read before the note exists: a window target centres the note, while a control target puts
    // it just below.
    const bool janela = alvo->isWindow();
    // A note of its own rather than a tooltip, which the pointer's leaving or a click would hide at once.
    static QPointer<QLabel> anterior;
    // One note at a time: the previous note is deleted; the QPointer turns null once a note has
    // closed itself, and the delete then does nothing.
    delete anterior;
    // Parented to the target's window and shown as a frameless tooltip window; WA_DeleteOnClose
    // makes the 3-second close also free it.
    auto* nota = new QLabel(text, alvo->window(), Qt::ToolTip | Qt::FramelessWindowHint);
    nota->setObjectName(NoticeName);
    nota->setTextFormat(Qt::PlainText);
    nota->setAttribute(Qt::WA_DeleteOnClose);
    nota->setForegroundRole(QPalette::ToolTipText);
    nota->setBackgroundRole(QPalette::ToolTipBase);
    nota->setAutoFillBackground(true);
    nota->setFrameShape(QFrame::Box);
    nota->setMargin(4);
    nota->adjustSize();
    // Under the control, as its tooltip would be; a window without one gets it in its middle.
    const QPoint onde = janela ? alvo->rect().center() : QPoint(0, alvo->height() + 2);
    nota->move(alvo->mapToGlobal(onde));
    nota->show();
    anterior = nota;
    // The timer is bound to the note, so it is dropped if the note is deleted first.
    QTimer::singleShot(3000, nota, &QLabel::close);
}

void QtUi::Dial(const QString& number) {
    QDesktopServices::openUrl(TelUrl(number));
}

void QtUi::ShowHelp(int contextId) {
    ShowHelpWindow(contextId);
}

void QtUi::CloseHelp() {
    CloseHelpWindow();
}

namespace {

// A window-modal QProgressDialog, updated at most every 50 ms so that a step per row costs nothing.
class QtProgress : public Progress {
public:
    QtProgress(const QString& label, qint64 total)
        : dialog_(label, QStringLiteral("Cancelar"), 0, 1000, QApplication::activeWindow()), total_(total) {
        dialog_.setWindowTitle(AppTitle);
        dialog_.setWindowModality(Qt::ApplicationModal);
        // The dialog appears only when the work lasts over 500 ms, and with no auto close or reset
        // it stays until this object is destroyed.
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
        shown_.start();
    }
    bool Step(qint64 done) override {
        // Within 50 ms of the last update, only the cancel flag is read, with no repaint or event
        // processing.
        if (shown_.elapsed() < 50) return !dialog_.wasCanceled();
        shown_.restart();
        // Progress in thousandths, capped at 1000; e.g. 30 done of 120 gives 250, and a zero total
        // stays at 0.
        dialog_.setValue(total_ > 0 ? int(std::min<qint64>(1000, done * 1000 / total_)) : 0);
        // Processing events repaints the dialog and delivers a click on Cancel.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
    qint64 total_;
    QElapsedTimer shown_;
};

} // namespace

std::unique_ptr<Progress> QtUi::ShowProgress(const QString& label, qint64 total) {
    return std::make_unique<QtProgress>(label, total);
}

void QtUi::PushBusy() {
    ++busy_;
    // Each push stacks one wait cursor on Qt's override stack, and each PopBusy restores one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUi::PopBusy() {
    // Pops beyond the pushes are ignored, so Qt's cursor stack is never popped more often than it
    // was pushed.
    if (busy_ == 0) return;
    --busy_;
    QApplication::restoreOverrideCursor();
}

} // namespace shell
