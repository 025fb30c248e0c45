// The firmware query of the connected unit and the upgrade through its boot loader, run last: it
// ends the window, and a new one reads the same tuning from the upgraded unit.

#include "TestModelWindows.h"
#include "UpdateServiceStandIn.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "models/common/ModelWindow.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/ModelWindowFactory.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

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
    QByteArray image(4096, '\x5A');
    const QByteArray tag = "VFW:" + model.toLatin1() + ":V4.3.0;";
    image.replace(100, tag.size(), tag);
    uint8_t sum = 0;
    for (char ch : qAsConst(image))
        sum = uint8_t(sum + uint8_t(ch));
    image.append(char(sum));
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
