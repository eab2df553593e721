#pragma once
// The rich-text box's document layout. Qt's own layout keeps the lines of every paragraph it has laid out,
// some hundreds of bytes each, for as long as the document lives: a report of 100,000 entries carries them
// all. This one lays out lines only for the paragraphs that are drawn, hit or asked for their place; of
// the others it keeps the height alone, measured in steps between events with a layout thrown away at once.
// Paragraphs stand one under the other in the document's margin, as Qt lays out a document without
// tables or floating frames, which the box never holds.

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>

#include <vector>

class QTextLayout;

namespace forms {

class RichTextBoxLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit RichTextBoxLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    // The height counts the paragraphs measured so far, as Qt's layout counts those laid out.
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent* event) override;

private:
    qreal LayOut(QTextLayout& layout, const QTextBlock& block) const;
    qreal Height(QTextLayout& layout, const QTextBlock& block) const;
    qreal Measure(const QTextBlock& block) const;
    void SetHeight(int number, qreal height) const;
    double Above(int number) const;
    template <class More> void MeasureWhile(More more) const;
    void MeasureBefore(int number) const;
    void MeasureDownTo(qreal y) const;
    QTextBlock BlockAt(qreal y) const;
    QTextLayout* Place(const QTextBlock& block) const;
    void Rebuild() const;
    bool Current() const;
    void ReportSize() const;

    // Per paragraph by number: its height, and whether it is measured as the document stands (else the
    // height is the one it had, or none); and a Fenwick tree of the heights, so that the place of any
    // paragraph is a sum of a few entries.
    mutable std::vector<float> height_;
    mutable std::vector<bool> known_;
    mutable std::vector<double> tree_;
    mutable double total_ = 0;
    // Every paragraph before this one is measured.
    mutable int measured_ = 0;
    mutable QSizeF reported_;
    QBasicTimer measureTimer_;
};

} // namespace forms
