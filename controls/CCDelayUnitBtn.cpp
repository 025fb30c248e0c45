/*
 * Paints a small button showing the delay unit and steps it on a press, from 0 to 1 to 2 and back
 * to 0. A press stores the new unit and then emits it; a unit set through onUnitChange is stored
 * and painted but not emitted, so it causes no echo. The word is looked up at each paint.
 */
#include "controls/CCDelayUnitBtn.h"

#include "controls/TextFit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// The index is the unit number. The macro only marks the word for the translation tools; unitText
// translates it when asked.
const char* const kUnitTexts[] = {"ms", "cm", QT_TRANSLATE_NOOP("CCDelayUnitBtn", "inch")};
// The least size the unit is set in where the button is narrow for its word.
constexpr int kLeastPixels = 9;
} // namespace

QString CCDelayUnitBtn::unitText(int unit)
{
    if (unit < 0 || unit > 2)
        return QString();
    // The inch in the installer's word (abbreviated where the strip is narrow for it); ms and cm as they are.
    return unit == 2 ? QCoreApplication::translate("CCDelayUnitBtn", kUnitTexts[unit])
                     : QString::fromLatin1(kUnitTexts[unit]);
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
    // A 50 x 24 button gets a 45 x 22 box; the width is kept at 20 or more and the height at 60 or
    // less.
    return QRect(2, 2, std::max(size.width() - 5, 20), std::min(size.height() - 2, 60));
}

void CCDelayUnitBtn::onUnitChange(int u)
{
    qDebug() << "CCDelayUnitBtn::onUnitChange"
             << " u: " << u;
    // A number outside 0 to 2 leaves the current unit in place.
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
    const FittedText fitted = fitText(font, unitText(m_unit), box.width() - 2, kLeastPixels);
    font.setPixelSize(fitted.pixelSize);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, fitted.text);
}

void CCDelayUnitBtn::changeEvent(QEvent* event)
{
    // The painted word is not cached, so a repaint is enough to show the new language.
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}
