/*
 * Two hand-painted buttons built straight on QWidget: a toggle that acts on the press and an OK
 * button that acts on the release. Their handlers change a few flags, emit checkChange and call
 * update(), and paintEvent works out the look from the flags.
 */
#include "shell/CCModelButton.h"

#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
QFont buttonFont()
{
    QFont font;
    font.setFamily(QStringLiteral("\"Microsoft YaHei\""));
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    return font;
}
} // namespace

CCModelButton::CCModelButton(QWidget* parent)
    : QWidget(parent)
{ }

void CCModelButton::setChecked(bool checked)
{
    m_checked = checked;
    update();
}

void CCModelButton::setText(const QString& text)
{
    m_text = text;
    update();
}

void CCModelButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click on a checked button unchecks it and emits false, so keeping one of several checked
    // is up to the receiver.
    m_checked = !m_checked;
    qDebug() << "CCModelButton::mousePressEvent text:" << m_text << "checked:" << m_checked;
    // Emitted before update(): a directly connected slot may call setChecked, and the paint that
    // follows shows the last state.
    emit checkChange(m_checked);
    update();
}

void CCModelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QColor border(255, 255, 255, m_checked ? 200 : 50);
    painter.setPen(QPen(border, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(m_checked ? QColor(0xEB, 0x66, 0x1B) : QColor(255, 255, 255, 15));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(buttonFont());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

CCModelButtonOK::CCModelButtonOK(QWidget* parent)
    : QWidget(parent)
{ }

void CCModelButtonOK::setDisabledLook(bool disabled)
{
    m_disabled = disabled;
    // Releases are ignored while disabled, so a press still held would otherwise stay set and the
    // button would be drawn enlarged.
    if (disabled)
        m_pressed = false;
    update();
}

void CCModelButtonOK::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_disabled)
        return;
    m_pressed = true;
    update();
}

void CCModelButtonOK::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_disabled)
        return;
    m_pressed = false;
    m_checked = !m_checked;
    qDebug() << "CCModelButtonOK::mouseReleaseEvent checked:" << m_checked;
    emit checkChange(m_checked);
    update();
}

void CCModelButtonOK::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QColor colour = m_disabled ? QColor(0x9E, 0x9E, 0x9E) : QColor(0xFF, 0x5A, 0x00);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(colour);
    // At rest the body is 2 pixels smaller on each side, for example 96 x 36 in a 100 x 40 widget.
    const QRect area = m_pressed ? rect() : rect().adjusted(2, 2, -2, -2);
    painter.drawRoundedRect(area, 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(buttonFont());
    painter.drawText(rect(), Qt::AlignCenter, tr("确定"));
}

void CCModelButtonOK::changeEvent(QEvent* event)
{
    // The caption is looked up at each paint, so a repaint is enough to change its language.
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}
