/*
 * A list model of text items, each with a 32-bit value, served to views under the display, edit
 * and user roles. Insertion goes at a given row, at the sorted place found with jet::CompareText,
 * or at the end. Every change is wrapped in the model's begin and end calls so that attached views
 * stay in step. Text and Data return empty values for rows out of range.
 */
#include "platform/forms/ItemList.h"

#include "platform/jet/jet.h"

#include <algorithm>

namespace forms {

int ItemList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant ItemList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    const Item& item = items_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.text;
    case Qt::UserRole:
        return item.data;
    default:
        return {};
    }
}

int ItemList::Add(const QString& text, int index) {
    int row = index;
    // Any index below 0 or past Count counts as not given.
    if (row < 0 || row > Count()) {
        if (sorted_) {
            // After the items that compare equal, so that equal texts keep the order they came in.
            auto it =
                std::upper_bound(items_.begin(), items_.end(), text, [](const QString& t, const Item& i) {
                    // upper_bound returns the first item ordered strictly after the text: adding
                    // "b" to a, b, c gives row 2, after the existing b.
                    return jet::CompareText(t, i.text) < 0;
                });
            row = int(it - items_.begin());
        } else {
            row = Count();
        }
    }
    beginInsertRows({}, row, row);
    items_.insert(items_.begin() + row, Item{text, 0});
    endInsertRows();
    return row;
}

void ItemList::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    beginRemoveRows({}, index, index);
    items_.erase(items_.begin() + index);
    endRemoveRows();
}

void ItemList::Clear() {
    beginResetModel();
    items_.clear();
    endResetModel();
}

QString ItemList::Text(int index) const {
    return index >= 0 && index < Count() ? items_[size_t(index)].text : QString();
}

qint32 ItemList::Data(int index) const {
    return index >= 0 && index < Count() ? items_[size_t(index)].data : 0;
}

void ItemList::SetData(int index, qint32 value) {
    if (index >= 0 && index < Count()) items_[size_t(index)].data = value;
}

int ItemList::FindPrefix(const QString& prefix, int startIndex) const {
    const int n = Count();
    if (prefix.isEmpty() || n == 0) return -1;
    // Any startIndex out of range is treated as -1, so the search starts with the first item.
    if (startIndex < -1 || startIndex >= n) startIndex = -1;
    for (int step = 1; step <= n; ++step) {
        // With n = 5 and startIndex 3, rows 4, 0, 1, 2 and 3 are tried in that order, so the start
        // item itself comes last.
        const int i = (startIndex + step) % n;
        const QString& t = items_[size_t(i)].text;
        // The length is checked first, so left() never compares a text shorter than the prefix.
        if (t.size() >= prefix.size() && jet::CompareText(t.left(prefix.size()), prefix) == 0) return i;
    }
    return -1;
}

int ItemList::FindExact(const QString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (jet::CompareText(items_[size_t(i)].text, text) == 0) return i;
    return -1;
}

} // namespace forms
