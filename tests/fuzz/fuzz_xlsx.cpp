// libFuzzer target for the .xlsx reader: the input is the whole file. Seeds in fuzz/corpus_xlsx.
//   build-fuzz/tests/fuzz_xlsx tests/fuzz/corpus_xlsx -max_total_time=60

#include "leitura_planilha.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString caminho = fuzz::Arquivo("entrada.xlsx");
    fuzz::Grava(caminho, data, size);
    fuzz::LeTudo(caminho, xl::MaxRowsXlsx);
    return 0;
}
