/*
 * Implements the test Ui. Expect* calls queue expectations, and each prompt the program raises is
 * first recorded in prompts_, then matched by Take against the head of the queue. A match is
 * copied to current_ and popped. A mismatch or an empty queue goes to the failure handler, and the
 * prompt gets a fallback answer. Finish, which the destructor also runs, reports whatever is still
 * queued, while progress, busy depth and the other calls are only counted or recorded.
 */
#include "platform/shell/ScriptedUi.h"

#include <QPrinter>

#include <algorithm>

namespace shell {

namespace {

// The answers a message box offers for its buttons.
std::vector<int> Offered(int buttons) {
    // The low three bits of buttons choose the set; any other value offers OK alone.
    switch (buttons & 7) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

// What a box answers when nobody expected it: the answer that changes least.
int Safest(int buttons) {
    // Yes/No answers No, OK-only answers OK, and every other set answers Cancel.
    switch (buttons & 7) {
    case vbYesNo:
        return vbNo;
    case vbOKOnly:
        return vbOK;
    default:
        return vbCancel;
    }
}

} // namespace

QString PromptKindName(PromptKind kind) {
    switch (kind) {
    case PromptKind::MsgBox:
        return QStringLiteral("MsgBox");
    case PromptKind::InputBox:
        return QStringLiteral("InputBox");
    case PromptKind::OpenFile:
        return QStringLiteral("OpenFile");
    case PromptKind::SaveFile:
        return QStringLiteral("SaveFile");
    case PromptKind::Print:
        return QStringLiteral("Print");
    }
    return {};
}

ScriptedUi::ScriptedUi(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

ScriptedUi::~ScriptedUi() {
    Finish();
}

ScriptedUi& ScriptedUi::ExpectMsgBox(const QString& contains, int answer) {
    expected_.push_back({PromptKind::MsgBox, contains, answer, {}});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectInputBox(const QString& contains, const QString& answer) {
    expected_.push_back({PromptKind::InputBox, contains, 0, answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectOpenFile(const QString& answer, const QString& titleContains) {
    expected_.push_back({PromptKind::OpenFile, titleContains, 0, answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectSaveFile(const QString& answer, const QString& titleContains) {
    expected_.push_back({PromptKind::SaveFile, titleContains, 0, answer});
    return *this;
}

ScriptedUi& ScriptedUi::ExpectPrint(const QString& pdfPath, bool selectionOnly) {
    // answer holds selectionOnly as 1 or 0, and text holds the PDF path; contains stays empty, so
    // any print prompt matches it.
    expected_.push_back({PromptKind::Print, {}, selectionOnly ? 1 : 0, pdfPath});
    return *this;
}

void ScriptedUi::Finish() {
    if (expected_.empty()) return;
    QString message = QStringLiteral("%1 resposta(s) preparada(s) e não pedida(s):").arg(expected_.size());
    for (const Expectation& e : expected_)
        message += QStringLiteral("\n  %1 \"%2\"").arg(PromptKindName(e.kind), e.contains);
    // Cleared before the handler runs, so a second Finish, such as the destructor's after an
    // explicit call, reports nothing.
    expected_.clear();
    onFailure_(message);
}

const ScriptedUi::Expectation* ScriptedUi::Take(PromptKind kind, const QString& matched) {
    const QString asked = QStringLiteral("%1 \"%2\"").arg(PromptKindName(kind), matched);
    if (expected_.empty()) {
        onFailure_(QStringLiteral("Pergunta inesperada: ") + asked);
        return nullptr;
    }
    const Expectation& next = expected_.front();
    // Only the front expectation is tried: the kind must be equal and contains must be a substring
    // of the prompt, so an empty contains matches any prompt.
    if (next.kind != kind || !matched.contains(next.contains)) {
        onFailure_(QStringLiteral("Pergunta inesperada: %1; esperava-se %2 \"%3\"")
                       .arg(asked, PromptKindName(next.kind), next.contains));
        return nullptr;
    }
    // Copied into current_ before pop_front so that the returned pointer stays valid; the next
    // successful Take overwrites it.
    current_ = next;
    expected_.pop_front();
    return &current_;
}

int ScriptedUi::ShowMsgBox(const QString& prompt, int buttons, const QString& title) {
    // Recorded before matching, so Prompts() also lists prompts that failed to match.
    prompts_.push_back({PromptKind::MsgBox, prompt, title, buttons, {}, {}});
    const Expectation* e = Take(PromptKind::MsgBox, prompt);
    if (!e) return Safest(buttons);
    const std::vector<int> answers = Offered(buttons);
    // The scripted answer must be a button the box offers; e.g. vbYes against an OK/Cancel box is
    // reported, and the box returns Cancel.
    if (std::find(answers.begin(), answers.end(), e->answer) == answers.end()) {
        onFailure_(QStringLiteral("A caixa \"%1\" não oferece a resposta %2").arg(prompt).arg(e->answer));
        return Safest(buttons);
    }
    return e->answer;
}

QString ScriptedUi::ShowInputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    prompts_.push_back({PromptKind::InputBox, prompt, title, 0, defaultText, {}});
    const Expectation* e = Take(PromptKind::InputBox, prompt);
    // An unmatched prompt and an empty scripted answer both return an empty string, the cancel
    // answer.
    return e ? e->text : QString();
}

QString ScriptedUi::FileAnswer(PromptKind kind, const FileDialog& dialog) {
    // The title serves as both prompt and title, and fileName as defaultText; the whole request is
    // kept for tests to inspect.
    prompts_.push_back({kind, dialog.title, dialog.title, dialog.flags, dialog.fileName, dialog});
    const Expectation* e = Take(kind, dialog.title);
    return e ? e->text : QString();
}

QString ScriptedUi::OpenFile(const FileDialog& dialog) {
    return FileAnswer(PromptKind::OpenFile, dialog);
}

QString ScriptedUi::SaveFile(const FileDialog& dialog) {
    return FileAnswer(PromptKind::SaveFile, dialog);
}

PrintChoice ScriptedUi::PrintDialog(int flags) {
    prompts_.push_back({PromptKind::Print, {}, {}, flags, {}, {}});
    PrintChoice choice;
    // Matched against an empty string, so only the kind is checked.
    const Expectation* e = Take(PromptKind::Print, {});
    // No match or an empty path leaves choice without a printer, the cancelled result.
    if (!e || e->text.isEmpty()) return choice;
    // A real QPrinter writing a PDF to the scripted path, so the printing code runs as it would
    // with a real printer.
    choice.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    choice.printer->setOutputFormat(QPrinter::PdfFormat);
    choice.printer->setOutputFileName(e->text);
    choice.selectionOnly = e->answer != 0;
    return choice;
}

std::unique_ptr<Progress> ScriptedUi::ShowProgress(const QString& label, qint64) {
    class Scripted : public Progress {
    public:
        explicit Scripted(ScriptedUi& ui) : ui_(ui) {}
        // steps_ counts across every progress window of this ScriptedUi; with cancelAt_ 3, steps 1
        // and 2 continue and step 3 returns false.
        bool Step(qint64 done) override {
            ++ui_.steps_;
            if (ui_.progressHook_) ui_.progressHook_(done);
            return ui_.cancelAt_ == 0 || ui_.steps_ < ui_.cancelAt_;
        }

    private:
        // Only a reference is held: the ScriptedUi must outlive the progress object it returns.
        ScriptedUi& ui_;
    };
    progress_.push_back(label);
    return std::make_unique<Scripted>(*this);
}

void ScriptedUi::PushBusy() {
    ++busy_;
    // maxBusy_ keeps the deepest nesting reached.
    maxBusy_ = std::max(maxBusy_, busy_);
}

void ScriptedUi::PopBusy() {
    // Pops beyond the pushes are ignored rather than taking the depth below zero.
    if (busy_ > 0) --busy_;
}

} // namespace shell
