#pragma once
// A drop-down list opens at least as wide as its longest entry, up to the screen's width, so that no entry
// is cut ("Normalização Personalizada" whole, not "Normalizaç…sonalizada"). The widest entry is measured
// once per content of the list (again after the model changed), and measuring stops at the screen's width,
// so a list of 100,000 long titles costs no more than its first few.

class QComboBox;

namespace forms {

// Widens the open popup of the box to its widest entry and keeps it inside the screen; called right after
// QComboBox::showPopup.
void WidenPopup(QComboBox& box);

} // namespace forms
