#pragma once
// A scripted Ui installed as the program's Ui for the life of the object: the program's prompts are
// answered from its expectations, and a prompt nobody expected, or an expectation left unanswered
// when the object goes, fails the running test.
//
//   teste::UiRoteirizada ui;
//   ui->ExpectMsgBox("Deseja criar", shell::vbYes);
//   ... run the code under test ...
//   EXPECT_EQ(ui->Beeps(), 2);

#include "platform/shell/ScriptedUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace teste {

class UiRoteirizada {
public:
    UiRoteirizada() {
        auto ui = std::make_unique<shell::ScriptedUi>(
            [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        ui_ = ui.get();
        anterior_ = shell::SetUi(std::move(ui));
    }
    ~UiRoteirizada() {
        ui_->Finish();
        shell::SetUi(std::move(anterior_));
    }
    UiRoteirizada(const UiRoteirizada&) = delete;
    UiRoteirizada& operator=(const UiRoteirizada&) = delete;

    shell::ScriptedUi* operator->() { return ui_; }
    shell::ScriptedUi& operator*() { return *ui_; }

private:
    shell::ScriptedUi* ui_;
    std::unique_ptr<shell::Ui> anterior_;
};

} // namespace teste
