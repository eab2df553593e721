// SQL functions of one text that the program adds to a database's connection for its own statements.

#include "connection.h"
#include "internal.h"

namespace jet {

namespace {

void CallTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto function = *static_cast<Database::TextFunction*>(sqlite3_user_data(ctx));
    const std::string_view out = function(std::string_view(
        reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), size_t(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

void DeleteTextFunction(void* p) {
    delete static_cast<Database::TextFunction*>(p);
}

// Whether a statement calling the function with one argument prepares on the connection.
bool HasFunction(sqlite3* db, const QByteArray& name) {
    sqlite3_stmt* probe = nullptr;
    const QByteArray sql = "SELECT " + name + "(NULL)";
    const bool has = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    return has;
}

} // namespace

void Database::RegisterTextFunction(const QString& name, TextFunction function) {
    detail::Connection& c = conn();
    const QByteArray utf8 = name.toUtf8();
    // Registering anew would expire every statement prepared on the connection, and fails while one runs.
    if (HasFunction(c.db(), utf8)) return;
    const int rc = sqlite3_create_function_v2(c.db(), utf8.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              new TextFunction(function), CallTextFunction, nullptr, nullptr,
                                              DeleteTextFunction);
    if (rc != SQLITE_OK) c.Fail(rc);
}

} // namespace jet
