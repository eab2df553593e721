#include "exchange/ImportaPlanilha.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "exchange/Planilha.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"
#include "platform/xl/Workbook.h"

#include <QSet>

#include <map>

namespace {

const QString tituloDoAlvo = QStringLiteral("Titulo");

// Leading and trailing blanks go, as the run has always trimmed; tabs and line breaks stay.
QString semBrancos(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == ' ')
        ++a;
    while (b > a && s.at(b - 1) == ' ')
        --b;
    return s.mid(a, b - a);
}

// The transaction of the run: rolled back unless committed.
class Transacao {
public:
    Transacao() { jet::DBEngine::BeginTrans(); }
    ~Transacao() {
        if (!fechada_) jet::DBEngine::Rollback();
    }
    void Confirma() {
        jet::DBEngine::CommitTrans();
        fechada_ = true;
    }

private:
    bool fechada_ = false;
};

QString copiadosTexto(int n) {
    return QStringLiteral("Copiados %1 registros.").arg(n);
}

int proximoNumero(jet::Database& bd) {
    const QVariant maior =
        bd.OpenRecordset("SELECT Max(Numero) FROM Verbetario", jet::RecordsetType::Snapshot).Value(0);
    return maior.isNull() ? 0 : maior.toInt() + 1;
}

// The mapped rows that take part, their targets checked against the table's columns and written as the
// table spells them: a target is a column name, never SQL.
struct Coluna {
    QString alvo;
    int posicao;
};

std::vector<Coluna> colunasDoPedido(jet::Database& bd, const PedidoImportacao& p) {
    QHash<QString, QString> nomes;
    for (const jet::FieldDef& f : bd.TableFields("Verbetario"))
        nomes.insert(f.name.toLower(), f.name);
    std::vector<Coluna> out;
    for (const LinhaMapeamento& l : p.linhas) {
        if (!l.visivel || l.coluna < 1) continue;
        const QString nome = nomes.value(l.alvo.toLower());
        if (nome.isEmpty())
            throw jet::JetError(jet::err::ItemNotFound,
                                QStringLiteral("Item não encontrado nesta coleção: %1").arg(l.alvo));
        out.push_back({nome, l.coluna});
    }
    return out;
}

int colunaDoTitulo(const PedidoImportacao& p) {
    for (const LinhaMapeamento& l : p.linhas)
        if (l.alvo == tituloDoAlvo) return l.visivel ? l.coluna : 0;
    return 0;
}

// The fill-up: the plain title as the rich title, the authors as the stored citation, where empty.
void completaTabela(jet::Database& bd) {
    bd.Execute("UPDATE Verbetario SET TituloRTF = Titulo WHERE TituloRTF IS NULL OR TituloRTF = ''");
    bd.Execute("UPDATE Verbetario SET NormPers = Autores WHERE NormPers IS NULL OR NormPers = ''");
}

} // namespace

ResultadoImportacao ImportaPlanilha(jet::Database& bd, const PedidoImportacao& pedido) {
    std::unique_ptr<PlanilhaDeArquivo> folha;
    try {
        folha = std::make_unique<PlanilhaDeArquivo>(pedido.arquivo);
    } catch (const xl::Error& e) {
        ResultadoImportacao r;
        r.desfecho = ResultadoImportacao::FalhaAbertura;
        r.mensagem = e.Description();
        r.botoes = shell::vbCritical;
        r.titulo = shell::AppTitle;
        return r;
    }
    return CopiaPlanilha(bd, *folha, pedido);
}

ResultadoImportacao CopiaPlanilha(jet::Database& bd, Planilha& folha, const PedidoImportacao& pedido) {
    ResultadoImportacao r;
    const int primeira = pedido.primeiraLinhaTitulo ? 2 : 1;
    int linha = primeira;
    try {
        int numero = proximoNumero(bd);
        const int colunaTitulo = colunaDoTitulo(pedido);
        if (colunaTitulo < 1)
            throw std::runtime_error("Não foi escolhida a coluna da planilha que traz o título.");
        const std::vector<Coluna> colunas = colunasDoPedido(bd, pedido);
        Transacao t;
        jet::Recordset rs = bd.OpenRecordset("Verbetario", jet::RecordsetType::Table);
        std::map<QString, QString> valores;
        for (;; ++linha) {
            if (semBrancos(folha.Texto(linha, colunaTitulo)).isEmpty()) break;
            rs.AddNew();
            rs["Numero"] = numero++;
            rs["Tipo"] = pedido.tipo;
            // A later row on the same target overwrites an earlier one.
            valores.clear();
            for (const Coluna& c : colunas) {
                const QString texto = semBrancos(folha.Texto(linha, c.posicao));
                if (!texto.isEmpty()) valores[c.alvo] = texto;
            }
            for (const auto& [alvo, texto] : valores)
                rs[alvo] = texto;
            rs.Update();
        }
        rs.Close();
        t.Confirma();
        r.copiados = linha - primeira;
        G().Modificado = true;
    } catch (const std::exception& e) {
        r.desfecho = ResultadoImportacao::FalhaCopia;
        r.mensagem =
            DescricaoDoErro(e) + QStringLiteral("\r\nNa linha %1. Tranferência abortada.").arg(linha);
        r.botoes = shell::vbCritical;
        r.titulo = shell::AppTitle;
        return r;
    }
    try {
        completaTabela(bd);
    } catch (const std::exception& e) {
        // The references of the run stay stored: the count is true, the fill-up is what failed.
        r.desfecho = ResultadoImportacao::ErroAposGravacao;
        r.mensagem = copiadosTexto(r.copiados) + "\r\n" + DescricaoDoErro(e);
        r.botoes = shell::vbExclamation;
        r.titulo = QStringLiteral("Verbetario");
        return r;
    }
    r.mensagem = copiadosTexto(r.copiados);
    r.botoes = shell::vbInformation;
    r.titulo = QStringLiteral("Verbetario");
    return r;
}

void MostraResultado(const ResultadoImportacao& r) {
    shell::ui().MsgBox(r.mensagem, shell::vbOKOnly | r.botoes, r.titulo);
}
