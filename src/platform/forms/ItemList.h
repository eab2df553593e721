#pragma once
// The items of a combo or list box: text and a 32-bit item data each, sorted insertion by the engine's
// text comparison, and the prefix search with the window system's start-and-wrap rule.

#include <QAbstractListModel>
#include <QString>

#include <vector>

namespace forms {

class ItemList : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

    // Adds an item: at `index` when given (>= 0), else at its sorted place (after equal items) when
    // sorted, else at the end. Returns its index.
    int Add(const QString& text, int index = -1);
    void Remove(int index);
    void Clear();
    int Count() const { return int(items_.size()); }
    QString Text(int index) const; // "" out of range
    qint32 Data(int index) const;  // 0 out of range
    void SetData(int index, qint32 value);

    // The first item from startIndex + 1 on, wrapping round to the beginning, whose text begins with the
    // prefix (case ignored, accents not); startIndex -1 searches from the first item. -1: none, or an
    // empty prefix.
    int FindPrefix(const QString& prefix, int startIndex = -1) const;
    // The first item equal to the text (case ignored), or -1.
    int FindExact(const QString& text) const;

private:
    struct Item {
        QString text;
        qint32 data = 0;
    };
    std::vector<Item> items_;
    bool sorted_ = false;
};

} // namespace forms
