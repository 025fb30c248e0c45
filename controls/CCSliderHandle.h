#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

// The handle of the vertical faders: a picture that reports the pointer's vertical travel since a
// left-button press, and the release.
class CCSliderHandle : public QWidget
{
    Q_OBJECT
public:
    enum class ReleaseOrder { SignalFirst, RepaintFirst };

    CCSliderHandle(const QString& defaultImage, const QString& pressedImage, ReleaseOrder order, QWidget* parent);

    bool isPressed() const { return m_pressed; }

signals:
    void mouseMoveSig(int distanceY);
    void mouseMoveDoneSig();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Picture
    {
        int height = -1;
        QPixmap scaled;
    };
    QString m_defaultImage;
    QString m_pressedImage;
    Picture m_defaultPicture;
    Picture m_pressedPicture;
    ReleaseOrder m_order;
    QPoint m_pressPos;
    bool m_pressed = false;
};
