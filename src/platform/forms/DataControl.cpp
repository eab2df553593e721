/*
 * A navigation bar that binds widgets to the current row of a record set opened from a database
 * file and a record source. Database opens the file lazily and reopens it when DatabaseName
 * changed; Refresh and Requery open or re-run the set and show its first record. Every user or
 * code move first goes through Validated, which raises Validate and commits the binder's changed
 * values, then moves and calls Reposition so the binder reloads the controls. Release closes the
 * record set before the database and clears both names.
 */
#include "platform/forms/DataControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace forms {

DataControl::DataControl(QWidget* parent) : QWidget(parent) {
    auto* bar = new QHBoxLayout(this);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    // The back arrows go left of the caption, which takes all spare width (stretch 1), and the
    // forward arrows go to its right.
    const std::pair<Action, const char*> arrows[] = {{MoveFirst, "|<"}, {MovePrevious, "<"}};
    for (const auto& [action, text] : arrows) {
        auto* b = new QToolButton(this);
        b->setText(text);
        // The arrows never take keyboard focus, so clicking one leaves the focus on the control
        // that had it.
        b->setFocusPolicy(Qt::NoFocus);
        // The action is copied into the lambda by an init-capture, because a structured binding
        // cannot be captured directly before C++20.
        connect(b, &QToolButton::clicked, this, [this, action = action] { Move(action); });
        bar->addWidget(b);
    }
    caption_ = new QLabel(this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    bar->addWidget(caption_, 1);
    const std::pair<Action, const char*> forward[] = {{MoveNext, ">"}, {MoveLast, ">|"}};
    for (const auto& [action, text] : forward) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, action = action] { Move(action); });
        bar->addWidget(b);
    }
    // Windows show their data controls only where they offer browsing by the arrows.
    hide();
}

void DataControl::SetDatabaseName(const QString& path) {
    databaseName_ = path;
}

void DataControl::SetRecordSource(const QString& source) {
    recordSource_ = source;
}

QString DataControl::Caption() const {
    return caption_->text();
}

void DataControl::SetCaption(const QString& caption) {
    caption_->setText(caption);
}

jet::Database& DataControl::Database() {
    // openName_ records the name the open database came from, so a changed DatabaseName reopens
    // the file here even while the old one is still open.
    if (!database_.IsOpen() || openName_ != databaseName_) {
        database_ = jet::DBEngine::OpenDatabase(databaseName_);
        openName_ = databaseName_;
    }
    return database_;
}

void DataControl::Release() {
    // The record set is closed and reset before the database it belongs to is closed.
    recordset_.Close();
    recordset_ = {};
    database_.Close();
    databaseName_.clear();
    openName_.clear();
}

bool DataControl::HasCurrentRecord() const {
    // A negative AbsolutePosition means the set has no current record.
    return recordset_.IsOpen() && recordset_.AbsolutePosition() >= 0;
}

bool DataControl::Validated(int action) {
    // The handler gets action and save by reference: clearing save drops the controls' changes but
    // lets the move go on, and setting action to Cancel stops it with nothing committed.
    bool save = HasCurrentRecord() && binder_.Changed();
    emit Validate(action, save);
    if (action == Cancel) return false;
    if (save) binder_.Commit(recordset_);
    return true;
}

void DataControl::ShowFirst() {
    // MoveFirst is skipped on an empty set; Reposition still runs so the controls show that there
    // is no record.
    if (recordset_.RecordCount() > 0) recordset_.MoveFirst();
    Reposition();
    emit Refreshed();
}

void DataControl::Refresh() {
    // A closed set has no record to leave, so only an open one is validated; a cancel keeps the
    // old set untouched.
    if (recordset_.IsOpen() && !Validated(Close)) return;
    // The new set is opened before the old one is closed, so an exception from OpenRecordset
    // leaves recordset_ as it was.
    jet::Recordset opened = Database().OpenRecordset(recordSource_, jet::RecordsetType::Dynaset);
    recordset_.Close();
    recordset_ = opened;
    ShowFirst();
}

void DataControl::Requery() {
    // With no set open yet there is nothing to re-run, so this falls back to a full Refresh.
    if (!recordset_.IsOpen()) {
        Refresh();
        return;
    }
    if (!Validated(Close)) return;
    recordset_.Requery();
    ShowFirst();
}

bool DataControl::UpdateRecord() {
    return binder_.Commit(recordset_);
}

void DataControl::UpdateControls() {
    binder_.Load(recordset_);
}

void DataControl::Reposition() {
    binder_.Load(recordset_);
    emit Repositioned();
}

bool DataControl::Move(Action action) {
    // A closed set returns false without raising Validate.
    if (!recordset_.IsOpen() || !Validated(action)) return false;
    switch (action) {
    case MoveFirst:
        recordset_.MoveFirst();
        break;
    case MoveLast:
        recordset_.MoveLast();
        break;
    case MoveNext:
        if (!recordset_.Eof()) recordset_.MoveNext();
        // On the last of 3 records, MoveNext reaches Eof; since RecordCount is 3, MoveLast brings
        // it back to record 3.
        if (recordset_.Eof() && recordset_.RecordCount() > 0) recordset_.MoveLast();
        break;
    case MovePrevious:
        if (!recordset_.Bof()) recordset_.MovePrevious();
        if (recordset_.Bof() && recordset_.RecordCount() > 0) recordset_.MoveFirst();
        break;
    // Actions other than the four moves return false and skip Reposition.
    default:
        return false;
    }
    Reposition();
    return true;
}

bool DataControl::MoveTo(const QByteArray& bookmark) {
    if (!recordset_.IsOpen() || !Validated(Bookmark)) return false;
    recordset_.SetBookmark(bookmark);
    Reposition();
    return true;
}

void DataControl::SetDataField(QWidget* widget, const QString& column) {
    // The binder receives the current set, so it can write the widget's shown value into it before
    // re-binding.
    binder_.SetDataField(recordset_, widget, column);
}

} // namespace forms
