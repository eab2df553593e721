// "Gerar Citações" with the style "Padrão" for every reference of a generated collection (100,000 by
// default), through the same routines the main window runs, without the window: the rows of relat2 read once,
// each formatted by its type's template. It prints references per second and how the time divides between
// reading the rows (the same columns the templates read, alone) and formatting them.
//
//   bench_citacoes [references] [collection.kwz]   (an existing collection is used as it is)

#include "ColecaoDoBench.h"
#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/ModeloCitacao.h"
#include "citations/NormalizaFonte.h"
#include "common/PClist.h"
#include "platform/jet/jet.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int Rodadas = 3;

// Per type, the columns its template in "Padrão" reads (type 0's for a type without its own).
std::map<int, std::vector<int>> ColunasDoPadrao(jet::Database& bd, const jet::Recordset& linhas) {
    const CatalogoCampos catalogo = CatalogoCampos::Le(bd);
    std::map<int, std::vector<int>> colunas;
    jet::Recordset estilo = bd.OpenRecordset("SELECT Tipo, Formatacao FROM Estilos WHERE Estilo = ?",
                                             jet::RecordsetType::ForwardOnly, {EstiloPadrao});
    for (; !estilo.Eof(); estilo.MoveNext()) {
        const int tipo = estilo.Value(0).toInt();
        colunas[tipo] = ModeloCitacao::Compila(estilo.Value(1).toString(), catalogo, tipo, linhas).Colunas();
    }
    return colunas;
}

// Reads what the run reads, and nothing else: the type of each row and the columns of its template.
qint64 SoLeitura(jet::Database& bd) {
    jet::Recordset linhas = LinhasDoMenu(bd, std::nullopt, std::nullopt);
    const auto colunas = ColunasDoPadrao(bd, linhas);
    const int colunaTipo = linhas.ColumnIndex("Tipo");
    qint64 soma = 0;
    for (; !linhas.Eof(); linhas.MoveNext()) {
        const QVariant tipo = linhas.Value(colunaTipo);
        if (tipo.isNull()) continue;
        auto it = colunas.find(tipo.toInt());
        if (it == colunas.end()) it = colunas.find(0);
        for (int c : it->second)
            soma += linhas.Value(c).toString().size();
    }
    return soma;
}

// Writes a text as long as the document in pieces of a citation's size: what memory alone costs the run
// (on a virtual machine, touching fresh pages can cost more than the formatting itself).
double SoMemoria(qsizetype tamanho, int pedacos) {
    const QString pedaco(tamanho / std::max(pedacos, 1), u'x');
    QElapsedTimer relogio;
    relogio.start();
    QString texto;
    for (int i = 0; i < pedacos; ++i)
        texto += pedaco;
    return texto.isEmpty() ? 0 : relogio.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    const int referencias = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir pasta;
    QString caminho = argc > 2 ? QString::fromLocal8Bit(argv[2]) : pasta.filePath("colecao.kwz");
    GaranteColecao(caminho, referencias);
    QElapsedTimer relogio;
    relogio.start();

    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    // The keyword lists the template of a style may name are rebuilt before a run; not part of it here.
    ReconstroiPClist(bd);

    double melhorCorrida = 1e300, melhorLeitura = 1e300, melhorFonte = 1e300, melhorMemoria = 1e300;
    Citacoes c;
    for (int i = 0; i < Rodadas; ++i) {
        relogio.restart();
        jet::Recordset linhas = LinhasDoMenu(bd, std::nullopt, std::nullopt);
        c = FormataCitacoes(bd, linhas, ModelosCitacao::DoEstilo(EstiloPadrao));
        melhorCorrida = std::min(melhorCorrida, relogio.nsecsElapsed() / 1e9);

        relogio.restart();
        const QString normalizado = NormalizaFonte(c.documento);
        melhorFonte = std::min(melhorFonte, relogio.nsecsElapsed() / 1e9);

        relogio.restart();
        const qint64 lido = SoLeitura(bd);
        melhorLeitura = std::min(melhorLeitura, relogio.nsecsElapsed() / 1e9);
        melhorMemoria = std::min(melhorMemoria, SoMemoria(c.documento.size(), c.referencias));
        if (lido == 0 || normalizado.isEmpty()) std::printf("AVISO: nada lido\n");
    }
    const double leitura = std::min(melhorLeitura, melhorCorrida);
    std::printf("Gerar Citações, estilo Padrão: %d citações, documento de %.1f milhões de caracteres\n",
                c.referencias, c.documento.size() / 1e6);
    std::printf("  corrida (melhor de %d): %.2f s, %.0f referências por segundo\n", Rodadas, melhorCorrida,
                c.referencias / melhorCorrida);
    std::printf("  leitura das linhas: %.2f s (%.0f%%), formatação: %.2f s (%.0f%%)\n", leitura,
                100.0 * leitura / melhorCorrida, melhorCorrida - leitura,
                100.0 * (melhorCorrida - leitura) / melhorCorrida);
    std::printf("  da formatação, escrever um texto do tamanho do documento (só memória): %.2f s\n",
                melhorMemoria);
    std::printf("  passagem de fonte (MS Sans Serif -> Arial) do documento: %.2f s\n", melhorFonte);
    return 0;
}
