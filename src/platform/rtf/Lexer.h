#pragma once
// The tokens of RTF source, each with its place in the source. Every reader of RTF in the program reads
// through this one lexer: the reader that builds a document or the plain text, and the citation formatter,
// which copies source as it stands and changes only some of its tokens. What a token means (a format, a
// destination, a font) is for the reader to decide; the lexer knows only the shape of the source.
//
// The lexer never fails: a backslash that ends the source is a control symbol without its character, an
// escape \' without hexadecimal digits has no byte, and braces need not pair.

#include <QStringView>

#include <algorithm>
#include <array>
#include <climits>

namespace rtf {

enum class TokenType {
    OpenGroup,  // {
    CloseGroup, // }
    Word,       // a control word: \name, \nameN or \name-N
    Symbol,     // a control symbol: a backslash and one character that is no letter (\\ \{ \} \~ \* ...)
    Hex,        // \'hh, a byte of the document's code page
    Text,       // characters that stand for themselves
    Data,       // the characters that \binN announces, read as they are
};

// Of the fields after the range, each token sets only those of its type.
struct Token {
    TokenType type = TokenType::Text;
    qsizetype begin = 0; // in the source
    qsizetype end = 0;   // one past the end; a control word's range holds the blank that ends it
    QStringView word;    // Word: the name, without its backslash (all its letters, however many)
    bool hasParam = false;
    // Word: the number after the name, as far as an int holds it: a longer number gives the nearest of
    // INT_MIN and INT_MAX.
    int param = 0;
    QChar symbol;       // Symbol: the character after the backslash; null when the backslash ends the source
    int byte = -1;      // Hex: the byte of one or two hexadecimal digits; -1 when none follows the \'
    bool plain = false; // Text: printable ASCII only; otherwise none of it is (line ends, tabs, controls,
                        // DEL, characters beyond ASCII)

    // Whether the token is the control word of that name. Readers ask it of every word, and most words are
    // none of those they look for: sizes first, all inline.
    template <qsizetype N> bool IsWord(const char (&name)[N]) const {
        if (type != TokenType::Word || word.size() != N - 1) return false;
        for (qsizetype i = 0; i < N - 1; ++i)
            if (word[i] != QLatin1Char(name[i])) return false;
        return true;
    }
};

class Lexer {
public:
    explicit Lexer(QStringView source) : src_(source) {}

    // The next token; false at the end of the source. Text comes in runs that end at the next brace or
    // backslash and wherever the text changes between plain and not: a reader takes consecutive runs as one
    // text.
    bool Next(Token& token);

    // Where the next token begins.
    qsizetype Position() const { return pos_; }
    // The token as it stands in the source.
    QStringView Raw(const Token& token) const { return src_.sliced(token.begin, token.end - token.begin); }

    // Printable ASCII other than the three characters that RTF escapes: in ordinary text each stands for
    // itself.
    static bool IsPlain(QChar c) { return c.unicode() < 0x80 && plainAscii[c.unicode()]; }

private:
    static bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static int HexDigit(QChar c) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    }

    // Text is most of any source, and this test runs on every character of it.
    static constexpr auto plainAscii = [] {
        std::array<bool, 0x80> plain{};
        for (char16_t c = u' '; c <= u'~'; ++c)
            plain[c] = c != u'\\' && c != u'{' && c != u'}';
        return plain;
    }();

    void Control(Token& token);
    void Word(Token& token);
    void Text(Token& token);

    QStringView src_;
    qsizetype pos_ = 0;
    qsizetype data_ = 0; // characters of \bin data that come next
};

// The lexer is the inner loop of the free-text search, which reads the plain text of every rich column of
// 100,000 references: it is written out here so that its callers inline it.

inline bool Lexer::Next(Token& token) {
    if (pos_ >= src_.size()) return false;
    token.begin = pos_;
    if (data_ > 0) {
        token.type = TokenType::Data;
        pos_ += std::min(data_, src_.size() - pos_);
        data_ = 0;
    } else {
        const QChar c = src_[pos_];
        if (c == u'{') {
            token.type = TokenType::OpenGroup;
            ++pos_;
        } else if (c == u'}') {
            token.type = TokenType::CloseGroup;
            ++pos_;
        } else if (c == u'\\') {
            Control(token);
        } else {
            Text(token);
        }
    }
    token.end = pos_;
    return true;
}

inline void Lexer::Text(Token& token) {
    token.type = TokenType::Text;
    token.plain = IsPlain(src_[pos_]);
    const qsizetype n = src_.size();
    if (token.plain) {
        while (++pos_ < n && IsPlain(src_[pos_])) {
        }
    } else {
        for (++pos_; pos_ < n; ++pos_) {
            const QChar c = src_[pos_];
            if (IsPlain(c) || c == u'\\' || c == u'{' || c == u'}') break;
        }
    }
}

inline void Lexer::Control(Token& token) {
    ++pos_; // the backslash
    if (pos_ >= src_.size()) {
        token.type = TokenType::Symbol;
        token.symbol = QChar();
        return;
    }
    const QChar c = src_[pos_];
    if (IsLetter(c)) return Word(token);
    ++pos_;
    if (c != u'\'') {
        token.type = TokenType::Symbol;
        token.symbol = c;
        return;
    }
    token.type = TokenType::Hex;
    int value = 0;
    int digits = 0;
    for (int d; digits < 2 && pos_ < src_.size() && (d = HexDigit(src_[pos_])) >= 0; ++pos_, ++digits)
        value = value * 16 + d;
    token.byte = digits > 0 ? value : -1;
}

Q_ALWAYS_INLINE void Lexer::Word(Token& token) {
    token.type = TokenType::Word;
    const qsizetype n = src_.size();
    const qsizetype start = pos_;
    while (pos_ < n && IsLetter(src_[pos_]))
        ++pos_;
    token.word = src_.sliced(start, pos_ - start);
    bool negative = false;
    if (pos_ + 1 < n && src_[pos_] == u'-' && IsDigit(src_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    token.hasParam = pos_ < n && IsDigit(src_[pos_]);
    qint64 value = 0;
    for (; pos_ < n && IsDigit(src_[pos_]); ++pos_)
        if (value <= INT_MAX) value = value * 10 + (src_[pos_].unicode() - u'0');
    token.param = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
    if (pos_ < n && src_[pos_] == u' ') ++pos_;
    // Binary data is no RTF: whatever it holds, braces and backslashes too, is passed over whole.
    if (token.hasParam && token.param > 0 && token.IsWord("bin")) data_ = token.param;
}

} // namespace rtf
