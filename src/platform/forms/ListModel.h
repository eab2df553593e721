#pragma once
// The items of a combo or list box: text and a 32-bit item data each. The items a query fills are read
// a page at a time, as the view scrolls to them or the program asks for them (a list of 100,000 titles
// costs its first page when it is filled); the items the program adds one by one go at their sorted
// place by the engine's text comparison, or at the end. The prefix search follows the window system's
// start-and-wrap rule; over a query ordered by its text it asks the query for the few rows that can
// match rather than reading every row before them.

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <vector>

namespace jet {
class JetError;
class Recordset;
} // namespace jet

namespace forms {

class ListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The rows of a query from `first` on, at most `count` of them, in the query's order. A record set
    // that is not open (the file was closed) ends the list where it is, with nothing to report.
    using PageReader = std::function<jet::Recordset(int first, int count)>;
    // The rows of the same query, in its order, whose text is above `low` (or equal to it when
    // lowIncluded) and below `below`, by the engine's text comparison (the bounds bound as parameters, so
    // that an index can answer).
    using RangeReader =
        std::function<jet::Recordset(const QString& low, bool lowIncluded, const QString& below)>;

    // What a fill reads.
    struct Source {
        PageReader pages;
        QString textField;
        QString dataField; // empty: no item data
        // Names what the rows are (the query on the data as they are now), for FilledFrom.
        QByteArray origin;
        // Given only for a query ordered by its text field: the prefix search then asks it for the rows
        // not read yet, instead of reading them all.
        RangeReader range;
        // A page after the first could not be read: the list keeps what it has and ends there.
        std::function<void(const jet::JetError&)> failed;
        // Instead of pages of a query: `rows` rows read where they are (a data control's record set), a
        // page at a time as well; every row is an item, whatever its text, and has no item data.
        std::function<QString(int row)> textAt;
        int rows = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    // The rows read so far; the views fetch more as they reach the end.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

    // Replaces the items by the rows of a query whose text field is neither Null nor empty, the data
    // field's value as their item data when one is named (or by the rows given by position). The first page
    // is read at once: a field the rows lack, or a query that cannot be opened, is a JetError here. A
    // sorted list whose query comes in another order is sorted once read.
    void Fill(Source source);
    // Whether the items are those of the last fill, named `origin` there, and nothing changed them since.
    bool FilledFrom(const QByteArray& origin) const { return !origin.isEmpty() && origin == origin_; }
    // Adds an item: at `index` when given (>= 0), else at its sorted place (after equal items) when
    // sorted, else at the end. Returns its index.
    int Add(const QString& text, int index = -1);
    void Remove(int index);
    void Clear();
    // Whether the item at index exists, reading pages of the query as far as needed.
    bool Has(int index) const;
    // Every item, counted exactly (the rest of a query is read for it).
    int Count() const;
    QString Text(int index) const; // "" out of range
    qint32 Data(int index) const;  // 0 out of range
    void SetData(int index, qint32 value);

    // The first item from startIndex + 1 on, wrapping round to the beginning, whose text begins with the
    // prefix (case ignored, accents not); startIndex -1 searches from the first item. -1: none, or an
    // empty prefix.
    int FindPrefix(const QString& prefix, int startIndex = -1) const;
    // The text of the item FindPrefix finds, without reading the rows before it when the query can be
    // asked for a range of texts. Empty: none.
    QString FindPrefixText(const QString& prefix, int startIndex = -1) const;
    // The first item equal to the text (case ignored), or -1.
    int FindExact(const QString& text) const;

private:
    struct Item {
        QString text;
        qint32 data = 0;
    };
    bool Reading() const { return pages_ || textAt_; }
    void ReadAll() const;
    static bool BeginsWith(const QString& text, const QString& prefix);
    // Where a search from after startIndex begins (see FindPrefix); -1 when it finds nothing at all.
    int SearchStart(const QString& prefix, int startIndex) const;
    // The first of the items before `end` that begins with the prefix, or -1.
    int FindBefore(const QString& prefix, int end) const;
    // The first row not read yet whose text begins with the prefix, asked of the range reader.
    QString FindInRest(const QString& prefix) const;
    void Failed(const jet::JetError& e) const;
    // Reads the query's next page (all of it when the page shows a sorted list out of order); false once
    // it is read to its end.
    bool ReadPage(jet::Recordset* given = nullptr);
    bool ReadOnePage(jet::Recordset* given = nullptr);
    void SortItems();

    std::vector<Item> items_;
    bool sorted_ = false;

    // The query still being read.
    PageReader pages_;
    std::function<QString(int row)> textAt_;
    int rows_ = 0;
    RangeReader range_;
    std::function<void(const jet::JetError&)> failed_;
    int textField_ = -1, dataField_ = -1;
    int read_ = 0;     // rows of the query read, the skipped ones too
    int pageRows_ = 0; // the size of the next page: each is twice the last, so reading all is linear
    bool inOrder_ = true;
    QByteArray origin_;
};

} // namespace forms
