#pragma once

#include "controls/DelayGroup.h"

#include <QString>
#include <QWidget>
#include <array>

class QPushButton;
class CCTimePanel;

// The side panel of every model window: input adjustment, input volumes, sub-woofer setup and the
// delay-time popup. It keeps the sub-woofer mask, the 16 delay-group masks, the delay unit and the
// music source so that each popup opens on the current state, and reports what the popups change.
class CCSceneAndMiscPanel : public QWidget
{
    Q_OBJECT
public:
    // Group array: [0] the sub-woofer mask, [1] to [16] the delay groups 1 to 16 (every delay-group
    // word the unit keeps, however many of them the model uses).
    static constexpr int kGroupArraySize = 1 + DelayGroup::kMaskCount;
    // Group block: the same 17 words as big-endian 16-bit values.
    static constexpr int kGroupBlockSize = 2 * kGroupArraySize;

    explicit CCSceneAndMiscPanel(QWidget* parent = nullptr);

    // Output channels of the current model (ModelFlags); 0 for an unknown model.
    int getChnCount() const;

    int subMask() const { return m_subMask; }
    const std::array<int, DelayGroup::kMaskCount>& delayGroups() const { return m_delayGroups; }
    int delayUnit() const { return m_delayUnit; }
    int musicSource() const { return m_musicSource; }
    QString sceneName(int sn) const;
    // The model's delay groups and delay limit, as the delay-time popup offers them.
    void setDelayGroupSetup(const DelayGroupSetup& setup) { m_delaySetup = setup; }
    const DelayGroupSetup& delayGroupSetup() const { return m_delaySetup; }

    QPushButton* inputSettingsButton() const { return m_inputSettingsBtn; }
    QPushButton* subSetupButton() const { return m_subSetupBtn; }
    QPushButton* timeButton() const { return m_timeBtn; }
    QPushButton* inputVolumeButton() const { return m_inputVolBtn; }

signals:
    void groupsChange(int* groups);
    void delayUnitChanged(int u);
    void delayValueChanged(int ch, int samples, int delt);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void soloChange(int ch, int flg);
    void chnDelaySyncFromEnv(int ch, int d);
    void chnMuteSync(int ch, bool flg);
    void chnPhaseSync(int ch, bool flg);
    void chnSoloSync(int mask);
    void chnSoloFlash(bool phase);
    void inputVolForUsb(int ch, int src, int db);
    void delayCalResults(int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9, int d10,
        int d11, int d12, int d13, int d14, int d15);
    void sceneDeleteFinish();
    // The delay-time popup was built: the window shows its outputs on it (CCTimePanel::showOutputs)
    // before the popup takes the unit, the groups and the solo.
    void timePanelBuilt(CCTimePanel* panel);
    void showInputDetail();

public slots:
    void onBtnDelaySetting();
    void onBtnBass();
    void onBtnInputView();
    void onBtnMixVol();
    void onEnvBassDelayGroup(unsigned char* groups);
    void onSetSceneName(int sn, QString str);
    void onUnitChange(int u);
    void onMusicSrcChange(int index);
    void onMuteSync(int ch, bool flg);
    void onPhaseSync(int ch, bool flg);
    // The channels in solo as the window holds them; the delay-time popup opens with them.
    void setSoloChannels(int mask);
    // One step of the window's solo blink, for an open delay-time popup.
    void onSoloFlash(bool phase);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void emitGroups();
    void fitButtonTexts();
    void takeGroupsFrom(const CCTimePanel* panel);
    void placeButtons();
    void retranslate();

    QPushButton* m_inputSettingsBtn;
    QPushButton* m_subSetupBtn;
    QPushButton* m_timeBtn;
    QPushButton* m_inputVolBtn;
    int m_subMask = 0;
    std::array<int, DelayGroup::kMaskCount> m_delayGroups {};
    QString m_sceneNames[7];
    int m_delayUnit = 0;
    int m_musicSource = 0;
    int m_soloMask = 0;
    DelayGroupSetup m_delaySetup;
};
