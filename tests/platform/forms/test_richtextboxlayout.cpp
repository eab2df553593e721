// The rich-text box's layout against Qt's own: the same places and the same pixels, lines only for what is
// looked at, and a place far down found, scrolled to and selected.

#include "platform/forms/RichTextBox.h"
#include "platform/rtf/TextoPlano.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeySequence>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <utility>

using forms::RichTextBox;

namespace {

// Entries that hang and wrap, in bold, italics and raised text, each followed by an empty paragraph, as
// the reports are; one centred.
QString Report(int entries) {
    QString body = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\li500\\fi-500\\fs18 ";
    for (int i = 0; i < entries; ++i)
        body += QString("SOBRENOME, Nome %1. \\b T\\'edtulo da obra %1\\b0 : \\i subt\\'edtulo que segue "
                        "por mais de uma linha quando a janela \\'e9 estreita\\i0 . Cidade: Editora, "
                        "19%2\\super 2\\nosupersub . p. 1-%1.\\par \\par ")
                    .arg(i)
                    .arg(i % 100, 2, 10, QChar('0'));
    body += "\\pard\\qc centrado\\par }";
    return body;
}

void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

// Runs the event loop until the box's layout has measured the whole document.
void WaitForTheLayout(RichTextBox& box) {
    int height = -1;
    for (int stable = 0; stable < 20; QTest::qWait(5)) {
        const int now = box.verticalScrollBar()->maximum();
        stable = box.Reading() || now != height ? 0 : stable + 1;
        height = now;
    }
}

} // namespace

TEST(RichTextBoxLayout, PlacesAndPaintsAsQtsOwnLayout) {
    RichTextBox box;
    box.resize(420, 300);
    box.show();
    // Read in steps, each part prepared while its edit is still open, as the stored-citation report is.
    box.SetTextRTF(Report(400), [](const QTextCursor& part) { RichTextBox::SetHangingIndent(part, 400); });
    ASSERT_TRUE(box.Reading());
    WaitForTheLayout(box);
    Select(box, 30, 200);

    QTextEdit qt;
    qt.resize(box.size());
    std::unique_ptr<QTextDocument> copy(box.document()->clone());
    qt.setDocument(copy.get());
    qt.show();
    qt.setTextCursor([&] {
        QTextCursor c(copy.get());
        c.setPosition(box.textCursor().anchor());
        c.setPosition(box.textCursor().position(), QTextCursor::KeepAnchor);
        return c;
    }());
    ASSERT_EQ(qt.viewport()->width(), box.viewport()->width());
    QAbstractTextDocumentLayout* ours = box.document()->documentLayout();
    QAbstractTextDocumentLayout* theirs = copy->documentLayout();
    EXPECT_NEAR(ours->documentSize().height(), theirs->documentSize().height(), 0.5);
    for (QTextBlock a = box.document()->begin(), b = copy->begin(); a.isValid(); a = a.next(), b = b.next()) {
        const QRectF r = ours->blockBoundingRect(a);
        const QRectF s = theirs->blockBoundingRect(b);
        EXPECT_NEAR(r.top(), s.top(), 0.5) << a.blockNumber();
        EXPECT_NEAR(r.height(), s.height(), 0.5) << a.blockNumber();
    }
    // The caret blinks: left out. Qt's widget leaves the document's bottom margin out of its scroll range.
    box.setCursorWidth(0);
    qt.setCursorWidth(0);
    const int end = std::min(box.verticalScrollBar()->maximum(), qt.verticalScrollBar()->maximum());
    for (int scroll : {0, end / 2, end}) {
        box.verticalScrollBar()->setValue(scroll);
        qt.verticalScrollBar()->setValue(scroll);
        EXPECT_EQ(box.viewport()->grab().toImage(), qt.viewport()->grab().toImage()) << scroll;
        // A click lands where it lands in Qt's layout.
        for (const QPoint p : {QPoint(5, 5), QPoint(200, 100), QPoint(60, 250)})
            EXPECT_EQ(box.cursorForPosition(p).position(), qt.cursorForPosition(p).position()) << scroll;
    }
}

TEST(RichTextBoxLayout, OnlyWhatIsLookedAtHasLines) {
    RichTextBox box;
    box.resize(420, 300);
    box.show();
    box.SetTextRTF(Report(2000));
    WaitForTheLayout(box);
    QTextDocument& d = *box.document();
    ASSERT_GT(box.verticalScrollBar()->maximum(), 100000); // every paragraph measured
    EXPECT_GT(d.begin().layout()->lineCount(), 0);
    EXPECT_EQ(d.findBlockByNumber(d.blockCount() / 2).layout()->lineCount(), 0);
    EXPECT_EQ(d.lastBlock().layout()->lineCount(), 0);
    // Looked at, the last paragraph is laid out where its place was measured to be.
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    box.viewport()->repaint();
    EXPECT_GT(d.lastBlock().layout()->lineCount(), 0);
    EXPECT_EQ(int(d.documentLayout()->blockBoundingRect(d.lastBlock()).bottom() + d.documentMargin()),
              int(d.documentLayout()->documentSize().height()));
}

// Find, the user's keys and a change of width reach far down in a report whose layout has not got there, and
// end where they end in Qt's own layout.
TEST(RichTextBoxLayout, FarPlacesAreScrolledToAndSelected) {
    RichTextBox box;
    box.resize(420, 300);
    box.show();
    box.SetTextRTF(Report(3000));
    const QString word = "Nome 2999.";
    const int found = box.Find(word);
    ASSERT_GT(found, 0);
    EXPECT_EQ(box.SelText(), word);
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect(box.textCursor())));

    QTextEdit qt;
    qt.resize(box.size());
    std::unique_ptr<QTextDocument> copy(box.document()->clone());
    qt.setDocument(copy.get());
    qt.show();
    QTextCursor c(copy.get());
    c.setPosition(box.textCursor().anchor());
    c.setPosition(box.textCursor().position(), QTextCursor::KeepAnchor);
    qt.setTextCursor(c);
    auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(box.textCursor().position(), qt.textCursor().position());
        EXPECT_EQ(box.verticalScrollBar()->value(), qt.verticalScrollBar()->value());
        EXPECT_EQ(box.cursorRect(), qt.cursorRect());
    };
    same("found");
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Down, Qt::NoModifier},
                                         {Qt::Key_Home, Qt::ControlModifier},
                                         {Qt::Key_End, Qt::ControlModifier},
                                         {Qt::Key_Up, Qt::NoModifier},
                                         {Qt::Key_PageUp, Qt::NoModifier}}) {
        QTest::keyClick(&box, key, modifiers);
        QTest::keyClick(&qt, key, modifiers);
        same(QKeySequence(key | modifiers).toString().toUtf8().constData());
    }
    box.resize(300, 300);
    qt.resize(300, 300);
    QApplication::processEvents();
    box.SetSelStart(found);
    c.setPosition(box.textCursor().position());
    qt.setTextCursor(c);
    same("narrower");
}

// Printing lays out a copy of the whole text on the printer, whatever the box has laid out: every page.
TEST(RichTextBoxLayout, PrintingGivesEveryPage) {
    QTemporaryDir pasta;
    RichTextBox box;
    box.resize(420, 300);
    box.show();
    box.SetTextRTF(Report(300));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pasta.filePath("tudo.pdf"));
    ASSERT_TRUE(box.Print(&printer));
    std::unique_ptr<QTextDocument> copy(box.document()->clone());
    copy->documentLayout()->setPaintDevice(&printer);
    copy->setPageSize(QSizeF(printer.width(), printer.height()));
    ASSERT_GT(copy->pageCount(), 5);
    QFile pdf(pasta.filePath("tudo.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(int(pdf.readAll().count("/Type /Page\n")), copy->pageCount());
}
