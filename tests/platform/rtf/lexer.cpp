// The lexer: each source against the tokens it gives, with their places in the source, and the escape of
// text, which the reader must read back as the text.

#include "helpers.h"

#include "platform/rtf/Escape.h"
#include "platform/rtf/Lexer.h"
#include "platform/rtf/TextoPlano.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A token as "[begin,end) kind details", the details those of its kind only.
QString Describe(const rtf::Lexer& lexer, const rtf::Token& t) {
    // The half-open range comes first, so each expected string pins the token's span in the source
    // as well as its content. A Word adds its number only when hasParam is set, so "\b" and "\b 0"
    // stay distinct.
    QString d = QStringLiteral("[%1,%2) ").arg(t.begin).arg(t.end);
    switch (t.type) {
    case rtf::TokenType::OpenGroup:
        return d + "{";
    case rtf::TokenType::CloseGroup:
        return d + "}";
    case rtf::TokenType::Word:
        return d + "\\" + t.word.toString() + (t.hasParam ? " " + QString::number(t.param) : QString());
    case rtf::TokenType::Symbol:
        // A null symbol is a backslash with nothing after it. In the case "a\" the source ends
        // there, and the symbol shows as "none".
        return d + "symbol " + (t.symbol.isNull() ? QStringLiteral("none") : QString(t.symbol));
    case rtf::TokenType::Hex:
        // A negative byte means no hex digit followed the quote, shown as "none". One digit still
        // makes a byte, so "\'e" gives hex e.
        return d + "hex " + (t.byte < 0 ? QStringLiteral("none") : QString::number(t.byte, 16));
    case rtf::TokenType::Text:
        // The plain flag splits text runs. Letters, blanks and ASCII punctuation are "text". Line
        // ends, characters above ASCII, DEL and tab come out as "other", as the mixed case
        // "ab\r\ncd…" shows. Raw gives the token's slice of the source.
        return d + (t.plain ? "text " : "other ") + lexer.Raw(t).toString();
    case rtf::TokenType::Data:
        return d + "data " + lexer.Raw(t).toString();
    }
    // This is reached only for a type outside the listed cases; the range prefix alone is still a
    // comparable string.
    return d;
}

// Lexes the whole source and checks each token: it begins where the last one ended, and Position()
// stands at its end. Finally the last end must equal the source size, which proves the tokens tile
// the source with no gap or overlap. Checks use EXPECT, so a bad case still returns its list for
// comparison.
QStringList Tokens(const QString& source) {
    rtf::Lexer lexer(source);
    QStringList tokens;
    rtf::Token t;
    qsizetype position = 0;
    while (lexer.Next(t)) {
        EXPECT_EQ(t.begin, position) << "tokens cover the source without gaps";
        position = t.end;
        EXPECT_EQ(lexer.Position(), t.end);
        tokens << Describe(lexer, t);
    }
    // For an empty source no token comes, so position stays 0 and matches size 0.
    EXPECT_EQ(position, source.size());
    return tokens;
}

struct LexCase {
    const char* name;
    QString source;
    QStringList tokens;
};

TEST(Lexer, TokensAndTheirPlaces) {
    const QString max = QString::number(INT_MAX);
    const QString min = QString::number(INT_MIN);
    // A word's one delimiting blank belongs to the word token, as [1,7) for "\rtf1 " shows; a
    // second blank starts the text. \bin N makes the next N characters one data token whatever
    // they hold. The token is shorter if the source ends first, and there is no data when N is
    // zero or negative.
    const QList<LexCase> cases = {
        {"group, word with its blank, text",
         "{\\rtf1 abc}",
         {"[0,1) {", "[1,7) \\rtf 1", "[7,10) text abc", "[10,11) }"}},
        {"word without a number", "\\b x", {"[0,3) \\b", "[3,4) text x"}},
        {"only one blank ends a word", "\\par  x", {"[0,5) \\par", "[5,7) text  x"}},
        {"a word ends at what is no letter or digit",
         "\\b0\\i;",
         {"[0,3) \\b 0", "[3,5) \\i", "[5,6) text ;"}},
        {"negative number", "\\fi-500 x", {"[0,8) \\fi -500", "[8,9) text x"}},
        {"a hyphen without a digit is text", "\\li-x", {"[0,3) \\li", "[3,5) text -x"}},
        {"the largest int", "\\u" + max, {"[0,12) \\u " + max}},
        {"beyond an int, its largest", "\\fs99999999999", {"[0,14) \\fs " + max}},
        {"below an int, its smallest", "\\fi-99999999999", {"[0,15) \\fi " + min}},
        {"a long word keeps all its letters",
         "\\abcdefghijklmnopqrstuvwxyzabcdefghij1 ",
         {"[0,39) \\abcdefghijklmnopqrstuvwxyzabcdefghij 1"}},
        {"\\u and its fallback",
         "\\u945?\\u-3999 ?",
         {"[0,5) \\u 945", "[5,6) text ?", "[6,14) \\u -3999", "[14,15) text ?"}},
        {"hex in either case", "\\'e9\\'C3", {"[0,4) hex e9", "[4,8) hex c3"}},
        {"hex of one digit", "\\'e x", {"[0,3) hex e", "[3,5) text  x"}},
        {"hex without digits", "\\'zz\\'", {"[0,2) hex none", "[2,4) text zz", "[4,6) hex none"}},
        {"symbols",
         "\\\\\\{\\}\\~\\*\\-",
         {"[0,2) symbol \\", "[2,4) symbol {", "[4,6) symbol }", "[6,8) symbol ~", "[8,10) symbol *",
          "[10,12) symbol -"}},
        {"a backslash before a line end", "\\\r\n", {"[0,2) symbol \r", "[2,3) other \n"}},
        {"a backslash that ends the source", "a\\", {"[0,1) text a", "[1,2) symbol none"}},
        {"braces need not pair", "}}{", {"[0,1) }", "[1,2) }", "[2,3) {"}},
        {"plain text apart from the rest",
         QString("ab\r\ncd") + QChar(0xE9) + QChar(0x7F) + "\tx",
         {"[0,2) text ab", "[2,4) other \r\n", "[4,6) text cd",
          "[6,9) other " + QString(QChar(0xE9)) + QChar(0x7F) + "\t", "[9,10) text x"}},
        {"binary data, braces and backslashes in it",
         "\\bin3 {}\\x}",
         {"[0,6) \\bin 3", "[6,9) data {}\\", "[9,10) text x", "[10,11) }"}},
        {"binary data cut by the end", "\\bin99 ab", {"[0,7) \\bin 99", "[7,9) data ab"}},
        {"no data without a positive number",
         "\\bin0 {\\bin-1 }",
         {"[0,6) \\bin 0", "[6,7) {", "[7,14) \\bin -1", "[14,15) }"}},
        {"empty source", "", {}},
    };
    // SCOPED_TRACE names the failing case, since the compared lists alone don't say which source
    // they came from.
    for (const LexCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.source), c.tokens);
    }
}

// wordBefore says a control word was just written and still needs a delimiter. wordAfter is the
// state AppendEscaped must leave: true when the output ends in a control word such as \tab, and
// unchanged when nothing is written.
struct EscapeCase {
    const char* name;
    QString text;
    QString source;
    bool wordBefore = false;
    bool wordAfter = false;
};

TEST(Escape, TextAsSource) {
    const QList<EscapeCase> cases = {
        {"plain ASCII as it is", "Silva, J. (ed.) 50% <a> [b]", "Silva, J. (ed.) 50% <a> [b]"},
        {"the three specials", "a{b}\\c", "a\\{b\\}\\\\c"},
        {"Windows-1252 as hex", QString::fromUtf8("é€ÿ"), "\\'e9\\'80\\'ff"},
        {"DEL as hex, as a control character", QString("a") + QChar(0x7F) + "b", "a\\'7fb"},
        {"beyond the code page as \\u", QString::fromUtf8("Łα") + QChar(0xFFFF), "\\u321?\\u945?\\u-1?"},
        {"tab, with a blank before a letter", "a\tb", "a\\tab b"},
        {"no blank before an escape", QString::fromUtf8("\té"), "\\tab\\'e9"},
        {"line ends, each one \\line", "a\r\nb\rc\nd", "a\\line b\\line c\\line d"},
        {"the line separator", QString("a") + QChar::LineSeparator + "b", "a\\line b"},
        {"other control characters show nothing", QString("a") + QChar(1) + QChar(0x1F) + "b", "ab"},
        {"a word before: blank before text", "x", " x", true},
        {"a word before: none before an escape", "{", "\\{", true},
        {"a word at the end", "a\t", "a\\tab", false, true},
        {"nothing written leaves the word before", "", "", true, true},
    };
    // Each case runs twice, from the QString and from its UTF-8 bytes, and both overloads must
    // give the same source and the same word state.
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString out;
        bool word = c.wordBefore;
        rtf::AppendEscaped(out, c.text, word);
        EXPECT_EQ(out, c.source);
        EXPECT_EQ(word, c.wordAfter);
        QString fromUtf8;
        bool wordUtf8 = c.wordBefore;
        rtf::AppendEscaped(fromUtf8, QByteArrayView(c.text.toUtf8()), wordUtf8);
        EXPECT_EQ(fromUtf8, c.source);
        EXPECT_EQ(wordUtf8, c.wordAfter);
        // The reader gives the text back: line ends as paragraph marks, control characters gone.
        QString shown = c.text;
        // Builds the text the reader should give back. Every line end or line separator becomes
        // one paragraph mark, written CR LF, and control characters below blank other than tab, CR
        // and LF drop out. For example, "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd".
        shown.replace("\r\n", "\n").replace('\r', '\n').replace(QChar::LineSeparator, '\n');
        shown.replace("\n", "\r\n").removeIf([](QChar ch) {
            return ch < u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n';
        });
        // With wordBefore, the source ends in "\i", which the escaped text must delimit. A word
        // still pending at the end gets its blank before the closing brace.
        const QString before = c.wordBefore ? "{\\rtf1\\i" : "{\\rtf1 ";
        EXPECT_EQ(rtf::TextoPlano(before + out + (word ? " }" : "}")), shown);
    }
}

// UTF-8 escapes as its text decoded by Qt: longer runs of accents, three- and four-byte characters, and bytes
// that are no UTF-8 (as Qt replaces them) at every place between plain runs.
TEST(Escape, Utf8AsItsDecodedText) {
    // Forty "ãé" pairs make a 160-byte run of two-byte characters. left(127) is odd, so it cuts
    // the last character in half before "x".
    const QByteArray accents = QString::fromUtf8("ãé").repeated(40).toUtf8();
    const QList<QByteArray> cases = {
        "Análise de dados",
        accents + "a" + accents,
        "a\xe2\x82\xac"
        "b\xf0\x9f\x98\x80"
        "c\xe2\x80\xa8"
        "d",
        "\xc3",
        "a\xc3",
        "a\xc3"
        "b\xc3\xc3\xa9\x80\xbf\xc0\xaf\xed\xa0\x80\xff\xfe\xef\xbb\xbfz",
        "\xef\xbb\xbf"
        "BOM, a\tb\r\nc{d}",
        accents.left(127) + "x",
    };
    // The QString overload is the reference: escaping the bytes must equal escaping Qt's own
    // decoding of them, with either word state before.
    for (const QByteArray& utf8 : cases) {
        for (const bool wordBefore : {false, true}) {
            SCOPED_TRACE(utf8.toHex().toStdString());
            QString expected, got;
            bool expectedWord = wordBefore, gotWord = wordBefore;
            rtf::AppendEscaped(expected, QString::fromUtf8(utf8), expectedWord);
            rtf::AppendEscaped(got, QByteArrayView(utf8), gotWord);
            EXPECT_EQ(got, expected);
            EXPECT_EQ(gotWord, expectedWord);
        }
    }
}

// In the Symbol font characters go by the font's own bytes: alpha is "a", and a letter it lacks is \u.
TEST(Escape, SymbolFontBytes) {
    QString out;
    bool word = false;
    rtf::AppendEscaped(out, QString::fromUtf8("α1∴") + "a", word, true);
    EXPECT_EQ(out, "a1\\\\\\u97?");
}

} // namespace
