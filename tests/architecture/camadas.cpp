// The layers stay apart. The engine, the RTF layer, the workbook layer and every logic file of the program
// build without Qt Widgets, also through the headers they include; window files (named after their
// window, or a tab or box of a window that is a class of its own: Aba*, Caixa*), the glue that fills or opens
// windows (request routines, the program's set-up, the combo filler) and the two platform layers made for
// widgets are the only places that may reach them. The source folders include, and their libraries link, only
// the folders below them:
//     platform < common < citations < exchange < loans < records < search < core < app
// and a window's header is included only by its own folder, the program's set-up and main.cpp.

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {

struct Arquivo {
    QString texto;
    QStringList inclui; // the program's own headers it includes, relative to src/
};
using Arquivos = QMap<QString, Arquivo>;

QString Ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Every source file under src/, with its includes resolved as the compiler does: from src/, or beside it.
Arquivos LeArquivos() {
    static const QRegularExpression inclusao(R"re(^\s*#\s*include\s*"([^"]+)")re",
                                             QRegularExpression::MultilineOption);
    const QString raiz = teste::PastaFontes() + "src/";
    Arquivos arquivos;
    QDirIterator it(raiz, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        arquivos[caminho.mid(raiz.size())].texto = Ler(caminho);
    }
    for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
        const QString pasta = it.key().section('/', 0, -2);
        for (auto m = inclusao.globalMatch(it->texto); m.hasNext();) {
            const QString nome = m.next().captured(1);
            const QString aoLado = QDir::cleanPath(pasta + '/' + nome);
            if (arquivos.contains(nome))
                it->inclui << nome;
            else if (arquivos.contains(aoLado))
                it->inclui << aoLado;
        }
    }
    return arquivos;
}

// The folder a file belongs to: "records", "platform/forms", "app".
QString Pasta(const QString& relativo) {
    const QStringList partes = relativo.split('/');
    return partes.value(0) == "platform" ? partes.mid(0, 2).join('/') : partes.value(0);
}

// The folder's floor in the layering order; -1 for a folder the order does not know.
int Andar(const QString& pasta) {
    static const QStringList ordem = {"common",  "citations", "exchange", "loans",
                                      "records", "search",    "core",     "app"};
    if (pasta.startsWith("platform/")) return 0;
    const qsizetype i = ordem.indexOf(pasta);
    return i < 0 ? -1 : int(i) + 1;
}

bool IncluiWidgets(const QString& texto) {
    static const QRegularExpression incluiWidgets(
        R"(#include\s*[<"](QtWidgets/|QtPrintSupport/|Q(Widget|Dialog|MainWindow|Application|MessageBox|)"
        R"(PushButton|ComboBox|LineEdit|TextEdit|Label|TableView|TabWidget|ToolBar|SpinBox|ListWidget|)"
        R"(CheckBox|FileDialog|PrintDialog|Printer|Menu|Action|Layout|BoxLayout|GridLayout)\b))");
    return incluiWidgets.match(texto).hasMatch();
}

bool ehJanela(const QString& nome) {
    static const QRegularExpression janela(
        "^(Frm|frm|Ag|Agenda|Resultado|Janela|Barra|Widget|Aba|Caixa|main\\.)");
    return janela.match(nome).hasMatch();
}

// The glue between logic and windows: a request routine opens its window, the set-up registers them all,
// the combo filler fills a list box. Their headers stay without widgets like any other.
bool ehCola(const QString& relativo) {
    const QString nome = relativo.section('/', -1);
    return (nome.startsWith("Pedido") && nome.endsWith(".cpp")) || relativo == "core/Programa.cpp" ||
           relativo == "common/ModCombo.cpp";
}

bool podeUsarWidgets(const QString& relativo) {
    if (relativo.startsWith("platform/forms/") || relativo.startsWith("platform/shell/") ||
        relativo.startsWith("app/"))
        return true;
    if (relativo.startsWith("platform/")) return false;
    return ehJanela(relativo.section('/', -1)) || ehCola(relativo);
}

// The way from the file to a file that includes a widget header ("a.h -> b.h"), or "" when there is none.
QString CaminhoAteWidgets(const Arquivos& arquivos, const QString& inicio) {
    QMap<QString, QString> vindoDe{{inicio, {}}};
    QStringList fila{inicio};
    while (!fila.isEmpty()) {
        const QString atual = fila.takeFirst();
        if (IncluiWidgets(arquivos[atual].texto)) {
            QStringList caminho;
            for (QString f = atual; !f.isEmpty(); f = vindoDe[f])
                caminho.prepend(f);
            return caminho.join(" -> ");
        }
        for (const QString& proximo : arquivos[atual].inclui)
            if (!vindoDe.contains(proximo)) {
                vindoDe[proximo] = atual;
                fila << proximo;
            }
    }
    return {};
}

// A class derived from forms::Form: a window.
bool DeclaraJanela(const QString& texto) {
    static const QRegularExpression janela(R"(class\s+\w+\s*(final\s*)?:\s*public\s+forms::Form\b)");
    return janela.match(texto).hasMatch();
}

// A cycle among the folders' includes, as "a -> b -> a"; "" when there is none.
QString Ciclo(const QMap<QString, QSet<QString>>& grafo) {
    QMap<QString, int> estado; // 1: on the current path, 2: done
    QStringList caminho;
    std::function<QString(const QString&)> visita = [&](const QString& pasta) -> QString {
        estado[pasta] = 1;
        caminho << pasta;
        for (const QString& destino : grafo.value(pasta)) {
            if (estado.value(destino) == 1)
                return (caminho.mid(caminho.indexOf(destino)) << destino).join(" -> ");
            if (estado.value(destino) == 0)
                if (const QString ciclo = visita(destino); !ciclo.isEmpty()) return ciclo;
        }
        caminho.removeLast();
        estado[pasta] = 2;
        return {};
    };
    for (auto it = grafo.cbegin(); it != grafo.cend(); ++it)
        if (estado.value(it.key()) == 0)
            if (const QString ciclo = visita(it.key()); !ciclo.isEmpty()) return ciclo;
    return {};
}

} // namespace

TEST(Camadas, ArquivosDeLogicaNaoIncluemWidgets) {
    const Arquivos arquivos = LeArquivos();
    ASSERT_FALSE(arquivos.isEmpty());
    QStringList violacoes;
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        if (podeUsarWidgets(it.key())) continue;
        if (const QString caminho = CaminhoAteWidgets(arquivos, it.key()); !caminho.isEmpty())
            violacoes << caminho;
    }
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join("\n").toStdString();
}

TEST(Camadas, PastasIncluemSoAsDeBaixoESemCiclo) {
    const Arquivos arquivos = LeArquivos();
    QMap<QString, QSet<QString>> grafo;
    QStringList violacoes;
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        const QString origem = Pasta(it.key());
        if (Andar(origem) < 0) violacoes << origem + " (pasta fora da ordem das camadas)";
        for (const QString& incluido : it->inclui) {
            const QString destino = Pasta(incluido);
            if (destino == origem) continue;
            grafo[origem].insert(destino);
            // Platform layers may build on one another; any other include goes to a lower floor.
            if (Andar(destino) >= Andar(origem) && !(Andar(origem) == 0 && Andar(destino) == 0))
                violacoes << it.key() + " inclui " + incluido;
        }
    }
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join("\n").toStdString();
    const QString ciclo = Ciclo(grafo);
    EXPECT_TRUE(ciclo.isEmpty()) << ciclo.toStdString();
}

TEST(Camadas, CabecalhoDeJanelaSoNaSuaPasta) {
    const Arquivos arquivos = LeArquivos();
    QSet<QString> janelas;
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        if (it.key().endsWith(".h") && DeclaraJanela(it->texto)) janelas.insert(it.key());
    ASSERT_TRUE(janelas.contains("records/FrmVerbet.h"));
    QStringList violacoes;
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        if (it.key() == "core/Programa.cpp" || it.key() == "app/main.cpp") continue;
        for (const QString& incluido : it->inclui)
            if (janelas.contains(incluido) && Pasta(incluido) != Pasta(it.key()))
                violacoes << it.key() + " inclui " + incluido;
    }
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join("\n").toStdString();
}

TEST(Camadas, BibliotecasLigamSoAsDeBaixo) {
    const QString cmake = Ler(teste::PastaFontes() + "src/CMakeLists.txt");
    ASSERT_FALSE(cmake.isEmpty());
    static const QRegularExpression biblioteca(R"(quirelda_library\(\s*(\w+)\s+([\w/]+)([^)]*)\))");
    static const QRegularExpression ligacao(R"(target_link_libraries\(\s*(\w+)([^)]*)\))");
    QMap<QString, QString> pastaDe; // library → folder
    QList<std::pair<QString, QStringList>> ligacoes;
    for (auto m = biblioteca.globalMatch(cmake); m.hasNext();) {
        const QRegularExpressionMatch b = m.next();
        pastaDe[b.captured(1)] = b.captured(2);
        ligacoes.push_back(
            {b.captured(1), b.captured(3).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)});
    }
    for (auto m = ligacao.globalMatch(cmake); m.hasNext();) {
        const QRegularExpressionMatch l = m.next();
        ligacoes.push_back(
            {l.captured(1), l.captured(2).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)});
    }
    ASSERT_TRUE(pastaDe.contains("qrecords"));
    QStringList violacoes;
    for (const auto& [nome, ligadas] : ligacoes) {
        const int andar = Andar(pastaDe.value(nome));
        for (const QString& ligada : ligadas) {
            if (!pastaDe.contains(ligada)) continue; // Qt and the system's libraries
            const int abaixo = Andar(pastaDe[ligada]);
            if (abaixo >= andar && !(andar == 0 && abaixo == 0)) violacoes << nome + " liga " + ligada;
        }
    }
    EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join("\n").toStdString();
}
