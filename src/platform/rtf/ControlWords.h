#pragma once
// The RTF control words the reader acts on; any other word is passed over.

#include <QStringView>

#include <string_view>

namespace rtf::detail {

enum class Word {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Up,
    Down,
    FontSize,
    Font,
    Plain,
    Super,
    Sub,
    NoSuperSub,
    Par,
    Pard,
    LeftIndent,
    RightIndent,
    FirstIndent,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Cell,
    Row,
    Unicode,
    UnicodeSkip,
    Rtf,
    DefaultFont,
    FontTable,
    FontCharset,
    Skip,   // a destination whose content is not text of the document
    Char,   // a character by name (\tab, \emdash...)
    Binary, // \binN: N bytes of data follow
    Unknown
};

struct WordInfo {
    Word word = Word::Unknown;
    char16_t ch = 0; // for Char
};

// A name as it stands in UTF-16 or UTF-8 source.
WordInfo LookUpWord(QStringView name);
WordInfo LookUpWord(std::string_view name);

} // namespace rtf::detail
