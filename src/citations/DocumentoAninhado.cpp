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
    Reescrita(QString& saida, QStringView fonte, const Imposicao& imp, bool caixaAlta)
        : saida_(saida), fonte_(fonte), imp_(imp), caixaAlta_(caixaAlta), leitor_(fonte) {}

    // True when the document shows a character.
    bool Executa() {
        rtf::Token t;
        bool terminou = false;
        while (!terminou && leitor_.Proximo(t)) {
            const QStringView bruto = fonte_.mid(t.begin, t.end - t.begin);
            if (codigosPendentes_) {
                // The formatting goes after \rtf1, which starts a document afresh; a fragment without it
                // takes the formatting at once.
                codigosPendentes_ = false;
                if (!t.IsWord("rtf")) saida_ += imp_.codigos;
            }
            if (t.type != rtf::TokenType::Word) juntaPalavra_ = false;
            switch (t.type) {
            case rtf::TokenType::OpenGroup:
                if (profundidade_++ == 0) codigosPendentes_ = true;
                saida_ += u'{';
                break;
            case rtf::TokenType::CloseGroup:
                terminou = Fecha(t);
                break;
            case rtf::TokenType::Word:
                Palavra(t, bruto);
                break;
            case rtf::TokenType::Hex:
                Hex(t, bruto);
                break;
            case rtf::TokenType::Symbol:
                // A backslash that ends the source escapes nothing; kept, it would take the brace that
                // closes the document.
                if (bruto.size() == 1) break;
                if (substitutos_ > 0)
                    --substitutos_;
                else if (t.symbol == u'\\' || t.symbol == u'{' || t.symbol == u'}' || t.symbol == u'~')
                    Mostra();
                saida_ += bruto;
                break;
            case rtf::TokenType::Text:
                Texto(bruto);
                break;
            case rtf::TokenType::Data: // binary data: no text, and no brace in it closes a group
                saida_ += bruto;
                break;
            }
        }
        for (; profundidade_ > 0; --profundidade_)
            saida_ += u'}';
        return visivel_;
    }

private:
    bool EmTexto() const { return profundidade_ > 0 && !leitor_.Estado().oculto; }
    bool EmMaiusculas() const { return caixaAlta_ && EmTexto() && !leitor_.EmFonteSimbolo(); }
    void Mostra() {
        if (EmTexto()) visivel_ = true;
    }

    // True when the document's own group has closed: the value ends there.
    bool Fecha(const rtf::Token& t) {
        if (profundidade_ == 0)
            return false; // a brace without its opening one would close the citation around the value
        --profundidade_;
        saida_ += u'}';
        if (profundidade_ > 0) return false;
        const QStringView resto = fonte_.mid(t.end);
        if (resto.trimmed().isEmpty()) saida_ += resto; // its CR LF
        return true;
    }

    void Palavra(const rtf::Token& t, QStringView bruto) {
        if (!leitor_.Estado().oculto && imp_.Remove(t)) {
            // The word before, written without its blank, would otherwise run into what follows.
            if (juntaPalavra_) saida_ += u' ';
            juntaPalavra_ = false;
            return;
        }
        const bool unicode = t.IsWord("u");
        if (unicode && EmMaiusculas()) {
            const QChar c(char16_t(t.param < 0 ? t.param + 65536 : t.param));
            saida_ += QLatin1String("\\u") + QString::number(qint16(Maiuscula(c).unicode()));
            if (bruto.endsWith(u' ')) saida_ += u' ';
        } else {
            saida_ += bruto;
        }
        juntaPalavra_ = !bruto.endsWith(u' ');
        if (unicode) {
            Mostra();
            substitutos_ = leitor_.Estado().uc;
        }
        if (!leitor_.Estado().oculto && !imp_.codigos.isEmpty() && (t.IsWord("rtf") || t.IsWord("plain"))) {
            saida_ += imp_.codigos;
            juntaPalavra_ = false;
        }
    }

    // An escape without its digits shows nothing: it is copied, and is no character after a \uN either.
    void Hex(const rtf::Token& t, QStringView bruto) {
        if (t.byte >= 0 && substitutos_ > 0) {
            --substitutos_;
        } else if (t.byte >= 0) {
            Mostra();
            if (EmMaiusculas()) {
                const int maiuscula = rtf::ToCp1252(Maiuscula(rtf::FromCp1252(uchar(t.byte))));
                if (maiuscula >= 0) {
                    rtf::AppendHex(saida_, maiuscula);
                    return;
                }
            }
        }
        saida_ += bruto;
    }

    void Texto(QStringView bruto) {
        const bool maiusculas = EmMaiusculas();
        if (!maiusculas && substitutos_ == 0) {
            saida_ += bruto;
            if (visivel_) return;
            for (QChar c : bruto)
                if (c != u' ' && c != u'\r' && c != u'\n') {
                    Mostra();
                    break;
                }
            return;
        }
        for (QChar c : bruto) {
            if (c == u'\r' || c == u'\n') {
                saida_ += c;
                continue;
            }
            if (substitutos_ > 0) {
                --substitutos_;
                saida_ += c;
                continue;
            }
            if (c != u' ') Mostra();
            saida_ += maiusculas ? Maiuscula(c) : c;
        }
    }

    QString& saida_;
    QStringView fonte_;
    const Imposicao& imp_;
    bool caixaAlta_;
    LeitorFonteRtf leitor_;
    bool visivel_ = false;
    int profundidade_ = 0;
    bool codigosPendentes_ = false;
    bool juntaPalavra_ = false; // the last thing written is a control word without its blank
    int substitutos_ = 0;       // characters after a \uN that stand for it in readers without Unicode
};

} // namespace

bool AcrescentaDocumento(QString& saida, QStringView documento, bool caixaAlta) {
    return Reescrita(saida, documento, Imposicao(), caixaAlta).Executa();
}

bool AcrescentaTitulo(QString& saida, QStringView titulo, const FormatoMarca& marca, bool caixaAlta) {
    const Imposicao imp = DaMarca(marca);
    const qsizetype inicio = saida.size();
    const bool visivel = Reescrita(saida, titulo, imp, caixaAlta).Executa();
    CorteParFinalEm(saida, inicio);
    return visivel;
}
