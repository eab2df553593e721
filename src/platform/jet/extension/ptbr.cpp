// The engine's collation, like() and Jet functions as a loadable SQLite extension, built into the program
// folder, so that the sqlite3 shell (or any SQLite tool that loads extensions) reads, writes and checks a
// database file exactly as the program does:
//   sqlite3 acervo.kwz -cmd '.load <program folder>/ptbr'
// The engine's sources are compiled again for it with every SQLite call routed through the loading
// program's SQLite (sqlite3ext.h), which need not be the library the program links.

#include "platform/jet/internal.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_ptbr_init(sqlite3* db, char** /*error*/,
                                                                        const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    jet::RegisterFunctions(db);
    return SQLITE_OK;
}
