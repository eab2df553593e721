#include "platform/shell/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

static QString& overridden() {
    static QString folder;
    return folder;
}

static QString withSeparator(QString folder) {
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

QString ProgramFolder() {
    if (!overridden().isEmpty()) return overridden();
    return withSeparator(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) {
    overridden() = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace shell
