#pragma once
// A Ui for tests: it answers from a queue of expectations, in order, and records every prompt. A prompt
// that does not match the next expectation, an answer the box does not offer, and expectations left
// unanswered at Finish() are reported to the failure handler (a test makes them test failures; see
// tests/support/ui.h). Beeps, help calls and the busy pointer are counted, not expected.

#include "platform/shell/Ui.h"

#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

namespace shell {

enum class PromptKind { MsgBox, InputBox, OpenFile, SaveFile, Print };

// What the program asked. For file and print dialogs `prompt` holds the dialog's title.
struct Prompt {
    PromptKind kind = PromptKind::MsgBox;
    QString prompt;
    QString title;
    int buttons = 0; // message boxes: buttons + icon + default button; print: the flags
    QString defaultText;
    FileDialog file;
};

class ScriptedUi : public Ui {
public:
    using FailureHandler = std::function<void(const QString& message)>;

    explicit ScriptedUi(FailureHandler onFailure);
    ~ScriptedUi() override; // runs Finish()

    // `contains` must occur in the box's prompt (empty: any prompt). The answer must be one of its buttons.
    ScriptedUi& ExpectMsgBox(const QString& contains, int answer);
    // answer "" is a cancel.
    ScriptedUi& ExpectInputBox(const QString& contains, const QString& answer);
    // `titleContains` must occur in the dialog's title; answer "" is a cancel.
    ScriptedUi& ExpectOpenFile(const QString& answer, const QString& titleContains = {});
    ScriptedUi& ExpectSaveFile(const QString& answer, const QString& titleContains = {});
    // Confirms the print dialog with a printer writing a PDF to pdfPath; "" cancels it.
    ScriptedUi& ExpectPrint(const QString& pdfPath, bool selectionOnly = false);

    // Reports the expectations left unanswered (once) and forgets them.
    void Finish();
    int Pending() const { return int(expected_.size()); }

    const std::vector<Prompt>& Prompts() const { return prompts_; }
    int Beeps() const { return beeps_; }
    const std::vector<int>& HelpTopics() const { return help_; }
    // The tel: links the program handed to the dialer, in order.
    const std::vector<QUrl>& Dialed() const { return dialed_; }
    // Progress windows are not expected: their labels are recorded, every step runs the hook (when set),
    // and the user cancels at the step given (counting the steps of all windows from 1; 0: never).
    const std::vector<QString>& ProgressLabels() const { return progress_; }
    void OnProgressStep(std::function<void(qint64 done)> hook) { progressHook_ = std::move(hook); }
    void CancelProgressAt(qint64 step) { cancelAt_ = step; }
    int BusyDepth() const { return busy_; }
    int MaxBusyDepth() const { return maxBusy_; }

    QString OpenFile(const FileDialog& dialog) override;
    QString SaveFile(const FileDialog& dialog) override;
    PrintChoice PrintDialog(int flags) override;
    void Beep() override { ++beeps_; }
    void Notice(const QString& text) override { notices_.push_back(text); }
    const std::vector<QString>& Notices() const { return notices_; }
    void ShowHelp(int contextId) override { help_.push_back(contextId); }
    void Dial(const QString& number) override { dialed_.push_back(TelUrl(number)); }
    void CloseHelp() override { ++helpCloses_; }
    int HelpCloses() const { return helpCloses_; }
    std::unique_ptr<Progress> ShowProgress(const QString& label, qint64 total) override;
    void PushBusy() override;
    void PopBusy() override;

protected:
    int ShowMsgBox(const QString& prompt, int buttons, const QString& title) override;
    QString ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    struct Expectation {
        PromptKind kind;
        QString contains;
        int answer = 0;
        QString text;
    };
    // The next expectation when it fits the prompt just recorded; else reports and returns nothing.
    const Expectation* Take(PromptKind kind, const QString& matched);
    QString FileAnswer(PromptKind kind, const FileDialog& dialog);

    FailureHandler onFailure_;
    std::deque<Expectation> expected_;
    Expectation current_;
    std::vector<Prompt> prompts_;
    std::vector<int> help_;
    std::vector<QUrl> dialed_;
    std::vector<QString> progress_;
    std::function<void(qint64)> progressHook_;
    qint64 cancelAt_ = 0;
    qint64 steps_ = 0;
    int beeps_ = 0;
    std::vector<QString> notices_;
    int helpCloses_ = 0;
    int busy_ = 0;
    int maxBusy_ = 0;
};

// The name tests and messages use for a kind of prompt.
QString PromptKindName(PromptKind kind);

} // namespace shell
