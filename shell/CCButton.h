#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The 28 x 28 image button of the title bar; flips between two image pairs on every left press.
class CCButton : public QWidget
{
    Q_OBJECT
public:
    explicit CCButton(QWidget* parent = nullptr);

    // Images while not toggled (normal, hover) and while toggled.
    void setPixmaps(const QPixmap& normal, const QPixmap& hover);
    void setToggledPixmaps(const QPixmap& normal, const QPixmap& hover);
    void setHoverColor(const QColor& color) { m_hoverColor = color; }

    bool toggleState() const { return m_toggleState; }
    bool isHovered() const { return m_hovered; }
    QColor hoverColor() const { return m_hoverColor; }
    // The image the next paint draws.
    QPixmap currentPixmap() const;

signals:
    void mouseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_normalPixmap;
    QPixmap m_hoverPixmap;
    QPixmap m_toggledNormalPixmap;
    QPixmap m_toggledHoverPixmap;
    bool m_hovered = false;
    QColor m_hoverColor;
    bool m_toggleState = false;
};
