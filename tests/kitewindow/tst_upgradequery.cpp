// The firmware update query of the shared window: which device word and version it sends, against
// a local stand-in of the update service.

#include "UpdateServiceStandIn.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/kite/KiteWindow.h"
#include "presets/AppSettings.h"
#include "tests/support/LogCapture.h"

#include <QSettings>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// A model whose device reports an old word for a newer firmware: its hook runs before the comparison.
class RenamingWindow : public KiteWindow
{
public:
    bool rewrite = false;

protected:
    void rewriteUpgradeIdentity(QString& did, QString& ver) const override
    {
        if (!rewrite)
            return;
        did = did.toUpper();
        ver = ver.toUpper().replace(QLatin1String("V3."), QLatin1String("V5."));
    }
};

// The requests the network manager started while the log was captured (it logs each one as it
// starts it).
int startedRequests()
{
    int n = 0;
    for (const QString& line : LogCapture::lines())
        n += line.startsWith(QLatin1String("CCNetworkManager::request")) ? 1 : 0;
    return n;
}

} // namespace

class TestUpgradeQuery : public QObject
{
    Q_OBJECT

    std::unique_ptr<UpdateServiceStandIn> service;
    std::unique_ptr<RenamingWindow> w;

    // The first firmware query the stand-in received from request number `from` on, if any.
    bool firmwareQuery(int from, StandInRequest* found) const
    {
        const QList<StandInRequest> all = service->requests();
        for (int i = from; i < all.size(); ++i) {
            if (all[i].query.queryItemValue(QStringLiteral("type")) == QLatin1String("fw")) {
                *found = all[i];
                return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        service = std::make_unique<UpdateServiceStandIn>();
        QVERIFY(service->start());
        service->trustInThisProcess();
        QSettings(AppSettings::organization(), AppSettings::application())
            .setValue(QStringLiteral("UpdateServiceBaseUrl"), service->baseUrl().toString());
        service->setRoute(QStringLiteral("/fetch_upgrade"), UpdateServiceStandIn::noOffer(QStringLiteral("fw")));
        ModelFlags = ModelKite;
        LivePresetImage = PresetImage {};
        w = std::make_unique<RenamingWindow>();
        w->stopPolling();
    }
    void cleanupTestCase()
    {
        w.reset();
        service.reset();
    }

    void firmwareQuery_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<bool>("asked"); // false: no firmware query at all
        QTest::addColumn<QString>("did");
        QTest::addColumn<QString>("ver");
        QTest::newRow("V4.2.10 is newer than V4.2.6") << "KITE-V4.2.10" << false << true << "KITE"
                                                      << "KITE-V4.2.10";
        QTest::newRow("V4.2.6 itself") << "KITE-V4.2.6" << false << true << "KITE"
                                       << "KITE-V4.2.6";
        QTest::newRow("V4.2.5 is older") << "KITE-V4.2.5" << false << true << ""
                                         << "";
        QTest::newRow("V4.10.0 is newer") << "Ibis-V4.10.0" << false << true << "Ibis"
                                          << "Ibis-V4.10.0";
        QTest::newRow("suffix after the version") << "X-V4.2.5-Q" << false << true << ""
                                                  << "";
        QTest::newRow("major 5") << "X-V5.0.0" << false << true << "X"
                                 << "X-V5.0.0";
        QTest::newRow("empty text") << "" << false << true << ""
                                    << "";
        QTest::newRow("no dash asks nothing") << "V4.3.0" << false << false << ""
                                              << "";
        QTest::newRow("model's rewrite before the comparison") << "egret-V3.1.0" << true << true << "EGRET"
                                                               << "EGRET-V5.1.0";
        QTest::newRow("model's rewrite of an old one") << "egret-V4.1.0" << true << true << ""
                                                       << "";
    }
    void firmwareQuery()
    {
        QFETCH(QString, version);
        QFETCH(bool, rewrite);
        QFETCH(bool, asked);
        QFETCH(QString, did);
        QFETCH(QString, ver);
        w->rewrite = rewrite;
        writeNameField(
            LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion), version.toUtf8());
        const int before = service->requests().size();
        int started = 0;
        {
            LogCapture log;
            w->sendUpgradeQuery(QStringLiteral("fw"));
            started = startedRequests();
        }
        QCOMPARE(started, asked ? 1 : 0);
        if (!asked)
            return;
        StandInRequest query;
        QTRY_VERIFY_WITH_TIMEOUT(firmwareQuery(before, &query), 20000);
        QCOMPARE(query.query.queryItemValue(QStringLiteral("did")), did);
        QCOMPARE(query.query.queryItemValue(QStringLiteral("ver")), ver);
    }
};

QTEST_MAIN(TestUpgradeQuery)
#include "tst_upgradequery.moc"
