#pragma once
// The keywords of a reference and the value lists of the editor's look-up boxes.

#include <QByteArray>
#include <QString>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// The record source of the reference's keyword rows, in alphabetical order.
QString SqlPalavrasDaFicha(qint32 referencia);

// Links the keyword to the reference unless the reference has it already, in any capitals ("ÉTICA" when
// "ética" is there); the text is compared and stored literally, quotes and pattern characters included.
// Returns whether a row was added (announced on the hub); an empty text adds nothing.
bool VinculaPalavraChave(jet::Database& bd, qint32 referencia, const QString& palavra);

// Deletes the keyword row a list item stands for (its bookmark in the record set of the reference's
// keywords), announced on the hub. Returns false, deleting nothing, for an empty bookmark (nothing
// selected).
bool DesvinculaPalavraChave(jet::Recordset& rs, const QByteArray& item);

// The look-up lists: every distinct value in use, in the engine's order.
inline const QString SqlListaPalavrasChave =
    QStringLiteral("SELECT DISTINCT Palavras_Chave.[Palavras-Chave] From Palavras_Chave ORDER BY "
                   "Palavras_Chave.[Palavras-Chave];");
inline const QString SqlListaIdiomas =
    QStringLiteral("SELECT DISTINCT Verbetario.[Idioma] From Verbetario ORDER BY Verbetario.[Idioma];");
inline const QString SqlListaLocais = QStringLiteral("SELECT DISTINCT Verbetario.[Local da Publicacao] From "
                                                     "Verbetario ORDER BY Verbetario.[Local da Publicacao];");
inline const QString SqlListaEditoras =
    QStringLiteral("SELECT DISTINCT Verbetario.[Editora/Revista/Jornal/Tese] From Verbetario ORDER BY "
                   "Verbetario.[Editora/Revista/Jornal/Tese];");
