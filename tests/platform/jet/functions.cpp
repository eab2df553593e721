// Jet's functions inside statements.

#include "sample.h"

#include "platform/jet/jet.h"

#include <gtest/gtest.h>

namespace {

// jet is the expression in Jet's syntax; value is compared as a QVariant, so its type counts: 10
// is an integer, 25.0 a double.
struct Expression {
    const char* jet;
    QVariant value;
};

using JetFunctions = sample::SharedDatabase<Expression>;

TEST_P(JetFunctions, GiveJetsValue) {
    // Evaluated against the sample row numbered 10, where Ano is null: Nz gives its default or an
    // empty string, and Len of it stays null.
    auto rs = db_->OpenRecordset("SELECT " + QString::fromUtf8(GetParam().jet) +
                                     " AS v FROM Verbetario WHERE Numero = 10",
                                 jet::RecordsetType::Snapshot);
    EXPECT_EQ(rs.Value(0), GetParam().value) << GetParam().jet;
}

// Len(Autores) is 11, the length of the 11-character text UCase returns, so Len counts characters,
// not UTF-8 bytes; Val reads digits past spaces, so ' 12 3abc' gives 123.
INSTANTIATE_TEST_SUITE_P(
    Table, JetFunctions,
    ::testing::Values(
        Expression{"UCase(Autores)", QString("AÇÃO, GRUPO")}, Expression{"LCase('ÉRICO')", QString("érico")},
        Expression{"Nz(Ano, 'sem ano')", QString("sem ano")}, Expression{"Nz(Ano)", QString("")},
        Expression{"Nz(Numero, 0)", 10}, Expression{"Len(Autores)", 11}, Expression{"Len(Ano)", QVariant()},
        Expression{"Left(Autores, 4)", QString("AÇÃO")}, Expression{"Right('abcdef', 2)", QString("ef")},
        Expression{"Mid('abcdef', 2, 3)", QString("bcd")}, Expression{"Mid('abcdef', 4)", QString("def")},
        Expression{"Trim('  a b  ')", QString("a b")}, Expression{"Val(' 12 3abc')", 123},
        Expression{"Val('2.5e1x')", 25.0}, Expression{"Val('x')", 0},
        Expression{"IIf(Numero > 5, 'alto', 'baixo')", QString("alto")},
        Expression{"Format('2024-03-05', 'dd/mm/yyyy')", QString("05/03/2024")},
        Expression{"Format(#3/5/2024 14:07:00#, 'hh:nn')", QString("14:07")},
        Expression{"Format(7, '000')", QString("007")}, Expression{"Format(2.5, '0.00')", QString("2.50")}));

} // namespace
