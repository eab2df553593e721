// Every document of the fuzzing corpus (real shapes, damaged ones and what the fuzzer found) reads
// without failing, and what the writer makes of it is stable: read and written again, the same text.

#include "helpers.h"
#include "support/fixtures.h"

#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(Corpus, EveryDocumentReadsAndWritesStably) {
    const QDir dir(teste::PastaFontes() + "tests/fuzz/corpus");
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString value = QString::fromLatin1(f.readAll());
        QTextDocument doc;
        rtf::Reader::Read(value, doc);
        EXPECT_EQ(rtf::TextoPlano(value), rtf::IsRtf(value) ? rtf::PlainText(doc) : value)
            << qPrintable(name);
        const QString written = rtf::Writer::Write(doc);
        EXPECT_TRUE(written.endsWith("\\par }\r\n")) << qPrintable(name);
        QTextDocument again;
        rtf::Reader::Read(written, again);
        EXPECT_EQ(rtf::Writer::Write(again), written) << qPrintable(name);
        // Plain text keeps control characters in the document; RTF has no room for them.
        if (rtf::IsRtf(value)) {
            EXPECT_EQ(rtf::PlainText(again), rtf::PlainText(doc)) << qPrintable(name);
        }
    }
}

// Read a part at a time, stopping wherever the reader may, a document comes out as read at once: the corpus,
// and a long paragraph of many formats, which the reader stops inside of.
TEST(Corpus, ReadInStepsAsAtOnce) {
    const QDir dir(teste::PastaFontes() + "tests/fuzz/corpus");
    QStringList values;
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        values << QString::fromLatin1(f.readAll());
    }
    values << "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}" +
                  QString("a\\b b\\b0 c\\u233? {\\f1 a}\\'e9 ").repeated(2000) + "\\par }";
    for (const QString& value : values) {
        QTextDocument whole;
        rtf::Reader::Read(value, whole);
        QTextDocument steps;
        steps.setUndoRedoEnabled(true);
        rtf::StepReader reader(value, steps);
        int parts = 1;
        while (!reader.Step([] { return true; }))
            ++parts;
        EXPECT_TRUE(reader.Done());
        EXPECT_TRUE(steps.isUndoRedoEnabled());
        EXPECT_EQ(rtf::Writer::Write(steps), rtf::Writer::Write(whole))
            << qPrintable(value.left(60)) << ", " << parts << " parts";
        if (value.size() > 50000) EXPECT_GT(parts, 2);
    }
}

TEST(Corpus, ExpectedTextOfSomeDocuments) {
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"report_nested.rtf",
         "ROSA, J. Grande Sertão . Rio: π, 1956. \r\nROSA, J. Grande Sertão . Rio: π, 1956. \r\n "},
        {"table.rtf", "a\tb\r\nc\t\r\nfim"},
        {"pict_object.rtf", "abcde"},
        {"unicode_fallbacks.rtf", "αβγxδ\uFB01😀😀\t\r\nyεw"},
        {"unbalanced.rtf", "abcdef"},
        {"fonttables.rtf", "xyzwvno"},
        {"symbol.rtf", "αβγδΣ∑≥→Ωα∑a\uF0FF\uF0F0\uF080"},
        {"wordpad.rtf", "Olá link e sup\r\n•\titem\r\n\r\ncentro"},
    };
    const QString dir = teste::PastaFontes() + "tests/fuzz/corpus/";
    for (const auto& c : cases) {
        QFile f(dir + c.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(rtf::TextoPlano(QString::fromLatin1(f.readAll())), QString::fromUtf8(c.text)) << c.file;
    }
}
