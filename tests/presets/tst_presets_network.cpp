#include "RowWatchdog.h"
#include "device/FirmwareImage.h"
#include "presets/AppSettings.h"
#include "presets/CCNetworkManager.h"
#include "presets/FirmwareFileCheck.h"
#include "presets/UpdateService.h"
#include "presets/UpdateSignature.h"
#include "presets/VersionCompare.h"

#include "TestCrypto.h"
#include "UpdateServiceStandIn.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(StandInReply)

namespace {

QStringList g_log;

void captureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

void setSetting(const QString& key, const QVariant& value)
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    if (value.isNull())
        settings.remove(key);
    else
        settings.setValue(key, value);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPresetsNetwork : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_server.trustInThisProcess();
    }
    void init()
    {
        RowLimitedTest::init();
        m_server.setHandler({});
        QDir(CCNetworkManager::downloadFolder()).removeRecursively();
        setSetting(QStringLiteral("UpdateServiceBaseUrl"), m_server.baseUrl().toString());
        setSetting(QStringLiteral("UpdatePublicKey"), QVariant());
    }
    void cleanup()
    {
        QDir(CCNetworkManager::downloadFolder()).removeRecursively();
        RowLimitedTest::cleanup();
    }

    void addressesNeedAnHttpsBase_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
        QTest::newRow("plain http") << QStringLiteral("http://updates.example") << QString();
        QTest::newRow("no host") << QStringLiteral("https://") << QString();
        QTest::newRow("https") << QStringLiteral("https://updates.example")
                               << QStringLiteral("https://updates.example/check_valid?code=123456");
        QTest::newRow("trailing slash") << QStringLiteral("https://updates.example/api/")
                                        << QStringLiteral("https://updates.example/api/check_valid?code=123456");
    }
    void addressesNeedAnHttpsBase()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        setSetting(QStringLiteral("UpdateServiceBaseUrl"), base);
        QCOMPARE(UpdateService::checkValidUrl(QStringLiteral("123456")).toString(), expected);
        QCOMPARE(UpdateService::isConfigured(), !expected.isEmpty());
    }

    void noBaseAddressSendsNothing()
    {
        setSetting(QStringLiteral("UpdateServiceBaseUrl"), QString());
        const int before = m_server.requests().size();
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        client.request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), QStringLiteral("V1")));
        client.request(UpdateService::checkValidUrl(QStringLiteral("123456")));
        client.download(UpdateService::downloadUrl(QStringLiteral("a.img")), QStringLiteral("a.img"));
        QVERIFY(!client.isDownloading());
        // The refused download is reported as a failed one, after the call has returned.
        QCOMPARE(failed.count(), 0);
        QTest::qWait(50);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), CCNetworkManager::downloadFolder() + QStringLiteral("a.img"));
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_server.requests().size(), before);
        QVERIFY(!QDir(CCNetworkManager::downloadFolder()).exists());
    }

    // The client keeps Qt's certificate checks: a server the process does not trust gets no query.
    void untrustedServerIsRefused()
    {
        UpdateServiceStandIn stranger;
        QVERIFY(stranger.start());
        stranger.setRoute(QStringLiteral("/check_valid"), UpdateServiceStandIn::codeCheck(true));
        setSetting(QStringLiteral("UpdateServiceBaseUrl"), stranger.baseUrl().toString());
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy answer(&client, &CCNetworkManager::replyPwdValid);
        client.request(UpdateService::checkValidUrl(QStringLiteral("123456")));
        QVERIFY(finished.wait(30000));
        QCOMPARE(answer.count(), 0);
        QVERIFY(stranger.requests().isEmpty());
    }

    void queryValuesAreEncoded_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("V1.2.1-251203");
        QTest::newRow("delimiters") << QStringLiteral("a&ver=b#c?d");
        QTest::newRow("plus and blank") << QStringLiteral("1+1 2");
        QTest::newRow("percent") << QStringLiteral("100%25");
        QTest::newRow("lone percent") << QStringLiteral("5% off");
        QTest::newRow("cjk") << QStringLiteral("固件 V4");
    }
    void queryValuesAreEncoded()
    {
        QFETCH(QString, value);
        m_server.setRoute(QStringLiteral("/fetch_upgrade"), UpdateServiceStandIn::noOffer(QStringLiteral("fw")));
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), value, value));
        QVERIFY(finished.wait(30000));
        const StandInRequest request = m_server.requests().constLast();
        QCOMPARE(request.path, QStringLiteral("/fetch_upgrade"));
        QCOMPARE(request.query.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(request.query.queryItemValue(QStringLiteral("type"), QUrl::FullyDecoded), QStringLiteral("fw"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("did"), QUrl::FullyDecoded), value);
        QCOMPARE(request.query.queryItemValue(QStringLiteral("ver"), QUrl::FullyDecoded), value);
    }

    void updateReplies_data()
    {
        QTest::addColumn<StandInReply>("reply");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("info");
        QTest::addColumn<QString>("fwDigest");
        const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QStringList lines {QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("firmware with notes")
            << UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("Kite_V4.3.0.img"), digest, lines)
            << "fw"
            << "Kite_V4.3.0.img" << lines << digest;
        QTest::newRow("software with notes")
            << UpdateServiceStandIn::offer(QStringLiteral("sw"), QStringLiteral("tuner_1.3.exe"), digest, lines) << "sw"
            << "tuner_1.3.exe" << lines << QString();
        QTest::newRow("notes inside content")
            << UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("K.img"), digest, lines, false) << "fw"
            << "K.img" << QStringList() << digest;
        QTest::newRow("empty offer") << UpdateServiceStandIn::noOffer(QStringLiteral("fw")) << "fw" << QString()
                                     << QStringList() << QString();
        StandInReply split
            = UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("Split_V5.img"), digest, lines);
        split.writes = 5;
        split.delayMs = 30;
        QTest::newRow("split over writes") << split << "fw"
                                           << "Split_V5.img" << lines << digest;
    }
    void updateReplies()
    {
        QFETCH(StandInReply, reply);
        QFETCH(QString, type);
        QFETCH(QString, version);
        QFETCH(QStringList, info);
        QFETCH(QString, fwDigest);
        m_server.setRoute(QStringLiteral("/fetch_upgrade"), reply);
        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy finished(&client, &HttpClient::finished);
        client.request(UpdateService::fetchUpgradeUrl(type, QStringLiteral("PC"), QStringLiteral("V1.2.1-251203")));
        QVERIFY(finished.wait(30000));
        QCOMPARE(upgrade.count(), 1);
        QCOMPARE(upgrade.at(0).at(0).toString(), type);
        QCOMPARE(upgrade.at(0).at(1).toString(), version);
        QCOMPARE(upgrade.at(0).at(2).toStringList(), info);
        QCOMPARE(client.offeredDigest(QStringLiteral("fw")), fwDigest);
    }

    void refusedOfferKeepsTheDigest()
    {
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        m_server.setRoute(QStringLiteral("/fetch_upgrade"),
            UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("a.img"), QStringLiteral("aa")));
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(finished.wait(30000));
        m_server.setRoute(QStringLiteral("/fetch_upgrade"), UpdateServiceStandIn::noOffer(QStringLiteral("fw")));
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(finished.wait(30000));
        QCOMPARE(client.offeredDigest(QStringLiteral("fw")), QStringLiteral("aa"));
    }

    void codeChecks_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::newRow("valid") << true;
        QTest::newRow("refused") << false;
    }
    void codeChecks()
    {
        QFETCH(bool, valid);
        m_server.setRoute(QStringLiteral("/check_valid"), UpdateServiceStandIn::codeCheck(valid));
        CCNetworkManager client;
        QSignalSpy answer(&client, &CCNetworkManager::replyPwdValid);
        QSignalSpy unanswered(&client, &CCNetworkManager::codeCheckFailed);
        QVERIFY(answer.isValid());
        client.request(UpdateService::checkValidUrl(QStringLiteral("654321")));
        QVERIFY(answer.wait(30000));
        QCOMPARE(answer.count(), 1);
        QTest::qWait(20);
        QCOMPARE(unanswered.count(), 0);
        QCOMPARE(answer.at(0).at(0).toBool(), valid);
        QCOMPARE(
            m_server.requests().constLast().query.queryItemValue(QStringLiteral("code")), QStringLiteral("654321"));
    }

    // An error page is no answer, even when it reads like one.
    void httpErrorBodiesAreNotAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void httpErrorBodiesAreNotAnswers()
    {
        QFETCH(int, status);
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        m_server.setRoute(QStringLiteral("/fetch_upgrade"),
            UpdateServiceStandIn::offer(QStringLiteral("sw"), QStringLiteral("a.exe"), QStringLiteral("d1")));
        client.request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), QStringLiteral("V1")));
        QVERIFY(finished.wait(30000));
        QCOMPARE(client.offeredDigest(QStringLiteral("sw")), QStringLiteral("d1"));

        StandInReply error = UpdateServiceStandIn::codeCheck(true);
        error.status = status;
        m_server.setRoute(QStringLiteral("/check_valid"), error);
        QSignalSpy answer(&client, &CCNetworkManager::replyPwdValid);
        QSignalSpy unanswered(&client, &CCNetworkManager::codeCheckFailed);
        client.request(UpdateService::checkValidUrl(QStringLiteral("111111")));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.constLast().at(0).toInt(), status);
        QCOMPARE(answer.count(), 0);
        QCOMPARE(unanswered.count(), 1);
        // A failed query forgets no offer.
        QCOMPARE(client.offeredDigest(QStringLiteral("sw")), QStringLiteral("d1"));
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("offeredName");
        QTest::addColumn<QString>("localName");
        QTest::addColumn<QString>("digestCase"); // "right", "upper", "wrong"
        QTest::addColumn<StandInReply>("reply");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<bool>("fileKept");

        const QByteArray bytes = patternBytes(70000);
        QTest::newRow("firmware matches") << "Kite_V4.3.0.img"
                                          << "Kite_V4.3.0.img"
                                          << "right" << UpdateServiceStandIn::file(bytes) << true << true;
        QTest::newRow("software matches") << "tuner.exe"
                                          << "tuner.exe"
                                          << "right" << UpdateServiceStandIn::file(bytes) << true << true;
        QTest::newRow("wrong digest") << "k.img"
                                      << "k.img"
                                      << "wrong" << UpdateServiceStandIn::file(bytes) << false << false;
        QTest::newRow("upper-case digest") << "k.img"
                                           << "k.img"
                                           << "upper" << UpdateServiceStandIn::file(bytes) << false << false;
        StandInReply cut = UpdateServiceStandIn::file(bytes, 4, 20);
        cut.cutAfter = 30000;
        QTest::newRow("cut mid-file") << "k.img"
                                      << "k.img"
                                      << "right" << cut << false << true;
        QTest::newRow("404") << "k.img"
                             << "k.img"
                             << "right" << UpdateServiceStandIn::status(404) << false << false;
        QTest::newRow("500") << "k.img"
                             << "k.img"
                             << "right" << UpdateServiceStandIn::status(500) << false << false;
        QTest::newRow("slow") << "slow.img"
                              << "slow.img"
                              << "right" << UpdateServiceStandIn::file(bytes, 8, 40) << true << true;
        QTest::newRow("directory parts") << "../x.exe"
                                         << "x.exe"
                                         << "right" << UpdateServiceStandIn::file(bytes) << true << true;
        QTest::newRow("windows directory parts") << "..\\..\\y.img"
                                                 << "y.img"
                                                 << "right" << UpdateServiceStandIn::file(bytes) << true << true;
    }
    void downloads()
    {
        QFETCH(QString, offeredName);
        QFETCH(QString, localName);
        QFETCH(QString, digestCase);
        QFETCH(StandInReply, reply);
        QFETCH(bool, succeeds);
        QFETCH(bool, fileKept);

        const QByteArray bytes = patternBytes(70000);
        const QString kind = localName.endsWith(QLatin1String(".img")) ? QStringLiteral("fw") : QStringLiteral("sw");
        QString digest = md5Hex(bytes);
        if (digestCase == QLatin1String("upper"))
            digest = digest.toUpper();
        else if (digestCase == QLatin1String("wrong"))
            digest = md5Hex("other");
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.path == QLatin1String("/fetch_upgrade"))
                return UpdateServiceStandIn::offer(kind, offeredName, digest);
            if (request.path == QLatin1String("/download_file")
                && request.query.queryItemValue(QStringLiteral("filename"), QUrl::FullyDecoded) == offeredName)
                return reply;
            return UpdateServiceStandIn::status(404);
        });

        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy done(&client, &CCNetworkManager::downloadFinished);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        QSignalSpy progress(&client, &CCNetworkManager::downloadProgress);
        client.request(UpdateService::fetchUpgradeUrl(kind, QString(), QString()));
        QVERIFY(upgrade.wait(30000));
        QCOMPARE(upgrade.at(0).at(1).toString(), offeredName);
        const QString appDir = QCoreApplication::applicationDirPath();
        const QStringList before = QDir(appDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // The download has ended when its own reply has finished, not when isDownloading() turns false
        // (an error ends the download before the reply finishes).
        const int finishedBefore = finished.count();
        client.download(UpdateService::downloadUrl(offeredName), offeredName);
        QVERIFY(client.isDownloading());
        QTRY_VERIFY_WITH_TIMEOUT(!client.isDownloading() && finished.count() > finishedBefore, 30000);
        QCOMPARE(finished.count(), finishedBefore + 1);

        const QString target = CCNetworkManager::downloadFolder() + localName;
        QCOMPARE(done.count(), succeeds ? 1 : 0);
        // Every download that ends without its file says so, once, naming where it was to land.
        QCOMPARE(failed.count(), succeeds ? 0 : 1);
        if (!succeeds)
            QCOMPARE(failed.at(0).at(0).toString(), target);
        if (succeeds) {
            QCOMPARE(done.at(0).at(0).toString(), target);
            QCOMPARE(readFile(target), bytes);
            QVERIFY(!progress.isEmpty());
            QCOMPARE(progress.constLast().at(0).toInt(), 100);
            for (int i = 1; i < progress.size(); ++i)
                QVERIFY(progress.at(i).at(0).toInt() >= progress.at(i - 1).at(0).toInt());
        } else {
            // The offer outlives the failed download: it can be asked for again.
            QCOMPARE(client.offeredDigest(kind), digest);
        }
        QCOMPARE(QFile::exists(target), fileKept);
        if (fileKept && !succeeds)
            QVERIFY(readFile(target).size() < bytes.size());
        // Nothing lands beside the program; only "tmp" may be new.
        QStringList after = QDir(appDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        after.removeAll(QStringLiteral("tmp"));
        QStringList expected = before;
        expected.removeAll(QStringLiteral("tmp"));
        QCOMPARE(after, expected);
        const QStringList inTmp = QDir(CCNetworkManager::downloadFolder()).entryList(QDir::Files);
        QVERIFY(inTmp.isEmpty() || inTmp == QStringList {localName});
    }

    void refusedFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("folder only") << QStringLiteral("firmware/");
        QTest::newRow("parent folder") << QStringLiteral("a/..");
    }
    void refusedFileNames()
    {
        QFETCH(QString, name);
        QCOMPARE(CCNetworkManager::safeFileName(name), QString());
        const int before = m_server.requests().size();
        CCNetworkManager client;
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        client.download(UpdateService::downloadUrl(name), name);
        QVERIFY(!client.isDownloading());
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), CCNetworkManager::downloadFolder());
        QTest::qWait(30);
        QCOMPARE(m_server.requests().size(), before);
    }

    // A download folder that cannot be made or written: the download is refused as a failed one
    // before anything is asked for, and the offer stays for a later try.
    void unwritableDownloadFolder_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::newRow("a file where the folder goes") << true; // stops root as well
        QTest::newRow("read-only folder") << false;
    }
    void unwritableDownloadFolder()
    {
        QFETCH(bool, fileInTheWay);
        const QByteArray bytes = patternBytes(5000);
        const QString name = QStringLiteral("u.img");
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.path == QLatin1String("/fetch_upgrade"))
                return UpdateServiceStandIn::offer(QStringLiteral("fw"), name, md5Hex(bytes));
            return UpdateServiceStandIn::file(bytes);
        });
        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        QSignalSpy done(&client, &CCNetworkManager::downloadFinished);
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(upgrade.wait(30000));

        const QString folder = CCNetworkManager::downloadFolder();
        const QString tmp = QDir::cleanPath(folder);
        const auto clearTmp = [tmp] {
            QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::remove(tmp);
            QDir(tmp).removeRecursively();
        };
        auto restore = qScopeGuard(clearTmp);
        if (fileInTheWay) {
            QFile file(tmp);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        } else {
            QVERIFY(QDir().mkpath(tmp));
            QVERIFY(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::ExeOwner));
            if (QFileInfo(tmp).isWritable())
                QSKIP("permissions do not stop this user from writing");
        }
        const int sent = m_server.requests().size();
        client.download(UpdateService::downloadUrl(name), name);
        QVERIFY(!client.isDownloading());
        QCOMPARE(failed.count(), 0);
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), folder + name);
        QTest::qWait(30);
        QCOMPARE(m_server.requests().size(), sent);
        QCOMPARE(done.count(), 0);
        QVERIFY(!QFile::exists(folder + name));
        QCOMPARE(QFileInfo(tmp).isFile(), fileInTheWay);

        // With the folder free again, the same offer downloads and matches.
        clearTmp();
        client.download(UpdateService::downloadUrl(name), name);
        QVERIFY(done.wait(30000));
        QCOMPARE(readFile(folder + name), bytes);
        QCOMPARE(failed.count(), 1);
    }

    // A query sent before a download and answered during it is a query reply, not part of the file.
    void queryRepliesDuringADownloadStayQueries()
    {
        const QByteArray bytes = patternBytes(50000);
        const QString digest = md5Hex(bytes);
        m_server.setHandler([&](const StandInRequest& request) {
            const QString type = request.query.queryItemValue(QStringLiteral("type"));
            if (request.path == QLatin1String("/fetch_upgrade") && type == QLatin1String("fw"))
                return UpdateServiceStandIn::offer(QStringLiteral("fw"), QStringLiteral("f.img"), digest);
            if (request.path == QLatin1String("/fetch_upgrade")) {
                StandInReply slow = UpdateServiceStandIn::offer(
                    QStringLiteral("sw"), QStringLiteral("s.exe"), QStringLiteral("sd"), {QStringLiteral("n")});
                slow.writes = 4;
                slow.delayMs = 60;
                return slow;
            }
            if (request.path == QLatin1String("/check_valid"))
                return UpdateServiceStandIn::status(500);
            return UpdateServiceStandIn::file(bytes, 10, 40);
        });
        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy done(&client, &CCNetworkManager::downloadFinished);
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(upgrade.wait(30000));
        const int sent = m_server.requests().size();
        client.request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), QStringLiteral("V1")));
        client.request(UpdateService::checkValidUrl(QStringLiteral("222222")));
        // Both queries reach the service before the download starts.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requests().size() >= sent + 2, 30000);
        client.download(UpdateService::downloadUrl(QStringLiteral("f.img")), QStringLiteral("f.img"));
        QVERIFY(done.wait(30000));
        QCOMPARE(readFile(done.at(0).at(0).toString()), bytes);
        QTRY_COMPARE_WITH_TIMEOUT(upgrade.count(), 2, 30000);
        QCOMPARE(upgrade.at(1).at(1).toString(), QStringLiteral("s.exe"));
        QCOMPARE(upgrade.at(1).at(2).toStringList(), QStringList {QStringLiteral("n")});
        QCOMPARE(client.offeredDigest(QStringLiteral("fw")), digest);
    }

    void busyWhileDownloading()
    {
        m_server.setHandler([](const StandInRequest& request) {
            if (request.path == QLatin1String("/download_file"))
                return UpdateServiceStandIn::file(patternBytes(1000), 5, 40);
            return UpdateServiceStandIn::codeCheck(true);
        });
        CCNetworkManager client;
        QSignalSpy answer(&client, &CCNetworkManager::replyPwdValid);
        QSignalSpy unanswered(&client, &CCNetworkManager::codeCheckFailed);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        QSignalSpy finished(&client, &HttpClient::finished);
        client.download(UpdateService::downloadUrl(QStringLiteral("a.img")), QStringLiteral("a.img"));
        const int sent = m_server.requests().size();
        client.request(UpdateService::checkValidUrl(QStringLiteral("333333")));
        client.download(UpdateService::downloadUrl(QStringLiteral("b.img")), QStringLiteral("b.img"));
        QTRY_VERIFY_WITH_TIMEOUT(!client.isDownloading(), 30000);
        QTest::qWait(30);
        QCOMPARE(m_server.requests().size(), sent + 1);
        QCOMPARE(answer.count(), 0);
        // The code check that could not be sent says so; the second download is only ignored: the
        // running one ends as it would have (here without an offer, so as failed), reported once.
        QCOMPARE(unanswered.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), CCNetworkManager::downloadFolder() + QStringLiteral("a.img"));
    }

    // A code check the service does not answer ends, once, as failed; a failed update query does not
    // count as one.
    void codeCheckWithoutAnswer_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<StandInReply>("reply");
        QTest::newRow("not an answer") << true << UpdateServiceStandIn::json("<html>maintenance</html>");
        QTest::newRow("an update reply") << true
                                         << UpdateServiceStandIn::offer(
                                                QStringLiteral("fw"), QStringLiteral("a.img"), QStringLiteral("d"));
        QTest::newRow("unreachable") << false << StandInReply();
    }
    void codeCheckWithoutAnswer()
    {
        QFETCH(bool, reachable);
        QFETCH(StandInReply, reply);
        m_server.setHandler([&](const StandInRequest& request) {
            return request.path == QLatin1String("/check_valid") ? reply : UpdateServiceStandIn::status(500);
        });
        if (!reachable) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const quint16 port = closed.serverPort();
            closed.close();
            setSetting(QStringLiteral("UpdateServiceBaseUrl"), QStringLiteral("https://127.0.0.1:%1").arg(port));
        }
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy answer(&client, &CCNetworkManager::replyPwdValid);
        QSignalSpy unanswered(&client, &CCNetworkManager::codeCheckFailed);
        client.request(
            UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), QStringLiteral("V1")));
        client.request(UpdateService::checkValidUrl(QStringLiteral("444444")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 30000);
        QCOMPARE(unanswered.count(), 1);
        QCOMPARE(answer.count(), 0);
    }

    // A Cancel ends the download where it stands: what arrived is removed, no end is reported, and the
    // same offer can be asked for again and arrives whole.
    void cancelledDownloadLeavesNothing()
    {
        const QByteArray bytes = patternBytes(80000);
        const QString name = QStringLiteral("Kite_V4.3.1.img");
        bool slow = true;
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.path == QLatin1String("/fetch_upgrade"))
                return UpdateServiceStandIn::offer(QStringLiteral("fw"), name, md5Hex(bytes));
            return slow ? UpdateServiceStandIn::file(bytes, 40, 40) : UpdateServiceStandIn::file(bytes);
        });
        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy done(&client, &CCNetworkManager::downloadFinished);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        QSignalSpy progress(&client, &CCNetworkManager::downloadProgress);
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(upgrade.wait(30000));
        const QString target = CCNetworkManager::downloadFolder() + name;
        client.download(UpdateService::downloadUrl(name), name);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.constLast().at(0).toInt() >= 60, 30000);
        QVERIFY(client.isDownloading());
        const int finishedBefore = finished.count();
        client.cancelDownload();
        QVERIFY(!client.isDownloading());
        QVERIFY(!QFile::exists(target));
        QCOMPARE(client.offeredDigest(QStringLiteral("fw")), md5Hex(bytes));
        // The aborted reply ends at once, and reports nothing as the download's end.
        QCOMPARE(finished.count(), finishedBefore + 1);
        QCOMPARE(done.count(), 0);
        QCOMPARE(failed.count(), 0);
        client.cancelDownload();

        slow = false;
        client.download(UpdateService::downloadUrl(name), name);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(readFile(target), bytes);
    }

    // A service that takes the request and never answers, or stops half way, ends the request at the
    // time-out; the code check and the download tell their end as failed, a query just ends.
    void unansweredRequestsEnd_data()
    {
        QTest::addColumn<QString>("request"); // "code", "download", "query"
        QTest::addColumn<StandInReply>("reply");
        StandInReply stalled = UpdateServiceStandIn::file(patternBytes(70000), 4, 10);
        stalled.holdAfter = 30000;
        QTest::newRow("code check, no answer") << "code" << UpdateServiceStandIn::silence();
        QTest::newRow("download, no answer") << "download" << UpdateServiceStandIn::silence();
        QTest::newRow("download stops half way") << "download" << stalled;
        QTest::newRow("update query, no answer") << "query" << UpdateServiceStandIn::silence();
    }
    void unansweredRequestsEnd()
    {
        QFETCH(QString, request);
        QFETCH(StandInReply, reply);
        HttpClient::setTransferTimeoutMs(300);
        auto restore = qScopeGuard([] { HttpClient::setTransferTimeoutMs(0); });
        const QString name = QStringLiteral("Kite_V4.3.1.img");
        m_server.setHandler([&](const StandInRequest&) { return reply; });
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        QSignalSpy unanswered(&client, &CCNetworkManager::codeCheckFailed);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        if (request == QLatin1String("code"))
            client.request(UpdateService::checkValidUrl(QStringLiteral("123456")));
        else if (request == QLatin1String("download"))
            client.download(UpdateService::downloadUrl(name), name);
        else
            client.request(
                UpdateService::fetchUpgradeUrl(QStringLiteral("sw"), QStringLiteral("PC"), QStringLiteral("V1")));
        // Well within the default time-out: only the shortened one ends it in time.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, HttpClient::kDefaultTransferTimeoutMs / 2);
        QCOMPARE(unanswered.count(), request == QLatin1String("code") ? 1 : 0);
        QCOMPARE(failed.count(), request == QLatin1String("download") ? 1 : 0);
        QVERIFY(!client.isDownloading());
    }

    // A download that failed, however it failed, is asked for again from the same offer and arrives
    // whole and checked, as the first try would have.
    void downloadRetriedAfterFailure_data()
    {
        QTest::addColumn<StandInReply>("firstReply");
        StandInReply stalled = UpdateServiceStandIn::file(patternBytes(70000), 4, 10);
        stalled.holdAfter = 20000;
        StandInReply cut = UpdateServiceStandIn::file(patternBytes(70000), 4, 10);
        cut.cutAfter = 30000;
        QTest::newRow("no answer, timed out") << UpdateServiceStandIn::silence();
        QTest::newRow("stalls half way, timed out") << stalled;
        QTest::newRow("cut short") << cut;
        QTest::newRow("500") << UpdateServiceStandIn::status(500);
    }
    void downloadRetriedAfterFailure()
    {
        QFETCH(StandInReply, firstReply);
        auto restore = qScopeGuard([] { HttpClient::setTransferTimeoutMs(0); });
        const QByteArray bytes = patternBytes(70000);
        const QString name = QStringLiteral("Kite_V4.3.1.img");
        int downloads = 0;
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.path == QLatin1String("/fetch_upgrade"))
                return UpdateServiceStandIn::offer(QStringLiteral("fw"), name, md5Hex(bytes));
            return ++downloads == 1 ? firstReply : UpdateServiceStandIn::file(bytes, 4, 10);
        });
        CCNetworkManager client;
        QSignalSpy upgrade(&client, &CCNetworkManager::replyUpgrade);
        QSignalSpy done(&client, &CCNetworkManager::downloadFinished);
        QSignalSpy failed(&client, &CCNetworkManager::downloadFailed);
        client.request(UpdateService::fetchUpgradeUrl(QStringLiteral("fw"), QString(), QString()));
        QVERIFY(upgrade.wait(30000));
        // Shortened for the first download only: on a loaded machine the query's handshake alone
        // may take longer.
        HttpClient::setTransferTimeoutMs(300);
        client.download(UpdateService::downloadUrl(name), name);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, HttpClient::kDefaultTransferTimeoutMs / 2);
        QVERIFY(!client.isDownloading());

        // The retry runs on the usual time-out: on a loaded machine a pause between its bursts may
        // pass the shortened one.
        HttpClient::setTransferTimeoutMs(0);
        client.download(UpdateService::downloadUrl(name), name);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(downloads, 2);
        QCOMPARE(readFile(done.at(0).at(0).toString()), bytes);
    }

    // A setting that is there but names no usable https address is told apart from none, and the
    // log says which it is (without the value, which may carry a password).
    void serviceAddressStates_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("state");
        const int none = int(UpdateService::Address::NotSet);
        const int unusable = int(UpdateService::Address::Unusable);
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("blank") << QStringLiteral("  ") << none;
        QTest::newRow("plain http") << QStringLiteral("http://x") << unusable;
        QTest::newRow("no host") << QStringLiteral("https://") << unusable;
        QTest::newRow("with a query") << QStringLiteral("https://updates.example/?a=1") << unusable;
        QTest::newRow("with a password") << QStringLiteral("http://user:hunter2@updates.example") << unusable;
        QTest::newRow("https") << QStringLiteral("https://updates.example") << int(UpdateService::Address::Usable);
    }
    void serviceAddressStates()
    {
        QFETCH(QString, base);
        QFETCH(int, state);
        setSetting(QStringLiteral("UpdateServiceBaseUrl"), base);
        QCOMPARE(int(UpdateService::address()), state);
        if (state == int(UpdateService::Address::Usable))
            return;
        CCNetworkManager client;
        g_log.clear();
        QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        client.request(UpdateService::checkValidUrl(QStringLiteral("123456")));
        qInstallMessageHandler(previous);
        const QString log = g_log.join(QLatin1Char('\n'));
        const bool toldUnusable = log.contains(QLatin1String("UpdateServiceBaseUrl is not a usable https address"));
        QCOMPARE(toldUnusable, state == int(UpdateService::Address::Unusable));
        QVERIFY2(!log.contains(QLatin1String("hunter2")), qPrintable(log));
    }

    // The key as an installer writes it into the settings file: a PEM spans several lines, so on one
    // line it is quoted with \n at its breaks; written unquoted on one line it verifies nothing, and the
    // refusal's log line names the key.
    void publicKeyInTheSettingsFile_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("valid");
        QTest::newRow("quoted with \\n") << "quoted" << true;
        QTest::newRow("pasted on one line") << "one line" << false;
    }
    void publicKeyInTheSettingsFile()
    {
        QFETCH(QString, form);
        QFETCH(bool, valid);
        const TestCrypto::SigningKey key = TestCrypto::makeSigningKey();
        QList<QByteArray> lines = key.publicPem.trimmed().split('\n');
        QByteArray value = form == QLatin1String("quoted") ? '"' + lines.join("\\n") + "\\n\"" : lines.join(' ');
        const QString file = QSettings(AppSettings::organization(), AppSettings::application()).fileName();
        QSettings(AppSettings::organization(), AppSettings::application()).sync();
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(
            "[General]\nUpdateServiceBaseUrl=" + m_server.baseUrl().toEncoded() + "\nUpdatePublicKey=" + value + "\n");
        ini.close();

        const QByteArray program = patternBytes(4000);
        const QByteArray signature = TestCrypto::sign(key, program);
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.query.queryItemValue(QStringLiteral("filename")) == QLatin1String("tuner.exe.sig"))
                return UpdateServiceStandIn::file(signature);
            return UpdateServiceStandIn::status(404);
        });
        QVERIFY(QDir().mkpath(CCNetworkManager::downloadFolder()));
        const QString path = CCNetworkManager::downloadFolder() + QStringLiteral("tuner.exe");
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(program);
        written.close();

        CCNetworkManager client;
        QSignalSpy checked(&client, &CCNetworkManager::signatureChecked);
        g_log.clear();
        QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        client.fetchSignature(path);
        const bool answered = checked.wait(30000);
        qInstallMessageHandler(previous);
        QVERIFY(answered);
        QCOMPARE(checked.at(0).at(1).toBool(), valid);
        const QString log = g_log.join(QLatin1Char('\n'));
        QCOMPARE(log.contains(QLatin1String("refused because the setting UpdatePublicKey")), !valid);
        if (!valid)
            QVERIFY2(log.contains(QLatin1String("one line")), qPrintable(log));
    }

    void secretsNeverReachTheLog()
    {
        const QString code = QStringLiteral("918273");
        CCNetworkManager client;
        QSignalSpy finished(&client, &HttpClient::finished);
        g_log.clear();
        QtMessageHandler previous = qInstallMessageHandler(captureMessages);
        m_server.setRoute(QStringLiteral("/check_valid"), UpdateServiceStandIn::status(404, "no such code"));
        client.request(UpdateService::checkValidUrl(code));
        finished.wait(30000);
        m_server.setRoute(QStringLiteral("/check_valid"), UpdateServiceStandIn::codeCheck(true));
        client.request(UpdateService::checkValidUrl(code));
        finished.wait(30000);
        client.get(UpdateService::checkValidUrl(code).toString());
        finished.wait(30000);
        qInstallMessageHandler(previous);
        QVERIFY(finished.count() >= 3);
        QVERIFY(!g_log.isEmpty());
        QVERIFY(g_log.join(QLatin1Char('\n')).contains(QLatin1String("Response Error:")));
        for (const QString& line : qAsConst(g_log))
            QVERIFY2(!line.contains(code), qPrintable(line));
    }

    void rateTexts_data()
    {
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << "0 B/S";
        QTest::newRow("negative") << qint64(-5) << "0 B/S";
        QTest::newRow("bytes") << qint64(1023) << "1023 B/S";
        QTest::newRow("kilo") << qint64(1536) << "1 KB/S";
        QTest::newRow("kilo top") << qint64(1048575) << "1023 KB/S";
        QTest::newRow("mega") << qint64(1048576) << "1 MB/S";
        QTest::newRow("giga") << qint64(1073741824) << "1 GB/S";
    }
    void rateTexts()
    {
        QFETCH(qint64, rate);
        QFETCH(QString, text);
        QCOMPARE(CCNetworkManager::formatRate(rate), text);
    }

    void signatureCheck_data()
    {
        QTest::addColumn<bool>("changeData");
        QTest::addColumn<bool>("otherKey");
        QTest::addColumn<int>("signatureSize");
        QTest::addColumn<bool>("valid");
        QTest::newRow("signed") << false << false << 64 << true;
        QTest::newRow("changed file") << true << false << 64 << false;
        QTest::newRow("another key") << false << true << 64 << false;
        QTest::newRow("no signature") << false << false << 0 << false;
        QTest::newRow("short signature") << false << false << 63 << false;
    }
    void signatureCheck()
    {
        QFETCH(bool, changeData);
        QFETCH(bool, otherKey);
        QFETCH(int, signatureSize);
        QFETCH(bool, valid);
        const TestCrypto::SigningKey key = TestCrypto::makeSigningKey();
        const TestCrypto::SigningKey other = TestCrypto::makeSigningKey();
        QByteArray data = patternBytes(1000);
        const QByteArray signature = TestCrypto::sign(otherKey ? other : key, data).left(signatureSize);
        if (changeData)
            data[500] = static_cast<char>(data.at(500) ^ 1);
        QCOMPARE(UpdateSignature::verify(data, signature, key.publicPem), valid);
    }

    // A release signed with the signing tool verifies with the check the program makes.
    void signingToolMatchesTheCheck()
    {
        const QString tool = QStringLiteral(DSP_SOURCE_DIR "/tools/sign-update.sh");
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            QSKIP("openssl is not installed");
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("release.pem"));
        QProcess make;
        make.start(tool, {QStringLiteral("--new-key"), key});
        QVERIFY(make.waitForFinished(30000));
        QCOMPARE(make.exitCode(), 0);
        const QByteArray publicPem = make.readAllStandardOutput();
        QVERIFY(publicPem.startsWith("-----BEGIN PUBLIC KEY-----"));
        const QString program = dir.filePath(QStringLiteral("tuner.exe"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(patternBytes(3000));
        file.close();
        QProcess sign;
        sign.start(tool, {QStringLiteral("-k"), key, program});
        QVERIFY(sign.waitForFinished(30000));
        QCOMPARE(sign.exitCode(), 0);
        const QByteArray signature = readFile(program + QStringLiteral(".sig"));
        QCOMPARE(signature.size(), 64);
        QVERIFY(UpdateSignature::verifyFile(program, signature, publicPem));
        QVERIFY(!UpdateSignature::verifyFile(program, signature, TestCrypto::makeSigningKey().publicPem));
    }

    void signatureKeys()
    {
        const QByteArray builtIn = UpdateSignature::builtInPublicKeyPem();
        QVERIFY(builtIn.startsWith("-----BEGIN PUBLIC KEY-----"));
        QCOMPARE(UpdateSignature::configuredPublicKeyPem(), builtIn);
        const TestCrypto::SigningKey key = TestCrypto::makeSigningKey();
        setSetting(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(key.publicPem));
        QCOMPARE(UpdateSignature::configuredPublicKeyPem(), key.publicPem.trimmed());
        // A key that is no Ed25519 key verifies nothing.
        const QByteArray data("x");
        QVERIFY(!UpdateSignature::verify(data, TestCrypto::sign(key, data), "not a key"));
        QVERIFY(!UpdateSignature::verify(data, TestCrypto::sign(key, data), builtIn));
    }

    void downloadedProgramSignature_data()
    {
        QTest::addColumn<QString>("signatureCase"); // "signed", "changed", "missing", "other key"
        QTest::addColumn<bool>("valid");
        QTest::newRow("signed with the configured key") << "signed" << true;
        QTest::newRow("changed file") << "changed" << false;
        QTest::newRow("missing signature") << "missing" << false;
        QTest::newRow("another key") << "other key" << false;
    }
    void downloadedProgramSignature()
    {
        QFETCH(QString, signatureCase);
        QFETCH(bool, valid);
        const TestCrypto::SigningKey key = TestCrypto::makeSigningKey();
        const TestCrypto::SigningKey other = TestCrypto::makeSigningKey();
        setSetting(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(key.publicPem));
        const QByteArray program = patternBytes(4000);
        const QByteArray signature
            = TestCrypto::sign(signatureCase == QLatin1String("other key") ? other : key, program);
        m_server.setHandler([&](const StandInRequest& request) {
            if (request.query.queryItemValue(QStringLiteral("filename")) == QLatin1String("tuner.exe.sig")
                && signatureCase != QLatin1String("missing"))
                return UpdateServiceStandIn::file(signature);
            return UpdateServiceStandIn::status(404);
        });
        QVERIFY(QDir().mkpath(CCNetworkManager::downloadFolder()));
        const QString path = CCNetworkManager::downloadFolder() + QStringLiteral("tuner.exe");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray written = program;
        if (signatureCase == QLatin1String("changed"))
            written[10] = 'X';
        file.write(written);
        file.close();

        CCNetworkManager client;
        QSignalSpy checked(&client, &CCNetworkManager::signatureChecked);
        client.fetchSignature(path);
        QVERIFY(checked.wait(30000));
        QCOMPARE(checked.at(0).at(0).toString(), path);
        QCOMPARE(checked.at(0).at(1).toBool(), valid);
        QCOMPARE(QFile::exists(path), valid);
    }

    void firmwarePairs_data()
    {
        QTest::addColumn<uint>("model");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("result");
        const int ok = int(FirmwareFileCheck::Result::Accepted);
        const int wrongFile = int(FirmwareFileCheck::Result::WrongFile);
        const int wrongModel = int(FirmwareFileCheck::Result::WrongModel);
        QTest::newRow("kite system image") << 0x8u << "/fw/system_Q57R.img"
                                           << "DSP57RK6" << ok;
        QTest::newRow("kite capital extension") << 0x8u << "/fw/system_Q57R.IMG"
                                                << "DSP57RK6" << wrongFile;
        QTest::newRow("kite folder") << 0x8u << "/x/Kite_Firmware/any.img"
                                     << "Kite    " << ok;
        QTest::newRow("kite folder not img") << 0x8u << "/x/Kite_Firmware/any.bin"
                                             << "Kite    " << wrongFile;
        QTest::newRow("kite tag missing") << 0x8u << "/x/Kite_Firmware/any.img"
                                          << "Kite" << wrongFile;
        QTest::newRow("egret any case") << 0x80u << "/d/egret_firmware_v3.img"
                                        << "Egret   " << ok;
        QTest::newRow("ruff case-sensitive") << 0x40u << "/d/ruff_firmware.img"
                                             << "Ruff    " << wrongFile;
        QTest::newRow("ibis list serves stilt") << 0x4u << "/d/Stilt_Firmware.img"
                                                << "Stilt   " << ok;
        QTest::newRow("stilt bit") << 0x10u << "/d/Ibis_Firmware.img"
                                   << "Ibis    " << ok;
        QTest::newRow("ibis second system tag") << 0x4u << "/d/system_Q13.img"
                                                << "X574K6" << ok;
        QTest::newRow("smew refuses v2 image") << 0x100u << "/d/SmewV2_Firmware.img"
                                               << "Smew  V2" << wrongFile;
        QTest::newRow("smew v2") << 0x1000u << "/d/SmewV2_Firmware.img"
                                 << "SmewV2  " << ok;
        QTest::newRow("hand-chosen model") << 0x8u << "/fw/system_Q57R.img"
                                           << "" << wrongFile;
        QTest::newRow("no model") << 0x0u << "/fw/system_Q57R.img"
                                  << "DSP57RK6" << wrongModel;
        QTest::newRow("lark tag is 579") << 0x2u << "/a/system_Q574.img"
                                         << "579K6" << ok;
        QTest::newRow("wren jz") << 0x1u << "/a/JZ_Wren.img"
                                 << "JZ.Wren" << ok;
        QTest::newRow("puffin") << 0x800u << "/a/Puffin_Firmware.img"
                                << "Puffin" << ok;
        QTest::newRow("first bit wins") << (0x1u | 0x8u) << "/x/Kite_Firmware/a.img"
                                        << "Kite " << wrongFile;
    }
    void firmwarePairs()
    {
        QFETCH(uint, model);
        QFETCH(QString, path);
        QFETCH(QString, device);
        QFETCH(int, result);
        QCOMPARE(int(FirmwareFileCheck::checkPath(model, path, device)), result);
    }

    void firmwareChecksum_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << true;
        QTest::newRow("one other byte") << QByteArray(1, '\x01') << false;
        QTest::newRow("wraps modulo 256") << QByteArray::fromHex("ffff02fe") << false;
        QTest::newRow("wrapped sum") << QByteArray::fromHex("ff02"
                                                            "01")
                                     << true;
        QByteArray big = patternBytes(200000);
        unsigned char sum = 0;
        for (char c : qAsConst(big))
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
        QTest::newRow("larger than a block") << big + QByteArray(1, static_cast<char>(sum)) << true;
        QTest::newRow("larger, wrong") << big + QByteArray(1, static_cast<char>(sum + 1)) << false;
    }
    void firmwareChecksum()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, ok);
        QCOMPARE(FirmwareFileCheck::checksumOk(image), ok);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kite_Firmware.img"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();
        QCOMPARE(FirmwareFileCheck::check(0x8, path, QStringLiteral("Kite    ")),
            ok ? FirmwareFileCheck::Result::Accepted : FirmwareFileCheck::Result::WrongChecksum);
        QCOMPARE(FirmwareFileCheck::check(
                     0x8, dir.filePath(QStringLiteral("Kite_Firmware_gone.img")), QStringLiteral("Kite    ")),
            FirmwareFileCheck::Result::CannotOpen);
    }

    // An image larger than the boot loader takes is the wrong file, whatever its sum; the file is
    // not read (a sparse file of zeros has the right sum).
    void firmwareSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("the largest the boot loader takes") << FirmwareImage::kLargestImage << true;
        QTest::newRow("one byte more") << FirmwareImage::kLargestImage + 1 << false;
        QTest::newRow("100 MB") << qint64(100) * 1024 * 1024 << false;
    }
    void firmwareSize()
    {
        QFETCH(qint64, size);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kite_Firmware.img"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
        file.close();
        QCOMPARE(FirmwareFileCheck::check(0x8, path, QStringLiteral("Kite    ")),
            fits ? FirmwareFileCheck::Result::Accepted : FirmwareFileCheck::Result::WrongFile);
        const FirmwareImage image = FirmwareImage::load(path);
        QCOMPARE(image.check(), fits ? FirmwareImage::Check::Ok : FirmwareImage::Check::TooLarge);
        QCOMPARE(qint64(image.size()), fits ? size : 0);
        if (fits)
            QCOMPARE(image.blockCount(), LoaderFrame::acceptedBlock - 1);
    }

    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << "V4.2.5"
                               << "V4.2.5" << 0;
        QTest::newRow("older") << "V4.2.4"
                               << "V4.2.5" << -1;
        QTest::newRow("two digits") << "V4.2.10"
                                    << "V4.2.9" << 1;
        QTest::newRow("missing part") << "V4.2"
                                      << "V4.2.0" << 0;
        QTest::newRow("major") << "V10.0.0"
                               << "V9.9.9" << 1;
        QTest::newRow("suffix ignored") << "V1.2.1-251203"
                                        << "V1.2.1-251204" << 0;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(VersionCompare::compare(a, b), order);
        QCOMPARE(VersionCompare::compare(b, a), -order);
    }

    void firmwareOlderThan_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("older");
        QTest::newRow("minus marker old") << "DSP-V4.2.4" << true;
        QTest::newRow("minus marker same") << "DSP-V4.2.5" << false;
        QTest::newRow("underscore newer") << "DSP_V4.3.0" << false;
        QTest::newRow("two-digit part") << "DSP-V4.2.10" << false;
        QTest::newRow("no marker") << "V4.2.4xx" << true;
        QTest::newRow("no number") << "DSPVX" << true;
        QTest::newRow("board digits before marker") << "K57R-V4.2.6" << false;
    }
    void firmwareOlderThan()
    {
        QFETCH(QString, device);
        QFETCH(bool, older);
        QCOMPARE(VersionCompare::firmwareOlderThan(device, QStringLiteral("V4.2.5")), older);
    }

private:
    UpdateServiceStandIn m_server;
};

QTEST_MAIN(TestPresetsNetwork)
#include "tst_presets_network.moc"
