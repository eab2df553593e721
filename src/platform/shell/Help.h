#pragma once
// The program's help: one HTML document in the program folder, one anchored section per context id,
// shown in a single help window.

#include <QString>

namespace shell {

// The anchor of the topic for a context id; "" (the index) for 0 and for ids without a topic.
QString HelpAnchor(int contextId);
// ProgramFolder() + "ajuda.html".
QString HelpDocument();
// Opens the help window (or brings it forward) at the topic.
void ShowHelpWindow(int contextId);
// Closes the help window when it is open.
void CloseHelpWindow();

} // namespace shell
