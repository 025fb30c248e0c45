/*
 * Checks the byte layout of outgoing frames, the rules for accepting received reports and the text
 * of the hex dump against fixed expected values. Qt Test runs a slot once for each row added by
 * the slot of the same name ending in _data, and QFETCH finds columns by name, so names and types
 * must agree in both. The small helpers build the report bytes and pass them as raw pointers to
 * the functions under test. The slots share no state and can run in any order.
 */
#include "device/DeviceFrame.h"
#include "tests/support/TestRegistry.h"

#include <QtTest>
#include <cstring>

namespace {

// fromHex skips characters that are not hex digits, so a typo in a literal shortens or shifts the
// bytes instead of raising an error.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The result has exactly size bytes as long as head is no longer than that.
QByteArray padded(const QByteArray& head, int size = kFrameSize)
{
    QByteArray b = head;
    b.append(QByteArray(size - head.size(), '\0'));
    return b;
}

// Byte 0 holds the payload count n, bytes 1..n the payload and byte n + 1 the low 8 bits of the
// payload sum. FF 01 02 sums to 0x102, which gives 03 FF 01 02 02. At most 62 payload bytes fit,
// as the sum then lands in byte 63. A sumAdjust of 1 makes the sum wrong by one.
QByteArray loaderReport(const QByteArray& payload, int sumAdjust = 0)
{
    QByteArray r(kFrameSize, '\0');
    r[0] = char(payload.size());
    unsigned sum = 0;
    for (int i = 0; i < payload.size(); ++i) {
        r[1 + i] = payload[i];
        sum += uint8_t(payload[i]);
    }
    r[1 + payload.size()] = char(uint8_t(sum + unsigned(sumAdjust)));
    return r;
}

// The pointer leads into b's own storage, so b must outlive it and stay unmodified while it is in
// use.
const uint8_t* u(const QByteArray& b)
{
    return reinterpret_cast<const uint8_t*>(b.constData());
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void crcCheckValues_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("crc");
        QTest::newRow("123456789") << QByteArray("123456789") << 0x31C3;
        QTest::newRow("abc") << QByteArray("abc") << 0x9DD6;
        QTest::newRow("empty") << QByteArray() << 0x0000;
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << 0x0000;
        QTest::newRow("A") << QByteArray("A") << 0x58E5;
        // These are bytes 2..5 of the heartbeat frame below: the CRC leaves out the leading A5 5A,
        // and 0xD239 is stored there as 39 D2.
        QTest::newRow("heartbeat span") << hex("02000166") << 0xD239;
    }
    void crcCheckValues()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, crc);
        QCOMPARE(int(frameCrc16(u(input), input.size())), crc);
    }

    // The four worked frames; the rest of the 64 bytes is zero.
    void workedFrames_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("heartbeat") << DeviceFrame(FrameRead, 0x66).toByteArray() << padded(hex("A55A0200016639D2"));
        QTest::newRow("model query") << DeviceFrame(FrameRead, 0xF1).toByteArray() << padded(hex("A55A020001F16721"));
        // Four parameter bytes raise the length from 2 to 6, because it also counts the direction
        // and command bytes. The CRC moves to offsets 10 and 11.
        QTest::newRow("first live piece") << DeviceFrame(FrameRead, 0x80).u8(0).u8(0).u8(0).u8(0).toByteArray()
                                          << padded(hex("A55A0600018000000000BBE7"));
        QTest::newRow("factory reset") << DeviceFrame(FrameWrite, 0xC0).u8(1).u8(0).toByteArray()
                                       << padded(hex("A55A040002C001000FFE"));
    }
    void workedFrames()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        // Comparing as spaced hex text makes a failure show the differing bytes in readable form.
        QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    }

    void hidReportPutsReportIdInFront()
    {
        const DeviceFrame f(FrameRead, 0x66);
        const QByteArray r = f.hidReport();
        QCOMPARE(r.size(), kHidReportSize);
        QCOMPARE(r.toHex(' '), padded(hex("00A55A0200016639D2"), kHidReportSize).toHex(' '));
        uint8_t raw[kHidReportSize];
        // The expected report contains no EE, so a byte that toHidReport leaves unwritten fails
        // the comparison.
        std::memset(raw, 0xEE, sizeof raw);
        f.toHidReport(raw);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(raw), kHidReportSize), r);
    }

    // One 16-bit and three 8-bit parameters make 5 bytes at offsets 6..10, hence length 7. The CRC
    // covers the two length bytes plus those 7, so 9 bytes from offset 2.
    void sixteenBitValuesAreLittleEndianAndCrcFollowsLastParameter()
    {
        DeviceFrame f(FrameWrite, 0x20);
        f.u8(1).u8(0).u8(3).u16(0x1234);
        const QByteArray b = f.toByteArray();
        QCOMPARE(f.length(), 7);
        QCOMPARE(uint8_t(b[9]), uint8_t(0x34));
        QCOMPARE(uint8_t(b[10]), uint8_t(0x12));
        const uint16_t crc = frameCrc16(u(b) + 2, 9);
        QCOMPARE(uint8_t(b[11]), uint8_t(crc));
        QCOMPARE(uint8_t(b[12]), uint8_t(crc >> 8));
        QCOMPARE(b.mid(13), QByteArray(kFrameSize - 13, '\0'));
    }

    // Four leading parameters and 48 data bytes make 52, so the length is 54 and the parameters
    // fill offsets 6..57. The CRC follows at 58 and 59, leaving four zero bytes.
    void pieceWith48DataBytesEndsCrcAtOffset59()
    {
        QByteArray data(48, '\x77');
        DeviceFrame f(FrameWrite, 0x80);
        f.u8(0).u8(0).u8(1).u8(2).bytes(data.constData(), data.size());
        QVERIFY(f.isValid());
        QCOMPARE(f.length(), 54);
        const QByteArray b = f.toByteArray();
        const uint16_t crc = frameCrc16(u(b) + 2, 56);
        QCOMPARE(uint8_t(b[58]), uint8_t(crc));
        QCOMPARE(uint8_t(b[59]), uint8_t(crc >> 8));
        QCOMPARE(b.mid(60), QByteArray(4, '\0'));
    }

    void parametersBeyondTheReportAreRefused()
    {
        DeviceFrame f(FrameWrite, 0x80);
        f.zeros(kMaxFrameParams);
        QVERIFY(f.isValid());
        QCOMPARE(f.length(), kMaxFrameLength);
        // The refused byte marks the frame invalid but leaves the length alone, and toByteArray
        // still gives a full report with a CRC over the parameters already accepted.
        f.u8(1);
        QVERIFY(!f.isValid());
        QCOMPARE(f.length(), kMaxFrameLength);
        const QByteArray b = f.toByteArray();
        QCOMPARE(b.size(), kFrameSize); // CRC ends at 63, nothing beyond
        const uint16_t crc = frameCrc16(u(b) + 2, kMaxFrameLength + 2);
        QCOMPARE(uint8_t(b[62]), uint8_t(crc));
        QCOMPARE(uint8_t(b[63]), uint8_t(crc >> 8));
    }

    void newBufferIsACopy()
    {
        const DeviceFrame f(FrameRead, 0xF1);
        // The caller owns this array and must release it with delete[].
        uint8_t* buf = f.newBuffer();
        QCOMPARE(QByteArray(reinterpret_cast<char*>(buf), kFrameSize), f.toByteArray());
        delete[] buf;
    }

    // A first byte of A5 or above is handed up without further checks, while a lower one is taken
    // as a loader count and needs a valid range and sum. Dispatching additionally needs 5A as the
    // second byte.
    void receivingSideChecks_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("handedUp");
        QTest::addColumn<bool>("dispatched");
        QByteArray frame = DeviceFrame(FrameReadReply, 0x66).toByteArray();
        QTest::newRow("reply") << frame << true << true;
        QByteArray badCrc = frame;
        // Without parameters the CRC sits at offsets 6 and 7, so this overwrites its low byte.
        badCrc[6] = char(0x12);
        QTest::newRow("wrong CRC still dispatched") << badCrc << true << true;
        QTest::newRow("A5 without 5A") << padded(hex("A5000200")) << true << false;
        QTest::newRow("first byte FF") << padded(hex("FF5A")) << true << false;
        QTest::newRow("loader request") << loaderReport(hex("FF0102")) << true << false;
        QTest::newRow("loader wrong sum") << loaderReport(hex("FF0102"), 1) << false << false;
        QTest::newRow("loader 62 bytes") << loaderReport(QByteArray(62, '\x01')) << true << false;
        QByteArray tooLong(kFrameSize, '\0');
        tooLong[0] = char(63); // bytes 1..63 sum to 0, but the sum byte would be the 65th
        QTest::newRow("n 63 refused") << tooLong << false << false;
        QByteArray far(kFrameSize, '\0');
        far[0] = char(0xA4);
        QTest::newRow("n A4 refused") << far << false << false;
        // The sum of no bytes would match the zero in byte 1, so this report is refused for its
        // count of 0.
        QTest::newRow("all zero") << QByteArray(kFrameSize, '\0') << false << false;
    }
    void receivingSideChecks()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, handedUp);
        QFETCH(bool, dispatched);
        QCOMPARE(report.size(), kFrameSize);
        QCOMPARE(shouldHandUpReport(u(report)), handedUp);
        QCOMPARE(isDeviceFrame(u(report)), dispatched);
        QCOMPARE(isFrameReport(u(report)), uint8_t(report[0]) >= 0xA5);
    }

    void loaderCheckNeverReadsPastTheReport()
    {
        // A report in a buffer of exactly 64 bytes: ASan reports any read beyond it.
        for (int n = 0; n < 0xA5; ++n) {
            auto* r = new uint8_t[kFrameSize];
            std::memset(r, 0, kFrameSize);
            r[0] = uint8_t(n);
            const bool ok = isLoaderReport(r);
            // With an all-zero payload the sum is right for each n, so the range of n alone
            // decides the result.
            QCOMPARE(ok, n >= 1 && n <= 62);
            delete[] r;
        }
    }

    // The dump shows the first 32 of the 64 bytes, with byte 6 in brackets; the repeat counts
    // below fill each line up to 32.
    void hexDump_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QString>("line");
        QByteArray model = padded(hex("A55A0B008100F1"));
        QTest::newRow("model reply") << model
                                     << QStringLiteral("tag recv: A5 5A 0B 00 81 00 [F1] ")
                + QString("00 ").repeated(25);
        // The password 123456 takes six bytes from offset 10, yet eight are masked, so the dump
        // does not reveal its length either.
        QByteArray lock = padded(hex("A55A0D008100C8010100313233343536"));
        QTest::newRow("lock reply hides the password") << lock
                                                       << QStringLiteral("tag recv: A5 5A 0D 00 81 00 [C8] 01 01 00 ")
                + QString("** ").repeated(8) + QString("00 ").repeated(14);
        // Header piece 2 carries the preset's password at header bytes 105..112 (report bytes 20..27),
        // in read replies and in the device's write acknowledgements alike.
        for (const char* direction : {"81", "82"}) {
            QByteArray piece = padded(hex((QByteArray("A55A3600") + direction + "00800000000201").constData()));
            piece[19] = 1; // header byte 104, next to the password
            // Writes 1 2 3 4 5 6 1 2, so all eight masked positions hold nonzero data, while the
            // 01 just before them must stay visible.
            for (int i = 20; i < 28; ++i)
                piece[i] = char('1' + (i - 20) % 6);
            QTest::newRow(qPrintable(QStringLiteral("header piece 2 (%1) hides the password").arg(direction)))
                << piece
                << QStringLiteral("tag recv: A5 5A 36 00 %1 00 [80] 00 00 00 02 01 ").arg(direction)
                    + QString("00 ").repeated(7) + QStringLiteral("01 ") + QString("** ").repeated(8)
                    + QString("00 ").repeated(4);
        }
        // Other pieces keep every byte visible.
        QByteArray other = padded(hex("A55A360081008000000001"));
        // The same offset that is masked in piece 2; byte 10 holds the piece number, here 1, and
        // makes the difference.
        other[20] = '1';
        QTest::newRow("header piece 1 shows its bytes")
            << other
            << QStringLiteral("tag recv: A5 5A 36 00 81 00 [80] 00 00 00 01 ") + QString("00 ").repeated(9)
                + QStringLiteral("31 ") + QString("00 ").repeated(11);
    }
    void hexDump()
    {
        QFETCH(QByteArray, report);
        QFETCH(QString, line);
        QCOMPARE(hexDumpText(QStringLiteral("tag"), u(report)), line);
        // This call is just exercised with each report; its output is not compared.
        hexDumpFrame(QStringLiteral("tag"), u(report));
    }
};

DSP_TEST(TestFrame);
#include "tst_frame.moc"
