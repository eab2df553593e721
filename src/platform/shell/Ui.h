#pragma once
// Everything that asks the user or the desktop goes through one interface, so that tests can answer
// the program's questions from a script. The program's code numbers buttons, icons and answers as the
// message boxes of its original platform did; those numbers are kept here.

#include <QString>

#include <memory>

class QPrinter;
class QUrl;

namespace shell {

// Message box buttons (one of these) ...
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// ... plus an icon ...
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// ... plus, optionally, the default button.
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;

// Answers of a message box.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The title of every box that names none of its own.
inline const QString AppTitle = QStringLiteral("Quirelda");

// File dialog flags, numbered as the program's code numbers them.
constexpr int cdlOFNReadOnly = 0x1;
constexpr int cdlOFNOverwritePrompt = 0x2;
constexpr int cdlOFNHideReadOnly = 0x4;
constexpr int cdlOFNPathMustExist = 0x800;
constexpr int cdlOFNFileMustExist = 0x1000;

// An open or save dialog. The filter is written as pairs "description|pattern[;pattern]" joined by "|",
// for example "Arquivos kwz |*.kwz"; filterIndex counts from 1.
struct FileDialog {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString fileName;   // initial file (with or without a folder)
    QString initialDir; // folder to start in when fileName has none
    QString defaultExt; // without the dot: added to a typed name that has no extension
    int flags = 0;
};

// Print dialog flags.
constexpr int cdlPDSelection = 0x1;   // the dialog opens with "Selection" chosen
constexpr int cdlPDNoSelection = 0x4; // "Selection" cannot be chosen
constexpr int cdlPDNoPageNums = 0x8;  // no page range
constexpr int cdlPDReturnDC = 0x100;  // the program prints through the returned printer

// The answer of the print dialog: no printer when the user cancelled.
struct PrintChoice {
    std::unique_ptr<QPrinter> printer;
    bool selectionOnly = false; // print the selection, not the whole document
    explicit operator bool() const { return printer != nullptr; }
    PrintChoice();
    PrintChoice(PrintChoice&&) noexcept;
    PrintChoice& operator=(PrintChoice&&) noexcept;
    ~PrintChoice();
};

// The progress of a long task, shown with a "Cancelar" button once the task lasts past a moment, and
// closed when the object goes. Step is cheap enough to call for every row.
class Progress {
public:
    virtual ~Progress();
    // `done` of the total; false once the user has cancelled.
    virtual bool Step(qint64 done) = 0;
};

class Ui {
public:
    virtual ~Ui();

    // Shows a message box; returns the answer (vbOK, vbYes...). An empty title means AppTitle.
    int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});
    // Asks for a text; returns it, or "" when the user cancels.
    QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
    // The chosen file's full path, or "" when the user cancels.
    virtual QString OpenFile(const FileDialog& dialog) = 0;
    virtual QString SaveFile(const FileDialog& dialog) = 0;
    virtual PrintChoice PrintDialog(int flags) = 0;
    virtual void Beep() = 0;
    // A short note shown for a moment where the user looks (beside the control that has the focus), for
    // what a beep alone would tell: most desktops play no sound.
    virtual void Notice(const QString& text) = 0;
    // Opens the help window at the topic of a context id (0: the index).
    virtual void ShowHelp(int contextId) = 0;
    // Hands a phone number to the desktop's dialer as a tel: link: the number is data, never keystrokes or
    // a command. Failures (no dialer) are silent.
    virtual void Dial(const QString& number) = 0;
    // Closes the help window when it is open.
    virtual void CloseHelp() = 0;

    // A progress window for a task of `total` steps.
    virtual std::unique_ptr<Progress> ShowProgress(const QString& label, qint64 total) = 0;

    // The busy pointer; use BusyCursor rather than these.
    virtual void PushBusy() = 0;
    virtual void PopBusy() = 0;

protected:
    virtual int ShowMsgBox(const QString& prompt, int buttons, const QString& title) = 0;
    virtual QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

// The tel: link of a phone number as typed ("+55 (11) 5555-0100"): every character is kept as data,
// percent-encoded where a URL needs it.
QUrl TelUrl(const QString& number);

// The program's Ui. Until one is set, a QtUi is made on first use.
Ui& ui();
// Installs a Ui and returns the one it replaces.
std::unique_ptr<Ui> SetUi(std::unique_ptr<Ui> ui);

// The hourglass for the life of the object; nested guards stack.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace shell
