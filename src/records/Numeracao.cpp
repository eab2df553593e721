/*
 * Reads the range of reference numbers and checks whether a number is taken, using queries on
 * Verbetario; the highest and next numbers build on LeFaixaNumeros.
 */
#include "records/Numeracao.h"

#include "platform/jet/jet.h"

#include <limits>

FaixaNumeros LeFaixaNumeros(jet::Database& bd) {
    // Each bound on its own: SQLite finds a lone MIN or MAX in the index, but scans every row for both.
    jet::Recordset rs = bd.OpenRecordset("SELECT (SELECT MIN(Numero) FROM Verbetario) AS Menor, "
                                         "(SELECT MAX(Numero) FROM Verbetario) AS Maior",
                                         jet::RecordsetType::Snapshot);
    FaixaNumeros f;
    // Maior is null only when no row has a number, since MIN and MAX of no values are null; then
    // Menor is null too and the range stays empty.
    if (!rs.Eof() && !rs.Value("Maior").isNull()) {
        f.vazia = false;
        f.menor = rs.Value("Menor").toInt();
        f.maior = rs.Value("Maior").toInt();
    }
    return f;
}

qint32 MaiorNumeroDaTabela(jet::Database& bd) {
    const FaixaNumeros faixa = LeFaixaNumeros(bd);
    return faixa.vazia ? 0 : faixa.maior;
}

qint32 ProximoNumero(jet::Database& bd) {
    const qint32 maior = MaiorNumeroDaTabela(bd);
    // Testing before adding keeps maior + 1 from overflowing qint32.
    if (maior == std::numeric_limits<qint32>::max())
        throw jet::JetError(
            jet::err::NumericOverflow,
            "Não há número livre para a nova referência: o maior número possível, 2147483647, "
            "já está em uso.");
    return maior + 1;
}

// Leaving out the reference's own ID lets it keep the number it already has without being reported
// as taken.
bool NumeroEmUso(jet::Database& bd, qint32 numero, qint32 id) {
    jet::Recordset rs = bd.OpenRecordset("SELECT ID FROM Verbetario WHERE Numero = ? AND ID <> ?",
                                         jet::RecordsetType::Snapshot, {numero, id});
    return !rs.Eof();
}
