/*
 * Reads one borrower's loans from the loan query and writes them, together with the contact data,
 * as an RTF document. LeHistorico opens its own snapshot of the given record source and copies
 * fields by position. HistoricoRtf then builds the heading, the contact block and one block per
 * loan. Every value passes through EscapaValorHistorico; loan values are first turned into text by
 * Texto.
 */
#include "loans/HistoricoEmprestimos.h"

#include "platform/jet/jet.h"
#include "platform/rtf/Codepages.h"

#include <QDate>

namespace {

// A date in the short form the card shows; a Null as nothing.
QString Texto(const QVariant& v) {
    if (v.isNull()) return {};
    // Date values are written as dd/MM/yyyy; values of other types use their string form.
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
    return v.toString();
}

QString Valor(const QVariant& v) {
    return EscapaValorHistorico(Texto(v));
}

} // namespace

std::vector<EmprestimoHistorico> LeHistorico(jet::Database& bd, const QString& fonte) {
    std::vector<EmprestimoHistorico> linhas;
    // The snapshot is separate from the grid's recordset, so reading it leaves the grid's current
    // row alone.
    jet::Recordset rs = bd.OpenRecordset(fonte, jet::RecordsetType::Snapshot);
    // The loan query's fields by position: 2 Data1, 3 Data2, 4 Devolvido, 5 Obs, 7 Autores, 8 Ano,
    // 9 Titulo, 10 Numero.
    for (; !rs.Eof(); rs.MoveNext())
        linhas.push_back({rs.Value(2), rs.Value(3), rs.Value(4), rs.Value(5), rs.Value(7), rs.Value(8),
                          rs.Value(9), rs.Value(10)});
    return linhas;
}

QString EscapaValorHistorico(QStringView valor) {
    QString saida;
    saida.reserve(valor.size());
    for (const QChar c : valor) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF control characters, so each one gets a backslash in front.
        if (u == u'\\' || u == u'{' || u == u'}') {
            saida += u'\\';
            saida += c;
        } else if (u < 0x80 || rtf::ToCp1252(c) >= 0) {
            saida += c;
        } else {
            saida += QLatin1String("\\u") + QString::number(qint16(u)) + u'?';
        }
    }
    return saida;
}

QString HistoricoRtf(const ContatoHistorico& c, const std::vector<EmprestimoHistorico>& emprestimos) {
    const auto e = [](const QString& s) { return EscapaValorHistorico(s); };
    const QChar tab = u'\t';
    // \fs18 sets the font size in half-points, which makes 9-point text.
    QString d = QStringLiteral("{\\rtf1 \\fs18 \\b HISTÓRICO DE EMPRÉSTIMOS \\b0 ");
    d += " \\par \\par \\b Nome: \\b0 " + e(c.nome);
    d += " \\par \\b Categoria: \\b0 " + e(c.categoria);
    d += " \\par \\b Endereço Residencial: \\b0 " + e(c.endResid);
    d += " \\par \\b Endereço Comercial: \\b0 " + e(c.endCom);
    d += " \\par \\b Bairro: \\b0 " + e(c.bairro) + tab + " \\b Localidade: \\b0 " + e(c.cidade) + " / " +
         e(c.uf) + tab + e(c.pais) + tab + " \\b CEP: \\b0 " + e(c.cep);
    d += " \\par \\b E-mail: \\b0 " + e(c.email);
    for (int i = 0; i < 3; ++i)
        d += " \\par \\b Tel" + QString::number(i + 1) + ": \\b0 " + e(c.tel[size_t(i)]) + tab +
             e(c.obs[size_t(i)]);
    d += " \\par \\b OBS. \\b0 " + e(c.notas);
    // Each loan block begins with a rule of 137 hyphens.
    const QString regua(137, u'-');
    for (const EmprestimoHistorico& l : emprestimos) {
        d += " \\par \\par " + regua;
        d += " \\par \\par \\b Data do Empréstimo: \\b0 " + Valor(l.data1) + tab +
             "\\b Data de Devolução: \\b0 " + Valor(l.data2) + tab + "\\b Devolvido: " + Valor(l.devolvido) +
             " \\b0 ";
        d += " \\par \\b Observações: \\b0 " + Valor(l.obs);
        d += " \\par \\b Referência \\b0 N°:" + Valor(l.numero) + tab + Valor(l.autores) + " " +
             Valor(l.ano) + ". " + Valor(l.titulo);
    }
    d += " }";
    return d;
}
