/*
 * Places top-level windows by their outer frames: each placing function computes a wanted frame
 * top left and hands it to PlaceAt, which adds the frame margins to the client size and clamps the
 * result into the anchor screen's available area with KeepInside. FrameMargins gives the frame's
 * thickness on each side, borrowing it from another visible window while this one is not shown.
 */
#include "platform/forms/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace forms {

QRect KeepInside(const QRect& frame, const QRect& available) {
    if (available.isEmpty()) return frame;
    // The size is bounded first so that each clamp's upper limit never falls below its lower one:
    // a 2000-wide frame at x 100 in an area 0..1919 becomes 1920 wide, and its left edge is
    // clamped to 0.
    QRect r(frame.topLeft(), frame.size().boundedTo(available.size()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}

QRect AvailableArea(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget& window, const QWidget* like) {
    const auto margins = [](const QWidget& w) {
        const QRect f = w.frameGeometry(), g = w.geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    // A shown window measures itself; a hidden one uses `like`'s top-level window when that one is
    // visible.
    if (window.isVisible() || !like || !like->isVisible()) return margins(window);
    return margins(*like->window());
}

void PlaceAt(QWidget& window, const QPoint& topLeft, const QWidget& anchor) {
    const QMargins frame = FrameMargins(window, &anchor);
    const QRect wanted(topLeft, window.size().grownBy(frame));
    const QRect placed = KeepInside(wanted, AvailableArea(anchor));
    // Only a cut frame resizes the window, and its client area loses the margins again.
    if (placed.size() != wanted.size()) window.resize(placed.size().shrunkBy(frame));
    // A top-level window's position is that of its frame.
    window.move(placed.topLeft());
}

void PlaceRelativeTo(QWidget& window, const QWidget& anchor, const QPoint& offset) {
    PlaceAt(window, anchor.window()->frameGeometry().topLeft() + offset, anchor);
}

void CenterOver(QWidget& window, const QWidget& anchor) {
    const QRect over = anchor.window()->frameGeometry();
    const QSize size = window.size().grownBy(FrameMargins(window, &anchor));
    // The half-size offset is taken from the whole frame, so the frame, title bar included, is
    // centred.
    PlaceAt(window, over.center() - QPoint(size.width() / 2, size.height() / 2), anchor);
}

void CenterOnScreen(QWidget& window) {
    const QRect area = AvailableArea(window);
    const QSize size = window.size().grownBy(FrameMargins(window));
    PlaceAt(window, area.center() - QPoint(size.width() / 2, size.height() / 2), window);
}

} // namespace forms
