#pragma once
// Where a window opens: beside, over or centred on another window, or centred on the screen, always kept
// inside the screen's available area (the desktop without its panels), so that its title bar and its
// buttons can be reached. Every window placed by the program goes through here; so do the drop-down lists
// that open wider than their box.

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace forms {

// The frame moved into the area; a frame larger than the area is cut to it, from its top left corner.
QRect KeepInside(const QRect& frame, const QRect& available);

// The available area of the screen the widget is on (the primary screen's when it has none yet).
QRect AvailableArea(const QWidget& widget);

// The window's frame (title bar and border) around its client area; for a window not shown yet, that of
// `like`, which the same window manager decorates.
QMargins FrameMargins(const QWidget& window, const QWidget* like = nullptr);

// The window's frame at `topLeft`, kept inside the area of `anchor`'s screen: moved, and resized when it
// does not fit.
void PlaceAt(QWidget& window, const QPoint& topLeft, const QWidget& anchor);
// The window's frame `offset` pixels right of and below the anchor's frame's top left corner.
void PlaceRelativeTo(QWidget& window, const QWidget& anchor, const QPoint& offset);
// Centred over the anchor window.
void CenterOver(QWidget& window, const QWidget& anchor);
// Centred on the available area of its screen.
void CenterOnScreen(QWidget& window);

} // namespace forms
