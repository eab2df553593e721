#include "platform/rtf/ControlWords.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace rtf::detail {
namespace {

// Names are looked up as they stand in the source, without a copy: every control word of every value the
// free-text search reads comes here.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view name) const {
        size_t h = 0;
        for (char16_t c : name)
            h = h * 31 + c;
        return h;
    }
};
using Table = std::unordered_map<std::u16string, WordInfo, NameHash, std::equal_to<>>;

// clang-format off
const Table& Words() {
    static const Table words = [] {
        std::unordered_map<std::string, WordInfo> w = {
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
            {"enspace", {Word::Char, 0x2002}}, {"emspace", {Word::Char, 0x2003}}, {"qmspace", {Word::Char, 0x2005}}};
        for (const char* u : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulth", "ulw", "ulwave", "ulhwave",
                              "ululdbwave", "ulthd", "ulthdash", "ulldash", "ulthldash"})
            w.emplace(u, WordInfo{Word::Underline});
        for (const char* d : {
                 "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "filetbl", "listtable",
                 "listoverridetable", "revtbl", "rsidtbl", "xmlnstbl", "themedata", "colorschememapping",
                 "datastore", "latentstyles", "pgdsctbl", "generator", "bkmkstart", "bkmkend", "xe", "tc", "txe",
                 "rxe", "nonshppict", "shp", "shpinst", "shprslt", "do", "atnid", "atnauthor", "annotation",
                 "atrfstart", "atrfend", "atnref", "atndate", "atnicn", "comment", "doccomm", "operator", "author",
                 "title", "subject", "keywords", "creatim", "revtim", "printim", "buptim", "template", "userprops",
                 "docvar", "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "objdata",
                 "objclass", "objname", "picprop", "blipuid", "passwordhash", "wgrffmtfilter", "fchars", "lchars",
                 "pn", "pntxta", "pntxtb", "pnseclvl", "falt", "panose", "ud"})
            w.emplace(d, WordInfo{Word::Skip});
        Table table;
        for (const auto& [name, info] : w)
            table.emplace(std::u16string(name.begin(), name.end()), info);
        return table;
    }();
    return words;
}
// clang-format on

} // namespace

WordInfo LookUpWord(QStringView name) {
    const auto found = Words().find(std::u16string_view(name.utf16(), size_t(name.size())));
    return found == Words().end() ? WordInfo{} : found->second;
}

} // namespace rtf::detail
