/*
 * Draws one EQ band's gain fader and turns drags into a scale, with exact 0 dB easy to hit. A drag
 * step goes from the handle to the ruler, which snaps, stores and emits the scale, and the outer
 * widget sends it on. Gains and EQ resets from outside move the handle silently, while the scale
 * reset toggles between 0 dB and the remembered scale and does emit. A negative scale means not
 * set yet and is turned into 0.5 before it is drawn or sent.
 */
#include "controls/CCEQVolSlider.h"

#include <algorithm>

#include <QDebug>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

CCEQVolSliderHandler::CCEQVolSliderHandler(QWidget* parent)
    : CCSliderHandle(QStringLiteral(":/images/chn_handler_default.png"),
        QStringLiteral(":/images/chn_handler_select.png"), ReleaseOrder::RepaintFirst, parent)
{ }

CCEQVolSliderRuler::CCEQVolSliderRuler(QWidget* parent)
    : CCFaderTrack(new CCEQVolSliderHandler, CCEQVolSliderHandler::kSize, Direction::ZeroAtTop, parent)
{
    // Not set yet: the first paint shows 0 dB.
    m_scale = -100.0;
    if (parent)
        move((parent->width() - CCEQVolSliderHandler::kSize) / 2, 0);
    connect(handle(), &CCEQVolSliderHandler::mouseMoveSig, this, &CCEQVolSliderRuler::onMouseMoveSlot);
    connect(handle(), &CCEQVolSliderHandler::mouseMoveDoneSig, this, &CCEQVolSliderRuler::onMouseMoveDoneSlot);
}

double CCEQVolSliderRuler::snapped(double scale)
{
    // The tolerance of 0.002 is 0.06 dB. A range of 301 px has no pixel at the centre: 150 / 301 =
    // 0.4983 becomes 0.5, while 0.503, or -0.09 dB, stays.
    return std::fabs(scale - 0.5) <= 0.002 ? 0.5 : scale;
}

// Real scales run from 0.0 to 1.0, so the sign alone tells an unset one. The handle has to be
// placed too, since at -100 it would lie far above the track.
void CCEQVolSliderRuler::resolveUnsetScale()
{
    // A scale not set yet shows as 0 dB.
    if (m_scale < 0.0) {
        m_scale = 0.5;
        m_rememberedScale = 0.5;
        placeHandle();
    }
}

void CCEQVolSliderRuler::onMouseMoveSlot(int distanceY)
{
    const int y = dragHandle(distanceY);
    const double raw = scaleForY(y);
    // The unsnapped scale is remembered, so a later scale reset from the centre returns to the
    // handle's exact place.
    m_rememberedScale = raw;
    m_scale = snapped(raw);
    qDebug() << "CCEQVolSliderRuler::onMouseMoveSlot"
             << " y: " << y << " scale: " << m_scale;
    emit scaleChanged(m_scale);
    update();
}

void CCEQVolSliderRuler::onMouseMoveDoneSlot()
{
    // The release confirms the position the last drag step reported, snapped the same way, so a
    // drag that ended on 0 dB does not send a value just off it; a click without travel re-sends
    // the value it found rather than one rounded to the handle's pixel.
    resolveUnsetScale();
    endDrag();
    qDebug() << "CCEQVolSliderRuler::onMouseMoveDoneSlot"
             << " scale: " << m_scale;
    emit scaleChanged(m_scale);
    update();
}

void CCEQVolSliderRuler::onChangeSize()
{
    placeHandle();
    update();
}

void CCEQVolSliderRuler::onRecvScaleReset()
{
    resolveUnsetScale();
    // At scale 0.2, or +9 dB, the first call stores 0.2 and goes to 0.5, and the second goes back
    // to 0.2. The exact comparison works because snapping and resets store 0.5 itself.
    if (m_scale != 0.5) {
        m_rememberedScale = m_scale;
        m_scale = 0.5;
    } else {
        m_scale = m_rememberedScale;
    }
    qDebug() << "CCEQVolSliderRuler::onRecvScaleReset"
             << " scale: " << m_scale;
    placeHandle();
    emit scaleChanged(m_scale);
    update();
}

void CCEQVolSliderRuler::onEqReset()
{
    qDebug() << "CCEQVolSliderRuler::onEqReset";
    m_scale = 0.5;
    // With the remembered scale centred as well, a scale reset right afterwards stays at 0 dB.
    m_rememberedScale = 0.5;
    placeHandle();
    update();
}

// A gain of 6 dB gives 0.3. For 20 dB the raw result is -0.17, which without the clamp would pass
// for an unset scale and show 0 dB.
void CCEQVolSliderRuler::onGainChange(double gain)
{
    qDebug() << "CCEQVolSliderRuler::onGainChange"
             << " gain: " << gain;
    // A gain past the fader's +-15 dB, as the unit may hold it, sits at the fader's end.
    m_scale = std::clamp(gainToScale(gain), 0.0, 1.0);
    placeHandle();
    update();
}

void CCEQVolSliderRuler::paintEvent(QPaintEvent*)
{
    if (parentWidget())
        setGeometry((parentWidget()->width() - CCEQVolSliderHandler::kSize) / 2, 0, CCEQVolSliderHandler::kSize,
            parentWidget()->height());
    const int w = width();
    const int h = height();
    const int half = m_handle->height() / 2;
    QPainter painter(this);
    QPen groove(QColor(0x25, 0x25, 0x25), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(groove);
    painter.drawLine(w / 2, half + 3, w / 2, h - half - 3);
    groove.setColor(Qt::black);
    groove.setWidth(2);
    painter.setPen(groove);
    painter.drawLine(w / 2, half + 3, w / 2, h - half - 3);
    // This must come before the gain line, which would otherwise be drawn from -100.
    resolveUnsetScale();
    painter.setPen(QPen(QColor(0xFF, 0x69, 0x00), 2));
    painter.translate(w / 2, h / 2);
    // The line runs up from the centre for a boost and down for a cut: range 240 at scale 0.3
    // gives -48 px.
    painter.drawLine(0, 0, 0, static_cast<int>(range() * (m_scale - 0.5)));
}

CCEQVolSlider::CCEQVolSlider(QWidget* parent)
    : QWidget(parent)
    , m_ruler(new CCEQVolSliderRuler(this))
{
    // Clicked, the fader takes the focus: where its window scrolls, the wheel moves a clicked fader only.
    setFocusPolicy(Qt::ClickFocus);
    connect(m_ruler, &CCEQVolSliderRuler::scaleChanged, this, &CCEQVolSlider::onScaleChanged);
    connect(this, &CCEQVolSlider::RecvScaleReset, m_ruler, &CCEQVolSliderRuler::onRecvScaleReset);
    connect(this, &CCEQVolSlider::eqReset, m_ruler, &CCEQVolSliderRuler::onEqReset);
    connect(this, &CCEQVolSlider::gainChange, m_ruler, &CCEQVolSliderRuler::onGainChange);
}

void CCEQVolSlider::onScaleChanged(double scale)
{
    emit scaleChangedSend(scale);
}

void CCEQVolSlider::onRecvScaleReset()
{
    qDebug() << "CCEQVolSlider::onRecvScaleReset";
    emit RecvScaleReset();
}

void CCEQVolSlider::onGainChange(double gain)
{
    emit gainChange(gain);
}

void CCEQVolSlider::placeRuler()
{
    m_ruler->setGeometry((width() - CCEQVolSliderHandler::kSize) / 2, 0, CCEQVolSliderHandler::kSize, height());
}

void CCEQVolSlider::resizeEvent(QResizeEvent* event)
{
    // The geometry comes first, as placing the handle reads the ruler's height.
    placeRuler();
    m_ruler->onChangeSize();
    event->accept();
}

void CCEQVolSlider::paintEvent(QPaintEvent* event)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
    painter.setBrush(QColor(0x33, 0x33, 0x33));
    painter.drawRect(0, 0, w, h);
    painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const double span = h - 28;
    // The fourth eighth is the centre, which the next loop draws at full width; one eighth is 3.75
    // dB.
    for (int i : {1, 2, 3, 5, 6, 7}) {
        const int y = static_cast<int>(14 + i * span / 8);
        painter.drawLine(w / 2 - 12, y, w / 2 + 10, y);
    }
    for (int i = 0; i <= 2; ++i) {
        const int y = static_cast<int>(14 + i * span / 2);
        painter.drawLine(0, y, w, y);
    }
    event->accept();
}
