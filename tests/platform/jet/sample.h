#pragma once
// A database made from the real template, holding a handful of references with the accents, brackets
// and wildcards that the engine's text rules are about.

#include "platform/jet/jet.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <ostream>

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace sample {

// Creates the database in dir and returns its path; the engine holds no connection on it afterwards.
QString Create(const teste::PastaTemporaria& dir, const QString& name = "amostra.kwz");

// The number of the JetError that f raises, 0 when it raises none; every error has its description.
inline int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const jet::JetError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        return e.Number();
    }
    return 0;
}

} // namespace sample

namespace sample {

// A table-driven suite whose cases all read one sample database, made once for the suite.
template <class Case> class SharedDatabase : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        dir_ = new teste::PastaTemporaria;
        db_ = new jet::Database(jet::DBEngine::OpenDatabase(Create(*dir_)));
    }
    static void TearDownTestSuite() {
        delete db_;
        delete dir_;
    }
    static inline teste::PastaTemporaria* dir_ = nullptr;
    static inline jet::Database* db_ = nullptr;
};

} // namespace sample
