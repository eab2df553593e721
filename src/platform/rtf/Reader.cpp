#include "platform/rtf/Reader.h"

#include "platform/rtf/Formats.h"
#include "platform/rtf/Parser.h"
#include "platform/rtf/TextoPlano.h"

#include <optional>

namespace rtf {
namespace {

class DocumentBuilder : public detail::Sink {
public:
    DocumentBuilder(QTextCursor& cursor, bool keepFirstParagraph)
        : cursor_(cursor), keepFirst_(keepFirstParagraph) {}

    void Text(const QString& text, const detail::RunFormat& run) override {
        // Runs come by the hundred thousand in a few formats.
        if (!format_ || !(run == run_)) {
            QTextCharFormat format;
            SetFontName(format, run.font);
            SetBold(format, run.bold);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            format.setFontPointSize(run.halfPoints / 2.0);
            SetCharOffset(format, run.offsetHalfPoints * 10);
            format_ = format;
            run_ = run;
        }
        cursor_.insertText(text, *format_);
    }

    // A new paragraph takes on the format of the one before it.
    void NewParagraph() override {
        cursor_.insertBlock();
        first_ = false;
    }

    void SetParagraph(const detail::ParagraphFormat& para) override {
        if (first_ && keepFirst_) return;
        if (para_ && *para_ == para) return;
        QTextBlockFormat format = cursor_.blockFormat();
        SetIndents(format, para.leftTwips, para.firstTwips, para.rightTwips);
        format.setAlignment(para.alignment);
        cursor_.setBlockFormat(format);
        para_ = para;
    }

private:
    QTextCursor& cursor_;
    const bool keepFirst_;
    bool first_ = true;
    std::optional<QTextCharFormat> format_;
    detail::RunFormat run_;
    std::optional<detail::ParagraphFormat> para_; // what the paragraph being filled already has
};

// Replaces the content through fill, without undo history. One edit block: the document reports one
// change at the end, and no insert works out where the cursor stands on screen.
template <typename Fill> void Replace(QTextDocument& document, Fill fill) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    fill(cursor);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
}

} // namespace

bool IsRtf(const QString& value) {
    return value.startsWith(QLatin1String("{\\"));
}

void Reader::Read(const QString& value, QTextDocument& document) {
    if (!IsRtf(value)) return ReadPlainText(value, document);
    StepReader(value, document).Step();
}

void Reader::ReadPlainText(const QString& text, QTextDocument& document) {
    Replace(document,
            [&](QTextCursor& cursor) { cursor.insertText(DocumentText(text), NormalCharFormat()); });
}

StepReader::StepReader(const QString& value, QTextDocument& document)
    : document_(&document), undo_(document.isUndoRedoEnabled()) {
    if (!IsRtf(value)) {
        Reader::ReadPlainText(value, document);
        return;
    }
    document.setUndoRedoEnabled(false);
    document.clear();
    cursor_ = QTextCursor(&document);
    builder_ = std::make_unique<DocumentBuilder>(cursor_, false);
    run_ = std::make_unique<detail::ParseRun>(value, *builder_);
}

StepReader::~StepReader() {
    End();
}

bool StepReader::Step(const std::function<bool()>& enough) {
    if (!run_ || !document_) return true;
    cursor_.beginEditBlock();
    const bool done = run_->Continue(enough);
    cursor_.endEditBlock();
    if (done) End();
    return done;
}

// The text and the builder go at once: a long value is not kept beside its document.
void StepReader::End() {
    run_.reset();
    builder_.reset();
    if (document_) document_->setUndoRedoEnabled(undo_);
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
