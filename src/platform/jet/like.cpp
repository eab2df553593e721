// Jet's Like: "*" any run, "?" one character, "#" one digit, "[abc]", "[a-z]", "[!...]" one character of
// (or not of) a set; letters compared as the collation compares them (case folded, accents kept). Null
// never matches, and a number matches as its text. SQLite calls like(pattern, value[, escape]), so the
// operator "x Like p" of a Jet statement runs here.

#include "like.h"
#include "collation.h"
#include "internal.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jet::detail {

namespace {

// Decodes UTF-8 into folded code points; texts with combining marks are composed first, so that "a" and
// a combining tilde match "ã".
void Decode(const char* s, int n, std::vector<UChar32>& out) {
    out.clear();
    bool combining = false;
    for (int i = 0; i < n;) {
        UChar32 c;
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            c = static_cast<unsigned char>(s[i++]);
        } else {
            U8_NEXT(s, i, n, c);
            if (c < 0) c = 0xFFFD;
            combining = combining || u_getCombiningClass(c) != 0;
        }
        out.push_back(FoldCase(c));
    }
    if (!combining) return;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    std::vector<UChar> utf16;
    for (UChar32 c : out) {
        if (c > 0xFFFF) {
            utf16.push_back(U16_LEAD(c));
            utf16.push_back(U16_TRAIL(c));
        } else {
            utf16.push_back(UChar(c));
        }
    }
    std::vector<UChar> composed(utf16.size() + 1);
    const int len = unorm2_normalize(nfc, utf16.data(), int(utf16.size()), composed.data(),
                                     int(composed.size()), &status);
    if (U_FAILURE(status)) return;
    out.clear();
    for (int i = 0; i < len;) {
        UChar32 c;
        U16_NEXT(composed.data(), i, len, c);
        out.push_back(FoldCase(c));
    }
}

// Appends c as UTF-8; room for four bytes is the caller's.
char* Put(char* out, UChar32 c) {
    size_t i = 0;
    U8_APPEND_UNSAFE(out, i, c);
    return out + i;
}

// A buffer that only grows, for one value at a time.
class Scratch {
public:
    char* Room(size_t n) {
        if (n > size_) {
            data_ = std::make_unique<char[]>(n);
            size_ = n;
        }
        return data_.get();
    }

private:
    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
};

// Folds eight ASCII bytes at once: every byte in A-Z gains 0x20.
uint64_t FoldEightAscii(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
    const uint64_t fromA = w + ones * (0x80 - 'A'), pastZ = w + ones * (0x80 - 'Z' - 1);
    return w | ((fromA & ~pastZ & highs) >> 2);
}

// The value as Decode sees it, in UTF-8: every character folded, a text with combining marks composed.
// Invalid bytes become U+FFFD, so the result is valid UTF-8 and a byte search finds whole characters.
std::string_view Fold(const char* s, size_t n) {
    thread_local Scratch scratch;
    char* const out = scratch.Room(3 * n + 4); // U+FFFD for one bad byte is three
    size_t i = 0;
    char* o = out;
    while (i < n) {
        // Eight ASCII bytes at a time, taken up again after every other character.
        for (; i + 8 <= n; i += 8, o += 8) {
            uint64_t w;
            std::memcpy(&w, s + i, 8);
            if (w & 0x8080808080808080) break;
            w = FoldEightAscii(w);
            std::memcpy(o, &w, 8);
        }
        if (i == n) break;
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            *o++ = char(FoldAscii(b));
            ++i;
            continue;
        }
        UChar32 c;
        const int len = int(std::min<size_t>(n, INT32_MAX));
        int k = int(i);
        U8_NEXT(s, k, len, c);
        i = size_t(k);
        if (c < 0) c = 0xFFFD;
        // Combining marks start at U+0300; such a text is composed as Decode composes it.
        if (c >= 0x300 && u_getCombiningClass(c) != 0) {
            thread_local std::vector<UChar32> chars;
            Decode(s, int(len), chars);
            o = out;
            for (UChar32 d : chars)
                o = Put(o, d);
            return {out, size_t(o - out)};
        }
        o = Put(o, FoldCase(c));
    }
    return {out, size_t(o - out)};
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t NextChar(std::string_view v, size_t pos) {
    ++pos;
    while (pos < v.size() && IsContinuation(v[pos]))
        ++pos;
    return pos;
}

// The position `chars` characters before `pos`, not before `floor`; false when there are not so many.
bool Back(std::string_view v, size_t pos, size_t chars, size_t floor, size_t& start) {
    for (; chars > 0; --chars) {
        if (pos <= floor) return false;
        --pos;
        while (pos > floor && IsContinuation(v[pos]))
            --pos;
    }
    start = pos;
    return true;
}

JetError BadPattern(const char* s, int n) {
    return JetError(err::BadPattern,
                    QString("Padrão inválido na expressão Like: '%1'.").arg(QString::fromUtf8(s, n)));
}

} // namespace

void LikePattern::Compile(const char* s, int n, UChar32 escape) {
    valid_ = false;
    source_.assign(s, size_t(n));
    escape_ = escape;
    text_.clear();
    atoms_.clear();
    sets_.clear();
    ranges_.clear();
    segments_.assign(1, Segment{0, 0});
    thread_local std::vector<UChar32> chars;
    Decode(s, n, chars);
    bool star = false; // the last token was a star: a run of stars is one
    for (size_t i = 0; i < chars.size(); ++i) {
        const UChar32 c = chars[i];
        if (escape >= 0 && c == escape && i + 1 < chars.size()) {
            AddChar(chars[++i]);
        } else if (c == '*') {
            if (!star) segments_.push_back(Segment{atoms_.size(), atoms_.size()});
            star = true;
            continue;
        } else if (c == '?') {
            Add({Kind::Any, 0, 0}, 1);
        } else if (c == '#') {
            Add({Kind::Digit, 0, 0}, 1);
        } else if (c == '[') {
            size_t close = i + 1;
            while (close < chars.size() && chars[close] != ']')
                ++close;
            if (close >= chars.size()) throw BadPattern(s, n);
            if (close == i + 1) { // "[]" matches the empty text: nothing to add
                i = close;
                continue;
            }
            AddSet(chars, i + 1, close, s, n);
            i = close;
        } else {
            AddChar(c);
        }
        star = false;
    }
    chars_ = 0;
    for (const Segment& segment : segments_)
        chars_ += segment.chars;
    ChooseSieve();
    valid_ = true;
}

void LikePattern::Add(Atom a, size_t chars) {
    Segment& s = segments_.back();
    if (a.kind == Kind::Text && s.text < 0) s.text = int(s.to - s.from);
    atoms_.push_back(a);
    s.to = atoms_.size();
    s.chars += chars;
}

void LikePattern::AddChar(UChar32 c) {
    char bytes[4];
    const size_t n = size_t(Put(bytes, c) - bytes);
    Segment& s = segments_.back();
    if (s.to > s.from && atoms_.back().kind == Kind::Text) { // one more character of the same run
        text_.append(bytes, n);
        atoms_.back().to = text_.size();
        ++s.chars;
        return;
    }
    text_.append(bytes, n);
    Add({Kind::Text, text_.size() - n, text_.size()}, 1);
}

void LikePattern::AddSet(const std::vector<UChar32>& chars, size_t from, size_t to, const char* s, int n) {
    CharSet set;
    if (chars[from] == '!' && to > from + 1) {
        set.negated = true;
        ++from;
    }
    set.from = ranges_.size();
    for (size_t k = from; k < to; ++k) {
        // A hyphen first or last stands for itself.
        if (k + 2 < to && chars[k + 1] == '-') {
            if (CollateChars(chars[k], chars[k + 2]) > 0) throw BadPattern(s, n);
            ranges_.push_back({chars[k], chars[k + 2]});
            k += 2;
        } else {
            ranges_.push_back({chars[k], chars[k]});
        }
    }
    set.to = ranges_.size();
    for (UChar32 c = 0; c < 128; ++c)
        set.ascii[size_t(c)] = InSet(set, c);
    sets_.push_back(set);
    Add({Kind::Set, sets_.size() - 1, 0}, 1);
}

bool LikePattern::InSet(const CharSet& s, UChar32 c) const {
    bool in = false;
    for (size_t k = s.from; k < s.to && !in; ++k) {
        const auto [lo, hi] = ranges_[k];
        in = lo == hi ? c == lo : (CollateChars(lo, c) <= 0 && CollateChars(c, hi) <= 0);
    }
    return in != s.negated;
}

// Matches the segment's atoms from pos on; end is where they stop.
bool LikePattern::MatchAt(const Segment& s, std::string_view v, size_t pos, size_t& end) const {
    for (size_t a = s.from; a < s.to; ++a) {
        const Atom& t = atoms_[a];
        if (t.kind == Kind::Text) {
            const size_t n = t.to - t.from;
            if (v.size() - pos < n || std::memcmp(v.data() + pos, text_.data() + t.from, n) != 0)
                return false;
            pos += n;
            continue;
        }
        if (pos >= v.size()) return false;
        const unsigned char b = static_cast<unsigned char>(v[pos]);
        if (t.kind == Kind::Digit) {
            if (b < '0' || b > '9') return false;
            ++pos;
        } else if (t.kind == Kind::Any) {
            pos = NextChar(v, pos);
        } else if (b < 0x80) {
            if (!sets_[t.from].ascii[b]) return false;
            ++pos;
        } else {
            UChar32 c;
            int k = int(pos);
            U8_NEXT_UNSAFE(v.data(), k, c);
            if (!InSet(sets_[t.from], c)) return false;
            pos = size_t(k);
        }
    }
    end = pos;
    return true;
}

// The leftmost place from `from` on where the segment matches; end is where that match stops. Candidates
// come from a byte search for the segment's first literal run.
bool LikePattern::Find(const Segment& s, std::string_view v, size_t from, size_t& end) const {
    if (s.text < 0) {
        for (size_t pos = from; pos < v.size(); pos = NextChar(v, pos))
            if (MatchAt(s, v, pos, end)) return true;
        return false;
    }
    const Atom& t = atoms_[s.from + size_t(s.text)];
    const std::string_view run(text_.data() + t.from, t.to - t.from);
    for (size_t at = from; (at = v.find(run, at)) != std::string_view::npos; ++at) {
        size_t start;
        if (Back(v, at, size_t(s.text), from, start) && MatchAt(s, v, start, end)) return true;
    }
    return false;
}

void LikePattern::ChooseSieve() {
    size_t best = 0, length = 0;
    for (const Atom& a : atoms_) {
        if (a.kind != Kind::Text) continue;
        for (size_t i = a.from; i < a.to;) {
            size_t end = i;
            while (end < a.to && static_cast<unsigned char>(text_[end]) < 0x80)
                ++end;
            if (end - i > length) best = i, length = end - i;
            i = end + 1;
        }
    }
    sieve_.assign(text_, best, length);
    // A whole number's text has only digits and a minus sign.
    notInteger_ = text_.find_first_not_of("0123456789-") != std::string::npos;
}

// Whether the folded value can hold the sieve; false only when it cannot. Without combining marks the value
// folds a character at a time, and a folded ASCII character comes from an ASCII one or from one of the few
// others whose folding is ASCII: so the sieve must be in the value itself, ASCII case aside. The scan looks,
// sixteen bytes at a time, at each place that holds the sieve's first two letters in either case, and at each
// character beyond ASCII other than those of U+0080-U+00FF (which neither fold to ASCII nor combine).
bool LikePattern::MayMatch(const char* s, size_t n) const {
    const size_t m = sieve_.size();
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - ('a' - 'A')) : c; };
    const char first = sieve_[0], second = m > 1 ? sieve_[1] : first;
    // Whether the value can hold the sieve at i, or needs the whole match because of the character there.
    const auto at = [&](size_t i) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b >= 0x80) {
            if (b < 0xC4) return false; // inside a character, or one of U+0080-U+00FF
            UChar32 c;
            int k = int(i);
            U8_NEXT(s, k, int(std::min<size_t>(n, INT32_MAX)), c);
            if (c < 0) return false; // becomes U+FFFD
            return (c >= 0x300 && u_getCombiningClass(c) != 0) || FoldCase(c) < 0x80;
        }
        if (n - i < m) return false;
        for (size_t k = 0; k < m; ++k)
            if (FoldAscii(static_cast<unsigned char>(s[i + k])) != static_cast<unsigned char>(sieve_[k]))
                return false;
        return true;
    };
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i f = _mm_set1_epi8(first), F = _mm_set1_epi8(upper(first));
    const __m128i g = _mm_set1_epi8(second), G = _mm_set1_epi8(upper(second));
    const __m128i below = _mm_set1_epi8(char(0xC3)); // as signed bytes, 0xC4-0xFF are above it
    // The places among the sixteen bytes at p that need a look; p has one byte more.
    const auto candidates = [&](const char* p) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i next =
            m > 1 ? _mm_or_si128(_mm_cmpeq_epi8(y, g), _mm_cmpeq_epi8(y, G)) : _mm_set1_epi8(-1);
        const __m128i pair = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(x, f), _mm_cmpeq_epi8(x, F)), next);
        const __m128i lead = _mm_and_si128(x, _mm_cmpgt_epi8(x, below)); // sign bit: 0xC4-0xFF
        return unsigned(_mm_movemask_epi8(_mm_or_si128(pair, lead)));
    };
    for (; i + 17 <= n; i += 16)
        for (unsigned mask = candidates(s + i); mask != 0; mask &= mask - 1)
            if (at(i + size_t(__builtin_ctz(mask)))) return true;
    // The last bytes (all of most columns) from a padded copy.
    if (i < n) {
        char rest[17] = {};
        std::memcpy(rest, s + i, n - i);
        for (unsigned mask = candidates(rest) & ((1u << (n - i)) - 1); mask != 0; mask &= mask - 1)
            if (at(i + size_t(__builtin_ctz(mask)))) return true;
    }
    return false;
#else
    for (; i < n; ++i) {
        const char c = s[i];
        if ((c == first || c == upper(first) || static_cast<unsigned char>(c) >= 0xC4) && at(i)) return true;
    }
    return false;
#endif
}

// The first segment must match at the start and the last at the end; each one between is taken where it
// first matches, which leaves the most room to those after it, so this finds a match whenever one exists.
bool LikePattern::Matches(const char* utf8, int bytes) const {
    // Folding keeps or lessens the count of characters, and none is shorter than a byte: most columns of
    // a free-text search are shorter than a long word, and need no folding.
    if (size_t(bytes) < chars_) return false;
    if (!sieve_.empty() && !MayMatch(utf8, size_t(bytes))) return false;
    const std::string_view v = Fold(utf8, size_t(bytes));
    size_t pos = 0;
    if (!MatchAt(segments_.front(), v, 0, pos)) return false;
    if (segments_.size() == 1) return pos == v.size();
    for (size_t k = 1; k + 1 < segments_.size(); ++k)
        if (!Find(segments_[k], v, pos, pos)) return false;
    const Segment& last = segments_.back();
    size_t start, end;
    return Back(v, v.size(), last.chars, pos, start) && MatchAt(last, v, start, end);
}

namespace {

// The compiled patterns of one registration on a connection, by call site: a statement's pattern is
// compiled once, and a pattern that changes from row to row compiles into buffers its site already has, so
// no row allocates. A site is known by its call's context and checked by its pattern, since a context may
// be another statement's once its own is gone. SQLite runs one connection's statements one at a time, so
// nothing here is shared between threads.
class Sites {
public:
    const LikePattern& Compiled(const sqlite3_context* ctx, const char* p, int n, UChar32 escape) {
        size_t k = size_t((uintptr_t(ctx) * 0x9E3779B97F4A7C15ull) >> 58);
        while (sites_[k].ctx != ctx && sites_[k].ctx != nullptr)
            k = (k + 1) % sites_.size();
        if (sites_[k].ctx == nullptr && ++used_ == sites_.size()) { // full: start again
            for (Site& s : sites_)
                s.ctx = nullptr;
            used_ = 1;
        }
        Site& site = sites_[k];
        site.ctx = ctx;
        if (!site.pattern.Is(p, n, escape)) site.pattern.Compile(p, n, escape);
        return site.pattern;
    }

private:
    struct Site {
        const sqlite3_context* ctx = nullptr;
        LikePattern pattern;
    };
    std::array<Site, 64> sites_;
    size_t used_ = 0;
};

void DeleteSites(void* p) {
    delete static_cast<Sites*>(p);
}

// like(pattern, value) and like(pattern, value, escape).
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
        (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    UChar32 escape = -1;
    if (argc == 3) {
        const char* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        int i = 0;
        U8_NEXT(e, i, sqlite3_value_bytes(argv[2]), escape);
        escape = FoldCase(escape);
    }
    try {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const LikePattern& pattern = static_cast<Sites*>(sqlite3_user_data(ctx))
                                         ->Compiled(ctx, p, sqlite3_value_bytes(argv[0]), escape);
        // A whole number is made text only when the pattern's literals could be in it.
        if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER && pattern.NotInteger()) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        const char* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        sqlite3_result_int(ctx, pattern.Matches(v, sqlite3_value_bytes(argv[1])));
    } catch (const JetError& e) {
        ReportFunctionError(ctx, e);
    }
}

} // namespace

void RegisterLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int args : {2, 3})
        sqlite3_create_function_v2(db, "like", args, flags, new Sites, LikeFunction, nullptr, nullptr,
                                   DeleteSites);
}

} // namespace jet::detail

namespace jet {

bool Like(const QString& value, const QString& pattern) {
    const QByteArray p = pattern.toUtf8(), v = value.toUtf8();
    return detail::LikePattern(p.constData(), int(p.size())).Matches(v.constData(), int(v.size()));
}

} // namespace jet
