/*
 * Reads from the Tipos and TipoXCampo tables through snapshot queries what belongs to a reference
 * type: its name and its fields in Posicao order, or the label and formatting of one column, which
 * becomes the hint. Formats that hint for display, and builds the SQL of the type list for one
 * macrotipo.
 */
#include "records/CamposDoTipo.h"

#include "platform/jet/jet.h"

QString SqlListaTiposDoMacrotipo(int macrotipo) {
    return "SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos WHERE macrotipo = " +
           QString::number(macrotipo) + " ORDER BY Tipos.Tipos";
}

TipoDaFicha LeTipoDaFicha(jet::Database& bd, int tipo) {
    TipoDaFicha t;
    jet::Recordset nome =
        bd.OpenRecordset("SELECT Tipos FROM Tipos WHERE numero = ?", jet::RecordsetType::Snapshot, {tipo});
    // If Tipos has no row for the number, nome stays unset, but the field list is still read.
    if (!nome.Eof()) t.nome = nome.Value(0).toString();
    jet::Recordset rs = bd.OpenRecordset("SELECT coluna, [Nome do Campo] FROM TipoXCampo WHERE Tipo = ? "
                                         "ORDER BY Posicao",
                                         jet::RecordsetType::Snapshot, {tipo});
    for (; !rs.Eof(); rs.MoveNext())
        t.campos.push_back({rs.Value(0).toString(), rs.Value(1).toString()});
    return t;
}

std::optional<DicaDoCampo> LeDicaDoCampo(jet::Database& bd, int tipo, const QString& coluna) {
    jet::Recordset rs = bd.OpenRecordset("SELECT [Nome do Campo], formatacao FROM TipoXCampo "
                                         "WHERE Tipo = ? AND coluna = ? ORDER BY Posicao",
                                         jet::RecordsetType::Snapshot, {tipo, coluna});
    // If several rows match, the first one in Posicao order is used.
    if (rs.Eof()) return std::nullopt;
    return DicaDoCampo{rs.Value(0).toString(), rs.Value(1).toString()};
}

QString TextoDaDica(const DicaDoCampo& dica) {
    return dica.dica.isEmpty() ? dica.nome + ":" : dica.nome + ":\r\n" + dica.dica;
}
