#include "platform/rtf/Escape.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/Lexer.h"

#include <iterator>

namespace rtf {

void AppendHex(QString& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    // One append: accented letters are most of what is escaped.
    const char16_t escape[] = {u'\\', u'\'', char16_t(digits[(byte >> 4) & 15]), char16_t(digits[byte & 15])};
    out.append(reinterpret_cast<const QChar*>(escape), 4);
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

// Runs of plain ASCII go in as they are, without decoding. The rest is escaped as decoded text, piece by
// piece between plain runs: a plain byte never belongs to a longer sequence, so the pieces decode as the
// whole text would. Two-byte sequences (Latin letters with accents) are decoded here, anything else by Qt.
void AppendEscaped(QString& out, QByteArrayView utf8, bool& afterWord) {
    const auto plain = [](char b) { return Lexer::IsPlain(QChar(char16_t(uchar(b)))); };
    const qsizetype n = utf8.size();
    char16_t decoded[64];
    for (qsizetype i = 0; i < n;) {
        qsizetype end = i;
        while (end < n && plain(utf8[end]))
            ++end;
        if (end > i) {
            if (afterWord) out += u' ';
            out += QLatin1StringView(utf8.sliced(i, end - i));
            afterWord = false;
            i = end;
            continue;
        }
        while (end < n && !plain(utf8[end]))
            ++end;
        const QByteArrayView piece = utf8.sliced(i, end - i);
        qsizetype units = 0; // never more than the piece's bytes
        bool decodedHere = piece.size() <= qsizetype(std::size(decoded));
        for (qsizetype k = 0; decodedHere && k < piece.size(); ++units) {
            const uchar b = uchar(piece[k]);
            const uchar next = k + 1 < piece.size() ? uchar(piece[k + 1]) : 0;
            if (b < 0x80) {
                decoded[units] = b;
                ++k;
            } else if (b >= 0xC2 && b <= 0xDF && (next & 0xC0) == 0x80) {
                decoded[units] = char16_t(((b & 0x1F) << 6) | (next & 0x3F));
                k += 2;
            } else {
                decodedHere = false;
            }
        }
        if (decodedHere)
            AppendEscaped(out, QStringView(decoded, units), afterWord);
        else
            AppendEscaped(out, QString::fromUtf8(piece), afterWord);
        i = end;
    }
}

} // namespace rtf
