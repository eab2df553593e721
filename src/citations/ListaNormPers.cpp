/*
 * Builds the stored-citation report as one RTF document. The rows are picked by the request's
 * mode. When a project is listed and it has rows, its title is written as a bold heading first.
 * Then each row's NormPers citation follows: plain text is escaped into RTF, a rich citation is
 * nested inline, and two paragraph marks end the entry. Rows whose citation is empty, or is rich
 * but cannot be nested, add nothing.
 */
#include "citations/ListaNormPers.h"

#include "citations/DocumentoAninhado.h"
#include "citations/ModeloCitacao.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Reader.h"

namespace {

// Modes 2 to 5 list by authors; only the columns the report shows are read.
const QString sqlDoAcervo = QStringLiteral("SELECT NormPers FROM Verbetario");
const QString sqlDoProjeto =
    QStringLiteral("SELECT Verbetario.NormPers, Projetos.jTitulo FROM Verbetario "
                   "INNER JOIN ProjXverbet ON Verbetario.ID = ProjXverbet.ID_verbet "
                   "INNER JOIN Projetos ON Projetos.ID_projeto = ProjXverbet.ID_Projeto "
                   "WHERE Projetos.ID_projeto = ?");
const QString porAutores = QStringLiteral(" ORDER BY Verbetario.Autores");

// The rows are forward-only and read once in order. "Lista" runs the caller's SQL as given, and
// the other modes build a query sorted by authors. Parameters bind in the order of the ? marks:
// project first, then type.
jet::Recordset Linhas(jet::Database& bd, const PedidoListaNormPers& p) {
    const auto tipo = jet::RecordsetType::ForwardOnly;
    switch (p.modo) {
    case ModoRelatorio::Lista:
        return bd.OpenRecordset(p.sqlLista, tipo);
    case ModoRelatorio::Geral:
        return bd.OpenRecordset(sqlDoAcervo + porAutores, tipo);
    case ModoRelatorio::Tipo:
        return bd.OpenRecordset(sqlDoAcervo + " WHERE Verbetario.Tipo = ?" + porAutores, tipo, {p.tipo});
    case ModoRelatorio::Projeto:
        return bd.OpenRecordset(sqlDoProjeto + porAutores, tipo, {p.projeto});
    default:
        return bd.OpenRecordset(sqlDoProjeto + " AND Verbetario.Tipo = ?" + porAutores, tipo,
                                {p.projeto, p.tipo});
    }
}

// One citation as it stands in the report: a rich one flows inline, without its own paragraph mark. False
// (nothing appended) when there is none to show.
bool AcrescentaEntrada(QString& documento, const QString& normPers) {
    if (normPers.isEmpty()) return false;
    // The space goes before every entry, and inicio marks where the entry itself starts.
    documento += u' ';
    const qsizetype inicio = documento.size();
    if (!rtf::IsRtf(normPers)) {
        AcrescentaTextoRtf(documento, normPers);
        return true;
    }
    if (AcrescentaDocumento(documento, normPers, false)) {
        // The nested document's closing paragraph mark is cut from inicio on, so the entry flows
        // inline.
        CorteParFinalEm(documento, inicio);
        return true;
    }
    // Truncating at inicio - 1 drops the space as well, leaving documento exactly as it was before
    // the call.
    documento.truncate(inicio - 1);
    return false;
}

} // namespace

bool ModoDeListaNormPers(ModoRelatorio modo) {
    // This check depends on the enum order: every mode from "Lista" through "TipoProjeto" counts.
    return modo >= ModoRelatorio::Lista && modo <= ModoRelatorio::TipoProjeto;
}

QString MontaListaNormPers(jet::Database& bd, const PedidoListaNormPers& pedido) {
    jet::Recordset rs = Linhas(bd, pedido);
    const int coluna = rs.ColumnIndex(QStringLiteral("NormPers"));
    // A "Lista" query comes from the caller and may lack the column; the report cannot be built
    // without it.
    if (coluna < 0) throw ErroCitacao(QStringLiteral("A consulta da lista não traz a coluna \"NormPers\"."));
    QString documento = InicioRtf;
    // The heading needs a row, because the project title is read from the first row's jTitulo. The
    // title is uppercased and escaped.
    if (pedido.modo == ModoRelatorio::Projeto && !rs.Eof()) {
        documento += QLatin1String("REFER\\'caNCIAS RELACIONADAS AO PROJETO: \\b ");
        AcrescentaTextoRtf(documento, rs.Value(QStringLiteral("jTitulo")).toString().toUpper());
        documento += QLatin1String(" \\b0 \\par \\par ");
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        // An entry that adds nothing gets no paragraph marks, so it leaves no blank gap.
        if (AcrescentaEntrada(documento, rs.Value(coluna).toString()))
            documento += QLatin1String("\\par \\par \r\n");
    }
    // The closing brace ends the group the document began with in InicioRtf.
    documento += QLatin1String("} ");
    return documento;
}
