#pragma once
// Jet SQL to SQLite SQL.

#include "schema.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace jet::detail {

// A whole statement; with a schema, qualifiers that reach a table through a view of the FROM are
// mapped to the view's columns.
QString TranslateStatement(const QString& jetSql, Schema* schema);

// A criterion of FindFirst & co. over a record set's columns: a qualifier before one of the columns is
// dropped, and the columns the criterion reads are returned in used (indexes into columns).
QString TranslateCriteria(const QString& jetCriteria, const QStringList& columns, QSet<int>* used);

} // namespace jet::detail
