// Jet SQL as the program writes it, turned into SQLite SQL, on tokens: "…" texts become '…', #m/d/yyyy#
// dates ISO texts, DISTINCTROW DISTINCT, TOP n a LIMIT, True and False 1 and 0, and "&" joins texts with
// Jet's rule that Null joins as the empty text. Names in brackets, "?" parameters and Like patterns pass
// unchanged (like() reads Jet's wildcards). A qualifier that names a table read by a view of the FROM,
// though no table of the FROM itself ("Verbetario.Autores" over relat2), is mapped to the view's column.

#include "rewriter.h"

#include "internal.h"
#include "statement.h"

#include <algorithm>

namespace jet::detail {

namespace {

Token Make(TokKind kind, const QString& text) {
    return {kind, text, false};
}

bool InOperand(const Token& t) {
    switch (t.kind) {
    case TokKind::Word:
        return !IsKeyword(t);
    case TokKind::Quoted:
    case TokKind::String:
    case TokKind::Number:
    case TokKind::Param:
        return true;
    case TokKind::Op:
        return t.Is("+") || t.Is("-") || t.Is("*") || t.Is("/") || t.Is("\\") || t.Is("^") || t.Is("%");
    case TokKind::Punct:
        return t.Is(".");
    }
    return false;
}

size_t OpeningParen(const std::vector<Token>& t, size_t close) {
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (t[i].Is(")"))
            ++depth;
        else if (t[i].Is("(") && --depth == 0)
            return i;
    }
    return 0;
}

// The operands of "&" bind tighter than comparisons and looser than arithmetic: an operand is the run of
// names, literals, arithmetic and parenthesized groups (function calls included) around the "&".
size_t OperandStart(const std::vector<Token>& t, size_t amp) {
    size_t i = amp;
    while (i > 0) {
        const Token& k = t[i - 1];
        if (k.Is(")")) {
            i = OpeningParen(t, i - 1);
            if (i > 0 && (t[i - 1].kind == TokKind::Word || t[i - 1].kind == TokKind::Quoted) &&
                !IsKeyword(t[i - 1]))
                --i; // a function call
        } else if (InOperand(k)) {
            --i;
        } else {
            break;
        }
    }
    return i;
}

size_t OperandEnd(const std::vector<Token>& t, size_t from) {
    size_t i = from;
    while (i < t.size()) {
        if (t[i].Is("("))
            i = MatchingParen(t, i) + 1;
        else if (InOperand(t[i]))
            ++i;
        else
            break;
    }
    return i;
}

void Concatenation(std::vector<Token>& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].Is("&")) continue;
        std::vector<Range> operands;
        const size_t start = OperandStart(t, i);
        operands.push_back({start, i});
        size_t end = i;
        while (end < t.size() && t[end].Is("&")) {
            const size_t e = OperandEnd(t, end + 1);
            operands.push_back({end + 1, e});
            end = e;
        }
        std::vector<Token> joined;
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k > 0) joined.push_back({TokKind::Op, "||", true});
            joined.push_back({TokKind::Word, "IFNULL", k > 0 || t[start].space});
            joined.push_back(Make(TokKind::Punct, "("));
            const size_t first = joined.size();
            joined.insert(joined.end(), t.begin() + long(operands[k].begin),
                          t.begin() + long(operands[k].end));
            if (joined.size() > first) joined[first].space = false;
            joined.push_back(Make(TokKind::Punct, ","));
            joined.push_back({TokKind::String, "''", true});
            joined.push_back(Make(TokKind::Punct, ")"));
        }
        t.erase(t.begin() + long(start), t.begin() + long(end));
        t.insert(t.begin() + long(start), joined.begin(), joined.end());
        i = start + joined.size() - 1;
    }
}

void Words(std::vector<Token>& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        Token& k = t[i];
        if (k.kind != TokKind::Word) continue;
        const bool member =
            (i > 0 && t[i - 1].Is(".")) || (i + 1 < t.size() && (t[i + 1].Is(".") || t[i + 1].Is("(")));
        if (k.Is("distinctrow"))
            k.text = "DISTINCT";
        else if ((k.Is("left") || k.Is("right")) && i + 1 < t.size() && t[i + 1].Is("("))
            k = {TokKind::Quoted, Bracketed(k.text), k.space}; // Jet's functions, SQLite's join keywords
        else if (!member && k.Is("true"))
            k = {TokKind::Number, "1", k.space};
        else if (!member && k.Is("false"))
            k = {TokKind::Number, "0", k.space};
    }
}

// "Q . c" at i where Q is a name, not itself after a dot.
bool QualifiedAt(const std::vector<Token>& t, size_t i) {
    const auto name = [](const Token& k) { return k.kind == TokKind::Word || k.kind == TokKind::Quoted; };
    return i + 2 < t.size() && name(t[i]) && !IsKeyword(t[i]) && t[i + 1].Is(".") && name(t[i + 2]) &&
           (i == 0 || !t[i - 1].Is("."));
}

void ViewQualifiers(std::vector<Token>& t, const SelectShape& s, Schema& schema) {
    std::vector<std::pair<const Source*, const ViewInfo*>> views;
    for (const Source& src : s.sources)
        if (!src.name.isEmpty())
            if (const ViewInfo* v = schema.View(src.name)) views.push_back({&src, v});
    if (views.empty()) return;
    const auto isSource = [&](const QString& q) {
        return std::any_of(s.sources.begin(), s.sources.end(), [&](const Source& src) {
            return src.Reference().compare(q, Qt::CaseInsensitive) == 0 ||
                   src.name.compare(q, Qt::CaseInsensitive) == 0;
        });
    };
    for (size_t i = s.select; i < s.end; ++i) {
        const auto sub = std::find_if(s.subqueries.begin(), s.subqueries.end(),
                                      [&](const Range& r) { return r.begin == i; });
        if (sub != s.subqueries.end()) {
            i = sub->end - 1;
            continue;
        }
        if (!QualifiedAt(t, i) || isSource(t[i].Name())) continue;
        const QString table = t[i].Name().toLower();
        for (const auto& [src, view] : views) {
            if (!view->tables.contains(table)) continue;
            const QString column = view->Column(table, t[i + 2].Name());
            t[i] = {TokKind::Quoted, Bracketed(src->Reference()), t[i].space};
            if (!column.isEmpty()) t[i + 2] = {TokKind::Quoted, Bracketed(column), t[i + 2].space};
            break;
        }
        i += 2;
    }
}

void Top(std::vector<Token>& t, const SelectShape& s) {
    if (s.top.empty() || !s.limit.empty()) return;
    const Token count = t[s.top.begin + 1];
    t.insert(t.begin() + long(s.end), {{TokKind::Word, "LIMIT", true}, {TokKind::Number, count.text, true}});
    t.erase(t.begin() + long(s.top.begin), t.begin() + long(s.top.end));
}

std::vector<Token> JetTokens(const QString& jet) {
    std::vector<Token> t = Tokenize(jet, Dialect::Jet);
    Words(t);
    Concatenation(t);
    return t;
}

} // namespace

QString TranslateStatement(const QString& jetSql, Schema* schema) {
    std::vector<Token> t = JetTokens(jetSql);
    std::vector<size_t> selects;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].Is("select")) selects.push_back(i);
    // From the last SELECT back, so that each change leaves the positions of the earlier ones valid.
    for (auto it = selects.rbegin(); it != selects.rend(); ++it) {
        if (schema) ViewQualifiers(t, AnalyzeSelect(t, *it), *schema);
        Top(t, AnalyzeSelect(t, *it));
    }
    while (!t.empty() && t.back().Is(";"))
        t.pop_back();
    return Join(t);
}

QString TranslateCriteria(const QString& jetCriteria, const QStringList& columns, QSet<int>* used) {
    std::vector<Token> t = JetTokens(jetCriteria);
    const auto column = [&](const Token& k) {
        if (k.kind != TokKind::Word && k.kind != TokKind::Quoted) return -1;
        const QString name = k.Name();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].compare(name, Qt::CaseInsensitive) == 0) return c;
        return -1;
    };
    std::vector<Token> out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (QualifiedAt(t, i) && column(t[i + 2]) >= 0) {
            Token c = t[i + 2];
            c.space = t[i].space;
            out.push_back(c);
            i += 2;
        } else {
            out.push_back(t[i]);
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const bool call = i + 1 < out.size() && out[i + 1].Is("(");
        const int c = call ? -1 : column(out[i]);
        if (c >= 0) used->insert(c);
    }
    return Join(out);
}

} // namespace jet::detail

namespace jet {

QString TranslateSql(const QString& jetSql, sqlite3* db) {
    if (!db) return detail::TranslateStatement(jetSql, nullptr);
    detail::Schema schema(db);
    return detail::TranslateStatement(jetSql, &schema);
}

} // namespace jet
