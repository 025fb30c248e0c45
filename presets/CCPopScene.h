#pragma once

#include "shell/DialogInterfaces.h"

class QProgressBar;
class QPushButton;

// The preset manager: seven actions on the presets, each run by its own dialog or file dialog and turned into a
// request signal, and the progress bar of an all-presets transfer.
class CCPopScene : public CCPopSceneBase
{
    Q_OBJECT
public:
    explicit CCPopScene(QWidget* parent = nullptr);

    void setUsbLinked(bool linked) override;
    void setEditable(bool editable) override;
    QString sceneName(int i) const { return i >= 0 && i < 7 ? m_sceneNames[i] : QString(); }

    QPushButton* loadSingleSceneButton() const { return m_btnLoadSingleScene; }
    QPushButton* saveSingleSceneButton() const { return m_btnSaveSingleScene; }
    QPushButton* deleteSingleSceneButton() const { return m_btnDeleteSingleScene; }
    QPushButton* loadSingleSceneInPcButton() const { return m_btnLoadSingleSceneInPc; }
    QPushButton* saveSingleSceneToPcButton() const { return m_btnSaveSingleSceneToPc; }
    QPushButton* loadMultiSceneInPcButton() const { return m_btnLoadMultiSceneInPc; }
    QPushButton* saveMultiSceneToPcButton() const { return m_btnSaveMultiSceneToPc; }
    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void setSceneName(int i, QString name) override;
    void onSetProgressNum(int percent) override;
    void onSaveSingleSceneInPcFinish() override;
    void onBtnLoadSingleScene();
    void onBtnSaveSingeScene();
    void onBtnDeleteSingleScene();
    void onBtnLoadSingleScentInPc();
    void onBtnSaveSingleScentToPc();
    void onBtnLoadMultiScentInPc();
    void onBtnSaveMultiScentToPc();
    void deleteNamesAndEmit(int flgs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class FileDialog { Open, Save };
    // Asks for a file, remembers its folder under key; empty when cancelled. Loading and saving a kind of
    // file share its key (the one its load dialog always had): a file saved somewhere is loaded from there next.
    QString chooseFile(FileDialog kind, const QString& filter, const QString& key);
    void placeWidgets();

    QPushButton* m_btnLoadSingleScene;
    QPushButton* m_btnSaveSingleScene;
    QPushButton* m_btnDeleteSingleScene;
    QPushButton* m_btnLoadSingleSceneInPc;
    QPushButton* m_btnSaveSingleSceneToPc;
    QPushButton* m_btnLoadMultiSceneInPc;
    QPushButton* m_btnSaveMultiSceneToPc;
    QProgressBar* m_progressBar;
    QString m_sceneNames[7];
    bool m_usbLinked = false;
};
