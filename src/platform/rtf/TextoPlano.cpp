#include "platform/rtf/TextoPlano.h"

#include "platform/rtf/Parser.h"
#include "platform/rtf/Reader.h"

#include <QTextBlock>

#include <algorithm>

namespace rtf {
namespace {

const QString crlf = QStringLiteral("\r\n");

// The free-text search asks for the plain text of rich columns row after row: no formats.
class PlainSink : public detail::Sink {
public:
    PlainSink() : Sink(false) {}
    QString text;
    void Text(const QString& t, const detail::RunFormat&) override { text += t; }
    void NewParagraph() override { text += crlf; }
    void SetParagraph(const detail::ParagraphFormat&) override {}
};

} // namespace

QString TextoPlano(const QString& valorRtf) {
    if (!IsRtf(valorRtf)) return valorRtf;
    PlainSink sink;
    detail::Parse(valorRtf, sink);
    return sink.text;
}

QString PlainText(const QTextDocument& document) {
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) text += crlf;
        text += block.text();
    }
    return text;
}

QString DocumentText(const QString& plainText) {
    QString text = plainText;
    text.replace(crlf, QLatin1String("\n")).replace(u'\r', u'\n');
    return text;
}

int PlainPosition(const QTextDocument& document, int documentPosition) {
    const QTextBlock block = document.findBlock(documentPosition);
    return documentPosition + std::max(block.blockNumber(), 0);
}

int DocumentPosition(const QTextDocument& document, int plainPosition) {
    if (plainPosition <= 0) return 0;
    // Block n starts at its document position plus n in plain text: find the last block that
    // starts at or before the plain position.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const QTextBlock block = document.findBlockByNumber(middle);
        if (block.position() + middle <= plainPosition)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    return block.position() + std::min(plainPosition - (block.position() + low), block.length() - 1);
}

} // namespace rtf
