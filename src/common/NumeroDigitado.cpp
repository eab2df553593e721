/*
 * Checks the trimmed text against a digits-only pattern, then against the 32-bit range. Each
 * failure gets its own AnaliseNumero, which MensagemDoNumero maps to a message.
 */
#include "common/NumeroDigitado.h"

#include <QRegularExpression>

#include <limits>

NumeroDigitado AnalisaNumero(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^([+-]?)([0-9]+)(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch m = numero.match(texto.trimmed());
    if (!m.hasMatch()) return {AnaliseNumero::NaoNumerico, 0};
    // A fraction made only of zeros passes: in "12,000" the capture "000" has three '0's out of
    // three characters, so the value is 12. "12,5" is refused.
    if (m.capturedLength(3) > 0 && m.captured(3).count('0') != m.capturedLength(3))
        return {AnaliseNumero::NaoInteiro, 0};
    bool ok = false;
    // The sign is joined to the digits and parsed as 64-bit. So "2147483648" parses but is out of
    // range, and digits too long even for qint64 fail the parse.
    const qint64 valor = (m.captured(1) + m.captured(2)).toLongLong(&ok);
    if (!ok || valor < std::numeric_limits<qint32>::min() || valor > std::numeric_limits<qint32>::max())
        return {AnaliseNumero::ForaDoIntervalo, 0};
    return {AnaliseNumero::Valido, qint32(valor)};
}

QString MensagemDoNumero(AnaliseNumero analise) {
    switch (analise) {
    case AnaliseNumero::NaoNumerico:
        return QStringLiteral("Este Campo deve ser preenchido com algarismos!");
    case AnaliseNumero::NaoInteiro:
        return QStringLiteral("Este Campo deve ser preenchido com algarismos Inteiros!");
    case AnaliseNumero::ForaDoIntervalo:
        return QStringLiteral("Este Número é grande demais! Use um número entre -2147483648 e 2147483647.");
    case AnaliseNumero::Valido:
        break;
    }
    return {};
}
