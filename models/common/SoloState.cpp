/*
 * Holds the solo mask, runs the blink timer while that mask is non-zero, and copies it to SoloMask
 * before changed is emitted.
 */
#include "models/common/SoloState.h"

#include "controls/ChannelTables.h"
#include "models/common/WindowTables.h"

#include <QTimer>
#include <utility>

SoloState::SoloState(int blinkIntervalMs, QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(blinkIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &SoloState::blinkStep);
}

SoloState::~SoloState()
{
    // With no output in solo here, SoloMask is left as it is.
    if (m_mask != 0)
        SoloMask = 0;
}

void SoloState::setMask(uint32_t mask)
{
    if (mask == m_mask)
        return;
    const uint32_t was = std::exchange(m_mask, mask);
    // The process-wide word mirrors the running window's solo; nothing decides by it.
    SoloMask = mask;
    if (mask == 0)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
    emit changed(mask, was);
}

void SoloState::blinkStep()
{
    if (m_mask == 0) {
        m_timer->stop();
        return;
    }
    emit blink(SoloBlinkPhase);
    // Flipped after the emit, so a slot called directly still reads the phase being shown from
    // blinkPhase().
    SoloBlinkPhase = !SoloBlinkPhase;
}

bool SoloState::blinkPhase()
{
    return SoloBlinkPhase;
}
