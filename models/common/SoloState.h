#pragma once

// Which outputs of the window are in solo. A solo is the window's view: the unit hears of it only
// as mutes, which the window gives back when it ends. This object is its one holder; the strips,
// the time popup's rows and the side panel are handed every change and never decide it themselves.

#include <QObject>
#include <cstdint>

class QTimer;

class SoloState : public QObject
{
    Q_OBJECT
public:
    explicit SoloState(int blinkIntervalMs, QObject* parent = nullptr);
    // A solo ends with its window: the process-wide word shows none once it is gone.
    ~SoloState() override;

    uint32_t mask() const { return m_mask; }
    bool active() const { return m_mask != 0; }
    bool contains(int ch) const { return ch >= 0 && ch < 32 && ((m_mask >> ch) & 1u) != 0; }
    // The blink runs from the first output in solo until the last leaves it.
    void setMask(uint32_t mask);
    // The phase the next blink step shows (one for the whole program, as the blink looks the same).
    static bool blinkPhase();
    QTimer* blinkTimer() const { return m_timer; }
    // One blink step (the timer's); with no output in solo it only stops the timer.
    void blinkStep();

signals:
    // The outputs in solo changed from was to mask.
    void changed(uint32_t mask, uint32_t was);
    // One blink step of the mutes the solo leaves playing muted.
    void blink(bool phase);

private:
    uint32_t m_mask = 0;
    QTimer* m_timer;
};
