#include "controls/CCDelayUnitBtn.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
const char* const kUnitTexts[] = {"ms", "cm", "inch"};
}

CCDelayUnitBtn::CCDelayUnitBtn(QWidget* parent)
    : QWidget(parent)
{ }

void CCDelayUnitBtn::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void CCDelayUnitBtn::setBorderColor(const QColor& color)
{
    m_borderColor = color;
}

void CCDelayUnitBtn::setBgColor(const QColor& color)
{
    m_fillColor = color;
}

QRect CCDelayUnitBtn::frameRect(const QSize& size)
{
    return QRect(2, 2, std::max(size.width() - 5, 20), std::min(size.height() - 2, 60));
}

void CCDelayUnitBtn::onUnitChange(int u)
{
    qDebug() << "CCDelayUnitBtn::onUnitChange"
             << " u: " << u;
    if (u < 0 || u > 2)
        return;
    m_unit = u;
    update();
}

void CCDelayUnitBtn::mousePressEvent(QMouseEvent* event)
{
    m_unit = (m_unit + 1) % 3;
    qDebug() << "CCDelayUnitBtn::mousePressEvent"
             << " unit: " << m_unit;
    emit unitChange(m_unit);
    update();
    event->accept();
}

void CCDelayUnitBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(QPen(m_borderColor, 1));
    painter.setBrush(m_fillColor);
    const QRect box = frameRect(size());
    painter.drawRoundedRect(box, 5, 5);
    painter.setPen(m_textColor);
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, QString::fromLatin1(kUnitTexts[m_unit]));
}
