// Bridged pairs and link groups where they meet, on every model that has both: after each step of
// a sequence an installer could take (link, bridge, edit, phase, routing, import, calculator,
// group, unbridge, recall), every output's crossover editor, band table, curve and strip show
// what the unit holds, a bridged pair holds one tuning in the unit, and a delay step moves every
// output of the delay groups it reaches by the same step. Generated sequences (with solos,
// stores, reopenings, lost links, factory resets and time popup edits among their steps) also
// hold every output, tie and group against a model of what the steps leave there.

#include "LeftOutSteps.h"
#include "MessageCatcher.h"
#include "RowWatchdog.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCCombox.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTimePanel.h"
#include "controls/ChannelTables.h"
#include "controls/DelayCalculator.h"
#include "controls/DelayGroup.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"
#include "eq/CCSPlineChart.h"
#include "eq/CCSPlineEqPanel.h"
#include "models/common/ChannelNames.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "models/common/SoloState.h"
#include "presets/LiveDeviceTexts.h"
#include "presets/UpdateService.h"
#include "shell/CCButton.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <rapidcheck.h>
#include <sstream>

namespace {

using S = VirtualAmplifierState;

// The outputs a sequence uses: the first bridgeable pair and an output of neither it nor another
// pair the unit starts with.
struct Ties
{
    int pair = -1;
    int L = -1, R = -1, X = -1;
};

Ties tiesOf(const WindowModel& m)
{
    Ties t;
    const int words = std::min(m.profile->linkWords, 16);
    if (m.bridged < 0 || words <= 0)
        return t;
    for (int c : m.free) {
        if (c < words && c / 2 != m.bridged) {
            t.X = c;
            break;
        }
    }
    const int L = 2 * m.bridged, R = L + 1;
    if (t.X < 0 || R >= words)
        return t;
    t.pair = m.bridged;
    t.L = L;
    t.R = R;
    return t;
}

// Every output a tuning of its own, no ties and no groups.
PresetImage ownTunings(const PresetImage& from, const ModelProfile& p)
{
    PresetImage r = from;
    r.header.bridges = 0;
    // The record is packed: no references into it.
    std::memset(r.header.linkGroups, 0, sizeof r.header.linkGroups);
    std::memset(r.header.delayLinkGroups, 0, sizeof r.header.delayLinkGroups);
    r.header.subWooferValues = 0;
    for (int c = 0; c < p.outputs; ++c) {
        OutputChannelRecord& o = r.out[c];
        o.highPass = PassFilterRecord {uint8_t(c % 2), uint16_t(40 + 5 * c), 2};
        o.lowPass = PassFilterRecord {0, uint16_t(16000 - 200 * c), 2};
        o.eq[4] = EqBandRecord {0, uint16_t(50 + c), int16_t(150 - 5 * (c + 1)), uint16_t(200 + c)};
        o.eq[20] = EqBandRecord {1, uint16_t(2000 + 10 * c), int16_t(150 + 5 * (c + 1)), 100};
        o.muteVolume = uint16_t(20 + 10 * c);
        o.phaseDelay = uint16_t((c % 3 == 1 ? 0x8000 : 0) | (10 + 7 * c));
        o.mixer_switch = 1u << (c % std::max(1, p.inputs));
    }
    return r;
}

QString shownName(int c)
{
    return QStringLiteral("CH%1").arg(c + 1);
}

// What a refresh now tells the panels: nothing, once each shows its record.
QStringList refreshTells(ModelWindow* w)
{
    QSignalSpy bands(w, &ModelWindow::eqFromUsb), curves(w, &ModelWindow::eqChAllFromUsb),
        passes(w, &ModelWindow::filterParamsFromEnv), levels(w, &ModelWindow::chnDbSync),
        mutes(w, &ModelWindow::chnMuteSync), phases(w, &ModelWindow::chnPhaseSync),
        delays(w, &ModelWindow::chnDelaySync), sources(w, &ModelWindow::chnSrcSwSync);
    w->showRecords();
    QStringList told;
    const auto tell = [&told](const char* what, const QSignalSpy& spy) {
        for (const QList<QVariant>& args : spy)
            told << QStringLiteral("the refresh tells %1 of %2 again")
                        .arg(QLatin1String(what), shownName(args.value(0).toInt()));
    };
    tell("a band", bands);
    tell("the curve", curves);
    tell("a crossover section", passes);
    tell("the level", levels);
    tell("the mute", mutes);
    tell("the phase", phases);
    tell("the delay", delays);
    tell("the routing", sources);
    return told;
}

// What every output's panels show against what the unit holds, and what a refresh would still
// tell them; empty when all agree.
QStringList shownAgainstHeld(WindowFixture& f)
{
    ModelWindow* w = f.window.get();
    const S s = f.unit->state();
    const int outs = w->outputs();
    QStringList wrong;
    const auto differ = [&wrong](int c, const QString& what, const QString& shows, const QString& holds) {
        if (shows != holds)
            wrong << QStringLiteral("%1 %2 shows %3, holds %4").arg(shownName(c), what, shows, holds);
    };
    const auto pass
        = [](int type, int freq, int slope) { return QStringLiteral("%1/%2/%3").arg(type).arg(freq).arg(slope); };
    const auto band = [](const EqBandParam& b) {
        const EqBandRecord r = toEqBandRecord(b);
        return QStringLiteral("%1/%2/%3/%4").arg(r.kindByte).arg(r.freq).arg(r.gainCode).arg(r.qCode);
    };
    const auto held = [](const EqBandRecord& r) {
        return QStringLiteral("%1/%2/%3/%4").arg(r.kindByte).arg(r.freq).arg(r.gainCode).arg(r.qCode);
    };
    CCSPlineChartBase* chart = w->curveEditor() ? w->curveEditor()->chart() : nullptr;
    for (int c = 0; c < outs; ++c) {
        const OutputChannelRecord& o = s.live.out[c];
        // During a solo the unit holds the solo's mutes, the window each output's own.
        OutputChannelRecord mine = LivePresetImage.out[c], its = o;
        if (SoloMask != 0) {
            mine.muteVolume = withWordFlag(mine.muteVolume, false);
            its.muteVolume = withWordFlag(its.muteVolume, false);
        }
        if (std::memcmp(&its, &mine, sizeof its) != 0)
            wrong << QStringLiteral("%1: the window's record is not the unit's").arg(shownName(c));
        const PassFilterRecord hp = o.highPass, lp = o.lowPass;
        auto* fp = qobject_cast<CCFilter*>(w->filterPanels().value(c));
        if (fp) {
            differ(c, QStringLiteral("high-pass editor"),
                pass(fp->highpassTypeBox()->currentIndex(), fp->highpassFreqEdit()->text().toInt(),
                    fp->highpassOctBox()->currentIndex()),
                pass(hp.type, hp.freq, hp.slope));
            differ(c, QStringLiteral("low-pass editor"),
                pass(fp->lowpassTypeBox()->currentIndex(), fp->lowpassFreqEdit()->text().toInt(),
                    fp->lowpassOctBox()->currentIndex()),
                pass(lp.type, lp.freq, lp.slope));
        }
        if (chart && c < chart->channelCount()) {
            if (chart->config().crossover) {
                differ(c, QStringLiteral("high-pass curve"),
                    pass(chart->highpass(c).type, chart->highpass(c).freq, chart->highpass(c).oct),
                    pass(hp.type, hp.freq, hp.slope));
                differ(c, QStringLiteral("low-pass curve"),
                    pass(chart->lowpass(c).type, chart->lowpass(c).freq, chart->lowpass(c).oct),
                    pass(lp.type, lp.freq, lp.slope));
            }
            for (int i = 0; i < std::min(chart->bandCount(), kOutputBands); ++i)
                differ(c, QStringLiteral("curve band %1").arg(i + 1), band(chart->bands(c)[i]), held(o.eq[i]));
        }
        if (auto* table = qobject_cast<CCEqPanel*>(w->eqPanels().value(c))) {
            const auto& rows = table->bandList()->rows();
            for (int i = 0; i < std::min(int(rows.size()), kOutputBands); ++i)
                differ(c, QStringLiteral("band %1").arg(i + 1), band(rows[i]->params()), held(o.eq[i]));
        }
        ModelChnStrip* strip = w->allChannelPanel()->strip(c);
        if (!strip)
            continue;
        const int level = wordValue(o.muteVolume);
        if (level <= 600)
            differ(c, QStringLiteral("level"), QString::number(std::lround(-strip->dBValue() * 10)),
                QString::number(level));
        if (SoloMask == 0)
            differ(c, QStringLiteral("mute"), QString::number(strip->muteBtn()->isChecked()),
                QString::number(wordFlag(o.muteVolume)));
        differ(c, QStringLiteral("phase"), QString::number(strip->phaseBtn()->isChecked()),
            QString::number(wordFlag(o.phaseDelay)));
        differ(c, QStringLiteral("delay"), QString::number(strip->delay()),
            QString::number(std::min(int(wordValue(o.phaseDelay)), f.model.stripLimit())));
        differ(
            c, QStringLiteral("routing"), QString::number(strip->srcFlags(), 16), QString::number(o.mixer_switch, 16));
    }
    return wrong + refreshTells(w);
}

// The unit's bridged pairs each hold one tuning, their input mix levels too.
QStringList pairsApart(WindowFixture& f)
{
    const S s = f.unit->state();
    const ModelProfile& p = *f.model.profile;
    QStringList apart;
    for (int k = 0; k < p.pairCount(); ++k) {
        if (!p.pairBridgeable(k) || ((s.live.header.bridges >> (2 * k)) & 3u) != 3u)
            continue;
        const OutputChannelRecord& l = s.live.out[2 * k];
        const OutputChannelRecord& r = s.live.out[2 * k + 1];
        const auto part = [&](const char* what, bool same) {
            if (!same)
                apart << QStringLiteral("%1/%2 %3").arg(shownName(2 * k), shownName(2 * k + 1), QLatin1String(what));
        };
        part("EQ", std::memcmp(l.eq, r.eq, sizeof l.eq) == 0);
        part("high-pass", std::memcmp(&l.highPass, &r.highPass, sizeof l.highPass) == 0);
        part("low-pass", std::memcmp(&l.lowPass, &r.lowPass, sizeof l.lowPass) == 0);
        part("level", l.muteVolume == r.muteVolume);
        part("phase and delay", l.phaseDelay == r.phaseDelay);
        part("routing", l.mixer_switch == r.mixer_switch);
        part("mix levels", std::memcmp(l.mixer_volume, r.mixer_volume, sizeof l.mixer_volume) == 0);
    }
    return apart;
}

// One step of a sequence, and whether the unit's bridged pairs must hold one tuning after it (a
// record that comes whole from the unit is shown as it stands).
struct Step
{
    const char* name;
    std::function<void(WindowFixture&, const Ties&)> act;
    bool pairsWhole = true;
};

QStringList setsApart(WindowFixture& f);

void runSteps(WindowFixture& f, const Ties& t, const QVector<Step>& steps)
{
    for (const Step& step : steps) {
        step.act(f, t);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(f.settle(), step.name);
        QTest::qWait(20); // what the window shows after a step is shown once its event has ended
        const QStringList wrong = shownAgainstHeld(f);
        QVERIFY2(wrong.isEmpty(),
            qPrintable(QStringLiteral("after %1: %2").arg(QLatin1String(step.name), wrong.join("; "))));
        if (step.pairsWhole) {
            const QStringList apart = pairsApart(f) + setsApart(f);
            QVERIFY2(apart.isEmpty(),
                qPrintable(QStringLiteral("after %1, apart: %2").arg(QLatin1String(step.name), apart.join("; "))));
        }
    }
}

// The unit's stored preset 6 recalled (its record shown as it stands).
void recall(WindowFixture& f, const PresetImage& tuning)
{
    S s = f.unit->state();
    s.presets[6] = tuning;
    f.unit->setState(s);
    f.window->onLoadSingleSceneOnDsp(6, false);
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
}

void recallOwnTunings(WindowFixture& f, const Ties&)
{
    recall(f, ownTunings(f.unit->state().live, *f.model.profile));
}

void select(WindowFixture& f, int ch)
{
    f.window->allChannelPanel()->strip(ch)->onChannelSelect(true);
    QCOMPARE(f.window->currentChannel(), ch);
}

// The link button of ch, confirmed: ch joins the current output's group.
void link(WindowFixture& f, int ch)
{
    QPushButton* b = f.window->allChannelPanel()->strip(ch)->linkBtn();
    QVERIFY(!b->isChecked());
    WidgetTest::whenModal<CCLinkBox>([](CCLinkBox* box) { box->accept(); });
    b->click();
    QVERIFY(b->isChecked());
}

void unlink(WindowFixture& f, int ch)
{
    QPushButton* b = f.window->allChannelPanel()->strip(ch)->linkBtn();
    QVERIFY(b->isChecked());
    b->click();
}

void bridge(WindowFixture& f, int pair, bool on)
{
    QPushButton* b = f.window->allChannelPanel()->pair(pair)->bridgeButton();
    QCOMPARE(b->isChecked(), !on);
    if (on)
        WidgetTest::whenModal<CCBridgeBox>([](CCBridgeBox* box) { box->accept(); });
    b->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->isChecked(), on, 30000);
}

// The high-pass of the current output set in its editor, field by field as the installer does.
void highPass(WindowFixture& f, int type, int freq, int slope)
{
    auto* fp = qobject_cast<CCFilter*>(f.window->filterPanels().value(f.window->currentChannel()));
    QVERIFY(fp);
    fp->highpassTypeBox()->setCurrentIndex(type);
    fp->highpassFreqEdit()->setText(QString::number(freq));
    emit fp->highpassFreqEdit()->editingFinished();
    fp->highpassOctBox()->setCurrentIndex(slope);
}

// A band's gain typed in the current output's table.
void bandGain(WindowFixture& f, int band, const char* gain)
{
    auto* table = qobject_cast<CCEqPanel*>(f.window->eqPanels().value(f.window->currentChannel()));
    QVERIFY(table);
    QLineEdit* edit = table->bandList()->rows().value(band)->gainEdit();
    edit->setText(QLatin1String(gain));
    emit edit->editingFinished();
}

void importEq(WindowFixture& f)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("curve.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"eq":[{"number":3,"type":"PK","freq":33,"gain":-4.5,"q":2.5},)"
               R"({"number":17,"type":"HS","freq":900,"gain":3,"q":0.7}]})");
    file.close();
    f.window->onEqImport(path);
}

// Runs act on the open delay-time popup, lets the window answer, and closes it.
void withTimePopup(WindowFixture& f, const std::function<void(CCTimePanel*)>& act)
{
    ModalCloser closer(60000);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* panel = qobject_cast<CCTimePanel*>(QApplication::activeModalWidget());
        if (!panel)
            return;
        ran = true;
        act(panel);
        QTest::qWait(20);
        // The rows show what the unit got.
        QStringList wrong;
        for (int c = 0; c < panel->groupEditor()->rowCount(); ++c) {
            const int held = std::min(int(wordValue(LivePresetImage.out[c].phaseDelay)), f.model.stripLimit());
            if (panel->groupEditor()->row(c)->delay() != held)
                wrong << QStringLiteral("%1 row %2 held %3")
                             .arg(shownName(c))
                             .arg(panel->groupEditor()->row(c)->delay())
                             .arg(held);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
        panel->reject();
    });
    f.window->miscPanel()->onBtnDelaySetting();
    QVERIFY(ran);
}

void calculate(WindowFixture& f, const Ties& t)
{
    withTimePopup(f, [&](CCTimePanel* panel) {
        DelayCalculator* calc = panel->calculator();
        for (int c = 0; c < calc->channelCount(); ++c) {
            calc->entry(c)->setText(QString::number(c == t.L ? 20 : c == t.R ? 50 : 30));
            emit calc->entry(c)->editingFinished();
        }
        calc->calculateButton()->click();
    });
}

void groups(WindowFixture& f, uint16_t sub, int delayGroup1)
{
    int g[CCSceneAndMiscPanel::kGroupArraySize] = {sub, delayGroup1};
    emit f.window->miscPanel()->groupsChange(g);
}

void level(WindowFixture& f, int ch, const char* dB)
{
    QLineEdit* edit = f.window->allChannelPanel()->strip(ch)->dBEdit();
    edit->setText(QLatin1String(dB));
    emit edit->editingFinished();
}

// With DSP_TIES_SHOTS naming a folder: the window with output ch selected, and beside it the
// unit's record of that output, for a look by eye.
void shotOf(WindowFixture& f, int ch)
{
    const QString dir = qEnvironmentVariable("DSP_TIES_SHOTS");
    if (dir.isEmpty())
        return;
    ModelWindow* w = f.window.get();
    w->show();
    select(f, ch);
    QTest::qWait(300);
    const QString stem = QStringLiteral("%1/%2-%3").arg(dir, f.model.name, shownName(ch));
    QVERIFY(w->grab().save(stem + QStringLiteral(".png")));
    const OutputChannelRecord o = f.unit->state().live.out[ch];
    QFile text(stem + QStringLiteral(".txt"));
    QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Text));
    text.write(QStringLiteral("unit's record of %1: high-pass type %2 %3 Hz slope %4; low-pass type %5 %6 Hz slope %7; "
                              "level word 0x%8; phase/delay word 0x%9\n")
                   .arg(shownName(ch))
                   .arg(o.highPass.type)
                   .arg(o.highPass.freq)
                   .arg(o.highPass.slope)
                   .arg(o.lowPass.type)
                   .arg(o.lowPass.freq)
                   .arg(o.lowPass.slope)
                   .arg(o.muteVolume, 0, 16)
                   .arg(o.phaseDelay, 0, 16)
                   .toUtf8());
}

// ---- The ties over generated sequences -------------------------------------------------------

// Messages that tell of a request that never went out, counted from any thread.
std::atomic<int> droppedRequests {0};
QtMessageHandler previousHandler = nullptr;

void countDrops(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("queue full")) || text.contains(QLatin1String("dropped")))
        ++droppedRequests;
    if (previousHandler)
        previousHandler(type, context, text);
}

// One step an installer takes; a, b and v are taken modulo what the step needs.
struct Act
{
    enum Kind {
        Select,
        Link,
        Bridge,
        Solo,
        Band,
        HighPass,
        Level,
        Mute,
        Delay,
        Drag,
        Import,
        Calculator,
        DelayGroup,
        Recall,
        FileLoad,
        SubGroup,
        Phase,
        Routing,
        Store,
        Reopen,
        FactoryReset,
        TimeEdit,
        LinkLost,
        Kinds
    };
    int kind = Select;
    int a = 0, b = 0, v = 0;
};

const char* const actNames[Act::Kinds] = {"select", "link/unlink", "bridge/unbridge", "solo/unsolo", "band gain",
    "high-pass", "level", "mute/unmute", "delay", "drag of a band handle", "EQ import", "delay calculator",
    "delay group", "recall", "one-preset file load", "sub-woofer group", "phase", "routing", "store and recall",
    "close and reopen", "factory reset", "time popup phase/mute", "link lost and reopen"};

std::ostream& operator<<(std::ostream& os, const Act& act)
{
    return os << actNames[act.kind] << "(" << act.a << "," << act.b << "," << act.v << ")";
}

// The sets joined by ties in the unit's record, however the ties chain (worked out here, apart from
// the window's own reading): each output's set as a mask.
QVector<uint32_t> tiedSets(const PresetImage& live, const ModelProfile& p)
{
    const int outs = std::min(p.outputs, 16);
    QVector<int> root(outs);
    for (int c = 0; c < outs; ++c)
        root[c] = c;
    std::function<int(int)> find = [&](int c) { return root[c] == c ? c : root[c] = find(root[c]); };
    const auto join = [&](int x, int y) { root[find(x)] = find(y); };
    for (int i = 0; i < std::min(p.linkWords, 16); ++i) {
        int first = -1;
        for (int c = 0; c < outs; ++c) {
            if (!((live.header.linkGroups[i] >> c) & 1u))
                continue;
            if (first < 0)
                first = c;
            else
                join(first, c);
        }
    }
    for (int k = 0; k < p.pairCount(); ++k) {
        if (p.pairBridgeable(k) && ((live.header.bridges >> (2 * k)) & 3u) == 3u && 2 * k + 1 < outs)
            join(2 * k, 2 * k + 1);
    }
    QVector<uint32_t> sets(outs, 0);
    for (int c = 0; c < outs; ++c) {
        for (int d = 0; d < outs; ++d) {
            if (find(c) == find(d))
                sets[c] |= 1u << d;
        }
    }
    return sets;
}

// The outputs a level or a mute of each output reaches, however the ties chain: its bridge
// partner, the sub-woofer group it or its partner is in, and so on; each output's set as a mask.
QVector<uint32_t> levelSets(const PresetImage& live, const ModelProfile& p)
{
    const int outs = std::min(p.outputs, 16);
    QVector<uint32_t> sets(outs);
    for (int c = 0; c < outs; ++c)
        sets[c] = 1u << c;
    const uint32_t group = live.header.subWooferValues & ((1u << outs) - 1);
    bool grew = true;
    while (grew) {
        grew = false;
        for (int c = 0; c < outs; ++c) {
            uint32_t s = sets[c];
            for (int k = 0; k < p.pairCount(); ++k) {
                const bool bridged = p.pairBridgeable(k) && ((live.header.bridges >> (2 * k)) & 3u) == 3u;
                if (bridged && 2 * k + 1 < outs && (s & (3u << (2 * k))))
                    s |= 3u << (2 * k);
            }
            if (s & group)
                s |= group;
            if (s != sets[c]) {
                sets[c] = s;
                grew = true;
            }
        }
    }
    return sets;
}

// After a level (or a mute) of output c: every output it reaches holds c's level (c's mute).
QStringList levelSetApart(WindowFixture& f, int c, bool mute)
{
    const S s = f.unit->state();
    const QVector<uint32_t> sets = levelSets(s.live, *f.model.profile);
    QStringList apart;
    if (c >= sets.size())
        return apart;
    for (int d = 0; d < sets.size(); ++d) {
        if (d == c || !((sets[c] >> d) & 1u))
            continue;
        if (!mute && wordValue(s.live.out[d].muteVolume) != wordValue(s.live.out[c].muteVolume))
            apart << QStringLiteral("%1 holds level %2, %3 %4")
                         .arg(shownName(d))
                         .arg(wordValue(s.live.out[d].muteVolume))
                         .arg(shownName(c))
                         .arg(wordValue(s.live.out[c].muteVolume));
        if (mute && wordFlag(s.live.out[d].muteVolume) != wordFlag(s.live.out[c].muteVolume))
            apart << QStringLiteral("%1's mute is not %2's").arg(shownName(d), shownName(c));
    }
    return apart;
}

// After a delay step of output c: every member of a delay group that c's groups and bridges reach,
// however they chain, moved by c's own step, stopping at an end of the range, and never against
// the step: a member past the range's top stays on a step up (a bridged half may take its
// partner's delay instead; a half in no group is pairsApart's).
QStringList delaySetApart(WindowFixture& f, const PresetImage& before, int c)
{
    const S s = f.unit->state();
    const ModelProfile& p = *f.model.profile;
    const int outs = std::min(p.outputs, 16);
    QStringList apart;
    if (c >= outs)
        return apart;
    const auto delay = [](const PresetImage& r, int o) { return int(wordValue(r.out[o].phaseDelay)); };
    const auto bridged = [&](int o) {
        return p.pairBridgeable(o / 2) && ((s.live.header.bridges >> (2 * (o / 2))) & 3u) == 3u && (o | 1) < outs;
    };
    const int words = std::clamp(p.coupledDelayWords(), 0, 16);
    uint32_t reached = 1u << c;
    uint32_t grouped = 0; // the members of the groups reached
    for (bool grew = true; grew;) {
        const uint32_t was = reached;
        for (int o = 0; o < outs; ++o) {
            if (((reached >> o) & 1u) && bridged(o))
                reached |= 1u << (o ^ 1);
        }
        for (int i = 0; i < words; ++i) {
            const uint32_t group = s.live.header.delayLinkGroups[i] & ((1u << outs) - 1);
            if (group & reached) {
                reached |= group;
                grouped |= group;
            }
        }
        grew = reached != was;
    }
    const int step = delay(s.live, c) - delay(before, c);
    const int top = std::min(p.maxDelayShift, std::clamp(p.maxDelaySamples, 0, 0x7FFF));
    for (int d = 0; d < outs; ++d) {
        if (d == c || !((grouped >> d) & 1u))
            continue;
        const int was = delay(before, d);
        const int wanted = step > 0 ? std::max(was, std::min(was + step, top)) : std::max(was + step, 0);
        const int now = delay(s.live, d);
        if (now != wanted && !(bridged(d) && now == delay(s.live, d ^ 1)))
            apart << QStringLiteral("%1 holds delay %2 where %3's step of %4 brings %5")
                         .arg(shownName(d))
                         .arg(now)
                         .arg(shownName(c))
                         .arg(step)
                         .arg(wanted);
    }
    return apart;
}

// Every set joined by ties holds one EQ and one crossover in the unit.
QStringList setsApart(WindowFixture& f)
{
    const S s = f.unit->state();
    const QVector<uint32_t> sets = tiedSets(s.live, *f.model.profile);
    QStringList apart;
    for (int c = 0; c < sets.size(); ++c) {
        for (int d = c + 1; d < sets.size(); ++d) {
            if (!((sets[c] >> d) & 1u))
                continue;
            const OutputChannelRecord& x = s.live.out[c];
            const OutputChannelRecord& y = s.live.out[d];
            if (std::memcmp(x.eq, y.eq, sizeof x.eq) != 0)
                apart << QStringLiteral("%1/%2 EQ").arg(shownName(c), shownName(d));
            if (std::memcmp(&x.highPass, &y.highPass, sizeof x.highPass) != 0
                || std::memcmp(&x.lowPass, &y.lowPass, sizeof x.lowPass) != 0)
                apart << QStringLiteral("%1/%2 crossover").arg(shownName(c), shownName(d));
        }
    }
    return apart;
}

// The write frames the trace shows since it was cleared that went out more than once.
QStringList framesTwice(WindowFixture& f)
{
    QHash<QString, int> seen;
    QStringList twice;
    for (const QString& line : f.unit->traceLines()) {
        // Writes only: the heartbeat goes out about every hundred steps of the worker.
        if (!line.startsWith(QLatin1String("> "))
            || line.mid(2).split(QLatin1Char(' ')).value(4) != QLatin1String("02"))
            continue;
        if (++seen[line] == 2)
            twice << line;
    }
    return twice;
}

// After a release: the writes to one target (command, output, band) that went out more than
// twice, the one on its way and the one that waited.
QStringList backlog(WindowFixture& f)
{
    QHash<QString, int> writes;
    QStringList behind;
    for (const QString& line : f.unit->traceLines()) {
        const QStringList bytes = line.mid(2).split(QLatin1Char(' '));
        if (!line.startsWith(QLatin1String("> ")) || bytes.size() < 9 || bytes[4] != QLatin1String("02"))
            continue;
        const QString target = bytes.mid(5, 4).join(QLatin1Char(' '));
        if (++writes[target] == 3)
            behind << target;
    }
    return behind;
}

bool isBridgeable(WindowFixture& f, int pair)
{
    const ModelProfile& p = *f.model.profile;
    return pair < p.pairCount() && p.pairBridgeable(pair) && f.window->allChannelPanel()->pair(pair)
        && f.window->allChannelPanel()->pair(pair)->bridgeButton()->isEnabled();
}

// ---- What every output holds, from the steps alone ----------------------------------------------

// The installer's tuning as the steps made it, worked out here from the ties' rules and never read
// from the window: the mutes are the installer's own, whatever a solo plays.
struct Held
{
    PresetImage live;
    uint32_t solo = 0;
};

// The ties an edit of one kind is carried over, besides the bridged pair.
enum class Over { Pair, Links, Levels, Delays };

bool bridgedIn(const PresetImage& r, const ModelProfile& p, int o)
{
    const int outs = std::min(p.outputs, 16);
    return p.pairBridgeable(o / 2) && ((r.header.bridges >> (2 * (o / 2))) & 3u) == 3u && (o | 1) < outs;
}

// Every output an edit of c reaches over its ties, however they chain, c included, as a mask.
uint32_t reachOf(const PresetImage& r, const ModelProfile& p, int c, Over over)
{
    const int outs = std::min(p.outputs, 16);
    const uint32_t all = (1u << outs) - 1;
    QVector<uint32_t> groups;
    if (over == Over::Links) {
        for (int i = 0; i < std::clamp(p.linkWords, 0, 16); ++i)
            groups << (r.header.linkGroups[i] & all);
    } else if (over == Over::Levels) {
        groups << (r.header.subWooferValues & all);
    } else if (over == Over::Delays) {
        for (int i = 0; i < std::clamp(p.coupledDelayWords(), 0, 16); ++i)
            groups << (r.header.delayLinkGroups[i] & all);
    }
    uint32_t reached = c < outs ? 1u << c : 0;
    for (uint32_t was = 0; was != reached;) {
        was = reached;
        for (int o = 0; o < outs; ++o) {
            if (((reached >> o) & 1u) && bridgedIn(r, p, o))
                reached |= 1u << (o ^ 1);
        }
        for (uint32_t g : groups) {
            if (g & reached)
                reached |= g;
        }
    }
    return reached;
}

// Each output of mask takes what change makes of it.
void eachOf(Held& m, uint32_t mask, const std::function<void(OutputChannelRecord&)>& change)
{
    for (int o = 0; o < 16; ++o) {
        if ((mask >> o) & 1u)
            change(m.live.out[o]);
    }
}

void copyEqOf(const OutputChannelRecord& from, OutputChannelRecord& to)
{
    std::memcpy(to.eq, from.eq, sizeof to.eq);
    to.highPass = from.highPass;
    to.lowPass = from.lowPass;
}

QString hex(uint32_t v)
{
    return QStringLiteral("%1").arg(v, 0, 16);
}

// Where the unit or the window holds what the model does not: every output's whole record, the
// ties and groups, the solo, and what each strip shows.
QStringList heldApart(WindowFixture& f, const Held& m)
{
    const S s = f.unit->state();
    const ModelProfile& p = *f.model.profile;
    ModelWindow* w = f.window.get();
    const int outs = std::min({p.outputs, w->outputs(), 16});
    QStringList wrong;
    const auto differ = [&wrong](const QString& what, const QString& holds, const QString& expected) {
        if (holds != expected)
            wrong << QStringLiteral("%1 is %2, not %3").arg(what, holds, expected);
    };
    const auto bands = [](const OutputChannelRecord& o) {
        QStringList b;
        for (const EqBandRecord& r : o.eq)
            b << QStringLiteral("%1/%2/%3/%4").arg(r.kindByte).arg(r.freq).arg(r.gainCode).arg(r.qCode);
        return b.join(QLatin1Char(' '));
    };
    const auto pass
        = [](const PassFilterRecord& r) { return QStringLiteral("%1/%2/%3").arg(r.type).arg(r.freq).arg(r.slope); };
    const auto mix = [](const OutputChannelRecord& o) {
        QStringList v;
        for (uint8_t x : o.mixer_volume)
            v << QString::number(x);
        return v.join(QLatin1Char(','));
    };
    for (int c = 0; c < outs; ++c) {
        const OutputChannelRecord& u = s.live.out[c];
        const OutputChannelRecord& e = m.live.out[c];
        const QString n = shownName(c);
        if (bands(u) != bands(e))
            wrong << QStringLiteral("%1's EQ is not the model's").arg(n);
        differ(n + QStringLiteral(" high-pass"), pass(u.highPass), pass(e.highPass));
        differ(n + QStringLiteral(" low-pass"), pass(u.lowPass), pass(e.lowPass));
        differ(n + QStringLiteral(" level"), QString::number(wordValue(u.muteVolume)),
            QString::number(wordValue(e.muteVolume)));
        // The unit plays the installer's mutes, or during a solo only the outputs in it.
        const bool muted = m.solo ? !((m.solo >> c) & 1u) : wordFlag(e.muteVolume);
        differ(
            n + QStringLiteral(" mute on the unit"), QString::number(wordFlag(u.muteVolume)), QString::number(muted));
        differ(n + QStringLiteral(" mute in the window"), QString::number(wordFlag(LivePresetImage.out[c].muteVolume)),
            QString::number(wordFlag(e.muteVolume)));
        differ(n + QStringLiteral(" phase"), QString::number(wordFlag(u.phaseDelay)),
            QString::number(wordFlag(e.phaseDelay)));
        differ(n + QStringLiteral(" delay"), QString::number(wordValue(u.phaseDelay)),
            QString::number(wordValue(e.phaseDelay)));
        differ(n + QStringLiteral(" routing"), hex(u.mixer_switch), hex(e.mixer_switch));
        differ(n + QStringLiteral(" mix levels"), mix(u), mix(e));
        if (ModelChnStrip* strip = w->allChannelPanel()->strip(c)) {
            differ(n + QStringLiteral("'s solo button"), QString::number(strip->soloBtn()->isChecked()),
                QString::number((m.solo >> c) & 1u));
            differ(n + QStringLiteral("'s mute button"), QString::number(strip->muteBtn()->isChecked()),
                QString::number(wordFlag(e.muteVolume) && !((m.solo >> c) & 1u)));
        }
    }
    differ(QStringLiteral("the bridges word"), hex(s.live.header.bridges), hex(m.live.header.bridges));
    for (int i = 0; i < std::clamp(p.linkWords, 0, 16); ++i)
        differ(QStringLiteral("link word %1").arg(i + 1), hex(s.live.header.linkGroups[i]),
            hex(m.live.header.linkGroups[i]));
    for (int i = 0; i < std::clamp(p.coupledDelayWords(), 0, 16); ++i)
        differ(QStringLiteral("delay group %1").arg(i + 1), hex(s.live.header.delayLinkGroups[i]),
            hex(m.live.header.delayLinkGroups[i]));
    differ(
        QStringLiteral("the sub-woofer group"), hex(s.live.header.subWooferValues), hex(m.live.header.subWooferValues));
    differ(QStringLiteral("the window's solo"), hex(w->solo()->mask()), hex(m.solo));
    return wrong;
}

// The model after a step, from the step and the model before it. What the step's own output
// takes where the window works a value out (a dragged band, an imported curve, a calculated
// delay) is read from the unit for that output alone; where it goes from there is the model's.
void expect(WindowFixture& f, Held& m, const Held& before, const Act& a, int outs, int current, bool routable)
{
    const ModelProfile& p = *f.model.profile;
    const S s = f.unit->state();
    const int x = a.a % outs;
    const int y = a.b % outs;
    const auto unitOut = [&s](int o) -> const OutputChannelRecord& { return s.live.out[o]; };
    switch (a.kind) {
    case Act::Link:
        if (x == current)
            break;
        // The words are the window's to arrange; once x joins a group, all that it now reaches
        // takes the one tuning, and an unlink changes no output.
        std::memcpy(m.live.header.linkGroups, s.live.header.linkGroups, sizeof m.live.header.linkGroups);
        if (reachOf(m.live, p, x, Over::Links) & ~reachOf(before.live, p, x, Over::Links))
            eachOf(m, reachOf(m.live, p, x, Over::Links), [&](OutputChannelRecord& o) { copyEqOf(unitOut(x), o); });
        break;
    case Act::Bridge: {
        const int k = x / 2;
        if (!p.pairBridgeable(k) || 2 * k + 1 >= std::min(p.outputs, 16))
            break;
        const bool on = !bridgedIn(before.live, p, 2 * k);
        m.live.header.bridges
            = uint16_t(on ? m.live.header.bridges | (3u << (2 * k)) : m.live.header.bridges & ~(3u << (2 * k)));
        if (!on)
            break;
        // One speaker: a half in solo brings the other into it; the solo goes on.
        if (m.solo & (3u << (2 * k)))
            m.solo |= 3u << (2 * k);
        // The pair takes one tuning, which the outputs now tied to it share.
        const OutputChannelRecord& u = unitOut(2 * k);
        for (int o : {2 * k, 2 * k + 1}) {
            OutputChannelRecord& r = m.live.out[o];
            const bool mute = wordFlag(LivePresetImage.out[o].muteVolume);
            copyEqOf(u, r);
            r.mixer_switch = u.mixer_switch;
            std::memcpy(r.mixer_volume, u.mixer_volume, sizeof r.mixer_volume);
            r.phaseDelay = u.phaseDelay;
            r.muteVolume = withWordFlag(u.muteVolume, m.solo ? mute : wordFlag(u.muteVolume));
        }
        eachOf(m, reachOf(m.live, p, 2 * k, Over::Links), [&](OutputChannelRecord& o) { copyEqOf(u, o); });
        const uint16_t level = wordValue(u.muteVolume);
        eachOf(m, reachOf(m.live, p, 2 * k, Over::Levels),
            [&](OutputChannelRecord& o) { o.muteVolume = withWordValue(o.muteVolume, level); });
        break;
    }
    case Act::Solo: {
        const uint32_t pair = reachOf(m.live, p, x, Over::Pair);
        m.solo = (m.solo >> x) & 1u ? m.solo & ~pair : m.solo | pair;
        break;
    }
    case Act::Band:
    case Act::HighPass:
    case Act::Drag:
    case Act::Import:
        eachOf(m, reachOf(m.live, p, current, Over::Links),
            [&](OutputChannelRecord& o) { copyEqOf(unitOut(current), o); });
        break;
    case Act::Level: {
        const uint16_t level = uint16_t((a.v % 40) * 10 + 5);
        eachOf(m, reachOf(m.live, p, x, Over::Levels),
            [&](OutputChannelRecord& o) { o.muteVolume = withWordValue(o.muteVolume, level); });
        break;
    }
    case Act::Mute:
    case Act::Phase:
    case Act::TimeEdit: {
        const bool mute = a.kind == Act::Mute || (a.kind == Act::TimeEdit && a.v % 2 == 1);
        if (mute) {
            // The click undoes what the button shows, which a solo keeps playing unmuted.
            const bool on = !(wordFlag(m.live.out[x].muteVolume) && !((m.solo >> x) & 1u));
            eachOf(m, reachOf(m.live, p, x, Over::Levels),
                [&](OutputChannelRecord& o) { o.muteVolume = withWordFlag(o.muteVolume, on); });
        } else {
            const bool on = !wordFlag(m.live.out[x].phaseDelay);
            eachOf(m, reachOf(m.live, p, x, Over::Pair),
                [&](OutputChannelRecord& o) { o.phaseDelay = withWordFlag(o.phaseDelay, on); });
        }
        break;
    }
    case Act::Routing: {
        if (!routable)
            break;
        const int inputs = std::max(1, p.inputs);
        const uint32_t flags = (1u << (a.v % inputs)) | (1u << (a.b % inputs));
        eachOf(m, reachOf(m.live, p, x, Over::Pair), [&](OutputChannelRecord& o) {
            o.mixer_switch = flags;
            std::memcpy(o.mixer_volume, unitOut(x).mixer_volume, sizeof o.mixer_volume);
        });
        break;
    }
    case Act::Delay: {
        const int now = wordValue(unitOut(x).phaseDelay);
        const int step = now - int(wordValue(before.live.out[x].phaseDelay));
        const int top = std::min(p.maxDelayShift, std::clamp(p.maxDelaySamples, 0, 0x7FFF));
        const uint32_t pair = reachOf(m.live, p, x, Over::Pair);
        const uint32_t reached = reachOf(m.live, p, x, Over::Delays);
        for (int o = 0; o < std::min(p.outputs, 16); ++o) {
            if (!((reached >> o) & 1u))
                continue;
            OutputChannelRecord& r = m.live.out[o];
            int d = now;
            if (!((pair >> o) & 1u)) {
                // A member moves by the step, stopping at an end, never against the step.
                const int was = wordValue(r.phaseDelay);
                d = step > 0 ? std::max(was, std::min(was + step, top)) : std::max(was + step, 0);
                // A bridged half may take its partner's delay instead.
                const int held = wordValue(unitOut(o).phaseDelay);
                if (held != d && bridgedIn(m.live, p, o) && held == int(wordValue(unitOut(o ^ 1).phaseDelay)))
                    d = held;
            }
            r.phaseDelay = withWordValue(r.phaseDelay, uint16_t(d));
        }
        break;
    }
    case Act::Calculator:
        // Every output's delay is worked out anew; the halves of a pair share theirs.
        for (int o = 0; o < std::min(p.outputs, 16); ++o)
            m.live.out[o].phaseDelay = withWordValue(m.live.out[o].phaseDelay, wordValue(unitOut(o).phaseDelay));
        break;
    case Act::DelayGroup: {
        const int words = std::clamp(p.coupledDelayWords(), 0, 16);
        if (words == 0)
            break;
        const uint32_t others = (uint32_t(a.v) * 0x9E3779B1u >> 16) & ((1u << outs) - 1);
        m.live.header.delayLinkGroups[(a.v / 7) % words] = uint16_t(x == y ? 0 : (1u << x) | (1u << y) | others);
        break;
    }
    case Act::SubGroup: {
        const uint16_t sub = uint16_t(x == y ? 0 : (1u << x) | (1u << y));
        const bool changed = sub != m.live.header.subWooferValues;
        m.live.header.subWooferValues = sub;
        // A group whose members changed takes its first member's level; each keeps its mute.
        if (changed && sub != 0) {
            const int first = std::min(x, y);
            const uint16_t level = wordValue(m.live.out[first].muteVolume);
            eachOf(m, reachOf(m.live, p, first, Over::Levels),
                [&](OutputChannelRecord& o) { o.muteVolume = withWordValue(o.muteVolume, level); });
        }
        break;
    }
    case Act::Recall:
    case Act::FileLoad:
    case Act::Store:
    case Act::Reopen:
    case Act::LinkLost:
        // The tuning stands; the solo ends with it (after a lost link, at the next opening).
        m.solo = 0;
        break;
    case Act::FactoryReset:
        m.live = s.live;
        m.solo = 0;
        break;
    default:
        break;
    }
}

// Carries out one step; false (and why) when a step could not be taken as an installer would.
// The sub-woofer group and every delay-group word as the model holds them, with sub or word i of
// the delay groups given anew.
void groupsAs(WindowFixture& f, const Held& m, int sub, int word, int mask)
{
    int g[CCSceneAndMiscPanel::kGroupArraySize] = {sub >= 0 ? sub : m.live.header.subWooferValues};
    for (int i = 0; i + 1 < CCSceneAndMiscPanel::kGroupArraySize && i < 16; ++i)
        g[1 + i] = i == word ? mask : m.live.header.delayLinkGroups[i];
    emit f.window->miscPanel()->groupsChange(g);
}

void act(WindowFixture& f, const Ties& t, const Act& a, int outs, const Held& m)
{
    ModelWindow* w = f.window.get();
    const int x = a.a % outs;
    const int y = a.b % outs;
    ModelChnStrip* strip = w->allChannelPanel()->strip(x);
    switch (a.kind) {
    case Act::Select:
        select(f, x);
        break;
    case Act::Link:
        if (x == w->currentChannel())
            break;
        if (strip->linkBtn()->isChecked())
            unlink(f, x);
        else
            link(f, x);
        break;
    case Act::Bridge:
        if (isBridgeable(f, x / 2))
            bridge(f, x / 2, !w->allChannelPanel()->pair(x / 2)->bridgeButton()->isChecked());
        break;
    case Act::Solo:
        strip->soloBtn()->click();
        break;
    case Act::Band:
        bandGain(f, a.v % kOutputBands, qPrintable(QString::number((a.v % 25) - 12)));
        break;
    case Act::HighPass:
        highPass(f, a.v % 3, 30 + 10 * a.v, a.b % 5);
        break;
    case Act::Level:
        level(f, x, qPrintable(QString::number(-(a.v % 40) - 0.5)));
        break;
    case Act::Mute:
        strip->muteBtn()->click();
        break;
    case Act::Phase:
        strip->phaseBtn()->click();
        break;
    case Act::Routing: {
        // One or two inputs, as the strip's input box hands them over.
        if (!strip->srcSelectBtn()->isEnabled())
            break;
        const int inputs = std::max(1, f.model.profile->inputs);
        const uint flags = (1u << (a.v % inputs)) | (1u << (a.b % inputs));
        strip->setSrc(flags);
        emit strip->srcChange(x, int(flags));
        break;
    }
    case Act::Delay:
        emit strip->delayChangeForUsb(x, 3 * a.v, 3 * a.v - strip->delay());
        break;
    case Act::Drag: {
        // The moves of a drag, as fast as the pointer makes them, then the release.
        CCSPlineEqPanelBase* editor = w->curveEditor();
        if (!editor)
            break;
        const QList<CCDragButton*>& handles = editor->bandButtons();
        CCDragButton* handle = handles.value(a.v % std::max(1, int(handles.size())));
        if (!handle)
            break;
        const int moves = 60 * (1 + a.b % 3); // one to three seconds of moves
        for (int i = 0; i < moves; ++i) {
            emit handle->mouseMoveDistance(QPointF(0, (i % 40) - 20));
            if (i % 8 == 0)
                QCoreApplication::processEvents();
        }
        emit handle->mouseMoveDone();
        f.unit->clearTrace(); // what still goes out after the release
        break;
    }
    case Act::Import:
        importEq(f);
        break;
    case Act::Calculator:
        calculate(f, t);
        break;
    case Act::DelayGroup: {
        // Outputs x and y, and as many others as v names (none as v shrinks): a later delay step
        // meets the group often enough to be checked.
        // In any of the words, as v names it.
        const int words = std::clamp(f.model.profile->coupledDelayWords(), 0, 16);
        if (words == 0)
            break;
        const uint32_t others = (uint32_t(a.v) * 0x9E3779B1u >> 16) & ((1u << outs) - 1);
        groupsAs(f, m, -1, (a.v / 7) % words, x == y ? 0 : int((1u << x) | (1u << y) | others));
        break;
    }
    case Act::SubGroup:
        groupsAs(f, m, x == y ? 0 : int((1u << x) | (1u << y)), -1, 0);
        break;
    case Act::Recall: {
        // The tuning as it stands, with the installer's mutes, put in any of the presets and recalled.
        const int preset = 1 + a.v % (kPresetCount - 1);
        S s = f.unit->state();
        s.presets[preset] = s.live;
        for (int c = 0; c < 16; ++c)
            s.presets[preset].out[c].muteVolume = m.live.out[c].muteVolume;
        s.presets[preset].header.passwordEn = 0;
        f.unit->setState(s);
        f.window->onLoadSingleSceneOnDsp(preset, false);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
        break;
    }
    case Act::FileLoad: {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("one.txt"));
        MessageCatcher messages;
        w->onSaveSingleSceneToPc(file);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
        w->onLoadSingleSceneInPc(file);
        QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
        break;
    }
    case Act::Store: {
        // The live tuning stored by the window as any of the presets (which must then hold the
        // installer's mutes, see storedApart), and recalled.
        const int preset = 1 + a.v % (kPresetCount - 1);
        emit w->saveSingleScenToDsp(preset);
        QVERIFY(f.settle());
        QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
        ModalCloser closer(30000);
        w->onLoadSingleSceneOnDsp(preset, false);
        QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
        break;
    }
    case Act::Reopen:
        emit w->titleBar()->closeButton()->mouseClicked();
        QVERIFY(restartOnTheSameUnit(f));
        break;
    case Act::FactoryReset: {
        ModalCloser closer(60000);
        CCFactoryGoingBox notice(nullptr);
        emit w->resetDSP();
        QCOMPARE(notice.exec(), int(QDialog::Accepted));
        QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
        break;
    }
    case Act::TimeEdit:
        inTimePopup(f, [&](CCTimePanel* panel) {
            DelayItemWidget* row = panel->groupEditor()->row(x);
            QVERIFY(row);
            (a.v % 2 ? row->muteButton() : row->phaseButton())->click();
        });
        break;
    case Act::LinkLost: {
        // With v odd, x's solo runs when the link drops, if none did: the mutes it kept are what
        // the next opening puts back. The unit has heard every mute before it is unplugged.
        if (a.v % 2 && !w->solo()->active())
            strip->soloBtn()->click();
        QVERIFY(f.settle());
        MessageCatcher told;
        QCOMPARE(untilTheRestart([&f] { f.unit->unplug(); }), EXIT_CODE_RESTART);
        f.unit->plugIn();
        QVERIFY(restartOnTheSameUnit(f));
        break;
    }
    default:
        break;
    }
}

// After a store: where the stored preset's outputs are not the installer's tuning, the mutes
// included, whatever a solo played while it was stored.
QStringList storedApart(WindowFixture& f, const Held& m, const Act& a)
{
    const int preset = 1 + a.v % (kPresetCount - 1);
    const S s = f.unit->state();
    QStringList wrong;
    for (int c = 0; c < std::min(f.window->outputs(), 16); ++c) {
        const OutputChannelRecord& stored = s.presets[preset].out[c];
        if (std::memcmp(&stored, &m.live.out[c], offsetof(OutputChannelRecord, name)) != 0)
            wrong << QStringLiteral("stored preset %1: %2 (mute %3) is not the installer's (mute %4)")
                         .arg(preset)
                         .arg(shownName(c))
                         .arg(wordFlag(stored.muteVolume))
                         .arg(wordFlag(m.live.out[c].muteVolume));
    }
    return wrong;
}

// After an opening: the installer's mutes the window kept for this unit, which it has put back.
QStringList keptMutesLeft(WindowFixture& f)
{
    const QString key = liveUnitSettingsKey(QStringLiteral("SoloMutes"), f.window->windowClass());
    const QSettings settings(UpdateService::settingsOrganization(), UpdateService::settingsApplication());
    if (!settings.contains(key))
        return {};
    return {QStringLiteral("the mutes kept for the unit are still kept after the opening: %1")
                .arg(settings.value(key).toString())};
}

// The output a click on one output's phase, mute, level or delay lands on. While ties stand, with
// b not a multiple of three, it is one of the outputs tied to another (a names which), so that a
// change that crosses a tie it should not is met; else, and with no ties, output a.
int clickedOutput(const Act& a, const Held& m, const ModelProfile& p, int outs)
{
    const bool click = a.kind == Act::Phase || a.kind == Act::Mute || a.kind == Act::Level || a.kind == Act::Delay
        || a.kind == Act::TimeEdit;
    if (!click || a.b % 3 == 0)
        return a.a % outs;
    QVector<int> tied;
    for (int o = 0; o < outs; ++o) {
        const uint32_t reached = reachOf(m.live, p, o, Over::Links) | reachOf(m.live, p, o, Over::Levels)
            | reachOf(m.live, p, o, Over::Delays);
        if (reached & ~(1u << o))
            tied << o;
    }
    return tied.isEmpty() ? a.a % outs : tied[a.a % tied.size()];
}

// Steps after which each write goes out once: one edit, its followers each a frame.
bool oneEdit(int kind)
{
    return kind == Act::Band || kind == Act::HighPass || kind == Act::Level || kind == Act::Mute || kind == Act::Delay
        || kind == Act::Solo || kind == Act::Import || kind == Act::Phase || kind == Act::Routing;
}

// No ties, no groups, no solo, each output a tuning of its own.
void untieAll(WindowFixture& f, const Ties& t)
{
    ModelWindow* w = f.window.get();
    for (int c = 0; c < w->outputs(); ++c) {
        if ((SoloMask >> c) & 1u)
            w->allChannelPanel()->strip(c)->soloBtn()->click();
    }
    const ModelProfile& p = *f.model.profile;
    for (int k = 0; k < p.pairCount(); ++k) {
        if (isBridgeable(f, k) && w->allChannelPanel()->pair(k)->bridgeButton()->isChecked())
            bridge(f, k, false);
    }
    f.window->onLinkGroupChangeByUI(t.X, QVector<quint16>(std::min(p.linkWords, 16), 0));
    f.window->onInitUsbReady();
    groups(f, 0, 0);
    {
        int g[CCSceneAndMiscPanel::kGroupArraySize] = {};
        emit f.window->miscPanel()->groupsChange(g);
    }
    recallOwnTunings(f, t);
    select(f, 0);
}

void tiesHoldOverSequences(WindowFixture& f, const Ties& t)
{
    // Some thirty sequences of fifteen steps and more, at the test's step of the worker.
    if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
        qputenv("RC_PARAMS", "max_success=34");
    // A case replays a whole sequence (two to four seconds in a sanitizer build): the row takes
    // longer than others. With a third of its limit left the shrinking stops and the case is printed.
    RowWatchdog::extendRow(480000);
    ShrinkDeadline deadline = ShrinkDeadline::ofRow(0.3, 300000);
    QString shortest;
    previousHandler = qInstallMessageHandler(countDrops);
    const S kept = f.unit->state();
    const int outs = std::min({f.window->outputs(), f.model.profile->linkWords, 16});
    // Every kind, output, band and preset from the first case on: RapidCheck's size would
    // narrow inRange's range in the early cases.
    const auto whole = [](int from, int to) { return rc::gen::resize(100, rc::gen::inRange(from, to)); };
    // The ties and the edits that cross them more often than the costly steps (a popup, a whole
    // preset through the unit); a kind shrinks towards a select.
    static const Act::Kind kinds[] = {Act::Select, Act::Select, Act::Link, Act::Link, Act::Link, Act::Bridge,
        Act::Bridge, Act::Bridge, Act::SubGroup, Act::SubGroup, Act::Band, Act::Band, Act::HighPass, Act::HighPass,
        Act::Level, Act::Level, Act::Mute, Act::Mute, Act::Solo, Act::Solo, Act::Phase, Act::Routing, Act::Delay,
        Act::Delay, Act::DelayGroup, Act::Import, Act::Drag, Act::Calculator, Act::Recall, Act::FileLoad, Act::Store,
        Act::Reopen, Act::TimeEdit, Act::LinkLost};
    const auto genAct = rc::gen::apply(
        [](int kind, int a, int b, int v) {
            // A reopening and a factory reset share a place: both read the whole unit anew.
            const Act::Kind k = kinds[kind] == Act::Reopen && v % 2 ? Act::FactoryReset : kinds[kind];
            return Act {k, a, b, v};
        },
        whole(0, int(std::size(kinds))), whole(0, 16), whole(0, 16), whole(0, 8 * kOutputBands));
    const bool held = rc::check("the ties hold after every step", [&] {
        const ShrinkDeadline::Case running(deadline);
        if (!running.worthIt())
            return;
        // Fifteen to twenty steps (the store, reopening and reset steps cost what more steps
        // would); a failure is shown with the steps it needs.
        const int n = *GeneratedSteps::count(15, 20);
        const auto generated = *GeneratedSteps::leavingOut(size_t(n), genAct);
        // Each step as it ran, its click on the output it landed on (see clickedOutput).
        std::vector<Act> steps = generated;
        std::vector<std::string> shownSteps;
        untieAll(f, t);
        RC_ASSERT(!QTest::currentTestFailed());
        RC_ASSERT(f.settle());
        Held model {f.unit->state().live, 0};
        {
            const QStringList wrong = heldApart(f, model);
            if (!wrong.isEmpty())
                RC_FAIL(qPrintable(QStringLiteral("at the start: ") + wrong.mid(0, 12).join(QStringLiteral("; "))));
        }
        droppedRequests = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            Act& a = steps[i];
            a.a = clickedOutput(generated[i], model, *f.model.profile, outs);
            std::ostringstream shown;
            shown << generated[i];
            if (a.a != generated[i].a % outs)
                shown << " on " << qPrintable(shownName(a.a));
            shownSteps.push_back(shown.str());
            const QString name = QStringLiteral("step %1 %2").arg(i + 1).arg(QString::fromStdString(shownSteps.back()));
            f.unit->clearTrace();
            const PresetImage before = a.kind == Act::Delay ? f.unit->state().live : PresetImage {};
            const Held was = model;
            const int current = f.window->currentChannel();
            const bool routable = f.window->allChannelPanel()->strip(a.a % outs)->srcSelectBtn()->isEnabled();
            act(f, t, a, outs, model);
            if (QTest::currentTestFailed())
                RC_FAIL(qPrintable(name + QStringLiteral(": the step could not be taken")));
            const bool settled = f.settle();
            QTest::qWait(20);
            QStringList wrong;
            if (!settled)
                wrong << QStringLiteral("the unit never took the master level after it");
            if (droppedRequests != 0)
                wrong << QStringLiteral("%1 requests dropped").arg(int(droppedRequests));
            wrong << shownAgainstHeld(f) << setsApart(f) << pairsApart(f);
            if (wrong.isEmpty()) {
                expect(f, model, was, a, outs, current, routable);
                wrong << heldApart(f, model);
                if (a.kind == Act::Store)
                    wrong << storedApart(f, model, a);
                if (a.kind == Act::LinkLost)
                    wrong << keptMutesLeft(f);
            }
            // During a solo a mute waits in the record for the solo's end.
            if (a.kind == Act::Level || (a.kind == Act::Mute && SoloMask == 0))
                wrong << levelSetApart(f, a.a % outs, a.kind == Act::Mute);
            if (a.kind == Act::Delay)
                wrong << delaySetApart(f, before, a.a % outs);
            if (a.kind == Act::Drag) {
                for (const QString& target : backlog(f))
                    wrong << QStringLiteral("still sent after the release: %1").arg(target);
            }
            if (oneEdit(a.kind)) {
                for (const QString& line : framesTwice(f))
                    wrong << QStringLiteral("sent twice: %1").arg(line);
            }
            if (!wrong.isEmpty()) {
                const QString why
                    = QStringLiteral("after %1: %2").arg(name, wrong.mid(0, 12).join(QStringLiteral("; ")));
                // The shortest failing case so far (the tries past the deadline print none).
                std::ostringstream all;
                for (size_t k = 0; k <= i; ++k)
                    all << (k ? ", " : "") << shownSteps[k];
                shortest = QStringLiteral("[%1]\n%2").arg(QString::fromStdString(all.str()), why);
                RC_FAIL(qPrintable(why));
            }
        }
    });
    qInstallMessageHandler(previousHandler);
    untieAll(f, t);
    // The presets as they were, for the rows after this one.
    S now = f.unit->state();
    std::copy(std::begin(kept.presets), std::end(kept.presets), std::begin(now.presets));
    f.unit->setState(now);
    if (!held)
        std::fprintf(stderr, "the shortest failing sequence found, up to its failing step: %s\n", qPrintable(shortest));
    QVERIFY2(held, "a generated sequence broke the ties (its seed and shortest form are printed above)");
}

QVector<WindowScenario> tieScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows;
    const Ties ties = tiesOf(m);
    if (ties.pair < 0)
        return rows;
    const Step start {"recall of own tunings", recallOwnTunings};
    const Step bridged {"bridge", [](WindowFixture& f, const Ties& t) { bridge(f, t.pair, true); }};
    // Taking a tie away keeps every output's settings.
    const auto keeps = [](const char* name, const std::function<void(WindowFixture&, const Ties&)>& untie) {
        return Step {name, [untie](WindowFixture& f, const Ties& t) {
                         QVERIFY(f.settle());
                         const PresetImage before = f.unit->state().live;
                         untie(f, t);
                         QVERIFY(f.settle());
                         const PresetImage after = f.unit->state().live;
                         for (int c = 0; c < f.model.profile->outputs; ++c)
                             QVERIFY2(std::memcmp(&before.out[c], &after.out[c], sizeof before.out[c]) == 0,
                                 qPrintable(shownName(c)));
                     }};
    };
    const Step unbridged = keeps("unbridge", [](WindowFixture& f, const Ties& t) { bridge(f, t.pair, false); });
    const auto selecting = [](const char* name, int Ties::*which) {
        return Step {name, [which](WindowFixture& f, const Ties& t) { select(f, t.*which); }};
    };
    const auto linking = [](const char* name, int Ties::*which) {
        return Step {name, [which](WindowFixture& f, const Ties& t) { link(f, t.*which); }};
    };
    const Step recallAgain {"recall", [](WindowFixture& f, const Ties&) {
                                const PresetImage now = f.unit->state().live;
                                recall(f, now);
                            }};
    const Step untied {"untied", [](WindowFixture& f, const Ties& t) {
                           const int words = std::min(f.model.profile->linkWords, 16);
                           if (f.window->bridgeFlags() & (1 << t.pair))
                               bridge(f, t.pair, false);
                           f.window->onLinkGroupChangeByUI(t.X, QVector<quint16>(words, 0));
                           f.window->onInitUsbReady();
                           groups(f, 0, 0);
                       }};

    const auto soloing = [](const char* name, int Ties::*which) {
        return Step {name, [which](WindowFixture& f, const Ties& t) {
                         f.window->allChannelPanel()->strip(t.*which)->soloBtn()->click();
                     }};
    };
    // The unit mutes what a solo leaves out, both halves of a pair alike.
    const auto soloMutes = [](const char* name, bool inSolo) {
        return Step {name, [inSolo](WindowFixture& f, const Ties& t) {
                         const S s = f.unit->state();
                         for (int c : {t.L, t.R}) {
                             QCOMPARE(bool((SoloMask >> c) & 1u), inSolo);
                             QCOMPARE(wordFlag(s.live.out[c].muteVolume), !inSolo);
                         }
                     }};
    };

    // What the strips of both halves show of their mutes, and what the unit holds once no solo runs.
    const auto mutesShown = [](const char* name, bool muted) {
        return Step {name, [muted](WindowFixture& f, const Ties& t) {
                         QVERIFY(f.settle());
                         for (int c : {t.L, t.R}) {
                             QVERIFY2(f.window->allChannelPanel()->strip(c)->muteBtn()->isChecked() == muted,
                                 qPrintable(shownName(c)));
                             if (SoloMask == 0)
                                 QCOMPARE(wordFlag(f.unit->state().live.out[c].muteVolume), muted);
                         }
                     }};
    };

    // The sub-woofer group and every output a bridge ties to it hold one level and one mute.
    const auto groupWhole = [](const char* name, bool mutesToo) {
        return Step {name, [mutesToo](WindowFixture& f, const Ties& t) {
                         const S s = f.unit->state();
                         for (int c : {t.R, t.X}) {
                             QCOMPARE(wordValue(s.live.out[c].muteVolume), wordValue(s.live.out[t.L].muteVolume));
                             if (mutesToo)
                                 QCOMPARE(wordFlag(s.live.out[c].muteVolume), wordFlag(s.live.out[t.L].muteVolume));
                         }
                     }};
    };
    const Step subOfRandX {"sub-woofer group of R and X",
        [](WindowFixture& f, const Ties& t) { groups(f, uint16_t((1u << t.R) | (1u << t.X)), 0); }};
    // Each solo button shows what SoloMask holds, as its state and so as its look.
    const auto soloShows = [](const char* name) {
        return Step {name, [](WindowFixture& f, const Ties&) {
                         for (int c = 0; c < f.window->outputs(); ++c) {
                             QPushButton* b = f.window->allChannelPanel()->strip(c)->soloBtn();
                             QVERIFY2(b->isChecked() == bool((SoloMask >> c) & 1u), qPrintable(shownName(c)));
                         }
                     }};
    };
    const auto soloMask = [](const char* name, std::function<uint32_t(const Ties&)> want) {
        return Step {name, [want](WindowFixture&, const Ties& t) { QCOMPARE(SoloMask, want(t)); }};
    };
    // After a recall or a loaded file: no solo, and the unit and the strips hold the preset's mutes.
    const auto soloEnded = [](const char* name, std::shared_ptr<PresetImage> preset) {
        return Step {name, [preset](WindowFixture& f, const Ties&) {
                         QCOMPARE(SoloMask, 0u);
                         const S s = f.unit->state();
                         for (int c = 0; c < f.window->outputs(); ++c) {
                             ModelChnStrip* strip = f.window->allChannelPanel()->strip(c);
                             QVERIFY2(!strip->soloBtn()->isChecked(), qPrintable(shownName(c)));
                             QCOMPARE(wordFlag(s.live.out[c].muteVolume), wordFlag(preset->out[c].muteVolume));
                             QCOMPARE(strip->muteBtn()->isChecked(), wordFlag(preset->out[c].muteVolume));
                         }
                     }};
    };
    // A preset with the pair bridged and X muted, its tunings each their own.
    const auto bridgedPreset = std::make_shared<PresetImage>();
    const Step recallBridging {
        "recall of a preset that bridges the pair", [bridgedPreset](WindowFixture& f, const Ties& t) {
            *bridgedPreset = ownTunings(f.unit->state().live, *f.model.profile);
            bridgedPreset->header.bridges = uint16_t(3u << (2 * t.pair));
            OutputChannelRecord& x = bridgedPreset->out[t.X];
            x.muteVolume = withWordFlag(x.muteVolume, true);
            // The pair holds one tuning; each half keeps its name.
            OutputChannelRecord& r = bridgedPreset->out[t.R];
            char name[sizeof r.name];
            std::memcpy(name, r.name, sizeof name);
            r = bridgedPreset->out[t.L];
            std::memcpy(r.name, name, sizeof name);
            recall(f, *bridgedPreset);
        }};
    const auto soloFile = std::make_shared<QTemporaryDir>();
    const auto soloFileName = [soloFile] { return soloFile->filePath(QStringLiteral("solo.txt")); };
    // The bridge and link questions as asked, each confirmed.
    const auto asked = std::make_shared<QString>();
    const auto bridgeAsked = [asked](WindowFixture& f, const Ties& t) {
        asked->clear();
        QPushButton* b = f.window->allChannelPanel()->pair(t.pair)->bridgeButton();
        WidgetTest::whenModal<CCBridgeBox>([asked](CCBridgeBox* box) {
            *asked = box->textLabel()->text();
            box->accept();
        });
        b->click();
        QTRY_VERIFY_WITH_TIMEOUT(b->isChecked(), 30000);
    };
    const auto linkAsked = [asked](WindowFixture& f, int ch) {
        asked->clear();
        QPushButton* b = f.window->allChannelPanel()->strip(ch)->linkBtn();
        WidgetTest::whenModal<CCLinkBox>([asked](CCLinkBox* box) {
            *asked = box->textLabel()->text();
            box->accept();
        });
        b->click();
        QVERIFY(b->isChecked());
    };
    const auto names = [asked](const char* name, std::function<QVector<int>(const Ties&)> outs) {
        return Step {name, [asked, outs](WindowFixture&, const Ties& t) {
                         QStringList all;
                         for (int c = 0; c < 16; ++c)
                             all << outputChannelName(c);
                         for (int c : outs(t))
                             QVERIFY2(asked->contains(outputChannelName(c)),
                                 qPrintable(outputChannelName(c) + ": " + *asked + " / " + all.join(",")));
                     }};
    };

    QVector<QPair<const char*, QVector<Step>>> table = {
        {"a pair bridged while one half is in solo goes into the solo whole",
            {start, soloing("R soloed", &Ties::R), bridged, soloMutes("the pair in solo", true),
                soloing("R out of solo", &Ties::R), untied}},
        {"a pair bridged again during a solo shows its halves' mutes as the solo plays them",
            {start, bridged, soloing("L soloed", &Ties::L),
                {"L muted",
                    [](WindowFixture& f, const Ties& t) {
                        f.window->allChannelPanel()->strip(t.L)->muteBtn()->click();
                    }},
                {"unbridge", [](WindowFixture& f, const Ties& t) { bridge(f, t.pair, false); }}, bridged,
                mutesShown("both halves shown playing", false), soloMutes("the pair in solo", true),
                soloing("L out of solo", &Ties::L), mutesShown("both halves shown muted", true), untied}},
        {"a pair bridged during a solo keeps one mute through a link lost and the next opening",
            {start,
                {"L muted",
                    [](WindowFixture& f, const Ties& t) {
                        f.window->allChannelPanel()->strip(t.L)->muteBtn()->click();
                    }},
                soloing("X soloed", &Ties::X), bridged,
                {"link lost and reopened",
                    [](WindowFixture& f, const Ties&) {
                        QVERIFY(f.settle());
                        MessageCatcher told;
                        QCOMPARE(untilTheRestart([&f] { f.unit->unplug(); }), EXIT_CODE_RESTART);
                        f.unit->plugIn();
                        QVERIFY(restartOnTheSameUnit(f));
                    }},
                soloMask("no solo", [](const Ties&) { return 0u; }), mutesShown("both halves muted", true), untied}},
        {"a pair bridged while another output is in solo stays muted whole",
            {start, soloing("X soloed", &Ties::X), bridged, soloMutes("the pair muted by the solo", false),
                soloing("X out of solo", &Ties::X), untied}},
        {"a link's copy of a bridge reaches the member's panels",
            {start, selecting("R selected", &Ties::R), linking("X linked to R", &Ties::X),
                {"R's high-pass LR 80 Hz 24 dB", [](WindowFixture& f, const Ties&) { highPass(f, 2, 80, 4); }}, bridged,
                {"X looked at", [](WindowFixture& f, const Ties& t) { shotOf(f, t.X); }}, recallAgain, untied}},
        {"an edit reaching a bridged half through a link reaches its partner",
            {start, bridged, selecting("X selected", &Ties::X), linking("R linked to X", &Ties::R),
                {"X's high-pass", [](WindowFixture& f, const Ties&) { highPass(f, 1, 150, 2); }},
                {"X's band 6", [](WindowFixture& f, const Ties&) { bandGain(f, 5, "-7.5"); }}, untied}},
        {"an edit of a bridged half reaches the link group of its partner",
            {start, selecting("L selected", &Ties::L),
                {"L's band 2", [](WindowFixture& f, const Ties&) { bandGain(f, 1, "3"); }},
                selecting("X selected", &Ties::X),
                {"X's high-pass", [](WindowFixture& f, const Ties&) { highPass(f, 1, 120, 2); }}, bridged,
                selecting("X selected", &Ties::X), linking("R linked to X", &Ties::R),
                selecting("L selected", &Ties::L),
                {"L's band 8", [](WindowFixture& f, const Ties&) { bandGain(f, 7, "2"); }},
                {"L's high-pass", [](WindowFixture& f, const Ties&) { highPass(f, 0, 90, 3); }}, untied}},
        {"an EQ import on a link member reaches the bridged pair",
            {start, bridged, selecting("R selected", &Ties::R), linking("X linked to R", &Ties::X),
                selecting("X selected", &Ties::X), {"import on X", [](WindowFixture& f, const Ties&) { importEq(f); }},
                untied}},
        {"the delay calculator gives a bridged pair one delay",
            {start, bridged, {"calculator", [](WindowFixture& f, const Ties& t) { calculate(f, t); }}, untied}},
        {"the sub-woofer group's level reaches a bridged member's partner",
            {start, bridged,
                {"sub-woofer group of X and L",
                    [](WindowFixture& f, const Ties& t) { groups(f, uint16_t((1u << t.X) | (1u << t.L)), 0); }},
                {"level of X", [](WindowFixture& f, const Ties& t) { level(f, t.X, "-17.5"); }}, untied}},
        {"a delay group moves a bridged member with its partner",
            {start, bridged,
                {"delay group of X and R",
                    [](WindowFixture& f, const Ties& t) { groups(f, 0, int((1u << t.X) | (1u << t.R))); }},
                {"delay of X in the popup",
                    [](WindowFixture& f, const Ties& t) {
                        withTimePopup(f, [&](CCTimePanel* panel) {
                            QLineEdit* edit = panel->groupEditor()->row(t.X)->valueEdit();
                            edit->setText(QStringLiteral("1"));
                            emit edit->editingFinished();
                        });
                    }},
                untied}},
        {"a sub-woofer group keeps one level and mute when an edit comes in through a bridged half",
            {start, bridged, subOfRandX, {"level of L", [](WindowFixture& f, const Ties& t) { level(f, t.L, "-12"); }},
                groupWhole("the group at L's level", false),
                {"mute of L",
                    [](WindowFixture& f, const Ties& t) {
                        f.window->allChannelPanel()->strip(t.L)->muteBtn()->click();
                    }},
                groupWhole("the group muted with L", true),
                {"level of X", [](WindowFixture& f, const Ties& t) { level(f, t.X, "-8"); }},
                groupWhole("the pair at X's level", true), untied}},
        {"a bridge made after the sub-woofer group keeps the group one level",
            {start, subOfRandX, {"level of X", [](WindowFixture& f, const Ties& t) { level(f, t.X, "-8"); }},
                {"level of L", [](WindowFixture& f, const Ties& t) { level(f, t.L, "-12"); }}, bridged,
                groupWhole("the group at L's level", false), untied}},
        {"the partner's solo button ends the solo at the first click",
            {start, bridged, soloing("R soloed", &Ties::R),
                soloMask("the pair in solo", [](const Ties& t) { return (1u << t.L) | (1u << t.R); }),
                soloShows("both buttons on"), soloing("L's solo clicked", &Ties::L),
                soloMask("no solo", [](const Ties&) { return 0u; }), soloShows("no button on"),
                soloing("L's solo clicked again", &Ties::L),
                soloMask("the pair in solo again", [](const Ties& t) { return (1u << t.L) | (1u << t.R); }),
                soloShows("both buttons on again"), soloing("R out of solo", &Ties::R),
                soloMask("no solo at the end", [](const Ties&) { return 0u; }), untied}},
        {"a bridge and an unbridge keep the solo",
            {start, soloing("L soloed", &Ties::L), bridged,
                soloMask("the pair in solo", [](const Ties& t) { return (1u << t.L) | (1u << t.R); }),
                soloShows("the pair's buttons on"), soloMutes("the unit's pair in solo", true),
                {"unbridge", [](WindowFixture& f, const Ties& t) { bridge(f, t.pair, false); }},
                soloMask("still both in solo", [](const Ties& t) { return (1u << t.L) | (1u << t.R); }),
                soloShows("still both buttons on"), soloMutes("the unit's pair still in solo", true),
                soloing("L out of solo", &Ties::L), soloing("R out of solo", &Ties::R),
                soloMask("no solo", [](const Ties&) { return 0u; }), untied}},
        {"a recall during a solo ends it on the screen and in the unit",
            {start, soloing("L soloed", &Ties::L), recallBridging, soloEnded("the preset's own mutes", bridgedPreset),
                untied}},
        {"a one-preset file loaded during a solo ends it on the screen and in the unit",
            {start, recallBridging,
                {"saved to a file",
                    [soloFileName](WindowFixture& f, const Ties&) {
                        MessageCatcher messages;
                        f.window->onSaveSingleSceneToPc(soloFileName());
                        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(soloFileName()), 30000);
                    },
                    false},
                soloing("L soloed", &Ties::L),
                {"the file loaded",
                    [soloFileName](WindowFixture& f, const Ties&) {
                        MessageCatcher messages;
                        f.window->onLoadSingleSceneInPc(soloFileName());
                        QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                    },
                    false},
                soloEnded("the file's own mutes", bridgedPreset), untied}},
        {"the bridge question names every output whose tuning it changes",
            {start, selecting("X selected", &Ties::X), linking("R linked to X", &Ties::R),
                {"bridge asked", bridgeAsked},
                names("R and X named",
                    [](const Ties& t) {
                        return QVector<int> {t.R, t.X};
                    }),
                untied}},
        {"the link question names the clicked output's partner",
            {start, bridged, selecting("X selected", &Ties::X),
                {"R linked to X, asked", [linkAsked](WindowFixture& f, const Ties& t) { linkAsked(f, t.R); }},
                names("R and L named",
                    [](const Ties& t) {
                        return QVector<int> {t.R, t.L};
                    }),
                untied}},
        {"unbridging and unlinking keep the settings",
            {start, selecting("R selected", &Ties::R), linking("X linked to R", &Ties::X), bridged, unbridged,
                keeps("X unlinked", [](WindowFixture& f, const Ties& t) { unlink(f, t.X); }), untied}},
        {"a bridged pair recalled with two tunings is shown as it stands",
            {{"recall of a bridged pair apart",
                 [](WindowFixture& f, const Ties& t) {
                     PresetImage p = ownTunings(f.unit->state().live, *f.model.profile);
                     p.header.bridges = uint16_t(3u << (2 * t.pair));
                     p.header.linkGroups[t.R] = uint16_t((1u << t.R) | (1u << t.X));
                     recall(f, p);
                 },
                 false},
                untied}},
    };
    // The same record through a one-preset file: saved, the unit given other tunings, loaded.
    const auto dir = std::make_shared<QTemporaryDir>();
    const auto file = [dir] { return dir->filePath(QStringLiteral("apart.txt")); };
    const QVector<Step> apart = table.last().second;
    table.append({"a bridged pair loaded from a file with two tunings is shown as it stands",
        {apart.first(),
            {"saved to a file",
                [file](WindowFixture& f, const Ties&) {
                    MessageCatcher messages;
                    f.window->onSaveSingleSceneToPc(file());
                    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file()), 30000);
                },
                false},
            start,
            {"the file loaded",
                [file](WindowFixture& f, const Ties&) {
                    MessageCatcher messages;
                    f.window->onLoadSingleSceneInPc(file());
                    QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                    QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
                    QVERIFY(f.window->bridgeFlags() & (1 << f.model.bridged));
                },
                false},
            untied}});
    for (const auto& row : table) {
        const QVector<Step> steps = row.second;
        rows.append({QString::fromLatin1(row.first), [ties, steps](WindowFixture& f) { runSteps(f, ties, steps); }});
    }
    rows.append({QStringLiteral("the ties hold over generated sequences"),
        [ties](WindowFixture& f) { tiesHoldOverSequences(f, ties); }});
    return rows;
}

// The unit's live tuning and presets as they were before a row: recalled and put back at its end.
struct PutBack
{
    WindowFixture& f;
    const S kept;
    explicit PutBack(WindowFixture& fixture)
        : f(fixture)
        , kept(fixture.unit->state())
    { }
    ~PutBack()
    {
        PresetImage live = kept.live;
        live.header.passwordEn = 0;
        recall(f, live);
        S now = f.unit->state();
        std::copy(std::begin(kept.presets), std::end(kept.presets), std::begin(now.presets));
        f.unit->setState(now);
    }
};

// Every output a tuning of its own; out's level is its own, the sub-woofer group's level apart.
PresetImage subGroupApart(WindowFixture& f, int first, int second)
{
    PresetImage p = ownTunings(f.unit->state().live, *f.model.profile);
    p.header.subWooferValues = uint16_t((1u << first) | (1u << second));
    p.out[first].muteVolume = withWordValue(p.out[first].muteVolume, 0);
    p.out[second].muteVolume = withWordValue(p.out[second].muteVolume, 100);
    return p;
}

// The trace after an edit that changes nothing the installer touched: the settle's level alone,
// or what the edit did change.
void sends(WindowFixture& f, const QString& want, const std::function<void()>& edit)
{
    QVERIFY(f.settle());
    f.unit->clearTrace();
    edit();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.settle());
    QCOMPARE(f.sent(), want);
}

// A delay step on a key of the row's field: in a strip or in the delay-time popup.
struct DelayStep
{
    const char* name;
    bool popup;
    Qt::Key key;
    bool atTop; // from the strip's most, else from 0
};

QVector<WindowScenario> unchangedScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows;
    const ModelProfile& p = *m.profile;
    if (m.free.size() < 2)
        return rows;
    const int a = m.free.first();
    const int b = m.free.last();
    if (p.linkWords > std::max(a, b)) {
        rows.append({QStringLiteral("a Cancel on the link question sends nothing"), [a, b](WindowFixture& f) {
                         PutBack back(f);
                         recall(f, ownTunings(f.unit->state().live, *f.model.profile));
                         select(f, a);
                         QPushButton* button = f.window->allChannelPanel()->strip(b)->linkBtn();
                         sends(f, QStringLiteral("20"), [&] {
                             WidgetTest::whenModal<CCLinkBox>([](CCLinkBox* box) { box->reject(); });
                             button->click();
                         });
                         QVERIFY(!button->isChecked());
                         for (uint16_t w : f.unit->state().live.header.linkGroups)
                             QCOMPARE(int(w), 0);
                     }});
    }
    if (modelFacts(m.name).delayGroupWords > 0) {
        // a at an end of the range, in a group with b: a step past the end moves nothing.
        for (const DelayStep& step : {DelayStep {"a Down step at 0 in a strip", false, Qt::Key_Down, false},
                 DelayStep {"a Down step at 0 in a popup row", true, Qt::Key_Down, false},
                 DelayStep {"an Up step at the top in a strip", false, Qt::Key_Up, true},
                 DelayStep {"an Up step at the top in a popup row", true, Qt::Key_Up, true}}) {
            rows.append(
                {QStringLiteral("%1 sends nothing").arg(QLatin1String(step.name)), [a, b, step](WindowFixture& f) {
                     PutBack back(f);
                     PresetImage p = ownTunings(f.unit->state().live, *f.model.profile);
                     p.header.delayLinkGroups[0] = uint16_t((1u << a) | (1u << b));
                     p.out[a].phaseDelay = uint16_t(step.atTop ? f.model.stripLimit() : 0);
                     p.out[b].phaseDelay = 50;
                     recall(f, p);
                     sends(f, QStringLiteral("20"), [&] {
                         if (!step.popup) {
                             QTest::keyClick(f.window->allChannelPanel()->strip(a)->delayEdit(), step.key);
                             return;
                         }
                         withTimePopup(f, [&](CCTimePanel* panel) {
                             QTest::keyClick(panel->groupEditor()->row(a)->valueEdit(), step.key);
                         });
                     });
                     const S s = f.unit->state();
                     QCOMPARE(int(wordValue(s.live.out[a].phaseDelay)), step.atTop ? f.model.stripLimit() : 0);
                     QCOMPARE(int(wordValue(s.live.out[b].phaseDelay)), 50);
                 }});
        }
        rows.append(
            {QStringLiteral("a delay-group click in the popup sends the delay groups alone"), [a, b](WindowFixture& f) {
                 PutBack back(f);
                 recall(f, subGroupApart(f, a, b));
                 // b joins group 1: the sub-woofer group it is in keeps its members and their levels.
                 sends(f, QStringLiteral("A6 20"), [&] {
                     withTimePopup(
                         f, [&](CCTimePanel* panel) { panel->groupEditor()->row(b)->groupButton(1)->click(); });
                 });
                 const S s = f.unit->state();
                 QCOMPARE(int(s.live.header.delayLinkGroups[0]), int(1u << b));
                 QCOMPARE(int(wordValue(s.live.out[a].muteVolume)), 0);
                 QCOMPARE(int(wordValue(s.live.out[b].muteVolume)), 100);
                 QCOMPARE(f.window->allChannelPanel()->strip(b)->dBValue(), -10.0);
             }});
    }
    rows.append({QStringLiteral("a Sub Setup confirmed as it was sends nothing"), [a, b](WindowFixture& f) {
                     CCSceneAndMiscPanel* misc = f.window->miscPanel();
                     if (!misc->subSetupButton()->isVisibleTo(misc))
                         QSKIP("the model has no sub-woofer popup");
                     PutBack back(f);
                     recall(f, subGroupApart(f, a, b));
                     bool seen = false;
                     sends(f, QStringLiteral("20"), [&] {
                         WidgetTest::whenModal<ModelBassSetting>([&seen](ModelBassSetting* popup) {
                             seen = true;
                             popup->okButton()->click();
                         });
                         misc->onBtnBass();
                     });
                     QVERIFY(seen);
                     const S s = f.unit->state();
                     QCOMPARE(int(s.live.header.subWooferValues), int((1u << a) | (1u << b)));
                     QCOMPARE(int(wordValue(s.live.out[b].muteVolume)), 100);
                 }});
    return rows;
}

// The input-mix popup's first row the music source lets an installer edit, or -1.
int editableMixRow(ModelInputVol* popup)
{
    for (int row = 0; row < popup->rowCount(); ++row) {
        if (popup->isRowActive(row) && popup->inputOfRow(row) >= 0)
            return row;
    }
    return -1;
}

// A bridged pair plays each input at one level, as it takes one routing: the bridge gives the
// right half the left half's levels, and an edit of either half in the popup reaches both.
QVector<WindowScenario> mixLevelScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows;
    if (m.bridged < 0 || m.profile->sourceCount() == 0)
        return rows;
    rows.append({QStringLiteral("a bridged pair holds one mix level per input"), [](WindowFixture& f) {
                     CCSceneAndMiscPanel* misc = f.window->miscPanel();
                     if (!misc->inputVolumeButton()->isVisibleTo(misc))
                         QSKIP("the model has no input-mix popup");
                     const int L = 2 * f.model.bridged, R = L + 1;
                     int input = -1, row = -1;
                     WidgetTest::whenModal<ModelInputVol>([&](ModelInputVol* popup) {
                         row = editableMixRow(popup);
                         input = row < 0 ? -1 : popup->inputOfRow(row);
                         popup->reject();
                     });
                     misc->onBtnMixVol();
                     if (input < 0)
                         QSKIP("no input row the music source lets an installer edit");
                     PutBack back(f);
                     // Both halves take the input, the left at -5 dB, the right at 0 dB.
                     PresetImage p = ownTunings(f.unit->state().live, *f.model.profile);
                     for (int c : {L, R}) {
                         p.out[c].mixer_switch = 1u << input;
                         std::memset(p.out[c].mixer_volume, 0, sizeof p.out[c].mixer_volume);
                     }
                     p.out[L].mixer_volume[input] = 5;
                     p.out[L].mixer_volume[(input + 1) % kMixSources] = 20;
                     recall(f, p);
                     bridge(f, f.model.bridged, true);
                     QVERIFY(f.settle());
                     S s = f.unit->state();
                     QCOMPARE(int(s.live.out[R].mixer_volume[input]), 5);
                     QCOMPARE(int(s.live.out[R].mixer_volume[(input + 1) % kMixSources]), 20);
                     // An edit of the right half, then of the left: each reaches the other, on the
                     // unit and in the popup's cells, one frame a cell.
                     for (const auto& edit : {qMakePair(R, -9), qMakePair(L, -3)}) {
                         const int other = edit.first == L ? R : L;
                         QString shown;
                         sends(f, QStringLiteral("20 20 20"), [&] {
                             WidgetTest::whenModal<ModelInputVol>([&](ModelInputVol* popup) {
                                 QLineEdit* field = popup->cell(edit.first, row)->edit();
                                 field->setText(QString::number(edit.second));
                                 emit field->editingFinished();
                                 shown = popup->cell(other, row)->edit()->text();
                                 popup->reject();
                             });
                             misc->onBtnMixVol();
                         });
                         s = f.unit->state();
                         QCOMPARE(int(s.live.out[L].mixer_volume[input]), -edit.second);
                         QCOMPARE(int(s.live.out[R].mixer_volume[input]), -edit.second);
                         QCOMPARE(shown, QString::number(edit.second));
                     }
                     bridge(f, f.model.bridged, false);
                 }});
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(Ties, "*", tieScenarios)
DSP_WINDOW_SCENARIOS(Unchanged, "*", unchangedScenarios)
DSP_WINDOW_SCENARIOS(MixLevels, "*", mixLevelScenarios)
