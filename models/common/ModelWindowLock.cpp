// The window mask over a locked preset, its unlock box and the switch to another preset.

#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCWindowMask.h"
#include "shell/CCBottomBar.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <utility>

namespace {
bool presetIndexed(int id)
{
    return id > 0 && id < kPresetCount;
}
} // namespace

void ModelWindow::onTrigleWindowMask(int mode, bool enable)
{
    qDebug().noquote() << where("onTrigleWindowMask") << mode << (enable ? "true" : "false");
    if (!m_windowMask) {
        auto* mask = new CCWindowMask(this, mode);
        mask->setGeometry(QRect(QPoint(0, 40), QPoint(width() - 1, height() - 1)));
        connect(mask, &CCWindowMask::clicked, this, &ModelWindow::onPopSceneLoadUnlock);
        m_windowMask = mask;
    }
    if (enable) {
        m_windowMask->show();
        m_windowMask->raise();
        blankTuningFields();
    } else {
        m_windowMask->hide();
        restoreTuningFields();
    }
}

namespace {
// A value field of the panels, as the mask covers them: not the bars, not the mask, not a popup.
// The master level is the heartbeat's, which the window has whatever the preset.
bool tuningField(const QWidget* field, const ModelWindow* w, const QWidget* mask)
{
    if (field->window() != w)
        return false;
    for (const QWidget* keep : {static_cast<const QWidget*>(w->titleBar()), static_cast<const QWidget*>(w->bottomBar()),
             mask, static_cast<const QWidget*>(w->masterPanel())})
        if (keep && (keep == field || keep->isAncestorOf(field)))
            return false;
    return true;
}
} // namespace

void ModelWindow::blankTuningFields()
{
    const auto remember = [this](QWidget* field, const QString& text, int index) {
        for (BlankedField& b : m_blankedFields) {
            if (b.field == field) {
                b.text = text;
                b.index = index;
                return;
            }
        }
        m_blankedFields.push_back({field, text, index});
    };
    // Blocked: an emptied field is not an edit, and nothing of it may reach the device.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget()) || !tuningField(edit, this, m_windowMask)
            || edit->text().isEmpty())
            continue;
        remember(edit, edit->text(), -1);
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    for (QComboBox* box : findChildren<QComboBox*>()) {
        if (!tuningField(box, this, m_windowMask) || box->currentIndex() < 0)
            continue;
        remember(box, QString(), box->currentIndex());
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(-1);
    }
    // A strip fits its source names to its width again at any time: they are not drawn instead.
    for (ModelChnStrip* strip : findChildren<ModelChnStrip*>()) {
        for (int i = 0; QLabel* names = strip->sourceLabel(i); ++i) {
            if (names->graphicsEffect())
                continue;
            auto* unseen = new QGraphicsOpacityEffect(names);
            unseen->setOpacity(0);
            names->setGraphicsEffect(unseen);
            remember(names, QString(), -1);
        }
    }
}

void ModelWindow::restoreTuningFields()
{
    // A field the window has filled since (a file's tuning, a reload) keeps what it shows.
    for (const BlankedField& b : m_blankedFields) {
        if (auto* edit = qobject_cast<QLineEdit*>(b.field.data()); edit && edit->text().isEmpty()) {
            const QSignalBlocker quiet(edit);
            edit->setText(b.text);
        } else if (auto* box = qobject_cast<QComboBox*>(b.field.data()); box && box->currentIndex() < 0) {
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(b.index);
        } else if (auto* names = qobject_cast<QLabel*>(b.field.data())) {
            names->setGraphicsEffect(nullptr);
        }
    }
    m_blankedFields.clear();
}

void ModelWindow::onPopSceneLoadUnlock()
{
    // The preset number comes from the device: only 1 to 6 index the name and lock tables.
    const int id = LivePresetImage.header.currentSoundEffect;
    if (!presetIndexed(id)) {
        qDebug() << "preset is 0, unlock return.";
        return;
    }
    if (m_unlockBox)
        return;
    // Nothing the box leads to (a recall, a new password) may cut into a running transfer.
    if (m_dsp->refuseIfTransferRuns())
        return;
    // The device no longer locks it (a file or a delete took the lock off): no password to ask.
    if (!presetLockEnabled(id)) {
        recallUnmasked(id);
        return;
    }
    auto* box = new CCPwdUnlockInputBox(this);
    m_unlockBox = box;
    box->setTitleText(QStringLiteral("(%1)").arg(QString::fromUtf8(presetName(id))));
    box->setSwitchMode(true);
    box->setPassword(presetLockText(id));
    connect(box, &CCPwdUnlockInputBox::changePassword, this, [this](uchar enable, QString pwd) {
        onChangePresetPwd(LivePresetImage.header.currentSoundEffect, enable, pwd);
    });
    connect(box, &CCPwdUnlockInputBox::checkPwdValid, this, &ModelWindow::onCheckPwdValid);
    connect(this, &CCFrameless::passwordValid, box, &CCPwdUnlockInputBox::passwordValid);
    connect(box, &CCPwdUnlockInputBox::readPresetOnly, this, [this, box] { unlockBoxReadOnly(box); });
    const int accepted = box->exec();
    if (accepted && !box->isReadOnly()) {
        qDebug() << "password valid ok, loading preset";
        recallUnmasked(LivePresetImage.header.currentSoundEffect);
    }
    delete box;
}

bool ModelWindow::recallUnmasked(int id)
{
    // Set first: the read the recall brings fills the panels.
    const bool wasShown = std::exchange(m_tuningShown, true);
    if (!onLoadSingleSceneOnDsp(id, false)) {
        m_tuningShown = wasShown;
        return false;
    }
    onTrigleWindowMask(0, false);
    return true;
}

void ModelWindow::unlockBoxReadOnly(QDialog* box)
{
    CCLoaderSingleSceneOnMachine dialog(nullptr);
    connect(&dialog, &CCLoaderSingleSceneOnMachine::changePassword, this, &ModelWindow::onChangePresetPwd);
    connect(&dialog, &CCLoaderSingleSceneOnMachine::checkPwdValid, this, &ModelWindow::onCheckPwdValid);
    connect(this, &CCFrameless::passwordValid, &dialog, &CCLoaderSingleSceneOnMachine::passwordValid);
    for (int i = 0; i < kPresetCount; ++i)
        dialog.setSceneName(i, QString::fromUtf8(presetName(i)));
    if (dialog.exec()) {
        const bool ro = dialog.isReadOnly();
        if (ro)
            m_dsp->setSuppressPresetReread(true);
        onLoadSingleSceneOnDsp(dialog.selectedScene(), ro);
    }
    if (box)
        box->reject();
}

void ModelWindow::onSyncUnlockScene(int index)
{
    qDebug().noquote() << where("onSyncUnlockScene") << index;
    if (!presetIndexed(index)) {
        qDebug() << "onSyncUnlockScene preset is 0, return.";
        return;
    }
    if (auto* box = qobject_cast<CCPwdUnlockInputBox*>(m_unlockBox.data())) {
        box->setTitleText(QStringLiteral("(%1)").arg(QString::fromUtf8(presetName(index))));
        box->setPassword(presetLockText(index));
    }
}
