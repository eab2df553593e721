#pragma once
// A compiled Jet Like pattern; like() keeps one per statement.

#include "internal.h"
#include <unicode/umachine.h>

#include <QString>

#include <utility>
#include <vector>

namespace jet::detail {

class LikePattern {
public:
    // JetError BadPattern on an unbalanced "[" or a descending range.
    LikePattern(const char* utf8, int bytes, UChar32 escape = -1);
    bool Matches(const char* utf8, int bytes) const;

private:
    enum class Kind { Char, Any, Digit, Set, Star };
    struct Tok {
        explicit Tok(Kind k, UChar32 ch = 0) : kind(k), c(ch) {}
        Kind kind;
        UChar32 c;
        bool negated = false;
        std::vector<std::pair<UChar32, UChar32>> ranges;
    };
    static Tok Set(const std::vector<UChar32>& chars, size_t from, size_t to, const QString& text);
    static bool MatchOne(const Tok& t, UChar32 c);
    std::vector<Tok> toks_;
};

void RegisterLike(sqlite3* db);

} // namespace jet::detail
