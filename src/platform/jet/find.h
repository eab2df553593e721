#pragma once
// The criteria of FindFirst & co., evaluated by SQLite over one row at a time, so that comparisons,
// Like and Null behave exactly as in a WHERE clause.

#include "connection.h"
#include "values.h"

#include <vector>

namespace jet::detail {

class Finder {
public:
    // JetError UnknownName when the criteria name no field of the record set.
    Finder(Connection& c, const QString& criteria, const std::vector<ColumnMeta>& columns);
    const QString& criteria() const { return criteria_; }
    bool Matches(const RawRow& row);

private:
    QString criteria_;
    Stmt stmt_;
    std::vector<int> used_; // the record set's columns the criteria read, bound in this order
};

} // namespace jet::detail
