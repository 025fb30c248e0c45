// The dispatcher against the virtual amplifier, through a USB worker on a thread of its own, as a
// model window wires them.

#include "DispatchSupport.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"
#include "device/RequestFrames.h"
#include "device/UsbWorkerHost.h"
#include "device/VirtualAmplifier.h"
#include "tests/support/UsbThreadProbe.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// The comparison is of raw memory, so any padding inside the records counts as well. Records built
// by copying whole structures compare equal only when every byte was carried over.
bool sameBytes(const void* a, const void* b, size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

// A window's wiring: requests to the worker, reports to the dispatcher.
struct Link
{
    // The worker gets its transport from the unit, and the dispatcher is told the channel counts.
    // Both directions are connected here, so a test only has to open the host and step it.
    explicit Link(int numOut, int numIn, const QString& model = "Kite")
        : unit(std::make_shared<VirtualAmplifier>(model))
        , host(unit->newTransport())
        , dsp(numOut, numIn)
    {
        // The request travels as a raw buffer that the worker takes over and frees, so nothing on
        // this side may touch it after the signal.
        QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
        // Naming the dispatcher as context makes the lambda run in the dispatcher's thread, not
        // the worker's, and ends the connection when the dispatcher is destroyed.
        QObject::connect(host.worker(), &UsbThread::readData, &dsp, [this](uint8_t* report) {
            if (report[0] >= kFrameSync1)
                dsp.dispatchReply(report);
            // The buffer is freed for every report, whether it was dispatched or filtered out by
            // its first byte. A handler that kept the pointer past dispatchReply would be left
            // with freed memory.
            delete[] report;
        });
        // The frame is held by value for the length of the call, so the pointer passed on is valid
        // only until requestSent returns. The same holds for requestUnanswered below.
        QObject::connect(host.worker(), &UsbThread::requestWritten, &dsp,
            [this](QByteArray frame) { dsp.requestSent(reinterpret_cast<const unsigned char*>(frame.constData())); });
        QObject::connect(host.worker(), &UsbThread::requestUnanswered, &dsp, [this](QByteArray frame) {
            dsp.requestUnanswered(reinterpret_cast<const unsigned char*>(frame.constData()));
        });
    }
    // The poll steps the worker waits for an answer before it gives its request up.
    void setRequestBudget(int steps)
    {
        host.run([steps](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, steps); });
    }

    // Steps the worker (and delivers what it hands up) until done() or maxSteps; the number of
    // steps taken, or -1 when done() never came.
    int runUntil(const std::function<bool()>& done, int maxSteps = 4000)
    {
        // The count starts at 1, so success is greater than 0 and cannot be mixed up with -1. The
        // condition is looked at only after a step, so at least one step runs even if it already
        // held. A condition that stays false simply lets maxSteps steps pass, which the tests use
        // as a pause.
        for (int i = 1; i <= maxSteps; ++i) {
            host.step(1);
            // What the worker emitted is queued for this thread. Without this call the spies and
            // the dispatcher would see nothing, and done() would judge a stale state.
            QCoreApplication::processEvents();
            if (done())
                return i;
        }
        return -1;
    }

    // Posts the slot call to the worker's thread, as a window's queued signal would. It returns
    // before the slot has run, so the caller has to step the link afterwards to see an effect.
    template <class Slot, class... Args> void ask(Slot slot, Args... args)
    {
        UsbThread* w = host.worker();
        // The arguments are captured by copy because the lambda runs after ask() has returned and
        // its parameters are gone.
        QMetaObject::invokeMethod(
            w, [=] { (w->*slot)(args...); }, Qt::QueuedConnection);
    }

    // The order of these members matters: the host is built from the unit, so the unit must come
    // first. Destruction runs backwards, so the dispatcher goes first and the unit last.
    std::shared_ptr<VirtualAmplifier> unit;
    UsbWorkerHost host;
    DSPCommunicator dsp;
};

// Compares the header and the leading channel records only. With 10 outputs and 8 inputs, out[0]
// to out[9] and in[0] to in[7] count. The info block is left out and has to be checked separately.
bool sameTransferredBlocks(const PresetImage& a, const PresetImage& b, int numOut, int numIn)
{
    return sameBytes(&a.header, &b.header, sizeof a.header)
        && sameBytes(a.out, b.out, sizeof(OutputChannelRecord) * size_t(numOut))
        && sameBytes(a.in, b.in, sizeof(InputChannelRecord) * size_t(numIn));
}

// What a device answers for its live tuning: the lock of the preset it runs in the header.
PresetImage liveAsSent(const VirtualAmplifierState& s)
{
    PresetImage r = s.live;
    // The lock left in the live record is dropped first, so a current preset outside 1 to 3 yields
    // no lock at all. With preset 2 running and its lock enabled, the header carries the enable
    // flag and password of locks[2].
    std::memset(r.header.password, 0, sizeof r.header.password);
    r.header.passwordEn = 0;
    if (s.currentPreset >= 1 && s.currentPreset <= 3) {
        r.header.passwordEn = s.locks[s.currentPreset].enabled;
        std::memcpy(r.header.password, s.locks[s.currentPreset].password, sizeof r.header.password);
    }
    return r;
}

} // namespace

// Each test builds its own link and virtual unit, opens the host and steps it by hand, so nothing
// depends on how fast the machine is except where a wall clock is named. The results are read from
// the dispatcher's signals, the global device tables and the unit's own state.
class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. The model flags and
        // device tables are global and would otherwise carry one test's results into the next.
        ModelFlags = ModelKite;
        resetDeviceTables();
    }

    void openingReadOfKite()
    {
        Link link(10, 8);
        // This is a copy. The edits below reach the unit only with setState, which has to come
        // before the host is opened so that the opening read finds them.
        VirtualAmplifierState s = link.unit->state();
        // A tuning of its ten outputs and eight inputs; the records beyond stay as the unit has them.
        const PresetImage tuning = tuningRecord(41, 10, 8);
        s.live.header = tuning.header;
        std::memcpy(s.live.out, tuning.out, sizeof(OutputChannelRecord) * 10);
        std::memcpy(s.live.in, tuning.in, sizeof(InputChannelRecord) * 8);
        s.live.header.currentSoundEffect = 2;
        s.currentPreset = 2;
        // The locked preset is also the one running, so the read has to deliver the lock in the
        // header and ask for the unlock of preset 2.
        s.locks[2].enabled = 1;
        // The lengths include the terminating zero: six digits and one make 7, and the ten
        // characters of the name below make 11.
        std::memcpy(s.locks[2].password, "246810", 7);
        std::memcpy(s.names[4], "Bass heavy", 11);
        // A negative value shows that the sign survives the trip.
        s.thresholds[1] = -35;
        link.unit->setState(s);
        link.unit->setKeepTrace(true);
        // The spies are set up before the host is opened, so that the counts at the end include
        // the very first report.
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        QSignalSpy ready(&link.dsp, &DSPCommunicator::initUsbReady);
        QSignalSpy unlock(&link.dsp, &DSPCommunicator::presetAskUnlock);

        QCOMPARE(link.host.open(), 0);
        // The first argument of the progress signal turns true with the last report. The emptiness
        // check comes first because last() may not be called on an empty list.
        const int steps = link.runUntil([&] { return !progress.isEmpty() && progress.last().at(0).toBool(); });
        QVERIFY(steps > 0);

        int pieces = 0;
        QString lastPiece;
        // Piece requests are recognised by their opening bytes in the unit's trace. Their number
        // shows that no piece was asked for twice, and the last one shows where the read ends.
        for (const QString& line : link.unit->traceLines())
            if (line.startsWith("> A5 5A 06 00 01 80")) {
                ++pieces;
                lastPiece = line;
            }
        QCOMPARE(pieces, 87);
        QVERIFY2(lastPiece.startsWith("> A5 5A 06 00 01 80 00 08 00 02"), qPrintable(lastPiece));
        // The live record, byte for byte.
        const VirtualAmplifierState now = link.unit->state();
        // The expectation is built from the unit's state after the read, not from the state set
        // before, so that it describes the unit as it now stands.
        const PresetImage expected = liveAsSent(now);
        // (The records beyond the model's channels hold no channel and never travel.)
        QVERIFY(sameTransferredBlocks(LivePresetImage, expected, 10, 8));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceModel), now.modelText);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceNo), now.serial);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceDate), now.date);
        QCOMPARE(QByteArray(LivePresetImage.info.deviceVersion), now.version);
        // The two parts of the id are stored in the opposite order to the unit's, so index 1 here
        // is compared with index 0 there.
        QCOMPARE(LivePresetImage.info.deviceId[1], now.deviceId[0]);
        QCOMPARE(LivePresetImage.info.deviceId[0], now.deviceId[1]);
        QCOMPARE(LivePresetImage.info.thresholds[1], -35);
        QCOMPARE(presetName(4), QByteArray("Bass heavy"));
        QCOMPARE(PresetLockTable[2].enabled, uint8_t(1));
        QCOMPARE(presetLockPassword(2), QByteArray("246810"));
        QCOMPARE(unlock.size(), 1);
        QCOMPARE(unlock.first().at(0).toInt(), 2);
        QCOMPARE(ready.size(), 1);
        // These add up to 98 reports, of which the closing one carries true. The next check
        // accounts for the other 97, each carrying false.
        QCOMPARE(progress.size(), 87 + 7 + 3 + 1);
        QCOMPARE(int(progress.count(QList<QVariant>({false}))), 97);
        QVERIFY(PasswordSupportFlag);
        // The heartbeat reaches the window as well.
        QSignalSpy beat(&link.dsp, &DSPCommunicator::heartbeat);
        // The spy is created after the opening read, so only a heartbeat arriving from now on can
        // satisfy the wait.
        QVERIFY(link.runUntil([&] { return !beat.isEmpty(); }, 250) > 0);
        link.host.stop();
    }

    void strayRepliesInTheMiddle()
    {
        Link link(10, 8);
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        QCOMPARE(link.host.open(), 0);
        // The filler differs from ordinary content, so that a stray piece taken into the live
        // record would show in the byte comparison at the end.
        const QByteArray strayPiece = pieceReply(0, 0, 200, 250, QByteArray(48, '\xEE'));
        const QByteArray shortName = replyFrame(FrameReadReply, Cmd::ChannelName, bytes({0, 0, 3}), 1);
        const QByteArray longText = replyFrame(FrameReadReply, Cmd::DeviceSerial, QByteArray(57, 'S'), 0xFFFF);
        const QByteArray notAFrame = bytes({0xA5, 0x00, 0xFF, 0xFF, 0x81, 0, 0x80});
        int injected = 0;
        const int steps = link.runUntil([&] {
            // The injection happens once, when exactly 40 of the reports have come, which places
            // it inside the running read. The flag keeps a later look at the same count from
            // injecting again.
            if (progress.size() == 40 && injected == 0) {
                for (const QByteArray& r : {strayPiece, shortName, longText, notAFrame})
                    link.unit->injectReport(r);
                injected = 1;
            }
            return !progress.isEmpty() && progress.last().at(0).toBool();
        });
        QVERIFY(steps > 0);
        // Had one step carried the count from 39 past 40, nothing would have been injected and the
        // checks below would prove nothing. This makes such a run fail.
        QCOMPARE(injected, 1);
        const VirtualAmplifierState now = link.unit->state();
        // The read must end with the unit's true content, and the serial must be the unit's own
        // and not the overlong text.
        QVERIFY(sameTransferredBlocks(LivePresetImage, liveAsSent(now), 10, 8));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceNo), now.serial);
        link.host.stop();
    }

    // A read of the live tuning given up at one of its identity answers has ended with its word:
    // the identity reads queued behind the lost one still go out, and the version among them is
    // taken but reports no second end.
    void givenUpReadEndsOnce_data()
    {
        QTest::addColumn<int>("lost");
        QTest::newRow("device id lost") << int(Cmd::DeviceId);
        QTest::newRow("date lost, the version next") << int(Cmd::DeviceDate);
    }
    void givenUpReadEndsOnce()
    {
        using T = DSPCommunicator::Transfer;
        QFETCH(int, lost);
        HookRecorder hooks;
        Link link(10, 8);
        // A short wait per request lets the worker run through its tries within the steps allowed
        // below.
        link.setRequestBudget(40);
        // As many answers are lost as the worker makes tries. One fewer would let the last try
        // succeed, and the read would not be given up.
        link.unit->loseAnswersTo(FrameRead, lost, UsbThread::kRequestTries); // each try's answer
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        QSignalSpy abandoned(&link.dsp, &DSPCommunicator::transferAbandoned);
        QCOMPARE(link.host.open(), 0);
        QVERIFY(link.runUntil([&] { return !abandoned.isEmpty(); }) > 0);
        QCOMPARE(abandoned.first().at(0).value<T>(), T::OpeningRead);
        const QByteArray version = link.unit->state().version;
        // With an empty version the next wait could be met before any answer had arrived.
        QVERIFY(!version.isEmpty());
        QVERIFY(link.runUntil([&] { return QByteArray(LivePresetImage.info.deviceVersion) == version; }, 400) > 0);
        // These steps have no condition to meet. They give a wrong second end the time to appear
        // before the counts are checked.
        link.runUntil([] { return false; }, 20);
        QCOMPARE(int(progress.count(QList<QVariant>({true}))), 0);
        QCOMPARE(abandoned.size(), 1);
        QVERIFY(!link.dsp.transferRunning());
        link.host.stop();
    }

    void recallStoreDelete()
    {
        HookRecorder hooks;
        Link link(10, 8);
        VirtualAmplifierState s = link.unit->state();
        // Each preset gets a seed of its own, 61 to 66, so content from the wrong preset does not
        // match.
        for (int p = 1; p <= 6; ++p)
            s.presets[p] = tuningRecord(uint32_t(60 + p), 10, 8);
        link.unit->setState(s);
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        const auto finished = [&] { return !progress.isEmpty() && progress.last().at(0).toBool(); };
        QCOMPARE(link.host.open(), 0);
        QVERIFY(link.runUntil(finished) > 0);

        // Recall preset 5: the device runs it and the window reads it again.
        progress.clear();
        // Both marks of the opening read are cleared before the recall. Otherwise finished() would
        // hold at once on the old report, and initDone() below could still be true from before.
        link.dsp.resetInitDone();
        // The transfer is claimed before the worker is asked, the order a window follows. A
        // refusal would mean that the opening read had not released it.
        QVERIFY(link.dsp.beginTransfer(DSPCommunicator::Transfer::Recall));
        link.ask(&UsbThread::onLoadSingleScene, 5);
        QVERIFY(link.runUntil(finished) > 0);
        QCOMPARE(int(link.unit->state().currentPreset), 5);
        PresetImage expected = link.unit->state().presets[5];
        // A recalled preset comes back with its own number in the header. Preset 5 lies outside 1
        // to 3, the range whose locks are sent, so the lock fields are expected to be empty.
        expected.header.currentSoundEffect = 5;
        expected.header.passwordEn = 0;
        std::memset(expected.header.password, 0, 8);
        QVERIFY(sameTransferredBlocks(LivePresetImage, expected, 10, 8));
        QVERIFY(link.dsp.initDone());

        // A recall the user asked to keep without re-reading.
        progress.clear();
        link.dsp.resetInitDone();
        QVERIFY(link.dsp.beginTransfer(DSPCommunicator::Transfer::Recall));
        // The flag has to be set before the request goes out, so that it already stands when the
        // answer arrives.
        link.dsp.setSuppressPresetReread(true);
        link.ask(&UsbThread::onLoadSingleScene, 2);
        // The flag falling back to false is the sign that the recall was answered, since no read
        // follows whose end could be awaited.
        QVERIFY(link.runUntil([&] { return !link.dsp.suppressPresetReread(); }, 400) > 0);
        // A read started against the user's wish would report many pieces in these 60 steps, and
        // the limit below would catch it.
        link.runUntil([] { return false; }, 60);
        QVERIFY(progress.size() <= 1);
        QCOMPARE(int(link.unit->state().currentPreset), 2);

        // Store the live tuning as preset 6 under a new name.
        setPresetName(6, "Stored here");
        QVERIFY(link.dsp.beginTransfer(DSPCommunicator::Transfer::Store));
        // The name argument is evaluated here, before the call is queued, so the new name must
        // already have been set.
        link.ask(&UsbThread::onSaveSingleScene, 6, UsbThread::presetStoreName(6));
        QVERIFY(link.runUntil([&] { return hooks.saved == 1; }, 400) > 0);
        const VirtualAmplifierState after = link.unit->state();
        QCOMPARE(QByteArray(after.names[6]), QByteArray("Stored here"));
        // Storing copies what the unit is running, so preset 6 has to match the live outputs
        // afterwards.
        QVERIFY(sameBytes(after.presets[6].out, after.live.out, sizeof(OutputChannelRecord) * 10));

        // Delete presets 1 and 3.
        QSignalSpy names(&link.dsp, &DSPCommunicator::sceneNameUpadted);
        QVERIFY(link.dsp.beginTransfer(DSPCommunicator::Transfer::Delete));
        // The argument is a bit mask in which preset p has bit p - 1: 0x05 sets bits 0 and 2, for
        // presets 1 and 3.
        link.ask(&UsbThread::onDeleteSingleScene, 0x05);
        QVERIFY(link.runUntil([&] { return hooks.deleted == 1; }, 400) > 0);
        // Two presets go in one request, and the names are reported once for both.
        QCOMPARE(names.size(), 1);
        const VirtualAmplifierState deleted = link.unit->state();
        QVERIFY(!sameBytes(deleted.presets[1].out, s.presets[1].out, sizeof(OutputChannelRecord)));
        // Preset 2 lies between the two deleted ones, so a mask read as a range or shifted by one
        // would damage it.
        QVERIFY(sameBytes(deleted.presets[2].out, s.presets[2].out, sizeof(OutputChannelRecord) * 10));
        link.host.stop();
    }

    void presetsToFileAndBack()
    {
        HookRecorder hooks;
        QTemporaryDir dir;
        const QString path = dir.filePath("all.ini");
        Link link(10, 8);
        VirtualAmplifierState s = link.unit->state();
        for (int p = 1; p <= 6; ++p) {
            // The whole header is compared after the round trip, so the preset number and the lock
            // are given definite values here: number p and no lock.
            s.presets[p] = tuningRecord(uint32_t(80 + p), 10, 8);
            s.presets[p].header.currentSoundEffect = uint8_t(p);
            s.presets[p].header.passwordEn = 0;
            std::memset(s.presets[p].header.password, 0, 8);
        }
        link.unit->setState(s);
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        QCOMPARE(link.host.open(), 0);
        QVERIFY(link.runUntil([&] { return !progress.isEmpty() && progress.last().at(0).toBool(); }) > 0);

        QSignalSpy fetched(&link.dsp, &DSPCommunicator::fetchPrefsUpdated);
        link.dsp.fetchPrefsToFile(path);
        QVERIFY(link.runUntil([&] { return !fetched.isEmpty() && fetched.last().at(0).toBool(); }, 3000) > 0);
        // Six presets of 87 pieces give 522 reports, and the closing one with true makes 523.
        QCOMPARE(fetched.size(), 6 * 87 + 1);
        QVERIFY(QFile::exists(path));
        QVERIFY(hooks.messages.isEmpty());

        // The device forgets them; the file brings them back.
        VirtualAmplifierState wiped = link.unit->state();
        // The seeds 201 to 206 share nothing with 81 to 86 used above, so an upload that wrote
        // nothing could not pass the comparison.
        for (int p = 1; p <= 6; ++p)
            wiped.presets[p] = tuningRecord(uint32_t(200 + p), 10, 8);
        link.unit->setState(wiped);
        QSignalSpy uploaded(&link.dsp, &DSPCommunicator::uploadPrefsUpdated);
        QVERIFY(link.dsp.loadPrefsFromFile(path));
        QVERIFY(link.runUntil([&] { return !uploaded.isEmpty() && uploaded.last().at(0).toBool(); }, 3000) > 0);
        QCOMPARE(uploaded.size(), 6 * 87 + 1);
        const VirtualAmplifierState back = link.unit->state();
        for (int p = 1; p <= 6; ++p)
            QVERIFY2(sameTransferredBlocks(back.presets[p], s.presets[p], 10, 8), qPrintable(QString::number(p)));
        // The upload has to leave the names in the program's own table too, not only in the unit.
        for (int p = 1; p <= 6; ++p)
            QCOMPARE(presetName(p), readNameField(s.presets[p].header.name, 20));
        link.host.stop();
    }

    // The upload of all presets ends by itself, with nobody watching its progress: with its last
    // acknowledgement, or when it is given up after the unit stopped answering. Until then every
    // other preset transfer is refused with a word and sends nothing; the next upload then runs.
    void presetsUploadEndsByItself_data()
    {
        QTest::addColumn<bool>("stalls");
        QTest::newRow("last piece acknowledged") << false;
        QTest::newRow("unit stops answering, given up") << true;
    }
    void presetsUploadEndsByItself()
    {
        QFETCH(bool, stalls);
        HookRecorder hooks;
        QTemporaryDir dir;
        Link link(10, 8);
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        QCOMPARE(link.host.open(), 0);
        QVERIFY(link.runUntil([&] { return !progress.isEmpty() && progress.last().at(0).toBool(); }) > 0);

        // The second index is the preset number itself, so entries 1 to 6 are filled and entry 0
        // stays untouched.
        PresetImage expected[2][kPresetCount];
        QString files[2];
        for (int k = 0; k < 2; ++k) {
            QJsonArray prefs;
            for (int p = 1; p <= 6; ++p) {
                // The seeds are 901 to 906 for the first file and 951 to 956 for the second, so
                // what the unit holds at the end tells which file was written.
                PresetImage r = tuningRecord(uint32_t(900 + 50 * k + p), 10, 8);
                r.header.passwordEn = 0;
                prefs.append(appVarToJson(r));
                // The expectation takes the same way through JSON as the file does, so a value the
                // text form changes is changed on both sides of the comparison.
                expected[k][p] = jsonToAppVar(appVarToJson(r));
            }
            files[k] = dir.filePath(QStringLiteral("all%1.ini").arg(k));
            QFile f(files[k]);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject {{"prefs", prefs}, {"ProductModel", presetFileModelText()}}).toJson());
        }
        const QString one = dir.filePath("one.txt");
        {
            QFile f(one);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QJsonDocument(QJsonObject {{"prefs", appVarToJson(tuningRecord(990, 10, 8))},
                                      {"ProductModel", presetFileModelText()}, {"currentSoundEffect", 0}})
                        .toJson());
        }

        QSignalSpy uploaded(&link.dsp, &DSPCommunicator::uploadPrefsUpdated);
        int sent = 0; // requests the protocol object made (the worker owns and frees them)
        QObject::connect(&link.dsp, &DSPCommunicator::eqParams_0x16, [&sent](unsigned char*) { ++sent; });
        QVERIFY(link.dsp.loadPrefsFromFile(files[0]));
        QCOMPARE(link.dsp.transfer(), DSPCommunicator::Transfer::PresetsWrite);
        // At 87 pieces a preset, 100 reports put the upload inside the second preset, with one
        // complete and four not begun.
        QVERIFY(link.runUntil([&] { return uploaded.size() >= 100; }) > 0);
        const int sentBefore = sent;
        QVERIFY(!link.dsp.loadPrefsFromFile(files[1]));
        QVERIFY(!link.dsp.loadSinglePrefFromFile(one));
        QVERIFY(!link.dsp.fetchPrefsToFile(dir.filePath("read.ini")));
        // The counter sees each request the dispatcher emits, so an unchanged count shows that the
        // three refused calls sent nothing.
        QCOMPARE(sent, sentBefore);
        QCOMPARE(hooks.messages,
            QStringList({QStringLiteral("提示|场景正在写入,请稍候！|1"), QStringLiteral("提示|场景正在写入,请稍候！|1"),
                QStringLiteral("提示|场景正在写入,请稍候！|1")}));

        if (stalls) {
            // The budget is shortened only now, so the upload up to this point ran with the
            // worker's usual patience.
            link.setRequestBudget(60);
            QSignalSpy abandoned(&link.dsp, &DSPCommunicator::transferAbandoned);
            // The count is far above the number of replies this test can wait for, so in effect
            // the unit stays silent until it is set to 0 again.
            link.unit->dropReplies(1 << 20);
            // Twenty steps stay below the budget of 60, so the transfer must still be running.
            // Ending it here would mean that it gave up too early.
            link.runUntil([] { return false; }, 20);
            QVERIFY2(link.dsp.transferRunning(), "nothing ended the upload yet");
            // Nothing comes back: the upload is given up by the worker's clock, with a word.
            QVERIFY(link.runUntil([&] { return !abandoned.isEmpty(); }, 200) > 0);
            QCOMPARE(abandoned.size(), 1);
            QCOMPARE(
                abandoned.first().at(0).value<DSPCommunicator::Transfer>(), DSPCommunicator::Transfer::PresetsWrite);
            // Then the presets it left: one half written, those after it not written.
            QCOMPARE(
                hooks.messages.last().section(QLatin1Char('\n'), 0, 0), QStringLiteral("提示|预设传输超时，未完成！"));
            QVERIFY2(
                hooks.messages.last().contains(QStringLiteral("只写入了一部分")), qPrintable(hooks.messages.last()));
            // The unit has to answer again before the second upload, which would otherwise stall
            // in the same way.
            link.unit->dropReplies(0);
            // An upload that was given up must not have reported success as its last word.
            QVERIFY(!uploaded.last().at(0).toBool());
        } else {
            QVERIFY(link.runUntil([&] { return uploaded.last().at(0).toBool(); }) > 0);
        }
        QVERIFY(!link.dsp.transferRunning());
        // The refused read must not leave a file behind either.
        QVERIFY(!QFile::exists(dir.filePath("read.ini")));

        // The first upload may have ended with true, which would satisfy the next wait before the
        // second had sent anything.
        uploaded.clear();
        QVERIFY(link.dsp.loadPrefsFromFile(files[1]));
        QVERIFY(link.runUntil([&] { return !uploaded.isEmpty() && uploaded.last().at(0).toBool(); }, 6000) > 0);
        QCOMPARE(uploaded.size(), 6 * 87 + 1);
        QVERIFY(!link.dsp.transferRunning());
        const VirtualAmplifierState back = link.unit->state();
        for (int p = 1; p <= 6; ++p)
            QVERIFY2(sameTransferredBlocks(back.presets[p], expected[1][p], 10, 8), qPrintable(QString::number(p)));
        // Three refusals were reported above, and the stalled run adds the message about giving
        // up. The second upload adds none.
        QCOMPARE(hooks.messages.size(), stalls ? 4 : 3);
        link.host.stop();
    }

    // An all-presets upload asked for while another transfer runs is refused with a word and sends
    // nothing; once that transfer has ended by itself (or been given up), the upload writes all six
    // presets.
    void presetsUploadWaitsForAnotherTransfer_data()
    {
        // What runs before the upload; "...InFlight" asks for the next step before it has ended.
        QTest::addColumn<QStringList>("before");
        // The names are taken apart by the test: the beginning selects the kind of transfer, and
        // the ending says whether to wait for it.
        QTest::newRow("one-preset upload") << QStringList {"single"};
        QTest::newRow("one-preset upload, still writing") << QStringList {"singleInFlight"};
        QTest::newRow("read-only recall") << QStringList {"readOnlyRecall"};
        QTest::newRow("read-only recall, not yet answered") << QStringList {"readOnlyRecallInFlight"};
        QTest::newRow("recall") << QStringList {"recall"};
        QTest::newRow("recall, still reading back") << QStringList {"recallInFlight"};
        QTest::newRow("one-preset upload, then recall") << QStringList {"single", "recall"};
        QTest::newRow("one-preset upload still writing, recall") << QStringList {"singleInFlight", "recallInFlight"};
        QTest::newRow("one-preset upload still writing, read-only recall")
            << QStringList {"singleInFlight", "readOnlyRecallInFlight"};
        QTest::newRow("recall still reading, one-preset upload") << QStringList {"recallInFlight", "singleInFlight"};
        // A one-preset upload whose write stalls on a lost acknowledgement: its clock gives it up.
        QTest::newRow("stalled one-preset upload") << QStringList {"singleStalled"};
        QTest::newRow("stalled one-preset upload, recall") << QStringList {"singleStalled", "recallInFlight"};
    }

    void presetsUploadWaitsForAnotherTransfer()
    {
        QFETCH(QStringList, before);
        HookRecorder hooks;
        QTemporaryDir dir;
        Link link(10, 8);
        // With the short budget a lost acknowledgement is given up soon, which the stalled rows
        // depend on.
        link.setRequestBudget(40);
        VirtualAmplifierState s = link.unit->state();
        for (int p = 1; p <= 6; ++p)
            s.presets[p] = tuningRecord(uint32_t(300 + p), 10, 8);
        link.unit->setState(s);
        QSignalSpy progress(&link.dsp, &DSPCommunicator::loadingProgressUpdated);
        const auto finished = [&] { return !progress.isEmpty() && progress.last().at(0).toBool(); };
        QCOMPARE(link.host.open(), 0);
        QVERIFY(link.runUntil(finished) > 0);

        // The files, written the way the program writes them.
        const QString single = dir.filePath("one.txt");
        const QString all = dir.filePath("all.ini");
        PresetImage expected[kPresetCount];
        QJsonArray prefs;
        for (int p = 1; p <= 6; ++p) {
            PresetImage r = tuningRecord(uint32_t(500 + p), 10, 8);
            r.header.currentSoundEffect = uint8_t(p);
            r.header.passwordEn = 0;
            std::memset(r.header.password, 0, sizeof r.header.password);
            prefs.append(appVarToJson(r));
            expected[p] = jsonToAppVar(appVarToJson(r));
        }
        // Reports success only if the file was opened and something was written. The file is
        // closed when the lambda returns, so the content is complete before the loader opens it.
        const auto writeFile = [](const QString& path, const QJsonObject& o) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(o).toJson()) > 0;
        };
        QVERIFY(writeFile(all, {{"prefs", prefs}, {"ProductModel", presetFileModelText()}}));
        PresetImage tuning = tuningRecord(700, 10, 8);
        tuning.header.passwordEn = 0;
        QVERIFY(writeFile(single,
            {{"prefs", appVarToJson(tuning)}, {"ProductModel", presetFileModelText()}, {"currentSoundEffect", 0}}));

        QSignalSpy singleDone(&link.dsp, &DSPCommunicator::UploadSinglePcToDsp);
        for (const QString& step : before) {
            // finished() looks at the last report only, so the end of an earlier read has to be
            // removed before a new step is awaited.
            progress.clear();
            const bool inFlight = step.endsWith("InFlight");
            // A step is refused exactly while the one before it still runs.
            const bool busy = link.dsp.transferRunning();
            if (step.startsWith("single")) {
                const bool began = link.dsp.loadSinglePrefFromFile(single);
                QCOMPARE(began, !busy);
                if (!began)
                    continue;
                if (step == "singleStalled") {
                    // The upload is first let into its writing, then one reply is lost, and the
                    // next 100 steps must not bring the completed report.
                    link.runUntil([] { return false; }, 20);
                    link.unit->dropReplies(1);
                    link.runUntil([] { return false; }, 100);
                    QVERIFY(singleDone.isEmpty() || !singleDone.last().at(0).toBool());
                } else if (inFlight)
                    link.runUntil([] { return false; }, 30);
                else
                    QVERIFY(
                        link.runUntil([&] { return !singleDone.isEmpty() && singleDone.last().at(0).toBool(); }) > 0);
                // The rest of the loop body is for recalls only.
                continue;
            }
            // As a model window recalls a preset, read-only or not.
            const bool readOnly = step.startsWith("readOnly");
            const bool began = link.dsp.beginTransfer(DSPCommunicator::Transfer::Recall);
            QCOMPARE(began, !busy);
            if (!began)
                continue;
            // The flag is written for both kinds, so a full recall does not inherit the value left
            // by a read-only one.
            link.dsp.setSuppressPresetReread(readOnly);
            link.ask(&UsbThread::onLoadSingleScene, 3);
            // For a read-only recall the condition holds after the first step, so the loop goes on
            // almost at once, with the request hardly under way. A full recall runs until 20
            // reports have come, well inside its read.
            if (inFlight)
                link.runUntil([&] { return readOnly || progress.size() >= 20; }, 400);
            else if (readOnly)
                QVERIFY(link.runUntil([&] { return !link.dsp.suppressPresetReread(); }, 400) > 0);
            else
                QVERIFY(link.runUntil(finished) > 0);
        }

        QSignalSpy uploaded(&link.dsp, &DSPCommunicator::uploadPrefsUpdated);
        QSignalSpy abandoned(&link.dsp, &DSPCommunicator::transferAbandoned);
        // Taken from the dispatcher and not from the step names, because a step left in flight may
        // have ended meanwhile. The upload must be accepted exactly when nothing runs.
        const bool busy = link.dsp.transferRunning();
        const int messagesBefore = hooks.messages.size();
        QCOMPARE(link.dsp.loadPrefsFromFile(all), !busy);
        if (busy) {
            QCOMPARE(hooks.messages.size(), messagesBefore + 1);
            QVERIFY(hooks.messages.last().startsWith(QStringLiteral("提示|场景正在")));
            QVERIFY(uploaded.isEmpty());
            // The earlier transfer goes on to its end, or to its time-out; then the upload runs.
            QElapsedTimer clock;
            clock.start();
            // The limit is in real time, 20 seconds, so a transfer that never ends fails the check
            // below instead of hanging the test.
            while (link.dsp.transferRunning() && clock.elapsed() < 20000) {
                // The condition holds at once, so this is a single step. The short wait after it
                // lets real time pass and timers fire.
                link.runUntil([] { return true; }, 1);
                QTest::qWait(1);
            }
            QVERIFY(!link.dsp.transferRunning());
            QVERIFY(link.dsp.loadPrefsFromFile(all));
        }
        QVERIFY(link.runUntil([&] { return !uploaded.isEmpty() && uploaded.last().at(0).toBool(); }, 6000) > 0);
        // Let whatever else is under way settle before looking at the device.
        link.runUntil([] { return false; }, 300);
        // Every piece of the six presets acknowledged, and the end reported once.
        QCOMPARE(uploaded.size(), 6 * 87 + 1);
        QCOMPARE(int(uploaded.count(QList<QVariant>({true}))), 1);
        // Only a stalled transfer was given up, and never the upload.
        for (const QList<QVariant>& a : abandoned)
            QVERIFY(a.at(0).value<DSPCommunicator::Transfer>() != DSPCommunicator::Transfer::PresetsWrite);
        // The comparison with the file's presets also shows that the earlier transfers, some of
        // them cut short, left nothing behind in the six presets.
        const VirtualAmplifierState back = link.unit->state();
        for (int p = 1; p <= 6; ++p)
            QVERIFY2(sameTransferredBlocks(back.presets[p], expected[p], 10, 8), qPrintable(QString::number(p)));
        link.host.stop();
    }
};

// Lets a runner elsewhere create the test without seeing the class. The object has no parent, so
// the caller owns it.
QObject* makeTestEndToEnd()
{
    return new TestEndToEnd;
}

#include "tst_endtoend.moc"
