/*
 * Exercises the spline equaliser editor in its 31-band and 10-band input forms by driving its
 * handles, buttons and update signals, then reading back widget positions, painted pixels and
 * reported values. Most cases build a shown panel of fixed size, lay it out, attach a signal spy
 * and emit a handle's own drag signal, so pointer handling is bypassed except where real mouse
 * events are sent. Layout has to come before any position is read, because offsets and expected
 * pixels are worked out from where the handles and the chart then stand. Results are compared with
 * the chart's own frequency and gain mapping.
 */
#include "EqTestMain.h"
#include "eq/CCSPlineEqPanel.h"
#include "tests/support/DesktopFonts.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A shown editor of a fixed size, laid out as its first paint does.
template <typename Panel> struct Shown
{
    // The panel's constructor arguments pass straight through, such as the channel count 4 for the
    // input editor. The panel is a member, so it is destroyed when the test's scope ends.
    template <typename... A>
    explicit Shown(A... args)
        : panel(args...)
    {
        // The size is set before showing, so that the first exposure already has the geometry the
        // pixel checks count on.
        panel.resize(1000, 330);
        panel.show();
        // A window that is never exposed only logs a warning. The explicit layout that follows
        // places the handles without waiting for a paint.
        if (!QTest::qWaitForWindowExposed(&panel))
            qWarning("editor not exposed");
        panel.layoutEditor();
    }
    Panel panel;
};

// Emits the handle's drag signal directly, with an offset in pixels from where the handle now
// stands. No press or release takes part, and negative y means upwards.
void drag(CCDragButton* handle, QPointF dis)
{
    emit handle->mouseMoveDistance(dis);
}
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// its namesake, which then runs once per row and reads the columns with QFETCH.
class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndButtons()
    {
        Shown<CCSPlineEqPanel> s;
        CCSPlineEqPanel& p = s.panel;
        QCOMPARE(p.channelButtons().size(), 8);
        QCOMPARE(p.bandButtons().size(), 31);
        QCOMPARE(p.selectedBand(), 18);
        // Button texts count from 1 while band indexes count from 0, so band 18 reads "19".
        QCOMPARE(p.bandButtons()[18]->text(), QString("19"));
        QVERIFY(p.highpassButton() && p.lowpassButton());
        QCOMPARE(p.highpassButton()->text(), QString("H"));
        // Each band handle's centre sits on the middle line at its band frequency.
        for (int i : {0, 17, 30}) {
            // The handle's centre is taken in chart coordinates, where freqToX and the middle line
            // are defined. The one-pixel tolerance covers widgets that can only sit on whole
            // pixels.
            const QPointF c = CCSPlineEqPanelBase::centerInChart(p.bandButtons()[i], p.chart());
            QVERIFY(std::fabs(c.x() - p.chart()->freqToX(IsoBandFreqs[i])) <= 1.0);
            QVERIFY(std::fabs(c.y() - p.chart()->height() / 2) <= 1.0);
        }
        // The handles start 42.93 px either side, cut to whole pixels: a band at x 500 has them at
        // 457 and 542. By the distance rule tested further down, 122 / 22.93 - 1 is a Q of about
        // 4.32.
        QCOMPARE(p.leftQButton()->x(), int(p.bandButtons()[18]->x() - 42.93));
        QCOMPARE(p.rightQButton()->x(), int(p.bandButtons()[18]->x() + 42.93));
        Shown<CCSPlineEqPanel_input10> in(4);
        QCOMPARE(in.panel.channelButtons().size(), 4);
        QCOMPARE(in.panel.bandButtons().size(), 10);
        QVERIFY(!in.panel.highpassButton());
        QCOMPARE(in.panel.selectedBand(), 4);
        // A channel number past the four that exist still yields a palette colour, while a
        // negative one yields the neutral grey.
        QCOMPARE(in.panel.getChannelColor(12), QString("#9F70FF"));
        QCOMPARE(in.panel.getChannelColor(-1), QString("#999999"));
    }

    // Bands that arrive before the first paints are shown where they are.
    // The frequency labels under the chart are whole: none runs past the panel's bottom edge.
    void frequencyLabelsStayInside_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("330") << 330;
        QTest::newRow("200") << 200;
    }
    void frequencyLabelsStayInside()
    {
        QFETCH(int, height);
        Shown<CCSPlineEqPanel> s;
        CCSPlineEqPanel& p = s.panel;
        p.resize(1000, height);
        p.layoutEditor();
        const QImage img = p.grab().toImage();
        const int h = img.height();
        const int chartBottom = p.chart()->geometry().bottom();
        // One pixel row counts as holding label ink as soon as any pixel in it is brighter than
        // grey 0x50; the background has to stay at or below that.
        const auto labelInk = [&](int y) {
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) > 0x50)
                    return true;
            return false;
        };
        // Ink must be found somewhere below the chart first. Without this, a panel that painted no
        // labels at all would pass the check on the last row.
        bool seen = false;
        // QRect::bottom() is the last row inside the chart, so the scan starts one row further
        // down. It stops before the last image row, which is tested separately and has to stay
        // dark.
        for (int y = chartBottom + 1; y < h - 1; ++y)
            seen = seen || labelInk(y);
        QVERIFY(seen);
        QVERIFY2(!labelInk(h - 1), "a label is cut by the bottom edge");
    }

    // The labels keep the program's own size at any desktop font: the frequencies stay clear of the
    // chart's bottom line and "20K" of the panel's right edge.
    void labelsKeepTheirSizeAtAnyDesktopFont_data() { addDesktopFontRows(); }
    void labelsKeepTheirSizeAtAnyDesktopFont()
    {
        // Constructed ahead of the panels and kept until the test returns, so each panel is built,
        // painted and destroyed within its lifetime.
        const DesktopFontRow desktop(QApplication::font());
        for (const int width : {1000, 700}) {
            Shown<CCSPlineEqPanel> s;
            CCSPlineEqPanel& p = s.panel;
            p.resize(width, 330);
            p.layoutEditor();
            const QImage img = p.grab().toImage();
            const QRect chart = p.chart()->geometry();
            const auto ink = [&](int x, int y) { return qGray(img.pixel(x, y)) > 0x50; };
            // Both start at values no ink can give, so a rightmost still at -1 afterwards means
            // that nothing was painted there.
            int rightmost = -1;
            int top = img.height();
            // Right of the dB labels, whose "-15" stands beside the chart's foot.
            for (int y = chart.bottom() + 1; y < img.height(); ++y)
                for (int x = chart.left() - 8; x < img.width(); ++x)
                    if (ink(x, y)) {
                        rightmost = std::max(rightmost, x);
                        top = std::min(top, y);
                    }
            QVERIFY2(rightmost >= 0, "no frequency label");
            // A label that reaches into the chart is cut by it: its ink then starts right under the line.
            QVERIFY2(top >= chart.bottom() + 3,
                qPrintable(QStringLiteral("labels from y %1, the chart ends at %2").arg(top).arg(chart.bottom())));
            // The panel's dark rounded face ends 10 px from the right edge.
            const int face = p.width() - 10;
            // At width 1000 the face ends at 990, so the ink may reach x 986 at most; at width 700
            // the limit is 686.
            QVERIFY2(rightmost <= face - 4,
                qPrintable(QStringLiteral("\"20K\" ends at x %1, the panel's face at %2").arg(rightmost).arg(face)));
        }
    }

    // A Q handle shows its yellow arrow, and the red one while it is held, however often the two
    // take turns.
    void qHandleArrowFollowsItsPress()
    {
        CCQValueButton handle(true);
        // Brings a handle into the wanted state with real mouse events and returns its picture.
        // The release is sent only to a handle that is down, so the first released picture shows
        // one that was never touched.
        const auto look = [](CCQValueButton& b, bool held) {
            if (held)
                QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
            else if (b.isPressed())
                QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
            return b.grab().toImage();
        };
        const QImage released = look(handle, false);
        const QImage held = look(handle, true);
        QVERIFY(held != released);
        QCOMPARE(look(handle, false), released);
        QCOMPARE(look(handle, true), held);
        // Built with the opposite constructor argument and pressed before it was ever pictured,
        // yet it has to match the first handle in both states.
        CCQValueButton other(false);
        QCOMPARE(look(other, true), held);
        QCOMPARE(look(other, false), released);
    }

    // The panel is deliberately not shown, so the band change arrives while the handles have not
    // been laid out yet. The second layout must not put the handle back on the middle line: it has
    // to stay at the height of 9 dB.
    void bandsBeforeFirstPaint()
    {
        CCSPlineEqPanel p;
        p.resize(1000, 330);
        emit p.eqChange(0, 4, Peaking, 50, 2.0, 9.0, false);
        p.layoutEditor();
        p.layoutEditor();
        const QPointF c = CCSPlineEqPanelBase::centerInChart(p.bandButtons()[4], p.chart());
        QVERIFY(std::fabs(c.y() - p.chart()->gainToY(9.0)) <= 1.0);
    }

    // Drags report values within the chart, whatever the pointer does.
    void dragEdges_data()
    {
        // Band 17 starts at 1000 Hz and 0 dB. An axis that is not dragged keeps its value, so the
        // far right row ends at 20000 Hz with the gain still 0.
        QTest::addColumn<QPointF>("dis");
        QTest::addColumn<int>("freq");
        QTest::addColumn<double>("gain");
        QTest::newRow("far right") << QPointF(5000, 0) << 20000 << 0.0;
        QTest::newRow("far up") << QPointF(0, -5000) << 1000 << 15.0;
        QTest::newRow("far down left") << QPointF(-5000, 5000) << 20 << -15.0;
    }
    void dragEdges()
    {
        QFETCH(QPointF, dis);
        QFETCH(int, freq);
        QFETCH(double, gain);
        Shown<CCSPlineEqPanel> s;
        QSignalSpy spy(&s.panel, &CCSPlineEqPanelBase::eqDragFreqAndGain);
        drag(s.panel.bandButtons()[17], dis);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 17);
        QCOMPARE(spy.at(0).at(1).toInt(), freq);
        // The gain is read back from a position in pixels, hence a tolerance where the frequency
        // at the chart's edge must match exactly.
        QVERIFY(std::fabs(spy.at(0).at(2).toDouble() - gain) < 0.2);
        // The chart's stored band has to follow the drag as well, not just the reported signal.
        QCOMPARE(s.panel.chart()->bands(0)[17].freq, freq);
    }

    // The snapping rows aim about 1 percent above a band frequency, 1008 against 1000 and 636
    // against 630. The last row, 700, is far from 630 and must be left alone.
    void dragSnapsToBandFrequencies_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<double>("target");
        QTest::addColumn<int>("expected");
        QTest::newRow("1008 -> 1000") << false << 1008.0 << 1000;
        QTest::newRow("input 636 -> 630") << true << 636.0 << 630;
        QTest::newRow("input 700 stays") << true << 700.0 << 700;
    }
    void dragSnapsToBandFrequencies()
    {
        QFETCH(bool, input);
        QFETCH(double, target);
        QFETCH(int, expected);
        // Held through the common base class so that one test body serves both editors. The panel
        // is never shown; the layout call alone places its handles.
        std::unique_ptr<CCSPlineEqPanelBase> owner;
        if (input)
            owner.reset(new CCSPlineEqPanel_input10(4));
        else
            owner.reset(new CCSPlineEqPanel);
        CCSPlineEqPanelBase& p = *owner;
        p.resize(1300, 330);
        p.layoutEditor();
        const int band = input ? 4 : 17;
        CCDragButton* h = p.bandButtons()[band];
        const double now = CCSPlineEqPanelBase::centerInChart(h, p.chart()).x();
        QSignalSpy spy(&p, &CCSPlineEqPanelBase::eqDragFreqAndGain);
        // The drag signal takes an offset, so the target's x is reduced by the handle's present
        // centre.
        drag(h, QPointF(p.chart()->freqToX(target) - now, 0));
        QCOMPARE(spy.count(), 1);
        // Whole-pixel positions: within a pixel's worth of frequency unless snapped.
        const int got = spy.at(0).at(1).toInt();
        // A row expects snapping when its result differs from its target, and then the match must
        // be exact. For 700 any value from 696 to 704 passes.
        if (expected != int(target))
            QCOMPARE(got, expected);
        else
            QVERIFY(std::abs(got - expected) <= 4);
    }

    // In graphic mode a drag changes only the gain: 300 px to the right still reports 63 Hz, the
    // fixed frequency of band 5. The Q handles have to be hidden after the drag has ended too.
    void graphicModeKeepsFrequency()
    {
        Shown<CCSPlineEqPanel> s;
        emit s.panel.graphOrParamEq(true);
        QSignalSpy spy(&s.panel, &CCSPlineEqPanelBase::eqDragFreqAndGain);
        drag(s.panel.bandButtons()[5], QPointF(300, -40));
        QCOMPARE(spy.at(0).at(1).toInt(), 63);
        emit s.panel.bandButtons()[5]->mouseMoveDone();
        QVERIFY(!s.panel.leftQButton()->isVisible());
    }

    // Q from the distance of the handles: 122 / (d - 20) - 1 within the kind's limits.
    void qHandleDistance_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("left");
        QTest::addColumn<double>("move");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("q");
        // At 21.09 px the formula gives 122 / 1.09 - 1, about 111, which is held to 16. At 160.91
        // px it falls below zero and is held to 0.2.
        QTest::newRow("onto the band") << int(Peaking) << false << -500.0 << 21.09 << 16.0;
        QTest::newRow("far out") << int(Peaking) << false << 500.0 << 160.91 << 0.2;
        QTest::newRow("150 px") << int(Peaking) << true << -(150.0 - 81.0) << 150.0 << 0.2; // from D(1) = 81
        // A shelf has narrower limits: 69.09 px would give about 1.49 and is held to 1.42, while
        // 101.91 px gives about 0.49 and passes unchanged. Moves are signed by screen direction,
        // so -500 is inwards for the right handle but outwards for the left.
        QTest::newRow("shelf inner") << int(LowShelf) << false << -500.0 << 69.09 << 1.42;
        QTest::newRow("shelf outer") << int(HighShelf) << true << -500.0 << 101.91 << 122.0 / (101.91 - 20.0) - 1;
    }
    void qHandleDistance()
    {
        QFETCH(int, kind);
        QFETCH(bool, left);
        QFETCH(double, move);
        QFETCH(double, distance);
        QFETCH(double, q);
        Shown<CCSPlineEqPanel> s;
        CCSPlineEqPanel& p = s.panel;
        // Panel and chart are both given the band, with Q 1, before the layout. That puts the
        // handles 20 + 122 / 2 = 81 px out, the distance from which the 150 px row works out its
        // move.
        p.onEqChange(0, 18, kind, 1250, 1.0, 0.0, false);
        emit p.chart()->onEqChange(0, 18, kind, 1250, 1.0, 0.0, false);
        p.layoutEditor();
        QSignalSpy spy(&p, &CCSPlineEqPanelBase::QValDrag);
        CCQValueButton* handle = left ? p.leftQButton() : p.rightQButton();
        emit handle->moveSignal(move);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 18);
        QVERIFY2(std::fabs(spy.at(0).at(1).toDouble() - q) < 0.02, qPrintable(spy.at(0).at(1).toString()));
        const int sx = p.bandButtons()[18]->x();
        QVERIFY(std::fabs(std::abs(handle->x() - sx) - distance) <= 1.0);
        // The other handle mirrors it.
        QCOMPARE(p.leftQButton()->x() + p.rightQButton()->x(), 2 * sx);
    }

    // An all-pass band ignores the 60 px move but still reports once. The Q comes from the unmoved
    // distance: 42 px, for instance, gives 122 / 22 - 1, about 4.55.
    void allPassQHandlesStay()
    {
        Shown<CCSPlineEqPanel> s;
        CCSPlineEqPanel& p = s.panel;
        emit p.eqChange(0, 18, AllPass1, 1250, kDefaultQ, 0.0, false);
        p.layoutEditor();
        const int before = p.rightQButton()->x();
        QSignalSpy spy(&p, &CCSPlineEqPanelBase::QValDrag);
        emit p.rightQButton()->moveSignal(60);
        QCOMPARE(p.rightQButton()->x(), before);
        QCOMPARE(spy.count(), 1);
        const double distance = p.rightQButton()->x() - p.bandButtons()[18]->x();
        QCOMPARE(spy.at(0).at(1).toDouble(), 122.0 / (distance - 20.0) - 1.0);
        // A notch band's handle does not move vertically.
        emit p.eqChange(0, 3, Notch, 40, kDefaultQ, 0.0, false);
        QVERIFY(!p.bandButtons()[3]->gainMovable());
    }

    void passHandles()
    {
        Shown<CCSPlineEqPanel> s;
        QSignalSpy spy(&s.panel, &CCSPlineEqPanelBase::filterDragFreq);
        // The two pass filters may cross: the high-pass goes to the top of the range and the
        // low-pass to the bottom, neither stopping at the other. The first reported value tells
        // them apart, 0 for high-pass and 1 for low-pass.
        emit s.panel.highpassButton()->mouseMoveDistance(5000);
        emit s.panel.lowpassButton()->mouseMoveDistance(-5000);
        QCOMPARE(spy.at(0), (QList<QVariant> {0, 20000}));
        QCOMPARE(spy.at(1), (QList<QVariant> {1, 20}));
        QCOMPARE(s.panel.chart()->highpass(0).freq, 20000);
    }

    void channelButtons()
    {
        Shown<CCSPlineEqPanel> s;
        QSignalSpy shown(&s.panel, &CCSPlineEqPanelBase::SplineActivedChn);
        QSignalSpy usb(&s.panel, &CCSPlineEqPanelBase::SplineActivedChnForUsb);
        // Channels are reported as a bit mask, bit n for button n, so buttons 0 and 2 together
        // give 1 + 4 = 5.
        s.panel.channelButtons()[0]->click();
        s.panel.channelButtons()[2]->click();
        QCOMPARE(shown.last().at(0).toInt(), 5);
        QCOMPARE(usb.last().at(0).toInt(), 5);
        QCOMPARE(s.panel.chart()->visibleMask(), 5);
        usb.clear();
        // Setting the mask from outside updates the buttons, 6 being channels 1 and 2, but must
        // not emit the USB signal, or a received state would be sent straight back.
        s.panel.setSplineActivedChn(6);
        QCOMPARE(usb.count(), 0);
        QVERIFY(s.panel.channelButtons()[1]->isChecked());
        QVERIFY(!s.panel.channelButtons()[0]->isChecked());
        Shown<CCSPlineEqPanel_input10> in(4);
        QSignalSpy inUsb(&in.panel, &CCSPlineEqPanelBase::SplineActivedChnForUsb);
        for (QPushButton* b : in.panel.channelButtons())
            b->click();
        QCOMPARE(inUsb.last().at(0).toInt(), 15);
        // The input editor takes a 0-based channel.
        in.panel.onChannelChange(2);
        QCOMPARE(in.panel.chart()->currentChannel(), 2);
    }

    void wholeTableSelectsLastBandAndResetReturns()
    {
        Shown<CCSPlineEqPanel> s;
        QVector<EqBandParam> table(31);
        for (int i = 0; i < 31; ++i)
            table[i] = {Peaking, IsoBandFreqs[i], 2.0, 3.0, false};
        // The table goes over as a bare pointer to its first band, so it needs all 31 entries and
        // has to stay alive during the call.
        emit s.panel.eqChAllFromUsb(0, table.data());
        // Loading a whole channel leaves its last band selected, whereas a reset goes back to the
        // starting band 18 and to 0 dB, which is the chart's middle line.
        QCOMPARE(s.panel.selectedBand(), 30);
        QCOMPARE(s.panel.chart()->bands(0)[12].gain, 3.0);
        emit s.panel.eqReset(0);
        QCOMPARE(s.panel.selectedBand(), 18);
        const QPointF c = CCSPlineEqPanelBase::centerInChart(s.panel.bandButtons()[12], s.panel.chart());
        QVERIFY(std::fabs(c.y() - s.panel.chart()->height() / 2) <= 1.0);
    }

    // The handle follows the pointer: the offset is measured in global coordinates.
    void realDragFollowsPointer()
    {
        Shown<CCSPlineEqPanel> s;
        CCDragButton* h = s.panel.bandButtons()[17];
        const QPoint start = h->pos();
        QSignalSpy spy(&s.panel, &CCSPlineEqPanelBase::eqDragFreqAndGain);
        // The press at (8, 10) fixes the grab point. Later positions are built from the same point
        // plus the handle's starting place, so they do not depend on how far it has moved.
        QTest::mousePress(h, Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
        for (int step = 1; step <= 3; ++step) {
            // Each event says the pointer is 10 px above where the handle now is.
            QMouseEvent ev(QEvent::MouseMove, QPointF(8, 0), s.panel.mapToGlobal(start + QPoint(8, 10 - 10 * step)),
                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            // Delivered synchronously, so the handle has moved before the next event is built. The
            // third puts the pointer 30 px above the press, and each event gives one report.
            QApplication::sendEvent(h, &ev);
        }
        QCOMPARE(h->pos(), start + QPoint(0, -30));
        QTest::mouseRelease(h, Qt::LeftButton);
        QCOMPARE(spy.count(), 3);
    }
};

EQ_TEST(TestEditor)
#include "tst_editor.moc"
