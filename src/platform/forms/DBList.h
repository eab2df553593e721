#pragma once
// Lists over a data control's rows: DBList shows one column of every row of the record set, DBCombo is a
// drop-down picker that shows one column and yields another. Both fill again whenever the data control
// opens or re-runs its record set, in the record set's order, reading its rows as the list reaches them,
// and tell which row an item stands for by its bookmark, so that the program can position the record set
// on the chosen item.

#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"

#include <QByteArray>
#include <QPointer>
#include <QVariant>

namespace forms {

class DataControl;

// The rows behind the items of a list: the data control's record set, read where its rows are (without
// moving it) as the list reaches them; the item at index i is the row at position i.
class DataRows {
public:
    QPointer<DataControl> source;
    QString listField;
    QString boundColumn;

    // Fills the list with every row's shown text; rows whose shown field is Null are listed as "".
    void Fill(Items& list) const;
    // The bookmark of the row at the position, taken with the record set put back on the row it was on;
    // empty when there is no such row.
    QByteArray BookmarkAt(int row) const;
    // The bound column of the row at the position; Null when there is no such row.
    QVariant BoundAt(int row) const;
    // The position of the first row whose bound column holds the value; -1 for Null or no such row.
    int FindBound(const QVariant& value) const;

private:
    jet::Recordset* OpenRecordset() const;
    int BoundColumn(const jet::Recordset* rs) const;
};

class DBList : public ListBox {
    Q_OBJECT
public:
    explicit DBList(QWidget* parent = nullptr);

    void SetRowSource(DataControl* source, const QString& listField);
    // Fills the list from the data control's record set now (it also does on every Refreshed).
    void ReFill();
    // The bookmark of the selected item's row; empty when nothing is selected.
    QByteArray SelectedItem() const;

private:
    DataRows rows_;
};

class DBCombo : public ComboBox {
    Q_OBJECT
public:
    explicit DBCombo(QWidget* parent = nullptr);

    // Shows listField of each row; BoundText is the selected row's boundColumn.
    void SetRowSource(DataControl* source, const QString& listField, const QString& boundColumn);
    void ReFill();
    QByteArray SelectedItem() const;
    // The bound column of the selected row (Null when nothing is selected); setting it selects the first
    // row whose bound column equals the value (none when no row does).
    QVariant BoundText() const;
    void SetBoundText(const QVariant& value);

private:
    DataRows rows_;
};

} // namespace forms
