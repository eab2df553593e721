#pragma once
// A QTextDocument, or a cursor's selection, as RTF text of one fixed shape. The program edits RTF
// as text too (its citation formatter looks for "<", ">", "[" and "]" in the source and cuts the
// final paragraph mark off), so the shape is part of the file format:
// - "{\rtf1", a font table with Arial as \f0 and every other font used after it (the Symbol font
//   with \fcharset2), and no "<", ">", "[" or "]" before the body;
// - a flat body: no braces but \{ and \}; character formats as toggles (\b \b0, \i \i0, \ul \ulnone,
//   \upN \dnN \up0 in half-points, \fsN, \fN), written only where a property changes;
// - "<", ">", "[" and "]" as themselves, Windows-1252 characters as \'hh, others as \uN?: ASCII only;
// - each paragraph one line ending "\par" and CR LF; the document ends with exactly "\par }" CR LF.
// The same document always gives the same text.

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

class Writer {
public:
    static QString Write(const QTextDocument& document);
    // The selected text; a selection that ends after a paragraph mark ends with an empty paragraph.
    static QString Write(const QTextCursor& selection);
};

} // namespace rtf
