/*
 * Item operations shared by list and combo boxes, each run between BeginItemsChange and
 * EndItemsChange and forwarded to the ListModel. newIndex_ holds the row of the last added item
 * and is kept in step with removals, clears and fills.
 */
#include "platform/forms/Items.h"

namespace forms {

void Items::AddItem(const QString& text, int index) {
    BeginItemsChange();
    newIndex_ = model_->Add(text, index);
    EndItemsChange();
}

void Items::RemoveItem(int index) {
    BeginItemsChange();
    model_->Remove(index);
    EndItemsChange();
    // Removing the newest item clears NewIndex, and removing a row above it shifts it up by one.
    if (index == newIndex_)
        newIndex_ = -1;
    else if (index < newIndex_)
        --newIndex_;
}

void Items::Clear() {
    BeginItemsChange();
    model_->Clear();
    EndItemsChange();
    newIndex_ = -1;
}

void Items::FillItems(ListModel::Source source) {
    BeginItemsChange();
    newIndex_ = -1;
    try {
        model_->Fill(std::move(source));
    } catch (...) {
        EndItemsChange();
        throw;
    }
    EndItemsChange();
}

bool Items::KeepFill(const QByteArray& origin) {
    if (!model_->FilledFrom(origin)) return false;
    newIndex_ = -1;
    ShowFromStart();
    return true;
}

} // namespace forms
