#pragma once
// Jet's text comparison, shared by the collation, like() and CompareText.

#include <unicode/uchar.h>

struct sqlite3;

namespace jet::detail {

// Compares two UTF-8 texts as Jet does: case-insensitive, accent-sensitive, Portuguese order.
int CollateUtf8(const char* a, int alen, const char* b, int blen);
// The same order for two single characters (the ranges of a Like pattern).
int CollateChars(UChar32 a, UChar32 b);
// The case folding under which the comparison treats two characters as equal.
inline UChar32 FoldAscii(UChar32 c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
inline UChar32 FoldCase(UChar32 c) {
    return c < 0x80 ? FoldAscii(c) : u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// The same comparison under SQLite's name NOCASE, for a file of an earlier build whose text columns
// were declared with that name and whose indexes were ordered by it, while it cannot be converted.
void RegisterLegacyNoCase(sqlite3* db);
// Brings a file just opened to the collation: a file of an earlier build is declared with the
// collation's own name, and text indexes built under other rules (or unknown ones) are rebuilt; a file
// that cannot be written keeps what it has (see filecollation.cpp).
void PrepareCollation(sqlite3* db, bool readOnly);

} // namespace jet::detail
