/*
 * Tracks a left-button drag and reports vertical travel from the press point, not from the
 * previous move. The press sets the flag that moves, release and painting depend on, and the
 * release clears it.
 */
#include "controls/CCSliderHandle.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CCSliderHandle::CCSliderHandle(
    const QString& defaultImage, const QString& pressedImage, ReleaseOrder order, QWidget* parent)
    : QWidget(parent)
    , m_defaultImage(defaultImage)
    , m_pressedImage(pressedImage)
    , m_order(order)
{ }

void CCSliderHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Global coordinates stay valid while the handle itself moves under the pointer. A press at y
    // 300 followed by moves to 310 and 325 reports 10 and then 25.
    m_pressPos = event->globalPos();
    m_pressed = true;
}

void CCSliderHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed)
        return;
    emit mouseMoveSig(event->globalPos().y() - m_pressPos.y());
}

void CCSliderHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    qDebug() << "CCSliderHandle::mouseReleaseEvent";
    // With SignalFirst, receivers still see isPressed() as true; with RepaintFirst it is already
    // false.
    if (m_order == ReleaseOrder::SignalFirst)
        emit mouseMoveDoneSig();
    m_pressed = false;
    update();
    if (m_order == ReleaseOrder::RepaintFirst)
        emit mouseMoveDoneSig();
}

void CCSliderHandle::paintEvent(QPaintEvent*)
{
    // A fader moves its handle on every step: the picture is loaded and scaled once per height,
    // not read from the resources on each paint.
    Picture& picture = m_pressed ? m_pressedPicture : m_defaultPicture;
    // The initial height of -1 forces the first load. A picture that fails to load is remembered
    // too, so it is not tried again until the height changes.
    if (picture.height != height()) {
        const QPixmap image(m_pressed ? m_pressedImage : m_defaultImage);
        picture.scaled = image.isNull() ? QPixmap() : image.scaledToHeight(height(), Qt::FastTransformation);
        picture.height = height();
    }
    if (picture.scaled.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(rect(), picture.scaled);
}
