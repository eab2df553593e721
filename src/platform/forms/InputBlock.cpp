#include "platform/forms/InputBlock.h"

#include <QApplication>
#include <QWidget>

namespace forms {

InputBlock::InputBlock(QWidget* window) : window_(window ? window->window() : nullptr) {
    if (window_) {
        focus_ = window_->focusWidget();
        wasEnabled_ = window_->isEnabled();
        window_->setEnabled(false);
    }
    // Before the thread is held: the busy pointer reaches the screen, and what a dialog closed just now
    // covered is drawn again, the window disabled. Input waits for the end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

InputBlock::~InputBlock() {
    if (!window_) return;
    // The pending clicks and keys go to disabled widgets, which ignore them.
    QApplication::processEvents();
    if (!window_) return;
    window_->setEnabled(wasEnabled_);
    if (focus_ && focus_->isEnabled()) focus_->setFocus();
}

} // namespace forms
