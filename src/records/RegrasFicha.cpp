/*
 * Builds the reference editor's record sources and applies its record rules through the jet layer.
 * Destino decides the fate of the shown reference from its title and authors. AcrescentaFicha and
 * NormalizaFontesDaFicha write inside a jet::EditScope that is committed only as their last write
 * step. ExcluiFichaAtual first cancels any pending edit. LeEmprestimo reads the newest open loan
 * from a snapshot.
 */
#include "records/RegrasFicha.h"

#include "platform/jet/guards.h"
#include "platform/jet/jet.h"
#include "records/Numeracao.h"
#include "records/TextoDaFicha.h"

QString SqlFichasDoTipo(int tipo) {
    return "SELECT Verbetario.* FROM Verbetario WHERE [Tipo]=" + QString::number(tipo);
}

QString SqlFichaPorId(qint32 id) {
    return "SELECT Verbetario.* FROM Verbetario WHERE [ID]=" + QString::number(id);
}

// Without a current record the result is always Salvar. Example: a title "" with authors "Silva"
// gives FaltaTitulo, and a title "" with authors "" gives Descartar.
DestinoDaFicha Destino(const QString& titulo, const QString& autores, bool registroAtual) {
    if (!registroAtual || !titulo.isEmpty()) return DestinoDaFicha::Salvar;
    return autores.isEmpty() ? DestinoDaFicha::Descartar : DestinoDaFicha::FaltaTitulo;
}

FichaNova AcrescentaFicha(jet::Database& bd, jet::Recordset& rs, int tipo) {
    // The number is taken before AddNew starts the pending row.
    const qint32 numero = ProximoNumero(bd);
    jet::EditScope novo(rs, jet::EditScope::AddNew);
    rs.Fields("Tipo").SetValue(tipo);
    rs.Fields("Numero").SetValue(numero);
    novo.Commit();
    // After Commit the bookmark moves to LastModified, so the new row becomes current and its
    // stored ID can be read.
    rs.SetBookmark(rs.LastModified());
    return {rs.Value("ID").toInt(), numero};
}

bool ExcluiFichaAtual(jet::Recordset& rs) {
    // The mode is read before CancelUpdate resets it. An Add had stored nothing, and a negative
    // AbsolutePosition means there is no current row, so both return false without deleting.
    const jet::EditMode modo = rs.Mode();
    if (modo != jet::EditMode::None) rs.CancelUpdate();
    if (modo == jet::EditMode::Add || rs.AbsolutePosition() < 0) return false;
    rs.Delete();
    return true;
}

bool NormalizaFontesDaFicha(jet::Recordset& rs) {
    struct Coluna {
        const char* nome;
        QVariant valor;
    };
    // Each valor stays Null unless its column changed, so the write below touches only the changed
    // columns.
    Coluna colunas[] = {{"TituloRTF", {}}, {"NormPers", {}}, {"Resumo", {}}};
    bool muda = false;
    for (Coluna& c : colunas) {
        const QVariant antes = rs.Value(c.nome);
        if (antes.isNull()) continue;
        const QString depois = NormalizaFonte(antes.toString());
        if (depois != antes.toString()) {
            c.valor = depois;
            muda = true;
        }
    }
    // No edit is opened when nothing changed, so an unchanged record stays as it was.
    if (!muda) return false;
    jet::EditScope edicao(rs);
    for (const Coluna& c : colunas)
        if (!c.valor.isNull()) rs.Fields(c.nome).SetValue(c.valor);
    edicao.Commit();
    return true;
}

EstadoEmprestimo LeEmprestimo(jet::Database& bd, qint32 referencia) {
    jet::Recordset rs =
        bd.OpenRecordset("SELECT TOP 1 Nome FROM Emprestimo WHERE IDref = ? AND Devolvido = 'Não' "
                         "ORDER BY Data1 DESC",
                         jet::RecordsetType::Snapshot, {referencia});
    // With no open loan the default state is returned: not lent, with an empty name.
    if (rs.Eof()) return {};
    return {true, rs.Value(0).toString()};
}
