// The USB worker on a real thread against the virtual amplifier, driven step by step.

#include "tests/support/SourceNumberingRows.h"
#include "usb_tests.h"

#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "device/UsbWorkerHost.h"

#include <QCoreApplication>
#include <QtTest>
#include <cstring>

#include <memory>

namespace {

const QString kHeartbeat = QStringLiteral("A5 5A 02 00 01 66 39 D2");
const QString kFirstRead = QStringLiteral("A5 5A 06 00 01 80 00 00 00 00 BB E7");

// A Kite on a worker thread; received reports are collected (and freed) on this thread.
struct Rig
{
    explicit Rig(const QString& model = QStringLiteral("Kite"))
        : installed(model)
        , host()
    {
        QObject::connect(host.worker(), &UsbThread::readData, &context, [this](uint8_t* t) {
            received << QByteArray(reinterpret_cast<const char*>(t), 64);
            delete[] t;
        });
        QObject::connect(host.worker(), &UsbThread::usbError, &context, [this] { ++errors; });
        QObject::connect(host.worker(), &UsbThread::usbInitFinish, &context, [this] { ++opened; });
        QObject::connect(host.worker(), &UsbThread::UpdateFire_14Cmd, &context, [this] { ++loaderCommands; });
    }
    VirtualAmplifier& unit() { return *installed.unit; }
    void step(int n = 1)
    {
        host.step(n);
        QCoreApplication::processEvents();
    }
    QStringList sent() const { return installed.sent(); }
    // Opens and runs one whole cycle: the first read is done and the next step is a step-0 visit.
    void openAndSettle()
    {
        QVERIFY(host.open() == 0);
        step(UsbThread::kStepsPerCycle);
        QVERIFY(counter() == 0);
        QVERIFY(!inFlight());
        installed.unit->clearTrace();
    }
    int counter()
    {
        return host.run([](UsbThread& w) { return UsbThreadProbe::stepCounter(w); });
    }
    bool inFlight()
    {
        return host.run([](UsbThread& w) { return UsbThreadProbe::inFlight(w); });
    }
    int queued()
    {
        return host.run([](UsbThread& w) { return UsbThreadProbe::ring(w).size(); });
    }
    void queue(const QByteArray& frame)
    {
        host.run([frame](UsbThread& w) {
            auto* buffer = new unsigned char[64]();
            std::memcpy(buffer, frame.constData(), size_t(qMin(64, frame.size())));
            w.onInputMatric(buffer);
        });
    }

    InstalledUnit installed;
    UsbWorkerHost host;
    QObject context;
    QList<QByteArray> received;
    int errors = 0;
    int opened = 0;
    int loaderCommands = 0;
};

QByteArray volumeFrame(int value, int out = 1)
{
    return requestFrame(0x02, 0x20, bytesOf({1, 0, out, value & 0xFF, value >> 8}));
}

// A write the queue never merges, so that each one takes a slot of its own.
QByteArray subwooferFrame(int mask)
{
    return requestFrame(0x02, 0xA5, bytesOf({0, 0, 0, mask & 0xFF, mask >> 8}));
}

} // namespace

class TestWorker : public QObject
{
    Q_OBJECT
private slots:
    void openResetsEverything()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(rig.opened, 1);
        rig.step(60);
        rig.queue(volumeFrame(1));
        QVERIFY(rig.counter() != 0);
        QCOMPARE(rig.host.open(), 0);
        QCOMPARE(rig.counter(), 0);
        QCOMPARE(rig.queued(), 0);
        QCOMPARE(rig.host.run([](UsbThread& w) { return UsbThreadProbe::startupState(w); }), 0);
        QVERIFY(!rig.inFlight());
    }

    void openFailsWithoutDevice()
    {
        Rig rig;
        rig.unit().unplug();
        QCOMPARE(rig.host.open(), -1);
        QCoreApplication::processEvents();
        QCOMPARE(rig.opened, 0);
        rig.step(5); // no handle: the steps do nothing
        QVERIFY(rig.sent().isEmpty());
        QCOMPARE(rig.errors, 0);
        rig.unit().plugIn();
        QCOMPARE(rig.host.open(), 0);
    }

    // The first read of the live tuning is queued on the 51st step after an open, once per open.
    void firstReadOnStep51OncePerOpen()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        for (int round = 0; round < 2; ++round) {
            rig.unit().clearTrace();
            rig.step(50);
            QCOMPARE(rig.queued(), 0);
            QVERIFY(!rig.sent().contains(kFirstRead));
            rig.step(); // counter 50: queued, nothing written
            QCOMPARE(rig.queued(), 1);
            QCOMPARE(rig.host.run([](UsbThread& w) { return UsbThreadProbe::startupState(w); }), 4);
            QCOMPARE(rig.sent().count(kFirstRead), 0);
            rig.step(); // counter 51 writes it
            QCOMPARE(rig.sent().last(), kFirstRead);
            rig.step(400);
            QCOMPARE(rig.sent().count(kFirstRead), 1);
            QCOMPARE(rig.host.open(), 0); // a new open queues it again
        }
    }

    // Idle: a heartbeat on every 101st step; each is answered at the next step.
    void heartbeatCadence()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        QList<int> heartbeatSteps;
        for (int i = 0; i < 404; ++i) {
            const int before = rig.sent().count(kHeartbeat);
            rig.step();
            if (rig.sent().count(kHeartbeat) > before)
                heartbeatSteps << i;
        }
        QCOMPARE(heartbeatSteps, (QList<int> {0, 101, 202, 303}));
        // Answered: the unit's reply was handed up.
        int heartbeatReplies = 0;
        for (const QByteArray& r : rig.received)
            heartbeatReplies += uint8_t(r[4]) == 0x81 && uint8_t(r[6]) == 0x66;
        QVERIFY(heartbeatReplies >= 4);
    }

    // An unanswered heartbeat is given up after 9 further step-0 visits; nothing is resent.
    void heartbeatBudget()
    {
        Rig rig;
        rig.openAndSettle();
        rig.unit().dropReplies(1);
        rig.step(); // heartbeat out, its answer lost
        QVERIFY(rig.inFlight());
        QCOMPARE(rig.host.run([](UsbThread& w) { return UsbThreadProbe::heartbeatBudget(w); }), 9);
        int released = -1;
        for (int i = 1; i < 1200 && released < 0; ++i) {
            rig.step();
            if (!rig.inFlight())
                released = i;
        }
        QCOMPARE(released, 9 * 101); // released at the 9th further step-0 visit
        QCOMPARE(rig.sent(), QStringList {kHeartbeat});
        rig.step(100);
        QCOMPARE(rig.sent(), QStringList {kHeartbeat});
        rig.step(); // the next step-0 visit sends again
        QCOMPARE(rig.sent(), (QStringList {kHeartbeat, kHeartbeat}));
    }

    // A queued request without answer and with another waiting: written again after each short
    // wait, then given up after its budget of steps, wherever the step counter stands, and said so
    // once; the other goes out next.
    void requestBudgetWithAnotherWaiting()
    {
        Rig rig;
        QList<QByteArray> unanswered;
        QObject::connect(rig.host.worker(), &UsbThread::requestUnanswered, &rig.context,
            [&unanswered](QByteArray f) { unanswered << f; });
        QCOMPARE(rig.host.open(), 0);
        rig.step(); // heartbeat out; its answer waits to be read
        rig.unit().dropReplies(UsbThread::kRequestTries); // every answer of A is lost
        rig.queue(volumeFrame(1));
        rig.queue(volumeFrame(2, 2));
        rig.step(); // reads the heartbeat answer, writes A
        QCOMPARE(rig.sent().last(), hexText(volumeFrame(1)));
        int stepsUntilB = 0;
        QList<int> writesOfA;
        while (!rig.sent().contains(hexText(volumeFrame(2, 2))) && stepsUntilB < 2000) {
            const int before = int(rig.sent().count(hexText(volumeFrame(1))));
            rig.step();
            ++stepsUntilB;
            if (rig.sent().count(hexText(volumeFrame(1))) > before)
                writesOfA << stepsUntilB;
        }
        QCOMPARE(stepsUntilB, UsbThread::kRequestBudget); // released and B written on the 500th
        QCOMPARE(unanswered, QList<QByteArray> {volumeFrame(1).leftJustified(64, '\0')});
        // Written again after each wait, the first write included kRequestTries times.
        QList<int> expected;
        for (int i = 1; i < UsbThread::kRequestTries; ++i)
            expected << i * UsbThread::kAnswerWaitSteps;
        QCOMPARE(writesOfA, expected);
        QCOMPARE(rig.sent().count(kHeartbeat), 1); // none while a queued request waits
    }

    // Alone in the queue, a request is waited for just as long: the heartbeat's visits do not
    // release it.
    void requestBudgetAlone()
    {
        Rig rig;
        rig.openAndSettle();
        rig.step(); // heartbeat, answered
        rig.unit().dropReplies(UsbThread::kRequestTries);
        rig.queue(volumeFrame(7));
        rig.step(); // counter 1: A out, unanswered
        QVERIFY(rig.inFlight());
        int releasedAt = -1;
        for (int i = 2; i < 1300 && releasedAt < 0; ++i) {
            rig.step();
            if (!rig.inFlight())
                releasedAt = i;
        }
        QCOMPARE(releasedAt, 1 + UsbThread::kRequestBudget); // about five seconds at 10 ms a step
        QStringList expected {kHeartbeat};
        for (int i = 0; i < UsbThread::kRequestTries; ++i)
            expected << hexText(volumeFrame(7));
        QCOMPARE(rig.sent(), expected);
    }

    // A request is released by its own answer only: a report that answers something else (a
    // heartbeat, a late answer of another request) is handed up and the request still waits.
    void onlyItsOwnAnswerReleasesARequest()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        rig.step();
        rig.unit().dropReplies(1);
        rig.queue(volumeFrame(1));
        rig.queue(volumeFrame(2, 2));
        rig.step(); // A out, unanswered
        rig.step(3);
        QCOMPARE(rig.sent().count(hexText(volumeFrame(2, 2))), 0);
        const QByteArray heartbeatAnswer = talkTo(rig.unit(), requestFrame(0x01, 0x66, {})).value(0);
        const QByteArray otherAnswer = talkTo(rig.unit(), volumeFrame(5, 3)).value(0);
        const QByteArray ownAnswer = talkTo(rig.unit(), volumeFrame(1)).value(0);
        QVERIFY(!heartbeatAnswer.isEmpty() && !otherAnswer.isEmpty() && !ownAnswer.isEmpty());
        rig.received.clear();
        rig.unit().injectReport(heartbeatAnswer);
        rig.step();
        rig.unit().injectReport(otherAnswer);
        rig.step(3);
        QCOMPARE(rig.received.size(), 2);
        QVERIFY(rig.inFlight());
        QCOMPARE(rig.sent().count(hexText(volumeFrame(2, 2))), 0);
        rig.unit().injectReport(ownAnswer);
        rig.step(); // its own answer releases A; B goes out in the same step
        QCOMPARE(rig.sent().last(), hexText(volumeFrame(2, 2)));
    }

    // Which request an answer answers: the unit's own answer to one request, against another
    // request in flight, by the key the worker and the protocol object share. Every byte that
    // names what a request asks counts; the value it sets does not.
    void anAnswerAnswersOnlyWhatItsRequestAsked_data()
    {
        QTest::addColumn<QByteArray>("asked");
        QTest::addColumn<QByteArray>("inFlight");
        QTest::addColumn<bool>("answers");
        const auto f = [](const DeviceFrame& d) { return d.toByteArray().leftJustified(64, '\0'); };
        EqBandRecord band {};
        band.freq = 1000;
        band.qCode = 141;
        band.gainCode = 150;
        EqBandRecord louder = band;
        louder.gainCode = 200;
        const uint8_t piece[kPieceBytes] = {};
        const char name[kPresetNameFieldSize] = {};
        QTest::newRow("delete mask 02, delete mask 04")
            << f(presetDeleteRequest(2)) << f(presetDeleteRequest(4)) << false;
        QTest::newRow("delete mask 02 asked again") << f(presetDeleteRequest(2)) << f(presetDeleteRequest(2)) << true;
        QTest::newRow("piece 1 written, piece 0")
            << f(presetPieceWriteRequest(1, 0, 0, 1, piece, kPieceBytes))
            << f(presetPieceWriteRequest(1, 0, 0, 0, piece, kPieceBytes)) << false;
        QTest::newRow("piece 1 read, piece 0")
            << f(presetPieceReadRequest(1, 0, 0, 1)) << f(presetPieceReadRequest(1, 0, 0, 0)) << false;
        QTest::newRow("piece read, the same piece written")
            << f(presetPieceReadRequest(1, 0, 0, 0)) << f(presetPieceWriteRequest(1, 0, 0, 0, piece, kPieceBytes))
            << false;
        QTest::newRow("band 5, band 6 of the output")
            << f(eqBandRequest(0, 3, 5, band)) << f(eqBandRequest(0, 3, 6, band)) << false;
        QTest::newRow("band 5, band 5 of another output")
            << f(eqBandRequest(0, 3, 5, band)) << f(eqBandRequest(0, 4, 5, band)) << false;
        QTest::newRow("band 5, band 5 louder")
            << f(eqBandRequest(0, 3, 5, band)) << f(eqBandRequest(0, 3, 5, louder)) << true;
        QTest::newRow("output 1 level, output 2 level") << f(channelValueRequest(Cmd::Volume, 1, 0, 1, 100))
                                                        << f(channelValueRequest(Cmd::Volume, 1, 0, 2, 100)) << false;
        QTest::newRow("master level, output level") << f(channelValueRequest(Cmd::Volume, 0xFF, 0, 0xFF, 100))
                                                    << f(channelValueRequest(Cmd::Volume, 1, 0, 1, 100)) << false;
        QTest::newRow("store 2, store 3") << f(presetStoreRequest(2, name)) << f(presetStoreRequest(3, name)) << false;
        QTest::newRow("recall 2, recall 3") << f(presetRecallRequest(2)) << f(presetRecallRequest(3)) << false;
        QTest::newRow("recall 2, its first piece")
            << f(presetRecallRequest(2)) << f(presetPieceReadRequest(2, 0, 0, 0)) << false;
        QTest::newRow("lock 1 on, lock 1 off")
            << f(presetLockWriteRequest(1, 1, "123456")) << f(presetLockWriteRequest(1, 0, "123456")) << false;
        QTest::newRow("lock 1 read, lock 2 read")
            << f(presetLockReadRequest(1)) << f(presetLockReadRequest(2)) << false;
        QTest::newRow("name 2 read, name 3 read")
            << f(presetNameReadRequest(2)) << f(presetNameReadRequest(3)) << false;
        QTest::newRow("threshold 1 read, threshold 2 read")
            << f(muteThresholdReadRequest(1)) << f(muteThresholdReadRequest(2)) << false;
        QTest::newRow("heartbeat, heartbeat") << f(heartbeatRequest()) << f(heartbeatRequest()) << true;
        QTest::newRow("heartbeat, version read")
            << f(heartbeatRequest()) << f(identityRequest(Cmd::DeviceVersion)) << false;
        QTest::newRow("version read, serial read")
            << f(identityRequest(Cmd::DeviceVersion)) << f(identityRequest(Cmd::DeviceSerial)) << false;
        QTest::newRow("factory reset asked again") << f(factoryResetRequest()) << f(factoryResetRequest()) << true;
    }
    void anAnswerAnswersOnlyWhatItsRequestAsked()
    {
        QFETCH(QByteArray, asked);
        QFETCH(QByteArray, inFlight);
        QFETCH(bool, answers);
        InstalledUnit installed(QStringLiteral("Kite"));
        const QByteArray answer = talkTo(*installed.unit, asked).value(0);
        QCOMPARE(answer.size(), 64);
        const auto* a = reinterpret_cast<const uint8_t*>(answer.constData());
        QVERIFY(answersRequest(a, reinterpret_cast<const uint8_t*>(asked.constData())));
        QCOMPARE(answersRequest(a, reinterpret_cast<const uint8_t*>(inFlight.constData())), answers);
    }

    // 2047 waiting reports are all delivered in order; the 2048th is dropped, and said so.
    void fullRingDeliversInOrder()
    {
        Rig rig;
        QList<QByteArray> dropped;
        QObject::connect(
            rig.host.worker(), &UsbThread::requestDropped, &rig.context, [&dropped](QByteArray f) { dropped << f; });
        QCOMPARE(rig.host.open(), 0);
        rig.host.run([](UsbThread& w) {
            for (int i = 0; i < 2048; ++i) {
                auto* buffer = new unsigned char[64]();
                const QByteArray f = subwooferFrame(i);
                std::memcpy(buffer, f.constData(), size_t(f.size()));
                w.onInputMatric(buffer);
            }
        });
        QCOMPARE(rig.queued(), 2047);
        QTRY_COMPARE(dropped, QList<QByteArray> {subwooferFrame(2047).leftJustified(64, '\0')});
        int guard = 0;
        while ((rig.queued() > 0 || rig.inFlight()) && guard++ < 6000)
            rig.step();
        QStringList masks;
        for (const QString& line : rig.sent()) {
            if (line.startsWith(QLatin1String("A5 5A 07 00 02 A5")))
                masks << line;
        }
        QCOMPARE(masks.size(), 2047);
        for (int i = 0; i < 2047; ++i)
            QCOMPARE(masks[i], hexText(subwooferFrame(i)));
        QCOMPARE(int(rig.unit().state().live.header.subWooferValues), 2046);
    }

    void readErrorReported()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        rig.step(3);
        rig.unit().failReads(1);
        rig.step();
        QCOMPARE(rig.errors, 1);
        QCOMPARE(rig.counter(), 3); // the failed step does not advance
        rig.unit().failWrites(1);
        rig.step(98); // counter 0 again: the heartbeat write fails
        QCOMPARE(rig.errors, 2);
    }

    void unplugAndPlugBack()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        rig.step(5);
        rig.unit().unplug();
        rig.step();
        QCOMPARE(rig.errors, 1);
        QCOMPARE(rig.host.open(), -1);
        rig.unit().plugIn();
        QCOMPARE(rig.host.open(), 0);
        rig.unit().clearTrace();
        rig.step();
        QCOMPARE(rig.sent(), QStringList {kHeartbeat});
        QCOMPARE(rig.errors, 1);
    }

    // What a received report must look like to be handed up; any report releases the request.
    void handUpRule_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("handedUp");
        QByteArray frame = requestFrame(0x81, 0x66, bytesOf({0, 0, 0}));
        QTest::newRow("A5 5A frame") << frame << true;
        QTest::newRow("A5 without 5A") << bytesOf({0xA5, 0x00, 0x02}) << true;
        QTest::newRow("first byte FF") << bytesOf({0xFF}) << true;
        QTest::newRow("loader request, right sum") << bytesOf({0x03, 0xFF, 0x00, 0x05, 0x04}) << true;
        QTest::newRow("loader request, wrong sum") << bytesOf({0x03, 0xFF, 0x00, 0x05, 0x05}) << false;
        QTest::newRow("all zero") << QByteArray(64, '\0') << false;
        QTest::newRow("first byte A4") << bytesOf({0xA4, 1, 2}) << false;
        QTest::newRow("loader length 63") << bytesOf({63}) + QByteArray(63, '\0') << false;
    }
    void handUpRule()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, handedUp);
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        rig.step(); // heartbeat
        rig.unit().dropReplies(1);
        rig.queue(volumeFrame(1));
        rig.step(); // A out, unanswered
        rig.received.clear();
        rig.unit().injectReport(report);
        rig.step();
        QCOMPARE(rig.received.size(), handedUp ? 1 : 0);
        if (handedUp)
            QCOMPARE(rig.received[0].left(report.size()), report.left(64));
        // None of them answers A: it still waits for its own answer.
        QVERIFY(rig.inFlight());
    }

    // Detection: the model query goes out directly on every fifth step; the reply names the model.
    void detectionSteps()
    {
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        rig.host.handshakeStep(4);
        QVERIFY(rig.sent().isEmpty());
        rig.host.handshakeStep(1);
        QCOMPARE(rig.sent(), QStringList {QStringLiteral("A5 5A 02 00 01 F1 67 21")});
        rig.host.handshakeStep(5);
        QCoreApplication::processEvents();
        QCOMPARE(rig.sent().size(), 2);
        QCOMPARE(rig.received.size(), 1);
        QCOMPARE(rig.received[0].mid(7, 8), QByteArray("Kite    "));
    }

    // Source index mapping: title bar index to the device's numbering, stored on the GUI thread.
    void sourceMapping_data() { addSourceNumberingRows(); }
    void sourceMapping()
    {
        QFETCH(int, index);
        QFETCH(int, device);
        Rig rig;
        QCOMPARE(rig.host.open(), 0);
        LivePresetImage.header.inputSource = 0x77;
        rig.host.run([index](UsbThread& w) { w.onSrcChange(index); });
        QCoreApplication::processEvents();
        QCOMPARE(int(LivePresetImage.header.inputSource), device);
        rig.step(2);
        QCOMPARE(rig.sent().last(), frameText(0x02, 0xA3, bytesOf({0, 0, 0, device, 0})));
        QCOMPARE(int(rig.unit().state().live.header.inputSource), device);
    }
};

DSP_TEST(TestWorker);

#include "tst_worker.moc"
