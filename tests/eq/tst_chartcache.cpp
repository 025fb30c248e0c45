/*
 * Checks that the shortcuts the curve editor takes when painting do not change what is seen.
 * Several tests build two ManyChannelEditor objects with equal tunings, put one of them on the
 * plain path, run the same steps on both and compare images or curves. Tests on a shown window
 * read its backing store instead, and PaintedRegions tells them how much of the chart was
 * repainted. The step tables are cumulative: a step starts from the state the earlier ones left,
 * so their order matters.
 */
#include "EqTestMain.h"
#include "eq/CCSPlineEqPanel.h"

#include <QImage>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

// The editor's kept strokes give the very pixels that stroking every curve again gives, through
// changes of shown channels, curves, the current channel and size.
namespace {
class ManyChannelChart : public CCSPlineChartBase
{
public:
    explicit ManyChannelChart(int channels)
        : CCSPlineChartBase(config(channels), "ManyChannelChart", nullptr)
    { }
    // Static, because it is called for the base class's argument, before this object is
    // constructed.
    static CurveEditorConfig config(int channels)
    {
        CurveEditorConfig cfg;
        cfg.channels = channels;
        // Pairs neighbours: 8 channels give {0, 1}, {2, 3}, {4, 5} and {6, 7}.
        for (int k = 0; k < channels / 2; ++k)
            cfg.bridgePairs.push_back({2 * k, 2 * k + 1});
        cfg.linkWords = 8;
        return cfg;
    }
};

// An editor whose channels have different tunings, so that a stroke kept for the wrong channel or
// the wrong state shows up as differing pixels.
class ManyChannelEditor : public CCSPlineEqPanel
{
public:
    explicit ManyChannelEditor(int channels)
        : CCSPlineEqPanel(new ManyChannelChart(channels), PanelOptions {}, nullptr)
    {
        resize(1366, 300);
        // Laid out by hand, since a hidden widget gets its resize event only when it is shown and
        // the chart would not yet have its size.
        layoutEditor();
        for (int c = 0; c < channels; ++c) {
            // Kind, Q and gain are staggered by band and channel. Band 3 of channel 2 gets kind (3
            // + 2) % 4 = 1, Q 0.7 + 5 * 0.4 = 2.7 and gain (9 + 2) % 11 - 5 = -5. Gains stay
            // within -5 to 5.
            for (int i = 0; i < kOutputBands; ++i)
                emit eqChange(
                    c, i, (i + c) % 4, IsoBandFreqs[i], 0.7 + ((i + c) % 7) * 0.4, ((i * 3 + c) % 11) - 5.0, false);
            // The crossovers differ too, yet keep well apart: channel 15 has its high-pass at 30 +
            // 105 = 135 and its low-pass at 12000 - 6000 = 6000.
            chart()->onHighpassChange(c, c % 3, 30 + 7 * c, 2 + 2 * (c % 4));
            chart()->onLowpassChange(c, (c + 1) % 3, 12000 - c * 400, 4);
        }
        // One bit for each channel, all set: 16 channels give 0xFFFF.
        setSplineActivedChn((1 << channels) - 1);
    }
};

// Compares row by row and returns an empty string for equal images, otherwise the position of the
// first differing pixel with both values in hexadecimal. Callers use the text as the failure
// message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

// What a widget has painted since it was last cleared, gathered from its paint events.
struct PaintedRegions : QObject
{
    // Adding to a QRegion unites, so a spot painted twice between two clearings counts once. The
    // tests clear it themselves before each step they measure.
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on; true would swallow the paint and leave the chart undrawn.
        return false;
    }
};
} // namespace

class TestChartCache : public QObject
{
    Q_OBJECT
private slots:
    void keptStrokesDrawTheSame_data()
    {
        QTest::addColumn<int>("channels");
        QTest::newRow("8 channels") << 8;
        QTest::newRow("16 channels") << 16;
    }
    void keptStrokesDrawTheSame()
    {
        QFETCH(int, channels);
        ManyChannelEditor cached(channels);
        ManyChannelEditor stroked(channels);
        // This editor is the reference: it strokes every curve on every paint, while the other
        // keeps the default.
        stroked.chart()->setStrokeCacheEnabled(false);
        QVERIFY(cached.chart()->strokeCacheEnabled());
        QVERIFY(!stroked.chart()->strokeCacheEnabled());
        const int all = (1 << channels) - 1;

        using Step = std::function<void(CCSPlineEqPanelBase&)>;
        // The rows with an empty step paint again with nothing changed, which is when kept strokes
        // should be reused. The others change one thing that could leave a kept stroke out of
        // date.
        const QVector<QPair<const char*, Step>> steps = {
            {"first paint", [](CCSPlineEqPanelBase&) {}},
            {"same again", [](CCSPlineEqPanelBase&) {}},
            {"a channel hidden", [all](CCSPlineEqPanelBase& e) { e.setSplineActivedChn(all & ~0b1000); }},
            {"shown again", [all](CCSPlineEqPanelBase& e) { e.setSplineActivedChn(all); }},
            {"another channel's table",
                [](CCSPlineEqPanelBase& e) {
                    e.chart()->onEqChange(5, 3, LowShelf, 50, 1.0, 9.0, false);
                    // A channel that is not current has its curve rebuilt when its last band
                    // arrives, so this edit makes the one before it visible as well.
                    e.chart()->onEqChange(5, kOutputBands - 1, HighShelf, 16000, 1.0, -7.0, false);
                }},
            {"drag", [](CCSPlineEqPanelBase& e) { emit e.eqDragFreqAndGain(10, 200, 6.5); }},
            {"after the drag", [](CCSPlineEqPanelBase&) {}},
            {"drag further", [](CCSPlineEqPanelBase& e) { emit e.eqDragFreqAndGain(10, 250, -3.0); }},
            {"drag far above the top", [](CCSPlineEqPanelBase& e) { emit e.eqDragFreqAndGain(10, 250, 15.0); }},
            {"another shown mid-drag",
                [all](CCSPlineEqPanelBase& e) {
                    // Hiding channel 2 between two drag steps changes the set of background curves
                    // while the current one is moving.
                    e.setSplineActivedChn(all & ~0b100);
                    emit e.eqDragFreqAndGain(10, 260, 4.0);
                }},
            {"shown again mid-drag", [all](CCSPlineEqPanelBase& e) { e.setSplineActivedChn(all); }},
            {"bridged partner follows",
                [](CCSPlineEqPanelBase& e) {
                    // Bit 0 stands for the pair of channels 0 and 1. Channel 0 is current, so
                    // channel 1 must follow the drag in the next line.
                    emit e.bridgeSignal(1, true);
                    emit e.eqDragFreqAndGain(12, 400, 8.0);
                }},
            {"linked channels follow",
                [channels](CCSPlineEqPanelBase& e) {
                    // Channels 0 and 1 bridged, linked with the last two.
                    const quint32 set = 0b11 | (1u << (channels - 1)) | (1u << (channels - 2));
                    QVector<quint32> followers(channels, 0);
                    // With 8 channels the set is 0b11000011, so channel 0 gets 0b11000010 and
                    // channel 2, outside the set, gets 0. A channel's own bit is left out.
                    for (int c = 0; c < channels; ++c)
                        followers[c] = (set >> c) & 1 ? set & ~(1u << c) : 0;
                    e.chart()->setTies(followers);
                    // Giving the ties copies no tuning by itself; this drag is the edit that
                    // reaches the followers.
                    emit e.eqDragFreqAndGain(20, 2500, -9.0);
                }},
            {"language changed",
                [](CCSPlineEqPanelBase& e) {
                    QEvent change(QEvent::LanguageChange);
                    // Sent rather than posted, so the editor and its chart have both handled the
                    // change before the next render.
                    QCoreApplication::sendEvent(&e, &change);
                    QCoreApplication::sendEvent(e.chart(), &change);
                }},
            {"current channel changed", [](CCSPlineEqPanelBase& e) { e.chart()->onChannelChange(5); }},
            {"after the change", [](CCSPlineEqPanelBase&) {}},
            {"former current's crossover", [](CCSPlineEqPanelBase& e) { e.chart()->onHighpassChange(0, 1, 300, 6); }},
            {"current among hidden ones", [](CCSPlineEqPanelBase& e) { e.setSplineActivedChn(0b10101); }},
            {"resized",
                [](CCSPlineEqPanelBase& e) {
                    // Only channels 0, 2 and 4 are shown at this point. The others return in the
                    // next step, where strokes kept from the old size must not be used.
                    e.resize(1100, 260);
                    e.layoutEditor();
                }},
            {"after the resize", [all](CCSPlineEqPanelBase& e) { e.setSplineActivedChn(all); }},
            {"same again at the new size", [](CCSPlineEqPanelBase&) {}},
        };
        for (const auto& step : steps) {
            step.second(cached);
            step.second(stroked);
            // Sized anew for each step, because one of the steps resizes the editors.
            QImage a(cached.size(), QImage::Format_ARGB32_Premultiplied);
            QImage b(stroked.size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage has undefined contents. With the same fill in both, pixels the editor
            // leaves uncovered compare equal.
            a.fill(Qt::black);
            b.fill(Qt::black);
            cached.render(&a);
            stroked.render(&b);
            // Compared after each step, not once at the end, since a later step could paint over a
            // stale stroke and hide it.
            const QString diff = firstDifference(a, b);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.first), diff)));
        }
    }

    // A shown editor repaints only the part of the chart a change moved, and shows what painting
    // it whole shows; a band cut leaves most of the chart alone.
    void repaintsOfWhatMovedShowTheSame()
    {
        ManyChannelEditor e(16);
        e.resize(1367, 300); // a width the three decades do not divide: the curve ends short of the edge
        e.layoutEditor();
        CCSPlineChartBase* chart = e.chart();
        // Shows channels 1, 2, 9 and 14 beside the current channel 0.
        e.setSplineActivedChn(0b0100'0010'0000'0110);
        QVector<quint32> followers(16, 0);
        // Ties channels 0, 5 and 9, so channel 0 is followed by the other two. Of these only 9 is
        // shown, so a drag on channel 0 has a second visible curve to repaint, while 5 changes
        // unseen.
        for (int c : {0, 5, 9})
            followers[c] = (1u << 0 | 1u << 5 | 1u << 9) & ~(1u << c);
        chart->setTies(followers);
        // Flat and without crossovers: the span of the current curve's fill stays while a band is cut.
        chart->onEqReset(2);
        // A Q of 6 makes these bands narrow, so a cut moves only a short stretch of the curve.
        // With a gain of 0 they leave it flat for now.
        for (int i : {10, kOutputBands - 1})
            chart->onEqChange(0, i, Peaking, IsoBandFreqs[i], 6.0, 0.0, false);
        const PassFilterParam hp = defaultHighPass(), lp = defaultLowPass();
        // The editor's constructor gave each channel crossovers of its own; here they all go back
        // to the defaults.
        for (int c = 0; c < 16; ++c) {
            chart->onHighpassChange(c, hp.type, hp.freq, hp.oct);
            chart->onLowpassChange(c, lp.type, lp.freq, lp.oct);
        }
        // The chart's own width matters, not the panel's 1367, so a change of margins that made it
        // divisible by three would be caught here.
        QVERIFY(chart->width() % 3 != 0);
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        PaintedRegions regions;
        chart->installEventFilter(&regions);
        // Brings the window up to date and returns what it shows of the chart. The step's posted
        // events are delivered first and then the update requests, so the repaint is done without
        // waiting for the event loop.
        const auto shown = [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            // The cast succeeds only where the backing store paints on a QImage; otherwise the
            // result is a null image, which the check below rejects. The copy is needed because
            // later steps paint into the same store.
            const auto* store = dynamic_cast<QImage*>(e.backingStore()->paintDevice());
            return store ? store->copy(chart->geometry()) : QImage();
        };
        // The rectangles of a QRegion do not overlap, so their areas can simply be added.
        const auto area = [](const QRegion& r) {
            qint64 a = 0;
            for (const QRect& rect : r)
                a += qint64(rect.width()) * rect.height();
            return a;
        };
        const QImage::Format format = shown().format();
        QVERIFY(!shown().isNull());
        using Step = std::function<void()>;
        const QVector<QPair<const char*, Step>> steps = {
            {"as shown", [] {}},

            {"band cut", [&] { emit e.eqDragFreqAndGain(10, 200, -6.0); }},
            {"cut deeper", [&] { emit e.eqDragFreqAndGain(10, 200, -12.0); }},
            {"cut moved", [&] { emit e.eqDragFreqAndGain(10, 320, -12.0); }},
            {"cut less", [&] { emit e.eqDragFreqAndGain(10, 320, -7.0); }},
            {"cut at the right end", [&] { emit e.eqDragFreqAndGain(kOutputBands - 1, 20000, -9.0); }},
            {"cut less at the right end", [&] { emit e.eqDragFreqAndGain(kOutputBands - 1, 20000, -3.0); }},
            {"band raised", [&] { emit e.eqDragFreqAndGain(10, 230, 9.0); }},
            {"raised further", [&] { emit e.eqDragFreqAndGain(10, 230, 11.5); }},
            {"a Q", [&] { emit e.QValDrag(10, 2.0); }},
            {"a high-pass", [&] { chart->onHighpassChange(0, 1, 120, 4); }},
            {"a high-pass drag", [&] { emit e.filterDragFreq(0, 150); }},
            {"a low-pass", [&] { chart->onLowpassChange(0, 2, 9000, 6); }},
            {"a low-pass drag", [&] { emit e.filterDragFreq(1, 7000); }},
            {"the lowest band", [&] { emit e.eqDragFreqAndGain(0, 20, -4.0); }},
            {"a shown channel's table",
                [&] {
                    // Sent band by band, as a table from elsewhere would come. Channel 2 is shown
                    // but not current, so its curve moves only with the last band.
                    for (int i = 0; i < kOutputBands; ++i)
                        emit e.eqChange(2, i, Peaking, IsoBandFreqs[i], 1.0, i == 12 ? -3.0 : 0.0, false);
                }},
            {"a hidden channel's table",
                [&] {
                    // Channel 3 is not in the shown mask, so the picture must stay as it was.
                    for (int i = 0; i < kOutputBands; ++i)
                        emit e.eqChange(3, i, Peaking, IsoBandFreqs[i], 1.0, 2.0, false);
                }},
            {"the current channel", [&] { chart->onChannelChange(6); }},
            {"a cut on it", [&] { emit e.eqDragFreqAndGain(20, 2500, -2.0); }},
        };
        for (const auto& step : steps) {
            // Cleared before the step, so that only this step's painting is measured.
            regions.painted = QRegion();
            step.second();
            const QImage after = shown();
            // Taken after shown(), which does the painting, and before the render below, whose
            // paint events would pass through the same filter and be counted too.
            const qint64 painted = area(regions.painted);
            // Painted as the window is: same format, same place.
            QImage whole(e.size(), format);
            whole.fill(Qt::black);
            e.render(&whole);
            const QString diff = firstDifference(after, whole.copy(chart->geometry()));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.first), diff)));
            // The row's name decides whether the limit applies: "cut deeper" must repaint less
            // than a third of the chart, while "band cut" and "a cut on it" are only compared.
            // Renaming a row can therefore change what is tested.
            if (QByteArray(step.first).startsWith("cut"))
                QVERIFY2(painted < area(chart->rect()) / 3, step.first);
        }
    }

    // A drag that raises the curve's top moves the span of its fill's gradient on every step: while
    // the steps come quickly, the span painted stays and only what the curve moved is repainted; at
    // rest the chart shows what an editor given the last step alone shows.
    void aDragKeepsTheFillsSpanUntilItRests()
    {
        ManyChannelEditor dragged(16), atOnce(16);
        PaintedRegions regions;
        const auto shown = [](ManyChannelEditor& e) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const auto* store = dynamic_cast<QImage*>(e.backingStore()->paintDevice());
            return store ? store->copy(e.chart()->geometry()) : QImage();
        };
        for (ManyChannelEditor* e : {&dragged, &atOnce}) {
            e->setSplineActivedChn(0b11);
            e->chart()->onEqReset(2);
            for (int i : {10, kOutputBands - 1})
                e->chart()->onEqChange(0, i, Peaking, IsoBandFreqs[i], 6.0, 0.0, false);
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
        }
        QVERIFY(!shown(dragged).isNull());
        // Both editors must start out equal, or the comparison at the end would say nothing about
        // the drag. Reading them also finishes the start-up painting before anything is measured.
        QCOMPARE(shown(dragged), shown(atOnce));
        CCSPlineChartBase* chart = dragged.chart();
        chart->installEventFilter(&regions);
        const qint64 whole = qint64(chart->width()) * chart->height();
        // Back to back, as a drag's steps: each raises the top of the curve. The first may paint
        // the chart whole.
        const QVector<double> gains {3.0, 4.5, 6.0, 7.5, 9.0, 10.5};
        QVector<qint64> painted;
        // Nothing in this loop may wait: a pause would let the drag come to rest, and the fill's
        // span would then be brought up to date between steps.
        for (double gain : gains) {
            regions.painted = QRegion();
            emit dragged.eqDragFreqAndGain(10, 230, gain);
            // Called only to carry out the repaint; the picture itself is not needed here.
            shown(dragged);
            qint64 area = 0;
            for (const QRect& r : regions.painted)
                area += qint64(r.width()) * r.height();
            painted << area;
        }
        // Starts at the second step, because the first is allowed to paint the whole chart.
        for (int k = 1; k < gains.size(); ++k)
            QVERIFY2(painted[k] < whole / 2,
                qPrintable(
                    QStringLiteral("gain %1: %2 of %3 pixels painted").arg(gains[k]).arg(painted[k]).arg(whole)));
        // Painted by parts during the drag, the chart shows what painting it whole shows.
        QImage rendered(dragged.size(), shown(dragged).format());
        rendered.fill(Qt::black);
        dragged.render(&rendered);
        const QString diff = firstDifference(shown(dragged), rendered.copy(chart->geometry()));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Long after its setup, the other editor takes the last step as one edit.
        QTest::qWait(500);
        // Given alone, with no step before it, so this editor has no older span to hold on to.
        emit atOnce.eqDragFreqAndGain(10, 230, gains.last());
        // The dragged editor settles by itself once the drag has rested, so the two pictures are
        // polled until they agree instead of being compared at once.
        QVERIFY(QTest::qWaitFor([&] { return shown(dragged) == shown(atOnce); }));
    }

    // During a drag, the parts of the curve that move less than half a pixel stay where they are
    // shown (so that a repaint is kept to where it moved); at rest the curve is the one its bands give.
    void aDragHoldsWhatMovesTooLittleToSee()
    {
        ManyChannelEditor dragged(4), built(4);
        for (ManyChannelEditor* e : {&dragged, &built})
            e->setSplineActivedChn(0b1);
        dragged.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dragged));
        // The curves are compared in pixels, which means something only if both charts have the
        // same size.
        QCOMPARE(dragged.chart()->size(), built.chart()->size());
        // Returns the largest vertical distance between the two curves. If their element counts or
        // x positions disagree it sets differs instead, and the distance then has no meaning.
        const auto most = [&](bool* differs) {
            const QPainterPath& a = dragged.chart()->curve(0);
            const QPainterPath& b = built.chart()->curve(0);
            *differs = a.elementCount() != b.elementCount();
            double d = 0;
            for (int i = 0; !*differs && i < a.elementCount(); ++i) {
                *differs = a.elementAt(i).x != b.elementAt(i).x;
                d = std::max(d, std::abs(a.elementAt(i).y - b.elementAt(i).y));
            }
            return d;
        };
        bool held = false, differs = false;
        // Fifteen steps, from 0.5 to 7.5, sent without a pause so that they count as one drag.
        for (double gain = 0.5; gain < 8; gain += 0.5) {
            emit dragged.eqDragFreqAndGain(10, 230, gain);
            emit built.eqDragFreqAndGain(10, 230, gain); // hidden: never held
            const double d = most(&differs);
            QVERIFY2(!differs && d < 0.5, qPrintable(QStringLiteral("gain %1: %2 px").arg(gain).arg(d)));
            // Remembers whether any step left the shown curve off the exact one. If none did,
            // nothing was held and the half-pixel limit was met trivially, so the check after the
            // loop insists on at least one.
            held = held || d > 0;
        }
        QVERIFY(held);
        // Now the distance must be exactly 0. The call to most comes first in the condition
        // because it sets differs, which is read after it.
        QVERIFY(QTest::qWaitFor([&] { return most(&differs) == 0 && !differs; }));
    }

    // The handles' texts, kept laid out, show what laying them out on every paint shows, on an opaque
    // store (as under X) and a transparent one, through a hover, a drag and a new text.
    void keptHandleTextsDrawTheSame_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("opaque") << int(QImage::Format_RGB32);
        QTest::newRow("transparent") << int(QImage::Format_ARGB32_Premultiplied);
    }
    void keptHandleTextsDrawTheSame()
    {
        QFETCH(int, format);
        ManyChannelEditor kept(8), drawn(8);
        // Collects the texts of the band handles and then those of the two crossover handles, so
        // that keeping can be switched off for all of them together.
        const auto handles = [](CCSPlineEqPanelBase& e) {
            QList<HandleText*> texts;
            for (CCDragButton* b : e.bandButtons())
                texts << &b->handleText();
            texts << &e.highpassButton()->handleText() << &e.lowpassButton()->handleText();
            return texts;
        };
        // The reference editor lays its texts out on each paint.
        for (HandleText* p : handles(drawn))
            p->setKept(false);
        QVERIFY(handles(kept).first()->kept());
        // Sends the enter or leave event directly, so the hover does not depend on where the
        // pointer is.
        const auto hover = [](QWidget* w, QEvent::Type type) {
            QEvent event(type);
            QCoreApplication::sendEvent(w, &event);
        };
        using Step = std::function<void(CCSPlineEqPanelBase&)>;
        const QVector<QPair<const char*, Step>> steps = {
            {"first paint", [](CCSPlineEqPanelBase&) {}},
            {"same again", [](CCSPlineEqPanelBase&) {}},
            {"band handle hovered", [&](CCSPlineEqPanelBase& e) { hover(e.bandButtons().at(4), QEvent::Enter); }},
            {"left again", [&](CCSPlineEqPanelBase& e) { hover(e.bandButtons().at(4), QEvent::Leave); }},
            {"crossover handle hovered", [&](CCSPlineEqPanelBase& e) { hover(e.lowpassButton(), QEvent::Enter); }},
            {"band dragged", [](CCSPlineEqPanelBase& e) { emit e.eqDragFreqAndGain(4, 120, 9.0); }},
            {"new text", [](CCSPlineEqPanelBase& e) { e.bandButtons().at(7)->setText(QStringLiteral("31")); }},
            {"crossover text", [](CCSPlineEqPanelBase& e) { e.highpassButton()->setText(QStringLiteral("L")); }},
        };
        for (const auto& step : steps) {
            step.second(kept);
            step.second(drawn);
            // Both images have the format under test, since the texts are drawn for the kind of
            // surface they land on.
            QImage a(kept.size(), QImage::Format(format));
            QImage b(drawn.size(), QImage::Format(format));
            a.fill(Qt::black);
            b.fill(Qt::black);
            kept.render(&a);
            drawn.render(&b);
            const QString diff = firstDifference(a, b);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step.first), diff)));
        }
    }

    // The chart in an editor paints the editor's ground itself and is opaque; a ground of another
    // colour is drawn at once, and without one the editor shows through again.
    void groundIsTheEditors()
    {
        ManyChannelEditor editor(8);
        QImage first(editor.size(), QImage::Format_ARGB32_Premultiplied);
        editor.render(&first);
        CCSPlineChartBase* chart = editor.chart();
        QVERIFY(chart->paintsGround());
        QVERIFY(chart->testAttribute(Qt::WA_OpaquePaintEvent));
        QCOMPARE(chart->ground(), QColor(0x11, 0x11, 0x11));
        // Three pixels in from the chart's corner, a spot where only the ground is expected.
        const QPoint corner = chart->geometry().topLeft() + QPoint(3, 3); // inside the frame, off the grid
        QCOMPARE(first.pixelColor(corner), QColor(0x11, 0x11, 0x11));

        QImage chartOnly(chart->size(), QImage::Format_ARGB32_Premultiplied);
        chartOnly.fill(Qt::magenta);
        // DrawChildren alone leaves out the widget's window background, so the magenta fill
        // survives wherever the chart paints nothing. A missing ground is therefore seen as
        // magenta.
        chart->render(&chartOnly, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(chartOnly.pixelColor(3, 3), QColor(0x11, 0x11, 0x11));
        chart->setGround(QColor(0x20, 0x40, 0x60));
        chartOnly.fill(Qt::magenta);
        chart->render(&chartOnly, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(chartOnly.pixelColor(3, 3), QColor(0x20, 0x40, 0x60));
        // An invalid colour means no ground. The opaque attribute has to go with it, because Qt
        // does not paint what lies behind an opaque widget and old pixels would remain.
        chart->setGround(QColor());
        QVERIFY(!chart->testAttribute(Qt::WA_OpaquePaintEvent));
        chartOnly.fill(Qt::magenta);
        chart->render(&chartOnly, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(chartOnly.pixelColor(3, 3), QColor(Qt::magenta));

        // Too small a panel puts the chart over the rounded corners: no ground of its own there.
        editor.resize(40, 40);
        editor.layoutEditor();
        QVERIFY(!chart->paintsGround());
        editor.resize(1366, 300);
        // The ground was cleared above, so it is this layout that gives the chart the editor's
        // colour again; the final comparison confirms that the first picture is back.
        editor.layoutEditor();
        QVERIFY(chart->paintsGround());
        QImage again(editor.size(), QImage::Format_ARGB32_Premultiplied);
        editor.render(&again);
        QVERIFY(again == first);
    }
};

EQ_TEST(TestChartCache)
#include "tst_chartcache.moc"
