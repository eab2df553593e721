/*
 * Builds the keyword queries and adds or removes rows of Palavras_Chave. Each change is announced
 * through Aviso() only when a row was actually added or deleted.
 */
#include "records/PalavrasChave.h"

#include "common/Avisos.h"
#include "platform/jet/jet.h"

// The reference is written into the SQL as a formatted integer, so only digits and a sign can
// reach the query text.
QString SqlPalavrasDaFicha(qint32 referencia) {
    return "Select * from Palavras_Chave WHERE Verbetario= " + QString::number(referencia) +
           " ORDER BY [Palavras-Chave]";
}

bool VinculaPalavraChave(jet::Database& bd, qint32 referencia, const QString& palavra) {
    if (palavra.isEmpty()) return false;
    // The column compares as the engine does: without regard to case, with regard to accents.
    jet::Recordset existe = bd.OpenRecordset("SELECT Verbetario FROM Palavras_Chave WHERE Verbetario = ? AND "
                                             "[Palavras-Chave] = ?",
                                             jet::RecordsetType::Snapshot, {referencia, palavra});
    // A row already there returns false with no insert and no announcement.
    if (!existe.Eof()) return false;
    bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, ?)",
               {referencia, palavra});
    Aviso().PalavrasChaveMudaram();
    return true;
}

bool DesvinculaPalavraChave(jet::Recordset& rs, const QByteArray& item) {
    if (item.isEmpty()) return false;
    // The bookmark moves the record set onto the item's row, which Delete then removes.
    rs.SetBookmark(item);
    rs.Delete();
    Aviso().PalavrasChaveMudaram();
    return true;
}
