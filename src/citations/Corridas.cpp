#include "citations/Corridas.h"

#include "citations/FormataCitacoes.h"
#include "common/Global.h"
#include "common/ModCombo.h"
#include "platform/jet/jet.h"

namespace {

const QString sqlTodas = QStringLiteral("SELECT * FROM relat2");
const QString colunaDoProjeto = QStringLiteral("ID_Projeto");
const QString deDoProjeto =
    QStringLiteral(" FROM ProjXverbet LEFT JOIN relat2 ON ProjXverbet.ID_verbet = relat2.ID "
                   "WHERE ProjXverbet.ID_Projeto = ?");
constexpr auto umaPassagem = jet::RecordsetType::ForwardOnly;

// The menu's statements over the columns of relat2 given ("relat2.*", or a list of them), the rows of relat2
// alone in the order given.
jet::Recordset LinhasDoMenu(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto,
                            const QString& colunas, const QString& ordem) {
    if (projeto) {
        const QString sql = "SELECT ProjXverbet." + colunaDoProjeto + ", " + colunas + deDoProjeto;
        return tipo ? bd.OpenRecordset(sql + " AND relat2.Tipo = ?", umaPassagem, {*projeto, *tipo})
                    : bd.OpenRecordset(sql, umaPassagem, {*projeto});
    }
    const QString sql = "SELECT " + colunas + " FROM relat2";
    return tipo ? bd.OpenRecordset(sql + " WHERE Tipo = ?" + ordem, umaPassagem, {*tipo})
                : bd.OpenRecordset(sql + ordem, umaPassagem);
}

} // namespace

bool EhNormalizacaoPersonalizada(const QString& estilo) {
    return estilo.compare(NormalizacaoPersonalizada, Qt::CaseInsensitive) == 0;
}

jet::Recordset LinhasDoMenu(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto) {
    return LinhasDoMenu(bd, tipo, projeto, QStringLiteral("relat2.*"), QString());
}

QStringList ColunasDeRelat2(jet::Database& bd, const QString& estilo) {
    QStringList daVista;
    for (const jet::FieldDef& f : bd.TableFields(QStringLiteral("relat2")))
        daVista << f.name;
    return ColunasDoEstilo(bd, estilo, daVista);
}

jet::Recordset LinhasDoMenuParaOEstilo(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto,
                                       const QString& estilo) {
    return LinhasDasColunas(bd, tipo, projeto, ColunasDeRelat2(bd, estilo));
}

jet::Recordset LinhasDasColunas(jet::Database& bd, std::optional<int> tipo, std::optional<int> projeto,
                                const QStringList& colunasDeRelat2) {
    QStringList colunas;
    for (const QString& c : colunasDeRelat2)
        colunas << "relat2.[" + c + "]";
    // With fewer columns SQLite may walk an index that holds them all instead of the table: the order of
    // the table, by ID, is the one all the columns give. A project's rows come in the order of its links.
    return LinhasDoMenu(bd, tipo, projeto, colunas.join(", "), QStringLiteral(" ORDER BY relat2.ID"));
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
