#include "ModelsTestSupport.h"
#include "device/DeviceTables.h"
#include "models/common/ModelCurveEditor.h"
#include "models/kite/CCSPlineEqPanel_kite.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace ModelsTests;

namespace {
// A shown editor of a fixed size, laid out as its first paint does.
std::unique_ptr<ModelCurveEditor> shownEditor(bool kite)
{
    std::unique_ptr<ModelCurveEditor> e;
    if (kite)
        e = std::make_unique<CCSPlineEqPanel_kite>();
    else
        e = std::make_unique<ModelCurveEditor>(
            smallProfile(), new ModelCurveChart(smallProfile(), "SmallChart"), "SmallEditor", CurveHandleMakers {});
    e->resize(1000, 330);
    e->show();
    if (!QTest::qWaitForWindowExposed(e.get()))
        qWarning("editor not exposed");
    e->layoutEditor();
    return e;
}

// A real mouse drag on a handle: press at its centre, one move per step, release.
void mouseDrag(QWidget* handle, QPoint travel)
{
    const QPoint start = handle->mapToGlobal(QPoint(handle->width() / 2, handle->height() / 2));
    press(handle, start);
    for (int step = 1; step <= 4; ++step)
        move(handle, start + travel * step / 4);
    release(handle, start + travel);
}

// Counts the paint events the watched widgets get.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

bool sameBands(const CCSPlineChartBase* c, int a, int b)
{
    for (int i = 0; i < c->bandCount(); ++i) {
        const EqBandParam& x = c->bands(a)[i];
        const EqBandParam& y = c->bands(b)[i];
        if (x.kind != y.kind || x.freq != y.freq || x.q != y.q || x.gain != y.gain || x.bypass != y.bypass)
            return false;
    }
    return true;
}
} // namespace

// The curve editor on the Kite profile and on the small test profile.
class TestEditor : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetLive(); }

    void construction_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("pairs");
        QTest::newRow("kite") << true << 10 << 4;
        QTest::newRow("small") << false << 6 << 2;
    }
    void construction()
    {
        QFETCH(bool, kite);
        QFETCH(int, channels);
        QFETCH(int, pairs);
        auto e = shownEditor(kite);
        QCOMPARE(e->channelButtons().size(), channels);
        QCOMPARE(e->chart()->channelCount(), channels);
        QCOMPARE(e->chart()->config().bridgePairs.size(), pairs);
        QCOMPARE(e->bandButtons().size(), 31);
        QCOMPARE(e->selectedBand(), 18);
        QCOMPARE(e->channelButtons().last()->toolTip(), QStringLiteral("CH%1").arg(channels));
        QVERIFY(e->highpassButton() && e->lowpassButton());
        if (kite) {
            QVERIFY(qobject_cast<CCSPlineChart_kite*>(e->chart()));
            QVERIFY(qobject_cast<CCDragButton_kite*>(e->bandButtons()[0]));
            QVERIFY(qobject_cast<CCPassButton_kite*>(e->highpassButton()));
            QVERIFY(qobject_cast<CCQValueButton_kite*>(e->leftQButton()));
        }
    }

    // The handle stays under the pointer for the whole drag.
    void dragFollowsTheMouse_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<QPoint>("travel");
        QTest::newRow("kite up") << true << QPoint(0, -40);
        QTest::newRow("kite right and down") << true << QPoint(30, 25);
        QTest::newRow("small left") << false << QPoint(-35, 0);
    }
    void dragFollowsTheMouse()
    {
        QFETCH(bool, kite);
        QFETCH(QPoint, travel);
        auto e = shownEditor(kite);
        CCDragButton* h = e->bandButtons()[17];
        const QPoint before = h->pos();
        const QPoint start = h->mapToGlobal(QPoint(h->width() / 2, h->height() / 2));
        press(h, start);
        move(h, start + travel / 2);
        QCOMPARE(h->pos(), before + travel / 2);
        move(h, start + travel);
        QCOMPARE(h->pos(), before + travel);
        release(h, start + travel);
    }

    void dragToTheEdges_data()
    {
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<double>("gain");
        QTest::newRow("far above") << QPoint(0, -2000) << 15.0;
        QTest::newRow("far below") << QPoint(0, 2000) << -15.0;
    }
    void dragToTheEdges()
    {
        QFETCH(QPoint, travel);
        QFETCH(double, gain);
        auto e = shownEditor(true);
        QSignalSpy spy(e.get(), &CCSPlineEqPanelBase::eqDragFreqAndGain);
        mouseDrag(e->bandButtons()[10], travel);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last()[0].toInt(), 10);
        QVERIFY(qAbs(spy.last()[2].toDouble() - gain) < 0.2);
        QVERIFY(qAbs(e->chart()->bands(0)[10].gain - gain) < 0.2);
    }

    // A drag on the current channel reaches its bridge partner (the editor's own tie) and the link
    // group the window gives as ties.
    void mirroring_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("bridgeBit"); // 0 none
        QTest::addColumn<int>("linkWord"); // -1 none
        QTest::addColumn<int>("linkMask");
        QTest::addColumn<int>("current"); // 0-based
        QTest::addColumn<int>("follower");
        QTest::addColumn<bool>("follows");
        QTest::newRow("kite bridged pair 1") << true << 0x1 << -1 << 0 << 0 << 1 << true;
        QTest::newRow("kite pair 5 never bridged") << true << 0x10 << -1 << 0 << 8 << 9 << false;
        QTest::newRow("kite link word 2") << true << 0 << 2 << 0x14 << 2 << 4 << true;
        QTest::newRow("kite link word 9") << true << 0 << 9 << 0x300 << 9 << 8 << true;
        QTest::newRow("kite unlinked") << true << 0 << -1 << 0 << 3 << 4 << false;
        QTest::newRow("small bridged pair 2") << false << 0x2 << -1 << 0 << 2 << 3 << true;
        QTest::newRow("small pair 3 not bridgeable") << false << 0x4 << -1 << 0 << 4 << 5 << false;
        QTest::newRow("small link word 5") << false << 0 << 5 << 0x21 << 5 << 0 << true;
    }
    void mirroring()
    {
        QFETCH(bool, kite);
        QFETCH(int, bridgeBit);
        QFETCH(int, linkWord);
        QFETCH(int, linkMask);
        QFETCH(int, current);
        QFETCH(int, follower);
        QFETCH(bool, follows);
        auto e = shownEditor(kite);
        const int words = e->profile().linkWords;
        if (bridgeBit)
            emit e->bridgeSignal(bridgeBit, true);
        QVERIFY(linkWord < words);
        LivePresetImage.header.linkGroups[std::max(linkWord, 0)] = 0;
        if (linkWord >= 0) {
            QVector<quint32> followers(e->chart()->channelCount(), 0);
            for (int c = 0; c < followers.size(); ++c)
                followers[c] = (linkMask >> c) & 1 ? quint32(linkMask) & ~(1u << c) : 0;
            e->chart()->setTies(followers);
        }
        e->onChannelChange(current + 1);
        QCOMPARE(e->chart()->currentChannel(), current);
        mouseDrag(e->bandButtons()[5], QPoint(0, -30));
        QVERIFY(e->chart()->bands(current)[5].gain > 1.0);
        QCOMPARE(sameBands(e->chart(), current, follower), follows);
        const quint16 stored = LivePresetImage.header.linkGroups[std::max(linkWord, 0)]; // the record is packed
        QCOMPARE(stored, quint16(0)); // the editor leaves the record alone
    }

    // A band changed in a table (a fader or a typed value) selects it in the editor: the Q handles
    // move beside its handle, and the handle of the current channel goes where the band now is.
    // Only what moved is repainted, not the whole editor with its channel buttons.
    void tableEditMovesOnlyTheHandles_data()
    {
        QTest::addColumn<bool>("kite");
        QTest::addColumn<int>("channel"); // 0-based; the current one is 0
        QTest::newRow("kite current") << true << 0;
        QTest::newRow("kite other channel") << true << 3;
        QTest::newRow("small current") << false << 0;
    }
    void tableEditMovesOnlyTheHandles()
    {
        QFETCH(bool, kite);
        QFETCH(int, channel);
        auto e = shownEditor(kite);
        QCoreApplication::processEvents();
        CCDragButton* h = e->bandButtons()[7];
        const QPoint before = h->pos();
        QVERIFY(e->leftQButton()->x() > h->x() + 100); // beside band 19
        PaintCounter buttons;
        for (QPushButton* b : e->channelButtons())
            b->installEventFilter(&buttons);
        emit e->eqChange(channel, 7, Peaking, 500, 2.0, 9.0, false);
        QTRY_COMPARE(e->leftQButton()->y(), h->y());
        QCoreApplication::processEvents();
        QCOMPARE(e->selectedBand(), 7);
        QVERIFY(e->leftQButton()->x() < h->x());
        QVERIFY(e->rightQButton()->x() > h->x());
        QCOMPARE(e->rightQButton()->y(), h->y());
        if (channel == 0)
            QVERIFY(h->y() < before.y() - 20);
        else
            QCOMPARE(h->pos(), before);
        QCOMPARE(buttons.paints, 0);
    }

    // New ties copy nothing in the editor: the window shows the tunings they leave. A drag then
    // reaches the new member.
    void newTiesCopyNothing()
    {
        auto e = shownEditor(true);
        e->onChannelChange(3);
        mouseDrag(e->bandButtons()[2], QPoint(0, 40));
        QVERIFY(!sameBands(e->chart(), 2, 6));
        QVector<quint32> followers(10, 0);
        followers[2] = 1u << 6;
        followers[6] = 1u << 2;
        e->chart()->setTies(followers);
        QVERIFY(!sameBands(e->chart(), 2, 6));
        mouseDrag(e->bandButtons()[2], QPoint(0, -60));
        QCOMPARE(e->chart()->bands(6)[2].gain, e->chart()->bands(2)[2].gain);
        QVERIFY(e->chart()->bands(6)[2].gain > 0.0);
    }
};

MODELS_TEST(TestEditor);
#include "tst_editor.moc"
