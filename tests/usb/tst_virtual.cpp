// The virtual amplifier: what it answers, what it keeps, its trace, state file and faults.

#include "usb_tests.h"

#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/LoaderFrame.h"
#include "device/UsbWorkerHost.h"
#include "shell/ModelTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include <functional>

using StateCheck = std::function<bool(const VirtualAmplifierState&)>;
// Each row of writesApplied brings its own condition on the unit's state as a function, and QtTest
// can store that in a row only if the type is a registered metatype.
Q_DECLARE_METATYPE(StateCheck)

namespace {

std::shared_ptr<VirtualAmplifier> kite()
{
    return std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"));
}

// When the unit stays silent, value(0) yields an empty array where an index would be out of range.
// The tests rely on this: isEmpty() on the result means that no answer came.
QByteArray answerOf(VirtualAmplifier& unit, int direction, int command, const QByteArray& params)
{
    return talkTo(unit, requestFrame(direction, command, params)).value(0);
}

// The length stands in bytes 2 and 3, low byte first, and counts from offset 4 up to the CRC. A
// heartbeat reply with 0C 00 has length 12 and is 18 bytes long in all. The reply must not be
// empty, and the casts keep bytes from 0x80 up from turning negative.
int replyLength(const QByteArray& r)
{
    return uint8_t(r[2]) | uint8_t(r[3]) << 8;
}

// The content of a reply: from offset 7, length - 3 bytes.
QByteArray content(const QByteArray& r)
{
    // The three bytes taken off are the reply's direction, the byte after it and the command, at
    // offsets 4 to 6. A model reply of length 11 therefore leaves eight characters of text.
    return r.mid(7, replyLength(r) - 3);
}

// Reads a whole record the way the program does: header, outputs, inputs in 48-byte pieces.
QByteArray readRecord(VirtualAmplifier& unit, int preset, int numOut, int numIn, int* pieces)
{
    QByteArray bytes;
    *pieces = 0;
    // A block is addressed by an input and an output number, with both 0 for the header. 128 bytes
    // take three pieces (48, 48, 32) and the 272 of an output take six, five full ones and one of
    // 32.
    auto block = [&](int in, int out, int size) {
        for (int k = 0; k * 48 < size; ++k) {
            const QByteArray r = answerOf(unit, 0x01, 0x80, bytesOf({preset, in, out, k}));
            // A missing answer ends this block only, and the following blocks are still read. The
            // gap shows up in the piece count and in the shorter result.
            if (r.isEmpty())
                return;
            ++*pieces;
            // The data starts at offset 11, after the four echoed parameters. The last piece of a
            // block may be padded, so only the bytes that still belong to the block are taken.
            bytes += r.mid(11, qMin(48, size - 48 * k));
        }
    };
    block(0, 0, 128);
    for (int o = 1; o <= numOut; ++o)
        block(0, o, 272);
    for (int i = 1; i <= numIn; ++i)
        block(i, 0, 128);
    return bytes;
}

// This builds from the structure in memory what readRecord collects over the wire. The image has
// room for 16 outputs, so the inputs begin at 128 + 16 x 272 = 4480 whatever the model; a Kite
// uses ten outputs, and the records between are left out.
QByteArray tuningBytes(const PresetImage& image, int numOut, int numIn)
{
    const auto* b = reinterpret_cast<const char*>(&image);
    QByteArray bytes(b, 128);
    bytes += QByteArray(b + 128, 272 * numOut);
    bytes += QByteArray(b + 4480, 128 * numIn);
    return bytes;
}

} // namespace

// Apart from traceFileShowsOpening, which installs a unit for the program's worker, the tests talk
// directly to a unit object of their own, so settings changed in one test do not reach the next.
class TestVirtual : public QObject
{
    Q_OBJECT
private slots:
    void modelsAreDetected_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("bit");
        // One row for each model the virtual amplifier offers, so a new model is covered without a
        // change here. The names are turned to lower case to show that findModel and the
        // constructor ignore case.
        for (const VirtualModel& m : VirtualAmplifier::models())
            QTest::newRow(m.name) << QString::fromLatin1(m.name).toLower() << uint(m.bit);
    }
    // The model text, padded to eight characters, names the model to the detection.
    void modelsAreDetected()
    {
        QFETCH(QString, name);
        QFETCH(uint, bit);
        const VirtualModel* m = VirtualAmplifier::findModel(name);
        QVERIFY(m);
        auto unit = std::make_shared<VirtualAmplifier>(name);
        const QByteArray r = answerOf(*unit, 0x01, 0xF1, {});
        // A reply repeats the direction of its request with the top bit set: 0x01 becomes 0x81 for
        // a read, and 0x02 becomes 0x82 for a write.
        QCOMPARE(int(uint8_t(r[4])), 0x81);
        QCOMPARE(int(uint8_t(r[6])), 0xF1);
        QCOMPARE(content(r).size(), 8);
        QCOMPARE(modelBitForText(modelTextFromReply(reinterpret_cast<const uint8_t*>(r.constData()))), uint32_t(bit));
        // Its live tuning holds the model's channel counts and defaults.
        const VirtualAmplifierState s = unit->state();
        QCOMPARE(int(s.live.info.numOut), m->numOut);
        QCOMPARE(int(s.live.info.numIn), m->numIn);
        // 5 means that bits 0 and 2 are set. Bit 1, which command 0xA4 switches, is off in a fresh
        // unit.
        QCOMPARE(int(s.live.header.flags), 5);
        // The last output the model has is the one looked at, so defaults that stop short of the
        // final channel are noticed.
        QCOMPARE(QByteArray(s.live.out[m->numOut - 1].name), "CH" + QByteArray::number(m->numOut));
        // Its settings are within what the settings dialog shows: gates at -60 dB, power save off
        // at 30 s.
        for (int16_t t : s.thresholds)
            QCOMPARE(int(t), 60);
        QCOMPARE(int(s.powerSave), 30);
        // Crossovers of a fresh unit: high-pass at 20 Hz and low-pass at 20 kHz, both off.
        for (int n = 0; n < m->numOut; ++n) {
            const PassFilterParam hp = toPassFilterParam(s.live.out[n].highPass);
            const PassFilterParam lp = toPassFilterParam(s.live.out[n].lowPass);
            QCOMPARE(hp.freq, 20);
            QCOMPARE(lp.freq, 20000);
            QCOMPARE(hp.oct, 0);
            QCOMPARE(lp.oct, 0);
        }
    }

    void identityReplies()
    {
        auto unit = kite();
        const QByteArray id = answerOf(*unit, 0x01, 0xF0, bytesOf({0, 0, 0}));
        // A length of 5 leaves two bytes of content after the three bytes in front of it.
        QCOMPARE(replyLength(id), 5);
        QCOMPARE(content(answerOf(*unit, 0x01, 0xF1, bytesOf({0, 0, 0}))), QByteArray("Kite    "));
        QVERIFY(!content(answerOf(*unit, 0x01, 0xF2, bytesOf({0, 0, 0}))).isEmpty());
        QVERIFY(!content(answerOf(*unit, 0x01, 0xF3, bytesOf({0, 0, 0}))).isEmpty());
        const QByteArray version = content(answerOf(*unit, 0x01, 0xF4, bytesOf({0, 0, 0})));
        // A board code, a dash, then V and the version; passwords are supported (not below V4.2.4).
        const int at = version.indexOf("-V");
        // The dash must not come first, so the board code is not empty. The version is then
        // compared as text, six characters from the V on, which orders versions correctly while
        // each part has one digit.
        QVERIFY(at > 0);
        QVERIFY(version.mid(at + 1, 6) >= QByteArray("V4.2.4"));
    }

    void heartbeatReply()
    {
        auto unit = kite();
        VirtualAmplifierState s = unit->state();
        s.currentPreset = 2;
        s.live.header.inputSource = 3;
        s.live.header.masterLevel = 0x8123;
        s.autoMute = 45;
        s.powerSave = 0x8E10;
        unit->setState(s);
        const QByteArray r = answerOf(*unit, 0x01, 0x66, {});
        // After the command come the preset 02, the source 03, the master level 0x8123 as 23 81,
        // two zero bytes, the auto mute 2D for 45, and the power save word 0x8E10 as 10 8E. The 16
        // bytes compared end just before the CRC.
        QCOMPARE(hexText(r.left(16)), QStringLiteral("A5 5A 0C 00 81 00 66 02 03 23 81 00 00 2D 10 8E"));
        QVERIFY(replyLength(r) >= 10);
    }

    // The opening read: 3 + 6 x 10 + 3 x 8 = 87 pieces for a Kite, together the whole tuning.
    void liveTuningReadInPieces()
    {
        auto unit = kite();
        int pieces = 0;
        const QByteArray bytes = readRecord(*unit, 0, 10, 8, &pieces);
        QCOMPARE(pieces, 87);
        QCOMPARE(bytes, tuningBytes(unit->state().live, 10, 8));
        // Preset 0 is the live tuning. A read of a channel the model does not have, or of a preset
        // above 6, is met with silence and not with an error reply, so a caller has to notice the
        // missing answer.
        QVERIFY(answerOf(*unit, 0x01, 0x80, bytesOf({0, 0, 11, 0})).isEmpty()); // output 11: none
        QVERIFY(answerOf(*unit, 0x01, 0x80, bytesOf({0, 9, 0, 0})).isEmpty());
        QVERIFY(answerOf(*unit, 0x01, 0x80, bytesOf({7, 0, 0, 0})).isEmpty());
    }

    // A preset written piece by piece is read back byte for byte.
    void presetWrittenAndReadBack()
    {
        auto unit = kite();
        PresetImage image = unit->state().presets[5];
        // Neighbouring bytes differ, and the pattern does not repeat within the header, so swapped
        // or shifted pieces show. Byte 0 is 1, byte 48 is 145, and byte 96 is 289 cut to 33.
        for (int i = 0; i < int(sizeof image.header); ++i)
            image.bytes()[i] = uint8_t(i * 3 + 1);
        // The lock fields are taken out of the pattern again and hold a lock that is off with an
        // empty password.
        image.header.passwordEn = 0;
        std::memset(image.header.password, 0, sizeof image.header.password);
        // Each output gets a different frequency in a different band, so records written to the
        // wrong output cannot compare equal.
        for (int o = 0; o < 10; ++o)
            image.out[o].eq[o].freq = uint16_t(1000 + o);
        image.in[7].muteVolume = 0x8005;
        // Each piece carries its address of four bytes and up to 48 bytes of data, and the
        // acknowledgement has to repeat that address. A QCOMPARE that fails in here leaves the
        // lambda only; the test is still marked as failed and goes on to the next block.
        auto writeBlock = [&](int in, int out, const uint8_t* block, int size) {
            for (int k = 0; k * 48 < size; ++k) {
                const int n = qMin(48, size - 48 * k);
                const QByteArray params
                    = bytesOf({5, in, out, k}) + QByteArray(reinterpret_cast<const char*>(block + 48 * k), n);
                const QByteArray ack = answerOf(*unit, 0x02, 0x80, params);
                QCOMPARE(int(uint8_t(ack[4])), 0x82);
                QCOMPARE(ack.mid(7, 4), bytesOf({5, in, out, k}));
            }
        };
        writeBlock(0, 0, image.bytes(), 128);
        for (int o = 1; o <= 10; ++o)
            writeBlock(0, o, reinterpret_cast<const uint8_t*>(&image.out[o - 1]), 272);
        for (int i = 1; i <= 8; ++i)
            writeBlock(i, 0, reinterpret_cast<const uint8_t*>(&image.in[i - 1]), 128);
        // The preset is checked in the unit's state first and over the wire afterwards. With the
        // second check alone, a mistake made alike in writing and reading would cancel out.
        QCOMPARE(tuningBytes(unit->state().presets[5], 10, 8), tuningBytes(image, 10, 8));
        int pieces = 0;
        QCOMPARE(readRecord(*unit, 5, 10, 8, &pieces), tuningBytes(image, 10, 8));
    }

    void storeRecallDelete()
    {
        auto unit = kite();
        // The volume of output 4 serves as the marker: 0x55 is stored, the live value is then
        // changed to 0x11, and the recall has to bring 0x55 back.
        QVERIFY(!answerOf(*unit, 0x02, 0x20, bytesOf({1, 0, 4, 0x55, 0})).isEmpty());
        const QByteArray ack
            = answerOf(*unit, 0x02, 0x80, bytesOf({3, 0xFF, 0xFF, 0}) + QByteArray("Stage").leftJustified(20, '\0'));
        QCOMPARE(ack.mid(7, 4), bytesOf({3, 0xFF, 0xFF, 0}));
        VirtualAmplifierState s = unit->state();
        QCOMPARE(QByteArray(s.names[3]), QByteArray("Stage"));
        QCOMPARE(int(s.presets[3].out[3].muteVolume), 0x55);
        // The name follows three echoed parameters, so the first three bytes of the content are
        // skipped.
        QCOMPARE(content(answerOf(*unit, 0x01, 0x86, bytesOf({3, 0, 0}))).mid(3),
            QByteArray("Stage").leftJustified(20, '\0'));
        // Change the live tuning, then recall: the stored values come back.
        answerOf(*unit, 0x02, 0x20, bytesOf({1, 0, 4, 0x11, 0}));
        const QByteArray recall = answerOf(*unit, 0x01, 0x80, bytesOf({3, 0xFF, 0xFF, 0}));
        QCOMPARE(recall.mid(7, 4), bytesOf({3, 0xFF, 0xFF, 0}));
        s = unit->state();
        QCOMPARE(int(s.live.out[3].muteVolume), 0x55);
        QCOMPARE(int(s.currentPreset), 3);
        // Delete presets 1 and 3: default names and tunings again.
        answerOf(*unit, 0x02, 0x81, bytesOf({0xFF, 0, 0xFF, 0x05}) + QByteArray(20, '\0'));
        s = unit->state();
        // The default names count from 1 while the index starts at 0, where the live tuning has
        // its name, so index 3 is SCENE4.
        QCOMPARE(QByteArray(s.names[3]), QByteArray("SCENE4"));
        QCOMPARE(int(s.presets[3].out[3].muteVolume), 0);
        // Factory reset: the live tuning is the model's default again, the identity stays.
        answerOf(*unit, 0x02, 0x20, bytesOf({0xFF, 0, 0xFF, 0x22, 0}));
        QCOMPARE(answerOf(*unit, 0x02, 0xC0, bytesOf({1, 0})).mid(4, 5), bytesOf({0x82, 0, 0xC0, 1, 0}));
        s = unit->state();
        QCOMPARE(tuningBytes(s.live, 10, 8), tuningBytes(VirtualAmplifier::factoryState("Kite").live, 10, 8));
        QCOMPARE(s.serial, VirtualAmplifier::factoryState("Kite").serial);
    }

    // Each write is acknowledged with its parameters and applied to the live tuning.
    void writesApplied_data()
    {
        // In the parameters a channel number counts from 1 and 0 means none, whereas the records
        // count from 0: output 2 is out[1]. Values of two bytes come low byte first.
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<StateCheck>("check");
        using S = const VirtualAmplifierState&;
        // Band 30 of output 2 gets the kind byte 0x83, then 10 27 for 0x2710 = 10000, B0 01 for
        // 432 and 2C 01 for 300.
        QTest::newRow("eq output") << 0x10 << bytesOf({0, 0, 2, 30, 0x83, 0x10, 0x27, 0xB0, 0x01, 0x2C, 0x01})
                                   << StateCheck([](S s) {
                                          const EqBandRecord& b = s.live.out[1].eq[30];
                                          return b.kindByte == 0x83 && b.freq == 10000 && b.qCode == 432
                                              && b.gainCode == 300;
                                      });
        QTest::newRow("eq input") << 0x10 << bytesOf({0, 4, 0, 9, 1, 0x64, 0, 100, 0, 0, 0}) << StateCheck([](S s) {
            const EqBandRecord& b = s.live.in[3].eq[9];
            return b.kindByte == 1 && b.freq == 100 && b.qCode == 100 && b.gainCode == 0;
        });
        QTest::newRow("high-pass") << 0x11 << bytesOf({0, 0, 10, 2, 0x50, 0, 4}) << StateCheck([](S s) {
            const PassFilterRecord& f = s.live.out[9].highPass;
            return f.type == 2 && f.freq == 80 && f.slope == 4;
        });
        QTest::newRow("low-pass") << 0x12 << bytesOf({0, 0, 1, 1, 0xA0, 0x0F, 8}) << StateCheck([](S s) {
            return s.live.out[0].lowPass.freq == 4000 && s.live.out[0].lowPass.slope == 8;
        });
        // 0xFF in the first and third parameters addresses the master level and no channel; the
        // mute command 0x21 below uses the same form.
        QTest::newRow("master volume") << 0x20 << bytesOf({0xFF, 0, 0xFF, 0x34, 0x12})
                                       << StateCheck([](S s) { return s.live.header.masterLevel == 0x1234; });
        QTest::newRow("output volume keeps mute")
            << 0x20 << bytesOf({1, 0, 3, 0x20, 0}) << StateCheck([](S s) { return s.live.out[2].muteVolume == 0x20; });
        // With both an input and an output number given, the value belongs to the mixer of that
        // output: source 22 on output 5 is mixer_volume[21] of out[4].
        QTest::newRow("mix level") << 0x20 << bytesOf({1, 22, 5, 0x7F, 0})
                                   << StateCheck([](S s) { return s.live.out[4].mixer_volume[21] == 0x7F; });
        QTest::newRow("input volume") << 0x20 << bytesOf({1, 8, 0, 0x99, 0x01})
                                      << StateCheck([](S s) { return s.live.in[7].muteVolume == 0x199; });
        // Mute is bit 15 of the same word that holds the level, so muting a level of 0 gives
        // 0x8000. The phase shares its word with the delay in the same way.
        QTest::newRow("master mute") << 0x21 << bytesOf({0xFF, 0, 0xFF, 1, 0})
                                     << StateCheck([](S s) { return s.live.header.masterLevel == 0x8000; });
        QTest::newRow("output mute") << 0x21 << bytesOf({1, 0, 10, 1, 0})
                                     << StateCheck([](S s) { return s.live.out[9].muteVolume == 0x8000; });
        QTest::newRow("mix switch off") << 0x21 << bytesOf({1, 1, 1, 0, 0})
                                        << StateCheck([](S s) { return (s.live.out[0].mixer_switch & 1) == 0; });
        // Each source has one bit in the switch word, counted from source 1 at bit 0; source 24 is
        // therefore bit 23, 0x800000.
        QTest::newRow("mix switch on") << 0x21 << bytesOf({1, 24, 1, 1, 0})
                                       << StateCheck([](S s) { return (s.live.out[0].mixer_switch & 0x800000) != 0; });
        QTest::newRow("output delay") << 0x22 << bytesOf({1, 0, 2, 0xE8, 0x03})
                                      << StateCheck([](S s) { return s.live.out[1].phaseDelay == 1000; });
        QTest::newRow("input phase") << 0x23 << bytesOf({1, 2, 0, 1, 0})
                                     << StateCheck([](S s) { return s.live.in[1].phaseDelay == 0x8000; });
        QTest::newRow("output name") << 0x50 << bytesOf({0, 0, 4}) + QByteArray("Sub").leftJustified(20, '\0')
                                     << StateCheck([](S s) { return QByteArray(s.live.out[3].name) == "Sub"; });
        // The comparison reads the field up to the first NUL, so it holds only if the unit keeps a
        // terminator behind a name that fills all 20 bytes.
        QTest::newRow("input name, 20 bytes unterminated")
            << 0x50 << bytesOf({0, 1, 0}) + QByteArray(20, 'n')
            << StateCheck([](S s) { return QByteArray(s.live.in[0].name) == QByteArray(20, 'n'); });
        // 0xFF as the output number means all outputs of the model. Output 1 and the last band of
        // output 10 are bypassed, while the record after them, which a Kite does not use, has to
        // stay as it was.
        QTest::newRow("bypass all outputs") << 0xA0 << bytesOf({0, 0, 0xFF, 0, 0}) << StateCheck([](S s) {
            return s.live.out[0].eq[0].bypass() && s.live.out[9].eq[30].bypass() && !s.live.out[10].eq[0].bypass()
                && (s.live.header.flags & 1);
        });
        QTest::newRow("eq reset input") << 0xA1 << bytesOf({0, 1, 0, 0, 0}) << StateCheck([](S s) {
            return s.live.in[0].eq[0].freq == 20 && s.live.in[0].eq[9].freq == 20000;
        });
        QTest::newRow("mixing level") << 0xA2 << bytesOf({0, 0, 0, 0x45, 0})
                                      << StateCheck([](S s) { return s.live.header.hiLevelVolume == 0x45; });
        QTest::newRow("source") << 0xA3 << bytesOf({0, 0, 0, 4, 0})
                                << StateCheck([](S s) { return s.live.header.inputSource == 4; });
        QTest::newRow("mixing on") << 0xA4 << bytesOf({0, 0, 0, 1, 0})
                                   << StateCheck([](S s) { return (s.live.header.flags & 2) != 0; });
        QTest::newRow("subwoofer") << 0xA5 << bytesOf({0, 0, 0, 0xC0, 0x02})
                                   << StateCheck([](S s) { return s.live.header.subWooferValues == 0x2C0; });
        // Word k is sent as k + 1 and 0x80, which makes 0x8001 for the first and 0x8010 for the
        // sixteenth. The same parameters serve both group commands, and each has to fill its own
        // table.
        QByteArray groups = bytesOf({0, 0, 0});
        for (int k = 0; k < 16; ++k)
            groups += bytesOf({k + 1, 0x80});
        QTest::newRow("delay groups") << 0xA6 << groups
                                      << StateCheck([](S s) { return s.live.header.delayLinkGroups[15] == 0x8010; });
        QTest::newRow("link groups") << 0xA9 << groups
                                     << StateCheck([](S s) { return s.live.header.linkGroups[0] == 0x8001; });
        QTest::newRow("auto mute") << 0xA7 << bytesOf({0, 0, 0, 60, 0})
                                   << StateCheck([](S s) { return s.autoMute == 60; });
        QTest::newRow("power save") << 0xA8 << bytesOf({0, 0, 0, 0x2C, 0x81})
                                    << StateCheck([](S s) { return s.powerSave == 0x812C; });
        QTest::newRow("bridges") << 0xAA << bytesOf({0, 0, 0, 0x0C, 0})
                                 << StateCheck([](S s) { return s.live.header.bridges == 0x0C; });
        QTest::newRow("input display") << 0xAD << bytesOf({2, 0, 0, 0xFF, 0})
                                       << StateCheck([](S s) { return s.live.header.inChDisplaySet == 0xFF; });
        // The threshold is a signed word: B5 FF is 0xFFB5, which is -75. Input 2 is entry 1.
        QTest::newRow("threshold") << 0xB1 << bytesOf({2, 0, 0, 0xB5, 0xFF})
                                   << StateCheck([](S s) { return s.thresholds[1] == -75; });
        // Locks are indexed by the preset number itself, without the step down by one that
        // channels and thresholds have.
        QTest::newRow("lock") << 0xC8 << bytesOf({2, 1, 8}) + QByteArray("123456").leftJustified(8, '\0')
                              << StateCheck([](S s) {
                                     return s.locks[2].enabled == 1 && QByteArray(s.locks[2].password) == "123456";
                                 });
        // A write to an output the model lacks is acknowledged like any other, whereas a read of
        // it gets no answer (see liveTuningReadInPieces). An acknowledgement alone is thus no
        // proof that a value was kept.
        QTest::newRow("output 11 of a Kite: acknowledged, nothing kept")
            << 0x20 << bytesOf({1, 0, 11, 5, 0}) << StateCheck([](S s) { return s.live.out[10].muteVolume == 0; });
    }
    void writesApplied()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, params);
        QFETCH(StateCheck, check);
        auto unit = kite();
        VirtualAmplifierState s = unit->state();
        s.live.out[0].mixer_switch = 1; // so that switching source 1 off shows
        unit->setState(s);
        const QByteArray ack = answerOf(*unit, 0x02, command, params);
        QCOMPARE(int(uint8_t(ack[4])), 0x82);
        QCOMPARE(int(uint8_t(ack[6])), command);
        QCOMPARE(content(ack), params);
        QVERIFY(check(unit->state()));
    }

    void readsAnswered()
    {
        auto unit = kite();
        answerOf(*unit, 0x02, 0xB1, bytesOf({3, 0, 0, 0xC4, 0xFF}));
        const QByteArray t = answerOf(*unit, 0x01, 0xB1, bytesOf({3, 0, 0}));
        // Six bytes of the length are the three in front of the content and the three echoed
        // parameters; what remains is the value, two bytes here and 20 for a name below.
        QCOMPARE(replyLength(t) - 6, 2);
        QCOMPARE(t.mid(7, 5), bytesOf({3, 0, 0, 0xC4, 0xFF}));
        answerOf(*unit, 0x02, 0xC8, bytesOf({1, 1, 8}) + QByteArray("654321").leftJustified(8, '\0'));
        // The read request is as long as the write: the preset and ten bytes of zero. In the reply
        // the switch follows the preset at offset 8, and the password starts at offset 10.
        const QByteArray lock = answerOf(*unit, 0x01, 0xC8, bytesOf({1}) + QByteArray(10, '\0'));
        QCOMPARE(lock.mid(7, 2), bytesOf({1, 1}));
        QCOMPARE(lock.mid(10, 6), QByteArray("654321"));
        QVERIFY(answerOf(*unit, 0x01, 0xC8, bytesOf({4}) + QByteArray(10, '\0')).isEmpty());
        // The lock of the current preset travels in the live header.
        VirtualAmplifierState s = unit->state();
        s.currentPreset = 1;
        unit->setState(s);
        const QByteArray piece2 = answerOf(*unit, 0x01, 0x80, bytesOf({0, 0, 0, 2}));
        // Piece 2 begins at byte 96 of the header, and its data at offset 11 of the reply. Header
        // byte 103, the lock switch, is therefore at offset 18, and the password from byte 105 at
        // offset 20.
        QCOMPARE(int(uint8_t(piece2[11 + 103 - 96])), 1);
        QCOMPARE(piece2.mid(11 + 105 - 96, 6), QByteArray("654321"));
        for (int index = 0; index <= 6; ++index) {
            const QByteArray name = answerOf(*unit, 0x01, 0x86, bytesOf({index, 0, 0}));
            QCOMPARE(replyLength(name) - 6, 20);
            QCOMPARE(QByteArray(name.constData() + 10), "SCENE" + QByteArray::number(index + 1));
        }
    }

    void refusesBrokenRequests()
    {
        auto unit = kite();
        QByteArray f = requestFrame(0x01, 0x66, {});
        // The heartbeat request has no parameters, so byte 6 is the first byte of its CRC.
        f[6] = char(f[6] ^ 1);
        QVERIFY(talkTo(*unit, f).isEmpty()); // wrong CRC
        QVERIFY(talkTo(*unit, requestFrame(0x01, 0x55, {})).isEmpty()); // unknown command
        // 0x3B is 59, and with the six bytes of sync, length and CRC the frame would need 65
        // bytes, one more than the 64 there are.
        QVERIFY(talkTo(*unit, bytesOf({0xA5, 0x5A, 0x3B, 0x00})).isEmpty()); // length beyond the frame
        QVERIFY(talkTo(*unit, QByteArray(64, '\0')).isEmpty());
        // A good request afterwards gets exactly one answer, so the refused ones have left nothing
        // behind that would disturb it.
        QCOMPARE(talkTo(*unit, requestFrame(0x01, 0x66, {})).size(), 1);
    }

    void dropsReplies()
    {
        auto unit = kite();
        unit->dropReplies(2);
        QVERIFY(answerOf(*unit, 0x01, 0x66, {}).isEmpty());
        QVERIFY(answerOf(*unit, 0x02, 0xA3, bytesOf({0, 0, 0, 1, 0})).isEmpty());
        QCOMPARE(int(unit->state().live.header.inputSource), 1); // applied all the same
        QVERIFY(!answerOf(*unit, 0x01, 0x66, {}).isEmpty());
    }

    // The link drops at the frame named, once: right after it has taken effect (its answer lost),
    // or in its place (its write fails); the open handle fails, and nothing opens until the link
    // is back, by itself after the time given or else with plugIn.
    void dropsTheLinkAtAFrame_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<int>("downMs");
        QTest::newRow("after it, back after 300 ms") << true << 300;
        QTest::newRow("after it, back when plugged in") << true << -1;
        QTest::newRow("in its place, back after 300 ms") << false << 300;
    }
    void dropsTheLinkAtAFrame()
    {
        QFETCH(bool, arrives);
        QFETCH(int, downMs);
        auto unit = kite();
        const int sourceBefore = unit->state().live.header.inputSource;
        // The write that triggers the drop sets source 1. If the unit already stood there, the
        // test could not tell whether the frame took effect.
        QVERIFY(sourceBefore != 1);
        const QByteArray source = requestFrame(0x02, 0xA3, bytesOf({0, 0, 0, 1, 0}));
        unit->dropLinkAt(source.left(6), downMs, arrives); // sync, length, direction and command
        auto t = unit->newTransport();
        QVERIFY(t->open(kDeviceVendorId, kDeviceProductId));
        auto write = [&](const QByteArray& frame) {
            // A report has 65 bytes: a leading 0 and then the frame, padded with zeros. The
            // replacement has the length of what it replaces, so the size stays 65.
            QByteArray report(65, '\0');
            report.replace(1, frame.size(), frame);
            return t->write(reinterpret_cast<const uint8_t*>(report.constData()), report.size());
        };
        uint8_t buf[64];
        QCOMPARE(write(requestFrame(0x01, 0x66, {})), 65); // another frame: the link stays
        QVERIFY(t->read(buf, 64) > 0);
        QCOMPARE(write(source), arrives ? 65 : -1);
        QCOMPARE(int(unit->state().live.header.inputSource), arrives ? 1 : sourceBefore);
        // A broken link reads as -1, not as 0 for nothing to read. In the rows where the frame
        // arrived, this also shows that its answer is lost.
        QCOMPARE(t->read(buf, 64), -1);
        QVERIFY(!unit->isPluggedIn());
        auto again = unit->newTransport();
        QVERIFY(!again->probe(kDeviceVendorId, kDeviceProductId));
        QVERIFY(!again->open(kDeviceVendorId, kDeviceProductId));
        if (downMs < 0) {
            // The wait is as long as the down time in the other rows. The unit must still be gone
            // after it, so that it is plugIn and not time that brings it back.
            QTest::qWait(300);
            QVERIFY(!again->open(kDeviceVendorId, kDeviceProductId));
            unit->plugIn();
        }
        QTRY_VERIFY_WITH_TIMEOUT(again->open(kDeviceVendorId, kDeviceProductId), 10000);
        QVERIFY(unit->isPluggedIn());
        // The same frame goes out once more and is answered normally, so the trigger is used up by
        // its first match.
        QCOMPARE(talkTo(*unit, source).size(), 1); // once only
        QVERIFY(unit->isPluggedIn());
    }

    // The trace: one line per report, up to the CRC (or a loader frame's sum); no passwords.
    void traceLines()
    {
        auto unit = kite();
        unit->setKeepTrace(true);
        answerOf(*unit, 0x01, 0x66, {});
        answerOf(*unit, 0x02, 0xC8, bytesOf({2, 1, 8}) + QByteArray("123456").leftJustified(8, '\0'));
        answerOf(*unit, 0x01, 0xC8, bytesOf({2}) + QByteArray(10, '\0'));
        unit->injectReport(bytesOf({0x03, 0xFF, 0x00, 0x01, 0x00}));
        const QStringList lines = unit->traceLines();
        // Three requests with their answers make six lines, and the injected report, which has no
        // request, is the seventh.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QStringLiteral("> A5 5A 02 00 01 66 39 D2"));
        QVERIFY(lines[1].startsWith(QLatin1String("< A5 5A 0C 00 81 00 66 ")));
        // One is taken off for the direction mark at the start. The 12 counted by the length field
        // and the six bytes of sync, length and CRC remain.
        QCOMPARE(lines[1].split(QLatin1Char(' ')).size() - 1, 6 + 12);
        for (int i : {2, 3, 5}) {
            QVERIFY2(!lines[i].contains(QLatin1String("31 32 33 34 35 36")), qPrintable(lines[i]));
            QVERIFY2(lines[i].contains(QLatin1String("** ** ** ** ** ** ** **")), qPrintable(lines[i]));
        }
        QCOMPARE(lines[4], "> " + frameText(0x01, 0xC8, bytesOf({2}) + QByteArray(10, '\0')));
        QCOMPARE(lines[6], QStringLiteral("< 03 FF 00 01 00"));
    }

    // DSPTUNER_VIRTUAL names the unit; anything else is real hardware.
    void environment_data()
    {
        // An empty model means that no virtual unit is made. A known name with an unknown suffix
        // falls under this as well; the suffix is not just dropped.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("loader");
        QTest::newRow("Kite") << "Kite"
                              << "Kite" << false;
        QTest::newRow("any case") << "sMeWv2"
                                  << "SmewV2" << false;
        QTest::newRow("loader") << "puffin:LOADER"
                                << "Puffin" << true;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("unknown") << "Heron"
                                 << "" << false;
        QTest::newRow("unknown suffix") << "Kite:boot"
                                        << "" << false;
    }
    void environment()
    {
        QFETCH(QString, value);
        QFETCH(QString, model);
        QFETCH(bool, loader);
        qputenv("DSPTUNER_VIRTUAL", value.toUtf8());
        // State and trace settings from the surrounding shell are removed, so the test neither
        // reads nor writes files of the person running it.
        qunsetenv("DSPTUNER_STATE");
        qunsetenv("DSPTUNER_TRACE");
        auto unit = VirtualAmplifier::fromEnvironment();
        // The variable is removed before the first comparison, because a failed QCOMPARE leaves
        // the function at once and would hand the setting on to later tests.
        qunsetenv("DSPTUNER_VIRTUAL");
        QCOMPARE(unit != nullptr, !model.isEmpty());
        if (unit) {
            QCOMPARE(unit->model(), model);
            QCOMPARE(unit->inLoader(), loader);
            QCOMPARE(unit->productId(), loader ? kLoaderProductId : kDeviceProductId);
        }
    }

    // DSPTUNER_STATE: a restarted program finds the same unit; a broken file is set aside, and the
    // unit starts with factory settings.
    void stateFile()
    {
        QTemporaryDir dir;
        // The folder sub does not exist yet, so the unit has to create it before it can save.
        const QString path = dir.filePath(QStringLiteral("sub/virtual-Kite.state"));
        {
            // The unit lives in a scope of its own and is gone before the file is looked at, as
            // after the end of a program.
            auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), false, path);
            answerOf(*unit, 0x02, 0x80, bytesOf({6, 0xFF, 0xFF, 0}) + QByteArray("Kept").leftJustified(20, '\0'));
            answerOf(*unit, 0x02, 0xC8, bytesOf({3, 1, 8}) + QByteArray("111222").leftJustified(8, '\0'));
            answerOf(*unit, 0x02, 0x22, bytesOf({1, 0, 7, 0x40, 0x00}));
        }
        QVERIFY(QFile::exists(path));
        // Hidden files are listed too, so a temporary file with a leading dot would also be
        // noticed.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden),
            QStringList {QStringLiteral("virtual-Kite.state")}); // no temporary file left behind
        // The file holds the lock passwords, so neither the group nor others may read it.
        QCOMPARE(
            QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        {
            // The state file decides the model, whatever is asked for.
            auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Wren"), false, path);
            const VirtualAmplifierState s = unit->state();
            QCOMPARE(s.model, QStringLiteral("Kite"));
            QCOMPARE(QByteArray(s.names[6]), QByteArray("Kept"));
            QCOMPARE(QByteArray(s.locks[3].password), QByteArray("111222"));
            QCOMPARE(int(s.live.out[6].phaseDelay), 0x40);
            QCOMPARE(int(s.currentPreset), 6);
        }
        QFile f(path);
        // ReadWrite keeps the content, so that resize can cut it down to its first 100 bytes;
        // opening for writing alone would empty the file.
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(100);
        f.close();
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), false, path);
        QCOMPARE(QByteArray(unit->state().names[6]), QByteArray("SCENE7"));
        // The damaged file is kept under a new name with its 100 bytes, and is not overwritten by
        // the new state.
        QCOMPARE(QFileInfo(path + QStringLiteral(".unreadable-1")).size(), qint64(100));
    }

    // The boot loader: the enter frame switches identity, an image names the firmware afterwards.
    void firmwareUpgrade()
    {
        // The unit below gets its loader mode from the constructor argument. The variable is set
        // only so that the end of the upgrade can be seen to change it.
        qputenv("DSPTUNER_VIRTUAL", "Kite:loader");
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), true);
        QVERIFY(unit->inLoader());
        auto t = unit->newTransport();
        QVERIFY(!t->open(kDeviceVendorId, kDeviceProductId));
        QVERIFY(t->open(kDeviceVendorId, kLoaderProductId));
        const QByteArray image = VirtualBootLoader::makeImage(1000, QStringLiteral("Kite"), QStringLiteral("V4.3.1"));
        auto send = [&](const QByteArray& frame) {
            const QByteArray report = LoaderFrame::toOutReport(frame);
            QCOMPARE(t->write(reinterpret_cast<const uint8_t*>(report.constData()), report.size()), 65);
        };
        // -1 stands for no report at all and ends the loop below, while 0xFFFF is a number the
        // unit really sends, when it wants no further block.
        auto nextRequest = [&]() {
            uint8_t buf[64] = {};
            return t->read(buf, 64) > 0 ? LoaderFrame::requestedBlock(buf) : -1;
        };
        send(LoaderFrame::build(LoaderFrame::Begin));
        int block = nextRequest();
        int blocks = 0;
        // The unit decides which block comes next, and the test only follows. The limit of 100
        // stops the loop if it keeps asking.
        while (block >= 0 && block != 0xFFFF && blocks < 100) {
            // The last byte of the image is not part of any block and travels in the End frame. Of
            // 1000 bytes 999 are left for blocks of 56: 17 full ones and one with 47, padded with
            // zeros. That makes the 18 counted below, and request 18 is answered with End.
            if (block * 56 >= image.size() - 1) {
                send(LoaderFrame::build(LoaderFrame::End, image.right(1)));
            } else {
                QByteArray data = image.mid(block * 56, qMin(56, image.size() - 1 - block * 56));
                data = data.leftJustified(56, '\0');
                // The block number goes high byte first, unlike the values in the amplifier's own
                // frames: block 17 is 00 11.
                send(LoaderFrame::build(LoaderFrame::Block, bytesOf({block >> 8, block & 0xFF}) + data));
                ++blocks;
            }
            block = nextRequest();
        }
        QCOMPARE(blocks, 18);
        QCOMPARE(block, 0xFFFF);
        send(LoaderFrame::build(LoaderFrame::Request)); // 01 FF FF
        // Only this last request takes the unit out of the loader; the transfer alone does not.
        QVERIFY(!unit->inLoader());
        QCOMPARE(unit->state().version, QByteArray("KITE-V4.3.1"));
        QCOMPARE(qgetenv("DSPTUNER_VIRTUAL"), QByteArray("Kite")); // a restart finds it running
        qunsetenv("DSPTUNER_VIRTUAL");
        uint8_t buf[64];
        // The old handle reads 0 and not -1: it has gone quiet, but it is not reported as broken.
        // The same transport object can then be opened under the normal product number.
        QCOMPARE(t->read(buf, 64), 0); // the loader's handle hears nothing more
        QVERIFY(t->open(kDeviceVendorId, kDeviceProductId));
    }

    // DSPTUNER_VIRTUAL=Kite with DSPTUNER_TRACE: the heartbeat and the first live-tuning read go
    // out from the program's worker and are answered, as the trace file shows.
    void traceFileShowsOpening()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("trace.txt"));
        qputenv("DSPTUNER_VIRTUAL", "Kite");
        qputenv("DSPTUNER_TRACE", path.toUtf8());
        qunsetenv("DSPTUNER_STATE");
        // The settings are read while the unit is made, so the variables can be removed straight
        // afterwards.
        VirtualAmplifier::install(VirtualAmplifier::fromEnvironment());
        qunsetenv("DSPTUNER_VIRTUAL");
        qunsetenv("DSPTUNER_TRACE");
        {
            // The host ends with this scope, before install(nullptr) lets go of the unit and the
            // trace file is read; no worker can add lines after that.
            UsbWorkerHost host;
            QCOMPARE(host.open(), 0);
            // 53 steps are enough for the heartbeat and the first read. Four lines are expected
            // exactly, so a second read within these steps would fail the test.
            host.step(53);
        }
        VirtualAmplifier::install(nullptr);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("> A5 5A 02 00 01 66 39 D2"));
        QVERIFY(lines[1].startsWith(QLatin1String("< A5 5A 0C 00 81 00 66")));
        // The four zeros ask for the live tuning, the header and its piece 0.
        QCOMPARE(lines[2], QStringLiteral("> A5 5A 06 00 01 80 00 00 00 00 BB E7"));
        QVERIFY(lines[3].startsWith(QLatin1String("< A5 5A 37 00 81 00 80 00 00 00 00")));
        // The length 0x37 is 55: three bytes in front, four echoed parameters and 48 bytes of
        // data. With sync, length and CRC the line shows 61 bytes.
        QCOMPARE(lines[3].split(QLatin1Char(' ')).size() - 1, 6 + 0x37);
    }
};

DSP_TEST(TestVirtual);

#include "tst_virtual.moc"
