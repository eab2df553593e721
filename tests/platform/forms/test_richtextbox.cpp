// The rich-text box as the program uses it: RTF in and out, positions in plain text, the selection's
// formatting with "mixed", files, printing and the clipboard.

#include "platform/forms/RichTextBox.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <vector>

using forms::RichTextBox;

namespace {

// The header TextRTF writes for a document that uses Arial only; Doc puts it before each test's
// body so that whole values can be compared with the box's output.
const QString header =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n");
// The header with a second font entry for Symbol. TextRTF writes this one once a run uses the
// Symbol font, so the font number f1 refers to it.
const QString symbolHeader =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                   "Arial;}{\\f1\\ftech\\fcharset2 Symbol;}}\r\n");

QString Doc(const QString& body) {
    return header + body;
}

// Sets the start first and the length after it. The selection is a start and a length counted in
// plain-text positions.
void Select(RichTextBox& box, int start, int length) {
    box.SetSelStart(start);
    box.SetSelLength(length);
}

} // namespace

TEST(RichTextBox, TextRtfRoundTripsAndClearsModified) {
    RichTextBox box;
    QSignalSpy changes(&box, &RichTextBox::Change);
    const QString value =
        Doc("\\pard\\li500\\fi-500\\fs18 Jos\\'e9 \\b negrito\\b0  x\\fs14\\up7 2\\fs18\\up0  "
            "H\\fs14\\dn3 2\\fs18\\dn0 O <Autor> [a]\\par\r\n\\pard fim\\par }\r\n");
    box.SetTextRTF(value);
    // The round trip must match byte for byte. The value is already in the writer's own form, so
    // any change in the order or spelling of control words fails here.
    EXPECT_EQ(box.TextRTF(), value);
    // Loading a whole value raises Change once, not once per run.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(box.Modified());
    EXPECT_EQ(box.SelStart(), 0);
    // Inserting text at the caret is an edit, so Modified turns true even though the load left it
    // false.
    box.SetSelText("novo ");
    EXPECT_TRUE(box.Modified());
}

TEST(RichTextBox, PlainTextValuesStayPlain) {
    RichTextBox box;
    // A value that does not start as RTF is taken as plain text, line breaks included. SetText
    // below keeps even an RTF-looking string literally.
    box.SetTextRTF(QString::fromUtf8("Título importado\r\nsegunda"));
    EXPECT_EQ(box.Text(), QString::fromUtf8("Título importado\r\nsegunda"));
    box.SetText("{\\rtf1 literal}");
    EXPECT_EQ(box.Text(), "{\\rtf1 literal}");
    // An empty or plain-text box reports Arial at 9 points as the caret's format.
    EXPECT_EQ(box.SelFontName(), "Arial");
    EXPECT_EQ(box.SelFontSize(), 9.0);
}

// Each paragraph mark is CR LF in Text and counts two in the positions.
TEST(RichTextBox, PositionsCountInThePlainText) {
    RichTextBox box;
    box.SetTextRTF(Doc("\\pard um\\par\r\ndois\\par\r\n\\par\r\ntres\\par }\r\n"));
    const QString text = box.Text();
    EXPECT_EQ(text, "um\r\ndois\r\n\r\ntres");
    const struct {
        int start;
        int length;
    } selections[] = {{0, 2}, {4, 4}, {2, 2}, {1, 6}, {0, int(text.size())}, {10, 4}, {8, 2}};
    for (const auto& s : selections) {
        Select(box, s.start, s.length);
        EXPECT_EQ(box.SelStart(), s.start);
        EXPECT_EQ(box.SelLength(), s.length);
        EXPECT_EQ(box.SelText(), text.mid(s.start, s.length)) << s.start << "+" << s.length;
    }
    // A start past the end is clamped to the text's size, 16 here.
    box.SetSelStart(1000);
    EXPECT_EQ(box.SelStart(), text.size());
    Select(box, 4, 4);
    // A CR LF in the inserted text becomes a paragraph mark, so Text shows it again as CR LF.
    box.SetSelText("DOIS\r\nmeio");
    EXPECT_EQ(box.Text(), "um\r\nDOIS\r\nmeio\r\n\r\ntres");
}

TEST(RichTextBox, SelectionFormattingIsTrueFalseOrMixed) {
    RichTextBox box;
    // The runs are "ab" plain, "cd" bold, "ef" bold italic and "gh" plain, at positions 0, 2, 4
    // and 6.
    box.SetTextRTF(Doc("\\pard\\fs18 ab\\b cd\\i ef\\b0\\i0 gh\\par }\r\n"));
    Select(box, 0, 2);
    EXPECT_EQ(box.SelBold(), false);
    Select(box, 2, 4);
    EXPECT_EQ(box.SelBold(), true);
    // Over "cdef" only "ef" is italic, so italic is mixed and reported as nullopt.
    EXPECT_EQ(box.SelItalic(), std::nullopt);
    Select(box, 0, 8);
    EXPECT_EQ(box.SelBold(), std::nullopt);
    EXPECT_EQ(box.SelUnderline(), false);
    // \fs18 counts half-points, so the size reported is 9.
    EXPECT_EQ(box.SelFontSize(), 9.0);
    // Switching bold off over a mixed selection keeps each run's italics.
    box.SetSelBold(false);
    EXPECT_EQ(box.SelBold(), false);
    // Only the \b and \b0 words go. The italic run "ef" keeps its \i ... \i0, and the selection
    // still spans all 8 characters.
    EXPECT_EQ(box.TextRTF(), Doc("\\pard\\fs18 abcd\\i ef\\i0 gh\\par }\r\n"));
    EXPECT_EQ(box.SelLength(), 8);
}

TEST(RichTextBox, CharOffsetsRoundTripInTwips) {
    RichTextBox box;
    box.SetTextRTF(Doc("\\pard\\fs18 x2y3\\par }\r\n"));
    Select(box, 1, 1);
    box.SetSelCharOffset(70);
    // A size of 7 points is written as \fs14.
    box.SetSelFontSize(7);
    Select(box, 3, 1);
    box.SetSelCharOffset(-30);
    box.SetSelFontSize(7);
    const QString rtf = box.TextRTF();
    EXPECT_EQ(rtf, Doc("\\pard\\fs18 x\\fs14\\up7 2\\fs18\\up0 y\\fs14\\dn3 3\\par }\r\n"));
    RichTextBox back;
    back.SetTextRTF(rtf);
    Select(back, 1, 1);
    EXPECT_EQ(back.SelCharOffset(), 70);
    EXPECT_EQ(back.SelFontSize(), 7.0);
    Select(back, 3, 1);
    EXPECT_EQ(back.SelCharOffset(), -30);
    Select(back, 0, 4);
    // Over all four characters the offsets differ, so the offset is mixed.
    EXPECT_EQ(back.SelCharOffset(), std::nullopt);
}

TEST(RichTextBox, SymbolFontKeepsTheBytes) {
    RichTextBox box;
    box.SetTextRTF(Doc("\\pard\\fs18 abc \\b d\\b0\\par }\r\n"));
    Select(box, 0, 5);
    box.SetSelFontName("Symbol");
    // The stored bytes stay "abc d"; Text shows what they stand for in the Symbol font. The space
    // stays a space.
    EXPECT_EQ(box.Text(), QString::fromUtf8("αβχ δ"));
    EXPECT_EQ(box.SelFontName(), "Symbol");
    EXPECT_EQ(box.SelLength(), 5);
    // The runs keep their bold. Only the font number changes, and the Symbol entry is added to the
    // table.
    EXPECT_EQ(box.TextRTF(), symbolHeader + "\\pard\\f1\\fs18 abc \\b d\\par }\r\n");
    Select(box, 0, 2);
    box.SetSelFontName("Arial");
    // Moving the first two characters back to Arial shows their own letters again.
    EXPECT_EQ(box.Text(), QString::fromUtf8("abχ δ"));
    Select(box, 0, 5);
    // The selection now covers two fonts, so the font name is nullopt.
    EXPECT_EQ(box.SelFontName(), std::nullopt);
}

TEST(RichTextBox, TypingInTheSymbolFontGivesSymbols) {
    RichTextBox box;
    // The box must be shown and focused for the simulated keys to reach it.
    box.show();
    box.setFocus();
    box.SetSelFontName("Symbol");
    // With Symbol at the caret, typed letters are stored as they are and shown as symbols: a as α,
    // S as Σ. The ">" key stays ">".
    QTest::keyClicks(&box, "aS>");
    box.SetSelFontName("Arial");
    QTest::keyClicks(&box, "a");
    EXPECT_EQ(box.Text(), QString::fromUtf8("αΣ>a"));
}

TEST(RichTextBox, IndentsInTwips) {
    RichTextBox box;
    box.SetTextRTF(Doc("\\pard\\fs18 um\\par\r\ndois\\par }\r\n"));
    Select(box, 0, int(box.Text().size()));
    // A hanging indent of 500 writes a left indent of 500 and a first-line indent of -500.
    // SelIndent, the first line's place, is then 500 - 500 = 0.
    box.SetSelHangingIndent(500);
    EXPECT_EQ(box.SelIndent(), 0);
    EXPECT_EQ(box.SelHangingIndent(), 500);
    EXPECT_EQ(box.TextRTF(), Doc("\\pard\\li500\\fi-500\\fs18 um\\par\r\ndois\\par }\r\n"));
    // The first line moves; the other lines keep hanging 500 twips further in.
    box.SetSelIndent(200);
    // The first line moves to 200, so the left indent grows to 700 while the first line keeps its
    // -500: 700 - 500 = 200.
    EXPECT_EQ(box.TextRTF(), Doc("\\pard\\li700\\fi-500\\fs18 um\\par\r\ndois\\par }\r\n"));
    // A caret with no selection changes only the paragraph it is in, the first one.
    box.SetSelStart(0);
    box.SetSelHangingIndent(0);
    Select(box, 0, int(box.Text().size()));
    // Now the first paragraph hangs 0 and the second 500, so the value is mixed. Both first lines
    // still start at 200.
    EXPECT_EQ(box.SelHangingIndent(), std::nullopt);
    EXPECT_EQ(box.SelIndent(), 200);
}

TEST(RichTextBox, FindSearchesThePlainText) {
    RichTextBox box;
    // The plain text is "Olá mundo\r\nola OLA olaria". Its second paragraph starts at 11, and the
    // words after it start at 15 and 19.
    box.SetTextRTF(Doc(QStringLiteral("\\pard Ol\\'e1 mundo\\par\r\nola \\b OLA\\b0  olaria\\par }\r\n")));
    EXPECT_EQ(box.Find("mundo"), 4);
    EXPECT_EQ(box.SelText(), "mundo");
    // Starting at 1 skips the first word, so the first match is the "ola" at 11. The match becomes
    // the selection.
    EXPECT_EQ(box.Find("ola", 1), 11);
    EXPECT_EQ(box.SelStart(), 11);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.Find("OLA", 12, -1, RichTextBox::MatchCase), 15);
    // From 16, the only "ola" is the start of "olaria", so a whole-word search finds nothing.
    EXPECT_EQ(box.Find("ola", 16, -1, RichTextBox::WholeWord), -1);
    EXPECT_EQ(box.Find("ola", 16), 19);
    // The end 20 cuts the search before "olaria" ends at 25.
    EXPECT_EQ(box.Find("olaria", 0, 20), -1);
    box.SetSelStart(0);
    // A match may span a paragraph's CR LF. NoHighlight returns the place but leaves the caret at
    // 0.
    EXPECT_EQ(box.Find("mundo\r\nola", 0, -1, RichTextBox::NoHighlight), 4);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.Find(""), -1);
}

TEST(RichTextBox, SavesAndLoadsFilesAndReportsFailures) {
    teste::PastaTemporaria pasta;
    RichTextBox box;
    box.SetTextRTF(Doc(QStringLiteral("\\pard\\fs18 Jos\\'e9\\par }\r\n")));
    // Modified is set before saving, so the check below shows that LoadFile clears it on the box
    // it loads into.
    box.SetModified(true);
    const QString path = pasta.Caminho("relatorio.rtf");
    QString error;
    ASSERT_TRUE(box.SaveFile(path, RichTextBox::FileFormat::Rtf, &error)) << qPrintable(error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds exactly TextRTF's characters as Latin-1 bytes.
    EXPECT_EQ(f.readAll(), box.TextRTF().toLatin1());
    RichTextBox other;
    ASSERT_TRUE(other.LoadFile(path, &error));
    EXPECT_EQ(other.TextRTF(), box.TextRTF());
    EXPECT_FALSE(other.Modified());

    // The folder does not exist, so the save fails, and the error message names the file.
    EXPECT_FALSE(box.SaveFile(pasta.Caminho("nao/existe/x.rtf"), RichTextBox::FileFormat::Rtf, &error));
    EXPECT_TRUE(error.contains("x.rtf")) << qPrintable(error);
    error.clear();
    EXPECT_FALSE(other.LoadFile(pasta.Caminho("ausente.rtf"), &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed load leaves the box's content and format as they were.
    EXPECT_EQ(other.TextRTF(), box.TextRTF()); // a failed load loses nothing
}

TEST(RichTextBox, PrintsToPdfAndReportsFailure) {
    teste::PastaTemporaria pasta;
    RichTextBox box;
    box.SetText(QString("linha de relatorio\r\n").repeated(200));
    // Screen resolution keeps the PDF small for the 200 lines printed.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pasta.Caminho("tudo.pdf"));
    QString error;
    ASSERT_TRUE(box.Print(&printer, &error)) << qPrintable(error);
    const qint64 whole = QFileInfo(pasta.Caminho("tudo.pdf")).size();
    EXPECT_GT(whole, 0);

    // With a selection, only the selected 10 characters are printed, so the file must be smaller
    // than the one for the whole text.
    Select(box, 0, 10);
    printer.setOutputFileName(pasta.Caminho("selecao.pdf"));
    ASSERT_TRUE(box.Print(&printer, &error)) << qPrintable(error);
    EXPECT_GT(QFileInfo(pasta.Caminho("selecao.pdf")).size(), 0);
    EXPECT_LT(QFileInfo(pasta.Caminho("selecao.pdf")).size(), whole);

    // A printer that cannot open its output file makes Print return false with a message.
    printer.setOutputFileName(pasta.Caminho("nao/existe/x.pdf"));
    EXPECT_FALSE(box.Print(&printer, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(RichTextBox, ClipboardCarriesRtfAndPlainText) {
    RichTextBox source;
    source.SetTextRTF(Doc("\\pard\\fs18 um \\b dois\\b0\\par }\r\n"));
    // Positions 3 to 6 are "dois", the bold run.
    Select(source, 3, 4);
    source.copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat("text/rtf"));
    // The copied RTF holds only the selection, with its size and bold, under the same header.
    EXPECT_EQ(QString::fromLatin1(data->data("text/rtf")), Doc("\\pard\\fs18\\b dois\\par }\r\n"));
    EXPECT_EQ(data->text(), "dois");

    RichTextBox target;
    target.SetTextRTF(Doc("\\pard\\fs18 a X b\\par }\r\n"));
    Select(target, 2, 1);
    // The paste replaces the selected "X" and keeps the pasted text's bold, which the check at 506
    // confirms.
    target.paste();
    EXPECT_EQ(target.Text(), "a dois b");
    Select(target, 2, 4);
    EXPECT_EQ(target.SelBold(), true);

    // Plain text on the clipboard is pasted as text, in the format at the caret.
    QGuiApplication::clipboard()->setText("texto\nsimples");
    Select(target, 0, 1);
    // The "\n" from the clipboard becomes a paragraph mark, so Text shows CR LF. The pasted text
    // replaces the "a".
    target.paste();
    EXPECT_EQ(target.Text(), "texto\r\nsimples dois b");

    Select(target, 0, 5);
    target.cut();
    EXPECT_EQ(target.Text(), "\r\nsimples dois b");
    // Cut puts the RTF of the removed text on the clipboard, as copy does.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("text/rtf"));
}

TEST(RichTextBox, SelChangeWhenTheSelectionMoves) {
    RichTextBox box;
    box.SetTextRTF(Doc("\\pard abc\\par }\r\n"));
    QSignalSpy moves(&box, &RichTextBox::SelChange);
    QSignalSpy changes(&box, &RichTextBox::Change);
    box.SetSelStart(1);
    EXPECT_EQ(moves.count(), 1);
    // Setting the same start again does not move the selection, so no SelChange is raised.
    box.SetSelStart(1);
    EXPECT_EQ(moves.count(), 1);
    box.SetSelLength(2);
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(changes.count(), 0);
    // A format change raises Change but not SelChange, since the selection stays where it was.
    box.SetSelBold(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(moves.count(), 2);
}

// A long value is shown before it is read to its end; whatever needs the whole text reads the rest first,
// also when the user acts before the read ended, and the rest comes in steps while the event loop turns.
TEST(RichTextBox, LongValuesAreReadInStepsAndWholeWhenAskedFor) {
    const int paragrafos = 3000;
    QString corpo = "\\pard\\fs18 ";
    for (int i = 0; i < paragrafos; ++i)
        corpo += QString("entrada %1 \\b negrito\\b0\\par\r\n").arg(i);
    const QString value = Doc(corpo + "}\r\n");
    QTextDocument inteiro;
    // A separate full read of the same value gives the text and RTF that the box must reach.
    rtf::Reader::Read(value, inteiro);
    const QString texto = rtf::PlainText(inteiro);
    const QString rtf = rtf::Writer::Write(inteiro);
    const QString ultima = QString("entrada %1 negrito").arg(paragrafos - 1);
    auto carrega = [&](RichTextBox& box) {
        // The callback runs on each part as it is read. It adds a hanging indent of 500, which the
        // reference document lacks.
        box.SetTextRTF(value, [](const QTextCursor& parte) { RichTextBox::SetHangingIndent(parte, 500); });
        EXPECT_TRUE(box.Reading());
        // Right after the call only part of the paragraphs are in the document; the rest is still
        // being read.
        EXPECT_LT(box.document()->blockCount(), paragrafos);
        EXPECT_FALSE(box.Modified());
    };
    {
        SCOPED_TRACE("asked for");
        RichTextBox box;
        carrega(box);
        // Find needs the whole text, so it reads the rest before searching. Reading is over
        // afterwards.
        EXPECT_EQ(box.Find(ultima), int(texto.indexOf(ultima)));
        EXPECT_FALSE(box.Reading());
        EXPECT_EQ(box.Text(), texto);
        // Removing the indent that the callback added must leave the reference RTF. The
        // preparation of the parts is not an edit, so Modified stays false.
        EXPECT_EQ(box.TextRTF().replace("\\li500\\fi-500", ""), rtf);
        EXPECT_FALSE(box.Modified());
    }
    {
        SCOPED_TRACE("the user's keys");
        RichTextBox box;
        carrega(box);
        // Ctrl+End must reach the end of the whole text, not the end of the part read so far.
        QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(box.SelStart(), int(texto.size()));
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        box.copy();
        // The plain text on the clipboard has "\n" where Text has CR LF.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(texto).replace("\r\n", "\n"));
    }
    {
        SCOPED_TRACE("in steps");
        RichTextBox box;
        carrega(box);
        // The remaining parts are read while the event loop turns, for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!box.Reading(), 20000);
        EXPECT_EQ(box.Text(), texto);
        Select(box, 0, int(texto.size()));
        EXPECT_EQ(box.SelHangingIndent(), 500); // every part prepared
        EXPECT_FALSE(box.Modified());
        // The document before goes: its text at once, the object when the event loop turns.
        QPointer<QTextDocument> antes = box.document();
        box.SetTextRTF(Doc("\\pard outro\\par }\r\n"));
        // The old document still exists but is already empty. It is deleted only when deferred
        // deletions are delivered.
        ASSERT_FALSE(antes.isNull());
        EXPECT_TRUE(antes->isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(antes.isNull());
        EXPECT_EQ(box.Text(), "outro");
    }
}

// A paragraph that goes on over a page break has its first lines on the one page and the rest on the next:
// each page is painted into an image with room above and below it, where nothing may be drawn.
TEST(RichTextBox, EachPrintedPageShowsOnlyItsOwnLines) {
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 10));
    QString texto;
    for (int i = 0; i < 6; ++i)
        texto += QString("parágrafo %1 ").arg(i).repeated(30) + "\n";
    doc.setPlainText(texto);
    const QSizeF page(300, 160);
    doc.setPageSize(page);
    // The page is 300 by 160 units, so six paragraphs of about thirty phrases each take three
    // pages or more.
    ASSERT_GE(doc.pageCount(), 3);
    int partidos = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QRectF r = doc.documentLayout()->blockBoundingRect(b);
        // A block is split when its top and bottom fall on different pages. With a top of 150 and
        // a bottom of 170, these give page 0 and page 1.
        partidos += int(r.top() / page.height()) != int(r.bottom() / page.height());
    }
    ASSERT_GE(partidos, 1); // the fixture has paragraphs over page breaks

    const int margem = int(page.height());
    std::vector<QImage> paginas;
    QPainter painter;
    // Each new page is an image with a margin of one page height above and below it. The painter
    // is moved down by that margin, so the page's own lines land in the middle band.
    auto novaPagina = [&] {
        if (painter.isActive()) painter.end();
        paginas.emplace_back(int(page.width()), int(page.height()) + 2 * margem, QImage::Format_RGB32);
        paginas.back().fill(Qt::white);
        painter.begin(&paginas.back());
        painter.translate(0, margem);
        return true;
    };
    novaPagina();
    ASSERT_TRUE(RichTextBox::PaintPages(doc, painter, novaPagina));
    painter.end();
    // Each page of the layout must have asked for exactly one image.
    ASSERT_EQ(int(paginas.size()), doc.pageCount());
    for (size_t p = 0; p < paginas.size(); ++p) {
        const QImage& img = paginas[p];
        int tinta = 0;
        int fora = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (img.pixel(x, y) == qRgb(255, 255, 255)) continue;
                // Any non-white pixel outside the middle band was drawn from a line of another
                // page.
                ++(y >= margem && y < margem + int(page.height()) ? tinta : fora);
            }
        EXPECT_GT(tinta, 0) << "page " << p;
        EXPECT_EQ(fora, 0) << "page " << p << " draws lines of another page";
    }
}

// Printed within the margins a bibliography needs.
TEST(RichTextBox, PrintsWithTwoCentimetreMargins) {
    QTemporaryDir pasta;
    RichTextBox box;
    box.SetText("Uma linha impressa");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pasta.filePath("margens.pdf"));
    ASSERT_TRUE(box.Print(&printer));
    // The margins are read in millimetres; 19.99 allows for rounding when 20 mm is converted.
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    for (qreal lado : {m.left(), m.top(), m.right(), m.bottom()})
        EXPECT_GE(lado, 19.99);
}
