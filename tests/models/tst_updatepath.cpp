// The update path on its own, with a window that only records what it is asked: the download's
// popup (one popup for every report, and only the installer's Cancel asks for the download to be
// cancelled), and what becomes of a file nobody may use.

#include "ModelsTestSupport.h"
#include "WidgetTestSupport.h"
#include "models/common/UpdatePath.h"
#include "presets/CCNetworkManager.h"
#include "shell/CCMessageBox.h"
#include "shell/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

using WidgetTest::whenModal;

namespace {

// The window's side of the path: it hands over a real network manager and keeps count of the rest.
struct RecordingHost : UpdatePath::Host
{
    CCNetworkManager* manager = nullptr;
    QStringList asked; // "imageChosen <file>", "enterBootLoader <file>", "closeWindow", "windowClose", ...
    QString where(const char* slot) const override { return QStringLiteral("TestWindow::") + QLatin1String(slot); }
    CCNetworkManager* network() const override { return manager; }
    DSPCommunicator* protocol() const override { return nullptr; }
    void rewriteUpgradeIdentity(QString&, QString&) const override { }
    QWidget* panelParent() override { return nullptr; }
    void showUpgradeTips() override { asked << QStringLiteral("showUpgradeTips"); }
    int upgradePauseMs() const override { return 0; }
    void imageChosen(const QString& fileName) override { asked << QStringLiteral("imageChosen ") + fileName; }
    void endSoloBeforeFlash() override { asked << QStringLiteral("endSoloBeforeFlash"); }
    void enterBootLoader(const QString& fileName) override { asked << QStringLiteral("enterBootLoader ") + fileName; }
    void stopPolling() override { asked << QStringLiteral("stopPolling"); }
    void stopWorker() override { asked << QStringLiteral("stopWorker"); }
    void linkGone() override { asked << QStringLiteral("linkGone"); }
    void closeWindow() override { asked << QStringLiteral("closeWindow"); }
    void windowClose() override { asked << QStringLiteral("windowClose"); }
};

// A path with its recording host, whose network manager it outlives.
struct PathFixture
{
    CCNetworkManager network;
    RecordingHost* host = nullptr;
    std::unique_ptr<UpdatePath> path;
    PathFixture()
    {
        auto h = std::make_unique<RecordingHost>();
        h->manager = &network;
        host = h.get();
        path = std::make_unique<UpdatePath>(std::move(h));
    }
};

// The firmware has been flashed and the program of "Update all" arrived: the window has no link.
void flashedThenProgramArrived(UpdateState& s)
{
    s.downloadStarts(true);
    s.fileArrived();
    QVERIFY(s.imageTaken());
    QVERIFY(s.flashStarts());
    QVERIFY(s.flashEnded(true));
    s.downloadStarts(false);
    s.fileArrived();
    QVERIFY(s.linkGone());
}

// Runs step inside the program's own event loop, as the program would; gives the code the loop
// ends with, 1 when step did not end it. Nothing of it outlives the call.
int loopEndAfter(const std::function<void()>& step)
{
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        step();
        QTimer::singleShot(0, &scope, [] { QCoreApplication::exit(1); });
    });
    return QCoreApplication::exec();
}

// The text of every message box shown while the catcher lives, each closed.
struct Told
{
    QStringList texts;
    QTimer timer;
    Told()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->message();
                box->close();
            }
        });
        timer.start(5);
    }
};

} // namespace

class TestUpdatePath : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { WidgetTest::dropModalWaiters(); }

    void oneProgressPopup()
    {
        PathFixture f;
        UpdatePath& path = *f.path;
        QVERIFY(!path.downloadPopup());
        path.clearDownloadProgress(); // none yet: nothing made
        QVERIFY(!path.downloadPopup());
        path.showDownloadProgress(30, QStringLiteral("1.0MB/s"));
        QPointer<CCDownLoading> popup = path.downloadPopup();
        QVERIFY(popup);
        QCOMPARE(popup->progressBar()->value(), 30);
        path.showDownloadProgress(60, QStringLiteral("2.0MB/s"));
        QCOMPARE(path.downloadPopup(), popup.data());
        QCOMPARE(popup->progressBar()->value(), 60);
        path.dropDownloadProgress();
        QCOMPARE(popup->progressBar()->value(), 0);
        delete popup.data();
    }

    // Who ends the popup: the installer (rejected while it runs) asks for a cancel; the
    // download's own end, either way, asks for nothing.
    void whoEndsThePopup_data()
    {
        QTest::addColumn<int>("end"); // 0 the installer's Cancel, 1 the file arrived, 2 it failed
        QTest::addColumn<bool>("cancelAsked");
        QTest::newRow("installer cancels") << 0 << true;
        QTest::newRow("file arrives") << 1 << false;
        QTest::newRow("download fails") << 2 << false;
    }
    void whoEndsThePopup()
    {
        QFETCH(int, end);
        QFETCH(bool, cancelAsked);
        PathFixture f;
        UpdatePath& path = *f.path;
        QSignalSpy cancel(&path, &UpdatePath::cancelAsked);
        bool shown = false;
        whenModal<CCDownLoading>([&](CCDownLoading* popup) {
            shown = true;
            if (end == 0)
                popup->reject();
            else
                path.endDownloadPopup(end == 1);
        });
        path.runDownloadPopup();
        QVERIFY(shown);
        QCOMPARE(cancel.count(), cancelAsked ? 1 : 0);
        QVERIFY(path.downloadPopup()->isHidden());
        // Ending a popup no longer shown changes nothing.
        path.endDownloadPopup(false);
        QCOMPARE(cancel.count(), cancelAsked ? 1 : 0);
        delete path.downloadPopup();
    }

    // A program whose signature does not verify is never installed: the installer is told why,
    // the window is not closed for a new program, and only after a flash does the program start
    // again (as after every firmware upgrade).
    void refusedSignatureInstallsNothing_data()
    {
        QTest::addColumn<bool>("afterFlash");
        QTest::newRow("program alone") << false;
        QTest::newRow("program after the flash of Update all") << true;
    }
    void refusedSignatureInstallsNothing()
    {
        QFETCH(bool, afterFlash);
        PathFixture f;
        if (afterFlash)
            flashedThenProgramArrived(f.path->state());
        const UpdateState::Step before = f.path->state().step();
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("dsp-tuner-V9.9.0.exe"));
        const QString oldFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/old");
        const bool oldBefore = QDir(oldFolder).exists();
        Told told;
        const int end = loopEndAfter([&] { f.path->onSignatureChecked(program, false); });
        QCOMPARE(told.texts, QStringList {QStringLiteral("下载的程序无法验证，已被删除，当前程序保持不变。")});
        QVERIFY(!f.host->asked.contains(QStringLiteral("closeWindow")));
        QCOMPARE(QDir(oldFolder).exists(), oldBefore);
        if (afterFlash) {
            QCOMPARE(end, EXIT_CODE_RESTART);
            QCOMPARE(f.host->asked, QStringList {QStringLiteral("windowClose")});
            QCOMPARE(f.path->state().step(), UpdateState::Step::Restarting);
        } else {
            QCOMPARE(end, 1);
            QVERIFY(f.host->asked.isEmpty());
            QCOMPARE(f.path->state().step(), before);
        }
    }

    // A download the installer cancelled is never used, even when its file arrives whole just
    // after the Cancel: an image is not flashed, a program's signature is not asked for, the file
    // goes, and its late failure tells nothing more.
    void cancelledDownloadIsNeverUsed_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("forAll");
        QTest::newRow("image") << QStringLiteral("kite_Firmware_V4.9.0.img") << false;
        QTest::newRow("image of Update all") << QStringLiteral("kite_Firmware_V4.9.0.img") << true;
        QTest::newRow("program") << QStringLiteral("dsp-tuner-V9.9.0.exe") << false;
    }
    void cancelledDownloadIsNeverUsed()
    {
        QFETCH(QString, file);
        QFETCH(bool, forAll);
        PathFixture f;
        f.path->state().downloadStarts(forAll);
        Told told;
        f.path->cancelDownload();
        QCOMPARE(told.texts, QStringList {QStringLiteral("下载已取消，当前程序和设备固件保持不变。")});
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QFile arrived(path);
        QVERIFY(arrived.open(QIODevice::WriteOnly));
        arrived.write("whole");
        arrived.close();
        // Without a service a signature asked for is reported refused, queued.
        QSignalSpy signature(&f.network, &CCNetworkManager::signatureChecked);
        f.path->onDownloadFinished(path);
        f.path->onDownloadFailed(path);
        QTest::qWait(50); // a box that came up would be caught by now
        QVERIFY(!QFile::exists(path));
        QCOMPARE(signature.count(), 0);
        QCOMPARE(told.texts.size(), 1);
        QVERIFY2(f.host->asked.isEmpty(), qPrintable(f.host->asked.join(QStringLiteral(", "))));
        QVERIFY(!f.path->state().downloading());
        QVERIFY(!f.path->state().programFollowsFlash());
    }

    // The path speaks for its window: what it tells the installer keeps the window's translations.
    void toldInTheWindowsWords_data()
    {
        QTest::addColumn<bool>("flash"); // an image refused, else a download cancelled
        QTest::addColumn<QString>("english");
        QTest::newRow("download cancelled")
            << false
            << QStringLiteral(
                   "The download was cancelled. The running program and the unit's firmware are kept unchanged.");
        QTest::newRow("image refused") << true << QStringLiteral("Firmware file error, can't upgrade!");
    }
    void toldInTheWindowsWords()
    {
        QFETCH(bool, flash);
        QFETCH(QString, english);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&translator);
        const auto remove = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        PathFixture f;
        Told told;
        if (flash) {
            QTemporaryDir dir;
            f.path->onUpdateFire(dir.filePath(QStringLiteral("kite_Firmware_V4.9.0.img"))); // no such file
        } else {
            f.path->state().downloadStarts(false);
            f.path->cancelDownload();
        }
        QCOMPARE(told.texts, QStringList {english});
        QVERIFY(f.host->asked.isEmpty());
    }
};

MODELS_TEST(TestUpdatePath);
#include "tst_updatepath.moc"
