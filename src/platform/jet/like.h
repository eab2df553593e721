#pragma once
// A compiled Jet Like pattern; like() keeps one per statement.

#include "internal.h"
#include <unicode/umachine.h>

#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace jet::detail {

// The pattern is split at its stars into segments of atoms that each take a fixed number of characters;
// both the pattern and the value are case folded into UTF-8 first, so a literal run is found by a plain
// byte search. A value that cannot hold the literals' longest ASCII run is turned away before it is folded.
// Compiling again reuses the buffers: no allocation once they are large enough.
class LikePattern {
public:
    LikePattern() = default;
    // JetError BadPattern on an unbalanced "[" or a descending range.
    LikePattern(const char* utf8, int bytes, UChar32 escape = -1) { Compile(utf8, bytes, escape); }
    void Compile(const char* utf8, int bytes, UChar32 escape = -1);
    // Whether this was compiled from that pattern.
    bool Is(const char* utf8, int bytes, UChar32 escape) const {
        return valid_ && escape == escape_ && source_ == std::string_view(utf8, size_t(bytes));
    }
    bool Matches(const char* utf8, int bytes) const;
    // Whether no whole number's text can match: a literal of the pattern is neither a digit nor "-".
    bool NotInteger() const { return notInteger_; }

private:
    enum class Kind { Text, Any, Digit, Set };
    struct Atom {
        Kind kind;
        size_t from, to; // Text: bytes of text_; Set: the set's index in from
    };
    struct CharSet {
        bool negated = false;
        std::bitset<128> ascii;  // the answer for every ASCII character, worked out once
        size_t from = 0, to = 0; // its ranges in ranges_
    };
    struct Segment {
        size_t from, to;  // atoms
        size_t chars = 0; // characters it takes
        int text = -1;    // its first Text atom, counted from `from`; the atoms before it take one each
    };

    void Add(Atom a, size_t chars);
    void AddChar(UChar32 c);
    void AddSet(const std::vector<UChar32>& chars, size_t from, size_t to, const char* utf8, int bytes);
    bool InSet(const CharSet& s, UChar32 c) const;
    void ChooseSieve();
    bool MayMatch(const char* s, size_t n) const;
    bool MatchAt(const Segment& s, std::string_view v, size_t pos, size_t& end) const;
    bool Find(const Segment& s, std::string_view v, size_t from, size_t& end) const;

    std::string source_;
    UChar32 escape_ = -1;
    bool valid_ = false;
    std::string text_;
    std::vector<Atom> atoms_;
    std::vector<CharSet> sets_;
    std::vector<std::pair<UChar32, UChar32>> ranges_;
    std::vector<Segment> segments_;
    size_t chars_ = 0;  // the fewest characters a matching value has
    std::string sieve_; // the longest ASCII run of the folded literals; empty when there is none
    bool notInteger_ = false;
};

void RegisterLike(sqlite3* db);

} // namespace jet::detail
