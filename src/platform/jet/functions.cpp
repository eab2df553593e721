// Jet's built-in functions as SQL functions, and the registration of everything a connection needs so
// that Jet statements mean on SQLite what they meant on Jet. SQLite's own trim() already trims blanks
// as Jet's Trim does, so it is kept.

#include "collation.h"
#include "internal.h"
#include "like.h"

#include <QDateTime>
#include <QString>

#include <cmath>

namespace jet::detail {

namespace {

QString Text(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void Result(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// A text function: Null in, Null out.
template <QString (*F)(const QString&, int, sqlite3_value**)>
void TextFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    Result(ctx, F(Text(argv[0]), argc, argv));
}

QString UCase(const QString& s, int, sqlite3_value**) {
    return s.toUpper();
}
QString LCase(const QString& s, int, sqlite3_value**) {
    return s.toLower();
}
QString Left(const QString& s, int, sqlite3_value** argv) {
    return s.left(qMax(0, sqlite3_value_int(argv[1])));
}
QString Right(const QString& s, int, sqlite3_value** argv) {
    return s.right(qMax(0, sqlite3_value_int(argv[1])));
}
// Mid(text, start[, length]), start counted from 1.
QString Mid(const QString& s, int argc, sqlite3_value** argv) {
    const int start = qMax(1, sqlite3_value_int(argv[1])) - 1;
    return argc == 3 ? s.mid(start, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(start);
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, int(Text(argv[0]).size()));
}

// Nz(value[, instead]): Null becomes the second argument, or the empty text.
void Nz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc == 2)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void IIf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0;
    sqlite3_result_value(ctx, argv[cond ? 1 : 2]);
}

// Val reads the number at the start of a text, blanks ignored: Val(" 12 3abc") = 123, Val("x") = 0.
void Val(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString digits;
    bool point = false, exponent = false;
    for (QChar c : Text(argv[0])) {
        if (c == ' ' || c == '\t') continue;
        if (c.isDigit() && c.unicode() < 0x80)
            digits += c;
        else if ((c == '-' || c == '+') && (digits.isEmpty() || digits.endsWith('E')))
            digits += c;
        else if (c == '.' && !point && !exponent)
            point = true, digits += c;
        else if ((c == 'e' || c == 'E') && !exponent && !digits.isEmpty())
            exponent = true, digits += 'E';
        else
            break;
    }
    bool ok = false;
    const double d = digits.toDouble(&ok);
    if (!ok)
        sqlite3_result_int(ctx, 0);
    else if (!point && !exponent && std::abs(d) < 9e15)
        sqlite3_result_int64(ctx, qint64(d));
    else
        sqlite3_result_double(ctx, d);
}

// Format(value, pattern) for the two kinds the program's statements could need: dates with d, m, y, h,
// n, s (dates are stored as ISO text) and numbers with "0", "#" and one ".".
void Format(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AnyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = Text(argv[1]);
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const int point = pattern.indexOf('.');
        const int decimals = point < 0 ? 0 : int(pattern.mid(point + 1).count('0'));
        const int width = int((point < 0 ? pattern : pattern.left(point)).count('0'));
        QString s = QString::number(sqlite3_value_double(argv[0]), 'f', decimals);
        const bool negative = s.startsWith('-');
        if (negative) s.remove(0, 1);
        const int intDigits = s.indexOf('.') < 0 ? int(s.size()) : int(s.indexOf('.'));
        if (intDigits < width) s.prepend(QString(width - intDigits, '0'));
        if (width == 0 && s.startsWith("0")) s.remove(0, 1);
        Result(ctx, negative ? "-" + s : s);
        return;
    }
    const QString text = Text(argv[0]);
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) when = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    if (!when.isValid()) {
        Result(ctx, text);
        return;
    }
    // Jet writes minutes as "n"; Qt reads "m" after "h" as minutes too, so translate the letters.
    QString qt;
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if (l == 'd' || l == 'y' || l == 's')
            qt += l;
        else if (l == 'm')
            qt += 'M';
        else if (l == 'n')
            qt += 'm';
        else if (l == 'h')
            qt += 'H';
        else if (c.isLetter())
            qt += "'" + QString(c) + "'";
        else
            qt += c;
    }
    Result(ctx, when.toString(qt));
}

int Collate(void*, int alen, const void* a, int blen, const void* b) {
    return CollateUtf8(static_cast<const char*>(a), alen, static_cast<const char*>(b), blen);
}

} // namespace

void RegisterLegacyNoCase(sqlite3* db) {
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, Collate, nullptr);
}

} // namespace jet::detail

namespace jet {

void RegisterFunctions(sqlite3* db) {
    using namespace detail;
    sqlite3_create_collation_v2(db, CollationName, SQLITE_UTF8, nullptr, Collate, nullptr);
    RegisterLike(db);
    struct Def {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    const Def defs[] = {
        {"UCase", 1, TextFunction<UCase>},
        {"LCase", 1, TextFunction<LCase>},
        {"Left", 2, TextFunction<Left>},
        {"Right", 2, TextFunction<Right>},
        {"Mid", 2, TextFunction<Mid>},
        {"Mid", 3, TextFunction<Mid>},
        {"Len", 1, Len},
        {"Nz", 1, Nz},
        {"Nz", 2, Nz},
        {"IIf", 3, IIf},
        {"Val", 1, Val},
        {"Format", 2, Format},
    };
    for (const Def& d : defs)
        sqlite3_create_function_v2(db, d.name, d.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, d.fn,
                                   nullptr, nullptr, nullptr);
}

} // namespace jet
