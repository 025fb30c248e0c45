// The high-level input panel and its strips, against the virtual amplifier behind a USB worker on
// a thread of its own, as a model window wires them.
#include "EqTestMain.h"
#include "MessageCatcher.h"
#include "UnusableEqFiles.h"
#include "controls/CCChnBtn.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "device/UsbWorkerHost.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/HighInputPanel.h"
#include "eq/IbisInputChn.h"
#include "shell/CCMessageBox.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

namespace {
// Joins a virtual amplifier, the worker that talks to it and the communicator that issues the
// requests. A test opens the host, installs a panel and then calls runUntil, which moves the
// requests on to the unit. Declare it before the panel, so that the panel and its connections are
// gone before the communicator they point to.
struct Link
{
    Link()
        : unit(std::make_shared<VirtualAmplifier>(QStringLiteral("Kite")))
        , host(unit->newTransport())
        , dsp(10, 8)
    {
        // Requests issued by the communicator travel to the worker through this connection;
        // without it no change of a panel would reach the unit.
        QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, host.worker(), &UsbThread::onInputMatric);
        // A report arrives as an array from new[] that the receiver has to free. No test reads the
        // answers, so they are released here.
        QObject::connect(host.worker(), &UsbThread::readData, &dsp, [](uint8_t* report) { delete[] report; });
        // writes() works from this trace, so it must be switched on before the first request.
        unit->setKeepTrace(true);
    }
    // Steps the worker until done() holds; false when it never did.
    bool runUntil(const std::function<bool()>& done, int maxSteps = 3000)
    {
        // Events are processed after each step so that signals queued between threads are
        // delivered before done() looks. The step count bounds the wait: a condition that never
        // holds gives false and not a hang. The check follows the step, so even a condition that
        // already holds costs one step.
        for (int i = 0; i < maxSteps; ++i) {
            host.step(1);
            QCoreApplication::processEvents();
            if (done())
                return true;
        }
        return false;
    }
    // The commands of the write requests the unit received, in order.
    QList<int> writes() const
    {
        // A trace line has a two-character direction mark followed by hex bytes separated by
        // blanks. Lines marked "> " whose fifth byte is 02 count as writes, and the sixth byte is
        // the command: 1f there adds 31 to the list. The size test keeps shorter lines from being
        // indexed past their end.
        QList<int> commands;
        for (const QString& line : unit->traceLines()) {
            const QStringList b = line.mid(2).split(' ');
            if (line.startsWith("> ") && b.size() > 5 && b[4] == "02")
                commands << b[5].toInt(nullptr, 16);
        }
        return commands;
    }
    // Reads what the unit holds, not LivePresetImage. The result is a copy, so a record taken
    // before an action can be compared with a later one.
    InputChannelRecord input(int ch) const { return unit->state().live.in[ch]; }
    // Stores each change the panel reports in the live record and sends it, as a model window does.
    void install(HighInputPanel& p)
    {
        // The lambdas keep copies of these two pointers and refer to the panel, which is also the
        // sender, so the connections end with it. The requests for level, mute, phase, delay and
        // bands are given channel and band numbers but no values, which is why the record is
        // stored before each of them.
        DSPCommunicator* d = &dsp;
        InputChannelRecord* in = LivePresetImage.in;
        QObject::connect(&p, &HighInputPanel::inputLevelChanged, [&p, d, in](int ch) {
            in[ch].muteVolume = p.input(ch).muteVolume;
            d->dsp_send_volume_para(ch + 1, 0);
        });
        QObject::connect(&p, &HighInputPanel::inputMuteChanged, [&p, d, in](int ch) {
            in[ch].muteVolume = p.input(ch).muteVolume;
            d->dsp_send_mute_para(ch + 1, 0);
        });
        // Phase, delay and band requests take the input counted from 0, whereas level, mute, name
        // and reset requests count from 1. Mixing the two would address the neighbouring input.
        QObject::connect(&p, &HighInputPanel::inputPhaseChanged, [&p, d, in](int ch) {
            in[ch].phaseDelay = p.input(ch).phaseDelay;
            d->dsp_send_in_phase_para(ch);
        });
        QObject::connect(&p, &HighInputPanel::inputDelayChanged, [&p, d, in](int ch) {
            in[ch].phaseDelay = p.input(ch).phaseDelay;
            d->dsp_send_in_delay_para(ch);
        });
        // Nothing is stored here: the name goes to the send call, and namesAndKeys finds it in the
        // live record right afterwards.
        QObject::connect(&p, &HighInputPanel::inputNameChanged,
            [d](int ch, QByteArray name) { d->dsp_send_chn_name_para(name.constData(), ch + 1, 0); });
        QObject::connect(&p, &HighInputPanel::inputBandChanged, [&p, d, in](int ch, int i) {
            in[ch].eq[i] = p.input(ch).eq[i];
            d->dsp_send_in_eq_para(ch, i);
        });
        // A negative channel stands for all inputs. With 8 strips, -1 copies the bands of inputs 0
        // to 7 and sends one request with 0xFF; channel 1 copies only its own bands and sends 2.
        QObject::connect(&p, &HighInputPanel::inputBandsReset, [&p, d, in](int ch) {
            const int last = ch < 0 ? int(p.strips().size()) - 1 : ch;
            for (int c = ch < 0 ? 0 : ch; c <= last; ++c)
                std::memcpy(in[c].eq, p.input(c).eq, sizeof in[c].eq);
            d->dsp_send_eq_reset_para(ch < 0 ? 0xFF : ch + 1, 0);
        });
        QObject::connect(&p, &HighInputPanel::shownInputsChanged, [d](int mask) {
            LivePresetImage.header.inChDisplaySet = uint16_t(mask);
            d->dsp_send_in_actived_chn_para(mask);
        });
        // Only the bypass bit of the header changes and its other flags stay. The request
        // addresses all inputs through 0xFF and carries 1 while they are bypassed.
        QObject::connect(&p, &HighInputPanel::inputEqBypassed, [d](bool bypassed) {
            PresetHeader& h = LivePresetImage.header;
            h.flags = uint8_t(bypassed ? h.flags | HeaderInEqBypassAll : h.flags & ~HeaderInEqBypassAll);
            d->dsp_send_eq_bypass_para(0xFF, 0, bypassed ? 1 : 0);
        });
    }

    // Members are built in the order they are declared, and host takes its transport from unit, so
    // unit must stay first. It is also the last to be destroyed.
    std::shared_ptr<VirtualAmplifier> unit;
    UsbWorkerHost host;
    DSPCommunicator dsp;
};

// Returns by value because callers pass the temporary record from link.input(), which is gone at
// the end of the statement.
EqBandRecord band(const InputChannelRecord& r, int i)
{
    return r.eq[i];
}
} // namespace

// Some tests use a panel or a strip alone and watch its signals; others connect a panel through
// Link and follow a change to the unit's own record. User actions are often played by emitting the
// signal of a child widget, which reaches the panel's handlers but leaves the widget's own state
// as it was.
class TestInputPanel : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this before each test function and each data row. The model flags and the live
    // record are globals, so without the reset a row would start with what the previous one
    // stored.
    void init()
    {
        ModelFlags = ModelKite;
        std::memset(&LivePresetImage, 0, sizeof LivePresetImage);
    }

    void geometry_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<QList<int>>("firstXs");
        QTest::addColumn<int>("containerWidth");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<int>("height");
        // Four strips stand 243 apart and the last one, 80 wide at x 739, ends at 819, inside the
        // 830 of the panel.
        QTest::newRow("4 inputs") << 4 << QList<int> {10, 253, 496, 739} << 830 << false << 672;
        // Twelve strips stand 90 apart from x 10 and need 10 + 12 * 90 = 1090, more than the
        // panel's width of 830, so the strips have to scroll.
        QTest::newRow("12 inputs") << 12 << QList<int> {10, 100, 190, 280} << 1090 << true << 25 * 12 + 447;
    }
    void geometry()
    {
        QFETCH(int, inputs);
        QFETCH(QList<int>, firstXs);
        QFETCH(int, containerWidth);
        QFETCH(bool, scrollBar);
        QFETCH(int, height);
        HighInputPanel panel(inputs);
        QCOMPARE(panel.strips().size(), inputs);
        for (int i = 0; i < firstXs.size(); ++i)
            QCOMPARE(panel.strips()[i]->x(), firstXs[i]);
        QCOMPARE(panel.strips()[0]->size(), QSize(80, 168));
        QCOMPARE(panel.stripContainer()->width(), containerWidth);
        QCOMPARE(
            panel.stripArea()->horizontalScrollBarPolicy(), scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        QCOMPARE(panel.size(), QSize(830, height));
        QCOMPARE(panel.curveEditor()->channelButtons().size(), inputs);
        QCOMPARE(panel.bandTables().size(), 1); // the others 100 ms later
        // Keeps the event loop running until the remaining tables have been added by the timer; a
        // plain comparison at this point would still see one.
        QTRY_COMPARE(panel.bandTables().size(), inputs);
    }

    void namesFitTheirField_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("short") << QByteArray("Mic") << QByteArray("Mic");
        QTest::newRow("exactly 10") << QByteArray("0123456789") << QByteArray("0123456789");
        // The limit counts bytes, not characters: ASCII text keeps 10 letters.
        QTest::newRow("ascii cut") << QByteArray("0123456789AB") << QByteArray("0123456789");
        // Three-byte characters: three of them (9 bytes) fit, a fourth would be cut in two.
        QTest::newRow("utf-8 boundary") << QString::fromUtf8("左前高音").toUtf8()
                                        << QString::fromUtf8("左前高").toUtf8();
        // One byte for the A and nine for three characters fill the field exactly; the fourth
        // would need 13 bytes.
        QTest::newRow("mixed") << QString::fromUtf8("A左前高音").toUtf8() << QString::fromUtf8("A左前高").toUtf8();
    }
    void namesFitTheirField()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, kept);
        QCOMPARE(HighInputPanel::fitName(name), kept);
        // A field without a terminating zero is read within the field only.
        char field[HighInputPanel::kNameBytes + 6];
        // The bytes behind the field are filled with Z and no zero, so reading past the tenth byte
        // would show up as extra letters.
        std::memset(field, 'Z', sizeof field);
        std::memcpy(field, "0123456789", 10);
        QCOMPARE(HighInputPanel::nameFromField(field), QString("0123456789"));
        // The text has 12 bytes. The first 10 hold three whole characters and one byte of the
        // fourth, and that stray byte must be left out of the name.
        const QByteArray cutInTwo = QString::fromUtf8("高音高音").toUtf8().left(10); // ends inside a character
        std::memcpy(field, cutInTwo.constData(), 10);
        QCOMPARE(HighInputPanel::nameFromField(field), QString::fromUtf8("高音高"));
    }

    void outOfRangeChannelsChangeNothing()
    {
        HighInputPanel panel(8);
        // Input 7 is the last of 8, next to the first invalid index. Its whole record is copied
        // before the calls so that any changed byte can be found.
        const InputChannelRecord before = panel.input(7);
        const EqBandRecord band0 = panel.input(0).eq[0];
        QSignalSpy level(&panel, &HighInputPanel::inputLevelChanged);
        QSignalSpy mute(&panel, &HighInputPanel::inputMuteChanged);
        QSignalSpy phase(&panel, &HighInputPanel::inputPhaseChanged);
        QSignalSpy bandSpy(&panel, &HighInputPanel::inputBandChanged);
        panel.onChdBchangeForUsb(8, -30.0);
        panel.onChMutechangeForUsb(8, 1);
        panel.onPhaseChangeForUsb(-1, 1);
        panel.usbEqParams(8, 0, 1, 100, 1.0, 3.0, false);
        // Here the input is valid and the band is not: the bands of an input end at index 9.
        panel.usbEqParams(0, 10, 2.0);
        QVERIFY(std::memcmp(&before, &panel.input(7), sizeof before) == 0);
        const EqBandRecord b0 = panel.input(0).eq[0];
        QCOMPARE(int(b0.qCode), int(band0.qCode));
        // Counts are never negative, so a sum of 0 means that none of the four signals was sent.
        QCOMPARE(level.count() + mute.count() + phase.count() + bandSpy.count(), 0);
    }

    // The panel shows the records it is handed, whether before or after it loaded (a reload while
    // it is open), without reporting any of it as a change.
    void loadShowsRecord_data()
    {
        QTest::addColumn<bool>("handedAfterLoad");
        QTest::newRow("handed when built") << false;
        QTest::newRow("handed while open") << true;
    }
    void loadShowsRecord()
    {
        QFETCH(bool, handedAfterLoad);
        InputChannelRecord in[8] = {};
        // The top bit is the mute and the rest the attenuation in tenths of a dB, so 200 is shown
        // as -20.0dB. The next field is built alike, with the phase in the top bit and the delay
        // in samples below it.
        in[2].muteVolume = 0x8000 | 200;
        in[2].phaseDelay = 0x8000 | 96;
        in[2].eq[3] = toEqBandRecord({HighShelf, 4000, 1.2, 6.0, true});
        // Seven letters and the terminating zero.
        std::memcpy(in[2].name, "Tweeter", 8);
        HighInputPanel panel(8);
        const QList<QByteArray> changes {"inputLevelChanged(int)", "inputMuteChanged(int)", "inputPhaseChanged(int)",
            "inputDelayChanged(int)", "inputNameChanged(int,QByteArray)", "inputBandChanged(int,int)",
            "shownInputsChanged(int)"};
        // Spies are QObjects and cannot be copied or moved, so the vector holds pointers to them.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        // The leading "2" is what Qt's SIGNAL macro puts before a signature, which lets one loop
        // watch signals listed by name. The spies are set up before any record is handed over, so
        // a report made while loading is counted.
        for (const QByteArray& sig : changes)
            spies.push_back(std::make_unique<QSignalSpy>(&panel, QByteArray("2" + sig).constData()));
        // Loads the panel with empty records first. The delay of 0 shows that the values checked
        // later come from the second load.
        if (handedAfterLoad) {
            panel.loadEq();
            QCOMPARE(panel.strips()[2]->delay(), 0);
        }
        // Mask 0x5 has bits 0 and 2 set, so inputs 0 and 2 are shown.
        panel.showInputs(in, 8, 0x5);
        // The table of input 2 is used below without running the event loop, so loading has to
        // build it at once and not leave it to the timer.
        panel.loadEq();
        IbisInputChn* s = panel.strips()[2];
        QCOMPARE(s->dBEdit()->text(), QString("-20.0dB"));
        QVERIFY(s->muteButton()->isChecked());
        QVERIFY(s->phaseButton()->isChecked());
        QCOMPARE(s->delay(), 96);
        QCOMPARE(s->chnButton()->name(), QString("Tweeter"));
        QCOMPARE(panel.bandTables()[2]->rows()[3]->params().kind, int(HighShelf));
        QVERIFY(panel.bandTables()[2]->rows()[3]->params().bypass);
        QCOMPARE(panel.curveEditor()->chart()->bands(2)[3].freq, 4000);
        QCOMPARE(panel.curveEditor()->chart()->visibleMask(), 5);
        QVERIFY(panel.curveEditor()->channelButtons()[2]->isChecked());
        for (size_t i = 0; i < spies.size(); ++i)
            QVERIFY2(spies[i]->isEmpty(), changes[int(i)].constData());
        // Compares every byte, so displaying a record must not round or rewrite a value in it.
        QVERIFY(std::memcmp(&panel.input(2), &in[2], sizeof in[2]) == 0);
    }

    // What the user changes is held by the panel and reported with the input; the live record is
    // the window's and stays as it was.
    void changesAreHeldAndReported()
    {
        InputChannelRecord in[4] = {};
        // Input 1 starts muted at -5.0 dB, with the phase set and a delay of 20 samples. The edits
        // below must replace the numbers and leave both top bits alone.
        in[1].muteVolume = 0x8000 | 50;
        in[1].phaseDelay = 0x8000 | 20;
        HighInputPanel panel(4);
        panel.showInputs(in, 4, 0x1);
        panel.loadEq();
        QSignalSpy level(&panel, &HighInputPanel::inputLevelChanged);
        QSignalSpy delay(&panel, &HighInputPanel::inputDelayChanged);
        QSignalSpy band(&panel, &HighInputPanel::inputBandChanged);
        QSignalSpy name(&panel, &HighInputPanel::inputNameChanged);
        QSignalSpy shown(&panel, &HighInputPanel::shownInputsChanged);
        QSignalSpy reset(&panel, &HighInputPanel::inputBandsReset);
        IbisInputChn* s = panel.strips()[1];
        // setText does not emit editingFinished, so the signal is sent by hand to play the Return
        // key. The digit beyond a tenth is dropped: 12.35 dB gives an attenuation of 123.
        s->dBEdit()->setText("-12.35");
        emit s->dBEdit()->editingFinished();
        s->delayEdit()->setText("1");
        emit s->delayEdit()->editingFinished();
        emit panel.bandTables()[1]->rows()[6]->eqChange(HighShelf, 3000, 1.0, 4.5, true);
        // The name signal takes a pointer to writable characters, so the text needs a variable
        // that lives until the emit has returned.
        QByteArray typed = QString::fromUtf8("左前高音").toUtf8();
        emit s->chnButton()->changeChnNameSig(typed.data());
        // Input 0 was shown already, and bit 3 is added to it: 0x1 | 0x8 = 0x9.
        panel.curveEditor()->channelButtons()[3]->click();
        // resetChnEq(1) acts on the current input, so input 1 is selected first. The reset comes
        // after the band edit: index 6 must go from 3000 back to its centre frequency.
        emit panel.strips()[1]->chnButton()->checkChange(true);
        emit panel.resetChnEq(1);

        // The arguments of the one report a spy holds, none when it holds another count.
        const auto one = [](QSignalSpy& spy) { return spy.count() == 1 ? spy.first() : QList<QVariant> {}; };
        QCOMPARE(one(level), (QList<QVariant> {1}));
        QCOMPARE(int(panel.input(1).muteVolume), 0x8000 | 123); // the mute bit stays
        QCOMPARE(one(delay), (QList<QVariant> {1}));
        QCOMPARE(int(panel.input(1).phaseDelay), 0x8000 | 48); // the phase bit stays
        QCOMPARE(one(band), (QList<QVariant> {1, 6}));
        QCOMPARE(one(name), (QList<QVariant> {1, QString::fromUtf8("左前高").toUtf8()}));
        QCOMPARE(QByteArray(panel.input(1).name), QString::fromUtf8("左前高").toUtf8());
        QCOMPARE(one(shown), (QList<QVariant> {0x9}));
        QCOMPARE(panel.shownInputs(), 0x9);
        QCOMPARE(one(reset), (QList<QVariant> {1}));
        QCOMPARE(int(panel.input(1).eq[6].freq), int(InputBandCentres[6]));
        // init() cleared the live record and nothing is connected that would store a change, so
        // each input must still be all zeros.
        InputChannelRecord zero {};
        for (int ch = 0; ch < 4; ++ch)
            QVERIFY(std::memcmp(&LivePresetImage.in[ch], &zero, sizeof zero) == 0);
    }

    // Each change, stored and sent as the window does, reaches the unit as its own command.
    void framesReachTheUnit()
    {
        Link link;
        QCOMPARE(link.host.open(), 0);
        HighInputPanel panel(8);
        link.install(panel);
        panel.loadEq();
        IbisInputChn* s = panel.strips()[2];

        // Level: -12.35 dB is attenuation 123; the mute bit stays.
        emit s->muteButton()->clicked(true);
        // Emitting clicked reports the mute but does not press the button, so its checked state is
        // set separately.
        s->muteButton()->setChecked(true);
        s->dBEdit()->setText("-12.35");
        emit s->dBEdit()->editingFinished();
        // Waits for the whole word: the level request must arrive without clearing the mute bit
        // sent before it.
        QVERIFY(link.runUntil([&] { return link.input(2).muteVolume == (0x8000 | 123); }));

        // Phase keeps the delay; delay keeps the phase.
        s->delayEdit()->setText("1");
        emit s->delayEdit()->editingFinished();
        // click() really toggles the button, unlike an emitted signal. The 1 ms typed above is 48
        // samples, and both parts must end up in one word.
        s->phaseButton()->click();
        QVERIFY(link.runUntil([&] { return link.input(2).phaseDelay == (0x8000 | 48); }));

        // A band edited in the table: a bypassed high shelf.
        CCEQGainRowBase* row = panel.bandTables()[2]->rows()[6];
        row->kindBox();
        emit row->indicator()->eqBypass(true);
        row->setKind(HighShelf);
        emit row->eqChange(HighShelf, 3000, 1.0, 4.5, true);
        QVERIFY(link.runUntil([&] {
            const EqBandRecord b = band(link.input(2), 6);
            // The top bit of the kind byte is the bypass, so a bypassed kind 2 is 0x82. The gain
            // is coded as 150 minus ten times the dB value, 150 - 45 = 105, and q as a hundred
            // times its value, 1.0 giving 100.
            return b.kindByte == 0x82 && b.freq == 3000 && b.gainCode == 105 && b.qCode == 100;
        }));
        // The same values again send nothing.
        const int before = link.writes().size();
        emit row->eqChange(HighShelf, 3000, 1.0, 4.5, true);
        // There is no event to wait for when nothing should be sent, so a fixed number of steps
        // gives an unwanted request time to arrive.
        for (int i = 0; i < 200; ++i)
            link.host.step(1);
        QCOMPARE(link.writes().size(), before);

        // A curve drag of the current channel (channel 0).
        emit panel.curveEditor()->eqDragFreqAndGain(1, 90, -3.0);
        emit panel.curveEditor()->QValDrag(1, 2.5);
        QVERIFY(link.runUntil([&] {
            const EqBandRecord b = band(link.input(0), 1);
            return b.freq == 90 && b.gainCode == 180 && b.qCode == 250;
        }));
        // The table row follows the curve, so both views show the dragged band.
        QCOMPARE(panel.bandTables()[0]->rows()[1]->params().freq, 90);

        // The curve editor's channel buttons: the display mask.
        panel.curveEditor()->channelButtons()[0]->click();
        panel.curveEditor()->channelButtons()[2]->click();
        QVERIFY(link.runUntil([&] { return link.unit->state().live.header.inChDisplaySet == 0x5; }));
        // QCOMPARE takes its arguments by reference, which a packed field does not allow, hence
        // the copy.
        const uint16_t mask = LivePresetImage.header.inChDisplaySet; // the record is packed
        QCOMPARE(mask, uint16_t(0x5));

        const QList<int> w = link.writes();
        // Checks that each command was written at least once; neither their order nor their number
        // matters.
        for (int command :
            {int(Cmd::Mute), int(Cmd::Volume), int(Cmd::Delay), int(Cmd::Phase), int(Cmd::Eq), int(Cmd::DisplayMask)})
            QVERIFY2(w.contains(command), qPrintable(QString::number(command, 16)));
    }

    void importResetAndBypass()
    {
        Link link;
        QCOMPARE(link.host.open(), 0);
        HighInputPanel panel(8);
        link.install(panel);
        panel.loadEq();
        emit panel.strips()[1]->chnButton()->checkChange(true);
        QCOMPARE(panel.currentChannel(), 1);

        // Import: one element numbered 12 loads the default table and sends all 10 bands.
        QTemporaryDir dir;
        const QString path = dir.filePath("in.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"eq":[{"number":2,"type":"LS","freq":75,"gain":4,"q":0.9},{"number":12,"freq":900}]})");
        // The text has to be on disk before the panel opens the same path, so the file is closed
        // here and not left to the destructor.
        f.close();
        panel.importEqFile(path);
        // In the unit's coding a gain of 4 is 150 - 40 = 110 and a q of 0.9 is 90.
        QVERIFY(link.runUntil([&] {
            const EqBandRecord b = band(link.input(1), 1);
            return b.kindByte == LowShelf && b.freq == 75 && b.gainCode == 110 && b.qCode == 90;
        }));
        QCOMPARE(panel.bandTables()[1]->rows()[1]->params().kind, int(LowShelf));
        QCOMPARE(panel.curveEditor()->chart()->bands(1)[1].freq, 75);
        QVERIFY(link.runUntil([&] { return link.writes().count(Cmd::Eq) == 10; }));

        // Bypass, then restore: flag 0 then 1 for all inputs.
        panel.bypassButton()->click();
        // The caption names what the next press will do: while the inputs are bypassed it offers
        // to restore them.
        QCOMPARE(panel.bypassButton()->text(), QString::fromUtf8("恢复均衡"));
        QVERIFY(LivePresetImage.header.flags & HeaderInEqBypassAll);
        // Input 1 is current, so looking at input 3 shows that the bypass reaches the tables of
        // other inputs as well.
        QVERIFY(panel.bandTables()[3]->rows()[0]->params().bypass);
        // The live record is set during the click, but the unit learns of it only once the worker
        // has been stepped.
        QVERIFY(link.runUntil([&] { return link.unit->state().live.header.flags & HeaderInEqBypassAll; }));
        panel.bypassButton()->click();
        QCOMPARE(panel.bypassButton()->text(), QString::fromUtf8("直通均衡"));
        QVERIFY(link.runUntil([&] { return !(link.unit->state().live.header.flags & HeaderInEqBypassAll); }));

        // Reset of all channels: one request for every input.
        emit panel.resetChnEq(2);
        for (int ch = 0; ch < 8; ++ch)
            QCOMPARE(int(band(LivePresetImage.in[ch], 1).freq), 80);
        QCOMPARE(panel.bandTables()[1]->rows()[1]->params().kind, 0);
        QVERIFY(
            link.runUntil([&] { return band(link.input(1), 1).kindByte == 0 && band(link.input(1), 1).freq == 80; }));
        // Counted after the unit shows the result, so the request is already in the trace; one per
        // input would give 8.
        QCOMPARE(link.writes().count(Cmd::EqReset), 1);
    }

    // A file the panel cannot use changes no band of the current input, in the record, on the
    // unit or in its table, and sends nothing; one it cannot read is refused in words.
    void unusableImportChangesNothing_data() { UnusableEqFiles::addRows(2, kInputBands); }
    void unusableImportChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, folder);
        QFETCH(bool, refused);
        Link link;
        QCOMPARE(link.host.open(), 0);
        HighInputPanel panel(8);
        link.install(panel);
        panel.loadEq();
        emit panel.strips()[1]->chnButton()->checkChange(true);
        CCEQGainRowBase* row = panel.bandTables()[1]->rows()[1];
        // Gives the band values other than its defaults, so an import that fell back to the
        // default table would be noticed. The wait that follows lets the edit reach the unit
        // before the state is recorded.
        emit row->eqChange(LowShelf, 75, 0.9, 4.0, false);
        QVERIFY(link.runUntil([&] { return band(link.input(1), 1).freq == 75; }));

        QTemporaryDir dir;
        const QString path = dir.filePath("in.json");
        QVERIFY(UnusableEqFiles::place(path, text, folder));
        // The unit's record, the table rows and the number of writes are all taken just before the
        // import, so later differences come from it alone.
        const InputChannelRecord before = link.input(1);
        QVector<EqBandParam> shown;
        for (CCEQGainRowBase* r : panel.bandTables()[1]->rows())
            shown << r->params();
        const int writes = link.writes().size();
        // Must exist before the import, because a message shown during that call is caught by it.
        MessageCatcher closer;
        panel.importEqFile(path);
        for (int i = 0; i < 200; ++i)
            link.host.step(1);
        QCoreApplication::processEvents();
        QCOMPARE(link.writes().size(), writes);
        QVERIFY(std::memcmp(link.input(1).eq, before.eq, sizeof before.eq) == 0);
        QVERIFY(std::memcmp(LivePresetImage.in[1].eq, before.eq, sizeof before.eq) == 0);
        for (int i = 0; i < shown.size(); ++i) {
            const EqBandParam now = panel.bandTables()[1]->rows()[i]->params();
            QVERIFY2(now.kind == shown[i].kind && now.freq == shown[i].freq && now.gain == shown[i].gain
                    && now.q == shown[i].q && now.bypass == shown[i].bypass,
                qPrintable(QString::number(i)));
        }
        // Works both ways: an expected refusal must show a message, and a file that is merely
        // without effect must stay silent.
        QCOMPARE(!closer.text.isEmpty(), refused);
    }

    // An import while the inputs are bypassed: the rows show the bypass the unit holds, and the
    // restore brings the imported bands back active.
    void importWhileBypassedShowsTheBypass()
    {
        Link link;
        QCOMPARE(link.host.open(), 0);
        HighInputPanel panel(8);
        link.install(panel);
        panel.loadEq();
        emit panel.strips()[1]->chnButton()->checkChange(true);
        // The bypass comes before the import on purpose. Bands read from a file are not bypassed
        // themselves, so rows filled straight from them would look active while the unit still
        // bypasses the inputs.
        panel.bypassButton()->click();
        QTemporaryDir dir;
        const QString path = dir.filePath("in.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"eq":[{"number":2,"type":"LS","freq":75,"gain":4,"q":0.9}]})");
        f.close();
        panel.importEqFile(path);
        QVERIFY(link.runUntil([&] { return band(link.input(1), 1).freq == 75; }));
        // Held by reference over the second click, so the same list gives the rows before and
        // after the restore.
        const QList<CCEQGainSingleCh_input*>& rows = panel.bandTables()[1]->rows();
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY2(rows[i]->params().bypass, qPrintable(QString::number(i)));
        QCOMPARE(rows[1]->params().freq, 75);
        QCOMPARE(panel.bypassButton()->text(), QString::fromUtf8("恢复均衡"));
        QVERIFY(LivePresetImage.header.flags & HeaderInEqBypassAll);
        // The restore clears the bypass in each row and must not touch the imported values: band 1
        // is still a low shelf.
        panel.bypassButton()->click();
        for (int i = 0; i < rows.size(); ++i)
            QVERIFY2(!rows[i]->params().bypass, qPrintable(QString::number(i)));
        QCOMPARE(rows[1]->params().kind, int(LowShelf));
    }

    void namesAndKeys()
    {
        Link link;
        QCOMPARE(link.host.open(), 0);
        HighInputPanel panel(4);
        link.install(panel);
        panel.loadEq();
        QByteArray name = QString::fromUtf8("左前高音").toUtf8();
        emit panel.strips()[3]->chnButton()->changeChnNameSig(name.data());
        // The record has the shortened name as soon as the signal returns; the unit needs the
        // worker to be stepped first.
        QCOMPARE(QByteArray(LivePresetImage.in[3].name), QString::fromUtf8("左前高").toUtf8());
        QVERIFY(link.runUntil([&] { return QByteArray(link.input(3).name) == QString::fromUtf8("左前高").toUtf8(); }));

        // Right in the last strip's level box goes to the first strip's, text selected.
        panel.show();
        // Keyboard focus needs a window that is really on screen, so the keys wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QLineEdit* last = panel.strips()[3]->dBEdit();
        QVERIFY(WidgetTest::focusOn(last));
        QTest::keyClick(last, Qt::Key_Right);
        QLineEdit* first = panel.strips()[0]->dBEdit();
        // The focus may change a little after the key, so this retries. Going from strip 3 to
        // strip 0 shows that the movement wraps round.
        QTRY_VERIFY(first->hasFocus());
        QCOMPARE(first->selectedText(), first->text());
    }

    // The strip's own rules for typed, stepped and faded levels and delays.
    void stripLevels_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("sent");
        QTest::addColumn<bool>("sends");
        // Levels are held between -60 and 0, and the lowest is shown as OFF although the signal
        // still carries -60.0.
        QTest::newRow("below range") << "-75"
                                     << "OFF" << -60.0 << true;
        QTest::newRow("above range") << "3"
                                     << "0.0dB" << 0.0 << true;
        // Text that is no number puts the old level back and sends nothing.
        QTest::newRow("letters keep") << "abc"
                                      << "-20.0dB" << -20.0 << false;
        QTest::newRow("with unit") << "-6.5dB"
                                   << "-6.5dB" << -6.5 << true;
        // A level between two steps goes to the one nearer zero: -6.25 becomes -6.2.
        QTest::newRow("between two steps") << "-6.25"
                                           << "-6.2dB" << -6.2 << true;
    }
    void stripLevels()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, sent);
        QFETCH(bool, sends);
        IbisInputChn s;
        s.setChannel(1);
        // Set before the spy exists, so only what the typed text causes is counted.
        s.setDb(-20);
        QSignalSpy spy(&s, &IbisInputChn::ChdBchangeForUsb);
        s.dBEdit()->setText(typed);
        emit s.dBEdit()->editingFinished();
        QCOMPARE(s.dBEdit()->text(), shown);
        QCOMPARE(spy.count(), sends ? 1 : 0);
        if (sends)
            QCOMPARE(spy.at(0), (QList<QVariant> {1, sent}));
        // The focus leaving the box afterwards sends nothing more.
        emit s.dBEdit()->editingFinished();
        QCOMPARE(spy.count(), sends ? 1 : 0);
        QCOMPARE(s.dBEdit()->text(), shown);
    }

    void stripDelays_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1 ms") << 0 << "1" << 48 << "1.000";
        // 6 ms would be 288 samples. The limit is 250, which reads back as 250 / 48 = 5.208 ms.
        QTest::newRow("6 ms") << 0 << "6" << 250 << "5.208";
        // Unlike the level box, letters here do not keep the old value: the delay goes from 10
        // samples to 0.
        QTest::newRow("letters") << 0 << "x" << 0 << "0.000";
        // At 34 cm per ms, 100 cm is 141.2 samples and is held as 142, which reads back as 142 /
        // 48 * 34 = 100.583.
        QTest::newRow("100 cm") << 1 << "100" << 142 << "100.583";
    }
    void stripDelays()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(int, samples);
        QFETCH(QString, shown);
        IbisInputChn s;
        s.setDelay(10);
        s.setUnit(unit);
        QSignalSpy spy(&s, &IbisInputChn::delayChangeForUsb);
        s.delayEdit()->setText(typed);
        emit s.delayEdit()->editingFinished();
        QCOMPARE(s.delay(), samples);
        QCOMPARE(s.delayEdit()->text(), shown);
        // The third argument is the change and not the new delay: from 10 to 48 samples it is 38,
        // and for letters it is -10.
        QCOMPARE(spy.at(0).at(2).toInt(), samples - 10);
        // The same delay reads the same in every view.
        s.setUnit((unit + 1) % 3);
        s.setUnit(unit);
        QCOMPARE(s.delayEdit()->text(), shown);
        // The limit of 250 also holds for a delay set by code.
        s.setDelay(300);
        QCOMPARE(s.delay(), 250);
    }

    void stripStepsAndFader()
    {
        IbisInputChn s;
        s.setDb(-60);
        QCOMPARE(s.dBEdit()->text(), QString("OFF"));
        QSignalSpy spy(&s, &IbisInputChn::ChdBchangeForUsb);
        // Down at the lowest level cannot go further but still sends -60.0; last() needs at least
        // one report to be there.
        QTest::keyClick(s.dBEdit(), Qt::Key_Down);
        QCOMPARE(spy.last().at(1).toDouble(), -60.0);
        // One key press is a step of 0.1 dB, which also takes the box from OFF back to a number.
        QTest::keyClick(s.dBEdit(), Qt::Key_Up);
        QCOMPARE(s.dBEdit()->text(), QString("-59.9dB"));
        // 1.0 is the bottom end of the scale: it gives the lowest level, not the highest.
        s.onScaleAdjusted(1.0);
        QCOMPARE(s.dBEdit()->text(), QString("OFF"));
        QCOMPARE(spy.last().at(1).toDouble(), -60.0);
        QSignalSpy mute(&s, &IbisInputChn::muteChange);
        s.muteButton()->click();
        QCOMPARE(mute.count(), 1);
    }
};

EQ_TEST(TestInputPanel)
#include "tst_inputpanel.moc"
