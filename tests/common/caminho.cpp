/*
 * Checks ParteDoCaminho against a table of paths, each with a part number and the text expected.
 * The cases show the numbering: 1 is the drive, 2 the folder, 3 drive plus folder, 4 the bare
 * name, 5 the extension, 6 the file name, 7 the path without the extension, and 8 gives nothing. A
 * negative number drops the trailing separator or the extension's dot. Windows paths, native slash
 * paths and names holding colons all go through the same routine.
 */
#include "common/Caminho.h"

#include <gtest/gtest.h>

// One row of the table: the path, the part number to ask for, and the expected text, all UTF-8 so
// accented folder names survive.
struct CasoCaminho {
    const char* caminho;
    int parte;
    const char* esperado;
};

class ParteDoCaminhoTeste : public ::testing::TestWithParam<CasoCaminho> {};

TEST_P(ParteDoCaminhoTeste, DevolveAParte) {
    const CasoCaminho& c = GetParam();
    // The failure message repeats the path and part, since a parameterized run otherwise names
    // only the case's index.
    EXPECT_EQ(ParteDoCaminho(QString::fromUtf8(c.caminho), c.parte), QString::fromUtf8(c.esperado))
        << c.caminho << " parte " << c.parte;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ParteDoCaminhoTeste,
    ::testing::Values(
        CasoCaminho{"C:\\Dados\\Meus.kwz", 1, "C:"}, CasoCaminho{"C:\\Dados\\Meus.kwz", 2, "\\Dados\\"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", -2, "\\Dados"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", 3, "C:\\Dados\\"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", -3, "C:\\Dados"}, CasoCaminho{"C:\\Dados\\Meus.kwz", 4, "Meus"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", 5, ".kwz"}, CasoCaminho{"C:\\Dados\\Meus.kwz", -5, "kwz"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", 6, "Meus.kwz"},
        CasoCaminho{"C:\\Dados\\Meus.kwz", 7, "C:\\Dados\\Meus"}, CasoCaminho{"C:\\Dados\\Meus.kwz", 8, ""},
        CasoCaminho{"C:\\", 2, "\\"}, CasoCaminho{"C:\\", -2, "\\"}, CasoCaminho{"C:\\", 4, ""},
        CasoCaminho{"Meus.kwz", 3, ""}, CasoCaminho{"Meus.kwz", 4, "Meus"},
        CasoCaminho{"Meus.kwz", 5, ".kwz"}, CasoCaminho{"C:Meus.kwz", 4, "Meus"},
        CasoCaminho{"C:\\Dados\\.kwz", 4, ".kwz"}, CasoCaminho{"C:\\Dados\\.kwz", 5, ""},
        CasoCaminho{"C:\\Dados\\Meus.copia.kwz", 4, "Meus.copia"},
        CasoCaminho{"C:\\Dados\\Sub\\", 2, "\\Dados\\Sub\\"},
        CasoCaminho{"C:\\Dados\\Sub\\", -2, "\\Dados\\Sub"},
        // Native paths of this system.
        CasoCaminho{"/home/ana/Referências/Tese Final.KWZ", 3, "/home/ana/Referências/"},
        CasoCaminho{"/home/ana/Referências/Tese Final.KWZ", 4, "Tese Final"},
        CasoCaminho{"/home/ana/Referências/Tese Final.KWZ", 5, ".KWZ"},
        CasoCaminho{"/home/ana/Referências/Tese Final.KWZ", 7, "/home/ana/Referências/Tese Final"},
        CasoCaminho{"/home/ana/dados", 4, "dados"}, CasoCaminho{"", 4, ""},
        // A colon in a folder or file name is no drive.
        CasoCaminho{"/home/ana/Tese: versão 2/Meus.kwz", 1, ""},
        CasoCaminho{"/home/ana/Tese: versão 2/Meus.kwz", 3, "/home/ana/Tese: versão 2/"},
        CasoCaminho{"/home/ana/Tese: versão 2/Meus.kwz", 7, "/home/ana/Tese: versão 2/Meus"},
        CasoCaminho{"/home/ana/notas:12.kwz", 4, "notas:12"},
        CasoCaminho{"/home/ana/notas:12.kwz", 7, "/home/ana/notas:12"}));
