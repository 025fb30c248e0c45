// The presets, run after the tuning tests (a recall or a loaded file replaces the ties those rely
// on): all presets to a file and back, store, recall and delete, a read-only recall, a preset file
// and one of another model, and a preset's lock.

#include "MessageCatcher.h"
#include "TestModelWindows.h"
#include "WindowHarness.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/CCWindowMask.h"
#include "shell/CCBottomBar.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"

#include <QByteArray>
#include <QComboBox>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

void TestModelWindows::allPresetsToFileAndBack()
{
    ModelWindow* w = x.window.get();
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.last();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.ini"));
    VirtualAmplifierState s = x.unit->state();
    s.presets[5].out[c].muteVolume = 123;
    x.unit->setState(s);
    w->onSaveMultiSceneToPc(path);
    // Six presets of up to sixteen outputs, piece by piece: generous on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 120000);
    s = x.unit->state();
    s.presets[5].out[c].muteVolume = 0;
    x.unit->setState(s);
    QCOMPARE(int(w->communicator()->record(5).out[c].muteVolume), 123);
    QSignalSpy upload(w, &CCFrameless::saveMultiSceneToPcFrames);
    QVERIFY(!w->transferRunning());
    w->onLoadMultiSceneInPc(path);
    QVERIFY2(w->transferRunning(), "the upload has started");
    QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 90000);
    QCOMPARE(int(x.unit->state().presets[5].out[c].muteVolume), 123);
    // The upload's last acknowledgement ended it: nothing is left running.
    QVERIFY(!w->transferRunning());
}

void TestModelWindows::storeRecallAndDelete()
{
    ModelWindow* w = x.window.get();
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.last();
    w->onChdBchangeForUsb(c, -21.0);
    QVERIFY(
        x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 210; }));
    emit w->saveSingleScenToDsp(2);
    QVERIFY(x.deviceReaches(
        [c](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[c].muteVolume) == 210; }));

    w->onChdBchangeForUsb(c, -40.0);
    QVERIFY(
        x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 400; }));
    ModalCloser closer(30000);
    QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
    w->onLoadSingleSceneOnDsp(2, false);
    // The whole preset is read back before anything else goes on (the next test saves it).
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
    QCOMPARE(wordValue(LivePresetImage.out[c].muteVolume), 210);
    QCOMPARE(int(x.unit->state().currentPreset), 2);
    QVERIFY(
        x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 210; }));

    emit w->deleteSingleSceneOnDsp(0x2); // bit 1: preset 2
    QVERIFY(x.deviceReaches(
        [c](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[c].muteVolume) != 210; }));
}

void TestModelWindows::readOnlyRecallShowsNothingOfThePreset()
{
    ModelWindow* w = x.window.get();
    w->onLoadSingleSceneOnDsp(3, true);
    QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 3; }));
    auto* mask = w->findChild<CCWindowMask*>();
    QVERIFY(mask && !mask->isHidden());
    QVERIFY(!w->titleBar()->sceneEditable());
    w->onTrigleWindowMask(0, false);
    w->setSceneEditable(true);
}

void TestModelWindows::presetFileRoundTripAndRefusal()
{
    ModelWindow* w = x.window.get();
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("one.txt"));
    w->onChdBchangeForUsb(c, -7.0);
    QVERIFY(x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 70; }));
    w->onSaveSingleSceneToPc(good);
    QVERIFY(QFile::exists(good));

    w->onChdBchangeForUsb(c, -50.0);
    QVERIFY(
        x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 500; }));

    // A file of another model changes nothing on the device.
    QFile in(good);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray other = in.readAll();
    in.close();
    const QByteArray mine = x.unit->state().modelText;
    const QByteArray theirs = VirtualAmplifier::factoryState(
        x.model.name.compare(QLatin1String("Wren"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Kite")
                                                                              : QStringLiteral("Wren"))
                                  .modelText;
    QVERIFY(other.contains(mine));
    other.replace(mine, theirs);
    const QString refused = dir.filePath(QStringLiteral("other.txt"));
    QFile out(refused);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(other);
    out.close();
    QVERIFY(x.settle());
    x.unit->clearTrace();
    w->onLoadSingleSceneInPc(refused);
    QVERIFY(x.settle());
    QCOMPARE(x.sent(), QStringLiteral("20"));
    QCOMPARE(wordValue(x.unit->state().live.out[c].muteVolume), 500);

    QSignalSpy written(w, &CCFrameless::saveMultiSceneToPcFrames);
    w->onLoadSingleSceneInPc(good);
    QVERIFY(x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 70; }));
    QCOMPARE(wordValue(LivePresetImage.out[c].muteVolume), 70);
    // The whole preset is written before the next test looks at the device.
    QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() && written.last().at(0).toInt() == 100, 60000);
}

void TestModelWindows::lockAndUnlockAPreset()
{
    ModelWindow* w = x.window.get();
    w->onChangePresetPwd(1, 1, QStringLiteral("135790"));
    QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) {
        return s.locks[1].enabled == 1 && QByteArray(s.locks[1].password) == "135790";
    }));
    w->onChangePresetPwd(1, 0, QStringLiteral("135790"));
    QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) { return s.locks[1].enabled == 0; }));
}

namespace {

// The value fields of the panels: line edits (not a combo box's own) and combo boxes, outside the
// title and bottom bars, the mask, the master level (the heartbeat's) and any popup.
QList<QWidget*> tuningFields(ModelWindow* w)
{
    const QList<const QWidget*> apart {w->titleBar(), w->bottomBar(), w->masterPanel(), w->findChild<CCWindowMask*>()};
    const auto outside = [&](const QWidget* field) {
        for (const QWidget* a : apart)
            if (a && (a == field || a->isAncestorOf(field)))
                return true;
        return field->window() != w;
    };
    QList<QWidget*> fields;
    for (QLineEdit* edit : w->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) && !outside(edit))
            fields << edit;
    for (QComboBox* box : w->findChildren<QComboBox*>())
        if (!outside(box))
            fields << box;
    return fields;
}

QString shownIn(const QWidget* field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    return static_cast<const QComboBox*>(field)->currentText();
}

// A strip's source names as the installer sees them: empty where they are not drawn.
QStringList sourceNamesShown(ModelWindow* w)
{
    QStringList shown;
    for (ModelChnStrip* strip : w->findChildren<ModelChnStrip*>()) {
        for (int i = 0; QLabel* names = strip->sourceLabel(i); ++i) {
            const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(names->graphicsEffect());
            shown << (effect && effect->isEnabled() && effect->opacity() == 0 ? QString() : names->text());
        }
    }
    return shown;
}

QString described(const QWidget* field)
{
    return QStringLiteral("%1 in %2 \"%3\"")
        .arg(QLatin1String(field->metaObject()->className()),
            QLatin1String(field->parentWidget()->metaObject()->className()), shownIn(field));
}

} // namespace

// Under the mask of a preset the window has not read, no field shows a stand-in value; the preset
// read in full fills every one of them again.
void TestModelWindows::readOnlyViewShowsNoStandIns()
{
    ModelWindow* w = x.window.get();
    QList<QPointer<QWidget>> filled;
    for (QWidget* field : tuningFields(w))
        if (!shownIn(field).isEmpty())
            filled << field;
    QVERIFY(filled.size() > x.model.profile->outputs);
    const QStringList sourcesBefore = sourceNamesShown(w);

    // Preset 4 takes no lock: the full read afterwards shows it, no mask asks for a password.
    w->onLoadSingleSceneOnDsp(4, true);
    QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 4; }));
    // The recall ends with the unit's answer, which asks for nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
    QVERIFY(x.settle());
    auto* mask = w->findChild<CCWindowMask*>();
    QVERIFY(mask && !mask->isHidden());
    QStringList standIns;
    for (QWidget* field : tuningFields(w))
        if (!shownIn(field).isEmpty())
            standIns << described(field);
    for (const QString& names : sourceNamesShown(w))
        if (!names.isEmpty())
            standIns << QStringLiteral("source names \"%1\"").arg(names);
    QVERIFY2(standIns.isEmpty(), qPrintable(standIns.join(QStringLiteral("; "))));

    ModalCloser closer(30000);
    QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
    w->onLoadSingleSceneOnDsp(4, false);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
    QVERIFY(mask->isHidden());
    QStringList blank;
    for (const QPointer<QWidget>& field : qAsConst(filled))
        if (field && shownIn(field).isEmpty())
            blank << described(field);
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral("; "))));
    const QStringList sourcesAfter = sourceNamesShown(w);
    QCOMPARE(sourcesAfter.size(), sourcesBefore.size());
    for (int i = 0; i < sourcesAfter.size(); ++i)
        QVERIFY2(sourcesBefore[i].isEmpty() || !sourcesAfter[i].isEmpty(), qPrintable(QString::number(i)));
}

// Deleting the running preset: the title bar drops its name at once, and hands no dialog the old one.
void TestModelWindows::deletingTheRunningPresetForgetsItsName()
{
    ModelWindow* w = x.window.get();
    const QLabel* caption = w->titleBar()->presetCaption();
    ModalCloser closer(30000);
    QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
    w->onLoadSingleSceneOnDsp(2, false);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
    QCOMPARE(int(LivePresetImage.header.currentSoundEffect), 2);
    setPresetName(2, "Club");
    w->setSceneName(2, QStringLiteral("Club"));
    w->setCurPreset(2);
    QVERIFY(caption->text().contains(QLatin1String("Club")));

    // The preset manager clears the names of what it deletes, then asks for the delete.
    setPresetName(2, QByteArray());
    emit w->deleteSingleSceneOnDsp(0x2);
    QVERIFY2(!caption->text().contains(QLatin1String("Club")), qPrintable(caption->text()));
    QVERIFY(w->titleBar()->sceneName(2).isEmpty());
    // Its acknowledgement ends the delete; the names the window then shows are the same.
    QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
    QVERIFY(x.settle());
    QVERIFY2(!caption->text().contains(QLatin1String("Club")), qPrintable(caption->text()));
}

// The factory reset's notice closes by itself once the reset's read of the unit has ended.
void TestModelWindows::factoryResetNoticeClosesAtTheEnd()
{
    ModelWindow* w = x.window.get();
    // A notice left open is closed (rejected) by this, so the test fails instead of hanging.
    ModalCloser closer(60000);
    QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
    CCFactoryGoingBox notice(nullptr);
    // As the settings dialog does: the request, then the notice.
    emit w->resetDSP();
    QCOMPARE(notice.exec(), int(QDialog::Accepted));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toInt(), 100);
    QVERIFY(!w->transferRunning());
}
