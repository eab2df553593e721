// Jet compares text without regard to case and sorts accented letters beside their base letter; SQLite's
// own NOCASE folds only A-Z and sorts by code point, so the comparison has a collation name of its own. The
// comparison here is ICU's pt_BR collator at secondary strength (case ignored, accents not), with a fast path
// for ASCII: each ASCII character's place in ICU's order is read from ICU once, and two texts are compared by
// those places up to their first difference while both are still ASCII there; ICU decides the rest.

#include "collation.h"
#include "internal.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace jet::detail {

namespace {

class Collator {
public:
    Collator() {
        UErrorCode status = U_ZERO_ERROR;
        coll_ = ucol_open("pt_BR", &status);
        if (U_FAILURE(status))
            throw JetError(err::Unexpected, "Não foi possível carregar a ordenação pt_BR do ICU.");
        ucol_setStrength(coll_, UCOL_SECONDARY);
        fast_ = BuildAsciiRanks();
    }
    ~Collator() { ucol_close(coll_); }

    int Utf8(const char* a, int alen, const char* b, int blen) const {
        if (alen == blen && std::memcmp(a, b, size_t(alen)) == 0) return 0; // a sort meets many equal texts
        if (fast_) {
            const int r = Ascii(a, alen, b, blen);
            if (r != Undecided) return r;
        }
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(coll_, a, alen, b, blen, &status);
    }

    qint32 Version() const {
        UVersionInfo v;
        ucol_getVersion(coll_, v);
        return qint32(quint32(v[0]) << 24 | quint32(v[1]) << 16 | quint32(v[2]) << 8 | quint32(v[3]));
    }

    int Utf16(const UChar* a, int alen, const UChar* b, int blen) const {
        if (fast_) {
            const int r = Ascii(a, alen, b, blen);
            if (r != Undecided) return r;
        }
        return ucol_strcoll(coll_, a, alen, b, blen);
    }

private:
    static constexpr int Undecided = 2;

    template <typename C> static bool IsAscii(C c) { return static_cast<unsigned>(c) < 0x80; }

    // Compares by the ASCII ranks. The primary weights decide before the accents do, so the first pair of
    // characters of different primary weight decides the order, whatever follows, unless one of them
    // could start a contraction with the non-ASCII character after it ("l" with a middle dot). Characters
    // ICU ignores (control characters) have rank 0 and are skipped. The letters of Latin-1 take their
    // base letter's rank; texts that differ only there are left to ICU, which weighs the accents.
    template <typename C> int Ascii(const C* a, int alen, const C* b, int blen) const {
        int i = 0, j = 0;
        bool accents = false;
        for (;;) {
            SkipSame(a, i, alen, b, j, blen);
            while (i < alen && IsAscii(a[i]) && rank_[unsigned(a[i])] == 0)
                ++i;
            while (j < blen && IsAscii(b[j]) && rank_[unsigned(b[j])] == 0)
                ++j;
            const bool aEnd = i == alen, bEnd = j == blen;
            if (aEnd && bEnd) return accents ? Undecided : 0;
            int ra = 0, rb = 0, na = 0, nb = 0;
            if ((!aEnd && !RankAt(a, i, alen, ra, na)) || (!bEnd && !RankAt(b, j, blen, rb, nb)))
                return Undecided;
            const int d = aEnd ? -1 : bEnd ? 1 : ra - rb;
            if (d != 0)
                return Decides(a, i, na, alen) && Decides(b, j, nb, blen) ? (d < 0 ? -1 : 1) : Undecided;
            accents = accents || !IsAscii(a[i]) || !IsAscii(b[j]);
            i += na;
            j += nb;
        }
    }

    // The rank of the character at i and its length; false when it has none.
    template <typename C> bool RankAt(const C* s, int i, int n, int& rank, int& length) const {
        unsigned c = std::make_unsigned_t<C>(s[i]);
        length = 1;
        if (c >= 0x80) {
            if constexpr (sizeof(C) == 1) { // U+00C0..U+00FF is 0xC3 0x80..0xBF
                if (c != 0xC3 || i + 1 == n || (unsigned(s[i + 1]) & 0xC0) != 0x80) return false;
                c = 0xC0 + (unsigned(s[i + 1]) & 0x3F);
                length = 2;
            } else if (c < 0xC0 || c > 0xFF) {
                return false;
            }
            rank = latin_[c - 0xC0];
            return rank != 0;
        }
        rank = rank_[c];
        return true;
    }

    // Passes over the characters both texts have the same from i and j on, eight bytes at a time (neighbours
    // in a sort share long starts). Identical characters weigh the same; what they would make with the next
    // one (a contraction, a combining mark) is a character that has no rank, and ICU decides.
    template <typename C> static void SkipSame(const C* a, int& i, int alen, const C* b, int& j, int blen) {
        constexpr int step = 8 / sizeof(C);
        const int n = std::min(alen - i, blen - j);
        int k = 0;
        for (; k + step <= n && std::memcmp(a + i + k, b + j + k, 8) == 0; k += step) {
        }
        while (k < n && a[i + k] == b[j + k])
            ++k;
        // Back to the start of a character.
        while (k > 0 && ((i + k < alen && IsTrail(a[i + k])) || (j + k < blen && IsTrail(b[j + k]))))
            --k;
        i += k;
        j += k;
    }

    template <typename C> static bool IsTrail(C c) {
        const unsigned u = std::make_unsigned_t<C>(c);
        return sizeof(C) == 1 ? (u & 0xC0) == 0x80 : (u & 0xFC00) == 0xDC00;
    }

    // Whether the character at i (of `length` units) decides: it starts no contraction with what follows.
    template <typename C> bool Decides(const C* s, int i, int length, int n) const {
        if (i == n || i + length == n || IsAscii(s[i + length])) return true;
        const unsigned c = unsigned(s[i]);
        if (IsAscii(s[i])) return !contracts_[c];
        return !latinContracts_[(length == 2 ? 0xC0 + (unsigned(s[i + 1]) & 0x3F) : c) - 0xC0];
    }

    // The sort key of one character, or of the empty text for a negative c.
    std::vector<uint8_t> Key(int c, UColAttributeValue strength) const {
        ucol_setStrength(coll_, strength);
        uint8_t buffer[64];
        const UChar u = UChar(c);
        const int n = ucol_getSortKey(coll_, &u, c < 0 ? 0 : 1, buffer, sizeof buffer);
        ucol_setStrength(coll_, UCOL_SECONDARY);
        return std::vector<uint8_t>(buffer, buffer + n);
    }

    // Ranks ASCII characters by their sort keys. The fast path is only sound when ASCII characters that
    // share a primary weight also share the whole key (no secondary differences among them); otherwise
    // every comparison goes to ICU.
    bool BuildAsciiRanks() {
        std::vector<std::vector<uint8_t>> secondary(128), primary(128);
        for (int c = 0; c < 128; ++c) {
            secondary[c] = Key(c, UCOL_SECONDARY);
            primary[c] = Key(c, UCOL_PRIMARY);
        }
        const std::vector<uint8_t> empty = Key(-1, UCOL_SECONDARY);
        std::vector<std::vector<uint8_t>> distinct;
        for (int c = 0; c < 128; ++c)
            if (secondary[c] != empty) distinct.push_back(secondary[c]);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        if (distinct.size() > 255) return false;
        for (int c = 0; c < 128; ++c) {
            if (secondary[c] == empty) {
                rank_[c] = 0;
                continue;
            }
            rank_[c] = uint8_t(
                1 + (std::lower_bound(distinct.begin(), distinct.end(), secondary[c]) - distinct.begin()));
        }
        for (int a = 0; a < 128; ++a)
            for (int b = 0; b < 128; ++b)
                if (rank_[a] && rank_[b] && primary[a] == primary[b] && rank_[a] != rank_[b]) return false;
        return MarkContractions();
    }

    // Notes the ASCII characters and Latin-1 letters that start a contraction, and ranks the Latin-1
    // letters that are their base letter at the primary level. The ranks alone are sound only when no
    // contraction or expansion is made of ASCII characters, and no ranked character lacks a primary weight;
    // a Latin-1 letter inside a contraction, or starting one with an ASCII character, gets no rank.
    bool MarkContractions() {
        UErrorCode status = U_ZERO_ERROR;
        USet* contractions = uset_openEmpty();
        USet* expansions = uset_openEmpty();
        ucol_getContractionsAndExpansions(coll_, contractions, expansions, true, &status);
        bool sound = U_SUCCESS(status);
        const std::vector<uint8_t> none = Key(-1, UCOL_PRIMARY);
        std::vector<std::vector<uint8_t>> primary(128);
        for (int c = 0; c < 128 && sound; ++c) {
            primary[c] = Key(c, UCOL_PRIMARY);
            sound = !uset_contains(expansions, c) && (rank_[c] == 0 || primary[c] != none);
        }
        // An accented letter expands to its base letter and the accent, which weighs only at the secondary
        // level: what matters is that its primary key is one ASCII character's.
        for (int c = 0xC0; c <= 0xFF && sound; ++c) {
            const std::vector<uint8_t> key = Key(c, UCOL_PRIMARY);
            for (int b = 0; b < 128 && latin_[c - 0xC0] == 0; ++b)
                if (rank_[b] != 0 && primary[b] == key) latin_[c - 0xC0] = rank_[b];
        }
        const int items = uset_getItemCount(contractions);
        for (int k = 0; k < items && sound; ++k) {
            UChar32 from, to;
            UChar text[32];
            UErrorCode s = U_ZERO_ERROR;
            const int n = uset_getItem(contractions, k, &from, &to, text, 32, &s);
            if (n <= 0) continue; // a range of single characters: no contraction
            if (U_FAILURE(s) || n > 32) {
                sound = false;
                continue;
            }
            for (int m = 1; m < n; ++m)
                if (text[m] >= 0xC0 && text[m] <= 0xFF) latin_[text[m] - 0xC0] = 0;
            const bool latin = text[0] >= 0xC0 && text[0] <= 0xFF;
            if (latin && (n < 2 || IsAscii(text[1]))) latin_[text[0] - 0xC0] = 0;
            if (latin) latinContracts_[text[0] - 0xC0] = true;
            if (!IsAscii(text[0])) continue;
            if (n < 2 || IsAscii(text[1])) sound = false;
            contracts_[text[0]] = true;
        }
        uset_close(contractions);
        uset_close(expansions);
        return sound;
    }

    UCollator* coll_ = nullptr;
    std::array<uint8_t, 128> rank_{};
    std::array<bool, 128> contracts_{};
    std::array<uint8_t, 64> latin_{}; // U+00C0..U+00FF; 0: left to ICU
    std::array<bool, 64> latinContracts_{};
    bool fast_ = false;
};

// Inline: every comparison of a sort asks for it.
[[gnu::always_inline]] inline const Collator& TheCollator() {
    static const Collator collator;
    return collator;
}

} // namespace

int CollateUtf8(const char* a, int alen, const char* b, int blen) {
    return TheCollator().Utf8(a, alen, b, blen);
}

int CollateChars(UChar32 a, UChar32 b) {
    UChar ua[2], ub[2];
    int na = 0, nb = 0;
    U16_APPEND_UNSAFE(ua, na, a);
    U16_APPEND_UNSAFE(ub, nb, b);
    return TheCollator().Utf16(ua, na, ub, nb);
}

} // namespace jet::detail

namespace jet {

qint32 CollationVersion() {
    return detail::TheCollator().Version();
}

int CompareText(const QString& a, const QString& b) {
    const int r = detail::TheCollator().Utf16(reinterpret_cast<const UChar*>(a.utf16()), int(a.size()),
                                              reinterpret_cast<const UChar*>(b.utf16()), int(b.size()));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace jet
