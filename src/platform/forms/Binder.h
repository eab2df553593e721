#pragma once
// The bound controls of a data control: widgets that show a column of the current record and write it
// back. A binding remembers what it showed when the record was loaded; a control counts as changed when it
// shows something else, whoever wrote it (the user typing, or the program putting a value in), but never
// because the binder itself loaded the record. So the program's own refills are not mistaken for edits,
// and what the user typed is written whenever the data control commits (on save, on a move, before a
// control is bound to another column).

#include "platform/jet/jet.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace forms {

class ComboBox;
class RichTextBox;

class Binder {
public:
    using Reader = std::function<QVariant()>;
    using Writer = std::function<void(const QVariant&)>;

    // Text boxes, multi-line boxes and combo boxes show Null as ""; an empty text is written as Null.
    // A multi-line box keeps its line ends as CR LF in the database.
    void Bind(QLineEdit* box, const QString& column);
    void Bind(QPlainTextEdit* box, const QString& column);
    void Bind(ComboBox* box, const QString& column);
    void Bind(QCheckBox* box, const QString& column);
    // A rich-text box holds its text as RTF; Null when it shows no text. Writing a long document as RTF
    // takes a while, so it is written again only after the document changed.
    void Bind(RichTextBox* box, const QString& column);
    // A label shows the column and never writes it.
    void Bind(QLabel* label, const QString& column);
    // Any other control: how to read its value and how to show one.
    void Bind(QWidget* widget, const QString& column, Reader read, Writer write);

    bool IsBound(const QWidget* widget) const;
    // The column the control is bound to ("" for none or an unbound control).
    QString DataField(const QWidget* widget) const;

    // Shows the current record of the record set in every bound control (empty controls when there is
    // none). What they show now is their unchanged state.
    void Load(jet::Recordset& rs);
    // Shows the current record in one control only.
    void Load(jet::Recordset& rs, QWidget* widget);
    // Shows a value in a bound control as a refill of the program: it does not count as a change.
    void Show(QWidget* widget, const QVariant& value);
    // Takes what the controls show now as their unchanged state (after a deletion, say).
    void Forget();

    bool Changed() const;
    bool Changed(const QWidget* widget) const;
    // Writes the changed controls into the current record (Edit, unless an edit or an addition is pending,
    // then Update). Returns false when nothing changed. On a failure the record is left as it was, the
    // controls keep what they show, and the engine's error is thrown.
    bool Commit(jet::Recordset& rs);
    // The same for one control only (before it is bound to another column).
    bool Commit(jet::Recordset& rs, const QWidget* widget);
    // Re-binds a control: what it shows is committed first when it changed, then it shows its new column.
    void SetDataField(jet::Recordset& rs, QWidget* widget, const QString& column);

private:
    struct Binding {
        QPointer<QWidget> widget;
        QString column;
        Reader read;
        Writer write;
        bool writable = true;
        QLineEdit* line = nullptr; // to limit typing to the column's size
        QVariant shown;            // what the control showed when loaded
    };

    void Add(QWidget* widget, const QString& column, Reader read, Writer write, bool writable,
             QLineEdit* line = nullptr);
    Binding* Find(const QWidget* widget);
    const Binding* Find(const QWidget* widget) const;
    static bool IsChanged(const Binding& b);
    void LoadOne(jet::Recordset& rs, bool current, Binding& b);
    bool Write(jet::Recordset& rs, const std::vector<Binding*>& changed);

    std::vector<Binding> bindings_;
};

} // namespace forms
