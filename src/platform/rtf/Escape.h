#pragma once
// Text as RTF source, the one way every writer of the program writes it: the document writer for the runs
// of a document, the citation formatter for plain values it puts inside a template. The result is ASCII,
// so that no reader takes it for markup and a saved document stays readable anywhere:
// - "\", "{" and "}" as \\, \{ and \}; the other printable ASCII characters as themselves;
// - a tab as \tab; a line end (CR LF, CR, LF, or the line separator) as \line;
// - other control characters not at all: they show nothing;
// - DEL and the characters above ASCII that the font's code page has as \'hh, in lower-case hexadecimal;
// - any other character as \uN? (N the signed 16-bit code, "?" for readers without Unicode).

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace rtf {

// Appends the text, in Windows-1252 or in the Symbol font's own bytes. afterWord says whether the source
// ends in a control word that still needs the blank that ends it, and says it again of what was appended:
// the blank is written only before a character that stands for itself, as an escape ends the word by its
// own backslash.
void AppendEscaped(QString& out, QStringView text, bool& afterWord, bool symbolFont = false);
// The same for text in UTF-8, as QString::fromUtf8 would read it, in Windows-1252.
void AppendEscaped(QString& out, QByteArrayView utf8, bool& afterWord);

// A byte as its escape \'hh.
void AppendHex(QString& out, int byte);
// A character as \uN?.
void AppendUnicode(QString& out, QChar c);

} // namespace rtf
