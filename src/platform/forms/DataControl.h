#pragma once
// A data control: a database file, a record source (a table name or a SELECT) and the record set it
// opened, with the controls bound to it (Binder.h). Moves made through the control validate first: the
// changed controls are written into the record being left, then the new record is shown. Hidden unless a
// window shows its navigation bar.

#include "platform/forms/Binder.h"
#include "platform/jet/jet.h"

#include <QWidget>

class QLabel;

namespace forms {

class DataControl : public QWidget {
    Q_OBJECT
public:
    // What a validation is about; a Validate handler may set it to Cancel to stop the move.
    enum Action {
        Cancel = 0,
        MoveFirst = 1,
        MovePrevious = 2,
        MoveNext = 3,
        MoveLast = 4,
        AddNew = 5,
        Update = 6,
        Delete = 7,
        Find = 8,
        Bookmark = 9,
        Close = 10,
        Unload = 11
    };

    explicit DataControl(QWidget* parent = nullptr);

    QString DatabaseName() const { return databaseName_; }
    // Takes effect at the next Refresh.
    void SetDatabaseName(const QString& path);
    QString RecordSource() const { return recordSource_; }
    // Takes effect at the next Refresh.
    void SetRecordSource(const QString& source);
    QString Caption() const;
    void SetCaption(const QString& caption);

    // The database, opened on first need (JetError when it cannot be).
    jet::Database& Database();
    // The record set the last Refresh opened; closed before the first.
    jet::Recordset& Recordset() { return recordset_; }
    Binder& Bindings() { return binder_; }

    // Writes what changed into the current record, then opens the record source again (on the database
    // named, reopened when the name changed) and shows its first record. When the source cannot be opened
    // the error is thrown and the control keeps the record set it had.
    void Refresh();
    // Runs the record set's query again and shows its first record; changed controls are committed first.
    void Requery();
    // Closes the record set and forgets the database, without committing: the window is closing, and the
    // file must be free at once (the window itself may be destroyed later); nothing opens it again.
    void Release();
    // Neither before the first nor after the last record, nor on a deleted one.
    bool HasCurrentRecord() const;

    // Writes the changed controls into the current record, without validation; false when nothing changed.
    bool UpdateRecord();
    // Shows the current record again in the bound controls, forgetting their changes.
    void UpdateControls();
    // After code moved the record set itself: the bound controls show the current record.
    void Reposition();

    // Moves that validate (Validate, then the commit unless the handler said not to save, then the move and
    // Reposition). Returns false when a Validate handler cancelled. Past the last record the control stays
    // on the last one, before the first on the first, as its arrows do.
    bool Move(Action action);
    bool MoveTo(const QByteArray& bookmark);
    // Re-binds a control, committing what it showed first (Binder::SetDataField).
    void SetDataField(QWidget* widget, const QString& column);

signals:
    // Before the current record is left or written: `save` says whether bound controls changed; clearing it
    // discards their changes, setting `action` to Cancel stops the operation.
    void Validate(int& action, bool& save);
    // Another record became current (also after Refresh and Requery).
    void Repositioned();
    // A new record set was opened or re-run: lists of all its rows fill again.
    void Refreshed();

private:
    bool Validated(int action);
    void ShowFirst();

    QString databaseName_;
    QString recordSource_;
    jet::Database database_;
    QString openName_; // the name database_ was opened with
    jet::Recordset recordset_;
    Binder binder_;
    QLabel* caption_ = nullptr;
};

} // namespace forms
