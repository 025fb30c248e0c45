#pragma once

#include <QColor>
#include <QLineEdit>

// A band row's value field. While it only shows its value (no focus, no selection, an opaque
// ground, whole device pixels), it paints itself as the line edit paints that look, without asking
// the style sheet for its rules on each paint, and copies what it painted before for the same value
// and look: a fader repaints the gain field on every step.
class BandValueEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit BandValueEdit(QWidget* parent = nullptr);

    // The border the field's look draws, one pixel wide; invalid, the line edit paints every look.
    void setBorderColor(const QColor& color) { m_border = color; }
    // Off, the line edit paints it always (the tests compare both).
    void setPaintsItself(bool on) { m_paintsItself = on; }
    // Whether the last paint was its own.
    bool paintedItself() const { return m_paintedItself; }
    // Whether it copied pixels it had painted before for the same value and look.
    bool paintedFromImage() const { return m_paintedItself && m_paintedFromImage; }
    // What all fields' kept images take, and the most they may take before they are dropped.
    static qsizetype keptImageBytes();
    static qsizetype keptImageLimit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool paintShown();

    QColor m_border;
    bool m_paintsItself = true;
    bool m_paintedItself = false;
    bool m_paintedFromImage = false;
};
