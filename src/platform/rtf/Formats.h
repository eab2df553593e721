#pragma once
// Character and paragraph properties as the rich-text control measures them. The program sets
// offsets and indents in twips (superscript 70, subscript -30, hanging indent 500) and reads them
// back; Qt measures in pixels and percentages, so the twips are kept in user properties beside the
// values Qt draws with, and they survive a round trip exactly.

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace rtf {

// Properties of our own in Qt's formats.
enum Property {
    CharOffsetTwips = QTextFormat::UserProperty + 1, // raised (> 0) or lowered (< 0) text
    LeftIndentTwips,                                 // all lines of the paragraph
    FirstIndentTwips,                                // the first line, relative to the others
    RightIndentTwips,
    NamedFontName // the font the document names, where Qt shows the text in another (Symbol's)
};

// The font of text that names none: "Arial" 9 points, the program's normal text.
inline const QString NormalFontName = QStringLiteral("Arial");
constexpr double NormalFontSize = 9.0;
QTextCharFormat NormalCharFormat();

// The font the document names. Text in the Symbol font holds Unicode characters (Codepages.h) and is shown
// in a font that has them, since the system's "Symbol" may not.
QString FontName(const QTextCharFormat& format);
void SetFontName(QTextCharFormat& format, const QString& family);
// A family of this system with glyphs for every character the Symbol font's bytes stand for (the one with
// the most of them when none has all).
QString SymbolDisplayFamily();
double FontSize(const QTextCharFormat& format); // points
void SetFontSize(QTextCharFormat& format, double points);
bool IsBold(const QTextCharFormat& format);
void SetBold(QTextCharFormat& format, bool on);

int CharOffset(const QTextCharFormat& format); // twips
void SetCharOffset(QTextCharFormat& format, int twips);

int LeftIndent(const QTextBlockFormat& format); // twips
int FirstIndent(const QTextBlockFormat& format);
int RightIndent(const QTextBlockFormat& format);
void SetIndents(QTextBlockFormat& format, int leftTwips, int firstTwips, int rightTwips);

} // namespace rtf
