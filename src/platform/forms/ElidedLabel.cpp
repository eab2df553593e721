/*
 * A plain-text label that shows only as much of a long text as its width allows, ending in an
 * ellipsis, and keeps the whole text in its tooltip. Eliding runs again when the text, the size or
 * the font changes.
 */
#include "platform/forms/ElidedLabel.h"

#include <QEvent>

namespace forms {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // An Ignored horizontal policy lets layouts shrink the label below its text's width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    updateGeometry();
    Elide();
}

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 20, QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) Elide();
}

void ElidedLabel::Elide() {
    // Room for the text is the contents width minus margin and indent on both sides; a negative
    // result is clamped to 0.
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, room)));
}

} // namespace forms
