// Spreadsheets at 100,000 references: the result list exported to .xlsx and to .xls (the .xls at its
// format's limit of 65,535 records, and the refusal of the whole list), and the import of the exported
// sheets (100,000 rows of .xlsx, 65,535 of .xls) into an empty database, and the reader alone on them. Each
// step runs in a process of its own, so that its peak memory (getrusage ru_maxrss) is its own; a step that
// does nothing gives the program's base.
//   bench_planilhas [referências]

#include "colecao.h"

#include "common/CamposVerbetario.h"
#include "common/Global.h"
#include "exchange/ExportaParaExcel.h"
#include "exchange/ImportaPlanilha.h"
#include "platform/jet/jet.h"
#include "platform/xl/Workbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace {

const QString listaDeResultado = QStringLiteral(" SELECT * from relat2 ORDER BY Verbetario.Autores;");

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The exported sheet's columns mapped back to the reference columns of the same name; the rich title's
// column (third) is the title. The sheet has the type's name and the number, then the fields from the rich
// title on.
PedidoImportacao pedidoDe(const QString& arquivo) {
    PedidoImportacao p;
    p.arquivo = arquivo;
    p.primeiraLinhaTitulo = true;
    p.tipo = 1;
    QStringList colunas = {"Tipos", "Numero"};
    colunas += CamposVerbetario.mid(CamposVerbetario.indexOf("TituloRTF"));
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i] == "Tipos" || colunas[i] == "Numero") continue;
        p.linhas.push_back({colunas[i], colunas[i] == "TituloRTF" ? "Titulo" : colunas[i], true, i + 1});
    }
    return p;
}

int passo(const QString& nome, const QString& pasta) {
    const QString banco = pasta + "/colecao.kwz";
    QElapsedTimer t;
    QString nota;
    auto exporta = [&](const QString& arquivo, const QString& fonte) {
        jet::Database bd = jet::DBEngine::OpenDatabase(banco);
        t.start();
        GravaListagem(bd, fonte, arquivo, Opcoes(MembroExportacao::Resultado));
        nota = QString("%1 linhas, %2 MB")
                   .arg(xl::MaxRows(xl::FormatForName(arquivo)) > 65536 ? "100000" : "65535")
                   .arg(double(QFile(arquivo).size()) / 1e6, 0, 'f', 1);
    };
    auto le = [&](const QString& arquivo) {
        t.start();
        auto leitor = xl::OpenActiveSheet(arquivo);
        int linha = 0;
        qint64 linhas = 0, celulas = 0;
        std::vector<xl::Cell> cels;
        while (leitor->NextRow(linha, cels)) {
            ++linhas;
            for (const xl::Cell& c : cels)
                celulas += c.kind != xl::CellKind::Empty;
        }
        nota = QString("%1 linhas, %2 células").arg(linhas).arg(celulas);
    };
    auto importa = [&](const QString& arquivo) {
        const QString destino = pasta + "/vazio-" + nome + ".kwz";
        QFile::remove(destino);
        QFile::copy(QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln"), destino);
        jet::Database bd = jet::DBEngine::OpenDatabase(destino);
        t.start();
        const ResultadoImportacao r = ImportaPlanilha(bd, pedidoDe(arquivo));
        nota = r.mensagem;
    };
    if (nome == "base") {
        t.start();
    } else if (nome == "exporta-xlsx") {
        exporta(pasta + "/lista.xlsx", listaDeResultado);
    } else if (nome == "exporta-xls") {
        exporta(pasta + "/lista.xls", " SELECT TOP 65535 * from relat2 ORDER BY Verbetario.Autores;");
    } else if (nome == "exporta-xls-recusa") {
        try {
            exporta(pasta + "/recusada.xls", listaDeResultado);
        } catch (const xl::Error& e) {
            nota = "recusada: " + e.Description() +
                   (QFile::exists(pasta + "/recusada.xls") ? " (ARQUIVO FICOU)" : "");
        }
    } else if (nome == "le-xlsx") {
        le(pasta + "/lista.xlsx");
    } else if (nome == "le-xls") {
        le(pasta + "/lista.xls");
    } else if (nome == "importa-xlsx") {
        importa(pasta + "/lista.xlsx");
    } else if (nome == "importa-xls") {
        importa(pasta + "/lista.xls");
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    std::printf("%-22s %9.1f ms  pico %7.1f MB  %s\n", nome.toUtf8().constData(), ms, picoKb() / 1024.0,
                nota.toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == "--gera") {
        colecao::Opcoes opcoes;
        opcoes.referencias = args[2].toInt();
        opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln");
        colecao::Gera(args[3] + "/colecao.kwz", opcoes);
        return 0;
    }
    if (args.size() == 4 && args[1] == "--passo") return passo(args[2], args[3]);

    // The collection is made in a process of its own too: a child inherits its parent's peak.
    const QString referencias = args.size() > 1 ? args[1] : QStringLiteral("100000");
    QTemporaryDir pasta;
    QProcess::execute(app.applicationFilePath(), {"--gera", referencias, pasta.path(), "-"});
    std::printf("coleção de %s referências\n", referencias.toUtf8().constData());
    std::fflush(stdout);
    for (const char* p : {"base", "exporta-xlsx", "exporta-xls", "exporta-xls-recusa", "le-xlsx", "le-xls",
                          "importa-xlsx", "importa-xls"}) {
        QProcess filho;
        filho.setProcessChannelMode(QProcess::ForwardedChannels);
        filho.start(app.applicationFilePath(), {"--passo", p, pasta.path()});
        filho.waitForFinished(-1);
    }
    return 0;
}
