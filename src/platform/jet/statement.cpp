/*
 * Finds the shape of a SELECT in a token list: where its item list, FROM, WHERE, ORDER BY and
 * LIMIT clauses begin and end, its TOP, whether it is DISTINCT, aggregate or compound, and which
 * subqueries it holds. AnalyzeSelect walks forward from the SELECT keyword and jumps over each
 * parenthesized group with MatchingParen, so only clause keywords at this SELECT's own depth open
 * and close ranges. ReadSources then takes table names and aliases from the FROM range.
 */
#include "statement.h"

#include <QSet>

namespace jet::detail {

namespace {

// Built once on first use and looked up with lower-cased word text by IsKeyword, so keywords match
// in any case.
const QSet<QString>& Keywords() {
    static const QSet<QString> words = {
        "select", "from",   "where",     "group",  "by",       "having", "order",       "limit",  "offset",
        "union",  "except", "intersect", "all",    "distinct", "as",     "on",          "using",  "join",
        "inner",  "left",   "right",     "full",   "outer",    "cross",  "natural",     "and",    "or",
        "not",    "like",   "in",        "is",     "between",  "case",   "when",        "then",   "else",
        "end",    "asc",    "desc",      "set",    "values",   "into",   "update",      "delete", "insert",
        "exists", "top",    "percent",   "escape", "collate",  "glob",   "distinctrow", "with"};
    return words;
}

// A word from this set just before an opening parenthesis in the item list marks the SELECT as
// aggregate.
const QSet<QString>& Aggregates() {
    static const QSet<QString> names = {"count",        "sum",   "avg",  "min",   "max", "total",
                                        "group_concat", "first", "last", "stdev", "var"};
    return names;
}

// A quoted token is a name even when its text is a keyword.
bool IsName(const Token& t) {
    return (t.kind == TokKind::Word && !IsKeyword(t)) || t.kind == TokKind::Quoted;
}

// Reads the sources of a FROM body: names after FROM, JOIN and commas, with their aliases; parentheses
// that group joins are entered, subqueries and expressions (ON conditions, IN lists) are skipped.
std::vector<Source> ReadSources(const std::vector<Token>& t, Range from) {
    std::vector<Source> out;
    // True where a source may start: at the beginning and after each JOIN or comma. It goes false
    // once a source is read, so aliases and words like ON are not taken as sources.
    bool expect = true;
    for (size_t i = from.begin; i < from.end; ++i) {
        const Token& k = t[i];
        if (k.Is("(")) {
            const bool subquery = i + 1 < from.end && t[i + 1].Is("select");
            // A parenthesis where a source is expected is stepped into, so in "a JOIN (b JOIN c)"
            // both b and c are found.
            if (expect && !subquery) continue; // a group of joins
            // Subqueries, ON conditions and IN lists are jumped over whole.
            i = MatchingParen(t, i);
            if (expect && subquery) {
                Source s;
                size_t a = i + 1;
                if (a < from.end && t[a].Is("as")) ++a;
                if (a < from.end && IsName(t[a])) s.alias = t[a].Name(), i = a;
                out.push_back(s);
                expect = false;
            }
        } else if (k.Is("join") || k.Is(",")) {
            expect = true;
        } else if (expect && IsName(k)) {
            size_t n = i;
            // For "main.T AS x" the source is T with alias x; n ends on the last token used, so
            // the loop resumes after it.
            if (n + 2 < from.end && t[n + 1].Is(".") && IsName(t[n + 2])) n += 2; // main.Table
            Source s{t[n].Name(), {}};
            size_t a = n + 1;
            if (a < from.end && t[a].Is("as")) ++a;
            if (a < from.end && IsName(t[a])) s.alias = t[a].Name(), n = a;
            out.push_back(s);
            i = n;
            expect = false;
        }
    }
    return out;
}

} // namespace

bool IsKeyword(const Token& t) {
    return t.kind == TokKind::Word && Keywords().contains(t.text.toLower());
}

// Depth counts from open: for "( a ( b ) )" it goes 1, 2, 1, 0 and returns 5. Without a match it
// returns the last index, which ends the callers' scans.
size_t MatchingParen(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        if (t[i].Is("("))
            ++depth;
        else if (t[i].Is(")") && --depth == 0)
            return i;
    }
    return t.size() - 1;
}

SelectShape AnalyzeSelect(const std::vector<Token>& t, size_t select) {
    SelectShape s;
    s.select = select;
    size_t i = select + 1;
    if (i < t.size() && (t[i].Is("distinct") || t[i].Is("distinctrow")))
        s.distinct = true, ++i;
    else if (i < t.size() && t[i].Is("all"))
        ++i;
    // TOP needs a number after it; "TOP 10 PERCENT" gives a three-token range.
    if (i + 1 < t.size() && t[i].Is("top") && t[i + 1].kind == TokKind::Number) {
        s.top = {i, i + 2};
        i += 2;
        if (i < t.size() && t[i].Is("percent")) s.top.end = ++i;
    }
    s.items.begin = i;
    // Clause keywords at this SELECT's own depth; each clause ends where the next begins.
    Range* open = &s.items;
    // GROUP BY and HAVING close the open clause without opening one, so their tokens fall in no
    // range.
    auto close = [&](size_t at) {
        if (open) open->end = at;
        open = nullptr;
    };
    size_t itemStart = i;
    for (; i < t.size(); ++i) {
        const Token& k = t[i];
        if (k.Is("(")) {
            const size_t c = MatchingParen(t, i);
            // Inside other parentheses, such as a function call, every parenthesized SELECT is
            // recorded at any depth.
            if (i + 1 < t.size() && t[i + 1].Is("select"))
                s.subqueries.push_back({i, c + 1});
            else
                for (size_t j = i + 1; j < c; ++j)
                    if (t[j].Is("(") && j + 1 < c && t[j + 1].Is("select")) {
                        const size_t cj = MatchingParen(t, j);
                        s.subqueries.push_back({j, cj + 1});
                        j = cj;
                    }
            if (open == &s.items && i > 0 && t[i - 1].kind == TokKind::Word &&
                Aggregates().contains(t[i - 1].text.toLower()))
                s.aggregate = true;
            i = c;
            continue;
        }
        // A ")" here closes the enclosing subquery; ";" ends the statement.
        if (k.Is(")") || k.Is(";")) break;
        // Commas inside parentheses never reach this point, so each comma here separates two
        // items.
        if (open == &s.items && k.Is(",")) {
            s.itemList.push_back({itemStart, i});
            itemStart = i + 1;
        } else if (k.Is("from")) {
            if (open == &s.items) s.itemList.push_back({itemStart, i});
            close(i);
            s.from.begin = i + 1;
            open = &s.from;
        } else if (k.Is("where")) {
            close(i);
            s.where.begin = i + 1;
            open = &s.where;
        } else if (k.Is("group") || k.Is("having")) {
            close(i);
            s.aggregate = true;
        } else if (k.Is("order") && i + 1 < t.size() && t[i + 1].Is("by")) {
            close(i);
            s.orderBy.begin = i + 2;
            open = &s.orderBy;
            ++i;
        } else if (k.Is("limit")) {
            close(i);
            s.limit.begin = i + 1;
            open = &s.limit;
        } else if (k.Is("union") || k.Is("except") || k.Is("intersect")) {
            s.compound = true; // the next arm is a SELECT of its own
            break;
        }
    }
    // Without FROM the last item runs to the end of the SELECT.
    if (open == &s.items) s.itemList.push_back({itemStart, i});
    close(i);
    s.end = i;
    if (!s.from.empty()) s.sources = ReadSources(t, s.from);
    return s;
}

} // namespace jet::detail
