#pragma once
// The items of a combo or list box as the program's handlers address them, one surface for both: items
// with item data, sorted insertion, the prefix search, and the filling from a query a page at a time.

#include "platform/forms/ListModel.h"

namespace forms {

class Items {
public:
    bool Sorted() const { return model_->Sorted(); }
    void SetSorted(bool sorted) { model_->SetSorted(sorted); }

    // Adds an item (at its sorted place when Sorted and no index is given); NewIndex tells where.
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    // Empties the list (a combo box: its text too).
    virtual void Clear();
    // Replaces the items by a query's rows, read as they are needed (ListModel::Fill).
    void FillItems(ListModel::Source source);
    // When the items are still those of the fill named `origin` (ListModel::FilledFrom), shows them as
    // that fill did, nothing selected and from the first (a combo box: its text empty), and answers
    // true: the same rows need not be read again.
    bool KeepFill(const QByteArray& origin);

    // Every item, counted exactly.
    int ListCount() const { return model_->Count(); }
    QString List(int index) const { return model_->Text(index); }
    qint32 ItemData(int index) const { return model_->Data(index); }
    void SetItemData(int index, qint32 value) { model_->SetData(index, value); }
    int NewIndex() const { return newIndex_; }
    // See ListModel::FindPrefix.
    int FindString(const QString& prefix, int startIndex = -1) const {
        return model_->FindPrefix(prefix, startIndex);
    }
    // The text of the item FindString finds ("" for none), asking the query rather than reading up to it.
    QString FindStringText(const QString& prefix, int startIndex = -1) const {
        return model_->FindPrefixText(prefix, startIndex);
    }
    ListModel& ItemModel() const { return *model_; }

protected:
    explicit Items(ListModel* model) : model_(model) {}
    virtual ~Items() = default;
    // Around every change the program makes to the items (the box keeps its selection and text).
    virtual void BeginItemsChange() {}
    virtual void EndItemsChange() {}
    // Nothing selected, the first items in view: what the box shows right after a fill.
    virtual void ShowFromStart() = 0;

private:
    ListModel* model_;
    int newIndex_ = -1;
};

} // namespace forms
