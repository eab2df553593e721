#pragma once
// Documents for the RTF tests, built with QTextCursor as the widget builds them.

#include "platform/rtf/Formats.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <vector>

#include <ostream>

// Failures show texts as text, with CR and LF visible.
inline void PrintTo(const QString& s, std::ostream* os) {
    QString shown = s;
    shown.replace("\r", "\\r").replace("\n", "\\n");
    *os << '"' << shown.toStdString() << '"';
}

namespace teste_rtf {

using Change = std::function<void(QTextCharFormat&)>;

// A run of text in the normal format with the changes applied in order.
struct Run {
    Run(const char* t, std::vector<Change> c = {}) : text(QString::fromUtf8(t)), changes(std::move(c)) {}
    Run(const QString& t, std::vector<Change> c = {}) : text(t), changes(std::move(c)) {}
    QString text;
    std::vector<Change> changes;
};

struct Paragraph {
    std::vector<Run> runs;
    int left = 0;
    int first = 0;
};

inline Change Bold() {
    return [](QTextCharFormat& f) { rtf::SetBold(f, true); };
}
inline Change Italic() {
    return [](QTextCharFormat& f) { f.setFontItalic(true); };
}
inline Change Underline() {
    return [](QTextCharFormat& f) { f.setFontUnderline(true); };
}
inline Change Font(const QString& name) {
    return [name](QTextCharFormat& f) { rtf::SetFontName(f, name); };
}
inline Change Size(double points) {
    return [points](QTextCharFormat& f) { rtf::SetFontSize(f, points); };
}
inline Change Offset(int twips) {
    return [twips](QTextCharFormat& f) { rtf::SetCharOffset(f, twips); };
}

inline std::unique_ptr<QTextDocument> Document(const std::vector<Paragraph>& paragraphs) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) c.insertBlock();
        QTextBlockFormat b;
        rtf::SetIndents(b, paragraphs[i].left, paragraphs[i].first, 0);
        c.setBlockFormat(b);
        for (const Run& run : paragraphs[i].runs) {
            QTextCharFormat f = rtf::NormalCharFormat();
            for (const Change& change : run.changes)
                change(f);
            c.insertText(run.text, f);
        }
    }
    return doc;
}

// The format of the character at a document position.
inline QTextCharFormat FormatAt(const QTextDocument& doc, int position) {
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(position);
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// The header the writer gives a document that uses only Arial.
inline const QString header =
    QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n");

} // namespace teste_rtf
