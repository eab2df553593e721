#pragma once
// The text rules of a reference's fields that need no window: the font rewrite of stored rich text, the
// plain title kept beside the rich one, and the authors' final full stop.

#include <QString>

// Every "MS Sans Serif" (in any capitals) named in a font table of the RTF becomes "Arial", in every font
// table of the text (documents pasted into others bring their own). The document's own words are left
// alone, even where they read "MS Sans Serif". A value that is not RTF is returned as it is.
QString NormalizaFonte(const QString& rtf);

// The plain title stored beside the rich one: the first 255 characters of the title's plain text (line
// breaks included), never cutting a character in two.
QString TituloSimples(const QString& textoPlano);

// The authors end with a full stop: a text that is not empty and whose form without trailing blanks does
// not end with "." gets one at its very end (after any trailing blanks).
QString AcrescentaPonto(const QString& autores);
