#pragma once
// A data-bound grid: a QTableView over a record set, with the surface the program's list windows are
// written against. Rows are read from the record set only as they are shown (a keyset reads its values in
// pages), so a list of 100,000 rows opens at once; they are read in place, never moving the record set nor
// abandoning an edit the program has pending on it. The grid's current row is the record set's current row:
// a row the user makes current moves the record set there, and after the program moves the record set
// (a Find, a requery) Rebind shows its current row.
//
// Events (signals; handlers run at once, so a reference argument can answer back):
// - HeadClick(column): the user clicked a column's header.
// - DblClick(): the user double-clicked a cell, or pressed Enter on a row (not while editing a cell); its
//   row is current by then.
// - BeforeDelete(cancel), AfterDelete(): the user deletes the selected row (a click on its record selector,
//   then the Delete key); setting cancel keeps it.
// - BeforeColUpdate(column, value, cancel), AfterColUpdate(column): a cell the user edited is about to be
//   written through the record set, or was written. An empty text is written as Null; a handler may
//   replace the value to be written.
// - BeforeUpdate(cancel): a row is about to be stored, with the record set in its edit or addition (the
//   handler reads and sets its fields there); setting cancel stores nothing and keeps the row.
// - AfterInsert(): the new-row line was stored as a new record.
// - ButtonClick(column): the user pressed the cell button of a column that has one (a click on the arrow
//   of the current cell, or F4 / Alt+Down).
// - KeyDown(keyCode, shift): a key reached the grid while no cell is edited; setting the code to 0 consumes
// it.
// - Error(description, handled): writing a cell or deleting a row failed; unless a handler sets handled,
//   the grid shows the description in a message box. The record set is left as it was, and the refused
//   cell is edited again with the text the user typed.
//
// With AllowAddNew the grid ends with a new-row line: what is typed there is held by the grid (not in the
// record set) until the user leaves the row or the program calls StorePendingRow; the row is then added
// with its writable fields, after BeforeUpdate. A refused row stays on the line, unsaved.

#include "platform/jet/jet.h"

#include <QTableView>

#include <map>
#include <vector>

namespace forms {

class RecordsetModel;

struct GridColumn {
    QString caption;
    QString field; // the record set's field shown in the column
    int widthTwips = 1440;
    // The user may edit the column's cells, where the record set can write the field.
    bool writable = true;
    // The current cell shows a drop-down button (ButtonClick).
    bool button = false;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void SetColumns(const std::vector<GridColumn>& columns);
    int ColumnCount() const { return int(columns_.size()); }
    const GridColumn& Column(int index) const { return columns_.at(size_t(index)); }
    void SetColumnWritable(int index, bool writable);

    // Binds the grid to a record set, the rows read afresh; for a new record source.
    void SetRecordset(const jet::Recordset& rs);
    // The bound record set was requeried, changed or moved by the program: the rows are read afresh and its
    // current row is shown.
    void Rebind();
    jet::Recordset& Recordset() { return rs_; }
    // Lets go of the record set and shows no rows (the window is closing).
    void Release();

    // The header's arrow on the column the rows are sorted by; -1: none. A header click leaves it where
    // it is: only this call moves it.
    void ShowSortIndicator(int column, bool ascending);

    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool allow) { allowDelete_ = allow; }
    bool AllowUpdate() const { return allowUpdate_; }
    void SetAllowUpdate(bool allow) { allowUpdate_ = allow; }
    bool AllowAddNew() const { return allowAddNew_; }
    void SetAllowAddNew(bool allow);

    // The new-row line: whether a row is it, whether something was typed there, storing and dropping it.
    bool IsNewRow(int row) const;
    bool HasPendingRow() const { return !pending_.empty(); }
    // Whether the current row was changed since it became current: something typed on the new-row line,
    // or a cell of a stored row written (each cell is stored as it is left, the row counts as edited until
    // another row is made current or the rows are read afresh).
    bool EditInProgress() const;
    // Adds the typed row (BeforeUpdate first); true when there was nothing to store or it was stored.
    bool StorePendingRow();
    void CancelPendingRow();
    // A value shown on the new-row line for a field, writable or not (a read-only column shows it until the
    // row is stored and read back).
    void SetNewRowValue(const QString& field, const QVariant& value);
    QVariant NewRowValue(const QString& field) const;
    // Writes a value into the current row's cell as if the user had typed it (BeforeColUpdate, the write,
    // AfterColUpdate); false when it was refused or cancelled.
    bool SetCellValue(int column, const QVariant& value);
    // The column index of a field, -1 when no column shows it.
    int ColumnOfField(const QString& field) const;

    // Rows of the record set, counted exactly (the new-row line aside).
    int RowCount() const;
    // The current row, -1 when there is none.
    int Row() const;
    void SetRow(int row);

    // Geometry in twips, as the windows were designed; positions are relative to the grid's cells.
    int RowHeight() const;
    void SetRowHeight(int twips);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int twips);
    int ColumnLeft(int column) const;
    // The top of a row on screen, -1 when it is scrolled out of sight.
    int RowTop(int row) const;
    int VisibleRows() const;

signals:
    void HeadClick(int column);
    void DblClick();
    void BeforeDelete(bool& cancel);
    void AfterDelete();
    void BeforeColUpdate(int column, QVariant& value, bool& cancel);
    void AfterColUpdate(int column);
    void BeforeUpdate(bool& cancel);
    void AfterInsert();
    void ButtonClick(int column);
    void KeyDown(int& keyCode, int shift);
    void Error(const QString& description, bool& handled);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class RecordsetModel;
    friend class GridDelegate;
    // The model's write of an edited cell; false leaves the cell as it was.
    bool WriteCell(int row, int column, const QVariant& value);
    bool CanEdit(int column) const;
    void DeleteSelectedRow();
    void SelectRow(int row);
    void ShowCurrentRow(int column);
    void ApplyWidths();
    void Report(const jet::JetError& e);
    void RefuseCell(int row, int column, const QVariant& typed);
    bool OnButton(const QModelIndex& index, const QPoint& pos) const;
    void RepaintRow(int row);

    RecordsetModel* model_;
    std::vector<GridColumn> columns_;
    jet::Recordset rs_;
    bool allowDelete_ = true;
    bool allowUpdate_ = true;
    bool allowAddNew_ = false;
    std::map<int, QVariant> pending_; // the new-row line's values, by field
    QPersistentModelIndex refused_;   // a cell whose typed text the field refused, edited again
    QString refusedText_;
    bool following_ = false; // the grid is showing the record set's row: no move back
    int editedRow_ = -1;     // the stored row whose cells were written since it became current
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool applyingWidths_ = false;
};

} // namespace forms
