#pragma once
// The push buttons and the layout the program's list windows share.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace forms {

// A button with its caption and tool tip, placed in twips (height 375, as the program's buttons are drawn).
QPushButton* TwipsButton(QWidget* parent, const QString& caption, const QString& toolTip, int xTwips,
                         int yTwips, int widthTwips);

// The window's close button: the style's close icon, tool tip "Fechar"; the window places it.
QPushButton* CloseButton(QWidget* parent);

// A list window's layout at its current size: the grid docked at the bottom under the top `topTwips` (kept
// at its height when the window is shorter), the count centred just above the grid and the close button at
// the top right corner.
void DockListWindow(QWidget& window, QWidget& grid, QLabel& count, QPushButton& close, int topTwips);

} // namespace forms
