// Jet's numbered errors with their Portuguese descriptions, and the mapping of SQLite's result codes
// onto them, so that every window shows the same kind of message whatever the engine underneath says.

#include "internal.h"

#include <QHash>

namespace jet {

// Keeps the number and the Portuguese text apart, and also hands the text to std::runtime_error,
// so what() shows the same description.
JetError::JetError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

namespace detail {

namespace {

// " '%1'" is left out when the error has no name to show.
const QHash<int, QString>& Descriptions() {
    // Keyed by the err numbers; a number missing here gets the Unexpected text in Describe, with
    // its '%1' filled or removed like any other.
    static const QHash<int, QString> table = {
        {err::Unexpected, "Erro do mecanismo de banco de dados: '%1'."},
        {err::InvalidArgument, "Argumento inválido."},
        {err::UpdateWithoutEdit, "Update ou CancelUpdate sem AddNew ou Edit."},
        {err::NoCurrentRecord, "Nenhum registro atual."},
        {err::DuplicateKey,
         "As alterações solicitadas na tabela não foram bem-sucedidas porque criariam valores "
         "duplicados no índice, chave primária ou relacionamento. Altere os dados do campo que "
         "contém dados duplicados e tente novamente."},
        {err::RelatedRecordRequired,
         "Não é possível adicionar ou alterar um registro porque é necessário um registro relacionado "
         "em outra tabela."},
        {err::FileNotFound, "Não foi possível encontrar o arquivo '%1'."},
        {err::DiskFull, "Não há espaço suficiente em disco."},
        {err::NotUpdatable, "Não é possível atualizar. O banco de dados ou objeto é somente leitura."},
        {err::NoTransaction, "Você tentou confirmar ou reverter uma transação sem antes iniciá-la."},
        {err::DiskIO, "Erro de disco ou de rede."},
        {err::FileInUse, "Não foi possível usar o arquivo '%1'; ele já está em uso."},
        {err::CannotOpen, "Não é possível abrir o banco de dados '%1'. Ele pode não ser um banco de dados "
                          "reconhecido pelo aplicativo ou o arquivo pode estar danificado."},
        {err::ReadOnlyDatabase, "O banco de dados '%1' é somente leitura: não é possível gravar nele."},
        {err::TooFewParameters, "Parâmetros insuficientes: o nome '%1' não é um campo da consulta."},
        {err::CannotExecuteSelect, "Não é possível executar uma consulta seleção."},
        {err::UnknownName,
         "O mecanismo de banco de dados não reconhece '%1' como um nome de campo ou expressão "
         "válido."},
        {err::SyntaxError, "Erro de sintaxe na expressão de consulta '%1'."},
        {err::InputTableNotFound,
         "O mecanismo de banco de dados não encontrou a tabela ou consulta de entrada "
         "'%1'. Verifique se ela existe e se o nome está digitado corretamente."},
        {err::InvalidBookmark, "Indicador inválido."},
        {err::FieldTooSmall,
         "O campo '%1' é pequeno demais para aceitar a quantidade de dados que você tentou "
         "adicionar. Tente inserir menos dados."},
        {err::FieldNotUpdatable, "O campo '%1' não pode ser atualizado."},
        {err::RecordDeleted, "O registro foi excluído."},
        {err::DatabaseExists, "O banco de dados '%1' já existe."},
        {err::InvalidOperation, "Operação inválida."},
        {err::Locked, "Não foi possível atualizar; o arquivo '%1' está bloqueado por outro usuário."},
        {err::ItemNotFound, "Item '%1' não encontrado nesta coleção."},
        {err::RequiredValue,
         "O campo '%1' não pode conter um valor nulo porque é obrigatório. Insira um valor "
         "neste campo."},
        {err::NotADatabase, "Formato de banco de dados '%1' não reconhecido."},
        {err::NumericOverflow, "Estouro de campo numérico no campo '%1'."},
        {err::ObjectClosed, "Objeto inválido ou não mais definido."},
        {err::TypeConversion, "Erro de conversão de tipo de dados no campo '%1'."},
    };
    return table;
}

// The error that one of the program's SQL functions raised. SQLite carries only a message out of a
// function, so the number is kept here until SqliteError sees the statement fail with exactly
// these UTF-8 bytes.
struct PendingFunctionError {
    bool set = false;
    int number = 0;
    QString description;
    QByteArray utf8;
};

// One per thread, so a function error raised on one thread is never claimed by a failing statement
// on another.
thread_local PendingFunctionError pending;

// "NOT NULL constraint failed: Emprestimo.IDref" names the column after the last dot.
QString NameAfter(const QString& message, const QString& marker) {
    // No marker gives an empty name, and Describe then drops the quoted name. For "NOT NULL
    // constraint failed: Emprestimo.IDref", the text after the marker is "Emprestimo.IDref" and
    // the last dot leaves "IDref".
    const int at = message.indexOf(marker);
    if (at < 0) return {};
    QString name = message.mid(at + marker.size()).trimmed();
    const int dot = name.lastIndexOf('.');
    return dot >= 0 ? name.mid(dot + 1) : name;
}

// Plain SQLITE_ERROR carries no detail in its code, so the English message is read. For "no such
// table: main.Projetos", section(':', 1) gives "main.Projetos" and section('.', -1) gives
// "Projetos"; a message matching none of these becomes Unexpected with the message as its
// argument.
JetError FromMessage(const QString& message) {
    if (message.startsWith("no such table:"))
        return Error(err::InputTableNotFound, message.section(':', 1).trimmed().section('.', -1));
    if (message.startsWith("no such column:"))
        return Error(err::TooFewParameters, message.section(':', 1).trimmed());
    if (message.contains("because it is a view") || message.contains("may not be modified"))
        return Error(err::NotUpdatable);
    if (message.contains("syntax error") || message.contains("incomplete input") ||
        message.contains("unrecognized token"))
        return Error(err::SyntaxError, message);
    return Error(err::Unexpected, message);
}

} // namespace

// Describe(err::FileNotFound, "") removes " '%1'" and gives "Não foi possível encontrar o
// arquivo."; with "a.mdb" it gives "... o arquivo 'a.mdb'.".
QString Describe(int number, const QString& arg) {
    QString text = Descriptions().value(number, Descriptions().value(err::Unexpected));
    if (arg.isEmpty()) return text.remove(" '%1'");
    return text.replace("%1", arg);
}

JetError Error(int number, const QString& arg) {
    return JetError(number, Describe(number, arg));
}

// With no handle, as when opening failed before one existed, the text comes from
// sqlite3_errstr(rc). A pending function error is cleared whether it matches or not, so a stale
// one cannot be taken for a later failure.
JetError SqliteError(sqlite3* db, int rc, const QString& context) {
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (pending.set) {
        pending.set = false;
        if (message.toUtf8() == pending.utf8) return JetError(pending.number, pending.description);
    }
    // The extended codes are checked before masking because every constraint failure shares the
    // primary SQLITE_CONSTRAINT. Other kinds, such as CHECK, fall through and end as Unexpected
    // with SQLite's message.
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return Error(err::DuplicateKey);
    case SQLITE_CONSTRAINT_NOTNULL:
        return Error(err::RequiredValue, NameAfter(message, "constraint failed:"));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return Error(err::RelatedRecordRequired);
    default:
        break;
    }
    // The low byte is the primary result code, so for example SQLITE_IOERR_READ and
    // SQLITE_BUSY_SNAPSHOT land on their primary cases here.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(err::Locked, context);
    case SQLITE_FULL:
        return Error(err::DiskFull);
    case SQLITE_READONLY:
        return Error(err::ReadOnlyDatabase, context);
    case SQLITE_NOTADB:
        return Error(err::NotADatabase, context);
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
        return Error(err::CannotOpen, context);
    case SQLITE_IOERR:
        return Error(err::DiskIO);
    case SQLITE_MISMATCH:
        return Error(err::TypeConversion);
    case SQLITE_ERROR:
        return FromMessage(message);
    default:
        return Error(err::Unexpected, message);
    }
}

void ThrowSqlite(sqlite3* db, int rc, const QString& context) {
    throw SqliteError(db, rc, context);
}

// Stores the number and text first, then fails the SQL function with the same bytes. When the
// statement's step fails, sqlite3_errmsg returns these bytes, and SqliteError rebuilds this
// JetError instead of mapping the code.
void ReportFunctionError(sqlite3_context* ctx, const JetError& e) {
    pending.set = true;
    pending.number = e.Number();
    pending.description = e.Description();
    pending.utf8 = e.Description().toUtf8();
    sqlite3_result_error(ctx, pending.utf8.constData(), int(pending.utf8.size()));
}

// On failure the partly made statement, which may be null, is finalized before throwing, so
// nothing is left for the caller to free. Only the first statement in the text is compiled; any
// text after it is ignored.
Stmt Prepare(sqlite3* db, const QByteArray& utf8) {
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        ThrowSqlite(db, rc);
    }
    return Stmt(s);
}

Stmt Prepare(sqlite3* db, const QString& sql) {
    return Prepare(db, sql.toUtf8());
}

// The error is built before sqlite3_reset, so it describes the failed step with the main file as
// its context; the reset then lets the statement be stepped again.
bool Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = sqlite3_db_handle(s);
    const JetError e = SqliteError(db, rc, QString::fromUtf8(sqlite3_db_filename(db, "main")));
    sqlite3_reset(s);
    throw e;
}

// For statements whose rows are not wanted. Any failure is thrown with the main database file as
// the name shown.
void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc, QString::fromUtf8(sqlite3_db_filename(db, "main")));
}

} // namespace detail
} // namespace jet
