// The Kite window's slot bodies against the real request builders: what reaches the record and
// which frames leave for the worker.

#include "RowWatchdog.h"
#include "controls/CCCombox.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "controls/ChannelTables.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "eq/CCEqPanel.h"
#include "eq/CCEquilibrium.h"
#include "eq/CCFilter.h"
#include "models/common/CopyLinks.h"
#include "models/common/ProgramReplacement.h"
#include "models/common/TiedChannels.h"
#include "models/common/WindowTables.h"
#include "models/kite/KiteWindow.h"
#include "presets/CCWindowMask.h"
#include "shell/CCMessageBox.h"
#include "shell/CCTitleBar.h"
#include "shell/ProgramHandover.h"
#include "tests/support/LogCapture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstring>
#include <memory>

namespace {

// One captured frame: its command byte and the parameter bytes after it. p() widens a byte through
// uint8_t so that 0x80 and above stay positive, and gives -1 past the end, a value no byte has, so
// a frame that is too short fails the comparison. u16() takes the low byte first.
struct Sent
{
    int cmd;
    QByteArray params;
    int p(int i) const { return i < params.size() ? uint8_t(params[i]) : -1; }
    int u16(int i) const { return p(i) | (p(i + 1) << 8); }
};

// Closes the next modal dialog once it runs.
void answerNextModal()
{
    // The zero timer fires once an event loop turns, in practice the loop of the dialog itself,
    // because the tests call this just before the slot that opens a dialog and blocks in it.
    // Calling it after that slot would be too late.
    QTimer::singleShot(0, [] {
        auto* t = new QTimer(qApp);
        t->setInterval(5);
        // The count is shared through a pointer because a lambda's by-value captures are const in
        // its call operator and could not be incremented there.
        auto tries = std::make_shared<int>(0);
        QObject::connect(t, &QTimer::timeout, [t, tries] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                m->close();
                t->stop();
                t->deleteLater();
            } else if (++*tries > 400) {
                // Gives up after about two seconds (401 ticks of 5 ms) without a modal dialog, so
                // that a helper nobody needed does not go on polling and close a dialog of some
                // later test.
                t->stop();
                t->deleteLater();
            }
        });
        t->start();
    });
}

} // namespace

// A stand-in with the copy signal and slot of the band tables.
class CopyEnd : public QObject
{
    Q_OBJECT
public:
    // Number of deliveries to the slot; a connection made twice would raise it by two for a single
    // emit.
    int loads = 0;
signals:
    // The signature must stay the same as the text given to CopyLinks in
    // copyLinksAreExactAndSingle, since connections by text are matched when the program runs and
    // not by the compiler.
    void eqAllParam(int chn, void* param);
public slots:
    void onEqAllParam(int, void*) { ++loads; }
};

// The tests share one window and the global preset record, and fresh() puts both back before each
// test function and each data row. A typical test changes the record, calls take() to drop the
// frames of its set-up, calls a slot, and then compares the record and the frames that take()
// returns. State outside the record and outside fresh() has to be undone by the test that changed
// it.
class TestKiteWindow : public RowLimitedTest
{
    Q_OBJECT

private:
    std::unique_ptr<KiteWindow> w;
    // Frames the window asked to send since the last clear, in the order they were emitted.
    QVector<Sent> sent;

    // The record as it stood after the window was built, not an empty one. Tests lean on its
    // values, for instance gain code 150 for a band that was not touched.
    PresetImage baseline;

    // One window serves every test; each starts from the record the window began with, shown.
    void fresh()
    {
        // The model flag and the record are globals, so they are set before the constructor runs.
        // Polling stops at once, so that its periodic requests do not mix with the frames a test
        // provokes.
        if (!w) {
            ModelFlags = ModelKite;
            LivePresetImage = PresetImage {};
            w = std::make_unique<KiteWindow>();
            w->stopPolling();
            baseline = LivePresetImage;
            connect(w.get(), &ModelWindow::requestFrame, this, [this](QByteArray f) {
                const uint8_t* data = reinterpret_cast<const uint8_t*>(f.constData());
                // Bytes 2 and 3 hold the length, low byte first, byte 5 the command, and the
                // parameters start at byte 6. The length counts two bytes that are not parameters,
                // so a length of 7 gives five parameter bytes and whatever follows them is cut
                // off. The lower bound of 0 matters because mid() reads a length of -1 as "to the
                // end". A frame must have at least six bytes.
                const int length = data[2] | (data[3] << 8);
                sent.push_back({data[5], f.mid(6, std::max(0, length - 2))});
            });
        }
        // No device answers here: a transfer an earlier test began would run until its time-out.
        w->communicator()->abandonTransfers();
        // The record goes back before the calls below, because onInitUsbReady fills the panels and
        // ties from it. In the other order the window would still show the previous test's values.
        LivePresetImage = baseline;
        SoloMask = 0;
        w->onSoloChange(0, 0);
        // Channels are counted from 1 in this call and from 0 in currentChannel() and the record,
        // so this selects output 0.
        w->onChannelChange(1);
        w->onInitUsbReady();
        // Every progress counter back at its start.
        w->onFetchPrefsUpdated(true);
        // The argument true ends a count and puts it back to its start; false, as used in
        // progress(), adds one piece.
        w->onUploadPrefsUpdated(true);
        w->onUploadSinglePcToDsp(true);
        w->onLoadSingleSceneInPc(QStringLiteral("/nonexistent/preset.txt"));
        w->onLoadingProgressUpdated(true);
        // The mirror of the group words lives outside the record, so restoring the record does not
        // clear it.
        clearGroupsMirror();
        // Comes last, because the calls above can send frames of their own, which must not count
        // for the test.
        sent.clear();
    }
    // Hands over the frames and empties the list, so two calls in a row split them into those
    // before and those after a step. Called for its side effect alone it discards the frames of a
    // set-up.
    QVector<Sent> take()
    {
        QVector<Sent> s = sent;
        sent.clear();
        return s;
    }

private slots:
    // QTest calls this slot before each test function and again before each data row. The base
    // class's init has to be called by hand, since this one takes its place.
    void init()
    {
        RowLimitedTest::init();
        fresh();
    }
    void cleanupTestCase() { w.reset(); }

    // Reads the state that fresh() leaves behind: channel 1 selected, which is index 0 here, no
    // bridges and no solo, hence the idle solo timer.
    void construction()
    {
        QCOMPARE(w->size(), QSize(1366, 792));
        QCOMPARE(w->currentChannel(), 0);
        QCOMPARE(w->bridgeFlags(), 0);
        QCOMPARE(w->pollIntervalMs(), 10);
        QCOMPARE(w->soloTimer()->interval(), 1000);
        QVERIFY(!w->soloTimer()->isActive());
        QVERIFY(w->tuningShown());
        QCOMPARE(w->windowClass(), QStringLiteral("KiteWindow"));
    }

    // A channel's table and crossover editor wait outside the window, unpolished (the table's
    // band rows and the editor's fields not even built), until the channel is first shown; then
    // they sit where the first channel's are and draw as they do.
    void panelsWaitUntilTheirChannelIsShown()
    {
        // Index 9 is channel 10. The window is shared and a panel stays in it once shown, so a
        // test placed before this one must not select channel 10, or the checks in the first loop
        // fail.
        QWidget* table = w->eqPanels()[9];
        QWidget* filter = w->filterPanels()[9];
        QApplication::processEvents(); // the polish requests of the window's widgets
        for (QWidget* p : {table, filter}) {
            QVERIFY(!w->isAncestorOf(p));
            QVERIFY(p->isHidden());
            QVERIFY(!p->testAttribute(Qt::WA_WState_Polished));
        }
        QVERIFY(!static_cast<CCEqPanel*>(table)->bandList()->rowsBuilt());
        QVERIFY(!static_cast<CCFilter*>(filter)->fieldsBuilt());
        QVERIFY(static_cast<CCFilter*>(w->filterPanels()[0])->fieldsBuilt());
        QVERIFY(w->eqPanels()[0]->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(static_cast<CCEqPanel*>(w->eqPanels()[0])->bandList()->rowsBuilt());
        w->grab(); // lays the panels out
        // A band row places its fields as it paints: the second picture is the settled one.
        auto settled = [](QWidget* p) {
            p->grab();
            return p->grab().toImage();
        };
        // Taken before the switch, because channel 1's panels are hidden afterwards. The pictures
        // can match only while both outputs hold the same values in the baseline record.
        const QImage firstTable = settled(w->eqPanels()[0]);
        const QImage firstFilter = settled(w->filterPanels()[0]);
        w->onChannelChange(10);
        for (QWidget* p : {table, filter}) {
            QCOMPARE(p->parentWidget(), static_cast<QWidget*>(w.get()));
            QVERIFY(!p->isHidden());
            QVERIFY(p->testAttribute(Qt::WA_WState_Polished));
        }
        // With the panel shown, its rows have to be polished as well; a row that was built but not
        // polished would draw without its style.
        for (CCEQGainSingleCh* row : static_cast<CCEqPanel*>(table)->bandList()->rows())
            QVERIFY(row->testAttribute(Qt::WA_WState_Polished));
        QVERIFY(static_cast<CCFilter*>(filter)->highpassFreqEdit()->testAttribute(Qt::WA_WState_Polished));
        QCOMPARE(table->geometry(), w->eqPanels()[0]->geometry());
        QCOMPARE(filter->geometry(), w->filterPanels()[0]->geometry());
        QVERIFY(w->eqPanels()[0]->isHidden());
        QVERIFY(settled(table) == firstTable);
        QVERIFY(settled(filter) == firstFilter);
        // Back and forth: the panels stay in the window.
        w->onChannelChange(1);
        w->onChannelChange(10);
        QCOMPARE(table->parentWidget(), static_cast<QWidget*>(w.get()));
        QVERIFY(!table->isHidden());
    }

    // What reaches a channel's table and crossover editor before the channel is first shown, while
    // they wait unbuilt: reloads, copies along a link from the channel being edited, bypass-all,
    // the graph mode, a reset, a language change. Shown, they draw as panels built at once draw;
    // both windows send the same and showing sends nothing.
    void waitingPanelsShowWhatReachedThem_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("reload") << "reload";
        QTest::newRow("two reloads") << "reload reload2";
        QTest::newRow("copies along a link") << "reload link edit drag";
        QTest::newRow("bypass all, graph mode") << "reload bypass graph";
        QTest::newRow("reset of every channel") << "reload edit resetAll";
        QTest::newRow("language change") << "reload language";
    }
    void waitingPanelsShowWhatReachedThem()
    {
        // Runs the same steps on two windows of its own, apart from the shared one. The first has
        // all its tables and editors built beforehand and serves as the reference; the second
        // leaves them waiting. Output 6 (channel 7) is the one compared, as nothing shows it
        // before the end.
        QFETCH(QString, steps);
        const PresetImage start = LivePresetImage;
        // What one window produced. frames holds what was sent during the steps and onShow what
        // was sent while channel 7 was being shown, so that a difference can be told apart by when
        // it arose.
        struct Result
        {
            QImage table, filter;
            QVector<QByteArray> frames, onShow;
            QByteArray record;
        } results[2];
        auto settled = [](QWidget* p) {
            p->grab();
            return p->grab().toImage();
        };
        for (bool atOnce : {true, false}) {
            // Record and group mirror are global, so what the first window's steps left in them
            // must go before the second window starts.
            LivePresetImage = start;
            clearGroupsMirror();
            KiteWindow k;
            k.stopPolling();
            auto table = [&k](int c) { return static_cast<CCEqPanel*>(k.eqPanels()[c])->bandList(); };
            auto filter = [&k](int c) { return static_cast<CCFilter*>(k.filterPanels()[c]); };
            if (atOnce) {
                // Asking for the rows and for a field is what makes a waiting table or editor
                // build them, so the results of these calls are not needed.
                for (int c = 0; c < k.outputs(); ++c) {
                    table(c)->rows();
                    filter(c)->highpassTypeBox();
                }
            }
            Result& r = results[atOnce ? 0 : 1];
            connect(&k, &ModelWindow::requestFrame, &k, [&r](QByteArray f) { r.frames << f; });
            QTranslator de;
            for (const QString& step : steps.split(QLatin1Char(' '))) {
                if (step == QLatin1String("reload") || step == QLatin1String("reload2")) {
                    const int seed = step == QLatin1String("reload") ? 1 : 4;
                    // Every third band of output 6 gets its own values, spread by the seed so that
                    // a second reload replaces them all. With seed 1, band 3 gets kind 4,
                    // frequency entry 22, Q 1.4, gain -5.5 and its flag off, since 3 is odd.
                    for (int b = 0; b < kOutputBands; b += 3)
                        LivePresetImage.out[6].eq[b] = toEqBandRecord({(b + seed) % 6,
                            IsoBandFreqs[(b * 7 + seed) % kOutputBands], 0.5 + b * 0.3, b * 0.5 - 7, b % 2 == 0});
                    // Seed 1 gives {1, 40, 1} and seed 4 gives {1, 160, 4}: the kind stays the
                    // same while frequency and last value differ between the two reloads.
                    LivePresetImage.out[6].highPass
                        = PassFilterRecord {uint8_t(seed % 3), uint16_t(40 * seed), uint8_t(seed)};
                    LivePresetImage.out[6].lowPass = PassFilterRecord {2, uint16_t(9000 + seed), 7};
                    k.onInitUsbReady();
                } else if (step == QLatin1String("link")) {
                    QVector<quint16> words(k.outputs(), 0);
                    // Bits 0 and 6 link outputs 0 and 6, so edits on the shown channel 1 have to
                    // reach channel 7 while its panels still wait.
                    words[0] = 0x0041;
                    k.onLinkGroupChangeByUI(1, words);
                } else if (step == QLatin1String("edit")) {
                    CCEQGainSingleCh* row = table(0)->rows()[4];
                    // setText does not emit editingFinished, so the signal is emitted by hand to
                    // make the row take the value as it would after typing.
                    row->gainEdit()->setText(QStringLiteral("6"));
                    emit row->gainEdit()->editingFinished();
                    row->kindBox()->setCurrentIndex(LowShelf);
                    filter(0)->highpassTypeBox()->setCurrentIndex(0);
                    filter(0)->highpassOctBox()->setCurrentIndex(3);
                } else if (step == QLatin1String("drag")) {
                    k.onEqDragFreqAndGain(8, 533.7, 4.5);
                    k.onEqDragQVal(8, 2.5);
                    k.onFilterDragFreq(0, 150);
                } else if (step == QLatin1String("bypass")) {
                    emit static_cast<CCEquilibrium*>(k.eqToolBar())->saveRestoreAllGain(false);
                } else if (step == QLatin1String("graph")) {
                    emit static_cast<CCEquilibrium*>(k.eqToolBar())->graphOrParamEq(true);
                } else if (step == QLatin1String("resetAll")) {
                    k.onEqReset(2);
                } else if (step == QLatin1String("language")) {
                    QVERIFY(de.load(QStringLiteral(":/language/veltro_de.qm")));
                    QCoreApplication::installTranslator(&de);
                    // QApplication posts the language change to the top-level widgets, so the
                    // event loop has to turn before the texts are new.
                    QCoreApplication::processEvents();
                }
            }
            if (!atOnce) {
                // Proves that no step built the waiting panels along the way. Without this the
                // comparison could pass although both windows had built them early.
                QVERIFY(!table(6)->rowsBuilt());
                QVERIFY(!filter(6)->fieldsBuilt());
            }
            // Everything from this index on was sent by showing the channel. The grab comes before
            // the split, so frames caused by layout and painting count as well.
            const int before = r.frames.size();
            k.onChannelChange(7);
            QVERIFY(table(6)->rowsBuilt());
            QVERIFY(filter(6)->fieldsBuilt());
            k.grab();
            r.onShow = r.frames.mid(before);
            r.frames.resize(before);
            r.table = settled(k.eqPanels()[6]);
            r.filter = settled(k.filterPanels()[6]);
            // Copied as raw bytes, since the next pass overwrites the global record.
            r.record = QByteArray(reinterpret_cast<const char*>(LivePresetImage.bytes()), int(sizeof(PresetImage)));
            // The translator goes before the next window is built, and the events are run so that
            // the shared window gets its texts back too.
            QCoreApplication::removeTranslator(&de);
            QCoreApplication::processEvents();
        }
        // Checked on its own, because two windows that both sent something on showing would still
        // compare equal in the next line.
        QVERIFY2(results[1].onShow.isEmpty(), "showing a waiting channel sends nothing");
        QCOMPARE(results[1].onShow, results[0].onShow);
        QCOMPARE(results[1].frames.size(), results[0].frames.size());
        QVERIFY(results[1].frames == results[0].frames);
        QVERIFY(results[1].record == results[0].record);
        QVERIFY(results[1].table == results[0].table);
        QVERIFY(results[1].filter == results[0].filter);
        LivePresetImage = start;
    }

    void reloadShowsTheRecordAndSendsNothing_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("dB");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("flags");
        // Levels are stored in tenths of a dB below zero with the mute in the top bit: 0x8258 is
        // the mute plus 600, shown as -60. The bridges word has one bit for each output, the flags
        // one for each pair: 0x0003 is pair 0, and 0x0004, one member of pair 1 alone, already
        // counts as flag 2.
        QTest::newRow("muted -60") << 0x8258 << -60 << true << 0x0003 << 1;
        QTest::newRow("0.5 dB shows 0") << 0x0005 << 0 << false << 0x0004 << 2;
        QTest::newRow("-12") << 0x0078 << -12 << false << 0x00C0 << 8;
    }
    void reloadShowsTheRecordAndSendsNothing()
    {
        QFETCH(int, master);
        QFETCH(int, dB);
        QFETCH(bool, muted);
        QFETCH(int, bridges);
        QFETCH(int, flags);
        LivePresetImage.header.masterLevel = uint16_t(master);
        LivePresetImage.header.bridges = uint16_t(bridges);
        // Muted at 120 tenths, so the level signal must carry -12.0 for index 3 and the mute mask
        // must have bit 3 alone.
        LivePresetImage.out[3].muteVolume = 0x8000 | 120;
        LivePresetImage.out[4].phaseDelay = 0x8000 | 77;
        // The top bit of 0x81 is the band's flag and the rest its kind, 1. Gain codes count down
        // from 150 in tenths, so 120 is +3 dB, and 141 is Q 1.41.
        LivePresetImage.out[2].eq[5] = EqBandRecord {0x81, 1000, 120, 141};
        LivePresetImage.header.subWooferValues = 0x0300;
        LivePresetImage.header.delayLinkGroups[0] = 0x0007;
        // The spies are set up before the reload, since the signals are emitted during the call.
        QSignalSpy vol(w.get(), &ModelWindow::chnVolFromEnv);
        QSignalSpy bridge(w.get(), &ModelWindow::bridgeSignalFromEnv);
        QSignalSpy band(w.get(), &ModelWindow::eqFromUsb);
        QSignalSpy mute(w.get(), &ModelWindow::chnMuteFromEnv);
        QSignalSpy phase(w.get(), &ModelWindow::chnPhaseFromEnv);
        w->onInitUsbReady();
        QCOMPARE(w->masterPanel()->getDb(), dB);
        QCOMPARE(w->masterPanel()->muteButton()->isChecked(), muted);
        QCOMPARE(w->bridgeFlags(), flags);
        QCOMPARE(bridge.last().at(0).toInt(), flags);
        QCOMPARE(vol.count(), 1);
        const auto levels = vol.last().at(0).value<QVector<double>>();
        QCOMPARE(levels.size(), 10);
        QCOMPARE(levels[3], -12.0);
        QCOMPARE(mute.last().at(0).toInt(), 1 << 3);
        QCOMPARE(phase.last().at(0).toInt(), 1 << 4);
        QCOMPARE(band.count(), 10 * 31);
        // Bands are reported output by output, 31 for each, so band 5 of output 2 is signal 2 * 31
        // + 5 = 67.
        const QList<QVariant> b = band.at(2 * 31 + 5);
        QCOMPARE(b.at(2).toInt(), 1);
        QCOMPARE(b.at(3).toInt(), 1000);
        QCOMPARE(b.at(4).toDouble(), 3.0);
        QCOMPARE(b.at(5).toDouble(), 1.41);
        QCOMPARE(b.at(6).toBool(), true);
        // Word 0 of the mirror is the subwoofer group and the delay groups follow from word 1; the
        // reload has to copy both out of the record.
        QCOMPARE(groupsMirrorWord(0), uint16_t(0x0300));
        QCOMPARE(groupsMirrorWord(1), uint16_t(0x0007));
        QVERIFY2(take().isEmpty(), "a reload writes nothing to the device");
    }

    void mixingValueToTheTitleBar_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("expected");
        // Bit 1 of the flags switches mixing on. The expected number joins both getters: 12 with
        // 0x80 for the flag is 140.
        QTest::newRow("mixing on") << 0x2 << 140;
        QTest::newRow("mixing off") << 0x0 << 12;
    }
    void mixingValueToTheTitleBar()
    {
        QFETCH(int, flags);
        QFETCH(int, expected);
        LivePresetImage.header.flags = uint8_t(flags);
        LivePresetImage.header.hiLevelVolume = 12;
        w->onInitUsbReady();
        QCOMPARE(w->titleBar()->mixValue() | (w->titleBar()->mixFlag() ? 0x80 : 0), expected);
        QVERIFY(take().isEmpty());
    }

    void heartbeat_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("stored");
        QTest::newRow("preset 2") << 2 << 2;
        QTest::newRow("preset 0") << 0 << 0;
        QTest::newRow("out of range 9 ignored") << 9 << 1;
        QTest::newRow("negative ignored") << -3 << 1;
    }
    void heartbeat()
    {
        QFETCH(int, preset);
        QFETCH(int, stored);
        LivePresetImage.header.currentSoundEffect = 1;
        LivePresetImage.header.passwordEn = 0;
        // Preset 2 is locked while the record still says passwordEn 0, so a 1 afterwards shows
        // that the heartbeat took the lock state of the preset it switched to.
        setPresetLock(2, true, "123456");
        // The arguments used here are preset, source, device mute, power-save word and master
        // level. 0x8000 | 300 is muted at -30.0 dB.
        w->onHeartbeat(preset, 1, 0, 0, 0x8000 | 300, 0);
        QCOMPARE(int(LivePresetImage.header.currentSoundEffect), stored);
        if (preset == 2)
            QCOMPARE(int(LivePresetImage.header.passwordEn), 1);
        QCOMPARE(w->masterPanel()->getDb(), -30);
        QVERIFY(w->masterPanel()->muteButton()->isChecked());
        QVERIFY2(take().isEmpty(), "a heartbeat's master level is shown, not sent back");
        // fresh() has no step for the preset locks, so the lock is taken back here for the tests
        // that follow.
        setPresetLock(2, false, "");
    }

    // What the settings dialog shows from the device stays within what it can set.
    void deviceSettingsShownWithinRange_data()
    {
        QTest::addColumn<int>("threshold"); // the record's high-level threshold
        QTest::addColumn<int>("mix"); // hiLevelVolume
        QTest::addColumn<int>("shownThreshold");
        QTest::addColumn<int>("shownMix");
        // Thresholds are held to 0 to 100 and the mix level to 0 to 60. A negative threshold ends
        // at 0 and does not become its absolute value: -60 shows 0, not 60. 0x7F and 0xFF are both
        // above 60 and show 60.
        QTest::newRow("fresh unit, 60 is -60 dB") << 60 << 0 << 60 << 0;
        QTest::newRow("limits of the range") << 100 << 60 << 100 << 60;
        QTest::newRow("no gate") << 0 << 12 << 0 << 12;
        QTest::newRow("negative threshold") << -60 << 61 << 0 << 60;
        QTest::newRow("16-bit threshold") << 0x7FFF << 0x7F << 100 << 60;
        QTest::newRow("just above") << 101 << 0xFF << 100 << 60;
    }
    void deviceSettingsShownWithinRange()
    {
        QFETCH(int, threshold);
        QFETCH(int, mix);
        QFETCH(int, shownThreshold);
        QFETCH(int, shownMix);
        // All three inputs get the same number, so each getter below has to apply the range by
        // itself.
        LivePresetImage.info.thresholds[0] = threshold;
        LivePresetImage.info.thresholds[1] = threshold;
        LivePresetImage.info.thresholds[2] = threshold;
        LivePresetImage.header.hiLevelVolume = uint8_t(mix);
        LivePresetImage.header.flags = 0x2;
        w->onInitUsbReady();
        QCOMPARE(w->titleBar()->hlThres(), shownThreshold);
        QCOMPARE(w->titleBar()->auxThres(), shownThreshold);
        QCOMPARE(w->titleBar()->optThres(), shownThreshold);
        QCOMPARE(w->titleBar()->mixValue(), shownMix);
        QVERIFY(w->titleBar()->mixFlag());
        QVERIFY(take().isEmpty());
    }

    void powerSaveShownWithinRange_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("shown");
        // The top bit says on or off and the rest is the time in seconds, held to 30 to 600. The
        // switch survives the correction: 0xFFFF is on with 32767 s and shows as on with 600 s.
        QTest::newRow("on, 120 s") << 0x8078 << 0x8078;
        QTest::newRow("off at 0 s") << 0x0000 << 30;
        QTest::newRow("on at 0 s") << 0x8000 << 0x8000 + 30;
        QTest::newRow("longest") << 0xFFFF << 0x8000 + 600;
        QTest::newRow("off, 601 s") << 601 << 600;
    }
    void powerSaveShownWithinRange()
    {
        QFETCH(int, word);
        QFETCH(int, shown);
        w->onHeartbeat(0, 0, 3, word, 0, 0);
        QCOMPARE(w->titleBar()->powerSave(), shown);
        QCOMPARE(w->titleBar()->devMute(), 3);
    }

    // A heartbeat's source selects its box entry; a code the Kite does not list shows as its number
    // in an entry after the Kite's four, which reaches no panel.
    void heartbeatSource_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("optical") << 2 << 2 << QString();
        QTest::newRow("bluetooth") << 3 << 3 << QString();
        QTest::newRow("coaxial is not a Kite entry") << 4 << 4 << "4";
        QTest::newRow("unknown 9") << 9 << 4 << "9";
        QTest::newRow("unknown 0xFF") << 0xFF << 4 << "255";
    }
    void heartbeatSource()
    {
        QFETCH(int, code);
        QFETCH(int, shown);
        QFETCH(QString, text);
        // Starts from source 1, which no row uses, so that the heartbeat under test really changes
        // the box's entry.
        w->onHeartbeat(0, 1, 0, 0, 0, 0);
        QCOMPARE(w->titleBar()->srcCombo()->currentIndex(), 1);
        QSignalSpy panels(w.get(), &ModelWindow::musicSrcShown);
        QSignalSpy device(w.get(), &ModelWindow::MusicSrcChange);
        w->onHeartbeat(0, code, 0, 0, 0, 0);
        QCOMPARE(w->titleBar()->srcCombo()->currentIndex(), shown);
        if (!text.isEmpty())
            QCOMPARE(w->titleBar()->srcCombo()->currentText(), text);
        // For a listed source each signal must carry its entry; for an unlisted one the first
        // signal fails the row. qAsConst keeps the loop from detaching the spy's list.
        for (const QList<QVariant>& s : qAsConst(panels)) {
            QVERIFY2(text.isEmpty(), "an unlisted source reaches no panel");
            QCOMPARE(s.at(0).toInt(), shown);
        }
        QVERIFY2(device.isEmpty(), "a source the device reported is not sent back");
        // The next choice of the user still reaches the device.
        w->titleBar()->srcCombo()->setCurrentIndex(0);
        // A count of exactly one shows two things: the signals blocked or skipped for the
        // heartbeat work again, and one choice is not reported twice.
        QCOMPARE(device.count(), 1);
        QCOMPARE(device.last().at(0).toInt(), 0);
    }

    // The user's choice: the panels get the entry, the device its code; no entry sends nothing.
    void userSourceChoice()
    {
        QSignalSpy panels(w.get(), &ModelWindow::musicSrcShown);
        QSignalSpy device(w.get(), &ModelWindow::MusicSrcChange);
        w->onMusicSrcChange(3);
        QCOMPARE(device.last().at(0).toInt(), 3);
        QCOMPARE(panels.last().at(0).toInt(), 3);
        device.clear();
        panels.clear();
        // -1 is what a QComboBox reports when nothing is selected, for example while its entries
        // are being replaced.
        w->onMusicSrcChange(-1);
        QVERIFY(device.isEmpty());
        QVERIFY(panels.isEmpty());
    }

    void progress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("expected");
        // The Kite's opening read reports 3 + 6 x 10 + 3 x 8 pieces, 7 names, 3 thresholds and its end.
        QTest::newRow("opening read stays at 99") << 0 << 150 << 99;
        // The opening read has 87 + 7 + 3 + 1 = 98 pieces, and the percentage is cut down, not
        // rounded: 49 of 98 is 50, while 97 of 98 is 98.98 and shows 98.
        QTest::newRow("opening read halfway") << 0 << 49 << 50;
        QTest::newRow("opening read at its last reply before the end") << 0 << 97 << 98;
        // A Kite preset is 3 + 6 x 10 + 3 x 8 = 87 pieces, so six are 522.
        QTest::newRow("presets read at 519 of 522") << 1 << 519 << 99;
        QTest::newRow("presets read at its last piece") << 1 << 522 << 99;
        QTest::newRow("presets read halfway") << 1 << 261 << 50;
        QTest::newRow("presets write stays at 99") << 2 << 522 << 99;
        QTest::newRow("presets write halfway") << 2 << 261 << 50;
        // A single preset has 87 pieces: 43 of them are 49.4 percent, shown as 49, and all 87 are
        // held at 99 because 100 belongs to the end signal.
        QTest::newRow("one preset write") << 3 << 43 << 49;
        QTest::newRow("one preset write at its last piece") << 3 << 87 << 99;
    }
    void progress()
    {
        QFETCH(int, kind);
        QFETCH(int, pieces);
        QFETCH(int, expected);
        QSignalSpy scene(w.get(), &CCFrameless::loadingSceneProgess);
        QSignalSpy fetch(w.get(), &CCFrameless::loadMultiSceneInPcFrames);
        QSignalSpy save(w.get(), &CCFrameless::saveMultiSceneToPcFrames);
        for (int i = 0; i < pieces; ++i) {
            switch (kind) {
            case 0:
                w->onLoadingProgressUpdated(false);
                break;
            case 1:
                w->onFetchPrefsUpdated(false);
                break;
            case 2:
                w->onUploadPrefsUpdated(false);
                break;
            default:
                w->onUploadSinglePcToDsp(false);
                break;
            }
        }
        // Writing all presets and writing one preset report through the same signal, so kinds 2
        // and 3 share a spy.
        QSignalSpy* spy = kind == 0 ? &scene : kind == 1 ? &fetch : &save;
        QCOMPARE(spy->last().at(0).toInt(), expected);
        QCOMPARE(w->loadingProgress(), expected);
        if (kind == 0) {
            // The end call is what reports 100. It also clears the count, which is why the value
            // read afterwards is 0 although the signal said 100.
            w->onLoadingProgressUpdated(true);
            QCOMPARE(scene.last().at(0).toInt(), 100);
            QCOMPARE(w->loadingProgress(), 0);
            w->onLoadingProgressUpdated(false);
            QCOMPARE(scene.last().at(0).toInt(), 1); // the counter starts again: one step of 98
        }
    }

    void levelFollowsBridgeAndSubGroup_data()
    {
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QVector<int>>("outputs"); // 1-based outputs of the level writes, in order
        // The bridges number has one bit for each pair: 2 is outputs 2 and 3, 4 is outputs 4 and
        // 5, 16 would be 8 and 9. The sub mask has one bit for each output, so 0x0030 is outputs 4
        // and 5. The output that was changed is written first, its ties after it.
        QTest::newRow("alone") << 0 << 0 << 3 << QVector<int> {4};
        QTest::newRow("bridged pair 1") << 2 << 0 << 3 << QVector<int> {4, 3};
        QTest::newRow("sub 4 and 5") << 0 << 0x0030 << 4 << QVector<int> {5, 6};
        QTest::newRow("outside the sub group") << 0 << 0x0030 << 6 << QVector<int> {7};
        QTest::newRow("partner also in sub group is served once") << 4 << 0x0030 << 4 << QVector<int> {5, 6};
        QTest::newRow("pair 4 cannot be bridged") << 16 << 0 << 8 << QVector<int> {9};
    }
    void levelFollowsBridgeAndSubGroup()
    {
        QFETCH(int, bridges);
        QFETCH(int, sub);
        QFETCH(int, ch);
        QFETCH(QVector<int>, outputs);
        w->onBridgeSlot(bridges, true);
        setGroupsMirrorWord(0, uint16_t(sub));
        // Muted at level 0, so the record check shows both that the new level arrived and that the
        // top bit was left alone.
        LivePresetImage.out[ch].muteVolume = 0x8000;
        take();
        // -12.34 dB is 123.4 tenths and is stored and sent as 123.
        w->onChdBchangeForUsb(ch, -12.34);
        QCOMPARE(int(LivePresetImage.out[ch].muteVolume), 0x8000 | 123); // the mute stays
        QVector<int> got;
        for (const Sent& s : take()) {
            QCOMPARE(s.cmd, int(Cmd::Volume));
            QCOMPARE(s.u16(3), 123);
            got << s.p(2);
        }
        QCOMPARE(got, outputs);
    }

    void offLevelIsStoredAs600()
    {
        // The lowest level, 60 dB down, is stored as 600 like every other tenth-of-a-dB value and
        // needs no special code.
        w->onChdBchangeForUsb(0, -60.0);
        QCOMPARE(wordValue(LivePresetImage.out[0].muteVolume), 600);
    }

    void delayGroupShift_data()
    {
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("group");
        QTest::addColumn<QVector<int>>("delays"); // outputs 0, 1, 2 afterwards
        // Output 0 goes from 100 to 110, and the other members move by the same 10: 50 becomes 60,
        // and 995 stops at the upper limit of 1000. Bridged with output 0, output 1 takes 110
        // itself instead of 50 + 10. The group 0x0018 is outputs 3 and 4, so output 0 moves alone.
        QTest::newRow("group of three") << 0 << 0x0007 << QVector<int> {110, 60, 1000};
        QTest::newRow("0 and 1 bridged") << 1 << 0x0007 << QVector<int> {110, 110, 1000};
        QTest::newRow("no group") << 0 << 0x0018 << QVector<int> {110, 50, 995};
    }
    void delayGroupShift()
    {
        QFETCH(int, bridges);
        QFETCH(int, group);
        QFETCH(QVector<int>, delays);
        w->onBridgeSlot(bridges, true);
        // Set after the bridge call, since bridging copies the left output's values to the right
        // one and would wipe the different delays.
        LivePresetImage.out[0].phaseDelay = 100;
        LivePresetImage.out[1].phaseDelay = 50;
        LivePresetImage.out[2].phaseDelay = 0x8000 | 995;
        LivePresetImage.header.delayLinkGroups[0] = uint16_t(group);
        take();
        // The arguments are the output, its new delay and the change from the old one. The group
        // members are moved by the last, not set to the second.
        w->ondelayChangeForUsb(0, 110, 10);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(wordValue(LivePresetImage.out[i].phaseDelay), delays[i]);
        QVERIFY(wordFlag(LivePresetImage.out[2].phaseDelay)); // the phase bit stays
        for (const Sent& s : take())
            QCOMPARE(s.cmd, int(Cmd::Delay));
    }

    // A bridged pair inside the delay group moves by the change once, not once per member.
    void delayGroupMovesEachOutputOnce_data()
    {
        QTest::addColumn<int>("bridges"); // m_bridgeFlgs
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QVector<int>>("delays"); // outputs 0 to 5 afterwards
        QTest::addColumn<QVector<int>>("writes"); // 1-based outputs of the delay writes, in order
        // Bridge flag 2 joins outputs 2 and 3, and the group 0x000D is outputs 0, 2 and 3. Both
        // members of the pair go from 40 to 50; applying the change to each member and again to
        // its partner would give 60.
        QTest::newRow("pair 2/3 in the group of 0")
            << 2 << 0x000D << 0 << QVector<int> {110, 10, 50, 50, 60, 60} << QVector<int> {1, 3, 4};
        QTest::newRow("changed pair and another pair")
            << 3 << 0x000F << 0 << QVector<int> {110, 110, 50, 50, 60, 60} << QVector<int> {1, 2, 3, 4};
        // Output 3 goes from 40 to 110, a change of 70. Its partner 2 is set to 110 and served
        // next, and the pair 4 and 5 moves once from 60 to 130.
        QTest::newRow("right member changed, pair 4/5 in the group")
            << 6 << 0x003C << 3 << QVector<int> {100, 10, 110, 110, 130, 130} << QVector<int> {4, 3, 5, 6};
        // The group names output 3 but not its partner 2. The partner follows all the same, after
        // the member that brought it in, hence the order 4, 3.
        QTest::newRow("only the second member listed")
            << 2 << 0x0009 << 0 << QVector<int> {110, 10, 50, 50, 60, 60} << QVector<int> {1, 4, 3};
    }
    void delayGroupMovesEachOutputOnce()
    {
        QFETCH(int, bridges);
        QFETCH(int, group);
        QFETCH(int, ch);
        QFETCH(QVector<int>, delays);
        QFETCH(QVector<int>, writes);
        // Clears all four pairs first, so that exactly the row's pairs are bridged afterwards.
        w->onBridgeSlot(0xF, false);
        w->onBridgeSlot(bridges, true);
        const int start[6] = {100, 10, 40, 40, 60, 60};
        for (int i = 0; i < 6; ++i)
            LivePresetImage.out[i].phaseDelay = uint16_t(start[i]);
        LivePresetImage.header.delayLinkGroups[0] = uint16_t(group);
        take();
        // The change is worked out from the start value of the output under test, as the slot
        // expects both numbers to agree.
        w->ondelayChangeForUsb(ch, 110, 110 - start[ch]);
        QVector<int> got;
        for (int i = 0; i < 6; ++i)
            got << wordValue(LivePresetImage.out[i].phaseDelay);
        QCOMPARE(got, delays);
        QVector<int> sentTo;
        for (const Sent& s : take()) {
            QCOMPARE(s.cmd, int(Cmd::Delay));
            sentTo << s.p(2);
        }
        QCOMPARE(sentTo, writes);
        w->onBridgeSlot(0xF, false);
    }

    // A tie gets only the part of the level word that is sent to it: a level keeps its mute, a
    // mute keeps its level.
    void levelFanOutCopiesOnlyWhatIsSent_data()
    {
        QTest::addColumn<int>("bridges");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("mute"); // false: a level change
        QTest::addColumn<int>("tie");
        QTest::addColumn<int>("word"); // the tie's word afterwards
        QTest::newRow("sub member keeps its mute") << 0 << 0x0030 << false << 5 << (0x8000 | 123);
        QTest::newRow("sub member keeps its level") << 0 << 0x0030 << true << 5 << (0x8000 | 200);
        QTest::newRow("partner keeps its mute") << 4 << 0 << false << 5 << (0x8000 | 123);
        QTest::newRow("partner keeps its level") << 4 << 0 << true << 5 << (0x8000 | 200);
    }
    void levelFanOutCopiesOnlyWhatIsSent()
    {
        QFETCH(int, bridges);
        QFETCH(int, sub);
        QFETCH(bool, mute);
        QFETCH(int, tie);
        QFETCH(int, word);
        w->onBridgeSlot(0xF, false);
        w->onBridgeSlot(bridges, true);
        setGroupsMirrorWord(0, uint16_t(sub));
        // Output 4 and its tie start with different levels and, for a level change, different
        // mutes. Copying the whole word would therefore show: the tie would lose its mute, or take
        // 100 in place of its 200.
        LivePresetImage.out[4].muteVolume = 100;
        LivePresetImage.out[tie].muteVolume = mute ? 200 : 0x8000 | 200;
        take();
        if (mute)
            w->onMuteChangeForUsb(4, 1);
        else
            w->onChdBchangeForUsb(4, -12.34);
        QCOMPARE(int(LivePresetImage.out[tie].muteVolume), word);
        const QVector<Sent> s = take();
        // One frame for the output that was changed, then one for the tie, so a tie reached twice
        // would fail here.
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[1].cmd, int(mute ? Cmd::Mute : Cmd::Volume));
        QCOMPARE(s[1].p(2), tie + 1);
        w->onBridgeSlot(0xF, false);
    }

    void subGroupFormingCopiesTheLevelOnly()
    {
        LivePresetImage.header.subWooferValues = 0;
        LivePresetImage.out[8].muteVolume = 50;
        LivePresetImage.out[9].muteVolume = 0x8000 | 300;
        // The remaining words are zero by initialisation. The first delay word repeats the
        // record's, so that the subwoofer word is the one change and no delay-group frame is due.
        int groups[kGroupsWords] = {0x0300, int(LivePresetImage.header.delayLinkGroups[0])};
        w->onGroupsChange(groups);
        // The first member, output 8, gives its level to output 9, whose mute bit stays as it was.
        QCOMPARE(int(LivePresetImage.out[9].muteVolume), 0x8000 | 50);
        const QVector<Sent> s = take();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].cmd, int(Cmd::Subwoofer));
        QCOMPARE(s[1].cmd, int(Cmd::Volume));
    }

    void routingSendsChangedBits()
    {
        LivePresetImage.out[1].mixer_switch = 0x1;
        w->onSrcChangeForUsb(1, 0x1);
        QVERIFY(take().isEmpty());
        // The switch word has one bit for each input. Going from 0x1 to 0x8 changes bits 0 and 3,
        // so two frames leave, lowest input first; inputs and outputs are counted from 1 in them.
        w->onSrcChangeForUsb(1, 0x8);
        const QVector<Sent> s = take();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].p(1), 1); // input 1 switched off
        QCOMPARE(s[1].p(1), 4); // input 4 switched on
        QCOMPARE(s[1].p(2), 2);
    }

    void mixLevelOnlyWhenChanged()
    {
        w->onInputVolForUsb(2, 3, -12);
        // Mix levels are stored as whole dB below zero without a sign, so -12 becomes 12.
        QCOMPARE(int(LivePresetImage.out[2].mixer_volume[3]), 12);
        QCOMPARE(take().size(), 1);
        w->onInputVolForUsb(2, 3, -12);
        QVERIFY(take().isEmpty());
    }

    void outOfRangeChannelsSendNothing_data()
    {
        QTest::addColumn<int>("ch");
        // Outputs run from 0 to 9 on the Kite, but the record has room for more: another test
        // writes out[12]. Index 10 thus tests the limit of the model, not that of the array.
        QTest::newRow("10") << 10;
        QTest::newRow("-1") << -1;
        QTest::newRow("99") << 99;
    }
    void outOfRangeChannelsSendNothing()
    {
        // The values passed differ from an empty setting where they can, so that silence comes
        // from the channel check and not from an unchanged value.
        QFETCH(int, ch);
        w->onMuteChangeForUsb(ch, 1);
        w->onPhaseChangeForUsb(ch, 1);
        w->ondelayChangeForUsb(ch, 10, 10);
        w->onSrcChangeForUsb(ch, 3);
        w->onInputVolForUsb(ch, 0, -3);
        w->onChdBchangeForUsb(ch, -3);
        w->usbEqParams(ch, 0, 1, 100, 1, 3, false);
        w->onHighpassChange(ch, 0, 100, 2);
        QVERIFY(take().isEmpty());
    }

    void bridgeCopiesLeftToRight()
    {
        OutputChannelRecord& L = LivePresetImage.out[2];
        L.muteVolume = 0x8000 | 120;
        L.phaseDelay = 0x8000 | 100;
        L.mixer_switch = 0x3;
        L.highPass = PassFilterRecord {1, 80, 2};
        // The right output starts with no input routed, so taking over 0x3 changes two switch
        // bits; these account for the two Mute frames at the end of the expected list.
        LivePresetImage.out[3].mixer_switch = 0;
        w->onBridgeSlot(2, true);
        const OutputChannelRecord& R = LivePresetImage.out[3];
        QCOMPARE(int(R.muteVolume), int(L.muteVolume));
        QCOMPARE(int(R.phaseDelay), int(L.phaseDelay));
        QCOMPARE(int(R.mixer_switch), 0x3);
        QCOMPARE(int(R.highPass.freq), 80);
        // Pair 1 is outputs 2 and 3, so both of their bits are set in the word.
        QCOMPARE(int(LivePresetImage.header.bridges), 0x000C);
        QVector<int> cmds;
        for (const Sent& s : take())
            cmds << s.cmd;
        const QVector<int> expected {Cmd::Bridge, Cmd::Volume, Cmd::Mute, Cmd::Delay, Cmd::Phase, Cmd::HighPass,
            Cmd::LowPass, Cmd::Mute, Cmd::Mute};
        QCOMPARE(cmds, expected);
        w->onBridgeSlot(2, false);
        const QVector<Sent> off = take();
        // Taking the bridge off sends the new word, 0, and nothing else: no value is copied back.
        QCOMPARE(off.size(), 1);
        QCOMPARE(off[0].cmd, int(Cmd::Bridge));
        QCOMPARE(off[0].u16(3), 0);
    }

    void bridgesWord()
    {
        // Flag bit n stands for outputs 2n and 2n + 1: 0x5 is pairs 0 and 2, giving 0x0003 |
        // 0x0030. On the way back one member's bit is enough, so 0x0004 gives flag 2.
        QCOMPARE(TiedChannels::bridgesWord(0x5), uint16_t(0x0033));
        QCOMPARE(TiedChannels::bridgeFlagsFromWord(0x0004), 2);
        QCOMPARE(TiedChannels::bridgeFlagsFromWord(0x00C0), 8);
    }

    // The words that changed go out as frames of their own (values: the panel's array is gone once
    // the signal returns), and the group is levelled only when its members change.
    void subGroupAlignsLevelsAndSendsWhatChanged()
    {
        LivePresetImage.header.subWooferValues = 0;
        // The record is packed: no references into it.
        std::memset(LivePresetImage.header.delayLinkGroups, 0, sizeof LivePresetImage.header.delayLinkGroups);
        LivePresetImage.out[8].muteVolume = 50;
        int groups[kGroupsWords] = {0x0300, 0x3};
        w->onGroupsChange(groups);
        QCOMPARE(int(LivePresetImage.out[9].muteVolume), 50);
        QVector<Sent> s = take();
        // Group words go out first, then the level of output 9, which joined output 8. The frame
        // counts outputs from 1, hence 10.
        QCOMPARE(s.size(), 3);
        QCOMPARE(s[0].cmd, int(Cmd::Subwoofer));
        QCOMPARE(s[0].u16(3), 0x0300);
        QCOMPARE(s[1].cmd, int(Cmd::DelayGroups));
        QCOMPARE(s[1].u16(3), 0x3);
        QCOMPARE(s[1].u16(5), 0);
        QCOMPARE(s[2].cmd, int(Cmd::Volume));
        QCOMPARE(s[2].p(2), 10);
        // The same groups again: nothing; a member's own level stays.
        LivePresetImage.out[9].muteVolume = 70;
        w->onGroupsChange(groups);
        QVERIFY(take().isEmpty());
        QCOMPARE(int(LivePresetImage.out[9].muteVolume), 70);
        // A delay group alone: its words alone.
        groups[2] = 0x30;
        w->onGroupsChange(groups);
        s = take();
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].cmd, int(Cmd::DelayGroups));
        QCOMPARE(s[0].u16(5), 0x30);
        QCOMPARE(int(LivePresetImage.out[9].muteVolume), 70);
    }

    void eqCodesAndUnchangedBands()
    {
        // Gain codes are 150 minus ten times the gain, with the half step dropped: 3.25 gives
        // 117.5 and is stored as 117. The Q needs care: as a double, 4.31 * 100 lies just below
        // 431, so simply cutting it off would give 430.
        w->usbEqParams(0, 5, 0, 1000, 4.31, 3.25, false);
        QCOMPARE(int(LivePresetImage.out[0].eq[5].gainCode), 117);
        QCOMPARE(int(LivePresetImage.out[0].eq[5].qCode), 431);
        QCOMPARE(take().size(), 1);
        w->usbEqParams(0, 5, 0, 1000, 4.31, 3.25, false);
        QVERIFY(take().isEmpty());
        // -2.35 gives 173.5, stored as 173. The kind byte joins kind 2 with the flag in the top
        // bit: 0x82.
        w->usbEqParams(0, 5, 2, 1000, 4.31, -2.35, true);
        QCOMPARE(int(LivePresetImage.out[0].eq[5].gainCode), 173);
        QCOMPARE(int(LivePresetImage.out[0].eq[5].kindByte), 0x82);
        // Bands run from 0 to 30. This call must add nothing, so the one frame counted below is
        // that of the change before it.
        w->usbEqParams(0, 31, 0, 1000, 1, 0, false);
        QCOMPARE(take().size(), 1);
    }

    void bandEditReachesPartnerAndLinkGroup()
    {
        w->onBridgeSlot(1, true);
        LivePresetImage.header.linkGroups[0] = 0x0015; // 0, 2 and 4
        take();
        w->onEqChangeOf(0, 5, 0, 500, 2.0, 6.0, false);
        QVector<int> outs;
        for (const Sent& s : take()) {
            QCOMPARE(s.cmd, int(Cmd::Eq));
            outs << s.p(2);
        }
        // The edited output comes first, then its bridge partner 1, then outputs 2 and 4 of the
        // link group, all counted from 1. The bridge partner is reached although the link word
        // does not name it.
        QCOMPARE(outs, (QVector<int> {1, 2, 3, 5}));
    }

    void tableCopySendsOnlyDifferences()
    {
        EqBandParam table[kOutputBands];
        // The table is made from the record itself, so the conversion has to lead back to the same
        // codes; a band that came back one code off would add a third frame.
        for (int i = 0; i < kOutputBands; ++i)
            table[i] = toEqBandParam(LivePresetImage.out[1].eq[i]);
        table[3].gain = 4;
        table[20].freq = 2100;
        w->onEqAllParamForUsbAndBuf(1, table);
        const QVector<Sent> s = take();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].p(3), 3);
        QCOMPARE(s[1].p(3), 20);
    }

    void eqResetOfABridgedPair()
    {
        w->onBridgeSlot(4, true);
        // Selects index 4, the left member of the pair 4 and 5. The reset acts on the selected
        // channel and must take the partner along.
        w->onChannelChange(5);
        // Code 90 is +6 dB on the partner alone, so the 150 checked below, which is 0 dB, can come
        // from nothing but the partner's own reset.
        LivePresetImage.out[5].eq[3].gainCode = 90;
        take();
        QSignalSpy reset(w.get(), &ModelWindow::eqReset);
        // The argument 1 resets the selected channel with its ties; the waiting-panel test passes
        // 2 to reset every channel.
        w->onEqReset(1);
        const QVector<Sent> s = take();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].cmd, int(Cmd::EqReset));
        QCOMPARE(s[0].p(2), 5);
        QCOMPARE(s[1].p(2), 6);
        QCOMPARE(int(LivePresetImage.out[5].eq[3].gainCode), 150);
        QCOMPARE(reset.count(), 2);
    }

    void crossoverChangeFollowsPartnerOnlyWhenDifferent()
    {
        w->onBridgeSlot(8, true);
        // Both filters are set directly in the record and equal, so that the first change is new
        // to both outputs and sends two frames.
        LivePresetImage.out[6].highPass = PassFilterRecord {0, 100, 2};
        LivePresetImage.out[7].highPass = PassFilterRecord {0, 100, 2};
        take();
        w->onHighpassChange(6, 0, 120, 2);
        QCOMPARE(take().size(), 2);
        w->onChannelChange(7);
        // Channel 7 is output 6, which already holds 120 Hz from the step before. A drag that ends
        // on the stored value must not send.
        w->onFilterDragFreq(0, 120);
        QVERIFY(take().isEmpty());
    }

    void soloSendsAndRestores()
    {
        // Output 5 is muted by the user beforehand, which lets the test tell a mute caused by solo
        // from one that is kept in the record.
        LivePresetImage.out[5].muteVolume = 0x8000;
        QSignalSpy shown(w.get(), &ModelWindow::muteShown);
        w->onSoloChange(2, 1);
        QVERIFY(w->soloTimer()->isActive());
        QVector<Sent> s = take();
        QCOMPARE(s.size(), 10);
        for (int n = 0; n < 10; ++n)
            QCOMPARE(s[n].p(3), n == 2 ? 0 : 1);
        // The mute shown to the user follows the record and not the solo: output 5 alone appears
        // muted, although nine outputs are muted in the device.
        for (int n = 0; n < 10; ++n)
            QCOMPARE(shown.at(n).at(1).toBool(), n == 5);
        w->onSoloChange(2, 0);
        QVERIFY(!w->soloTimer()->isActive());
        s = take();
        // Ending the solo sends each output's mute from the record, so output 5 is muted again and
        // the others are opened.
        for (int n = 0; n < 10; ++n)
            QCOMPARE(s[n].p(3), n == 5 ? 1 : 0);
        QVERIFY(!wordFlag(LivePresetImage.out[2].muteVolume));
    }

    void masterOnlyWhenChanged()
    {
        LivePresetImage.header.masterLevel = 0x8000 | 120;
        // -12 dB equals the stored 120 tenths. The comparison has to leave out the mute bit, or
        // this call would send.
        w->ondBChangeForUsbTVol(-12);
        QVERIFY(take().isEmpty());
        w->ondBChangeForUsbTVol(-20);
        QCOMPARE(int(LivePresetImage.header.masterLevel), 0x8000 | 200);
        QCOMPARE(take().size(), 1);
    }

    void resetIsBoundedByTheModel()
    {
        // The counts come from the device and are larger than the model has. A loop that trusted
        // them would run past the outputs and inputs of the record.
        LivePresetImage.info.numOut = 200; // from the device
        LivePresetImage.info.numIn = 250;
        LivePresetImage.out[12].phaseDelay = 33; // beyond Kite's outputs: untouched by the loops
        LivePresetImage.header.currentSoundEffect = 2;
        LivePresetImage.info.thresholds[1] = 7;
        w->onLoadSingleSceneOnDsp(2, true);
        // Default names count from 1, so output 3 is CH4, and input 7, the last of the Kite's
        // eight, is CH8.
        QCOMPARE(QString::fromUtf8(readNameField(LivePresetImage.out[3].name, 10)), QStringLiteral("CH4"));
        QCOMPARE(QString::fromUtf8(readNameField(LivePresetImage.in[7].name, 10)), QStringLiteral("CH8"));
        QCOMPARE(int(LivePresetImage.out[0].eq[2].freq), 32);
        QCOMPARE(int(LivePresetImage.out[0].eq[2].qCode), 432);
        QCOMPARE(LivePresetImage.info.thresholds[1], 0);
        // The reset returns the settings to their defaults but leaves the number of the current
        // preset, here 2.
        QCOMPARE(int(LivePresetImage.header.currentSoundEffect), 2);
        LivePresetImage.info.numOut = 10;
        LivePresetImage.info.numIn = 8;
    }

    void refusedPresetFileChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Three ways to be refused: text that does not parse, a well-formed object for another
        // model, and well-formed JSON that is not an object.
        QTest::newRow("not JSON") << QByteArray("{ nope");
        QTest::newRow("wrong model") << QByteArray(R"({"prefs":{},"ProductModel":"Other   ","currentSoundEffect":0})");
        QTest::newRow("array") << QByteArray("[1,2]");
    }
    void refusedPresetFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preset.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // A bridge and a group are set first. On default values a partial load that cleared them
        // would go unnoticed.
        w->onBridgeSlot(1, true);
        setGroupsMirrorWord(0, 0x0300);
        take();
        QSignalSpy worker(w.get(), &ModelWindow::groupsToWorker);
        QSignalSpy links(w.get(), &ModelWindow::chnLinkFromEnv);
        // Has to be started before the load, which blocks in its message box until something
        // closes it.
        answerNextModal();
        w->onLoadSingleSceneInPc(path);
        QVERIFY(take().isEmpty());
        QCOMPARE(worker.count(), 0);
        QCOMPARE(links.count(), 0);
        QCOMPARE(w->bridgeFlags(), 1);
        QCOMPARE(groupsMirrorWord(0), uint16_t(0x0300));
    }

    // A preset file loaded under the mask of a locked start-up preset fills the panels before the
    // mask goes.
    void presetFileUnderTheMaskFillsThePanels()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("one.txt"));
        LivePresetImage.out[3].muteVolume = 95;
        LivePresetImage.header.passwordEn = 0;
        answerNextModal();
        QVERIFY(w->communicator()->saveSinglePrefToFile(path));
        // The level is cleared after saving, so the -9.5 dB found later can come only from the
        // file.
        LivePresetImage.out[3].muteVolume = 0;
        w->onSceneAskUnlock(2);
        QVERIFY(!w->tuningShown());
        QSignalSpy vol(w.get(), &ModelWindow::chnVolFromEnv);
        w->onLoadSingleSceneInPc(path);
        QVERIFY(w->tuningShown());
        QVERIFY2(!vol.isEmpty(), "the panels are filled from the loaded record");
        QCOMPARE(vol.last().at(0).value<QVector<double>>().value(3), -9.5);
        auto* mask = w->findChild<CCWindowMask*>();
        // Either no mask was ever made or it is hidden; both mean that the panels can be used.
        QVERIFY(!mask || !mask->isVisible());
        QVERIFY(w->transferRunning()); // the write of the preset to the device is under way
        w->communicator()->abandonTransfers(); // no device here: as if the link had gone
        QVERIFY(!w->transferRunning());
    }

    void passwordNeverLogged()
    {
        QStringList log;
        {
            // The capture lasts for this block, and its lines are copied out before it ends, as
            // the checks need them afterwards.
            LogCapture capture;
            w->onChangePresetPwd(2, 1, QStringLiteral("864213"));
            w->onCheckPwdValid(QStringLiteral("975310"));
            log = LogCapture::lines();
        }
        QVERIFY(!log.join('\n').contains(QStringLiteral("864213")));
        QVERIFY(!log.join('\n').contains(QStringLiteral("975310")));
        const QVector<Sent> s = take();
        // Changing the lock sends one frame. Checking a password sends none.
        QCOMPARE(s.size(), 1);
        QCOMPARE(s[0].cmd, int(Cmd::PresetLock));
    }

    void refusedFirmwareNeverEntersTheLoader()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("random.img"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an image");
        f.close();
        QSignalSpy loader(w.get(), &ModelWindow::enterBootLoader);
        // The refusal shows a message, which would hold the test up. The image must be rejected
        // before the loader signal, and its path must not be kept for a later start.
        answerNextModal();
        w->onUpdateFire(path);
        QCOMPARE(loader.count(), 0);
        QVERIFY(w->firmwareImagePath().isEmpty());
    }

    void downloadKindBySuffix()
    {
        QSignalSpy fire(w.get(), &CCFrameless::updateFire);
        answerNextModal(); // neither kind: the failed download's message
        // The last suffix decides. This name has both known endings inside it but ends in .txt, so
        // it counts as neither; the name ending in .exe.img below is taken as a firmware image.
        w->onDownloadFinished(QStringLiteral("/tmp/x.img.exe.txt"));
        QCOMPARE(fire.count(), 0);
        answerNextModal();
        w->onDownloadFinished(QStringLiteral("/tmp/name.exe.img"));
        QCOMPARE(fire.count(), 1);
        // Lets the event loop run on, so that what the second call queued is handled within this
        // test.
        QTest::qWait(50);
    }

    void copyLinksAreExactAndSingle()
    {
        CopyEnd a, b, c;
        CopyLinks links("eqAllParam(int,void*)", "onEqAllParam(int,void*)");
        // The pairs passed to reconcile are positions in this list, source first.
        links.setObjects({&a, &b, &c});
        links.reconcile({{0, 1}, {0, 2}});
        // The same set again must change nothing. A second connection would make b and c count two
        // loads for the single emit.
        links.reconcile({{0, 1}, {0, 2}});
        emit a.eqAllParam(0, nullptr);
        QCOMPARE(b.loads, 1);
        QCOMPARE(c.loads, 1);
        links.reconcile({{0, 2}}); // unbridged 0 and 1
        emit a.eqAllParam(0, nullptr);
        QCOMPARE(b.loads, 1);
        QCOMPARE(c.loads, 2);
        links.reconcile({});
        emit a.eqAllParam(0, nullptr);
        QCOMPARE(c.loads, 2);
    }

    void tiedTargets()
    {
        TiedChannels t;
        // Bits 0, 2 and 4. The targets come out with the bridge partner first, then the linked
        // outputs, and never contain the output that was asked for.
        t.linkWords[0] = 0x0015;
        t.outputs = 10;
        t.bridgePairs = 0x0F;
        t.bridgeFlags = 0x1;
        t.linkWordCount = 10;
        QCOMPARE(t.eqTargets(0), (QVector<int> {1, 2, 4}));
        QCOMPARE(t.eqTargets(1), (QVector<int> {0, 2, 4})); // through its partner's link group
        QCOMPARE(t.eqTargets(7), QVector<int> {});
        // A chain: 1 linked to 3, 3 bridged to 4, 4 linked to 5 (outputs counted from 1).
        t.linkWords = {};
        t.linkWords[0] = 0x0005;
        // Counted from 0: output 0 is linked to 2, 2 is bridged to 3, and 3 is linked to 4. Each
        // output lists the nearer ties first, so output 3 gives its partner 2, its link 4 and then
        // 0, which it reaches through 2.
        t.linkWords[1] = 0x0018;
        t.bridgeFlags = 0x2;
        QCOMPARE(t.eqTargets(0), (QVector<int> {2, 3, 4}));
        QCOMPARE(t.eqTargets(3), (QVector<int> {2, 4, 0}));
        QCOMPARE(t.eqTargets(4), (QVector<int> {3, 2, 0}));
        t.bridgeFlags = 0x10; // pair 4 is not a bridgeable pair of the Kite
        QCOMPARE(t.bridgePartner(8), -1);
    }

    void programReplacement()
    {
        QTemporaryDir dir;
        const QString app = dir.path();
        const QString running = app + QStringLiteral("/dsp-tuner");
        QFile r(running);
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("old");
        r.close();
        QDir(app).mkpath(QStringLiteral("tmp"));
        const QString download = app + QStringLiteral("/tmp/dsp-tuner-2.exe");
        QFile d(download);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("new");
        d.close();
        // The new program is first copied to a staged path beside its final one, and the old one
        // is copied to "old". placeOf gives the final path back from the staged one.
        const QString placed = ProgramReplacement::replace(download, running, app);
        QCOMPARE(placed, ProgramHandover::stagedPath(app + QStringLiteral("/dsp-tuner-2.exe")));
        QCOMPARE(ProgramHandover::placeOf(placed), app + QStringLiteral("/dsp-tuner-2.exe"));
        QVERIFY(QFile::exists(app + QStringLiteral("/old/dsp-tuner")));
        // The running program keeps its name until the new one has shown that it runs.
        QVERIFY(QFile::exists(running));
        QVERIFY(!QFile::exists(app + QStringLiteral("/dsp-tuner-2.exe")));

        // A download that cannot be copied leaves the running program where it is.
        QFile r2(running);
        QVERIFY(r2.open(QIODevice::WriteOnly));
        r2.close();
        // The failure is reported as an empty path, and no staged file may remain that a later
        // start could take for a finished one.
        QVERIFY(ProgramReplacement::replace(app + QStringLiteral("/tmp/missing.exe"), running, app).isEmpty());
        QVERIFY(QFile::exists(running));
        QVERIFY(!QFile::exists(ProgramHandover::stagedPath(app + QStringLiteral("/missing.exe"))));
    }

    // Where no suffix marks a program, the new one is bound for the running program's name (the name
    // that starts it), executable, and waits beside it; "old" holds the running file either way.
    void programTakesItsPlace_data()
    {
        QTest::addColumn<int>("naming");
        QTest::addColumn<QString>("placedName");
        QTest::newRow("downloaded name") << int(ProgramReplacement::Naming::Downloaded) << "dsp-tuner-V1.3.0.exe";
        QTest::newRow("running name") << int(ProgramReplacement::Naming::Running) << "dsp-tuner";
    }
    void programTakesItsPlace()
    {
        QFETCH(int, naming);
        QFETCH(QString, placedName);
        QTemporaryDir dir;
        const QString app = dir.path();
        const QString running = app + QStringLiteral("/dsp-tuner");
        QFile r(running);
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write("old");
        r.close();
        QVERIFY(r.setPermissions(r.permissions() | QFileDevice::ExeOwner));
        QDir(app).mkpath(QStringLiteral("tmp"));
        const QString download = app + QStringLiteral("/tmp/dsp-tuner-V1.3.0.exe");
        QFile d(download);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("new");
        d.close();
        // The download has no execute permission, as files from the network usually arrive. The
        // check further down needs replace() to add it.
        QVERIFY(d.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString placed = ProgramReplacement::replace(download, running, app, ProgramReplacement::Naming(naming));
        QCOMPARE(placed, ProgramHandover::stagedPath(app + QLatin1Char('/') + placedName));
        QCOMPARE(ProgramHandover::placeOf(placed), app + QLatin1Char('/') + placedName);
        QFile p(placed);
        QVERIFY(p.open(QIODevice::ReadOnly));
        QCOMPARE(p.readAll(), QByteArray("new"));
        QVERIFY(QFileInfo(placed).isExecutable());
        QFile parked(app + QStringLiteral("/old/dsp-tuner"));
        QVERIFY(parked.open(QIODevice::ReadOnly));
        QCOMPARE(parked.readAll(), QByteArray("old"));
        // Closed before putBack moves the file, since Windows does not rename or delete a file
        // that is open in the usual way.
        parked.close();
        QFile still(running);
        QVERIFY(still.open(QIODevice::ReadOnly));
        QCOMPARE(still.readAll(), QByteArray("old"));
        still.close();

        // The new program does not start: it goes, and the running program is where it was.
        QCOMPARE(ProgramReplacement::putBack(placed, running, app), running);
        QVERIFY(!QFile::exists(placed));
        QFile back(running);
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.readAll(), QByteArray("old"));
        QVERIFY(QFileInfo(running).isExecutable());
        QVERIFY(!QFile::exists(app + QStringLiteral("/old/dsp-tuner")));
        // Nothing left to undo: the running program stays, and the answer says where it is.
        QCOMPARE(ProgramReplacement::putBack(placed, running, app), running);
        QVERIFY(QFile::exists(running));
    }
    void platformNamesTheProgram()
    {
#ifdef Q_OS_WIN
        QCOMPARE(int(ProgramReplacement::platformNaming()), int(ProgramReplacement::Naming::Downloaded));
#else
        QCOMPARE(int(ProgramReplacement::platformNaming()), int(ProgramReplacement::Naming::Running));
#endif
    }

    void copyPathsFollowTheTies()
    {
        using Pairs = QSet<QPair<int, int>>;
        w->onBridgeSlot(1, true);
        // A pair is source and target, and the source is the selected channel, here output 0. Sets
        // are compared, so order does not matter, and a doubled connection would not show here;
        // copyLinksAreExactAndSingle covers that.
        QCOMPARE(w->eqCopyLinks().pairs(), (Pairs {{0, 1}}));
        QCOMPARE(w->filterCopyLinks().pairs(), (Pairs {{0, 1}}));
        QVector<quint16> words(10, 0);
        words[0] = 0x0005;
        w->onLinkGroupChangeByUI(2, words);
        // The link change keeps the bridge partner's path.
        QCOMPARE(w->eqCopyLinks().pairs(), (Pairs {{0, 1}, {0, 2}}));
        w->onLinkGroupChangeByUI(2, words);
        QCOMPARE(w->eqCopyLinks().pairs().size(), 2);
        w->onBridgeSlot(1, false);
        // Unbridging leaves no path to the former partner.
        QCOMPARE(w->eqCopyLinks().pairs(), (Pairs {{0, 2}}));
        // Output 3 has no bridge or link, so the paths of the channel that was left must go and
        // none may take their place.
        w->onChannelChange(4);
        QCOMPARE(w->eqCopyLinks().pairs(), Pairs {});
        // A reload builds them from the record's ties.
        LivePresetImage.header.bridges = 0x000C;
        LivePresetImage.header.linkGroups[0] = 0;
        // Bits 2 and 4, along with the bridge word 0x000C for outputs 2 and 3. Output 2 is
        // selected, so it gets one path from each kind of tie.
        LivePresetImage.header.linkGroups[2] = 0x0014;
        w->onChannelChange(3);
        w->onInitUsbReady();
        QCOMPARE(w->eqCopyLinks().pairs(), (Pairs {{2, 3}, {2, 4}}));
        QCOMPARE(w->filterCopyLinks().pairs(), (Pairs {{2, 3}, {2, 4}}));
    }

    void reloadNeverOverwritesAPartner()
    {
        // Leaves a live copy path from output 0 to output 1. The reload must drop it before it
        // fills the panels; otherwise loading output 0's 300 Hz would be copied over output 1's 40
        // Hz.
        w->onBridgeSlot(1, true); // bridged in the preset being left
        LivePresetImage.header.bridges = 0;
        LivePresetImage.out[0].highPass = PassFilterRecord {1, 300, 4};
        LivePresetImage.out[1].highPass = PassFilterRecord {0, 40, 1};
        LivePresetImage.out[0].eq[4].gainCode = 100;
        take();
        w->onInitUsbReady();
        QCOMPARE(int(LivePresetImage.out[1].highPass.freq), 40);
        // Output 1 keeps its own gain code 150 although band 4 of output 0 was loaded with 100.
        QCOMPARE(int(LivePresetImage.out[1].eq[4].gainCode), 150);
        QVERIFY(take().isEmpty());
        QCOMPARE(w->bridgeFlags(), 0);
    }

    void eventFilterConsumesMouseOnPanels()
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QEvent show(QEvent::Show);
        // A mouse press on a panel is swallowed, other events such as Show pass through, and a
        // null object is answered with false instead of being dereferenced.
        QVERIFY(w->eventFilter(w->miscPanel(), &press));
        QVERIFY(!w->eventFilter(w->miscPanel(), &show));
        QVERIFY(!w->eventFilter(nullptr, &press));
    }
};

// Creates the QApplication that widgets need and runs the private slots in the order they are
// declared, which panelsWaitUntilTheirChannelIsShown relies on.
QTEST_MAIN(TestKiteWindow)
#include "tst_kitewindow.moc"
