#include "citations/ComandosCitacao.h"

#include "citations/CitacoesDeLista.h"
#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/NormalizaFonte.h"
#include "citations/PedidoRelatorio.h"
#include "common/Global.h"
#include "common/Mensagens.h"
#include "common/PClist.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"

#include <functional>
#include <optional>

namespace {

using AbreLinhas = std::function<jet::Recordset(jet::Database&)>;

// relat2's column of the keywords, which PClist holds.
const QString colunaPalavrasChave = QStringLiteral("PCS");

// The citation commands answer in plain boxes: OK only, no icon.
void Avisa(const QString& mensagem) {
    shell::ui().MsgBox(mensagem, shell::vbOKOnly);
}

// Formats the rows by the style into the report window; rows without any reference to cite get the message.
// The busy pointer covers the whole wait: the run, and the report window taking the document.
void CitaNoRelatorio(const QString& estilo, const AbreLinhas& abre, const QString& semLinhas) {
    try {
        std::optional<shell::BusyCursor> ocupado(std::in_place);
        jet::Database& bd = G().BdPrincipal;
        jet::Recordset linhas = abre(bd);
        Citacoes c = FormataCitacoes(bd, linhas, ModelosCitacao::DoEstilo(estilo));
        if (c.referencias == 0) {
            ocupado.reset();
            Avisa(semLinhas);
            return;
        }
        G().ModoRelatorio = ModoRelatorio::Texto;
        PedidoRelatorioTexto(NormalizaFonte(std::move(c.documento)));
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}

// What the style lists have in common: a style must be chosen, and the pseudo-style asks for the report of
// stored citations instead. True when the run is to format by the style.
bool FormataPeloEstilo(const QString& estilo, const std::function<void()>& pedeListaNormPers) {
    if (estilo.isEmpty()) {
        Avisa(QStringLiteral("Escolha um estilo!"));
        return false;
    }
    if (EhNormalizacaoPersonalizada(estilo)) {
        pedeListaNormPers();
        PedidoRelatorio();
        return false;
    }
    return true;
}

} // namespace

void GeraCitacoesDoMenu(const QString& estilo, std::optional<int> tipo, std::optional<int> projeto) {
    // A run by a style reads only the columns of the style's templates, so the keyword list is brought up
    // to date first only when one of them is the keywords': at 100,000 references the rebuild would cost
    // more than the run. Columns that cannot be told leave the run to report what stops it.
    std::optional<QStringList> colunas;
    if (!estilo.isEmpty() && !EhNormalizacaoPersonalizada(estilo)) {
        try {
            colunas = ColunasDeRelat2(G().BdPrincipal, estilo);
        } catch (const std::exception&) {
        }
    }
    if (!colunas || colunas->contains(colunaPalavrasChave, Qt::CaseInsensitive)) AtualizaPClist();
    const bool peloEstilo = FormataPeloEstilo(estilo, [&] {
        EstadoGlobal& g = G();
        g.ModoRelatorio = ModoDosFiltros(tipo.has_value(), projeto.has_value());
        g.TipoRelatorio = tipo.value_or(0);
        g.ProjetoRelatorio = projeto.value_or(0);
    });
    if (peloEstilo)
        CitaNoRelatorio(
            estilo,
            [&](jet::Database& bd) {
                return colunas ? LinhasDasColunas(bd, tipo, projeto, *colunas)
                               : LinhasDoMenuParaOEstilo(bd, tipo, projeto, estilo);
            },
            QStringLiteral("Nenhuma referência atende aos requisitos filtrados."));
}

void GeraCitacoesDaLista(const QString& estilo, const QString& fonte, const QString& semLinhas) {
    AtualizaPClist();
    const bool peloEstilo = FormataPeloEstilo(estilo, [&] {
        G().SqlRelatorio = fonte;
        G().ModoRelatorio = ModoRelatorio::Lista;
    });
    if (peloEstilo)
        CitaNoRelatorio(
            estilo,
            [&](jet::Database& bd) { return bd.OpenRecordset(fonte, jet::RecordsetType::ForwardOnly); },
            semLinhas);
}

void TestaModelo(const QString& modelo, int tipo) {
    try {
        jet::Database& bd = G().BdPrincipal;
        jet::Recordset linhas = LinhasDoTeste(bd, tipo);
        Citacoes c;
        if (!linhas.Eof())
            c = FormataCitacoes(bd, linhas, ModelosCitacao::Fixo(modelo, tipo),
                                {.separadores = false, .maximo = 10});
        if (c.referencias == 0) {
            Avisa(QStringLiteral("Não há referências deste tipo inseridas! \rImpossível testar! "));
            return;
        }
        G().ModoRelatorio = ModoRelatorio::Texto;
        PedidoRelatorioTexto(NormalizaFonte(std::move(c.documento)));
    } catch (const std::exception& e) {
        MostraErro(e, 0);
    }
}
