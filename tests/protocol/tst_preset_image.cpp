/*
 * Pins the byte layout of the preset image and the helpers that read and write it. Layout tests
 * start from a zeroed image, write a single field and look for the first byte that changed.
 * Conversion tests go from values to stored codes and back, for EQ bands, pass filters, names and
 * 16-bit flag words. The block and piece tests fix how the image is cut up for transfer, and the
 * model tests fix what initModelDefaults writes and what it leaves alone. The preset name table is
 * shared by the whole process, so the test that changes it puts the entry back.
 */
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/PresetImage.h"
#include "tests/support/TestRegistry.h"

#include <QtTest>
#include <cstring>
#include <memory>

namespace {

using Setter = void (*)(PresetImage&);

// Marks one field with a byte pattern; the test finds where it landed in the raw bytes.
struct FieldCase
{
    // Row label shown by QtTest when the case fails.
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Setter set;
    // Where the first nonzero byte must appear. When the low byte of the value is zero this is one
    // or more bytes past the start of the field: 0x8000 in a word at 70 shows up at 71.
    int offset;
    // Expected bytes from offset on, low byte first. They are built from a C string and so end at
    // the first zero byte, which is why the patterns contain none.
    QByteArray bytes;
};

// Scans from the start of the image, so a setter that also disturbed an earlier field is caught.
// Returns -1 for an all-zero image, which matches no offset in the table.
int firstNonZero(const PresetImage& p)
{
    for (int i = 0; i < int(sizeof p); ++i)
        if (p.bytes()[i])
            return i;
    return -1;
}

// Clears the object after construction, so that whatever the constructor sets cannot be mistaken
// for the field under test. The image is over 7 KB and lives on the heap; the caller owns it.
std::unique_ptr<PresetImage> zeroImage()
{
    auto p = std::make_unique<PresetImage>();
    std::memset(p.get(), 0, sizeof *p);
    return p;
}

// Turns channel numbers counted from 1 into a mask where channel n is bit n-1. bits({1, 7, 9, 11})
// sets bits 0, 6, 8 and 10 and gives 0x541. Numbers must stay within 1 to 32, or the shift is
// undefined.
uint32_t bits(std::initializer_list<int> ns)
{
    uint32_t w = 0;
    for (int n : ns)
        w |= 1u << (n - 1);
    return w;
}

} // namespace

// Lets the function pointer travel through a QtTest data column. The macro specialises a global
// template, so it has to stand outside the unnamed namespace and before the first use in
// addColumn.
Q_DECLARE_METATYPE(Setter)

class TestPresetImage : public QObject
{
    Q_OBJECT
private slots:
    // The sizes add up without padding: 128 + 16 x 272 + 22 x 128 + 136 = 7432. An output record
    // is 31 x 7 + 4 + 4 + 4 + 2 + 2 + 24 + 15 = 272, so a single padding byte would shift the
    // records behind it.
    void sizes()
    {
        QCOMPARE(int(sizeof(PresetImage)), 7432);
        QCOMPARE(int(sizeof(PresetHeader)), 128);
        QCOMPARE(int(sizeof(OutputChannelRecord)), 272);
        QCOMPARE(int(sizeof(InputChannelRecord)), 128);
        QCOMPARE(int(sizeof(PresetDeviceInfo)), 136);
        QCOMPARE(int(sizeof(EqBandRecord)), 7);
        QCOMPARE(int(sizeof(PassFilterRecord)), 4);
    }

    // Offsets of channel fields are written as block start plus position in the record. Outputs
    // start at 128, inputs at 128 + 16 x 272 = 4480 and the device information at 4480 + 22 x 128
    // = 7296.
    void fieldOffsets_data()
    {
        QTest::addColumn<Setter>("set");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        const FieldCase cases[] = {
            {"currentSoundEffect", [](PresetImage& p) { p.header.currentSoundEffect = 3; }, 0, "\x03"},
            {"name", [](PresetImage& p) { p.header.name[0] = 'A'; }, 1, "A"},
            {"masterLevel", [](PresetImage& p) { p.header.masterLevel = 0x8102; }, 21, "\x02\x81"},
            {"flags", [](PresetImage& p) { p.header.flags = 2; }, 23, "\x02"},
            {"hiLevelVolume", [](PresetImage& p) { p.header.hiLevelVolume = 9; }, 24, "\x09"},
            {"subWooferValues", [](PresetImage& p) { p.header.subWooferValues = 0x0301; }, 25, "\x01\x03"},
            {"linkGroups[0]", [](PresetImage& p) { p.header.linkGroups[0] = 0x0201; }, 27, "\x01\x02"},
            {"linkGroups[15]", [](PresetImage& p) { p.header.linkGroups[15] = 0x0201; }, 57, "\x01\x02"},
            {"bridges pair 2", [](PresetImage& p) { p.header.bridges = 0x000C; }, 59, "\x0C"},
            {"delayLinkGroups[0]", [](PresetImage& p) { p.header.delayLinkGroups[0] = 1; }, 61, "\x01"},
            {"delayLinkGroups[15]", [](PresetImage& p) { p.header.delayLinkGroups[15] = 0x100; }, 92, "\x01"},
            {"inputSource", [](PresetImage& p) { p.header.inputSource = 5; }, 93, "\x05"},
            {"bridgeSupports", [](PresetImage& p) { p.header.bridgeSupports = 7; }, 94, "\x07"},
            {"outChDisplaySet", [](PresetImage& p) { p.header.outChDisplaySet = 0x0101; }, 95, "\x01\x01"},
            {"inChDisplaySet", [](PresetImage& p) { p.header.inChDisplaySet = 0x0101; }, 97, "\x01\x01"},
            {"reserved99", [](PresetImage& p) { p.header.reserved99[0] = 1; }, 99, "\x01"},
            {"passwordEn", [](PresetImage& p) { p.header.passwordEn = 1; }, 103, "\x01"},
            {"reserved104", [](PresetImage& p) { p.header.reserved104 = 1; }, 104, "\x01"},
            {"password", [](PresetImage& p) { std::memcpy(p.header.password, "123456", 6); }, 105, "123456"},
            {"reserved113", [](PresetImage& p) { p.header.reserved113[14] = 1; }, 127, "\x01"},
            {"out 1 band 0", [](PresetImage& p) { p.out[0].eq[0].kindByte = 0x83; }, 128, "\x83"},
            {"out 1 band 0 freq", [](PresetImage& p) { p.out[0].eq[0].freq = 0x0201; }, 129, "\x01\x02"},
            {"out 1 band 0 gain", [](PresetImage& p) { p.out[0].eq[0].gainCode = -2; }, 131, "\xFE\xFF"},
            {"out 1 band 0 q", [](PresetImage& p) { p.out[0].eq[0].qCode = 432; }, 133, "\xB0\x01"},
            {"out 1 band 30", [](PresetImage& p) { p.out[0].eq[30].kindByte = 1; }, 128 + 210, "\x01"},
            {"out 1 high-pass",
                [](PresetImage& p) {
                    // The members are type, frequency and slope. The frequency 0x0304 is stored as
                    // 04 03 between the two single bytes.
                    p.out[0].highPass = {2, 0x0304, 5};
                },
                128 + 217, "\x02\x04\x03\x05"},
            {"out 1 low-pass",
                [](PresetImage& p) {
                    // 20000 is 0x4E20, hence 20 4E in the expected bytes.
                    p.out[0].lowPass = {1, 20000, 8};
                },
                128 + 221, "\x01\x20\x4E\x08"},
            {"out 1 mixer_switch", [](PresetImage& p) { p.out[0].mixer_switch = 0x04030201; }, 128 + 225,
                "\x01\x02\x03\x04"},
            {"out 1 muteVolume", [](PresetImage& p) { p.out[0].muteVolume = 0x8001; }, 128 + 229, "\x01\x80"},
            {"out 1 phaseDelay", [](PresetImage& p) { p.out[0].phaseDelay = 0x8002; }, 128 + 231, "\x02\x80"},
            {"out 1 mixer_volume[0]", [](PresetImage& p) { p.out[0].mixer_volume[0] = 9; }, 128 + 233, "\x09"},
            {"out 1 mixer_volume[23]", [](PresetImage& p) { p.out[0].mixer_volume[23] = 9; }, 128 + 256, "\x09"},
            {"out 1 name", [](PresetImage& p) { p.out[0].name[0] = 'N'; }, 128 + 257, "N"},
            {"out 16", [](PresetImage& p) { p.out[15].eq[0].kindByte = 1; }, 128 + 272 * 15, "\x01"},
            {"in 1 band 0", [](PresetImage& p) { p.in[0].eq[0].kindByte = 1; }, 4480, "\x01"},
            {"in 1 band 9", [](PresetImage& p) { p.in[0].eq[9].kindByte = 1; }, 4480 + 63, "\x01"},
            {"in 1 muteVolume", [](PresetImage& p) { p.in[0].muteVolume = 0x8000; }, 4480 + 71, "\x80"},
            {"in 1 phaseDelay", [](PresetImage& p) { p.in[0].phaseDelay = 0x0001; }, 4480 + 72, "\x01"},
            {"in 1 name", [](PresetImage& p) { p.in[0].name[53] = 'Z'; }, 4480 + 74 + 53, "Z"},
            {"in 22", [](PresetImage& p) { p.in[21].eq[0].kindByte = 1; }, 4480 + 128 * 21, "\x01"},
            {"numOut", [](PresetImage& p) { p.info.numOut = 10; }, 7296, "\x0A"},
            {"numIn", [](PresetImage& p) { p.info.numIn = 8; }, 7297, "\x08"},
            {"deviceId", [](PresetImage& p) { p.info.deviceId[0] = 1; }, 7298, "\x01"},
            {"deviceModel", [](PresetImage& p) { p.info.deviceModel[0] = 'K'; }, 7300, "K"},
            {"deviceNo", [](PresetImage& p) { p.info.deviceNo[0] = 'S'; }, 7320, "S"},
            {"deviceDate", [](PresetImage& p) { p.info.deviceDate[0] = '2'; }, 7340, "2"},
            {"deviceVersion", [](PresetImage& p) { p.info.deviceVersion[0] = 'V'; }, 7360, "V"},
            {"softwareVersion", [](PresetImage& p) { p.info.softwareVersion[0] = 'V'; }, 7390, "V"},
            {"threshold high-level", [](PresetImage& p) { p.info.thresholds[0] = -2; }, 7420, "\xFE\xFF\xFF\xFF"},
            {"threshold AUX", [](PresetImage& p) { p.info.thresholds[1] = 1; }, 7424, "\x01"},
            {"threshold optical", [](PresetImage& p) { p.info.thresholds[2] = 0x01000000; }, 7431, "\x01"},
        };
        // The rows are copied into the QtTest table here, so the local array may go away before
        // the test function runs.
        for (const FieldCase& c : cases)
            QTest::newRow(c.name) << c.set << c.offset << c.bytes;
    }
    // Checks position first and content second. Together they catch a moved field, a changed width
    // that shifts its neighbours, and a wrong byte order.
    void fieldOffsets()
    {
        QFETCH(Setter, set);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        auto p = zeroImage();
        set(*p);
        // Must match before the next line reads at this offset, since a failing QCOMPARE leaves
        // the function.
        QCOMPARE(firstNonZero(*p), offset);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(p->bytes()) + offset, bytes.size()).toHex(), bytes.toHex());
    }

    // One byte holds two things: bit 7 is the bypass flag and the bits below it are the kind. 0x83
    // is therefore a bypassed Notch, and both the record's accessors and the converted parameters
    // must split it the same way.
    void bandKindByte()
    {
        EqBandRecord r {0x83, 1000, 150, 432};
        QCOMPARE(r.kind(), int(Notch));
        QVERIFY(r.bypass());
        const EqBandParam p = toEqBandParam(r);
        QCOMPARE(p.kind, int(Notch));
        QVERIFY(p.bypass);
    }

    // The gain code counts tenths of a dB downwards from +15 dB: code = 150 - 10 x gain. So +15
    // gives 0, 0 gives 150 and -15 gives 300. The Q code is a hundred times Q.
    void gainAndQCodes_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("gainCode");
        QTest::addColumn<double>("q");
        QTest::addColumn<int>("qCode");
        QTest::newRow("-15 dB") << -15.0 << 300 << 4.32 << 432;
        QTest::newRow("0 dB") << 0.0 << 150 << 1.0 << 100;
        QTest::newRow("+15 dB") << 15.0 << 0 << 16.0 << 1600;
        // 150 - 32.5 is 117.5 and becomes 117. In binary floating point 4.31 x 100 falls just
        // below 431, so plain truncation of Q would lose a step here.
        QTest::newRow("+3.25 dB truncates, Q 4.31 stays") << 3.25 << 117 << 4.31 << 431;
        // Same trap as 4.31: 0.29 x 100 comes out as 28.999..., yet the code must be 29.
        QTest::newRow("Q 0.29 stays") << 0.0 << 150 << 0.29 << 29;
        // 150 + 23.5 is 173.5 and becomes 173, so the fraction is dropped from the finished code,
        // not from the gain.
        QTest::newRow("-2.35 dB truncates") << -2.35 << 173 << 0.2 << 20;
        QTest::newRow("+3.0 dB") << 3.0 << 120 << 1.41 << 141;
    }
    // Tests the two code functions alone and then through a whole record, so a swap of gain and Q
    // in the record conversion shows up as well.
    void gainAndQCodes()
    {
        QFETCH(double, gain);
        QFETCH(int, gainCode);
        QFETCH(double, q);
        QFETCH(int, qCode);
        QCOMPARE(gainToCode(gain), gainCode);
        QCOMPARE(qToCode(q), qCode);
        const EqBandRecord r = toEqBandRecord({LowShelf, 1000, q, gain, false});
        QCOMPARE(int(r.gainCode), gainCode);
        QCOMPARE(int(r.qCode), qCode);
        QCOMPARE(int(r.kindByte), 1);
        // Comparing a record with parameters has to use the same rounding as the conversion,
        // otherwise a band such as +3.25 dB would look changed right after it was stored.
        QVERIFY(sameBand(r, {LowShelf, 1000, q, gain, false}));
        // A different bypass flag alone makes the band different.
        QVERIFY(!sameBand(r, {LowShelf, 1000, q, gain, true}));
    }

    // A band read from the device and written back unchanged keeps its codes.
    void codesSurviveTheRoundTrip()
    {
        // Goes through the codes one by one because floating-point error hits only some of them.
        // The range runs past 1600, the code of Q 16.
        for (int q = 0; q <= 2000; ++q)
            QCOMPARE(qToCode(codeToQ(q)), q);
        // Covers codes outside 0 to 300 too. They stand for gains from +45 dB at -300 down to -45
        // dB at 600, so negative codes must survive.
        for (int g = -300; g <= 600; ++g)
            QCOMPARE(gainToCode(codeToGain(g)), g);
    }

    // The reverse direction with known numbers: 0x81 is LowShelf with bypass set, code 120 is (150
    // - 120) / 10 = +3 dB and code 141 is Q 1.41.
    void bandRecordBackToParam()
    {
        const EqBandParam p = toEqBandParam({0x81, 1000, 120, 141});
        QCOMPARE(p.kind, int(LowShelf));
        QVERIFY(p.bypass);
        QCOMPARE(p.freq, 1000);
        QCOMPARE(p.gain, 3.0);
        QCOMPARE(p.q, 1.41);
        QCOMPARE(toEqBandParam({0, 20, 300, 432}).gain, -15.0);
    }

    // The filter frequency is stored in Hz and the slope as given in oct, without scaling, so the
    // values must come back unchanged.
    void passFilterRoundTrip()
    {
        const PassFilterParam p {LinkwitzRiley, 18000, 8};
        const PassFilterRecord r = toPassFilterRecord(p);
        QCOMPARE(int(r.type), 2);
        QCOMPARE(int(r.freq), 18000);
        QCOMPARE(int(r.slope), 8);
        const PassFilterParam back = toPassFilterParam(r);
        QCOMPARE(back.type, p.type);
        QCOMPARE(back.freq, p.freq);
        QCOMPARE(back.oct, p.oct);
        QCOMPARE(defaultHighPass().freq, 20);
        QCOMPARE(defaultLowPass().freq, 20000);
        // Zero is a valid slope value and is what the default low-pass carries.
        QCOMPARE(defaultLowPass().oct, 0);
    }

    // The size counts the closing zero, so at most size - 1 bytes of text fit. A maxBytes of -1
    // adds no further limit; otherwise the smaller limit applies. Text that is too long is cut
    // back to the last whole UTF-8 character.
    void nameFields_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("fits") << QByteArray("Front L") << 15 << -1 << QByteArray("Front L");
        QTest::newRow("exactly size-1") << QByteArray(14, 'x') << 15 << -1 << QByteArray(14, 'x');
        QTest::newRow("size bytes: cut to keep the zero") << QByteArray(15, 'x') << 15 << -1 << QByteArray(14, 'x');
        QTest::newRow("limit 10") << QByteArray("0123456789AB") << 20 << 10 << QByteArray("0123456789");
        // "低音炮" is three characters of three bytes each.
        const QByteArray bass = QString::fromUtf8("低音炮").toUtf8();
        // Nine bytes of field leave room for eight, which would split the third character, so two
        // characters remain.
        QTest::newRow("cut inside a character") << bass << 9 << -1 << bass.left(6);
        QTest::newRow("cut after a character") << bass << 10 << -1 << bass;
        // 18 bytes would fit the field, but the limit of 10 falls inside the fourth character and
        // the cut moves back to 9.
        QTest::newRow("limit 10 cuts CJK at 9") << bass + bass << 20 << 10 << bass;
        const QByteArray mixed = "ab" + QString::fromUtf8("é€😀").toUtf8(); // 2 + 2 + 3 + 4 bytes
        // Ten bytes are available and the last character would need bytes 8 to 11, so the text
        // ends after 2 + 2 + 3 = 7.
        QTest::newRow("four-byte character") << mixed << 11 << -1 << mixed.left(7);
        QTest::newRow("empty") << QByteArray() << 5 << -1 << QByteArray();
        // The length 5 is given explicitly, since the literal alone would already end at its inner
        // zero and the case would test nothing.
        QTest::newRow("embedded zero ends the text") << QByteArray("ab\0cd", 5) << 10 << -1 << QByteArray("ab");
    }
    // Filling the buffer with 0x55 makes both kinds of error visible: old bytes left inside the
    // field and bytes written behind it.
    void nameFields()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, size);
        QFETCH(int, maxBytes);
        QFETCH(QByteArray, stored);
        QByteArray buf(size + 4, '\x55'); // guard bytes after the field
        writeNameField(buf.data(), size, text, maxBytes);
        QCOMPARE(readNameField(buf.constData(), size), stored);
        // The whole rest of the field must be zero, not just the byte after the text, so that no
        // part of an earlier name stays in the image.
        QCOMPARE(buf.mid(stored.size(), size - stored.size()), QByteArray(size - stored.size(), '\0'));
        QCOMPARE(buf.mid(size), QByteArray(4, '\x55'));
        // QString replaces broken sequences, so a character cut in half would not convert back to
        // the same bytes.
        QVERIFY(QString::fromUtf8(stored).toUtf8() == stored); // still valid UTF-8
    }

    // The writer leaves room for a zero, but a field may also arrive filled to its last byte. The
    // reader must then stop at the size it is given.
    void readNameFieldStopsAtTheFieldEnd()
    {
        const char field[4] = {'a', 'b', 'c', 'd'};
        QCOMPARE(readNameField(field, 4), QByteArray("abcd"));
    }

    // Table entries have 20 bytes, 19 for text and one for the closing zero. The long name is
    // followed by a look at entry 3, which an overrun would damage.
    void presetNameTable()
    {
        QCOMPARE(presetName(0), QByteArray("SCENE1"));
        QCOMPARE(presetName(6), QByteArray("SCENE7"));
        setPresetName(2, QByteArray(30, 'n'));
        QCOMPARE(presetName(2), QByteArray(19, 'n'));
        QCOMPARE(PresetNameTable[2][19], '\0');
        QCOMPARE(presetName(3), QByteArray("SCENE4"));
        // Valid indexes are 0 to 6. Writes to 7 and -1 must be ignored, and reading 7 gives an
        // empty name.
        setPresetName(7, "x");
        setPresetName(-1, "x");
        QCOMPARE(presetName(7), QByteArray());
        // Puts the default back for whatever uses the table later in the same process.
        setPresetName(2, "SCENE3");
    }

    // A block is addressed by two numbers: 0/0 is the header, out alone an output and in alone an
    // input, both counted from 1. Setting both, or leaving the record's 16 outputs and 22 inputs,
    // gives no block and size 0.
    void presetBlocks_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::newRow("header") << 0 << 0 << 0 << 128;
        QTest::newRow("output 1") << 0 << 1 << 128 << 272;
        QTest::newRow("output 16") << 0 << 16 << 128 + 272 * 15 << 272;
        QTest::newRow("input 1") << 1 << 0 << 4480 << 128;
        QTest::newRow("input 22") << 22 << 0 << 4480 + 128 * 21 << 128;
        QTest::newRow("output 17") << 0 << 17 << -1 << 0;
        QTest::newRow("input 23") << 23 << 0 << -1 << 0;
        QTest::newRow("both") << 1 << 1 << -1 << 0;
        // 0xFF addresses all inputs in other requests but does not name a single block here.
        QTest::newRow("all inputs") << 0xFF << 0 << -1 << 0;
    }
    void presetBlocks()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(int, offset);
        QFETCH(int, size);
        auto p = zeroImage();
        // Starts at a value that no row expects, so the size must really be written, also when
        // there is no block.
        int n = -1;
        uint8_t* b = presetBlock(*p, in, out, &n);
        QCOMPARE(n, size);
        QCOMPARE(b ? int(b - p->bytes()) : -1, offset);
    }

    // Blocks travel in pieces of 48 bytes with a shorter last one: 128 = 48 + 48 + 32 and 272 = 5
    // x 48 + 32. An index outside the block gives 0 bytes, which callers can use as the end.
    void pieceSizes()
    {
        QCOMPARE(presetPieceCount(128), 3);
        QCOMPARE(presetPieceCount(272), 6);
        QCOMPARE(presetPieceBytes(128, 0), 48);
        QCOMPARE(presetPieceBytes(128, 2), 32);
        QCOMPARE(presetPieceBytes(128, 3), 0);
        QCOMPARE(presetPieceBytes(272, 4), 48);
        QCOMPARE(presetPieceBytes(272, 5), 32);
        QCOMPARE(presetPieceBytes(272, 6), 0);
        QCOMPARE(presetPieceBytes(272, -1), 0);
    }

    // The switches list one routing mask for each output, starting with output 1; bit n-1 lets
    // source n into that output. The list can be longer than numOut, because routing is also set
    // for outputs the model does not use. In these rows the subwoofer mask names the last two
    // outputs.
    void modelDefaults_data()
    {
        QTest::addColumn<uint>("model");
        QTest::addColumn<int>("numOut");
        QTest::addColumn<int>("numIn");
        QTest::addColumn<QVector<uint>>("switches");
        QTest::addColumn<uint>("subwoofers");
        QTest::addColumn<uint>("bridgeSupports");
        // Odd outputs take the odd-numbered shared sources and even outputs the even ones; that
        // pattern returns in the tables below.
        const uint s7 = bits({1, 7, 9, 11}), s8 = bits({2, 8, 10, 12});
        const QVector<uint> stilt
            = {s7, s8, bits({3, 7, 9, 11}), bits({4, 8, 10, 12}), bits({5, 7, 9, 11}), bits({6, 8, 10, 12}), s7, s8};
        // Eight masks repeated twice. k = 0 gives sources 1, 9, 11, 13 and k = 1 gives 2, 10, 12,
        // 14.
        QVector<uint> kite;
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 8; ++k)
                kite << bits({k + 1, k % 2 ? 10 : 9, k % 2 ? 12 : 11, k % 2 ? 14 : 13});
        QTest::newRow("Stilt") << uint(ModelStilt) << 8 << 6 << stilt << bits({7, 8}) << 0u;
        QTest::newRow("Lark") << uint(ModelLark) << 8 << 6 << stilt << bits({7, 8}) << bits({1, 2});
        QTest::newRow("Ibis") << uint(ModelIbis) << 8 << 6 << stilt << bits({7, 8}) << bits({1, 2, 3});
        QTest::newRow("Puffin") << uint(ModelPuffin) << 8 << 6
                                << QVector<uint> {bits({1, 5, 7}), bits({2, 6, 8}), bits({3, 5, 7}), bits({4, 6, 8}),
                                       bits({1, 5, 7}), bits({2, 6, 8}), bits({3, 5, 7}), bits({4, 6, 8})}
                                << bits({7, 8}) << bits({1, 2});
        // Written out in full because outputs 5 and 6 have the same mask, which breaks the odd and
        // even alternation.
        QTest::newRow("Skua") << uint(ModelSkua) << 9 << 4
                              << QVector<uint> {bits({1, 5, 7, 9}), bits({2, 6, 8, 10}), bits({3, 5, 7, 9}),
                                     bits({4, 6, 8, 10}), bits({1, 5, 7, 9}), bits({1, 5, 7, 9}), bits({2, 6, 8, 10}),
                                     bits({3, 5, 7, 9}), bits({4, 6, 8, 10}), bits({4, 6, 8, 10}), bits({1, 5, 7, 9}),
                                     bits({2, 6, 8, 10})}
                              << bits({8, 9}) << bits({1, 2});
        // The first source wraps after 12, so output 13 starts again at source 1 with the same
        // mask as output 1.
        QVector<uint> ruff;
        for (int k = 0; k < 16; ++k)
            ruff << bits({k % 12 + 1, k % 2 ? 14 : 13, k % 2 ? 16 : 15, k % 2 ? 18 : 17});
        QTest::newRow("Ruff") << uint(ModelRuff) << 16 << 12 << ruff << bits({15, 16}) << bits({1, 2, 3, 4, 5, 6});
        QVector<uint> smew;
        for (int k = 0; k < 16; ++k)
            smew << bits({k % 10 + 1, k % 2 ? 12 : 11, k % 2 ? 14 : 13, k % 2 ? 16 : 15});
        QTest::newRow("Smew") << uint(ModelSmew) << 14 << 10 << smew << bits({13, 14}) << bits({1, 2, 3, 4, 5});
        // The first 14 outputs have their own source plus four shared ones. The last two masks lie
        // beyond the 14 outputs and follow a different pattern.
        QVector<uint> smew2;
        for (int k = 0; k < 14; ++k)
            smew2 << (k % 2 ? bits({k + 1, 16, 18, 20, 22}) : bits({k + 1, 15, 17, 19, 21}));
        smew2 << bits({5, 11, 13, 15}) << bits({6, 12, 14, 16});
        QTest::newRow("SmewV2") << uint(ModelSmewV2) << 14 << 14 << smew2 << bits({13, 14}) << bits({1, 2, 3, 4, 5});
        QTest::newRow("Kite") << uint(ModelKite) << 10 << 8 << kite << bits({9, 10}) << bits({1, 2, 3, 4});
        QTest::newRow("Dove") << uint(ModelDove) << 12 << 8 << kite << bits({11, 12}) << bits({1, 2, 3, 4});
        QTest::newRow("Egret") << uint(ModelEgret) << 10 << 6 << (stilt.mid(0, 6) + stilt.mid(0, 4)) << bits({9, 10})
                               << bits({1, 2, 3});
        QTest::newRow("Wren") << uint(ModelWren) << 6 << 4
                              << QVector<uint> {bits({1, 5, 7}), bits({2, 6, 8}), bits({3, 5, 7}), bits({4, 6, 8}),
                                     bits({1, 5, 7}), bits({2, 6, 8}), bits({1, 7}), bits({2, 8})}
                              << bits({5, 6}) << bits({1, 2});
        // The fifth source is 15 + k % 6, so k = 7 gives sources 8, 10, 12, 14, 16 and 22.
        QVector<uint> osprey;
        for (int k = 0; k < 12; ++k)
            osprey << bits(
                {k % 8 + 1, k % 2 ? 10 : 9, k % 2 ? 12 : 11, k % 2 ? 14 : 13, 15 + (k % 6), k % 2 ? 22 : 21});
        osprey << bits({1, 13, 15, 17}) << bits({2, 14, 16, 18}) << bits({3, 13, 15, 17}) << bits({4, 14, 16, 18});
        QTest::newRow("Osprey") << uint(ModelOsprey) << 12 << 8 << osprey << bits({11, 12}) << 0u;
    }
    void modelDefaults()
    {
        QFETCH(uint, model);
        QFETCH(int, numOut);
        QFETCH(int, numIn);
        QFETCH(QVector<uint>, switches);
        QFETCH(uint, subwoofers);
        QFETCH(uint, bridgeSupports);
        auto p = zeroImage();
        for (auto& o : p->out)
            o.mixer_switch = 0xDEADBEEF; // every word is rewritten, listed or not
        // Leftover bits prove that the flags are assigned as a whole and not merely added to.
        p->header.flags = 0xF0;
        initModelDefaults(*p, numOut, numIn, model);
        for (int k = 0; k < kMaxOutputs; ++k)
            QCOMPARE(p->out[k].mixer_switch, k < switches.size() ? uint32_t(switches[k]) : 0u);
        QCOMPARE(uint(p->header.subWooferValues), subwoofers);
        QCOMPARE(uint(p->header.bridgeSupports), bridgeSupports);
        QCOMPARE(int(p->header.flags), 5);
        QCOMPARE(int(p->info.numOut), numOut);
        QCOMPARE(int(p->info.numIn), numIn);
        // Channels in use get a name counted from 1, flat bands at the standard frequencies (gain
        // code 150 is 0 dB) and Q 4.32. The others must still be zero.
        for (int c = 0; c < kMaxOutputs; ++c) {
            const bool used = c < numOut;
            QCOMPARE(readNameField(p->out[c].name, 15), used ? "CH" + QByteArray::number(c + 1) : QByteArray());
            for (int b = 0; b < kOutputBands; ++b) {
                const EqBandRecord& r = p->out[c].eq[b];
                QCOMPARE(int(r.freq), used ? IsoBandFreqs[b] : 0);
                QCOMPARE(int(r.gainCode), used ? 150 : 0);
                QCOMPARE(int(r.qCode), used ? 432 : 0);
                QCOMPARE(int(r.kindByte), 0);
            }
        }
        for (int c = 0; c < kMaxInputs; ++c) {
            const bool used = c < numIn;
            QCOMPARE(readNameField(p->in[c].name, 54), used ? "CH" + QByteArray::number(c + 1) : QByteArray());
            for (int b = 0; b < kInputBands; ++b)
                QCOMPARE(int(p->in[c].eq[b].freq), used ? InputBandCentres[b] : 0);
        }
    }

    // Defaults stop at numOut while routing does not: outputs 7 and 8 get masks but neither name
    // nor bands. Within the used outputs the phase and delay word is cleared, but the mute and
    // volume word keeps its value.
    void wrenLeavesUnusedOutputsEmptyButRouted()
    {
        auto p = zeroImage();
        p->out[2].phaseDelay = 0x8123;
        p->out[2].muteVolume = 0x8010; // not a default field: kept
        p->out[7].phaseDelay = 0x8123; // beyond numOut: kept
        initModelDefaults(*p, 6, 4, ModelWren);
        QCOMPARE(int(p->out[2].phaseDelay), 0);
        QCOMPARE(int(p->out[2].muteVolume), 0x8010);
        QCOMPARE(int(p->out[7].phaseDelay), 0x8123);
        QCOMPARE(int(p->out[6].eq[0].freq), 0);
        QCOMPARE(p->out[6].name[0], '\0');
        QCOMPARE(p->out[6].mixer_switch, bits({1, 7}));
        QCOMPARE(p->out[7].mixer_switch, bits({2, 8}));
        QCOMPARE(int(p->header.flags), 5);
    }

    // Model 0 has no routing table, so the masks already in the image stay. The flags do not
    // depend on the model and are still set to 5.
    void unknownModelKeepsRoutingButSetsFlags()
    {
        auto p = zeroImage();
        p->out[0].mixer_switch = 0x77;
        p->header.subWooferValues = 0x3;
        initModelDefaults(*p, 4, 2, 0);
        QCOMPARE(p->out[0].mixer_switch, 0x77u);
        QCOMPARE(int(p->header.subWooferValues), 3);
        QCOMPARE(int(p->header.flags), 5);
    }

    // Counts beyond the record are cut to its capacity before use. The name of the last input
    // shows that the loops reach the final record and stop there.
    void countsAreBoundedByTheRecord()
    {
        auto p = zeroImage();
        initModelDefaults(*p, 40, 40, ModelKite);
        QCOMPARE(int(p->info.numOut), kMaxOutputs);
        QCOMPARE(int(p->info.numIn), kMaxInputs);
        QCOMPARE(readNameField(p->in[21].name, 54), QByteArray("CH22"));
    }

    // The word keeps a flag in bit 15 and a value in the 15 bits below, and changing one must not
    // touch the other. The value 0x7FFF + 2 = 0x8001 is masked to 1, so its top bit cannot reach
    // the flag.
    void wordHelpers()
    {
        uint16_t w = 0x1234;
        w = withWordFlag(w, true);
        QCOMPARE(int(w), 0x9234);
        QVERIFY(wordFlag(w));
        QCOMPARE(wordValue(w), 0x1234);
        w = withWordValue(w, 0x7FFF + 2);
        QCOMPARE(int(w), 0x8001);
        QCOMPARE(int(withWordFlag(w, false)), 0x0001);
    }
};

DSP_TEST(TestPresetImage);
#include "tst_preset_image.moc"
