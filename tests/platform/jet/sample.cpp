/*
 * Builds the sample database that the Jet tests read. Create copies the template into dir through
 * teste::NovoBanco and opens that file with SQLite directly, without creating it. It registers the
 * engine's functions on that connection, runs the Rows script, closes the connection and returns
 * the path. A failure to open, or any failing statement, throws std::runtime_error, and the
 * script's failure carries SQLite's own message. The static initializer at the end points the
 * engine at the reader beside the program before any test runs.
 */
#include "sample.h"

#include "platform/jet/jet.h"
#include "platform/jet/source.h"

#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace sample {

// The template's own lookup rows are replaced, so that the expectations do not depend on them.
static const char* const Rows = R"sql(
DELETE FROM Tipos; DELETE FROM TipoXCampo; DELETE FROM Estilos; DELETE FROM CamposComuns;
INSERT INTO Tipos VALUES (1, 'Livro', 0), (2, 'Periódico (Artigo)', 0), (48, 'Periódico Eletrônico (Artigo)', 1);
INSERT INTO TipoXCampo VALUES (1, 'Titulo', 'Título', 1, 'Título da obra'), (1, 'Autores', 'Autores', 2, NULL),
    (2, 'Titulo', 'Título do artigo', 1, NULL);
INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Ano) VALUES
    (1, 1, 'Érico Veríssimo e o romance', 'Veríssimo, Érico', '1995'),
    (2, 2, 'Padrão de citação', 'Silva, Ana', '2001'),
    (3, 1, 'Zoologia brasileira', 'Erico, Paulo', '1987'),
    (5, 48, 'Ação e reação #1', 'Zé, Maria', '2010'),
    (10, 2, 'Estudos [especiais] de * e ?', 'AÇÃO, Grupo', NULL);
INSERT INTO Palavras_Chave VALUES (1, 'romance'), (1, 'literatura'), (2, 'citação'), (3, 'zoologia'),
    (3, 'literatura');
INSERT INTO PClist VALUES (1, 'literatura, romance'), (3, 'literatura, zoologia');
INSERT INTO Estilos VALUES ('Padrão', 0, '{\rtf1 geral}'), ('Padrão', 1, '{\rtf1 livro}'),
    ('O''Brien', 0, '{\rtf1 outro}');
INSERT INTO Projetos (ID_projeto, jTitulo, jAutores) VALUES (1, 'Projeto A', 'Souza'), (2, 'Projeto B', 'Lima');
INSERT INTO ProjXverbet VALUES (1, 1), (1, 3);
INSERT INTO ConsPCres VALUES (1), (3);
INSERT INTO Emprestimo VALUES (1, 7, '2024-03-05', '2024-04-05', 'Não', 'na estante', 'Fulano'),
    (3, 8, '2023-01-10', '2023-02-10', 'Sim', NULL, 'Beltrano');
)sql";

QString Create(const teste::PastaTemporaria& dir, const QString& name) {
    const QString path = teste::NovoBanco(dir, name);
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing copy fails here instead of yielding an empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("não foi possível abrir a amostra");
    // The script runs on a connection with the same functions the engine's own connections have.
    jet::RegisterFunctions(db);
    char* error = nullptr;
    // sqlite3_exec runs the statements in order and stops at the first one that fails.
    const int rc = sqlite3_exec(db, Rows, nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it; with no error it is empty.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before returning or throwing, so no connection is left open on the file.
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("amostra: " + message);
    return path;
}

} // namespace sample

// The tests read Jet files through the reader beside the program.
static const bool leitor = (jet::SetJetReader(QStringLiteral(QUIRELDA_PROGRAM_DIR "quirelda-jet")), true);
