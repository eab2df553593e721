#include "platform/forms/DBList.h"

#include "platform/forms/DataControl.h"

namespace forms {

template <class Add> void DataRows::Fill(Add add) {
    bookmarks.clear();
    bound.clear();
    if (!source) return;
    jet::Recordset& rs = source->Recordset();
    if (!rs.IsOpen()) return;
    const QByteArray here = source->HasCurrentRecord() ? rs.Bookmark() : QByteArray();
    const int shown = rs.ColumnIndex(listField);
    const int value = boundColumn.isEmpty() ? -1 : rs.ColumnIndex(boundColumn);
    if (rs.RecordCount() > 0) {
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            bookmarks.push_back(rs.Bookmark());
            bound.push_back(value >= 0 ? rs.Value(value) : QVariant());
            add(shown >= 0 ? rs.Value(shown).toString() : QString());
        }
    }
    if (!here.isEmpty())
        rs.SetBookmark(here);
    else if (rs.RecordCount() > 0)
        rs.MoveFirst();
}

DBList::DBList(QWidget* parent) : ListBox(parent) {}

void DBList::SetRowSource(DataControl* source, const QString& listField) {
    if (rows_.source) disconnect(rows_.source, nullptr, this, nullptr);
    rows_.source = source;
    rows_.listField = listField;
    if (source) connect(source, &DataControl::Refreshed, this, [this] { ReFill(); });
    ReFill();
}

void DBList::ReFill() {
    Clear();
    rows_.Fill([this](const QString& text) { AddItem(text); });
}

QByteArray DBList::SelectedItem() const {
    const int i = ListIndex();
    return i >= 0 && i < int(rows_.bookmarks.size()) ? rows_.bookmarks[size_t(i)] : QByteArray();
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
    Clear();
    rows_.Fill([this](const QString& text) { AddItem(text); });
}

QByteArray DBCombo::SelectedItem() const {
    const int i = ListIndex();
    return i >= 0 && i < int(rows_.bookmarks.size()) ? rows_.bookmarks[size_t(i)] : QByteArray();
}

QVariant DBCombo::BoundText() const {
    const int i = ListIndex();
    return i >= 0 && i < int(rows_.bound.size()) ? rows_.bound[size_t(i)] : QVariant();
}

void DBCombo::SetBoundText(const QVariant& value) {
    for (size_t i = 0; i < rows_.bound.size(); ++i) {
        if (!value.isNull() && rows_.bound[i] == value) {
            SetListIndex(int(i));
            return;
        }
    }
    SetListIndex(-1);
}

} // namespace forms
