#include "platform/shell/Settings.h"

#include "platform/shell/ShellError.h"

#include <QSettings>

#include <memory>

namespace shell {

static std::unique_ptr<QSettings> open(const QString& app) {
    const int slash = app.indexOf('/');
    if (slash < 0) return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, app.left(slash),
                                       app.mid(slash + 1));
}

static QString keyOf(const QString& section, const QString& key) {
    return section + '/' + key;
}

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return open(app)->value(keyOf(section, key), defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    auto settings = open(app);
    settings->setValue(keyOf(section, key), value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        throw ShellError(fileerr::PermissionDenied, settings->fileName());
}

} // namespace shell
