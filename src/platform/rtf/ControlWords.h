#pragma once
// The RTF control words the reader acts on; any other word is passed over.

#include <QStringView>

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

WordInfo LookUpWord(QStringView name);

} // namespace rtf::detail
