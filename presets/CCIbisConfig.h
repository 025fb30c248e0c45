#pragma once

#include "shell/DialogInterfaces.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings dialog: language, high-level mix volume, noise-gate thresholds, auto mute, power save, automatic
// update check, factory reset, firmware file and About box. Device changes leave as signals.
class CCIbisConfig : public CCIbisConfigBase
{
    Q_OBJECT
public:
    CCIbisConfig(QWidget* parent, bool online);
    ~CCIbisConfig() override;

    // What the dialog takes: the high-level mix volume and the thresholds in dB, the power-save time in seconds.
    static constexpr int kMixLowest = -60;
    static constexpr int kThresholdLowest = -100;
    static constexpr int kPowerLowest = 30;
    static constexpr int kPowerHighest = 600;

    void setMuteTime(int seconds) override;
    void setPowerSave(int word) override;
    void setInfoText(const QString& text) { m_infoText = text; }
    void setMixDb(int value) override;
    void setHLThresDb(int value) override;
    void setAuxThresDb(int value) override;
    void setOptThresDb(int value) override;

    QString infoText() const { return m_infoText; }
    int muteSeconds() const { return m_muteSeconds; }
    int powerSeconds() const { return m_powerSeconds; }
    bool powerSaveOn() const { return m_powerSaveOn; }

    // A level edit's text read as a number: a trailing "dB" (and every other "dB") removed, then a decimal
    // integer; false when it is none.
    static bool parseLevel(const QString& text, int* value);
    // A power-save edit's text read as seconds: a decimal integer, else with a trailing "s" removed (0 when
    // the rest is no number); false when neither.
    static bool parsePowerSeconds(const QString& text, int* value);
    // The 3-byte block of auto-mute seconds and the power-save word (bit 15: power save on).
    static void fillPowerMuteBlock(unsigned char* block, int muteSeconds, int powerSeconds, bool powerSaveOn);

    QComboBox* languageCombo() const { return m_langCombo; }
    QComboBox* muteCombo() const { return m_muteCombo; }
    QLineEdit* mixEdit() const { return m_mixEdit; }
    QLineEdit* hlThresEdit() const { return m_hlEdit; }
    QLineEdit* auxThresEdit() const { return m_auxEdit; }
    QLineEdit* optThresEdit() const { return m_optEdit; }
    QLineEdit* powerEdit() const { return m_powerEdit; }
    QCheckBox* powerSwitch() const { return m_powerSwitch; }
    QCheckBox* autoUpdateSwitch() const { return m_autoUpdateSwitch; }
    QPushButton* firmwareButton() const { return m_btnFirmware; }
    QPushButton* resetButton() const { return m_btnReset; }
    QPushButton* aboutButton() const { return m_btnAbout; }

public slots:
    void onBtnDefault();
    void onLang(int lang);
    void onMuteTime(int index);
    void onPowerTime();
    void onPowerSW(bool flg);
    void onMixDbEditFinish();
    void onUpdateFireWare();
    void onAutoUpgrade();
    void onHLThresDbEditFinish();
    void onAuxThresDbEditFinish();
    void onOptThresDbEditFinish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct LevelRule
    {
        int lowest;
        int fallback;
    };
    LevelRule levelRule(QLineEdit* edit) const;
    // Shows and emits the level of edit after editing, a wheel step or a key (step 0 when editing finished).
    void applyLevel(QLineEdit* edit, int step);
    void emitLevel(QLineEdit* edit, int value);
    bool levelEditEvent(QLineEdit* edit, QEvent* event);
    bool powerEditEvent(QEvent* event);
    void stepPower(int step);
    void emitPowerMute();
    void retranslateUi();
    void placeControls();

    QLabel* m_mixLabel;
    QLineEdit* m_mixEdit;
    QLabel* m_langLabel;
    QComboBox* m_langCombo;
    QPushButton* m_btnFirmware;
    QPushButton* m_btnReset;
    QPushButton* m_btnAbout;
    QLabel* m_muteLabel;
    QComboBox* m_muteCombo;
    QLabel* m_powerLabel;
    QLineEdit* m_powerEdit;
    QCheckBox* m_powerSwitch;
    QLabel* m_hlLabel;
    QLineEdit* m_hlEdit;
    QLabel* m_auxLabel;
    QLineEdit* m_auxEdit;
    QLabel* m_optLabel;
    QLineEdit* m_optEdit;
    QLabel* m_autoUpdateLabel;
    QCheckBox* m_autoUpdateSwitch;
    quint8 m_muteSeconds = 0;
    quint16 m_powerSeconds = 30;
    bool m_powerSaveOn = false;
    QString m_infoText;
};
