// Detection and the boot-loader offer against the virtual amplifier, and the firmware worker's
// handling of a second open.
#include "tst_startup.h"

#include "device/FirmwareTransferUi.h"
#include "device/LoaderFrame.h"
#include "device/UpdateFirmware.h"
#include "device/UsbThread.h"
#include "device/UsbThreadUpdate.h"
#include "device/VirtualAmplifier.h"
#include "device/VirtualBootLoader.h"
#include "shell/CCMessageBox.h"
#include "shell/CCModelButton.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelSelectionPanel.h"
#include "tests/shell/ShellTestSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Answers the next modal dialog of type T once it runs (waiting up to ten seconds).
template <typename T> void answerModal(std::function<void(T*)> answer)
{
    whenModal<T>(std::move(answer), 10000);
}

class NoPopups : public FirmwareTransferUi
{
public:
    FirmwareProgress* openProgress() override { return nullptr; }
    void showResult(int code) override { results << code; }
    QList<int> results;
};

// The amplifier of one test, and the codes the panel ends the event loop with.
struct Rig
{
    explicit Rig(const QString& model, bool inLoader = false)
        : amp(std::make_shared<VirtualAmplifier>(model, inLoader))
    {
        amp->setKeepTrace(true);
        VirtualAmplifier::install(amp);
        DeviceModelText().clear();
        ModelSelectionPanel::exitHandler() = [this](int code) { exits << code; };
    }
    ~Rig()
    {
        ModelSelectionPanel::exitHandler() = [](int code) { QCoreApplication::exit(code); };
        VirtualAmplifier::install(nullptr);
        FirmwareTransferUi::install(nullptr);
    }
    std::shared_ptr<VirtualAmplifier> amp;
    QList<int> exits;
};

QStringList checked(ModelSelectionPanel& panel)
{
    QStringList names;
    for (CCModelButton* b : panel.modelButtons())
        if (b->isChecked())
            names << b->text();
    return names;
}

} // namespace

void TestStartup::detectVirtualModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<uint>("bit");
    QTest::addColumn<QString>("button");
    QTest::newRow("Kite") << "Kite" << 0x8u << "Kite";
    QTest::newRow("Smew") << "Smew" << 0x100u << "Smew";
    QTest::newRow("SmewV2") << "SmewV2" << 0x1000u << "Smew";
    QTest::newRow("Osprey") << "Osprey" << 0x20u << "Osprey";
}

void TestStartup::detectVirtualModel()
{
    QFETCH(QString, model);
    QFETCH(uint, bit);
    QFETCH(QString, button);
    Rig rig(model);
    ModelSelectionPanel panel;
    QSignalSpy models(&panel, &ModelSelectionPanel::model);
    QTRY_COMPARE_WITH_TIMEOUT(models.count(), 1, 30000);
    QCOMPARE(uint(models.at(0).at(0).value<Select>()), bit);
    QCOMPARE(models.at(0).at(1).toInt(), 0);
    QCOMPARE(DeviceModelText(), QString::fromLatin1(rig.amp->state().modelText));
    QCOMPARE(DeviceModelText().size(), 8);
    QVERIFY(!panel.isDetecting());
    QVERIFY(panel.okButton()->isDisabledLook());
    QCOMPARE(checked(panel), QStringList {button});
    QVERIFY(rig.exits.isEmpty());
    // The query went out as the model query frame.
    QVERIFY(rig.amp->traceLines().contains(QStringLiteral("> A5 5A 02 00 01 F1 67 21")));
}

// The detection starts before the panel's widgets are built; its cadence and what it sends stay:
// a repeating precise probe of kProbeIntervalMs, the model query alone, on the kHandshakeSteps-th
// tick, its answer read on the next one.
void TestStartup::detectionCadence()
{
    Rig rig(QStringLiteral("Ruff"));
    ModelSelectionPanel panel;
    QVERIFY(panel.isDetecting());
    QList<QTimer*> probes;
    for (QTimer* t : panel.findChildren<QTimer*>())
        if (t->isActive())
            probes << t;
    QCOMPARE(probes.size(), 1);
    QCOMPARE(probes[0]->interval(), ModelSelectionPanel::kProbeIntervalMs);
    QVERIFY(!probes[0]->isSingleShot());
    QCOMPARE(probes[0]->timerType(), Qt::PreciseTimer);

    int ticks = 0;
    int ticksAtAnswer = -1;
    connect(&panel, &ModelSelectionPanel::usbTask, &panel, [&ticks] { ++ticks; });
    connect(
        &panel, &ModelSelectionPanel::model, &panel, [&] { ticksAtAnswer = ticks; }, Qt::DirectConnection);
    QTRY_VERIFY_WITH_TIMEOUT(ticksAtAnswer >= 0, 30000);
    // The query goes out on tick kHandshakeSteps; a stalled machine may let one more tick pass
    // before the answer is handled, never a second query.
    QVERIFY2(ticksAtAnswer >= UsbThread::kHandshakeSteps + 1 && ticksAtAnswer < 2 * UsbThread::kHandshakeSteps,
        qPrintable(QString::number(ticksAtAnswer)));
    QStringList sent;
    for (const QString& line : rig.amp->traceLines())
        if (line.startsWith(QLatin1String("> ")))
            sent << line;
    QCOMPARE(sent, QStringList {QStringLiteral("> A5 5A 02 00 01 F1 67 21")});
}

void TestStartup::detectUnknownTextAndUnexpectedReply()
{
    Rig rig(QStringLiteral("Kite"));
    VirtualAmplifierState state = rig.amp->state();
    state.modelText = QByteArray("        ");
    rig.amp->setState(state);
    ModelSelectionPanel panel;
    QSignalSpy models(&panel, &ModelSelectionPanel::model);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceModelText() == QLatin1String("        "), 30000);
    QTest::qWait(1200); // no tag: detection goes on, the query repeats
    QCOMPARE(models.count(), 0);
    QVERIFY(panel.isDetecting());
    QVERIFY(rig.exits.isEmpty());

    // A report handed up that is not a device frame ends the event loop with -3.
    rig.amp->injectReport(QByteArray::fromHex("a600"));
    QTRY_COMPARE(rig.exits, QList<int> {-3});
}

void TestStartup::bootLoaderOfferDeclined_data()
{
    QTest::addColumn<bool>("acceptSuggestion");
    QTest::newRow("notice declined") << false;
    QTest::newRow("confirmation declined") << true;
}

void TestStartup::bootLoaderOfferDeclined()
{
    QFETCH(bool, acceptSuggestion);
    Rig rig(QStringLiteral("Kite"), true);
    ModelSelectionPanel panel;
    bool offered = false;
    answerModal<CCUpgradeSuggestionBox>([&](CCUpgradeSuggestionBox* box) {
        offered = true;
        if (!acceptSuggestion) {
            box->reject();
            return;
        }
        answerModal<CCMessageBox>([](CCMessageBox* confirm) { confirm->reject(); });
        box->accept();
    });
    QTRY_COMPARE_WITH_TIMEOUT(rig.exits, QList<int> {0}, 30000);
    QVERIFY(offered);
    QVERIFY(rig.amp->inLoader());
}

void TestStartup::bootLoaderRecovery_data()
{
    QTest::addColumn<bool>("goodImage");
    QTest::addColumn<qint64>("size"); // 0: the image as made
    QTest::addColumn<QString>("warning");
    QTest::newRow("good image") << true << qint64(0) << QString();
    QTest::newRow("wrong checksum") << false << qint64(0) << QStringLiteral("错误校验和,升级失败");
    // Larger than the boot loader takes: at 50 blocks a second it would run for hours.
    QTest::newRow("100 MB image") << false << qint64(100) * 1024 * 1024 << QStringLiteral("错误文件,升级失败");
}

void TestStartup::bootLoaderRecovery()
{
    QFETCH(bool, goodImage);
    QFETCH(qint64, size);
    QFETCH(QString, warning);
    Rig rig(QStringLiteral("Kite"), true);
    NoPopups popups;
    FirmwareTransferUi::install(&popups);
    QTemporaryDir dir;
    QByteArray image = VirtualBootLoader::makeImage(400, QStringLiteral("Ruff"), QStringLiteral("V4.3.0"));
    if (!goodImage && size == 0)
        image[3] = char(image[3] ^ 0x10);
    const QString path = dir.filePath(QStringLiteral("ruff.img"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        // Zeros beyond the image keep its sum: only the size is wrong.
        if (size > 0)
            QVERIFY(file.resize(size));
    }
    rig.amp->clearTrace();
    bool warned = false;
    ModelSelectionPanel panel;
    answerModal<CCUpgradeSuggestionBox>([&](CCUpgradeSuggestionBox* box) {
        answerModal<CCMessageBox>([&](CCMessageBox* confirm) {
            answerModal<QFileDialog>([&](QFileDialog* dialog) {
                if (!goodImage)
                    answerModal<CCMessageBox>([&](CCMessageBox* box) {
                        warned = box->textLabel()->text() == warning;
                        box->accept();
                    });
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept(); // runs QFileDialog::accept
            });
            confirm->accept();
        });
        box->accept();
    });
    if (goodImage) {
        QTRY_COMPARE_WITH_TIMEOUT(rig.exits, QList<int> {-1}, 30000);
        QCOMPARE(popups.results, QList<int> {FirmwareTransferUi::Success});
        QVERIFY(!rig.amp->inLoader());
        QCOMPARE(rig.amp->model(), QStringLiteral("Ruff"));
        QVERIFY(!panel.isDetecting());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(warned, 30000);
        QTRY_VERIFY(panel.isDetecting()); // back to detection, nothing sent
        QVERIFY(rig.exits.isEmpty());
        QVERIFY(popups.results.isEmpty());
        QVERIFY(rig.amp->inLoader());
        QVERIFY2(rig.amp->traceLines().filter(QRegularExpression(QStringLiteral("^> .. F[CDE]"))).isEmpty(),
            qPrintable(rig.amp->traceLines().join(QLatin1Char('\n'))));
    }
    QCOMPARE(QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner")).value("fireWarePath").toString(),
        QFileInfo(path).path());
}

// The unit goes once the image is chosen (it lost its power): the transfer ends by its time-out,
// told once as failed, and the panel restarts the program as after every flash, to the unit that
// waits in its boot loader once it is back.
void TestStartup::bootLoaderRecoveryWithTheLoaderGone()
{
    UpdateFirmware::setTimeoutMs(500);
    const auto restore = qScopeGuard([] { UpdateFirmware::setTimeoutMs(0); });
    Rig rig(QStringLiteral("Kite"), true);
    const QByteArray versionBefore = rig.amp->state().version;
    NoPopups popups;
    FirmwareTransferUi::install(&popups);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruff.img"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(VirtualBootLoader::makeImage(400, QStringLiteral("Ruff"), QStringLiteral("V4.3.0")));
    }
    // Should the transfer not end by itself, the unit comes back long after, and the transfer
    // ends as a success this test refuses, not as a hang.
    QTimer back;
    back.setSingleShot(true);
    QObject::connect(&back, &QTimer::timeout, [&] { rig.amp->plugIn(); });
    ModelSelectionPanel panel;
    answerModal<CCUpgradeSuggestionBox>([&](CCUpgradeSuggestionBox* box) {
        answerModal<CCMessageBox>([&](CCMessageBox* confirm) {
            answerModal<QFileDialog>([&](QFileDialog* dialog) {
                rig.amp->clearTrace();
                rig.amp->unplug();
                back.start(20000);
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            });
            confirm->accept();
        });
        box->accept();
    });
    QTRY_COMPARE_WITH_TIMEOUT(rig.exits, QList<int> {-1}, 30000);
    QCOMPARE(popups.results, QList<int> {FirmwareTransferUi::TimedOut});
    QVERIFY(!panel.isDetecting());
    QVERIFY(rig.amp->traceLines().isEmpty());
    rig.amp->plugIn();
    QVERIFY(rig.amp->inLoader());
    QCOMPARE(rig.amp->state().version, versionBefore);
}

void TestStartup::loaderWorkerOpensOnce()
{
    Rig rig(QStringLiteral("Kite"), true);
    UsbThreadUpdate worker;
    QSignalSpy opened(&worker, &UsbThreadUpdate::usbInitFinish);
    QSignalSpy reports(&worker, &UsbThreadUpdate::readData);
    worker.usbInitBoot();
    QVERIFY(worker.isOpen());
    worker.UsbReadAnd(); // sends the begin frame
    QCOMPARE(rig.amp->traceLines().filter(QStringLiteral("> 01 FC FC")).size(), 1);
    // A second open while the handle is open keeps it: the loader's answer is still there and
    // the begin frame is not sent again.
    worker.usbInitBoot();
    QCOMPARE(opened.count(), 2);
    worker.UsbReadAnd();
    QCOMPARE(reports.count(), 1);
    QCOMPARE(
        LoaderFrame::requestedBlock(reinterpret_cast<const uint8_t*>(reports.at(0).at(0).toByteArray().constData())),
        0);
    worker.UsbReadAnd();
    QCOMPARE(rig.amp->traceLines().filter(QStringLiteral("> 01 FC FC")).size(), 1);
    worker.usbClose();
    QVERIFY(!worker.isOpen());
}
