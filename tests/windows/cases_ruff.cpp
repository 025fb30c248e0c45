// The Ruff window's own cases: the cases it shares with the Ibis window (IbisRuffCases.h) on its
// 16 outputs, 12 inputs, pairs 1 to 6 bridgeable and 16 link and delay-group words, and its row of
// eight pairs that scrolls.

#include "IbisRuffCases.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelWindow.h"

#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

const IbisRuffModel kRuff = {"Ruff", "RuffWindow", 16, 12, 0x3F};

QVector<WindowScenario> ruffScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows = ibisRuffScenarios(m, kRuff);
    rows.append({QStringLiteral("eight pairs of at least 324 pixels in a row that scrolls"), [](WindowFixture& f) {
                     ModelAllChnPanel* a = f.window->allChannelPanel();
                     QVERIFY(a->scrollArea());
                     QCOMPARE(a->pairCount(), 8);
                     f.window->show();
                     a->resize(1400, 400);
                     QTRY_VERIFY(a->scrollArea()->widget()->width() >= 8 * 324 + 4);
                     for (int k = 0; k < 8; ++k)
                         QVERIFY(a->pair(k)->width() >= 324);
                     QCOMPARE(a->pair(0)->bridgeButton()->size(), QSize(50, 20));
                     QVERIFY(a->pair(5)->bridgeButton()->isCheckable());
                     QVERIFY(!a->pair(6)->bridgeButton()->isCheckable());
                     QVERIFY(!a->pair(7)->bridgeButton()->isCheckable());
                     // Strips of (W - W / 16) / 2 with a quarter of the rest before each.
                     ModelDoubleChn* d = a->pair(4)->doubleChn();
                     QCOMPARE(d->stripRect(true, QSize(1000, 300)), QRect(15, 0, 469, 300));
                     QCOMPARE(d->stripRect(false, QSize(1000, 300)), QRect(515, 0, 469, 300));
                     QCOMPARE(f.window->minimumSize(), QSize(1416, 830));
                     f.window->hide();
                 }});
    return rows;
}

} // namespace

DSP_WINDOW_CASES(Ruff, "Ruff", ibisRuffCases)
DSP_WINDOW_SCENARIOS(Ruff, "Ruff", ruffScenarios)
