// The worker's queue under a flood of edits, as a drag on linked outputs makes them: the unit ends
// at the values set last, writes to one output keep their order, and nothing is dropped, a full
// queue included.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/RequestFrames.h"
#include "device/TxRing.h"
#include "tests/support/LeftOutSteps.h"
#include "tests/support/RowWatchdog.h"

#include <QtTest>
#include <rapidcheck.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

namespace {

constexpr int kOutputs = 10; // Kite's
constexpr int kDragBand = 4;

EqBandRecord bandWithGain(int gainCode)
{
    EqBandRecord r {};
    r.kindByte = 0;
    r.freq = 1000;
    r.qCode = 141;
    r.gainCode = int16_t(gainCode);
    return r;
}

// One edit of the drag as the window makes it: the record first, then the frame.
void dragStep(DSPCommunicator& comm, int ch, int gainCode, int level)
{
    LivePresetImage.out[ch].eq[kDragBand] = bandWithGain(gainCode);
    comm.dsp_send_out_eq_para(ch, kDragBand);
    LivePresetImage.out[ch].muteVolume = uint16_t((LivePresetImage.out[ch].muteVolume & 0x8000) | level);
    comm.dsp_send_volume_para(0, ch + 1);
}

// Queues the frames in one go on the worker's thread, so that all of them wait together.
void queueTogether(UsbWorkerHost& host, const QList<QByteArray>& frames)
{
    host.run([&frames](UsbThread& w) {
        for (const QByteArray& f : frames) {
            auto* buffer = new unsigned char[64]();
            std::memcpy(buffer, f.constData(), size_t(f.size()));
            w.onInputMatric(buffer);
        }
    });
}

bool sameBand(const EqBandRecord& a, const EqBandRecord& b)
{
    return a.kindByte == b.kindByte && a.freq == b.freq && a.qCode == b.qCode && a.gainCode == b.gainCode;
}

// What the unit holds of the outputs that the sequences below write.
QString outputsDiffer(const PresetImage& a, const PresetImage& b)
{
    for (int o = 0; o < kOutputs; ++o) {
        if ((a.out[o].muteVolume & 0x7FFF) != (b.out[o].muteVolume & 0x7FFF))
            return QStringLiteral("level of output %1: %2 against %3")
                .arg(o + 1)
                .arg(a.out[o].muteVolume & 0x7FFF)
                .arg(b.out[o].muteVolume & 0x7FFF);
        for (int k = 0; k < kOutputBands; ++k) {
            if (!sameBand(a.out[o].eq[k], b.out[o].eq[k]))
                return QStringLiteral("band %1 of output %2: gain code %3 against %4")
                    .arg(k + 1)
                    .arg(o + 1)
                    .arg(a.out[o].eq[k].gainCode)
                    .arg(b.out[o].eq[k].gainCode);
        }
    }
    return {};
}

// The mute bits the sequences below write.
QString mutesDiffer(const PresetImage& a, const PresetImage& b)
{
    for (int o = 0; o < kOutputs; ++o) {
        if ((a.out[o].muteVolume & 0x8000) != (b.out[o].muteVolume & 0x8000))
            return QStringLiteral("mute of output %1").arg(o + 1);
    }
    return {};
}

// A step of a generated sequence: a drag of a band over some outputs, level moves or a mute of
// some outputs, a reset of an output's EQ, a read, poll steps of the worker while nothing is
// asked, or the queue drained and filled to its last slot by reads and a drag.
struct QueueStep
{
    enum Kind { Drag, Level, Mute, Reset, Read, Run, Fill } kind = Run;
    int outs = 1; // bit o - 1 for output o
    int band = 0;
    int moves = 1;
    int start = 0; // gain code or level of the first move; each move adds one (a mute: on when odd)
    int n = 0; // the reset's output, the read's index, the poll steps, or the slots a fill leaves
};

// Each range whole from the first case on: RapidCheck's size narrows inRange in the early cases.
rc::Gen<int> whole(int from, int to)
{
    return rc::gen::resize(100, rc::gen::inRange(from, to));
}

rc::Gen<QueueStep> queueStep()
{
    using namespace rc;
    const auto moving = [](QueueStep::Kind kind, int moves, int starts) {
        return gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(kind)),
            gen::set(&QueueStep::outs, whole(1, 1 << kOutputs)), gen::set(&QueueStep::band, whole(0, kOutputBands)),
            gen::set(&QueueStep::moves, whole(1, moves)), gen::set(&QueueStep::start, whole(0, starts)));
    };
    const auto numbered = [](QueueStep::Kind kind, int from, int to) {
        return gen::build<QueueStep>(
            gen::set(&QueueStep::kind, gen::just(kind)), gen::set(&QueueStep::n, whole(from, to)));
    };
    return gen::oneOf(moving(QueueStep::Drag, 300, 200), moving(QueueStep::Level, 40, 560),
        moving(QueueStep::Mute, 2, 2), numbered(QueueStep::Reset, 1, kOutputs + 1), numbered(QueueStep::Read, 1, 7),
        numbered(QueueStep::Run, 1, 30),
        gen::build<QueueStep>(gen::set(&QueueStep::kind, gen::just(QueueStep::Fill)),
            gen::set(&QueueStep::outs, whole(1, 1 << kOutputs)), gen::set(&QueueStep::band, whole(0, kOutputBands)),
            gen::set(&QueueStep::moves, whole(2, 20)), gen::set(&QueueStep::start, whole(0, 200)),
            gen::set(&QueueStep::n, whole(0, 2))));
}

void showValue(const QueueStep& s, std::ostream& os)
{
    static const char* const names[] = {"drag", "level", "mute", "reset", "read", "run", "fill"};
    os << names[s.kind];
    if (s.kind == QueueStep::Drag || s.kind == QueueStep::Level || s.kind == QueueStep::Mute
        || s.kind == QueueStep::Fill) {
        if (s.kind == QueueStep::Fill)
            os << " leaving " << s.n << ", then";
        if (s.kind != QueueStep::Level && s.kind != QueueStep::Mute)
            os << " band " << s.band;
        os << " x" << s.moves << " from " << s.start << " on";
        for (int o = 1; o <= kOutputs; ++o) {
            if (s.outs & (1 << (o - 1)))
                os << ' ' << o;
        }
    } else {
        os << ' ' << s.n;
    }
}

} // namespace

class TestQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed number of sequences, so that the entry's time stays the same.
        if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
            qputenv("RC_PARAMS", "max_success=40");
    }

    // A burst far larger than the queue, every output linked: the unit ends at the last values,
    // nothing is dropped, and the installer is told nothing.
    void aFloodOfEditsEndsAtTheLastValues()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        const int moves = TxRing::kCapacity / kOutputs;
        for (int m = 0; m < moves; ++m) {
            for (int ch = 0; ch < kOutputs; ++ch)
                dragStep(rig.comm, ch, 30 + (m * 7 + ch) % 240, (m * 13 + ch) % 500);
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 60000);
        QCOMPARE(rig.dropped, 0);
        QCOMPARE(rig.words, QStringList {});
        const QString differ = outputsDiffer(rig.unit().state().live, LivePresetImage);
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // Each output's band and level went out a few times, not once a move.
        QVERIFY(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10")) < moves);
    }

    // A per-output EQ bypass rewrites every band's bypass bit of that output: a later bypass does
    // not take an earlier one's place ahead of a band written between them.
    void aBypassKeepsItsPlaceAmongTheBands()
    {
        Rig rig;
        QVERIFY(rig.openAndRead());
        EqBandRecord bypassed = bandWithGain(200);
        bypassed.kindByte |= 0x80; // as the record holds a band while its output is bypassed
        const QList<QByteArray> frames {channelValueRequest(Cmd::EqBypass, 0, 0, 1, 0).toByteArray(),
            eqBandRequest(0, 1, 2, bypassed).toByteArray(),
            channelValueRequest(Cmd::EqBypass, 0, 0, 1, 1).toByteArray()};
        queueTogether(rig.host, frames);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 20000);
        const EqBandRecord held = rig.unit().state().live.out[0].eq[2];
        QCOMPARE(int(held.gainCode), 200);
        QVERIFY(!held.bypass());
        QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 07 00 02 A0 00 00 01")), 2);
        QCOMPARE(rig.dropped, 0);
    }

    // Writes to one output keep their order: a band written before a reset of that output's EQ
    // is not moved behind it, and one written after the reset is not moved before it.
    void aResetKeepsItsPlaceAmongTheBands_data()
    {
        QTest::addColumn<bool>("bandAfterReset");
        QTest::newRow("band, reset: the reset wins") << false;
        QTest::newRow("band, reset, band: the last band wins") << true;
    }
    void aResetKeepsItsPlaceAmongTheBands()
    {
        QFETCH(bool, bandAfterReset);
        Rig rig;
        QVERIFY(rig.openAndRead());
        const EqBandRecord flat = rig.unit().state().live.out[0].eq[2];
        const auto band = [](int gainCode) { return eqBandRequest(0, 1, 2, bandWithGain(gainCode)).toByteArray(); };
        const QList<QByteArray> frames = bandAfterReset
            ? QList<QByteArray> {band(200), channelValueRequest(Cmd::EqReset, 0, 0, 1, 0).toByteArray(), band(250)}
            : QList<QByteArray> {band(200), band(220), channelValueRequest(Cmd::EqReset, 0, 0, 1, 0).toByteArray()};
        queueTogether(rig.host, frames);
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), 20000);
        const EqBandRecord held = rig.unit().state().live.out[0].eq[2];
        if (bandAfterReset) {
            QCOMPARE(int(held.gainCode), 250);
            // Both bands went out: the later one could not take the earlier one's place.
            QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10 00 00 01 02")), 2);
        } else {
            QVERIFY(sameBand(held, flat));
            QCOMPARE(rig.timesHeard(QStringLiteral("A5 5A 0D 00 02 10 00 00 01 02")), 1);
        }
        QCOMPARE(rig.dropped, 0);
    }

    // Generated sequences of drags, level moves, mutes, resets, reads, pauses and queues filled to
    // their last slot, queued on the worker while it runs, over every output and band: the unit
    // ends holding what the same frames sent one by one make of it, and nothing is dropped.
    void generatedEditsEndAsSentOneByOne()
    {
        // Well within QtTest's limit for the function, the shrinking stops and the case is printed.
        ShrinkDeadline deadline(150000);
        const bool ok = rc::check([&deadline] {
            ShrinkDeadline::Case running(deadline);
            if (!running.worthIt())
                return;
            const auto steps = *GeneratedSteps::leavingOut(size_t(*whole(1, 25)), queueStep());
            std::ostringstream named;
            named << "[";
            for (const QueueStep& s : steps) {
                named << (&s == &steps.front() ? "" : ", ");
                showValue(s, named);
            }
            running.describe(named.str() + "]");
            // The worker alone, as the sequence drives it step by step.
            struct
            {
                InstalledUnit installed {QStringLiteral("Kite")};
                UsbWorkerHost host;
                QObject context;
                std::atomic<int> dropped {0};
                bool idle()
                {
                    return host.run([](UsbThread& w) { return UsbThreadProbe::idle(w); });
                }
                VirtualAmplifier& unit() { return *installed.unit; }
            } rig;
            QObject::connect(
                rig.host.worker(), &UsbThread::readData, &rig.context, [](uint8_t* t) { delete[] t; },
                Qt::DirectConnection);
            QObject::connect(
                rig.host.worker(), &UsbThread::requestDropped, &rig.context, [&rig](QByteArray) { ++rig.dropped; },
                Qt::DirectConnection);
            rig.host.open();
            rig.host.step(UsbThread::kStepsPerCycle); // the first read is done
            const auto reference = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
            const auto referenceLink = reference->newTransport();
            referenceLink->open(kDeviceVendorId, kDeviceProductId);
            // A step's frames are handed to the worker in one go, as a drag's edits come faster
            // than it sends them; the reference unit hears each of them in turn.
            const auto queue = [&rig, &referenceLink](const QList<QByteArray>& frames) {
                for (const QByteArray& f : frames) {
                    uint8_t report[kHidReportSize] = {};
                    std::memcpy(report + 1, f.constData(), size_t(f.size()));
                    referenceLink->write(report, kHidReportSize);
                    uint8_t answer[kFrameSize];
                    while (referenceLink->read(answer, kFrameSize) > 0) { }
                }
                queueTogether(rig.host, frames);
            };
            const auto drag = [](const QueueStep& s, QList<QByteArray>& frames) {
                for (int m = 0; m < s.moves; ++m) {
                    for (int out = 1; out <= kOutputs; ++out) {
                        if (s.outs & (1 << (out - 1)))
                            frames
                                << eqBandRequest(0, out, s.band, bandWithGain(30 + (s.start + m) % 240)).toByteArray();
                    }
                }
            };
            for (const QueueStep& s : steps) {
                QList<QByteArray> frames;
                switch (s.kind) {
                case QueueStep::Drag:
                    drag(s, frames);
                    break;
                case QueueStep::Level:
                case QueueStep::Mute:
                    for (int m = 0; m < s.moves; ++m) {
                        for (int out = 1; out <= kOutputs; ++out) {
                            if (!(s.outs & (1 << (out - 1))))
                                continue;
                            const int value = s.kind == QueueStep::Level ? (s.start + m) % 601 : (s.start + m) % 2;
                            frames << channelValueRequest(
                                s.kind == QueueStep::Level ? Cmd::Volume : Cmd::Mute, 1, 0, out, value)
                                          .toByteArray();
                        }
                    }
                    break;
                case QueueStep::Fill: {
                    // Drained, then reads (never merged) and the drag's first move fill every slot
                    // but n; the drag's later moves find the queue full and take their places.
                    for (int guard = 0; guard < 400 && !rig.idle(); ++guard)
                        rig.host.step(50);
                    RC_ASSERT(rig.idle());
                    const int targets = __builtin_popcount(unsigned(s.outs));
                    for (int k = 0; k < TxRing::kCapacity - targets - s.n; ++k)
                        frames << presetNameReadRequest(1 + k % 6).toByteArray();
                    drag(s, frames);
                    break;
                }
                case QueueStep::Reset:
                    frames << channelValueRequest(Cmd::EqReset, 0, 0, s.n, 0).toByteArray();
                    break;
                case QueueStep::Read:
                    frames << presetNameReadRequest(s.n).toByteArray();
                    break;
                case QueueStep::Run:
                    rig.host.step(s.n);
                    break;
                }
                queue(frames);
                RC_ASSERT(rig.dropped.load() == 0);
                // A full queue drops the next new write, as it must: drained before the next step.
                for (int guard = 0; s.kind == QueueStep::Fill && guard < 400 && !rig.idle(); ++guard)
                    rig.host.step(50);
            }
            for (int guard = 0; guard < 400 && !rig.idle(); ++guard)
                rig.host.step(50);
            RC_ASSERT(rig.idle());
            RC_ASSERT(rig.dropped.load() == 0);
            const QString differ = outputsDiffer(rig.unit().state().live, reference->state().live)
                + mutesDiffer(rig.unit().state().live, reference->state().live);
            RC_ASSERT(differ.toStdString() == std::string());
        });
        if (!ok)
            std::fprintf(stderr, "the shortest failing sequence found: %s\n", deadline.shortestFailing().c_str());
        QVERIFY(ok);
    }
};

DSP_TEST(TestQueue);

#include "tst_queue.moc"
