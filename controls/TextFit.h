#pragma once

#include <QFont>
#include <QString>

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
