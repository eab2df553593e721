// Start-up up to the main window painted, with the real main window, at 1,000 and at 100,000 references
// (or the sizes given), beside the sqlite3 shell reading the same four filter lists' SELECT DISTINCTs from
// the same file, and the type-ahead in the title filter of the first letters of the last title. Each size
// is started three times; every run is shown, the best counts. The collections are
// generated in a temporary folder, or kept in the one given.
//   bench_inicio [--pasta PASTA] [referências...]

#include "ColecaoDoBench.h"

#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/ScriptedUi.h"
#include "platform/shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The four statements "Limpa" runs without a filter, read by the shell with the program's collation loaded.
const char* const listasNoShell =
    "SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos ORDER BY Tipos.Tipos;"
    "SELECT DISTINCT Verbetario.Ano FROM Verbetario ORDER BY Verbetario.Ano;"
    "SELECT DISTINCT Verbetario.Autores From Verbetario ORDER BY Verbetario.Autores;"
    "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;";

struct Inicio {
    double janela = 0;    // ms up to the main window drawn
    double cpuJanela = 0; // CPU ms of the same
    double digitacao = 0; // ms to type the prefix into the title filter, up to the box drawn again
    QString mostrado;     // what the title filter shows then
};

// The program's start on the file, up to its main window drawn; then the type-ahead of the title filter,
// the prefix typed key by key as a user does; the window is closed again.
Inicio inicio(const QString& caminho, const QString& prefixo) {
    shell::SaveSetting("TOVERLIM/Quirelda", "BD", "Filename", caminho);
    Inicio r;
    QElapsedTimer t;
    const double cpu0 = CpuMs();
    t.start();
    FrmMenu& menu = forms::Get<FrmMenu>();
    menu.Show();
    menu.grab();
    r.janela = double(t.nsecsElapsed()) / 1e6;
    r.cpuJanela = CpuMs() - cpu0;

    forms::ComboBox& titulos = *menu.cmbTitulo;
    titulos.setFocus();
    t.restart();
    for (const QChar c : prefixo) {
        for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent tecla(tipo, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
            QApplication::sendEvent(&titulos, &tecla);
        }
    }
    titulos.grab();
    r.digitacao = double(t.nsecsElapsed()) / 1e6;
    r.mostrado = titulos.Text();
    EncerraPrograma();
    PreparaPrograma();
    return r;
}

// The first letters of the title that sorts last: the type-ahead's far end.
QString prefixoDoUltimoTitulo(const QString& caminho) {
    jet::Recordset rs = jet::DBEngine::OpenDatabase(caminho).OpenRecordset(
        "SELECT TOP 1 Titulo FROM Verbetario ORDER BY Titulo DESC", jet::RecordsetType::ForwardOnly);
    return rs.Eof() ? QString("Z") : rs.Value(0).toString().left(3);
}

// The shell reading the four lists to its end, and how many rows it wrote; -1 when there is no sqlite3.
double peerShell(const QString& caminho, int* linhas) {
    const QString programa = QStandardPaths::findExecutable("sqlite3");
    if (programa.isEmpty()) return -1;
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(programa, {"-readonly", "-cmd", ".load " QUIRELDA_PROGRAM_DIR "ptbr", caminho, listasNoShell});
    p.waitForFinished(-1);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const QByteArray saida = p.readAllStandardOutput();
    *linhas = int(saida.count('\n'));
    const QByteArray erro = p.readAllStandardError();
    if (!erro.isEmpty()) std::fprintf(stderr, "sqlite3: %s\n", erro.constData());
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporaria;
    qputenv("XDG_CONFIG_HOME", temporaria.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", temporaria.filePath("data").toUtf8());
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QDir pasta(temporaria.path());
    QList<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        if (QString(argv[i]) == "--pasta" && i + 1 < argc)
            pasta.setPath(argv[++i]);
        else
            tamanhos << QString(argv[i]).toInt();
    }
    if (tamanhos.isEmpty()) tamanhos = {1000, 100000};

    // A prompt would wait for a user: the run stops on one instead.
    shell::SetUi(std::make_unique<shell::ScriptedUi>([](const QString& m) {
        std::fprintf(stderr, "pergunta inesperada: %s\n", m.toUtf8().constData());
        std::exit(1);
    }));
    shell::SetProgramFolder(QStringLiteral(QUIRELDA_PROGRAM_DIR));
    PreparaPrograma();
    QList<double> melhores;
    for (int n : tamanhos) {
        const QString caminho = pasta.filePath(QString("colecao%1.kwz").arg(n));
        GaranteColecao(caminho, n);
        const QString prefixo = prefixoDoUltimoTitulo(caminho);
        double programa = 1e300, peer = 1e300;
        int linhas = 0;
        for (int vez = 0; vez < 3; ++vez) {
            const Inicio p = inicio(caminho, prefixo);
            const double s = peerShell(caminho, &linhas);
            std::printf(
                "%7d referências, vez %d: janela principal pintada %8.1f ms (CPU %6.1f ms); sqlite3, as "
                "quatro listas %8.1f ms (%d linhas); \"%s\" digitado no título em %6.1f ms: \"%s\"\n",
                n, vez + 1, p.janela, p.cpuJanela, s, linhas, prefixo.toUtf8().constData(), p.digitacao,
                p.mostrado.left(40).toUtf8().constData());
            programa = std::min(programa, p.janela);
            peer = std::min(peer, s);
        }
        melhores << programa;
        std::printf("%7d referências, a melhor: janela principal pintada %8.1f ms; sqlite3 %8.1f ms\n", n,
                    programa, peer);
    }
    if (melhores.size() > 1)
        std::printf("razão entre o maior e o menor: %.2f\n", melhores.back() / melhores.front());
    EncerraPrograma();
    return 0;
}
