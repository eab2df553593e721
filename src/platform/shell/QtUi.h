#pragma once
// The real dialogs: QMessageBox, QInputDialog, QFileDialog, QPrintDialog, the override cursor.

#include "platform/shell/Ui.h"

#include <QStringList>

namespace shell {

class QtUi : public Ui {
public:
    ~QtUi() override;
    QString OpenFile(const FileDialog& dialog) override;
    QString SaveFile(const FileDialog& dialog) override;
    PrintChoice PrintDialog(int flags) override;
    void Beep() override;
    void ShowHelp(int contextId) override;
    void PushBusy() override;
    void PopBusy() override;

protected:
    int ShowMsgBox(const QString& prompt, int buttons, const QString& title) override;
    QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    int busy_ = 0;
};

// "Arquivos kwz |*.kwz|Todos|*.*" -> {"Arquivos kwz (*.kwz)", "Todos (*.*)"}.
QStringList QtFilters(const QString& filter);

} // namespace shell
