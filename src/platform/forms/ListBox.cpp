#include "platform/forms/ListBox.h"

#include <QKeyEvent>

namespace forms {

ListBox::ListBox(QWidget* parent)
    : QListView(parent), items_(new ItemList(this)),
      keys_([this](int& code, int shift) { emit KeyDown(code, shift); },
            [this](int& ascii) { emit KeyPress(ascii); }) {
    setModel(items_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!quiet_ && current.isValid()) emit Click();
            });
    connect(this, &QListView::doubleClicked, this, [this] { emit DblClick(); });
}

void ListBox::AddItem(const QString& text, int index) {
    quiet_ = true;
    newIndex_ = items_->Add(text, index);
    quiet_ = false;
}

void ListBox::RemoveItem(int index) {
    quiet_ = true;
    items_->Remove(index);
    quiet_ = false;
    if (index == newIndex_)
        newIndex_ = -1;
    else if (index < newIndex_)
        --newIndex_;
}

void ListBox::Clear() {
    quiet_ = true;
    items_->Clear();
    quiet_ = false;
    newIndex_ = -1;
}

int ListBox::ListIndex() const {
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListBox::SetListIndex(int index) {
    if (index < 0 || index >= ListCount()) {
        quiet_ = true;
        selectionModel()->clear();
        quiet_ = false;
        return;
    }
    // Setting the same item again is no new choice.
    if (index == ListIndex()) return;
    selectionModel()->setCurrentIndex(items_->index(index), QItemSelectionModel::ClearAndSelect);
}

QString ListBox::Text() const {
    return items_->Text(ListIndex());
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    keys_.Handle(event, [this](QKeyEvent* e) { QListView::keyPressEvent(e); });
}

} // namespace forms
