#pragma once
// The program's language and look, set once when it starts: Qt's own texts (file and print dialogs,
// context menus) in Brazilian Portuguese, dates and numbers in that locale, and drop-down lists that open
// as lists of a few rows rather than as menus as tall as the screen.

namespace shell {

// Needs the QApplication; later calls do nothing.
void SetUpApplication();

} // namespace shell
