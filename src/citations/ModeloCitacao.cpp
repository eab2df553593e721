#include "citations/ModeloCitacao.h"

#include "citations/FonteRtf.h"
#include "citations/TextoRtf.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Codepages.h"
#include "platform/rtf/Lexer.h"
#include "platform/rtf/Reader.h"

#include <algorithm>

namespace {

QString Chave(const QString& nome) {
    return nome.toCaseFolded();
}

FormatoMarca FormatoDe(const EstadoRtf& e) {
    return FormatoMarca{e.negrito, e.italico, e.sublinhado, e.deslocamento, e.tamanho};
}

// The braces of a piece of source, unescaped ones only, when they do not pair among themselves.
QString ChavesSemPar(QStringView fonte) {
    QString chaves;
    int nivel = 0;
    bool semPar = false;
    rtf::Lexer lexico(fonte);
    rtf::Token t;
    while (lexico.Next(t)) {
        if (t.type != rtf::TokenType::OpenGroup && t.type != rtf::TokenType::CloseGroup) continue;
        const bool abre = t.type == rtf::TokenType::OpenGroup;
        chaves += abre ? u'{' : u'}';
        nivel += abre ? 1 : -1;
        semPar = semPar || nivel < 0;
    }
    return semPar || nivel != 0 ? chaves : QString();
}

// The first of the characters at or after de, before ate, that the source shows as text: in RTF a backslash
// takes the character after it into its control symbol (\<, \[, \\), so that one is no markup, and binary
// data is none either. The search starts where a token may.
qsizetype Visivel(QStringView t, QStringView quais, qsizetype de, qsizetype ate, bool rtf) {
    const auto procurado = [quais](QChar c) {
        return std::find(quais.begin(), quais.end(), c) != quais.end();
    };
    if (!rtf) {
        for (qsizetype i = de; i < ate; ++i)
            if (procurado(t[i])) return i;
        return -1;
    }
    rtf::Lexer lexico(t.sliced(de, ate - de));
    rtf::Token k;
    while (lexico.Next(k)) {
        if (k.type != rtf::TokenType::Text || !k.plain) continue; // the markup characters are plain ASCII
        for (qsizetype i = k.begin; i < k.end; ++i)
            if (procurado(t[de + i])) return de + i;
    }
    return -1;
}

// Whether the source ends in a control word without the blank that ends it: letters after a backslash
// that escapes nothing else, and maybe a number.
bool TerminaEmPalavra(QStringView t) {
    qsizetype i = t.size();
    while (i > 0 && t[i - 1].isDigit() && t[i - 1].unicode() < 0x80)
        --i;
    if (i > 0 && i < t.size() && t[i - 1] == u'-') --i;
    const qsizetype fimDasLetras = i;
    while (i > 0 && ((t[i - 1] >= u'a' && t[i - 1] <= u'z') || (t[i - 1] >= u'A' && t[i - 1] <= u'Z')))
        --i;
    if (i == fimDasLetras) return false;
    qsizetype barras = 0;
    for (qsizetype j = i - 1; j >= 0 && t[j] == u'\\'; --j)
        ++barras;
    return barras % 2 == 1;
}

// A template whose braces do not pair would leave the citations after it inside it.
QString Equilibrado(const QString& modelo) {
    QString fonte;
    AcrescentaDocumento(fonte, modelo, false);
    return fonte;
}

} // namespace

void CatalogoCampos::AcrescentaComum(const QString& nome, const QString& coluna) {
    const QString chave = Chave(nome);
    if (!comuns_.contains(chave)) comuns_.insert(chave, CampoCitacao{nome, coluna, false});
}

void CatalogoCampos::AcrescentaDoTipo(int tipo, const QString& nome, const QString& coluna) {
    QHash<QString, CampoCitacao>& lista = tipos_[tipo];
    const QString chave = Chave(nome);
    if (!lista.contains(chave)) lista.insert(chave, CampoCitacao{nome, coluna, true});
}

CatalogoCampos CatalogoCampos::Le(jet::Database& bd) {
    CatalogoCampos c;
    jet::Recordset comuns =
        bd.OpenRecordset("SELECT [Nome do Campo], coluna FROM CamposComuns", jet::RecordsetType::ForwardOnly);
    for (; !comuns.Eof(); comuns.MoveNext())
        c.AcrescentaComum(comuns.Value(0).toString(), comuns.Value(1).toString());
    jet::Recordset lista = bd.OpenRecordset("SELECT Tipo, [Nome do Campo], coluna FROM TipoXCampo",
                                            jet::RecordsetType::ForwardOnly);
    for (; !lista.Eof(); lista.MoveNext())
        c.AcrescentaDoTipo(lista.Value(0).toInt(), lista.Value(1).toString(), lista.Value(2).toString());
    return c;
}

const CampoCitacao* CatalogoCampos::Procura(const QString& nome, int tipo) const {
    const QString chave = Chave(nome);
    if (auto it = comuns_.constFind(chave); it != comuns_.cend()) return &*it;
    const auto lista = tipos_.constFind(tipo);
    if (lista == tipos_.cend()) return nullptr;
    const auto it = lista->constFind(chave);
    return it == lista->cend() ? nullptr : &*it;
}

QString DecodificaNome(QStringView fonte) {
    QString nome;
    LeitorFonteRtf leitor(fonte);
    rtf::Token t;
    int substitutos = 0; // characters after a \uN that stand for it
    auto acrescenta = [&](auto texto) {
        if (substitutos > 0)
            --substitutos;
        else
            nome += texto;
    };
    while (leitor.Proximo(t)) {
        const QStringView bruto = fonte.mid(t.begin, t.end - t.begin);
        if (t.type == rtf::TokenType::Text) {
            for (QChar c : bruto)
                if (c != u'\r' && c != u'\n') acrescenta(c);
        } else if (t.type == rtf::TokenType::Hex && t.byte >= 0) {
            acrescenta(rtf::FromCp1252(uchar(t.byte)));
        } else if (t.type == rtf::TokenType::Symbol &&
                   (t.symbol == u'\\' || t.symbol == u'{' || t.symbol == u'}')) {
            acrescenta(t.symbol);
        } else if (t.IsWord("u") && t.hasParam) {
            nome += QChar(char16_t(t.param < 0 ? t.param + 65536 : t.param));
            substitutos = leitor.Estado().uc;
        } else {
            nome += bruto; // a control word or a brace: the name keeps it and names no field
        }
    }
    return nome;
}

// Reads one template into items: the scan of its source from mark to mark.
class CompiladorModelo {
public:
    CompiladorModelo(const QString& modelo, const CatalogoCampos& catalogo, int tipo,
                     const ColunaDasLinhas& coluna)
        : rtf_(rtf::IsRtf(modelo)), fonte_(rtf_ ? Equilibrado(modelo) : modelo), catalogo_(catalogo),
          tipo_(tipo), coluna_(coluna), leitor_(fonte_) {}

    ModeloCitacao Compila() {
        const QStringView t = fonte_;
        const qsizetype n = t.size();
        qsizetype p = 0;
        while (p < n) {
            const QChar c = t[p];
            if (c == u'[') {
                const qsizetype r = Visivel(t, u"]", p + 1, n, rtf_);
                ModeloCitacao::Item grupo;
                if (r >= 0 && Grupo(p + 1, r, grupo)) {
                    m_.itens_.push_back(std::move(grupo));
                    p = r + 1;
                } else {
                    // Without its "]" the "[" is text; a group naming no field loses only its "[".
                    if (r < 0) Texto(p, p + 1);
                    ++p;
                }
            } else if (c == u'<') {
                const qsizetype r = Visivel(t, u">", p + 1, n, rtf_);
                const int marca = r < 0 ? -1 : Marca(p, r);
                if (marca >= 0) {
                    ModeloCitacao::Item item;
                    item.marca = marca;
                    m_.itens_.push_back(std::move(item));
                    p = r + 1;
                } else {
                    Texto(p, p + 1);
                    ++p;
                }
            } else {
                // Up to the next markup character; a control symbol is copied whole, never split before
                // a value.
                const qsizetype marca = Visivel(t, u"[<", p, n, rtf_);
                const qsizetype proximo = marca < 0 ? n : marca;
                Texto(p, proximo);
                p = proximo;
            }
        }
        return std::move(m_);
    }

private:
    // Appends source text to the last text item, escaped when the template is plain text.
    void Texto(qsizetype de, qsizetype ate, std::vector<ModeloCitacao::Item>* itens = nullptr) {
        if (!itens) itens = &m_.itens_;
        if (itens->empty() || itens->back().marca >= 0 || !itens->back().grupo.empty()) itens->emplace_back();
        const QStringView pedaco = QStringView(fonte_).mid(de, ate - de);
        if (rtf_)
            itens->back().texto += pedaco;
        else
            AcrescentaTextoRtf(itens->back().texto, pedaco);
    }

    // The mark between "<" at de and ">" at ate, when its name names a field: its index, else -1.
    int Marca(qsizetype de, qsizetype ate) {
        const QString nome = DecodificaNome(QStringView(fonte_).mid(de + 1, ate - de - 1));
        const CampoCitacao* campo = catalogo_.Procura(nome, tipo_);
        if (!campo) return -1;
        ModeloCitacao::Marca m;
        m.coluna = coluna_(campo->coluna);
        if (m.coluna < 0)
            throw ErroCitacao(
                QStringLiteral("O campo \"%1\" do modelo lê a coluna \"%2\", que as referências não têm.")
                    .arg(campo->nome, campo->coluna));
        m.caixaAlta = nome == campo->nome.toUpper();
        m.titulo =
            campo->daLista && campo->coluna.compare(QLatin1String("TituloRTF"), Qt::CaseInsensitive) == 0;
        m.formato = FormatoEm(de);
        // A title's first mark lends its formatting to every later mark of the same name.
        if (m.titulo) {
            const QString chave = Chave(nome);
            if (const auto primeira = formatoDoTitulo_.constFind(chave); primeira != formatoDoTitulo_.cend())
                m.formato = *primeira;
            else
                formatoDoTitulo_.insert(chave, m.formato);
        }
        m_.marcas_.push_back(m);
        return int(m_.marcas_.size()) - 1;
    }

    // The group between "[" and "]": true when it holds a mark that names a field.
    bool Grupo(qsizetype de, qsizetype ate, ModeloCitacao::Item& grupo) {
        const QStringView t = fonte_;
        qsizetype texto = de;
        for (qsizetype i = Visivel(t, u"<", de, ate, rtf_); i >= 0; i = Visivel(t, u"<", i + 1, ate, rtf_)) {
            const qsizetype j = Visivel(t, u">", i + 1, ate, rtf_);
            if (j < 0) break; // a "<" without its ">" in the group is text of the group
            const int marca = Marca(i, j);
            if (marca < 0) continue;
            if (texto < i) Texto(texto, i, &grupo.grupo);
            ModeloCitacao::Item item;
            item.marca = marca;
            grupo.grupo.push_back(std::move(item));
            texto = j + 1;
            i = j;
        }
        if (grupo.grupo.empty()) return false;
        if (texto < ate) Texto(texto, ate, &grupo.grupo);
        if (rtf_) grupo.chavesDoGrupo = ChavesSemPar(t.mid(de, ate - de));
        return true;
    }

    // The character formatting in force where the source reaches the position.
    FormatoMarca FormatoEm(qsizetype posicao) {
        if (!rtf_) return FormatoMarca();
        if (leitor_.Posicao() > posicao) leitor_ = LeitorFonteRtf(fonte_);
        rtf::Token token;
        while (leitor_.Posicao() < posicao && leitor_.Proximo(token)) {
        }
        return FormatoDe(leitor_.Estado());
    }

    bool rtf_;
    QString fonte_;
    const CatalogoCampos& catalogo_;
    int tipo_;
    const ColunaDasLinhas& coluna_;
    LeitorFonteRtf leitor_;
    ModeloCitacao m_;
    QHash<QString, FormatoMarca> formatoDoTitulo_; // by the name's key
};

ColunaDasLinhas ColunasDe(const jet::Recordset& linhas) {
    return [&linhas](const QString& coluna) { return linhas.ColumnIndex(coluna); };
}

ModeloCitacao ModeloCitacao::Compila(const QString& modelo, const CatalogoCampos& catalogo, int tipo,
                                     const ColunaDasLinhas& coluna) {
    return CompiladorModelo(modelo, catalogo, tipo, coluna).Compila();
}

bool ModeloCitacao::AcrescentaValor(const Marca& marca, const jet::Recordset& linha, QString& saida) const {
    // Text is read as the engine holds it, without the row's copy; any other value as Value gives it.
    QByteArrayView utf8;
    QString v;
    const bool texto = linha.TextUtf8(marca.coluna, &utf8);
    if (texto) {
        if (utf8.isEmpty()) return false;
    } else {
        const QVariant valor = linha.Value(marca.coluna);
        if (valor.isNull()) return false;
        v = valor.toString();
        if (v.isEmpty()) return false;
    }
    // A control word right before the mark ("\\b<Ano>") would take the value's first letters or digits as
    // its own: the blank ends it, and shows nothing.
    if (TerminaEmPalavra(saida)) saida += u' ';
    // Plain text in its own case goes from its bytes straight to RTF.
    if (texto && !marca.caixaAlta && !utf8.startsWith("{\\")) {
        AcrescentaTextoRtf(saida, utf8);
        return true;
    }
    if (texto) v = QString::fromUtf8(utf8);
    if (!rtf::IsRtf(v)) {
        AcrescentaTextoRtf(saida, marca.caixaAlta ? v.toUpper() : v);
        return true;
    }
    // A rich value without a visible character counts as empty, as the box it came from showed nothing.
    const qsizetype inicio = saida.size();
    const bool visivel = marca.titulo
                             ? AcrescentaTitulo(saida, v, marca.formato, marca.caixaAlta, &marca.cabecalho)
                             : AcrescentaDocumento(saida, v, marca.caixaAlta, &marca.cabecalho);
    if (!visivel) saida.truncate(inicio);
    return visivel;
}

void ModeloCitacao::Acrescenta(const Item& item, const jet::Recordset& linha, QString& saida) const {
    if (item.marca >= 0) {
        AcrescentaValor(marcas_[size_t(item.marca)], linha, saida);
        return;
    }
    if (item.grupo.empty()) {
        saida += item.texto;
        return;
    }
    // Every mark of the group must have a value, else the group gives nothing.
    const qsizetype inicio = saida.size();
    for (const Item& dentro : item.grupo) {
        if (dentro.marca < 0) {
            saida += dentro.texto;
        } else if (!AcrescentaValor(marcas_[size_t(dentro.marca)], linha, saida)) {
            saida.truncate(inicio);
            saida += item.chavesDoGrupo;
            return;
        }
    }
}

void ModeloCitacao::Cita(const jet::Recordset& linha, QString& saida) const {
    for (const Item& item : itens_)
        Acrescenta(item, linha, saida);
}
