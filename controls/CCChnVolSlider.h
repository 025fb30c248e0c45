#pragma once

#include "controls/CCFaderTrack.h"
#include "controls/CCSliderHandle.h"

#include <QWidget>

// The vertical level fader of a channel strip. It works in a scale from 0.0 (top, 0 dB) to 1.0
// (bottom, -60 dB, "OFF"); the strip turns a scale into dB = -60 x scale.

class CCChnVolSliderHandler : public CCSliderHandle
{
    Q_OBJECT
public:
    explicit CCChnVolSliderHandler(QWidget* parent = nullptr);

    static constexpr int kSize = 28;
};

class CCChnVolSliderRuler : public CCFaderTrack
{
    Q_OBJECT
public:
    explicit CCChnVolSliderRuler(QWidget* parent = nullptr);

    CCChnVolSliderHandler* handle() const { return static_cast<CCChnVolSliderHandler*>(m_handle); }

signals:
    void scaleAdjusted(double scale);

public slots:
    void onMouseMoveSlot(int distanceY);
    void onMouseMoveDoneSlot();
    void onChangeSize();
    void onMuteSet(bool flg);
    void onDBchange(double dB);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CCChnVolSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CCChnVolSlider(QWidget* parent = nullptr);

    CCChnVolSliderRuler* ruler() const { return m_ruler; }

signals:
    void scaleAdjusted(double scale);
    void muteSet(bool flg);
    void dBchange(double dB);

public slots:
    void onScaleAdjusted(double scale);
    void onMuteSet(bool flg);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CCChnVolSliderRuler* m_ruler;
};
