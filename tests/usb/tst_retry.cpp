// A lost answer costs the worker one more write of the same request, not the transfer: the worker
// on its own clock and thread, the virtual Kite, the protocol object on this thread.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/RequestFrames.h"
#include "device/UsbThread.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

using T = DSPCommunicator::Transfer;

// A transfer, the request of it the unit fails (direction, command, and which of them: 0 the
// first), and how its trace line begins.
struct Case
{
    T kind;
    int direction;
    int command;
    int skip;
    QString heard;
};

const QString kLiveRead = QStringLiteral("A5 5A 06 00 01 80 00 00 00 00");

Case caseOf(const QString& what)
{
    if (what == QLatin1String("store"))
        return {T::Store, FrameWrite, Cmd::PresetPiece, 0, QStringLiteral("A5 5A 1A 00 02 80 02 FF FF")};
    if (what == QLatin1String("delete"))
        return {T::Delete, FrameWrite, Cmd::PresetDelete, 0, QStringLiteral("A5 5A 1A 00 02 81")};
    if (what == QLatin1String("password"))
        return {T::PasswordWrite, FrameWrite, Cmd::PresetLock, 0, QStringLiteral("A5 5A 0D 00 02 C8 01")};
    if (what == QLatin1String("recall"))
        return {T::Recall, FrameRead, Cmd::PresetPiece, 0, QStringLiteral("A5 5A 06 00 01 80 02 FF FF")};
    if (what == QLatin1String("presets read, a middle piece"))
        return {T::PresetsRead, FrameRead, Cmd::PresetPiece, 40, QStringLiteral("A5 5A 06 00 01 80")};
    // The opening read's third piece (the header's are the first).
    return {T::OpeningRead, FrameRead, Cmd::PresetPiece, 2, QStringLiteral("A5 5A 06 00 01 80 00")};
}

// Begins it as the window does: the transfer first, then its request.
void begin(Rig& rig, const Case& c, const QString& file)
{
    if (c.kind == T::Recall)
        rig.recall(2, false);
    else
        beginAsTheWindowDoes(rig, c.kind, file);
}

// Whether the transfer did what it was asked, as the unit and the installer see it.
void verifyDone(Rig& rig, const Case& c, const QString& file)
{
    QCOMPARE(rig.abandoned, QList<T> {});
    QCOMPARE(rig.words, QStringList {});
    switch (c.kind) {
    case T::Store:
        QCOMPARE(rig.saved, 1);
        break;
    case T::Delete:
        QCOMPARE(rig.deleted, 1);
        break;
    case T::PasswordWrite:
        QCOMPARE(int(rig.unit().state().locks[1].enabled), 1);
        break;
    case T::Recall:
        QCOMPARE(int(rig.unit().state().currentPreset), 2);
        QVERIFY(rig.opened);
        break;
    case T::PresetsRead:
        QVERIFY(rig.fetched);
        QVERIFY(QFile::exists(file));
        break;
    default:
        QVERIFY(rig.opened);
        break;
    }
}

} // namespace

class TestRequestRetry : public QObject
{
    Q_OBJECT
private slots:
    // One answer lost, or held back past the next try: the worker writes the request again, the
    // transfer ends done and nothing is told. A held first answer that comes just ahead of the
    // retry's ends the wait; the retry's own answer, come after it, is a stray and takes no step.
    void aLostAnswerIsAskedAgain_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("fault");
        const char* kinds[] = {"opening read", "presets read, a middle piece", "recall", "store", "delete", "password"};
        for (const char* k : kinds) {
            for (const char* f : {"lost", "late"})
                QTest::newRow(qPrintable(QStringLiteral("%1, answer %2").arg(QLatin1String(k), QLatin1String(f))))
                    << QString::fromLatin1(k) << QString::fromLatin1(f);
        }
    }
    void aLostAnswerIsAskedAgain()
    {
        QFETCH(QString, what);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("all.ini"));
        Rig rig;
        const Case c = caseOf(what);
        const bool late = fault == QLatin1String("late");
        int steps = 0;
        QObject::connect(&rig.comm, &DSPCommunicator::loadingProgressUpdated, &rig.comm, [&steps] { ++steps; });
        int pieces = 0;
        QObject::connect(&rig.comm, &DSPCommunicator::fetchPrefsUpdated, &rig.comm, [&pieces] { ++pieces; });
        const auto applyFault = [&] {
            rig.unit().loseAnswerTo(c.direction, c.command, c.skip, late);
            // Held, it goes out just ahead of the retry's own answer.
            if (late)
                rig.unit().releaseHeldAnswersAt(c.direction, c.command);
        };
        if (c.kind == T::OpeningRead) {
            applyFault();
            QVERIFY(rig.openAndRead());
        } else {
            QVERIFY(rig.openAndRead());
            rig.unit().clearTrace();
            rig.opened = false;
            steps = 0;
            applyFault();
            begin(rig, c, file);
            QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning() && (c.kind != T::Recall || rig.opened), 30000);
        }
        verifyDone(rig, c, file);
        if (QTest::currentTestFailed())
            return;
        // Asked twice; each step counted once.
        if (c.skip == 0)
            QCOMPARE(rig.timesHeard(c.heard), 2);
        // A recall's own answer is a step before the read it brings; the read into a file tells
        // every piece, then its end.
        if (c.kind == T::OpeningRead || c.kind == T::Recall)
            QCOMPARE(steps, rig.comm.openingReadSteps() + (c.kind == T::Recall ? 1 : 0));
        if (c.kind == T::PresetsRead)
            QCOMPARE(pieces, 6 * DSPCommunicator::presetPieces(rig.comm.numOut(), rig.comm.numIn()) + 1);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 5000);
    }

    // A request the unit never answers is written kRequestTries times, then given up by its one
    // clock and told once; a reset, which a second time could undo what came between, goes out once.
    void aRequestNeverAnsweredIsGivenUpAfterItsTries_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QString>("words");
        QTest::newRow("store") << QStringLiteral("store") << int(UsbThread::kRequestTries)
                               << QStringLiteral("保存场景到机器超时，未完成！");
        QTest::newRow("recall") << QStringLiteral("recall") << int(UsbThread::kRequestTries)
                                << QStringLiteral("预设传输超时，未完成！");
        QTest::newRow("presets read") << QStringLiteral("presets read, a middle piece") << int(UsbThread::kRequestTries)
                                      << QStringLiteral("预设传输超时，未完成！");
        QTest::newRow("factory reset") << QStringLiteral("factory reset") << 1
                                       << QStringLiteral("恢复出厂设置超时，未完成！");
    }
    void aRequestNeverAnsweredIsGivenUpAfterItsTries()
    {
        QFETCH(QString, what);
        QFETCH(int, writes);
        QFETCH(QString, words);
        QTemporaryDir dir;
        Rig rig;
        QVERIFY(rig.openAndRead());
        rig.unit().clearTrace();
        QString heard;
        if (what == QLatin1String("factory reset")) {
            rig.unit().ignoreRequests(FrameWrite, Cmd::FactoryReset);
            heard = QStringLiteral("A5 5A 04 00 02 C0");
            QVERIFY(rig.comm.beginTransfer(T::FactoryReset));
            UsbThread* w = rig.host.worker();
            QMetaObject::invokeMethod(w, [w] { w->onResetDSP(); });
        } else {
            const Case c = caseOf(what);
            rig.unit().ignoreRequests(c.direction, c.command);
            // The presets read's first piece is never answered.
            heard = c.kind == T::PresetsRead ? QStringLiteral("A5 5A 06 00 01 80 01 00 00 00") : c.heard;
            begin(rig, c, dir.filePath(QStringLiteral("all.ini")));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!rig.abandoned.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.comm.transferRunning(), 5000);
        // Some steps more: no further write of it, nothing told again.
        QTest::qWait(3 * kTimeoutMs / 10);
        QCOMPARE(rig.timesHeard(heard), writes);
        QCOMPARE(rig.abandoned.size(), 1);
        QCOMPARE(rig.words, QStringList {words});
    }

    // A drag of bands on two outputs whose writes the unit never takes: each write is given up
    // after its tries, told once for the whole drag, and both outputs are read back, so that the
    // live tuning holds what the unit holds. Once the unit answers a write again, the next
    // unanswered edit is told anew.
    void anEditGivenUpIsToldOnceAndReadBack()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        const VirtualAmplifierState before = rig.unit().state();
        QSignalSpy readBack(&rig.comm, &DSPCommunicator::liveBlockReadBack);
        rig.unit().ignoreRequests(FrameWrite, Cmd::Eq);
        const QString told = QStringLiteral("设备未应答，修改可能未生效，已读回设备中的设置！");
        for (int frame = 1; frame <= 3; ++frame) {
            for (int ch : {2, 4}) {
                LivePresetImage.out[ch].eq[1].gainCode = int16_t(150 - 10 * frame);
                rig.comm.dsp_send_out_eq_para(ch, 1);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(readBack.size() >= 2 && rig.idle(), 30000);
        QCOMPARE(rig.words, QStringList {told});
        QCOMPARE(rig.abandoned, QList<T> {});
        for (int ch : {2, 4}) {
            QVERIFY2(std::memcmp(&LivePresetImage.out[ch], &before.live.out[ch], sizeof(OutputChannelRecord)) == 0,
                qPrintable(QStringLiteral("output %1 shows what the unit holds").arg(ch + 1)));
        }
        QCOMPARE(readBack.size(), 2);
        QCOMPARE(readBack.at(0), (QList<QVariant> {0, 3}));
        QCOMPARE(readBack.at(1), (QList<QVariant> {0, 5}));

        // Answered again, then lost again: told a second time.
        rig.unit().ignoreRequests(FrameWrite, Cmd::Eq, false);
        LivePresetImage.out[2].eq[1].gainCode = 100;
        rig.comm.dsp_send_out_eq_para(2, 1);
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.unit().state().live.out[2].eq[1].gainCode), 100, 10000);
        rig.unit().ignoreRequests(FrameWrite, Cmd::Eq);
        LivePresetImage.out[2].eq[1].gainCode = 90;
        rig.comm.dsp_send_out_eq_para(2, 1);
        QTRY_VERIFY_WITH_TIMEOUT(readBack.size() == 3 && rig.idle(), 30000);
        QCOMPARE(rig.words, (QStringList {told, told}));
        QCOMPARE(int(LivePresetImage.out[2].eq[1].gainCode), 100);
    }

    // The same drag, whose read-backs the unit does not answer either: each block's read-back is
    // given up after its tries and reported, and the next block is read all the same.
    void aReadBackGivenUpIsReported()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        QSignalSpy readBack(&rig.comm, &DSPCommunicator::liveBlockReadBack);
        QSignalSpy failed(&rig.comm, &DSPCommunicator::liveBlockReadBackFailed);
        rig.unit().ignoreRequests(FrameWrite, Cmd::Eq);
        rig.unit().ignoreRequests(FrameRead, Cmd::PresetPiece);
        for (int ch : {2, 4}) {
            LivePresetImage.out[ch].eq[1].gainCode = 120;
            rig.comm.dsp_send_out_eq_para(ch, 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(failed.size() >= 2 && rig.idle(), 30000);
        QCOMPARE(failed.size(), 2);
        QCOMPARE(failed.at(0), (QList<QVariant> {0, 3}));
        QCOMPARE(failed.at(1), (QList<QVariant> {0, 5}));
        QCOMPARE(readBack.size(), 0);
        QCOMPARE(rig.abandoned, QList<T> {});
    }
};

DSP_TEST(TestRequestRetry);
#include "tst_retry.moc"
