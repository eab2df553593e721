#include "platform/forms/PopupWidth.h"

#include "platform/forms/Placement.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace forms {

namespace {

// The widest entry's text of the box's model, measured lazily; forgotten when the model changes.
class WidestEntry : public QObject {
public:
    static constexpr const char* Name = "forms::WidestEntry";
    explicit WidestEntry(QComboBox& box) : QObject(&box), box_(box) { setObjectName(Name); }
    // The box's own, made on its first popup.
    static WidestEntry& Of(QComboBox& box) {
        // Found by name: the class has no meta-object of its own for findChild to tell it by.
        if (auto* found = box.findChild<QObject*>(Name, Qt::FindDirectChildrenOnly))
            return *static_cast<WidestEntry*>(found);
        return *new WidestEntry(box);
    }

    // The row of the widest text, -1 for an empty list; the measure stops past `limit` pixels.
    int Row(int limit) {
        Follow(box_.model());
        if (width_ < 0 || limit_ < limit) {
            Measure(limit);
            limit_ = limit;
        }
        return row_;
    }

private:
    void Follow(QAbstractItemModel* model) {
        if (model == model_) return;
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        width_ = -1;
        if (!model) return;
        const auto forget = [this] { width_ = -1; };
        connect(model, &QAbstractItemModel::modelReset, this, forget);
        connect(model, &QAbstractItemModel::layoutChanged, this, forget);
        connect(model, &QAbstractItemModel::rowsInserted, this, forget);
        connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
        connect(model, &QAbstractItemModel::dataChanged, this, forget);
    }

    void Measure(int limit) {
        width_ = 0;
        row_ = -1;
        const QAbstractItemModel* model = box_.model();
        if (!model) return;
        const QFontMetrics metrics = box_.view()->fontMetrics();
        const int column = box_.modelColumn();
        const QModelIndex root = box_.rootModelIndex();
        for (int row = 0, rows = model->rowCount(root); row < rows && width_ < limit; ++row) {
            const int w = metrics.horizontalAdvance(model->index(row, column, root).data().toString());
            if (w > width_ || row_ < 0) {
                width_ = w;
                row_ = row;
            }
        }
    }

    QComboBox& box_;
    QPointer<QAbstractItemModel> model_;
    int width_ = -1;
    int row_ = -1;
    int limit_ = 0;
};

} // namespace

void WidenPopup(QComboBox& box) {
    QAbstractItemView* view = box.view();
    QWidget* popup = view ? view->window() : nullptr;
    if (!popup || popup == box.window() || !popup->isVisible()) return;
    WidestEntry& widest = WidestEntry::Of(box);
    const QRect area = AvailableArea(box);
    const int row = widest.Row(area.width());
    if (row < 0) return;
    // The widest entry as the list's delegate draws it (margins, check mark, icon), plus the list's frames
    // and scroll bar.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    const QModelIndex index = box.model()->index(row, box.modelColumn(), box.rootModelIndex());
    const int item = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
    const int wanted = std::min(item + popup->width() - view->viewport()->width(), area.width());
    if (wanted <= popup->width()) return;
    popup->setGeometry(KeepInside(QRect(popup->pos(), QSize(wanted, popup->height())), area));
}

} // namespace forms
