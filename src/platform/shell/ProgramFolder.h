#pragma once
// The program folder: where the executable, the template databases and the help document live; and the
// user's data folder, where the files the user writes live when they have no place of their own.

#include <QString>

namespace shell {

// The executable's folder, with a final separator.
QString ProgramFolder();
// Points the program folder elsewhere (tests); an empty folder restores the executable's.
void SetProgramFolder(const QString& folder);

// The maker's folder in the user's data folder ($XDG_DATA_HOME/<maker>, by default
// ~/.local/share/<maker>), with a final separator; it may not exist yet.
QString UserDataFolder(const QString& maker);

} // namespace shell
