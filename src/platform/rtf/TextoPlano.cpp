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
class QuickReader {
public:
    QuickReader(QStringView in, std::u16string& out) : in_(in), lexer_(in), out_(out) {}

    bool Run() {
        Token t;
        while (lexer_.Next(t)) {
            if (t.type == TokenType::OpenGroup) {
                fallback_ = false;
                if (++depth_ > maxDepth) return false;
            } else if (t.type == TokenType::CloseGroup) {
                fallback_ = false;
                if (--depth_ < destDepth_) destDepth_ = 0;
                if (depth_ == 0) return true; // the document ends with its outermost group
            } else if (destDepth_ > 0) {
                if (fontTable_ && !FontTableToken(t)) return false;
            } else if (!TextToken(t)) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr int maxDepth = 100; // the parser reads deeper groups as part of their parent

    // Text goes on only outside destinations; a destination lasts until its group closes.
    void EnterDestination(bool fontTable) {
        destDepth_ = depth_;
        fontTable_ = fontTable;
    }

    // A font table says nothing about the text unless it names a Symbol font. A font is one when its
    // charset is 2 or its name is "Symbol"; its name is pieced together from the table's characters,
    // whatever stands between them, so the letters of "symbol" in order anywhere in any table, and
    // any character that might stand for one, send the value to the parser.
    bool FontTableToken(const Token& t) {
        switch (t.type) {
        case TokenType::Word:
            if (t.IsWord("fcharset") && t.param == 2) return false;
            return !t.IsWord("u");
        case TokenType::Hex:
            return false;
        case TokenType::Text:
            for (QChar c : in_.sliced(t.begin, t.end - t.begin)) {
                if (c.unicode() >= 0x80) return false;
                if (QChar::toLower(c.unicode()) == u"symbol"[symbolLetters_] && ++symbolLetters_ == 6)
                    return false;
            }
            return true;
        default:
            return true;
        }
    }

    bool TextToken(const Token& t) {
        switch (t.type) {
        case TokenType::Word:
            return Word(t);
        case TokenType::Symbol:
            Symbol(t.symbol);
            return true;
        case TokenType::Hex:
            if (t.byte >= 0) Byte(uchar(t.byte));
            return true;
        case TokenType::Text:
            Text(t);
            return true;
        default:
            return true; // OpenGroup, CloseGroup and \bin data, which is no text
        }
    }

    bool Word(const Token& t) {
        const detail::WordInfo info = detail::LookUpWord(t.word);
        if (info.word == detail::Word::Binary) return true; // the lexer passes over its data
        if (ConsumeFallback()) return true;
        switch (info.word) {
        case detail::Word::Par:
        case detail::Word::Row:
            ParagraphBreak();
            break;
        case detail::Word::Cell:
            if (cellPending_) {
                cellPending_ = false;
                Append(u'\t');
            }
            cellPending_ = true;
            break;
        case detail::Word::Unicode:
            UnicodeChar(t.param);
            fallback_ = true;
            break;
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

    void Symbol(QChar c) {
        switch (c.unicode()) {
        case 0: // a backslash that ends the source
            return;
        case u'\\':
        case u'{':
        case u'}':
            return Byte(uchar(c.unicode()));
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

    void Text(const Token& t) {
        for (qsizetype i = t.begin; i < t.end; ++i) {
            if (t.plain && !fallback_) return Append(in_.sliced(i, t.end - i));
            const char16_t c = in_[i].unicode();
            if (c == u'\r' || c == u'\n') continue;
            if (c < 0x100)
                Byte(uchar(c));
            else if (!ConsumeFallback())
                Special(c);
        }
    }

    bool ConsumeFallback() {
        const bool consumed = fallback_;
        fallback_ = false;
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

    void UnicodeChar(int value) {
        if (value < 0) value += 65536;
        if (value < 0) return;
        if (value < 0x10000) {
            Special(char16_t(value));
        } else if (value <= 0x10FFFF) {
            for (QChar c : QChar::fromUcs4(char32_t(value)))
                Special(c.unicode());
        }
    }

    // A character that needs no decoding. Besides the separators, a QTextDocument makes paragraph marks
    // of the two characters it keeps for the edges of its frames.
    void Special(char16_t u) {
        if (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            ParagraphBreak();
        else if (u >= 0x20 || u == u'\t')
            Append(u);
    }

    void Append(char16_t c) { Append(QStringView(&c, 1)); }

    // The paragraph mark or the cell's tab that waits for text goes in before it.
    void Append(QStringView text) {
        if (paragraphPending_) {
            out_ += u"\r\n";
            paragraphPending_ = false;
        }
        if (cellPending_) {
            cellPending_ = false;
            out_ += u'\t';
        }
        out_.append(text.utf16(), size_t(text.size()));
    }

    // A final paragraph mark opens no empty paragraph after it.
    void ParagraphBreak() {
        cellPending_ = false;
        if (paragraphPending_) out_ += u"\r\n";
        paragraphPending_ = true;
    }

    QStringView in_;
    Lexer lexer_;
    std::u16string& out_;
    int depth_ = 0;
    int destDepth_ = 0; // the depth of the group whose destination is no text, 0 outside one
    bool fontTable_ = false;
    int symbolLetters_ = 0; // of "symbol", found in order in the font tables
    bool fallback_ = false; // the character after a \uN that stands for it elsewhere is next
    bool paragraphPending_ = false;
    bool cellPending_ = false;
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
    return QuickReader(rtf, text).Run();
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
