#include "platform/rtf/TextoPlano.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/ControlWords.h"
#include "platform/rtf/Lexer.h"
#include "platform/rtf/Parser.h"
#include "platform/rtf/Reader.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

namespace rtf {
namespace {

const QString crlf = QStringLiteral("\r\n");

// The general reading: the parser, without formats.
class PlainSink : public detail::Sink {
public:
    PlainSink() : Sink(false) {}
    QString text;
    void Text(const QString& t, const detail::RunFormat&) override { text += t; }
    void NewParagraph() override { text += crlf; }
    void SetParagraph(const detail::ParagraphFormat&) override {}
};

QString ParsedPlainText(const QString& valorRtf) {
    PlainSink sink;
    detail::Parse(valorRtf, sink);
    return sink.text;
}

// The free-text search reads the plain text of every rich column of every row. Stored values are
// nearly all of one shape: a font table without Symbol, formats, paragraphs, escapes and \uN with one
// fallback character. That shape has the parser's text without following fonts and formats, which
// plain text does not need; a value with more (a Symbol font, \ucN, groups nested deep) is left to the
// parser. Each step below does what the parser does for the same token in that shape.
//
// It reads UTF-16 into UTF-16, or the UTF-8 that SQL hands straight into UTF-8. The UTF-8 reading
// gives what the UTF-16 one gives for the same text decoded, and leaves to it what the two could count
// or decode apart: malformed UTF-8, \bin data (counted in characters), a control symbol beyond ASCII, and
// a surrogate from \uN that the next \uN does not pair, which UTF-16 would keep alone.
template <typename Char> class QuickReader {
    static constexpr bool utf8 = std::is_same_v<Char, char>;
    using View = SourceView<Char>;
    using Out = std::conditional_t<utf8, std::string, std::u16string>;

public:
    QuickReader(View in, Out& out) : in_(in), lexer_(in), out_(out) {}

    bool Run() {
        Start& start = LastStart();
        const bool same = start.end > 0 && Begins(start.source);
        if (same) {
            s_ = start.state;
            lexer_ = BasicLexer<Char>(in_, start.end);
        }
        Start next;
        qsizetype decided = 0; // characters after the last token that decided where it ended
        BasicToken<Char> t;
        while (lexer_.Next(t)) {
            if (!same && out_.empty()) next = {{}, t.begin, t.begin + decided, s_};
            decided = Lookahead(t);
            if constexpr (utf8)
                if (!SameInUtf16(t) || s_.failed) return false;
            if (t.type == TokenType::OpenGroup) {
                s_.fallback = false;
                if (++s_.depth > maxDepth) return false;
            } else if (t.type == TokenType::CloseGroup) {
                s_.fallback = false;
                if (--s_.depth < s_.destDepth) s_.destDepth = 0;
                if (s_.depth == 0)
                    return !s_.failed && s_.high == 0; // the document ends with its outermost group
            } else if (s_.destDepth > 0) {
                if (s_.fontTable && !FontTableToken(t)) return false;
            } else if (!TextToken(t)) {
                return false;
            }
            if (!same && next.end > 0 && !out_.empty()) Remember(next);
        }
        return !s_.failed && s_.high == 0;
    }

private:
    using OutUnit = typename Out::value_type;

    struct State {
        int depth = 0;
        int destDepth = 0; // the depth of the group whose destination is no text, 0 outside one
        bool fontTable = false;
        int symbolLetters = 0; // of "symbol", found in order in the font tables
        bool fallback = false; // the character after a \uN that stands for it elsewhere is next
        bool paragraphPending = false;
        bool cellPending = false;
        char16_t high = 0; // UTF-8: the first half of a character written as two \uN, waiting for its second
        bool failed = false; // UTF-8: something came between the halves
    };

    // Stored values begin alike (the writer's header and font table, before any text): the reading takes
    // up the state it had at the end of the start the last value shared with this one, instead of reading
    // that start again. The start is kept with the characters after it that decided where its last token
    // ended.
    struct Start {
        std::basic_string<OutUnit> source;
        qsizetype end = 0;  // where the reading took up; 0: nothing kept
        qsizetype size = 0; // of the source to compare
        State state;
    };

    // How many characters after a token the lexer looked at to end it there: a word ended by its blank,
    // a brace, a symbol and an escape with both digits end by themselves.
    qsizetype Lookahead(const BasicToken<Char>& t) const {
        switch (t.type) {
        case TokenType::Word:
            return Unit(in_[size_t(t.end - 1)]) == ' ' ? 0 : 2;
        case TokenType::Hex:
            return t.end - t.begin == 4 ? 0 : 1;
        case TokenType::Text:
            return 1;
        default:
            return 0;
        }
    }

    static Start& LastStart() {
        thread_local Start start;
        return start;
    }

    bool Begins(const std::basic_string<OutUnit>& start) const {
        return qsizetype(in_.size()) >= qsizetype(start.size()) &&
               std::memcmp(in_.data(), start.data(), start.size() * sizeof(OutUnit)) == 0;
    }

    // Keeps the start before the token that wrote the first text.
    void Remember(Start& next) {
        if (next.size <= qsizetype(in_.size())) {
            Start& start = LastStart();
            start.source.assign(reinterpret_cast<const OutUnit*>(in_.data()), size_t(next.size));
            start.end = next.end;
            start.state = next.state;
        }
        next.end = 0;
    }
    static constexpr int maxDepth = 100; // the parser reads deeper groups as part of their parent

    // Whether the token reads as it would in UTF-16, wherever it stands.
    bool SameInUtf16(const BasicToken<Char>& t) const {
        switch (t.type) {
        case TokenType::Word:
            return !(t.hasParam && t.param > 0 && t.IsWord("bin"));
        case TokenType::Symbol:
            return Unit(t.symbol) < 0x80;
        case TokenType::Text:
            return t.plain || IsUtf8(in_.substr(size_t(t.begin), size_t(t.end - t.begin)));
        default:
            return true;
        }
    }

    // Well-formed UTF-8, as QString reads it without a replacement character.
    static bool IsUtf8(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            const uchar b = uchar(s[i]);
            if (b < 0x80) {
                ++i;
                continue;
            }
            const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            if (b < 0xC2 || b > 0xF4 || i + n > s.size()) return false;
            for (size_t k = 1; k < n; ++k)
                if ((uchar(s[i + k]) & 0xC0) != 0x80) return false;
            const uchar second = uchar(s[i + 1]);
            if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second >= 0xA0) ||
                (b == 0xF0 && second < 0x90) || (b == 0xF4 && second >= 0x90))
                return false; // overlong, a surrogate, beyond U+10FFFF
            i += n;
        }
        return true;
    }

    // Text goes on only outside destinations; a destination lasts until its group closes.
    void EnterDestination(bool fontTable) {
        s_.destDepth = s_.depth;
        s_.fontTable = fontTable;
    }

    // A font table says nothing about the text unless it names a Symbol font. A font is one when its
    // charset is 2 or its name is "Symbol"; its name is pieced together from the table's characters,
    // whatever stands between them, so the letters of "symbol" in order anywhere in any table, and
    // any character that might stand for one, send the value to the parser.
    bool FontTableToken(const BasicToken<Char>& t) {
        switch (t.type) {
        case TokenType::Word:
            if (t.IsWord("fcharset") && t.param == 2) return false;
            return !t.IsWord("u");
        case TokenType::Hex:
            return false;
        case TokenType::Text:
            for (qsizetype i = t.begin; i < t.end; ++i) {
                unsigned c = Unit(in_[size_t(i)]);
                if (c >= 0x80) return false;
                if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
                if (c == unsigned("symbol"[s_.symbolLetters]) && ++s_.symbolLetters == 6) return false;
            }
            return true;
        default:
            return true;
        }
    }

    bool TextToken(const BasicToken<Char>& t) {
        switch (t.type) {
        case TokenType::Word:
            return Word(t);
        case TokenType::Symbol:
            Symbol(Unit(t.symbol));
            return true;
        case TokenType::Hex:
            if (t.byte >= 0) Byte(uchar(t.byte));
            return true;
        case TokenType::Text:
            return Text(t);
        default:
            return true; // OpenGroup, CloseGroup and \bin data, which is no text
        }
    }

    bool Word(const BasicToken<Char>& t) {
        const detail::WordInfo info = detail::LookUpWord(t.word);
        if (info.word == detail::Word::Binary) return true; // the lexer passes over its data
        if (ConsumeFallback()) return true;
        switch (info.word) {
        case detail::Word::Par:
        case detail::Word::Row:
            ParagraphBreak();
            break;
        case detail::Word::Cell:
            if (s_.cellPending) {
                s_.cellPending = false;
                Append(u'\t');
            }
            s_.cellPending = true;
            break;
        case detail::Word::Unicode:
            s_.fallback = true;
            return UnicodeChar(t.param);
        case detail::Word::UnicodeSkip:
            return t.param == 1;
        case detail::Word::FontTable:
            EnterDestination(true);
            break;
        case detail::Word::Skip:
            EnterDestination(false);
            break;
        case detail::Word::Char:
            Special(info.ch);
            break;
        default: // formats and fonts
            break;
        }
        return true;
    }

    void Symbol(unsigned c) {
        switch (c) {
        case 0: // a backslash that ends the source
            return;
        case u'\\':
        case u'{':
        case u'}':
            return Byte(uchar(c));
        case u'*':
            if (!ConsumeFallback()) EnterDestination(false);
            return;
        case u'~':
            return Special(0x00A0);
        case u'_':
            return Special(0x2011);
        case u'\r':
        case u'\n':
            if (!ConsumeFallback()) ParagraphBreak();
            return;
        default:
            ConsumeFallback();
            return;
        }
    }

    bool Text(const BasicToken<Char>& t) {
        for (qsizetype i = t.begin; i < t.end;) {
            if (t.plain && !s_.fallback) {
                Append(in_.data() + i, t.end - i);
                return true;
            }
            char32_t c;
            if constexpr (utf8) {
                c = NextUtf8(i);
                // UTF-16 would take only the first of its two units as the fallback.
                if (c >= 0x10000 && s_.fallback) return false;
            } else {
                c = in_[i++].unicode();
            }
            if (c == u'\r' || c == u'\n') continue;
            if (c < 0x100)
                Byte(uchar(c));
            else if (!ConsumeFallback())
                Special(c);
        }
        return true;
    }

    // The character at i of well-formed UTF-8, and i past it.
    char32_t NextUtf8(qsizetype& i) const {
        const uchar b = uchar(in_[size_t(i++)]);
        if (b < 0x80) return b;
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
        char32_t c = b & (0x3F >> more);
        for (int k = 0; k < more; ++k)
            c = (c << 6) | (uchar(in_[size_t(i++)]) & 0x3F);
        return c;
    }

    bool ConsumeFallback() {
        const bool consumed = s_.fallback;
        s_.fallback = false;
        return consumed;
    }

    // A character of the code page.
    void Byte(uchar byte) {
        if (ConsumeFallback()) return;
        if (byte == '\t')
            Append(u'\t');
        else if (byte >= 0x20)
            Append(FromCp1252(byte).unicode());
    }

    bool UnicodeChar(int value) {
        if (value < 0) value += 65536;
        if (value < 0) return true;
        if (value >= 0xD800 && value < 0xE000) {
            if constexpr (utf8) {
                // A character beyond 16 bits written as its two halves.
                if (QChar::isHighSurrogate(char32_t(value))) {
                    if (s_.high != 0) return false;
                    Pending();
                    s_.high = char16_t(value);
                    return true;
                }
                if (s_.high == 0) return false;
                const char16_t high = s_.high;
                s_.high = 0;
                Append(QChar::surrogateToUcs4(high, char16_t(value)));
            } else {
                Append(char32_t(value));
            }
        } else if (value <= 0x10FFFF) {
            Special(char32_t(value));
        }
        return true;
    }

    // A character that needs no decoding. Besides the separators, a QTextDocument makes paragraph marks
    // of the two characters it keeps for the edges of its frames.
    void Special(char32_t u) {
        if (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            ParagraphBreak();
        else if (u >= 0x20 || u == u'\t')
            Append(u);
    }

    // The paragraph mark or the cell's tab that waits for text goes in before it.
    void Pending() {
        if (s_.high != 0) s_.failed = true;
        if (s_.paragraphPending) {
            Push('\r');
            Push('\n');
            s_.paragraphPending = false;
        }
        if (s_.cellPending) {
            s_.cellPending = false;
            Push('\t');
        }
    }

    void Push(char ascii) { out_ += typename Out::value_type(ascii); }

    void Append(const Char* text, qsizetype n) {
        Pending();
        out_.append(reinterpret_cast<const typename Out::value_type*>(text), size_t(n));
    }

    // One character; in UTF-16 a surrogate alone goes in as it is.
    void Append(char32_t c) {
        Pending();
        if constexpr (utf8) {
            if (c < 0x80) {
                Push(char(c));
                return;
            }
            // One append of the whole sequence: these are most of what the quick reading writes.
            char b[4];
            size_t n;
            if (c < 0x800) {
                b[0] = char(0xC0 | (c >> 6));
                n = 2;
            } else if (c < 0x10000) {
                b[0] = char(0xE0 | (c >> 12));
                b[1] = char(0x80 | ((c >> 6) & 0x3F));
                n = 3;
            } else {
                b[0] = char(0xF0 | (c >> 18));
                b[1] = char(0x80 | ((c >> 12) & 0x3F));
                b[2] = char(0x80 | ((c >> 6) & 0x3F));
                n = 4;
            }
            b[n - 1] = char(0x80 | (c & 0x3F));
            out_.append(b, n);
        } else if (c < 0x10000) {
            out_ += char16_t(c);
        } else {
            out_ += QChar::highSurrogate(c);
            out_ += QChar::lowSurrogate(c);
        }
    }

    // A final paragraph mark opens no empty paragraph after it.
    void ParagraphBreak() {
        if (s_.high != 0) s_.failed = true;
        s_.cellPending = false;
        if (s_.paragraphPending) {
            Push('\r');
            Push('\n');
        }
        s_.paragraphPending = true;
    }

    View in_;
    BasicLexer<Char> lexer_;
    Out& out_;
    State s_;
};

// What one thread reads into and writes from, kept from call to call.
struct Buffers {
    QString in;
    std::u16string text;
    std::string out;
};

Buffers& ThreadBuffers() {
    thread_local Buffers buffers;
    return buffers;
}

} // namespace

namespace detail {
bool QuickPlainText(QStringView rtf, std::u16string& text) {
    text.clear();
    return QuickReader<QChar>(rtf, text).Run();
}

bool QuickPlainText(std::string_view rtf, std::string& text) {
    text.clear();
    return QuickReader<char>(rtf, text).Run();
}
} // namespace detail

QString TextoPlano(const QString& valorRtf) {
    if (!IsRtf(valorRtf)) return valorRtf;
    std::u16string& text = ThreadBuffers().text;
    if (!detail::QuickPlainText(valorRtf, text)) return ParsedPlainText(valorRtf);
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

std::string_view TextoPlanoUtf8(std::string_view valor) {
    Buffers& b = ThreadBuffers();
    if (valor.starts_with("{\\") && detail::QuickPlainText(valor, b.out)) return b.out;
    // As QString::fromUtf8 reads it: a malformed sequence is a replacement character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    b.in.resize(decoder.requiredSpace(qsizetype(valor.size())));
    b.in.resize(decoder.appendToBuffer(b.in.data(), QByteArrayView(valor.data(), qsizetype(valor.size()))) -
                b.in.constData());
    if (!IsRtf(b.in) && !decoder.hasError()) return valor;
    QStringView text = b.in;
    QString parsed;
    if (IsRtf(b.in)) {
        if (detail::QuickPlainText(b.in, b.text))
            text = QStringView(b.text.data(), qsizetype(b.text.size()));
        else
            text = parsed = ParsedPlainText(b.in);
    }
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    b.out.resize(size_t(encoder.requiredSpace(text.size())));
    b.out.resize(size_t(encoder.appendToBuffer(b.out.data(), text) - b.out.data()));
    // A surrogate without its pair: as QString::toUtf8 writes it.
    if (encoder.hasError()) b.out = text.toUtf8().toStdString();
    return b.out;
}

QString PlainText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) text += crlf;
        text += block.text();
    }
    return text;
}

QString DocumentText(const QString& plainText) {
    QString text = plainText;
    text.replace(crlf, QLatin1String("\n")).replace(u'\r', u'\n');
    return text;
}

int PlainPosition(const QTextDocument& document, int documentPosition) {
    const QTextBlock block = document.findBlock(documentPosition);
    return documentPosition + std::max(block.blockNumber(), 0);
}

int DocumentPosition(const QTextDocument& document, int plainPosition) {
    if (plainPosition <= 0) return 0;
    // Block n starts at its document position plus n in plain text: find the last block that
    // starts at or before the plain position.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QTextBlock block = document.findBlockByNumber(middle);
        if (block.position() + middle <= plainPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    return block.position() + std::min(plainPosition - (block.position() + low), block.length() - 1);
}

} // namespace rtf
