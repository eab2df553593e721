#include "exchange/ExportaParaExcel.h"

#include "common/Arquivos.h"
#include "common/Caminho.h"
#include "common/Mensagens.h"
#include "common/PClist.h"
#include "platform/forms/InputBlock.h"
#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/shell/Ui.h"
#include "platform/xl/BoundedQueue.h"
#include "platform/xl/Workbook.h"

#include <QFileInfo>

#include <exception>
#include <optional>
#include <thread>

namespace {

const QString tituloExcel = QStringLiteral("Exportar para Excel");

// Positions of the source's fields left out by the members that delete columns: the second, fourth and
// fifth (relat2's ID, Tipo and Titulo; the rich title stays).
bool Apagada(int campo) {
    return campo == 1 || campo == 3 || campo == 4;
}

bool EhRtf(const QVariant& v) {
    return v.typeId() == QMetaType::QString &&
           static_cast<const QString*>(v.constData())->startsWith(QLatin1String("{\\"));
}

// A batch of rows read: each cell's value, a text as its UTF-8 bytes copied into the batch (the record
// set's own are valid only until its next move), anything else as the value.
struct LoteDeLinhas {
    struct Celula {
        QVariant valor;                     // when not a text
        qsizetype inicio = -1, tamanho = 0; // a text's place in bytes
    };
    std::vector<Celula> celulas; // row after row
    QByteArray bytes;
    size_t linhas = 0;

    void Le(jet::Recordset& rs, int campo) {
        QByteArrayView texto;
        if (rs.TextUtf8(campo, &texto)) {
            celulas.push_back({QVariant(), bytes.size(), texto.size()});
            bytes.append(texto);
        } else {
            celulas.push_back({rs.Value(campo)});
        }
    }
    void Esvazia() {
        celulas.clear();
        bytes.truncate(0); // clear() would free the buffer the batch is reused for
        linhas = 0;
    }
};

// The rows' writing on a thread of its own, a batch of rows at a time, so that reading the database
// (which stays on the caller's thread) and writing the sheet (plain text of rich values, the file's
// markup) overlap. A batch comes back to the caller once written, and is emptied and refilled there: the
// values are freed on the thread that made them, which keeps the two threads out of each other's heap.
// A failure of the writing is thrown to the caller at its next batch or at the end.
class EscritaParalela {
public:
    static constexpr size_t TamanhoDoLote = 256;
    static constexpr size_t LotesEmEspera = 4; // batches read ahead of the writing, at most

    EscritaParalela(xl::WorkbookWriter& w, int colunas, bool textoPlano)
        : w_(w), colunas_(colunas), textoPlano_(textoPlano), thread_([this] { Escreve(); }) {}
    ~EscritaParalela() {
        if (!thread_.joinable()) return;
        fila_.Stop();
        thread_.join();
    }
    EscritaParalela(const EscritaParalela&) = delete;
    EscritaParalela& operator=(const EscritaParalela&) = delete;

    // Hands the batch over, and gives back an empty one, already written if there is one; waits while
    // enough batches are waiting.
    void Entrega(LoteDeLinhas& lote) {
        // The queue stops only when the writing has failed.
        if (!fila_.Push(std::move(lote))) std::rethrow_exception(falha_);
        lote = {};
        fila_.Reuse(lote);
        lote.Esvazia();
    }

    // Waits for every batch to be written.
    void Termina() {
        fila_.Close();
        thread_.join();
        if (falha_) std::rethrow_exception(falha_);
    }

private:
    void Escreve() {
        try {
            while (std::optional<LoteDeLinhas> lote = fila_.Pop()) {
                const LoteDeLinhas::Celula* celula = lote->celulas.data();
                for (size_t i = 0; i < lote->linhas; ++i) {
                    w_.StartRow(colunas_);
                    for (int c = 0; c < colunas_; ++c, ++celula)
                        EscreveCelula(c, *celula, lote->bytes);
                    w_.FinishRow();
                }
                fila_.Recycle(std::move(*lote));
            }
        } catch (...) {
            falha_ = std::current_exception();
            fila_.Stop();
        }
    }

    void EscreveCelula(int coluna, const LoteDeLinhas::Celula& celula, const QByteArray& bytes) {
        if (celula.inicio < 0) {
            const QVariant& v = celula.valor;
            w_.WriteCell(coluna, textoPlano_ && EhRtf(v) ? QVariant(rtf::TextoPlano(v.toString())) : v);
            return;
        }
        QByteArrayView texto(bytes.constData() + celula.inicio, celula.tamanho);
        if (textoPlano_ && texto.startsWith("{\\")) {
            const std::string_view plano = rtf::TextoPlanoUtf8({texto.data(), size_t(texto.size())});
            texto = QByteArrayView(plano.data(), qsizetype(plano.size()));
        }
        w_.WriteCellUtf8(coluna, texto);
    }

    xl::WorkbookWriter& w_;
    const int colunas_;
    const bool textoPlano_;
    xl::BoundedQueue<LoteDeLinhas> fila_{LotesEmEspera};
    std::exception_ptr falha_; // the writing's, set before the queue stops
    std::thread thread_;
};

} // namespace

const OpcoesExportacao& Opcoes(MembroExportacao membro) {
    static const OpcoesExportacao resultado{true, true, true, true, tituloExcel};
    static const OpcoesExportacao projetos{false, true, true, true, tituloExcel};
    static const OpcoesExportacao usuarios{true, false, false, false, {}};
    static const OpcoesExportacao emprestimos{true, false, false, false, {}};
    switch (membro) {
    case MembroExportacao::Resultado:
        return resultado;
    case MembroExportacao::Projetos:
        return projetos;
    case MembroExportacao::Usuarios:
        return usuarios;
    case MembroExportacao::Emprestimos:
        break;
    }
    return emprestimos;
}

QString SqlListaDoProjetoBase(int projeto) {
    return QStringLiteral("SELECT relat2.* FROM (Projetos LEFT JOIN ProjXverbet ON Projetos.ID_projeto = "
                          "ProjXverbet.ID_Projeto) LEFT JOIN relat2 ON relat2.ID = ProjXverbet.ID_verbet "
                          "WHERE Projetos.ID_projeto = %1")
        .arg(projeto);
}

QString SqlListaDoProjeto(int projeto) {
    return SqlListaDoProjetoBase(projeto) + OrdemListaDoProjeto;
}

QString SqlPendentes() {
    return SqlEmprestimos + QStringLiteral(" where Devolvido='Não'");
}

QString SqlDevolvidos() {
    return SqlEmprestimos + QStringLiteral(" where Devolvido='Sim'");
}

bool ExtensaoAceita(const QString& caminho) {
    const QString ext = ParteDoCaminho(caminho, 5).toLower();
    return ext == ".xls" || ext == ".xlsx";
}

QString MensagemSucesso(const QString& caminho) {
    return QStringLiteral("Dados Exportados com Sucesso para ") + caminho + QStringLiteral(" !");
}

QString PerguntaSubstituir(const QString& caminho) {
    return QStringLiteral("O arquivo ") + caminho + QStringLiteral(" já existe. Deseja substituí-lo?");
}

int EscreveListagem(jet::Recordset& rs, xl::WorkbookWriter& w, const OpcoesExportacao& opcoes) {
    std::vector<int> campos;
    QStringList nomes;
    for (int c = 0; c < rs.FieldCount(); ++c) {
        if (opcoes.apagaColunas && Apagada(c)) continue;
        campos.push_back(c);
        nomes << rs.Columns()[size_t(c)].name;
    }
    w.WriteHeader(nomes);
    int n = 0;
    EscritaParalela escrita(w, int(campos.size()), opcoes.textoPlanoDoRtf);
    LoteDeLinhas lote;
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        for (int c : campos)
            lote.Le(rs, c);
        if (++lote.linhas == EscritaParalela::TamanhoDoLote) escrita.Entrega(lote);
    }
    if (lote.linhas) escrita.Entrega(lote);
    escrita.Termina();
    return n;
}

void GravaListagem(jet::Database& bd, const QString& fonte, const QString& caminho,
                   const OpcoesExportacao& opcoes) {
    // Read once, front to back: nothing is kept behind the row being written.
    jet::Recordset rs = bd.OpenRecordset(fonte, jet::RecordsetType::ForwardOnly);
    auto w = xl::CreateWorkbook(caminho);
    // A list longer than the format holds is refused before its first row is written.
    xl::CheckRowCount(xl::FormatForName(caminho), rs.RecordCount() + 1);
    EscreveListagem(rs, *w, opcoes);
    rs.Close();
    w->Commit();
}

void ExportaParaExcel(MembroExportacao membro, jet::Database& bd, const QString& fonte, QWidget* janela) {
    const OpcoesExportacao& opcoes = Opcoes(membro);
    shell::Ui& ui = shell::ui();
    bool vazia = false;
    try {
        // A sorted list of many rows takes a moment to give its first row.
        shell::BusyCursor ocupado;
        vazia = opcoes.vaziaNadaFaz && bd.OpenRecordset(fonte, jet::RecordsetType::ForwardOnly).Eof();
    } catch (const std::exception& e) {
        MostraErro(e, 0, {});
        return;
    }
    if (vazia) return;
    if (opcoes.atualizaPClist) {
        shell::BusyCursor ocupado;
        AtualizaPClist();
    }

    QString caminho;
    for (;;) {
        shell::FileDialog d;
        d.title = opcoes.tituloDialogo;
        d.filter = QStringLiteral("Arquivos XLS |*.xls|Arquivos XLSX |*.xlsx");
        d.filterIndex = 1;
        d.flags = shell::cdlOFNHideReadOnly;
        caminho = EscolheArquivoParaSalvar(d);
        if (caminho.isEmpty()) return;
        if (!ExtensaoAceita(caminho)) {
            ui.MsgBox(MensagemExtensao, shell::vbExclamation, shell::AppTitle);
            continue;
        }
        if (QFileInfo::exists(caminho) &&
            ui.MsgBox(PerguntaSubstituir(caminho),
                      shell::vbYesNo | shell::vbQuestion | shell::vbDefaultButton2) != shell::vbYes)
            continue;
        break;
    }

    try {
        forms::InputBlock bloqueio(janela);
        GravaListagem(bd, fonte, caminho, opcoes);
    } catch (const xl::Error& e) {
        ui.MsgBox(e.Description(), shell::vbOKOnly);
        return;
    } catch (const std::exception& e) {
        MostraErro(e, 0, {});
        return;
    }
    ui.MsgBox(MensagemSucesso(caminho), shell::vbOKOnly);
}
