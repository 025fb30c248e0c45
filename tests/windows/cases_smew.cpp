// The Smew windows' own cases (both revisions): the music source as the heartbeat reports it, by
// the device's own codes; the second revision's coaxial source through the title bar, the side
// panel and the input mixer; the seventh pair, which cannot be bridged either.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using S = VirtualAmplifierState;

QComboBox* sourceBox(WindowFixture& f)
{
    return f.window->titleBar()->srcCombo();
}

// Puts the unit on a source of its own (as its front panel would) and waits for the box to show
// entry and the side panel to hear of it.
void deviceSelects(WindowFixture& f, int deviceCode, int entry)
{
    S s = f.unit->state();
    s.live.header.inputSource = uint8_t(deviceCode);
    f.unit->setState(s);
    QTRY_COMPARE_WITH_TIMEOUT(sourceBox(f)->currentIndex(), entry, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(f.window->miscPanel()->musicSource(), entry, 30000);
}

QVector<WindowCase> smewCases(const WindowModel& m)
{
    QVector<WindowCase> rows;
    // The last pair cannot be bridged either: its switch sends nothing and keeps the stored word.
    const int last = m.profile->pairCount() - 1;
    rows.append({QStringLiteral("bridge of pair %1 sends nothing").arg(last + 1),
        [last](WindowFixture& f) { f.window->onBridgeSlot(ModelProfile::pairBit(last), true); }, QString(),
        [last](const S& s) { return (s.live.header.bridges & (3u << (2 * last))) == 0; }});
    return rows;
}

QVector<WindowCase> smewv2Cases(const WindowModel& m)
{
    QVector<WindowCase> rows = smewCases(m);
    const int z = m.free.last();
    rows.append({QStringLiteral("mixer cell of the coaxial right input"),
        [z](WindowFixture& f) { f.window->onInputVolForUsb(z, 21, -27); }, QStringLiteral("20"),
        [z](const S& s) { return s.live.out[z].mixer_volume[21] == 27; }});
    return rows;
}

// Device code reported by the heartbeat, box entry it selects.
struct Reported
{
    int code;
    int entry;
};

void heartbeatSelects(WindowFixture& f, const QVector<Reported>& table)
{
    for (const Reported& r : table) {
        deviceSelects(f, r.code, r.entry);
        if (QTest::currentTestFailed())
            return;
        // Nothing goes back to the device.
        f.unit->clearTrace();
        QVERIFY(f.settle());
        QVERIFY2(!f.sentCommands().contains(QStringLiteral("A3")), qPrintable(f.sentCommands().join(' ')));
        QCOMPARE(int(f.unit->state().live.header.inputSource), r.code);
    }
}

QVector<WindowScenario> smewScenarios(const WindowModel&)
{
    return {
        {QStringLiteral("the heartbeat's source selects its entry, the side panel hears of it"), [](WindowFixture& f) {
             heartbeatSelects(f, {{3, 2}, {2, 3}, {1, 1}, {0, 0}});
         }}};
}

QVector<WindowScenario> smewv2Scenarios(const WindowModel& m)
{
    const int z = m.free.last();
    return {{QStringLiteral("the heartbeat's source selects its entry, the side panel hears of it"),
                [](WindowFixture& f) {
                    heartbeatSelects(f, {{5, 4}, {3, 2}, {2, 3}, {1, 1}, {0, 0}});
                }},
        {QStringLiteral("coaxial: the device gets 5, the panels and the input mixer entry 4"), [z](WindowFixture& f) {
             QComboBox* box = sourceBox(f);
             QCOMPARE(box->count(), 5);
             box->setCurrentIndex(4);
             QVERIFY(f.deviceReaches([](const S& s) { return s.live.header.inputSource == 5; }));
             QCOMPARE(f.window->miscPanel()->musicSource(), 4);
             // Output z takes the coaxial left input only.
             f.window->onSrcChangeForUsb(z, int(1u << 20));
             QVERIFY(f.deviceReaches([z](const S& s) { return s.live.out[z].mixer_switch == (1u << 20); }));
             bool seen = false;
             WidgetTest::whenModal<ModelInputVol>([z, &seen](ModelInputVol* vol) {
                 for (int row = 0; row < vol->rowCount(); ++row)
                     QVERIFY2(vol->isRowActive(row) == (row == 20 || row == 21), qPrintable(QString::number(row)));
                 QVERIFY(vol->cell(z, 20)->isEditable());
                 QVERIFY(!vol->cell(z, 21)->isEditable());
                 QVERIFY(!vol->cell(z, 0)->isEditable());
                 emit vol->cell(z, 20)->voldBforUsb(-33);
                 seen = true;
                 vol->reject();
             });
             f.window->miscPanel()->inputVolumeButton()->click();
             QVERIFY(seen);
             QVERIFY(f.deviceReaches([z](const S& s) { return s.live.out[z].mixer_volume[20] == 33; }));
             box->setCurrentIndex(0);
             QVERIFY(f.deviceReaches([](const S& s) { return s.live.header.inputSource == 0; }));
         }}};
}

} // namespace

DSP_WINDOW_CASES(Smew, "Smew", smewCases)
DSP_WINDOW_SCENARIOS(Smew, "Smew", smewScenarios)
DSP_WINDOW_CASES(SmewV2, "SmewV2", smewv2Cases)
DSP_WINDOW_SCENARIOS(SmewV2, "SmewV2", smewv2Scenarios)
