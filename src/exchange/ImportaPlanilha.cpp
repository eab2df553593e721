#include "exchange/ImportaPlanilha.h"

#include "common/Avisos.h"
#include "common/Mensagens.h"
#include "exchange/Planilha.h"
#include "platform/jet/appender.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"
#include "platform/xl/Workbook.h"

#include <QHash>

#include <optional>

namespace {

const QString tituloDoAlvo = QStringLiteral("Titulo");

// Leading and trailing blanks go, as the run has always trimmed; tabs and line breaks stay.
QByteArray SemBrancos(QByteArray s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s.at(a) == ' ')
        ++a;
    while (b > a && s.at(b - 1) == ' ')
        --b;
    if (a > 0 || b < s.size()) s = s.sliced(a, b - a);
    return s;
}

// The transaction of the run: rolled back unless committed.
class Transacao {
public:
    Transacao() { jet::DBEngine::BeginTrans(); }
    ~Transacao() {
        if (fechada_) return;
        try {
            jet::DBEngine::Rollback();
        } catch (const std::exception&) {
            // The run's own failure is the one reported.
        }
    }
    void Confirma() {
        jet::DBEngine::CommitTrans();
        fechada_ = true;
    }

private:
    bool fechada_ = false;
};

QString CopiadosTexto(int n) {
    return QStringLiteral("Copiados %1 registros.").arg(n);
}

int ProximoNumero(jet::Database& bd) {
    const QVariant maior =
        bd.OpenRecordset("SELECT Max(Numero) FROM Verbetario", jet::RecordsetType::Snapshot).Value(0);
    return maior.isNull() ? 0 : maior.toInt() + 1;
}

// The mapped rows that take part, their targets checked against the table's columns and written as the
// table spells them: a target is a column name, never SQL.
struct Coluna {
    int destino; // index into the row's values
    int posicao;
};

// The new rows go to the table through one prepared statement, every value bound and checked as a field
// assignment is (a text longer than its field is refused with the engine's description).
class Gravacao {
public:
    Gravacao(jet::Database& bd, const PedidoImportacao& p) {
        QHash<QString, QString> campos; // by name in small letters: the name as the table has it
        for (const jet::FieldDef& f : bd.TableFields("Verbetario"))
            campos.insert(f.name.toLower(), f.name);
        nomes_ << campos.value("numero") << campos.value("tipo");
        for (const LinhaMapeamento& l : p.linhas) {
            if (!l.visivel || l.coluna < 1) continue;
            const auto f = campos.constFind(l.alvo.toLower());
            if (f == campos.constEnd())
                throw jet::JetError(jet::err::ItemNotFound,
                                    QStringLiteral("Item não encontrado nesta coleção: %1").arg(l.alvo));
            colunas.push_back({Destino(*f), l.coluna});
        }
        // The fill-up's copies are made as each row is stored, so that no imported row is written twice:
        // the plain title as the rich title, the authors as the stored citation, where the row has none.
        titulo_ = int(nomes_.indexOf(campos.value("titulo")));
        autores_ = int(nomes_.indexOf(campos.value("autores")));
        if (titulo_ >= 0) tituloRtf_ = Destino(campos.value("titulortf"));
        if (autores_ >= 0) normPers_ = Destino(campos.value("normpers"));
        apendice_.emplace(bd, "Verbetario", nomes_);
        const QVariant n =
            bd.OpenRecordset("SELECT Count(*) FROM Verbetario", jet::RecordsetType::Snapshot).Value(0);
        adiamento_ = std::max(LinhasAntesDeAdiarIndices, n.toInt());
    }

    int Destinos() const { return int(nomes_.size()); }

    // One new row: Numero, Tipo and the texts by destination (an empty one is Null; a text for Numero or
    // Tipo replaces the run's value). The texts are bound as they are, so they must stay until this returns.
    void Acrescenta(int numero, int tipo, std::vector<QByteArray>& textos) {
        if (tituloRtf_ >= 0 && textos[tituloRtf_].isEmpty()) textos[tituloRtf_] = textos[titulo_];
        if (normPers_ >= 0 && textos[normPers_].isEmpty()) textos[normPers_] = textos[autores_];
        apendice_->Set(0, numero);
        apendice_->Set(1, tipo);
        for (int i = 0; i < int(textos.size()); ++i)
            if (!textos[i].isEmpty()) apendice_->SetText(i, textos[i]);
        const qint64 id = apendice_->Insert();
        if (primeiro < 0) primeiro = id;
        // Past as many rows as the table held, the indexes cost less made again at the end than kept up
        // to date row by row.
        if (++acrescentadas_ == adiamento_) apendice_->DeferIndexes();
    }

    // Before the commit.
    void Conclui() { apendice_->RebuildIndexes(); }

    std::vector<Coluna> colunas;
    qint64 primeiro = -1; // the ID of the first row stored, -1 before it

private:
    int Destino(const QString& nome) {
        int i = int(nomes_.indexOf(nome));
        if (i < 0) {
            i = int(nomes_.size());
            nomes_ << nome;
        }
        return i;
    }

    QStringList nomes_;
    int titulo_ = -1, autores_ = -1, tituloRtf_ = -1, normPers_ = -1;
    int acrescentadas_ = 0, adiamento_ = 0;
    std::optional<jet::Appender> apendice_;
};

int ColunaDoTitulo(const PedidoImportacao& p) {
    for (const LinhaMapeamento& l : p.linhas)
        if (l.alvo == tituloDoAlvo) return l.visivel ? l.coluna : 0;
    return 0;
}

// The fill-up: the plain title as the rich title, the authors as the stored citation, where empty. The rows
// of the run got both as they were stored, and every older reference has a smaller ID, so the fill-up reads
// only the references below the run's first ID (all of them when the run stored none).
void CompletaTabela(jet::Database& bd, qint64 primeiroDaCopia) {
    const QString antes =
        primeiroDaCopia < 0 ? QString() : QStringLiteral(" AND ID < %1").arg(primeiroDaCopia);
    bd.Execute("UPDATE Verbetario SET TituloRTF = Titulo WHERE (TituloRTF IS NULL OR TituloRTF = '')" +
               antes);
    bd.Execute("UPDATE Verbetario SET NormPers = Autores WHERE (NormPers IS NULL OR NormPers = '')" + antes);
}

// The description of the failure being handled, whatever its type: a failure of the run is reported as
// the run's failure, never left to end the program.
QString DescricaoDaFalha() {
    try {
        throw;
    } catch (const xl::Error& e) {
        return e.Description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Memória insuficiente para ler a pasta de trabalho.");
    } catch (const std::exception& e) {
        return DescricaoDoErro(e);
    } catch (...) {
        return QStringLiteral("Erro inesperado ao ler a pasta de trabalho.");
    }
}

} // namespace

ResultadoImportacao ImportaPlanilha(jet::Database& bd, const PedidoImportacao& pedido) {
    shell::BusyCursor ocupado;
    std::unique_ptr<PlanilhaDeArquivo> folha;
    try {
        folha = std::make_unique<PlanilhaDeArquivo>(pedido.arquivo);
    } catch (...) {
        ResultadoImportacao r;
        r.desfecho = ResultadoImportacao::FalhaAbertura;
        r.mensagem = DescricaoDaFalha();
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
    qint64 primeiroId = -1;
    try {
        int numero = ProximoNumero(bd);
        const int colunaTitulo = ColunaDoTitulo(pedido);
        if (colunaTitulo < 1)
            throw std::runtime_error("Não foi escolhida a coluna da planilha que traz o título.");
        Gravacao gravacao(bd, pedido);
        Transacao t;
        std::vector<QByteArray> textos(size_t(gravacao.Destinos()));
        for (;; ++linha) {
            if (SemBrancos(folha.TextoUtf8(linha, colunaTitulo)).isEmpty()) break;
            for (QByteArray& texto : textos)
                texto.clear();
            // A later row on the same target overwrites an earlier one; an empty cell leaves it as it was.
            for (const Coluna& c : gravacao.colunas) {
                QByteArray texto = SemBrancos(folha.TextoUtf8(linha, c.posicao));
                if (!texto.isEmpty()) textos[size_t(c.destino)] = std::move(texto);
            }
            gravacao.Acrescenta(numero++, pedido.tipo, textos);
        }
        gravacao.Conclui();
        t.Confirma();
        primeiroId = gravacao.primeiro;
        r.copiados = linha - primeira;
        Aviso().ReferenciasMudaram();
    } catch (...) {
        r.desfecho = ResultadoImportacao::FalhaCopia;
        r.mensagem =
            DescricaoDaFalha() + QStringLiteral("\r\nNa linha %1. Tranferência abortada.").arg(linha);
        r.botoes = shell::vbCritical;
        r.titulo = shell::AppTitle;
        return r;
    }
    try {
        CompletaTabela(bd, primeiroId);
    } catch (...) {
        // The references of the run stay stored: the count is true, the fill-up is what failed.
        r.desfecho = ResultadoImportacao::ErroAposGravacao;
        r.mensagem = CopiadosTexto(r.copiados) + "\r\n" + DescricaoDaFalha();
        r.botoes = shell::vbExclamation;
        r.titulo = QStringLiteral("Verbetario");
        return r;
    }
    r.mensagem = CopiadosTexto(r.copiados);
    r.botoes = shell::vbInformation;
    r.titulo = QStringLiteral("Verbetario");
    return r;
}

void MostraResultado(const ResultadoImportacao& r) {
    shell::ui().MsgBox(r.mensagem, shell::vbOKOnly | r.botoes, r.titulo);
}
