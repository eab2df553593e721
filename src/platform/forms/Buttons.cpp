/*
 * Builds push buttons and lays out list windows in twips, converting each measure with FromTwips
 * at the point of use. DockListWindow works from the window's current size and places the grid
 * first, because the count label is positioned from the grid's top.
 */
#include "platform/forms/Buttons.h"

#include "platform/forms/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace forms {

QPushButton* TwipsButton(QWidget* parent, const QString& caption, const QString& toolTip, int xTwips,
                         int yTwips, int widthTwips) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(toolTip);
    // Every button is 375 twips tall, whatever width is passed.
    b->setGeometry(FromTwips(xTwips), FromTwips(yTwips), FromTwips(widthTwips), FromTwips(375));
    return b;
}

QPushButton* CloseButton(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setIcon(b->style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setToolTip("Fechar");
    return b;
}

void DockListWindow(QWidget& window, QWidget& grid, QLabel& count, QPushButton& close, int topTwips) {
    const int width = window.width(), height = window.height();
    const int heightTwips = ToTwips(height);
    // With topTwips 600, a window 5000 twips tall gets a grid 4400 twips tall at its bottom; a
    // window only 500 twips tall keeps the grid's own height, anchored at the bottom.
    if (heightTwips > topTwips)
        grid.setGeometry(0, height - FromTwips(heightTwips - topTwips), width,
                         FromTwips(heightTwips - topTwips));
    else
        grid.setGeometry(0, height - grid.height(), width, grid.height());
    const int countWidth = FromTwips(3600);
    count.setGeometry((width - countWidth) / 2, grid.y() - FromTwips(230), countWidth, FromTwips(230));
    close.setGeometry(width - FromTwips(690), FromTwips(120), FromTwips(450), FromTwips(450));
}

} // namespace forms
