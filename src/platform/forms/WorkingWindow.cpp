#include "platform/forms/WorkingWindow.h"

#include "platform/forms/Placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace forms {

WorkingWindow::WorkingWindow(const QString& text) : window_(std::make_unique<QWidget>()) {
    window_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window_->setWindowTitle(shell::AppTitle);
    auto* row = new QHBoxLayout(window_.get());
    row->setContentsMargins(24, 18, 24, 18);
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    window_->setCursor(Qt::WaitCursor);
    window_->adjustSize();
    CenterOnScreen(*window_);
    window_->show();
    // Drawn before the thread is held; input waits for the end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WorkingWindow::~WorkingWindow() {
    window_->hide();
}

} // namespace forms
