/*
 * Reads and writes per-user string settings through QSettings in INI format, opening a fresh
 * QSettings on each call and storing each value under "section/key". Writes are flushed at once,
 * and a failed flush becomes a ShellError.
 */
#include "platform/shell/Settings.h"

#include "platform/shell/ShellError.h"

#include <QSettings>

#include <memory>

namespace shell {

static std::unique_ptr<QSettings> Open(const QString& app) {
    // Only the first slash splits the name: "Org/App/X" becomes organisation "Org" and application
    // "App/X"; with no slash, app is the organisation alone.
    const int slash = app.indexOf('/');
    if (slash < 0) return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app.left(slash),
                                       app.mid(slash + 1));
}

static QString KeyOf(const QString& section, const QString& key) {
    return section + '/' + key;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return Open(app)->value(KeyOf(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    auto settings = Open(app);
    settings->setValue(KeyOf(section, key), value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw ShellError(fileerr::PermissionDenied, settings->fileName());
}

} // namespace shell
