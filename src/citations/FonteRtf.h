#pragma once
// RTF read as source text. The formatter copies templates and values as they are written and changes only a
// few of their tokens (a title's character formatting, the letters of its text), so it reads tokens with
// their places in the source and the character state in force at each; the rtf reader, which builds a
// document, cannot give either.

#include <QHash>
#include <QStringView>

#include <vector>

enum class TipoToken { AbreGrupo, FechaGrupo, Palavra, Simbolo, Hex, Texto };

struct TokenRtf {
    TipoToken tipo = TipoToken::Texto;
    qsizetype inicio = 0; // in the source
    qsizetype fim = 0;    // one past the end; a control word's range holds the blank that ends it
    QStringView palavra;  // Palavra: the control word without its backslash
    bool temParametro = false;
    int parametro = 0;
    QChar simbolo; // Simbolo: the character after the backslash
    int byte = 0;  // Hex: the byte of \'hh
};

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
    explicit LeitorFonteRtf(QStringView fonte) : fonte_(fonte) {}

    // The next token, after which Estado() holds the state it leaves; false at the end of the source.
    bool Proximo(TokenRtf& token);
    const EstadoRtf& Estado() const { return atual_; }
    qsizetype Posicao() const { return pos_; }
    int Profundidade() const { return int(pilha_.size()); }
    // Whether text here is in the Symbol font, whose letters are symbols and have no capitals.
    bool EmFonteSimbolo() const;

private:
    void LePalavra(TokenRtf& token);
    void AplicaPalavra(const TokenRtf& token);
    void AnotaFonte(const TokenRtf& token);

    QStringView fonte_;
    qsizetype pos_ = 0;
    EstadoRtf atual_;
    std::vector<EstadoRtf> pilha_;
    bool grupoNovo_ = false; // the group just opened: a destination word may still come
    int fontePadrao_ = 0;
    QHash<int, bool> simbolo_; // font number -> Symbol
    int fonteLida_ = -1;       // the font table entry being read
    bool fonteLidaSimbolo_ = false;
    QString nomeLido_;
};
