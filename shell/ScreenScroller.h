#pragma once

class QScrollArea;
class QWidget;

// Readies a scroll area (its widget set) that holds a window's or a popup's widgets on a screen too small for them:
// dark bars, as the window's own, and the wheel rule. While the area has anything to scroll, a
// wheel turn over a widget inside it scrolls, unless that widget (or the control it is part of)
// has the focus, that is the installer clicked it: one scrolling down to the strips would
// otherwise retune whatever passes under the pointer. An area with nothing to scroll leaves every
// wheel to its widgets.
void makeScreenScroller(QScrollArea* area);
bool isScreenScroller(const QWidget* widget);

// The width of a vertical bar of such an area (and the height of a horizontal one).
int screenScrollBarExtent(const QScrollArea* area);
