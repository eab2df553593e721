#pragma once
// A database file read as a source of rows, never written: an SQLite file of this program or a Jet file
// (".mdb"/".kwz" of the Windows program, Jet 3 or Jet 4, read through libmdb), told apart by its header.
// Conversion and import copy from it; it gives the user tables, their fields by position with their
// kinds, and their rows read forward in storage order, Null kept apart from "".

#include "platform/jet/jet.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

namespace jet {

enum class SourceFormat { SQLite, Jet3, Jet4 };

struct SourceField {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // Text: characters; other kinds: bytes of storage
    bool autoNumber = false; // the table's AutoNumber key
};

// The rows of one table, forward only. Values: QString for Text and Memo, int for Byte, Integer and Long,
// double for Single, Double and Currency, QDateTime for Date, bool for Yes/No, QByteArray for binary and
// OLE values, a null QVariant for Null. A file found damaged while reading is a JetError.
class SourceRows {
public:
    virtual ~SourceRows();
    virtual bool Next(QVariantList& row) = 0;
};

class SourceDatabase {
public:
    // Opens the file for reading; a missing file, a file of another kind, a damaged or truncated one, or an
    // unsupported version is a JetError whose description names the file.
    static std::unique_ptr<SourceDatabase> Open(const QString& path);
    virtual ~SourceDatabase();

    virtual SourceFormat Format() const = 0;
    const QString& Path() const { return path_; }
    virtual QStringList TableNames() = 0; // user tables, in the file's order
    virtual QStringList QueryNames() = 0; // stored queries (SQLite: views)
    // The name as the file spells it, looked up without regard to case; "" when there is none.
    QString TableName(const QString& name);
    bool HasTableOrQuery(const QString& name);
    // JetError InputTableNotFound for an unknown table.
    virtual std::vector<SourceField> Fields(const QString& table) = 0;
    // The rows; the object must not outlive the database.
    virtual std::unique_ptr<SourceRows> Rows(const QString& table) = 0;
    // How many rows the table holds (for a Jet file: as its definition says), for progress.
    virtual qint64 RowCount(const QString& table) = 0;

protected:
    explicit SourceDatabase(const QString& path) : path_(path) {}

private:
    QString path_;
};

// Jet files are read by the helper program "quirelda-jet" (by default beside the running program), which
// is ended when it sends nothing for the time limit (by default 10 s): the file is then damaged.
void SetJetReader(const QString& program);
void SetJetReaderTimeLimit(int milliseconds);

// The kind of a file by its first bytes: "SQLite format 3", or "Standard Jet DB" / "Standard ACE DB" at
// byte 4. Nothing when it is neither (or cannot be read).
std::optional<SourceFormat> SourceFormatOf(const QString& path);

namespace detail {
std::unique_ptr<SourceDatabase> OpenSqliteSource(const QString& path);
std::unique_ptr<SourceDatabase> OpenJetSource(const QString& path);
} // namespace detail

} // namespace jet
