#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a top-level window goes: wholly inside the screen's available area where it fits, else with
// its top-left corner at the area's, so that its title bar (which moves and closes it) stays in reach.
QPoint positionInside(const QRect& window, const QRect& available);
// Where a main window goes: its top-left corner and its title bar on the area, wherever else the
// installer or its caller put the rest of it.
QPoint cornerInside(const QRect& window, int titleHeight, const QRect& available);

// Puts a popup without a parent over the centre of a shown window, on the window's screen, as a
// dialog is put over its parent: else it opens on the screen under the pointer, which for a
// window across two screens is often the other one.
void centreOnWindow(QWidget* popup, const QWidget* window);

// The available area of the screen a top-level widget shows on: its parent window's, else the one
// holding the widget's centre, else the primary screen's.
QRect availableAreaFor(const QWidget* window);
