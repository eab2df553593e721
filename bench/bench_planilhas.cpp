// Spreadsheets at 100,000 references (20 columns), each step the median of three runs: the result list
// exported to .xlsx and to .xls (the .xls at its format's limit of 65,535 records, and the refusal of the
// whole list), the sheets read alone, and their import into an empty database; the same export and import
// through the real windows (the result list's "Exportar", the wizard's "&Terminar"). Each run is a process
// of its own, so that its peak memory (getrusage ru_maxrss) is its own; a step that does nothing gives the
// program's base.
//
// The peers read and write the same .xlsx in the same run, each in its fastest mode (openpyxl read-only and
// write-only, SheetJS dense sheets): openpyxl from Debian's python3-openpyxl, installed by hand
// (apt-get install python3-openpyxl: benches are not built in CI), and SheetJS from npm, installed in a
// folder outside the repository (npm install xlsx) and named by NODE_PATH. A peer that is missing is
// reported and skipped.
//
//   NODE_PATH=/tmp/sheetjs/node_modules QT_QPA_PLATFORM=offscreen bench_planilhas [referências] [vezes]

#include "ColecaoDoBench.h"
#include "colecao.h"

#include "common/CamposVerbetario.h"
#include "common/Global.h"
#include "core/Programa.h"
#include "exchange/ExportaParaExcel.h"
#include "exchange/ImportaPlanilha.h"
#include "exchange/frmWizard.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/ScriptedUi.h"
#include "platform/xl/Workbook.h"
#include "search/PedidoResultado.h"
#include "search/Resultado.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

const QString baseDaLista = QStringLiteral("SELECT * from relat2");
const QString ordemDaLista = QStringLiteral(" ORDER BY Verbetario.Autores;");

long picoKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The exported sheet's columns: the type's name and the number, then the fields from the rich title on.
QStringList colunasDaLista() {
    return QStringList{"Tipos", "Numero"} + CamposVerbetario.mid(CamposVerbetario.indexOf("TituloRTF"));
}

// The exported sheet's columns mapped back to the reference columns of the same name; the rich title's
// column is the title.
PedidoImportacao pedidoDe(const QString& arquivo) {
    PedidoImportacao p;
    p.arquivo = arquivo;
    p.primeiraLinhaTitulo = true;
    p.tipo = 1;
    const QStringList colunas = colunasDaLista();
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i] == "Tipos" || colunas[i] == "Numero") continue;
        p.linhas.push_back({colunas[i], colunas[i] == "TituloRTF" ? "Titulo" : colunas[i], true, i + 1});
    }
    return p;
}

QString bancoVazio(const QString& pasta, const QString& nome) {
    const QString destino = pasta + "/vazio-" + nome + ".kwz";
    QFile::remove(destino);
    QFile::copy(QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln"), destino);
    return destino;
}

void abreNoPrograma(const QString& banco) {
    G().BdPrincipal = jet::DBEngine::OpenDatabase(banco);
    G().CaminhoBd = banco;
    PreparaPrograma();
    shell::SetUi(std::make_unique<shell::ScriptedUi>(
        [](const QString& m) { std::fprintf(stderr, "diálogo inesperado: %s\n", m.toUtf8().constData()); }));
}

shell::ScriptedUi& roteiro() {
    return static_cast<shell::ScriptedUi&>(shell::ui());
}

// The wizard walked as a user walks it, to its last page, every sheet column mapped to its field.
frmWizard& assistenteAteOFim(const QString& arquivo) {
    frmWizard& w = forms::Get<frmWizard>();
    w.Show();
    w.cmdNav_Click(frmWizard::Proximo);
    w.txtExcelFile->setText(arquivo);
    w.cmdNav_Click(frmWizard::Proximo);
    for (int i = 0; i < w.CmbTipo->ListCount(); ++i)
        if (w.CmbTipo->ItemData(i) == 1) w.CmbTipo->SetListIndex(i);
    w.cmdNav_Click(frmWizard::Proximo);
    w.Check1->click();
    w.cmdNav_Click(frmWizard::Proximo);
    const QStringList colunas = colunasDaLista();
    for (forms::ComboBox* c : w.CmbColuna) {
        if (!c->isVisibleTo(&w)) continue;
        const QString alvo = c->property("alvo").toString();
        const qsizetype i = colunas.indexOf(alvo == "Titulo" ? QStringLiteral("TituloRTF") : alvo);
        if (i >= 0) c->SetListIndex(int(i) + 1);
    }
    w.cmdNav_Click(frmWizard::Proximo);
    return w;
}

// The peers' scripts: argument 1 the sheet to read, argument 2 (when writing) the sheet to write; they
// print the milliseconds of the work alone, without starting the interpreter and loading the library.
const char* const openpyxlLe = R"(
import sys, time, openpyxl
t = time.perf_counter()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
n = sum(1 for _ in wb.active.iter_rows(values_only=True))
print('%.1f %d linhas' % ((time.perf_counter() - t) * 1000, n))
)";
const char* const openpyxlGrava = R"(
import sys, time, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
rows = list(wb.active.iter_rows(values_only=True))
t, c = time.perf_counter(), time.process_time()
out = openpyxl.Workbook(write_only=True)
ws = out.create_sheet()
for r in rows: ws.append(r)
out.save(sys.argv[2])
print('%.1f %d linhas, CPU %.0f ms' % ((time.perf_counter() - t) * 1000, len(rows), (time.process_time() - c) * 1000))
)";
const char* const sheetjsLe = R"(
const XLSX = require('xlsx');
const t = process.hrtime.bigint();
const wb = XLSX.readFile(process.argv[1], {dense: true});
const rows = XLSX.utils.sheet_to_json(wb.Sheets[wb.SheetNames[0]], {header: 1});
console.log(`${Number(process.hrtime.bigint() - t) / 1e6} ${rows.length} linhas`);
)";
const char* const sheetjsGrava = R"(
const XLSX = require('xlsx');
const wb = XLSX.readFile(process.argv[1], {dense: true});
const rows = XLSX.utils.sheet_to_json(wb.Sheets[wb.SheetNames[0]], {header: 1});
const t = process.hrtime.bigint(), c = process.cpuUsage();
const out = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(out, XLSX.utils.aoa_to_sheet(rows, {dense: true}), 'Plan1');
XLSX.writeFile(out, process.argv[2], {compression: true});
const u = process.cpuUsage(c);
console.log(`${Number(process.hrtime.bigint() - t) / 1e6} ${rows.length} linhas, CPU ${Math.round((u.user + u.system) / 1000)} ms`);
)";

// One run of a step in this process: "<ms> <peak KB> <note>" on the standard output.
int passo(const QString& nome, const QString& pasta) {
    const QString banco = pasta + "/colecao.kwz";
    QElapsedTimer t;
    QString nota;
    auto exporta = [&](const QString& arquivo, const QString& fonte) {
        jet::Database bd = jet::DBEngine::OpenDatabase(banco);
        t.start();
        const double cpu = CpuMs();
        GravaListagem(bd, fonte, arquivo, Opcoes(MembroExportacao::Resultado));
        nota = QString("%1 MB, CPU %2 ms")
                   .arg(double(QFile(arquivo).size()) / 1e6, 0, 'f', 1)
                   .arg(CpuMs() - cpu, 0, 'f', 0);
    };
    // The sheet read as the import reads it: every cell's text in UTF-8.
    auto le = [&](const QString& arquivo) {
        t.start();
        auto leitor = xl::OpenActiveSheet(arquivo);
        int linhas = 0;
        xl::TextRow linha;
        qsizetype bytes = 0;
        while (leitor->NextTextRow(linha)) {
            ++linhas;
            bytes += linha.bytes.size();
        }
        nota = QString("%1 linhas, %2 bytes de texto").arg(linhas).arg(bytes);
    };
    auto importa = [&](const QString& arquivo) {
        jet::Database bd = jet::DBEngine::OpenDatabase(bancoVazio(pasta, nome));
        t.start();
        nota = ImportaPlanilha(bd, pedidoDe(arquivo)).mensagem;
    };
    if (nome == "base") {
        t.start();
    } else if (nome == "exporta-xlsx") {
        exporta(pasta + "/lista.xlsx", baseDaLista + ordemDaLista);
    } else if (nome == "exporta-xls") {
        exporta(pasta + "/lista.xls", " SELECT TOP 65535 * from relat2 ORDER BY Verbetario.Autores;");
    } else if (nome == "exporta-xls-recusa") {
        try {
            exporta(pasta + "/recusada.xls", baseDaLista + ordemDaLista);
        } catch (const xl::Error& e) {
            nota = "recusada: " + e.Description() +
                   (QFile::exists(pasta + "/recusada.xls") ? " (ARQUIVO FICOU)" : "");
        }
    } else if (nome == "janela-exporta") {
        // From the click on "Exportar" to the message of success, the dialog answered at once.
        abreNoPrograma(banco);
        PedidoResultado(baseDaLista, ordemDaLista);
        const QString arquivo = pasta + "/janela.xlsx";
        QFile::remove(arquivo);
        roteiro().ExpectSaveFile(arquivo).ExpectMsgBox("Dados Exportados", shell::vbOK);
        t.start();
        const double cpu = CpuMs();
        forms::Get<Resultado>().CmdExportar->click();
        QApplication::processEvents();
        nota = QString("%1 MB, CPU %2 ms, cursor de espera %3")
                   .arg(double(QFile(arquivo).size()) / 1e6, 0, 'f', 1)
                   .arg(CpuMs() - cpu, 0, 'f', 0)
                   .arg(roteiro().MaxBusyDepth() > 0 ? "sim" : "NÃO");
    } else if (nome == "le-xlsx") {
        le(pasta + "/lista.xlsx");
    } else if (nome == "le-xls") {
        le(pasta + "/lista.xls");
    } else if (nome == "importa-xlsx") {
        importa(pasta + "/lista.xlsx");
    } else if (nome == "importa-xls") {
        importa(pasta + "/lista.xls");
    } else if (nome == "janela-importa") {
        // From the click on "&Terminar" to the message of the count, answered at once.
        abreNoPrograma(bancoVazio(pasta, nome));
        frmWizard& w = assistenteAteOFim(pasta + "/lista.xlsx");
        roteiro().ExpectMsgBox("Copiados", shell::vbOK);
        t.start();
        w.cmdNav[frmWizard::Terminar]->click();
        QApplication::processEvents();
        const auto& avisos = roteiro().Prompts();
        nota = (avisos.empty() ? QString() : avisos.back().prompt) +
               QString(", cursor de espera %1").arg(roteiro().MaxBusyDepth() > 0 ? "sim" : "NÃO");
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    forms::DestroyAllForms();
    std::printf("%.1f %ld %s\n", ms, picoKb(), nota.toUtf8().constData());
    return 0;
}

struct Medida {
    double ms = -1;
    long picoKb = 0;
    QString nota;
};

// One run of a child: ours (--passo) or a peer's interpreter.
Medida roda(const QString& programa, const QStringList& argumentos) {
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(programa, argumentos);
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit || filho.exitCode() != 0)
        return {};
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput()).trimmed().section('\n', -1);
    Medida m;
    bool ok = false;
    m.ms = saida.section(' ', 0, 0).toDouble(&ok);
    if (!ok) return {};
    if (programa.endsWith("python3") || programa.endsWith("node")) {
        m.nota = saida.section(' ', 1);
    } else {
        m.picoKb = saida.section(' ', 1, 1).toLong();
        m.nota = saida.section(' ', 2);
    }
    return m;
}

void mediana(const QString& nome, int vezes, const std::function<Medida()>& uma) {
    std::vector<Medida> ms;
    for (int i = 0; i < vezes; ++i) {
        ms.push_back(uma());
        if (ms.back().ms < 0) {
            std::printf("%-22s falhou ou não está instalado\n", nome.toUtf8().constData());
            std::fflush(stdout);
            return;
        }
    }
    std::sort(ms.begin(), ms.end(), [](const Medida& a, const Medida& b) { return a.ms < b.ms; });
    const Medida& m = ms[ms.size() / 2];
    std::printf("%-22s %9.1f ms (%.1f–%.1f)", nome.toUtf8().constData(), m.ms, ms.front().ms, ms.back().ms);
    if (m.picoKb) std::printf("  pico %7.1f MB", double(m.picoKb) / 1024.0);
    std::printf("  %s\n", m.nota.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    const int vezes = args.size() > 2 ? std::max(1, args[2].toInt()) : 3;
    QTemporaryDir pasta;
    QProcess::execute(app.applicationFilePath(), {"--gera", referencias, pasta.path(), "-"});
    std::printf("coleção de %s referências, mediana de %d\n", referencias.toUtf8().constData(), vezes);
    std::fflush(stdout);
    for (const char* p : {"base", "exporta-xlsx", "janela-exporta", "exporta-xls", "exporta-xls-recusa",
                          "le-xlsx", "le-xls", "importa-xlsx", "janela-importa", "importa-xls"})
        mediana(p, vezes, [&] { return roda(app.applicationFilePath(), {"--passo", p, pasta.path()}); });
    const QString lista = pasta.filePath("lista.xlsx"), copia = pasta.filePath("par.xlsx");
    mediana("openpyxl lê", vezes, [&] { return roda("/usr/bin/python3", {"-c", openpyxlLe, lista}); });
    mediana("openpyxl grava", vezes, [&] {
        return roda("/usr/bin/python3", {"-c", openpyxlGrava, lista, copia});
    });
    mediana("SheetJS lê", vezes, [&] { return roda("node", {"-e", sheetjsLe, lista}); });
    mediana("SheetJS grava", vezes, [&] { return roda("node", {"-e", sheetjsGrava, lista, copia}); });
    return 0;
}
