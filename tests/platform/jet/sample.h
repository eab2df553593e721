#pragma once
// A database made from the real template, holding a handful of references with the accents, brackets
// and wildcards that the engine's text rules are about.

#include "support/fixtures.h"

#include <QString>

#include <ostream>

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace sample {

// Creates the database in dir and returns its path; the engine holds no connection on it afterwards.
QString Create(const teste::PastaTemporaria& dir, const QString& name = "amostra.kwz");

} // namespace sample
