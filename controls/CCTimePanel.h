#pragma once

#include "controls/DelayGroup.h"
#include "shell/CCPopupFrameless.h"

class DelayCalculator;
class QScrollArea;

// The "Time" popup: the distance calculator above the delay-group editor, in one scroll area.
class CCTimePanel : public CCPopupFrameless
{
    Q_OBJECT
public:
    explicit CCTimePanel(int chnCount, const DelayGroupSetup& setup = {}, QWidget* parent = nullptr);

    // Both parts show outputs 0 to count - 1 as the window holds them: names, mutes, phases, delays.
    void showOutputs(const OutputChannelRecord* out, int count);
    void setDelayUnit(int u);
    void setDelayGroups(const int* masks);
    // The channels in solo, as the window holds them (every row, on or off).
    void setSoloChannels(int mask);
    void delayGroups(int* masks) const;

    DelayCalculator* calculator() const { return m_calculator; }
    DelayGroup* groupEditor() const { return m_groups; }

signals:
    void delayGroupChanged();
    void delayResults(int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9, int d10,
        int d11, int d12, int d13, int d14, int d15);
    void delayUnitChanged(int u);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void delayValueChanged(int ch, int samples, int delt);

public slots:
    void onBtnCancleClicked();
    void onDelaySyncFromEnv(int ch, int d);
    void onMuteSync(int ch, bool flg);
    void onPhaseSync(int ch, bool flg);
    // One step of the window's solo blink.
    void onSoloFlash(bool phase);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QScrollArea* m_scroll;
    DelayCalculator* m_calculator;
    DelayGroup* m_groups;
};
