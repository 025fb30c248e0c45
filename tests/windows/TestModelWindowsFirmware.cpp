// The firmware query of the connected unit and the upgrade through its boot loader, run last: it
// ends the window, and a new one reads the same tuning from the upgraded unit. Before it, a
// download cancelled half way, which must leave the unit out of its boot loader.

#include "MessageCatcher.h"
#include "TestModelWindows.h"
#include "UpdateServiceStandIn.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/FirmwareTransferUi.h"
#include "device/LoaderFrame.h"
#include "device/PresetImage.h"
#include "device/UpdateFirmware.h"
#include "models/common/ModelWindow.h"
#include "presets/CCNetworkManager.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/FileChooser.h"
#include "shell/FirmwareRecovery.h"
#include "shell/ModelWindowFactory.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// A firmware image the virtual unit of model takes, tagged with version.
QByteArray firmwareImage(const QString& model, const QString& version)
{
    QByteArray image(4096, '\x5A');
    const QByteArray tag = "VFW:" + model.toLatin1() + ':' + version.toLatin1() + ';';
    image.replace(100, tag.size(), tag);
    uint8_t sum = 0;
    for (char ch : qAsConst(image))
        sum = uint8_t(sum + uint8_t(ch));
    image.append(char(sum));
    return image;
}

QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                          : QByteArray();
}

// How the command that sends the unit into its boot loader shows in the trace.
QString enterLoaderTrace()
{
    QByteArray frame = LoaderFrame::build(LoaderFrame::EnterLoader);
    frame.append(QByteArray(64 - frame.size(), '\0'));
    return QStringLiteral("> ")
        + VirtualAmplifier::traceText(reinterpret_cast<const uint8_t*>(frame.constData()), true);
}

bool traceEntersLoader(const QStringList& trace)
{
    const QString entry = enterLoaderTrace();
    for (const QString& line : trace) {
        if (line.startsWith(entry))
            return true;
    }
    return false;
}

// Runs the program's own event loop until it ends (the code it ends with) or ms have passed (1).
int eventLoopEnd(int ms)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(ms);
    return QCoreApplication::exec();
}

// A level edit of output c (-7 dB, or -7.5 dB where it is at -7 dB already) reaches the unit.
bool levelEditReachesTheUnit(WindowFixture& x, int c)
{
    const int tenths = wordValue(x.unit->state().live.out[c].muteVolume) == 70 ? 75 : 70;
    x.window->onChdBchangeForUsb(c, -tenths / 10.0);
    return x.deviceReaches(
        [c, tenths](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == tenths; });
}

// Makes the window's network manager take an offer, as after an update query.
void takeOffer(ModelWindow* w, const QString& kind, const QString& name, const QByteArray& bytes)
{
    w->networkManager()->handleMessage(QString::fromUtf8(UpdateServiceStandIn::offer(kind, name, md5Of(bytes)).body));
}

// "Update all" offered: the service serves the firmware image and the program by their names and
// nothing else (a program without a signature is refused), and the window takes both offers.
void offerUpdateAll(
    ModelWindow* w, const QString& name, const QByteArray& image, const QString& programName, const QByteArray& program)
{
    sharedUpdateService().setHandler([=](const StandInRequest& r) {
        const QString file = r.query.queryItemValue(QStringLiteral("filename"));
        if (file == name)
            return UpdateServiceStandIn::file(image, 4, 20);
        if (file == programName)
            return UpdateServiceStandIn::file(program, 4, 20);
        return UpdateServiceStandIn::status(404);
    });
    takeOffer(w, QStringLiteral("fw"), name, image);
    takeOffer(w, QStringLiteral("sw"), programName, program);
    QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), name, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), programName, 10000);
}

// Answers every box as an installer who reads it and goes on: each message box and the offer to
// recover a unit in its boot loader is accepted, the messages' texts kept in order. The firmware
// transfer's progress popup is left alone: it ends by itself.
struct Installer
{
    QStringList messages;
    int recoveryOffers = 0;
    QTimer timer;
    Installer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<CCMessageBox*>(modal)) {
                messages << box->message();
                box->accept();
            } else if (auto* offer = qobject_cast<CCUpgradeSuggestionBox*>(modal)) {
                ++recoveryOffers;
                offer->accept();
            }
        });
        timer.start(20);
    }
};

// The restart after a flash that failed: start-up finds the unit in its boot loader and offers its
// recovery; the installer takes it with the image, which the unit takes, and a new window reaches
// the unit again.
void recoverAtTheRestart(
    WindowFixture& x, Installer& installer, const QString& name, const QByteArray& image, const QString& version)
{
    const int toldBefore = installer.messages.size();
    x.window.reset();
    x.unit->dropReplies(0);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();
    FileChooser::replaceDialogs([path](const QString&, const QString&, const QString&) { return path; }, {});
    const auto dialogs = qScopeGuard([] { FileChooser::replaceDialogs({}, {}); });
    QVERIFY(loaderWaits());
    QCOMPARE(offerFirmwareRecovery(), -1);
    QCOMPARE(installer.recoveryOffers, 1);
    QCOMPARE(installer.messages.mid(toldBefore),
        (QStringList {
            QStringLiteral("升级前请确认所选固件型号正确，否则将导致升级失败!"), QStringLiteral("升级完成!")}));
    QTRY_VERIFY_WITH_TIMEOUT(!x.unit->inLoader(), 30000);
    QCOMPARE(QString::fromLatin1(x.unit->state().version), x.model.name.toUpper() + QLatin1Char('-') + version);
    LivePresetImage = PresetImage {};
    ModelWindowMaker make = registeredModelWindow(x.model.bit);
    x.window.reset(qobject_cast<ModelWindow*>(make()));
    QVERIFY(x.window);
    QVERIFY(x.waitForOpening());
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
    QVERIFY(levelEditReachesTheUnit(x, c));
}

bool transferPopupShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CCUsbLoading*>(w) && w->isVisible())
            return true;
    return false;
}

} // namespace

// Cancel on the download popup at 60 %, of an image alone and of "Update all", and on the popup of
// a download that stalls after its first burst: the unit never enters its boot loader, the program
// stays as it is, the installer is told, and the window keeps its link.
void TestModelWindows::downloadCancelledFlashesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("stallAfter"); // bytes sent before the service falls silent, -1 none
    QTest::newRow("firmware") << 1 << -1;
    QTest::newRow("update all") << 2 << -1;
    QTest::newRow("firmware, stalls after a first burst") << 1 << 1500;
}

void TestModelWindows::downloadCancelledFlashesNothing()
{
    QFETCH(int, mode);
    QFETCH(int, stallAfter);
    const QString model = x.model.name;
    const QByteArray versionBefore = x.unit->state().version;
    const QString name = model + QStringLiteral("_Firmware_V4.9.0.img");
    const QByteArray image = firmwareImage(model, QStringLiteral("V4.9.0"));
    const QString program = QStringLiteral("dsp-tuner-V9.9.0.exe");
    UpdateServiceStandIn& service = sharedUpdateService();
    service.setHandler([&](const StandInRequest& r) {
        if (r.query.queryItemValue(QStringLiteral("filename")) != name)
            return UpdateServiceStandIn::status(404);
        StandInReply reply = UpdateServiceStandIn::file(image, stallAfter < 0 ? 40 : 1, 40);
        reply.holdAfter = stallAfter;
        return reply;
    });
    auto restore = qScopeGuard([&service] { service.setHandler({}); });
    takeOffer(x.window.get(), QStringLiteral("fw"), name, image);
    takeOffer(x.window.get(), QStringLiteral("sw"), program, QByteArray("program"));
    QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), name, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), program, 10000);
    const QString running = QCoreApplication::applicationFilePath();
    const QByteArray runningDigest = fileDigest(running);

    bool pressed = false;
    QString shown;
    QTimer installer;
    QElapsedTimer started;
    started.start();
    QObject::connect(&installer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* popup = qobject_cast<CCDownLoading*>(modal)) {
            // A stalled download is cancelled while it stands, well before its time-out.
            const bool due = stallAfter < 0 ? popup->progressBar()->value() >= 60 : started.elapsed() >= 1500;
            if (!pressed && due) {
                pressed = true;
                popup->cancelButton()->click();
            }
        } else if (auto* box = qobject_cast<CCMessageBox*>(modal)) {
            shown = box->textLabel()->text();
            box->close();
        } else if (modal) {
            modal->close();
        }
    });
    installer.start(5);
    const int before = service.requests().size();
    x.window->onStartNetUpdate(mode);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 60000);
    if (stallAfter >= 0)
        QVERIFY2(started.elapsed() < HttpClient::transferTimeoutMs(), "no Cancel before the time-out");
    QCOMPARE(shown, QStringLiteral("下载已取消，当前程序和设备固件保持不变。"));
    QVERIFY(pressed);
    QVERIFY(!x.window->networkManager()->isDownloading());
    QVERIFY(!QFile::exists(CCNetworkManager::downloadFolder() + name));
    QVERIFY(x.window->workerThread());
    QVERIFY(x.window->isUsbLinked());
    // The window still reaches the unit, which is still the unit it was.
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
    QVERIFY(levelEditReachesTheUnit(x, c));
    QVERIFY(!traceEntersLoader(x.unit->traceLines()));
    QVERIFY(!x.unit->inLoader());
    QCOMPARE(x.unit->state().version, versionBefore);
    QCOMPARE(fileDigest(running), runningDigest);
    QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/old")).exists());
    // Only the image was asked for: "Update all" asks for the program after the flash alone.
    // The window's own update query may come in between: only downloads count.
    QList<StandInRequest> asked;
    for (const StandInRequest& r : service.requests().mid(before)) {
        if (r.query.hasQueryItem(QStringLiteral("filename")))
            asked << r;
    }
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).query.queryItemValue(QStringLiteral("filename")), name);
    QVERIFY(!x.window->softwareAfterFirmware());
}

// Last of all: the upgrade takes the device through its boot loader and ends this window.
void TestModelWindows::firmwareQueryAndUpgradeThroughTheBootLoader()
{
    const QString model = x.model.name;
    const QString upper = model.toUpper();
    const VirtualAmplifierState before = x.unit->state();
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
    QTemporaryDir dir;
    const QString name = model + QStringLiteral("_Firmware_V4.3.0.img");
    const QString path = dir.filePath(name);
    const QByteArray image = firmwareImage(model, QStringLiteral("V4.3.0"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    UpdateServiceStandIn& service = sharedUpdateService();
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
    service.setRoute(QStringLiteral("/fetch_upgrade"),
        UpdateServiceStandIn::offer(QStringLiteral("fw"), name, md5, {QStringLiteral("Lower noise floor")}));
    service.setRoute(QStringLiteral("/download_file"), UpdateServiceStandIn::file(image, 4, 20));
    // The query describes the connected unit: wait until its version text is in (after the
    // presets' reads above it is renewed by the device's identity answers).
    QTRY_VERIFY_WITH_TIMEOUT(
        !readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion)).isEmpty(),
        30000);
    // Counted here: the window's own timed queries before this one may have gone out while it waited.
    const int asked = service.requests().size();
    x.window->sendUpgradeQuery(QStringLiteral("fw"));
    QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), name, 20000);
    // The window's own software and timed queries may come in between: this one is the firmware
    // query that names the unit.
    StandInRequest query;
    const auto ours = [&] {
        for (int i = asked; i < service.requests().size(); ++i) {
            const StandInRequest& r = service.requests().at(i);
            if (r.query.queryItemValue(QStringLiteral("type")) == QLatin1String("fw")
                && r.query.queryItemValue(QStringLiteral("did")) == upper) {
                query = r;
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ours(), 20000);
    QCOMPARE(query.query.queryItemValue(QStringLiteral("did")), upper);
    QCOMPARE(query.query.queryItemValue(QStringLiteral("ver")), upper + QStringLiteral("-V4.2.6"));
    auto* offer = x.window->findChild<UpgradeDetailPanel*>();
    QVERIFY(offer && offer->firmwareShown());

    ModalCloser closer(90000);
    x.window->onStartNetUpdate(1);
    QTRY_VERIFY_WITH_TIMEOUT(!x.window->workerThread(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!x.unit->inLoader(), 90000);
    QCOMPARE(QString::fromLatin1(x.unit->state().version), upper + QStringLiteral("-V4.3.0"));
    QVERIFY(traceEntersLoader(x.unit->traceLines()));
    QCOMPARE(int(x.unit->state().live.out[c].muteVolume), int(before.live.out[c].muteVolume));

    // The program starts again: a new window reads the same tuning from the upgraded device.
    x.window.reset();
    LivePresetImage = PresetImage {};
    ModelWindowMaker make = registeredModelWindow(x.model.bit);
    x.window.reset(qobject_cast<ModelWindow*>(make()));
    QVERIFY(x.window);
    QSignalSpy progress(x.window.get(), &CCFrameless::loadingSceneProgess);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
    QCOMPARE(int(LivePresetImage.out[c].muteVolume), int(before.live.out[c].muteVolume));
    // The crossovers come back as well as the levels.
    if (x.model.free.size() >= 2) {
        const int h = x.model.free[1];
        QCOMPARE(int(LivePresetImage.out[h].highPass.freq), int(before.live.out[h].highPass.freq));
    }
}

// "Update all" whose program is refused after the flash: the window does not stay without its
// link; the program restarts as after every firmware upgrade, and the new window reaches the unit.
void TestModelWindows::updateAllWithTheProgramRefusedRestarts()
{
    const QString model = x.model.name;
    const QString upper = model.toUpper();
    const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
    const QString name = model + QStringLiteral("_Firmware_V4.3.2.img");
    const QByteArray image = firmwareImage(model, QStringLiteral("V4.3.2"));
    const QString programName = QStringLiteral("dsp-tuner-V9.9.1.exe");
    const QByteArray program(64 * 1024, 'P');
    UpdateServiceStandIn& service = sharedUpdateService();
    auto restore = qScopeGuard([&service] { service.setHandler({}); });
    QVERIFY(x.window->isUsbLinked());
    offerUpdateAll(x.window.get(), name, image, programName, program);
    if (QTest::currentTestFailed())
        return;
    const QString running = QCoreApplication::applicationFilePath();
    const QByteArray runningDigest = fileDigest(running);

    MessageCatcher catcher;
    QTimer::singleShot(0, x.window.get(), [this] { x.window->onStartNetUpdate(2); });
    const int end = eventLoopEnd(180000);
    QCOMPARE(end, EXIT_CODE_RESTART);
    QCOMPARE(catcher.text, QStringLiteral("下载的程序无法验证，已被删除，当前程序保持不变。"));
    QCOMPARE(QString::fromLatin1(x.unit->state().version), upper + QStringLiteral("-V4.3.2"));
    QVERIFY(!x.window->workerThread());
    QVERIFY(!x.window->isVisible());
    QCOMPARE(fileDigest(running), runningDigest);
    QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/old")).exists());

    // The restart: a new window reaches the upgraded unit.
    x.window.reset();
    LivePresetImage = PresetImage {};
    ModelWindowMaker make = registeredModelWindow(x.model.bit);
    x.window.reset(qobject_cast<ModelWindow*>(make()));
    QVERIFY(x.window);
    QVERIFY(x.waitForOpening());
    QVERIFY(levelEditReachesTheUnit(x, c));
}

// "Update all" whose flash fails (the boot loader falls silent half way), with the transfer's own
// popups: the transfer's popup ends by itself, the program is neither asked for nor installed,
// the installer is told that the upgrade failed and what comes next, and the program restarts to
// the unit in its boot loader, whose recovery start-up offers and the installer takes.
void TestModelWindows::updateAllWithAFailedFlashInstallsNoProgram()
{
    const QString model = x.model.name;
    const QByteArray versionBefore = x.unit->state().version;
    const QString name = model + QStringLiteral("_Firmware_V4.3.3.img");
    const QByteArray image = firmwareImage(model, QStringLiteral("V4.3.3"));
    const QString programName = QStringLiteral("dsp-tuner-V9.9.2.exe");
    const QByteArray program(64 * 1024, 'P');
    UpdateServiceStandIn& service = sharedUpdateService();
    auto restore = qScopeGuard([&] {
        service.setHandler({});
        x.unit->dropReplies(0);
    });
    offerUpdateAll(x.window.get(), name, image, programName, program);
    if (QTest::currentTestFailed())
        return;
    const QString running = QCoreApplication::applicationFilePath();
    const QByteArray runningDigest = fileDigest(running);

    // The loader falls silent once a few blocks have arrived.
    QTimer silencer;
    QObject::connect(&silencer, &QTimer::timeout, [&] {
        if (x.unit->inLoader() && x.unit->loaderReceived().size() >= 3 * 56) {
            x.unit->dropReplies(1 << 20);
            silencer.stop();
        }
    });
    silencer.start(2);
    FirmwareTransferUi* ui = FirmwareTransferUi::installed();
    FirmwareTransferUi::install(FirmwareRecovery::popupUi());
    const auto uninstall = qScopeGuard([ui] { FirmwareTransferUi::install(ui); });
    Installer installer;
    const int before = service.requests().size();
    QTimer::singleShot(0, x.window.get(), [this] { x.window->onStartNetUpdate(2); });
    const int end = eventLoopEnd(180000);
    QCOMPARE(end, EXIT_CODE_RESTART);
    QVERIFY(!transferPopupShown());
    const QStringList told {QStringLiteral("升级失败！设备没有及时应答（超时）。错误码：3\n设备仍在升级模式，请勿断开连"
                                           "接。升级如未继续，程序下次启动时会再次提供升级。"),
        QStringLiteral("固件升级失败，程序未下载，当前程序保持不变。")};
    QCOMPARE(installer.messages, told);
    for (const StandInRequest& r : service.requests().mid(before))
        QVERIFY(!r.query.queryItemValue(QStringLiteral("filename")).startsWith(programName));
    QVERIFY(x.unit->inLoader());
    QCOMPARE(x.unit->state().version, versionBefore);
    QVERIFY(!x.window->softwareAfterFirmware());
    QVERIFY(!x.window->isVisible());
    QCOMPARE(fileDigest(running), runningDigest);
    QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/old")).exists());

    // The restart: start-up finds the unit in its boot loader and offers its recovery.
    recoverAtTheRestart(x, installer, name, image, QStringLiteral("V4.3.3"));
}

// The unit is gone right after the command that sends it to its boot loader (it lost its power
// on the way): the transfer ends by its time-out, the installer is told once that the upgrade
// failed, and the program restarts, to the unit that waits in its boot loader once it is back.
void TestModelWindows::firmwareUpgradeWhoseLoaderNeverAppearsRestarts()
{
    const QString model = x.model.name;
    const QByteArray versionBefore = x.unit->state().version;
    const QString name = model + QStringLiteral("_Firmware_V4.3.4.img");
    const QByteArray image = firmwareImage(model, QStringLiteral("V4.3.4"));
    UpdateServiceStandIn& service = sharedUpdateService();
    UpdateFirmware::setTimeoutMs(1000);
    auto restore = qScopeGuard([&] {
        service.setHandler({});
        UpdateFirmware::setTimeoutMs(0);
        x.unit->plugIn();
    });
    service.setHandler([=](const StandInRequest& r) {
        return r.query.queryItemValue(QStringLiteral("filename")) == name ? UpdateServiceStandIn::file(image, 4, 20)
                                                                          : UpdateServiceStandIn::status(404);
    });
    takeOffer(x.window.get(), QStringLiteral("fw"), name, image);
    QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), name, 10000);
    x.unit->dropLinkAt(LoaderFrame::build(LoaderFrame::EnterLoader));
    // Should the transfer not end by itself, the unit comes back long after, and the transfer
    // ends as a success this test refuses, not as a hang.
    QTimer back;
    back.setSingleShot(true);
    QObject::connect(&back, &QTimer::timeout, [this] { x.unit->plugIn(); });
    back.start(60000);

    FirmwareTransferUi* ui = FirmwareTransferUi::installed();
    FirmwareTransferUi::install(FirmwareRecovery::popupUi());
    const auto uninstall = qScopeGuard([ui] { FirmwareTransferUi::install(ui); });
    Installer installer;
    QTimer::singleShot(0, x.window.get(), [this] { x.window->onStartNetUpdate(1); });
    const int end = eventLoopEnd(180000);
    QCOMPARE(end, EXIT_CODE_RESTART);
    QVERIFY(!transferPopupShown());
    const QStringList told {QStringLiteral("升级失败！设备没有及时应答（超时）。错误码：3\n设备仍在升级模式，请勿断开连"
                                           "接。升级如未继续，程序下次启动时会再次提供升级。")};
    QCOMPARE(installer.messages, told);
    QVERIFY(traceEntersLoader(x.unit->traceLines()));
    QVERIFY(x.unit->traceLines().filter(QRegularExpression(QStringLiteral("^> .. F[CDE]"))).isEmpty());
    QVERIFY(!x.window->workerThread());
    QVERIFY(!x.window->isVisible());

    // Back: the unit waits in its boot loader with the firmware it had, which the restart recovers.
    x.unit->plugIn();
    QVERIFY(x.unit->inLoader());
    QCOMPARE(x.unit->state().version, versionBefore);
    UpdateFirmware::setTimeoutMs(0);
    recoverAtTheRestart(x, installer, name, image, QStringLiteral("V4.3.4"));
}
