/*
 * Builds SQLite databases in the older reference layouts for the conversion and import tests, and
 * reads references and keywords back from a database through the jet layer. BancoAntigo takes its
 * Verbetario columns from ColunasDoLayout, creates every table in one fresh file and fills them in
 * a single transaction, all through Executa, which turns any SQLite error into an exception.
 * Referencias and PalavrasDe both key on Numero. The static initializer at the end points the jet
 * layer at the reader program when the test program loads.
 */
#include "legado.h"

#include "platform/jet/source.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace teste {

namespace {

// Runs the statements with no row callback. The message SQLite allocates is copied and freed
// before the throw, and "?" is used when SQLite gives none.
void Executa(sqlite3* db, const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string m = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(m);
    }
}

// The reference columns after ID of the current layout (24 fields).
const QStringList colunasAtuais = {"Numero INTEGER",
                                   "Tipo SMALLINT",
                                   "Titulo VARCHAR(255)",
                                   "TituloRTF LONGTEXT",
                                   "Autores VARCHAR(255)",
                                   "[Editora/Revista/Jornal/Tese] VARCHAR(255)",
                                   "Paginas VARCHAR(50)",
                                   "Ano VARCHAR(50)",
                                   "[Local da Publicacao] VARCHAR(255)",
                                   "Idioma VARCHAR(100)",
                                   "[Aonde esta] VARCHAR(255)",
                                   "[Data da Publicacao] VARCHAR(100)",
                                   "Volume VARCHAR(100)",
                                   "[Titulo do Livro] VARCHAR(255)",
                                   "Editores VARCHAR(255)",
                                   "Resumo LONGTEXT",
                                   "NormPers LONGTEXT",
                                   "Edicao VARCHAR(100)",
                                   "Extra VARCHAR(255)",
                                   "[URL/midia] VARCHAR(255)",
                                   "[ISBN/ISSN] VARCHAR(100)",
                                   "CDD VARCHAR(100)",
                                   "Notas LONGTEXT"};

// The columns after ID of a layout of `campos` fields. The earlier layouts had no Numero: the 17-field one
// the current columns up to NormPers, any other the first 15 fields without TituloRTF, cut or padded with
// extra columns to its count.
QStringList ColunasDoLayout(int campos) {
    // Only the current layout keeps Numero; every other count drops it.
    if (campos == 24) return colunasAtuais;
    // With 17 the loop stops after NormPers: Tipo to NormPers is 16 columns, 17 with ID. Any other
    // count also drops TituloRTF and stops after Resumo, giving 14 columns, 15 with ID.
    const QString ultima = campos == 17 ? "NormPers " : "Resumo ";
    QStringList colunas;
    for (const QString& c : colunasAtuais) {
        if (c.startsWith("Numero ") || (campos != 17 && c.startsWith("TituloRTF "))) continue;
        colunas << c;
        if (c.startsWith(ultima)) break;
    }
    if (campos == 17) return colunas;
    // Extras are numbered from 15, so 20 fields add Extra15 to Extra19 and reach 19 columns, 20
    // with ID.
    for (int i = 15; i < campos; ++i)
        colunas << QString("Extra%1 VARCHAR(50)").arg(i);
    // Counts under 15 are trimmed from the end; for 12, Resumo, Editores and Titulo do Livro go,
    // leaving 11 columns.
    while (colunas.size() > campos - 1)
        colunas.removeLast();
    return colunas;
}

} // namespace

QString BancoAntigo(const PastaTemporaria& pasta, const QString& nome, int campos, int referencias) {
    const QString caminho = pasta.Caminho(nome);
    // An earlier file of that name is removed so the tables are always created in a new file,
    // which sqlite3_open then creates.
    QFile::remove(caminho);
    const QStringList colunas = ColunasDoLayout(campos);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(caminho).constData(), &db);
    try {
        Executa(db,
                "CREATE TABLE Verbetario (ID INTEGER PRIMARY KEY AUTOINCREMENT, " + colunas.join(", ") + ")");
        Executa(db, "CREATE TABLE Palavras_Chave (Verbetario INTEGER, [Palavras-Chave] VARCHAR(255))");
        Executa(db,
                "CREATE TABLE Projetos (ID_projeto SMALLINT, jTitulo VARCHAR(255), jAutores VARCHAR(255), "
                "jData VARCHAR(50), jPublicacao VARCHAR(255), jObservacoes LONGTEXT, jresumo LONGTEXT)");
        Executa(db, "CREATE TABLE ProjXverbet (ID_Projeto SMALLINT, ID_verbet INTEGER)");
        Executa(db, "CREATE TABLE Emprestimo (IDref INTEGER, IDag INTEGER, Data1 DATETIME, Data2 DATETIME, "
                    "Devolvido VARCHAR(3), Obs VARCHAR(255), Nome VARCHAR(255))");
        Executa(db, "CREATE TABLE Estilos (Estilo VARCHAR(255), Tipo SMALLINT, Formatacao LONGTEXT)");
        Executa(db, "CREATE VIEW relat2 AS SELECT * FROM Verbetario");
        // The schema is created outside the transaction; every row goes in between BEGIN and
        // COMMIT.
        Executa(db, "BEGIN");
        for (int i = 1; i <= referencias; ++i) {
            // IDs from 10 in steps of 10, so that old and new keys never coincide.
            const QString id = QString::number(10 * i);
            // In the 24-field layout Numero equals i and Tipo is 7. The older layouts alternate
            // Tipo, 7 for odd i and 3 for even, so i = 2 gives ID 20, Tipo 3, "Título 2".
            if (campos == 24)
                Executa(
                    db,
                    QString("INSERT INTO Verbetario (ID, Numero, Tipo, Titulo, Autores) VALUES (%1, %2, 7, "
                            "'Título %2', 'AUTOR %2')")
                        .arg(id)
                        .arg(i));
            else
                Executa(db,
                        QString("INSERT INTO Verbetario (ID, Tipo, Titulo, Autores) VALUES (%1, %2, 'Título "
                                "%3', 'AUTOR %3')")
                            .arg(id)
                            .arg(i % 2 ? 7 : 3)
                            .arg(i));
            // Keywords point at the reference's ID, not its number, two per reference.
            Executa(db, QString("INSERT INTO Palavras_Chave VALUES (%1, 'primeira %2'), (%1, 'segunda %2')")
                            .arg(id)
                            .arg(i));
        }
        Executa(db, "INSERT INTO Projetos VALUES (5, 'Projeto', 'AUTOR', '2001', Null, 'obs', Null)");
        // 10 and 20 are the IDs of the first two references; 999 matches no reference, so one link
        // dangles, and with fewer than two references 20 does too.
        Executa(db, "INSERT INTO ProjXverbet VALUES (5, 10), (5, 20), (5, 999)");
        Executa(db, "INSERT INTO Emprestimo VALUES (10, 1, '2002-03-15', '2002-04-15', 'Não', Null, 'Ana'), "
                    "(999, 2, '2003-01-01', Null, 'Sim', 'apagada', 'Bia')");
        // The doubled quote is SQL escaping for the name D'Ávila; "Padrão" appears twice, once
        // with Tipo 0 and once with Tipo 99.
        Executa(db,
                "INSERT INTO Estilos VALUES ('Normalização Personalizada', 0, 'x'), ('D''Ávila', 0, 'y'), "
                "('Padrão', 0, 'outro'), ('Padrão', 99, 'novo')");
        Executa(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    return caminho;
}

// Each row becomes a map from column name to value, so a test can read fields by name whatever the
// column order.
std::vector<QVariantMap> Referencias(jet::Database& bd) {
    std::vector<QVariantMap> refs;
    jet::Recordset rs =
        bd.OpenRecordset("SELECT * FROM Verbetario ORDER BY Numero", jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantMap r;
        for (int i = 0; i < rs.FieldCount(); ++i)
            r.insert(rs.Columns()[size_t(i)].name, rs.Value(i));
        refs.push_back(r);
    }
    return refs;
}

// The reference is picked by Numero and its keywords are reached through its ID; ordering by rowid
// gives them in table order.
QStringList PalavrasDe(jet::Database& bd, int numero) {
    QStringList p;
    jet::Recordset rs =
        bd.OpenRecordset("SELECT P.[Palavras-Chave] AS k FROM Palavras_Chave AS P INNER JOIN "
                         "Verbetario AS V ON P.Verbetario = V.ID WHERE V.Numero = ? ORDER BY P.rowid",
                         jet::RecordsetType::Snapshot, {numero});
    for (; !rs.Eof(); rs.MoveNext())
        p << rs.Value(0).toString();
    return p;
}

// An empty array when the file cannot be opened, so a missing file differs from any file with
// content.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList Arquivos(const PastaTemporaria& pasta) {
    // Hidden files are listed too, sorted by name, so a leftover whose name starts with a dot is
    // also seen.
    return QDir(pasta.Raiz()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace teste

// The tests read Jet files through the reader beside the program.
static const bool leitor = (jet::SetJetReader(QStringLiteral(QUIRELDA_PROGRAM_DIR "quirelda-jet")), true);
