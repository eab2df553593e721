// libFuzzer target for the .xls reader. An input whose first byte is even is the whole file (the
// compound-file layer); otherwise the rest is the workbook stream, stored in a valid compound file so that
// every input reaches the BIFF records. Seeds in fuzz/corpus_xls.
//   build-fuzz/tests/fuzz_xls tests/fuzz/corpus_xls -max_total_time=60

#include "leitura_planilha.h"

#include "platform/xl/Cfb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString caminho = fuzz::Arquivo("entrada.xls");
    if (data[0] % 2 == 0) {
        fuzz::Grava(caminho, data + 1, size - 1);
    } else {
        const QByteArray fluxo(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        xl::cfb::WriteSingleStream(f, QStringLiteral("Workbook"), {&fluxo});
    }
    fuzz::LeTudo(caminho, xl::MaxRowsXls);
    return 0;
}
