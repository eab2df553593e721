#include "citations/FonteRtf.h"

#include "platform/rtf/Codepages.h"

#include <algorithm>

namespace {

bool Letra(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool Digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

int DigitoHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of the document.
bool DestinoOculto(QStringView palavra) {
    static const char* const destinos[] = {"colortbl",  "stylesheet", "info",      "pict",
                                           "object",    "header",     "footer",    "footnote",
                                           "fldinst",   "generator",  "listtable", "listoverridetable",
                                           "themedata", "datastore"};
    for (const char* d : destinos)
        if (palavra == QLatin1String(d)) return true;
    return false;
}

bool PalavraSublinhado(QStringView p) {
    return p.startsWith(QLatin1String("ul")) && p != QLatin1String("ulnone") && p != QLatin1String("ulc");
}

} // namespace

bool LeitorFonteRtf::Proximo(TokenRtf& token) {
    if (pos_ >= fonte_.size()) return false;
    token = TokenRtf();
    token.inicio = pos_;
    const QChar c = fonte_[pos_];
    if (c == u'{') {
        ++pos_;
        token.tipo = TipoToken::AbreGrupo;
        pilha_.push_back(atual_);
        grupoNovo_ = true;
    } else if (c == u'}') {
        ++pos_;
        token.tipo = TipoToken::FechaGrupo;
        if (atual_.tabelaFontes) AnotaFonte(token);
        if (!pilha_.empty()) {
            atual_ = pilha_.back();
            pilha_.pop_back();
        }
        grupoNovo_ = false;
    } else if (c == u'\\') {
        LePalavra(token);
    } else {
        token.tipo = TipoToken::Texto;
        while (pos_ < fonte_.size() && fonte_[pos_] != u'\\' && fonte_[pos_] != u'{' && fonte_[pos_] != u'}')
            ++pos_;
        if (atual_.tabelaFontes) AnotaFonte(token);
        grupoNovo_ = false;
    }
    token.fim = pos_;
    return true;
}

void LeitorFonteRtf::LePalavra(TokenRtf& token) {
    ++pos_; // the backslash
    if (pos_ >= fonte_.size()) {
        token.tipo = TipoToken::Simbolo;
        return;
    }
    const QChar c = fonte_[pos_];
    if (!Letra(c)) {
        ++pos_;
        if (c == u'\'') {
            int valor = 0;
            int digitos = 0;
            while (digitos < 2 && pos_ < fonte_.size() && DigitoHex(fonte_[pos_]) >= 0) {
                valor = valor * 16 + DigitoHex(fonte_[pos_++]);
                ++digitos;
            }
            token.tipo = TipoToken::Hex;
            token.byte = valor;
            if (atual_.tabelaFontes) nomeLido_ += rtf::FromCp1252(uchar(valor));
        } else {
            token.tipo = TipoToken::Simbolo;
            token.simbolo = c;
            if (c == u'*' && grupoNovo_) atual_.oculto = true;
        }
        return;
    }
    const qsizetype inicio = pos_;
    while (pos_ < fonte_.size() && Letra(fonte_[pos_]) && pos_ - inicio < 32)
        ++pos_;
    token.tipo = TipoToken::Palavra;
    token.palavra = fonte_.mid(inicio, pos_ - inicio);
    bool negativo = false;
    if (pos_ + 1 < fonte_.size() && fonte_[pos_] == u'-' && Digito(fonte_[pos_ + 1])) {
        negativo = true;
        ++pos_;
    }
    qint64 valor = 0;
    while (pos_ < fonte_.size() && Digito(fonte_[pos_])) {
        token.temParametro = true;
        if (valor < 100000000) valor = valor * 10 + (fonte_[pos_].unicode() - u'0');
        ++pos_;
    }
    token.parametro = int(negativo ? -valor : valor);
    if (pos_ < fonte_.size() && fonte_[pos_] == u' ') ++pos_;
    AplicaPalavra(token);
}

void LeitorFonteRtf::AplicaPalavra(const TokenRtf& t) {
    const QStringView p = t.palavra;
    const bool liga = !t.temParametro || t.parametro != 0;
    const bool primeiraDoGrupo = grupoNovo_;
    grupoNovo_ = false;
    if (atual_.tabelaFontes) {
        if (p == QLatin1String("f")) {
            AnotaFonte(t);
            fonteLida_ = t.parametro;
            fonteLidaSimbolo_ = false;
        } else if (p == QLatin1String("fcharset")) {
            fonteLidaSimbolo_ = t.parametro == 2;
        }
        return;
    }
    if (p == QLatin1String("b"))
        atual_.negrito = liga;
    else if (p == QLatin1String("i"))
        atual_.italico = liga;
    else if (p == QLatin1String("ulnone"))
        atual_.sublinhado = false;
    else if (PalavraSublinhado(p))
        atual_.sublinhado = liga;
    else if (p == QLatin1String("up"))
        atual_.deslocamento = t.temParametro ? t.parametro : 6;
    else if (p == QLatin1String("dn"))
        atual_.deslocamento = -(t.temParametro ? t.parametro : 6);
    else if (p == QLatin1String("super"))
        atual_.deslocamento = 7;
    else if (p == QLatin1String("sub"))
        atual_.deslocamento = -3;
    else if (p == QLatin1String("nosupersub"))
        atual_.deslocamento = 0;
    else if (p == QLatin1String("fs"))
        atual_.tamanho = t.temParametro && t.parametro > 0 ? t.parametro : 24;
    else if (p == QLatin1String("f"))
        atual_.fonte = t.parametro;
    else if (p == QLatin1String("deff"))
        fontePadrao_ = t.parametro;
    else if (p == QLatin1String("uc"))
        atual_.uc = std::clamp(t.parametro, 0, 16);
    else if (p == QLatin1String("plain") || p == QLatin1String("rtf")) {
        // A nested document starts afresh, as \plain does.
        const EstadoRtf antes = atual_;
        atual_ = EstadoRtf();
        atual_.oculto = antes.oculto;
        atual_.uc = antes.uc;
    } else if (p == QLatin1String("fonttbl")) {
        atual_.oculto = true;
        atual_.tabelaFontes = true;
        fonteLida_ = -1;
        nomeLido_.clear();
    } else if (primeiraDoGrupo && DestinoOculto(p)) {
        atual_.oculto = true;
    }
}

// A font table entry ends at its ";" or at the end of its group.
void LeitorFonteRtf::AnotaFonte(const TokenRtf& t) {
    if (t.tipo == TipoToken::Texto) {
        const QStringView texto = fonte_.mid(t.inicio, pos_ - t.inicio);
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
    return simbolo_.value(atual_.fonte >= 0 ? atual_.fonte : fontePadrao_, false);
}
