#pragma once
// The text rules of a reference's fields that need no window: the plain title kept beside the rich one,
// and the authors' final full stop (the font rewrite of stored rich text is citations/NormalizaFonte.h).

#include <QString>

// The plain title stored beside the rich one: the first 255 characters of the title's plain text (line
// breaks included), never cutting a character in two.
QString TituloSimples(const QString& textoPlano);

// The authors end with a full stop: a text that is not empty and whose form without trailing blanks does
// not end with "." gets one at its very end (after any trailing blanks).
QString AcrescentaPonto(const QString& autores);
