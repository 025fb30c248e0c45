/*
 * Converts between a scale and the handle's pixel position, and moves the handle by drags.
 * m_dragStartY stays fixed during a drag, so distances count from its start, until endDrag or
 * placeHandle sets a new one.
 */
#include "controls/CCFaderTrack.h"

#include <QResizeEvent>
#include <algorithm>

CCFaderTrack::CCFaderTrack(CCSliderHandle* handle, int size, Direction direction, QWidget* parent)
    : QWidget(parent)
    , m_handle(handle)
    , m_scale(direction == Direction::ZeroAtTop ? 0.0 : 1.0)
    , m_direction(direction)
{
    m_handle->setParent(this);
    setGeometry(0, 0, size, parent ? parent->height() : height());
    m_handle->setGeometry(0, 0, size, size);
    m_handle->show();
    m_handleX = m_handle->x();
}

int CCFaderTrack::range() const
{
    return height() - m_handle->height();
}

int CCFaderTrack::yForScale(double scale) const
{
    return static_cast<int>(range() * (m_direction == Direction::ZeroAtTop ? scale : 1.0 - scale));
}

double CCFaderTrack::scaleForY(int y) const
{
    const int r = range();
    // A track no taller than its handle has no travel; this avoids dividing by zero.
    const double part = r > 0 ? static_cast<double>(y) / r : 0.0;
    return m_direction == Direction::ZeroAtTop ? part : 1.0 - part;
}

void CCFaderTrack::placeHandle()
{
    const int y = yForScale(m_scale);
    m_handle->move(m_handleX, y);
    m_dragStartY = y;
}

int CCFaderTrack::dragHandle(int distanceY)
{
    // With start 60, range 240 and distance 200, the top stops at 240. std::clamp needs an upper
    // bound not below the lower one, hence the max.
    const int y = std::clamp(m_dragStartY + distanceY, 0, std::max(range(), 0));
    m_handle->move(m_handleX, y);
    return y;
}

void CCFaderTrack::endDrag()
{
    m_dragStartY = m_handle->y();
}

void CCFaderTrack::resizeEvent(QResizeEvent* event)
{
    placeHandle();
    update();
    event->accept();
}
