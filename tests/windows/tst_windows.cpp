// Every model window registered with the factory, end to end against the virtual amplifier of
// its model on a real worker thread: the opening read, the reload, each change and what reaches
// the device, the presets and their files, the lock and the firmware upgrade. The cases come from
// the model's profile; a model's own cases are registered by tests/windows/cases_<model>.cpp.
//
// Arguments: -model <Name> runs one model (the CTest entries do); without it every registered
// window runs. Other arguments go to QtTest.

#include "CutTexts.h"
#include "DropDownCheck.h"
#include "MessageCatcher.h"
#include "UnusableEqFiles.h"
#include "UpdateServiceStandIn.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCEquilibrium.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "models/common/ChannelNames.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelPopups.h"
#include "models/common/ModelWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCWindowMask.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

Q_DECLARE_METATYPE(WindowCase)
Q_DECLARE_METATYPE(WindowScenario)

namespace {

uint16_t pairBits(int pair)
{
    return uint16_t(3u << (2 * pair));
}

WindowModel describe(const VirtualModel& vm, const ModelProfile* profile)
{
    WindowModel m;
    m.name = QLatin1String(vm.name);
    m.bit = vm.bit;
    m.profile = profile;
    const ModelProfile& p = *profile;
    for (int k = 0; k < p.pairCount(); ++k) {
        if (p.pairBridgeable(k) && m.bridged < 0)
            m.bridged = k;
        if (!p.pairBridgeable(k) && 2 * k + 1 < p.outputs && m.fixedPair < 0)
            m.fixedPair = k;
    }
    for (int c = 0; c < p.outputs; ++c) {
        if (c / 2 != m.bridged && c / 2 != m.fixedPair)
            m.free << c;
    }
    return m;
}

// The generic changes, from the profile.
QVector<WindowCase> genericCases(const WindowModel& m)
{
    using S = VirtualAmplifierState;
    const ModelProfile& p = *m.profile;
    const VirtualAmplifierState start = distinctiveTuning(m);
    QVector<WindowCase> rows;
    const QVector<int> f = m.free;
    if (f.size() < 2)
        return rows;
    const int a = f.first();
    const int z = f.last();
    // The model's own limits, written out in the harness: a profile that holds other ones fails.
    const int maxDelay = m.stripLimit();
    const int limit = m.limit();

    rows.append({QStringLiteral("gain"), [z](WindowFixture& x) { x.window->onChdBchangeForUsb(z, -20.0); },
        QStringLiteral("20"), [z](const S& s) { return wordValue(s.live.out[z].muteVolume) == 200; }});
    rows.append(
        {QStringLiteral("gain keeps the mute bit"), [a](WindowFixture& x) { x.window->onChdBchangeForUsb(a, -12.34); },
            QStringLiteral("20"), [a](const S& s) { return s.live.out[a].muteVolume == (0x8000 | 123); }});
    if (m.bridged >= 0) {
        const int l = 2 * m.bridged, r = l + 1;
        rows.append({QStringLiteral("gain on a bridged pair"),
            [l](WindowFixture& x) { x.window->onChdBchangeForUsb(l, -6.0); }, QStringLiteral("20"),
            [l, r](const S& s) {
                return wordValue(s.live.out[l].muteVolume) == 60 && wordValue(s.live.out[r].muteVolume) == 60;
            }});
    }
    // Each to the other state than the tuning's, so that it is sent.
    const bool mute = !wordFlag(start.live.out[z].muteVolume);
    const bool phase = !wordFlag(start.live.out[z].phaseDelay);
    rows.append({QStringLiteral("mute"), [z, mute](WindowFixture& x) { x.window->onMuteChangeForUsb(z, mute); },
        QStringLiteral("21"), [z, mute](const S& s) { return wordFlag(s.live.out[z].muteVolume) == mute; }});
    rows.append({QStringLiteral("phase"), [z, phase](WindowFixture& x) { x.window->onPhaseChangeForUsb(z, phase); },
        QStringLiteral("23"), [z, phase](const S& s) { return wordFlag(s.live.out[z].phaseDelay) == phase; }});
    const int half = maxDelay / 2 + 1;
    rows.append({QStringLiteral("delay"), [z, half](WindowFixture& x) { x.window->ondelayChangeForUsb(z, half, 0); },
        QStringLiteral("22"), [z, half](const S& s) { return wordValue(s.live.out[z].phaseDelay) == half; }});
    rows.append({QStringLiteral("delay beyond the model's limit"),
        [z, maxDelay](WindowFixture& x) { x.window->ondelayChangeForUsb(z, maxDelay + 150, 150); },
        QStringLiteral("22"), [z, maxDelay](const S& s) { return wordValue(s.live.out[z].phaseDelay) == maxDelay; }});
    rows.append({QStringLiteral("delay popup beyond the model's limit"),
        [a, maxDelay](WindowFixture& x) { x.window->ondelaySyncByUI(a, maxDelay + 1, maxDelay + 1); },
        QStringLiteral("22"), [a, maxDelay](const S& s) { return wordValue(s.live.out[a].phaseDelay) == maxDelay; }});
    rows.append({QStringLiteral("delay calculator beyond the model's limit"),
        [maxDelay](WindowFixture& x) {
            QVector<int> delays(x.model.profile->outputs, 0);
            delays[0] = maxDelay + 300;
            delays[1] = 2000;
            x.window->onDelayCalResults(0, delays);
        },
        QStringLiteral("22"),
        [maxDelay](const S& s) {
            return wordValue(s.live.out[0].phaseDelay) == maxDelay && wordValue(s.live.out[1].phaseDelay) == maxDelay;
        }});
    rows.append({QStringLiteral("delay-group member stops at the shift limit"),
        [a, z, limit](WindowFixture& x) {
            int none[17] = {};
            x.window->onGroupsChange(none);
            x.window->ondelayChangeForUsb(a, 0, 0);
            x.window->ondelayChangeForUsb(z, limit - 10, 0);
            int groups[17] = {0, int((1u << a) | (1u << z))};
            x.window->onGroupsChange(groups);
            x.window->ondelayChangeForUsb(a, 50, 50);
            x.window->onGroupsChange(none);
        },
        QStringLiteral("22"),
        [a, z, limit](const S& s) {
            return wordValue(s.live.out[a].phaseDelay) == 50 && wordValue(s.live.out[z].phaseDelay) == limit
                && s.live.header.delayLinkGroups[0] == 0;
        }});
    rows.append({QStringLiteral("crossover"), [z](WindowFixture& x) { x.window->onHighpassChange(z, 0, 250, 4); },
        QStringLiteral("11"),
        [z](const S& s) { return s.live.out[z].highPass.freq == 250 && s.live.out[z].highPass.slope == 4; }});
    if (m.bridged >= 0) {
        const int l = 2 * m.bridged, r = l + 1;
        rows.append({QStringLiteral("EQ band on a bridged pair"),
            [l](WindowFixture& x) { x.window->onEqChangeOf(l, 12, 1, 315, 0.8, 4.5, false); }, QStringLiteral("10"),
            [l, r](
                const S& s) { return s.live.out[l].eq[12].gainCode == 105 && s.live.out[r].eq[12].gainCode == 105; }});
    }
    if (p.linkWords < 16) {
        const EqBandRecord before = start.live.out[a].eq[5];
        rows.append({QStringLiteral("EQ band: a link word past the model's ties nothing"),
            [z](WindowFixture& x) { x.window->onEqChangeOf(z, 5, 0, 160, 2.0, -3.0, false); }, QStringLiteral("10"),
            [a, z, before](const S& s) {
                return s.live.out[z].eq[5].gainCode == 180 && s.live.out[a].eq[5].gainCode == before.gainCode;
            }});
    }
    if (m.fixedPair >= 0) {
        const int l = 2 * m.fixedPair, r = l + 1;
        const VirtualAmplifierState d = start;
        rows.append({QStringLiteral("gain on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onChdBchangeForUsb(l, -7.0); }, QStringLiteral("20"),
            [l, r, d](const S& s) {
                return wordValue(s.live.out[l].muteVolume) == 70
                    && s.live.out[r].muteVolume == d.live.out[r].muteVolume;
            }});
        rows.append({QStringLiteral("crossover on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onHighpassChange(l, 0, 300, 2); }, QStringLiteral("11"),
            [l, r, d](const S& s) {
                return s.live.out[l].highPass.freq == 300 && s.live.out[r].highPass.freq == d.live.out[r].highPass.freq;
            }});
        rows.append({QStringLiteral("EQ band on a pair that cannot be bridged"),
            [l](WindowFixture& x) { x.window->onEqChangeOf(l, 12, 1, 315, 0.8, 4.5, false); }, QStringLiteral("10"),
            [l, r, d](const S& s) {
                return s.live.out[l].eq[12].gainCode == 105
                    && s.live.out[r].eq[12].gainCode == d.live.out[r].eq[12].gainCode;
            }});
        rows.append({QStringLiteral("EQ reset on a pair that cannot be bridged"),
            [l](WindowFixture& x) {
                x.window->onChannelChange(l + 1);
                x.window->onEqReset(1);
                x.window->onChannelChange(1);
            },
            QStringLiteral("A1"),
            [l, r, d](const S& s) {
                return s.live.out[l].eq[12].gainCode == 150
                    && s.live.out[r].eq[3].gainCode == d.live.out[r].eq[3].gainCode;
            }});
        rows.append({QStringLiteral("bridge of a pair that cannot be bridged sends nothing"),
            [l](WindowFixture& x) {
                // Nor do the band tables and crossover editors re-send to a partner.
                QSignalSpy synced(x.window.get(), &ModelWindow::bridgeSync);
                x.window->onBridgeSlot(ModelProfile::pairBit(l / 2), true);
                QVERIFY(synced.isEmpty());
            },
            QString(), [l](const S& s) { return (s.live.header.bridges & pairBits(l / 2)) == pairBits(l / 2); }});
    }
    rows.append({QStringLiteral("mixer cell"), [z](WindowFixture& x) { x.window->onInputVolForUsb(z, 1, -18); },
        QStringLiteral("20"), [z](const S& s) { return s.live.out[z].mixer_volume[1] == 18; }});
    rows.append({QStringLiteral("routing"), [z](WindowFixture& x) { x.window->onSrcChangeForUsb(z, 0x6); },
        QStringLiteral("21"), [z](const S& s) { return s.live.out[z].mixer_switch == 0x6; }});
    const uint16_t fixedBits = m.fixedPair >= 0 ? pairBits(m.fixedPair) : 0;
    for (int k = 0; k < p.pairCount(); ++k) {
        if (!p.pairBridgeable(k) || 2 * k + 1 >= p.outputs)
            continue;
        rows.append({QStringLiteral("bridge pair %1").arg(k + 1),
            [k](WindowFixture& x) {
                x.window->onBridgeSlot(ModelProfile::pairBit(k), false);
                x.window->onPhaseChangeForUsb(2 * k, 1);
                x.window->ondelayChangeForUsb(2 * k, 17 + k, 0);
                x.window->onBridgeSlot(ModelProfile::pairBit(k), true);
            },
            QStringLiteral("AA"),
            [k, fixedBits](const S& s) {
                return (s.live.header.bridges & pairBits(k)) == pairBits(k)
                    && (s.live.header.bridges & fixedBits) == fixedBits
                    && s.live.out[2 * k + 1].phaseDelay == s.live.out[2 * k].phaseDelay
                    && wordValue(s.live.out[2 * k + 1].phaseDelay) == 17 + k;
            }});
    }
    const int words = std::max(1, std::min(p.linkWords, 16));
    rows.append({QStringLiteral("link"),
        [a, z, words](WindowFixture& x) {
            QVector<quint16> w(words, 0);
            w[0] = quint16((1u << a) | (1u << z));
            x.window->onLinkGroupChangeByUI(z, w);
        },
        QStringLiteral("A9"), [a, z](const S& s) { return s.live.header.linkGroups[0] == ((1u << a) | (1u << z)); }});
    rows.append({QStringLiteral("sub-woofer and delay groups"),
        [a, z](WindowFixture& x) {
            int groups[17] = {int((1u << a) | (1u << z)), int(1u << a)};
            x.window->onGroupsChange(groups);
        },
        QStringLiteral("A6"),
        [a, z](const S& s) {
            return s.live.header.subWooferValues == ((1u << a) | (1u << z))
                && s.live.header.delayLinkGroups[0] == (1u << a);
        }});
    const int display = int((1u << p.outputs) - 1) & ~(1 << a);
    rows.append(
        {QStringLiteral("curve buttons"), [display](WindowFixture& x) { x.window->onSplineActivedChnForUsb(display); },
            QStringLiteral("AD"), [display](const S& s) { return s.live.header.outChDisplaySet == display; }});
    return rows;
}

// The boxes a value is typed in: the level and delay box of a strip, the cells of a band.
enum class TypedBox { Level, Delay, Freq, Q, Gain };
constexpr int kTypedBand = 20;

QLineEdit* typedBox(ModelWindow* w, TypedBox box, int ch)
{
    if (box == TypedBox::Level || box == TypedBox::Delay) {
        ModelChnStrip* strip = w->allChannelPanel()->strip(ch);
        if (!strip)
            return nullptr;
        strip->setUnit(0);
        return box == TypedBox::Level ? strip->dBEdit() : strip->delayEdit();
    }
    auto* table = qobject_cast<CCEqPanel*>(w->eqPanels().value(ch));
    if (!table)
        return nullptr;
    CCEQGainSingleCh* row = table->bandList()->rows().value(kTypedBand);
    if (!row)
        return nullptr;
    return box == TypedBox::Freq ? row->freqEdit() : box == TypedBox::Q ? row->qEdit() : row->gainEdit();
}

// A value each box is set to before a row types its own, and the unit's code of it: no row's step,
// so that every row's step has to be sent, whatever ran before it.
struct TypedStart
{
    const char* typed;
    int code;
};
TypedStart typedStart(TypedBox box)
{
    switch (box) {
    case TypedBox::Level:
        return {"-20", 200};
    case TypedBox::Delay:
        return {"5", 240};
    case TypedBox::Freq:
        return {"2000", 2000};
    case TypedBox::Q:
        return {"4", 400};
    case TypedBox::Gain:
        break;
    }
    return {"-10", 250};
}

// The unit's code of what the box edits on output ch.
int unitCode(const VirtualAmplifierState& s, TypedBox box, int ch)
{
    const OutputChannelRecord& out = s.live.out[ch];
    switch (box) {
    case TypedBox::Level:
        return wordValue(out.muteVolume);
    case TypedBox::Delay:
        return wordValue(out.phaseDelay);
    case TypedBox::Freq:
        return out.eq[kTypedBand].freq;
    case TypedBox::Q:
        return out.eq[kTypedBand].qCode;
    case TypedBox::Gain:
        break;
    }
    return out.eq[kTypedBand].gainCode;
}

// A text of a model window as it reads in English. what: the widget; key: the caption's source
// text for "caption". %1 and %2 stand for the two channel names of a question.
struct EnglishText
{
    const char* model;
    const char* what;
    const char* key;
    const char* english;
};

const EnglishText kEnglishTexts[] = {
    {"Wren", "phase", "", "0°"},
    {"Wren", "phase inverted", "", "180°"},
    {"Wren", "link", "", "Link"},
    {"Wren", "source caption", "", "Input:"},
    {"Wren", "source button", "", "Select"},
    {"Wren", "caption", "高电平:", "Hi Level:"},
    {"Wren", "caption", "Aux:", "AUX:"},
    {"Wren", "caption", "蓝牙:", "BT:"},
    {"Wren", "no source", "", "None"},
    {"Wren", "bridge", "", "BTL"},
    {"Wren", "link question", "", "Are you sure to copy %1 setting of EQ and Filter to %2?"},
    {"Wren", "sub prompt", "", "Please select channel(Up to 4 channels)"},
    {"Wren", "sub ok", "", "Ok"},
    {"Egret", "source caption", "", "Input Source:"},
    {"Egret", "caption", "高/低:", "Hi/Lo:"},
    {"Egret", "caption", "光纤:", "Opt:"},
    {"Egret", "bridge", "", "BTL"},
    {"Ibis", "bridge", "", "BTL"},
    {"Ibis", "bridge question", "", "Are you sure you want to set %1 and %2 to bridge mode?"},
    {"Ibis", "phase", "", "0°"},
    {"Ibis", "sub prompt", "", "Please select channel(Up to 4 channels)"},
    {"Dove", "phase", "", "0°"},
    {"Dove", "phase inverted", "", "180°"},
    {"Dove", "link", "", "Link"},
    {"Dove", "source caption", "", "Input:"},
    {"Dove", "source button", "", "Select"},
    {"Dove", "caption", "高/低:", "Hi/Lo:"},
    {"Dove", "caption", "Aux:", "AUX:"},
    {"Dove", "caption", "光纤:", "Opt:"},
    {"Dove", "caption", "蓝牙:", "BT:"},
    {"Dove", "no source", "", "None"},
    {"Dove", "bridge", "", "BTL"},
    {"Dove", "bridge question", "", "Are you sure you want to set %1 and %2 to bridge mode?"},
    {"Dove", "link question", "", "Are you sure to copy %1 setting of EQ and Filter to %2?"},
    {"Osprey", "caption", "高电平:", "Hi Level:"},
    {"Osprey", "caption", "同轴:", "Coa:"},
    {"Osprey", "caption", "低电平:", "Lo Level:"},
    {"Skua", "bridge", "", "BTL"},
    {"Skua", "sub prompt", "", "Please select channels(Up to 4 channels)"},
    {"Skua", "sub ok", "", "Ok"},
    {"Kite", "phase", "", "0°"},
    {"Kite", "phase inverted", "", "180°"},
    {"Kite", "link", "", "Link"},
    {"Kite", "source caption", "", "Input:"},
    {"Kite", "source button", "", "Select"},
    {"Kite", "caption", "高电平:", "Hi Level:"},
    {"Kite", "no source", "", "None"},
    {"Kite", "source entry", "", "High Level"},
    {"Kite", "bridge", "", "BTL"},
    {"Kite", "sub ok", "", "Ok"},
    {"Osprey", "source entry", "", "High Level"},
    {"Ruff", "phase", "", "0°"},
    {"Ruff", "phase inverted", "", "180°"},
    {"Ruff", "link", "", "Link"},
    {"Ruff", "source button", "", "Select"},
    {"Ruff", "no source", "", "None"},
    {"Ruff", "source entry", "", "H/L Level"},
    {"Ruff", "bridge", "", "BTL"},
    {"Ruff", "input phase", "", "0°"},
    {"Ruff", "input phase inverted", "", "180°"},
    {"Smew", "phase", "", "0°"},
    {"Smew", "phase inverted", "", "180°"},
    {"Smew", "link", "", "Link"},
    {"Smew", "source button", "", "Select"},
    {"Smew", "no source", "", "None"},
    {"Smew", "source entry", "", "H/L Level"},
    {"Smew", "bridge", "", "BTL"},
    {"Puffin", "caption", "高/低:", "Hi/Lo:"},
    {"Puffin", "sub ok", "", "OK"},
};

// The English translation, installed for the life of the object.
struct EnglishTranslation
{
    QTranslator english;
    bool loaded = false;
    EnglishTranslation()
    {
        loaded = english.load(QStringLiteral(":/language/veltro_en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&english);
        QCoreApplication::processEvents();
    }
    ~EnglishTranslation()
    {
        QCoreApplication::removeTranslator(&english);
        QCoreApplication::processEvents();
    }
};

class TestModelWindows : public QObject
{
    Q_OBJECT
public:
    explicit TestModelWindows(const WindowModel& model) { x.model = model; }

private:
    WindowFixture x;
    QVector<QVector<int>> openingReads;
    VirtualAmplifierState start;
    bool firstReadWhileBusy = false;

    QString rowName(const QString& what) const { return x.model.name + QStringLiteral(": ") + what; }
    // The unit reports the source of a box entry in its next heartbeat.
    void reportSourceEntry(int entry)
    {
        VirtualAmplifierState s = x.unit->state();
        s.live.header.inputSource = uint8_t(expectedSourceCode(x.model, entry));
        x.unit->setState(s);
    }

private slots:
    void initTestCase()
    {
        std::fprintf(stderr, "model window under test: %s\n", qPrintable(x.model.name));
        start = distinctiveTuning(x.model);
        QVERIFY2(x.make(start), qPrintable(x.model.name));
        // This thread handles no event until the first piece is asked: the worker's own clock
        // opens the device and asks it at its step however busy the window is.
        QElapsedTimer busy;
        busy.start();
        while (!firstReadWhileBusy && busy.elapsed() < 30000) {
            QThread::msleep(5);
            firstReadWhileBusy = !x.pieceReads().isEmpty();
        }
        QVERIFY2(x.waitForOpening(), qPrintable(x.model.name));
        openingReads = x.pieceReads();
        x.unit->clearTrace();
    }
    void init() { x.unit->clearTrace(); }
    void cleanupTestCase() { x.close(); }

    void firstReadComesWhileTheWindowIsBusy() { QVERIFY(firstReadWhileBusy); }

    void openingReadCoversTheModel()
    {
        const ModelProfile& p = *x.model.profile;
        QSet<int> outs, ins;
        for (const QVector<int>& r : qAsConst(openingReads)) {
            if (r[0] != 0)
                continue; // the live tuning's reads only
            if (r[2] > 0)
                outs.insert(r[2]);
            if (r[1] > 0)
                ins.insert(r[1]);
        }
        QSet<int> wantOuts, wantIns;
        for (int c = 1; c <= p.outputs; ++c)
            wantOuts.insert(c);
        for (int j = 1; j <= p.inputs; ++j)
            wantIns.insert(j);
        QCOMPARE(outs, wantOuts);
        QCOMPARE(ins, wantIns);
    }

    // The bar counts every reply of the opening read that reports: 3 header pieces, 6 per output,
    // 3 per input, the 7 preset names, the 3 mute thresholds and the version, which alone shows 100.
    void openingProgressEndsWithTheRead()
    {
        const ModelProfile& p = *x.model.profile;
        const QVector<int>& shown = x.openingProgress;
        QCOMPARE(shown.size(), 3 + 6 * p.outputs + 3 * p.inputs + 7 + 3 + 1);
        QCOMPARE(shown.last(), 100);
        int nines = 0;
        for (int i = 0; i + 1 < shown.size(); ++i) {
            QVERIFY2(shown[i] < 100 && (i == 0 || shown[i] >= shown[i - 1]), qPrintable(QString::number(i)));
            nines += shown[i] == 99 ? 1 : 0;
        }
        QVERIFY2(nines <= 1, qPrintable(QString::number(nines)));
        QVERIFY2(shown[shown.size() - 2] >= 98, qPrintable(QString::number(shown[shown.size() - 2])));
    }

    void openingShowsTheDevicesTuning()
    {
        ModelWindow* w = x.window.get();
        const WindowModel& m = x.model;
        QCOMPARE(w->masterPanel()->getDb(), -15);
        QVERIFY(w->masterPanel()->muteButton()->isChecked());
        // The flags keep every stored bit; only the pairs the model can bridge are switched on.
        QCOMPARE(w->bridgeFlags() & int(w->profile().bridgeablePairs), m.bridged >= 0 ? 1 << m.bridged : 0);
        // The stored word stays as the device has it, bits of a pair without a switch included.
        QCOMPARE(int(LivePresetImage.header.bridges), int(start.live.header.bridges));
        if (m.bridged >= 0)
            QVERIFY(w->allChannelPanel()->pair(m.bridged)->bridgeButton()->isChecked());
        if (m.fixedPair >= 0) {
            QPushButton* fixed = w->allChannelPanel()->pair(m.fixedPair)->bridgeButton();
            QVERIFY(!fixed->isCheckable() && !fixed->isChecked());
        }
        if (m.free.size() >= 2) {
            const int a = m.free.first();
            QCOMPARE(int(LivePresetImage.out[a].muteVolume), 0x8000 | 95);
            QCOMPARE(int(LivePresetImage.out[m.free[1]].highPass.freq), 120);
            QCOMPARE(int(LivePresetImage.out[m.free.last()].eq[10].gainCode), 90);
            ModelChnStrip* strip = w->allChannelPanel()->strip(a);
            QVERIFY(strip);
        }
        for (int c = 0; c < m.profile->outputs; ++c)
            QVERIFY2(w->allChannelPanel()->strip(c), qPrintable(QString::number(c)));
        QVERIFY(!w->allChannelPanel()->strip(m.profile->outputs));
    }

    // Left and Right in a strip's level or delay box move to the next strip's box and scroll that
    // whole strip into view, so nothing is typed into a strip out of sight.
    void arrowKeysBringTheNextStripIntoView()
    {
        ModelAllChnPanel* a = x.window->allChannelPanel();
        QScrollArea* area = a->scrollArea();
        if (!area)
            QSKIP("the model's strips do not scroll");
        x.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
        const int n = x.model.profile->outputs;
        QWidget* view = area->viewport();
        for (bool level : {true, false}) {
            for (int c = 0; c < n; ++c) {
                for (bool right : {true, false}) {
                    const int to = (c + (right ? 1 : n - 1)) % n;
                    const QString where
                        = QStringLiteral("%1 CH%2 to CH%3").arg(level ? "level" : "delay").arg(c + 1).arg(to + 1);
                    QLineEdit* from = level ? a->strip(c)->dBEdit() : a->strip(c)->delayEdit();
                    QVERIFY2(WidgetTest::focusOn(from), qPrintable(where));
                    QTest::keyClick(from, right ? Qt::Key_Right : Qt::Key_Left);
                    ModelChnStrip* next = a->strip(to);
                    QLineEdit* edit = level ? next->dBEdit() : next->delayEdit();
                    QVERIFY2(edit->hasFocus(), qPrintable(where));
                    const QRect shown(next->mapTo(view, QPoint(0, 0)), next->size());
                    QVERIFY2(shown.left() >= 0 && shown.right() < view->width(),
                        qPrintable(where
                            + QStringLiteral(": x %1 to %2 in %3")
                                  .arg(shown.left())
                                  .arg(shown.right())
                                  .arg(view->width())));
                }
            }
        }
        x.window->hide();
    }

    // An EQ file the window cannot use changes no band of the current output or of the outputs
    // tied to it, on the unit or on screen, and sends nothing; one it cannot read is refused in words.
    void eqImportOfAnUnusableFileChangesNothing_data() { UnusableEqFiles::addRows(5, kOutputBands); }
    void eqImportOfAnUnusableFileChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, folder);
        QFETCH(bool, refused);
        ModelWindow* w = x.window.get();
        // The left output of the bridged pair: its partner is tied to it.
        const int c = x.model.bridged >= 0 ? 2 * x.model.bridged : x.model.free.first();
        w->onChannelChange(c);
        w->onEqChangeOf(c, 4, 1, 315, 0.8, 4.5, false);
        QVERIFY(x.deviceReaches([c](const VirtualAmplifierState& s) { return s.live.out[c].eq[4].freq == 315; }));
        QVERIFY(x.settle());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("eq.json"));
        QVERIFY(UnusableEqFiles::place(path, text, folder));
        const VirtualAmplifierState before = x.unit->state();
        auto* table = qobject_cast<CCEqPanel*>(w->eqPanels().value(c));
        QVERIFY(table);
        QVector<EqBandParam> shown;
        for (CCEQGainSingleCh* r : table->bandList()->rows())
            shown << r->params();
        x.unit->clearTrace();
        MessageCatcher closer;
        w->onEqImport(path);
        closer.timer.stop();
        const QString message = closer.text;
        QVERIFY(x.settle());
        QCOMPARE(x.sent(), QStringLiteral("20"));
        const VirtualAmplifierState after = x.unit->state();
        for (int o = 0; o < x.model.profile->outputs; ++o) {
            QVERIFY2(std::memcmp(after.live.out[o].eq, before.live.out[o].eq, sizeof before.live.out[o].eq) == 0,
                qPrintable(QString::number(o)));
            QVERIFY2(std::memcmp(LivePresetImage.out[o].eq, before.live.out[o].eq, sizeof before.live.out[o].eq) == 0,
                qPrintable(QString::number(o)));
        }
        for (int i = 0; i < shown.size(); ++i) {
            const EqBandParam now = table->bandList()->rows()[i]->params();
            QVERIFY2(now.kind == shown[i].kind && now.freq == shown[i].freq && now.gain == shown[i].gain
                    && now.q == shown[i].q && now.bypass == shown[i].bypass,
                qPrintable(QString::number(i)));
        }
        QCOMPARE(!message.isEmpty(), refused);
        w->onChannelChange(1);
    }

    void reloadSendsNothing()
    {
        x.window->onInitUsbReady();
        QVERIFY(x.settle());
        QCOMPARE(x.sent(), QStringLiteral("20"));
    }

    void changesReachTheDevice_data()
    {
        QTest::addColumn<WindowCase>("row");
        for (const WindowCase& c : genericCases(x.model))
            QTest::newRow(qPrintable(rowName(c.name))) << c;
        for (const WindowCaseRegistry::Entry& e : WindowCaseRegistry::entries()) {
            if (e.cases && e.model.compare(x.model.name, Qt::CaseInsensitive) == 0) {
                for (const WindowCase& c : e.cases(x.model))
                    QTest::newRow(qPrintable(rowName(c.name))) << c;
            }
        }
        // The model's entries, each to the device's code (a box without one of them fails its row).
        const int entries = modelFacts(x.model.name).sourceCodes.size();
        for (int e = entries - 1; e >= 0; --e) {
            const int code = expectedSourceCode(x.model, e);
            QTest::newRow(qPrintable(rowName(QStringLiteral("source entry %1").arg(e))))
                << WindowCase {QStringLiteral("source"), [e](WindowFixture& f) { f.window->onMusicSrcChange(e); },
                       QStringLiteral("A3"),
                       [code](const VirtualAmplifierState& s) { return s.live.header.inputSource == code; }};
        }
    }
    void changesReachTheDevice()
    {
        QFETCH(WindowCase, row);
        row.change(x);
        if (row.command.isEmpty()) {
            QVERIFY(x.settle());
            QCOMPARE(x.sent(), QStringLiteral("20"));
            QVERIFY(row.check(x.unit->state()));
            return;
        }
        QVERIFY2(x.deviceReaches(row.check), qPrintable(x.sent()));
        QVERIFY2(x.sentCommands().contains(row.command), qPrintable(x.sent()));
    }

    // The device's source selects the box entry of its code, and sends nothing back; a code the
    // model does not list keeps the selection.
    void heartbeatSelectsTheSourceEntry()
    {
        QComboBox* box = x.window->titleBar()->srcCombo();
        QVERIFY(box);
        const QVector<int>& codes = modelFacts(x.model.name).sourceCodes;
        QCOMPARE(box->count(), codes.size());
        const auto reportSource = [this](int deviceCode) {
            VirtualAmplifierState s = x.unit->state();
            s.live.header.inputSource = uint8_t(deviceCode);
            x.unit->setState(s);
        };
        for (int e = box->count() - 1; e >= 0; --e) {
            reportSource(expectedSourceCode(x.model, e));
            QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), e, 30000);
        }
        for (int code = 0; code < 8; ++code) {
            if (codes.contains(code))
                continue;
            QSignalSpy beats(x.window->communicator(), &DSPCommunicator::heartbeat);
            reportSource(code);
            QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
            QCOMPARE(box->currentIndex(), 0);
            break;
        }
        reportSource(expectedSourceCode(x.model, 0));
        QVERIFY(x.settle());
        QVERIFY2(!x.sentCommands().contains(QStringLiteral("A3")), qPrintable(x.sent()));
    }

    // The panels hear of the device's source once, when it changes, not on every heartbeat.
    void heartbeatTellsTheSourceWhenItChanges()
    {
        QComboBox* box = x.window->titleBar()->srcCombo();
        QVERIFY(box && box->count() > 1);
        const auto reportSource = [this](int entry) {
            VirtualAmplifierState s = x.unit->state();
            s.live.header.inputSource = uint8_t(expectedSourceCode(x.model, entry));
            x.unit->setState(s);
        };
        reportSource(0);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
        QSignalSpy told(x.window.get(), &ModelWindow::musicSrcShown);
        QSignalSpy beats(x.window->communicator(), &DSPCommunicator::heartbeat);
        QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
        QCOMPARE(told.size(), 0);
        const int last = box->count() - 1;
        reportSource(last);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), last, 30000);
        beats.clear();
        QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.at(0).at(0).toInt(), last);
        reportSource(0);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    }

    // A language change relabels the music-source entries in place: the selected one stays.
    void languageChangeKeepsTheSourceEntry()
    {
        QComboBox* box = x.window->titleBar()->srcCombo();
        QVERIFY(box && box->count() > 1);
        const int last = box->count() - 1;
        const auto reportSource = [this](int entry) {
            VirtualAmplifierState s = x.unit->state();
            s.live.header.inputSource = uint8_t(expectedSourceCode(x.model, entry));
            x.unit->setState(s);
        };
        reportSource(last);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), last, 30000);
        QStringList chinese;
        for (int i = 0; i < box->count(); ++i)
            chinese << box->itemText(i);
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
        QCoreApplication::installTranslator(&english);
        QCoreApplication::processEvents();
        QCOMPARE(box->count(), chinese.size());
        QVERIFY2(box->itemText(0) != chinese[0], qPrintable(box->itemText(0)));
        QCOMPARE(box->currentIndex(), last);
        QCoreApplication::removeTranslator(&english);
        QCoreApplication::processEvents();
        for (int i = 0; i < box->count(); ++i)
            QCOMPARE(box->itemText(i), chinese[i]);
        QCOMPARE(box->currentIndex(), last);
        reportSource(0);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    }

    void textsFitInEveryLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        for (const char* lang : {"de", "fr", "it", "sp", "kr"})
            QTest::newRow(lang) << QString::fromLatin1(lang);
    }

    // Every text the window shows, in both phases of its strips, and every text of each popup its
    // buttons open (and of the popups those open) fits its widget at the window's own size in
    // every language, with a margin in its button and clear of its neighbours.
    void textsFitInEveryLanguage()
    {
        QFETCH(QString, lang);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        const CutTexts::ProgramFont font;
        ModelWindow* window = x.window.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(100); // the bars place their labels when they paint
        QStringList cut;
        const auto look = [&cut](QWidget* w, const QString& what) {
            for (const QString& c : CutTexts::in(w))
                cut << what + QStringLiteral(": ") + c;
        };
        look(window, QStringLiteral("window"));
        // A button that shows one of several texts by its state, with each of them.
        const auto eachText = [&cut](QAbstractButton* b, const char* context, std::initializer_list<const char*> texts,
                                  const QString& what) {
            const QString shown = b->text();
            for (const char* t : texts) {
                b->setText(QCoreApplication::translate(context, t));
                for (const QString& c : CutTexts::in(b))
                    cut << what + QStringLiteral(": ") + c;
            }
            b->setText(shown);
        };
        ModelAllChnPanel* panel = window->allChannelPanel();
        QVector<uint> phases;
        for (int c = 0; c < x.model.profile->outputs; ++c) {
            ModelChnStrip* strip = panel->strip(c);
            phases << (strip && strip->phaseBtn()->isChecked() ? 1u << c : 0u);
            if (strip)
                strip->setPhase(phases.last() ? 0u : 1u << c);
        }
        look(window, QStringLiteral("window, the other phase"));
        for (int c = 0; c < phases.size(); ++c) {
            if (ModelChnStrip* strip = panel->strip(c))
                strip->setPhase(phases[c]);
        }

        // What a button opens, looked at while it is up, then closed; inside may open its own.
        std::function<void(QAbstractButton*, const QString&, const std::function<void(QWidget*)>&)> open;
        open
            = [&cut, &look](QAbstractButton* button, const QString& what, const std::function<void(QWidget*)>& inside) {
                  if (!button || !button->isVisible())
                      return;
                  QWidgetList before;
                  for (QWidget* top : QApplication::topLevelWidgets()) {
                      if (top->isVisible())
                          before << top;
                  }
                  bool done = false;
                  QTimer::singleShot(150, [&] {
                      QWidget* popup = nullptr;
                      for (QWidget* top : QApplication::topLevelWidgets()) {
                          if (top->isVisible() && !before.contains(top) && !popup)
                              popup = top;
                      }
                      if (!popup) {
                          cut << what + QStringLiteral(": nothing opened");
                          done = true;
                          return;
                      }
                      if (inside)
                          inside(popup);
                      else
                          look(popup, what);
                      popup->close();
                      done = true;
                  });
                  ModalCloser closer(10000);
                  button->click();
                  if (!QTest::qWaitFor([&done] { return done; }, 10000))
                      cut << what + QStringLiteral(": still open");
                  QCoreApplication::processEvents();
              };
        const std::function<void(QWidget*)> nothing;
        CCSceneAndMiscPanel* misc = window->miscPanel();
        open(misc->timeButton(), QStringLiteral("time"), nothing);
        open(misc->subSetupButton(), QStringLiteral("sub-woofer"), nothing);
        open(misc->inputVolumeButton(), QStringLiteral("input mix"), nothing);
        open(misc->inputSettingsButton(), QStringLiteral("input adjustment"), [&](QWidget* popup) {
            auto* input = qobject_cast<HighInputPanel*>(popup);
            if (!input) {
                cut << QStringLiteral("input adjustment: not the input panel");
                return;
            }
            // A strip places its buttons when it paints, and those scrolled out of view have not.
            for (IbisInputChn* strip : input->strips())
                strip->grab();
            look(input, QStringLiteral("input adjustment"));
            for (IbisInputChn* strip : input->strips())
                strip->setChnPhase(1 << strip->channel());
            look(input, QStringLiteral("input adjustment, inverted"));
            for (IbisInputChn* strip : input->strips())
                strip->setChnPhase(0);
            eachText(
                input->bypassButton(), "HighInputPanel", {"直通均衡", "恢复均衡"}, QStringLiteral("input adjustment"));
            open(input->resetButton(), QStringLiteral("input adjustment: reset"), nothing);
        });
        if (auto* eq = window->findChild<CCEquilibriumBtns*>()) {
            open(eq->resetButton(), QStringLiteral("EQ reset"), nothing);
            eachText(eq->bypassButton(), "CCEquilibriumBtns", {"直通均衡", "恢复均衡"}, QStringLiteral("window"));
            eachText(eq->modeButton(), "CCEquilibriumBtns", {"图示均衡", "参数均衡"}, QStringLiteral("window"));
        }
        ModelChnStrip* strip = panel->strip(x.model.free.last());
        open(strip->srcSelectBtn(), QStringLiteral("strip: sources"), nothing);
        if (!strip->isActived() && !strip->linkBtn()->isChecked())
            open(strip->linkBtn(), QStringLiteral("strip: link question"), nothing);
        for (int k = 0; k < panel->pairCount(); ++k) {
            ModelChnPanel* pair = panel->pair(k);
            if (pair->isBridgeable() && !pair->bridgeButton()->isChecked()) {
                open(pair->bridgeButton(), QStringLiteral("pair: bridge question"), nothing);
                break;
            }
        }
        window->hide();
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
        for (const QString& c : qAsConst(cut))
            std::fprintf(stderr, "cut (%s): %s\n", qPrintable(lang), qPrintable(c));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut in %2").arg(cut.size()).arg(lang)));
    }

    // A value typed between two steps of the unit goes out once, on Return or keypad Enter, as its
    // step, and the box shows that step; the focus leaving the box afterwards sends nothing.
    void typedValueShowsTheStepSent_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("code");
        const int ret = Qt::Key_Return;
        const int enter = Qt::Key_Enter;
        const int level = int(TypedBox::Level), delay = int(TypedBox::Delay), freq = int(TypedBox::Freq),
                  q = int(TypedBox::Q), gain = int(TypedBox::Gain);
        QTest::newRow("level -6.25") << level << "-6.25" << ret << "-6.2dB" << 62;
        QTest::newRow("level -12.35, Enter") << level << "-12.35" << enter << "-12.3dB" << 123;
        QTest::newRow("level -0.05") << level << "-0.05" << ret << "0.0dB" << 0;
        QTest::newRow("level -59.95") << level << "-59.95" << ret << "-59.9dB" << 599;
        QTest::newRow("delay 2.01 ms") << delay << "2.01" << ret << "2.021" << 97;
        QTest::newRow("delay 1.5 ms, Enter") << delay << "1.5" << enter << "1.500" << 72;
        QTest::newRow("frequency 1000.7") << freq << "1000.7" << ret << "1000" << 1000;
        QTest::newRow("frequency 315.5, Enter") << freq << "315.5" << enter << "315" << 315;
        QTest::newRow("Q 2.555") << q << "2.555" << ret << "2.55" << 255;
        QTest::newRow("Q 0.999, Enter") << q << "0.999" << enter << "0.99" << 99;
        QTest::newRow("gain -7.25") << gain << "-7.25" << ret << "-7.2" << 222;
        QTest::newRow("gain 11.85, Enter") << gain << "11.85" << enter << "11.9" << 31;
        QTest::newRow("gain -0.05") << gain << "-0.05" << ret << "0.0" << 150;
        QTest::newRow("gain 3.25") << gain << "3.25" << ret << "3.3" << 117;
    }
    void typedValueShowsTheStepSent()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(int, code);
        const TypedBox b = TypedBox(box);
        const int c = x.model.free.last();
        x.window->onChannelChange(c + 1);
        QLineEdit* edit = typedBox(x.window.get(), b, c);
        QVERIFY(edit);
        const TypedStart start = typedStart(b);
        QVERIFY(start.code != code);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(start.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY2(
            x.deviceReaches([b, c, start](const VirtualAmplifierState& s) { return unitCode(s, b, c) == start.code; }),
            qPrintable(x.sent()));
        QVERIFY(x.settle());
        x.unit->clearTrace();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY2(x.deviceReaches([b, c, code](const VirtualAmplifierState& s) { return unitCode(s, b, c) == code; }),
            qPrintable(x.sent()));
        QCOMPARE(edit->text(), shown);
        QVERIFY(x.settle());
        x.unit->clearTrace();
        // What the box emits when the focus leaves it.
        emit edit->editingFinished();
        QVERIFY(x.settle());
        QCOMPARE(x.sent(), QStringLiteral("20"));
        QCOMPARE(unitCode(x.unit->state(), b, c), code);
        QCOMPARE(edit->text(), shown);
        x.window->onChannelChange(1);
    }

    // Whichever source the device reports, the title bar's box shows it in white 12-pixel text, and
    // its list draws white 14-pixel entries 25 high in an orange frame, the chosen one on black.
    void sourceBoxShowsEveryEntry()
    {
        QComboBox* box = x.window->titleBar()->srcCombo();
        QVERIFY(box && box->count() > 1);
        for (int e = box->count() - 1; e >= 0; --e) {
            reportSourceEntry(e);
            QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), e, 30000);
            QString why;
            QVERIFY2(DropDownCheck::textReaches(box, Qt::white, &why), qPrintable(rowName(why)));
        }
        QCOMPARE(box->font().pixelSize(), 12);
        QString why;
        QVERIFY2(DropDownCheck::listLooks(box, {QColor(Qt::white)}, &why), qPrintable(rowName(why)));
        QVERIFY(x.settle());
        QVERIFY2(!x.sentCommands().contains(QStringLiteral("A3")), qPrintable(x.sent()));
    }

    // In English each text reads as the model's own words.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        for (const EnglishText& t : kEnglishTexts) {
            if (x.model.name.compare(QLatin1String(t.model), Qt::CaseInsensitive) != 0)
                continue;
            const QString key = QString::fromUtf8(t.key);
            QTest::newRow(qPrintable(rowName(QLatin1String(t.what) + QLatin1Char(' ') + key)))
                << QString::fromLatin1(t.what) << key << QString::fromUtf8(t.english);
        }
    }
    void englishTexts()
    {
        if (!QTest::currentDataTag())
            QSKIP("no English texts listed for this model");
        QFETCH(QString, what);
        QFETCH(QString, key);
        QFETCH(QString, english);
        const ModelProfile& p = *x.model.profile;
        ModelAllChnPanel* panel = x.window->allChannelPanel();
        QVERIFY(panel && !x.model.free.isEmpty());
        ModelChnStrip* strip = panel->strip(x.model.free.last());
        QVERIFY(strip);
        EnglishTranslation en;
        QVERIFY(en.loaded);
        QString shown;
        // The strip shows the device's phase and sources again afterwards.
        const uint phaseMask = strip->phaseBtn()->isChecked() ? 1u << strip->channel() : 0u;
        const uint sources = strip->srcFlags();
        if (what == QLatin1String("phase")) {
            strip->setPhase(0);
            shown = strip->phaseBtn()->text();
        } else if (what == QLatin1String("phase inverted")) {
            strip->setPhase(1u << strip->channel());
            shown = strip->phaseBtn()->text();
        } else if (what == QLatin1String("link")) {
            shown = strip->linkBtn()->text();
        } else if (what == QLatin1String("source caption")) {
            // Drawn in a narrow room it may be elided; its tool tip then holds the text.
            QLabel* head = strip->sourceHeadCaption();
            shown = head->toolTip().isEmpty() ? head->text() : head->toolTip();
        } else if (what == QLatin1String("source entry")) {
            shown = x.window->titleBar()->srcCombo()->itemText(0);
        } else if (what == QLatin1String("input phase") || what == QLatin1String("input phase inverted")) {
            IbisInputChn input;
            input.setChannel(0);
            input.setChnPhase(what == QLatin1String("input phase") ? 0 : 1);
            shown = input.phaseButton()->text();
        } else if (what == QLatin1String("source button")) {
            shown = strip->srcSelectBtn()->text();
        } else if (what == QLatin1String("caption")) {
            int i = 0;
            while (i < p.captions.size() && QString::fromUtf8(p.captions[i].text) != key)
                ++i;
            QVERIFY2(i < p.captions.size(), qPrintable(key));
            shown = strip->captionLabel(i)->text();
        } else if (what == QLatin1String("no source")) {
            // Read as shown: a hidden window keeps the widths another language's captions left.
            x.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
            strip->setSrc(0);
            QCoreApplication::processEvents();
            shown = strip->sourceLabel(0)->text();
            x.window->hide();
        } else if (what == QLatin1String("bridge") || what == QLatin1String("bridge question")) {
            ModelChnPanel* pair = nullptr;
            for (int k = 0; k < panel->pairCount() && !pair; ++k) {
                ModelChnPanel* c = panel->pair(k);
                if (c->isBridgeable() && !c->bridgeButton()->isChecked())
                    pair = c;
            }
            QVERIFY(pair);
            if (what == QLatin1String("bridge")) {
                shown = pair->bridgeButton()->text();
            } else {
                english = english.arg(pair->leftName(), pair->rightName());
                WidgetTest::whenModal<CCBridgeBox>([&shown](CCBridgeBox* box) {
                    shown = box->textLabel()->text();
                    box->reject();
                });
                pair->bridgeButton()->click();
                QVERIFY(!pair->bridgeButton()->isChecked());
            }
        } else if (what == QLatin1String("link question")) {
            QVERIFY(!strip->isActived() && !strip->linkBtn()->isChecked());
            english = english.arg(outputChannelName(strip->curChn()), outputChannelName(strip->channel()));
            WidgetTest::whenModal<CCLinkBox>([&shown](CCLinkBox* box) {
                shown = box->textLabel()->text();
                box->reject();
            });
            strip->linkBtn()->click();
            QVERIFY(!strip->linkBtn()->isChecked());
        } else if (what == QLatin1String("sub prompt") || what == QLatin1String("sub ok")) {
            ModelBassSetting bass(p, 0);
            shown = what == QLatin1String("sub ok") ? bass.okButton()->text() : bass.promptLabel()->text();
        } else {
            QFAIL(qPrintable(what));
        }
        strip->setPhase(phaseMask);
        strip->setSrc(sources);
        QCOMPARE(shown, english);
    }

    // In English at the window's own size a caption keeps a gap before its value, and no caption
    // or button text of a strip is cut.
    void englishStripTextsFit()
    {
        EnglishTranslation en;
        QVERIFY(en.loaded);
        x.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(x.window.get()));
        ModelChnStrip* strip = x.window->allChannelPanel()->strip(x.model.free.first());
        QVERIFY(strip);
        const auto room = [](QWidget* w, const QString& text) {
            return w->contentsRect().width() - w->fontMetrics().horizontalAdvance(text);
        };
        for (int i = 0; i < x.model.profile->captions.size(); ++i) {
            QLabel* caption = strip->captionLabel(i);
            QVERIFY2(room(caption, caption->text()) >= 3,
                qPrintable(QStringLiteral("%1 in %2 px").arg(caption->text()).arg(caption->width())));
        }
        QLabel* head = strip->sourceHeadCaption();
        QVERIFY2(room(head, head->text()) >= 0 && head->toolTip().isEmpty(), qPrintable(head->text()));
        for (QPushButton* b : {strip->phaseBtn(), strip->linkBtn(), strip->srcSelectBtn()})
            QVERIFY2(room(b, b->text()) >= 0, qPrintable(QStringLiteral("%1 in %2 px").arg(b->text()).arg(b->width())));
        x.window->hide();
    }

    void modelScenarios_data()
    {
        QTest::addColumn<WindowScenario>("row");
        int rows = 0;
        // The model's own scenarios first, then those registered for every model ("*").
        for (const bool everyModel : {false, true}) {
            for (const WindowCaseRegistry::Entry& e : WindowCaseRegistry::entries()) {
                const bool wanted = everyModel ? e.model == QLatin1String("*")
                                               : e.model.compare(x.model.name, Qt::CaseInsensitive) == 0;
                if (!e.scenarios || !wanted)
                    continue;
                for (const WindowScenario& s : e.scenarios(x.model)) {
                    QTest::newRow(qPrintable(rowName(s.name))) << s;
                    ++rows;
                }
            }
        }
        if (rows == 0)
            QTest::newRow(qPrintable(rowName(QStringLiteral("none")))) << WindowScenario {};
    }
    void modelScenarios()
    {
        QFETCH(WindowScenario, row);
        if (!row.run)
            QSKIP("the model registers no scenarios of its own");
        row.run(x);
    }

    // The presets last: a recall or a loaded file replaces the ties the changes above rely on.
    void allPresetsToFileAndBack()
    {
        ModelWindow* w = x.window.get();
        const int c = x.model.free.isEmpty() ? 0 : x.model.free.last();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("all.ini"));
        VirtualAmplifierState s = x.unit->state();
        s.presets[5].out[c].muteVolume = 123;
        x.unit->setState(s);
        w->onSaveMultiSceneToPc(path);
        // Six presets of up to sixteen outputs, piece by piece: generous on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 120000);
        s = x.unit->state();
        s.presets[5].out[c].muteVolume = 0;
        x.unit->setState(s);
        QCOMPARE(int(w->communicator()->record(5).out[c].muteVolume), 123);
        QSignalSpy upload(w, &CCFrameless::saveMultiSceneToPcFrames);
        QVERIFY(!w->transferRunning());
        w->onLoadMultiSceneInPc(path);
        QVERIFY2(w->transferRunning(), "the upload has started");
        QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 90000);
        QCOMPARE(int(x.unit->state().presets[5].out[c].muteVolume), 123);
        // The upload's last acknowledgement ended it: nothing is left running.
        QVERIFY(!w->transferRunning());
    }

    void storeRecallAndDelete()
    {
        ModelWindow* w = x.window.get();
        const int c = x.model.free.isEmpty() ? 0 : x.model.free.last();
        w->onChdBchangeForUsb(c, -21.0);
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 210; }));
        emit w->saveSingleScenToDsp(2);
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[c].muteVolume) == 210; }));

        w->onChdBchangeForUsb(c, -40.0);
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 400; }));
        ModalCloser closer(30000);
        QSignalSpy progress(w, &CCFrameless::loadingSceneProgess);
        w->onLoadSingleSceneOnDsp(2, false);
        // The whole preset is read back before anything else goes on (the next test saves it).
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
        QCOMPARE(wordValue(LivePresetImage.out[c].muteVolume), 210);
        QCOMPARE(int(x.unit->state().currentPreset), 2);
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 210; }));

        emit w->deleteSingleSceneOnDsp(0x2); // bit 1: preset 2
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.presets[2].out[c].muteVolume) != 210; }));
    }

    void readOnlyRecallShowsNothingOfThePreset()
    {
        ModelWindow* w = x.window.get();
        w->onLoadSingleSceneOnDsp(3, true);
        QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) { return s.currentPreset == 3; }));
        auto* mask = w->findChild<CCWindowMask*>();
        QVERIFY(mask && !mask->isHidden());
        QVERIFY(!w->titleBar()->sceneEditable());
        w->onTrigleWindowMask(0, false);
        w->setSceneEditable(true);
    }

    void presetFileRoundTripAndRefusal()
    {
        ModelWindow* w = x.window.get();
        const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("one.txt"));
        w->onChdBchangeForUsb(c, -7.0);
        QVERIFY(
            x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 70; }));
        w->onSaveSingleSceneToPc(good);
        QVERIFY(QFile::exists(good));

        w->onChdBchangeForUsb(c, -50.0);
        QVERIFY(x.deviceReaches(
            [c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 500; }));

        // A file of another model changes nothing on the device.
        QFile in(good);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray other = in.readAll();
        in.close();
        const QByteArray mine = x.unit->state().modelText;
        const QByteArray theirs = VirtualAmplifier::factoryState(
            x.model.name.compare(QLatin1String("Wren"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Kite")
                                                                                  : QStringLiteral("Wren"))
                                      .modelText;
        QVERIFY(other.contains(mine));
        other.replace(mine, theirs);
        const QString refused = dir.filePath(QStringLiteral("other.txt"));
        QFile out(refused);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(other);
        out.close();
        QVERIFY(x.settle());
        x.unit->clearTrace();
        w->onLoadSingleSceneInPc(refused);
        QVERIFY(x.settle());
        QCOMPARE(x.sent(), QStringLiteral("20"));
        QCOMPARE(wordValue(x.unit->state().live.out[c].muteVolume), 500);

        QSignalSpy written(w, &CCFrameless::saveMultiSceneToPcFrames);
        w->onLoadSingleSceneInPc(good);
        QVERIFY(
            x.deviceReaches([c](const VirtualAmplifierState& s) { return wordValue(s.live.out[c].muteVolume) == 70; }));
        QCOMPARE(wordValue(LivePresetImage.out[c].muteVolume), 70);
        // The whole preset is written before the next test looks at the device.
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() && written.last().at(0).toInt() == 100, 60000);
    }

    void lockAndUnlockAPreset()
    {
        ModelWindow* w = x.window.get();
        w->onChangePresetPwd(1, 1, QStringLiteral("135790"));
        QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) {
            return s.locks[1].enabled == 1 && QByteArray(s.locks[1].password) == "135790";
        }));
        w->onChangePresetPwd(1, 0, QStringLiteral("135790"));
        QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) { return s.locks[1].enabled == 0; }));
    }

    // Last of all: the upgrade takes the device through its boot loader and ends this window.
    void firmwareQueryAndUpgradeThroughTheBootLoader()
    {
        const QString model = x.model.name;
        const QString upper = model.toUpper();
        const VirtualAmplifierState before = x.unit->state();
        const int c = x.model.free.isEmpty() ? 0 : x.model.free.first();
        QTemporaryDir dir;
        const QString name = model + QStringLiteral("_Firmware_V4.3.0.img");
        const QString path = dir.filePath(name);
        QByteArray image(4096, '\x5A');
        const QByteArray tag = "VFW:" + model.toLatin1() + ":V4.3.0;";
        image.replace(100, tag.size(), tag);
        uint8_t sum = 0;
        for (char ch : qAsConst(image))
            sum = uint8_t(sum + uint8_t(ch));
        image.append(char(sum));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();

        UpdateServiceStandIn& service = sharedUpdateService();
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());
        service.setRoute(QStringLiteral("/fetch_upgrade"),
            UpdateServiceStandIn::offer(QStringLiteral("fw"), name, md5, {QStringLiteral("Lower noise floor")}));
        service.setRoute(QStringLiteral("/download_file"), UpdateServiceStandIn::file(image, 4, 20));
        // The query describes the connected unit: wait until its version text is in (after the
        // presets' reads above it is renewed by the device's identity answers).
        QTRY_VERIFY_WITH_TIMEOUT(
            !readNameField(LivePresetImage.info.deviceVersion, int(sizeof LivePresetImage.info.deviceVersion))
                 .isEmpty(),
            30000);
        // Counted here: the window's own timed queries before this one may have gone out while it waited.
        const int asked = service.requests().size();
        x.window->sendUpgradeQuery(QStringLiteral("fw"));
        QTRY_COMPARE_WITH_TIMEOUT(LatestFirmwareVersion(), name, 20000);
        // The window's own software and timed queries may come in between: this one is the firmware
        // query that names the unit.
        StandInRequest query;
        const auto ours = [&] {
            for (int i = asked; i < service.requests().size(); ++i) {
                const StandInRequest& r = service.requests().at(i);
                if (r.query.queryItemValue(QStringLiteral("type")) == QLatin1String("fw")
                    && r.query.queryItemValue(QStringLiteral("did")) == upper) {
                    query = r;
                    return true;
                }
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ours(), 20000);
        QCOMPARE(query.query.queryItemValue(QStringLiteral("did")), upper);
        QCOMPARE(query.query.queryItemValue(QStringLiteral("ver")), upper + QStringLiteral("-V4.2.6"));
        auto* offer = x.window->findChild<UpgradeDetailPanel*>();
        QVERIFY(offer && offer->firmwareShown());

        ModalCloser closer(90000);
        x.window->onStartNetUpdate(1);
        QTRY_VERIFY_WITH_TIMEOUT(!x.window->workerThread(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!x.unit->inLoader(), 90000);
        QCOMPARE(QString::fromLatin1(x.unit->state().version), upper + QStringLiteral("-V4.3.0"));
        QCOMPARE(int(x.unit->state().live.out[c].muteVolume), int(before.live.out[c].muteVolume));

        // The program starts again: a new window reads the same tuning from the upgraded device.
        x.window.reset();
        LivePresetImage = PresetImage {};
        ModelWindowMaker make = registeredModelWindow(x.model.bit);
        x.window.reset(qobject_cast<ModelWindow*>(make()));
        QVERIFY(x.window);
        QSignalSpy progress(x.window.get(), &CCFrameless::loadingSceneProgess);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toInt() == 100, 30000);
        QCOMPARE(int(LivePresetImage.out[c].muteVolume), int(before.live.out[c].muteVolume));
        // The crossovers come back as well as the levels.
        if (x.model.free.size() >= 2) {
            const int h = x.model.free[1];
            QCOMPARE(int(LivePresetImage.out[h].highPass.freq), int(before.live.out[h].highPass.freq));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList only;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "-model" && i + 1 < argc) {
            only << QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        rest.push_back(argv[i]);
    }
    int failures = 0;
    int ran = 0;
    for (const VirtualModel& vm : VirtualAmplifier::models()) {
        const QString name = QLatin1String(vm.name);
        if (!only.isEmpty()) {
            // A model folder's entry runs the model of that name (smew and smewv2 each run one revision).
            bool wanted = false;
            for (const QString& o : qAsConst(only))
                wanted = wanted || o.compare(name, Qt::CaseInsensitive) == 0;
            if (!wanted)
                continue;
        }
        const ModelProfile* profile = profileForModel(vm.bit);
        if (!registeredModelWindow(vm.bit) || !profile)
            continue;
        TestModelWindows test(describe(vm, profile));
        failures += QTest::qExec(&test, int(rest.size()), rest.data());
        ++ran;
    }
    if (ran == 0)
        std::fprintf(stderr, "no registered model window matched\n");
    return failures == 0 ? 0 : 1;
}

#include "tst_windows.moc"
