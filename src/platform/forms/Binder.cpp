/*
 * Keeps one binding per widget: a column, a reader and writer closure, and the value the reader
 * gave after the last load. The Bind overloads build closures for each widget kind and all go
 * through Add. Load pushes the current record through each writer and then re-reads the widget.
 * Commit writes only the bindings whose reader now differs from that snapshot, all inside one edit
 * scope. Show, Forget and a successful write also refresh snapshots, so refills by the program
 * never count as edits; a destroyed widget leaves a null QPointer, which Load, Forget and the
 * change test skip.
 */
#include "platform/forms/Binder.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/guards.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <memory>

namespace forms {

namespace {

// Maps an empty text to a null QVariant, so an emptied box writes Null ("" gives QVariant(), "ab"
// gives "ab").
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Only an open record set with a non-negative AbsolutePosition has a current row; otherwise Load
// shows empty values and Write writes nothing.
bool HasCurrentRow(jet::Recordset& rs) {
    return rs.IsOpen() && rs.AbsolutePosition() >= 0;
}

} // namespace

// Only line edits pass themselves as the line argument, so only they get a maximum length from the
// column on each load.
void Binder::Bind(QLineEdit* box, const QString& column) {
    Add(
        box, column, [box] { return TextOrNull(box->text()); },
        [box](const QVariant& v) { box->setText(v.toString()); }, true, box);
}

// Converting both ways keeps a load from counting as a change: "a\r\nb" loads as "a\nb" and reads
// back as "a\r\nb", equal to the snapshot.
void Binder::Bind(QPlainTextEdit* box, const QString& column) {
    // The database keeps the line ends of the platform the files come from.
    Add(
        box, column,
        [box] { return TextOrNull(box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))); },
        [box](const QVariant& v) { box->setPlainText(v.toString().replace(QStringLiteral("\r\n"), "\n")); },
        true);
}

void Binder::Bind(ComboBox* box, const QString& column) {
    Add(
        box, column, [box] { return TextOrNull(box->Text()); },
        [box](const QVariant& v) { box->SetText(v.toString()); }, true);
}

// A Null column loads unchecked and snapshots false, so only a click counts as a change; a commit
// then writes a bool, never Null.
void Binder::Bind(QCheckBox* box, const QString& column) {
    Add(
        box, column, [box] { return QVariant(box->isChecked()); },
        [box](const QVariant& v) { box->setChecked(!v.isNull() && v.toBool()); }, true);
}

void Binder::Bind(RichTextBox* box, const QString& column) {
    struct Written {
        bool valid = false;
        QVariant rtf;
    };
    // The cache is shared by the reader closure and the Change handler; IsChanged calls the reader
    // on every check, so RTF is rebuilt only after an edit.
    auto written = std::make_shared<Written>();
    // The box's own signal, not its document's: loading a value gives the box a new document.
    QObject::connect(box, &RichTextBox::Change, box, [written] { written->valid = false; });
    Add(
        box, column,
        [box, written] {
            if (!written->valid) {
                // A box with no plain text reads as Null rather than as an RTF document holding
                // nothing.
                written->rtf = box->Text().isEmpty() ? QVariant() : QVariant(box->TextRTF());
                written->valid = true;
            }
            return written->rtf;
        },
        [box](const QVariant& v) { box->SetTextRTF(v.toString()); }, true);
}

// Passing false for writable keeps labels out of the change test, so Commit never writes them,
// while Load still fills them.
void Binder::Bind(QLabel* label, const QString& column) {
    Add(
        label, column, [label] { return TextOrNull(label->text()); },
        [label](const QVariant& v) { label->setText(v.toString()); }, false);
}

void Binder::Bind(QWidget* widget, const QString& column, Reader read, Writer write) {
    Add(widget, column, std::move(read), std::move(write), true);
}

void Binder::Add(QWidget* widget, const QString& column, Reader read, Writer write, bool writable,
                 QLineEdit* line) {
    // Binding a widget again keeps its first reader, writer and snapshot and only switches the
    // column; nothing is reloaded.
    if (Binding* b = Find(widget)) {
        b->column = column;
        return;
    }
    Binding b;
    b.widget = widget;
    b.column = column;
    b.read = std::move(read);
    b.write = std::move(write);
    b.writable = writable;
    b.line = line;
    // The snapshot starts from what the widget already shows, so a widget bound with text in it is
    // not counted as changed before the first load.
    b.shown = b.read();
    bindings_.push_back(std::move(b));
}

Binder::Binding* Binder::Find(const QWidget* widget) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [widget](const Binding& b) { return b.widget == widget; });
    return it == bindings_.end() ? nullptr : &*it;
}

const Binder::Binding* Binder::Find(const QWidget* widget) const {
    return const_cast<Binder*>(this)->Find(widget);
}

bool Binder::IsBound(const QWidget* widget) const {
    return Find(widget) != nullptr;
}

QString Binder::DataField(const QWidget* widget) const {
    const Binding* b = Find(widget);
    return b ? b->column : QString();
}

// A binding is changed only while its widget lives, it may write, it has a column, and its reader
// differs from the snapshot.
bool Binder::IsChanged(const Binding& b) {
    return b.widget && b.writable && !b.column.isEmpty() && b.read() != b.shown;
}

bool Binder::Changed() const {
    return std::any_of(bindings_.begin(), bindings_.end(), IsChanged);
}

bool Binder::Changed(const QWidget* widget) const {
    const Binding* b = Find(widget);
    return b && IsChanged(*b);
}

void Binder::LoadOne(jet::Recordset& rs, bool current, Binding& b) {
    if (!b.widget) return;
    QVariant value;
    int index = -1;
    if (!b.column.isEmpty() && rs.IsOpen()) index = rs.ColumnIndex(b.column);
    // With no column, no current row or an unknown column, the writer gets a null QVariant, which
    // each writer shows as empty or unchecked.
    if (current && index >= 0) value = rs.Value(index);
    if (b.line) {
        // A text column takes no more than its size: the box stops the typing there rather than the
        // save failing afterwards.
        const bool limited = index >= 0 && rs.Columns()[size_t(index)].type == jet::FieldType::Text;
        // 32767 is QLineEdit's default maximum, so a line rebound from a text column to any other
        // column loses the old limit.
        b.line->setMaxLength(limited ? rs.Columns()[size_t(index)].size : 32767);
    }
    b.write(value);
    // The snapshot is re-read rather than copied from value, because readers normalise what they
    // show, as with the multi-line box's line ends.
    b.shown = b.read();
}

void Binder::Load(jet::Recordset& rs) {
    const bool current = HasCurrentRow(rs);
    for (Binding& b : bindings_)
        LoadOne(rs, current, b);
}

void Binder::Load(jet::Recordset& rs, QWidget* widget) {
    if (Binding* b = Find(widget)) LoadOne(rs, HasCurrentRow(rs), *b);
}

void Binder::Show(QWidget* widget, const QVariant& value) {
    if (Binding* b = Find(widget)) {
        b->write(value);
        b->shown = b->read();
    }
}

void Binder::Forget() {
    for (Binding& b : bindings_)
        if (b.widget) b.shown = b.read();
}

bool Binder::Write(jet::Recordset& rs, const std::vector<Binding*>& changed) {
    // The edit scope joins a pending edit or addition or starts an edit. Snapshots are refreshed
    // only after Commit returns, so when a write throws, the bindings still count as changed.
    if (changed.empty() || !HasCurrentRow(rs)) return false;
    jet::EditScope edicao(rs, jet::EditScope::JoinOrEdit);
    for (Binding* b : changed)
        rs.Fields(b->column).SetValue(b->read());
    edicao.Commit();
    for (Binding* b : changed)
        b->shown = b->read();
    return true;
}

bool Binder::Commit(jet::Recordset& rs) {
    std::vector<Binding*> changed;
    for (Binding& b : bindings_)
        if (IsChanged(b)) changed.push_back(&b);
    return Write(rs, changed);
}

bool Binder::Commit(jet::Recordset& rs, const QWidget* widget) {
    Binding* b = Find(widget);
    if (!b || !IsChanged(*b)) return false;
    return Write(rs, {b});
}

void Binder::SetDataField(jet::Recordset& rs, QWidget* widget, const QString& column) {
    Binding* b = Find(widget);
    // Rebinding to the same column, compared case-insensitively, does nothing; otherwise the
    // pending edit goes to the old column before the widget reloads from the new one.
    if (!b || b->column.compare(column, Qt::CaseInsensitive) == 0) return;
    Commit(rs, widget);
    b->column = column;
    LoadOne(rs, HasCurrentRow(rs), *b);
}

} // namespace forms
