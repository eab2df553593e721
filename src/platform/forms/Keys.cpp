/*
 * Turns Qt key events into key codes, shift states and character codes, and KeyRelay runs KeyDown
 * and KeyPress handlers before a widget gets the key. Keypad keys are checked first, then letters
 * and digits, function keys and a table of named keys. Handle calls KeyDown, then KeyPress, and
 * either drops the event, passes it on as it is, or passes on a new event for the character the
 * handler chose.
 */
#include "platform/forms/Keys.h"

#include <QKeyEvent>

namespace forms {

namespace {

struct KeyPair {
    int qt;
    int code;
};

// Keys whose code is not their character: named keys and the punctuation keys of a standard keyboard.
constexpr KeyPair named[] = {
    {Qt::Key_Backspace, key::Back},
    {Qt::Key_Tab, key::Tab},
    {Qt::Key_Backtab, key::Tab},
    {Qt::Key_Return, key::Return},
    {Qt::Key_Enter, key::Return},
    {Qt::Key_Shift, key::Shift},
    {Qt::Key_Control, key::Control},
    {Qt::Key_Alt, key::Menu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, key::Escape},
    {Qt::Key_Space, key::Space},
    {Qt::Key_PageUp, key::PageUp},
    {Qt::Key_PageDown, key::PageDown},
    {Qt::Key_End, key::End},
    {Qt::Key_Home, key::Home},
    {Qt::Key_Left, key::Left},
    {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, key::Insert},
    {Qt::Key_Delete, key::Delete},
    {Qt::Key_Help, 47},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Ccedilla, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

// The numeric keypad has codes of its own.
int KeypadCode(int qtKey) {
    // Keypad digits map to consecutive codes: keypad 7 is 96 + 7 = 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

} // namespace

int KeyCode(const QKeyEvent& event) {
    const int k = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        // The keypad is checked first so its keys get their own codes; keypad keys with no such
        // code fall through to the main rules.
        if (const int code = KeypadCode(k)) return code;
    }
    // Qt's codes for letters and digits equal their capital ASCII codes, so they pass through
    // unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    // Qt's F1 to F16 are consecutive, so F3 becomes 112 + 2 = 114.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return key::F1 + (k - Qt::Key_F1);
    for (const KeyPair& p : named)
        if (p.qt == k) return p.code;
    return 0;
}

int ShiftState(const QKeyEvent& event) {
    const Qt::KeyboardModifiers m = event.modifiers();
    // Ctrl+Shift gives 1 | 2 = 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

int KeyAscii(const QKeyEvent& event) {
    const int k = event.key();
    const Qt::KeyboardModifiers m = event.modifiers();
    // Any key held with Alt types no character.
    if (m & Qt::AltModifier) return 0;
    switch (k) {
    case Qt::Key_Backspace:
        return key::Back;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Tab:
        return key::Tab;
    case Qt::Key_Delete:
        return 0;
    default:
        break;
    }
    // Ctrl with a letter gives its control code: Ctrl+A is 1 and Ctrl+Z is 26.
    if ((m & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
    const QString text = event.text();
    // Ctrl with anything but a letter, or text of other than one character, types nothing.
    if (text.size() != 1 || m & Qt::ControlModifier) return 0;
    const int c = text.at(0).unicode();
    // Control characters below 32 and 127 give 0.
    return c >= 32 && c != 127 ? c : 0;
}

KeyRelay::KeyRelay(KeyDownHandler down, KeyPressHandler press)
    : down_(std::move(down)), press_(std::move(press)) {}

void KeyRelay::Handle(QKeyEvent* event, const std::function<void(QKeyEvent*)>& deliver) {
    int code = KeyCode(*event);
    if (code != 0) {
        down_(code, ShiftState(*event));
        // A KeyDown handler that set the code to 0 consumes the key, so neither KeyPress nor the
        // widget sees it.
        if (code == 0) {
            event->accept();
            return;
        }
    }
    const int typed = KeyAscii(*event);
    int ascii = typed;
    if (typed != 0) {
        press_(ascii);
        // A KeyPress handler that set the character to 0 drops the key.
        if (ascii == 0) {
            event->accept();
            return;
        }
    }
    // An unchanged character, or a key that typed nothing, reaches the widget as the original
    // event.
    if (ascii == typed) {
        deliver(event);
        return;
    }
    // The handler typed another character: the box receives that one instead.
    const QChar c(ascii);
    // The character's capital is its Qt key, since Qt's letter codes are the capitals' codes.
    int qtKey = c.toUpper().unicode();
    if (ascii == key::Back)
        qtKey = Qt::Key_Backspace;
    else if (ascii == key::Return)
        qtKey = Qt::Key_Return;
    else if (ascii == key::Escape)
        qtKey = Qt::Key_Escape;
    // Only printable characters carry text, so a replaced Backspace, Enter or Escape acts as a
    // bare key.
    QKeyEvent replaced(QEvent::KeyPress, qtKey, Qt::NoModifier, ascii >= 32 ? QString(c) : QString());
    deliver(&replaced);
    // The original event is accepted only when the widget accepted the replacement.
    event->setAccepted(replaced.isAccepted());
}

} // namespace forms
