#pragma once

class QColor;
class QWidget;

// The body every preset and settings popup paints: an outline #6C6C6C filled with fill, from y top to the bottom.
void paintPopupBody(QWidget* popup, const QColor& fill, int top = 0);
