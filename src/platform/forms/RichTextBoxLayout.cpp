#include "platform/forms/RichTextBoxLayout.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// Measuring goes on in steps this long, between which the box answers the user.
constexpr qint64 stepMilliseconds = 10;
// The width of a line that does not wrap: Qt's layout takes the largest it can.
constexpr qreal unbounded = 1e7;

} // namespace

RichTextBoxLayout::RichTextBoxLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

// As Qt's layout lays out a paragraph of the root frame: the document's text option with the paragraph's
// alignment, its margins and first-line indent, lines with their leading. Returns the height of the lines.
qreal RichTextBoxLayout::LayOut(QTextLayout& layout, const QTextBlock& block) const {
    const QTextDocument* d = document();
    const QTextBlockFormat format = block.blockFormat();
    const Qt::LayoutDirection direction = block.textDirection();
    QTextOption option = d->defaultTextOption();
    option.setTextDirection(direction);
    option.setAlignment(QStyle::visualAlignment(direction, format.alignment()));
    const qreal page = d->pageSize().width();
    const bool wraps = page >= 0 && !format.nonBreakableLines();
    if (!wraps) option.setWrapMode(QTextOption::ManualWrap);
    layout.setCursorMoveStyle(d->defaultCursorMoveStyle());
    layout.setTextOption(option);
    const qreal indent = format.indent() * d->indentWidth();
    const bool leftToRight = direction != Qt::RightToLeft;
    const qreal leftMargin = format.leftMargin() + (leftToRight ? indent : 0);
    const qreal rightMargin = format.rightMargin() + (leftToRight ? 0 : indent);
    const qreal width = wraps ? page - 2 * d->documentMargin() : unbounded;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        qreal left = leftMargin;
        qreal right = width - rightMargin;
        if (line.lineNumber() == 0 && leftToRight) left += format.textIndent();
        if (line.lineNumber() == 0 && !leftToRight) right -= format.textIndent();
        line.setLineWidth(right - left);
        line.setPosition(QPointF(left, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// The height of a paragraph laid out in the layout given, with its margins.
qreal RichTextBoxLayout::Height(QTextLayout& layout, const QTextBlock& block) const {
    const QTextBlockFormat format = block.blockFormat();
    return format.topMargin() + LayOut(layout, block) + format.bottomMargin();
}

// The height of a paragraph, with a layout of its own that goes at once.
qreal RichTextBoxLayout::Measure(const QTextBlock& block) const {
    QTextLayout layout(block);
    return Height(layout, block);
}

void RichTextBoxLayout::SetHeight(int number, qreal height) const {
    const double change = height - height_[number];
    height_[number] = float(height);
    known_[number] = true;
    for (size_t k = size_t(number) + 1; k < tree_.size(); k += k & -k)
        tree_[k] += change;
    total_ += change;
}

// The heights of the paragraphs before this one, measured or not.
double RichTextBoxLayout::Above(int number) const {
    double sum = 0;
    for (size_t k = size_t(number); k > 0; k -= k & -k)
        sum += tree_[k];
    return sum;
}

// Measures the paragraphs on from the first not measured, while `more` holds for the top of the next one.
template <class More> void RichTextBoxLayout::MeasureWhile(More more) const {
    const int count = int(height_.size());
    if (measured_ >= count) return;
    double top = document()->documentMargin() + Above(measured_);
    QTextBlock b = document()->findBlockByNumber(measured_);
    for (; measured_ < count && b.isValid() && more(top); ++measured_, b = b.next()) {
        if (!known_[measured_]) SetHeight(measured_, Measure(b));
        top += height_[measured_];
    }
}

// Every paragraph before this one gets its height, so that its place is known.
void RichTextBoxLayout::MeasureBefore(int number) const {
    MeasureWhile([&](double) { return measured_ < number; });
}

// Measures on until the paragraphs measured reach down to y in the document.
void RichTextBoxLayout::MeasureDownTo(qreal y) const {
    MeasureWhile([&](double top) { return top <= y; });
}

// The paragraph at y: the first or the last one above or below them all.
QTextBlock RichTextBoxLayout::BlockAt(qreal y) const {
    if (Current()) MeasureDownTo(y);
    double rest = y - document()->documentMargin();
    size_t at = 0;
    size_t step = 1;
    while (step * 2 < tree_.size())
        step *= 2;
    for (; step > 0; step /= 2)
        if (at + step < tree_.size() && tree_[at + step] <= rest) {
            at += step;
            rest -= tree_[at];
        }
    const int last = Current() ? measured_ - 1 : document()->blockCount() - 1;
    return document()->findBlockByNumber(std::max(0, std::min(int(at), last)));
}

// The paragraph's own lines, laid out where it stands. Inside an edit block, before the change is reported
// (a cursor moved there asks), the heights stay as they are and the place is the one the paragraph's number
// had; the report of the change then takes the lines of what it touched.
QTextLayout* RichTextBoxLayout::Place(const QTextBlock& block) const {
    const int number = block.blockNumber();
    QTextLayout* layout = block.layout();
    const QTextBlockFormat format = block.blockFormat();
    const qreal margin = document()->documentMargin();
    if (!Current()) {
        if (layout->lineCount() == 0) LayOut(*layout, block);
        const int above = std::min(number, int(height_.size()));
        layout->setPosition(QPointF(margin, margin + Above(above) + format.topMargin()));
        return layout;
    }
    MeasureBefore(number);
    if (layout->lineCount() == 0 || !known_[number]) SetHeight(number, Height(*layout, block));
    layout->setPosition(QPointF(margin, margin + Above(number) + format.topMargin()));
    return layout;
}

void RichTextBoxLayout::Rebuild() const {
    tree_.assign(height_.size() + 1, 0);
    total_ = 0;
    for (size_t k = 1; k < tree_.size(); ++k) {
        tree_[k] += height_[k - 1];
        total_ += height_[k - 1];
        const size_t parent = k + (k & -k);
        if (parent < tree_.size()) tree_[parent] += tree_[k];
    }
}

// Whether the heights stand for the document's paragraphs: not inside an edit block that adds or removes
// some, until it reports its change.
bool RichTextBoxLayout::Current() const {
    return int(height_.size()) == document()->blockCount();
}

void RichTextBoxLayout::ReportSize() const {
    const QSizeF size = documentSize();
    if (size == reported_) return;
    reported_ = size;
    emit const_cast<RichTextBoxLayout*>(this)->documentSizeChanged(size);
}

void RichTextBoxLayout::draw(QPainter* painter, const PaintContext& context) {
    const QRectF clip = context.clip;
    const QVariant width = property("cursorWidth");
    const int cursorWidth = width.isValid() ? width.toInt() : 1;
    for (QTextBlock b = clip.isValid() ? BlockAt(clip.top()) : document()->begin(); b.isValid();
         b = b.next()) {
        QTextLayout* layout = Place(b);
        if (clip.isValid() && layout->position().y() > clip.bottom()) break;
        const int start = b.position();
        const int length = b.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& s : context.selections) {
            const int from = s.cursor.selectionStart() - start;
            const int to = s.cursor.selectionEnd() - start;
            if (from < length && to > 0 && to > from)
                selections.append(QTextLayout::FormatRange{from, to - from, s.format});
        }
        const QPen pen = painter->pen();
        painter->setPen(context.palette.color(QPalette::Text));
        layout->draw(painter, QPointF(), selections, clip);
        painter->setPen(pen);
        int cursor = context.cursorPosition;
        if (cursor < -1 && !layout->preeditAreaText().isEmpty())
            cursor = layout->preeditAreaPosition() - (cursor + 2);
        else if (cursor >= start && cursor < start + length)
            cursor -= start;
        else
            continue;
        layout->drawCursor(painter, QPointF(), cursor, cursorWidth);
    }
    if (measured_ < int(height_.size()) && !measureTimer_.isActive()) measureTimer_.start(0, this);
}

// Above the text the start, below it the end; else the line at the point's height, and in it the place
// nearest its x.
int RichTextBoxLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    const QTextBlock b = BlockAt(point.y());
    if (!b.isValid()) return -1;
    const QTextLayout* layout = Place(b);
    const QPointF at = point - layout->position();
    const QRectF lines = layout->boundingRect();
    if (accuracy == Qt::ExactHit && !lines.contains(at)) return -1;
    if (at.y() < lines.top()) return b.position();
    if (at.y() >= lines.bottom()) return b.position() + b.length() - 1;
    QTextLine line = layout->lineAt(0);
    for (int i = 1; i < layout->lineCount() && at.y() >= layout->lineAt(i).y(); ++i)
        line = layout->lineAt(i);
    if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(at)) return -1;
    return b.position() + line.xToCursor(at.x());
}

int RichTextBoxLayout::pageCount() const {
    const qreal page = document()->pageSize().height();
    return page > 0 ? std::max(1, int(std::ceil(documentSize().height() / page))) : 1;
}

QSizeF RichTextBoxLayout::documentSize() const {
    const qreal margin = document()->documentMargin();
    return QSizeF(std::max(0.0, document()->pageSize().width()), 2 * margin + total_);
}

QRectF RichTextBoxLayout::frameBoundingRect(QTextFrame* /*frame*/) const {
    return QRectF(QPointF(), documentSize());
}

QRectF RichTextBoxLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid()) return QRectF();
    const QTextLayout* layout = Place(block);
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    ReportSize();
    return rect;
}

// The paragraphs the change touched lose their lines and their height; the others keep theirs, in their
// new places.
void RichTextBoxLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    const QTextDocument* d = document();
    const int count = d->blockCount();
    const QTextBlock first = d->findBlock(from);
    const QTextBlock end = d->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const int firstNumber = first.isValid() ? first.blockNumber() : 0;
    const int lastNumber = end.isValid() ? end.blockNumber() : count - 1;
    const int touched = lastNumber - firstNumber + 1;
    const int before = touched - (count - int(height_.size()));
    if (before < 0 || firstNumber + before > int(height_.size())) {
        height_.assign(size_t(count), 0);
        known_.assign(size_t(count), false);
    } else {
        // Paragraphs changed in place keep their old height until they are measured again, so that a
        // change of width does not shrink the document to nothing meanwhile; new ones count nothing yet.
        const auto at = height_.begin() + firstNumber;
        const int kept = std::min(before, touched);
        height_.erase(at + kept, at + before);
        height_.insert(height_.begin() + firstNumber + kept, size_t(touched - kept), 0);
        known_.erase(known_.begin() + firstNumber, known_.begin() + firstNumber + before);
        known_.insert(known_.begin() + firstNumber, size_t(touched), false);
    }
    for (QTextBlock b = first.isValid() ? first : d->begin(); b.isValid(); b = b.next()) {
        b.clearLayout();
        if (b == end) break;
    }
    Rebuild();
    measured_ = std::min(measured_, firstNumber);
    // What stands above the change stays as it was: a part read on far below the screen paints nothing.
    emit update(QRectF(0, d->documentMargin() + Above(firstNumber), 1e9, 1e9));
    ReportSize();
    // Started once: a timer started anew at every change would wait behind the changes.
    if (measured_ < count && !measureTimer_.isActive()) measureTimer_.start(0, this);
}

void RichTextBoxLayout::timerEvent(QTimerEvent* event) {
    if (event->timerId() != measureTimer_.timerId()) return QAbstractTextDocumentLayout::timerEvent(event);
    if (!Current()) return;
    QElapsedTimer clock;
    clock.start();
    // The clock is read once in 64 paragraphs.
    MeasureWhile([&](double) { return (measured_ & 63) != 0 || clock.elapsed() < stepMilliseconds; });
    if (measured_ >= int(height_.size())) measureTimer_.stop();
    ReportSize();
}

} // namespace forms
