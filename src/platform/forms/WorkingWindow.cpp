#include "platform/forms/WorkingWindow.h"

#include "platform/forms/Placement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QThread>
#include <QWidget>
#include <QWindow>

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
    // A window manager maps the window some moments after show(): wait for that (briefly), then draw it
    // before the thread is held, or it stays an empty frame until the work ends. Input waits for the end.
    QElapsedTimer mapped;
    mapped.start();
    while (!(window_->windowHandle() && window_->windowHandle()->isExposed()) && mapped.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    window_->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WorkingWindow::~WorkingWindow() {
    window_->hide();
}

} // namespace forms
