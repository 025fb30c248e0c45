/*
 * Paints the check box from the style's own parts, sending the indicator through a pixmap sized in
 * whole device pixels. The indicator's rectangle is mapped to the device, rounded, and mapped back
 * for the final draw; a rotated painter or an empty rectangle gets the style's direct drawing
 * instead.
 */
#include "shell/SnappedCheckBox.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>

SnappedCheckBox::SnappedCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{ }

void SnappedCheckBox::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);

    QStyleOptionButton label = opt;
    label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    p.drawControl(QStyle::CE_CheckBoxLabel, label);
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &opt, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    QStyleOptionButton indicator = opt;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    const QTransform toDevice = p.deviceTransform();
    if (indicator.rect.isEmpty() || toDevice.type() > QTransform::TxScale || !toDevice.isInvertible()) {
        p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
        return;
    }
    // The indicator drawn on its own at the device size it will take, then put on whole pixels.
    const QRectF onDevice = toDevice.mapRect(QRectF(indicator.rect));
    // At scale 1.25 a 13-wide indicator at x 3 maps to 3.75 and 16.25, rounded to 4 and 16. The
    // minimum of 1 keeps the pixmap from being null.
    const QRect snapped(qRound(onDevice.x()), qRound(onDevice.y()), std::max(1, qRound(onDevice.width())),
        std::max(1, qRound(onDevice.height())));
    QPixmap image(snapped.size());
    // 16 pixels for 13 units give about 1.23, so the style still draws in logical units.
    image.setDevicePixelRatio(qreal(snapped.width()) / indicator.rect.width());
    image.fill(Qt::transparent);
    {
        QPainter ip(&image);
        QStyleOptionButton at = indicator;
        at.rect.moveTopLeft(QPoint(0, 0));
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &at, &ip, this);
    }
    // The painter applies its transform again, hence the inverse here.
    p.drawPixmap(toDevice.inverted().mapRect(QRectF(snapped)), image, QRectF(QPointF(0, 0), QSizeF(image.size())));
}
