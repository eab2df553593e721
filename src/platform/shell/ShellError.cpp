/*
 * Maps the program's file error numbers to Portuguese texts and builds ShellError, whose what()
 * and Description() both carry that text and the path.
 */
#include "platform/shell/ShellError.h"

namespace shell {

QString FileErrorText(int number) {
    switch (number) {
    case fileerr::FileNotFound:
        return QStringLiteral("Arquivo não encontrado");
    case fileerr::FileInUse:
        return QStringLiteral("Arquivo em uso");
    case fileerr::FileExists:
        return QStringLiteral("Arquivo já existe");
    case fileerr::DiskFull:
        return QStringLiteral("Disco cheio");
    case fileerr::PermissionDenied:
        return QStringLiteral("Permissão negada");
    case fileerr::PathNotFound:
        return QStringLiteral("Caminho não encontrado");
    default:
        // Any number without its own case, AccessError included, gets the generic access text.
        return QStringLiteral("Erro de acesso ao caminho/arquivo");
    }
}

static QString Describe(int number, const QString& path) {
    const QString text = FileErrorText(number);
    return path.isEmpty() ? text : text + ": " + path;
}

// Describe runs twice: once for the std::runtime_error base, which is built before the members,
// and once for description_.
ShellError::ShellError(int number, const QString& path)
    : std::runtime_error(Describe(number, path).toStdString()), number_(number),
      description_(Describe(number, path)) {}

} // namespace shell
