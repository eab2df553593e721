#pragma once
// The two one-byte character sets that rich text in this program uses: Windows-1252 for ordinary
// fonts and the Symbol font's own encoding, where the byte of "a" shows an alpha. Documents keep
// Unicode; these tables turn bytes into characters when reading and back when writing.

#include <QChar>
#include <QString>

namespace rtf {

// The character of a Windows-1252 byte. The five bytes the code page leaves undefined map to the
// C1 control of the same number, as Windows does.
QChar FromCp1252(uchar byte);
// The Windows-1252 byte of a character, or -1 when the code page has none.
int ToCp1252(QChar c);

// The character that the Symbol font shows for a byte. Bytes the font leaves undefined map into the
// private range U+F000 + byte, the convention for symbol fonts, so that they survive a round trip.
QChar FromSymbol(uchar byte);
// The Symbol byte that shows a character, or -1 when the font has none.
int ToSymbol(QChar c);

// Whether text in this font is written in the Symbol encoding.
bool IsSymbolFont(const QString& family);

// Text switched into or out of the Symbol font keeps its bytes, as the original rich-text control
// did: "a" becomes alpha, and back. Characters without a byte in the source set stay as they are.
QString TextToSymbol(const QString& text);
QString SymbolToText(const QString& text);

} // namespace rtf
