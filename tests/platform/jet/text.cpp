// Jet's text rules: comparison without regard to case but with accents, Portuguese order, and Like.

#include "sample.h"

#include "platform/jet/collation.h"
#include "platform/jet/jet.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/unorm2.h>

#include <random>
#include <utility>
#include <vector>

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

// Texts are compared by their ASCII characters and Latin-1 letters up to the first difference and by ICU
// past any other character; the shortcut must never disagree with ICU itself, also when an accent, a
// character that ICU ignores or a contraction ("l" with a middle dot) follows the difference, or when
// Latin-1 letters without a base letter (ð, ø, þ, æ, ß) or signs (×, ÷) come before it. Pairs share a prefix,
// so the difference falls anywhere, also past the first eight bytes; both the UTF-16 and the UTF-8 comparison
// are checked.
TEST(TextComparison, AsciiShortcutAgreesWithIcu) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* icu = ucol_open("pt_BR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    ucol_setStrength(icu, UCOL_SECONDARY);
    std::mt19937 random(7);
    const QString alphabet = QString::fromLatin1(" !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_`az{|}~\t\x01\x7f") +
                             "aAbBlLeE" + QString::fromUtf8("éÉçãÀßæ·\u0301\u0387\u00adõÔñüÿ×÷ðÐøÞÅ");
    const auto sign = [](int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); };
    for (int n = 0; n < 40000; ++n) {
        QString a, b;
        for (int k = int(random() % 14); k > 0; --k)
            a += alphabet[int(random() % alphabet.size())];
        b = a.left(int(random() % (a.size() + 1)));
        for (int k = int(random() % 4); k > 0; --k)
            b += alphabet[int(random() % alphabet.size())];
        const int expected = ucol_strcoll(icu, reinterpret_cast<const UChar*>(a.utf16()), int(a.size()),
                                          reinterpret_cast<const UChar*>(b.utf16()), int(b.size()));
        ASSERT_EQ(jet::CompareText(a, b), expected) << a.toStdString() << " : " << b.toStdString();
        const QByteArray a8 = a.toUtf8(), b8 = b.toUtf8();
        ASSERT_EQ(
            sign(jet::detail::CollateUtf8(a8.constData(), int(a8.size()), b8.constData(), int(b8.size()))),
            expected)
            << a.toStdString() << " : " << b.toStdString();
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

// Literal runs are found by a byte search in the folded texts, eight ASCII bytes folded at a time; the
// cases after the first rows are about that: folding beside A-Z, runs that end the value, stars between
// runs that overlap, and "?", "#" and sets between literals on characters of several bytes.
const Pattern Patterns[] = {
    {"Ação", "ação", true},
    {"AÇÃO", "ação", true},
    {"acao", "ação", false},
    {"Ação e reação", "*AÇÃO*", true},
    {"abc", "a?c", true},
    {"ac", "a?c", false},
    {"açc", "a?c", true},
    {"a1c", "a#c", true},
    {"abc", "a#c", false},
    {"banana", "*nan*", true},
    {"banana", "b*a", true},
    {"banana", "b*x", false},
    {"aaab", "*ab", true},
    {"d", "[!a-c]", true},
    {"b", "[!a-c]", false},
    {"B", "[a-c]", true},
    {"é", "[a-f]", true},
    {"é", "[e]", false},
    {"x*y", "x[*]y", true},
    {"xzy", "x[*]y", false},
    {"a-b", "a[-]b", true},
    {"a?b", "a[?]b", true},
    {"ab", "a[]b", true},
    {"[x]", "[[]x]", true},
    {"a!", "a[!]", true},
    {"", "*", true},
    {"", "?", false},
    {"Padrão", "pad*", true},
    {"Titulo #1", "Titulo #1", false},
    {"Titulo #1", "Titulo [#]1", true},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "*klm*", true},
    {"@@@@@@@@@@@@", "*`*", false},
    {"[[[[[[[[[[[[", "*{*", false},
    {"estudos gerais: ANÁLISE", "*análise*", true},
    {"ESTUDOS GERAIS: ANALISE", "*análise*", false},
    {"A\u0303O E REAC\u0327A\u0303O", "*ação", true},
    {"ão", "a\u0303o", true},
    {"abcbc", "a*bc", true},
    {"bcbc", "*bc*bc", true},
    {"bc", "*bc*bc", false},
    {"abc", "a*bc*bc", false},
    {"ab1cd", "*b#c*", true},
    {"abxcd", "*b#c*", false},
    {"xxAÇÃOyy", "*a?ão*", true},
    {"AÇÃO", "[a-c]ç?o", true},
    {"abcabd", "*ab[!c]", true},
    {"abcabc", "*ab[!c]", false},
    {"ébé", "?b?", true},
    {"é", "??", false},
    {"aé", "*?", true},
    {"", "*?*", false},
    {"çççç", "*[ç]ç", true},
};

INSTANTIATE_TEST_SUITE_P(Table, LikePatterns, ::testing::ValuesIn(Patterns));

// In a statement the pattern is compiled once and kept while it stays the same. The table's cases run
// with the pattern from a column (it changes from row to row) and as a bound parameter that is bound
// anew for each case (the statement reset in between), also as numbers and Null; each answer must be the
// direct one.
TEST(LikePatterns, StatementsKeepNoStalePattern) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    jet::RegisterFunctions(db);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE pares (v, p, e)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* add = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO pares VALUES (?, ?, ?)", -1, &add, nullptr);
    for (const Pattern& c : Patterns) {
        sqlite3_bind_text(add, 1, c.value, -1, SQLITE_STATIC);
        sqlite3_bind_text(add, 2, c.pattern, -1, SQLITE_STATIC);
        sqlite3_bind_int(add, 3, c.matches);
        ASSERT_EQ(sqlite3_step(add), SQLITE_DONE);
        sqlite3_reset(add);
    }
    sqlite3_finalize(add);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "INSERT INTO pares VALUES (123, '1#3', 1), (12.5, '*.5', 1), (5, 5, 1), "
                     "('5', 6, 0), (NULL, '*', NULL), ('a', NULL, NULL), (-12, '-1*', 1), (123, '*a*', 0), "
                     "(12, '[a-z]2', 0), (12, '?2', 1)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto wrong = [&](const char* sql) {
        QStringList rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(s) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + " Like " +
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        sqlite3_finalize(s);
        return rows;
    };
    EXPECT_EQ(wrong("SELECT v, p FROM pares WHERE (v LIKE p) IS NOT e"), QStringList());
    // Every case's pattern bound over all rows: the rows with that pattern give their answer.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT v, p, e, v LIKE ?1 FROM pares WHERE p = ?1", -1, &s, nullptr);
    for (const Pattern& c : Patterns) {
        sqlite3_bind_text(s, 1, c.pattern, -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW)
            EXPECT_EQ(sqlite3_column_int(s, 3), sqlite3_column_int(s, 2))
                << sqlite3_column_text(s, 0) << " Like " << c.pattern;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// A plain matcher beside the compiled one: both texts folded a character at a time by the same routine
// (composed first when they hold a combining mark), then matched by backtracking over the pattern's tokens.
// Random values and patterns over ASCII, Latin-1, combining marks, other scripts and characters whose
// folding or composing is ASCII (ſ, the Kelvin sign, the Greek question mark) must get the same answer, and
// a bad pattern the same error.
std::vector<UChar32> FoldedChars(const QString& s) {
    std::vector<UChar32> out;
    bool combining = false;
    for (const char32_t c : s.toUcs4()) {
        out.push_back(jet::detail::FoldCase(UChar32(c)));
        combining = combining || u_getCombiningClass(UChar32(c)) != 0;
    }
    if (!combining) return out;
    UErrorCode status = U_ZERO_ERROR;
    QString folded;
    for (const UChar32 c : out)
        folded += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
    std::vector<UChar> composed(size_t(folded.size()) + 1);
    const int n =
        unorm2_normalize(unorm2_getNFCInstance(&status), reinterpret_cast<const UChar*>(folded.utf16()),
                         int(folded.size()), composed.data(), int(composed.size()), &status);
    out.clear();
    for (const char32_t c :
         QString::fromUtf16(reinterpret_cast<const char16_t*>(composed.data()), n).toUcs4())
        out.push_back(jet::detail::FoldCase(UChar32(c)));
    return out;
}

struct Token {
    enum Kind { Char, Star, Any, Digit, Set } kind;
    explicit Token(Kind k, UChar32 ch = 0) : kind(k), c(ch) {}
    UChar32 c;
    bool negated = false;
    std::vector<std::pair<UChar32, UChar32>> ranges;
};

// The pattern's tokens; false for a pattern Jet refuses.
bool Tokens(const std::vector<UChar32>& p, std::vector<Token>& out) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '*') {
            out.emplace_back(Token::Star);
        } else if (p[i] == '?') {
            out.emplace_back(Token::Any);
        } else if (p[i] == '#') {
            out.emplace_back(Token::Digit);
        } else if (p[i] != '[') {
            out.emplace_back(Token::Char, p[i]);
        } else {
            size_t close = i + 1;
            while (close < p.size() && p[close] != ']')
                ++close;
            if (close == p.size()) return false;
            if (close > i + 1) {
                Token set(Token::Set);
                size_t k = i + 1;
                if (p[k] == '!' && close > k + 1) {
                    set.negated = true;
                    ++k;
                }
                for (; k < close; ++k) {
                    if (k + 2 < close && p[k + 1] == '-') {
                        if (jet::detail::CollateChars(p[k], p[k + 2]) > 0) return false;
                        set.ranges.push_back({p[k], p[k + 2]});
                        k += 2;
                    } else {
                        set.ranges.push_back({p[k], p[k]});
                    }
                }
                out.push_back(set);
            }
            i = close;
        }
    }
    return true;
}

bool PlainMatch(const std::vector<Token>& t, size_t ti, const std::vector<UChar32>& v, size_t vi) {
    if (ti == t.size()) return vi == v.size();
    const Token& k = t[ti];
    if (k.kind == Token::Star) {
        for (size_t at = vi; at <= v.size(); ++at)
            if (PlainMatch(t, ti + 1, v, at)) return true;
        return false;
    }
    if (vi == v.size()) return false;
    const UChar32 c = v[vi];
    bool ok = k.kind == Token::Any || (k.kind == Token::Digit && c >= '0' && c <= '9') ||
              (k.kind == Token::Char && c == k.c);
    if (k.kind == Token::Set) {
        bool in = false;
        for (const auto& [lo, hi] : k.ranges)
            in = in ||
                 (lo == hi ? c == lo
                           : jet::detail::CollateChars(lo, c) <= 0 && jet::detail::CollateChars(c, hi) <= 0);
        ok = in != k.negated;
    }
    return ok && PlainMatch(t, ti + 1, v, vi + 1);
}

TEST(LikePatterns, AgreeWithPlainMatcher) {
    const QString letters = QString::fromUtf8(
        "aAbBlLsSkKeEiI09 -!.áÁçÇãÃéÉüÜßÿİıſ\u212A;\u037E`\u1FEFσΣςДд漢😀\u0301\u0303\u0327");
    const QString latin =
        QString::fromUtf8("aAbBlLsSeE09 -!.;`áÁçÇãÃéÉüÜßÿ"); // where no character needs a look
    const QString wild = QString::fromUtf8("*?#[]!-");
    std::mt19937 random(22);
    const auto pick = [&](const QString& from) {
        const int k = int(random() % uint(from.size()));
        return from[k].isHighSurrogate()  ? from.mid(k, 2)
               : from[k].isLowSurrogate() ? from.mid(k - 1, 2)
                                          : from.mid(k, 1);
    };
    int matched = 0;
    for (int n = 0; n < 60000; ++n) {
        QString value;
        const QString& from = n % 2 ? letters : latin;
        for (int k = int(random() % 16); k > 0; --k)
            value += pick(from);
        // Most patterns are a piece of the value with some characters turned into wildcards, sets or
        // another case; the rest are random.
        QString pattern;
        if (random() % 4 != 0) {
            const QList<uint> chars = value.toUcs4();
            const int from = int(random() % uint(chars.size() + 1));
            const int to = from + int(random() % uint(chars.size() - from + 1));
            if (random() % 2) pattern += '*';
            for (int k = from; k < to; ++k) {
                QString c = QString::fromUcs4(reinterpret_cast<const char32_t*>(&chars[k]), 1);
                switch (random() % 12) {
                case 0:
                    pattern += '?';
                    break;
                case 1:
                    pattern += '*';
                    break;
                case 2:
                    pattern += c[0].isDigit() ? "#" : "[" + c + "x]";
                    break;
                case 3:
                    pattern += "[!" + pick(letters) + "]";
                    break;
                case 4:
                    pattern += "[a-" + pick(QStringLiteral("cmz")) + "]";
                    break;
                case 5:
                    pattern += c.toUpper();
                    break;
                default:
                    pattern += c;
                }
            }
            if (random() % 2) pattern += '*';
        } else {
            for (int k = int(random() % 8); k > 0; --k)
                pattern += random() % 3 ? pick(letters) : pick(wild);
        }
        std::vector<Token> tokens;
        const bool valid = Tokens(FoldedChars(pattern), tokens);
        try {
            const bool got = jet::Like(value, pattern);
            ASSERT_TRUE(valid) << value.toStdString() << " Like " << pattern.toStdString();
            ASSERT_EQ(got, PlainMatch(tokens, 0, FoldedChars(value), 0))
                << value.toStdString() << " Like " << pattern.toStdString();
            matched += got;
        } catch (const jet::JetError& e) {
            ASSERT_FALSE(valid) << value.toStdString() << " Like " << pattern.toStdString();
            ASSERT_EQ(e.Number(), jet::err::BadPattern);
        }
    }
    EXPECT_GT(matched, 10000); // the cases are not nearly all misses
}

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
