#pragma once
// A combo box with the surface the program's handlers are written against: three styles, the items
// (Items.h), and Change / Click / KeyPress / KeyDown events.
//
// Events:
// - Change: the text changed by typing or by the program (SetText, SetSelText); not on a pick from the
//   list, and never in a drop-down list.
// - Click: the user picked an item (mouse, arrow keys), or the program set ListIndex to an item.
// - DblClick: the user double-clicked an item of a simple combo's list (after its Click).
// - KeyDown / KeyPress: before the key reaches the box (Keys.h); setting the code to 0 consumes it.
// - GotFocus / LostFocus: the box gained or lost the focus (opening its own list does not count).

#include "platform/forms/Items.h"
#include "platform/forms/Keys.h"

#include <QComboBox>

#include <functional>

class QListView;

namespace forms {

class ComboBox : public QComboBox, public Items {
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

    // Empties the list and the text.
    void Clear() override;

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
    void BeginItemsChange() override;
    void EndItemsChange() override;
    void ShowFromStart() override;

private:
    // The program writes the text: Change follows when it differs.
    void WriteText(const std::function<void()>& write);
    void PlaceSimpleList();

    Style style_;
    QListView* simpleList_ = nullptr;
    KeyRelay keys_;
    bool writing_ = false; // the program is writing: typing signals are not the user's
    // What the box showed before the program changed its items.
    int indexBefore_ = -1;
    QString typedBefore_;
};

} // namespace forms
