#pragma once
// One RTF parser for both readers: the one that builds a document and the one that only wants the
// plain text. It reads the tokens of the lexer (Lexer.h) and reports runs of text with their formats and
// the ends of paragraphs to a sink.

#include <QString>
#include <Qt>

#include <functional>
#include <memory>

namespace rtf::detail {

struct RunFormat {
    QString font;
    int halfPoints = 24; // RTF's default size, 12 points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int offsetHalfPoints = 0; // raised > 0, lowered < 0
    bool operator==(const RunFormat&) const = default;
};

struct ParagraphFormat {
    int leftTwips = 0;
    int firstTwips = 0;
    int rightTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool operator==(const ParagraphFormat&) const = default;
};

class Sink {
public:
    // A sink without formats gets the text in runs of no particular length, each in the default
    // format, and the parser does no work to follow the formats of the text.
    explicit Sink(bool wantsFormats = true) : formats(wantsFormats) {}
    virtual ~Sink() = default;
    const bool formats;
    virtual void Text(const QString& text, const RunFormat& format) = 0;
    // The paragraph being filled has ended and another one follows.
    virtual void NewParagraph() = 0;
    // The formats of the paragraph being filled, known once it ends.
    virtual void SetParagraph(const ParagraphFormat& format) = 0;
};

// Reads an RTF text into the sink. It never fails: what it cannot read it passes over. A final
// paragraph mark closes the last paragraph without opening an empty one after it, as every
// document of the rich-text control ends with one.
void Parse(const QString& rtf, Sink& sink);

class Parser;

// The same parse a part at a time: it stops where its caller asks and goes on from there later. It keeps
// its own (shared) copy of the text.
class ParseRun {
public:
    ParseRun(const QString& rtf, Sink& sink);
    ~ParseRun();
    // Reads on to the end of the text, or until enough() says so: it is asked at the end of each
    // paragraph, and now and then inside a long one. True when the whole text is read; the text read so far
    // has reached the sink either way.
    bool Continue(const std::function<bool()>& enough);

private:
    QString rtf_;
    std::unique_ptr<Parser> parser_;
};

} // namespace rtf::detail
