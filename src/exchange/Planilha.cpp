#include "exchange/Planilha.h"

#include "exchange/ModeloAssistente.h"
#include "platform/xl/BoundedQueue.h"
#include "platform/xl/Workbook.h"

#include <exception>
#include <optional>
#include <thread>

Planilha::~Planilha() = default;

QByteArray Planilha::TextoUtf8(int linha, int coluna) {
    return Texto(linha, coluna).toUtf8();
}

namespace {

// Rows handed over a few hundred at a time, at most a few thousand ahead of the run.
constexpr size_t linhasPorLote = 256;
constexpr size_t lotesAdiante = 8;

using Lote = std::vector<xl::TextRow>;

} // namespace

// The sheet is read in a thread of its own while the run writes the rows it has: the reader fills batches
// of rows into a short queue and waits when the run is that far behind. The run hands each batch back
// when done with it, and the reader fills it again, so that the rows' buffers are allocated once.
struct PlanilhaDeArquivo::Leitura {
    xl::BoundedQueue<Lote> lotes{lotesAdiante};
    std::thread fio;

    void Le(xl::SheetReader& leitor) {
        try {
            for (bool mais = true; mais;) {
                Lote lote;
                lotes.Reuse(lote);
                lote.resize(linhasPorLote);
                size_t n = 0;
                while (n < linhasPorLote && (mais = leitor.NextTextRow(lote[n])))
                    ++n;
                lote.resize(n);
                if (!lote.empty() && !lotes.Push(std::move(lote))) return;
            }
            lotes.Close();
        } catch (...) {
            lotes.Fail(std::current_exception());
        }
    }

    // The next batch, after taking back the one done with; empty at the end of the sheet. Rethrows the
    // reader's failure.
    Lote Proximo(Lote&& feito) {
        if (feito.capacity()) lotes.Recycle(std::move(feito));
        std::optional<Lote> lote = lotes.Pop();
        return lote ? std::move(*lote) : Lote();
    }

    ~Leitura() {
        lotes.Stop();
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

const xl::TextRow* PlanilhaDeArquivo::Linha(int linha) {
    while (!fim_ && (!atual_ || atual_->number < linha)) {
        if (proxima_ == lote_.size()) {
            atual_ = nullptr;
            lote_ = leitura_->Proximo(std::move(lote_));
            proxima_ = 0;
            if (lote_.empty()) {
                fim_ = true;
                break;
            }
        }
        atual_ = &lote_[proxima_++];
    }
    return atual_ && atual_->number == linha ? atual_ : nullptr;
}

QString PlanilhaDeArquivo::Texto(int linha, int coluna) {
    return QString::fromUtf8(TextoUtf8(linha, coluna));
}

QByteArray PlanilhaDeArquivo::TextoUtf8(int linha, int coluna) {
    const xl::TextRow* l = Linha(linha);
    if (!l) return {};
    const QByteArrayView t = l->Text(coluna - 1);
    return QByteArray::fromRawData(t.data(), t.size());
}
