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

#include <memory>
#include <vector>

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

JetError BadPattern(const QString& pattern) {
    return JetError(err::BadPattern, QString("Padrão inválido na expressão Like: '%1'.").arg(pattern));
}

} // namespace

LikePattern::LikePattern(const char* s, int n, UChar32 escape) {
    std::vector<UChar32> chars;
    Decode(s, n, chars);
    const QString text = QString::fromUtf8(s, n);
    for (size_t i = 0; i < chars.size(); ++i) {
        const UChar32 c = chars[i];
        if (escape >= 0 && c == escape && i + 1 < chars.size()) {
            toks_.emplace_back(Kind::Char, chars[++i]);
        } else if (c == '*') {
            if (toks_.empty() || toks_.back().kind != Kind::Star) toks_.emplace_back(Kind::Star);
        } else if (c == '?') {
            toks_.emplace_back(Kind::Any);
        } else if (c == '#') {
            toks_.emplace_back(Kind::Digit);
        } else if (c == '[') {
            size_t close = i + 1;
            while (close < chars.size() && chars[close] != ']')
                ++close;
            if (close >= chars.size()) throw BadPattern(text);
            if (close > i + 1) // "[]" matches the empty text: nothing to add
                toks_.push_back(Set(chars, i + 1, close, text));
            i = close;
        } else {
            toks_.emplace_back(Kind::Char, c);
        }
    }
}

LikePattern::Tok LikePattern::Set(const std::vector<UChar32>& chars, size_t from, size_t to,
                                  const QString& text) {
    Tok t(Kind::Set);
    if (chars[from] == '!' && to > from + 1) {
        t.negated = true;
        ++from;
    }
    for (size_t k = from; k < to; ++k) {
        // A hyphen first or last stands for itself.
        if (k + 2 < to && chars[k + 1] == '-') {
            if (CollateChars(chars[k], chars[k + 2]) > 0) throw BadPattern(text);
            t.ranges.push_back({chars[k], chars[k + 2]});
            k += 2;
        } else {
            t.ranges.push_back({chars[k], chars[k]});
        }
    }
    return t;
}

bool LikePattern::MatchOne(const Tok& t, UChar32 c) {
    switch (t.kind) {
    case Kind::Char:
        return t.c == c;
    case Kind::Any:
        return true;
    case Kind::Digit:
        return c >= '0' && c <= '9';
    case Kind::Set: {
        bool in = false;
        for (const auto& [lo, hi] : t.ranges) {
            if (lo == hi ? c == lo : (CollateChars(lo, c) <= 0 && CollateChars(c, hi) <= 0)) {
                in = true;
                break;
            }
        }
        return in != t.negated;
    }
    case Kind::Star:
        break;
    }
    return false;
}

// Stars are resolved by going back to the last star and letting it take one character more; every other
// token takes exactly one character, so this finds a match whenever one exists.
bool LikePattern::Matches(const char* s, int n) const {
    thread_local std::vector<UChar32> value;
    Decode(s, n, value);
    size_t p = 0, v = 0, starP = size_t(-1), starV = 0;
    while (v < value.size()) {
        if (p < toks_.size() && toks_[p].kind == Kind::Star) {
            starP = p++;
            starV = v;
        } else if (p < toks_.size() && MatchOne(toks_[p], value[v])) {
            ++p;
            ++v;
        } else if (starP != size_t(-1)) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    while (p < toks_.size() && toks_[p].kind == Kind::Star)
        ++p;
    return p == toks_.size();
}

namespace {

void DeletePattern(void* p) {
    delete static_cast<LikePattern*>(p);
}

// like(pattern, value) and like(pattern, value, escape).
void LikeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
        (argc == 3 && sqlite3_value_type(argv[2]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* v = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int vn = sqlite3_value_bytes(argv[1]);
    if (auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(ctx, 0))) {
        sqlite3_result_int(ctx, pattern->Matches(v, vn));
        return;
    }
    UChar32 escape = -1;
    if (argc == 3) {
        const char* e = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        int i = 0;
        U8_NEXT(e, i, sqlite3_value_bytes(argv[2]), escape);
        escape = FoldCase(escape);
    }
    std::unique_ptr<LikePattern> pattern;
    try {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        pattern = std::make_unique<LikePattern>(p, sqlite3_value_bytes(argv[0]), escape);
    } catch (const JetError& e) {
        ReportFunctionError(ctx, e);
        return;
    }
    sqlite3_result_int(ctx, pattern->Matches(v, vn));
    // SQLite keeps the compiled pattern for the next rows while the pattern argument stays the same.
    sqlite3_set_auxdata(ctx, 0, pattern.release(), DeletePattern);
}

} // namespace

void RegisterLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr, nullptr);
}

} // namespace jet::detail

namespace jet {

bool Like(const QString& value, const QString& pattern) {
    const QByteArray p = pattern.toUtf8(), v = value.toUtf8();
    return detail::LikePattern(p.constData(), int(p.size())).Matches(v.constData(), int(v.size()));
}

} // namespace jet
