// Plain text joins paragraphs with CR LF; the rich-text box's positions count in that text.

#include "helpers.h"

#include "platform/rtf/TextoPlano.h"

#include <gtest/gtest.h>

using namespace teste_rtf;

TEST(PlainText, PositionsCountEachParagraphMarkAsTwo) {
    // "ab" | "cd" | "" | "e": document positions 0..8, plain positions 0..11.
    const auto doc = Document({{{{"ab"}}}, {{{"cd"}}}, {}, {{{"e"}}}});
    EXPECT_EQ(rtf::PlainText(*doc), "ab\r\ncd\r\n\r\ne");
    const int plain[] = {0, 1, 2, 4, 5, 6, 8, 10, 11};
    for (int pos = 0; pos <= 8; ++pos) {
        EXPECT_EQ(rtf::PlainPosition(*doc, pos), plain[pos]) << pos;
        EXPECT_EQ(rtf::DocumentPosition(*doc, plain[pos]), pos) << pos;
    }
    // Between CR and LF: the end of the paragraph before.
    EXPECT_EQ(rtf::DocumentPosition(*doc, 3), 2);
    EXPECT_EQ(rtf::DocumentPosition(*doc, 9), 6);
    // Out of range: clamped.
    EXPECT_EQ(rtf::DocumentPosition(*doc, -5), 0);
    EXPECT_EQ(rtf::DocumentPosition(*doc, 100), 8);
}

TEST(PlainText, TextBeforeAPositionIsThePlainTextUpToIt) {
    const auto doc = Document({{{{QString::fromUtf8("Título")}}}, {{{"segunda"}}}, {{{"x"}}}});
    const QString text = rtf::PlainText(*doc);
    for (int pos = 0; pos < doc->characterCount(); ++pos) {
        QTextCursor c(doc.get());
        c.setPosition(pos, QTextCursor::KeepAnchor);
        QString before = c.selectedText();
        before.replace(QChar::ParagraphSeparator, "\r\n");
        EXPECT_EQ(text.left(rtf::PlainPosition(*doc, pos)), before) << pos;
    }
}
