#pragma once
// The font rewrite of stored rich text: the editor applies it to a reference's rich columns when it saves,
// the citations to the text they hand to the report window.

#include <QString>

// Every "MS Sans Serif" (in any capitals) named in a font table of the RTF becomes "Arial", in every font
// table of the text (documents pasted into others bring their own). The document's own words are left
// alone, even where they read "MS Sans Serif". A value that is not RTF is returned as it is. A text handed
// over (std::move) is rewritten where it stands, without a copy.
QString NormalizaFonte(QString rtf);
