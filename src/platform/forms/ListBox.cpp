/*
 * A single-selection list view over a ListModel that provides the Items interface and emits Click,
 * DblClick, KeyDown, KeyPress and LostFocus. A click is reported on release over the selected row,
 * and keyboard movement reports one as the current row changes. SetListIndex emits Click only for
 * a real change, and key presses go through KeyRelay before the view's own handling.
 */
#include "platform/forms/ListBox.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace forms {

ListBox::ListBox(QWidget* parent)
    : QListView(parent), Items(new ListModel(this)),
      keys_([this](int& code, int shift) { emit KeyDown(code, shift); },
            [this](int& ascii) { emit KeyPress(ascii); }) {
    setModel(&ItemModel());
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A mouse press selects the item; the click is told on the release, over the selected item.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // A release over a row that is not selected reports nothing.
        if (index.isValid() && ListIndex() == index.row()) emit Click();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // keying_ is true only while the view handles a key, so only keyboard moves of the
                // current row reach this Click.
                if (keying_ && current.isValid()) emit Click();
            });
    connect(this, &QListView::doubleClicked, this, [this] { emit DblClick(); });
}

int ListBox::ListIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListBox::SetListIndex(int index) {
    // An index with no item clears the selection without emitting Click.
    if (!ItemModel().Has(index)) {
        selectionModel()->clear();
        return;
    }
    // Setting the same item again is no new choice.
    if (index == ListIndex()) return;
    selectionModel()->setCurrentIndex(ItemModel().index(index), QItemSelectionModel::ClearAndSelect);
    emit Click();
}

void ListBox::ShowFromStart() {
    selectionModel()->clear();
    scrollToTop();
}

QString ListBox::Text() const {
    return List(ListIndex());
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    keys_.Handle(event, [this](QKeyEvent* e) {
        // keying_ wraps the view's own key handling, which is where the current row changes.
        keying_ = true;
        QListView::keyPressEvent(e);
        keying_ = false;
    });
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    // Focus lost to a popup or to another active window is not reported as LostFocus.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit LostFocus();
}

} // namespace forms
