#pragma once
// The rich-text conventions of the documents the program generates: how they begin, how plain text goes
// into them, and how a whole document is cut to flow inside another.

#include <QString>

// Every generated document begins so: the report's normal size is 9 points.
inline const QString InicioRtf = QStringLiteral("{\\rtf1 \\fs18 ");

// Plain text as RTF source: "\", "{" and "}" escaped, Windows-1252 letters as \'hh, other characters as
// \uN?, line breaks as \line and tabs as \tab. The result is ASCII, so no reader can take it for markup
// and a saved document stays readable anywhere.
QString EscapaTextoRtf(QStringView texto);
void AcrescentaTextoRtf(QString& saida, QStringView texto);
// A Windows-1252 byte as its escape, \'hh in lower-case hexadecimal.
void AcrescentaHex(QString& saida, int byte);

// A document without its final paragraph mark ("\par" and its blank before the closing brace), so that it
// can stand inside a line of another document. Any other value passes unchanged.
QString CorteParFinal(const QString& documento);
// The same on the document that ends the text from the position on, in place.
void CorteParFinalEm(QString& texto, qsizetype inicio);
