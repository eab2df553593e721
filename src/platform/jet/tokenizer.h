#pragma once
// Tokens of a Jet (or SQLite) statement. The rewriter and the statement analysis work on tokens, never on
// raw text, so that names in brackets and texts in quotes are never mistaken for keywords.

#include <QString>

#include <vector>

namespace jet::detail {

enum class TokKind {
    Word,   // a name or a keyword: Verbetario, SELECT
    Quoted, // a name in brackets (or SQLite's double quotes / backquotes): [Palavras-Chave]
    String, // a text literal, already in SQLite's form: 'it''s'
    Number,
    Param, // ? or ?N
    Op,    // = <> <= >= < > + - * / & || % \ ^
    Punct, // ( ) , . ;
};

struct Token {
    TokKind kind;
    QString text;                    // as it goes into SQLite
    bool space = false;              // preceded by blanks in the source
    bool Is(const char* word) const; // a Word equal to word (case-insensitive) or the same punctuation
    QString Name() const;            // a Word or Quoted name without its brackets
};

enum class Dialect { Jet, Sqlite };

// Jet: "…" is a text and #m/d/yyyy# a date (written as 'yyyy-mm-dd'); Sqlite: "…" is a name. Throws
// JetError SyntaxError on an unterminated text, name or date.
std::vector<Token> Tokenize(const QString& sql, Dialect dialect);
QString Join(const std::vector<Token>& tokens, size_t from = 0, size_t to = size_t(-1));

// A name written so that SQLite reads it back unchanged: [name].
QString Bracketed(const QString& name);

} // namespace jet::detail
