/*
 * Builds one RTF document holding a citation for each row of a recordset, written by the template
 * for the row's Tipo. The template is either a single fixed one for every row or one of a style's
 * stored templates, which Modelos compiles on first use and caches by type. ColunasDoEstilo
 * compiles each stored template of a style to learn which of the rows' columns they read.
 */
#include "citations/FormataCitacoes.h"

#include "citations/ModeloCitacao.h"
#include "citations/TextoRtf.h"
#include "platform/jet/jet.h"

#include <unordered_map>

namespace {

const QString fimDoDocumento = QStringLiteral(" } ");
const QString separador = QStringLiteral("\\par \r\n");
const QString colunaTipo = QStringLiteral("Tipo");

// The style's templates as stored, by type.
std::unordered_map<int, QVariant> FontesDoEstilo(jet::Database& bd, const QString& estilo) {
    std::unordered_map<int, QVariant> fontes;
    jet::Recordset linhas = bd.OpenRecordset("SELECT Tipo, Formatacao FROM Estilos WHERE Estilo = ?",
                                             jet::RecordsetType::ForwardOnly, {estilo});
    for (; !linhas.Eof(); linhas.MoveNext())
        fontes.try_emplace(linhas.Value(0).toInt(), linhas.Value(1));
    return fontes;
}

// The templates of a run, each compiled the first time a reference needs it.
class Modelos {
public:
    // origem is held by reference and must outlive the object. A fixed template is compiled here,
    // so its errors surface before any row is cited.
    Modelos(jet::Database& bd, const ModelosCitacao& origem, const jet::Recordset& linhas)
        : origem_(origem), catalogo_(CatalogoCampos::Le(bd)), colunas_(ColunasDe(linhas)) {
        if (origem.modelo)
            fixo_.emplace(ModeloCitacao::Compila(*origem.modelo, catalogo_, origem.tipoDoModelo, colunas_));
        else
            fontes_ = FontesDoEstilo(bd, origem.estilo);
    }

    const ModeloCitacao& DoTipo(int tipo) {
        if (fixo_) return *fixo_;
        if (auto it = compilados_.find(tipo); it != compilados_.end()) return it->second;
        // A type without its own template takes the style's template of type 0, with the field list of type
        // 0.
        const int tipoDoModelo = fontes_.count(tipo) ? tipo : 0;
        const auto fonte = fontes_.find(tipoDoModelo);
        if (fonte == fontes_.end())
            throw ErroCitacao(
                QStringLiteral("O estilo \"%1\" não tem modelo para o tipo %2 nem o modelo geral (tipo 0).")
                    .arg(origem_.estilo)
                    .arg(tipo));
        if (fonte->second.isNull())
            throw ErroCitacao(QStringLiteral("O modelo do estilo \"%1\" para o tipo %2 está vazio.")
                                  .arg(origem_.estilo)
                                  .arg(tipoDoModelo));
        return compilados_
            .try_emplace(tipo,
                         ModeloCitacao::Compila(fonte->second.toString(), catalogo_, tipoDoModelo, colunas_))
            .first->second;
    }

private:
    const ModelosCitacao& origem_;
    CatalogoCampos catalogo_;
    ColunaDasLinhas colunas_;
    std::optional<ModeloCitacao> fixo_;
    std::unordered_map<int, QVariant> fontes_;
    std::unordered_map<int, ModeloCitacao> compilados_;
};

} // namespace

Citacoes FormataCitacoes(jet::Database& bd, jet::Recordset& linhas, const ModelosCitacao& modelos,
                         const OpcoesCitacao& opcoes) {
    const int indiceTipo = linhas.ColumnIndex(colunaTipo);
    if (indiceTipo < 0) throw ErroCitacao(QStringLiteral("As referências não têm a coluna \"Tipo\"."));
    Modelos porTipo(bd, modelos, linhas);
    Citacoes c;
    c.documento = InicioRtf;
    for (; !linhas.Eof(); linhas.MoveNext()) {
        // The limit counts cited rows only. With maximo 2, the loop stops after the second
        // citation, and rows with a Null Tipo are skipped without being counted. A maximo of zero
        // or less means no limit.
        if (opcoes.maximo > 0 && c.referencias >= opcoes.maximo) break;
        const QVariant tipo = linhas.Value(indiceTipo);
        if (tipo.isNull()) continue;
        porTipo.DoTipo(tipo.toInt()).Cita(linhas, c.documento);
        // The separator follows every citation, the last one included.
        if (opcoes.separadores) c.documento += separador;
        ++c.referencias;
    }
    c.documento += fimDoDocumento;
    return c;
}

QStringList ColunasDoEstilo(jet::Database& bd, const QString& estilo, const QStringList& colunasDasLinhas) {
    QStringList lidas;
    // Maps a name to its column index, ignoring case, and records the rows' own spelling once; an
    // unknown name gives -1.
    const ColunaDasLinhas coluna = [&](const QString& nome) {
        for (int i = 0; i < colunasDasLinhas.size(); ++i) {
            if (colunasDasLinhas[i].compare(nome, Qt::CaseInsensitive) != 0) continue;
            if (!lidas.contains(colunasDasLinhas[i], Qt::CaseInsensitive)) lidas << colunasDasLinhas[i];
            return i;
        }
        return -1;
    };
    // Tipo is looked up first, so it heads the list whenever the rows have it.
    coluna(colunaTipo);
    const CatalogoCampos catalogo = CatalogoCampos::Le(bd);
    for (const auto& [tipo, fonte] : FontesDoEstilo(bd, estilo)) {
        if (fonte.isNull()) continue;
        try {
            ModeloCitacao::Compila(fonte.toString(), catalogo, tipo, coluna);
        } catch (const ErroCitacao&) {
            // The run reports it if a reference needs that template: the rows then lack the column too.
        }
    }
    return lidas;
}
