#include "platform/rtf/Parser.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/ControlWords.h"
#include "platform/rtf/Lexer.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace rtf::detail {
namespace {

struct Font {
    QString name;
    bool symbol = false;
};
using FontTable = QHash<int, Font>;

enum class Destination { Text, Skip, FontTable };

struct CharState {
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int offset = 0;
};

// What a group carries: RTF scopes formatting, destination and font table by braces. Each nested
// document ({\rtf1 ...} inside another) brings its own font table, dropped when it closes.
struct Group {
    CharState chr;
    ParagraphFormat para;
    Destination dest = Destination::Text;
    int uc = 1;
    int deff = 0;
    std::shared_ptr<FontTable> fonts;
};

// Deeper groups are read as part of their parent: no stack grows without bound.
constexpr size_t maxDepth = 200;
constexpr int maxUnicodeSkip = 16;
constexpr int maxTwips = 31680;     // 22 inches
constexpr int maxHalfPoints = 3276; // 1638 points

int Clamp(int value, int bound) {
    return std::clamp(value, -bound, bound);
}

} // namespace

class Parser {
public:
    Parser(const QString& in, Sink& sink) : in_(in), lexer_(in), sink_(sink) {}

    // Reads on to the end, or until enough() says so at the end of a paragraph (or now and then inside
    // a long one): true when the whole text is read.
    bool Run(const std::function<bool()>& enough) {
        if (done_) return true;
        Token t;
        int tokens = 0;
        while (lexer_.Next(t)) {
            switch (t.type) {
            case TokenType::OpenGroup:
                OpenGroup();
                break;
            case TokenType::CloseGroup:
                if (CloseGroup()) return Finish();
                break;
            case TokenType::Word:
                ControlWord(t);
                break;
            case TokenType::Symbol:
                if (!t.symbol.isNull()) ControlSymbol(t.symbol);
                break;
            case TokenType::Hex:
                if (t.byte >= 0) TextByte(uchar(t.byte), true);
                break;
            case TokenType::Text:
                Text(t);
                break;
            case TokenType::Data: // binary data is no text
                break;
            }
            if (!enough) continue;
            const bool ask = paragraphEnded_ || (++tokens & 0xFFF) == 0;
            paragraphEnded_ = false;
            if (ask && enough()) {
                FlushText();
                return false;
            }
        }
        return Finish();
    }

private:
    Group& Top() {
        if (groups_.empty()) groups_.emplace_back();
        return groups_.back();
    }

    void OpenGroup() {
        skipFallback_ = 0;
        if (groups_.size() >= maxDepth)
            ++overflow_;
        else
            groups_.push_back(groups_.empty() ? Group() : groups_.back());
    }

    // Returns true when the outermost group has closed: the document ends there.
    bool CloseGroup() {
        skipFallback_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return false;
        }
        if (groups_.empty()) return true;
        if (groups_.back().dest == Destination::FontTable) CommitFont();
        finalPara_ = groups_.back().para;
        groups_.pop_back();
        formatKnown_ = false;
        return groups_.empty();
    }

    // Letters, digits, spaces and punctuation are most of any text, and in the text of an ordinary
    // font they stand for themselves: a run of them goes into the text at once. Other characters are
    // read one by one, and so is plain text while the characters after a \u are passed over.
    void Text(const Token& t) {
        for (qsizetype i = t.begin; i < t.end; ++i) {
            if (t.plain && InOrdinaryText()) return Append(QStringView(in_).sliced(i, t.end - i));
            const QChar c = in_[i];
            if (c == u'\r' || c == u'\n') continue;
            if (c.unicode() < 0x100)
                TextByte(uchar(c.unicode()));
            else
                TextUnicode(c.unicode());
        }
    }

    bool InOrdinaryText() {
        return Top().dest == Destination::Text && skipFallback_ == 0 && !CurrentFont().symbol;
    }

    void ControlSymbol(QChar c) {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            TextByte(uchar(c.unicode()));
            return;
        case u'*':
            if (!ConsumeFallback()) Top().dest = Destination::Skip;
            return;
        case u'~':
            TextSpecial(0x00A0);
            return;
        case u'_':
            TextSpecial(0x2011);
            return;
        case u'\r':
        case u'\n':
            if (!ConsumeFallback() && Top().dest == Destination::Text) ParagraphBreak();
            return;
        default: // \- (optional hyphen), \| and \: (formulas) and unknown symbols show nothing
            ConsumeFallback();
            return;
        }
    }

    // The characters that stand for a \u character in readers without Unicode are passed over.
    bool ConsumeFallback() {
        if (skipFallback_ == 0) return false;
        --skipFallback_;
        return true;
    }

    void ControlWord(const Token& t) {
        const WordInfo info = LookUpWord(t.word);
        if (info.word == Word::Binary) return; // the lexer passes over its data
        const bool hasParam = t.hasParam;
        int param = t.param;
        Group& g = Top();
        if (g.dest == Destination::Skip || ConsumeFallback() || info.word == Word::Unknown) return;
        if (g.dest == Destination::FontTable) {
            FontTableWord(info.word, hasParam, param);
            return;
        }
        CharState& chr = g.chr;
        if (!KeepsFormat(info.word)) formatKnown_ = false;
        switch (info.word) {
        case Word::Bold:
            chr.bold = !hasParam || param != 0;
            break;
        case Word::Italic:
            chr.italic = !hasParam || param != 0;
            break;
        case Word::Underline:
            chr.underline = !hasParam || param != 0;
            break;
        case Word::UnderlineNone:
            chr.underline = false;
            break;
        case Word::Up:
            chr.offset = Clamp(hasParam ? param : 6, maxHalfPoints);
            break;
        case Word::Down:
            chr.offset = -Clamp(hasParam ? param : 6, maxHalfPoints);
            break;
        case Word::FontSize:
            chr.halfPoints = hasParam && param > 0 ? std::min(param, maxHalfPoints) : 24;
            break;
        case Word::Font:
            chr.font = hasParam ? param : 0;
            break;
        case Word::Plain:
            chr = CharState();
            break;
        case Word::Rtf: // a nested document starts afresh
            chr = CharState();
            g.deff = 0;
            break;
        // The program raises text by 70 twips and lowers it by 30; other writers' super- and
        // subscripts take the same offsets.
        case Word::Super:
            chr.offset = 7;
            break;
        case Word::Sub:
            chr.offset = -3;
            break;
        case Word::NoSuperSub:
            chr.offset = 0;
            break;
        case Word::Par:
            ParagraphBreak();
            break;
        case Word::Pard:
            g.para = ParagraphFormat();
            break;
        case Word::LeftIndent:
            g.para.leftTwips = Clamp(param, maxTwips);
            break;
        case Word::RightIndent:
            g.para.rightTwips = Clamp(param, maxTwips);
            break;
        case Word::FirstIndent:
            g.para.firstTwips = Clamp(param, maxTwips);
            break;
        case Word::AlignLeft:
            g.para.alignment = Qt::AlignLeft;
            break;
        case Word::AlignCenter:
            g.para.alignment = Qt::AlignHCenter;
            break;
        case Word::AlignRight:
            g.para.alignment = Qt::AlignRight;
            break;
        case Word::AlignJustify:
            g.para.alignment = Qt::AlignJustify;
            break;
        // Tables become text: cells apart by tabs, each row a paragraph.
        case Word::Cell:
            if (cellPending_) { // the cell before was empty
                cellPending_ = false;
                Append(u'\t');
            }
            cellPending_ = true;
            break;
        case Word::Row:
            ParagraphBreak();
            break;
        case Word::Unicode:
            UnicodeChar(param);
            skipFallback_ = g.uc;
            break;
        case Word::UnicodeSkip:
            g.uc = std::clamp(param, 0, maxUnicodeSkip);
            break;
        case Word::DefaultFont:
            g.deff = param;
            break;
        case Word::FontTable: {
            g.fonts = std::make_shared<FontTable>();
            // The table belongs to the document whose group holds it.
            if (groups_.size() >= 2 && overflow_ == 0) groups_[groups_.size() - 2].fonts = g.fonts;
            g.dest = Destination::FontTable;
            fontNumber_ = -1;
            fontName_.clear();
            break;
        }
        case Word::Skip:
            g.dest = Destination::Skip;
            break;
        case Word::Char:
            TextSpecial(info.ch);
            break;
        case Word::FontCharset: // read only in the font table
        case Word::Binary:
        case Word::Unknown:
            break;
        }
    }

    // Words that only put characters or marks into the text leave its format as it is. Any other
    // word may change it, so that a word added later needs no entry here.
    static bool KeepsFormat(Word word) {
        switch (word) {
        case Word::Unicode:
        case Word::Char:
        case Word::Par:
        case Word::Cell:
        case Word::Row:
            return true;
        default:
            return false;
        }
    }

    void FontTableWord(Word word, bool hasParam, int param) {
        switch (word) {
        case Word::Font:
            CommitFont();
            fontNumber_ = hasParam ? param : 0;
            fontCharset_ = 0;
            break;
        case Word::FontCharset:
            fontCharset_ = param;
            break;
        case Word::Skip:
            Top().dest = Destination::Skip;
            break;
        case Word::Unicode:
            if (param < 0) param += 65536;
            if (param > 0 && param < 0x10000) fontName_ += QChar(char16_t(param));
            skipFallback_ = Top().uc;
            break;
        default:
            break;
        }
    }

    void CommitFont() {
        if (fontNumber_ >= 0 && !fontName_.trimmed().isEmpty() && Top().fonts) {
            const QString name = fontName_.trimmed();
            Top().fonts->insert(fontNumber_, Font{name, fontCharset_ == 2 || IsSymbolFont(name)});
            formatKnown_ = false;
        }
        fontName_.clear();
    }

    const Font& CurrentFont() {
        if (!formatKnown_) NewFormat();
        return font_;
    }

    // Fonts and formats change seldom and characters come by the hundred: they are worked out again
    // only after something that may have changed them, and a new format ends the run before it.
    void NewFormat() {
        formatKnown_ = true;
        font_ = LookUpFont();
        if (!sink_.formats) return;
        const CharState& chr = Top().chr;
        RunFormat f{font_.name, chr.halfPoints, chr.bold, chr.italic, chr.underline, chr.offset};
        if (f == bufferFormat_) return;
        FlushText();
        bufferFormat_ = std::move(f);
    }

    Font LookUpFont() {
        const Group& g = Top();
        static const Font normal{QStringLiteral("Arial"), false};
        if (!g.fonts) return normal;
        auto it = g.fonts->constFind(g.chr.font >= 0 ? g.chr.font : g.deff);
        if (it == g.fonts->cend()) it = g.fonts->constFind(g.deff);
        return it == g.fonts->cend() ? normal : *it;
    }

    // An escaped ";" is part of a font's name; a plain one ends it.
    void TextByte(uchar byte, bool escaped = false) {
        Group& g = Top();
        if (g.dest == Destination::Skip || ConsumeFallback()) return;
        if (g.dest == Destination::FontTable) {
            if (byte == ';' && !escaped)
                CommitFont();
            else if (byte >= 0x20)
                fontName_ += FromCp1252(byte);
            return;
        }
        if (byte == '\t')
            Append(u'\t');
        else if (byte >= 0x20)
            Append(CurrentFont().symbol ? FromSymbol(byte) : FromCp1252(byte));
    }

    void TextUnicode(char16_t u) {
        if (Top().dest == Destination::Skip || ConsumeFallback()) return;
        TextSpecial(u);
    }

    void UnicodeChar(int value) {
        if (value < 0) value += 65536;
        if (value < 0) return;
        if (value >= 0xF020 && value <= 0xF0FF && CurrentFont().symbol) {
            TextSpecial(FromSymbol(uchar(value - 0xF000)).unicode());
        } else if (value < 0x10000) {
            TextSpecial(char16_t(value));
        } else if (value <= 0x10FFFF) {
            for (QChar c : QChar::fromUcs4(char32_t(value)))
                TextSpecial(c.unicode());
        }
    }

    // The separators, and the two characters a QTextDocument keeps for the edges of its frames, which
    // it turns into paragraph marks when they come as text.
    static bool IsParagraphMark(char16_t u) {
        return u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
    }

    // A character that needs no decoding: it goes into the font name or the text as it is.
    void TextSpecial(char16_t u) {
        Group& g = Top();
        if (g.dest == Destination::FontTable) {
            fontName_ += QChar(u);
        } else if (g.dest == Destination::Text) {
            if (IsParagraphMark(u))
                ParagraphBreak();
            else if (u >= 0x20 || u == u'\t')
                Append(QChar(u));
        }
    }

    void Append(QChar c) { Append(QStringView(&c, 1)); }

    // Text of one format, after the paragraph mark or cell that waits for it.
    void Append(QStringView text) {
        if (paragraphPending_) {
            sink_.NewParagraph();
            paragraphPending_ = false;
        }
        if (cellPending_) {
            cellPending_ = false;
            AppendToBuffer(u"\t");
        }
        AppendToBuffer(text);
    }

    void AppendToBuffer(QStringView text) {
        if (!formatKnown_) NewFormat();
        buffer_ += text;
    }

    void FlushText() {
        if (!buffer_.isEmpty()) sink_.Text(buffer_, bufferFormat_);
        buffer_.clear();
    }

    void ParagraphBreak() {
        FlushText();
        cellPending_ = false;
        if (paragraphPending_) sink_.NewParagraph();
        sink_.SetParagraph(Top().para);
        paragraphPending_ = true;
        paragraphEnded_ = true;
    }

    bool Finish() {
        FlushText();
        if (!paragraphPending_) sink_.SetParagraph(groups_.empty() ? finalPara_ : groups_.back().para);
        done_ = true;
        return true;
    }

    const QString& in_;
    Lexer lexer_;
    Sink& sink_;
    std::vector<Group> groups_;
    int overflow_ = 0;
    ParagraphFormat finalPara_;
    QString buffer_;
    RunFormat bufferFormat_; // the format of the text in the buffer, and of the text that follows
    bool formatKnown_ = false;
    Font font_;
    bool paragraphPending_ = false; // a paragraph mark waits for the text after it
    bool paragraphEnded_ = false;   // since the last token: a pause may come here
    bool done_ = false;
    bool cellPending_ = false; // a cell ended; its tab waits for the next cell's text
    int skipFallback_ = 0;
    int fontNumber_ = -1; // the font table entry being read
    int fontCharset_ = 0;
    QString fontName_;
};

void Parse(const QString& rtf, Sink& sink) {
    Parser(rtf, sink).Run({});
}

ParseRun::ParseRun(const QString& rtf, Sink& sink)
    : rtf_(rtf), parser_(std::make_unique<Parser>(rtf_, sink)) {}

ParseRun::~ParseRun() = default;

bool ParseRun::Continue(const std::function<bool()>& enough) {
    return parser_->Run(enough);
}

} // namespace rtf::detail
