/*
 * Walks RTF source token by token and keeps the character state of each group. An opening brace
 * pushes the current state onto a stack, and the matching closing brace pops it back. Control
 * words in between change that state. Destinations that are not text mark their group hidden. Font
 * table entries are collected into a map from font number to symbol font, which EmFonteSimbolo
 * looks up.
 */
#include "citations/FonteRtf.h"

#include "platform/rtf/Codepages.h"

#include <algorithm>

namespace {

// Destinations whose text is not part of the document.
bool DestinoOculto(QStringView palavra) {
    // These are matched only when the word is the first one in its group, as in "{\info ...}".
    static const char* const destinos[] = {"colortbl",  "stylesheet", "info",      "pict",
                                           "object",    "header",     "footer",    "footnote",
                                           "fldinst",   "generator",  "listtable", "listoverridetable",
                                           "themedata", "datastore"};
    for (const char* d : destinos)
        if (palavra == QLatin1String(d)) return true;
    return false;
}

bool PalavraSublinhado(const rtf::Token& t) {
    return t.word.size() >= 2 && t.word[0] == u'u' && t.word[1] == u'l' && !t.IsWord("ulnone") &&
           !t.IsWord("ulc");
}

} // namespace

bool LeitorFonteRtf::Proximo(rtf::Token& token) {
    if (!lexico_.Next(token)) return false;
    switch (token.type) {
    case rtf::TokenType::OpenGroup:
        pilha_.push_back(atual_);
        grupoNovo_ = true;
        break;
    case rtf::TokenType::CloseGroup:
        if (atual_.tabelaFontes) AnotaFonte(token);
        // An unbalanced closing brace finds the stack empty and leaves the state as it is.
        if (!pilha_.empty()) {
            atual_ = pilha_.back();
            pilha_.pop_back();
        }
        grupoNovo_ = false;
        break;
    case rtf::TokenType::Word:
        AplicaPalavra(token);
        break;
    case rtf::TokenType::Hex:
        if (atual_.tabelaFontes && token.byte >= 0) nomeLido_ += rtf::FromCp1252(uchar(token.byte));
        break;
    case rtf::TokenType::Symbol:
        // \* counts only right after an opening brace, where it hides the whole group.
        if (token.symbol == u'*' && grupoNovo_) atual_.oculto = true;
        break;
    case rtf::TokenType::Text:
        if (atual_.tabelaFontes) AnotaFonte(token);
        grupoNovo_ = false;
        break;
    case rtf::TokenType::Data:
        grupoNovo_ = false;
        break;
    }
    return true;
}

void LeitorFonteRtf::AplicaPalavra(const rtf::Token& t) {
    const QStringView p = t.word;
    // No parameter, or any nonzero one, switches the property on: "\b" and "\b1" set bold, while
    // "\b0" clears it.
    const bool liga = !t.hasParam || t.param != 0;
    const bool primeiraDoGrupo = grupoNovo_;
    grupoNovo_ = false;
    // Inside the font table only each entry's number and charset are noted, and charset 2 marks a
    // symbol font whatever its name. Each \f first closes any entry that ended without ";".
    if (atual_.tabelaFontes) {
        if (t.IsWord("f")) {
            AnotaFonte(t);
            fonteLida_ = t.param;
            fonteLidaSimbolo_ = false;
        } else if (t.IsWord("fcharset")) {
            fonteLidaSimbolo_ = t.param == 2;
        }
        return;
    }
    if (t.IsWord("b"))
        atual_.negrito = liga;
    else if (t.IsWord("i"))
        atual_.italico = liga;
    else if (t.IsWord("ulnone"))
        atual_.sublinhado = false;
    else if (PalavraSublinhado(t))
        atual_.sublinhado = liga;
    else if (t.IsWord("up"))
        atual_.deslocamento = t.hasParam ? t.param : 6;
    else if (t.IsWord("dn"))
        atual_.deslocamento = -(t.hasParam ? t.param : 6);
    else if (t.IsWord("super"))
        atual_.deslocamento = 7;
    else if (t.IsWord("sub"))
        atual_.deslocamento = -3;
    else if (t.IsWord("nosupersub"))
        atual_.deslocamento = 0;
    else if (t.IsWord("fs"))
        atual_.tamanho = t.hasParam && t.param > 0 ? t.param : 24;
    else if (t.IsWord("f"))
        atual_.fonte = t.param;
    else if (t.IsWord("deff"))
        fontePadrao_ = t.param;
    else if (t.IsWord("uc"))
        atual_.uc = std::clamp(t.param, 0, 16);
    else if (t.IsWord("plain") || t.IsWord("rtf")) {
        // A nested document starts afresh, as \plain does.
        const EstadoRtf antes = atual_;
        atual_ = EstadoRtf();
        atual_.oculto = antes.oculto;
        atual_.uc = antes.uc;
    } else if (t.IsWord("fonttbl")) {
        atual_.oculto = true;
        atual_.tabelaFontes = true;
        fonteLida_ = -1;
        nomeLido_.clear();
    } else if (primeiraDoGrupo && DestinoOculto(p)) {
        atual_.oculto = true;
    }
}

// A font table entry ends at its ";" or at the end of its group.
void LeitorFonteRtf::AnotaFonte(const rtf::Token& t) {
    // For example, "{\f1\fcharset2 Symbol;}" gives the text "Symbol;", so the name is "Symbol" and
    // font 1 is marked. Text without ";" is kept, and the entry waits for more text or for its
    // group's end.
    if (t.type == rtf::TokenType::Text) {
        const QStringView texto = lexico_.Raw(t);
        const qsizetype fim = texto.indexOf(u';');
        nomeLido_ += texto.left(fim < 0 ? texto.size() : fim);
        if (fim < 0) return;
    }
    if (fonteLida_ >= 0)
        simbolo_.insert(fonteLida_, fonteLidaSimbolo_ || rtf::IsSymbolFont(nomeLido_.trimmed()));
    fonteLida_ = -1;
    nomeLido_.clear();
}

bool LeitorFonteRtf::EmFonteSimbolo() const {
    // With no \f in force, the \deff font is used; a font missing from the table counts as not
    // symbol.
    return simbolo_.value(atual_.fonte >= 0 ? atual_.fonte : fontePadrao_, false);
}
