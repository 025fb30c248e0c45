/*
 * Paints a dark bar and places its three labels on it. The positions are worked out in
 * paintEvent(), so they follow the bar's size and the length of the texts at the next paint.
 */
#include "shell/CCBottomBar.h"

#include "shell/SoftwareVersion.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

CCBottomBar::CCBottomBar(QWidget* parent)
    : QWidget(parent)
    , m_logoLabel(new QLabel(this))
    , m_fwLabel(new QLabel(this))
    , m_swLabel(new QLabel(this))
{
    setFixedHeight(24);
    m_logoLabel->resize(80, 10);
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/icons/footer_brand pc.png")));
    m_logoLabel->setScaledContents(true);
    m_fwLabel->resize(240, 25);
    m_swLabel->setText(QStringLiteral("SW Ver: %1").arg(softwareVersionText()));
    m_swLabel->adjustSize();
    setStyleSheet(QStringLiteral("QLabel{color:#666666;font-family:\"Microsoft YaHei\";font-size:10px;}"));
}

void CCBottomBar::setFwVersion(const QString& version)
{
    // A text without a dash is shown whole.
    const int dash = version.indexOf(QLatin1Char('-'));
    m_fwLabel->setText(QStringLiteral("FW Ver: ") + (dash < 0 ? version : version.mid(dash + 1)));
}

void CCBottomBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Integer halves centre the label: in a bar 24 high, the label of height 25 lands at 12 - 12 =
    // 0.
    m_fwLabel->move(20, height() / 2 - m_fwLabel->height() / 2);
    // Measured again because the style sheet, set after the constructor's adjustSize(), changes
    // the font and with it the width.
    m_swLabel->adjustSize();
    m_swLabel->move(width() - m_swLabel->width() - 20, height() / 2 - m_swLabel->height() / 2);
    // Placed from the software label's left edge, so that label has to be moved first.
    m_logoLabel->move(m_swLabel->x() - m_logoLabel->width() - 10, height() / 2 - m_logoLabel->height() / 2);
    painter.setPen(QColor(0x0A, 0x0A, 0x0A));
    painter.setBrush(QColor(0x0A, 0x0A, 0x0A));
    painter.drawRect(rect());
}
