// The update query of the shared window (which device word and version it sends) and what it tells
// the installer when a downloaded program is not taken, against a local stand-in of the update service.

#include "DialogTexts.h"
#include "MessageCatcher.h"
#include "RowWatchdog.h"
#include "UpdateServiceStandIn.h"
#include "WidgetTestSupport.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/common/ProgramReplacement.h"
#include "models/kite/KiteWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCNetworkManager.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/LatestVersions.h"
#include "shell/CCMessageBox.h"
#include "shell/CCProgressPopups.h"
#include "tests/support/LogCapture.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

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

QString unverifiedText()
{
    return QStringLiteral("下载的程序无法验证，已被删除，当前程序保持不变。");
}

QString failedText()
{
    return QStringLiteral("下载失败或中断，当前程序和设备固件保持不变。");
}

QByteArray programBytes()
{
    QByteArray program(256 * 1024, '\0');
    for (int i = 0; i < program.size(); ++i)
        program[i] = char(i * 7 + i / 251);
    return program;
}

QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

int downloadsOf(const QList<StandInRequest>& requests, const QString& name)
{
    int n = 0;
    for (const StandInRequest& r : requests)
        n += r.path == QLatin1String("/download_file") && r.query.queryItemValue(QStringLiteral("filename")) == name;
    return n;
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

} // namespace

class TestUpgradeQuery : public RowLimitedTest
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

    // The service offers the program name and serves program by that name, in writes pieces
    // delayMs apart; a firmware query finds no offer.
    void serveProgram(const QString& name, const QByteArray& program, int writes, int delayMs)
    {
        service->setHandler([=](const StandInRequest& r) {
            const QString type = r.query.queryItemValue(QStringLiteral("type"));
            if (r.path == QLatin1String("/fetch_upgrade"))
                return type == QLatin1String("sw") ? UpdateServiceStandIn::offer(type, name, md5Of(program))
                                                   : UpdateServiceStandIn::noOffer(type);
            if (r.query.queryItemValue(QStringLiteral("filename")) == name)
                return UpdateServiceStandIn::file(program, writes, delayMs);
            return UpdateServiceStandIn::status(404);
        });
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

    // A downloaded program that is not taken: the installer is told why, nothing of it is kept and
    // the running program stays where it is.
    void programNotTaken_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        const QString unverified = unverifiedText();
        const QString failed = failedText();
        QTest::newRow("signed with another key") << "other key" << unverified;
        QTest::newRow("no signature") << "no signature" << unverified;
        QTest::newRow("service error") << "error" << failed;
        QTest::newRow("cut short") << "cut" << failed;
        QTest::newRow("altered on the way") << "altered" << failed;
        QTest::newRow("neither program nor image") << "other kind" << failed;
    }
    void programNotTaken()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        const QString name = fault == QLatin1String("other kind") ? QStringLiteral("tuner_9.9.0.zip")
                                                                  : QStringLiteral("tuner_9.9.0.exe");
        const QByteArray program = programBytes();
        const QString md5 = md5Of(program);
        const TestCrypto::SigningKey stranger = TestCrypto::makeSigningKey();
        service->setHandler([&](const StandInRequest& r) {
            const QString type = r.query.queryItemValue(QStringLiteral("type"));
            if (r.path == QLatin1String("/fetch_upgrade"))
                return type == QLatin1String("sw") ? UpdateServiceStandIn::offer(type, name, md5)
                                                   : UpdateServiceStandIn::noOffer(type);
            const QString file = r.query.queryItemValue(QStringLiteral("filename"));
            if (file == name) {
                if (fault == QLatin1String("error"))
                    return UpdateServiceStandIn::status(500);
                QByteArray sent = program;
                if (fault == QLatin1String("altered"))
                    sent[1000] = char(sent[1000] ^ 0x20);
                StandInReply reply = UpdateServiceStandIn::file(sent, 8, 5);
                if (fault == QLatin1String("cut"))
                    reply.cutAfter = program.size() / 2;
                return reply;
            }
            if (file == name + QStringLiteral(".sig") && fault == QLatin1String("other key"))
                return UpdateServiceStandIn::file(TestCrypto::sign(stranger, program));
            return UpdateServiceStandIn::status(404);
        });
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray runningDigest = fileDigest(running);
        QVERIFY(!runningDigest.isEmpty());
        const QString oldFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/old");
        QVERIFY(!QDir(oldFolder).exists());

        LatestSoftwareVersion().clear();
        w->sendUpgradeQuery(QStringLiteral("sw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), name, 20000);

        QString shown;
        WidgetTest::whenModal<CCMessageBox>(
            [&shown](CCMessageBox* box) {
                shown = box->textLabel()->text();
                box->okButton()->click();
            },
            30000);
        w->onStartNetUpdate(0);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        QCOMPARE(shown, message);
        QVERIFY(!w->networkManager()->isDownloading());
        // A refused program is removed; of a failed download at most the piece that arrived is left.
        const QString landed = CCNetworkManager::downloadFolder() + name;
        QVERIFY(!QFile::exists(landed) || QFileInfo(landed).size() < program.size());
        if (message == unverifiedText())
            QVERIFY(!QFile::exists(landed));
        QCOMPARE(fileDigest(running), runningDigest);
        QVERIFY(!QDir(oldFolder).exists());
        // No popup is left behind (the download's progress would otherwise stay open).
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        service->setHandler({});
    }

    // A download that fills its disk is told as such, and what did fit is removed at once rather
    // than left taking the room until the next start. A small file system of its own over the
    // download folder is full after 64 KB of the 256 KB program.
    void downloadFillsDisk()
    {
        const QString tmp = QDir::cleanPath(CCNetworkManager::downloadFolder());
        QVERIFY(QDir().mkpath(tmp));
        if (QProcess::execute(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
                    QStringLiteral("tmpfs"), tmp})
            != 0)
            QSKIP("mounting a small file system needs root");
        auto unmount = qScopeGuard([&] {
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), tmp});
            service->setHandler({});
        });
        const QString name = QStringLiteral("tuner_9.9.1.exe");
        const QByteArray program = programBytes();
        serveProgram(name, program, 8, 5);
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray runningDigest = fileDigest(running);
        LatestSoftwareVersion().clear();
        w->sendUpgradeQuery(QStringLiteral("sw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), name, 20000);

        QString shown;
        QStringList left {QStringLiteral("not looked at")};
        WidgetTest::whenModal<CCMessageBox>(
            [&](CCMessageBox* box) {
                shown = box->message();
                left = QDir(tmp).entryList(QDir::Files | QDir::Hidden);
                box->okButton()->click();
            },
            30000);
        w->onStartNetUpdate(0);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        QCOMPARE(shown,
            QStringLiteral("下载的文件无法保存：文件夹 %1 所在的磁盘已满。当前程序和设备固件保持不变。")
                .arg(QDir::toNativeSeparators(tmp)));
        // Gone by the time the installer reads why.
        QCOMPARE(left, QStringList());
        QVERIFY(!w->networkManager()->isDownloading());
        QCOMPARE(fileDigest(running), runningDigest);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    }

    // A download refused before anything is asked for: the installer hears it as a failed download,
    // nothing reaches the service and the running program stays.
    void downloadRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("offered");
        QTest::newRow("no service address") << "no service"
                                            << "tuner_9.9.0.exe";
        QTest::newRow("file name refused") << "name"
                                           << "firmware/";
        // A file where the folder goes stops root too, where a read-only folder would not. The
        // installer learns which folder (a read-only one, with the real program, in tests/startup).
        QTest::newRow("download folder cannot be made") << "folder"
                                                        << "tuner_9.9.0.exe";
    }
    void downloadRefused()
    {
        QFETCH(QString, fault);
        QFETCH(QString, offered);
        service->setHandler([&](const StandInRequest& r) {
            const QString type = r.query.queryItemValue(QStringLiteral("type"));
            if (r.path == QLatin1String("/fetch_upgrade"))
                return type == QLatin1String("sw") ? UpdateServiceStandIn::offer(type, offered, md5Of(programBytes()))
                                                   : UpdateServiceStandIn::noOffer(type);
            return UpdateServiceStandIn::file(programBytes());
        });
        LatestSoftwareVersion().clear();
        w->sendUpgradeQuery(QStringLiteral("sw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), offered, 20000);

        QSettings settings(AppSettings::organization(), AppSettings::application());
        const QVariant base = settings.value(QStringLiteral("UpdateServiceBaseUrl"));
        const QString tmp = QDir::cleanPath(CCNetworkManager::downloadFolder());
        auto restore = qScopeGuard([&] {
            settings.setValue(QStringLiteral("UpdateServiceBaseUrl"), base);
            QFile::remove(tmp);
            service->setHandler({});
        });
        if (fault == QLatin1String("no service")) {
            settings.remove(QStringLiteral("UpdateServiceBaseUrl"));
        } else if (fault == QLatin1String("folder")) {
            QDir(tmp).removeRecursively();
            QFile file(tmp);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray runningDigest = fileDigest(running);
        const int before = service->requests().size();

        const QString told = fault == QLatin1String("folder")
            ? QStringLiteral("下载的文件无法保存：文件夹 %1 不可写入。当前程序和设备固件保持不变。")
                  .arg(QDir::toNativeSeparators(tmp))
            : failedText();
        MessageCatcher catcher;
        w->onStartNetUpdate(0);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.text, told, 10000);
        QTest::qWait(50);
        QCOMPARE(service->requests().size(), before);
        QVERIFY(!w->networkManager()->isDownloading());
        QCOMPARE(fileDigest(running), runningDigest);
        QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/old")).exists());
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    }

    // A folder the update cannot write is named, in every language, whole in its box: the download's
    // folder, and the program's "old" that would take the running program. A file where the folder
    // goes stops root too (a read-only folder, with the real program, in tests/startup).
    void updateFolderNamed_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("fault");
        for (const QString& lang : DialogTexts::languages())
            for (const char* fault : {"download", "program"})
                QTest::newRow(qPrintable(lang + QLatin1Char(' ') + QLatin1String(fault))) << lang << fault;
    }
    void updateFolderNamed()
    {
        QFETCH(QString, lang);
        QFETCH(QString, fault);
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        const QString appDir = QCoreApplication::applicationDirPath();
        const bool download = fault == QLatin1String("download");
        const QString blocked
            = download ? QDir::cleanPath(CCNetworkManager::downloadFolder()) : appDir + QStringLiteral("/old");
        QDir(blocked).removeRecursively();
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        auto restore = qScopeGuard([&blocked] { QFile::remove(blocked); });
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray runningDigest = fileDigest(running);

        QString text;
        QStringList faults;
        WidgetTest::whenModal<CCMessageBox>([&](CCMessageBox* box) {
            QTest::qWait(20);
            text = box->message();
            faults = DialogTexts::faultsOf(fault, box);
            box->reject();
        });
        if (download)
            w->onDownloadFailed(CCNetworkManager::downloadFolder() + QStringLiteral("tuner_9.9.0.exe"));
        else
            w->onSignatureChecked(appDir + QStringLiteral("/tuner_9.9.0.exe"), true);
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 5000);
        QVERIFY2(text.contains(QDir::toNativeSeparators(blocked)), qPrintable(text));
        // Translated whole: no Chinese left outside the Chinese texts.
        if (lang != QLatin1String("cn"))
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"))), qPrintable(text));
        DIALOG_TEXTS_VERIFY(lang, faults);
        QCOMPARE(fileDigest(running), runningDigest);
        QVERIFY(QFileInfo(blocked).isFile());
    }

    // Replacing and putting back, over and over, while another thread looks: the program's folder
    // never stands without it (a removal followed by a rename leaves it so for a moment, and a power
    // cut then leaves no program to start).
    void programPlaceNeverEmpty_data()
    {
        QTest::addColumn<int>("naming");
        QTest::newRow("downloaded name") << int(ProgramReplacement::Naming::Downloaded);
        QTest::newRow("running name") << int(ProgramReplacement::Naming::Running);
    }
    void programPlaceNeverEmpty()
    {
        QFETCH(int, naming);
        QTemporaryDir dir;
        const QString app = dir.path();
        const QString running = app + QStringLiteral("/dsp-tuner");
        const QString download = app + QStringLiteral("/tmp/dsp-tuner-V1.3.0.exe");
        const QString other = app + QStringLiteral("/dsp-tuner-V1.3.0.exe");
        QVERIFY(QDir(app).mkpath(QStringLiteral("tmp")));
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(running, "old"));

        std::atomic<bool> done {false};
        std::atomic<int> looks {0};
        std::atomic<int> empty {0};
        // One listing of the small folder is one look (a single read of it, which no rename in it
        // splits); two lookups, one per name, could fall on both sides of a move.
        const QStringList names {QFileInfo(running).fileName(), QFileInfo(other).fileName()};
        std::thread watcher([&] {
            const QDir folder(app);
            while (!done) {
                const QStringList there = folder.entryList(QDir::Files);
                if (!there.contains(names[0]) && !there.contains(names[1]))
                    ++empty;
                ++looks;
            }
        });
        auto join = qScopeGuard([&] {
            done = true;
            watcher.join();
        });
        for (int i = 0; i < 300; ++i) {
            QVERIFY(write(download, "new"));
            const QString placed
                = ProgramReplacement::replace(download, running, app, ProgramReplacement::Naming(naming));
            QVERIFY(!placed.isEmpty());
            QCOMPARE(ProgramReplacement::putBack(placed, running, app), running);
        }
        join.dismiss();
        done = true;
        watcher.join();
        QVERIFY(looks > 1000);
        QCOMPARE(empty.load(), 0);
        QFile back(running);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(other));
    }

    // A click while a download runs leaves it alone: nothing more is asked for, no message ends its
    // popup, and the download ends with its own outcome (here a program without a signature).
    void clickWhileDownloading()
    {
        const QString name = QStringLiteral("tuner_9.9.1.exe");
        const QByteArray program = programBytes();
        serveProgram(name, program, 16, 30);
        auto restore = qScopeGuard([this] { service->setHandler({}); });
        LatestSoftwareVersion().clear();
        w->sendUpgradeQuery(QStringLiteral("sw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), name, 20000);

        QSignalSpy failed(w->networkManager(), &CCNetworkManager::downloadFailed);
        QSignalSpy done(w->networkManager(), &CCNetworkManager::downloadFinished);
        bool clickedWhileRunning = false;
        WidgetTest::whenModal<CCDownLoading>(
            [&](CCDownLoading*) {
                const bool running = w->networkManager()->isDownloading();
                w->onStartNetUpdate(0);
                clickedWhileRunning = running && w->networkManager()->isDownloading();
            },
            30000);
        const int before = service->requests().size();
        MessageCatcher catcher;
        w->onStartNetUpdate(0);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.text, unverifiedText(), 30000);
        QVERIFY(clickedWhileRunning);
        QCOMPARE(done.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(downloadsOf(service->requests().mid(before), name), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
    }

    // Cancel on the download popup at 60 %: the download ends there, nothing of it is kept or used,
    // the popup does not come back, and the installer is told that the download was cancelled.
    void cancelledProgramDownloadChangesNothing()
    {
        const QString name = QStringLiteral("tuner_9.9.3.exe");
        const QByteArray program = programBytes();
        serveProgram(name, program, 40, 40);
        auto restore = qScopeGuard([this] { service->setHandler({}); });
        LatestSoftwareVersion().clear();
        w->sendUpgradeQuery(QStringLiteral("sw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestSoftwareVersion(), name, 20000);
        const QString running = QCoreApplication::applicationFilePath();
        const QByteArray runningDigest = fileDigest(running);

        // The installer presses Cancel once the popup shows 60 %.
        int popupsShown = 0;
        bool cancelled = false;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<CCDownLoading*>(QApplication::activeModalWidget());
            if (!popup || cancelled)
                return;
            if (popup->progressBar()->value() >= 60) {
                cancelled = true;
                popup->cancelButton()->click();
            }
        });
        presser.start(5);
        QSignalSpy done(w->networkManager(), &CCNetworkManager::downloadFinished);
        QSignalSpy failed(w->networkManager(), &CCNetworkManager::downloadFailed);
        const int before = service->requests().size();
        QString shown;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (qobject_cast<CCDownLoading*>(QApplication::activeModalWidget()) && cancelled)
                ++popupsShown;
            if (auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->textLabel()->text();
                box->close();
            }
        });
        watcher.start(5);
        w->onStartNetUpdate(0);
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 30000);
        QCOMPARE(shown, QStringLiteral("下载已取消，当前程序和设备固件保持不变。"));
        QVERIFY(cancelled);
        QVERIFY(!w->networkManager()->isDownloading());
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        // Reports that were on their way when it was pressed (the message box let them in) bring no
        // popup back.
        QCOMPARE(popupsShown, 0);
        QCOMPARE(done.count(), 0);
        QCOMPARE(failed.count(), 0);
        QVERIFY(!QFile::exists(CCNetworkManager::downloadFolder() + name));
        QCOMPARE(fileDigest(running), runningDigest);
        QVERIFY(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/old")).exists());
        // Nothing more was asked for: no signature of a program that is not used.
        const QList<StandInRequest> asked = service->requests().mid(before);
        QCOMPARE(downloadsOf(asked, name), 1);
        QCOMPARE(downloadsOf(asked, name + QStringLiteral(".sig")), 0);
    }

    // A service that takes the recovery code and never answers: the box shows that it waits, and the
    // installer is told within the time-out; the box then waits no more.
    void codeCheckNeverAnswered()
    {
        HttpClient::setTransferTimeoutMs(400);
        service->setHandler([](const StandInRequest&) { return UpdateServiceStandIn::silence(); });
        auto restore = qScopeGuard([this] {
            service->setHandler({});
            HttpClient::setTransferTimeoutMs(0);
        });
        CCPwdForgetInputBox box;
        connect(&box, &CCPwdForgetInputBox::checkPwdValid, w.get(), &ModelWindow::onCheckPwdValid);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int before = service->requests().size();
        box.pwdEdit()->setText(QStringLiteral("123456"));
        MessageCatcher catcher;
        box.removeButton()->click();
        QVERIFY(box.isWaiting());
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("正在验证超级密码，请稍候……"));
        QTRY_COMPARE_WITH_TIMEOUT(catcher.text, QStringLiteral("超级密码未能验证，请检查网络后重试。"),
            HttpClient::kDefaultTransferTimeoutMs / 2);
        QCOMPARE(service->requests().size(), before + 1);
        QVERIFY(!box.isWaiting());
        QVERIFY(box.removeButton()->isEnabled());
    }

    // A recovery code the service does not answer: the installer is told, and no answer goes down to
    // the box that waits on it.
    void codeCheckWithoutAnswer()
    {
        service->setHandler([](const StandInRequest&) { return UpdateServiceStandIn::status(500); });
        auto restore = qScopeGuard([this] { service->setHandler({}); });
        QSignalSpy answer(w.get(), &CCFrameless::passwordValid);
        const int before = service->requests().size();
        MessageCatcher catcher;
        w->onCheckPwdValid(QStringLiteral("123456"));
        QTRY_COMPARE_WITH_TIMEOUT(catcher.text, QStringLiteral("超级密码未能验证，请检查网络后重试。"), 30000);
        QCOMPARE(service->requests().size(), before + 1);
        QCOMPARE(answer.count(), 0);
    }
};

QTEST_MAIN(TestUpgradeQuery)
#include "tst_upgradequery.moc"
