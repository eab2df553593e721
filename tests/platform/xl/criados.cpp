// Crafted and damaged workbooks, made in the test: each is read within the format's bounds or refused
// with a clear message, never a crash, a freeze or memory without bound.

#include "folha.h"
#include "pacote.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

using teste::Bytes;
using teste::Folha;
using teste::LeFolha;
using teste::Registro;
using xl::CellKind;

namespace {

QString ErroAoLer(const QString& caminho) {
    try {
        LeFolha(caminho);
    } catch (const xl::Error& e) {
        return e.Description();
    }
    return {};
}

class Criados : public ::testing::Test {
protected:
    teste::PastaTemporaria pasta;
    QString Xlsx(const QByteArray& linhas, const QByteArray& textos = {}) {
        const QString c = pasta.Caminho("criado.xlsx");
        const teste::Gerador t = teste::Fixo(textos);
        teste::GravaXlsx(c, teste::Fixo(teste::ParteDaFolha(linhas)), textos.isEmpty() ? nullptr : &t);
        return c;
    }
    QString Xls(const teste::LivroBiff& livro) {
        const QString c = pasta.Caminho("criado.xls");
        livro.Grava(c);
        return c;
    }
};

TEST_F(Criados, XlsxDanificadoRecusadoComMensagem) {
    struct Caso {
        const char* linhas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></c></row>", "danificada"},
        {"<row r=\"1\"></c></row>", "danificada"},
        {"</row>", "danificada"},
        {"<row r=\"1\"><c r=\"AAAAAAAAAA1\" t=\"inlineStr\"><is><t>a</t></is></c></row>", "danificada"},
        {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "danificada"},
        {"<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>", "danificada"},
        {"<row r=\"1048577\"><c><v>1</v></c></row>", "1.048.576 linhas"},
        {"<row r=\"1048576\"/><row/>", "1.048.576 linhas"},
        {"<row r=\"-3\"/>", "danificada"},
    };
    for (const Caso& c : casos)
        EXPECT_TRUE(ErroAoLer(Xlsx(c.linhas)).contains(QString::fromUtf8(c.mensagem))) << c.linhas;
    // The last row the format has is read.
    EXPECT_EQ(
        LeFolha(Xlsx("<row r=\"1048576\"><c r=\"XFD1048576\"><v>5</v></c></row>")).Texto(1048576, 16384),
        "5");
}

// A text longer than a cell holds is cut there, in every way a text reaches a cell, also when it is all
// escapes; a cell's text never grows with the file.
TEST_F(Criados, TextoDaCelulaCortadoNoLimite) {
    const QByteArray longo(100000, 'r');
    const QByteArray escapado = QByteArray("_x0041_").repeated(40000);
    const QString c = Xlsx("<row r=\"1\"><c t=\"inlineStr\"><is><t>" + longo +
                               "</t></is></c><c t=\"s\"><v>0</v></c>" + "<c t=\"str\"><v>" + longo +
                               "</v></c><c t=\"inlineStr\"><is><t>" + escapado + "</t></is></c></row>",
                           "<sst><si><t>" + longo + "</t></si></sst>");
    const Folha f = LeFolha(c);
    for (int coluna = 1; coluna <= 3; ++coluna)
        EXPECT_EQ(f.Texto(1, coluna), QString(xl::MaxCellText, 'r')) << coluna;
    EXPECT_EQ(f.Texto(1, 4), QString(xl::MaxCellText, 'A'));
}

TEST_F(Criados, EscapesDoOoxml) {
    struct Caso {
        const char* escrito;
        const char* lido;
    };
    const Caso casos[] = {
        {"_x0041_", "A"},       {"_x005F_x0041_", "_x0041_"}, {"_x005f_", "_"},
        {"a_x00e9_b", "aéb"},   {"_x0041", "_x0041"},         {"_x0x41_", "_x0x41_"},
        {"_x+041_", "_x+041_"}, {"_x 041_", "_x 041_"},       {"_x_x0041_", "_xA"},
    };
    QByteArray linhas, textos = "<sst>";
    int i = 0;
    for (const Caso& c : casos) {
        const QByteArray n = QByteArray::number(++i);
        linhas += "<row r=\"" + n + "\"><c t=\"inlineStr\"><is><t>" + c.escrito +
                  "</t></is></c><c t=\"s\"><v>" + QByteArray::number(i - 1) + "</v></c></row>";
        textos += QByteArray("<si><t>") + c.escrito + "</t></si>";
    }
    const Folha f = LeFolha(Xlsx(linhas, textos + "</sst>"));
    i = 0;
    for (const Caso& c : casos) {
        ++i;
        EXPECT_EQ(f.Texto(i, 1), QString::fromUtf8(c.lido)) << c.escrito;
        EXPECT_EQ(f.Texto(i, 2), QString::fromUtf8(c.lido)) << c.escrito;
    }
}

// Parts that inflate to far more than any workbook program writes: a cell of 70 MB from a few hundred
// kilobytes, and as many blanks; the rows of a part of empty rows end at the format's limit.
TEST_F(Criados, BombasRecusadasOuLimitadas) {
    const QString c = pasta.Caminho("bomba.xlsx");
    const qint64 muito = qint64(70) << 20;
    using teste::AberturaDaFolha, teste::FimDaFolha;
    teste::GravaXlsx(c, teste::Repetido(AberturaDaFolha + "<row r=\"1\"><c t=\"inlineStr\"><is><t>", "r",
                                        muito, "</t></is></c></row>" + FimDaFolha));
    EXPECT_TRUE(ErroAoLer(c).contains("se descompacta")) << ErroAoLer(c).toStdString();
    teste::GravaXlsx(c, teste::Repetido(AberturaDaFolha, " ", muito, FimDaFolha));
    EXPECT_TRUE(ErroAoLer(c).contains("se descompacta"));
    teste::GravaXlsx(c, teste::Repetido(AberturaDaFolha, "<row/>", xl::MaxRowsXlsx + 1, FimDaFolha));
    EXPECT_TRUE(ErroAoLer(c).contains("1.048.576 linhas"));
}

// The memory for shared strings is bounded by what the sheet uses: a table larger than any file of its
// size holds (here 600,000 short texts from a few kilobytes, the shape of one that took gigabytes) is
// kept only for the texts the sheet names, and refused when those are too many.
TEST_F(Criados, TextosCompartilhadosComMemoriaLimitada) {
    const QString c = pasta.Caminho("textos.xlsx");
    const teste::Gerador curtos =
        teste::Repetido("<sst>", "<si><t>a</t></si>", 600000, "<si><t>último</t></si></sst>");
    teste::GravaXlsx(
        c,
        teste::Fixo(teste::ParteDaFolha("<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>600000</v>"
                                        "</c></row>")),
        &curtos);
    const Folha f = LeFolha(c);
    EXPECT_EQ(f.Texto(1, 1), "a");
    EXPECT_EQ(f.Texto(1, 2), "último");

    const teste::Gerador longos =
        teste::Repetido("<sst>", "<si><t>" + QByteArray(xl::MaxCellText, 'x') + "</t></si>", 600, "</sst>");
    QByteArray todos;
    for (int i = 0; i < 600; ++i)
        todos += "<row><c t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    teste::GravaXlsx(c, teste::Fixo(teste::ParteDaFolha(todos)), &longos);
    EXPECT_TRUE(ErroAoLer(c).contains("MB de memória")) << ErroAoLer(c).toStdString();
}

// ---- .xls ----------------------------------------------------------------------------------------------

QByteArray Celula(uint16_t tipo, uint16_t linha, uint16_t coluna, uint16_t xf, const QByteArray& resto) {
    return Registro(tipo, Bytes(linha, coluna, xf) + resto);
}

QByteArray Numero(uint16_t linha, uint16_t coluna, double v, uint16_t xf = 15) {
    return Celula(0x0203, linha, coluna, xf, Bytes(v));
}

// The formats a date test needs: 15 style formats, then the general cell format (15), the built-in date
// (16), a custom date and time (17).
teste::LivroBiff ComFormatos() {
    teste::LivroBiff l;
    l.globais = Registro(0x041E, Bytes(uint16_t(170)) + teste::Texto8("dd/mm/yyyy hh:mm"));
    auto xf = [](uint16_t formato, bool estilo) {
        return Registro(0x00E0,
                        Bytes(uint16_t(0), formato, uint16_t(estilo ? 0xFFF5 : 1)) + QByteArray(14, '\0'));
    };
    for (int i = 0; i < 15; ++i)
        l.globais += xf(0, true);
    l.globais += xf(0, false) + xf(14, false) + xf(170, false);
    return l;
}

// Every cell record the reader takes, the shared strings split over CONTINUE records with the character
// width restated at the split (8-bit before, 16-bit after), a rich string, formulas' cached results.
TEST_F(Criados, XlsRegistrosDeCelula) {
    teste::LivroBiff l = ComFormatos();
    const QByteArray omega = QByteArray::fromHex("a903a903");
    l.textos = Registro(0x00FC, Bytes(uint32_t(3), uint32_t(3)) + teste::Texto8("um") +
                                    Bytes(uint16_t(5), uint8_t(0)) + "abc") +
               Registro(0x003C, Bytes(uint8_t(1)) + omega + Bytes(uint16_t(2), uint8_t(8), uint16_t(1)) +
                                    "xy" + Bytes(uint32_t(0)));
    const uint32_t mil = (1999u << 2) | 2, centesimos = (12345u << 2) | 3;
    const QByteArray formulaTexto = Celula(
        0x0006, 3, 1, 15, Bytes(uint8_t(0), uint8_t(0), uint32_t(0), uint16_t(0xFFFF)) + QByteArray(6, '\0'));
    auto formula = [](uint16_t coluna, uint8_t tipo, uint8_t valor) {
        return Celula(0x0006, 3, coluna, 15,
                      Bytes(tipo, uint8_t(0), valor, uint8_t(0), uint16_t(0), uint16_t(0xFFFF)) +
                          QByteArray(6, '\0'));
    };
    l.celulas = Registro(0x0200, Bytes(uint32_t(0), uint32_t(5), uint16_t(0), uint16_t(4), uint16_t(0))) +
                Celula(0x00FD, 0, 0, 15, Bytes(uint32_t(0))) + Celula(0x00FD, 0, 1, 15, Bytes(uint32_t(1))) +
                Celula(0x00FD, 0, 2, 15, Bytes(uint32_t(2))) +
                Celula(0x0204, 1, 0, 15, Bytes(uint16_t(6), uint8_t(0)) + "r\xf3tulo") + Numero(1, 1, 1.5) +
                Celula(0x027E, 1, 2, 15, Bytes(mil)) + Celula(0x027E, 1, 3, 15, Bytes(centesimos)) +
                Registro(0x00BD, Bytes(uint16_t(2), uint16_t(0), uint16_t(15), uint32_t((7u << 2) | 2),
                                       uint16_t(16), uint32_t((36161u << 2) | 2), uint16_t(1))) +
                Celula(0x0006, 3, 0, 15, Bytes(2.5, uint16_t(0), uint32_t(0))) + formulaTexto +
                Registro(0x0207, teste::Texto8("f\xf3rmula")) + formula(2, 1, 1) + formula(3, 2, 0x07) +
                Celula(0x0205, 4, 0, 15, Bytes(uint8_t(0x2A), uint8_t(1))) +
                Celula(0x0205, 4, 1, 15, Bytes(uint8_t(0), uint8_t(0))) + Numero(4, 2, 36161.5, 17);
    const Folha f = LeFolha(Xls(l));
    EXPECT_EQ(f.Texto(1, 1), "um");
    EXPECT_EQ(f.Texto(1, 2), "abcΩΩ");
    EXPECT_EQ(f.Texto(1, 3), "xy");
    EXPECT_EQ(f.Texto(2, 1), "rótulo");
    EXPECT_EQ(f.Texto(2, 2), "1,5");
    EXPECT_EQ(f.Texto(2, 3), "1999");
    EXPECT_EQ(f.Texto(2, 4), "123,45");
    EXPECT_EQ(f.Texto(3, 1), "7");
    EXPECT_EQ(f.Em(3, 2).kind, CellKind::Date);
    EXPECT_EQ(f.Texto(3, 2), "01/01/1999");
    EXPECT_EQ(f.Texto(4, 1), "2,5");
    EXPECT_EQ(f.Texto(4, 2), "fórmula");
    EXPECT_EQ(f.Texto(4, 3), "VERDADEIRO");
    EXPECT_EQ(f.Texto(4, 4), "#DIV/0!");
    EXPECT_EQ(f.Texto(5, 1), "#N/A");
    EXPECT_EQ(f.Texto(5, 2), "FALSO");
    EXPECT_EQ(f.Texto(5, 3), "01/01/1999 12:00:00");
    EXPECT_EQ(f.linhas, 5);
}

// Dimensions that claim four billion rows and 65,535 columns: only the cells there are are read.
TEST_F(Criados, XlsDimensoesDaFolhaNaoContam) {
    teste::LivroBiff l = ComFormatos();
    l.celulas = Registro(0x0200, Bytes(uint32_t(0), uint32_t(0xFFFFFFFF), uint16_t(0), uint16_t(0xFFFF),
                                       uint16_t(0))) +
                Numero(65535, 255, 3);
    const Folha f = LeFolha(Xls(l));
    EXPECT_EQ(f.celulas.size(), 1u);
    EXPECT_EQ(f.Texto(65536, 256), "3");
}

TEST_F(Criados, XlsDanificadoRecusadoComMensagem) {
    struct Caso {
        const char* nome;
        QByteArray celulas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"coluna além de 256", Numero(0, 256, 1), "danificada"},
        {"texto compartilhado inexistente", Celula(0x00FD, 0, 0, 15, Bytes(uint32_t(9))), "danificada"},
        {"registro cortado", Registro(0x0203, Bytes(uint16_t(0))), "danificada"},
        {"texto cortado", Celula(0x0204, 0, 0, 15, Bytes(uint16_t(500), uint8_t(0)) + "abc"), "danificada"},
        {"MULRK além de 256",
         Registro(0x00BD, Bytes(uint16_t(0), uint16_t(255), uint16_t(15), uint32_t(2), uint16_t(15),
                                uint32_t(2), uint16_t(256))),
         "danificada"},
    };
    for (const Caso& c : casos) {
        teste::LivroBiff l = ComFormatos();
        l.celulas = c.celulas;
        EXPECT_TRUE(ErroAoLer(Xls(l)).contains(c.mensagem))
            << c.nome << ": " << ErroAoLer(Xls(l)).toStdString();
    }
}

} // namespace

namespace {

// A cell's text the way a QString gives it: the part's bytes decoded, the _xHHHH_ escapes resolved one after
// the other, cut at the cell limit but never inside a surrogate pair, and written back as UTF-8.
QByteArray TextoPeloQString(const QByteArray& escrito) {
    const QString s = QString::fromUtf8(escrito);
    QString t;
    auto hexa = [&](qsizetype k) {
        return k < s.size() && s.at(k).unicode() < 128 && std::isxdigit(s.at(k).unicode());
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i + 6 < s.size() && s.at(i) == '_' && s.at(i + 1) == 'x' && s.at(i + 6) == '_' && hexa(i + 2) &&
            hexa(i + 3) && hexa(i + 4) && hexa(i + 5)) {
            t.append(QChar(char16_t(s.mid(i + 2, 4).toUInt(nullptr, 16))));
            i += 6;
        } else {
            t.append(s.at(i));
        }
    }
    if (t.size() > xl::MaxCellText)
        t.truncate(t.at(xl::MaxCellText - 1).isHighSurrogate() ? xl::MaxCellText - 1 : xl::MaxCellText);
    return t.toUtf8();
}

// The rows' texts as UTF-8 are the bytes the QString way gives, for texts of every kind of character and
// escape, invalid bytes and a byte order mark among them, in inline and shared strings, also at the limit.
TEST_F(Criados, TextoEmUtf8ComoOQStringDaria) {
    const QByteArray pedacos[] = {"a",
                                  "Z",
                                  " ",
                                  "_",
                                  "x",
                                  "_x",
                                  "_x0041_",
                                  "_x00E9_",
                                  "_xD83D_",
                                  "_xDE00_",
                                  "_xDBFF_",
                                  "_xFFFF_",
                                  "_x005F_",
                                  "_x12G4_",
                                  "é",
                                  "ção",
                                  "€",
                                  "😀",
                                  "\xEF\xBB\xBF",
                                  "\xC3",
                                  "\xFF",
                                  "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80",
                                  "\x80"};
    std::vector<QByteArray> textos;
    std::mt19937 sorte(22);
    for (int i = 0; i < 400; ++i) {
        QByteArray t;
        for (int n = int(sorte() % 12); n > 0; --n)
            t += pedacos[sorte() % std::size(pedacos)];
        textos.push_back(t);
    }
    const QByteArray cheio(xl::MaxCellText - 1, 'a');
    for (const QByteArray& fim :
         {QByteArray("😀"), QByteArray("_xD83D__xDE00_"), QByteArray("_xD800_b"), QByteArray("a_xD800_"),
          QByteArray("a_xD800_b"), QByteArray("é_x0041_"), QByteArray("\xEF\xBB\xBF")})
        textos.push_back(cheio + fim);
    QByteArray linhas, compartilhados = "<sst>";
    for (size_t i = 0; i < textos.size(); ++i) {
        linhas += "<row r=\"" + QByteArray::number(qulonglong(i + 1)) + "\"><c t=\"inlineStr\"><is><t>" +
                  textos[i] + "</t></is></c><c t=\"s\"><v>" + QByteArray::number(qulonglong(i)) +
                  "</v></c><c t=\"str\"><v>" + textos[i] + "</v></c></row>";
        compartilhados += "<si><t>" + textos[i] + "</t></si>";
    }
    auto leitor = xl::OpenActiveSheet(Xlsx(linhas, compartilhados + "</sst>"));
    xl::TextRow linha;
    size_t lidas = 0;
    while (leitor->NextTextRow(linha)) {
        const QByteArray esperado = TextoPeloQString(textos[size_t(linha.number) - 1]);
        for (int coluna = 0; coluna < 3; ++coluna)
            ASSERT_EQ(linha.Text(coluna), esperado) << linha.number << " " << coluna;
        ++lidas;
    }
    EXPECT_EQ(lidas, textos.size());
}

} // namespace
