// The searches at 100,000 references, through the handlers the windows run: the four filter lists, a
// cascade after one pick, "Todos os Registros" up to the first page of the result grid, a sort by authors,
// free text in all columns (a rare and a common word, beside the same Like run directly in SQLite), and
// keyword searches with two and three keywords.
//   bench_busca [referências]

#include "colecao.h"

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
#include <QTemporaryDir>
#include <QTextEdit>

#include <cstdio>
#include <functional>

namespace {

double mede(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void imprime(const QString& o_que, double ms, const QString& extra = {}) {
    std::printf("%-52s %8.1f ms  %s\n", o_que.toUtf8().constData(), ms, extra.toUtf8().constData());
}

// Times the step, then prints what it left (the note is read after the step ran).
void passo(const QString& o_que, const std::function<void()>& f, const std::function<QString()>& nota = {}) {
    const double ms = mede(f);
    imprime(o_que, ms, nota ? nota() : QString());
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
    const QByteArray out =
        rtf::TextoPlano(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                          sqlite3_value_bytes(argv[0])))
            .toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// The free-text statement over all columns run straight on SQLite, read to its end; with `plano` the rich
// columns through their plain text, as the program matches them, else their RTF code.
double direto(const QString& caminho, const FrmMenu& menu, const QString& palavra, bool plano, int* achados) {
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
    const double ms = mede([&] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
        *achados = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++*achados;
        sqlite3_finalize(s);
    });
    sqlite3_close(db);
    return ms;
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

    colecao::Opcoes opcoes;
    opcoes.referencias = quantas;
    opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln");
    const QString caminho = pasta.filePath("colecao.kwz");
    passo(
        "gerar a coleção (não é da busca)", [&] { colecao::Gera(caminho, opcoes); },
        [&] { return QString("%1 referências").arg(quantas); });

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
    passo(
        "as quatro listas de filtros", [&] { menu->CmdLimpa_Click(); }, listas);
    const int autor = menu->CmbAutores->ListCount() / 2;
    passo(
        "cascata após escolher um autor", [&] { menu->CmbAutores->SetListIndex(autor); }, listas);
    menu->CmdLimpa_Click();

    const auto linhas = [] { return QString("%1 linhas").arg(resultado().DBGrid1->RowCount()); };
    passo(
        "Todos os Registros até a primeira página",
        [&] {
            menu->CmdTabGeral_Click();
            primeiraPagina();
        },
        linhas);
    passo(
        "ordenar por autores",
        [&] {
            resultado().DBGrid1_HeadClick(0);
            primeiraPagina();
        },
        linhas);

    // A rare word (one reference's first author) and a common one.
    jet::Recordset umaRef = G().BdPrincipal.OpenRecordset(
        "SELECT TOP 1 Autores FROM Verbetario WHERE Autores <> '' AND ID > ? ORDER BY ID",
        jet::RecordsetType::Snapshot, {quantas / 3});
    const QString rara = umaRef.Value(0).toString().section(';', 0, 0).remove('.');
    menu->Check1[21]->setChecked(true);
    for (const QString& palavra : {rara, QStringLiteral("análise")}) {
        menu->TxtLocalizar->setText(palavra);
        const double ms = mede([&] {
            menu->CmdLocaliza_Click();
            primeiraPagina();
        });
        imprime("Localizar em todos os campos: \"" + palavra + "\"", ms, linhas());
        for (bool plano : {true, false}) {
            int achados = 0;
            const double direta = direto(caminho, *menu, palavra, plano, &achados);
            imprime(plano ? "   o mesmo Like direto no SQLite, texto plano"
                          : "   o mesmo Like direto no SQLite, código RTF",
                    direta, QString("%1 linhas; razão %2").arg(achados).arg(ms / direta, 0, 'f', 2));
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
