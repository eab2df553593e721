/*
 * Brings references or citation styles from another database file into the open one, each inside
 * one engine transaction. ImportaReferencias numbers the copies after the destination's highest
 * Numero and, on a failure, still commits what was copied and reports the count in
 * ImportacaoInterrompida. ImportaEstilos appends only the styles the destination lacks.
 * DescricaoDaInterrupcao turns such an interruption into the message shown.
 */
#include "core/ImportaBd.h"

#include "common/Mensagens.h"
#include "common/ModCombo.h"
#include "core/BancoDeDados.h"
#include "core/CopiaRegistros.h"
#include "platform/jet/appender.h"
#include "platform/jet/source.h"

#include <filesystem>
#include <system_error>

namespace {

// The whole import is one workspace transaction: seconds for 100,000 references, not an fsync each.
template <typename F> auto EmTransacao(F f) {
    // On success f's result is returned after the commit; any exception rolls everything back and
    // is rethrown, so a failed style import leaves no row.
    jet::DBEngine::BeginTrans();
    try {
        auto r = f();
        jet::DBEngine::CommitTrans();
        return r;
    } catch (...) {
        jet::DBEngine::Rollback();
        throw;
    }
}

// How many references an interrupted import left in the database.
QString Importadas(int n) {
    if (n == 0) return "Nenhuma referência foi importada.";
    if (n == 1) return "Uma referência foi importada e continua no banco de dados.";
    return QString("%1 referências foram importadas e continuam no banco de dados.").arg(n);
}

} // namespace

// When either path cannot be examined, for example a missing file, the error lands in ec and the
// paths count as different.
bool MesmoArquivo(const QString& a, const QString& b) {
    std::error_code ec;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                       std::filesystem::path(b.toStdString()), ec) &&
           !ec;
}

int ImportaReferencias(jet::Database& destino, const QString& origem, const Andamento::Janela& janela) {
    auto fonte = jet::SourceDatabase::Open(origem);
    Andamento andamento(janela);
    CopiaDeReferencias copia;
    copia.layout = LayoutDaFonte(*fonte);
    copia.andamento = &andamento;
    andamento.Total(fonte->RowCount("Verbetario"));
    const FaixaNumeros faixa = LeFaixaNumeros(destino);
    // With a highest Numero of 41 the first copy gets 42; an empty destination starts at 0.
    copia.primeiroNumero = faixa.vazia ? 0 : faixa.maior + 1;
    // Filled by the copy; its size is the count reported, both on success and on interruption.
    QHash<qint64, qint64> novos;
    jet::DBEngine::BeginTrans();
    try {
        CopiaReferencias(*fonte, destino, copia, novos);
        // Only a source of the 15-field layout gets this fill-up, run inside the same transaction.
        if (copia.layout == 15) PreencheTituloENormPers(destino);
        jet::DBEngine::CommitTrans();
    } catch (...) {
        // The references copied whole before the failure stay.
        const std::exception_ptr causa = std::current_exception();
        // The copied references are kept by committing; if that commit fails too, everything is
        // rolled back and the count cleared, so the message reports none.
        try {
            jet::DBEngine::CommitTrans();
        } catch (...) {
            jet::DBEngine::Rollback();
            novos.clear();
        }
        throw ImportacaoInterrompida(int(novos.size()), causa);
    }
    return int(novos.size());
}

int ImportaEstilos(jet::Database& destino, const QString& origem) {
    auto fonte = jet::SourceDatabase::Open(origem);
    const int campos = int(fonte->Fields("Verbetario").size());
    // Only a source whose Verbetario has 24 fields is accepted; any other count is refused before
    // the transaction opens.
    if (campos != 24) throw FormatoInvalido(campos);
    const auto deFonte = fonte->Fields("Estilos");
    return EmTransacao([&] {
        const auto alvo = destino.TableFields("Estilos");
        // Columns are matched by position, up to the shorter of the two tables; each source row is
        // cut or padded to that width below.
        const size_t n = std::min(alvo.size(), deFonte.size());
        QStringList colunas;
        for (size_t i = 0; i < n; ++i)
            colunas << alvo[i].name;
        jet::Appender estilos(destino, "Estilos", colunas);
        const int estilo = PosicaoDoCampo(deFonte, "Estilo"), tipo = PosicaoDoCampo(deFonte, "Tipo");
        int novos = 0;
        auto linhas = fonte->Rows("Estilos");
        QVariantList linha;
        while (linhas->Next(linha)) {
            linha.resize(qsizetype(n));
            for (size_t i = 0; i < n; ++i)
                if (linha[qsizetype(i)].isNull() && deFonte[i].type == jet::FieldType::Text)
                    linha[qsizetype(i)] = QString("");
            const QString nome = linha.value(estilo).toString();
            // The pseudo-style is skipped whatever its Tipo.
            if (jet::CompareText(nome, NormalizacaoPersonalizada) == 0) continue;
            jet::Recordset existe =
                destino.OpenRecordset("SELECT Count(*) AS n FROM Estilos WHERE Estilo = ? AND Tipo = ?",
                                      jet::RecordsetType::Snapshot, {nome, linha.value(tipo)});
            // A row whose Estilo and Tipo already exist in the destination is skipped and not
            // counted.
            if (existe.Value("n").toInt() > 0) continue;
            estilos.Append(linha);
            ++novos;
        }
        return novos;
    });
}

QString DescricaoDaInterrupcao(const ImportacaoInterrompida& e) {
    QString causa;
    try {
        // Rethrowing the stored cause lets the catch clauses sort it: a cancel gets its own
        // wording, any other exception its description.
        std::rethrow_exception(e.Causa());
    } catch (const Cancelado&) {
        causa = "Importação cancelada.";
    } catch (const std::exception& falha) {
        causa = DescricaoDoErro(falha);
    }
    // With 3 references kept the result is the cause, a line break and "3 referências foram
    // importadas e continuam no banco de dados."
    return causa + "\r\n" + Importadas(e.Copiadas());
}
