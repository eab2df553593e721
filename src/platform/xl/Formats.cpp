#include "platform/xl/Internal.h"

namespace xl::detail {

bool IsDateFormatId(int id) {
    // The built-in date and time formats, the East Asian ones included.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool IsDateFormatCode(const QString& code) {
    // Letters inside quotes, after a backslash or in brackets (colours, conditions, locales) are no date
    // parts; "General" and the exponent of a scientific format are no date either. Only the first
    // section (positive numbers) counts.
    bool quoted = false, bracket = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (quoted) {
            if (c == '"') quoted = false;
            continue;
        }
        if (bracket) {
            // Elapsed time: [h], [mm], [ss].
            if (c == ']')
                bracket = false;
            else if (QString("hHmMsS").contains(c) && i > 0 && code.at(i - 1) == '[')
                return true;
            continue;
        }
        switch (c.toLatin1()) {
        case '"':
            quoted = true;
            break;
        case '[':
            bracket = true;
            break;
        case '\\':
        case '_':
        case '*':
            ++i;
            break;
        case ';':
            return false;
        case 'd':
        case 'D':
        case 'm':
        case 'M':
        case 'y':
        case 'Y':
        case 'h':
        case 'H':
        case 's':
        case 'S':
            if (code.mid(i, 7).compare("General", Qt::CaseInsensitive) == 0) {
                i += 6;
                break;
            }
            return true;
        case 'e':
        case 'E':
            break;
        default:
            break;
        }
    }
    return false;
}

QString Damaged(const QString& detail) {
    QString s = QStringLiteral("A pasta de trabalho está danificada ou incompleta e não pode ser lida");
    if (!detail.isEmpty()) s += QStringLiteral(" (%1)").arg(detail);
    return s + '.';
}

QString Encrypted() {
    return QStringLiteral("A pasta de trabalho está protegida por senha (criptografada) e não pode ser lida. "
                          "Salve-a sem senha e tente de novo.");
}

QString ChartSheetActive() {
    return QStringLiteral("A planilha ativa da pasta de trabalho é um gráfico, não uma planilha de dados. "
                          "Ative a planilha com as referências, salve a pasta e tente de novo.");
}

} // namespace xl::detail
