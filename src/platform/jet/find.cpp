// A criterion such as "Verbetario=" & id or "Estilo = 'x' AND Tipo = 2" runs as
//   WITH r("Estilo", "Tipo") AS (SELECT ?1 COLLATE PTBR, ?2) SELECT 1 FROM r WHERE (criterion)
// with each row's values bound: only the columns the criterion names, text ones compared as Jet does.

#include "find.h"

#include "rewriter.h"
#include "tokenizer.h"

#include <algorithm>

namespace jet::detail {

Finder::Finder(Connection& c, const QString& criteria, const std::vector<ColumnMeta>& columns)
    : criteria_(criteria) {
    QStringList names;
    for (const ColumnMeta& m : columns)
        names << m.info.name;
    QSet<int> used;
    const QString condition = TranslateCriteria(criteria, names, &used);
    used_.assign(used.begin(), used.end());
    std::sort(used_.begin(), used_.end());
    QStringList declared, values;
    for (size_t i = 0; i < used_.size(); ++i) {
        const ColumnMeta& m = columns[used_[i]];
        declared << Bracketed(m.info.name);
        const bool text = m.info.type == FieldType::Text || m.info.type == FieldType::Memo;
        values << QString("?%1%2").arg(i + 1).arg(text ? QString(" COLLATE ") + CollationName : QString());
    }
    if (used_.empty()) {
        declared << "[_]";
        values << "NULL";
    }
    const QString sql = QString("WITH r(%1) AS (SELECT %2) SELECT 1 FROM r WHERE (%3)")
                            .arg(declared.join(", "), values.join(", "), condition);
    try {
        stmt_ = Prepare(c.db(), sql);
    } catch (const JetError& e) {
        if (e.Number() != err::TooFewParameters) throw;
        const QString message = QString::fromUtf8(sqlite3_errmsg(c.db()));
        throw Error(err::UnknownName, message.section(':', 1).trimmed());
    }
}

bool Finder::Matches(const RawRow& row) {
    sqlite3_reset(stmt_);
    for (size_t i = 0; i < used_.size(); ++i)
        BindRaw(stmt_, int(i) + 1, row, used_[i]);
    return Step(stmt_);
}

} // namespace jet::detail
