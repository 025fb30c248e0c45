// Loader frames, firmware images and the model table: pure functions, no device.
#include "tst_startup.h"

#include "device/DeviceFrame.h"
#include "device/FirmwareImage.h"
#include "device/LoaderFrame.h"
#include "device/VirtualBootLoader.h"
#include "shell/ModelTable.h"
#include "shell/Select.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// fromHex() skips characters that are not hex digits, so a slip in an expected frame shortens it
// silently instead of failing here.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The last byte is the low eight bits of the sum of the bytes before it, which is the rule the
// image check applies. imageOf(3) gives 03 0A 0D. Size 1 leaves no data, only the sum 00, and size
// 0 gives an empty array.
QByteArray imageOf(int size, uint8_t fill = 0)
{
    // size - 1 data bytes (fill, or a counting pattern for 0), then their sum
    QByteArray bytes;
    uint8_t sum = 0;
    for (int i = 0; i < size - 1; ++i) {
        // A fill of 0 selects the pattern, so an all-zero image cannot be made here. The pattern
        // differs from byte to byte, which lets a comparison notice shifted or swapped blocks.
        const auto b = static_cast<uint8_t>(fill ? fill : (i * 7 + 3));
        bytes.append(static_cast<char>(b));
        sum = static_cast<uint8_t>(sum + b);
    }
    if (size > 0)
        bytes.append(static_cast<char>(sum));
    return bytes;
}
} // namespace

// Each expected frame is a count of the bytes from the command to the last parameter, then those
// bytes, then their sum modulo 256. The count is not part of the sum: for the end frame, FE + 5A =
// 0x158, so 58 is sent after 02 FE 5A.
void TestStartup::loaderFrameBuild_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("enter boot loader") << 0x14 << QByteArray() << hex("011414");
    QTest::newRow("begin") << 0xFC << QByteArray() << hex("01fcfc");
    QTest::newRow("final ack") << 0xFF << QByteArray() << hex("01ffff");
    QTest::newRow("end 0x5A") << 0xFE << hex("5a") << hex("02fe5a58");
    QTest::newRow("request 0x0102") << 0xFF << hex("0102") << hex("03ff010202");
}

void TestStartup::loaderFrameBuild()
{
    QFETCH(int, command);
    QFETCH(QByteArray, params);
    QFETCH(QByteArray, frame);
    const QByteArray built = LoaderFrame::build(static_cast<uint8_t>(command), params);
    QCOMPARE(built.toHex(' '), frame.toHex(' '));
    QByteArray report = built;
    // A built frame is only as long as its content, while isLoaderReport() is given a whole
    // 64-byte report, so the rest is filled with zeros.
    report.append(QByteArray(64 - report.size(), '\0'));
    QVERIFY(isLoaderReport(reinterpret_cast<const uint8_t*>(report.constData())));
}

// The count and sum bytes surround the n counted bytes, so n = 62 fills a 64-byte report exactly
// and n = 63 would need 65. A frame that does not fit comes back empty.
void TestStartup::loaderFrameLimits()
{
    QVERIFY(!LoaderFrame::build(0xFD, QByteArray(61, '\1')).isEmpty()); // n = 62 fits
    QVERIFY(LoaderFrame::build(0xFD, QByteArray(62, '\1')).isEmpty()); // n = 63 does not

    QByteArray report = LoaderFrame::requestReport(5);
    QCOMPARE(report.size(), 64);
    auto* d = reinterpret_cast<uint8_t*>(report.data());
    QCOMPARE(LoaderFrame::requestedBlock(d), 5);
    // The request for block 5 is 03 FF 00 05 04, so index 4 holds the sum. Flipping its lowest bit
    // makes it 05, and the request must then be refused with -1 rather than read as a block
    // number.
    d[4] ^= 1; // wrong sum
    QCOMPARE(LoaderFrame::requestedBlock(d), -1);
    // The same request put together by hand, 5 frame bytes and 59 zeros, must be read like the one
    // from requestReport().
    QCOMPARE(LoaderFrame::requestedBlock(reinterpret_cast<const uint8_t*>(
                 (LoaderFrame::build(0xFF, hex("0005")) + QByteArray(59, '\0')).constData())),
        5);

    // An outgoing report has one zero byte in front of the 64, so the frame starts at index 1 and
    // the total is 65.
    const QByteArray out = LoaderFrame::toOutReport(hex("011414"));
    QCOMPARE(out.size(), 65);
    QCOMPARE(out.left(4), hex("00011414"));
    QCOMPARE(out.mid(4), QByteArray(61, '\0'));
}

void TestStartup::blockFrameWorkedExample()
{
    // Block 258 of 56 bytes 0x01: 3B FD 01 02, fifty-six 01, sum 0x38.
    QByteArray bytes(258 * 56, '\0');
    // Block 258 starts at byte 258 * 56. The ten zeros after it belong to block 259, so the block
    // under test is a full one and not the padded last block.
    bytes.append(QByteArray(56, '\1'));
    bytes.append(QByteArray(10, '\0'));
    bytes.append(static_cast<char>(56));
    const FirmwareImage image(bytes);
    QVERIFY(image.isTransferable());
    const QByteArray report = LoaderFrame::toOutReport(image.blockFrame(258));
    // 3B is 59: the command, two index bytes and 56 data bytes. 258 is sent high byte first as 01
    // 02. FD + 01 + 02 is 0x100 and drops out of the sum, which leaves 56, or 0x38.
    QByteArray expected = hex("003bfd0102") + QByteArray(56, '\1') + hex("38");
    expected.append(QByteArray(65 - expected.size(), '\0'));
    QCOMPARE(report.toHex(' '), expected.toHex(' '));
    // The end frame carries the last image byte as it stands. Here 5A does not match the data sum
    // of 00, and the frame is built all the same.
    QCOMPARE(LoaderFrame::toOutReport(FirmwareImage(hex("005a")).endFrame()).left(6), hex("0002fe5a5800"));
}

// The checksum byte is not part of any block, so the count is (size - 1) / 56 rounded up. For 1000
// bytes, 999 = 17 * 56 + 47 gives 18 blocks with 47 bytes in the last. The 561-byte row catches an
// extra empty block when the data divides evenly.
void TestStartup::imageBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("lastBlockBytes");
    QTest::newRow("1000 bytes") << 1000 << 18 << 47;
    QTest::newRow("561 bytes, data a multiple of 56") << 561 << 10 << 56;
    QTest::newRow("57 bytes, one full block") << 57 << 1 << 56;
    QTest::newRow("2 bytes") << 2 << 1 << 1;
    QTest::newRow("1 byte, no data") << 1 << 0 << 0;
}

void TestStartup::imageBlocks()
{
    QFETCH(int, size);
    QFETCH(int, blocks);
    QFETCH(int, lastBlockBytes);
    const QByteArray bytes = imageOf(size);
    const FirmwareImage image(bytes);
    QVERIFY(image.isTransferable());
    QCOMPARE(image.blockCount(), blocks);
    // Block numbers start at 0, so the number equal to blockCount() stands for the end frame, and
    // frameFor() must switch to it there. With no data, 0 is already the end.
    QVERIFY(image.isEndBlock(blocks));
    QVERIFY(blocks == 0 || !image.isEndBlock(blocks - 1));
    QCOMPARE(image.frameFor(blocks), image.endFrame());
    QCOMPARE(image.endFrame(), LoaderFrame::build(0xFE, bytes.right(1)));
    // Every data byte travels once, in order, and the rest of the last block is zero.
    QByteArray sent;
    for (int b = 0; b < blocks; ++b) {
        const QByteArray frame = image.blockFrame(b);
        // Count byte, command with two index bytes, 56 data bytes, sum. The short last block has
        // the same length, because it is padded.
        QCOMPARE(frame.size(), 1 + 3 + 56 + 1);
        QCOMPARE(static_cast<uint8_t>(frame.at(0)), uint8_t(0x3B));
        QCOMPARE((static_cast<uint8_t>(frame.at(2)) << 8) | static_cast<uint8_t>(frame.at(3)), b);
        sent.append(frame.mid(4, 56));
    }
    // Without blocks nothing was sent, and the padding check would wrongly expect 56 zeros.
    if (blocks > 0) {
        QCOMPARE(sent.left(size - 1), bytes.left(size - 1));
        QCOMPARE(sent.mid(size - 1), QByteArray(56 - lastBlockBytes, '\0'));
    }
}

void TestStartup::imageProgress()
{
    const FirmwareImage image(imageOf(1000));
    QList<int> values;
    for (int b = 0; b <= image.blockCount(); ++b)
        values << image.progressFor(b);
    // The values follow block * 56 * 100 / size, rounded down: block 1 of 1000 bytes gives 5.6,
    // shown as 5. There are 19 values for 18 blocks because the end frame has one too.
    QCOMPARE(values, (QList<int> {0, 5, 11, 16, 22, 28, 33, 39, 44, 50, 56, 61, 67, 72, 78, 84, 89, 95, 100}));
    const FirmwareImage even(imageOf(561));
    // The size includes the checksum byte, so 560 of 561 bytes gives 99 even at the end frame.
    QCOMPARE(even.progressFor(10), 99);
    QCOMPARE(FirmwareImage(imageOf(1)).progressFor(0), 0);
    // A short last block: the end frame shows 100, not 111.
    const FirmwareImage shortEnd(imageOf(201));
    QCOMPARE(shortEnd.blockCount(), 4);
    // 3 * 56 = 168 of 201 bytes gives 83. The next step would count 224 bytes, more than the image
    // has, hence the cap at 100.
    QCOMPARE(shortEnd.progressFor(3), 83);
    QCOMPARE(shortEnd.progressFor(4), 100);
}

// The two expectations differ for the empty image: checksumMatches() accepts it, as there is
// nothing to contradict, while check() reports Empty.
void TestStartup::imageCheck_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("plainChecksum");
    QTest::newRow("good") << imageOf(300) << int(FirmwareImage::Check::Ok) << true;
    QTest::newRow("single zero byte") << hex("00") << int(FirmwareImage::Check::Ok) << true;
    QTest::newRow("empty") << QByteArray() << int(FirmwareImage::Check::Empty) << true;
    QByteArray bad = imageOf(300);
    bad[10] = static_cast<char>(bad[10] + 1);
    QTest::newRow("one byte changed") << bad << int(FirmwareImage::Check::BadChecksum) << false;
    // FF + FF + 01 = 0x1FF, whose low byte is the final FF.
    QTest::newRow("sum wraps modulo 256") << hex("ffff01ff") << int(FirmwareImage::Check::Ok) << true;
}

void TestStartup::imageCheck()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, check);
    QFETCH(bool, plainChecksum);
    QCOMPARE(int(FirmwareImage(bytes).check()), check);
    QCOMPARE(FirmwareImage::checksumMatches(bytes), plainChecksum);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fw.img"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so load() reads the whole file from disk.
    file.close();
    QCOMPARE(int(FirmwareImage::load(path).check()), check);
    // A file that cannot be opened must be told apart from one that is there but empty.
    QCOMPARE(int(FirmwareImage::load(dir.filePath(QStringLiteral("missing.img"))).check()),
        int(FirmwareImage::Check::Unreadable));
}

// The rows fit a search anywhere in the text for names padded with blanks to six characters. "Kite
// " is found in " Kite   " but not in "Kite12  ", while Osprey fills all six and may be followed
// by digits.
void TestStartup::detectionTable_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("bit");
    QTest::newRow("Wren") << QByteArray("Wren    ") << uint(0x1);
    QTest::newRow("Lark") << QByteArray("Lark    ") << uint(0x2);
    QTest::newRow("Ibis") << QByteArray("Ibis    ") << uint(0x4);
    QTest::newRow("Kite") << QByteArray("Kite    ") << uint(0x8);
    QTest::newRow("Stilt") << QByteArray("Stilt   ") << uint(0x10);
    QTest::newRow("Osprey") << QByteArray("Osprey  ") << uint(0x20);
    QTest::newRow("Ruff") << QByteArray("Ruff    ") << uint(0x40);
    QTest::newRow("Egret") << QByteArray("Egret   ") << uint(0x80);
    QTest::newRow("Smew") << QByteArray("Smew    ") << uint(0x100);
    QTest::newRow("SmewV2") << QByteArray("SmewV2  ") << uint(0x1000);
    QTest::newRow("SmewV2 at the end") << QByteArray("  SmewV2") << uint(0x1000);
    QTest::newRow("Skua") << QByteArray("Skua    ") << uint(0x200);
    QTest::newRow("Dove") << QByteArray("Dove    ") << uint(0x400);
    QTest::newRow("Puffin") << QByteArray("Puffin  ") << uint(0x800);
    QTest::newRow("Osprey with digits") << QByteArray("Osprey12") << uint(0x20);
    QTest::newRow("Puffin with digits") << QByteArray("Puffin01") << uint(0x800);
    QTest::newRow("tag padded in the middle") << QByteArray(" Kite   ") << uint(0x8);
    QTest::newRow("eight blanks") << QByteArray("        ") << uint(0);
    QTest::newRow("zero bytes") << QByteArray(8, '\0') << uint(0);
    // The explicit length keeps the zero bytes; without it the array would end after "Kite". Zeros
    // do not count as padding, so nothing matches.
    QTest::newRow("Kite without padding") << QByteArray("Kite\0\0\0\0", 8) << uint(0);
    QTest::newRow("lower case") << QByteArray("kite    ") << uint(0);
    QTest::newRow("Kite with two digits") << QByteArray("Kite12  ") << uint(0);
    // With two names in the text, neither position nor bit value decides: Stilt wins although Kite
    // comes first and has the lower bit. Reordering the lookup would change these results.
    QTest::newRow("Stilt decides before Kite") << QByteArray("Kite  Stilt ") << uint(0x10);
    QTest::newRow("first in order wins") << QByteArray("Ruff  Lark  ") << uint(0x40);
    QTest::newRow("Smew and SmewV2 both") << QByteArray("SmewV2Smew  ") << uint(0x100);
    // The literal is split because D is a hex digit and would otherwise be read as part of the
    // \xe9 escape.
    QTest::newRow("non-ASCII byte before the tag") << QByteArray("\xe9"
                                                                 "Dove   ")
                                                   << uint(0x400);
}

void TestStartup::detectionTable()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, bit);
    QCOMPARE(uint(modelBitForText(QString::fromLatin1(text.constData(), text.size()))), bit);
    // The reply has room for eight characters, so the twelve-character rows are tested only
    // directly.
    if (text.size() == 8) {
        // The same through a detection reply: bytes 7 to 14 of the report.
        uint8_t report[64] = {0xA5, 0x5A, 0x0B, 0x00, 0x81, 0x00, 0xF1};
        memcpy(report + 7, text.constData(), 8);
        QCOMPARE(modelTextFromReply(report), QString::fromLatin1(text.constData(), text.size()));
        QCOMPARE(uint(modelBitForText(modelTextFromReply(report))), bit);
    }
}

// Smew is the one button whose two values differ. Choosing it sets 0x1000, but clearing it removes
// 0x1100, that is both 0x100 and 0x1000, so neither revision's bit is left behind.
void TestStartup::buttonBits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<uint>("chosen");
    QTest::addColumn<uint>("cleared");
    const struct
    {
        const char* name;
        uint chosen;
        uint cleared;
    } rows[] = {{"Wren", 0x1, 0x1}, {"Lark", 0x2, 0x2}, {"Ibis", 0x4, 0x4}, {"Kite", 0x8, 0x8}, {"Stilt", 0x10, 0x10},
        {"Osprey", 0x20, 0x20}, {"Egret", 0x80, 0x80}, {"Ruff", 0x40, 0x40}, {"Smew", 0x1000, 0x1100},
        {"Dove", 0x400, 0x400}, {"Skua", 0x200, 0x200}, {"Puffin", 0x800, 0x800}, {"Unknown", 0, 0}};
    for (const auto& r : rows)
        QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.chosen << r.cleared;
}

void TestStartup::buttonBits()
{
    QFETCH(QString, button);
    QFETCH(uint, chosen);
    QFETCH(uint, cleared);
    QCOMPARE(uint(modelBitForButton(button)), chosen);
    QCOMPARE(uint(modelBitsClearedByButton(button)), cleared);
    // An unknown button has no bits, and comparing it with an empty selection must not count as a
    // match.
    QCOMPARE(buttonMatchesModel(button, chosen), chosen != 0);
}

void TestStartup::selectMetaType()
{
    const int id = registerSelectMetaType();
    // Registering again must return the same id, so callers need not track whether it was done.
    QCOMPARE(registerSelectMetaType(), id);
    QCOMPARE(QMetaType::typeName(id), "Select");
    QCOMPARE(QMetaType::sizeOf(id), 4);
    QVERIFY(QMetaType::typeFlags(id) & QMetaType::MovableType);
    const QVariant v = QVariant::fromValue(Select(0x1000));
    QCOMPARE(uint(v.value<Select>()), uint(0x1000));
}

// Plays the sender's side by hand. 200 bytes hold 199 data bytes, so there are four blocks, 0 to
// 3, and each reply names the block wanted next.
void TestStartup::virtualLoaderProtocol()
{
    VirtualBootLoader loader;
    const QByteArray bytes = VirtualBootLoader::makeImage(200, QStringLiteral("Dove"), QStringLiteral("V4.3.1"));
    const FirmwareImage image(bytes);
    QVERIFY(image.isTransferable());
    // -2 means no reply at all, which keeps it apart from the -1 that requestedBlock() returns for
    // a reply it cannot accept.
    const auto ask = [&](const QByteArray& frame) {
        const QList<QByteArray> replies = loader.write(LoaderFrame::toOutReport(frame));
        return replies.isEmpty()
            ? -2
            : LoaderFrame::requestedBlock(reinterpret_cast<const uint8_t*>(replies.first().constData()));
    };
    QCOMPARE(ask(image.blockFrame(0)), -2); // nothing before the begin frame
    QCOMPARE(ask(LoaderFrame::build(0xFC)), 0);
    QCOMPARE(ask(image.blockFrame(0)), 1);
    QCOMPARE(ask(image.blockFrame(0)), 1); // a repeated block is not stored twice
    QCOMPARE(ask(image.blockFrame(2)), 1); // out of order: asks again for the one it needs
    QCOMPARE(ask(image.blockFrame(1)), 2);
    QCOMPARE(ask(image.blockFrame(2)), 3);
    QCOMPARE(ask(image.blockFrame(3)), 4);
    QVERIFY(image.isEndBlock(4));
    // A wrong checksum byte makes it start again from block 0.
    QCOMPARE(ask(LoaderFrame::build(0xFE, QByteArray(1, char(bytes.back() + 1)))), 0);
    // After the refusal the begin frame is answered with 0 again, and all four blocks are sent a
    // second time.
    QCOMPARE(ask(LoaderFrame::build(0xFC)), 0);
    for (int b = 0; b < 4; ++b)
        QCOMPARE(ask(image.blockFrame(b)), b + 1);
    // A matching checksum is answered with 0xFFFF in place of a block number. The bare FF frame
    // then acknowledges that, gets no reply and leaves the loader finished.
    QCOMPARE(ask(image.endFrame()), 0xFFFF);
    QCOMPARE(loader.state(), VirtualBootLoader::State::Accepted);
    QCOMPARE(ask(LoaderFrame::build(0xFF)), -2);
    QVERIFY(loader.finished());
    // Only the 199 data bytes are compared, since the last block was sent with padding.
    QCOMPARE(loader.received().left(199), bytes.left(199));

    QString model, version;
    QVERIFY(VirtualBootLoader::imageIdentity(loader.received(), &model, &version));
    QCOMPARE(model, QStringLiteral("Dove"));
    QCOMPARE(version, QStringLiteral("V4.3.1"));
    QVERIFY(!VirtualBootLoader::imageIdentity(VirtualBootLoader::makeImage(200), &model, &version));
}
