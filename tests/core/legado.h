#pragma once
// Fixtures of the conversion and import tests: SQLite databases of the older layouts built in the test,
// and reading the references of a converted or imported database in number order.

#include "support/fixtures.h"

#include "platform/jet/jet.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace teste {

// An SQLite main database whose Verbetario has `campos` fields (15 and 17: the earlier layouts; 24 the
// current one; any other count: the 15-field fields and as many "ExtraN" as needed), with `referencias`
// references titled "Título 1", "Título 2"..., each with two keywords, a project with links to the first
// two, and a loan of the first reference and one of a reference that is not there.
QString BancoAntigo(const PastaTemporaria& pasta, const QString& nome, int campos, int referencias = 3);

// Every reference, in Numero order, as field name -> value.
std::vector<QVariantMap> Referencias(jet::Database& bd);
// The keywords of the reference of that Numero, in table order.
QStringList PalavrasDe(jet::Database& bd, int numero);
QByteArray Conteudo(const QString& caminho);
// The files of the folder (names only), to see that nothing was left behind.
QStringList Arquivos(const PastaTemporaria& pasta);

} // namespace teste
