#include "citations/DocumentoAninhado.h"

#include "citations/FonteRtf.h"
#include "citations/TextoRtf.h"
#include "platform/rtf/Codepages.h"
#include "platform/rtf/Escape.h"

namespace {

// Which control words the title gives up for the marker's, and what it takes instead.
struct Imposicao {
    QString codigos; // written after the document's \rtf1 and after every \plain
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool deslocamento = false;

    bool Remove(const rtf::Token& t) const {
        if (negrito && t.IsWord("b")) return true;
        if (italico && t.IsWord("i")) return true;
        const QStringView p = t.word;
        if (sublinhado && p.size() >= 2 && p[0] == u'u' && p[1] == u'l' && !t.IsWord("ulc")) return true;
        return deslocamento && (t.IsWord("up") || t.IsWord("dn") || t.IsWord("super") || t.IsWord("sub") ||
                                t.IsWord("nosupersub") || t.IsWord("fs"));
    }
};

Imposicao DaMarca(const FormatoMarca& m) {
    Imposicao i;
    i.negrito = m.negrito;
    i.italico = m.italico;
    i.sublinhado = m.sublinhado;
    i.deslocamento = m.deslocamento != 0;
    if (i.negrito) i.codigos += QLatin1String("\\b");
    if (i.italico) i.codigos += QLatin1String("\\i");
    if (i.sublinhado) i.codigos += QLatin1String("\\ul");
    if (i.deslocamento)
        i.codigos += (m.deslocamento > 0 ? QLatin1String("\\up") : QLatin1String("\\dn")) +
                     QString::number(qAbs(m.deslocamento)) + QLatin1String("\\fs") +
                     QString::number(m.tamanho);
    if (!i.codigos.isEmpty()) i.codigos += u' ';
    return i;
}

// The capital of a letter, when the code page the text is read in has it (µ has no capital there).
QChar Maiuscula(QChar c) {
    if (c.unicode() < 0x80) return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    const QChar m = c.toUpper();
    return c.unicode() < 0x100 && rtf::ToCp1252(m) < 0 ? c : m;
}

class Reescrita {
public:
    Reescrita(QString& saida, QStringView fonte, const Imposicao& imp, bool caixaAlta,
              CabecalhoLido* cabecalho)
        : saida_(saida), fonte_(fonte), imp_(imp), caixaAlta_(caixaAlta), leitor_(fonte),
          cabecalho_(cabecalho) {}

    // True when the document shows a character.
    bool Executa() {
        const qsizetype inicio = saida_.size();
        bool anotar = cabecalho_ != nullptr;
        if (anotar && !cabecalho_->fonte.isEmpty() && fonte_.startsWith(cabecalho_->fonte)) {
            saida_ += cabecalho_->saida;
            e_ = cabecalho_->estado;
            leitor_ = cabecalho_->leitor;
            fonte_ = fonte_.sliced(cabecalho_->fonte.size());
            leitor_.ContinuaEm(fonte_);
            anotar = false;
        }
        rtf::Token t;
        bool terminou = false;
        bool corteSeguro = false; // the token before ends where it does whatever follows it
        while (!terminou && leitor_.Proximo(t)) {
            const QStringView bruto = fonte_.mid(t.begin, t.end - t.begin);
            if (anotar && t.type == rtf::TokenType::Text && EmTexto()) {
                // The first text: all before it is header, which the next document may share.
                anotar = false;
                if (corteSeguro)
                    *cabecalho_ = {fonte_.first(t.begin).toString(), Saida().sliced(inicio), leitor_, e_};
            }
            corteSeguro = CorteSeguro(t, bruto);
            if (e_.codigosPendentes) {
                // The formatting goes after \rtf1, which starts a document afresh; a fragment without it
                // takes the formatting at once.
                e_.codigosPendentes = false;
                if (!t.IsWord("rtf")) Saida() += imp_.codigos;
            }
            if (t.type != rtf::TokenType::Word) e_.juntaPalavra = false;
            switch (t.type) {
            case rtf::TokenType::OpenGroup:
                if (e_.profundidade++ == 0) e_.codigosPendentes = true;
                Copia(t.begin, t.end);
                break;
            case rtf::TokenType::CloseGroup:
                terminou = Fecha(t);
                break;
            case rtf::TokenType::Word:
                Palavra(t, bruto);
                break;
            case rtf::TokenType::Hex:
                Hex(t);
                break;
            case rtf::TokenType::Symbol:
                // A backslash that ends the source escapes nothing; kept, it would take the brace that
                // closes the document.
                if (bruto.size() == 1) break;
                if (e_.substitutos > 0)
                    --e_.substitutos;
                else if (t.symbol == u'\\' || t.symbol == u'{' || t.symbol == u'}' || t.symbol == u'~')
                    Mostra();
                Copia(t.begin, t.end);
                break;
            case rtf::TokenType::Text:
                Texto(t, bruto);
                break;
            case rtf::TokenType::Data: // binary data: no text, and no brace in it closes a group
                Copia(t.begin, t.end);
                break;
            }
        }
        for (; e_.profundidade > 0; --e_.profundidade)
            Saida() += u'}';
        Saida();
        return e_.visivel;
    }

private:
    // Whether a token ends where it does whatever follows it: a control word that ends in its blank, a
    // brace, a control symbol, an escape with both its digits. Text runs on, a word takes more letters.
    static bool CorteSeguro(const rtf::Token& t, QStringView bruto) {
        switch (t.type) {
        case rtf::TokenType::OpenGroup:
        case rtf::TokenType::CloseGroup:
            return true;
        case rtf::TokenType::Word:
            return bruto.endsWith(u' ');
        case rtf::TokenType::Symbol:
        case rtf::TokenType::Hex:
            return bruto.size() == (t.type == rtf::TokenType::Hex ? 4 : 2);
        default:
            return false;
        }
    }

    // Source copied as it stands goes out in runs: consecutive tokens in one append.
    void Copia(qsizetype de, qsizetype ate) {
        if (de != copiaAte_) {
            Saida();
            copiaDe_ = de;
        }
        copiaAte_ = ate;
    }
    // The text written so far, the source still to be copied included.
    QString& Saida() {
        if (copiaAte_ > copiaDe_) saida_ += fonte_.sliced(copiaDe_, copiaAte_ - copiaDe_);
        copiaDe_ = copiaAte_ = -1;
        return saida_;
    }

    bool EmTexto() const { return e_.profundidade > 0 && !leitor_.Estado().oculto; }
    bool EmMaiusculas() const { return caixaAlta_ && EmTexto() && !leitor_.EmFonteSimbolo(); }
    void Mostra() {
        if (EmTexto()) e_.visivel = true;
    }

    // True when the document's own group has closed: the value ends there.
    bool Fecha(const rtf::Token& t) {
        if (e_.profundidade == 0)
            return false; // a brace without its opening one would close the citation around the value
        --e_.profundidade;
        Copia(t.begin, t.end);
        if (e_.profundidade > 0) return false;
        const QStringView resto = fonte_.mid(t.end);
        if (resto.trimmed().isEmpty()) Copia(t.end, fonte_.size()); // its CR LF
        return true;
    }

    void Palavra(const rtf::Token& t, QStringView bruto) {
        if (!leitor_.Estado().oculto && imp_.Remove(t)) {
            // The word before, written without its blank, would otherwise run into what follows.
            if (e_.juntaPalavra) Saida() += u' ';
            e_.juntaPalavra = false;
            return;
        }
        const bool unicode = t.IsWord("u");
        if (unicode && EmMaiusculas()) {
            const QChar c(char16_t(t.param < 0 ? t.param + 65536 : t.param));
            Saida() += QLatin1String("\\u") + QString::number(qint16(Maiuscula(c).unicode()));
            if (bruto.endsWith(u' ')) Saida() += u' ';
        } else {
            Copia(t.begin, t.end);
        }
        e_.juntaPalavra = !bruto.endsWith(u' ');
        if (unicode) {
            Mostra();
            e_.substitutos = leitor_.Estado().uc;
        }
        if (!leitor_.Estado().oculto && !imp_.codigos.isEmpty() && (t.IsWord("rtf") || t.IsWord("plain"))) {
            Saida() += imp_.codigos;
            e_.juntaPalavra = false;
        }
    }

    // An escape without its digits shows nothing: it is copied, and is no character after a \uN either.
    void Hex(const rtf::Token& t) {
        if (t.byte >= 0 && e_.substitutos > 0) {
            --e_.substitutos;
        } else if (t.byte >= 0) {
            Mostra();
            if (EmMaiusculas()) {
                const int maiuscula = rtf::ToCp1252(Maiuscula(rtf::FromCp1252(uchar(t.byte))));
                if (maiuscula >= 0) {
                    rtf::AppendHex(Saida(), maiuscula);
                    return;
                }
            }
        }
        Copia(t.begin, t.end);
    }

    void Texto(const rtf::Token& t, QStringView bruto) {
        const bool maiusculas = EmMaiusculas();
        if (!maiusculas && e_.substitutos == 0) {
            Copia(t.begin, t.end);
            if (e_.visivel) return;
            for (QChar c : bruto)
                if (c != u' ' && c != u'\r' && c != u'\n') {
                    Mostra();
                    break;
                }
            return;
        }
        for (QChar c : bruto) {
            if (c == u'\r' || c == u'\n') {
                Saida() += c;
                continue;
            }
            if (e_.substitutos > 0) {
                --e_.substitutos;
                Saida() += c;
                continue;
            }
            if (c != u' ') Mostra();
            Saida() += maiusculas ? Maiuscula(c) : c;
        }
    }

    QString& saida_;
    QStringView fonte_;
    const Imposicao& imp_;
    bool caixaAlta_;
    LeitorFonteRtf leitor_;
    CabecalhoLido* cabecalho_;
    CabecalhoLido::Estado e_;
    qsizetype copiaDe_ = -1; // the source to be copied still
    qsizetype copiaAte_ = -1;
};

} // namespace

bool AcrescentaDocumento(QString& saida, QStringView documento, bool caixaAlta, CabecalhoLido* cabecalho) {
    return Reescrita(saida, documento, Imposicao(), caixaAlta, cabecalho).Executa();
}

bool AcrescentaTitulo(QString& saida, QStringView titulo, const FormatoMarca& marca, bool caixaAlta,
                      CabecalhoLido* cabecalho) {
    const Imposicao imp = DaMarca(marca);
    const qsizetype inicio = saida.size();
    const bool visivel = Reescrita(saida, titulo, imp, caixaAlta, cabecalho).Executa();
    CorteParFinalEm(saida, inicio);
    return visivel;
}
