#pragma once
// The generator writes through the bare SQLite interface, for speed, with the engine's collation and
// functions registered on the connection so that the text indexes are ordered as the program compares.

#include "platform/jet/jet.h"

#include <QString>

#include <sqlite3.h>

#include <stdexcept>

namespace colecao {

[[noreturn]] inline void Falha(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

class Banco {
public:
    explicit Banco(const QString& caminho) {
        if (sqlite3_open_v2(caminho.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            const QString erro = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_close(db_);
            Falha(QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, erro));
        }
        jet::RegisterFunctions(db_);
        // Safe for a file that is being made: a failure deletes it. A large cache keeps a whole collection of
        // 100,000 references in memory until the commit.
        Executa("PRAGMA synchronous = OFF");
        Executa("PRAGMA cache_size = -262144");
    }
    ~Banco() { sqlite3_close(db_); }
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    void Executa(const char* sql) {
        char* erro = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
            const QString texto = QString::fromUtf8(erro);
            sqlite3_free(erro);
            Falha(texto);
        }
    }
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement, bound and run again and again. Empty texts are written as Null.
class Comando {
public:
    Comando(Banco& bd, const char* sql) : db_(bd.db()) {
        if (sqlite3_prepare_v2(db_, sql, -1, &st_, nullptr) != SQLITE_OK)
            Falha(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    ~Comando() { sqlite3_finalize(st_); }
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    Comando& Liga(int i, const QString& texto) {
        if (texto.isEmpty()) {
            sqlite3_bind_null(st_, i);
        } else {
            const QByteArray utf8 = texto.toUtf8();
            sqlite3_bind_text(st_, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Comando& Liga(int i, qint64 numero) {
        sqlite3_bind_int64(st_, i, numero);
        return *this;
    }
    // Runs a statement that returns no rows; gives the row id of the row it inserted.
    qint64 Executa() {
        if (sqlite3_step(st_) != SQLITE_DONE) {
            const QString erro = QString::fromUtf8(sqlite3_errmsg(db_));
            sqlite3_reset(st_);
            Falha(erro);
        }
        sqlite3_reset(st_);
        return sqlite3_last_insert_rowid(db_);
    }
    bool Proxima() {
        const int rc = sqlite3_step(st_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Falha(QString::fromUtf8(sqlite3_errmsg(db_)));
        return rc == SQLITE_ROW;
    }
    int Colunas() const { return sqlite3_column_count(st_); }
    bool Nulo(int coluna) const { return sqlite3_column_type(st_, coluna) == SQLITE_NULL; }
    int Inteiro(int coluna) const { return sqlite3_column_int(st_, coluna); }
    QString Texto(int coluna) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, coluna)),
                                 sqlite3_column_bytes(st_, coluna));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

} // namespace colecao
