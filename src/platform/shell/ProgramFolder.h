#pragma once
// The program folder: where the executable, the template databases and the help document live.

#include <QString>

namespace shell {

// The executable's folder, with a final separator.
QString ProgramFolder();
// Points the program folder elsewhere (tests); an empty folder restores the executable's.
void SetProgramFolder(const QString& folder);

} // namespace shell
