#include "citations/Corridas.h"

#include "citations/FormataCitacoes.h"
#include "common/Global.h"
#include "common/ModCombo.h"
#include "platform/jet/jet.h"

namespace {

const QString sqlTodas = QStringLiteral("SELECT * FROM relat2");
const QString sqlDoProjeto = QStringLiteral("SELECT ProjXverbet.ID_Projeto, relat2.* FROM ProjXverbet "
                                            "LEFT JOIN relat2 ON ProjXverbet.ID_verbet = relat2.ID "
                                            "WHERE ProjXverbet.ID_Projeto = ?");
constexpr auto umaPassagem = jet::RecordsetType::ForwardOnly;

} // namespace

bool EhNormalizacaoPersonalizada(const QString& estilo) {
    return estilo.compare(NormalizacaoPersonalizada, Qt::CaseInsensitive) == 0;
}

jet::Recordset LinhasDoMenu(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto) {
    if (projeto && tipo)
        return bd.OpenRecordset(sqlDoProjeto + " AND relat2.Tipo = ?", umaPassagem, {*projeto, *tipo});
    if (projeto) return bd.OpenRecordset(sqlDoProjeto, umaPassagem, {*projeto});
    if (tipo) return bd.OpenRecordset(sqlTodas + " WHERE Tipo = ?", umaPassagem, {*tipo});
    return bd.OpenRecordset(sqlTodas, umaPassagem);
}

jet::Recordset LinhasDoTeste(jet::Database& bd, int tipo) {
    return tipo == 0 ? LinhasDoMenu(bd, std::nullopt, std::nullopt) : LinhasDoMenu(bd, tipo, std::nullopt);
}

jet::Recordset LinhasDaReferencia(jet::Database& bd, qint32 idReferencia) {
    return bd.OpenRecordset(sqlTodas + " WHERE ID = ?", umaPassagem, {idReferencia});
}

QString CitacaoPadrao(jet::Database& bd, qint32 idReferencia) {
    jet::Recordset linha = LinhasDaReferencia(bd, idReferencia);
    return FormataCitacoes(bd, linha, ModelosCitacao::DoEstilo(EstiloPadrao), {.separadores = false})
        .documento;
}

ModoRelatorio ModoDosFiltros(bool comTipo, bool comProjeto) {
    if (comTipo && comProjeto) return ModoRelatorio::TipoProjeto;
    if (comProjeto) return ModoRelatorio::Projeto;
    return comTipo ? ModoRelatorio::Tipo : ModoRelatorio::Geral;
}
