#pragma once
// The selection of a text document cut into the parts of its fragments (runs of one format) it covers.

#include <QString>
#include <QTextCharFormat>

#include <vector>

class QTextCursor;

namespace forms {

// A part of one fragment inside the selection: its document positions, format and text.
struct TextPiece {
    int start;
    int end;
    QTextCharFormat format;
    QString text;
};

// The pieces of the cursor's selection, in document order; none when nothing is selected.
std::vector<TextPiece> SelectedPieces(const QTextCursor& c);

} // namespace forms
