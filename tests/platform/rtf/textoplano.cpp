// TextoPlano reads a stored value without a document, for the free-text search over every row, and must
// give exactly what the rich-text box shows of it: the document the reader builds, as plain text. Both
// are compared on every cut of the corpus, on abstracts as the box writes them and on random RTF.

#include "helpers.h"

#include "support/fixtures.h"

#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"
#include "platform/rtf/Writer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <optional>
#include <random>
#include <string>

using namespace teste_rtf;

namespace {

QString ByDocument(const QString& value) {
    QTextDocument doc;
    rtf::Reader::Read(value, doc);
    return rtf::PlainText(doc);
}

QByteArray Utf8PlainText(const QByteArray& value) {
    const std::string_view text =
        rtf::TextoPlanoUtf8(std::string_view(value.constData(), size_t(value.size())));
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The quick reading of the UTF-8 bytes, where it takes them.
std::optional<QByteArray> QuickUtf8(const QByteArray& value) {
    std::string text;
    if (!rtf::detail::QuickPlainText(std::string_view(value.constData(), size_t(value.size())), text))
        return std::nullopt;
    return QByteArray(text.data(), qsizetype(text.size()));
}

// The plain text as the box shows it, through every way in: TextoPlano, the same for SQL in UTF-8, and the
// quick readings of UTF-16 and of UTF-8 where they take the value. Returns whether the UTF-16 quick reading
// took it; `utf8`, when given, counts the values the UTF-8 one took.
bool ExpectPlainText(const QString& value, const QString& expected, int* utf8 = nullptr) {
    EXPECT_EQ(rtf::TextoPlano(value), expected) << qPrintable(value);
    EXPECT_EQ(Utf8PlainText(value.toUtf8()), expected.toUtf8()) << qPrintable(value);
    if (const auto quick = QuickUtf8(value.toUtf8())) {
        EXPECT_EQ(*quick, expected.toUtf8()) << qPrintable(value);
        if (utf8) ++*utf8;
    }
    std::u16string quick;
    if (!rtf::detail::QuickPlainText(value, quick)) return false;
    EXPECT_EQ(QString::fromStdU16String(quick), expected) << qPrintable(value);
    return true;
}

// One in n.
bool OneIn(std::mt19937& random, int n) {
    return random() % unsigned(n) == 0;
}

template <typename T, size_t n> const T& AnyOf(std::mt19937& random, const T (&items)[n]) {
    return items[random() % n];
}

// Cut short anywhere, a document is unbalanced, loses its final mark or ends inside a control word,
// an escape or a font table.
TEST(TextoPlano, AgreesWithTheDocumentOnEveryCutOfTheCorpus) {
    const QDir dir(teste::PastaFontes() + "tests/fuzz/corpus");
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_GE(files.size(), 10);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString value = QString::fromLatin1(f.readAll());
        if (!rtf::IsRtf(value)) {
            EXPECT_EQ(rtf::TextoPlano(value), value) << qPrintable(name);
            continue;
        }
        for (qsizetype size = 2; size <= value.size(); ++size) {
            const QString cut = value.left(size);
            ExpectPlainText(cut, ByDocument(cut));
            ASSERT_FALSE(testing::Test::HasFailure()) << qPrintable(name) << " cut at " << size;
        }
    }
}

// What the box stores: paragraphs of words in every format the box has, accented and Greek letters,
// symbols, tabs and characters beyond 16 bits, written by the writer.
TEST(TextoPlano, AgreesWithTheDocumentOnWrittenAbstracts) {
    // clang-format off
    const QString words[] = {
        "Este", "trabalho", "analisa", QString::fromUtf8("ação"), "A", "pesquisa", "\t",
        QString::fromUtf8("€ 10–20"), "{chaves}", "\\barra", "<campo>", "[nota]", QString::fromUtf8("αβγ"),
        QString::fromUtf8("😀"), QString::fromUtf8("São Paulo"), QString::fromUtf8("“citação”"), "x;y",
        QString::fromUtf8("\u00a0")};
    const std::vector<Change> changes[] = {
        {}, {Bold()}, {Italic()}, {Underline()}, {Offset(70)}, {Offset(-30)}, {Font("Symbol")}, {Size(14)},
        {Font("Times New Roman"), Bold(), Italic()}};
    // clang-format on
    std::mt19937 random(7);
    int utf8 = 0, quick16 = 0;
    for (int n = 0; n < 500; ++n) {
        std::vector<Paragraph> paragraphs(1 + random() % 3);
        for (Paragraph& p : paragraphs) {
            for (int w = random() % 40; w > 0; --w)
                p.runs.emplace_back(AnyOf(random, words) + (OneIn(random, 4) ? "" : " "),
                                    AnyOf(random, changes));
            p.left = OneIn(random, 3) ? 500 : 0;
        }
        const auto doc = Document(paragraphs);
        const QString value = rtf::Writer::Write(*doc);
        // What the box writes is what the quick reading is for; text in the Symbol font is the parser's.
        quick16 += !value.contains("Symbol");
        ASSERT_EQ(ExpectPlainText(value, rtf::PlainText(*doc), &utf8), !value.contains("Symbol"))
            << qPrintable(value);
        ASSERT_EQ(rtf::TextoPlano(value), ByDocument(value)) << qPrintable(value);
    }
    // The UTF-8 reading takes all that the UTF-16 one takes of what the box writes: characters beyond 16
    // bits come as two \uN, which it pairs.
    EXPECT_EQ(utf8, quick16);
}

// Pieces of what other writers write and of what damage leaves, in any order: groups opened and closed
// anywhere, destinations, font tables with Symbol fonts inside nested documents, fallbacks of \u with
// escapes and braces after them, tables, binary data, control characters and raw Windows-1252.
TEST(TextoPlano, AgreesWithTheDocumentOnRandomRtf) {
    // clang-format off
    const char* pieces[] = {
        "{", "}", "{", "}", "\\par ", "\\line ", "\\\r\n", "\r\n", "\\tab ", "\t", "\\cell ", "\\row ",
        "\\nestcell ", "\\~", "\\-", "\\_", "\\{", "\\}", "\\\\", "\\'e9", "\\'80", "\\'8d", "\\'61", "\\'3b",
        "\\'e", "\\'", "\\'zz", "\\u945?", "\\u-3999?", "\\u128512?", "\\u61537 ", "\\u-4013\\'e1",
        "\\u8232 ", "\\u8233?", "\\u10 ", "\\u0 ", "\\u-1 ", "\\u55357 ", "\\u64976 ", "\\u65532 ", "\\uc0 ",
        "\\uc2 ", "\\uc1 ", "\\uc99 ", "\\b ", "\\b0 ", "\\i ", "\\ul ", "\\ulnone ", "\\fs18 ", "\\fs0 ",
        "\\up6 ", "\\dn ", "\\super ", "\\sub ", "\\nosupersub ", "\\plain ", "\\f0 ", "\\f1 ", "\\f2 ",
        "\\f ", "\\f-1 ", "\\deff1 ", "\\deff2 ",
        "{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Qualquer;}{\\f2\\fnil Symbol;}}", "{\\fonttbl{\\f1 Times;}",
        "{\\fonttbl\\f2 Sym\\'62ol;\\f1 A\\;B;}", "{\\fonttbl{\\f1{\\*\\panose 0}Symbol\\u945?;}}",
        "\\fcharset2 ", "{\\*\\generator x;}", "{\\*", "\\*", "{\\info{\\title T}}", "{\\pict 89ab}",
        "\\bin3 ", "\\bin99 ", "{\\field{\\*\\fldinst X}{\\fldrslt y}}", "{\\rtf1 ", "\\rtf1 ", "\\pard ",
        "\\qc ", "\\li200 ", "\\fi-9999999999 ", "\\intbl ", "\\trowd ", "\\emdash ", "\\lquote ",
        "\\bullet ", "\\desconhecida ", "\\palavramuitolongaquepassadostrintaedoiscaracteres1 ", "\\9", "\\",
        "\\|", "a", "abc ", "Sert\xe3o ", "x;", ";", " ", "~", "\xe9", "\x80", "\x01", "\x7f", "\xff"};
    // A stored value is Unicode: raw characters beyond Windows-1252, also separators and the
    // characters QTextDocument keeps for its own use.
    const QString unicode[] = {QString::fromUtf8("α"), QString::fromUtf8("😀"), QChar(0x2028), QChar(0x2029),
                               QChar(0xFDD0), QChar(0xFDD1), QChar(0xFFFC), QChar(0xD800)};
    // clang-format on
    std::mt19937 random(11);
    int quick = 0, utf8 = 0;
    for (int n = 0; n < 3000; ++n) {
        QString value = "{\\rtf1 ";
        for (int p = random() % 60; p > 0; --p)
            value += OneIn(random, 20) ? AnyOf(random, unicode) : QString::fromLatin1(AnyOf(random, pieces));
        if (OneIn(random, 2)) value += "}";
        quick += ExpectPlainText(value, ByDocument(value), &utf8);
        ASSERT_FALSE(HasFailure());
    }
    // Half the values have no piece that the quick reading leaves to the parser; the UTF-8 reading also
    // leaves \bin, lone surrogates and symbols beyond ASCII to the UTF-16 one.
    EXPECT_GT(quick, 1000);
    EXPECT_GT(utf8, 500);
}

// A QTextDocument keeps U+FDD0 and U+FDD1 for the edges of its frames and makes paragraph marks of them
// when they come as text; the plain text does the same, or the search would find what the box hides.
TEST(TextoPlano, FrameCharactersAreParagraphMarks) {
    for (const QString& value : {QString("{\\rtf1 a\\u64976?b\\u-559?c\\u64976?}"),
                                 QString("{\\rtf1 a") + QChar(0xFDD0) + "b" + QChar(0xFDD1) + "c}"}) {
        EXPECT_EQ(rtf::TextoPlano(value), "a\r\nb\r\nc") << qPrintable(value);
        EXPECT_EQ(ByDocument(value), "a\r\nb\r\nc") << qPrintable(value);
    }
}

// The quick reading leaves to the parser what it does not follow, however the source spells it: a Symbol
// font by charset or by name (pieced together across line ends, groups and control words), a fallback
// count other than one, groups nested deeper than it goes.
TEST(TextoPlano, TheQuickReadingLeavesToTheParserWhatItDoesNotFollow) {
    const QString deep =
        QString("{\\rtf1 a") + QString("{").repeated(150) + "b" + QString("}").repeated(150) + "c}";
    const struct {
        QString value;
        bool quick;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 ab\\'e7\\u945?c\\par d}", true},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset2 Qualquer;}}\\f1 a}", false},
        {"{\\rtf1{\\fonttbl{\\f1 SYMBOL;}}\\f1 a}", false},
        {"{\\rtf1{\\fonttbl{\\f1 Sym\r\nb{}o\\b l;}}\\f1 a}", false},
        {"{\\rtf1{\\fonttbl{\\f1 Sym\\'62ol;}}\\f1 a}", false},
        {"{\\rtf1{\\fonttbl{\\f1 Sym\\u98?ol;}}\\f1 a}", false},
        {"{\\rtf1\\uc2\\u945 xyz}", false},
        {"{\\rtf1\\uc1\\u945 xyz}", true},
        {deep, false},
    };
    for (const auto& c : cases) {
        const QString document = ByDocument(c.value);
        EXPECT_EQ(ExpectPlainText(c.value, document), c.quick) << qPrintable(c.value);
    }
}

// SQL hands the function UTF-8 and takes UTF-8 back: a value that is not RTF comes back as it stands, a
// malformed sequence as QString reads it, and characters beyond 16 bits whole. The quick reading of the
// bytes leaves to the UTF-16 one what the two might read apart: malformed UTF-8 anywhere, \bin data
// (counted in characters there), a control symbol beyond ASCII, and a surrogate that no other pairs.
TEST(TextoPlano, Utf8InAndOut) {
    const QByteArray plain = QString::fromUtf8("ação 😀 {\\par}").toUtf8();
    const std::string_view in(plain.constData(), size_t(plain.size()));
    EXPECT_EQ(rtf::TextoPlanoUtf8(in).data(), in.data());
    const struct {
        QByteArray value;
        bool quick;
    } cases[] = {
        {"a\xff\xc3", false},
        {"\xef\xbb\xbf\xc3(", false},
        {"", false},
        {"{\\rtf1 a\xc3\xa1\t\xe2\x82\xac \xf0\x9f\x98\x80\\par b\xc2\x85}", true},
        {"{\\rtf1 a\xe9\xff\\par \xf0\x9f\x98\x80}", false},
        {"{\\rtf1 a\xc3(}", false},
        {"{\\rtf1 a\xc0\x80}", false},
        {"{\\rtf1 a\xed\xa0\x80}", false},
        {"{\\rtf1 a\xf4\x90\x80\x80}", false},
        {"{\\rtf1 a\xe2\x82", false},
        {"{\\rtf1 {\\*\\generator \xff;}a}", false},
        {"{\\rtf1 \\bin2 \xc3\xa1xy}", false},
        {"{\\rtf1 \\bin2 abc}", false},
        {"{\\rtf1 \\\xc3\xa1"
         "b}",
         false},
        {"{\\rtf1 \\u-10179?\\u-8704?x}", true},
        {"{\\rtf1 \\u-10179?{\\*\\x y}\\u-8704?}", true},
        {"{\\rtf1 \\u-10179?}", false},
        {"{\\rtf1 \\u-10179?x\\u-8704?}", false},
        {"{\\rtf1 \\u-10179?\\par \\u-8704?}", false},
        {"{\\rtf1 \\u-8704?}", false},
        {"{\\rtf1 \\u-10179?\\u-10179?\\u-8704?}", false},
        {"{\\rtf1 \\u945\xf0\x9f\x98\x80}", false},
        {"{\\rtf1 \\u945\xc3\xa1"
         "b}",
         true},
    };
    for (const auto& c : cases) {
        const QByteArray expected = rtf::TextoPlano(QString::fromUtf8(c.value)).toUtf8();
        EXPECT_EQ(Utf8PlainText(c.value), expected) << c.value.toHex().constData();
        if (!c.value.startsWith("{\\")) continue; // no RTF: nothing to read
        const auto quick = QuickUtf8(c.value);
        EXPECT_EQ(quick.has_value(), c.quick) << c.value.toHex().constData();
        if (quick) {
            EXPECT_EQ(*quick, expected) << c.value.toHex().constData();
        }
    }
}

} // namespace
