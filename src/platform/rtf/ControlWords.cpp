/*
 * Maps a control word's name to what the reader does with it, through an open-addressing hash
 * table that the compiler fills from the words list. Both overloads of LookUpWord end in the same
 * Find, and Unit turns UTF-8 bytes and UTF-16 units alike into unsigned codes, so an ASCII name
 * hashes to the same slot and matches the same entry from either source. Any name that is absent,
 * empty or longer than maxName gives a default WordInfo, which is Word::Unknown.
 */
#include "platform/rtf/ControlWords.h"

#include <array>
#include <cstdint>

namespace rtf::detail {
namespace {

// Every control word of every value the free-text search reads is looked up here, so the table is built
// by the compiler: open addressing over a power of two, the names stored in their tableSize, a lookup hashes
// the name once and compares it where it lands.
constexpr size_t maxName = 20; // longer names are none of ours
// Slot and every probe step mask with tableSize - 1, so this must stay a power of two.
// Construction and lookup both stop only at a free slot, so the words list must stay shorter than
// the table.
constexpr size_t tableSize = 512;

// The name is padded with zeros and not terminated: size alone says how many of its characters
// count.
struct Entry {
    std::array<char, maxName> name{};
    uint8_t size = 0; // 0: the slot is free
    WordInfo info;
};

// A char goes through uint8_t, so bytes of 0x80 and above hash and compare as the same positive
// codes a char16_t gives, not as negative values.
constexpr uint32_t Unit(char c) {
    return uint8_t(c);
}
constexpr uint32_t Unit(char16_t c) {
    return c;
}

// The length seeds the hash and each unit is folded in by multiplying by 131, so names with the
// same letters in another order or of another length usually part. Example: "b" gives 1 * 131 + 98
// = 229 before the final mix.
template <typename View> constexpr size_t Slot(View name) {
    uint64_t h = name.size();
    for (const auto c : name)
        h = h * 131 + Unit(c);
    // The multiply spreads the sum over the high bits; the shift and the mask keep 9 bits of them,
    // a slot from 0 to 511.
    return size_t((h * 0x9E3779B97F4A7C15ull) >> 40) & (tableSize - 1);
}

struct Named {
    std::string_view name;
    WordInfo info;
};

// clang-format off
constexpr Named words[] = {
    {"b", {Word::Bold}}, {"i", {Word::Italic}}, {"ul", {Word::Underline}}, {"ulnone", {Word::UnderlineNone}},
    {"up", {Word::Up}}, {"dn", {Word::Down}}, {"fs", {Word::FontSize}}, {"f", {Word::Font}},
    {"plain", {Word::Plain}}, {"super", {Word::Super}}, {"sub", {Word::Sub}},
    {"nosupersub", {Word::NoSuperSub}}, {"par", {Word::Par}}, {"line", {Word::Par}}, {"pard", {Word::Pard}},
    {"li", {Word::LeftIndent}}, {"ri", {Word::RightIndent}}, {"fi", {Word::FirstIndent}},
    {"ql", {Word::AlignLeft}}, {"qc", {Word::AlignCenter}}, {"qr", {Word::AlignRight}},
    {"qj", {Word::AlignJustify}}, {"cell", {Word::Cell}}, {"nestcell", {Word::Cell}}, {"row", {Word::Row}},
    {"nestrow", {Word::Row}}, {"u", {Word::Unicode}}, {"uc", {Word::UnicodeSkip}}, {"rtf", {Word::Rtf}},
    {"deff", {Word::DefaultFont}}, {"fonttbl", {Word::FontTable}}, {"fcharset", {Word::FontCharset}},
    {"bin", {Word::Binary}},
    {"tab", {Word::Char, u'\t'}}, {"lquote", {Word::Char, 0x2018}}, {"rquote", {Word::Char, 0x2019}},
    {"ldblquote", {Word::Char, 0x201C}}, {"rdblquote", {Word::Char, 0x201D}},
    {"bullet", {Word::Char, 0x2022}}, {"endash", {Word::Char, 0x2013}}, {"emdash", {Word::Char, 0x2014}},
    {"enspace", {Word::Char, 0x2002}}, {"emspace", {Word::Char, 0x2003}}, {"qmspace", {Word::Char, 0x2005}},
    {"uld", {Word::Underline}}, {"uldash", {Word::Underline}}, {"uldashd", {Word::Underline}},
    {"uldashdd", {Word::Underline}}, {"uldb", {Word::Underline}}, {"ulth", {Word::Underline}},
    {"ulw", {Word::Underline}}, {"ulwave", {Word::Underline}}, {"ulhwave", {Word::Underline}},
    {"ululdbwave", {Word::Underline}}, {"ulthd", {Word::Underline}}, {"ulthdash", {Word::Underline}},
    {"ulldash", {Word::Underline}}, {"ulthldash", {Word::Underline}},
    {"colortbl", {Word::Skip}}, {"stylesheet", {Word::Skip}}, {"info", {Word::Skip}}, {"pict", {Word::Skip}},
    {"object", {Word::Skip}}, {"header", {Word::Skip}}, {"headerl", {Word::Skip}}, {"headerr", {Word::Skip}},
    {"headerf", {Word::Skip}}, {"footer", {Word::Skip}}, {"footerl", {Word::Skip}}, {"footerr", {Word::Skip}},
    {"footerf", {Word::Skip}}, {"footnote", {Word::Skip}}, {"fldinst", {Word::Skip}}, {"filetbl", {Word::Skip}},
    {"listtable", {Word::Skip}}, {"listoverridetable", {Word::Skip}}, {"revtbl", {Word::Skip}},
    {"rsidtbl", {Word::Skip}}, {"xmlnstbl", {Word::Skip}}, {"themedata", {Word::Skip}},
    {"colorschememapping", {Word::Skip}}, {"datastore", {Word::Skip}}, {"latentstyles", {Word::Skip}},
    {"pgdsctbl", {Word::Skip}}, {"generator", {Word::Skip}}, {"bkmkstart", {Word::Skip}},
    {"bkmkend", {Word::Skip}}, {"xe", {Word::Skip}}, {"tc", {Word::Skip}}, {"txe", {Word::Skip}},
    {"rxe", {Word::Skip}}, {"nonshppict", {Word::Skip}}, {"shp", {Word::Skip}}, {"shpinst", {Word::Skip}},
    {"shprslt", {Word::Skip}}, {"do", {Word::Skip}}, {"atnid", {Word::Skip}}, {"atnauthor", {Word::Skip}},
    {"annotation", {Word::Skip}}, {"atrfstart", {Word::Skip}}, {"atrfend", {Word::Skip}},
    {"atnref", {Word::Skip}}, {"atndate", {Word::Skip}}, {"atnicn", {Word::Skip}}, {"comment", {Word::Skip}},
    {"doccomm", {Word::Skip}}, {"operator", {Word::Skip}}, {"author", {Word::Skip}}, {"title", {Word::Skip}},
    {"subject", {Word::Skip}}, {"keywords", {Word::Skip}}, {"creatim", {Word::Skip}}, {"revtim", {Word::Skip}},
    {"printim", {Word::Skip}}, {"buptim", {Word::Skip}}, {"template", {Word::Skip}},
    {"userprops", {Word::Skip}}, {"docvar", {Word::Skip}}, {"mmathPr", {Word::Skip}}, {"ftnsep", {Word::Skip}},
    {"ftnsepc", {Word::Skip}}, {"ftncn", {Word::Skip}}, {"aftnsep", {Word::Skip}}, {"aftnsepc", {Word::Skip}},
    {"aftncn", {Word::Skip}}, {"objdata", {Word::Skip}}, {"objclass", {Word::Skip}}, {"objname", {Word::Skip}},
    {"picprop", {Word::Skip}}, {"blipuid", {Word::Skip}}, {"passwordhash", {Word::Skip}},
    {"wgrffmtfilter", {Word::Skip}}, {"fchars", {Word::Skip}}, {"lchars", {Word::Skip}}, {"pn", {Word::Skip}},
    {"pntxta", {Word::Skip}}, {"pntxtb", {Word::Skip}}, {"pnseclvl", {Word::Skip}}, {"falt", {Word::Skip}},
    {"panose", {Word::Skip}}, {"ud", {Word::Skip}}};
// clang-format on

constexpr std::array<Entry, tableSize> table = [] {
    // A name whose slot is taken goes to the next free one, wrapping from 511 to 0. If a name were
    // listed twice, the second copy would be stored further along the same chain, and Find would
    // never reach it.
    std::array<Entry, tableSize> t{};
    for (const Named& w : words) {
        size_t s = Slot(w.name);
        while (t[s].size != 0)
            s = (s + 1) & (tableSize - 1);
        for (size_t i = 0; i < w.name.size(); ++i)
            t[s].name[i] = w.name[i];
        t[s].size = uint8_t(w.name.size());
        t[s].info = w.info;
    }
    return t;
}();

template <typename View> WordInfo Find(View name) {
    const size_t size = size_t(name.size());
    // Rejecting empty and over-long names here lets the probe loop assume the name could be
    // stored.
    if (size == 0 || size > maxName) return {};
    // The probe follows the same chain that construction built, from the hashed slot onward. A
    // free slot ends it, because construction never skips a free slot.
    for (size_t s = Slot(name);; s = (s + 1) & (tableSize - 1)) {
        const Entry& e = table[s];
        if (e.size == 0) return {};
        // A slot taken by another name of a different length is passed over without comparing
        // characters.
        if (e.size != size) continue;
        size_t i = 0;
        // The comparison is exact and case-sensitive, unit by unit: "mmathPr" matches only as
        // written.
        while (i < size && Unit(name[i]) == Unit(e.name[i]))
            ++i;
        if (i == size) return e.info;
    }
}

} // namespace

WordInfo LookUpWord(QStringView name) {
    // The view covers the same UTF-16 units as the QStringView, so Find reads them in place.
    return Find(std::u16string_view(name.utf16(), size_t(name.size())));
}

WordInfo LookUpWord(std::string_view name) {
    return Find(name);
}

} // namespace rtf::detail
