// "Gerar Citações" with the style "Padrão" over every reference of a generated collection (100,000 by
// default), shown in the real report window: the same command the main window runs, the window on the
// platform Qt is given (offscreen unless QT_QPA_PLATFORM says otherwise). It prints, beside the formatter's
// own time:
//   - first page: from the command until the report's first page is painted, the window new;
//   - already open: the same with the window open on the last report;
//   - resize: the window made larger, until the new width is painted;
//   - for each, the longest time the window did not answer (between two turns of its event loop) while
//     the box read and Qt laid out the rest of the document, and when that ended;
//   - the memory resident once the first report is shown, and after the second one (as it stands, and once
//     the objects deleted later are gone, as the event loop deletes them when a command returns);
//   - the whole text asked for right after the first page (as find and "Salvar Como" ask for it).
//
//   bench_relatorio [references] [collection.kwz]   (an existing collection is used as it is)

#include "ColecaoDoBench.h"
#include "citations/ComandosCitacao.h"
#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/FrmRTF.h"
#include "citations/NormalizaFonte.h"
#include "common/Global.h"
#include "core/Programa.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Reader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

// Notes when the box's visible part is painted.
class Pintura : public QObject {
public:
    bool pintou = false;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) pintou = true;
        return QObject::eventFilter(alvo, evento);
    }
};

struct Espera {
    double primeiraPintura = 0; // s, from the start
    double maiorTrava = 0;      // s, the longest turn of the event loop after the first paint
    double layoutCompleto = 0;  // s, from the start, when the scroll bar stopped growing
};

// Runs the event loop until the box has painted, then on until the document's layout ends (its height stays
// the same for a while), timing every turn of the loop.
Espera Aguarda(forms::RichTextBox& caixa, Pintura& pintura, const QElapsedTimer& relogio) {
    Espera e;
    while (!pintura.pintou && relogio.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    e.primeiraPintura = relogio.nsecsElapsed() / 1e9;
    // The scroll bar follows the layout as far as it has gone (the layout's documentSize() would finish it).
    QScrollBar* barra = caixa.verticalScrollBar();
    int altura = -1;
    qint64 estavelDesde = relogio.elapsed();
    qint64 ultimaVolta = relogio.nsecsElapsed();
    // A timer that fires at every turn: the gap between two firings is a time the window did not answer.
    QTimer volta;
    volta.setInterval(0);
    QObject::connect(&volta, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        e.maiorTrava = std::max(e.maiorTrava, (agora - ultimaVolta) / 1e9);
        ultimaVolta = agora;
        const int h = barra->maximum();
        if (h != altura) {
            altura = h;
            estavelDesde = relogio.elapsed();
            e.layoutCompleto = agora / 1e9;
        }
    });
    volta.start();
    while (relogio.elapsed() - estavelDesde < 1500 && relogio.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return e;
}

// Resident memory of the process, in MB.
double Residente() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

void MostraMemoria(const char* caso) {
    const double agora = Residente();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("  memória residente %-20s %.0f MB (%.0f MB sem os objetos de exclusão adiada)\n", caso,
                agora, Residente());
}

void Mostra(const char* caso, const Espera& e) {
    std::printf("  %-28s primeira página %.2f s; maior trava depois dela %.3f s; layout completo em %.1f s\n",
                caso, e.primeiraPintura, e.maiorTrava, e.layoutCompleto);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int referencias = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir pasta;
    const QString caminho = argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath("colecao.kwz");
    GaranteColecao(caminho, referencias);
    QElapsedTimer relogio;
    relogio.start();
    PreparaPrograma();
    EstadoGlobal& g = G();
    g.BdPrincipal = jet::DBEngine::OpenDatabase(caminho);
    g.CaminhoBd = caminho;

    // The formatter alone, with the font pass the command makes: the measure the window is held to.
    double formatador = 1e300;
    int citacoes = 0;
    for (int i = 0; i < 3; ++i) {
        relogio.restart();
        jet::Recordset linhas = LinhasDoMenu(g.BdPrincipal, std::nullopt, std::nullopt);
        Citacoes c = FormataCitacoes(g.BdPrincipal, linhas, ModelosCitacao::DoEstilo(EstiloPadrao));
        const QString documento = NormalizaFonte(c.documento);
        formatador = std::min(formatador, relogio.nsecsElapsed() / 1e9);
        citacoes = c.referencias;
        if (documento.isEmpty()) return 1;
    }
    // Of the window's own work, the reading of the document (off screen, as the box reads it).
    double leitura = 1e300;
    {
        jet::Recordset linhas = LinhasDoMenu(g.BdPrincipal, std::nullopt, std::nullopt);
        const QString documento = NormalizaFonte(
            FormataCitacoes(g.BdPrincipal, linhas, ModelosCitacao::DoEstilo(EstiloPadrao)).documento);
        for (int i = 0; i < 3; ++i) {
            relogio.restart();
            QTextDocument d;
            rtf::Reader::Read(documento, d);
            leitura = std::min(leitura, relogio.nsecsElapsed() / 1e9);
        }
    }
    std::printf("Gerar Citações, estilo Padrão, %d citações\n", citacoes);
    std::printf("  formatador sozinho (melhor de 3): %.2f s\n", formatador);
    std::printf("  leitura do documento fora da tela (melhor de 3): %.2f s\n", leitura);

    Pintura pintura;
    auto corre = [&](const char* caso) {
        pintura.pintou = false;
        relogio.restart();
        GeraCitacoesDoMenu(EstiloPadrao, std::nullopt, std::nullopt);
        FrmRTF& janela = forms::Get<FrmRTF>();
        janela.Remis->viewport()->installEventFilter(&pintura);
        const Espera e = Aguarda(*janela.Remis, pintura, relogio);
        Mostra(caso, e);
        return e;
    };
    MostraMemoria("antes do relatório:");
    const Espera nova = corre("janela nova:");
    MostraMemoria("com o relatório:");
    const Espera aberta = corre("janela já aberta:");
    MostraMemoria("após o segundo:");

    FrmRTF& janela = forms::Get<FrmRTF>();
    // At the end of the document too: the scroll bar dragged down, the layout must reach there.
    pintura.pintou = false;
    relogio.restart();
    janela.resize(janela.width() + 160, janela.height() + 80);
    const Espera redimensiona = Aguarda(*janela.Remis, pintura, relogio);
    Mostra("redimensionar:", redimensiona);
    pintura.pintou = false;
    relogio.restart();
    janela.Remis->verticalScrollBar()->setValue(janela.Remis->verticalScrollBar()->maximum());
    const Espera fim = Aguarda(*janela.Remis, pintura, relogio);
    Mostra("ir ao fim do relatório:", fim);
    MostraMemoria("no fim do relatório:");

    // The whole text right after the first page: what find, "Salvar Como" and the clipboard wait for.
    pintura.pintou = false;
    relogio.restart();
    GeraCitacoesDoMenu(EstiloPadrao, std::nullopt, std::nullopt);
    while (!pintura.pintou && relogio.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double pagina = relogio.nsecsElapsed() / 1e9;
    const qsizetype caracteres = janela.Remis->Text().size();
    std::printf("  texto inteiro logo após a primeira página (%.2f s): %.2f s, %lld caracteres\n", pagina,
                relogio.nsecsElapsed() / 1e9, static_cast<long long>(caracteres));
    Aguarda(*janela.Remis, pintura, relogio);

    std::printf("  razão primeira página / formatador: janela nova %.2f, já aberta %.2f (meta: até 2)\n",
                nova.primeiraPintura / formatador, aberta.primeiraPintura / formatador);
    std::printf("  maior trava ao redimensionar: %.3f s (meta: até 0,5 s)\n",
                std::max(redimensiona.primeiraPintura, redimensiona.maiorTrava));
    forms::DestroyAllForms();
    g.BdPrincipal.Close();
    return 0;
}
