// The sheet rows' scanner on the XML that workbook programs write: prefixed names, both quotes, entity and
// character references, CDATA, comments, empty elements, blanks at the end; the same tokens wherever the
// data is cut into pieces, and a clear error for a part cut off inside a tag.

#include "platform/xl/SheetScanner.h"
#include "platform/xl/Workbook.h"

#include <gtest/gtest.h>

namespace {

using xl::detail::SheetScanner;

const QByteArray folha =
    "<?xml version=\"1.0\"?>\n<x:worksheet><x:sheetData><x:row r=\"2\">"
    "<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> a&amp;b&lt;&#x3A9;&#937;ç </t></is></c>"
    "<!-- <c r=\"Z9\"/> --><c r='C2' t='str'><v><![CDATA[1<2]]></v></c><c r=\"D2\" s=\"1\"/>"
    "</x:row></x:sheetData></x:worksheet>\n";

// Every token as text: "<name r=...>", "</name>", "'text'" (the pieces of one run of text joined).
QStringList tokens(const QList<QByteArray>& pedacos) {
    SheetScanner s;
    QStringList out;
    QString texto;
    qsizetype proximo = 0;
    for (;;) {
        const SheetScanner::Token t = s.Next();
        if (t == SheetScanner::NeedMore) {
            if (proximo < pedacos.size())
                s.Add(pedacos[proximo++]);
            else
                s.Finish();
            continue;
        }
        if (t == SheetScanner::Text) {
            s.AppendText(texto);
            continue;
        }
        if (!texto.trimmed().isEmpty() || texto.startsWith(' ')) out << "'" + texto + "'";
        texto.clear();
        if (t == SheetScanner::Eof) return out;
        if (t == SheetScanner::Start)
            out << "<" + QString::fromUtf8(s.Name()) + " r=" + QString::fromUtf8(s.Attribute("r")) + ">";
        else
            out << "</" + QString::fromUtf8(s.Name()) + ">";
    }
}

TEST(VarreduraDaFolha, MesmosElementosEmQualquerCorte) {
    const QStringList esperados = {"<worksheet r=>", "<sheetData r=>", "<row r=2>",    "<c r=B2>",
                                   "<is r=>",        "<t r=>",         "' a&b<ΩΩç '",  "</t>",
                                   "</is>",          "</c>",           "<c r=C2>",     "<v r=>",
                                   "'1<2'",          "</v>",           "</c>",         "<c r=D2>",
                                   "</c>",           "</row>",         "</sheetData>", "</worksheet>"};
    EXPECT_EQ(tokens({folha}), esperados);
    for (qsizetype corte = 1; corte < folha.size(); ++corte)
        ASSERT_EQ(tokens({folha.left(corte), folha.mid(corte)}), esperados) << corte;
}

TEST(VarreduraDaFolha, ParteCortadaNumaMarcaOuEntidadeDesconhecida) {
    EXPECT_THROW(tokens({"<sheetData><row r=\"1\"><c r=\"A"}), xl::Error);
    EXPECT_THROW(tokens({"<t>&nbsp;</t>"}), xl::Error);
    EXPECT_THROW(tokens({"<t>&#0;</t>"}), xl::Error);
}

} // namespace

namespace {

// A long text, CDATA or comment is taken as it arrives: each piece added gives its text at once, so that
// the scanner's work and memory follow the input, not the square of its longest text.
TEST(VarreduraDaFolha, TextoLongoSaiAosPedacos) {
    for (const QByteArray& abertura :
         {QByteArray("<t>"), QByteArray("<t><![CDATA["), QByteArray("<t><!--")}) {
        SheetScanner s;
        s.Add(abertura);
        ASSERT_EQ(s.Next(), SheetScanner::Start);
        const QByteArray pedaco(1 << 16, 'a');
        QString texto;
        for (int i = 0; i < 64; ++i) {
            ASSERT_EQ(s.Next(), SheetScanner::NeedMore);
            s.Add(pedaco);
            if (abertura.endsWith("<!--")) continue;
            ASSERT_EQ(s.Next(), SheetScanner::Text) << i;
            s.AppendText(texto);
        }
        ASSERT_EQ(s.Next(), SheetScanner::NeedMore);
        s.Add(abertura.endsWith("<!--") ? "--></t>" : abertura.endsWith("[") ? "]]></t>" : "</t>");
        s.Finish();
        SheetScanner::Token t;
        while ((t = s.Next()) == SheetScanner::Text)
            s.AppendText(texto);
        EXPECT_EQ(t, SheetScanner::End);
        EXPECT_EQ(texto.size(), abertura.endsWith("<!--") ? 0 : 64 << 16);
        EXPECT_EQ(s.Next(), SheetScanner::Eof);
    }
}

TEST(VarreduraDaFolha, MarcasQueNaoFecham) {
    EXPECT_THROW(tokens({"<a></b>"}), xl::Error);
    EXPECT_THROW(tokens({"<row></c></row>"}), xl::Error);
    EXPECT_THROW(tokens({"<a><b></a>"}), xl::Error);
    EXPECT_THROW(tokens({"<a>"}), xl::Error);
    EXPECT_THROW(tokens({QByteArray("<a>").repeated(SheetScanner::MaxDepth + 1)}), xl::Error);
    EXPECT_THROW(tokens({"<a b=\"" + QByteArray(SheetScanner::MaxTag, 'x'), "\"/>"}), xl::Error);
    EXPECT_EQ(tokens({"<x:a><b/></x:a>"}), QStringList({"<a r=>", "<b r=>", "</b>", "</a>"}));
}

} // namespace
