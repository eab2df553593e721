#pragma once
// Bulk appends to one table through one prepared statement, with the checks of a field assignment (a text
// longer than its field, a number out of range): the copies between databases, where a record set's
// AddNew and Update for every row would prepare a statement per row.

#include "platform/jet/jet.h"

#include <QByteArrayView>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace jet {

class Appender {
public:
    // The columns written, by name as the table has them; JetError ItemNotFound for an unknown one.
    Appender(Database& db, const QString& table, const QStringList& columns);
    ~Appender();
    Appender(Appender&&) noexcept;
    Appender& operator=(Appender&&) noexcept;

    // Appends one row (values in the order of the columns, a null QVariant for Null) and returns its
    // rowid, which is the AutoNumber of a table that has one.
    qint64 Append(const QVariantList& values);
    // The same, a value at a time: Set and SetText for the columns that have one, then Insert; a column
    // not set since the last Insert is Null. SetText takes a text as UTF-8 with the checks Append makes of
    // a QString, and binds the bytes themselves: they must stay until Insert.
    void Set(int column, const QVariant& value);
    void SetText(int column, QByteArrayView utf8);
    qint64 Insert();
    const std::vector<ColumnInfo>& Columns() const;

    // For a bulk append inside a transaction: drops the table's indexes that do not enforce uniqueness,
    // so that the rows go in without keeping them up to date one row at a time; RebuildIndexes makes them
    // again from their own definitions, as one sort each, and must come before the commit (a rollback
    // brings them back with the rest). Outside a transaction nothing is dropped.
    void DeferIndexes();
    void RebuildIndexes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace jet
