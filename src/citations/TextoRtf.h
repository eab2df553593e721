#pragma once
// The rich-text conventions of the documents the program generates: how they begin, how plain text goes
// into them, and how a whole document is cut to flow inside another.

#include <QByteArrayView>
#include <QString>

// Every generated document begins so: the report's normal size is 9 points.
inline const QString InicioRtf = QStringLiteral("{\\rtf1 \\fs18 ");

// Plain text as RTF source, escaped as the rtf writer escapes text ("\", "{" and "}" escaped, Windows-1252
// letters as \'hh, other characters as \uN?, line breaks as \line and tabs as \tab: ASCII only). A control
// word at its end has its blank, as the text goes where anything may follow it.
QString EscapaTextoRtf(QStringView texto);
void AcrescentaTextoRtf(QString& saida, QStringView texto);
void AcrescentaTextoRtf(QString& saida, QByteArrayView utf8);

// A document without its final paragraph mark ("\par" and its blank before the closing brace), so that it
// can stand inside a line of another document. Any other value passes unchanged.
QString CorteParFinal(const QString& documento);
// The same on the document that ends the text from the position on, in place.
void CorteParFinalEm(QString& texto, qsizetype inicio);
