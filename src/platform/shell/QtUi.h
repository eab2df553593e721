#pragma once
// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, the override cursor.

#include "platform/shell/Ui.h"

#include <QFileDialog>
#include <QStringList>

#include <memory>

class QMessageBox;

namespace shell {

class QtUi : public Ui {
public:
    ~QtUi() override;
    QString OpenFile(const FileDialog& dialog) override;
    QString SaveFile(const FileDialog& dialog) override;
    PrintChoice PrintDialog(int flags) override;
    void Beep() override;
    void Notice(const QString& text) override;
    void ShowHelp(int contextId) override;
    void Dial(const QString& number) override;
    void CloseHelp() override;
    std::unique_ptr<Progress> ShowProgress(const QString& label, qint64 total) override;
    void PushBusy() override;
    void PopBusy() override;

protected:
    int ShowMsgBox(const QString& prompt, int buttons, const QString& title) override;
    QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    int busy_ = 0;
};

// The object name of the note Notice shows.
inline const QString NoticeName = QStringLiteral("Aviso");

// "Arquivos kwz |*.kwz|Todos|*.*" -> {"Arquivos kwz (*.kwz)", "Todos (*.*)"}.
QStringList QtFilters(const QString& filter);

// The dialogs as QtUi shows them (exposed for their tests).
// Qt's own file dialog, in Portuguese, set up for the program's request.
void SetUpFileDialog(QFileDialog& dialog, const FileDialog& request, QFileDialog::AcceptMode mode);
// A message box with the program's buttons, icon and title, at least as wide as its title bar needs.
std::unique_ptr<QMessageBox> MakeMessageBox(const QString& prompt, int buttons, const QString& title);
// Room beside the title for the window manager's icon and buttons, in pixels.
constexpr int TitleBarRoom = 160;

} // namespace shell
