#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class CCButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The drawn control strip across the top of every main window: logo, model name, USB link state,
// main source with the high-level mixing switch, the preset button and caption, the update notice
// and the settings, minimise, maximise and close buttons. Opens the preset and settings dialogs
// (through the factories of DialogInterfaces.h) and turns their requests into its own signals.
class CCTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit CCTitleBar(QWidget* parent = nullptr);

    // The bar's height, which it takes once it first lays out.
    static int barHeight();

    // Rebuilds the source combo box with these names.
    void setMusicSrcList(const QStringList& names);
    // Replaces the stored names; they reach the combo items on the next language change.
    void updateMusicSrcNames(const QStringList& names) { m_musicSrcList = names; }
    // Shows a source the unit reports that the box does not list, by its number, as a last entry the
    // installer cannot choose; it goes once another source is shown or chosen. No signal is sent.
    void showUnlistedSource(int code);
    // -1 while the box shows one of its own entries.
    int unlistedSource() const { return m_unlistedSource; }
    // Device report of the high-level mixing: level in bits 0 to 6, bit 7 mixing on.
    void setMixDb(int value);
    void setHLThres(int db) { m_hlThres = db; }
    void setAuxThres(int db) { m_auxThres = db; }
    void setOptThres(int db) { m_optThres = db; }
    void setDevMute(int value) { m_devMute = value; }
    void setPowerSave(int word) { m_powerSave = word; }
    void setSceneEditable(bool editable) { m_sceneEditable = editable; }
    // Handed to the preset and settings dialogs: true, with a word, while a device transfer runs.
    void setTransferGate(std::function<bool()> refuse) { m_transferGate = std::move(refuse); }
    // The preset the live tuning belongs to, handed over by the window whenever it changes.
    void setCurPreset(int n);
    // Shows the update notice with its tool tip, once.
    void showUpgradeTips();
    // Takes the width its window lays its widgets out in.
    void followParent();
    // The width that shows the bar's content whole: up to the caption's text and the buttons.
    int neededWidth();

    QComboBox* srcCombo() const { return m_srcCombo; }
    CCButton* closeButton() const { return m_closeBtn; }
    CCButton* maxButton() const { return m_maxBtn; }
    CCButton* minButton() const { return m_minBtn; }
    CCButton* configButton() const { return m_configBtn; }
    QLabel* logoLabel() const { return m_logoLabel; }
    QLabel* modelLabel() const { return m_modelLabel; }
    QLabel* linkIcon() const { return m_linkIcon; }
    QLabel* linkText() const { return m_linkText; }
    QWidget* srcPanel() const { return m_srcPanel; }
    QLabel* srcCaption() const { return m_srcCaption; }
    QCheckBox* mixSwitch() const { return m_mixSwitch; }
    QLabel* presetCaption() const { return m_presetCaption; }
    QPushButton* presetButton() const { return m_presetBtn; }
    QPushButton* upgradeButton() const { return m_upgradeBtn; }

    bool isLinked() const { return m_isLinked; }
    bool sceneEditable() const { return m_sceneEditable; }
    int devMute() const { return m_devMute; }
    int powerSave() const { return m_powerSave; }
    int mixValue() const { return m_mixValue; }
    bool mixFlag() const { return m_mixFlag; }
    QString sceneName(int i) const { return i >= 0 && i < 7 ? m_sceneNames[size_t(i)] : QString(); }
    QStringList musicSrcList() const { return m_musicSrcList; }
    int hlThres() const { return m_hlThres; }
    int auxThres() const { return m_auxThres; }
    int optThres() const { return m_optThres; }
    int curPreset() const { return m_curPreset; }

signals:
    void changePresetPwd(uchar id, uchar enable, QString pwd);
    void readPresetPwd(int id);
    void checkPwdValid(QString pwd);
    void passwordValid(bool valid);
    void closeSignal();
    void minimiumSignal();
    void maximiumSignal();
    void resetDSP();
    void powerAndMute(unsigned char* data);
    void mixDb(int db);
    void updateFire(QString fileName);
    void updateRequest();
    void autoUpgradeSwitch(bool on);
    void loadSingleSceneOnDsp(int scene, bool readOnly);
    void saveSingleScenToDsp(int scene);
    void setSingleScenName(char* name, int scene);
    void deleteSingleSceneOnDsp(int scene);
    void saveMultiSceneToPc(QString filename);
    void loadMultiSceneInPc(QString filename);
    void saveSingleSceneToPc(QString filename);
    void loadSingleSceneInPc(QString filename);
    void saveMultiSceneToPcFrames(int num);
    void loadMultiSceneInPcFrames(int num);
    void sceneNameFinish();
    void sceneDeleteFinish();
    void saveSingleSceneInPcFinish();
    void sceneNameChangedfromEnv(int index, QString name);
    void HLThresDb(int db);
    void AuxThresDb(int db);
    void OptThresDb(int db);
    void setDeviceSN(char* name);

private slots:
    void onCloseBtnClick();
    void onMaxBtnClick();
    void onMinBtnClick();
    void onMusicSrcChange(int index);
    void dropUnlistedSource();
    void onConfig();
    void onHLMixChange(int index);

public slots:
    void setModelText(QString str);
    void onUsbLinked(bool flg);
    void onBtnScene();
    void onBtnUpgrade();
    void onSetSceneName(int sn, QString str);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    // The bar's x at the right edge of the screen's available area or of its window, whichever
    // comes first: past its width where the window fits.
    int screenRight() const;
    QString presetCaptionText() const;
    // The caption's text elided to its room.
    void showPresetCaption();
    QComboBox* createSrcCombo(const QStringList& names, bool plainBorder);

    QComboBox* m_srcCombo = nullptr;
    CCButton* m_closeBtn;
    CCButton* m_maxBtn;
    CCButton* m_minBtn;
    CCButton* m_configBtn;
    QLabel* m_logoLabel;
    QLabel* m_modelLabel;
    QLabel* m_linkIcon;
    QLabel* m_linkText;
    QWidget* m_srcPanel;
    QLabel* m_srcCaption;
    QCheckBox* m_mixSwitch;
    QLabel* m_presetCaption;
    QPushButton* m_presetBtn;
    QPushButton* m_upgradeBtn;
    bool m_isLinked = false;
    bool m_sceneEditable = false;
    std::function<bool()> m_transferGate;
    int m_devMute = 0;
    int m_powerSave = 0;
    int m_mixValue = 0;
    bool m_mixFlag = false;
    std::array<QString, 7> m_sceneNames;
    QStringList m_musicSrcList;
    int m_unlistedSource = -1;
    int m_hlThres = 60;
    int m_auxThres = 60;
    int m_optThres = 60;
    int m_curPreset = 0;
    int m_neededWidth = 0;
};
