#pragma once

#include "shell/CCPopupFrameless.h"

#include <functional>

// Asked by a dialog before it gathers what a device transfer needs (a name, a file, a password):
// true, after a word to the installer, while another transfer runs. Without a gate nothing is refused.
class TransferGate
{
public:
    using Refusal = std::function<bool()>;
    void setTransferGate(Refusal refuse) { m_refuse = std::move(refuse); }

protected:
    bool transferRefused() const { return m_refuse && m_refuse(); }

private:
    Refusal m_refuse;
};

// The preset dialog and the settings dialog are built by the presets library, which sits above the
// shell. The title bar only knows these interfaces; the presets library derives its dialogs from
// them and installs a factory at start-up. Without a factory the title bar's buttons open nothing.

// Interface of the preset dialog (the presets library's CCPopScene).
class CCPopSceneBase : public CCPopupFrameless, public TransferGate
{
    Q_OBJECT
public:
    using Factory = std::function<CCPopSceneBase*(QWidget* parent)>;

    explicit CCPopSceneBase(QWidget* parent = nullptr)
        : CCPopupFrameless(parent)
    { }

    // true enables the device buttons and the all-presets buttons, false disables them and store-to-device.
    virtual void setUsbLinked(bool linked) = 0;
    // true re-enables store-to-device and save-to-PC; false changes nothing.
    virtual void setEditable(bool editable) = 0;

    static void setFactory(Factory factory);
    static bool hasFactory();
    // A new dialog from the installed factory, or nullptr when none is installed.
    static CCPopSceneBase* create(QWidget* parent);

public slots:
    // Name of preset i (0 to 6) for the dialog's lists; also fed by name changes while open.
    virtual void setSceneName(int i, QString name) = 0;
    // Progress of a preset transfer: 0 to 99 shows the bar, 100 or more (finished) or below 0
    // (given up) hides it.
    virtual void onSetProgressNum(int percent) = 0;
    // Shows the "saved" notice.
    virtual void onSaveSingleSceneInPcFinish() = 0;

signals:
    // Raised by the dialog.
    void changePresetPwd(uchar id, uchar enable, QString pwd);
    void readPresetPwd(int id);
    void checkPwdValid(QString pwd);
    void saveAllSceneToPc(QString filename);
    void loadAllSceneInPc(QString filename);
    void saveSingleSceneToPc(QString filename);
    void loadSingleSceneInPc(QString filename);
    void loadSingleSceneOnDsp(int scene, bool readOnly);
    void saveSingleScenToDsp(int scene);
    // UTF-8 name, valid only during the emission; raised right before saveSingleScenToDsp.
    void setSingleScenName(char* name, int scene);
    // Bit i set: delete preset i + 1.
    void deleteSingleSceneOnDsp(int scene);
    // Accepted from outside (the title bar drives them).
    void passwordValid(bool valid);
    void sceneNameChangedfromEnv(int index, QString name);
    void sceneDeleteFinish();
};

// Interface of the settings dialog (the presets library's CCIbisConfig).
class CCIbisConfigBase : public CCPopupFrameless, public TransferGate
{
    Q_OBJECT
public:
    using Factory = std::function<CCIbisConfigBase*(QWidget* parent, bool online)>;

    CCIbisConfigBase(QWidget* parent, bool online)
        : CCPopupFrameless(parent)
        , m_online(online)
    { }

    // Whether the device is connected.
    bool isOnline() const { return m_online; }

    // Selects the auto-mute item whose item data equals value; no match keeps the selection.
    virtual void setMuteTime(int value) = 0;
    // Bit 15: power save on (seconds editable); bits 0 to 14: seconds.
    virtual void setPowerSave(int word) = 0;
    // Each shows "-" + value + "dB" (value is a positive magnitude).
    virtual void setMixDb(int value) = 0;
    virtual void setHLThresDb(int value) = 0;
    virtual void setAuxThresDb(int value) = 0;
    virtual void setOptThresDb(int value) = 0;

    static void setFactory(Factory factory);
    static bool hasFactory();
    static CCIbisConfigBase* create(QWidget* parent, bool online);

signals:
    void resetDSP();
    // A 3-byte PowerMuteBlock allocated by the dialog, freed by the final receiver.
    void powerAndMute(unsigned char* data);
    void mixDb(int db);
    void HLThresDb(int db);
    void AuxThresDb(int db);
    void OptThresDb(int db);
    void updateFire(QString filename);
    void autoUpgradeSwitch(bool on);
    void goUpgrade();

private:
    bool m_online;
};
