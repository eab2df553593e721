/*
 * Gives DBList and DBCombo their items from a data control's open record set through DataRows.
 * DataRows fills the list through a text callback read by position, and maps an item index back to
 * a row, its bookmark or its bound value. Each widget refills on the data control's Refreshed
 * signal, and SetRowSource drops any earlier source's connection before making the new one. Item
 * indexes equal row positions, so every lookup starts from ListIndex.
 */
#include "platform/forms/DBList.h"

#include "platform/forms/DataControl.h"
#include "platform/jet/jet.h"
#include "platform/shell/Ui.h"

namespace forms {

jet::Recordset* DataRows::OpenRecordset() const {
    // A QPointer goes null once the data control is destroyed, and a closed record set is treated
    // the same as no source.
    if (!source) return nullptr;
    jet::Recordset& rs = source->Recordset();
    return rs.IsOpen() ? &rs : nullptr;
}

int DataRows::BoundColumn(const jet::Recordset* rs) const {
    return rs && !boundColumn.isEmpty() ? rs->ColumnIndex(boundColumn) : -1;
}

void DataRows::Fill(Items& list) const {
    ListModel::Source rows;
    jet::Recordset* rs = OpenRecordset();
    const int shown = rs ? rs->ColumnIndex(listField) : -1;
    rows.rows = rs ? rs->RecordCount() : 0;
    // The lambda holds a Recordset object rather than the pointer. With no record set it holds an
    // empty one that is never read, because shown is then -1.
    rows.textAt = [rs = rs ? *rs : jet::Recordset(), shown](int row) {
        return shown >= 0 ? rs.ValueAt(row, shown).toString() : QString();
    };
    rows.failed = [](const jet::JetError& e) { shell::ui().MsgBox(e.Description(), shell::vbExclamation); };
    list.Clear();
    list.FillItems(std::move(rows));
}

QByteArray DataRows::BookmarkAt(int row) const {
    jet::Recordset* rs = OpenRecordset();
    if (!rs || row < 0 || row >= rs->RecordCount()) return {};
    // The record set's position is remembered only when there is a current record. Otherwise it is
    // left on the first row after the bookmark is taken.
    const QByteArray here = source->HasCurrentRecord() ? rs->Bookmark() : QByteArray();
    rs->SetAbsolutePosition(row);
    const QByteArray bookmark = rs->Bookmark();
    if (!here.isEmpty())
        rs->SetBookmark(here);
    else
        rs->MoveFirst();
    return bookmark;
}

QVariant DataRows::BoundAt(int row) const {
    jet::Recordset* rs = OpenRecordset();
    const int value = BoundColumn(rs);
    // BoundColumn gives -1 when there is no record set, so rs is dereferenced only when it is
    // open.
    if (value < 0 || row < 0 || row >= rs->RecordCount()) return {};
    return rs->ValueAt(row, value);
}

int DataRows::FindBound(const QVariant& value) const {
    jet::Recordset* rs = OpenRecordset();
    const int column = value.isNull() ? -1 : BoundColumn(rs);
    if (column < 0) return -1;
    // A linear scan by position, stopping at the first equal value.
    for (int i = 0, rows = rs->RecordCount(); i < rows; ++i)
        if (rs->ValueAt(i, column) == value) return i;
    return -1;
}

DBList::DBList(QWidget* parent) : ListBox(parent) {}

void DBList::SetRowSource(DataControl* source, const QString& listField) {
    // Disconnecting stops an earlier source's Refreshed from refilling this list.
    if (rows_.source) disconnect(rows_.source, nullptr, this, nullptr);
    rows_.source = source;
    rows_.listField = listField;
    if (source) connect(source, &DataControl::Refreshed, this, [this] { ReFill(); });
    ReFill();
}

void DBList::ReFill() {
    rows_.Fill(*this);
}

QByteArray DBList::SelectedItem() const {
    return rows_.BookmarkAt(ListIndex());
}

DBCombo::DBCombo(QWidget* parent) : ComboBox(DropDownList, parent) {}

void DBCombo::SetRowSource(DataControl* source, const QString& listField, const QString& boundColumn) {
    if (rows_.source) disconnect(rows_.source, nullptr, this, nullptr);
    rows_.source = source;
    rows_.listField = listField;
    rows_.boundColumn = boundColumn;
    if (source) connect(source, &DataControl::Refreshed, this, [this] { ReFill(); });
    ReFill();
}

void DBCombo::ReFill() {
    rows_.Fill(*this);
}

QByteArray DBCombo::SelectedItem() const {
    return rows_.BookmarkAt(ListIndex());
}

QVariant DBCombo::BoundText() const {
    return rows_.BoundAt(ListIndex());
}

void DBCombo::SetBoundText(const QVariant& value) {
    SetListIndex(rows_.FindBound(value));
}

} // namespace forms
