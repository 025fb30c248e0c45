/*
 * Fills and outlines a popup's body with one rectangle.
 */
#include "presets/PopupBody.h"

#include <QPainter>
#include <QWidget>

void paintPopupBody(QWidget* popup, const QColor& fill, int top)
{
    QPainter painter(popup);
    painter.setPen(QColor(0x6C, 0x6C, 0x6C));
    painter.setBrush(fill);
    // The outline adds one pixel to the given size, hence each minus 1.
    painter.drawRect(0, top, popup->width() - 1, popup->height() - top - 1);
}
