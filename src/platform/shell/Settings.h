#pragma once
// The per-user settings store: values by application, section and key, in an INI file of the user's
// configuration folder. An application name "Org/App" is kept as the organisation "Org" and the
// application "App" (so "TOVERLIM/Quirelda" lives in TOVERLIM/Quirelda.ini).

#include <QString>

namespace shell {

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// ShellError when the file cannot be written.
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

} // namespace shell
