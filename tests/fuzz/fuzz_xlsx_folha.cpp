// libFuzzer target for the .xlsx reader's scanner: the input is the worksheet part and, after its first
// NUL byte, the shared strings part, stored in an otherwise valid package so that every input reaches the
// scanner. Seeds in fuzz/corpus_xlsx_folha.
//   build-fuzz/tests/fuzz_xlsx_folha tests/fuzz/corpus_xlsx_folha -max_total_time=60

#include "leitura_planilha.h"

#include <zip.h>

#include <cstring>

namespace {

const char* const tipos = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
const char* const raiz =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
    "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char* const livro =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
    "name=\"P\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const char* const relacoes =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/><Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>";
const char* const estilos =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts><numFmt "
    "numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf "
    "numFmtId=\"14\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";

void Poe(zip_t* z, const char* nome, const char* dados, size_t n) {
    zip_source_t* s = zip_source_buffer(z, dados, n, 0);
    // Any libzip failure aborts, since it is a fault of the harness and not a finding of the
    // reader. The flag 0 leaves the buffer owned by the caller, so the bytes must stay alive until
    // zip_close reads them, and they do because the input is only released after
    // LLVMFuzzerTestOneInput returns.
    const zip_int64_t i = s ? zip_file_add(z, nome, s, ZIP_FL_OVERWRITE) : -1;
    // ZIP_CM_STORE keeps each part uncompressed, so the fuzzed bytes reach the reader exactly as
    // they stand in the input.
    if (i < 0 || zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0) != 0) std::abort();
}

void Poe(zip_t* z, const char* nome, const char* texto) {
    Poe(z, nome, texto, std::strlen(texto));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* texto = reinterpret_cast<const char*>(data);
    // The input is split at its first NUL. For "abc\0xyz" (size 7), folha is 3: the sheet gets
    // "abc" and the shared strings get 7 - 3 - 1 = 3 bytes, "xyz". Without a NUL the whole input
    // is the sheet, and there is no shared strings part even though the relationships name it.
    const char* nul = static_cast<const char*>(std::memchr(texto, 0, size));
    const size_t folha = nul ? size_t(nul - texto) : size;
    const QString caminho = fuzz::Arquivo("folha.xlsx");
    int erro = 0;
    // ZIP_TRUNCATE replaces the archive left by the previous input, because the file path is the
    // same on every run.
    zip_t* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) std::abort();
    // Only the sheet and shared strings parts come from the input. These five fixed parts lead
    // from the root relationships to the workbook, and from there to sheet "P", its styles and its
    // strings, so every input reaches the scanner.
    Poe(z, "[Content_Types].xml", tipos);
    Poe(z, "_rels/.rels", raiz);
    Poe(z, "xl/workbook.xml", livro);
    Poe(z, "xl/_rels/workbook.xml.rels", relacoes);
    Poe(z, "xl/styles.xml", estilos);
    Poe(z, "xl/worksheets/sheet1.xml", texto, folha);
    if (nul) Poe(z, "xl/sharedStrings.xml", nul + 1, size - folha - 1);
    // The archive is only written to disk here, which is why every buffer handed to Poe has to
    // outlive the calls before this one.
    if (zip_close(z) != 0) std::abort();
    fuzz::LeTudo(caminho, xl::MaxRowsXlsx);
    return 0;
}
