#pragma once
// A combo box with the surface the program's handlers are written against: three styles, items with
// item data, sorted insertion, prefix search, and Change / Click / KeyPress / KeyDown events.
//
// Events:
// - Change: the text changed by typing or by the program (SetText, SetSelText); not on a pick from the
//   list, and never in a drop-down list.
// - Click: the user picked an item (mouse, arrow keys), or the program set ListIndex to an item.
// - DblClick: the user double-clicked an item of a simple combo's list (after its Click).
// - KeyDown / KeyPress: before the key reaches the box (Keys.h); setting the code to 0 consumes it.
// - GotFocus / LostFocus: the box gained or lost the focus (opening its own list does not count).

#include "platform/forms/ItemList.h"
#include "platform/forms/Keys.h"

#include <QComboBox>

#include <functional>

class QListView;

namespace forms {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum Style {
        DropDownCombo = 0, // editable, list on demand
        SimpleCombo = 1,   // editable, list always shown under the text
        DropDownList = 2,  // no typing: the text is the selected item's
    };

    explicit ComboBox(Style style = DropDownCombo, QWidget* parent = nullptr);
    ~ComboBox() override;
    Style ComboStyle() const { return style_; }

    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool sorted) { items_->SetSorted(sorted); }

    // Adds an item (at its sorted place when Sorted and no index is given); NewIndex tells where.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    // Empties the list and the text.
    void Clear();
    int ListCount() const { return items_->Count(); }
    QString List(int index) const { return items_->Text(index); }
    qint32 ItemData(int index) const { return items_->Data(index); }
    void SetItemData(int index, qint32 value) { items_->SetData(index, value); }
    int NewIndex() const { return newIndex_; }

    // The selected item: -1 when none, or when the text was typed or written and is not that item's.
    int ListIndex() const;
    void SetListIndex(int index);

    QString Text() const;
    // In a drop-down list the text selects the item equal to it (none when there is none).
    void SetText(const QString& text);
    int SelStart() const;
    void SetSelStart(int start); // caret there, nothing selected
    int SelLength() const;
    void SetSelLength(int length); // from SelStart on
    QString SelText() const;
    void SetSelText(const QString& text); // replaces the selection, caret after it

    // See ItemList::FindPrefix.
    int FindString(const QString& prefix, int startIndex = -1) const {
        return items_->FindPrefix(prefix, startIndex);
    }

    void showPopup() override;
    // The list a simple combo always shows; nullptr for the other styles.
    QListView* SimpleList() const { return simpleList_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int shift);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The program writes the text: Change follows when it differs.
    void WriteText(const std::function<void()>& write);
    void PlaceSimpleList();

    Style style_;
    ItemList* items_;
    QListView* simpleList_ = nullptr;
    KeyRelay keys_;
    int newIndex_ = -1;
    bool writing_ = false; // the program is writing: typing signals are not the user's
};

} // namespace forms
