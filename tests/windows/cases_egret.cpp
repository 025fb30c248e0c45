// The Egret window's own cases: pair 4's stored bridge bits, its firmware query and its
// scrolling row of five pairs.

#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelCurveEditor.h"
#include "models/common/ModelWindow.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

QVector<WindowScenario> egretScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows;
    rows.append({QStringLiteral("pair 4's stored bridge bits tie nothing"), [](WindowFixture& f) {
                     // The opening read brought the bits of outputs 7 and 8 (the harness stores them).
                     QCOMPARE(LivePresetImage.header.bridges & 0x00C0, 0x00C0);
                     QCOMPARE(f.window->ties().bridgePartner(6), -1);
                     f.window->onChannelChange(7);
                     QVERIFY(!f.window->eqCopyLinks().has(6, 7));
                     QVERIFY(!f.window->filterCopyLinks().has(6, 7));
                     f.window->onChannelChange(1);
                     // A bridge switched elsewhere writes the word with pair 4's bits as stored.
                     f.window->onBridgeSlot(2, false);
                     QVERIFY(f.deviceReaches([](const S& s) { return (s.live.header.bridges & 0x00CC) == 0x00C0; }));
                     f.window->onBridgeSlot(2, true);
                     QVERIFY(f.deviceReaches([](const S& s) { return (s.live.header.bridges & 0x00CC) == 0x00CC; }));
                 }});
    rows.append({QStringLiteral("five pairs in a fixed-width row that scrolls"), [](WindowFixture& f) {
                     ModelAllChnPanel* a = f.window->allChannelPanel();
                     QVERIFY(a->scrollArea());
                     QCOMPARE(a->pairCount(), 5);
                     QCOMPARE(a->scrollArea()->widget()->width(), 1630);
                     QCOMPARE(a->pair(0)->bridgeButton()->size(), QSize(70, 20));
                     QVERIFY(a->pair(2)->bridgeButton()->isCheckable());
                     QVERIFY(!a->pair(3)->bridgeButton()->isCheckable());
                     QVERIFY(!a->pair(4)->bridgeButton()->isCheckable());
                     QCOMPARE(f.window->minimumSize(), QSize(1366, 792));
                     QVERIFY(f.window->curveEditor());
                     QCOMPARE(QString::fromLatin1(f.window->curveEditor()->metaObject()->className()),
                         QStringLiteral("CCSPlineEqPanel_kite"));
                 }});
    rows.append({QStringLiteral("the firmware query upper-cases did and ver before comparing"), [](WindowFixture& f) {
                     // The last: older once upper-cased, though "v" sorts above "V".
                     checkFirmwareQueries(f,
                         {{"ab-V4.3.0", "AB", "AB-V4.3.0"}, {"egret-v4.3.0", "EGRET", "EGRET-V4.3.0"},
                             {"egret-v4.1.0", "", ""}});
                 }});
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(Egret, "Egret", egretScenarios)
