// The presets, run after the tuning tests (a recall or a loaded file replaces the ties those rely
// on): all presets to a file and back, store, recall and delete, a read-only recall, a preset file
// and one of another model, and a preset's lock.

#include "MessageCatcher.h"
#include "TestModelWindows.h"
#include "WindowHarness.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "models/common/ModelWindow.h"
#include "presets/CCWindowMask.h"
#include "shell/CCTitleBar.h"

#include <QByteArray>
#include <QFile>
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
