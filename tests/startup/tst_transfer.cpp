// The firmware transfer against the virtual amplifier's boot loader, on a real worker thread.
#include "tst_startup.h"

#include "device/FirmwareTransferUi.h"
#include "device/LoaderFrame.h"
#include "device/UpdateFirmware.h"
#include "device/VirtualAmplifier.h"
#include "device/VirtualBootLoader.h"

#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Stands in for the progress popup: closes itself at 99 like the real one.
class FakeProgress : public FirmwareProgress
{
public:
    void setProgress(int percent) override
    {
        values << percent;
        if (percent >= 99)
            open = false;
        if (onProgress)
            onProgress(percent);
    }
    bool isOpen() const override { return open; }
    void close() override { open = false; }
    void abort()
    {
        open = false;
        emit aborted();
    }
    QList<int> values;
    bool open = true;
    std::function<void(int)> onProgress;
};

class FakeUi : public FirmwareTransferUi
{
public:
    FirmwareProgress* openProgress() override
    {
        ++opened;
        progress = new FakeProgress;
        progress->onProgress = onProgress;
        return progress;
    }
    void showResult(int code) override
    {
        results << code;
        if (onResult)
            onResult(code);
    }
    int opened = 0;
    QPointer<FakeProgress> progress;
    QList<int> results;
    std::function<void(int)> onProgress;
    std::function<void(int)> onResult;
};

// One test's amplifier, waiting in its boot loader (or not), and the popups' stand-in.
struct Bench
{
    explicit Bench(bool inLoader = true)
        : amp(std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), inLoader))
    {
        amp->setKeepTrace(true);
        VirtualAmplifier::install(amp);
        FirmwareTransferUi::install(&ui);
    }
    ~Bench()
    {
        FirmwareTransferUi::install(nullptr);
        VirtualAmplifier::install(nullptr);
    }
    QString writeImage(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("fw.img"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // What the program sent, in trace form ("3B FD 00 05 ..." etc.).
    QStringList sent() const
    {
        QStringList lines;
        for (const QString& line : amp->traceLines())
            if (line.startsWith(QLatin1String("> ")))
                lines << line.mid(2);
        return lines;
    }
    // The blocks written in order; the end frame counts as -1.
    QList<int> blocksSent() const
    {
        QList<int> blocks;
        for (const QString& line : sent()) {
            const QByteArray bytes = QByteArray::fromHex(line.toLatin1());
            if (bytes.size() >= 4 && uint8_t(bytes[1]) == LoaderFrame::Block)
                blocks << (uint8_t(bytes[2]) << 8 | uint8_t(bytes[3]));
            else if (bytes.size() >= 3 && uint8_t(bytes[1]) == LoaderFrame::End)
                blocks << -1;
        }
        return blocks;
    }
    // The image as the block frames carried it (a block sent twice counts once).
    QByteArray imageSent() const
    {
        QMap<int, QByteArray> blocks;
        for (const QString& line : sent()) {
            const QByteArray bytes = QByteArray::fromHex(line.toLatin1());
            if (bytes.size() == 61 && uint8_t(bytes[1]) == LoaderFrame::Block)
                blocks.insert(uint8_t(bytes[2]) << 8 | uint8_t(bytes[3]), bytes.mid(4, 56));
        }
        QByteArray image;
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            image.append(it.value());
        return image;
    }
    int countSent(const QString& prefix) const
    {
        int n = 0;
        for (const QString& line : sent())
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

    QTemporaryDir dir;
    std::shared_ptr<VirtualAmplifier> amp;
    FakeUi ui;
};

QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

} // namespace

void TestStartup::transferImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("1000 bytes") << 1000
                                << QList<int> {
                                       0, 5, 11, 16, 22, 28, 33, 39, 44, 50, 56, 61, 67, 72, 78, 84, 89, 95, 100};
    QTest::newRow("561 bytes") << 561 << QList<int> {0, 9, 19, 29, 39, 49, 59, 69, 79, 89, 99};
}

void TestStartup::transferImage()
{
    QFETCH(int, size);
    QFETCH(QList<int>, progress);
    Bench bench;
    const QByteArray image = VirtualBootLoader::makeImage(size, QStringLiteral("Dove"), QStringLiteral("V4.3.1"));
    UpdateFirmware update(bench.writeImage(image));
    update.waitFinished();

    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::Succeeded));
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::Success});
    QCOMPARE(bench.ui.opened, 1);
    QVERIFY(bench.ui.progress);
    QCOMPARE(bench.ui.progress->values, progress);
    const int blocks = (size - 1 + 55) / 56;
    QCOMPARE(bench.blocksSent(), range(0, blocks - 1) << -1);
    QCOMPARE(bench.countSent(QStringLiteral("01 FC FC")), 1);
    QCOMPARE(bench.countSent(QStringLiteral("01 FF FF")), 1);
    QCOMPARE(bench.countSent(QStringLiteral("02 FE %1").arg(uint8_t(image.back()), 2, 16, QChar('0')).toUpper()), 1);
    QCOMPARE(bench.imageSent().left(size - 1), image.left(size - 1));
    QCOMPARE(bench.imageSent().mid(size - 1), QByteArray(blocks * 56 - (size - 1), '\0'));
    // The amplifier now runs the new image's identity.
    QVERIFY(!bench.amp->inLoader());
    QCOMPARE(bench.amp->productId(), uint16_t(0x5752));
    QCOMPARE(bench.amp->model(), QStringLiteral("Dove"));
}

void TestStartup::transferRefusesBadImages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QByteArray bad = VirtualBootLoader::makeImage(300);
    bad[7] = char(bad[7] + 1);
    QTest::newRow("wrong checksum") << bad;
}

void TestStartup::transferRefusesBadImages()
{
    QFETCH(QByteArray, bytes);
    Bench bench;
    UpdateFirmware update(bench.writeImage(bytes));
    QVERIFY(update.isDone());
    update.waitFinished();
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::Refused));
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::ImageRefused});
    QCOMPARE(bench.ui.opened, 0);
    QTest::qWait(300);
    QVERIFY(bench.sent().isEmpty());
    QVERIFY(bench.amp->inLoader());
}

void TestStartup::transferSilenceGivesCode3Once()
{
    Bench bench;
    bool closedBeforeTold = false;
    bench.ui.onResult = [&](int) { closedBeforeTold = bench.ui.progress && !bench.ui.progress->isOpen(); };
    bench.ui.onProgress = [&](int percent) {
        if (percent == 16)
            bench.amp->dropReplies(1 << 20);
    };
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(1000)));
    // A whole time-out without an answer ends the transfer by itself: its popup closes before the
    // failure is told, and nothing waits on a loader that fell silent.
    update.waitFinished();
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::TimedOut));
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    QVERIFY(closedBeforeTold);
    QTest::qWait(5500); // no second time-out, and nothing told again
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    QVERIFY(bench.amp->inLoader());
}

void TestStartup::transferFailureAfterPopupClosedEndsTheWait_data()
{
    QTest::addColumn<bool>("unplug");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("code");
    QTest::newRow("loader silent") << false << int(UpdateFirmware::Outcome::TimedOut)
                                   << int(FirmwareTransferUi::TimedOut);
    QTest::newRow("device gone") << true << int(UpdateFirmware::Outcome::UsbError) << int(FirmwareTransferUi::UsbError);
}

void TestStartup::transferFailureAfterPopupClosedEndsTheWait()
{
    // The popup closes itself at 99 %; a failure after that must still end the wait.
    QFETCH(bool, unplug);
    QFETCH(int, outcome);
    QFETCH(int, code);
    Bench bench;
    bench.ui.onProgress = [&](int percent) {
        if (unplug && percent >= 99) {
            bench.amp->unplug();
        } else if (!unplug && percent >= 50) {
            // Which block's answer is lost first does not matter: the loader falls silent
            // after the popup has gone.
            bench.ui.progress->close();
            bench.amp->dropReplies(1 << 20);
        }
    };
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(561)));
    update.waitFinished();
    QCOMPARE(int(update.outcome()), outcome);
    QCOMPARE(bench.ui.results, QList<int> {code});
}

void TestStartup::transferUsbErrorThenSuccess_data()
{
    QTest::addColumn<bool>("afterEnd");
    QTest::newRow("in the middle") << false;
    QTest::newRow("after the end frame") << true;
}

void TestStartup::transferUsbErrorThenSuccess()
{
    QFETCH(bool, afterEnd);
    Bench bench;
    bool failed = false;
    bench.ui.onProgress = [&](int percent) {
        if (!failed && (afterEnd ? percent >= 99 : percent >= 50)) {
            failed = true;
            bench.amp->failReads(1);
        }
    };
    const QByteArray image = VirtualBootLoader::makeImage(561, QStringLiteral("Egret"), QStringLiteral("V4.2.9"));
    UpdateFirmware update(bench.writeImage(image));
    update.waitFinished();
    // The loader starts again from block 0, served from the image that is still whole, and the
    // success alone is told: the error it recovered from is not a failure of the upgrade.
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::Success});
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::Succeeded));
    QCOMPARE(bench.countSent(QStringLiteral("01 FC FC")), 2);
    QCOMPARE(bench.blocksSent().count(0), 2);
    QCOMPARE(bench.imageSent().left(560), image.left(560));
    QCOMPARE(bench.amp->model(), QStringLiteral("Egret"));
}

void TestStartup::transferRepeatedRequestIsAnswered()
{
    Bench bench;
    bench.ui.onProgress = [&](int percent) {
        if (percent == 16) // block 3 served: from now on the loader's own answers get lost
            bench.amp->dropReplies(1 << 20);
    };
    const QByteArray image = VirtualBootLoader::makeImage(1000);
    UpdateFirmware update(bench.writeImage(image));
    QTRY_VERIFY(!bench.blocksSent().isEmpty() && bench.blocksSent().last() >= 3);
    QTest::qWait(300); // nothing moves any more
    const int last = bench.blocksSent().last();
    const int sentBefore = bench.blocksSent().size();

    // A request for a block ahead is not answered; a repeated one for the last block is.
    bench.amp->injectReport(LoaderFrame::requestReport(last + 5));
    QTest::qWait(300);
    QCOMPARE(bench.blocksSent().size(), sentBefore);
    bench.amp->injectReport(LoaderFrame::requestReport(last));
    QTRY_COMPARE(bench.blocksSent().size(), sentBefore + 1);
    QCOMPARE(bench.blocksSent().last(), last);

    // The loader speaks again: the transfer completes with the image intact.
    bench.amp->dropReplies(0);
    bench.amp->injectReport(LoaderFrame::requestReport(last + 1));
    update.waitFinished();
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::Succeeded));
    QCOMPARE(bench.imageSent().left(999), image.left(999));
}

void TestStartup::transferTimeOutCountsFromProgress()
{
    Bench bench;
    QTimer repeat;
    repeat.setInterval(700);
    QObject::connect(&repeat, &QTimer::timeout,
        [&] { bench.amp->injectReport(LoaderFrame::requestReport(bench.blocksSent().last())); });
    bench.ui.onProgress = [&](int percent) {
        if (percent == 16) {
            bench.amp->dropReplies(1 << 20);
            repeat.start();
        }
    };
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(1000)));
    // Requests keep coming and are answered, but none makes progress: the time-out fires.
    update.waitFinished();
    repeat.stop();
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    const QList<int> blocks = bench.blocksSent();
    QVERIFY2(blocks.count(blocks.last()) >= 3, qPrintable(bench.sent().join('\n')));
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::TimedOut));
    QVERIFY(!bench.ui.progress->isOpen());
}

void TestStartup::transferAbortWithoutLoader()
{
    Bench bench(false); // the amplifier runs normally: no boot loader answers
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(300)));
    QTRY_VERIFY(bench.ui.progress);
    QTest::qWait(300);
    QVERIFY(!update.isDone()); // well within the wait for the loader
    bench.ui.progress->abort();
    update.waitFinished();
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::Aborted));
    QVERIFY(bench.ui.results.isEmpty());
    QVERIFY(bench.sent().isEmpty());
}

void TestStartup::transferEndsWhenTheLoaderNeverAppears_data()
{
    QTest::addColumn<bool>("inLoader");
    QTest::addColumn<bool>("pluggedIn");
    QTest::addColumn<bool>("silent"); // the loader opens but answers nothing
    QTest::newRow("unit gone, every open fails") << true << false << false;
    QTest::newRow("unit still in normal mode") << false << true << false;
    QTest::newRow("loader opens, never answers") << true << true << true;
}

void TestStartup::transferEndsWhenTheLoaderNeverAppears()
{
    QFETCH(bool, inLoader);
    QFETCH(bool, pluggedIn);
    QFETCH(bool, silent);
    UpdateFirmware::setTimeoutMs(500);
    const auto restore = qScopeGuard([] { UpdateFirmware::setTimeoutMs(0); });
    const int wait = UpdateFirmware::kLoaderWaitTimeouts * UpdateFirmware::timeoutMs();
    Bench bench(inLoader);
    if (!pluggedIn)
        bench.amp->unplug();
    if (silent)
        bench.amp->dropReplies(1 << 20);
    bool closedBeforeTold = false;
    bench.ui.onResult = [&](int) { closedBeforeTold = bench.ui.progress && !bench.ui.progress->isOpen(); };
    QElapsedTimer clock;
    clock.start();
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(300)));
    QTRY_VERIFY_WITH_TIMEOUT(update.isDone(), 20 * wait);
    const qint64 took = clock.elapsed();
    update.waitFinished();
    // Failed, told once, after the whole wait for the loader; the popup closed first.
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::TimedOut));
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    QVERIFY2(took >= wait * 9 / 10, qPrintable(QString::number(took))); // a coarse timer may be 5 % early
    QCOMPARE(bench.ui.opened, 1);
    QVERIFY(closedBeforeTold);
    QCOMPARE(bench.countSent(QStringLiteral("01 FC FC")), silent ? 1 : 0);
    QVERIFY(bench.blocksSent().isEmpty());
    QTest::qWait(2 * UpdateFirmware::timeoutMs()); // nothing told again
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    QCOMPARE(bench.amp->inLoader(), inLoader);
}

void TestStartup::transferLinkLostAndBack_data()
{
    QTest::addColumn<QByteArray>("at"); // the frame the link drops at
    QTest::addColumn<bool>("arrives"); // that frame still, or the link drops in its place
    QTest::addColumn<int>("downMs");
    QTest::addColumn<int>("timeoutMs"); // 0: the program's own
    QTest::addColumn<bool>("upgrades");
    QTest::addColumn<int>("begins"); // begin frames sent: a second one to the loader back
    const QByteArray begin = QByteArray::fromHex("01FCFC");
    const QByteArray block5 = QByteArray::fromHex("3BFD0005");
    const QByteArray end = QByteArray::fromHex("02FE");
    const QByteArray ack = QByteArray::fromHex("01FFFF");
    QTest::newRow("after the begin frame, back after 1 s") << begin << true << 1000 << 0 << true << 2;
    QTest::newRow("after block 5, back after 1 s") << block5 << true << 1000 << 0 << true << 2;
    QTest::newRow("at block 5, back after 1 s") << block5 << false << 1000 << 0 << true << 2;
    QTest::newRow("after the end frame, back after 1 s") << end << true << 1000 << 0 << true << 2;
    // The loader took the acknowledgement: the upgrade is complete whatever the link does then.
    QTest::newRow("after the final acknowledgement, back after 1 s") << ack << true << 1000 << 0 << true << 1;
    // It did not: the loader waits for the image again.
    QTest::newRow("at the final acknowledgement, back after 1 s") << ack << false << 1000 << 0 << true << 2;
    QTest::newRow("after block 5, back after the time-out") << block5 << true << 3000 << 500 << false << 1;
}

void TestStartup::transferLinkLostAndBack()
{
    QFETCH(QByteArray, at);
    QFETCH(bool, arrives);
    QFETCH(int, downMs);
    QFETCH(int, timeoutMs);
    QFETCH(bool, upgrades);
    QFETCH(int, begins);
    UpdateFirmware::setTimeoutMs(timeoutMs);
    const auto restore = qScopeGuard([] { UpdateFirmware::setTimeoutMs(0); });
    Bench bench;
    bench.amp->dropLinkAt(at, downMs, arrives);
    const QByteArray image = VirtualBootLoader::makeImage(561, QStringLiteral("Egret"), QStringLiteral("V4.2.9"));
    UpdateFirmware update(bench.writeImage(image));
    QTRY_VERIFY_WITH_TIMEOUT(update.isDone(), 60000);
    update.waitFinished();
    QTRY_VERIFY_WITH_TIMEOUT(bench.amp->isPluggedIn(), 2 * downMs);
    QTest::qWait(500); // a loader back after the end hears nothing, and nothing more is told

    // Told once: what the unit holds.
    const bool upgraded = !bench.amp->inLoader() && bench.amp->model() == QLatin1String("Egret");
    QCOMPARE(
        bench.ui.results, QList<int> {upgraded ? int(FirmwareTransferUi::Success) : int(FirmwareTransferUi::UsbError)});
    QCOMPARE(
        int(update.outcome()), int(upgraded ? UpdateFirmware::Outcome::Succeeded : UpdateFirmware::Outcome::UsbError));
    QCOMPARE(upgraded, upgrades);
    if (upgraded)
        QCOMPARE(bench.imageSent().left(560), image.left(560));
    // The link went where the row says, and a loader back in time was begun again.
    QVERIFY(!bench.amp->traceLines().filter(QStringLiteral("> ") + at.toHex(' ').toUpper()).isEmpty());
    QCOMPARE(bench.countSent(QStringLiteral("01 FC FC")), begins);
}

void TestStartup::transferTellsTheLastFailure()
{
    // The link lost after block 2 comes back and the loader starts again, then falls silent: the
    // failure told is the silence, not the lost link it recovered from.
    Bench bench;
    bench.amp->dropLinkAt(QByteArray::fromHex("3BFD0002"), 1000);
    int starts = 0;
    bench.ui.onProgress = [&](int percent) {
        starts += percent == 0 ? 1 : 0;
        if (starts == 2 && percent == 16) // block 3 of the second start
            bench.amp->dropReplies(1 << 20);
    };
    UpdateFirmware update(bench.writeImage(VirtualBootLoader::makeImage(1000)));
    QTRY_VERIFY_WITH_TIMEOUT(update.isDone(), 60000);
    update.waitFinished();
    QCOMPARE(starts, 2);
    QCOMPARE(bench.ui.results, QList<int> {FirmwareTransferUi::TimedOut});
    QCOMPARE(int(update.outcome()), int(UpdateFirmware::Outcome::TimedOut));
    QVERIFY(bench.amp->inLoader());
}
