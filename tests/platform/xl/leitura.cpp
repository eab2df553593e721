// Reading workbooks made by other programs: the fixture files (see fixtures/README.md), in both formats.

#include "folha.h"

#include <gtest/gtest.h>

#include <freexl.h>

using teste::Fixture;
using teste::LeFolha;
using xl::CellKind;

// Parameterized by the fixture's extension, so one test body checks the same workbook saved in
// both formats.
class ReadingKinds : public ::testing::TestWithParam<const char*> {};

// The active sheet (the second of two), every cell kind, missing cells empty, merged cells holding their
// value in the first cell only.
TEST_P(ReadingKinds, ActiveSheetWithEveryCellKind) {
    const teste::Folha f = LeFolha(Fixture(QString("tipos.") + GetParam()));
    EXPECT_EQ(f.Texto(1, 1), "Título");
    EXPECT_EQ(f.Texto(1, 2), "Valor");
    // The one cell whose expectation depends on the format: text from the .xlsx, empty from the
    // .xls.
    EXPECT_EQ(f.Texto(2, 1), GetParam() == QString("xlsx") ? "Introdução" : "");
    EXPECT_EQ(f.Texto(2, 2), "Ω ≠ 日本 ção");
    EXPECT_EQ(f.Em(3, 1).kind, CellKind::Number);
    EXPECT_EQ(f.Texto(3, 1), "1999");
    EXPECT_EQ(f.Texto(3, 2), "9780306406157");
    EXPECT_EQ(f.Texto(3, 3), "1,5");
    EXPECT_EQ(f.Em(4, 1).kind, CellKind::Boolean);
    EXPECT_EQ(f.Texto(4, 1), "VERDADEIRO");
    EXPECT_EQ(f.Em(4, 3).kind, CellKind::Text); // a formula's cached text
    EXPECT_EQ(f.Texto(4, 3), "ab");
    EXPECT_EQ(f.Em(5, 1).kind, CellKind::Date);
    EXPECT_EQ(f.Texto(5, 1), "01/01/1999");
    EXPECT_EQ(f.Em(5, 2).kind, CellKind::Date);
    EXPECT_TRUE(f.Texto(5, 2).startsWith("01/01/2000"));
    EXPECT_EQ(f.Texto(6, 1), "");
    EXPECT_EQ(f.Texto(7, 1), "");
    // The text keeps the character with code 1 and the tab as they are, neither stripped nor
    // escaped.
    EXPECT_EQ(f.Texto(7, 2), QString("controle") + QChar(1) + "e\ttab");
    EXPECT_EQ(f.Texto(7, 5), "7");
    EXPECT_EQ(f.Texto(8, 1), "mesclada");
    EXPECT_EQ(f.Texto(8, 2), "");
    // No map entry at all, since LeFolha stores only cells that are not Empty; an empty cell read
    // back would fail here.
    EXPECT_EQ(f.celulas.count({1, 3}), 0u);
}

// Runs ReadingKinds once with "xlsx" and once with "xls", so the files opened are tipos.xlsx, then
// tipos.xls.
INSTANTIATE_TEST_SUITE_P(Formats, ReadingKinds, ::testing::Values("xlsx", "xls"));

// Checks only the .xlsx fixture, for error cells, cached formula numbers and a currency format.
TEST(Reading, ErrorsAndXlsxOnlyFormats) {
    const teste::Folha f = LeFolha(Fixture("tipos.xlsx"));
    EXPECT_EQ(f.Em(4, 2).kind, CellKind::Error);
    EXPECT_EQ(f.Texto(4, 2), "#N/A");
    EXPECT_EQ(f.Texto(4, 4), "2");                // a formula's cached number
    EXPECT_EQ(f.Em(3, 4).kind, CellKind::Number); // a currency format is no date
}

// The same dates must come out of both formats of the data1904 fixture.
TEST(Reading, Dates1904) {
    for (const char* nome : {"data1904.xlsx", "data1904.xls"}) {
        const teste::Folha f = LeFolha(Fixture(nome));
        EXPECT_EQ(f.Texto(1, 1), "01/01/1999") << nome;
        EXPECT_EQ(f.Texto(1, 2), "01/01/1905") << nome;
    }
}

TEST(Reading, BadInputGivesAClearError) {
    struct Caso {
        const char* arquivo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"texto.xlsx", "não é uma pasta de trabalho"},
        {"truncado.xlsx", "danificada"},
        {"cifrado.xls", "protegida por senha"},
        {"cifrado.xlsx", "protegida por senha"},
        {"grafico.xlsx", "é um gráfico"},
        {"grafico.xls", "é um gráfico"},
        {"nao-existe.xlsx", "não encontrado"},
    };
    for (const Caso& c : casos) {
        try {
            xl::OpenActiveSheet(Fixture(c.arquivo));
            // ADD_FAILURE instead of an assertion lets the loop go on, so every case is tried and
            // each file that opens is named.
            ADD_FAILURE() << c.arquivo << " foi aberto";
        } catch (const xl::Error& e) {
            // Matches a fragment of the description, not the whole text, decoded from UTF-8
            // because the fragments carry accented letters.
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.mensagem)))
                << c.arquivo << ": " << e.Description().toStdString();
        }
    }
}

TEST(Reading, KindByContentNotByName) {
    teste::PastaTemporaria pasta;
    // The copy holds .xls bytes under a .xlsx name; DetectFormat must look at the content, and
    // LeFolha must then read it.
    ASSERT_TRUE(QFile::copy(Fixture("tipos.xls"), pasta.Caminho("na-verdade-xls.xlsx")));
    EXPECT_EQ(xl::DetectFormat(pasta.Caminho("na-verdade-xls.xlsx")), xl::Format::Xls);
    EXPECT_EQ(LeFolha(pasta.Caminho("na-verdade-xls.xlsx")).Texto(1, 1), "Título");
}

// freexl, a reader independent of ours, agrees with it on every cell it reads in the .xls fixtures.
TEST(Reading, FreexlAgreesOnTheXlsFixtures) {
    // Each fixture with the worksheet index freexl selects; tipos.xls uses 1 because its active
    // sheet is the second.
    const std::pair<const char*, int> arquivos[] = {
        {"tipos.xls", 1}, {"importa.xls", 0}, {"titulo256.xls", 0}, {"data1904.xls", 0}};
    for (const auto& [nome, indice] : arquivos) {
        const teste::Folha nossa = LeFolha(Fixture(nome));
        const void* h = nullptr;
        ASSERT_EQ(freexl_open(QFile::encodeName(Fixture(nome)).constData(), &h), FREEXL_OK) << nome;
        ASSERT_EQ(freexl_select_active_worksheet(h, uint16_t(indice)), FREEXL_OK);
        unsigned int linhas = 0;
        unsigned short colunas = 0;
        ASSERT_EQ(freexl_worksheet_dimensions(h, &linhas, &colunas), FREEXL_OK);
        int comparadas = 0;
        for (unsigned int r = 0; r < linhas; ++r) {
            for (unsigned short c = 0; c < colunas; ++c) {
                FreeXL_CellValue v;
                // Cells that freexl fails on or reports as null are neither compared nor counted.
                if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL) continue;
                // freexl counts rows and columns from 0 and Folha counts them from 1, so freexl's
                // (0,0) is looked up as (1,1).
                const xl::Cell a = nossa.Em(int(r) + 1, int(c) + 1);
                const QString onde = QString("%1 %2,%3").arg(nome).arg(r + 1).arg(c + 1);
                switch (v.type) {
                case FREEXL_CELL_INT:
                    // Integer and double values from freexl must both equal our double exactly.
                    EXPECT_EQ(a.number, double(v.value.int_value)) << onde.toStdString();
                    break;
                case FREEXL_CELL_DOUBLE:
                    EXPECT_EQ(a.number, v.value.double_value) << onde.toStdString();
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    EXPECT_EQ(a.text, QString::fromUtf8(v.value.text_value)) << onde.toStdString();
                    break;
                case FREEXL_CELL_DATE:
                    EXPECT_EQ(a.kind, CellKind::Date) << onde.toStdString();
                    // freexl gives a date as text; our serial goes through DateTimeFromSerial and
                    // is compared as an ISO date, so a cell read as 01/01/1999 must meet
                    // 1999-01-01.
                    EXPECT_EQ(xl::DateTimeFromSerial(a.number).date().toString(Qt::ISODate),
                              QString::fromLatin1(v.value.text_value))
                        << onde.toStdString();
                    break;
                default:
                    ADD_FAILURE() << onde.toStdString() << ": tipo " << int(v.type);
                }
                ++comparadas;
            }
        }
        // At least two compared cells per file, so a file that freexl reads as empty cannot pass.
        EXPECT_GE(comparadas, 2) << nome;
        freexl_close(h);
    }
}
