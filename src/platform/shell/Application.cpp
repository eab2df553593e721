#include "platform/shell/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace shell {

namespace {

// The platform's style, but every combo box opens its list under itself, of at most its visible rows
// (some styles open a non-editable one as a menu over it, of every item).
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void SetUpApplication() {
    static bool done = false;
    if (done) return;
    done = true;
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QTranslator qt;
    if (qt.load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace shell
