/*
 * Adapts QComboBox to the program's event model. ItemModel supplies the rows through Items,
 * KeyRelay passes keys out as KeyDown and KeyPress first, and activation, typing and focus changes
 * are re-emitted as Click, Change, GotFocus and LostFocus. The writing_ flag is set around every
 * text or index the program writes, so those writes never look like typing; WriteText then emits
 * Change itself when the text differs. The simple style adds an always-visible QListView over the
 * same model. PlaceSimpleList keeps that list under the line edit on resize, style, font, show and
 * polish events, and whenever QComboBox moves the line edit back.
 */
#include "platform/forms/ComboBox.h"

#include "platform/forms/PopupWidth.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace forms {

ComboBox::ComboBox(Style style, QWidget* parent)
    : QComboBox(parent), Items(new ListModel(this)), style_(style),
      keys_([this](int& code, int shift) { emit KeyDown(code, shift); },
            [this](int& ascii) { emit KeyPress(ascii); }) {
    setModel(&ItemModel());
    // Filling a box with many rows must not measure every one of them.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // Uniform sizes let the popup take its row height from one row instead of measuring each.
    if (auto* popup = qobject_cast<QListView*>(view())) popup->setUniformItemSizes(true);
    if (style_ != DropDownList) {
        setEditable(true);
        // The program completes and searches by its own rules (type-ahead); Qt's would fight them.
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
        // Nor do Enter or leaving the box pick the item equal to the text: only a choice from the list is.
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        // textEdited fires for typing only, not for setText; the writing_ check also drops edits
        // made during a program write.
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (!writing_) emit Change();
        });
    }
    // activated comes from user picks only, so a setCurrentIndex by the program raises no Click
    // here; SetListIndex emits it itself.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    if (style_ == SimpleCombo) {
        lineEdit()->setFrame(true);
        simpleList_ = new QListView(this);
        simpleList_->setModel(&ItemModel());
        simpleList_->setUniformItemSizes(true);
        simpleList_->setFocusPolicy(Qt::NoFocus);
        simpleList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(simpleList_, &QListView::clicked, this, [this](const QModelIndex& index) {
            setCurrentIndex(index.row());
            // The list takes no focus, so the box takes it back for typing to continue in the line
            // edit.
            setFocus(Qt::MouseFocusReason);
            emit Click();
        });
        connect(simpleList_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
            // The first click of a double click already selected the row, so usually only DblClick
            // follows; if the text was edited in between, ListIndex is -1 and the row and its text
            // are restored first.
            if (ListIndex() != index.row()) {
                setCurrentIndex(index.row());
                lineEdit()->setText(List(index.row()));
                emit Click();
            }
            emit DblClick();
        });
        connect(this, &QComboBox::currentIndexChanged, this,
                [this](int row) { simpleList_->setCurrentIndex(ItemModel().index(row)); });
        // QComboBox gives its line edit the whole box again whenever it lays itself out.
        lineEdit()->installEventFilter(this);
    }
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event) {
    // Re-placing only when the geometry differs from what PlaceSimpleList sets ends the loop its
    // own setGeometry would start through Resize and Move.
    if (simpleList_ && watched == lineEdit() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        lineEdit()->geometry() != QRect(0, 0, width(), lineEdit()->sizeHint().height()))
        PlaceSimpleList();
    return QComboBox::eventFilter(watched, event);
}

ComboBox::~ComboBox() = default;

// Qt selects the first item put into an empty box; the program's boxes stay without a selection.
void ComboBox::BeginItemsChange() {
    indexBefore_ = currentIndex();
    typedBefore_ = Text();
    writing_ = true;
}

void ComboBox::EndItemsChange() {
    // Only an empty selection is restored: if nothing was selected and Qt selected item 0 on
    // insertion, the index goes back to -1 and the line edit gets the typed text back.
    if (indexBefore_ < 0 && currentIndex() >= 0) {
        setCurrentIndex(-1);
        if (lineEdit()) lineEdit()->setText(typedBefore_);
    }
    writing_ = false;
}

void ComboBox::Clear() {
    Items::Clear();
    ShowFromStart();
}

void ComboBox::ShowFromStart() {
    writing_ = true;
    setCurrentIndex(-1);
    if (lineEdit()) lineEdit()->clear();
    writing_ = false;
    // Both the popup and the simple list scroll to the top, so a refilled box starts at its first
    // row.
    view()->scrollToTop();
    if (simpleList_) {
        simpleList_->selectionModel()->clear();
        simpleList_->scrollToTop();
    }
}

int ComboBox::ListIndex() const {
    const int i = currentIndex();
    if (i < 0 || !lineEdit()) return i;
    // A current index counts only while the line edit shows that item's text: with "Ana" selected
    // and "Anab" typed, the result is -1. A drop-down list has no line edit and returns the index
    // as is.
    return lineEdit()->text() == List(i) ? i : -1;
}

void ComboBox::SetListIndex(int index) {
    if (!ItemModel().Has(index)) index = -1;
    // changed is taken before writing, so SetListIndex(2) while item 2 is already shown emits no
    // Click, and selecting nothing never does.
    const bool changed = index != ListIndex();
    writing_ = true;
    setCurrentIndex(index);
    if (lineEdit() && index < 0) lineEdit()->clear();
    // The item's text is written even when the index did not move, so text typed over a selected
    // item is replaced.
    if (lineEdit() && index >= 0) lineEdit()->setText(List(index));
    writing_ = false;
    if (changed && index >= 0) emit Click();
}

QString ComboBox::Text() const {
    return lineEdit() ? lineEdit()->text() : List(currentIndex());
}

void ComboBox::SetText(const QString& text) {
    if (style_ == DropDownList) {
        // An empty text clears the selection without a lookup.
        SetListIndex(text.isEmpty() ? -1 : ItemModel().FindExact(text));
        return;
    }
    WriteText([&] { lineEdit()->setText(text); });
}

int ComboBox::SelStart() const {
    if (!lineEdit()) return 0;
    return lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
}

void ComboBox::SetSelStart(int start) {
    if (lineEdit()) lineEdit()->setCursorPosition(std::clamp(start, 0, int(lineEdit()->text().size())));
}

int ComboBox::SelLength() const {
    return lineEdit() ? int(lineEdit()->selectedText().size()) : 0;
}

void ComboBox::SetSelLength(int length) {
    if (!lineEdit()) return;
    const int start = SelStart();
    // Text "abcdef", SelStart 4 and length 10 select 2 characters.
    const int available = int(lineEdit()->text().size()) - start;
    lineEdit()->setSelection(start, std::clamp(length, 0, available));
}

QString ComboBox::SelText() const {
    return lineEdit() ? lineEdit()->selectedText() : QString();
}

void ComboBox::SetSelText(const QString& text) {
    if (lineEdit()) WriteText([&] { lineEdit()->insert(text); });
}

void ComboBox::WriteText(const std::function<void()>& write) {
    // Callers reach this only with a line edit. Change fires once, after the write, and only on a
    // real difference: writing the same text emits nothing.
    const QString before = lineEdit()->text();
    writing_ = true;
    write();
    writing_ = false;
    if (lineEdit()->text() != before) emit Change();
}

// The popup's view holds the rows read so far (it reads on as it scrolls): measuring its entries
// (sizeHintForColumn) measures those, never a whole query of 100,000 rows.
void ComboBox::showPopup() {
    // The simple combo's list is always on screen, so it has no popup to open.
    if (style_ == SimpleCombo) return;
    QComboBox::showPopup();
    WidenPopup(*this);
}

QSize ComboBox::sizeHint() const {
    QSize size = QComboBox::sizeHint();
    // Tall enough for the line edit, six list rows and a 4-pixel margin.
    if (simpleList_) size.setHeight(lineEdit()->sizeHint().height() + 6 * simpleList_->sizeHintForRow(0) + 4);
    return size;
}

QSize ComboBox::minimumSizeHint() const {
    QSize size = QComboBox::minimumSizeHint();
    if (simpleList_) size.setHeight(lineEdit()->sizeHint().height() * 2);
    return size;
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    keys_.Handle(event, [this](QKeyEvent* e) {
        // The keys that step through the items reach past the rows read so far.
        if (e->key() == Qt::Key_End)
            ItemModel().Count();
        else if (e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown)
            ItemModel().Has(currentIndex() + 1);
        QComboBox::keyPressEvent(e);
    });
}

void ComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // Focus moving through the box's own popup or a window activation is not reported.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit GotFocus();
}

void ComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit LostFocus();
}

void ComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    PlaceSimpleList();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    // The simple combo is its text line and its list, each drawing itself.
    if (!simpleList_) QComboBox::paintEvent(event);
}

bool ComboBox::event(QEvent* event) {
    const bool handled = QComboBox::event(event);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::Show:
    case QEvent::Polish:
        PlaceSimpleList();
        break;
    default:
        break;
    }
    return handled;
}

void ComboBox::PlaceSimpleList() {
    if (!simpleList_) return;
    const int line = lineEdit()->sizeHint().height();
    lineEdit()->setGeometry(0, 0, width(), line);
    // The list height is clamped at 0 for a box shorter than its line edit.
    simpleList_->setGeometry(0, line, width(), std::max(0, height() - line));
}

} // namespace forms
