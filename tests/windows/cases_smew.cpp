// The Smew windows' own cases (both revisions): the music source as the heartbeat reports it, by
// the device's own codes; the second revision's coaxial source through the title bar, the side
// panel and the input mixer; the seventh pair, which cannot be bridged either; the opening's
// progress bar; CH14's link and curve buttons; the bridge buttons of the seven pairs; the other
// revision's preset file; CH14's strip after a recall.

#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "eq/CCSPlineChart.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "shell/CCFrameless.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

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
    rows.append(openingProgress(inputs));
    rows.append(linkTheFirstWithTheLast());
    rows.append(curveButtonOfTheLast());
    for (int k = 0; k < 7; ++k)
        rows.append(bridgeButton(k));
    rows.append(otherRevisionsFileRefused(otherModelText));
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
