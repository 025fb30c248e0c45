/*
 * Checks the solo holder with a 1000 ms blink interval: a change of the mask is told once together
 * with the mask before it, the process-wide SoloMask follows, and the blink timer runs while a bit
 * is set. The steps are driven by direct calls of blinkStep(), so no test waits for the timer.
 */
#include "ModelsTestSupport.h"
#include "controls/ChannelTables.h"
#include "models/common/SoloState.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The window's one holder of the solo: its changes, its blink and the process-wide word it writes.
class TestSoloState : public QObject
{
    Q_OBJECT
private slots:
    void changesAreToldOnceWithWhatWas()
    {
        SoloState solo(1000);
        QVector<QPair<uint32_t, uint32_t>> told;
        connect(&solo, &SoloState::changed, this, [&told](uint32_t mask, uint32_t was) { told.append({mask, was}); });
        solo.setMask(0x4);
        // The same mask again must tell nothing: four calls leave three entries in told.
        solo.setMask(0x4);
        solo.setMask(0x6);
        QCOMPARE(SoloMask, 0x6u);
        solo.setMask(0);
        const QVector<QPair<uint32_t, uint32_t>> want = {{0x4u, 0u}, {0x6u, 0x4u}, {0u, 0x6u}};
        QCOMPARE(told, want);
        QCOMPARE(SoloMask, 0u);
    }

    void blinkRunsWhileAnOutputIsInSolo()
    {
        SoloState solo(1000);
        QSignalSpy blink(&solo, &SoloState::blink);
        QVERIFY(!solo.blinkTimer()->isActive());
        QCOMPARE(solo.blinkTimer()->interval(), 1000);
        solo.setMask(0x1);
        QVERIFY(solo.blinkTimer()->isActive());
        QCOMPARE(SoloMask, 0x1u);
        QVERIFY(solo.contains(0));
        QVERIFY(!solo.contains(1));
        // A channel outside 0 to 31 has no bit in the mask and must read as not in solo.
        QVERIFY(!solo.contains(-1));
        QVERIFY(!solo.contains(32));
        const bool phase = SoloState::blinkPhase();
        solo.blinkStep();
        solo.blinkStep();
        QCOMPARE(blink.size(), 2);
        // The signal carries the phase from before the step, so two steps tell phase, then its
        // opposite, and leave it as it began.
        QCOMPARE(blink.at(0).at(0).toBool(), phase);
        QCOMPARE(blink.at(1).at(0).toBool(), !phase);
        QCOMPARE(SoloState::blinkPhase(), phase);
        solo.setMask(0);
        QVERIFY(!solo.blinkTimer()->isActive());
        // A step that finds no solo stops the timer and shows nothing.
        solo.blinkTimer()->start();
        solo.blinkStep();
        QVERIFY(!solo.blinkTimer()->isActive());
        QCOMPARE(blink.size(), 2);
        QCOMPARE(SoloState::blinkPhase(), phase);
    }
};

MODELS_TEST(TestSoloState);
#include "tst_solostate.moc"
