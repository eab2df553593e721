/*
 * Holds the program's single Ui, made as a QtUi on first use unless SetUi installs another, gives
 * AppTitle to boxes that name no title, and builds tel: links.
 */
#include "platform/shell/Ui.h"

#include "platform/shell/QtUi.h"

#include <QPrinter>
#include <QUrl>

namespace shell {

// Defaulted here, where QPrinter is a complete type, because destroying or move-assigning the
// unique_ptr<QPrinter> needs the full type.
PrintChoice::PrintChoice() = default;
PrintChoice::PrintChoice(PrintChoice&&) noexcept = default;
PrintChoice& PrintChoice::operator=(PrintChoice&&) noexcept = default;
PrintChoice::~PrintChoice() = default;

Ui::~Ui() = default;
Progress::~Progress() = default;

QUrl TelUrl(const QString& number) {
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    // DecodedMode keeps % or # as data, percent-encoded, rather than reading them as escapes or a
    // fragment.
    url.setPath(number.trimmed(), QUrl::DecodedMode);
    return url;
}

int Ui::MsgBox(const QString& prompt, int buttons, const QString& title) {
    return ShowMsgBox(prompt, buttons, title.isEmpty() ? AppTitle : title);
}

QString Ui::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    return ShowInputBox(prompt, title.isEmpty() ? AppTitle : title, defaultText);
}

static std::unique_ptr<Ui>& Current() {
    static std::unique_ptr<Ui> ui;
    return ui;
}

Ui& ui() {
    if (!Current()) Current() = std::make_unique<QtUi>();
    return *Current();
}

std::unique_ptr<Ui> SetUi(std::unique_ptr<Ui> ui) {
    // The Ui handed back is null when none had been made yet.
    std::swap(Current(), ui);
    return ui;
}

BusyCursor::BusyCursor() {
    ui().PushBusy();
}
BusyCursor::~BusyCursor() {
    ui().PopBusy();
}

} // namespace shell
