#include "platform/rtf/Escape.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/Lexer.h"

namespace rtf {

void AppendHex(QString& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    out += QLatin1String("\\'");
    out += QLatin1Char(digits[(byte >> 4) & 15]);
    out += QLatin1Char(digits[byte & 15]);
}

void AppendUnicode(QString& out, QChar c) {
    out += QLatin1String("\\u");
    out += QString::number(qint16(c.unicode()));
    out += u'?';
}

void AppendEscaped(QString& out, QStringView text, bool& wordBefore, bool symbolFont) {
    bool afterWord = wordBefore;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Most text is plain ASCII: a run of it goes in at once. The Symbol font gives letters other bytes.
        if (!symbolFont && Lexer::IsPlain(c)) {
            qsizetype end = i + 1;
            while (end < n && Lexer::IsPlain(text[end]))
                ++end;
            if (afterWord) out += u' ';
            out += text.sliced(i, end - i);
            afterWord = false;
            i = end - 1;
            continue;
        }
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator) {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            out += c == u'\t' ? QLatin1String("\\tab") : QLatin1String("\\line");
            afterWord = true;
            continue;
        }
        const int byte = symbolFont ? ToSymbol(c) : ToCp1252(c);
        if (byte >= 0 && byte < 0x20) continue;
        if (byte == '\\' || byte == '{' || byte == '}') {
            out += u'\\';
            out += QChar(char16_t(byte));
        } else if (byte >= 0x20 && byte < 0x7F) {
            if (afterWord) out += u' ';
            out += QChar(char16_t(byte));
        } else if (byte >= 0x7F) {
            AppendHex(out, byte);
        } else {
            AppendUnicode(out, c);
        }
        afterWord = false;
    }
    wordBefore = afterWord;
}

} // namespace rtf
