// How each preset transfer ends when the unit fails it: the worker on its own clock and thread,
// the virtual Kite, the protocol object on this thread, wired as a model window wires them (the
// opening read begun when the worker has opened the unit, every transfer given up when the worker
// reports the link lost). Each end is told once, in the words of what was given up.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "device/TxRing.h"
#include "device/UsbWorkerHost.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

using T = DSPCommunicator::Transfer;

// How each transfer is started, and the request of it the unit fails: direction, command, and how
// its trace line begins.
struct Start
{
    T kind;
    int direction;
    int command;
    QString heard;
};

// The first piece of the live tuning, read after a recall.
const QString kLiveRead = QStringLiteral("A5 5A 06 00 01 80 00 00 00 00");
const QString kRecallOf3 = QStringLiteral("A5 5A 06 00 01 80 03 FF FF");

// The request of a short write as begin() below sends it.
QByteArray shortWriteRequest(T kind)
{
    switch (kind) {
    case T::Store: {
        const QByteArray name = UsbThread::presetStoreName(2);
        return presetStoreRequest(2, name.constData()).toByteArray();
    }
    case T::Delete:
        return presetDeleteRequest(0x02).toByteArray();
    default:
        return presetLockWriteRequest(1, 1, "123456").toByteArray();
    }
}

Start startOf(const QString& what)
{
    if (what == QLatin1String("store"))
        return {T::Store, FrameWrite, Cmd::PresetPiece, QStringLiteral("A5 5A 1A 00 02 80 02 FF FF")};
    if (what == QLatin1String("delete"))
        return {T::Delete, FrameWrite, Cmd::PresetDelete, QStringLiteral("A5 5A 1A 00 02 81")};
    if (what == QLatin1String("password"))
        return {T::PasswordWrite, FrameWrite, Cmd::PresetLock, QStringLiteral("A5 5A 0D 00 02 C8 01")};
    if (what == QLatin1String("factory reset"))
        return {T::FactoryReset, FrameWrite, Cmd::FactoryReset, QStringLiteral("A5 5A 04 00 02 C0")};
    if (what == QLatin1String("presets read"))
        return {T::PresetsRead, FrameRead, Cmd::PresetPiece, QStringLiteral("A5 5A 06 00 01 80 01")};
    return {T::OpeningRead, FrameRead, Cmd::PresetPiece, QStringLiteral("A5 5A 06 00 01 80 00")};
}

// Begins it as the window does: the transfer first, then its request.
void begin(Rig& rig, const QString& what, const QString& file)
{
    beginAsTheWindowDoes(rig, startOf(what).kind, file);
}

} // namespace

class TestTransferEnds : public QObject
{
    Q_OBJECT
private slots:
    void everyEndIsToldForWhatItIs_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("words");
        const QString lost = QStringLiteral("answer lost");
        const QString never = QStringLiteral("never answered");
        const QString link = QStringLiteral("link lost");
        const struct
        {
            const char* what;
            const char* timedOut;
            const char* linkLost;
        } kinds[] = {
            {"store", "保存场景到机器超时，未完成！", "设备连接已断开，保存场景到机器未完成！"},
            {"delete", "删除机器上的场景超时，未完成！", "设备连接已断开，删除机器上的场景未完成！"},
            {"password", "场景密码修改超时，未完成！", "设备连接已断开，场景密码修改未完成！"},
            {"factory reset", "恢复出厂设置超时，未完成！", "设备连接已断开，恢复出厂设置未完成！"},
            {"presets read", "预设传输超时，未完成！", "设备连接已断开，预设传输未完成！"},
            {"opening read", "连接时读取设备数据超时，未完成！", "设备连接已断开，连接时读取设备数据未完成！"},
        };
        for (const auto& k : kinds) {
            const QString what = QString::fromUtf8(k.what);
            QTest::newRow(qPrintable(what + QStringLiteral(", ") + lost))
                << what << lost << QString::fromUtf8(k.timedOut);
            QTest::newRow(qPrintable(what + QStringLiteral(", ") + link))
                << what << link << QString::fromUtf8(k.linkLost);
        }
        QTest::newRow("factory reset, never answered")
            << QStringLiteral("factory reset") << never << QStringLiteral("恢复出厂设置超时，未完成！");
        QTest::newRow("opening read, never answered")
            << QStringLiteral("opening read") << never << QStringLiteral("连接时读取设备数据超时，未完成！");
    }
    void everyEndIsToldForWhatItIs()
    {
        QFETCH(QString, what);
        QFETCH(QString, fault);
        QFETCH(QString, words);
        QTemporaryDir dir;
        Rig rig;
        const Start s = startOf(what);
        const auto applyFault = [&] {
            if (fault == QLatin1String("answer lost"))
                rig.unit().loseAnswersTo(s.direction, s.command, UsbThread::kRequestTries);
            else
                rig.unit().ignoreRequests(s.direction, s.command);
        };
        if (s.kind == T::OpeningRead) {
            applyFault();
            rig.run();
        } else {
            QVERIFY(rig.openAndRead());
            applyFault();
            begin(rig, what, dir.filePath(QStringLiteral("all.ini")));
        }
        if (fault == QLatin1String("link lost")) {
            QTRY_VERIFY_WITH_TIMEOUT(rig.heard(s.heard), 10000);
            QVERIFY2(rig.comm.transfer() == s.kind, "still waiting for the unit");
            rig.unit().unplug();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!rig.abandoned.isEmpty(), 20000);
        // Given up once, and told once, for what it is.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning(), 5000);
        QCOMPARE(rig.abandoned, QList<T> {s.kind});
        QCOMPARE(rig.words, QStringList {words});
        QVERIFY(!rig.fetched);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("all.ini"))));
    }

    // A read-only recall whose every try's answer is lost is given up; it leaves nothing that keeps the next
    // recall from reading its preset, and its answer, come late, ends no other recall.
    void aGivenUpRecallLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("lateAnswer");
        QTest::addColumn<int>("next");
        QTest::newRow("the next recall reads its preset") << false << 3;
        QTest::newRow("a recall of the same preset reads it") << false << 1;
        QTest::newRow("its late answer ends no other recall") << true << 3;
    }
    void aGivenUpRecallLeavesNothingBehind()
    {
        QFETCH(bool, lateAnswer);
        QFETCH(int, next);
        Rig rig;
        QVERIFY(rig.openAndRead());
        const QByteArray late = talkTo(rig.unit(), presetRecallRequest(1).toByteArray()).value(0);
        QVERIFY(!late.isEmpty());
        rig.unit().loseAnswersTo(FrameRead, Cmd::PresetPiece, UsbThread::kRequestTries);
        rig.recall(1, true);
        QTRY_COMPARE_WITH_TIMEOUT(rig.abandoned, QList<T> {T::Recall}, 20000);
        rig.opened = false;
        const int liveReads = rig.timesHeard(kLiveRead);
        if (!lateAnswer) {
            rig.recall(next, false);
            QTRY_VERIFY_WITH_TIMEOUT(rig.opened && !rig.comm.transferRunning(), 30000);
            QCOMPARE(int(rig.unit().state().currentPreset), next);
            QVERIFY(rig.timesHeard(kLiveRead) > liveReads);
            QCOMPARE(rig.abandoned, QList<T> {T::Recall});
            QCOMPARE(rig.words, QStringList {QStringLiteral("预设传输超时，未完成！")});
            QVERIFY(!rig.comm.suppressPresetReread());
            return;
        }
        // The next recall's answer is lost too; the first one's comes while it waits.
        rig.unit().loseAnswersTo(FrameRead, Cmd::PresetPiece, UsbThread::kRequestTries);
        rig.recall(3, false);
        QTRY_VERIFY_WITH_TIMEOUT(rig.heard(kRecallOf3), 20000);
        rig.unit().injectReport(late);
        QTRY_COMPARE_WITH_TIMEOUT(rig.abandoned.size(), 2, 20000);
        QCOMPARE(rig.abandoned, (QList<T> {T::Recall, T::Recall}));
        QCOMPARE(rig.words,
            (QStringList {QStringLiteral("预设传输超时，未完成！"), QStringLiteral("预设传输超时，未完成！")}));
        QCOMPARE(rig.timesHeard(kLiveRead), liveReads);
        QVERIFY(!rig.opened);
        QVERIFY(!rig.comm.suppressPresetReread());
    }

    // A short write whose every try's answer is lost is given up, told once; its answer, come late before
    // anything else went out, is credited to nothing. Asked again, the write ends on its own
    // answer: done, and said so.
    void aWriteAskedAgainEndsOnItsOwnAnswer_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("words");
        QTest::newRow("store") << QStringLiteral("store") << QStringLiteral("保存场景到机器超时，未完成！");
        QTest::newRow("delete") << QStringLiteral("delete") << QStringLiteral("删除机器上的场景超时，未完成！");
        QTest::newRow("password") << QStringLiteral("password") << QStringLiteral("场景密码修改超时，未完成！");
    }
    void aWriteAskedAgainEndsOnItsOwnAnswer()
    {
        QFETCH(QString, what);
        QFETCH(QString, words);
        Rig rig;
        QVERIFY(rig.openAndRead());
        setPresetName(2, "Asked Twice");
        const Start s = startOf(what);
        const QByteArray late = talkTo(rig.unit(), shortWriteRequest(s.kind)).value(0);
        QVERIFY(!late.isEmpty());
        const int heardBefore = rig.timesHeard(s.heard);
        rig.unit().loseAnswersTo(s.direction, s.command, UsbThread::kRequestTries);
        begin(rig, what, {});
        QTRY_COMPARE_WITH_TIMEOUT(rig.abandoned, QList<T> {s.kind}, 20000);
        rig.unit().injectReport(late);
        QTest::qWait(100);
        QCOMPARE(rig.saved + rig.deleted, 0);
        begin(rig, what, {});
        QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning(), 20000);
        QCOMPARE(rig.abandoned, QList<T> {s.kind});
        QCOMPARE(rig.words, QStringList {words});
        QCOMPARE(rig.timesHeard(s.heard), heardBefore + UsbThread::kRequestTries + 1);
        QCOMPARE(rig.saved, s.kind == T::Store ? 1 : 0);
        QCOMPARE(rig.deleted, s.kind == T::Delete ? 1 : 0);
        if (s.kind == T::Store) {
            QCOMPARE(QByteArray(rig.unit().state().names[0]), QByteArray("Asked Twice"));
            QCOMPARE(readNameField(LivePresetImage.header.name, 20), QByteArray("Asked Twice"));
            QCOMPARE(presetName(0), QByteArray("Asked Twice"));
        }
    }

    // The worker's queue is full while the unit holds a read unanswered: the request of a
    // transfer asked then never goes out, and the transfer ends in words that say so (nothing
    // timed out). Reads are never merged in the queue, so they fill it.
    void aDroppedRequestEndsItsTransfer_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("words");
        QTest::newRow("delete") << QStringLiteral("delete")
                                << QStringLiteral("发送队列已满，删除机器上的场景的请求未发出，未完成！");
        QTest::newRow("presets read") << QStringLiteral("presets read")
                                      << QStringLiteral("发送队列已满，预设传输的请求未发出，未完成！");
    }
    void aDroppedRequestEndsItsTransfer()
    {
        QFETCH(QString, what);
        QFETCH(QString, words);
        QTemporaryDir dir;
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().ignoreRequests(FrameRead, Cmd::PresetName);
        // One read goes out and stays unanswered; then the worker holds still, so that the read's
        // budget cannot run out and free a slot before the transfer asks, however slow the machine.
        rig.comm.dsp_read_preset_name(1);
        QTRY_VERIFY_WITH_TIMEOUT(rig.host.run([](UsbThread& w) {
            return UsbThreadProbe::ring(w).isEmpty() && UsbThreadProbe::requestOut(w);
        }),
            10000);
        rig.host.run([](UsbThread& w) { w.stopPolling(); });
        for (int i = 0; i < TxRing::kCapacity + 50; ++i)
            rig.comm.dsp_read_preset_name(uint8_t(1 + i % 6));
        begin(rig, what, dir.filePath(QStringLiteral("all.ini")));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.abandoned.isEmpty(), 10000);
        QCOMPARE(rig.abandoned, QList<T> {startOf(what).kind});
        QCOMPARE(rig.words, QStringList {words});
        QVERIFY(!rig.comm.transferRunning());
        QVERIFY(!rig.heard(startOf(what).heard));
    }

    // The unit runs the preset it stored under the stored name: so does the live record.
    void aStoreNamesTheLiveTuning()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        setPresetName(1, "Bass Club");
        QVERIFY(readNameField(LivePresetImage.header.name, 20) != "Bass Club");
        QVERIFY(rig.comm.beginTransfer(T::Store));
        UsbThread* w = rig.host.worker();
        const QByteArray name = UsbThread::presetStoreName(1);
        QMetaObject::invokeMethod(w, [w, name] { w->onSaveSingleScene(1, name); });
        QTRY_COMPARE_WITH_TIMEOUT(rig.saved, 1, 20000);
        QCOMPARE(QByteArray(rig.unit().state().names[0]), QByteArray("Bass Club"));
        QCOMPARE(readNameField(LivePresetImage.header.name, 20), QByteArray("Bass Club"));
        QCOMPARE(presetName(0), QByteArray("Bass Club"));
    }

    // A delete behind a password write that the unit never answers ends at its own answer; only
    // the password write is given up, in its own words.
    void aShortWriteEndsAtItsOwnAnswer()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().ignoreRequests(FrameWrite, Cmd::PresetLock);
        begin(rig, QStringLiteral("password"), {});
        begin(rig, QStringLiteral("delete"), {});
        QTRY_COMPARE_WITH_TIMEOUT(rig.deleted, 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning(), 20000);
        QCOMPARE(rig.abandoned, QList<T> {T::PasswordWrite});
        QCOMPARE(rig.words, QStringList {QStringLiteral("场景密码修改超时，未完成！")});
    }

    // A store whose answer is lost holds the worker about five seconds; the read of all presets
    // asked behind it is timed from its first request, and completes.
    void aTransferIsTimedFromItsFirstRequest()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.ini"));
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().loseAnswersTo(FrameWrite, Cmd::PresetPiece, UsbThread::kRequestTries);
        begin(rig, QStringLiteral("store"), {});
        begin(rig, QStringLiteral("presets read"), file);
        QTRY_VERIFY_WITH_TIMEOUT(rig.fetched, 60000);
        QVERIFY(QFile::exists(file));
        QVERIFY(!rig.comm.transferRunning());
        QCOMPARE(rig.abandoned, QList<T> {T::Store});
        QCOMPARE(rig.words, QStringList {QStringLiteral("保存场景到机器超时，未完成！")});
    }

    // Answers that are not the transfer's own (a level write's) keep no stalled read alive.
    void onlyItsOwnAnswersPostponeATransfer()
    {
        QTemporaryDir dir;
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().ignoreRequests(FrameRead, Cmd::PresetPiece);
        const QByteArray levelAnswer = talkTo(rig.unit(), requestFrame(0x02, 0x20, bytesOf({1, 0, 1, 5, 0}))).value(0);
        QVERIFY(!levelAnswer.isEmpty());
        QTimer answers;
        QObject::connect(&answers, &QTimer::timeout, [&] { rig.unit().injectReport(levelAnswer); });
        answers.start(kTimeoutMs / 10);
        begin(rig, QStringLiteral("presets read"), dir.filePath(QStringLiteral("all.ini")));
        // Given up within twice its time-out, though an answer comes every tenth of it.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.abandoned.isEmpty(), 2 * kTimeoutMs + 500);
        answers.stop();
        QCOMPARE(rig.abandoned, QList<T> {T::PresetsRead});
        QCOMPARE(rig.words, QStringList {QStringLiteral("预设传输超时，未完成！")});
    }

    // The device would leave for its boot loader before a waiting short write reached it: the
    // update is refused until the write has ended, and the write's clock never gives up the update.
    void aFirmwareUpdateWaitsForTheShortWrites()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().ignoreRequests(FrameWrite, Cmd::PresetPiece);
        begin(rig, QStringLiteral("store"), {});
        QTRY_VERIFY_WITH_TIMEOUT(rig.heard(startOf(QStringLiteral("store")).heard), 10000);
        QVERIFY(!rig.comm.beginTransfer(T::Firmware));
        QCOMPARE(rig.words, QStringList {QStringLiteral("场景正在写入,请稍候！")});
        QCOMPARE(rig.comm.transfer(), T::Store);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning(), 20000);
        QCOMPARE(rig.abandoned, QList<T> {T::Store});
        QCOMPARE(rig.words.last(), QStringLiteral("保存场景到机器超时，未完成！"));
        QVERIFY(rig.comm.beginTransfer(T::Firmware));
        QCOMPARE(rig.comm.transfer(), T::Firmware);
    }
};

DSP_TEST(TestTransferEnds);

#include "tst_transfers.moc"
