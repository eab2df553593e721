/*
 * Walks each block the selection reaches and, within it, each format fragment, clipping the
 * fragment to the selection and keeping only non-empty overlaps.
 */
#include "platform/forms/TextPieces.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace forms {

std::vector<TextPiece> SelectedPieces(const QTextCursor& c) {
    std::vector<TextPiece> pieces;
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    for (QTextBlock b = c.document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(f.position(), start);
            const int to = std::min(f.position() + f.length(), end);
            // Fragment 5..12 under selection 8..20 gives piece 8..12, its text from offset 3,
            // length 4.
            if (from < to)
                pieces.push_back(
                    TextPiece{from, to, f.charFormat(), f.text().mid(from - f.position(), to - from)});
        }
    }
    return pieces;
}

} // namespace forms
