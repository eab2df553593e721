#pragma once
// A list box with the surface the program's handlers are written against: items with item data,
// sorted insertion, prefix search, Click / DblClick / KeyDown / KeyPress.
// Click: the user clicked an item (also the one already selected), after it is selected; the arrow keys
// moved the selection; or the program set ListIndex to another item.
// LostFocus: the list lost the focus within the program's window (not to its own window's deactivation).

#include "platform/forms/ItemList.h"
#include "platform/forms/Keys.h"

#include <QListView>

namespace forms {

class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool sorted) { items_->SetSorted(sorted); }

    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return items_->Count(); }
    QString List(int index) const { return items_->Text(index); }
    qint32 ItemData(int index) const { return items_->Data(index); }
    void SetItemData(int index, qint32 value) { items_->SetData(index, value); }
    int NewIndex() const { return newIndex_; }

    int ListIndex() const; // -1: none selected
    void SetListIndex(int index);
    QString Text() const; // the selected item's, "" when none

    int FindString(const QString& prefix, int startIndex = -1) const {
        return items_->FindPrefix(prefix, startIndex);
    }

signals:
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ItemList* items_;
    KeyRelay keys_;
    int newIndex_ = -1;
    bool keying_ = false; // a key is moving the selection
};

} // namespace forms
