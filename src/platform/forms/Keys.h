#pragma once
// Key events as the program's handlers receive them: KeyDown by key code (Delete is 46, Backspace 8,
// never the character 127), KeyPress by character code, shift as 1 Shift + 2 Ctrl + 4 Alt.

#include <QObject>

#include <functional>

class QKeyEvent;

namespace forms {

namespace key {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46, F1 = 112;
} // namespace key

// The key code of a key event (letters as their capitals, digits as themselves); 0 when it has none.
int KeyCode(const QKeyEvent& event);
// 1 Shift, 2 Ctrl, 4 Alt.
int ShiftState(const QKeyEvent& event);
// The character code a key press types (8 Backspace, 13 Enter, 27 Esc, Ctrl+letter 1-26); 0 for keys
// that type nothing (Delete, arrows, function keys).
int KeyAscii(const QKeyEvent& event);

// Runs KeyDown and KeyPress handlers on the key presses that reach a widget, before the widget sees them.
// A handler that sets the code to 0 consumes the key; a KeyPress that changes the code types the new
// character instead.
class KeyRelay {
public:
    using KeyDownHandler = std::function<void(int& keyCode, int shift)>;
    using KeyPressHandler = std::function<void(int& keyAscii)>;
    KeyRelay(KeyDownHandler down, KeyPressHandler press);
    // Call from the widget's keyPressEvent; `deliver` hands an event to the widget's own handling.
    void Handle(QKeyEvent* event, const std::function<void(QKeyEvent*)>& deliver);

private:
    KeyDownHandler down_;
    KeyPressHandler press_;
};

} // namespace forms
