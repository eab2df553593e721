/*
 * Shows a record set in a QTableView through two helpers: RecordsetModel reads each shown cell by
 * position with ValueAt, and GridDelegate paints the current cell's drop-down button and refills a
 * refused editor. DBGrid keeps the view's current row and the record set's absolute position in
 * step. currentChanged moves the record set when the user moves, ShowCurrentRow moves the view
 * after the program does, and following_ stops each move from echoing back. Cell edits pass
 * through WriteCell, which raises BeforeColUpdate, BeforeUpdate and AfterColUpdate around an
 * EditScope. Cells typed on the new-row line collect in pending_ until StorePendingRow adds them
 * in a single AddNew.
 */
#include "platform/forms/DBGrid.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/jet/guards.h"
#include "platform/shell/Ui.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QtGlobal>

namespace forms {

namespace {

// A failure the grid rides over (the view must go on painting): left in the log, not shown.
void LogSwallowed(const char* what, const jet::JetError& e) {
    qWarning("DBGrid: %s: %s", what, qUtf8Printable(e.Description()));
}

// Dates become dd/MM/yyyy text, so that display and the comparison in WriteCell use one form. Any
// other value is its toString, which gives an empty string for a Null QVariant.
QString AsText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
    return v.toString();
}

} // namespace

// The rows of the grid's record set, read when the view asks for them.
class RecordsetModel : public QAbstractTableModel {
public:
    explicit RecordsetModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    // Rebuilds the cached column-to-field map and row count, which Field and rowCount read. It
    // must run after columns_, rs_ or allowAddNew_ change. A column whose field the record set
    // lacks maps to -1 and shows empty, as does every column while no record set is open. A count
    // that throws is logged and leaves zero rows rather than aborting the reset.
    void Reset() {
        beginResetModel();
        jet::Recordset& rs = grid_->rs_;
        fields_.clear();
        for (const GridColumn& c : grid_->columns_)
            fields_.push_back(rs.IsOpen() ? rs.ColumnIndex(c.field) : -1);
        rows_ = 0;
        if (rs.IsOpen()) {
            try {
                rows_ = rs.RecordCount();
            } catch (const jet::JetError& e) {
                LogSwallowed("counting the rows", e);
            }
        }
        endResetModel();
    }

    // Called after the record set has deleted the row, so the view drops only that line instead of
    // being reset.
    void RowRemoved(int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    }

    // A column out of range maps to -1, which Read answers with an empty value.
    int Field(int column) const {
        return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : -1;
    }

    int Rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override {
        // With AllowAddNew, one row past the records is the new-row line: 10 records give 11 rows,
        // and row 10 is read from pending_.
        return parent.isValid() ? 0 : rows_ + (grid_->allowAddNew_ ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(fields_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        const QVariant v =
            index.row() >= rows_ ? Pending(Field(index.column())) : Read(index.row(), Field(index.column()));
        // The edit role is always text, so the line editor opens on a string. Dates go out as text
        // for display too, matching what the editor gets.
        if (role == Qt::EditRole || v.typeId() == QMetaType::QDate) return AsText(v);
        return v;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < int(grid_->columns_.size()))
            return grid_->columns_[size_t(section)].caption;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Editability is decided per column by CanEdit, so stored rows and the new-row line follow
        // the same rules.
        if (index.isValid() && grid_->CanEdit(index.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole || !grid_->WriteCell(index.row(), index.column(), value))
            return false;
        // The whole row is announced as changed, because a BeforeUpdate handler may set other
        // fields of the row. A false return leaves the cell showing what it held.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }

    // Pending values are keyed by the record set's field index, not by grid column.
    QVariant Pending(int field) const {
        const auto it = grid_->pending_.find(field);
        return it == grid_->pending_.end() ? QVariant() : it->second;
    }

    QVariant Read(int row, int field) const {
        jet::Recordset& rs = grid_->rs_;
        // A negative field or a closed record set gives an empty value, which shows as a blank
        // cell.
        if (field < 0 || !rs.IsOpen()) return {};
        try {
            // Read in place: a repaint neither moves the program's current row nor abandons its edit.
            return rs.ValueAt(row, field);
        } catch (const jet::JetError& e) {
            LogSwallowed("reading a row", e);
            return {}; // a row deleted elsewhere shows empty
        }
    }

private:
    DBGrid* grid_;
    std::vector<int> fields_;
    int rows_ = 0;
};

// Draws the drop-down button of the current cell in a column that has one, and puts a refused text back
// into the editor opened again on its cell.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        // The button is drawn only over the current cell, and after the normal cell painting so
        // that it lies on top.
        if (index != grid_->currentIndex() || index.column() >= grid_->ColumnCount() ||
            !grid_->Column(index.column()).button)
            return;
        QStyleOptionButton arrow;
        arrow.rect = ButtonRect(option.rect);
        arrow.state = QStyle::State_Enabled | QStyle::State_Raised;
        grid_->style()->drawControl(QStyle::CE_PushButtonBevel, &arrow, painter, grid_);
        // Insets the arrow 3 pixels on each side inside the bevel.
        arrow.rect.adjust(3, 3, -3, -3);
        grid_->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, grid_);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        // When the editor reopens on the cell RefuseCell marked, it gets the refused text instead
        // of the stored value. refused_ is then cleared, so later edits of that cell start from
        // the record set again.
        if (line && grid_->refused_.isValid() && index == grid_->refused_) {
            line->setText(grid_->refusedText_);
            grid_->refused_ = QPersistentModelIndex();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    static QRect ButtonRect(const QRect& cell) {
        // A square as tall as the cell, unless the cell is narrower. An 80x20 cell spanning x
        // 0..79 gives a button from x 60 to 79; OnButton tests clicks against the same rectangle.
        const int w = std::min(cell.height(), cell.width());
        return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
    }

private:
    DBGrid* grid_;
};

// The model and the delegate are parented to the grid, so Qt's object tree deletes them with it.
DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // A double click opens the row in the program's lists; typing or F2 edits a cell.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setWordWrap(false);
    // Fixed row heights: the view never measures the rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(FromTwips(270));
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    // The header flips its arrow onto the clicked section by itself; the arrow tells the rows' order, set by
    // the handler.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        ShowSortIndicator(sortColumn_, sortAscending_);
        // HeadClick is raised after the arrow is put back, so a handler that re-sorts and calls
        // ShowSortIndicator has the last word.
        emit HeadClick(column);
    });
    // Widths the user drags stay when the grid is bound again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // ApplyWidths itself raises sectionResized. The flag keeps those widths, which may have
        // been widened to fit a caption, from being saved as the user's own.
        if (!applyingWidths_ && column < int(columns_.size()))
            columns_[size_t(column)].widthTwips = ToTwips(size);
    });
    // A click on a row header selects the whole row, and only a fully selected row can be deleted
    // with the Delete key.
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { SelectRow(row); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The new-row line holds no record, so it never raises DblClick.
        if (index.isValid() && !IsNewRow(index.row())) emit DblClick();
    });
}

DBGrid::~DBGrid() = default;

void DBGrid::SetColumns(const std::vector<GridColumn>& columns) {
    columns_ = columns;
    // The reset comes first, so the view already has the new columns when their widths are set.
    model_->Reset();
    ApplyWidths();
}

void DBGrid::SetColumnWritable(int index, bool writable) {
    // at() throws std::out_of_range for a bad index. The change takes effect the next time the
    // view asks for the cell's flags.
    columns_.at(size_t(index)).writable = writable;
}

void DBGrid::SetRecordset(const jet::Recordset& rs) {
    rs_ = rs;
    // Pending values are keyed by the old record set's field indexes, so they are dropped.
    pending_.clear();
    Rebind();
}

void DBGrid::Release() {
    // After the reset, every column maps to -1 and there are zero record rows, so nothing reads
    // the released record set.
    rs_ = {};
    model_->Reset();
}

void DBGrid::SetAllowAddNew(bool allow) {
    allowAddNew_ = allow;
    // Adding or removing the new-row line changes rowCount, so the rows are read afresh.
    pending_.clear();
    Rebind();
}

bool DBGrid::IsNewRow(int row) const {
    // The new-row line is the index just past the last record: row 10 when there are 10 records.
    return allowAddNew_ && row >= 0 && row == model_->Rows();
}

int DBGrid::ColumnOfField(const QString& field) const {
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[size_t(i)].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DBGrid::RepaintRow(int row) {
    // The range check includes the new-row line, because rowCount counts it.
    if (row >= 0 && row < model_->rowCount() && !columns_.empty())
        emit model_->dataChanged(model_->index(row, 0), model_->index(row, int(columns_.size()) - 1));
}

void DBGrid::SetNewRowValue(const QString& field, const QVariant& value) {
    // A field that no grid column shows can still be held here and is written by StorePendingRow.
    // An unknown field, or a closed record set, leaves everything as it was.
    const int f = rs_.IsOpen() ? rs_.ColumnIndex(field) : -1;
    if (f < 0) return;
    pending_[f] = value;
    RepaintRow(model_->Rows());
}

QVariant DBGrid::NewRowValue(const QString& field) const {
    const int f = rs_.IsOpen() ? rs_.ColumnIndex(field) : -1;
    return f < 0 ? QVariant() : model_->Pending(f);
}

void DBGrid::CancelPendingRow() {
    pending_.clear();
    RepaintRow(model_->Rows());
}

bool DBGrid::StorePendingRow() {
    if (pending_.empty() || !rs_.IsOpen()) return true;
    // An open editor is committed first, so its text reaches pending_ before the row is written.
    if (state() == EditingState) commitData(indexWidget(currentIndex()));
    try {
        jet::EditScope novo(rs_, jet::EditScope::AddNew);
        for (const auto& [field, value] : pending_)
            if (rs_.Columns()[size_t(field)].writable && !value.isNull()) rs_.Fields(field).SetValue(value);
        bool cancel = false;
        // BeforeUpdate runs inside the addition after the fields are set, so a handler can read
        // and change them. A cancel returns before Commit and keeps pending_.
        emit BeforeUpdate(cancel);
        if (cancel) return false;
        novo.Commit();
        // Puts the record set on the added record, so the Rebind below shows that record as
        // current.
        rs_.SetBookmark(rs_.LastModified());
    } catch (const jet::JetError& e) {
        Report(e);
        return false;
    }
    // pending_ is cleared only after success, so a refused row keeps what was typed.
    pending_.clear();
    Rebind();
    emit AfterInsert();
    return true;
}

bool DBGrid::SetCellValue(int column, const QVariant& value) {
    // The current row is the target, written by the same WriteCell path as a user edit. The
    // repaint stands in for the dataChanged that setData would send.
    const int row = Row();
    if (row < 0 || column < 0 || column >= int(columns_.size())) return false;
    if (!WriteCell(row, column, value)) return false;
    RepaintRow(row);
    return true;
}

void DBGrid::Rebind() {
    // The current column is kept across the reset. editedRow_ is cleared because the rows are read
    // afresh.
    const int column = std::max(currentIndex().column(), 0);
    editedRow_ = -1;
    model_->Reset();
    ApplyWidths();
    ShowCurrentRow(column);
}

// A column is never narrower than its caption, with room for the sort indicator.
void DBGrid::ApplyWidths() {
    applyingWidths_ = true;
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const int room =
        style()->pixelMetric(QStyle::PM_HeaderMargin) * 4 + style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    for (int i = 0; i < int(columns_.size()); ++i) {
        const GridColumn& c = columns_[size_t(i)];
        setColumnWidth(i, std::max(FromTwips(c.widthTwips), metrics.horizontalAdvance(c.caption) + room));
    }
    applyingWidths_ = false;
}

void DBGrid::ShowSortIndicator(int column, bool ascending) {
    sortColumn_ = column;
    sortAscending_ = ascending;
    // A negative column hides the arrow.
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void DBGrid::ShowCurrentRow(int column) {
    // While following_ is set, currentChanged neither moves the record set back nor stores the
    // new-row line.
    following_ = true;
    const int pos = rs_.IsOpen() ? rs_.AbsolutePosition() : -1;
    if (pos >= 0 && pos < model_->rowCount() && column < int(columns_.size())) {
        setCurrentIndex(model_->index(pos, column));
        scrollTo(currentIndex());
    } else {
        // A closed record set, a position outside the rows, or a column past the last one clears
        // the selection and the current cell.
        selectionModel()->clear();
    }
    following_ = false;
}

int DBGrid::RowCount() const {
    return model_->Rows();
}

bool DBGrid::EditInProgress() const {
    const int row = Row();
    // On the new-row line, anything typed counts as an edit. On a stored row, only a write since
    // it became current counts.
    return row >= 0 && (IsNewRow(row) ? HasPendingRow() : row == editedRow_);
}

int DBGrid::Row() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DBGrid::SetRow(int row) {
    // The current column is kept, and the move goes through currentChanged, so the record set
    // follows.
    setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // editedRow_ survives only while the same row stays current.
    if (current.row() != editedRow_) editedRow_ = -1;
    // following_ means the move came from the record set itself, so nothing is moved back.
    if (following_ || !current.isValid() || !rs_.IsOpen()) return;
    // Leaving the new-row line stores what was typed there; a refused row keeps the line current.
    if (previous.isValid() && IsNewRow(previous.row()) && current.row() != previous.row() &&
        HasPendingRow()) {
        const int column = current.column();
        if (!StorePendingRow()) {
            // A refused row puts the current cell back on the new-row line. following_ is set so
            // that this handler does not try the store again.
            following_ = true;
            setCurrentIndex(model_->index(model_->Rows(), previous.column()));
            following_ = false;
            return;
        }
        // The stored row was read back in its place of the order; the row asked for keeps its index.
        if (current.row() < model_->Rows()) {
            following_ = true;
            setCurrentIndex(model_->index(current.row(), column));
            following_ = false;
        }
    }
    try {
        // The record set moves only when its position differs. A failure is logged, and the view
        // stays where the user put it.
        if (rs_.AbsolutePosition() != current.row()) rs_.SetAbsolutePosition(current.row());
    } catch (const jet::JetError& e) {
        LogSwallowed("following the current row", e);
    }
}

bool DBGrid::CanEdit(int column) const {
    // Edits are refused unless the grid allows updates, the column is in range and marked
    // writable, and a record set is open. The record set must also be updatable and write the
    // field, so a column whose field is missing (field -1) is never editable.
    if (!allowUpdate_ || column < 0 || column >= int(columns_.size()) || !columns_[size_t(column)].writable ||
        !rs_.IsOpen())
        return false;
    const int field = model_->Field(column);
    return field >= 0 && rs_.Updatable() && rs_.Columns()[size_t(field)].writable;
}

bool DBGrid::WriteCell(int row, int column, const QVariant& value) {
    const int field = model_->Field(column);
    if (!CanEdit(column)) return false;
    const bool newRow = IsNewRow(row);
    const QVariant before = newRow ? model_->Pending(field) : model_->Read(row, field);
    QVariant written = value;
    // Empty text is written as Null.
    if (written.typeId() == QMetaType::QString && written.toString().isEmpty()) written = QVariant();
    // Leaving a cell without changing it writes nothing.
    if (before.isNull() == written.isNull() && AsText(before) == AsText(written)) return true;
    // The new-row line never touches the record set. A BeforeColUpdate handler may replace written
    // before it is held in pending_.
    if (newRow) {
        bool cancel = false;
        emit BeforeColUpdate(column, written, cancel);
        if (cancel) return false;
        pending_[field] = written;
        emit AfterColUpdate(column);
        return true;
    }
    try {
        // The handlers of BeforeColUpdate read the row being written.
        rs_.SetAbsolutePosition(row);
    } catch (const jet::JetError& e) {
        Report(e);
        return false;
    }
    bool cancel = false;
    emit BeforeColUpdate(column, written, cancel);
    if (cancel) return false;
    try {
        // The record set is positioned again, in case a BeforeColUpdate handler moved it.
        rs_.SetAbsolutePosition(row);
        jet::EditScope edicao(rs_);
        rs_.Fields(field).SetValue(written);
        bool cancelRow = false;
        emit BeforeUpdate(cancelRow);
        // A cancel returns before Commit, and the cell is not marked edited.
        if (cancelRow) return false;
        edicao.Commit();
    } catch (const jet::JetError& e) {
        Report(e);
        // RefuseCell gets the value as typed, not the Null-converted one, so the user sees exactly
        // what they entered.
        RefuseCell(row, column, value);
        return false;
    }
    // Marks the row as edited for EditInProgress, until another row becomes current.
    editedRow_ = row;
    emit AfterColUpdate(column);
    return true;
}

// The refused text is edited again in its cell, once the editor that typed it has closed.
void DBGrid::RefuseCell(int row, int column, const QVariant& typed) {
    // A persistent index goes invalid if the model is reset before the timer fires, and the timer
    // then does nothing.
    refused_ = QPersistentModelIndex(model_->index(row, column));
    refusedText_ = typed.toString();
    // A zero timer runs after the delegate has closed the failed editor. If edit() cannot open the
    // cell, refused_ is cleared so stale text is never used later.
    QTimer::singleShot(0, this, [this] {
        if (!refused_.isValid()) return;
        setCurrentIndex(refused_);
        if (!edit(refused_, AllEditTriggers, nullptr)) refused_ = QPersistentModelIndex();
    });
}

bool DBGrid::OnButton(const QModelIndex& index, const QPoint& pos) const {
    return index.isValid() && index == currentIndex() && index.column() < int(columns_.size()) &&
           columns_[size_t(index.column())].button &&
           GridDelegate::ButtonRect(visualRect(index)).contains(pos);
}

void DBGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A left click on the button raises ButtonClick and is not passed to the view, so it neither
    // starts an edit nor changes the selection.
    if (event->button() == Qt::LeftButton && OnButton(index, event->position().toPoint())) {
        emit ButtonClick(index.column());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    const int row = Row();
    if (state() != EditingState) {
        int code = KeyCode(*event);
        // KeyCode gives 0 for a key it does not map, and such a key raises no KeyDown.
        if (code != 0) {
            emit KeyDown(code, ShiftState(*event));
            // The handler holds the code by reference; setting it to 0 swallows the key.
            if (code == 0) {
                event->accept();
                return;
            }
        }
        const int column = currentIndex().column();
        const bool opens = event->key() == Qt::Key_F4 ||
                           (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
        if (opens && column >= 0 && column < int(columns_.size()) && columns_[size_t(column)].button) {
            emit ButtonClick(column);
            return;
        }
        // Escape on a new-row line that holds typed values drops them.
        if (event->key() == Qt::Key_Escape && IsNewRow(row) && HasPendingRow()) {
            CancelPendingRow();
            return;
        }
    }
    // Enter opens the row, as a double click does; while a cell is edited it ends the edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        row >= 0 && !IsNewRow(row)) {
        emit DblClick();
        return;
    }
    if (event->key() == Qt::Key_Delete && allowDelete_ && state() != EditingState && row >= 0 &&
        !IsNewRow(row) && selectionModel()->isRowSelected(row, {})) {
        DeleteSelectedRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::SelectRow(int row) {
    if (row < 0 || row >= model_->rowCount() || columns_.empty()) return;
    // The new-row line is only made current, never selected as a whole row, so Delete cannot
    // target it.
    if (IsNewRow(row)) {
        SetRow(row);
        return;
    }
    SetRow(row);
    selectionModel()->select(
        QItemSelection(model_->index(row, 0), model_->index(row, int(columns_.size()) - 1)),
        QItemSelectionModel::ClearAndSelect);
}

void DBGrid::DeleteSelectedRow() {
    const int row = Row();
    bool cancel = false;
    emit BeforeDelete(cancel);
    if (cancel) return;
    try {
        // The view's current row is positioned in the record set before Delete, because that row
        // is the one being deleted.
        rs_.SetAbsolutePosition(row);
        rs_.Delete();
    } catch (const jet::JetError& e) {
        Report(e);
        return;
    }
    // The view moves its current index while the row goes, and following_ keeps that move from
    // reaching the record set.
    following_ = true;
    model_->RowRemoved(row);
    following_ = false;
    // The row after the deleted one becomes current, or the last row when the deleted one was last.
    const int count = model_->Rows();
    if (count > 0) {
        // Deleting row 4 of 5 leaves rows 0..3, and row 3 becomes current. Deleting row 2 makes
        // the new row 2 current.
        const int next = std::min(row, count - 1);
        try {
            rs_.SetAbsolutePosition(next);
        } catch (const jet::JetError& e) {
            LogSwallowed("moving to the row after the deleted one", e);
        }
    }
    // Shows the record set's new position, with no row current when the last record was deleted.
    ShowCurrentRow(std::max(currentIndex().column(), 0));
    emit AfterDelete();
}

void DBGrid::Report(const jet::JetError& e) {
    bool handled = false;
    // handled is passed by reference; the message box appears only when no handler set it.
    emit Error(e.Description(), handled);
    if (!handled) shell::ui().MsgBox(e.Description(), shell::vbExclamation);
}

int DBGrid::RowHeight() const {
    return ToTwips(verticalHeader()->defaultSectionSize());
}

void DBGrid::SetRowHeight(int twips) {
    verticalHeader()->setDefaultSectionSize(FromTwips(twips));
}

int DBGrid::ColumnWidth(int column) const {
    return ToTwips(columnWidth(column));
}

void DBGrid::SetColumnWidth(int column, int twips) {
    columns_.at(size_t(column)).widthTwips = twips;
    ApplyWidths();
}

int DBGrid::ColumnLeft(int column) const {
    // Measured from the viewport's left edge, so a column scrolled off to the left gives a
    // negative value.
    return ToTwips(columnViewportPosition(column));
}

int DBGrid::RowTop(int row) const {
    const int y = rowViewportPosition(row);
    return y < 0 || y >= viewport()->height() ? -1 : ToTwips(y);
}

int DBGrid::VisibleRows() const {
    if (model_->rowCount() == 0) return 0;
    const int first = rowAt(0);
    const int last = rowAt(viewport()->height() - 1);
    // rowAt gives -1 below the last row, and then the last row ends the count. With 5 rows all in
    // view, the count is 4 - 0 + 1 = 5; partly shown rows count too.
    return (last < 0 ? model_->rowCount() - 1 : last) - first + 1;
}

} // namespace forms
