#pragma once
// A list box with the surface the program's handlers are written against: the items (Items.h), the
// selected one, Click / DblClick / KeyDown / KeyPress / LostFocus.
// Click: the user clicked an item (also the one already selected), after it is selected; the arrow keys
// moved the selection; or the program set ListIndex to another item.
// LostFocus: the list lost the focus within the program's window (not to its own window's deactivation).

#include "platform/forms/Items.h"
#include "platform/forms/Keys.h"

#include <QListView>

namespace forms {

class ListBox : public QListView, public Items {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int ListIndex() const; // -1: none selected
    void SetListIndex(int index);
    QString Text() const; // the selected item's, "" when none

signals:
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void ShowFromStart() override;

private:
    KeyRelay keys_;
    bool keying_ = false; // a key is moving the selection
};

} // namespace forms
