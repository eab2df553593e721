#pragma once
// Jet's text comparison, shared by the NOCASE collation, like() and CompareText.

#include <unicode/umachine.h>

namespace jet::detail {

// Compares two UTF-8 texts as Jet does: case-insensitive, accent-sensitive, Portuguese order.
int CollateUtf8(const char* a, int alen, const char* b, int blen);
// The same order for two single characters (the ranges of a Like pattern).
int CollateChars(UChar32 a, UChar32 b);
// The case folding under which the comparison treats two characters as equal.
inline UChar32 FoldAscii(UChar32 c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
UChar32 FoldCase(UChar32 c);

} // namespace jet::detail
