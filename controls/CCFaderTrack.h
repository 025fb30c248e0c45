#pragma once

#include "controls/CCSliderHandle.h"

#include <QWidget>

// What the vertical fader tracks share: a handle that travels the track's height less its own,
// placed from a scale, and moved by relative drags from where the last drag ended.
class CCFaderTrack : public QWidget
{
    Q_OBJECT
public:
    enum class Direction { ZeroAtTop, OneAtTop };

    double scale() const { return m_scale; }
    int range() const;
    CCSliderHandle* handleWidget() const { return m_handle; }

protected:
    CCFaderTrack(CCSliderHandle* handle, int size, Direction direction, QWidget* parent);

    // The handle's top for a scale, and the scale of a handle's top.
    int yForScale(double scale) const;
    double scaleForY(int y) const;
    // Puts the handle at the current scale; that place starts the next drag.
    void placeHandle();
    // One drag step: the handle follows the pointer's travel within the track; returns its new top.
    int dragHandle(int distanceY);
    void endDrag();
    void resizeEvent(QResizeEvent* event) override;

    CCSliderHandle* m_handle;
    int m_handleX;
    int m_dragStartY = 0;
    double m_scale;
    Direction m_direction;
};
