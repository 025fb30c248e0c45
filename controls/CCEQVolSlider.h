#pragma once

#include "controls/CCFaderTrack.h"
#include "controls/CCSliderHandle.h"

#include <QWidget>

// The gain fader of one EQ band: +15 dB at the top, 0 dB in the centre, -15 dB at the bottom.
// It works in a scale from 0.0 (top) to 1.0 (bottom): gain = (0.5 - scale) x 30.

class CCEQVolSliderHandler : public CCSliderHandle
{
    Q_OBJECT
public:
    explicit CCEQVolSliderHandler(QWidget* parent = nullptr);

    static constexpr int kSize = 28;
};

class CCEQVolSliderRuler : public CCFaderTrack
{
    Q_OBJECT
public:
    explicit CCEQVolSliderRuler(QWidget* parent = nullptr);

    double rememberedScale() const { return m_rememberedScale; }
    CCEQVolSliderHandler* handle() const { return static_cast<CCEQVolSliderHandler*>(m_handle); }

    static double gainToScale(double gain) { return 0.5 - gain * (1.0 / 30.0); }
    static double scaleToGain(double scale) { return (0.5 - scale) * 30.0; }
    // A scale this close to the centre is taken as exactly 0 dB.
    static double snapped(double scale);

signals:
    void scaleChanged(double scale);

public slots:
    void onMouseMoveSlot(int distanceY);
    void onMouseMoveDoneSlot();
    void onChangeSize();
    void onRecvScaleReset();
    void onEqReset();
    void onGainChange(double gain);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resolveUnsetScale();

    double m_rememberedScale = 0.5;
};

class CCEQVolSlider : public QWidget
{
    Q_OBJECT
public:
    explicit CCEQVolSlider(QWidget* parent = nullptr);

    CCEQVolSliderRuler* ruler() const { return m_ruler; }

signals:
    void scaleChangedSend(double scale);
    void RecvScaleReset();
    void eqReset();
    void gainChange(double gain);

public slots:
    void onScaleChanged(double scale);
    void onRecvScaleReset();
    void onGainChange(double gain);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeRuler();

    CCEQVolSliderRuler* m_ruler;
};
