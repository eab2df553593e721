#pragma once
// Generated collections for tests and benchmarks: a main database made the way the program makes one (a copy
// of "clean.cln"), filled with realistic references, keywords, projects and loans, and optionally borrowers
// in a contacts file. The same options always give the same collection.

#include <QString>

namespace colecao {

struct Opcoes {
    int referencias = 1000;
    unsigned semente = 1;
    QString modelo; // the "clean.cln" to copy; required
    QString agenda; // a contacts file to receive the borrowers (copied from "agenda.modelo" beside the
                    // model when missing); empty: loans name borrowers 1, 2, 3... that exist nowhere
};

// Makes the database at caminho, which must not exist yet. Throws std::runtime_error with a Portuguese
// message; on failure no half-made database is left behind.
void Gera(const QString& caminho, const Opcoes& opcoes);

} // namespace colecao
