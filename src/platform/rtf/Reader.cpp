#include "platform/rtf/Reader.h"

#include "platform/rtf/Formats.h"
#include "platform/rtf/Parser.h"
#include "platform/rtf/TextoPlano.h"

namespace rtf {
namespace {

class DocumentBuilder : public detail::Sink {
public:
    DocumentBuilder(QTextCursor& cursor, bool keepFirstParagraph)
        : cursor_(cursor), keepFirst_(keepFirstParagraph) {}

    void Text(const QString& text, const detail::RunFormat& run) override {
        QTextCharFormat format;
        SetFontName(format, run.font);
        SetBold(format, run.bold);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        format.setFontPointSize(run.halfPoints / 2.0);
        SetCharOffset(format, run.offsetHalfPoints * 10);
        cursor_.insertText(text, format);
    }

    void NewParagraph() override {
        cursor_.insertBlock();
        first_ = false;
    }

    void SetParagraph(const detail::ParagraphFormat& para) override {
        if (first_ && keepFirst_) return;
        QTextBlockFormat format = cursor_.blockFormat();
        SetIndents(format, para.leftTwips, para.firstTwips, para.rightTwips);
        format.setAlignment(para.alignment);
        cursor_.setBlockFormat(format);
    }

private:
    QTextCursor& cursor_;
    const bool keepFirst_;
    bool first_ = true;
};

// Replaces the content through fill, without undo history.
template <typename Fill> void Replace(QTextDocument& document, Fill fill) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    fill(cursor);
    document.setUndoRedoEnabled(undo);
}

} // namespace

bool IsRtf(const QString& value) {
    return value.startsWith(QLatin1String("{\\"));
}

void Reader::Read(const QString& value, QTextDocument& document) {
    if (!IsRtf(value)) return ReadPlainText(value, document);
    Replace(document, [&](QTextCursor& cursor) {
        DocumentBuilder builder(cursor, false);
        detail::Parse(value, builder);
    });
}

void Reader::ReadPlainText(const QString& text, QTextDocument& document) {
    Replace(document,
            [&](QTextCursor& cursor) { cursor.insertText(DocumentText(text), NormalCharFormat()); });
}

void Reader::Insert(const QString& value, QTextCursor& cursor) {
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (IsRtf(value)) {
        DocumentBuilder builder(cursor, true);
        detail::Parse(value, builder);
    } else {
        cursor.insertText(DocumentText(value));
    }
    cursor.endEditBlock();
}

} // namespace rtf
