#pragma once
// RTF read as source text. The formatter copies templates and values as they are written and changes only a
// few of their tokens (a title's character formatting, the letters of its text), so it reads the tokens of
// the rtf lexer, with their places in the source, and follows the character state in force at each; the rtf
// reader, which builds a document, gives neither.

#include "platform/rtf/Lexer.h"

#include <QHash>
#include <QStringView>

#include <vector>

// The character formatting in force, in RTF's units.
struct EstadoRtf {
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    int deslocamento = 0; // half-points: raised > 0, lowered < 0
    int tamanho = 24;     // half-points
    int fonte = -1;       // -1: the document's default font
    bool oculto = false;  // inside a destination that is not text: font table, \*, pictures...
    bool tabelaFontes = false;
    int uc = 1; // characters that stand for each \uN in readers without Unicode
};

class LeitorFonteRtf {
public:
    explicit LeitorFonteRtf(QStringView fonte) : lexico_(fonte) {}

    // The next token, after which Estado() holds the state it leaves; false at the end of the source.
    bool Proximo(rtf::Token& token);
    const EstadoRtf& Estado() const { return atual_; }
    qsizetype Posicao() const { return lexico_.Position(); }
    int Profundidade() const { return int(pilha_.size()); }
    // Goes on over other source, in the state it has reached: the source must begin where a token of the
    // old one would have begun whatever followed it.
    void ContinuaEm(QStringView fonte) { lexico_ = rtf::Lexer(fonte); }
    // Whether text here is in the Symbol font, whose letters are symbols and have no capitals.
    bool EmFonteSimbolo() const;

private:
    void AplicaPalavra(const rtf::Token& token);
    void AnotaFonte(const rtf::Token& token);

    rtf::Lexer lexico_;
    EstadoRtf atual_;
    std::vector<EstadoRtf> pilha_;
    bool grupoNovo_ = false; // the group just opened: a destination word may still come
    int fontePadrao_ = 0;
    QHash<int, bool> simbolo_; // font number -> Symbol
    int fonteLida_ = -1;       // the font table entry being read
    bool fonteLidaSimbolo_ = false;
    QString nomeLido_;
};
