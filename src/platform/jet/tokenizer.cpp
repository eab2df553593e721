/*
 * Turns statement text into tokens in one left-to-right scan, each token remembering whether
 * blanks came before it. In the Jet dialect, double-quoted texts and #…# dates are rewritten into
 * SQLite's single-quoted text form as they are read, so every String token is already SQLite
 * syntax. Token::Is and Token::Name let the statement analysis compare keywords and names
 * regardless of case, brackets or quotes. Join turns a range of tokens back into text, adding a
 * blank where the source had one or where two word-like tokens would otherwise run together.
 */
#include "tokenizer.h"

#include "internal.h"

#include <QRegularExpression>

namespace jet::detail {

bool Token::Is(const char* word) const {
    // Words compare case-insensitively, so Is("select") matches SeLeCt. Quoted, String, Number and
    // Param tokens never match, so a bracketed [Select] is never taken for the keyword.
    if (kind == TokKind::Word) return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    return (kind == TokKind::Punct || kind == TokKind::Op) && text == QLatin1String(word);
}

QString Token::Name() const {
    // Only Quoted tokens are unwrapped: the first and last characters are dropped. Bracketed names
    // need no unescaping because the tokenizer ends them at the first "]".
    if (kind != TokKind::Quoted) return text;
    QString inner = text.mid(1, text.size() - 2);
    // A doubled quote inside stands for one, so "a""b" gives the name a"b.
    if (text.startsWith('"'))
        inner.replace("\"\"", "\"");
    else if (text.startsWith('`'))
        inner.replace("``", "`");
    return inner;
}

QString Bracketed(const QString& name) {
    return "[" + name + "]";
}

namespace {

// Single quotes inside are doubled: it's becomes 'it''s'.
QString SqlText(const QString& content) {
    return "'" + QString(content).replace("'", "''") + "'";
}

// Jet writes dates as #month/day/year# with an optional time; SQLite keeps them as ISO text.
QString DateLiteral(const QString& body, const QString& sql) {
    static const QRegularExpression mdy(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    static const QRegularExpression iso(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*$)");
    // h stays -1 unless a time was written, and that is what later decides whether a time part is
    // appended.
    int y = 0, m = 0, d = 0, h = -1, n = 0, s = 0;
    if (const auto k = mdy.match(body); k.hasMatch()) {
        m = k.captured(1).toInt();
        d = k.captured(2).toInt();
        y = k.captured(3).toInt();
        // Two-digit years below 30 go to the 2000s, the rest to the 1900s: 29 gives 2029, 30 gives
        // 1930.
        if (k.captured(3).size() == 2) y += y < 30 ? 2000 : 1900;
        if (!k.captured(4).isEmpty()) {
            h = k.captured(4).toInt();
            n = k.captured(5).toInt();
            s = k.captured(6).toInt();
            const QString ampm = k.captured(7).toUpper();
            // 12-hour clock: 1 PM gives 13, 12 AM gives 0, and 12 PM stays 12.
            if (ampm == "PM" && h < 12) h += 12;
            if (ampm == "AM" && h == 12) h = 0;
        }
    } else if (const auto k = iso.match(body); k.hasMatch()) {
        y = k.captured(1).toInt();
        m = k.captured(2).toInt();
        d = k.captured(3).toInt();
    } else {
        // Anything between the #s that fits neither form is a syntax error reported with the whole
        // statement.
        throw Error(err::SyntaxError, sql);
    }
    // Fields are zero-padded in year-month-day order; with a time, seconds default to 00 when the
    // source omits them.
    QString text =
        QString("%1-%2-%3").arg(y, 4, 10, QChar('0')).arg(m, 2, 10, QChar('0')).arg(d, 2, 10, QChar('0'));
    if (h >= 0)
        text += QString(" %1:%2:%3")
                    .arg(h, 2, 10, QChar('0'))
                    .arg(n, 2, 10, QChar('0'))
                    .arg(s, 2, 10, QChar('0'));
    return SqlText(text);
}

bool IsWordStart(QChar c) {
    return c.isLetter() || c == '_';
}
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

} // namespace

std::vector<Token> Tokenize(const QString& sql, Dialect dialect) {
    std::vector<Token> out;
    const int n = int(sql.size());
    bool space = false;
    // push hands over the flag and then clears it, so only the token right after a run of blanks
    // is marked.
    auto push = [&](TokKind kind, const QString& text) {
        out.push_back({kind, text, space});
        space = false;
    };
    // The end of a text quoted by q, where a doubled q stands for one; -1 when it never ends.
    auto closing = [&](int from, QChar q) {
        for (int k = from; k < n; ++k) {
            if (sql[k] != q) continue;
            // A doubled quote is skipped as one character, so 'it''s' ends at its last quote
            // rather than at the second one.
            if (k + 1 < n && sql[k + 1] == q) {
                ++k;
                continue;
            }
            return k;
        }
        return -1;
    };
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            space = true;
            ++i;
        } else if (c == '\'' || c == '"' || c == '`') {
            const int end = closing(i + 1, c);
            if (end < 0) throw Error(err::SyntaxError, sql);
            const QString body = sql.mid(i + 1, end - i - 1);
            // Single-quoted texts are already in SQLite's form and are kept as written. In Jet,
            // "…" becomes a single-quoted text; in SQLite, "…" and `…` stay as Quoted names.
            if (c == '\'')
                push(TokKind::String, sql.mid(i, end - i + 1));
            else if (c == '"' && dialect == Dialect::Jet)
                push(TokKind::String, SqlText(QString(body).replace("\"\"", "\"")));
            else
                push(TokKind::Quoted, sql.mid(i, end - i + 1));
            i = end + 1;
        } else if (c == '[') {
            // There is no escape inside brackets: the first "]" ends the name.
            const int end = int(sql.indexOf(']', i + 1));
            if (end < 0) throw Error(err::SyntaxError, sql);
            push(TokKind::Quoted, sql.mid(i, end - i + 1));
            i = end + 1;
        } else if (c == '#' && dialect == Dialect::Jet) {
            const int end = int(sql.indexOf('#', i + 1));
            if (end < 0) throw Error(err::SyntaxError, sql);
            push(TokKind::String, DateLiteral(sql.mid(i + 1, end - i - 1), sql));
            i = end + 1;
        } else if (c.isDigit() || (c == '.' && i + 1 < n && sql[i + 1].isDigit())) {
            int k = i;
            while (k < n && sql[k].isDigit())
                ++k;
            if (k < n && sql[k] == '.')
                for (++k; k < n && sql[k].isDigit(); ++k) {
                }
            // The exponent is taken only when digits follow it: 1.5e-3 is one token, while 2e
            // gives the Number 2 and then the Word e.
            if (k < n && (sql[k] == 'e' || sql[k] == 'E')) {
                int e = k + 1;
                if (e < n && (sql[e] == '+' || sql[e] == '-')) ++e;
                if (e < n && sql[e].isDigit()) {
                    for (k = e; k < n && sql[k].isDigit(); ++k) {
                    }
                }
            }
            push(TokKind::Number, sql.mid(i, k - i));
            i = k;
        } else if (IsWordStart(c)) {
            int k = i + 1;
            while (k < n && IsWordChar(sql[k]))
                ++k;
            push(TokKind::Word, sql.mid(i, k - i));
            i = k;
        } else if (c == '?') {
            // The digits after "?" stay in the token, so ?12 is one Param.
            int k = i + 1;
            while (k < n && sql[k].isDigit())
                ++k;
            push(TokKind::Param, sql.mid(i, k - i));
            i = k;
        } else if (c == '(' || c == ')' || c == ',' || c == '.' || c == ';') {
            push(TokKind::Punct, QString(c));
            ++i;
        } else {
            // The next two characters are checked against the two-character operators; otherwise
            // the operator is the single character: "<>" is one Op, while "<" followed by a blank
            // is "<".
            static const char* pairs[] = {"<>", "<=", ">=", "==", "!=", "||"};
            QString op(c);
            for (const char* p : pairs)
                if (sql.mid(i, 2) == QLatin1String(p)) op = QLatin1String(p);
            push(TokKind::Op, op);
            i += int(op.size());
        }
    }
    return out;
}

QString Join(const std::vector<Token>& tokens, size_t from, size_t to) {
    QString s;
    // The end is clamped to the token count, so the default of size_t(-1) means up to the last
    // token.
    to = std::min(to, tokens.size());
    auto wordLike = [](const Token& t) {
        return t.kind == TokKind::Word || t.kind == TokKind::Number || t.kind == TokKind::Param;
    };
    for (size_t i = from; i < to; ++i) {
        // Tokens the rewriter inserted carry no blank; two words must still stay apart.
        if (i > from && (tokens[i].space || (wordLike(tokens[i]) && wordLike(tokens[i - 1])))) s += ' ';
        s += tokens[i].text;
    }
    return s;
}

} // namespace jet::detail
