#pragma once
// The rows of a worksheet part read by a small scanner of its own, fed the inflated part piece by piece:
// a general XML reader spends most of an import's time on the sheet's hundreds of megabytes, which use
// only elements, attributes, character data, entity and character references, CDATA, comments and
// processing instructions. Names are matched without their prefix.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace xl::detail {

class SheetScanner {
public:
    enum Token { Start, End, Text, NeedMore, Eof };

    void Add(const QByteArray& more);
    // No more data: an element left open at the end of the data is a damaged part.
    void Finish() { finished_ = true; }

    // The next token. Start and End set Name() (an empty element gives both), Start its attributes, Text
    // the decoded characters. Error for a tag cut off at the end of the data.
    Token Next();
    QByteArrayView Name() const { return name_; }
    // An attribute's raw value from the last Start; empty when it is absent.
    QByteArrayView Attribute(QByteArrayView key) const;
    const QString& TextValue() const { return text_; }

private:
    void Decode(QByteArrayView raw);

    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool finished_ = false;
    bool pendingEnd_ = false;
    QByteArrayView name_, attributes_;
    QString text_;
};

} // namespace xl::detail
