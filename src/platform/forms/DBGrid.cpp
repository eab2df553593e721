#include "platform/forms/DBGrid.h"

#include "platform/forms/Twips.h"
#include "platform/jet/guards.h"
#include "platform/shell/Ui.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace forms {

namespace {

QString AsText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
    return v.toString();
}

} // namespace

// The rows of the grid's record set, read when the view asks for them.
class RecordsetModel : public QAbstractTableModel {
public:
    explicit RecordsetModel(DBGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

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
            } catch (const jet::JetError&) {
            }
        }
        endResetModel();
    }

    void RowRemoved(int row) {
        beginRemoveRows({}, row, row);
        --rows_;
        endRemoveRows();
    }

    int Field(int column) const {
        return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(fields_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        const QVariant v = Read(index.row(), Field(index.column()));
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
        if (index.isValid() && grid_->CanEdit(index.column())) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole || !grid_->WriteCell(index.row(), index.column(), value))
            return false;
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }

    QVariant Read(int row, int field) const {
        jet::Recordset& rs = grid_->rs_;
        if (field < 0 || !rs.IsOpen()) return {};
        try {
            // Read in place: a repaint neither moves the program's current row nor abandons its edit.
            return rs.ValueAt(row, field);
        } catch (const jet::JetError&) {
            return {}; // a row deleted elsewhere shows empty
        }
    }

private:
    DBGrid* grid_;
    std::vector<int> fields_;
    int rows_ = 0;
};

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this)) {
    setModel(model_);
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
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit HeadClick(column); });
    // Widths the user drags stay when the grid is bound again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (!applyingWidths_ && column < int(columns_.size()))
            columns_[size_t(column)].widthTwips = ToTwips(size);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) { SelectRow(row); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit DblClick();
    });
}

DBGrid::~DBGrid() = default;

void DBGrid::SetColumns(const std::vector<GridColumn>& columns) {
    columns_ = columns;
    model_->Reset();
    ApplyWidths();
}

void DBGrid::SetColumnWritable(int index, bool writable) {
    columns_.at(size_t(index)).writable = writable;
}

void DBGrid::SetRecordset(const jet::Recordset& rs) {
    rs_ = rs;
    Rebind();
}

void DBGrid::Release() {
    rs_ = {};
    model_->Reset();
}

void DBGrid::Rebind() {
    const int column = std::max(currentIndex().column(), 0);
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
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void DBGrid::ShowCurrentRow(int column) {
    following_ = true;
    const int pos = rs_.IsOpen() ? rs_.AbsolutePosition() : -1;
    if (pos >= 0 && pos < model_->rowCount() && column < int(columns_.size())) {
        setCurrentIndex(model_->index(pos, column));
        scrollTo(currentIndex());
    } else {
        selectionModel()->clear();
    }
    following_ = false;
}

int DBGrid::RowCount() const {
    return model_->rowCount();
}

int DBGrid::Row() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void DBGrid::SetRow(int row) {
    setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid() || !rs_.IsOpen()) return;
    try {
        if (rs_.AbsolutePosition() != current.row()) rs_.SetAbsolutePosition(current.row());
    } catch (const jet::JetError&) {
    }
}

bool DBGrid::CanEdit(int column) const {
    if (!allowUpdate_ || column < 0 || column >= int(columns_.size()) || !columns_[size_t(column)].writable ||
        !rs_.IsOpen())
        return false;
    const int field = model_->Field(column);
    return field >= 0 && rs_.Updatable() && rs_.Columns()[size_t(field)].writable;
}

bool DBGrid::WriteCell(int row, int column, const QVariant& value) {
    const int field = model_->Field(column);
    if (!CanEdit(column)) return false;
    const QVariant before = model_->Read(row, field);
    QVariant written = value;
    if (written.typeId() == QMetaType::QString && written.toString().isEmpty()) written = QVariant();
    // Leaving a cell without changing it writes nothing.
    if (before.isNull() == written.isNull() && AsText(before) == AsText(written)) return true;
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
        rs_.SetAbsolutePosition(row);
        jet::EditScope edicao(rs_);
        rs_.Fields(field).SetValue(written);
        edicao.Commit();
    } catch (const jet::JetError& e) {
        Report(e);
        return false;
    }
    emit AfterColUpdate(column);
    return true;
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    const int row = Row();
    // Enter opens the row, as a double click does; while a cell is edited it ends the edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        row >= 0) {
        emit DblClick();
        return;
    }
    if (event->key() == Qt::Key_Delete && allowDelete_ && state() != EditingState && row >= 0 &&
        selectionModel()->isRowSelected(row, {})) {
        DeleteSelectedRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::SelectRow(int row) {
    if (row < 0 || row >= model_->rowCount() || columns_.empty()) return;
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
        rs_.SetAbsolutePosition(row);
        rs_.Delete();
    } catch (const jet::JetError& e) {
        Report(e);
        return;
    }
    following_ = true;
    model_->RowRemoved(row);
    following_ = false;
    // The row after the deleted one becomes current, or the last row when the deleted one was last.
    const int count = model_->rowCount();
    if (count > 0) {
        const int next = std::min(row, count - 1);
        try {
            rs_.SetAbsolutePosition(next);
        } catch (const jet::JetError&) {
        }
    }
    ShowCurrentRow(std::max(currentIndex().column(), 0));
    emit AfterDelete();
}

void DBGrid::Report(const jet::JetError& e) {
    bool handled = false;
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
    return (last < 0 ? model_->rowCount() - 1 : last) - first + 1;
}

} // namespace forms
