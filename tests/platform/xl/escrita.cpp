// Writing workbooks and reading them back; the .xls our writer makes is read by freexl itself too.

#include "folha.h"

#include "platform/xl/Cfb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <freexl.h>
#include <zip.h>

#include <QRegularExpression>

using teste::LeFolha;
using xl::CellKind;

namespace {

const QString controle = QString("a") + QChar(1) + QChar(0x1F) + "b\tc\r\nd";
const QString unicode = QStringLiteral("Ω ≠ 日本 ção 😀");

// freexl reads no text that spans more than two records of the .xls string table (about 16,400
// characters); the .xls sample keeps its long text under that, the .xlsx one is cut at the cell limit.
int longo(const QString& caminho) {
    return caminho.endsWith("xlsx") ? 40000 : 16000;
}

void escreveAmostra(const QString& caminho) {
    auto w = xl::CreateWorkbook(caminho);
    w->WriteHeader({"Título", "Ano", "Data", "Vazio", "Resumo"});
    w->WriteRow({QString("=1+1"), 1999, QDate(1999, 12, 31), QVariant(), QString(longo(caminho), 'r')});
    w->WriteRow({unicode, 9780306406157.0, QDateTime(QDate(2000, 1, 1), QTime(12, 0)), QString(), controle});
    w->WriteRow({QString("=Introdução"), 1.25, QVariant(), QVariant(), QString("x")});
    w->Commit();
}

// A part of an .xlsx package as its XML stands, read with libzip alone.
QString parteDoPacote(const QString& caminho, const char* nome) {
    int erro = 0;
    zip* z = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    if (!z) return {};
    zip_file* f = zip_fopen(z, nome, 0);
    QByteArray b;
    if (f) {
        b.resize(1 << 20);
        b.truncate(qsizetype(zip_fread(f, b.data(), zip_uint64_t(b.size()))));
        zip_fclose(f);
    }
    zip_discard(z);
    return QString::fromUtf8(b);
}

} // namespace

class Writing : public ::testing::TestWithParam<const char*> {
protected:
    teste::PastaTemporaria pasta;
    QString Caminho(const QString& base = "saida") const { return pasta.Caminho(base + "." + GetParam()); }
};

TEST_P(Writing, RoundTripWithCellKinds) {
    escreveAmostra(Caminho());
    EXPECT_EQ(xl::DetectFormat(Caminho()),
              QString(GetParam()).toLower() == "xls" ? xl::Format::Xls : xl::Format::Xlsx);
    const teste::Folha f = LeFolha(Caminho());
    EXPECT_EQ(f.linhas, 4);
    EXPECT_EQ(f.Texto(1, 1), "Título");
    EXPECT_EQ(f.Em(2, 1).kind, CellKind::Text);
    EXPECT_EQ(f.Texto(2, 1), "=1+1");
    EXPECT_EQ(f.Em(2, 2).kind, CellKind::Number);
    EXPECT_EQ(f.Texto(2, 2), "1999");
    EXPECT_EQ(f.Em(2, 3).kind, CellKind::Date);
    EXPECT_EQ(f.Texto(2, 3), "31/12/1999");
    EXPECT_EQ(f.Em(2, 4).kind, CellKind::Empty);
    EXPECT_EQ(f.Texto(2, 5).size(), std::min(longo(Caminho()), xl::MaxCellText)); // cut at what a cell holds
    EXPECT_EQ(f.Texto(3, 1), unicode);
    EXPECT_EQ(f.Texto(3, 2), "9780306406157");
    EXPECT_EQ(f.Texto(3, 3), "01/01/2000 12:00:00");
    EXPECT_EQ(f.Em(3, 4).kind, CellKind::Empty);
    EXPECT_EQ(f.Texto(3, 5), controle);
    EXPECT_EQ(f.Texto(4, 1), "=Introdução");
    EXPECT_EQ(f.Texto(4, 2), "1,25");
}

TEST_P(Writing, ManyRowsAndTheSplitStringTable) {
    auto w = xl::CreateWorkbook(Caminho());
    w->WriteHeader({"N", "Texto"});
    for (int i = 0; i < 3000; ++i)
        w->WriteRow({i, QString("texto número %1 ").arg(i).repeated(1 + i % 7) + (i % 3 ? "ç" : "Ω")});
    w->Commit();
    const teste::Folha f = LeFolha(Caminho());
    EXPECT_EQ(f.linhas, 3001);
    for (int i : {0, 1, 2, 999, 2999})
        EXPECT_EQ(f.Texto(i + 2, 2),
                  QString("texto número %1 ").arg(i).repeated(1 + i % 7) + (i % 3 ? "ç" : "Ω"));
}

// Megabytes of XML: the .xlsx sheet is compressed in pieces on several threads, and the pieces read back
// as one part, every row in its place.
TEST_P(Writing, SheetOfManyMegabytes) {
    auto texto = [](int i) { return QString("linha %1 ção _x0041_ & < 😀 ").arg(i).repeated(8); };
    const int linhas = 20000;
    auto w = xl::CreateWorkbook(Caminho());
    w->WriteHeader({"N", "Texto"});
    for (int i = 0; i < linhas; ++i)
        w->WriteRow({i, texto(i)});
    w->Commit();
    const teste::Folha f = LeFolha(Caminho());
    ASSERT_EQ(f.linhas, linhas + 1);
    for (int i = 0; i < linhas; ++i) {
        ASSERT_EQ(f.Em(i + 2, 1).number, i);
        ASSERT_EQ(f.Texto(i + 2, 2), texto(i));
    }
}

TEST_P(Writing, RowLimitWritesNothing) {
    const QString alvo = Caminho();
    {
        QFile existente(alvo);
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
        existente.write("antigo");
    }
    const int limite = xl::MaxRows(xl::FormatForName(alvo));
    {
        auto w = xl::CreateWorkbook(alvo);
        w->WriteHeader({"A"});
        if (QString(GetParam()).toLower() == "xls") {
            for (int i = 1; i < limite; ++i)
                w->WriteRow({i});
            EXPECT_THROW(w->WriteRow({0}), xl::Error);
        }
        // Abandoned without Commit, as after any failure.
    }
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antigo");
    EXPECT_EQ(QDir(pasta.Raiz()).entryList(QDir::Files | QDir::Hidden), QStringList{alvo.section('/', -1)});
}

TEST_P(Writing, ReplacesAnExistingFileOnlyAtTheEnd) {
    QFile antigo(Caminho());
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    escreveAmostra(Caminho());
    EXPECT_EQ(LeFolha(Caminho()).Texto(1, 1), "Título");
    EXPECT_EQ(QDir(pasta.Raiz()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Texts that hold what looks like an .xlsx escape read back as written, and a NUL is left out rather than
// ending the text, the same in both formats.
TEST_P(Writing, EscapeLookalikesAndNul) {
    const QStringList textos = {"_x0041_", "a_x005F_b", "_x00e9_ e _X0041_", "_x_ _x12_ _x0041 x0041_",
                                QString("an") + QChar(0) + "tes" + QChar(0)};
    auto w = xl::CreateWorkbook(Caminho());
    w->WriteHeader(textos);
    w->WriteRow(QVariantList(textos.begin(), textos.end()));
    w->Commit();
    const teste::Folha f = LeFolha(Caminho());
    for (int linha : {1, 2})
        for (int c = 0; c < textos.size(); ++c)
            EXPECT_EQ(f.Texto(linha, c + 1), QString(textos[c]).remove(QChar(0))) << linha << " " << c;
    if (xl::FormatForName(Caminho()) == xl::Format::Xlsx) {
        EXPECT_TRUE(parteDoPacote(Caminho(), "xl/worksheets/sheet1.xml").contains(">_x005F_x0041_<"));
    }
}

// A text cell given as UTF-8 is written as the same text given as a QString: escapes, dropped NULs, the
// cell's limit (a character of two UTF-16 units is not split), spaces at either end, and bytes that are
// not UTF-8, which the QString way repairs.
TEST_P(Writing, Utf8CellsAsTheirTexts) {
    const QByteArray quatro = "\xF0\x9F\x98\x80"; // two UTF-16 units
    const QList<QByteArray> textos = {
        "_x0041_ a_x005F_b &<> \"'",
        QByteArray("a\x01\x1F\x7F\tb\r\nc\0d", 11),
        QByteArray("an\0tes\0", 8),
        "\xEF\xBF\xBE \xEF\xBF\xBF \xEF\xBF\xBD \xEF\xB7\x90",
        "\xC2\xA0sem quebra\xC2\xA0",
        " espa\xC3\xA7os ",
        "\xE3\x80\x80ideogr\xC3\xA1fico",
        "\xEF\xBB\xBFmarca",
        "ruim \xC3 \xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xFF fim \xE2\x82",
        QByteArray(xl::MaxCellText, 'r'),
        QByteArray(xl::MaxCellText + 1, 'r'),
        QByteArray(xl::MaxCellText - 1, 'r') + quatro,
        QByteArray(xl::MaxCellText - 2, 'r') + quatro,
        quatro.repeated(xl::MaxCellText / 2 + 1),
        "",
    };
    const QString comoTexto = Caminho("texto"), comoUtf8 = Caminho("utf8");
    {
        auto w = xl::CreateWorkbook(comoTexto);
        QVariantList linha;
        for (const QByteArray& t : textos)
            linha << QString::fromUtf8(t);
        w->WriteRow(linha);
        w->Commit();
    }
    {
        auto w = xl::CreateWorkbook(comoUtf8);
        w->StartRow(int(textos.size()));
        for (int c = 0; c < textos.size(); ++c)
            w->WriteCellUtf8(c, textos[c]);
        w->FinishRow();
        w->Commit();
    }
    const teste::Folha a = LeFolha(comoTexto), b = LeFolha(comoUtf8);
    for (int c = 0; c < textos.size(); ++c)
        EXPECT_EQ(b.Texto(1, c + 1), a.Texto(1, c + 1)) << c;
    if (xl::FormatForName(comoTexto) == xl::Format::Xlsx) {
        const QString folha = parteDoPacote(comoUtf8, "xl/worksheets/sheet1.xml");
        EXPECT_EQ(folha, parteDoPacote(comoTexto, "xl/worksheets/sheet1.xml"));
        EXPECT_TRUE(folha.contains("_x001F_") && folha.contains("_xFFFE_") &&
                    folha.contains("_x005F_x0041_"));
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Writing, ::testing::Values("xlsx", "xls", "XLS"));

TEST(Writing, UnknownExtensionRefused) {
    teste::PastaTemporaria pasta;
    EXPECT_THROW(xl::CreateWorkbook(pasta.Caminho("saida.csv")), xl::Error);
    EXPECT_THROW(xl::CreateWorkbook(pasta.Caminho("saida")), xl::Error);
    EXPECT_EQ(xl::FormatForName("a.XlSx"), xl::Format::Xlsx);
}

// freexl, without our reader around it, reads what our writer wrote: values, the date and its format.
TEST(Writing, FreexlReadsOurXls) {
    teste::PastaTemporaria pasta;
    const QString caminho = pasta.Caminho("saida.xls");
    escreveAmostra(caminho);
    const void* h = nullptr;
    ASSERT_EQ(freexl_open(QFile::encodeName(caminho).constData(), &h), FREEXL_OK);
    unsigned int info = 0;
    EXPECT_EQ(freexl_get_info(h, FREEXL_BIFF_VERSION, &info), FREEXL_OK);
    EXPECT_EQ(info, unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &info), FREEXL_OK);
    EXPECT_EQ(info, 1u);
    ASSERT_EQ(freexl_select_active_worksheet(h, 0), FREEXL_OK);
    FreeXL_CellValue v;
    ASSERT_EQ(freexl_get_cell_value(h, 1, 0, &v), FREEXL_OK);
    EXPECT_EQ(v.type, FREEXL_CELL_SST_TEXT);
    EXPECT_STREQ(v.value.text_value, "=1+1");
    ASSERT_EQ(freexl_get_cell_value(h, 1, 1, &v), FREEXL_OK);
    EXPECT_EQ(v.type, FREEXL_CELL_DOUBLE);
    EXPECT_EQ(v.value.double_value, 1999.0);
    ASSERT_EQ(freexl_get_cell_value(h, 1, 2, &v), FREEXL_OK);
    EXPECT_EQ(v.type, FREEXL_CELL_DATE);
    EXPECT_STREQ(v.value.text_value, "1999-12-31");
    ASSERT_EQ(freexl_get_cell_value(h, 2, 0, &v), FREEXL_OK);
    EXPECT_EQ(QString::fromUtf8(v.value.text_value), unicode);
    freexl_close(h);
}

namespace {

// The records of a BIFF stream: type and payload.
std::vector<std::pair<uint16_t, QByteArray>> registros(const QString& caminho) {
    xl::cfb::Reader r(caminho);
    EXPECT_TRUE(r.OpenStream("Workbook"));
    std::vector<std::pair<uint16_t, QByteArray>> out;
    for (;;) {
        const QByteArray h = r.Read(4);
        if (h.size() < 4) break;
        const uint16_t tipo = uint8_t(h[0]) | uint8_t(h[1]) << 8, n = uint8_t(h[2]) | uint8_t(h[3]) << 8;
        out.emplace_back(tipo, r.Read(n));
    }
    return out;
}

uint16_t u16(const QByteArray& b, int at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8;
}

} // namespace

// The header row's cells use a bold font, and the date cells a date format, in both formats.
TEST(Writing, BoldHeaderAndDateFormat) {
    teste::PastaTemporaria pasta;
    escreveAmostra(pasta.Caminho("s.xls"));
    std::vector<QByteArray> fontes, xfs;
    QMap<int, QString> formatos;
    QMap<std::pair<int, int>, int> xfDaCelula;
    for (const auto& [tipo, d] : registros(pasta.Caminho("s.xls"))) {
        if (tipo == 0x0031) fontes.push_back(d);
        if (tipo == 0x00E0) xfs.push_back(d);
        if (tipo == 0x041E) formatos[u16(d, 0)] = QString::fromLatin1(d.mid(5, u16(d, 2)));
        if (tipo == 0x00FD || tipo == 0x0203) xfDaCelula[{u16(d, 0), u16(d, 2)}] = u16(d, 4);
    }
    auto fonteDe = [&](int xf) {
        int f = u16(xfs.at(size_t(xf)), 0);
        return fontes.at(size_t(f > 4 ? f - 1 : f));
    };
    EXPECT_EQ(u16(fonteDe(xfDaCelula[{0, 0}]), 6), 700);
    EXPECT_EQ(u16(fonteDe(xfDaCelula[{1, 0}]), 6), 400);
    EXPECT_EQ(formatos.value(u16(xfs.at(size_t(xfDaCelula[{1, 2}])), 2)), "dd/mm/yyyy");

    escreveAmostra(pasta.Caminho("s.xlsx"));
    // The package's styles name a bold font and the date format; the header cells use the bold one.
    const QString estilos = parteDoPacote(pasta.Caminho("s.xlsx"), "xl/styles.xml"),
                  folha = parteDoPacote(pasta.Caminho("s.xlsx"), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(estilos.contains("<b/>"));
    EXPECT_TRUE(estilos.contains("formatCode=\"dd/mm/yyyy\""));
    EXPECT_TRUE(folha.contains(QRegularExpression("<c r=\"A1\" s=\"1\"")));
    EXPECT_FALSE(folha.contains("<f>"));
}

// Texts longer than a record of the string table continue in CONTINUE records, each continuation with its
// own flags byte; the table read back by those rules gives the texts written, cut at the cell limit.
TEST(Writing, StringTableContinuesOverSeveralRecords) {
    teste::PastaTemporaria pasta;
    const QString latino = QString(20000, QChar(u'ç')), largo = QString(40000, QChar(u'Ω'));
    {
        auto w = xl::CreateWorkbook(pasta.Caminho("t.xls"));
        w->WriteHeader({"curto"});
        w->WriteRow({latino});
        w->WriteRow({largo});
        w->Commit();
    }
    QByteArray dados;
    std::vector<int> inicios; // where each CONTINUE's data begins in dados
    for (const auto& [tipo, d] : registros(pasta.Caminho("t.xls"))) {
        if (tipo == 0x00FC) dados = d.mid(8);
        if (tipo == 0x003C && !dados.isEmpty()) {
            inicios.push_back(int(dados.size()));
            dados += d;
        }
        if (tipo == 0x00FF) break;
    }
    ASSERT_GE(inicios.size(), 5u);
    QStringList lidos;
    int at = 0;
    while (at < dados.size()) {
        const int n = u16(dados, at);
        bool wide = dados[at + 2] & 1;
        at += 3;
        QString s;
        while (s.size() < n) {
            if (std::find(inicios.begin(), inicios.end(), at) != inicios.end() && !s.isEmpty()) {
                wide = dados[at] & 1;
                ++at;
            }
            s += wide ? QChar(char16_t(u16(dados, at))) : QChar(uchar(dados[at]));
            at += wide ? 2 : 1;
        }
        lidos << s;
    }
    EXPECT_EQ(lidos, QStringList({"curto", latino, largo.left(xl::MaxCellText)}));
}
