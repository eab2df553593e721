#pragma once
// A small window that says what the program is doing while a long operation holds the interface thread
// with no window of its own on the screen (compacting the database as the program ends): shown, drawn and
// under the busy pointer from construction until destruction.

#include "platform/shell/Ui.h"

#include <QString>

#include <memory>

class QWidget;

namespace forms {

class WorkingWindow {
public:
    explicit WorkingWindow(const QString& text);
    ~WorkingWindow();
    WorkingWindow(const WorkingWindow&) = delete;
    WorkingWindow& operator=(const WorkingWindow&) = delete;

    QWidget& Window() const { return *window_; }

private:
    std::unique_ptr<QWidget> window_;
    shell::BusyCursor busy_;
};

} // namespace forms
