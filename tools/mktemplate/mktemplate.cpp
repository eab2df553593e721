// Builds a template database ("clean.cln", "agenda.age") from its SQL source, with the engine's collation
// registered so that the indexes on text columns are ordered as the program compares, and the version of
// its rules recorded.

#include "platform/jet/jet.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: mktemplate origem.sql destino\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mktemplate: não foi possível ler %s\n", argv[1]);
        return 1;
    }
    std::stringstream sql;
    sql << in.rdbuf();

    const std::string tmp = std::string(argv[2]) + ".tmp";
    std::remove(tmp.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "mktemplate: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    jet::RegisterFunctions(db);
    char* error = nullptr;
    // The file records the version of the collation rules its indexes were built with.
    const std::string script = "BEGIN;\n" + sql.str() +
                               "\nPRAGMA user_version = " + std::to_string(jet::CollationVersion()) +
                               ";\nCOMMIT;\nVACUUM;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "mktemplate: %s: %s\n", argv[1], error);
        sqlite3_free(error);
        sqlite3_close(db);
        std::remove(tmp.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(tmp.c_str(), argv[2]) != 0) {
        std::perror("mktemplate");
        return 1;
    }
    return 0;
}
