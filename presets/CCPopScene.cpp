/*
 * Turns seven buttons into requests to load, save or delete presets on the machine or on the
 * computer. It moves no preset data itself: each handler gathers a choice from a dialog or file
 * chooser and emits a signal for others to carry out. Most handlers first ask transferRefused, so
 * that no second transfer starts beside a running one. The names in m_sceneNames are handed to
 * each machine dialog as it opens, and the link and lock state decide which buttons can be
 * pressed.
 */
#include "presets/CCPopScene.h"

#include "presets/AppSettings.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCSaveSingleSceneToMachine.h"
#include "presets/PopupBody.h"
#include "presets/PresetLocks.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/FileChooser.h"

#include "device/DeviceTables.h"

#include <QDebug>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int kMessageOk = 0x400;
}

CCPopScene::CCPopScene(QWidget* parent)
    : CCPopSceneBase(parent)
{
    setTitle(tr("场景管理"), true);
    setTitleBgColor(QColor(0x44, 0x44, 0x44));
    setTitleTextColor(Qt::white);
    setFixedSize(560, 280);

    const QString buttonStyle = QStringLiteral(
        "QPushButton{color:white;font-size:11px;font-family:'Microsoft YaHei';text-align:left;height:30px;"
        "padding-left:2px;border-radius:5px;background-color:rgba(255,255,255,10%);border:none;}"
        "QPushButton:pressed{background-color:rgba(255,255,255,40%);}"
        "QPushButton:disabled{color:rgba(255,255,255,40%);background-color:rgba(255,255,255,4%);}");
    auto makeButton = [&](const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setFixedWidth(230);
        button->setFixedHeight(30);
        button->setStyleSheet(buttonStyle);
        button->installEventFilter(this);
        return button;
    };
    m_btnLoadSingleScene = makeButton(tr(" 加载机器上的单个场景"));
    m_btnSaveSingleScene = makeButton(tr(" 保存单个场景到机器"));
    m_btnDeleteSingleScene = makeButton(tr(" 删除机器上的单个场景"));
    m_btnLoadSingleSceneInPc = makeButton(tr(" 加载电脑上的单个场景"));
    m_btnSaveSingleSceneToPc = makeButton(tr(" 保存单个场景到电脑"));
    m_btnLoadMultiSceneInPc = makeButton(tr(" 加载电脑的整机场景"));
    m_btnSaveMultiSceneToPc = makeButton(tr(" 保存整机场景到电脑"));
    // Whole-machine transfers need the device, so both stay off until setUsbLinked(true) arrives.
    m_btnLoadMultiSceneInPc->setEnabled(false);
    m_btnSaveMultiSceneToPc->setEnabled(false);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 100);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setFixedSize(510, 15);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_progressBar->installEventFilter(this);
    m_progressBar->setStyleSheet(
        QStringLiteral("QProgressBar{border:1px solid #1a1818;background-color:white;padding:0px;margin:0px;}"
                       "QProgressBar::chunk{background-color:#ff5A00;border:none;}"));

    // A locked live preset can be saved neither to the machine nor to a file. Number 0 is exempt
    // from the lock, and setEditable(true) lifts the block later.
    if (PresetLocks::livePresetLocked() && PresetLocks::livePresetNumber() != 0) {
        m_btnSaveSingleSceneToPc->setEnabled(false);
        m_btnSaveSingleScene->setEnabled(false);
    }

    connect(m_btnLoadSingleScene, &QPushButton::clicked, this, &CCPopScene::onBtnLoadSingleScene);
    connect(m_btnSaveSingleScene, &QPushButton::clicked, this, &CCPopScene::onBtnSaveSingeScene);
    connect(m_btnDeleteSingleScene, &QPushButton::clicked, this, &CCPopScene::onBtnDeleteSingleScene);
    connect(m_btnLoadSingleSceneInPc, &QPushButton::clicked, this, &CCPopScene::onBtnLoadSingleScentInPc);
    connect(m_btnSaveSingleSceneToPc, &QPushButton::clicked, this, &CCPopScene::onBtnSaveSingleScentToPc);
    connect(m_btnLoadMultiSceneInPc, &QPushButton::clicked, this, &CCPopScene::onBtnLoadMultiScentInPc);
    connect(m_btnSaveMultiSceneToPc, &QPushButton::clicked, this, &CCPopScene::onBtnSaveMultiScentToPc);
    // Comes after setFixedSize, because the right-hand column is computed from the width.
    placeWidgets();
}

void CCPopScene::setUsbLinked(bool linked)
{
    qDebug() << "CCPopScene::setUsbLinked" << linked;
    m_usbLinked = linked;
    // Loading one preset from a file and saving one to a file are left out, so the link does not
    // change them.
    for (QPushButton* button :
        {m_btnLoadSingleScene, m_btnDeleteSingleScene, m_btnSaveMultiSceneToPc, m_btnLoadMultiSceneInPc})
        button->setEnabled(linked);
    // Losing the link switches this button off, but regaining it does not switch it on: that is
    // left to setEditable, since the live preset may be locked.
    if (!linked)
        m_btnSaveSingleScene->setEnabled(false);
}

void CCPopScene::setEditable(bool editable)
{
    qDebug() << "CCPopScene::setEditable" << editable;
    // Works in one direction only: false changes nothing, and true releases the two save buttons
    // that the constructor may have blocked.
    if (!editable)
        return;
    m_btnSaveSingleSceneToPc->setEnabled(true);
    m_btnSaveSingleScene->setEnabled(true);
}

void CCPopScene::setSceneName(int i, QString name)
{
    // Seven names, 0 to 6; any other index is dropped, as it would write outside the array.
    if (i < 0 || i > 6)
        return;
    m_sceneNames[i] = name;
}

void CCPopScene::onSetProgressNum(int percent)
{
    // Clamped for the bar alone, while visibility follows the raw value: 40 shows the bar at 40,
    // whereas -1 sets it to 0 and hides it, and 100 fills it and hides it.
    m_progressBar->setValue(qBound(0, percent, 100));
    // The bar shows what a running transfer reports, also one started before the manager opened;
    // 100 ends a transfer that finished, a negative value one that was given up. The transfer
    // itself, not the bar, ends the upload of presets.
    m_progressBar->setVisible(percent >= 0 && percent < 100);
}

void CCPopScene::onSaveSingleSceneInPcFinish()
{
    qDebug() << "CCPopScene::onSaveSingleSceneInPcFinish";
    auto* box = new CCSaveFinishBox(nullptr);
    box->exec();
    delete box;
}

void CCPopScene::onBtnLoadSingleScene()
{
    if (transferRefused())
        return;
    qDebug() << "CCPopScene::onBtnLoadSingleScene";
    // Without a parent nobody else frees the dialog, hence the delete below, after its results
    // have been read.
    auto* dialog = new CCLoaderSingleSceneOnMachine(nullptr);
    // The dialog has no way to the device of its own. Its password signals are passed on through
    // this manager, and the verdict returns by the third connection while exec is still running.
    connect(dialog, &CCLoaderSingleSceneOnMachine::changePassword, this, &CCPopSceneBase::changePresetPwd);
    connect(dialog, &CCLoaderSingleSceneOnMachine::checkPwdValid, this, &CCPopSceneBase::checkPwdValid);
    connect(this, &CCPopSceneBase::passwordValid, dialog, &CCLoaderSingleSceneOnMachine::passwordValid);
    for (int i = 0; i < 7; ++i)
        dialog->setSceneName(i, m_sceneNames[i]);
    hide();
    if (dialog->exec() == QDialog::Accepted) {
        // A read-only switch asks the protocol object, through the window, to read nothing back.
        emit loadSingleSceneOnDsp(dialog->selectedScene(), dialog->isReadOnly());
    }
    delete dialog;
    // The manager was only hidden while the dialog ran; it closes in the end whether a preset was
    // chosen or not.
    close();
}

void CCPopScene::onBtnSaveSingeScene()
{
    if (transferRefused())
        return;
    auto* dialog = new CCSaveSingleSceneToMachine(nullptr);
    // The dialog gets the same gate to ask while it is open, since a transfer may begin after the
    // check above. The lambda holds this, which outlives the dialog deleted below.
    dialog->setTransferGate([this] { return transferRefused(); });
    connect(dialog, &CCSaveSingleSceneToMachine::changePassword, this, &CCPopSceneBase::changePresetPwd);
    for (int i = 0; i < 7; ++i)
        dialog->setSceneName(i, m_sceneNames[i]);
    hide();
    // A store refused for a transfer begun meanwhile leaves the name as the device has it.
    if (dialog->exec() == QDialog::Accepted && !transferRefused()) {
        const QString name = dialog->sceneName();
        const int scene = dialog->selectedScene();
        if (!name.isEmpty()) {
            qDebug() << "CCPopScene::onBtnSaveSingeScene" << scene;
            // The index is not checked here, so the dialog must return a scene from 0 to 6.
            m_sceneNames[scene] = name;
            // A named variable keeps the bytes alive during the emit. The pointer is valid only
            // until this block ends, so a receiver that keeps the name has to copy it.
            QByteArray utf8 = name.toUtf8();
            // The name is sent before the store request, so directly connected receivers know it
            // by the time they save.
            emit setSingleScenName(utf8.data(), scene);
            emit saveSingleScenToDsp(scene);
        } else {
            CCMessageBox::showMessageBox(
                nullptr, tr("提示"), tr("场景名为空, 保存失败！"), kMessageOk, CCMessageBox::WarningIcon);
        }
    }
    delete dialog;
    close();
}

void CCPopScene::onBtnDeleteSingleScene()
{
    if (transferRefused())
        return;
    qDebug() << "CCPopScene::onBtnDeleteSingleScene";
    auto* dialog = new CCDeleteScene(nullptr);
    dialog->setTransferGate([this] { return transferRefused(); });
    for (int i = 0; i < 7; ++i)
        dialog->setSceneName(i, m_sceneNames[i]);
    hide();
    // The choice arrives through this signal, which is why the result of exec is not looked at.
    connect(dialog, &CCDeleteScene::selectedSceneFlgsToDelete, this, &CCPopScene::deleteNamesAndEmit);
    connect(dialog, &CCDeleteScene::changePassword, this, &CCPopSceneBase::changePresetPwd);
    // Names that change while the dialog is open are passed on to it; the loop above gave it only
    // those known at opening.
    connect(this, &CCPopSceneBase::sceneNameChangedfromEnv, dialog, &CCDeleteScene::setSceneName);
    dialog->exec();
    delete dialog;
    close();
}

void CCPopScene::deleteNamesAndEmit(int flgs)
{
    qDebug() << "CCPopScene::deleteNamesAndEmit" << flgs;
    // Bit i stands for preset i + 1: flgs 5 has bits 0 and 2 set and blanks the names of presets 1
    // and 3. Entry 0 is never touched. The names are blanked before the signal, so receivers
    // already see them empty.
    for (int i = 0; i < 6; ++i) {
        if (flgs & (1 << i))
            std::fill(std::begin(PresetNameTable[i + 1]), std::end(PresetNameTable[i + 1]), '\0');
    }
    emit deleteSingleSceneOnDsp(flgs);
}

// Opens the chooser in the folder remembered under key and hands the result back to the settings.
// Loading and saving use the same key for the same kind of file, so both start in one folder.
// Callers treat an empty result as no choice.
QString CCPopScene::chooseFile(FileDialog kind, const QString& filter, const QString& key)
{
    const QString folder = AppSettings::rememberedFolder(key);
    const QString file = kind == FileDialog::Open ? FileChooser::openFile(tr("打开"), folder, filter)
                                                  : FileChooser::saveFile(tr("保存"), folder, filter);
    AppSettings::rememberFolderOf(key, file);
    return file;
}

void CCPopScene::onBtnLoadSingleScentInPc()
{
    if (transferRefused())
        return;
    const QString file = chooseFile(FileDialog::Open, QStringLiteral("*.txt"), QStringLiteral("singleLoadPath"));
    qDebug() << "CCPopScene::onBtnLoadSingleScentInPc" << file;
    // Without a file nothing is emitted and the manager stays open for another try.
    if (file.isEmpty())
        return;
    emit loadSingleSceneInPc(file);
}

void CCPopScene::onBtnSaveSingleScentToPc()
{
    // Unlike the other three file actions, this one hides the manager during the choice and closes
    // it afterwards, even if no file was picked.
    hide();
    const QString file = chooseFile(FileDialog::Save, QStringLiteral("*.txt"), QStringLiteral("singleLoadPath"));
    qDebug() << "CCPopScene::onBtnSaveSingleScentToPc" << file;
    if (!file.isEmpty())
        emit saveSingleSceneToPc(file);
    close();
}

void CCPopScene::onBtnLoadMultiScentInPc()
{
    if (transferRefused())
        return;
    const QString file = chooseFile(FileDialog::Open, QStringLiteral("*.ini"), QStringLiteral("MultiLoadPath"));
    qDebug() << "CCPopScene::onBtnLoadMultiScentInPc" << file;
    if (file.isEmpty())
        return;
    emit loadAllSceneInPc(file);
}

void CCPopScene::onBtnSaveMultiScentToPc()
{
    if (transferRefused())
        return;
    const QString file = chooseFile(FileDialog::Save, QStringLiteral("*.ini"), QStringLiteral("MultiLoadPath"));
    qDebug() << "CCPopScene::onBtnSaveMultiScentToPc" << file;
    if (file.isEmpty())
        return;
    emit saveAllSceneToPc(file);
}

bool CCPopScene::eventFilter(QObject* watched, QEvent* event)
{
    // Swallows mouse moves over the buttons and the bar: returning true keeps them from the widget
    // and also stops Qt from passing them on to the window beneath. Other events go through
    // untouched.
    if (event->type() == QEvent::MouseMove
        && (watched == m_progressBar || watched == m_btnLoadSingleScene || watched == m_btnSaveSingleScene
            || watched == m_btnDeleteSingleScene || watched == m_btnLoadSingleSceneInPc
            || watched == m_btnSaveSingleSceneToPc || watched == m_btnLoadMultiSceneInPc
            || watched == m_btnSaveMultiSceneToPc))
        return true;
    return false;
}

void CCPopScene::placeWidgets()
{
    // With a width of 560 the second column starts at 305; a button of 230 then ends at 535, which
    // leaves the same margin of 25 as on the left. The bar, 510 wide from 25, ends there too.
    const int c2 = width() / 2 + 25;
    m_btnLoadSingleScene->move(25, 50);
    m_btnSaveSingleScene->move(c2, 50);
    m_btnDeleteSingleScene->move(25, 100);
    m_btnLoadSingleSceneInPc->move(25, 150);
    m_btnSaveSingleSceneToPc->move(c2, 150);
    m_btnLoadMultiSceneInPc->move(25, 200);
    m_btnSaveMultiSceneToPc->move(c2, 200);
    m_progressBar->move(25, 250);
}

void CCPopScene::paintEvent(QPaintEvent*)
{
    paintPopupBody(this, QColor(0x2C, 0x2C, 0x2C), titleBarHeight() - 1);
}
