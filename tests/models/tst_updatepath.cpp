// The update path's download popup on its own: one popup for every report, and only the
// installer's Cancel asks for the download to be cancelled.

#include "ModelsTestSupport.h"
#include "WidgetTestSupport.h"
#include "models/common/UpdatePath.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>

using WidgetTest::whenModal;

class TestUpdatePath : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { WidgetTest::dropModalWaiters(); }

    void oneProgressPopup()
    {
        UpdatePath path;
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
        UpdatePath path;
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
};

MODELS_TEST(TestUpdatePath);
#include "tst_updatepath.moc"
