// The reader takes what the rich-text control and other writers write, and damaged input.

#include "helpers.h"

#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"

#include <gtest/gtest.h>

using namespace teste_rtf;

namespace {

// Reads into a fresh document and returns its text with paragraphs joined by CR LF. This is the
// document path that is compared against TextoPlano.
QString Plain(const QString& rtfText) {
    QTextDocument doc;
    rtf::Reader::Read(rtfText, doc);
    return rtf::PlainText(doc);
}

struct TextCase {
    const char* name;
    QString rtf;
    QString text;
};

// Parameterized, so each document below is its own test, run through both reading paths.
class ReaderText : public ::testing::TestWithParam<TextCase> {};

// The document and the plain-text reader agree on every case.
TEST_P(ReaderText, ReadsTheText) {
    // Both readers must give the same text, so a change to one path that the other doesn't follow
    // fails here.
    const TextCase& c = GetParam();
    EXPECT_EQ(Plain(c.rtf), c.text) << c.name;
    EXPECT_EQ(rtf::TextoPlano(c.rtf), c.text) << c.name;
}

// Bytes 0xE9 and 0x80 sit unescaped in the source; the reader takes them as Windows-1252, giving é
// and €.
const QString rawLatin = QString::fromUtf8("{\\rtf1 Jos") + QChar(0xE9) + QChar(0x80) + QStringLiteral(" x}");

INSTANTIATE_TEST_SUITE_P(
    Documents, ReaderText,
    ::testing::Values(
        TextCase{"final paragraph mark closes the last paragraph", "{\\rtf1 a\\par b\\par }\r\n", "a\r\nb"},
        TextCase{"no final mark", "{\\rtf1 a\\par b}", "a\r\nb"},
        TextCase{"empty paragraph before the final mark", "{\\rtf1 a\\par \\par }", "a\r\n"},
        TextCase{"CR and LF in the source are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        TextCase{"raw tab and \\tab", "{\\rtf1 a\tb\\tab c}", "a\tb\tc"},
        TextCase{"escaped characters", "{\\rtf1 \\{x\\} a\\\\b}", "{x} a\\b"},
        TextCase{"hex escapes in Windows-1252", "{\\rtf1 Jos\\'e9 \\'80\\'93\\'94}",
                 QString::fromUtf8("José €“”")},
        TextCase{"raw Windows-1252 characters", rawLatin, QString::fromUtf8("José€ x")},
        TextCase{"\\u with its fallback character", "{\\rtf1 \\u945?b}", QString::fromUtf8("αb")},
        TextCase{"\\uc0: no fallback", "{\\rtf1\\uc0 \\u945 b}", QString::fromUtf8("αb")},
        TextCase{"\\uc2 with hex fallbacks", "{\\rtf1\\uc2 \\u945\\'e1\\'e9b}", QString::fromUtf8("αb")},
        TextCase{"a hex escape as the fallback", "{\\rtf1 \\u945\\'e1b}", QString::fromUtf8("αb")},
        TextCase{"a brace ends the fallback", "{\\rtf1 {\\u945}b}", QString::fromUtf8("αb")},
        TextCase{"negative \\u", "{\\rtf1 \\u-1279?}", QString::fromUtf8("\uFB01")},
        TextCase{"\\u beyond 16 bits", "{\\rtf1 \\u128512?}", QString::fromUtf8("😀")},
        TextCase{"\\uc is scoped by groups", "{\\rtf1 {\\uc0 \\u945}\\u946?x}", QString::fromUtf8("αβx")},
        TextCase{"special characters", "{\\rtf1 \\lquote a\\rquote \\emdash \\~}",
                 QString::fromUtf8("‘a’—\u00a0")},
        TextCase{"\\line breaks the paragraph", "{\\rtf1 a\\line b}", "a\r\nb"},
        TextCase{"skipped destinations",
                 "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 "
                 "Normal;}}{\\info{\\title T}{\\author A}}{\\*\\generator Riched20;}x}",
                 "x"},
        TextCase{"unknown ignorable destination", "{\\rtf1 {\\*\\desconhecido oculto}visto}", "visto"},
        TextCase{"unknown control words are passed over, their group's text kept",
                 "{\\rtf1 {\\palavranova texto}x\\outra1 y}", "textoxy"},
        TextCase{"pictures", "{\\rtf1 a{\\pict\\pngblip\\picw10 89504e470d0a}b}", "ab"},
        TextCase{"objects with their results",
                 "{\\rtf1 a{\\object\\objemb{\\*\\objdata 0102}{\\result{\\pict ff}}}b}", "ab"},
        TextCase{"binary data with braces in it", "{\\rtf1 a{\\pict\\bin5 }{\\'x}b}", "ab"},
        TextCase{"field results", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}} fim}",
                 "Link fim"},
        TextCase{"fields without the star", "{\\rtf1 {\\field{\\fldinst PAGE}{\\fldrslt 3}}}", "3"},
        TextCase{"tables as tabs and paragraphs",
                 "{\\rtf1 \\trowd\\cellx1000\\cellx2000 \\intbl a\\cell b\\cell\\row\\trowd\\intbl c\\cell "
                 "\\cell d\\cell\\row fim\\par}",
                 "a\tb\r\nc\t\td\r\nfim"},
        TextCase{"list text kept, list definitions skipped",
                 "{\\rtf1 {\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}{\\pntext\\'b7\\tab}item}",
                 QString::fromUtf8("·\titem")},
        TextCase{"nested documents flow inline",
                 "{\\rtf1 \\fs18 {\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard a }\r\n\\par {\\rtf1 b }\r\n} ",
                 "a \r\nb "},
        TextCase{"missing closing braces", "{\\rtf1 {\\b abc", "abc"},
        TextCase{"too many closing braces: the document ends at the first", "{\\rtf1 abc}}}} def", "abc"},
        TextCase{"backslash at the very end", "{\\rtf1 a\\", "a"},
        TextCase{"bad hex escape", "{\\rtf1 a\\'zzb}", "azzb"},
        TextCase{"huge parameters", "{\\rtf1 \\fs99999999999999999\\li-9999999999\\up99999999 a}", "a"},
        TextCase{"a control word without letters", "{\\rtf1 a\\9b}", "ab"},
        TextCase{"nothing but a brace", "{\\", ""}));

// Input without an RTF header is text as it stands, braces, backslashes and CR LF included, and
// both readers return it unchanged. In the document it gets Arial at 9 points.
TEST(Reader, PlainTextThatIsNotRtfStaysWhole) {
    const QString value = QString::fromUtf8("Título {com chaves} e \\barra\r\nsegunda linha");
    EXPECT_EQ(rtf::TextoPlano(value), value);
    QTextDocument doc;
    rtf::Reader::Read(value, doc);
    EXPECT_EQ(rtf::PlainText(doc), value);
    EXPECT_EQ(rtf::FontName(FormatAt(doc, 0)), "Arial");
    EXPECT_EQ(rtf::FontSize(FormatAt(doc, 0)), 9.0);
}

// A hundred thousand nested groups. Reading must not use the call stack per group deeply enough to
// overflow it, and the \b inside plus the closing braces must still leave both letters.
TEST(Reader, DeepNestingDoesNotExhaustTheStack) {
    const QString deep = "{\\rtf1 " + QString(100000, u'{') + "\\b x" + QString(100000, u'}') + "y}";
    EXPECT_EQ(Plain(deep), "xy");
}

TEST(Reader, UnitsAreExact) {
    QTextDocument doc;
    rtf::Reader::Read(
        "{\\rtf1 \\pard\\li500\\fi-500\\fs18 a\\fs14\\up7 b\\dn3 c\\up0\\fs21 d\\dn3 e\\dn0 f\\par}", doc);
    EXPECT_EQ(rtf::FontSize(FormatAt(doc, 0)), 9.0);
    EXPECT_EQ(rtf::CharOffset(FormatAt(doc, 1)), 70);
    EXPECT_EQ(rtf::FontSize(FormatAt(doc, 1)), 7.0);
    EXPECT_EQ(rtf::CharOffset(FormatAt(doc, 2)), -30);
    EXPECT_EQ(rtf::CharOffset(FormatAt(doc, 3)), 0);
    EXPECT_EQ(rtf::FontSize(FormatAt(doc, 3)), 10.5);
    EXPECT_EQ(rtf::CharOffset(FormatAt(doc, 4)), -30);
    EXPECT_EQ(rtf::CharOffset(FormatAt(doc, 5)), 0) << "\\dn0 ends a subscript as \\up0 does";
    EXPECT_EQ(rtf::LeftIndent(doc.begin().blockFormat()), 500);
    EXPECT_EQ(rtf::FirstIndent(doc.begin().blockFormat()), -500);
}

// Positions 0 to 6 are a to g. \b ends with its group; a bare \b turns bold on again for f, and
// \plain clears it for g.
TEST(Reader, CharacterFormatsAreScopedByGroups) {
    QTextDocument doc;
    rtf::Reader::Read("{\\rtf1 a{\\b b{\\i c}d}e\\b f\\plain g}", doc);
    const struct {
        int position;
        bool bold;
        bool italic;
    } expected[] = {{0, false, false}, {1, true, false}, {2, true, true},  {3, true, false},
                    {4, false, false}, {5, true, false}, {6, false, false}};
    for (const auto& e : expected) {
        EXPECT_EQ(rtf::IsBold(FormatAt(doc, e.position)), e.bold) << e.position;
        EXPECT_EQ(FormatAt(doc, e.position).fontItalic(), e.italic) << e.position;
    }
    EXPECT_EQ(rtf::FontSize(FormatAt(doc, 6)), 12.0); // \plain: RTF's default size
}

TEST(Reader, NestedDocumentsUseTheirOwnFontTables) {
    // The outer document's \f1 is Times; the nested one's \f1 is Symbol, for its text only.
    const QString rtfText = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f1 a"
                            "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f1 a\\f0 b"
                            "{\\rtf1{\\fonttbl{\\f0 Courier New;}}c}}"
                            "\\f1 d}";
    // Positions 0 to 4 are a, α, b, c and d. The nested \f1 a reads as α because that table's f1
    // is a Symbol font. Leaving each nested document restores the outer table, so the final \f1 is
    // Times again.
    QTextDocument doc;
    rtf::Reader::Read(rtfText, doc);
    EXPECT_EQ(rtf::PlainText(doc), QString::fromUtf8("aαbcd"));
    const char* fonts[] = {"Times New Roman", "Symbol", "Arial", "Courier New", "Times New Roman"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rtf::FontName(FormatAt(doc, i)), fonts[i]) << i;
}

// A citation report: each reference's template is a whole document, and a title spliced into a
// template is one more, three deep; the titles lost their final paragraph mark, an abstract kept it.
TEST(Reader, ReportsOfNestedDocumentsReadAsConsecutiveParagraphs) {
    // Turns a trailing "\par }\r\n" into " }\r\n": it drops eight characters and puts back the
    // last four. The document loses its final paragraph mark.
    auto cut = [](const QString& doc) { return doc.left(doc.size() - 8) + doc.right(4); };
    const auto title = Document({{{{"Grande ", {Italic()}}, {"Sertão", {Italic(), Bold()}}}}});
    const QString titleRtf = cut(rtf::Writer::Write(*title));
    const auto abstract = Document({{{{"Resumo um"}}}, {{{"Resumo dois"}}}});
    const QString abstractRtf = rtf::Writer::Write(*abstract);
    const QString templateHead = header + "\\pard\\fs18 ROSA, J. ";
    const QString ref1 = cut(templateHead + titleRtf + ". Rio, 1956.\\par }\r\n");
    const QString ref2 = cut(templateHead + abstractRtf + "fim\\par }\r\n");
    // The report sets \fs18 and places each template document inline, followed by \par. Each
    // reference becomes a paragraph, and the abstract's own marks split the second reference so
    // that "fim" starts a third.
    const QString report = "{\\rtf1 \\fs18 " + ref1 + "\\par \r\n" + ref2 + "\\par \r\n } ";
    QTextDocument doc;
    rtf::Reader::Read(report, doc);
    EXPECT_EQ(rtf::PlainText(doc), QString::fromUtf8("ROSA, J. Grande Sertão . Rio, 1956. \r\n"
                                                     "ROSA, J. Resumo um\r\nResumo dois\r\nfim \r\n "));
    // The index of the "S" of Sertão: the length of the prefix through it, minus one. Eight
    // characters later is past the title, in the template's own text.
    const int sertao = int(QString::fromUtf8("ROSA, J. Grande S").size()) - 1;
    EXPECT_TRUE(rtf::IsBold(FormatAt(doc, sertao)));
    EXPECT_TRUE(FormatAt(doc, sertao).fontItalic());
    EXPECT_FALSE(rtf::IsBold(FormatAt(doc, sertao + 8)));
    // TextoPlano must reach the same text on three-deep nesting as the document reader.
    EXPECT_EQ(rtf::TextoPlano(report), rtf::PlainText(doc));
}

// The selection "dois" is replaced by the RTF's text and character formats. For a one-paragraph
// insert, its \pard and \qc don't touch the target paragraph's indents or alignment. The cursor
// ends after the inserted text, at 3 + 4.
TEST(Reader, InsertReplacesTheSelectionAndKeepsTheParagraph) {
    const auto doc = Document({{{{"um dois tres"}}, 500, -500}});
    QTextCursor c(doc.get());
    c.setPosition(3);
    c.setPosition(7, QTextCursor::KeepAnchor);
    rtf::Reader::Insert("{\\rtf1 \\pard\\qc\\b DOIS\\par }\r\n", c);
    EXPECT_EQ(rtf::PlainText(*doc), "um DOIS tres");
    EXPECT_EQ(c.position(), 7);
    EXPECT_TRUE(rtf::IsBold(FormatAt(*doc, 3)));
    EXPECT_EQ(rtf::LeftIndent(doc->begin().blockFormat()), 500);
    EXPECT_EQ(doc->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

// Several paragraphs split the block at the cursor. The first inserted paragraph joins the text
// before it, and the last one's \li200 goes to the block that holds the rest. Text without an RTF
// header inserts as plain text.
TEST(Reader, InsertOfSeveralParagraphsSplitsTheBlock) {
    const auto doc = Document({{{{"inicio fim"}}}});
    QTextCursor c(doc.get());
    c.setPosition(7);
    rtf::Reader::Insert("{\\rtf1 a\\par \\pard\\li200 b\\par }", c);
    EXPECT_EQ(rtf::PlainText(*doc), "inicio a\r\nbfim");
    EXPECT_EQ(rtf::LeftIndent(doc->lastBlock().blockFormat()), 200);
    c.setPosition(0);
    rtf::Reader::Insert("plain\r\ntext ", c);
    EXPECT_EQ(rtf::PlainText(*doc), "plain\r\ntext inicio a\r\nbfim");
}

} // namespace
