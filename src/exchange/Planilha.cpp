#include "exchange/Planilha.h"

#include "exchange/ModeloAssistente.h"
#include "platform/xl/Workbook.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

Planilha::~Planilha() = default;

struct PlanilhaDeArquivo::LinhaLida {
    int numero = 0;
    std::vector<xl::Cell> celulas;
};

namespace {

// Rows handed over a few hundred at a time, at most a few thousand ahead of the run.
constexpr size_t linhasPorLote = 256;
constexpr size_t lotesAdiante = 8;

} // namespace

// The sheet is read in a thread of its own while the run writes the rows it has: the reader fills batches
// of rows into a short queue and waits when the run is that far behind.
struct PlanilhaDeArquivo::Leitura {
    std::mutex m;
    std::condition_variable temLote, temEspaco;
    std::deque<std::vector<LinhaLida>> lotes;
    bool fim = false, parar = false;
    std::exception_ptr erro;
    std::thread fio;

    void Le(xl::SheetReader& leitor) {
        try {
            for (bool mais = true; mais;) {
                std::vector<LinhaLida> lote;
                lote.reserve(linhasPorLote);
                while (lote.size() < linhasPorLote) {
                    LinhaLida l;
                    if (!(mais = leitor.NextRow(l.numero, l.celulas))) break;
                    lote.push_back(std::move(l));
                }
                std::unique_lock trava(m);
                temEspaco.wait(trava, [this] { return parar || lotes.size() < lotesAdiante; });
                if (parar) return;
                if (!lote.empty()) lotes.push_back(std::move(lote));
                if (!mais) fim = true;
                temLote.notify_one();
            }
        } catch (...) {
            std::lock_guard trava(m);
            erro = std::current_exception();
            fim = true;
            temLote.notify_one();
        }
    }

    // The next batch; empty at the end of the sheet. Rethrows the reader's failure.
    std::vector<LinhaLida> Proximo() {
        std::unique_lock trava(m);
        temLote.wait(trava, [this] { return fim || !lotes.empty(); });
        if (lotes.empty()) {
            if (erro) std::rethrow_exception(erro);
            return {};
        }
        std::vector<LinhaLida> lote = std::move(lotes.front());
        lotes.pop_front();
        temEspaco.notify_one();
        return lote;
    }

    ~Leitura() {
        {
            std::lock_guard trava(m);
            parar = true;
        }
        temEspaco.notify_all();
        if (fio.joinable()) fio.join();
    }
};

PlanilhaDeArquivo::PlanilhaDeArquivo(const QString& caminho)
    : leitor_(xl::OpenActiveSheet(caminho)), leitura_(std::make_unique<Leitura>()) {
    // The run reads only the columns a mapping row can name.
    leitor_->SetColumnLimit(ColunasMapeaveis);
    leitura_->fio = std::thread([this] { leitura_->Le(*leitor_); });
}

PlanilhaDeArquivo::~PlanilhaDeArquivo() {
    leitura_.reset(); // the reader stops before the sheet goes
}

QString PlanilhaDeArquivo::Texto(int linha, int coluna) {
    while (!fim_ && linhaLida_ < linha) {
        if (proxima_ == lote_.size()) {
            lote_ = leitura_->Proximo();
            proxima_ = 0;
            if (lote_.empty()) {
                fim_ = true;
                celulas_.clear();
                break;
            }
        }
        LinhaLida& l = lote_[proxima_++];
        linhaLida_ = l.numero;
        celulas_ = std::move(l.celulas);
    }
    if (linhaLida_ != linha || coluna < 1 || size_t(coluna) > celulas_.size()) return {};
    return celulas_[size_t(coluna) - 1].Text();
}
