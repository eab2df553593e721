#pragma once
// RTF into a QTextDocument: a whole document, or a fragment put in place of a cursor's selection.
// The reader takes more than the writer writes: documents nested in documents (each with its own
// font table), raw Windows-1252 characters, tables, pictures, fields and destinations it does not
// know, and damaged input, which it reads as far as it can without failing.

#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

// A value counts as RTF when it begins with "{\"; anything else is plain text.
bool IsRtf(const QString& value);

class Reader {
public:
    // Replaces the document's content. A value that is not RTF is plain text in the normal font,
    // each line a paragraph. The document's undo history starts afresh.
    static void Read(const QString& value, QTextDocument& document);
    // The same for a value known to be plain text, even one that begins with "{\".
    static void ReadPlainText(const QString& text, QTextDocument& document);
    // Replaces the cursor's selection; plain text takes the cursor's format. The cursor ends after
    // what was inserted. The paragraph the fragment lands in keeps its own paragraph format.
    static void Insert(const QString& value, QTextCursor& cursor);
};

} // namespace rtf
