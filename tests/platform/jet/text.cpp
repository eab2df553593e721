// Jet's text rules: comparison without regard to case but with accents, Portuguese order, and Like.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <random>

namespace {

struct Comparison {
    const char* a;
    const char* b;
    int sign;
};

class TextComparison : public ::testing::TestWithParam<Comparison> {};

TEST_P(TextComparison, FollowsJet) {
    const Comparison& c = GetParam();
    EXPECT_EQ(jet::CompareText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.sign)
        << c.a << " : " << c.b;
    EXPECT_EQ(jet::CompareText(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), -c.sign)
        << c.b << " : " << c.a;
}

INSTANTIATE_TEST_SUITE_P(Table, TextComparison,
                         ::testing::Values(Comparison{"Padrão", "PADRÃO", 0},
                                           Comparison{"Padrao", "Padrão", -1},
                                           Comparison{"silva", "SILVA", 0}, Comparison{"Érico", "Erico", 1},
                                           Comparison{"Érico", "Estudos", -1}, Comparison{"Érico", "Z", -1},
                                           Comparison{"ação", "Abel", 1}, Comparison{"ação", "acao", 1},
                                           Comparison{"Ação", "acaz", -1}, Comparison{"a b", "ab", -1},
                                           Comparison{"10", "9", -1}, Comparison{"", "a", -1}));

// Pure ASCII texts take a shortcut past ICU; it must never disagree with ICU itself.
TEST(TextComparison, AsciiShortcutAgreesWithIcu) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("pt_BR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(icu, UCOL_SECONDARY);
    std::mt19937 random(7);
    const QString alphabet =
        QString::fromLatin1(" !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~\t\x01\x7f") + "aAbB";
    for (int n = 0; n < 20000; ++n) {
        QString a, b;
        for (int k = int(random() % 6); k > 0; --k)
            a += alphabet[int(random() % alphabet.size())];
        b = a.left(int(random() % (a.size() + 1)));
        for (int k = int(random() % 4); k > 0; --k)
            b += alphabet[int(random() % alphabet.size())];
        const int expected = ucol_strcoll(icu, reinterpret_cast<const UChar*>(a.utf16()), int(a.size()),
                                          reinterpret_cast<const UChar*>(b.utf16()), int(b.size()));
        ASSERT_EQ(jet::CompareText(a, b), expected) << a.toStdString() << " : " << b.toStdString();
    }
    ucol_close(icu);
}

TEST(Collation, SortsAndComparesInStatements) {
    teste::PastaTemporaria dir;
    jet::Database db = jet::DBEngine::OpenDatabase(sample::Create(dir));
    QStringList titles;
    for (auto rs =
             db.OpenRecordset("SELECT Titulo FROM Verbetario ORDER BY Titulo", jet::RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext())
        titles << rs.Value(0).toString();
    EXPECT_EQ(titles,
              QStringList({"Ação e reação #1", "Érico Veríssimo e o romance", "Estudos [especiais] de * e ?",
                           "Padrão de citação", "Zoologia brasileira"}));
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Estilos WHERE Estilo = 'PADRÃO'").RecordCount(), 2);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Estilos WHERE Estilo = 'Padrao'").RecordCount(), 0);
}

struct Pattern {
    const char* value;
    const char* pattern;
    bool matches;
};

class LikePatterns : public ::testing::TestWithParam<Pattern> {};

TEST_P(LikePatterns, MatchAsJet) {
    const Pattern& p = GetParam();
    EXPECT_EQ(jet::Like(QString::fromUtf8(p.value), QString::fromUtf8(p.pattern)), p.matches)
        << p.value << " Like " << p.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LikePatterns,
    ::testing::Values(Pattern{"Ação", "ação", true}, Pattern{"AÇÃO", "ação", true},
                      Pattern{"acao", "ação", false}, Pattern{"Ação e reação", "*AÇÃO*", true},
                      Pattern{"abc", "a?c", true}, Pattern{"ac", "a?c", false}, Pattern{"açc", "a?c", true},
                      Pattern{"a1c", "a#c", true}, Pattern{"abc", "a#c", false},
                      Pattern{"banana", "*nan*", true}, Pattern{"banana", "b*a", true},
                      Pattern{"banana", "b*x", false}, Pattern{"aaab", "*ab", true},
                      Pattern{"d", "[!a-c]", true}, Pattern{"b", "[!a-c]", false},
                      Pattern{"B", "[a-c]", true}, Pattern{"é", "[a-f]", true}, Pattern{"é", "[e]", false},
                      Pattern{"x*y", "x[*]y", true}, Pattern{"xzy", "x[*]y", false},
                      Pattern{"a-b", "a[-]b", true}, Pattern{"a?b", "a[?]b", true},
                      Pattern{"ab", "a[]b", true}, Pattern{"[x]", "[[]x]", true}, Pattern{"a!", "a[!]", true},
                      Pattern{"", "*", true}, Pattern{"", "?", false}, Pattern{"Padrão", "pad*", true},
                      Pattern{"Titulo #1", "Titulo #1", false}, Pattern{"Titulo #1", "Titulo [#]1", true}));

TEST(LikePatterns, UnbalancedBracketIsAnError) {
    for (const char* pattern : {"[a", "a[b-", "[!"}) {
        try {
            jet::Like("a", pattern);
            ADD_FAILURE() << pattern;
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.Number(), jet::err::BadPattern);
        }
    }
}

// In statements Null never matches, numbers match as their text, and a bad pattern fails the statement.
TEST(LikePatterns, InStatements) {
    teste::PastaTemporaria dir;
    jet::Database db = jet::DBEngine::OpenDatabase(sample::Create(dir));
    const auto count = [&](const QString& where) {
        return db.OpenRecordset("SELECT * FROM Verbetario WHERE " + where, jet::RecordsetType::Snapshot)
            .RecordCount();
    };
    EXPECT_EQ(count("Ano Like '*'"), 4);
    EXPECT_EQ(count("NOT (Ano Like '*')"), 0);
    EXPECT_EQ(count("Numero Like '1*'"), 2);
    EXPECT_EQ(count("Numero Like '#'"), 4);
    EXPECT_EQ(count("Autores Like 'ação*'"), 1);
    try {
        count("Titulo Like 'a[b'");
        FAIL();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.Number(), jet::err::BadPattern);
        EXPECT_TRUE(e.Description().contains("a[b"));
    }
    EXPECT_EQ(count("Titulo Like '*'"), 5); // the connection is still usable
}

} // namespace
