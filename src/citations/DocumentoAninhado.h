#pragma once
// RTF values placed inside a citation: a reference's rich title, abstract or stored citation is a whole
// document of its own that goes, as it is, inside the template's document. Here it is made safe to nest
// (its braces balanced, so that it closes where it ends), put in capitals when its marker asks for them,
// and, for the title, given the formatting its marker carries in the template.

#include "citations/FonteRtf.h"

#include <QString>

// The character formatting of a field marker where it stands in its template, in RTF's units.
struct FormatoMarca {
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    int deslocamento = 0; // half-points: raised > 0, lowered < 0
    int tamanho = 24;     // half-points
};

// Where the rewriting of a document stood when its text began, kept by the caller from one document to the
// next that it rewrites the same way (the values of one marker). Documents written by the same editor share
// their header, most of their source: one that begins with the same source, up to a point where a token
// begins whatever follows, gets the same rewritten header without reading it again.
struct CabecalhoLido {
    QString fonte; // the source up to the first text
    QString saida; // what it gave
    LeitorFonteRtf leitor{QStringView()};
    struct Estado {
        bool visivel = false;
        int profundidade = 0;
        bool codigosPendentes = false;
        bool juntaPalavra = false; // the last thing written is a control word without its blank
        int substitutos = 0;       // characters after a \uN that stand for it in readers without Unicode
    } estado;
};

// Each appends the document to the text and answers whether it shows any character. The header kept from
// the last document (optional) is used, or replaced.
//
// The document, braces balanced. With capitals, the letters of its text become capitals (accented letters
// too); control words, font names and text in the Symbol font stay as they are.
bool AcrescentaDocumento(QString& saida, QStringView documento, bool caixaAlta,
                         CabecalhoLido* cabecalho = nullptr);

// The title splice: the title takes on the marker's formatting. Bold, italic and underline that the marker
// has cover the whole title (none is ever switched off); a raised or lowered marker gives the whole title
// its offset and its size. The final paragraph mark is cut, so that the title flows in the citation's line.
bool AcrescentaTitulo(QString& saida, QStringView titulo, const FormatoMarca& marca, bool caixaAlta,
                      CabecalhoLido* cabecalho = nullptr);
