#pragma once
// RTF into a QTextDocument: a whole document, or a fragment put in place of a cursor's selection.
// The reader takes more than the writer writes: documents nested in documents (each with its own
// font table), raw Windows-1252 characters, tables, pictures, fields and destinations it does not
// know, and damaged input, which it reads as far as it can without failing.

#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace rtf {

namespace detail {
class Sink;
class ParseRun;
} // namespace detail

// A value counts as RTF when it begins with "{\"; anything else is plain text.
bool IsRtf(const QString& value);

class Reader {
public:
    // Replaces the document's content. A value that is not RTF is plain text in the normal font,
    // each line a paragraph. The document's undo history starts afresh.
    static void Read(const QString& value, QTextDocument& document);
    // The same for a value known to be plain text, even one that begins with "{\".
    static void ReadPlainText(const QString& text, QTextDocument& document);
    // Replaces the cursor's selection; plain text takes the cursor's format. The cursor ends after
    // what was inserted. The paragraph the fragment lands in keeps its own paragraph format.
    static void Insert(const QString& value, QTextCursor& cursor);
};

// Reads a value into a document a part at a time, so that a long document can be shown before it is read to
// its end. Until the read ends the document is the reader's: nothing else may change it. Its content is
// replaced, its undo history is off while the read goes on and starts afresh when it ends.
class StepReader {
public:
    StepReader(const QString& value, QTextDocument& document);
    ~StepReader();
    // Reads on until enough() says so (it is asked at the end of each paragraph, and now and then inside a
    // long one) or to the end of the value. Each step is one edit block: the document reports one change.
    // True when the whole value is in the document.
    bool Step(const std::function<bool()>& enough = {});
    bool Done() const { return !run_; }
    QTextDocument* Document() const { return document_; }

private:
    void End();

    QPointer<QTextDocument> document_;
    const bool undo_;
    QTextCursor cursor_;
    std::unique_ptr<detail::Sink> builder_;
    std::unique_ptr<detail::ParseRun> run_;
};

} // namespace rtf
