// The transfers' progress on its own: each kind counts its own steps, 100 % is the end's alone,
// and a transfer given up starts every count again.

#include "ModelsTestSupport.h"
#include "device/DSPCommunicator.h"
#include "models/common/TransferProgress.h"
#include "models/kite/KiteProfile.h"

#include <QPointer>
#include <QtTest>
#include <algorithm>

class TestTransferProgress : public QObject
{
    Q_OBJECT
private slots:
    void stepsOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("opening read") << int(TransferProgress::Kind::InitialRead);
        QTest::newRow("presets read") << int(TransferProgress::Kind::PresetsRead);
        QTest::newRow("presets write") << int(TransferProgress::Kind::PresetsWrite);
        QTest::newRow("preset write") << int(TransferProgress::Kind::PresetWrite);
    }
    void stepsOfEachKind()
    {
        QFETCH(int, kind);
        const auto k = TransferProgress::Kind(kind);
        const ModelProfile& p = kiteProfile();
        DSPCommunicator dsp(p.outputs, p.inputs);
        TransferProgress progress(p, &dsp);
        const auto totalOf = [&](TransferProgress::Kind of) {
            return of == TransferProgress::Kind::InitialRead ? dsp.openingReadSteps()
                : of == TransferProgress::Kind::PresetsRead  ? p.presetsReadSteps()
                : of == TransferProgress::Kind::PresetsWrite ? p.presetsWriteSteps()
                                                             : p.presetWriteSteps();
        };
        const int total = totalOf(k);
        QVERIFY(total > 2);
        // Another kind's steps leave this one's count alone, and this one's leave the other's.
        const auto other = TransferProgress::Kind((kind + 1) % 4);
        progress.step(other, false);
        QCOMPARE(progress.step(k, false), 100 / total);
        QCOMPARE(progress.step(other, false), std::min(2 * 100 / totalOf(other), 99));
        // More steps than the transfer has stay short of the end.
        for (int i = 0; i < total + 3; ++i)
            QVERIFY(progress.step(k, false) <= 99);
        QCOMPARE(progress.step(k, false), 99);
        QCOMPARE(progress.step(k, true), 100);
        // The end starts the count again.
        QCOMPARE(progress.step(k, false), 100 / total);
        // So does a transfer given up, for every kind, and it shows no progress.
        progress.setProgress(40);
        progress.abandon();
        QCOMPARE(progress.progress(), 0);
        QCOMPARE(progress.step(k, false), 100 / total);
    }

    // A recall's popup starts the opening read's count and shows the start; closing it ends it.
    void recallPopup()
    {
        const ModelProfile& p = kiteProfile();
        DSPCommunicator dsp(p.outputs, p.inputs);
        TransferProgress progress(p, &dsp);
        progress.step(TransferProgress::Kind::InitialRead, false);
        progress.step(TransferProgress::Kind::InitialRead, false);
        QPointer<CCUsbLoading> popup = progress.openPopup();
        QCOMPARE(progress.popup(), popup.data());
        QCOMPARE(progress.progress(), 1);
        QCOMPARE(progress.step(TransferProgress::Kind::InitialRead, false), 100 / dsp.openingReadSteps());
        popup->show();
        progress.closePopup();
        QTRY_VERIFY(popup.isNull());
        QVERIFY(!progress.popup());
        progress.closePopup(); // none open: nothing to do
    }
};

MODELS_TEST(TestTransferProgress);
#include "tst_transferprogress.moc"
