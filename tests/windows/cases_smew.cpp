// The Smew windows' own cases (both revisions): the music source as the heartbeat reports it, by
// the device's own codes; the second revision's coaxial source through the title bar, the side
// panel and the input mixer; the seventh pair, which cannot be bridged either; the opening's
// progress bar; the window's build and source names; a level move under a stored mute; stored
// bridge bits of pairs 6 and 7 and link words 15 and 16, which tie nothing; CH14's link and curve
// buttons; the bridge buttons of the seven pairs; the strip's and panel's metrics; the bypass
// caption; the sub-woofer and mixer popups; the other revision's preset file; the word for no
// source in every language; CH14's strip after a recall.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCDelayUnitBtn.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineChart.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "models/common/WindowTables.h"
#include "models/smew/CCSPlineEqPanel_smew.h"
#include "models/smew/SmewPanels.h"
#include "models/smew/SmewWindow.h"
#include "models/smewv2/Smewv2Panels.h"
#include "models/smewv2/Smewv2Window.h"
#include "shell/CCFrameless.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelTable.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cstring>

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
        QVERIFY2(!f.sentCommands().contains(QStringLiteral("A3")), qPrintable(f.sent()));
        QCOMPARE(int(f.unit->state().live.header.inputSource), r.code);
    }
}

// Whether every output but the one given holds on the unit what it held before.
bool othersKept(const S& before, const S& after, const QVector<int>& changed)
{
    for (int o = 0; o < kMaxOutputs; ++o) {
        if (!changed.contains(o) && std::memcmp(&before.live.out[o], &after.live.out[o], sizeof after.live.out[o]) != 0)
            return false;
    }
    return true;
}

// Gives the unit and the window's record the same change of the stored header (as a read of the
// device would) and shows it; returns the header the window held before.
PresetHeader storeHeader(WindowFixture& f, const std::function<void(PresetHeader&)>& edit)
{
    const PresetHeader kept = LivePresetImage.header;
    S s = f.unit->state();
    edit(s.live.header);
    f.unit->setState(s);
    edit(LivePresetImage.header);
    f.window->onInitUsbReady();
    return kept;
}

// Puts back the bridges and link words of a header storeHeader() returned.
void restoreTies(WindowFixture& f, const PresetHeader& kept)
{
    storeHeader(f, [&kept](PresetHeader& h) {
        h.bridges = kept.bridges;
        std::memcpy(h.linkGroups, kept.linkGroups, sizeof h.linkGroups);
    });
}

// No sub-woofer or delay group: only the ties under test follow a change.
void noGroups(WindowFixture& f)
{
    int none[17] = {};
    f.window->onGroupsChange(none);
    QVERIFY(f.deviceReaches([](const S& s) {
        // The header is packed: its words are read one by one.
        const PresetHeader& h = s.live.header;
        bool clear = h.subWooferValues == 0;
        for (size_t g = 0; g < sizeof h.delayLinkGroups / sizeof h.delayLinkGroups[0]; ++g)
            clear = clear && h.delayLinkGroups[g] == 0;
        return clear;
    }));
}

// A new window of the model on the same unit, as the program makes when it starts again.
bool reopen(WindowFixture& f)
{
    f.window.reset();
    LivePresetImage = PresetImage {};
    ModelWindowMaker make = registeredModelWindow(f.model.bit);
    if (!make)
        return false;
    f.window.reset(qobject_cast<ModelWindow*>(make()));
    return f.window && f.waitForOpening();
}

QStringList sourceNames(WindowFixture& f)
{
    QStringList names;
    for (int i = 0; i < sourceBox(f)->count(); ++i)
        names << sourceBox(f)->itemText(i);
    return names;
}

// The window of the revision the factory made, its size, timers, counts and panels, and the
// music sources of its title bar in Chinese and English. The detection opens the revision it
// names; a Smew chosen by hand is the second revision.
WindowScenario windowBuild(bool v2)
{
    return {QStringLiteral("the factory's window: size, timers, counts, panels and source names"),
        [v2](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            QCOMPARE(modelBitForButton(QStringLiteral("Smew")), uint32_t(ModelSmewV2));
            QCOMPARE(modelWindowName(ModelSmew), QStringLiteral("Smew"));
            QCOMPARE(modelWindowName(ModelSmewV2), QStringLiteral("Smew"));
            QCOMPARE(f.model.bit, v2 ? uint32_t(ModelSmewV2) : uint32_t(ModelSmew));
            QCOMPARE(bool(qobject_cast<SmewWindow*>(w)), !v2);
            QCOMPARE(bool(qobject_cast<Smewv2Window*>(w)), v2);
            QCOMPARE(w->size(), QSize(1416, 830));
            QCOMPARE(w->pollIntervalMs(), 18);
            QCOMPARE(w->soloTimer()->interval(), 1000);
            QCOMPARE(w->outputs(), 14);
            QCOMPARE(w->inputs(), v2 ? 14 : 10);
            QCOMPARE(w->eqPanels().size(), 14);
            QCOMPARE(w->filterPanels().size(), 14);
            QCOMPARE(w->windowClass(), v2 ? QStringLiteral("Smewv2Window") : QStringLiteral("SmewWindow"));
            QCOMPARE(w->allChannelPanel()->pairCount(), 7);
            QVERIFY(qobject_cast<CCSPlineEqPanel_smew*>(w->curveEditor()));
            QStringList chinese {"高/低电平", "Aux", "光纤", "蓝牙"};
            QStringList english {"H/L Level", "Aux", "Optical", "Bluetooth"};
            if (v2) {
                chinese << "同轴";
                english << "Coaxial";
            }
            QCOMPARE(sourceNames(f), chinese);
            QTranslator translator;
            QVERIFY(translator.load(QStringLiteral(":/language/veltro_en.qm")));
            QCoreApplication::installTranslator(&translator);
            QApplication::processEvents();
            const QStringList translated = sourceNames(f);
            QCoreApplication::removeTranslator(&translator);
            QApplication::processEvents();
            QCOMPARE(translated, english);
        },
        true}; // the worker at the profile's step
}

// A level move keeps the stored mute bit at every level and sends only the level, to its output.
WindowScenario levelKeepsTheMuteBit(const char* what, double dB, int bits)
{
    return {QStringLiteral("a level move to %1 keeps the mute bit and sends only the level").arg(QLatin1String(what)),
        [dB, bits](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            // CH13: of no link, group or bridge.
            const int c = 12;
            w->onMuteChangeForUsb(c, 1);
            w->onChdBchangeForUsb(c, -4.0);
            QVERIFY(f.deviceReaches([c](const S& s) { return s.live.out[c].muteVolume == (0x8000 | 40); }));
            QVERIFY(f.settle());
            const S before = f.unit->state();
            f.unit->clearTrace();
            w->onChdBchangeForUsb(c, dB);
            QVERIFY(f.settle());
            // The level, then the settle's own.
            QCOMPARE(f.sent(), QStringLiteral("20 20"));
            const S after = f.unit->state();
            QCOMPARE(int(after.live.out[c].muteVolume), 0x8000 | bits);
            QCOMPARE(int(LivePresetImage.out[c].muteVolume), 0x8000 | bits);
            QVERIFY(othersKept(before, after, {c}));
            w->onMuteChangeForUsb(c, 0);
            QVERIFY(f.deviceReaches([c](const S& s) { return !wordFlag(s.live.out[c].muteVolume); }));
        }};
}

// Only pairs 1 to 5 can be bridged: a stored word with the bits of pairs 6 or 7 ties nothing, and
// stays as it was stored when the user bridges another pair.
WindowScenario storedBitsTieNothing(const char* what, uint16_t bridges, int ch)
{
    return {QStringLiteral("stored bits of %1 tie nothing: CH%2").arg(QLatin1String(what)).arg(ch + 1),
        [bridges, ch](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            noGroups(f);
            QVERIFY(f.settle());
            const PresetHeader kept = storeHeader(f, [bridges](PresetHeader& h) {
                h.bridges = bridges;
                std::memset(h.linkGroups, 0, sizeof h.linkGroups);
            });
            const auto restore = qScopeGuard([&] { restoreTies(f, kept); });
            QVERIFY(w->bridgeFlags() & (1 << (ch / 2)));
            QCOMPARE(w->ties().bridgePartner(ch), -1);
            QVERIFY(w->ties().eqTargets(ch).isEmpty());
            w->onChannelChange(ch + 1);
            QVERIFY(f.settle());

            // Level, mute, phase, delay and routing reach the one output.
            S before = f.unit->state();
            const OutputChannelRecord partner = LivePresetImage.out[ch ^ 1];
            w->onChdBchangeForUsb(ch, -6.0);
            w->onMuteChangeForUsb(ch, 1);
            w->onPhaseChangeForUsb(ch, 1);
            w->ondelayChangeForUsb(ch, 48, 48);
            w->onSrcChangeForUsb(ch, 0x1);
            QVERIFY2(f.deviceReaches([ch](const S& s) {
                const OutputChannelRecord& o = s.live.out[ch];
                return o.muteVolume == (0x8000 | 60) && o.phaseDelay == (0x8000 | 48) && o.mixer_switch == 0x1;
            }),
                qPrintable(f.sent()));
            QVERIFY(f.settle());
            QVERIFY(othersKept(before, f.unit->state(), {ch}));
            QVERIFY(std::memcmp(&LivePresetImage.out[ch ^ 1], &partner, sizeof partner) == 0);

            // A band of the current output: only its own, and the chart ties nothing either.
            CCSPlineChartBase* chart = w->curveEditor()->chart();
            const EqBandParam shown = chart->bands(ch ^ 1)[4];
            before = f.unit->state();
            w->onEqChangeOf(ch, 4, 0, 125.0, 2.0, 6.0, false);
            QVERIFY(f.deviceReaches(
                [ch](const S& s) { return s.live.out[ch].eq[4].freq == 125 && s.live.out[ch].eq[4].gainCode == 90; }));
            QVERIFY(f.settle());
            QVERIFY(othersKept(before, f.unit->state(), {ch}));
            QCOMPARE(chart->bands(ch ^ 1)[4].gain, shown.gain);
            before = f.unit->state();
            w->onEqDragFreqAndGain(5, 400, 3.0);
            QVERIFY(f.deviceReaches(
                [ch](const S& s) { return s.live.out[ch].eq[5].freq == 400 && s.live.out[ch].eq[5].gainCode == 120; }));
            QVERIFY(f.settle());
            QVERIFY(othersKept(before, f.unit->state(), {ch}));

            // The stored bits stay: bridging pair 1 writes them back with its own.
            w->onBridgeSlot(ModelProfile::pairBit(0), true);
            QVERIFY(f.deviceReaches([bridges](const S& s) { return s.live.header.bridges == (bridges | 0x0003); }));
            QCOMPARE(int(LivePresetImage.header.bridges), bridges | 0x0003);
            w->onBridgeSlot(ModelProfile::pairBit(0), false);
            QVERIFY(f.deviceReaches([bridges](const S& s) { return s.live.header.bridges == bridges; }));
            w->onChannelChange(1);
        }};
}

// An EQ file on an output of a stored pair 6 goes to that output alone.
WindowScenario importTiesOnlyBridgeablePairs()
{
    return {QStringLiteral("an EQ file on CH11 of a stored pair 6 reaches CH11 alone"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                noGroups(f);
                const PresetHeader kept = storeHeader(f, [](PresetHeader& h) {
                    h.bridges = 0x0C00;
                    std::memset(h.linkGroups, 0, sizeof h.linkGroups);
                });
                const auto restore = qScopeGuard([&] {
                    restoreTies(f, kept);
                    f.window->onChannelChange(1);
                });
                w->onChannelChange(11);
                QTemporaryDir dir;
                const QString path = dir.filePath(QStringLiteral("eq.json"));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(R"({"eq":[{"number":3,"type":"PK","freq":250,"gain":4,"q":2}]})");
                file.close();
                QVERIFY(f.settle());
                const S before = f.unit->state();
                f.unit->clearTrace();
                w->onEqImport(path);
                QVERIFY(f.settle());
                // The 31 bands of CH11, then the settle's level.
                QStringList bands;
                for (int i = 0; i < 31; ++i)
                    bands << QStringLiteral("10");
                QCOMPARE(f.sent(), bands.join(QLatin1Char(' ')) + QStringLiteral(" 20"));
                const S after = f.unit->state();
                QCOMPARE(int(after.live.out[10].eq[2].freq), 250);
                QCOMPARE(int(after.live.out[10].eq[2].gainCode), 110);
                QVERIFY(othersKept(before, after, {10}));
            }};
}

// Link words 15 and 16 are not the model's: a channel only there is in no group.
WindowScenario linkWordsPastFourteenTieNothing()
{
    return {QStringLiteral("link words 15 and 16 tie nothing"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                noGroups(f);
                const PresetHeader kept = storeHeader(f, [](PresetHeader& h) {
                    h.bridges = 0;
                    std::memset(h.linkGroups, 0, sizeof h.linkGroups);
                    h.linkGroups[14] = 0x0003;
                    h.linkGroups[15] = 0x0005;
                });
                const auto restore = qScopeGuard([&] { restoreTies(f, kept); });
                QVERIFY(w->ties().linkMembers(0).isEmpty());
                CCSPlineChartBase* chart = w->curveEditor()->chart();
                const double before1 = chart->bands(1)[6].gain;
                const double before2 = chart->bands(2)[6].gain;
                QVERIFY(f.settle());
                const S before = f.unit->state();
                w->onEqChangeOf(0, 6, 0, 160.0, 2.0, -4.0, false);
                QVERIFY(f.deviceReaches([](const S& s) { return s.live.out[0].eq[6].gainCode == 190; }));
                QVERIFY(f.settle());
                const S after = f.unit->state();
                QVERIFY(othersKept(before, after, {0}));
                QCOMPARE(chart->bands(1)[6].gain, before1);
                QCOMPARE(chart->bands(2)[6].gain, before2);
                // The stored words stay.
                QCOMPARE(int(LivePresetImage.header.linkGroups[14]), 0x0003);
                QCOMPARE(int(LivePresetImage.header.linkGroups[15]), 0x0005);
                QCOMPARE(int(after.live.header.linkGroups[14]), 0x0003);
                QCOMPARE(int(after.live.header.linkGroups[15]), 0x0005);
            }};
}

// The bar rises with the pieces of the revision's own read and reaches 100 only at its end,
// without standing at 99 % for pieces of inputs it did not count; the read found fourteen outputs
// and the revision's inputs.
WindowScenario openingProgress(int inputs)
{
    return {QStringLiteral("the opening's bar rises to 100 at its end; the read found the revision's counts"),
        [inputs](WindowFixture& f) {
            const QVector<int>& shown = f.openingProgress;
            QVERIFY(shown.size() >= 2);
            QCOMPARE(shown.last(), 100);
            int nines = 0;
            for (int i = 0; i < shown.size(); ++i) {
                QVERIFY2(i == 0 || shown[i] >= shown[i - 1], qPrintable(QString::number(i)));
                nines += shown[i] == 99 ? 1 : 0;
            }
            QVERIFY2(nines <= 1, qPrintable(QString::number(nines)));
            QVERIFY(shown[shown.size() - 2] >= 90);
            QCOMPARE(int(LivePresetImage.info.numOut), 14);
            QCOMPARE(int(LivePresetImage.info.numIn), inputs);
        }};
}

// CH14's link button, confirmed, while CH1 is the current channel: CH1 leads a group with CH14
// and its EQ and crossovers are copied there.
WindowScenario linkTheFirstWithTheLast()
{
    return {QStringLiteral("CH14's link button ties CH1 with it and copies CH1's EQ"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int last = f.model.profile->outputs - 1;
                const int words = std::min(f.model.profile->linkWords, 16);
                // No link yet, and the strips showing it (the cases before went round them).
                w->onLinkGroupChangeByUI(last, QVector<quint16>(words, 0));
                QVERIFY(f.deviceReaches([words](const S& s) {
                    return std::all_of(s.live.header.linkGroups, s.live.header.linkGroups + words,
                        [](uint16_t word) { return word == 0; });
                }));
                w->onInitUsbReady();
                w->onChannelChange(1);
                // As the band table would: it shows the band, then the window stores and sends it.
                emit w->eqFromUsb(0, 7, 0, 100, 4.0, 3.0, false);
                w->onEqChangeOf(0, 7, 0, 100.0, 3.0, 4.0, false);
                QVERIFY(f.deviceReaches([](const S& s) { return s.live.out[0].eq[7].gainCode == 110; }));
                f.unit->clearTrace();
                ModelChnStrip* strip = w->allChannelPanel()->strip(last);
                QVERIFY(!strip->linkBtn()->isChecked());
                WidgetTest::whenModal<CCLinkBox>([](CCLinkBox* box) { box->accept(); });
                strip->linkBtn()->click();
                const uint16_t group = uint16_t(1u | (1u << last));
                QVERIFY2(f.deviceReaches([last, group](const S& s) {
                    return s.live.header.linkGroups[0] == group && s.live.out[last].eq[7].gainCode == 110;
                }),
                    qPrintable(f.sent()));
                QVERIFY(strip->linkBtn()->isChecked());
                QVERIFY2(f.sentCommands().contains(QStringLiteral("A9")), qPrintable(f.sent()));
                QCOMPARE(int(LivePresetImage.header.linkGroups[0]), int(group));
                QCOMPARE(w->ties().linkMembers(0), QVector<int> {last});
                // A band of CH1 now reaches CH14 too (and CH2 where pair 1 is bridged), no other output.
                QVERIFY(f.settle());
                const S before = f.unit->state();
                w->onEqChangeOf(0, 2, 0, 32.0, 1.0, 5.0, false);
                QVERIFY2(f.deviceReaches([last](const S& s) {
                    return s.live.out[0].eq[2].gainCode == 100 && s.live.out[last].eq[2].gainCode == 100;
                }),
                    qPrintable(f.sent()));
                QVERIFY(f.settle());
                QVERIFY(othersKept(before, f.unit->state(), {0, last, (w->bridgeFlags() & 1) ? 1 : 0}));
                // Untied again for what follows.
                w->onLinkGroupChangeByUI(last, QVector<quint16>(words, 0));
                QVERIFY(f.deviceReaches([](const S& s) { return s.live.header.linkGroups[0] == 0; }));
                w->onInitUsbReady();
            }};
}

// CH14's button on the curve editor shows its curve and tells the device.
WindowScenario curveButtonOfTheLast()
{
    return {QStringLiteral("CH14's curve button shows its curve and tells the device"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int last = f.model.profile->outputs - 1;
                const uint16_t bit = uint16_t(1u << last);
                // The buttons show the window's channels (the cases before went round them).
                w->onInitUsbReady();
                QPushButton* b = w->curveEditor()->channelButtons().value(last);
                QVERIFY(b);
                if (b->isChecked()) {
                    b->click();
                    QVERIFY(f.deviceReaches([bit](const S& s) { return (s.live.header.outChDisplaySet & bit) == 0; }));
                    QVERIFY(!(w->curveEditor()->chart()->visibleMask() & bit));
                }
                f.unit->clearTrace();
                b->click();
                QVERIFY2(f.deviceReaches([bit](const S& s) { return (s.live.header.outChDisplaySet & bit) != 0; }),
                    qPrintable(f.sent()));
                QVERIFY2(f.sentCommands().contains(QStringLiteral("AD")), qPrintable(f.sent()));
                QVERIFY(w->curveEditor()->chart()->visibleMask() & bit);
            }};
}

// Pairs 1 to 5 bridge through their button after the question, the right output taking the left
// one's level; pairs 6 and 7 have a button that is no switch and sends nothing.
WindowScenario bridgeButton(int pair)
{
    return {QStringLiteral("bridge button of pair %1").arg(pair + 1), [pair](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                // The buttons show the window's bridges (the cases before went round them).
                w->onInitUsbReady();
                ModelChnPanel* p = w->allChannelPanel()->pair(pair);
                QPushButton* button = p->bridgeButton();
                const uint16_t bits = uint16_t(3u << (2 * pair));
                QCOMPARE(p->isBridgeable(), pair < 5);
                if (pair >= 5) {
                    QVERIFY(!button->isCheckable());
                    QVERIFY(f.settle());
                    const uint16_t before = f.unit->state().live.header.bridges;
                    f.unit->clearTrace();
                    button->click();
                    QVERIFY(!button->isChecked());
                    QVERIFY(f.settle());
                    QCOMPARE(f.sent(), QStringLiteral("20"));
                    QCOMPARE(int(f.unit->state().live.header.bridges), int(before));
                    return;
                }
                if (button->isChecked()) {
                    button->click();
                    QVERIFY(f.deviceReaches([bits](const S& s) { return (s.live.header.bridges & bits) == 0; }));
                }
                const int l = 2 * pair;
                w->onChdBchangeForUsb(l, -3.0 - pair);
                WidgetTest::whenModal<CCBridgeBox>([](CCBridgeBox* box) { box->accept(); });
                button->click();
                const uint16_t level = uint16_t(30 + 10 * pair);
                QVERIFY2(f.deviceReaches([bits, l, level](const S& s) {
                    return (s.live.header.bridges & bits) == bits && wordValue(s.live.out[l].muteVolume) == level
                        && s.live.out[l + 1].muteVolume == s.live.out[l].muteVolume;
                }),
                    qPrintable(f.sent()));
                QVERIFY(button->isChecked());
                QVERIFY(w->bridgeFlags() & (1 << pair));
                // Unbridged again, as the next pair starts.
                button->click();
                QVERIFY(f.deviceReaches([bits](const S& s) { return (s.live.header.bridges & bits) == 0; }));
            }};
}

// The strip's metrics and looks: 35-pixel phase and link buttons, the 30-pixel unit button, the
// 56-pixel fader, 11-pixel text on a linked button and the phase button's looks after a click that
// reaches the device; the 50 x 20 bridge buttons; the all-channel panel on 0.4 of the height.
WindowScenario stripAndPanelMetrics()
{
    return {QStringLiteral("the strip's and panel's metrics and looks"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int c = 3;
                ModelChnStrip* s = w->allChannelPanel()->strip(c);
                QCOMPARE(s->phaseBtn()->minimumWidth(), 35);
                QCOMPARE(s->linkBtn()->minimumWidth(), 35);
                QCOMPARE(s->unitBtn()->minimumWidth(), 30);
                QCOMPARE(s->unitBtn()->maximumWidth(), 30);
                QCOMPARE(s->slider()->minimumWidth(), 56);
                const bool inverted = s->phaseBtn()->isChecked();
                if (inverted) {
                    s->phaseBtn()->click();
                    QVERIFY(f.deviceReaches([c](const S& st) { return !wordFlag(st.live.out[c].phaseDelay); }));
                }
                s->phaseBtn()->click();
                QVERIFY(f.deviceReaches([c](const S& st) { return wordFlag(st.live.out[c].phaseDelay); }));
                QCOMPARE(s->phaseBtn()->styleSheet(),
                    QStringLiteral("QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#222222;"
                                   "color:#0060FF;font:11px \"Microsoft YaHei\";}\n"));
                s->phaseBtn()->click();
                QVERIFY(f.deviceReaches([c](const S& st) { return !wordFlag(st.live.out[c].phaseDelay); }));
                QCOMPARE(s->phaseBtn()->styleSheet(),
                    QStringLiteral("QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#4D4949;"
                                   "color:#CCCCCC;font:11px \"Microsoft YaHei\";}\n"));
                if (inverted) {
                    s->phaseBtn()->click();
                    QVERIFY(f.deviceReaches([c](const S& st) { return wordFlag(st.live.out[c].phaseDelay); }));
                }
                QVector<quint16> words(14, 0);
                words[3] = 1 << 3;
                s->setLinkFlag(words);
                QVERIFY2(s->linkBtn()->styleSheet().contains(
                             QLatin1String("#FF2294;background-color:#222222;color:#CCCCCC;font:11px")),
                    qPrintable(s->linkBtn()->styleSheet()));
                s->setLinkFlag(QVector<quint16>(14, 0));
                QVERIFY(s->linkBtn()->styleSheet().contains(QLatin1String("font:10px")));
                // The strips show the window's links again.
                w->onInitUsbReady();
                for (int k = 0; k < 7; ++k)
                    QCOMPARE(w->allChannelPanel()->pair(k)->bridgeButton()->size(), QSize(50, 20));
                QPixmap canvas(w->size());
                w->render(&canvas);
                QCOMPARE(w->allChannelPanel()->height(), int((w->height() - w->bottomBarHeight()) * 0.4));
                QCOMPARE(w->allChannelPanel()->width(), w->width() - 6);
            }};
}

// The reset of every output reaches the device; every band table's flatness reaches the bypass
// caption, which says flat when all fourteen outputs are (not when exactly the first eight are).
WindowScenario flatEqReachesTheBypassCaption()
{
    return {QStringLiteral("the reset of all outputs and the bypass caption of fourteen band tables"),
        [](WindowFixture& f) {
            ModelWindow* w = f.window.get();
            f.unit->clearTrace();
            w->onEqReset(2);
            QVERIFY2(f.deviceReaches([](const S& s) {
                for (int c = 0; c < 14; ++c) {
                    for (const EqBandRecord& b : s.live.out[c].eq) {
                        if (b.gainCode != 150)
                            return false;
                    }
                }
                return true;
            }),
                qPrintable(f.sent()));
            QVERIFY2(f.sentCommands().contains(QStringLiteral("A1")), qPrintable(f.sent()));
            const int all = (1 << 14) - 1;
            QCOMPARE(w->flatEqMask(), all);
            QSignalSpy caption(w, &ModelWindow::eqAllGainIsZero);
            for (int c = 8; c < 14; ++c)
                emit static_cast<CCEqPanel*>(w->eqPanels()[c])->eqAllGainIsZero(false);
            QCOMPARE(w->flatEqMask(), 0xFF);
            QCOMPARE(caption.count(), 6);
            QCOMPARE(caption.last().at(0).toBool(), false);
            for (int c = 8; c < 14; ++c)
                emit static_cast<CCEqPanel*>(w->eqPanels()[c])->eqAllGainIsZero(true);
            QCOMPARE(w->flatEqMask(), all);
            QCOMPARE(caption.last().at(0).toBool(), true);
        }};
}

// Both revisions open the first revision's sub-woofer popup; each has its own input mixer, whose
// rows are those of the music source and whose cells of the routed inputs are editable.
WindowScenario popups(bool v2)
{
    return {QStringLiteral("the sub-woofer popup and the revision's input mixer"), [v2](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                bool bassSeen = false;
                WidgetTest::whenModal<QDialog>([&bassSeen](QDialog* popup) {
                    auto* sub = qobject_cast<SmewBassSetting*>(popup);
                    bassSeen = true;
                    popup->reject();
                    QVERIFY(sub);
                    QCOMPARE(sub->channelButtons().size(), 14);
                    QCOMPARE(sub->size(), QSize(453, 288));
                });
                QVERIFY(f.settle());
                f.unit->clearTrace();
                w->miscPanel()->onBtnBass();
                QVERIFY(bassSeen);
                // Turned down: nothing sent.
                QVERIFY(f.settle());
                QCOMPARE(f.sent(), QStringLiteral("20"));

                // The coaxial source (the second revision) or the optical one, CH4 from its left
                // input and from input 1.
                const int entry = v2 ? 4 : 2;
                const int code = v2 ? 5 : 3;
                const int first = v2 ? 20 : 12;
                const int rows = v2 ? 22 : 16;
                const int c = 3;
                sourceBox(f)->setCurrentIndex(entry);
                QVERIFY(f.deviceReaches([code](const S& s) { return s.live.header.inputSource == code; }));
                // A heartbeat answered before the source went out still names the old one; the
                // second one after the unit took it was asked after it, and names the new one.
                QSignalSpy beats(w->communicator(), &DSPCommunicator::heartbeat);
                QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
                QTRY_COMPARE_WITH_TIMEOUT(sourceBox(f)->currentIndex(), entry, 30000);
                QCOMPARE(w->miscPanel()->musicSource(), entry);
                const uint32_t routing = (1u << first) | 1u;
                w->onSrcChangeForUsb(c, int(routing));
                QVERIFY(f.deviceReaches([c, routing](const S& s) { return s.live.out[c].mixer_switch == routing; }));
                bool mixSeen = false;
                WidgetTest::whenModal<ModelInputVol>([&, v2](ModelInputVol* vol) {
                    mixSeen = true;
                    const auto close = qScopeGuard([vol] { vol->reject(); });
                    QCOMPARE(bool(qobject_cast<Smewv2InputVol*>(vol)), v2);
                    QCOMPARE(vol->contentSize(), v2 ? QSize(1460, 950) : QSize(1460, 710));
                    QVERIFY(vol->cell(13, rows - 1));
                    QVERIFY(!vol->cell(13, rows));
                    QVERIFY(!vol->cell(14, 0));
                    for (int j = 0; j < rows; ++j)
                        QCOMPARE(vol->isRowActive(j), j == first || j == first + 1);
                    QVERIFY(vol->cell(c, first)->isEditable());
                    QVERIFY(!vol->cell(c, first + 1)->isEditable());
                    QVERIFY(!vol->cell(c, 0)->isEditable());
                });
                w->miscPanel()->inputVolumeButton()->click();
                QVERIFY(mixSeen);
                sourceBox(f)->setCurrentIndex(0);
                QVERIFY(f.deviceReaches([](const S& s) { return s.live.header.inputSource == 0; }));
            }};
}

// In every strip of a window opened in the language the word for no source shows whole, in a
// legible size; in Chinese it keeps the strip's font. The program's font is a desktop's usual 9
// points (12 pixels), set before its window is made, as the program does.
WindowScenario noSourceWordFits(const QString& lang)
{
    return {QStringLiteral("the word for no source fits every strip in %1").arg(lang), [lang](WindowFixture& f) {
                // CH3 from input 1, every other output from nothing, on the unit the window reads.
                const S kept = f.unit->state();
                S s = kept;
                for (int ch = 0; ch < 14; ++ch)
                    s.live.out[ch].mixer_switch = ch == 2 ? 0x1 : 0;
                f.unit->setState(s);
                const QFont before = QApplication::font();
                QFont font(QStringLiteral("Microsoft YaHei"));
                font.setPixelSize(12);
                QTranslator translator;
                QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
                f.window.reset();
                QApplication::setFont(font);
                QCoreApplication::installTranslator(&translator);
                bool reopened = false;
                const auto restore = qScopeGuard([&] {
                    QCoreApplication::removeTranslator(&translator);
                    QApplication::setFont(before);
                    if (reopened)
                        QVERIFY(f.settle());
                    S back = f.unit->state();
                    for (int ch = 0; ch < 14; ++ch)
                        back.live.out[ch].mixer_switch = kept.live.out[ch].mixer_switch;
                    f.unit->setState(back);
                    // The next rows get a window of the usual font and language again.
                    QVERIFY(reopen(f));
                });
                reopened = reopen(f);
                QVERIFY(reopened);
                ModelWindow* w = f.window.get();
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
                QApplication::processEvents();
                const QString none = QCoreApplication::translate("ModelChnStrip", "无");
                for (int ch = 0; ch < 14; ++ch) {
                    ModelChnStrip* strip = w->allChannelPanel()->strip(ch);
                    for (int i = 0; i < strip->profile().captions.size(); ++i) {
                        QLabel* value = strip->sourceLabel(i);
                        if (ch == 2 && i == 0) {
                            QCOMPARE(value->text(), QStringLiteral("1"));
                            continue;
                        }
                        // Whole, or (where even a smaller font leaves it too wide) elided with the
                        // whole word in the tool tip.
                        const QString shown = value->text();
                        QVERIFY2(shown == none || (shown.endsWith(QChar(0x2026)) && value->toolTip() == none),
                            qPrintable(shown));
                        const int need = value->fontMetrics().horizontalAdvance(shown);
                        QVERIFY2(need <= value->contentsRect().width(),
                            qPrintable(QStringLiteral("CH%1 label %2: %3 px for %4 px")
                                           .arg(ch + 1)
                                           .arg(i)
                                           .arg(need)
                                           .arg(value->contentsRect().width())));
                        QVERIFY(QFontInfo(value->font()).pixelSize() >= 10);
                        // Chinese and English show it whole.
                        if (lang == QLatin1String("cn") || lang == QLatin1String("en"))
                            QCOMPARE(shown, none);
                        if (lang == QLatin1String("cn"))
                            QCOMPARE(QFontInfo(value->font()).pixelSize(), 12);
                    }
                }
            }};
}

// A preset file of the other revision is refused and the device keeps its tuning.
WindowScenario otherRevisionsFileRefused(const QString& otherModelText)
{
    return {QStringLiteral("a preset file of the other revision is refused"), [otherModelText](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int c = 6;
                QTemporaryDir dir;
                const QString good = dir.filePath(QStringLiteral("one.txt"));
                w->onChdBchangeForUsb(c, -7.0);
                QVERIFY(f.deviceReaches([c](const S& s) { return wordValue(s.live.out[c].muteVolume) == 70; }));
                w->onSaveSingleSceneToPc(good);
                QVERIFY(QFile::exists(good));
                QFile in(good);
                QVERIFY(in.open(QIODevice::ReadOnly));
                QJsonObject file = QJsonDocument::fromJson(in.readAll()).object();
                in.close();
                QCOMPARE(file.value(QStringLiteral("ProductModel")).toString().trimmed(), f.model.name);
                file.insert(QStringLiteral("ProductModel"), otherModelText);
                const QString refused = dir.filePath(QStringLiteral("other.txt"));
                QFile out(refused);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(QJsonDocument(file).toJson());
                out.close();
                w->onChdBchangeForUsb(c, -50.0);
                QVERIFY(f.deviceReaches([c](const S& s) { return wordValue(s.live.out[c].muteVolume) == 500; }));
                QVERIFY(f.settle());
                const S before = f.unit->state();
                f.unit->clearTrace();
                w->onLoadSingleSceneInPc(refused);
                QVERIFY(f.settle());
                QCOMPARE(f.sent(), QStringLiteral("20"));
                const S after = f.unit->state();
                QCOMPARE(QByteArray(reinterpret_cast<const char*>(after.live.out), sizeof after.live.out),
                    QByteArray(reinterpret_cast<const char*>(before.live.out), sizeof before.live.out));
                QCOMPARE(wordValue(after.live.out[c].muteVolume), 500);
            }};
}

// A recall reads CH14 and CH13 of the preset: the last strip shows the level and the mute.
// Last of the scenarios: the unit's live tuning is the preset's afterwards.
WindowScenario recallShowsTheLastStrip()
{
    return {QStringLiteral("a recall shows CH14's level and mute on its strip"), [](WindowFixture& f) {
                ModelWindow* w = f.window.get();
                const int last = f.model.profile->outputs - 1;
                S s = f.unit->state();
                s.presets[4] = s.live;
                s.presets[4].out[last].muteVolume = 0x8000 | 125;
                s.presets[4].out[last - 1].eq[20] = EqBandRecord {0x00, 2000, 120, 200};
                f.unit->setState(s);
                ModalCloser closer(60000);
                QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
                w->onLoadSingleSceneOnDsp(4, false);
                QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 60000);
                QCOMPARE(int(LivePresetImage.out[last].muteVolume), 0x8000 | 125);
                QCOMPARE(int(LivePresetImage.out[last - 1].eq[20].gainCode), 120);
                ModelChnStrip* strip = w->allChannelPanel()->strip(last);
                QCOMPARE(strip->dBEdit()->text(), QStringLiteral("-12.5dB"));
                QVERIFY(strip->muteBtn()->isChecked());
            }};
}

// The scenarios both revisions share, after their own; the recall last.
void appendShared(QVector<WindowScenario>& rows, int inputs, const QString& otherModelText)
{
    const bool v2 = inputs == 14;
    rows.append(openingProgress(inputs));
    rows.append(windowBuild(v2));
    rows.append(levelKeepsTheMuteBit("-12.34 dB", -12.34, 123));
    rows.append(levelKeepsTheMuteBit("OFF", -60.0, 600));
    rows.append(levelKeepsTheMuteBit("0 dB", 0.0, 0));
    rows.append(storedBitsTieNothing("pair 6", 0x0C00, 10));
    rows.append(storedBitsTieNothing("pair 6", 0x0C00, 11));
    rows.append(storedBitsTieNothing("pair 7", 0x3000, 12));
    rows.append(storedBitsTieNothing("pairs 6 and 7", 0xF000, 13));
    rows.append(importTiesOnlyBridgeablePairs());
    rows.append(linkWordsPastFourteenTieNothing());
    rows.append(linkTheFirstWithTheLast());
    rows.append(curveButtonOfTheLast());
    for (int k = 0; k < 7; ++k)
        rows.append(bridgeButton(k));
    rows.append(stripAndPanelMetrics());
    rows.append(flatEqReachesTheBypassCaption());
    rows.append(popups(v2));
    rows.append(otherRevisionsFileRefused(otherModelText));
    for (const char* lang : {"cn", "en", "de", "fr", "it", "sp", "kr"})
        rows.append(noSourceWordFits(QString::fromLatin1(lang)));
    rows.append(recallShowsTheLastStrip());
}

QVector<WindowScenario> smewScenarios(const WindowModel&)
{
    QVector<WindowScenario> rows = {
        {QStringLiteral("the heartbeat's source selects its entry, the side panel hears of it"), [](WindowFixture& f) {
             heartbeatSelects(f, {{3, 2}, {2, 3}, {1, 1}, {0, 0}});
         }}};
    appendShared(rows, 10, QStringLiteral("SmewV2  "));
    return rows;
}

QVector<WindowScenario> smewv2Scenarios(const WindowModel& m)
{
    const int z = m.free.last();
    QVector<WindowScenario> rows = {
        {QStringLiteral("the heartbeat's source selects its entry, the side panel hears of it"),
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
    appendShared(rows, 14, QStringLiteral("Smew    "));
    return rows;
}

} // namespace

DSP_WINDOW_CASES(Smew, "Smew", smewCases)
DSP_WINDOW_SCENARIOS(Smew, "Smew", smewScenarios)
DSP_WINDOW_CASES(SmewV2, "SmewV2", smewv2Cases)
DSP_WINDOW_SCENARIOS(SmewV2, "SmewV2", smewv2Scenarios)
