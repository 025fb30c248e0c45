#pragma once

#include <QCheckBox>

// A check box whose indicator image lands on whole device pixels. At a fractional screen scale
// (1.04 at 100 dpi, 1.25 at 120 dpi) the style's image is drawn at a fractional place and one of its
// one-pixel edges falls between two device rows, so the box shows three edges.
class SnappedCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit SnappedCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
