#pragma once
// Reading the template databases and generated collections in tests: rows of a query, and the check that a
// stored rich-text value has the writer's shape, which the citation formatter and the editors rely on.

#include "sqlite.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace teste {

// Every row of a query, each column as text (Null as an empty text).
std::vector<QStringList> Linhas(colecao::Banco& bd, const char* sql);
// The first column of every row.
QStringList Coluna(colecao::Banco& bd, const char* sql);
QString Valor(colecao::Banco& bd, const char* sql);

// Empty when rtf is a document in the writer's shape, otherwise what is wrong with it.
QString ProblemaDeForma(const QString& rtf);

} // namespace teste
