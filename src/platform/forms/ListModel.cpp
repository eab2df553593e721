#include "platform/forms/ListModel.h"

#include "platform/jet/jet.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace forms {

namespace {

// The first page fills what a list shows when it opens (a drop-down shows ten), and no more: a list of few
// distinct values (the years) reads its whole index to learn it has no more than a page asked for. Each
// further page doubles.
constexpr int FirstPageRows = 32;
constexpr int MaxPageRows = 16384;

int FieldIndex(jet::Recordset& rs, const QString& name) {
    const int i = rs.ColumnIndex(name);
    if (i < 0) rs.Fields(name); // raises the engine's "item not found"
    return i;
}

bool Before(const QString& a, const QString& b) {
    return jet::CompareText(a, b) < 0;
}

} // namespace

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(items_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(items_.size())) return {};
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

bool ListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && Reading();
}

void ListModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) ReadPage();
}

void ListModel::SetSorted(bool sorted) {
    if (sorted != sorted_) origin_.clear();
    sorted_ = sorted;
}

void ListModel::Fill(Source source) {
    Clear();
    read_ = 0;
    pageRows_ = FirstPageRows;
    inOrder_ = true;
    origin_ = source.origin;
    failed_ = std::move(source.failed);
    if (source.textAt) {
        textAt_ = std::move(source.textAt);
        rows_ = source.rows;
        ReadPage();
        return;
    }
    jet::Recordset first = source.pages(0, FirstPageRows);
    textField_ = FieldIndex(first, source.textField);
    dataField_ = source.dataField.isEmpty() ? -1 : FieldIndex(first, source.dataField);
    pages_ = std::move(source.pages);
    range_ = std::move(source.range);
    // A list that opens with an item (when it has one), so that the views never see a first item arrive late.
    bool more = ReadPage(&first);
    while (items_.empty() && more)
        more = ReadPage();
}

bool ListModel::ReadPage(jet::Recordset* given) {
    bool more = ReadOnePage(given);
    // A sorted list keeps its own order whatever the query's: once all of it is read.
    if (!inOrder_) {
        while (more)
            more = ReadOnePage();
        SortItems();
    }
    return more;
}

bool ListModel::ReadOnePage(jet::Recordset* given) {
    if (!Reading()) return false;
    std::vector<Item> page;
    int rows = 0;
    std::optional<jet::JetError> failure;
    try {
        if (textAt_) {
            for (const int end = std::min(read_ + pageRows_, rows_); read_ + rows < end; ++rows)
                page.push_back({textAt_(read_ + rows), 0});
        } else {
            jet::Recordset rs = given ? *given : pages_(read_, pageRows_);
            for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext(), ++rows) {
                const QVariant text = rs.Value(textField_);
                if (text.isNull()) continue;
                QString t = text.toString();
                if (t.isEmpty()) continue;
                page.push_back({std::move(t), dataField_ >= 0 ? rs.Value(dataField_).toInt() : 0});
            }
        }
    } catch (const jet::JetError& e) {
        failure = e;
    }
    const bool more = !failure && (textAt_ ? read_ + rows < rows_ : rows == pageRows_);
    read_ += rows;
    pageRows_ = std::min(pageRows_ * 2, MaxPageRows);
    if (!more) {
        pages_ = nullptr;
        textAt_ = nullptr;
    }
    if (sorted_ && inOrder_) {
        const QString* last = items_.empty() ? nullptr : &items_.back().text;
        for (const Item& item : page) {
            if (last && Before(item.text, *last)) inOrder_ = false;
            last = &item.text;
        }
    }
    if (!page.empty()) {
        const int at = int(items_.size());
        beginInsertRows({}, at, at + int(page.size()) - 1);
        items_.insert(items_.end(), std::make_move_iterator(page.begin()),
                      std::make_move_iterator(page.end()));
        endInsertRows();
    }
    // The list ends where the query failed, as a filling that stops where it was, with the rows read.
    if (failure) Failed(*failure);
    return more;
}

void ListModel::SortItems() {
    inOrder_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(items_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return Before(items_[size_t(a)].text, items_[size_t(b)].text); });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    std::vector<int> newRow(items_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRow[size_t(order[i])] = int(i);
        sorted.push_back(std::move(items_[size_t(order[i])]));
    }
    items_ = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after << index(newRow[size_t(i.row())], 0);
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool ListModel::Has(int index) const {
    auto* self = const_cast<ListModel*>(this);
    while (index >= int(items_.size()) && self->ReadPage()) {
    }
    return index >= 0 && index < int(items_.size());
}

void ListModel::ReadAll() const {
    Has(std::numeric_limits<int>::max());
}

int ListModel::Add(const QString& text, int index) {
    ReadAll();
    int row = index;
    if (row < 0 || row > int(items_.size())) {
        // After the items that compare equal, so that equal texts keep the order they came in.
        row = sorted_
                  ? int(std::upper_bound(items_.begin(), items_.end(), text,
                                         [](const QString& t, const Item& i) { return Before(t, i.text); }) -
                        items_.begin())
                  : int(items_.size());
    }
    origin_.clear();
    beginInsertRows({}, row, row);
    items_.insert(items_.begin() + row, Item{text, 0});
    endInsertRows();
    return row;
}

void ListModel::Remove(int index) {
    if (!Has(index)) return;
    origin_.clear();
    beginRemoveRows({}, index, index);
    items_.erase(items_.begin() + index);
    endRemoveRows();
}

void ListModel::Clear() {
    beginResetModel();
    items_.clear();
    pages_ = nullptr;
    textAt_ = nullptr;
    range_ = nullptr;
    failed_ = nullptr;
    origin_.clear();
    endResetModel();
}

int ListModel::Count() const {
    ReadAll();
    return int(items_.size());
}

QString ListModel::Text(int index) const {
    return Has(index) ? items_[size_t(index)].text : QString();
}

qint32 ListModel::Data(int index) const {
    return Has(index) ? items_[size_t(index)].data : 0;
}

void ListModel::SetData(int index, qint32 value) {
    if (!Has(index)) return;
    origin_.clear();
    items_[size_t(index)].data = value;
}

bool ListModel::BeginsWith(const QString& text, const QString& prefix) {
    return text.size() >= prefix.size() && jet::CompareText(text.left(prefix.size()), prefix) == 0;
}

int ListModel::SearchStart(const QString& prefix, int startIndex) const {
    if (prefix.isEmpty() || !Has(0)) return -1;
    return startIndex < -1 || !Has(startIndex) ? 0 : startIndex + 1;
}

int ListModel::FindBefore(const QString& prefix, int end) const {
    for (int i = 0; i < end && i < int(items_.size()); ++i)
        if (BeginsWith(items_[size_t(i)].text, prefix)) return i;
    return -1;
}

int ListModel::FindPrefix(const QString& prefix, int startIndex) const {
    // From startIndex + 1 to the end, reading on as far as needed; then round from the beginning.
    const int from = SearchStart(prefix, startIndex);
    if (from < 0) return -1;
    for (int i = from; Has(i); ++i)
        if (BeginsWith(items_[size_t(i)].text, prefix)) return i;
    return FindBefore(prefix, from);
}

QString ListModel::FindPrefixText(const QString& prefix, int startIndex) const {
    const int from = SearchStart(prefix, startIndex);
    if (from < 0) return {};
    if (!range_ || !pages_) {
        const int i = FindPrefix(prefix, startIndex);
        return i < 0 ? QString() : items_[size_t(i)].text;
    }
    // The same order of search, the rows not read yet asked of the query.
    for (int i = from; i < int(items_.size()); ++i)
        if (BeginsWith(items_[size_t(i)].text, prefix)) return items_[size_t(i)].text;
    const QString rest = FindInRest(prefix);
    if (!rest.isEmpty()) return rest;
    const int i = FindBefore(prefix, from);
    return i < 0 ? QString() : items_[size_t(i)].text;
}

// The texts that begin with the prefix, accents and all, are among those whose first characters equal
// the prefix's at the primary level; in the collation's order those lie together, from the prefix itself
// up to the prefix followed by U+FFFF, which sorts after every character. The query is asked for that
// range beyond the rows read (the list is in its text's order), and the prefix rule picks among them.
QString ListModel::FindInRest(const QString& prefix) const {
    // One lower bound, the tighter one, so that the index starts there: the prefix, or the last row read.
    const bool afterRead = !items_.empty() && jet::CompareText(items_.back().text, prefix) >= 0;
    try {
        jet::Recordset rs = afterRead ? range_(items_.back().text, false, prefix + QChar(0xFFFF))
                                      : range_(prefix, true, prefix + QChar(0xFFFF));
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            const QString t = rs.Value(textField_).toString();
            if (BeginsWith(t, prefix)) return t;
        }
    } catch (const jet::JetError& e) {
        Failed(e);
    }
    return {};
}

void ListModel::Failed(const jet::JetError& e) const {
    auto* self = const_cast<ListModel*>(this);
    self->origin_.clear();
    if (failed_) failed_(e);
}

int ListModel::FindExact(const QString& text) const {
    for (int i = 0; Has(i); ++i)
        if (jet::CompareText(items_[size_t(i)].text, text) == 0) return i;
    return -1;
}

} // namespace forms
