// The writer's shape is a file format: the citation formatter works on the text it writes.

#include "helpers.h"

#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"

#include <gtest/gtest.h>

using namespace teste_rtf;

namespace {

// One expected writer output: `name` is printed when a comparison fails, `paragraphs` is built
// into a document by `Document`, and `expected` is the whole text the writer must give for it,
// header included. The same list serves writing and reading back.
struct ShapeCase {
    const char* name;
    std::vector<Paragraph> paragraphs;
    QString expected;
};

const QString symbolHeader =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                   "Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\r\n");

std::vector<ShapeCase> ShapeCases() {
    return {
        {"empty document", {{}}, header + "\\pard\\par }\r\n"},
        {"normal text", {{{{"Texto"}}}}, header + "\\pard\\fs18 Texto\\par }\r\n"},
        {"bold toggles on and off, space kept after the delimiter",
         {{{{"a "}, {"b", {Bold()}}, {" c"}}}},
         header + "\\pard\\fs18 a \\b b\\b0  c\\par }\r\n"},
        {"italic and underline",
         {{{{"x", {Italic(), Underline()}}, {"y"}}}},
         header + "\\pard\\fs18\\i\\ul x\\i0\\ulnone y\\par }\r\n"},
        {"superscript in half-points, back to normal",
         {{{{"x"}, {"2", {Size(7), Offset(70)}}, {"y"}}}},
         header + "\\pard\\fs18 x\\fs14\\up7 2\\fs18\\up0 y\\par }\r\n"},
        {"subscript, ended by \\dn0 (some readers keep it on after \\up0)",
         {{{{"H"}, {"2", {Size(7), Offset(-30)}}, {"O"}}}},
         header + "\\pard\\fs18 H\\fs14\\dn3 2\\fs18\\dn0 O\\par }\r\n"},
        {"subscript straight to superscript",
         {{{{"a", {Offset(-30)}}, {"b", {Offset(70)}}, {"c"}}}},
         header + "\\pard\\fs18\\dn3 a\\up7 b\\up0 c\\par }\r\n"},
        {"markup characters as themselves, braces and backslash escaped",
         {{{{"<Autor> [<Ano>] {x} a\\b"}}}},
         header + "\\pard\\fs18 <Autor> [<Ano>] \\{x\\} a\\\\b\\par }\r\n"},
        {"Windows-1252 letters in lower-case hex, others as \\u",
         {{{{QString::fromUtf8("José ção €α")}}}},
         header + "\\pard\\fs18 Jos\\'e9 \\'e7\\'e3o \\'80\\u945?\\par }\r\n"},
        {"characters above 32767 as negative numbers",
         {{{{QString::fromUtf8("\uFB01")}}}},
         header + "\\pard\\fs18\\u-1279?\\par }\r\n"},
        {"symbol font written in its own bytes",
         {{{{QString::fromUtf8("x ")}, {QString::fromUtf8("αΣ∑≥→"), {Font("Symbol")}}, {"y"}}}},
         symbolHeader + "\\pard\\fs18 x \\f1 aS\\'e5\\'b3\\'ae\\f0 y\\par }\r\n"},
        {"other fonts after Arial in order of first use",
         {{{{"a", {Font("Times New Roman")}},
            {"b", {Font("Courier New")}},
            {"c", {Font("Times New Roman")}}}}},
         "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 "
         "Times New Roman;}{\\f2\\fnil\\fcharset0 Courier New;}}\r\n\\pard\\f1\\fs18 a\\f2 b\\f1 c\\par "
         "}\r\n"},
        {"tab as a control word", {{{{"a\tb"}}}}, header + "\\pard\\fs18 a\\tab b\\par }\r\n"},
        {"hanging indent, paragraph format written where it changes",
         {{{{"A"}}, 500, -500}, {{{"B"}}, 500, -500}, {{{"C"}}}},
         header + "\\pard\\li500\\fi-500\\fs18 A\\par\r\nB\\par\r\n\\pard C\\par }\r\n"},
        {"empty paragraphs keep their marks",
         {{{{"a"}}}, {}, {{{"b"}}}},
         header + "\\pard\\fs18 a\\par\r\n\\par\r\nb\\par }\r\n"},
    };
}

} // namespace

// Each case is compared as one whole string, so any difference in spacing, case of hex digits or
// line ends fails it.
TEST(Writer, WritesTheFixedShape) {
    for (const ShapeCase& c : ShapeCases()) {
        const auto doc = Document(c.paragraphs);
        EXPECT_EQ(rtf::Writer::Write(*doc), c.expected) << c.name;
    }
}

// What the writer writes, the reader reads back to a document that writes the same text: units,
// fonts and indents survive exactly.
TEST(Writer, ReadingBackGivesTheSameText) {
    // The expected text goes through the reader and is written again. It must come back identical,
    // which holds only if sizes, offsets, Symbol bytes, font order and indents survive the round
    // trip.
    for (const ShapeCase& c : ShapeCases()) {
        QTextDocument doc;
        rtf::Reader::Read(c.expected, doc);
        EXPECT_EQ(rtf::Writer::Write(doc), c.expected) << c.name;
    }
}

// The second run differs only in colour, which the writer does not write. It must come out as one
// run, "um dois", with no control word between the two words.
TEST(Writer, AdjacentRunsOfEqualWrittenFormatMerge) {
    // Qt keeps runs apart for properties the writer does not write (a colour here).
    const auto doc =
        Document({{{{"um "}, {"dois", {[](QTextCharFormat& f) { f.setForeground(Qt::red); }}}}}});
    EXPECT_EQ(rtf::Writer::Write(*doc), header + "\\pard\\fs18 um dois\\par }\r\n");
}

// The font name carries markup characters and a ";". Everything before the first `\pard` must hold
// none of them, nor a generator group. Reading the output back must still give the full name.
TEST(Writer, HeaderHoldsNoMarkupAndNoGenerator) {
    const auto doc = Document({{{{"<a>", {Font("Fonte [x] <y>;")}}}}});
    const QString out = rtf::Writer::Write(*doc);
    const QString head = out.left(out.indexOf("\\pard"));
    for (const char* markup : {"<", ">", "[", "]", "\\*\\generator"})
        EXPECT_FALSE(head.contains(markup)) << markup;
    // The escaped name reads back whole, ";" included.
    QTextDocument back;
    rtf::Reader::Read(out, back);
    EXPECT_EQ(rtf::FontName(FormatAt(back, 0)), "Fonte [x] <y>;");
}

// Accented capitals, symbols, a character beyond 16 bits and a no-break space all become escapes,
// so every character written is below 0x80.
TEST(Writer, OutputIsAscii) {
    const auto doc = Document({{{{QString::fromUtf8("ÀÉÎõü ß ¿ ☺ 😀 \u00a0"), {Bold()}}}}});
    const QString out = rtf::Writer::Write(*doc);
    for (QChar c : out)
        ASSERT_LT(c.unicode(), 0x80) << qPrintable(out);
}

// "um dois" takes positions 0 to 6 and its mark is at 7. "tres" starts at 8. Positions 4 to 10
// select "ois", the mark and "tr". The selection is written as a document of its own: bold is on
// from its start and turned off before "tr". Ending at 8 instead gives an empty second paragraph.
TEST(Writer, SelectionBecomesADocumentOfItsOwn) {
    const auto doc = Document({{{{"um "}, {"dois", {Bold()}}}}, {{{"tres"}}}});
    QTextCursor c(doc.get());
    c.setPosition(4);
    c.setPosition(10, QTextCursor::KeepAnchor); // "ois" + paragraph mark + "tr"
    EXPECT_EQ(rtf::Writer::Write(c), header + "\\pard\\fs18\\b ois\\par\r\n\\b0 tr\\par }\r\n");
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor); // "ois" and the paragraph mark
    EXPECT_EQ(rtf::Writer::Write(c), header + "\\pard\\fs18\\b ois\\par\r\n\\par }\r\n");
}

// Writing the same document twice must give the same text, with fonts numbered alike each time.
TEST(Writer, SameDocumentSameText) {
    const auto doc = Document({{{{"a", {Font("Symbol")}}, {"b", {Font("Times New Roman"), Bold()}}}}});
    EXPECT_EQ(rtf::Writer::Write(*doc), rtf::Writer::Write(*doc));
}
