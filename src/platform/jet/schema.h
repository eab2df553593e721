#pragma once
// What the engine needs to know of a database's tables and views, read once from sqlite_master.

#include <sqlite3.h>

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace jet::detail {

// A view's columns by the base columns they show: a select item "T.c AS alias" maps (T, c) to alias, and
// an equality "A.x = T.c" of its joins maps (A, x) to alias too, since both hold the same value.
struct ViewInfo {
    QString name;
    QSet<QString> tables;            // tables the view reads (lower case)
    QHash<QString, QString> columns; // "table.column" (lower case) -> the view's column
    QHash<QString, QString> origins; // the view's column (lower case) -> the "table.column" it shows
    QString Column(const QString& table, const QString& column) const {
        return columns.value(table.toLower() + "." + column.toLower());
    }
};

class Schema {
public:
    explicit Schema(sqlite3* db) : db_(db) {}

    enum class Kind { None, Table, View };
    Kind KindOf(const QString& name);
    QString StoredName(const QString& name); // the name as the database spells it
    const ViewInfo* View(const QString& name);
    QStringList Names(); // tables and views, in the database's order
    void Forget() {      // after a statement changed the schema
        loaded_ = false;
        objects_.clear();
        order_.clear();
    }

private:
    struct Object {
        QString name;
        Kind kind;
        QString sql;
        std::optional<ViewInfo> view;
    };
    void Load();
    sqlite3* db_;
    bool loaded_ = false;
    QHash<QString, Object> objects_; // by lower-case name
    QStringList order_;
};

} // namespace jet::detail
