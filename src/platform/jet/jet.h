#pragma once
// The program's database engine: a DAO-shaped interface over SQLite files that accepts Jet SQL.
// Values are QVariants; a null QVariant is Jet's Null.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

struct sqlite3;

namespace jet {

// Jet-style error: Number as Jet numbers its errors, Description in Portuguese for the message boxes.
class JetError : public std::runtime_error {
public:
    JetError(int number, const QString& description);
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

// Jet's error numbers the program and its tests rely on.
namespace err {
constexpr int FileNotFound = 3024;     // arquivo não encontrado
constexpr int NotADatabase = 3343;     // formato de banco de dados não reconhecido
constexpr int CannotOpen = 3049;       // não é possível abrir (arquivo danificado)
constexpr int FileInUse = 3045;        // arquivo já em uso / bloqueado
constexpr int ReadOnlyDatabase = 3051; // somente leitura
constexpr int DatabaseExists = 3204;   // o banco de dados de destino já existe
constexpr int DiskFull = 3026;         // espaço insuficiente em disco
constexpr int NoCurrentRecord = 3021;
constexpr int UpdateWithoutEdit = 3020;
constexpr int NotUpdatable = 3027;
constexpr int RecordDeleted = 3167;
constexpr int DuplicateKey = 3022;
constexpr int RelatedRecordRequired = 3201; // a key between tables names a row that is not there
constexpr int FieldTooSmall = 3163;
constexpr int TypeConversion = 3421;
constexpr int RequiredValue = 3314;
constexpr int ItemNotFound = 3265;
constexpr int InputTableNotFound = 3078;
constexpr int TooFewParameters = 3061;
constexpr int SyntaxError = 3075;
constexpr int BadPattern = 3075; // padrão Like inválido (colchete sem par)
constexpr int Locked = 3260;
constexpr int DiskIO = 3043;            // erro de disco ou de rede
constexpr int NumericOverflow = 3349;   // estouro de campo numérico
constexpr int FieldNotUpdatable = 3164; // AutoNumeração ou coluna de outra tabela
constexpr int InvalidOperation = 3219;  // operação inválida (voltar num conjunto só para a frente)
constexpr int InvalidBookmark = 3159;
constexpr int InvalidArgument = 3001;
constexpr int ObjectClosed = 3420;  // objeto inválido ou não mais definido
constexpr int NoTransaction = 3034; // CommitTrans/Rollback sem BeginTrans
constexpr int CannotExecuteSelect = 3065;
constexpr int UnknownName = 3070; // nome de campo desconhecido num critério de busca
constexpr int Unexpected = 3000;  // falha do mecanismo sem número próprio
} // namespace err

enum class RecordsetType { Table = 1, Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };

// DAO field types, by declared column type: VARCHAR(n) Text, LONGTEXT Memo, SMALLINT Integer,
// INTEGER Long, DATETIME Date, REAL Double, BOOLEAN Boolean. The others come only from Jet files read
// through a source database (source.h).
enum class FieldType {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Guid = 15
};

enum class EditMode { None = 0, InProgress = 1, Add = 2 };

class Recordset;

// One field of the current row; reads and writes go through the Recordset object it came from, which
// must outlive it.
class Field {
public:
    QString Name() const;
    FieldType Type() const;
    int Size() const; // Text: the declared size; other types: the storage size Jet reports
    QVariant Value() const;
    void SetValue(const QVariant& v); // only between AddNew/Edit and Update
    Field& operator=(const QVariant& v) {
        SetValue(v);
        return *this;
    }
    operator QVariant() const { return Value(); }

private:
    friend class Recordset;
    Field(Recordset* rs, int index) : rs_(rs), index_(index) {}
    Recordset* rs_;
    int index_;
};

struct ColumnInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 255;
    bool writable = false; // the column can be written through this record set
};

class RecordsetImpl;

// A record set. Table and Dynaset are keysets (row identities first, values fetched in pages) and can be
// edited; Snapshot and ForwardOnly read. A row's identity is the rowid of the base table, or the column
// "ID" when the base is a view (edited through its INSTEAD OF triggers); statements that cannot be
// edited (DISTINCT, GROUP BY, UNION, an outer join's empty side) open as snapshots whatever the kind.
// Copies share the same record set.
class Recordset {
public:
    Recordset() = default;

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    int RecordCount() const;      // exact
    int AbsolutePosition() const; // -1 when there is no current row
    void SetAbsolutePosition(int pos);

    int FieldCount() const;
    Field Fields(int index);
    Field Fields(const QString& name); // case-insensitive; JetError ItemNotFound when absent
    Field operator[](const QString& name) { return Fields(name); }
    QVariant Value(int index) const;
    QVariant Value(const QString& name) const;
    // A field of the row at an absolute position, read without moving the current row or abandoning a
    // pending edit; the row being edited answers from its edit buffer (a row being added is at no
    // position yet). JetError InvalidArgument for a position out of range, RecordDeleted for a row
    // deleted since it was read; a forward-only record set reads its current row only (InvalidOperation).
    QVariant ValueAt(int position, int index) const;
    // The current row's value as the UTF-8 text it is stored as, without a copy: valid until the next move
    // (a forward-only set reads it straight from the engine). False, with nothing read, for a value Value
    // gives otherwise (Null, a number, a blob, a date field's value, a field being edited).
    bool TextUtf8(int index, QByteArrayView* text) const;
    const std::vector<ColumnInfo>& Columns() const;
    int ColumnIndex(const QString& name) const; // -1 when absent

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    EditMode Mode() const;
    bool Updatable() const;

    QByteArray Bookmark() const;
    void SetBookmark(const QByteArray& bm);
    QByteArray LastModified() const;

    // Criteria are Jet expressions over the record set's fields ("Estilo = 'x' AND Tipo = 2"; a qualifier
    // before a field is allowed). Without a match NoMatch() is true and the current row stays.
    void FindFirst(const QString& criteria);
    void FindNext(const QString& criteria);
    void FindPrevious(const QString& criteria);
    void FindLast(const QString& criteria);
    bool NoMatch() const;

    void Requery();
    void Close();
    bool IsOpen() const; // false once any copy closed it
    RecordsetType Type() const;
    QString Source() const;

private:
    friend class Database;
    friend class Field;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {}
    RecordsetImpl& impl() const;
    std::shared_ptr<RecordsetImpl> impl_;
};

struct FieldDef {
    QString name;
    FieldType type;
    int size;
};

namespace detail {
class Connection;
}

// An open database file. Copies share the connection; every Database opened on the same file
// (by canonical path) shares one SQLite connection for the whole process.
class Database {
public:
    Database() = default;

    Recordset OpenRecordset(const QString& source, RecordsetType type = RecordsetType::Dynaset,
                            const QVariantList& params = {});
    // The rows first .. first + count - 1 of a statement or table, in its order, read forward only; the
    // statement runs anew for each such slice, so nothing stays open between the pages of a long list.
    Recordset OpenRows(const QString& source, int first, int count, const QVariantList& params = {});
    // Runs an action query; returns the number of rows it affected.
    int Execute(const QString& sql, const QVariantList& params = {});
    std::vector<FieldDef> TableFields(const QString& table) const; // JetError InputTableNotFound
    QStringList TableNames() const;
    // The table's next AutoNumber (never one it gave before) becomes at least above; nothing is written
    // when it already is, or when the table has no AutoNumber.
    void ReserveAutoNumbers(const QString& table, qint64 above);
    void Close(); // record sets opened through it keep the file open until they are closed too
    bool IsOpen() const { return conn_ != nullptr; }
    QString Name() const; // the path it was opened with
    // Names the data as they are now: it differs after any write through this connection, any commit by
    // another one, and on another opening of the file. Lists filled from the file use it to tell whether
    // their rows still stand.
    QByteArray DataStamp() const;

    // A deterministic SQL function of one text for the statements on this file (Null in, Null out),
    // registered on its shared connection. A connection that has a function of that name already keeps
    // it, so callers may register before every use. It takes and gives UTF-8, as SQLite keeps text; what
    // it gives is copied before the next call.
    using TextFunction = std::string_view (*)(std::string_view utf8);
    void RegisterTextFunction(const QString& name, TextFunction function);

private:
    friend class DBEngine;
    friend class Appender;
    Database(std::shared_ptr<detail::Connection> c, const QString& path) : conn_(std::move(c)), path_(path) {}
    detail::Connection& conn() const;
    std::shared_ptr<detail::Connection> conn_;
    QString path_;
};

// The engine: opening and compacting files, workspace transactions.
class DBEngine {
public:
    // Never creates a file: a missing file, a file that is not a database or cannot be read is a JetError.
    // A file the process holds open already is shared as it was first opened, whatever readOnly says; a
    // file without write permission opens read-only, and writes to it fail with ReadOnlyDatabase.
    static Database OpenDatabase(const QString& path, bool readOnly = false);
    // Writes a compacted copy of src to dst; dst must not exist.
    static void CompactDatabase(const QString& src, const QString& dst);
    // Transactions of the workspace: they span every open database.
    static void BeginTrans();
    static void CommitTrans();
    static void Rollback();
    // Whether the process holds the file open (compared by identity, not by name).
    static bool IsOpen(const QString& path);

    // Kept for the start-up's sake; they have no effect on SQLite files.
    static void SetSystemDB(const QString& file);
    static QString SystemDB();
    static void SetDefaultType(int type);
    static int DefaultType();
};

// Quotes a text for a statement that must stay a text: 'O''Brien'. Values otherwise go in as parameters.
QString Quoted(const QString& text);

// The name of Jet's text comparison as a SQLite collation. The template declares its text columns and
// indexes with it; a tool that lacks it still reads every table and refuses any statement that would
// compare with it, so it cannot write an index out of order (the loadable extension "ptbr" beside the
// program gives it to the sqlite3 shell).
inline constexpr char CollationName[] = "PTBR";

// Registers the collation, like() and the Jet functions on a raw SQLite connection; every connection of
// the engine, the template builder, the collection generator and the extension use it, so indexes and
// queries agree.
void RegisterFunctions(sqlite3* db);

// The version of the collation's rules (ICU's collator version). Every file records the version its text
// indexes were built with (the header's user_version); a file opened for writing under other rules has
// them rebuilt first.
qint32 CollationVersion();

// Jet's text comparison (case-insensitive, accent-sensitive, Portuguese order); lists sort with it.
int CompareText(const QString& a, const QString& b);

// Jet's Like on one value: patterns with * ? # [abc] [a-z] [!...]; JetError on an unbalanced "[".
bool Like(const QString& value, const QString& pattern);

// The Jet SQL rewriter, exposed for tests and tools: the SQLite text the engine runs for a Jet statement.
QString TranslateSql(const QString& jetSql, sqlite3* db = nullptr);

} // namespace jet
