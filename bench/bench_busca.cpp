// The searches at 100,000 references, through the handlers the windows run: the four filter lists, a
// cascade after one pick, "Todos os Registros" up to the first page of the result grid, sorts by authors
// and by title, free text in all columns (a rare and a common word, beside the same Like run directly in
// SQLite), and keyword searches with two and three keywords. Beside the lists, the sorts and the free text
// the sqlite3 shell runs the same work on the same file (the same rows read, the keys in the same order):
// once with its own LIKE and NOCASE, once with the program's collation and like() loaded (ptbr).
//   bench_busca [referências [coleção]]   (a collection given is used as it is, else one is generated)

#include "ColecaoDoBench.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/ScriptedUi.h"
#include "platform/shell/Settings.h"
#include "search/Resultado.h"

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// The machine is shared: wall times swing with its load, so steps are compared by the CPU time (user and
// system) they take, the program's as the process's, the shell's as it reports it; the wall time is
// printed beside.
struct Tempo {
    double cpu = 0, parede = 0; // ms
};

Tempo mede(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    f();
    return {CpuMs() - cpu, double(t.nsecsElapsed()) / 1e6};
}

void imprime(const QString& o_que, Tempo t, const QString& extra = {}) {
    std::printf("%-52s %8.1f ms CPU %8.1f ms  %s\n", o_que.toUtf8().constData(), t.cpu, t.parede,
                extra.toUtf8().constData());
}

QString razao(Tempo nosso, Tempo outro) {
    return QString("razão %1").arg(nosso.cpu / outro.cpu, 0, 'f', 2);
}

// Times the step, then prints what it left (the note is read after the step ran).
void passo(const QString& o_que, const std::function<void()>& f, const std::function<QString()>& nota = {}) {
    const Tempo t = mede(f);
    imprime(o_que, t, nota ? nota() : QString());
}

Resultado& resultado() {
    return forms::Get<Resultado>();
}

// The result window up to its first page drawn.
void primeiraPagina() {
    resultado().DBGrid1->grab();
}

void textoPlanoSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view out = rtf::TextoPlanoUtf8(std::string_view(
        reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), size_t(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// The free-text statement over all columns run straight on SQLite, read to its end; with `plano` the rich
// columns through their plain text, as the program matches them, else their RTF code.
Tempo direto(const QString& caminho, const FrmMenu& menu, const QString& palavra, bool plano, int* achados) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    jet::RegisterFunctions(db);
    sqlite3_create_function_v2(db, "TextoPlano", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               textoPlanoSql, nullptr, nullptr, nullptr);
    QStringList condicoes;
    for (int i = 0; i < 21; ++i) {
        const QString coluna = "[" + menu.Check1[i]->property("Tag").toString() + "]";
        const bool rica = coluna == "[Resumo]" || coluna == "[NormPers]";
        condicoes << "((" + (plano && rica ? "TextoPlano(" + coluna + ")" : coluna) + " Like " +
                         jet::Quoted("*" + palavra + "*") + "))";
    }
    const QString sql = jet::TranslateSql("SELECT * from relat2 WHERE " + condicoes.join(" OR "), db);
    const Tempo t = mede([&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        *achados = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++*achados;
        sqlite3_finalize(s);
    });
    sqlite3_close(db);
    return t;
}

// The sqlite3 shell on the file, as a child process: the statements' run time as the shell reports it
// (".timer"; start and opening left out), their rows written to nowhere, and how many rows they gave. With
// `extensao` the shell loads the program's collation and like().
struct Shell {
    Tempo t;
    int linhas = 0;
};

Shell shell(const QString& caminho, const QStringList& sql, bool extensao) {
    QString script = extensao ? ".load " QUIRELDA_PROGRAM_DIR "ptbr\n" : "";
    script += ".timer on\n.output /dev/null\n";
    for (const QString& s : sql)
        script += s + ";\n";
    script += ".output stdout\n.timer off\n";
    for (const QString& s : sql)
        script += "SELECT count(*) FROM (" + s + ");\n";
    QProcess p;
    p.start("sqlite3", {"-readonly", caminho});
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    Shell r;
    const QRegularExpression tempo("Run Time: real ([0-9.]+) user ([0-9.]+) sys ([0-9.]+)");
    for (const QRegularExpressionMatch& m : tempo.globalMatch(saida)) {
        r.t.parede += m.captured(1).toDouble() * 1000;
        r.t.cpu += (m.captured(2).toDouble() + m.captured(3).toDouble()) * 1000;
    }
    const QStringList linhas = saida.trimmed().split('\n');
    for (qsizetype i = std::max<qsizetype>(0, linhas.size() - sql.size()); i < linhas.size(); ++i)
        r.linhas += linhas[i].toInt();
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    if (!erro.isEmpty()) std::fprintf(stderr, "sqlite3: %s\n", qPrintable(erro));
    return r;
}

// The SQLite text the engine runs for a Jet statement on the file.
QString traduz(const QString& caminho, const QString& jetSql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(caminho.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    jet::RegisterFunctions(db);
    const QString sql = jet::TranslateSql(jetSql, db);
    sqlite3_close(db);
    return sql;
}

// relat2 as the shell without the extension reads it: its view declares the collation.
const QString Relat2 =
    "SELECT Verbetario.ID FROM Verbetario LEFT JOIN Tipos ON Tipos.numero = Verbetario.Tipo "
    "LEFT JOIN PClist ON PClist.ID = Verbetario.ID";

// The shell beside a step of `ms`: with SQLite's own LIKE and NOCASE (`embutido`), and with the program's
// statements (`nosso`, Jet SQL) under the extension.
void aoLado(const QString& caminho, Tempo t, const QStringList& embutido, const QStringList& nosso) {
    const Shell a = shell(caminho, embutido, false);
    imprime("   sqlite3, LIKE e NOCASE do SQLite", a.t,
            QString("%1 linhas; %2").arg(a.linhas).arg(razao(t, a.t)));
    QStringList traduzidas;
    for (const QString& s : nosso)
        traduzidas << traduz(caminho, s);
    const Shell b = shell(caminho, traduzidas, true);
    imprime("   sqlite3 com a extensão ptbr, as mesmas instruções", b.t,
            QString("%1 linhas; %2").arg(b.linhas).arg(razao(t, b.t)));
}

// Times the step and prints it with the shell beside.
void passoAoLado(const QString& caminho, const QString& o_que, const std::function<void()>& f,
                 const std::function<QString()>& nota, const QStringList& embutido,
                 const QStringList& nosso) {
    const Tempo t = mede(f);
    imprime(o_que, t, nota());
    aoLado(caminho, t, embutido, nosso);
}

QStringList palavrasMaisUsadas(int quantas) {
    QStringList palavras;
    jet::Recordset rs =
        G().BdPrincipal.OpenRecordset("SELECT [Palavras-Chave], COUNT(*) AS n FROM Palavras_Chave GROUP BY "
                                      "[Palavras-Chave] ORDER BY 2 DESC",
                                      jet::RecordsetType::Snapshot);
    for (; !rs.Eof() && palavras.size() < quantas; rs.MoveNext())
        palavras << rs.Value(0).toString();
    return palavras;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir pasta;
    qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int quantas = argc > 1 ? QString(argv[1]).toInt() : 100000;

    const QString caminho = argc > 2 ? QString(argv[2]) : pasta.filePath("colecao.kwz");
    GaranteColecao(caminho, quantas);

    // A prompt would wait for a user: the run stops on one instead.
    shell::SetUi(std::make_unique<shell::ScriptedUi>([](const QString& m) {
        std::fprintf(stderr, "pergunta inesperada: %s\n", m.toUtf8().constData());
        std::exit(1);
    }));
    PreparaPrograma();
    shell::SetProgramFolder(QStringLiteral(QUIRELDA_PROGRAM_DIR));
    shell::SaveSetting("TOVERLIM/Quirelda", "BD", "Filename", caminho);
    FrmMenu* menu = nullptr;
    passo("início do programa (abre o banco, listas)", [&] { menu = &forms::Get<FrmMenu>(); });
    const auto listas = [&] {
        return QString("%1 títulos, %2 autores, %3 anos, %4 tipos")
            .arg(menu->cmbTitulo->ListCount())
            .arg(menu->CmbAutores->ListCount())
            .arg(menu->CmbAno->ListCount())
            .arg(menu->CmbTipo->ListCount());
    };
    // Emptied first: a box filled from the same query on unchanged data keeps its rows.
    const auto esvazia = [&] {
        for (forms::ComboBox* c : {menu->cmbTitulo, menu->CmbAutores, menu->CmbAno, menu->CmbTipo})
            c->Clear();
    };
    passoAoLado(caminho, "as quatro listas de filtros",
                [&] {
                    esvazia();
                    menu->CmdLimpa_Click();
                },
                listas,
                {"SELECT DISTINCT Tipos COLLATE NOCASE, numero FROM Tipos ORDER BY 1",
                 "SELECT DISTINCT Ano COLLATE NOCASE FROM Verbetario ORDER BY 1",
                 "SELECT DISTINCT Autores COLLATE NOCASE FROM Verbetario ORDER BY 1",
                 "SELECT DISTINCT Titulo COLLATE NOCASE FROM Verbetario ORDER BY 1"},
                {"SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos ORDER BY Tipos.Tipos",
                 "SELECT DISTINCT Verbetario.Ano FROM Verbetario ORDER BY Verbetario.Ano;",
                 "SELECT DISTINCT Verbetario.Autores From Verbetario ORDER BY Verbetario.Autores;",
                 "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;"});
    passo(
        "as quatro listas de novo, sobre os mesmos dados", [&] { menu->CmdLimpa_Click(); }, listas);
    const int autor = menu->CmbAutores->ListCount() / 2;
    passo(
        "cascata após escolher um autor", [&] { menu->CmbAutores->SetListIndex(autor); }, listas);
    menu->CmdLimpa_Click();

    const auto linhas = [] { return QString("%1 linhas").arg(resultado().DBGrid1->RowCount()); };
    // The result list reads its keys in order, then one page; the shell reads the same keys.
    passoAoLado(caminho, "Todos os Registros até a primeira página",
                [&] {
                    menu->CmdTabGeral_Click();
                    primeiraPagina();
                },
                linhas, {Relat2 + " ORDER BY Verbetario.Autores COLLATE NOCASE"},
                {"SELECT relat2.ID FROM relat2 ORDER BY Verbetario.Autores"});
    passoAoLado(caminho, "ordenar por autores",
                [&] {
                    resultado().DBGrid1_HeadClick(0);
                    primeiraPagina();
                },
                linhas,
                {Relat2 + " ORDER BY Verbetario.Autores COLLATE NOCASE, Verbetario.Ano COLLATE NOCASE"},
                {"SELECT relat2.ID FROM relat2 ORDER BY Autores, ano"});
    passoAoLado(caminho, "ordenar por título",
                [&] {
                    resultado().DBGrid1_HeadClick(2);
                    primeiraPagina();
                },
                linhas,
                {Relat2 + " ORDER BY Verbetario.Titulo COLLATE NOCASE, Verbetario.Autores COLLATE NOCASE"},
                {"SELECT relat2.ID FROM relat2 ORDER BY Titulo, autores"});

    // A rare word (one reference's first author) and a common one.
    jet::Recordset umaRef = G().BdPrincipal.OpenRecordset(
        "SELECT TOP 1 Autores FROM Verbetario WHERE Autores <> '' AND ID > ? ORDER BY ID",
        jet::RecordsetType::Snapshot, {quantas / 3});
    const QString rara = umaRef.Value(0).toString().section(';', 0, 0).remove('.');
    menu->Check1[21]->setChecked(true);
    for (const QString& palavra : {rara, QStringLiteral("análise")}) {
        menu->TxtLocalizar->setText(palavra);
        const Tempo t = mede([&] {
            menu->CmdLocaliza_Click();
            primeiraPagina();
        });
        imprime("Localizar em todos os campos: \"" + palavra + "\"", t, linhas());
        // The shell has no plain text of the rich columns: it matches their RTF code. The key query of a
        // filtered list sorts its hits ("+"), as the program's does.
        QStringList embutido, nosso;
        for (int i = 0; i < 21; ++i) {
            const QString tag = menu->Check1[i]->property("Tag").toString();
            embutido << "(Verbetario.[" + tag.section('[', -1) + "] LIKE " +
                            jet::Quoted("%" + palavra + "%") + ")";
            nosso << "(([" + tag + "] Like " + jet::Quoted("*" + palavra + "*") + "))";
        }
        aoLado(
            caminho, t,
            {Relat2 + " WHERE " + embutido.join(" OR ") + " ORDER BY Verbetario.Autores COLLATE NOCASE"},
            {"SELECT relat2.ID FROM relat2 WHERE " + nosso.join(" OR ") + " ORDER BY +Verbetario.Autores"});
        for (bool plano : {true, false}) {
            int achados = 0;
            const Tempo direta = direto(caminho, *menu, palavra, plano, &achados);
            imprime(plano ? "   o mesmo Like direto no SQLite, texto plano"
                          : "   o mesmo Like direto no SQLite, código RTF",
                    direta, QString("%1 linhas; %2").arg(achados).arg(razao(t, direta)));
        }
    }

    const QStringList palavras = palavrasMaisUsadas(3);
    for (int k : {2, 3}) {
        menu->ConsPC->setPlainText(palavras.mid(0, k).join(" & "));
        passo(
            QString("palavras-chave, %1 termos").arg(k),
            [&] {
                menu->CmdConsPalChav_Click();
                primeiraPagina();
            },
            linhas);
    }
    forms::DestroyAllForms();
    return 0;
}
