#pragma once
// A number spinner with Min, Max and Value set independently, in any order (the range runs between the
// two, whichever is larger), and a Change event whenever the value changes.

#include <QSpinBox>

namespace forms {

class SpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinBox(QWidget* parent = nullptr);

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Value() const { return value(); }
    void SetValue(int value) { setValue(value); }

signals:
    void Change();

private:
    void ApplyRange();
    int min_ = 0;
    int max_ = 0;
};

} // namespace forms
