// Every model window registered with the factory, end to end against the virtual amplifier of
// its model on a real worker thread: the opening read, the reload, each change and what reaches
// the device, the presets and their files, the lock and the firmware upgrade. The cases come from
// the model's profile; a model's own cases are registered by tests/windows/cases_<model>.cpp.
//
// Arguments: -model <Name> runs one model (the CTest entries do); without it every registered
// window runs. Other arguments go to QtTest.

#include "UpdateServiceStandIn.h"
#include "WindowHarness.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/AppSettings.h"
#include "presets/CCWindowMask.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <QUrlQuery>
#include <algorithm>
#include <cstdio>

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
    const int maxDelay = p.maxDelaySamples;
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
        // The box's own entries, each to the device's code.
        QComboBox* box = x.window->titleBar()->srcCombo();
        const int entries = box ? box->count() : 0;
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
        const auto reportSource = [this](int deviceCode) {
            VirtualAmplifierState s = x.unit->state();
            s.live.header.inputSource = uint8_t(deviceCode);
            x.unit->setState(s);
        };
        for (int e = box->count() - 1; e >= 0; --e) {
            reportSource(expectedSourceCode(x.model, e));
            QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), e, 30000);
        }
        const ModelProfile& p = *x.model.profile;
        for (int code = 0; code < 8; ++code) {
            const int entry = p.sourceEntryForCode(deviceSourceToTitle(code));
            if (entry >= 0 && entry < box->count())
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
        QVERIFY(!PresetsLoadingFlag);
        w->onLoadMultiSceneInPc(path);
        QVERIFY2(PresetsLoadingFlag, "the upload has started");
        QTRY_VERIFY_WITH_TIMEOUT(!upload.isEmpty() && upload.last().at(0).toInt() == 100, 90000);
        QCOMPARE(int(x.unit->state().presets[5].out[c].muteVolume), 123);
        PresetsLoadingFlag = false;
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
