/*
 * Holds the result grid's columns in one array. ColunasResultado builds the column list from it
 * once, and OrdemDaColuna picks a column's pair of sort clauses by index, so both follow the same
 * order. The rest are queries on the collection: the count of Verbetario rows, whether an ID is
 * present, and the check of a typed number. That check parses the text first and asks the database
 * only about a valid number.
 */
#include "search/ListaResultado.h"

#include "common/NumeroDigitado.h"
#include "platform/jet/jet.h"
#include "records/Numeracao.h"
#include "search/OrdenaPelaColuna.h"

namespace {

// One row of the grid's table: its position in colunas is the grid's column index that
// OrdemDaColuna receives.
struct Coluna {
    const char* legenda;
    const char* campo;
    // Copied unchanged into larguraTwips.
    int largura;
    bool editavel;
    // Each clause begins with a space and ends with a semicolon, so it is appended to a query that
    // has no order of its own. Every column but the number column breaks ties on the authors (and
    // some on the year too), and the descending clause reverses those tie-breakers as well.
    const char* ascendente;
    const char* descendente;
};

// Caption, field, width, editable, and the column's ascending and descending clauses.
const Coluna colunas[] = {
    {"Autores", "Autores", 2400, true, " ORDER BY Autores, ano;", " ORDER BY Autores DESC, ano DESC;"},
    {"Ano", "Ano", 600, true, " ORDER BY Ano, autores;", " ORDER BY Ano DESC, autores DESC;"},
    {"Título", "Titulo", 3600, false, " ORDER BY Titulo, autores;", " ORDER BY Titulo DESC, autores DESC;"},
    {"Núm", "Numero", 900, true, " ORDER BY verbetario.numero;", " ORDER BY verbetario.numero DESC;"},
    {"Tipo", "Tipos", 1500, false, " ORDER BY tipos.Tipos, autores, ano;",
     " ORDER BY tipos.Tipos DESC, Autores DESC, ano DESC;"},
    {"Editora/Revista/Jornal etc.", "Editora/Revista/Jornal/Tese", 2000, true,
     " ORDER BY [Editora/Revista/Jornal/Tese], autores, ano;",
     " ORDER BY [Editora/Revista/Jornal/Tese] DESC, Autores DESC, ano DESC;"},
    {"Páginas", "Paginas", 800, true, " ORDER BY paginas, autores;", " ORDER BY paginas DESC, autores DESC;"},
    {"Edicao", "Edicao", 700, true, " ORDER BY Edicao, autores;", " ORDER BY Edicao DESC, autores DESC;"},
    {"Volume", "Volume", 700, true, " ORDER BY Volume, autores;", " ORDER BY Volume DESC, autores DESC;"},
    {"Local da Publicação", "Local da Publicacao", 1500, true, " ORDER BY [Local da Publicacao], autores;",
     " ORDER BY [Local da Publicacao] DESC, autores DESC;"},
    {"Data da Publicação", "Data da Publicacao", 1200, true, " ORDER BY [Data da Publicacao], autores;",
     " ORDER BY [Data da Publicacao] DESC, autores DESC;"},
    {"Título do Livro", "Titulo do Livro", 2400, true, " ORDER BY [Titulo do Livro], autores;",
     " ORDER BY [Titulo do Livro] DESC, autores DESC;"},
    {"Editores", "Editores", 1500, true, " ORDER BY Editores, autores, ano;",
     " ORDER BY Editores DESC, autores DESC, ano DESC;"},
    {"Extra", "Extra", 1500, true, " ORDER BY Extra, autores;", " ORDER BY Extra DESC, autores DESC;"},
    {"URL/mídia", "URL/midia", 1500, true, " ORDER BY [URL/midia], autores;",
     " ORDER BY [URL/midia] DESC, autores DESC;"},
    {"Idioma", "Idioma", 900, true, " ORDER BY Idioma, autores;", " ORDER BY Idioma DESC, autores DESC;"},
    {"Localização", "Aonde esta", 1200, true, " ORDER BY [Aonde esta], autores;",
     " ORDER BY [Aonde esta] DESC, autores DESC;"},
    {"ISBN/ISSN", "ISBN/ISSN", 1200, true, " ORDER BY [ISBN/ISSN], autores;",
     " ORDER BY [ISBN/ISSN] DESC, autores DESC;"},
    {"CDD/CDU", "CDD", 900, true, " ORDER BY CDD, autores;", " ORDER BY CDD DESC, autores DESC;"},
};

} // namespace

const std::vector<ColunaResultado>& ColunasResultado() {
    // A function-local static, so the list is built on the first call only and the same reference
    // is returned on every later call.
    static const std::vector<ColunaResultado> lista = [] {
        std::vector<ColunaResultado> l;
        for (const Coluna& c : colunas)
            l.push_back({QString::fromUtf8(c.legenda), QString::fromUtf8(c.campo), c.largura, c.editavel});
        return l;
    }();
    return lista;
}

std::optional<ParDeOrdem> OrdemDaColuna(int coluna) {
    // Any index below 0 or from 19 upward gives nullopt; a click on header 19, for example, sorts
    // nothing.
    if (coluna < 0 || coluna >= int(std::size(colunas))) return std::nullopt;
    return ParDeOrdem{QString::fromUtf8(colunas[coluna].ascendente),
                      QString::fromUtf8(colunas[coluna].descendente)};
}

// For 12 rows out of 340 it gives "  12 de 340 referências ", with the spaces on both sides kept.
QString TextoContagem(int linhas, int total) {
    return QString("  %1 de %2 referências ").arg(linhas).arg(total);
}

int TotalDeReferencias(jet::Database& bd) {
    // The snapshot's single row holds the count in its column 0.
    return bd.OpenRecordset("SELECT COUNT(*) FROM Verbetario", jet::RecordsetType::Snapshot).Value(0).toInt();
}

bool ReferenciaExiste(jet::Database& bd, qint32 id) {
    // The ID goes in as a parameter. An empty result, Eof at once, means that no reference holds
    // it.
    return !bd.OpenRecordset("SELECT ID FROM Verbetario WHERE ID = ?", jet::RecordsetType::Snapshot, {id})
                .Eof();
}

std::optional<QString> ProblemaDoNumero(jet::Database& bd, const QVariant& valor, qint32 idDaReferencia) {
    // A text that fails the parse returns the parse's own message. Only a valid value reaches the
    // in-use check, which is told which reference is being edited.
    const NumeroDigitado n = AnalisaNumero(valor.toString());
    if (n.analise != AnaliseNumero::Valido) return MensagemDoNumero(n.analise);
    if (NumeroEmUso(bd, n.valor, idDaReferencia)) return NumeroEmUsoMensagem;
    return std::nullopt;
}
