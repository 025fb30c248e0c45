#pragma once

// The strip of one input channel in the high-level input panel: name button, level box and fader
// (-60 to 0 dB), mute, phase, delay box (0 to 250 samples at 48 kHz) with its unit button. Every
// user action leaves as a signal carrying the strip's 0-based input channel; the setters the panel
// calls emit nothing that reaches the device.

#include "device/PresetImage.h"

#include <QWidget>

class CCChnBtn;
class CCChnVolSlider;
class CCDelayUnitBtn;
class QLineEdit;
class QPushButton;

class IbisInputChn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxDelay = kInputDelayMost;

    explicit IbisInputChn(QWidget* parent = nullptr);
    ~IbisInputChn() override;

    void setChannel(int ch);
    void setChnName(QString name);
    void setActived();
    void setDb(double dB);
    void setDelay(int samples);
    void setUnit(int unit);
    void setChnMute(int mask);
    void setChnPhase(int mask);

    int channel() const { return m_chn; }
    int delay() const { return m_delay; }
    int unit() const { return m_unit; }
    double dBValue() const { return m_dBValue; }
    bool isActived() const { return m_actived; }
    QLineEdit* dBEdit() const { return m_dB; }
    QLineEdit* delayEdit() const { return m_delayln; }
    CCChnBtn* chnButton() const { return m_chnBtn; }
    CCChnVolSlider* slider() const { return m_slider; }
    QPushButton* muteButton() const { return m_muteBtn; }
    QPushButton* phaseButton() const { return m_phaseBtn; }
    CCDelayUnitBtn* unitButton() const { return m_delayUnits; }

signals:
    void channelChangeActive(int chn);
    void chnBtnDisActive();
    void dBchange(double dB);
    void chNameEdit(char* name);
    void phaseChange(int ch, int flg);
    void muteChange(int ch, int flg);
    void unitChange(int u);
    void delayChangeForUsb(int ch, int samples, int delt);
    void ChdBchangeForUsb(int ch, double dB);

public slots:
    void onChannelSelect(bool check);
    void onScaleAdjusted(double scale);
    void onMuteBtnClicked(bool checked);
    void onBtnPhaseClick(bool flg);
    void onOtherChnActive(int chnNum);

private slots:
    void onChangeDb();
    void onDelayChange();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showDb();
    void showDelay();
    void stepDb(bool up, bool selectAfter);
    void stepDelay(int step);

    QLineEdit* m_dB;
    QLineEdit* m_delayln;
    CCChnBtn* m_chnBtn;
    CCChnVolSlider* m_slider;
    QPushButton* m_muteBtn;
    QPushButton* m_phaseBtn;
    CCDelayUnitBtn* m_delayUnits;
    int m_chn = 0;
    int m_unit = 0;
    int m_delay = 0;
    bool m_actived = false;
    double m_dBValue = 0.0;
};
