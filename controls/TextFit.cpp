#include "controls/TextFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

FittedText fitText(QFont font, const QString& text, int room, int minPixelSize)
{
    FittedText fitted;
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    fitted.pixelSize = size;
    fitted.text = text;
    for (; size >= minPixelSize; --size) {
        font.setPixelSize(size);
        fitted.pixelSize = size;
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            return fitted;
    }
    fitted.pixelSize = std::max(minPixelSize, 1);
    font.setPixelSize(fitted.pixelSize);
    fitted.text = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    fitted.elided = fitted.text != text;
    return fitted;
}

FittedText setFittedText(QWidget* widget, const QString& text, int room, int minPixelSize, const QString& extraStyle)
{
    // The size the parents' style sheets give, without a smaller size set here before.
    widget->setStyleSheet(extraStyle);
    widget->ensurePolished();
    const FittedText fitted = fitText(widget->font(), text, room, minPixelSize);
    if (fitted.pixelSize != widget->font().pixelSize())
        widget->setStyleSheet(extraStyle + QStringLiteral("font-size:%1px;").arg(fitted.pixelSize));
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(fitted.text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(fitted.text);
    widget->setToolTip(fitted.elided ? text : QString());
    return fitted;
}
