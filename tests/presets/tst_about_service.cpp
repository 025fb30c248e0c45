// The About box after the update queries a model window sends, made for real over TLS to the local stand-in of
// the update service: a version is marked up to date only when the service answered its query.
#include "RowWatchdog.h"
#include "device/DeviceTables.h"
#include "presets/AppSettings.h"
#include "presets/CCAbout.h"
#include "presets/CCNetworkManager.h"
#include "presets/LatestVersions.h"
#include "presets/UpdateService.h"
#include "shell/SoftwareVersion.h"

#include "UpdateServiceStandIn.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

enum class Service {
    None, // no "UpdateServiceBaseUrl"
    Refused, // a closed port on loopback
    Answering, // the stand-in, with the handler of the row
};

// The stored value outlives the row, so every branch of the test's switch writes its own, with an
// empty text meaning that there is no service.
void setServiceUrl(const QString& url)
{
    QSettings(AppSettings::organization(), AppSettings::application())
        .setValue(QStringLiteral("UpdateServiceBaseUrl"), url);
}

} // namespace

// QFETCH and addColumn carry these types through QVariant, which needs them declared as metatypes,
// at global scope.
Q_DECLARE_METATYPE(Service)
Q_DECLARE_METATYPE(StandInReply)

class TestAboutService : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // One server serves all the rows; a row replaces just its handler. It must run before a
        // row asks for its base address.
        QVERIFY(m_service.start());
        m_service.trustInThisProcess();
        writeNameField(LivePresetImage.info.deviceVersion, sizeof(LivePresetImage.info.deviceVersion), "K57R-V4.2.6");
    }

    void aboutMarksOnlyAnsweredQueries_data()
    {
        QTest::addColumn<Service>("service");
        QTest::addColumn<StandInReply>("software");
        QTest::addColumn<StandInReply>("firmware");
        QTest::addColumn<bool>("swMarked");
        QTest::addColumn<bool>("fwMarked");
        const StandInReply none;
        const StandInReply error = UpdateServiceStandIn::status(500);
        const StandInReply swNothing = UpdateServiceStandIn::noOffer(QStringLiteral("sw"));
        const StandInReply fwNothing = UpdateServiceStandIn::noOffer(QStringLiteral("fw"));
        QTest::newRow("no service") << Service::None << none << none << false << false;
        QTest::newRow("refused connection") << Service::Refused << none << none << false << false;
        QTest::newRow("answering, nothing newer") << Service::Answering << swNothing << fwNothing << true << true;
        QTest::newRow("error pages") << Service::Answering << error << error << false << false;
        QTest::newRow("not JSON") << Service::Answering << UpdateServiceStandIn::json("<html>busy</html>")
                                  << UpdateServiceStandIn::json("<html>busy</html>") << false << false;
        // The two marks are independent: a failed software query must not take the firmware's mark
        // away.
        QTest::newRow("only the firmware answered") << Service::Answering << error << fwNothing << false << true;
        // An answer names its kind: a software answer to the firmware query marks the software only.
        QTest::newRow("answers of the other kind") << Service::Answering << error << swNothing << true << false;
    }
    void aboutMarksOnlyAnsweredQueries()
    {
        QFETCH(Service, service);
        QFETCH(StandInReply, software);
        QFETCH(StandInReply, firmware);
        QFETCH(bool, swMarked);
        QFETCH(bool, fwMarked);
        // These four are shared by the whole process, so without the reset a mark earned in one
        // row would show in the next.
        SoftwareCheckAnswered() = false;
        FirmwareCheckAnswered() = false;
        LatestSoftwareVersion().clear();
        LatestFirmwareVersion().clear();
        // The handler holds references to this row's replies, so it has to be replaced before
        // another row sends a query.
        m_service.setHandler([&](const StandInRequest& request) {
            if (request.path != QLatin1String("/fetch_upgrade"))
                return UpdateServiceStandIn::status(404);
            return request.query.queryItemValue(QStringLiteral("type")) == QLatin1String("sw") ? software : firmware;
        });
        // The request list keeps growing over the rows, hence the comparison of a difference
        // further down.
        const int served = m_service.requests().size();
        switch (service) {
        case Service::None:
            setServiceUrl(QString());
            break;
        // Listening without a given port lets the system pick a free one; closing the server then
        // leaves a number on which nobody answers.
        case Service::Refused: {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            setServiceUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
            break;
        }
        case Service::Answering:
            setServiceUrl(m_service.baseUrl().toString());
            break;
        }

        // The two queries a model window sends.
        CCNetworkManager client;
        // The spy has to exist before the first request, or an early finish would go uncounted.
        QSignalSpy finished(&client, &HttpClient::finished);
        client.request(UpdateService::fetchUpgradeUrl(
            QStringLiteral("fw"), QStringLiteral("K57R"), QStringLiteral("K57R-V4.2.6")));
        client.request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), softwareVersionText()));
        // Nothing is sent without an address, so there is no event to wait for; a short fixed wait
        // gives a stray finish time to appear.
        if (service == Service::None) {
            QTest::qWait(300);
            QCOMPARE(finished.count(), 0);
        } else {
            // A refused connection and an error page finish too, so both queries are counted here
            // in rows that expect no mark.
            QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 30000);
        }
        QCOMPARE(m_service.requests().size() - served, service == Service::Answering ? 2 : 0);

        // Built after both queries have ended, because its texts are compared right after
        // construction.
        CCAbout about(QStringLiteral("K57R-V4.2.6"));
        const QString mark = QCoreApplication::translate("CCAbout", "（已最新版本）");
        QCOMPARE(about.softwareValue()->text(), softwareVersionText() + (swMarked ? mark : QString()));
        QCOMPARE(about.firmwareValue()->text(), QStringLiteral("K57R-V4.2.6") + (fwMarked ? mark : QString()));
        // No row offers a newer version. isHidden is asked because isVisible would be false for
        // any child of a box not yet shown.
        QVERIFY(about.softwareUpgradeButton()->isHidden());
        QVERIFY(about.firmwareUpgradeButton()->isHidden());
        saveShot(about);
    }

private:
    // DSP_SHOTS=<folder> keeps a picture of each box, named after its row.
    static void saveShot(CCAbout& about)
    {
        const QString folder = qEnvironmentVariable("DSP_SHOTS");
        if (folder.isEmpty())
            return;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // Runs of characters unfit for a file name become one dash: "answering, nothing newer"
        // gives "answering-nothing-newer".
        QString name = QString::fromUtf8(QTest::currentDataTag())
                           .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
        QVERIFY(about.grab().save(folder + QStringLiteral("/about-") + name + QStringLiteral(".png")));
    }

    UpdateServiceStandIn m_service;
};

QTEST_MAIN(TestAboutService)
#include "tst_about_service.moc"
