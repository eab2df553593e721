/*
 * Stores Min and Max apart and re-applies them to QSpinBox, in order, after each change of either.
 */
#include "platform/forms/SpinBox.h"

namespace forms {

SpinBox::SpinBox(QWidget* parent) : QSpinBox(parent) {
    ApplyRange();
    connect(this, &QSpinBox::valueChanged, this, [this] { emit Change(); });
}

void SpinBox::SetMin(int value) {
    min_ = value;
    ApplyRange();
}

void SpinBox::SetMax(int value) {
    max_ = value;
    ApplyRange();
}

void SpinBox::ApplyRange() {
    // Min 10 with Max 0 gives the range 0 to 10.
    setRange(std::min(min_, max_), std::max(min_, max_));
}

} // namespace forms
