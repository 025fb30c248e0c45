#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QPainter;
class QPaintDevice;
class QWidget;

// A text set into a fixed room: the font made smaller, down to a floor, while the text is too wide,
// and beyond that the text elided (the whole text then goes into the tool tip).
struct FittedText
{
    int pixelSize = 0;
    QString text;
    bool elided = false;
};

FittedText fitText(QFont font, const QString& text, int room, int minPixelSize);

// Fits the text into the widget's room with the font its style sheets give it; a smaller size
// goes into the widget's own style sheet, after extraStyle (the widget's own other rules).
// Works for labels and buttons. Returns what was set.
FittedText setFittedText(
    QWidget* widget, const QString& text, int room, int minPixelSize, const QString& extraStyle = QString());

// Hinting moves glyphs a pixel or two from where their metrics put them, so whether a text is
// whole is judged by drawing it and looking at its ink.

// Where paint leaves ink on a clear image of size, with room for pad more on each side, drawn at
// the resolution of like (a widget it stands for; the default image's when null): the box of the
// pixels at least a quarter as opaque as the most opaque one, in paint's coordinates. Null when
// nothing is drawn.
QRect inkDrawn(const QSize& size, const QSize& pad, const std::function<void(QPainter&)>& paint,
    const QPaintDevice* like = nullptr);

// The room a label gives its text: its contents inside its margin.
QRect labelRoom(const QLabel* label);

// Where the label would draw text in font f, in its own coordinates, if its room did not clip it:
// as the label draws plain text, with its alignment and word wrap.
QRect labelInk(const QLabel* label, const QFont& f, const QString& text);
