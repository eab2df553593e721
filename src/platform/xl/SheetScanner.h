#pragma once
// The rows of a worksheet part read by a small scanner of its own, fed the inflated part piece by piece:
// a general XML reader spends most of an import's time on the sheet's hundreds of megabytes, which use
// only elements, attributes, character data, entity and character references, CDATA, comments and
// processing instructions. Names are matched without their prefix.
//
// The scanner is linear in its input and holds at most one tag and one piece of data: character data and
// CDATA come out in pieces as they arrive, comments are skipped as they arrive, a tag longer than
// MaxTag or elements nested deeper than MaxDepth are a damaged part, and so is an end tag that does not
// close the element last opened.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstring>
#include <limits>
#include <vector>

namespace xl::detail {

// Whether a name is the given one: the names compared on every tag are short, and this compares them in
// place.
template <qsizetype N> bool Is(QByteArrayView name, const char (&literal)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), literal, N - 1) == 0;
}

class SheetScanner {
public:
    enum Token { Start, End, Text, NeedMore, Eof };
    static constexpr qsizetype MaxTag = 1 << 20;
    static constexpr int MaxDepth = 256;

    void Add(const QByteArray& more);
    // No more data: an element left open at the end of the data is a damaged part.
    void Finish() { finished_ = true; }

    // The next token. Start and End set Name() (an empty element gives both), Start its attributes, Text a
    // piece of character data (one run of text may come in several pieces). Error for a damaged part.
    Token Next();
    QByteArrayView Name() const { return name_; }
    // An attribute's raw value from the last Start; empty when it is absent.
    QByteArrayView Attribute(QByteArrayView key) const;
    // Several attributes in one pass: values[k] for keys[k], empty when absent.
    void Attributes(const QByteArrayView* keys, QByteArrayView* values, int n) const;
    // The piece of text with its references resolved, appended to out while out is shorter than max.
    void AppendText(QString& out, qsizetype max = std::numeric_limits<qsizetype>::max()) const;
    // The same in UTF-8 (max in bytes, cut between characters): the bytes QString::fromUtf8 and toUtf8 would
    // make of the piece, without the detour.
    void AppendUtf8(QByteArray& out, qsizetype max = std::numeric_limits<qsizetype>::max()) const;
    QString TextValue() const {
        QString s;
        AppendText(s);
        return s;
    }

private:
    enum class Skip { None, Comment, Instruction, CData };
    Token text(qsizetype end, bool complete);
    void open(QByteArrayView name);
    void close(QByteArrayView name);

    QByteArray buffer_;
    qsizetype pos_ = 0;
    qsizetype searched_ = 0; // how far the tag at pos_ was searched for its end
    char quote_ = 0;         // the quote open at searched_
    Skip skip_ = Skip::None;
    bool finished_ = false;
    bool pendingEnd_ = false;
    bool cdata_ = false; // the text piece is CDATA, taken as it is
    QByteArrayView name_, attributes_, text_;
    // The open elements' names, one after the other.
    QByteArray names_;
    std::vector<qsizetype> starts_;
};

} // namespace xl::detail
