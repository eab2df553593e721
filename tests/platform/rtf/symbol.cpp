// Text in the Symbol font: Unicode in the document, the font's own bytes in the RTF.

#include "helpers.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"

#include <gtest/gtest.h>

using namespace teste_rtf;

// FromSymbol maps a Symbol font byte to Unicode, and ToSymbol maps it back. Digits and the blank
// map to themselves, while 0x5C, a backslash in ASCII, is ∴.
TEST(Symbol, BytesShowTheirCharacters) {
    const struct {
        uchar byte;
        const char* character;
    } cases[] = {{'a', "α"},  {'S', "Σ"},  {'W', "Ω"},  {'p', "π"},  {'"', "∀"},  {'$', "∃"},  {0x40, "≅"},
                 {0x5C, "∴"}, {0xA3, "≤"}, {0xB3, "≥"}, {0xAE, "→"}, {0xAC, "←"}, {0xB1, "±"}, {0xB9, "≠"},
                 {0xE5, "∑"}, {0xD5, "∏"}, {0xD6, "√"}, {0xF2, "∫"}, {0xA5, "∞"}, {0xC6, "∅"}, {0xCE, "∈"},
                 {0xD2, "®"}, {0xE3, "©"}, {'0', "0"},  {' ', " "}};
    for (const auto& c : cases) {
        EXPECT_EQ(QString(rtf::FromSymbol(c.byte)), QString::fromUtf8(c.character)) << int(c.byte);
        EXPECT_EQ(rtf::ToSymbol(rtf::FromSymbol(c.byte)), c.byte) << int(c.byte);
    }
}

// Every byte from 0x20 survives a round trip, also those the font leaves undefined.
TEST(Symbol, EveryByteRoundTrips) {
    // These characters each have two bytes in the font, so ToSymbol can return the other byte; for
    // them only the character must survive the round trip.
    const QList<int> twins = {0xD3, 0xD4, 0xE2, 0xE4}; // second copies of (C), TM, (R), TM
    for (int b = 0x20; b <= 0xFF; ++b) {
        const int back = rtf::ToSymbol(rtf::FromSymbol(uchar(b)));
        if (twins.contains(b))
            EXPECT_EQ(rtf::FromSymbol(uchar(back)), rtf::FromSymbol(uchar(b))) << b;
        else
            EXPECT_EQ(back, b) << b;
    }
    // -1 marks a character with no Symbol byte.
    EXPECT_EQ(rtf::ToSymbol(QChar(u'é')), -1);
}

TEST(Symbol, Windows1252RoundTrips) {
    for (int b = 0x20; b <= 0xFF; ++b) {
        const QChar c = rtf::FromCp1252(uchar(b));
        // These five bytes are undefined in Windows-1252, so whatever FromCp1252 gives for them
        // has no way back and ToCp1252 returns -1.
        if (QList<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}.contains(b))
            EXPECT_EQ(rtf::ToCp1252(c), -1) << b;
        else
            EXPECT_EQ(rtf::ToCp1252(c), b) << b;
    }
    EXPECT_EQ(QString(rtf::FromCp1252(0x80)), QString::fromUtf8("€"));
    EXPECT_EQ(rtf::ToCp1252(QChar(0x3B1)), -1);
}

TEST(Symbol, ReaderShowsSymbolTextAsUnicode) {
    const struct {
        const char* name;
        const char* rtf;
    } cases[] = {
        {"font with charset 2",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Qualquer;}}\\f1 aS\\'e5\\'b3\\'ae\\f0 a}"},
        {"font named Symbol",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f3\\fnil Symbol;}}\\f3 aS\\'e5\\'b3\\'ae\\f0 a}"},
        {"private-use \\u of a symbol font", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 "
                                             "Symbol;}}\\f1\\u61537?\\u-4013?\\u-3867?\\u-3917?\\u-3922?"
                                             "\\f0 a}"},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        rtf::Reader::Read(c.rtf, doc);
        EXPECT_EQ(rtf::PlainText(doc), QString::fromUtf8("αΣ∑≥→a")) << c.name;
        EXPECT_EQ(rtf::TextoPlano(c.rtf), QString::fromUtf8("αΣ∑≥→a")) << c.name;
    }
}

TEST(Symbol, WriterWritesSymbolBytesUnderTheSymbolFont) {
    // The writer adds a font entry with \ftech\fcharset2 and writes each character of the Symbol
    // run as its byte. α becomes a, and ∴ becomes an escaped backslash.
    const auto doc = Document({{{{"x"}, {QString::fromUtf8("α{∴é"), {Font("Symbol")}}}}});
    const QString out = rtf::Writer::Write(*doc);
    // "{" is a Symbol byte as well; "é" has none and goes as Unicode.
    EXPECT_TRUE(out.contains("{\\f1\\ftech\\fcharset2 Symbol;}")) << qPrintable(out);
    EXPECT_TRUE(out.contains("\\f1 a\\{\\\\\\u233?\\par }")) << qPrintable(out);
    QTextDocument back;
    rtf::Reader::Read(out, back);
    EXPECT_EQ(rtf::PlainText(back), QString::fromUtf8("xα{∴é"));
}

TEST(Symbol, SwitchingFontsKeepsTheBytes) {
    // TextToSymbol takes each character as its Windows-1252 byte and gives the Symbol character
    // for it; SymbolToText does the reverse. For example, ³ is 0xB3 (≥) and ® is 0xAE (→).
    EXPECT_EQ(rtf::TextToSymbol("abc D ="), QString::fromUtf8("αβχ Δ ="));
    EXPECT_EQ(rtf::SymbolToText(QString::fromUtf8("αβχ Δ =")), "abc D =");
    EXPECT_EQ(rtf::TextToSymbol(QString::fromUtf8("³®")), QString::fromUtf8("≥→"));
    // Characters without a byte in the source set stay.
    EXPECT_EQ(rtf::TextToSymbol(QString::fromUtf8("α\t")), QString::fromUtf8("α\t"));
    EXPECT_EQ(rtf::SymbolToText(QString::fromUtf8("é")), QString::fromUtf8("é"));
    // The name match ignores case but needs the whole name, so "Symbola" is not Symbol.
    EXPECT_TRUE(rtf::IsSymbolFont("symbol"));
    EXPECT_FALSE(rtf::IsSymbolFont("Symbola"));
}
