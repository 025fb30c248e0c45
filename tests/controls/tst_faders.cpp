/*
 * Drives the channel fader and the EQ band fader through their signals, slots and simulated mouse
 * input, then compares the ruler's scale, the handle's pixel position and the signals sent out.
 * Scale runs from 0 at the top to 1 at the bottom, and the handle's y is that scale times the
 * fader height less 28 px. Values arriving from outside must move the handle silently, while drags
 * and the 0 dB toggle must report. A last test covers the pictures of three kinds of handle.
 */
#include "controls/CCChnVolSlider.h"
#include "controls/CCEQVolSlider.h"
#include "controls/CCTotalVolPanel.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WidgetTestSupport.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace WidgetTest;

// The channel fader and the EQ band fader: scale and dB, drags, snapping and the 0 dB toggle.
class TestFaders : public QObject
{
    Q_OBJECT
private slots:
    // The channel scale is dB / -60, so -15 dB gives 0.25 and a handle at 0.25 * 172 = 43. Levels
    // above 0 dB run off the top: +6 dB gives -0.1, and -17.2 px lands on -17.
    void channelFaderFromLevel_data()
    {
        QTest::addColumn<double>("dB");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("handleY");
        // A 200 px fader: the handle travels 172 px.
        QTest::newRow("0 dB at the top") << 0.0 << 0.0 << 0;
        QTest::newRow("-60 dB at the bottom") << -60.0 << 1.0 << 172;
        QTest::newRow("-30 dB in the middle") << -30.0 << 0.5 << 86;
        QTest::newRow("-15 dB") << -15.0 << 0.25 << 43;
        QTest::newRow("+6 dB is not clamped") << 6.0 << -0.1 << -17;
    }
    void channelFaderFromLevel()
    {
        QFETCH(double, dB);
        QFETCH(double, scale);
        QFETCH(int, handleY);
        CCChnVolSlider fader;
        fader.resize(60, 200);
        fader.show();
        // Attached before the level is set, so the zero count below proves that an incoming level
        // is not reported back as a user's change.
        QSignalSpy adjusted(&fader, &CCChnVolSlider::scaleAdjusted);
        emit fader.dBchange(dB);
        QCOMPARE(fader.ruler()->scale(), scale);
        QCOMPARE(fader.ruler()->handle()->y(), handleY);
        QCOMPARE(adjusted.count(), 0);
    }

    // Steps are offsets from the point of the press, not from the previous step: 10, 86 and 172
    // end at those very positions when the handle starts at 0. Travel past either end stops at
    // scale 0 or 1.
    void channelFaderDrag_data()
    {
        QTest::addColumn<double>("startDb");
        QTest::addColumn<QVector<int>>("steps");
        QTest::addColumn<QVector<double>>("scales");
        QTest::newRow("down a quarter") << 0.0 << QVector<int> {43} << QVector<double> {0.25};
        QTest::newRow("each step reports")
            << 0.0 << QVector<int> {10, 86, 172} << QVector<double> {10 / 172.0, 0.5, 1.0};
        QTest::newRow("past the bottom stops") << -30.0 << QVector<int> {500} << QVector<double> {1.0};
        QTest::newRow("past the top stops") << -30.0 << QVector<int> {-500} << QVector<double> {0.0};
    }
    void channelFaderDrag()
    {
        QFETCH(double, startDb);
        QFETCH(QVector<int>, steps);
        QFETCH(QVector<double>, scales);
        CCChnVolSlider fader;
        fader.resize(60, 200);
        fader.show();
        emit fader.dBchange(startDb);
        // Created after the starting level is set, so only the drag is counted.
        QSignalSpy adjusted(&fader, &CCChnVolSlider::scaleAdjusted);
        std::vector<QPoint> travel;
        for (int dy : steps)
            travel.emplace_back(0, dy);
        drag(fader.ruler()->handle(), travel);
        // One report per move: neither the press nor the release adds one, unlike on the EQ fader.
        QCOMPARE(adjusted.count(), scales.size());
        for (int i = 0; i < scales.size(); ++i)
            QCOMPARE(adjusted.at(i).at(0).toDouble(), scales.at(i));
        // The drag is relative: a second drag starts where the first ended.
        const int endY = fader.ruler()->handle()->y();
        drag(fader.ruler()->handle(), {QPoint(0, 0)});
        QCOMPARE(fader.ruler()->handle()->y(), endY);
    }

    // Only a left-button drag may move this fader. The right button, the wheel over the handle or
    // the fader, and the arrow key leave it at -30 dB, which is y 86, and muting does not pull the
    // scale down either.
    void channelFaderIgnoresOtherInput()
    {
        CCChnVolSlider fader;
        fader.resize(60, 200);
        fader.show();
        emit fader.dBchange(-30);
        QSignalSpy adjusted(&fader, &CCChnVolSlider::scaleAdjusted);
        drag(fader.ruler()->handle(), {QPoint(0, 40)}, Qt::RightButton);
        wheel(fader.ruler()->handle(), 1);
        wheel(&fader, -1);
        QTest::keyClick(&fader, Qt::Key_Up);
        QCOMPARE(adjusted.count(), 0);
        QCOMPARE(fader.ruler()->handle()->y(), 86);
        fader.onMuteSet(true);
        QCOMPARE(fader.ruler()->scale(), 0.5);
    }

    // The scale is what survives a resize, and the pixel position follows from it. At 300 px the
    // travel is 272 and half of it 136; at 200 px the travel is 172 and the handle must move to
    // 86.
    void channelFaderKeepsScaleOnResize()
    {
        CCChnVolSlider fader;
        fader.resize(60, 300);
        fader.show();
        emit fader.dBchange(-30);
        QCOMPARE(fader.ruler()->handle()->y(), 136);
        fader.resize(60, 200);
        QCOMPARE(fader.ruler()->height(), 200);
        QCOMPARE(fader.ruler()->handle()->y(), 86);
    }

    // The EQ scale is (15 - gain) / 30, so +6 dB gives 9 / 30 = 0.3 and a handle at 0.3 * 600 =
    // 180.
    void eqFaderFromGain_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("handleY");
        // A 628 px fader: the handle travels 600 px.
        QTest::newRow("+15 dB at the top") << 15.0 << 0.0 << 0;
        QTest::newRow("0 dB in the centre") << 0.0 << 0.5 << 300;
        QTest::newRow("-15 dB at the bottom") << -15.0 << 1.0 << 600;
        QTest::newRow("+6 dB") << 6.0 << 0.3 << 180;
        QTest::newRow("-7.5 dB") << -7.5 << 0.75 << 450;
    }
    void eqFaderFromGain()
    {
        QFETCH(double, gain);
        QFETCH(double, scale);
        QFETCH(int, handleY);
        CCEQVolSlider fader;
        fader.resize(40, 628);
        fader.show();
        QSignalSpy sent(&fader, &CCEQVolSlider::scaleChangedSend);
        fader.onGainChange(gain);
        QCOMPARE(fader.ruler()->scale(), scale);
        QCOMPARE(fader.ruler()->handle()->y(), handleY);
        // Converting back must return the gain that was set, so the two directions have to stay
        // exact inverses of each other.
        QCOMPARE(CCEQVolSliderRuler::scaleToGain(fader.ruler()->scale()), gain);
        // The reset signal centres the handle without sending a scale, which the zero count below
        // covers together with the gain change.
        emit fader.eqReset();
        QCOMPARE(fader.ruler()->handle()->y(), 300);
        QCOMPARE(sent.count(), 0);
    }

    // A gain the unit holds past the fader's +-15 dB sits at the fader's end, and stays there when
    // the track is painted.
    void eqFaderGainPastRangeSitsAtItsEnd_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("scale");
        QTest::newRow("above") << 16.0 << 0.0;
        QTest::newRow("far above") << 135.0 << 0.0;
        QTest::newRow("below") << -16.0 << 1.0;
    }
    // Unclamped, 16 dB would give a scale of (15 - 16) / 30 = -0.033, and 135 dB would give -4.
    // The scale is read before and after painting, so a paint that recalculates it is caught as
    // well.
    void eqFaderGainPastRangeSitsAtItsEnd()
    {
        QFETCH(double, gain);
        QFETCH(double, scale);
        CCEQVolSlider fader;
        fader.resize(40, 628);
        fader.show();
        QSignalSpy sent(&fader, &CCEQVolSlider::scaleChangedSend);
        fader.onGainChange(gain);
        QCOMPARE(fader.ruler()->scale(), scale);
        fader.grab(); // paints the track
        QCOMPARE(fader.ruler()->scale(), scale);
        QCOMPARE(sent.count(), 0);
    }

    // Every step and the release of a drag; the release repeats the last step's snapped value.
    void eqFaderDragSnaps_data()
    {
        QTest::addColumn<QVector<int>>("steps");
        QTest::addColumn<QVector<double>>("sent");
        QTest::newRow("one pixel above the centre snaps") << QVector<int> {-1} << QVector<double> {0.5, 0.5};
        QTest::newRow("one pixel below the centre snaps") << QVector<int> {1} << QVector<double> {0.5, 0.5};
        QTest::newRow("two pixels off do not") << QVector<int> {-2} << QVector<double> {298 / 600.0, 298 / 600.0};
        // Offsets count from the press at y 300: -100 reaches 200, then 1 and -1 land beside the
        // centre and snap. The fourth value is the release.
        QTest::newRow("through the centre and back")
            << QVector<int> {-100, 1, -1} << QVector<double> {0.5 - 100 / 600.0, 0.5, 0.5, 0.5};
        QTest::newRow("to the top") << QVector<int> {-900} << QVector<double> {0.0, 0.0};
    }
    void eqFaderDragSnaps()
    {
        QFETCH(QVector<int>, steps);
        QFETCH(QVector<double>, sent);
        CCEQVolSlider fader;
        fader.resize(40, 628);
        fader.show();
        // Puts the handle at y 300 before the spy exists, so the silent start is not part of the
        // count.
        emit fader.eqReset();
        QSignalSpy spy(&fader, &CCEQVolSlider::scaleChangedSend);
        std::vector<QPoint> travel;
        for (int dy : steps)
            travel.emplace_back(0, dy);
        drag(fader.ruler()->handle(), travel);
        QCOMPARE(spy.count(), sent.size());
        for (int i = 0; i < sent.size(); ++i)
            QCOMPARE(spy.at(i).at(0).toDouble(), sent.at(i));
    }

    // A click on the handle without travel re-sends the value it had, not one rounded to a pixel.
    void eqFaderClickKeepsValue()
    {
        CCEQVolSlider fader;
        fader.resize(40, 125); // a range of 97 px: +3 dB lies between two pixels
        fader.show();
        fader.onGainChange(3);
        QSignalSpy spy(&fader, &CCEQVolSlider::scaleChangedSend);
        // An empty travel list means a press and a release without a move, and the single report
        // comes from the release.
        drag(fader.ruler()->handle(), {});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(CCEQVolSliderRuler::scaleToGain(spy.at(0).at(0).toDouble()), 3.0);
    }

    // The toggle goes to 0.5 and remembers where it came from, and the next call returns there.
    // Unlike the silent reset, each call sends its scale, even when the value does not change.
    void eqFaderZeroToggle()
    {
        CCEQVolSlider fader;
        fader.resize(40, 628);
        fader.show();
        fader.onGainChange(6);
        QSignalSpy spy(&fader, &CCEQVolSlider::scaleChangedSend);
        fader.onRecvScaleReset();
        QCOMPARE(fader.ruler()->scale(), 0.5);
        QCOMPARE(fader.ruler()->handle()->y(), 300);
        fader.onRecvScaleReset();
        QCOMPARE(fader.ruler()->scale(), 0.3);
        QCOMPARE(fader.ruler()->handle()->y(), 180);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toDouble(), 0.5);
        QCOMPARE(spy.at(1).at(0).toDouble(), 0.3);

        // After a drag the toggle returns to where the drag left the handle.
        drag(fader.ruler()->handle(), {QPoint(0, 120)});
        QCOMPARE(fader.ruler()->scale(), 0.5);
        fader.onRecvScaleReset();
        QCOMPARE(fader.ruler()->scale(), 0.5);
        fader.onRecvScaleReset();
        QCOMPARE(fader.ruler()->scale(), 0.5);

        // After the silent reset the toggle stays at 0 dB.
        fader.onGainChange(-9);
        emit fader.eqReset();
        spy.clear();
        fader.onRecvScaleReset();
        fader.onRecvScaleReset();
        QCOMPARE(fader.ruler()->scale(), 0.5);
        QCOMPARE(spy.count(), 2);
    }

    // A handle shows its own picture pressed and released, scaled to its height; the picture it
    // keeps between paints is the one a new handle of that height and state shows.
    void handleShowsItsPictureForStateAndHeight_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::newRow("band fader") << "eq";
        QTest::newRow("channel fader") << "chn";
        QTest::newRow("master fader") << "total";
    }
    void handleShowsItsPictureForStateAndHeight()
    {
        QFETCH(QString, handle);
        const auto make = [&handle]() -> std::unique_ptr<CCSliderHandle> {
            if (handle == QLatin1String("eq"))
                return std::make_unique<CCEQVolSliderHandler>();
            if (handle == QLatin1String("chn"))
                return std::make_unique<CCChnVolSliderHandler>();
            return std::make_unique<CCTotalVolSliderHandler>();
        };
        // Brings a handle to the given height and state and takes its picture. The mouse event is
        // sent only when the state differs, so the same handle can be passed in again and again.
        const auto shown = [](CCSliderHandle* h, int height, bool pressed) {
            h->resize(28, height);
            if (pressed && !h->isPressed())
                QTest::mousePress(h, Qt::LeftButton, {}, QPoint(5, 5));
            if (!pressed && h->isPressed())
                QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(5, 5));
            return h->grab().toImage();
        };
        // The temporary handle lives until the end of the return statement, so the raw pointer
        // stays valid while shown() runs, and the image is returned by value.
        const auto fresh = [&](int height, bool pressed) { return shown(make().get(), height, pressed); };
        const std::unique_ptr<CCSliderHandle> h = make();
        const QImage released = shown(h.get(), 28, false);
        const QImage pressed = shown(h.get(), 28, true);
        // If both states looked alike, the comparisons below could not tell a stale picture from a
        // right one.
        QVERIFY(released != pressed);
        QCOMPARE(pressed, fresh(28, true));
        QCOMPARE(shown(h.get(), 28, false), released);
        // From here the height changes alone, then the state alone, then the height again while
        // pressed. A kept picture that ignored either of them would differ from a new handle's.
        QCOMPARE(shown(h.get(), 40, false), fresh(40, false));
        QCOMPARE(shown(h.get(), 40, true), fresh(40, true));
        QCOMPARE(shown(h.get(), 28, true), pressed);
    }
};

DSP_TEST(TestFaders);
#include "tst_faders.moc"
