#pragma once
// The shape of one SELECT of a tokenized statement: its clauses, its select items and the tables its FROM
// reads. The rewriter, the view definitions and the keysets all read statements through it.

#include "tokenizer.h"

#include <QString>

#include <utility>
#include <vector>

namespace jet::detail {

constexpr size_t npos = size_t(-1);

struct Range {
    size_t begin = npos, end = npos; // [begin, end) of tokens
    bool empty() const { return begin == npos || begin >= end; }
};

// A table, view or subquery of a FROM, with its alias when it has one.
struct Source {
    QString name; // empty for a subquery
    QString alias;
    QString Reference() const { return alias.isEmpty() ? name : alias; } // how the statement names it
};

struct SelectShape {
    size_t select = npos; // the SELECT keyword
    size_t end = npos;    // the end of this SELECT: its closing parenthesis, a ";" or the last token
    bool distinct = false;
    bool compound = false;  // UNION, EXCEPT, INTERSECT
    bool aggregate = false; // aggregate functions, GROUP BY or HAVING
    Range top;              // "TOP n" after SELECT [DISTINCT]
    Range items;            // the select list
    std::vector<Range> itemList;
    Range from, where, orderBy, limit; // clause bodies, without their keywords
    std::vector<Source> sources;
    std::vector<Range> subqueries; // nested SELECTs, "(" to ")" inclusive
};

size_t MatchingParen(const std::vector<Token>& t, size_t open);
SelectShape AnalyzeSelect(const std::vector<Token>& t, size_t select);
bool IsKeyword(const Token& t);

} // namespace jet::detail
