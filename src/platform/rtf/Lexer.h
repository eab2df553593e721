#pragma once
// The tokens of RTF source, each with its place in the source. Every reader of RTF in the program reads
// through this one lexer: the reader that builds a document or the plain text, and the citation formatter,
// which copies source as it stands and changes only some of its tokens. What a token means (a format, a
// destination, a font) is for the reader to decide; the lexer knows only the shape of the source.
//
// The lexer never fails: a backslash that ends the source is a control symbol without its character, an
// escape \' without hexadecimal digits has no byte, and braces need not pair.
//
// It reads UTF-16 (Lexer) or, for the plain text that SQL asks for, UTF-8 bytes (Utf8Lexer). Every
// character RTF gives a meaning is ASCII, so both make the same tokens of the same text; beyond ASCII a
// UTF-8 text run holds the bytes of its characters, and a control symbol the first byte of one.

#include <QStringView>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A code unit of the source: QChar, or char for UTF-8.
inline char16_t Unit(QChar c) {
    return c.unicode();
}
inline uchar Unit(char c) {
    return uchar(c);
}

template <typename Char>
using SourceView = std::conditional_t<std::is_same_v<Char, char>, std::string_view, QStringView>;

// Of the fields after the range, each token sets only those of its type.
template <typename Char> struct BasicToken {
    TokenType type = TokenType::Text;
    qsizetype begin = 0;   // in the source
    qsizetype end = 0;     // one past the end; a control word's range holds the blank that ends it
    SourceView<Char> word; // Word: the name, without its backslash (all its letters, however many)
    bool hasParam = false;
    // Word: the number after the name, as far as an int holds it: a longer number gives the nearest of
    // INT_MIN and INT_MAX.
    int param = 0;
    Char symbol{};      // Symbol: the character after the backslash; null when the backslash ends the source
    int byte = -1;      // Hex: the byte of one or two hexadecimal digits; -1 when none follows the \'
    bool plain = false; // Text: printable ASCII only; otherwise none of it is (line ends, tabs, controls,
                        // DEL, characters beyond ASCII)

    // Whether the token is the control word of that name. Readers ask it of every word, and most words are
    // none of those they look for: sizes first, all inline.
    template <qsizetype N> bool IsWord(const char (&name)[N]) const {
        if (type != TokenType::Word || qsizetype(word.size()) != N - 1) return false;
        for (qsizetype i = 0; i < N - 1; ++i)
            if (Unit(word[size_t(i)]) != uchar(name[i])) return false;
        return true;
    }
};
using Token = BasicToken<QChar>;
using Utf8Token = BasicToken<char>;

template <typename Char> class BasicLexer {
public:
    using View = SourceView<Char>;
    // Reads from `from` on, the end of a token that no \bin data follows (0: from the start).
    explicit BasicLexer(View source, qsizetype from = 0)
        : src_(source), size_(qsizetype(source.size())), pos_(from) {}

    // The next token; false at the end of the source. Text comes in runs that end at the next brace or
    // backslash and wherever the text changes between plain and not: a reader takes consecutive runs as one
    // text.
    bool Next(BasicToken<Char>& token);

    // Where the next token begins.
    qsizetype Position() const { return pos_; }
    // The token as it stands in the source.
    View Raw(const BasicToken<Char>& token) const { return Slice(token.begin, token.end); }

    // Printable ASCII other than the three characters that RTF escapes: in ordinary text each stands for
    // itself.
    static bool IsPlain(Char c) { return Unit(c) < 0x80 && plainAscii[Unit(c)]; }

private:
    static bool IsLetter(Char c) {
        const unsigned u = Unit(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }
    static bool IsDigit(Char c) { return Unit(c) >= '0' && Unit(c) <= '9'; }
    static int HexDigit(Char c) {
        const unsigned u = Unit(c);
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        return -1;
    }

    // Text is most of any source, and this test runs on every character of it.
    static constexpr auto plainAscii = [] {
        std::array<bool, 0x80> plain{};
        for (char c = ' '; c <= '~'; ++c)
            plain[size_t(c)] = c != '\\' && c != '{' && c != '}';
        return plain;
    }();

    void Control(BasicToken<Char>& token);
    void Word(BasicToken<Char>& token);
    void Text(BasicToken<Char>& token);

    Char At(qsizetype i) const { return src_[size_t(i)]; }

    // UTF-8: the first character from i on that is not plain, sixteen at a time; the last few are left to
    // the caller (all of them without SSE2).
    qsizetype PlainAscii(qsizetype i) const {
#if defined(__SSE2__)
        const __m128i control = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
        const __m128i backslash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
        for (; i + 16 <= size_; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src_.data() + i));
            // Signed, bytes beyond ASCII are below zero: printable ASCII lies between the two bounds.
            const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(x, control), _mm_cmplt_epi8(x, del));
            const __m128i escaped =
                _mm_or_si128(_mm_cmpeq_epi8(x, backslash),
                             _mm_or_si128(_mm_cmpeq_epi8(x, open), _mm_cmpeq_epi8(x, close)));
            const unsigned plain = unsigned(_mm_movemask_epi8(_mm_andnot_si128(escaped, printable)));
            if (plain != 0xFFFF) return i + __builtin_ctz(~plain);
        }
#endif
        return i;
    }

    View Slice(qsizetype from, qsizetype to) const {
        return View(src_.data() + from, to - from);
    }

    View src_;
    qsizetype size_;
    qsizetype pos_ = 0;
    qsizetype data_ = 0; // characters of \bin data that come next
};

// The lexer is the inner loop of the free-text search, which reads the plain text of every rich column of
// 100,000 references: it is written out here so that its callers inline it.

template <typename Char> inline bool BasicLexer<Char>::Next(BasicToken<Char>& token) {
    if (pos_ >= size_) return false;
    token.begin = pos_;
    if (data_ > 0) {
        token.type = TokenType::Data;
        pos_ += std::min(data_, size_ - pos_);
        data_ = 0;
    } else {
        const unsigned c = Unit(At(pos_));
        if (c == '{') {
            token.type = TokenType::OpenGroup;
            ++pos_;
        } else if (c == '}') {
            token.type = TokenType::CloseGroup;
            ++pos_;
        } else if (c == '\\') {
            Control(token);
        } else {
            Text(token);
        }
    }
    token.end = pos_;
    return true;
}

template <typename Char> inline void BasicLexer<Char>::Text(BasicToken<Char>& token) {
    token.type = TokenType::Text;
    token.plain = IsPlain(At(pos_));
    const qsizetype n = size_;
    if (token.plain) {
        ++pos_;
        if constexpr (std::is_same_v<Char, char>) pos_ = PlainAscii(pos_);
        while (pos_ < n && IsPlain(At(pos_)))
            ++pos_;
    } else {
        for (++pos_; pos_ < n; ++pos_) {
            const Char c = At(pos_);
            if (IsPlain(c) || Unit(c) == '\\' || Unit(c) == '{' || Unit(c) == '}') break;
        }
    }
}

template <typename Char> inline void BasicLexer<Char>::Control(BasicToken<Char>& token) {
    ++pos_; // the backslash
    if (pos_ >= size_) {
        token.type = TokenType::Symbol;
        token.symbol = Char();
        return;
    }
    const Char c = At(pos_);
    if (IsLetter(c)) return Word(token);
    ++pos_;
    if (Unit(c) != '\'') {
        token.type = TokenType::Symbol;
        token.symbol = c;
        return;
    }
    token.type = TokenType::Hex;
    int value = 0;
    int digits = 0;
    for (int d; digits < 2 && pos_ < size_ && (d = HexDigit(At(pos_))) >= 0; ++pos_, ++digits)
        value = value * 16 + d;
    token.byte = digits > 0 ? value : -1;
}

template <typename Char> Q_ALWAYS_INLINE void BasicLexer<Char>::Word(BasicToken<Char>& token) {
    token.type = TokenType::Word;
    const qsizetype n = size_;
    const qsizetype start = pos_;
    while (pos_ < n && IsLetter(At(pos_)))
        ++pos_;
    token.word = Slice(start, pos_);
    bool negative = false;
    if (pos_ + 1 < n && Unit(At(pos_)) == '-' && IsDigit(At(pos_ + 1))) {
        negative = true;
        ++pos_;
    }
    token.hasParam = pos_ < n && IsDigit(At(pos_));
    qint64 value = 0;
    for (; pos_ < n && IsDigit(At(pos_)); ++pos_)
        if (value <= INT_MAX) value = value * 10 + (Unit(At(pos_)) - '0');
    token.param = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
    if (pos_ < n && Unit(At(pos_)) == ' ') ++pos_;
    // Binary data is no RTF: whatever it holds, braces and backslashes too, is passed over whole.
    if (token.hasParam && token.param > 0 && token.IsWord("bin")) data_ = token.param;
}

using Lexer = BasicLexer<QChar>;
using Utf8Lexer = BasicLexer<char>;

} // namespace rtf
