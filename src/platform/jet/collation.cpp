// Jet compares text without regard to case and sorts accented letters beside their base letter; SQLite's
// own NOCASE folds only A-Z and sorts by code point, so the comparison has a collation name of its own. The
// comparison here is ICU's pt_BR collator at secondary strength (case ignored, accents not), with a fast path
// for texts that are pure ASCII: each ASCII character's place in ICU's order is read from ICU once, so both
// paths always agree.

#include "collation.h"
#include "internal.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <array>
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
        if (fast_ && IsAscii(a, alen) && IsAscii(b, blen)) return Ascii(a, alen, b, blen);
        UErrorCode status = U_ZERO_ERROR;
        return ucol_strcollUTF8(coll_, a, alen, b, blen, &status);
    }

    qint32 Version() const {
        UVersionInfo v;
        ucol_getVersion(coll_, v);
        return qint32(quint32(v[0]) << 24 | quint32(v[1]) << 16 | quint32(v[2]) << 8 | quint32(v[3]));
    }

    int Utf16(const UChar* a, int alen, const UChar* b, int blen) const {
        if (fast_ && IsAscii(a, alen) && IsAscii(b, blen)) return Ascii(a, alen, b, blen);
        return ucol_strcoll(coll_, a, alen, b, blen);
    }

private:
    template <typename C> static bool IsAscii(const C* s, int n) {
        for (int i = 0; i < n; ++i)
            if (static_cast<unsigned>(s[i]) >= 0x80) return false;
        return true;
    }

    // Characters ICU ignores (control characters) have rank 0 and are skipped.
    template <typename C> int Ascii(const C* a, int alen, const C* b, int blen) const {
        int i = 0, j = 0;
        for (;;) {
            while (i < alen && rank_[unsigned(a[i])] == 0)
                ++i;
            while (j < blen && rank_[unsigned(b[j])] == 0)
                ++j;
            if (i == alen || j == blen) return (i == alen ? 0 : 1) - (j == blen ? 0 : 1);
            const int d = int(rank_[unsigned(a[i])]) - int(rank_[unsigned(b[j])]);
            if (d != 0) return d < 0 ? -1 : 1;
            ++i;
            ++j;
        }
    }

    std::vector<uint8_t> Key(UChar c, UColAttributeValue strength) const {
        ucol_setStrength(coll_, strength);
        uint8_t buffer[64];
        const int n = ucol_getSortKey(coll_, &c, 1, buffer, sizeof buffer);
        ucol_setStrength(coll_, UCOL_SECONDARY);
        return std::vector<uint8_t>(buffer, buffer + n);
    }

    // Ranks ASCII characters by their sort keys. The fast path is only sound when ASCII characters that
    // share a primary weight also share the whole key (no secondary differences among them); otherwise
    // every comparison goes to ICU.
    bool BuildAsciiRanks() {
        std::vector<std::vector<uint8_t>> secondary(128), primary(128);
        for (int c = 0; c < 128; ++c) {
            secondary[c] = Key(UChar(c), UCOL_SECONDARY);
            primary[c] = Key(UChar(c), UCOL_PRIMARY);
        }
        const UChar nothing = 0;
        const std::vector<uint8_t> empty = [&] {
            uint8_t buffer[16];
            const int n = ucol_getSortKey(coll_, &nothing, 0, buffer, sizeof buffer);
            return std::vector<uint8_t>(buffer, buffer + n);
        }();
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
        return true;
    }

    UCollator* coll_ = nullptr;
    std::array<uint8_t, 128> rank_{};
    bool fast_ = false;
};

const Collator& TheCollator() {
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

UChar32 FoldCase(UChar32 c) {
    return c < 0x80 ? FoldAscii(c) : u_foldCase(c, U_FOLD_CASE_DEFAULT);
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
