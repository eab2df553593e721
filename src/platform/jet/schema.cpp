/*
 * Reads the names, kinds and SQL of the database's tables and views from sqlite_master on first
 * use and keeps them by lower-case name, with a separate list in the catalogue's own order. A
 * view's SQL is parsed into a ViewInfo only when that view is first asked for, and the result is
 * kept in its entry. Forget empties both collections, so the next query reads the catalogue again.
 */
#include "schema.h"

#include "internal.h"
#include "statement.h"

namespace jet::detail {

namespace {

// "T . c" at position i (T and c names): the qualifier and the column.
bool Qualified(const std::vector<Token>& t, size_t i, size_t end, QString* table, QString* column) {
    // Three tokens must fit before end: with end = i + 3, "a . b" at i passes, while "a ." at the
    // end fails.
    if (i + 2 >= end) return false;
    const auto name = [](const Token& k) { return k.kind == TokKind::Word || k.kind == TokKind::Quoted; };
    if (!name(t[i]) || !t[i + 1].Is(".") || !name(t[i + 2])) return false;
    *table = t[i].Name();
    *column = t[i + 2].Name();
    return true;
}

ViewInfo ParseView(const QString& name, const QString& sql) {
    ViewInfo v;
    v.name = name;
    const std::vector<Token> t = Tokenize(sql, Dialect::Sqlite);
    // Only the first SELECT is analyzed; SQL without one leaves the view with no tables or
    // columns.
    size_t select = npos;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].Is("select")) {
            select = i;
            break;
        }
    if (select == npos) return v;
    const SelectShape s = AnalyzeSelect(t, select);
    QHash<QString, QString> aliases; // alias or name -> table
    for (const Source& src : s.sources) {
        v.tables.insert(src.name.toLower());
        aliases.insert(src.Reference().toLower(), src.name.toLower());
    }
    // A qualifier is resolved through the FROM's aliases; an unknown one is kept, lower-cased:
    // with "FROM Autores a", "a.Nome" becomes "autores.nome".
    const auto key = [&](const QString& table, const QString& column) {
        return aliases.value(table.toLower(), table.toLower()) + "." + column.toLower();
    };
    for (const Range& item : s.itemList) {
        QString table, column;
        // Only four item shapes count: "T.c" (the view column is c), "T.c AS x", "T.c x"; anything
        // longer is an expression and is skipped.
        if (item.end - item.begin < 3 || !Qualified(t, item.begin, item.end, &table, &column)) continue;
        const size_t after = item.begin + 3;
        QString alias;
        if (after == item.end)
            alias = column;
        else if (after + 2 == item.end && t[after].Is("as"))
            alias = t[after + 1].Name();
        else if (after + 1 == item.end)
            alias = t[after].Name();
        else
            continue; // an expression, not a column
        v.columns.insert(key(table, column), alias);
        v.origins.insert(alias.toLower(), key(table, column));
    }
    // Equalities of the joins: the other side of a shown column is the same column.
    for (size_t i = s.from.begin; i < s.from.end; ++i) {
        // The left side must be exactly the three tokens before "="; i < 3 keeps i - 3 from
        // wrapping below zero.
        if (!t[i].Is("=") || i < 3) continue;
        QString lt, lc, rt, rc;
        if (!Qualified(t, i - 3, s.from.end, &lt, &lc) || !Qualified(t, i + 1, s.from.end, &rt, &rc))
            continue;
        const QString l = key(lt, lc), r = key(rt, rc);
        // A mapping is only added, never replaced, in one pass in FROM order, so "A.x = B.y" links
        // B.y only when A.x was already shown or linked by an earlier equality.
        if (v.columns.contains(l) && !v.columns.contains(r))
            v.columns.insert(r, v.columns.value(l));
        else if (v.columns.contains(r) && !v.columns.contains(l))
            v.columns.insert(l, v.columns.value(r));
    }
    return v;
}

} // namespace

void Schema::Load() {
    if (loaded_) return;
    // Names beginning with sqlite_ are left out, and rowid order gives Names() the catalogue's row
    // order.
    Stmt s = Prepare(db_, QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', "
                                         "'view') AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    while (Step(s)) {
        Object o;
        o.kind = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "view" ? Kind::View
                                                                                                : Kind::Table;
        o.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        o.sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        order_.push_back(o.name);
        objects_.insert(o.name.toLower(), o);
    }
    loaded_ = true;
}

Schema::Kind Schema::KindOf(const QString& name) {
    Load();
    const auto it = objects_.constFind(name.toLower());
    return it == objects_.constEnd() ? Kind::None : it->kind;
}

QString Schema::StoredName(const QString& name) {
    Load();
    // An unknown name yields a default Object, so the result is an empty string.
    return objects_.value(name.toLower()).name;
}

const ViewInfo* Schema::View(const QString& name) {
    Load();
    const auto it = objects_.find(name.toLower());
    if (it == objects_.end() || it->kind != Kind::View) return nullptr;
    // The returned pointer points into objects_, so it lasts only until Forget clears them.
    if (!it->view) it->view = ParseView(it->name, it->sql);
    return &*it->view;
}

QStringList Schema::Names() {
    Load();
    return order_;
}

} // namespace jet::detail
