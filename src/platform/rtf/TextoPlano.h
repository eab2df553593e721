#pragma once
// Plain text of rich text: what the user sees, paragraphs joined by CR LF. Positions in this text
// are the positions the rich-text box reports and takes (its SelStart and SelLength), so each
// paragraph mark counts as two characters there, while a QTextDocument counts it as one.

#include <QString>
#include <QTextDocument>

#include <string>
#include <string_view>

namespace rtf {

// The plain text of a stored value, without any widget. A value that is not RTF is returned as it is.
QString TextoPlano(const QString& valorRtf);
// The same for SQL, which hands and takes UTF-8: the text stays valid until the next call on the thread.
std::string_view TextoPlanoUtf8(std::string_view valor);

// The plain text of a document, paragraphs joined by CR LF.
QString PlainText(const QTextDocument& document);
// Plain text with CR LF, CR or LF line ends as QTextCursor::insertText takes it: a paragraph a line.
QString DocumentText(const QString& plainText);
// A document position as a position in its plain text, and back. A plain position between the CR and
// the LF of a paragraph mark falls at the end of the paragraph before it.
int PlainPosition(const QTextDocument& document, int documentPosition);
int DocumentPosition(const QTextDocument& document, int plainPosition);

namespace detail {
// The quick reading of the plain text, without the parser: false where the value holds what it leaves to
// the parser (Symbol fonts, \ucN, deep nesting), which TextoPlano then reads. For the tests. In UTF-8 it
// also leaves to the UTF-16 reading what the two might read apart (malformed UTF-8, \bin, lone surrogates).
bool QuickPlainText(QStringView rtf, std::u16string& text);
bool QuickPlainText(std::string_view rtf, std::string& text);
} // namespace detail

} // namespace rtf
