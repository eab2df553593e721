/*
 * Resolves the program folder, which is the executable's directory unless SetProgramFolder
 * overrides it, and the user's per-maker data folder, each in native separators with one trailing
 * separator.
 */
#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace shell {

// Function-local static holding the override; empty means none, so ProgramFolder falls back to the
// executable's folder.
static QString& Overridden() {
    static QString folder;
    return folder;
}

static QString WithSeparator(QString folder) {
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

QString ProgramFolder() {
    if (!Overridden().isEmpty()) return Overridden();
    return WithSeparator(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
    Overridden() = folder.isEmpty() ? QString() : WithSeparator(folder);
}

QString UserDataFolder(const QString& maker) {
    return WithSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/" + maker);
}

} // namespace shell
