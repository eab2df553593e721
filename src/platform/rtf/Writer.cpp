/*
 * Turns a document range into RTF in two passes. A Collector walks the blocks and fragments that
 * overlap the range and builds paragraphs of runs, with formats already in RTF units and fonts
 * numbered by first use. An Emitter then writes the header from that font list, and after it the
 * body. The Emitter keeps the last written character state and paragraph format, so it writes only
 * the control words that change. It also keeps a flag that tells the escaping whether text must be
 * set apart from a control word before it. Header must run before Body, since both append to the
 * same string.
 */
#include "platform/rtf/Writer.h"

#include "platform/rtf/Codepages.h"
#include "platform/rtf/Escape.h"
#include "platform/rtf/Formats.h"

#include <QTextBlock>

#include <cmath>
#include <vector>

namespace rtf {
namespace {

// The character properties the writer writes, in RTF's units.
struct Written {
    // Index into the Collector's font list, which is also the N of the \fN written.
    int font = 0;
    // 24 half-points is 12 points, the Emitter's starting state, so a 12-point run writes no \fs.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int offset = 0; // half-points
    bool operator==(const Written&) const = default;
};

// Paragraph format as compared between paragraphs; alignment holds just one of AlignLeft,
// AlignHCenter, AlignJustify or AlignRight, as ParagraphIndents picks it, so == is enough.
struct Indents {
    int left = 0;
    int first = 0;
    int right = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool operator==(const Indents&) const = default;
};

struct Run {
    Written format;
    QString text;
};

struct Paragraph {
    Indents indents;
    std::vector<Run> runs;
};

class Collector {
public:
    // Fonts by first use, Arial always first.
    QStringList fonts{NormalFontName};
    std::vector<Paragraph> paragraphs;

    // Starts at the block holding from and clips each fragment to [from, to): a fragment at 0 of
    // length 10, with from 3 and to 8, gives text.mid(3, 5). A paragraph is pushed for every block
    // visited, even one with no text in range, so a range that ends just after a mark gets a
    // trailing empty paragraph.
    void Collect(const QTextDocument& document, int from, int to) {
        for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
            paragraphs.push_back(Paragraph{ParagraphIndents(block.blockFormat()), {}});
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int start = std::max(fragment.position(), from);
                const int end = std::min(fragment.position() + fragment.length(), to);
                if (start < end)
                    Add(CharFormat(fragment.charFormat()),
                        fragment.text().mid(start - fragment.position(), end - start));
            }
            // The paragraph mark after this block is selected only when it lies before the end.
            if (block.position() + block.length() - 1 >= to) break;
        }
        // Where findBlock finds no block the body still needs one paragraph, so the output still
        // ends with its closing \par.
        if (paragraphs.empty()) paragraphs.emplace_back();
    }

private:
    void Add(const Written& format, QString text) {
        // Control characters other than the tab are no text (plain text may bring them); the reader
        // drops them too.
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
        if (text.isEmpty()) return;
        std::vector<Run>& runs = paragraphs.back().runs;
        // Neighbouring fragments with equal written formats merge, so formats that differ only in
        // properties not written produce no extra toggles.
        if (!runs.empty() && runs.back().format == format)
            runs.back().text += text;
        else
            runs.push_back(Run{format, text});
    }

    Written CharFormat(const QTextCharFormat& format) {
        Written w;
        w.font = FontIndex(FontName(format));
        // Rounds to the nearest half-point: 10.3 points gives 20.6, written as 21.
        w.halfPoints = int(std::lround(FontSize(format) * 2));
        w.bold = IsBold(format);
        w.italic = format.fontItalic();
        w.underline = format.fontUnderline();
        // The offset is divided by ten and rounded half away from zero: 35 gives 4, -60 gives -6.
        w.offset = int(std::lround(CharOffset(format) / 10.0));
        return w;
    }

    // Case-insensitive, so "arial" and "Arial" share one entry; a new family is appended, and its
    // index becomes its \fN number.
    int FontIndex(const QString& family) {
        for (int i = 0; i < fonts.size(); ++i)
            if (fonts[i].compare(family, Qt::CaseInsensitive) == 0) return i;
        fonts << family;
        return int(fonts.size() - 1);
    }

    static Indents ParagraphIndents(const QTextBlockFormat& format) {
        // Only horizontal bits count; where several are set, centre wins over justify and justify
        // over right, and anything else reads as left.
        const Qt::Alignment h = format.alignment() & Qt::AlignHorizontal_Mask;
        Qt::Alignment alignment = Qt::AlignLeft;
        if (h & Qt::AlignHCenter)
            alignment = Qt::AlignHCenter;
        else if (h & Qt::AlignJustify)
            alignment = Qt::AlignJustify;
        else if (h & Qt::AlignRight)
            alignment = Qt::AlignRight;
        return Indents{LeftIndent(format), FirstIndent(format), RightIndent(format), alignment};
    }
};

class Emitter {
public:
    QString out;

    // Font 0 is tagged \fswiss, fonts IsSymbolFont accepts \ftech with \fcharset2, and the rest
    // \fnil with \fcharset0; the escaped name and ";}" follow each tag.
    void Header(const QStringList& fonts) {
        out += QLatin1String("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
        for (int i = 0; i < fonts.size(); ++i) {
            const bool symbol = IsSymbolFont(fonts[i]);
            out += QStringLiteral("{\\f%1%2\\fcharset%3 ")
                       .arg(i)
                       .arg(i == 0   ? QLatin1String("\\fswiss")
                            : symbol ? QLatin1String("\\ftech")
                                     : QLatin1String("\\fnil"))
                       .arg(symbol ? 2 : 0);
            FontName(fonts[i]);
            out += QLatin1String(";}");
        }
        out += QLatin1String("}\r\n");
    }

    // The first paragraph always writes \pard, so the body opens from a known paragraph state;
    // later paragraphs write it only when indents or alignment differ from the last written.
    void Body(const std::vector<Paragraph>& paragraphs, const QStringList& fonts) {
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            const Paragraph& p = paragraphs[i];
            if (i == 0 || !(p.indents == indents_)) ParagraphFormat(p.indents);
            for (const Run& run : p.runs) {
                Toggles(run.format);
                AppendEscaped(out, run.text, delimit_, IsSymbolFont(fonts[run.format.font]));
            }
            // Only the last paragraph closes the group that the header opened.
            out += i + 1 < paragraphs.size() ? QLatin1String("\\par\r\n") : QLatin1String("\\par }\r\n");
            // The CR LF after \par already ends that control word, so the next text needs no
            // space.
            delimit_ = false;
        }
    }

private:
    // Every control word goes through here so that delimit_ is set; otherwise \b followed by the
    // text "old" would read as the control word \bold.
    void Word(const QString& word) {
        out += word;
        delimit_ = true;
    }

    // \pard resets paragraph properties, so every non-zero indent and non-left alignment is
    // written again; zero indents and left alignment are what \pard leaves and write nothing.
    void ParagraphFormat(const Indents& indents) {
        Word(QStringLiteral("\\pard"));
        if (indents.left != 0) Word(QStringLiteral("\\li%1").arg(indents.left));
        if (indents.first != 0) Word(QStringLiteral("\\fi%1").arg(indents.first));
        if (indents.right != 0) Word(QStringLiteral("\\ri%1").arg(indents.right));
        if (indents.alignment == Qt::AlignHCenter)
            Word(QStringLiteral("\\qc"));
        else if (indents.alignment == Qt::AlignRight)
            Word(QStringLiteral("\\qr"));
        else if (indents.alignment == Qt::AlignJustify)
            Word(QStringLiteral("\\qj"));
        indents_ = indents;
    }

    // Compares with the last written state, not with the previous run of this paragraph: neither
    // \par nor \pard resets character formatting, so the state carries across paragraphs.
    void Toggles(const Written& w) {
        if (w.font != state_.font) Word(QStringLiteral("\\f%1").arg(w.font));
        if (w.halfPoints != state_.halfPoints) Word(QStringLiteral("\\fs%1").arg(w.halfPoints));
        if (w.bold != state_.bold) Word(w.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0"));
        if (w.italic != state_.italic) Word(w.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0"));
        if (w.underline != state_.underline)
            Word(w.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone"));
        if (w.offset != state_.offset) {
            if (w.offset > 0)
                Word(QStringLiteral("\\up%1").arg(w.offset));
            else if (w.offset < 0)
                Word(QStringLiteral("\\dn%1").arg(-w.offset));
            // Back to the baseline with the word of the side it comes from: some readers keep a
            // subscript on after \up0.
            else
                Word(state_.offset < 0 ? QStringLiteral("\\dn0") : QStringLiteral("\\up0"));
        }
        // The whole format becomes current, so the next run is compared with what is now in
        // effect.
        state_ = w;
    }

    // Font names in the header: besides what text escapes, the characters the formatter reads as
    // markup and the ";" that ends a name go as \'hh.
    void FontName(const QString& name) {
        // Printable Windows-1252 bytes stay as they are, except the listed markup characters;
        // those, and bytes of 0x7F and above, go as \'hh. Anything ToCp1252 gives below 0x20 goes
        // as a Unicode escape.
        for (QChar c : name) {
            const int byte = ToCp1252(c);
            if (byte >= 0x20 && byte < 0x7F && !QStringLiteral("\\{};<>[]").contains(c))
                out += c;
            else if (byte >= 0x20)
                AppendHex(out, byte);
            else
                AppendUnicode(out, c);
        }
    }

    Written state_; // RTF's defaults: the default font, 12 points, nothing on
    // Read only from the second paragraph on, since the first always writes \pard.
    Indents indents_;
    bool delimit_ = false; // a control word was written last: text after it needs a space
};

// A fresh Collector and Emitter on each call, so nothing carries over between writes.
QString WriteRange(const QTextDocument& document, int from, int to) {
    Collector collector;
    collector.Collect(document, from, to);
    Emitter emitter;
    emitter.Header(collector.fonts);
    emitter.Body(collector.paragraphs, collector.fonts);
    return emitter.out;
}

} // namespace

QString Writer::Write(const QTextDocument& document) {
    // characterCount includes the final paragraph mark, so stopping one short ends at the last
    // block's mark without a trailing empty paragraph.
    return WriteRange(document, 0, document.characterCount() - 1);
}

QString Writer::Write(const QTextCursor& selection) {
    // A cursor without a document writes an empty document: one empty paragraph and the closing
    // \par.
    if (!selection.document()) return WriteRange(QTextDocument(), 0, 0);
    return WriteRange(*selection.document(), selection.selectionStart(), selection.selectionEnd());
}

} // namespace rtf
