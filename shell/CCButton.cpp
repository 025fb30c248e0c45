/*
 * Draws a button from one of four images, chosen by two flags: hovered, set by enter and leave
 * events, and toggled, flipped by a left press. Setters and event handlers only change state and
 * ask for a repaint; paintEvent() then takes the image from currentPixmap().
 */
#include "shell/CCButton.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CCButton::CCButton(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(0, 0, 28, 28);
    // Delivers moves without a pressed button too, so mouseMoveEvent() accepts those as well.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("background-color:rgba(0,0,0,0)"));
}

void CCButton::setPixmaps(const QPixmap& normal, const QPixmap& hover)
{
    m_normalPixmap = normal;
    m_hoverPixmap = hover;
    update();
}

void CCButton::setToggledPixmaps(const QPixmap& normal, const QPixmap& hover)
{
    m_toggledNormalPixmap = normal;
    m_toggledHoverPixmap = hover;
    update();
}

QPixmap CCButton::currentPixmap() const
{
    if (m_hovered)
        return m_toggleState ? m_toggledHoverPixmap : m_hoverPixmap;
    return m_toggleState ? m_toggledNormalPixmap : m_normalPixmap;
}

void CCButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Flipped before mouseClicked() is emitted, so a directly connected slot that reads
    // toggleState() gets the new state. It acts on the press, without waiting for the release.
    m_toggleState = !m_toggleState;
    qDebug() << "CCButton::mousePressEvent"
             << " toggle: " << m_toggleState;
    update();
    emit mouseClicked();
}

void CCButton::mouseMoveEvent(QMouseEvent* event)
{
    // Kept here, so moving over a button never drags the window.
    event->accept();
}

void CCButton::enterEvent(QEvent* event)
{
    Q_UNUSED(event);
    m_hovered = true;
    update();
}

void CCButton::leaveEvent(QEvent* event)
{
    Q_UNUSED(event);
    m_hovered = false;
    update();
}

void CCButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // The hover colour goes down first, so it shows through where the image is transparent.
    if (m_hovered) {
        painter.setPen(m_hoverColor);
        painter.setBrush(m_hoverColor);
        painter.drawRect(rect());
    }
    // The image is stretched to the button's size, whatever its own.
    painter.drawPixmap(rect(), currentPixmap());
}
