#pragma once
// A window that takes no input while a long operation holds the interface thread: disabled, under the busy
// pointer, drawn afresh before the operation starts (no dialog left painted over it). Input that arrived
// meanwhile reaches the still disabled window at the end and is dropped, so a
// click queued during the run cannot start it again.

#include "platform/shell/Ui.h"

#include <QPointer>

// Declared only: the export logic blocks its caller's window without reaching Qt Widgets.
class QWidget;

namespace forms {

class InputBlock {
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock();
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    bool wasEnabled_ = true;
    shell::BusyCursor busy_;
};

} // namespace forms
