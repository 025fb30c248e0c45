/*
 * Draws a channel's level fader and turns handle drags into a scale. A drag runs from the handle
 * to the ruler, which moves the handle, stores the scale and emits it, and the outer widget passes
 * it on. A level set from outside comes in through the outer widget's dBchange signal and moves
 * the handle without sending a scale back, so no echo loop starts. The outer widget draws the dB
 * marks, the ruler the groove.
 */
#include "controls/CCChnVolSlider.h"

#include <QDebug>
#include <QPainter>
#include <QResizeEvent>

CCChnVolSliderHandler::CCChnVolSliderHandler(QWidget* parent)
    : CCSliderHandle(QStringLiteral(":/images/chn_handler_default.png"),
        QStringLiteral(":/images/chn_handler_select.png"), ReleaseOrder::SignalFirst, parent)
{ }

// The handle is created without a parent; the base constructor makes it a child of the ruler.
// ZeroAtTop starts the track at scale 0.0, so a new fader shows 0 dB.
CCChnVolSliderRuler::CCChnVolSliderRuler(QWidget* parent)
    : CCFaderTrack(new CCChnVolSliderHandler, CCChnVolSliderHandler::kSize, Direction::ZeroAtTop, parent)
{
    connect(handle(), &CCChnVolSliderHandler::mouseMoveSig, this, &CCChnVolSliderRuler::onMouseMoveSlot);
    connect(handle(), &CCChnVolSliderHandler::mouseMoveDoneSig, this, &CCChnVolSliderRuler::onMouseMoveDoneSlot);
}

void CCChnVolSliderRuler::onMouseMoveSlot(int distanceY)
{
    const int y = dragHandle(distanceY);
    m_scale = scaleForY(y);
    qDebug() << "CCChnVolSliderRuler::onMouseMoveSlot"
             << " y: " << y << " scale: " << m_scale;
    emit scaleAdjusted(m_scale);
    update();
}

void CCChnVolSliderRuler::onMouseMoveDoneSlot()
{
    qDebug() << "CCChnVolSliderRuler::onMouseMoveDoneSlot"
             << " scale: " << m_scale;
    // The drag steps have already sent the scale, so the release only makes the handle's place the
    // start of the next drag.
    endDrag();
    update();
}

void CCChnVolSliderRuler::onChangeSize()
{
    placeHandle();
}

void CCChnVolSliderRuler::onMuteSet(bool flg)
{
    qDebug() << "CCChnVolSliderRuler::onMuteSet"
             << " flg: " << flg;
    update();
}

void CCChnVolSliderRuler::onDBchange(double dB)
{
    qDebug() << "CCChnVolSliderRuler::onDBchange"
             << " dB: " << dB;
    // For -15 dB the scale is 0.25, a quarter of the way down.
    m_scale = dB / -60.0;
    placeHandle();
    update();
}

void CCChnVolSliderRuler::paintEvent(QPaintEvent*)
{
    if (parentWidget())
        resize(CCChnVolSliderHandler::kSize, parentWidget()->height());
    const int w = width();
    const int h = height();
    const int half = m_handle->height() / 2;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(w / 2, half, w / 2, h - half);
    painter.setPen(QPen(QColor(0xFF, 0x69, 0x00), 2));
    // The line starts at the handle's middle: at 268 px height the range is 240, so scale 0.25
    // gives 60 + 14 = 74, and the line ends at 254.
    painter.drawLine(w / 2, static_cast<int>(range() * m_scale + half), w / 2, h - half);
}

CCChnVolSlider::CCChnVolSlider(QWidget* parent)
    : QWidget(parent)
    , m_ruler(new CCChnVolSliderRuler(this))
{
    // Clicked, the fader takes the focus: where its window scrolls, the wheel moves a clicked fader only.
    setFocusPolicy(Qt::ClickFocus);
    connect(m_ruler, &CCChnVolSliderRuler::scaleAdjusted, this, &CCChnVolSlider::onScaleAdjusted);
    connect(this, &CCChnVolSlider::muteSet, m_ruler, &CCChnVolSliderRuler::onMuteSet);
    connect(this, &CCChnVolSlider::dBchange, m_ruler, &CCChnVolSliderRuler::onDBchange);
}

void CCChnVolSlider::onScaleAdjusted(double scale)
{
    emit scaleAdjusted(scale);
}

void CCChnVolSlider::onMuteSet(bool flg)
{
    qDebug() << "CCChnVolSlider::onMuteSet"
             << " flg: " << flg;
    emit muteSet(flg);
}

void CCChnVolSlider::resizeEvent(QResizeEvent* event)
{
    // The track follows the fader's height, so the handle keeps its scale at once.
    m_ruler->resize(CCChnVolSliderHandler::kSize, height());
    // A hidden ruler gets its resize event only once it is shown, so the handle is placed here
    // directly.
    m_ruler->onChangeSize();
    m_ruler->update();
    event->accept();
}

void CCChnVolSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRoundedRect(QRect(0, 0, width(), height()), 5, 5, Qt::AbsoluteSize);
    painter.setPen(QPen(QColor(0x86, 0x86, 0x86), 1));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("\"Microsoft YaHei\""));
    painter.setFont(font);
    // The 14 px left out at each end are half a handle, so a mark lines up with the handle's
    // middle.
    const double span = height() - 28;
    for (int i = 1; i <= 11; ++i) {
        // One twelfth is 5 dB; the fourth and eighth fall on -20 and -40 dB, which the next loop
        // draws longer.
        if (i == 4 || i == 8)
            continue;
        const int y = static_cast<int>(14 + i * span / 12);
        painter.drawLine(22, y, 25, y);
    }
    const char* const labels[] = {"0", "-20", "-40", "OFF"};
    for (int i = 0; i <= 3; ++i) {
        const int y = static_cast<int>(14 + i * span / 3);
        painter.drawLine(22, y, 28, y);
        painter.drawText(QPoint(32, static_cast<int>(14 + i * span / 3 + 5)), QString::fromLatin1(labels[i]));
    }
}
