#pragma once
// A one-line label for a text of any length (a style's name of up to 255 characters): it asks only for
// little width, shows what fits with an ellipsis at the end, and the whole text as its tooltip.

#include <QLabel>

namespace forms {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    const QString& FullText() const { return full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Elide();
    QString full_;
};

} // namespace forms
