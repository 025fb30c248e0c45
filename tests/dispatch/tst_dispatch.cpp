/*
 * Checks how DSPCommunicator reacts to device replies without any hardware: the tests hand it
 * reply frames and look at the requests it sends, the signals it emits and the records it changes.
 * Whole transfers go through runConversation, where a ScriptedDevice answers the frames a Recorder
 * has collected; short cases call dispatchReply directly and read rec.frames. The model flag, the
 * live tuning and the name and lock tables are globals, so they are put back before each case.
 * Tests that need a recall or store answer to count first begin the transfer and report its
 * request as sent, because an unasked one is dropped.
 */
#include "DispatchSupport.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"
#include "device/RequestFrames.h"
#include "tests/support/LogCapture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

namespace {

// The (preset, in, out, piece) of every 0x80 read request among frames.
QList<QByteArray> pieceReads(const QList<QByteArray>& frames)
{
    QList<QByteArray> r;
    // A request has its type at [4], its command at [5] and its arguments from [6] on, so mid(6,
    // 4) keeps them in sent order. The casts matter because char may be signed, and a byte of 0x80
    // or more would then compare as negative.
    for (const QByteArray& f : frames)
        if (uint8_t(f[4]) == FrameRead && uint8_t(f[5]) == Cmd::PresetPiece)
            r << f.mid(6, 4);
    return r;
}

// Compares raw memory, padding included, so records with equal fields but different padding bytes
// count as different.
bool sameBytes(const void* a, const void* b, size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

// True when the blocks a transfer carries (header, numOut outputs, numIn inputs) are equal.
bool sameTransferredBlocks(const PresetImage& a, const PresetImage& b, int numOut, int numIn)
{
    // The info block and the channels past numOut and numIn play no part, since no transfer of
    // that model carries them. The counts must not exceed the array sizes, because memcmp reads
    // that many records.
    return sameBytes(&a.header, &b.header, sizeof a.header)
        && sameBytes(a.out, b.out, sizeof(OutputChannelRecord) * size_t(numOut))
        && sameBytes(a.in, b.in, sizeof(InputChannelRecord) * size_t(numIn));
}

// The pointer is valid only while the array lives. A temporary passed here lasts until the end of
// the full expression, so u(replyFrame(...)) works inside a dispatchReply call, but its result
// must not be stored.
const unsigned char* u(const QByteArray& f)
{
    return reinterpret_cast<const unsigned char*>(f.constData());
}

// A header piece has in and out at 0, an output piece has in at 0 and an input piece has out at 0.
// Channels count from 1, pieces from 0.
QByteArray writeAck(int id, int in, int out, int piece)
{
    return replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({id, in, out, piece}));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot once for each row of the slot with the
// same name and the ending _data. Functions outside the slots section, such as the file helper at
// the end, are not run by themselves.
class TestDispatch : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. Without it, a name or lock
    // stored by one case would still be there in the next; nameRepliesWalkTheIndices, for one,
    // counts on the default names.
    void init()
    {
        ModelFlags = ModelKite;
        resetDeviceTables();
    }

    void openingRead_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("numOut");
        QTest::addColumn<int>("numIn");
        // The count follows from three header pieces, six per output and three per input: Kite has
        // 3 + 10 * 6 + 8 * 3 = 87, Wren 3 + 36 + 12 = 51 and Ruff 3 + 96 + 36 = 135.
        QTest::addColumn<int>("pieces");
        QTest::newRow("Kite") << int(ModelKite) << 10 << 8 << 87;
        QTest::newRow("Wren") << int(ModelWren) << 6 << 4 << 51;
        QTest::newRow("Ruff") << int(ModelRuff) << 16 << 12 << 135;
    }
    // Plays the complete opening read and compares what arrived in the globals with what the
    // scripted device held, then checks that a finished read no longer accepts pieces.
    void openingRead()
    {
        QFETCH(int, model);
        QFETCH(int, numOut);
        QFETCH(int, numIn);
        QFETCH(int, pieces);
        // Replaces the Kite default of init() before the communicator is built, so that the model
        // flag and the channel counts given to the constructor agree.
        ModelFlags = uint32_t(model);
        DSPCommunicator dsp(numOut, numIn);
        Recorder rec(dsp);
        ScriptedDevice device;
        device.records[0].header.currentSoundEffect = 2; // a lockable preset keeps its lock bytes
        device.lockEnabled[2] = 1;
        QSignalSpy progress(&dsp, &DSPCommunicator::loadingProgressUpdated);
        QSignalSpy ready(&dsp, &DSPCommunicator::initUsbReady);

        // This one request starts the read; the later ones are sent in response to the replies
        // that runConversation feeds back.
        dsp.dsp_read_preset_chunk(0, 0, 0, 0);
        QList<QByteArray> sent;
        // The callback sees each request together with the device's reply and returns the reply to
        // deliver. Here it passes the reply on unchanged and just notes the request.
        runConversation(dsp, rec, device, 100000, [&](const QByteArray& q, const QByteArray& r) {
            sent << q;
            return r;
        });

        const QList<QByteArray> reads = pieceReads(sent);
        QCOMPARE(reads.size(), pieces);
        // Inputs come after outputs, so the read ends with piece 2 of the last input. For Kite
        // that is preset 0, in 8, out 0, piece 2.
        QCOMPARE(reads.last(), bytes({0, numIn, 0, 2}));
        QVERIFY(sameTransferredBlocks(LivePresetImage, device.records[0], numOut, numIn));
        QVERIFY(dsp.initDone());
        QCOMPARE(ready.size(), 1);
        // One step per piece, name and threshold, then the final one.
        QCOMPARE(progress.size(), pieces + 7 + 3 + 1);
        // With Kite there are 87 + 7 + 3 + 1 = 98 signals; the first 97 must carry false, so that
        // true marks the end of loading and nothing else.
        for (int i = 0; i < progress.size() - 1; ++i)
            QCOMPARE(progress.at(i).at(0).toBool(), false);
        QCOMPARE(progress.last().at(0).toBool(), true);

        for (int p = 0; p < kPresetCount; ++p)
            QCOMPARE(presetName(p), device.names[p]);
        // The lock must land in the entry of its own preset: entry 2 is on with its password,
        // while entry 1 stays off.
        QCOMPARE(PresetLockTable[2].enabled, uint8_t(1));
        QCOMPARE(presetLockPassword(2), QByteArray("222222"));
        QCOMPARE(PresetLockTable[1].enabled, uint8_t(0));
        // Threshold types count from 1 in the frames and from 0 in the array, so type 1 is
        // thresholds[0] and type 3 is thresholds[2].
        QCOMPARE(LivePresetImage.info.thresholds[0], -40);
        QCOMPARE(LivePresetImage.info.thresholds[2], -60);
        QCOMPARE(LivePresetImage.info.deviceId[1], uint8_t(1));
        QCOMPARE(LivePresetImage.info.deviceId[0], uint8_t(2));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceModel), QByteArray("Kite    "));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceNo), QByteArray("SN0001"));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceDate), QByteArray("2025-01-01"));
        QCOMPARE(QByteArray(LivePresetImage.info.deviceVersion), QByteArray("DSP_V4.2.4"));
        QCOMPARE(LivePresetImage.info.numOut, uint8_t(numOut));
        QVERIFY(PasswordSupportFlag);
        // Once done, a stray piece of the live tuning changes nothing.
        const PresetImage before = dsp.record(0);
        dsp.dispatchReply(u(pieceReply(0, 0, 0, 0, QByteArray(48, 'x'))));
        QVERIFY(sameBytes(&before, &dsp.record(0), sizeof before));
        QVERIFY(rec.frames.isEmpty());
    }

    // Disturbs a running read with frames nobody asked for and expects it to finish with the same
    // tuning as an undisturbed one.
    void strayAndMalformedRepliesAreSurvived()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        ScriptedDevice device;
        device.records[0].header.currentSoundEffect = 1;
        int n = 0;
        dsp.dsp_read_preset_chunk(0, 0, 0, 0);
        runConversation(dsp, rec, device, 100000, [&](const QByteArray&, const QByteArray& r) {
            // Each ninth reply is preceded by three extra frames, which spreads the disturbances
            // over the different phases of the read instead of testing its start alone. The proper
            // reply r still follows.
            if (++n % 9 == 0) {
                // In between: a stray piece far outside the record, garbage, a short name reply.
                dsp.dispatchReply(u(pieceReply(0, 0, 200, 250, QByteArray(48, '\xEE'))));
                dsp.dispatchReply(u(QByteArray(64, '\xA5')));
                // A name reply leads to a request for the next index however short its text is, so
                // index 3 yields a request for name 4. The loop below runs from the end so that
                // removeAt does not shift entries still to be looked at.
                dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetName, bytes({3}), 1)));
                // The name request that stray reply caused would start a second conversation.
                for (int i = rec.frames.size() - 1; i >= 0; --i)
                    if (uint8_t(rec.frames[i][5]) == Cmd::PresetName && rec.frames.at(i).at(6) == char(4))
                        rec.frames.removeAt(i);
            }
            return r;
        });
        QVERIFY(dsp.initDone());
        QVERIFY(sameTransferredBlocks(LivePresetImage, device.records[0], 10, 8));
    }

    void badPieceStopsTransfer_data()
    {
        // For ten outputs and eight inputs the last valid values are piece 2 for the header and
        // inputs, piece 5 for outputs, output 10, input 8 and preset 6. Most rows lie just past
        // one of these limits; others, such as piece 255, take a far larger value.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("header piece 3") << pieceReply(0, 0, 0, 3, QByteArray(48, 'x'));
        QTest::newRow("output piece 6") << pieceReply(0, 0, 1, 6, QByteArray(48, 'x'));
        QTest::newRow("output piece 255") << pieceReply(0, 0, 10, 255, QByteArray(48, 'x'));
        QTest::newRow("output above count") << pieceReply(0, 0, 11, 0, QByteArray(48, 'x'));
        QTest::newRow("input piece 3") << pieceReply(0, 8, 0, 3, QByteArray(48, 'x'));
        QTest::newRow("input above count") << pieceReply(0, 9, 0, 0, QByteArray(48, 'x'));
        QTest::newRow("preset 7 output") << pieceReply(7, 0, 1, 0, QByteArray(48, 'x'));
        QTest::newRow("preset 255 input") << pieceReply(255, 1, 0, 0, QByteArray(48, 'x'));
        QTest::newRow("write ack output piece 200")
            << replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({0, 0, 1, 200}));
        QTest::newRow("write ack header piece 3") << replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({1, 0, 0, 3}));
        QTest::newRow("write ack input piece 9") << replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({1, 2, 0, 9}));
        QTest::newRow("write ack preset 9") << replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({9, 0, 1, 0}));
        QTest::newRow("write ack output above count")
            << replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({1, 0, 12, 0}));
    }
    void badPieceStopsTransfer()
    {
        QFETCH(QByteArray, reply);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // The records of all presets are kept and compared, not just the addressed one, because a
        // bad index could write into a neighbouring record.
        PresetImage before[kPresetCount];
        for (int p = 0; p < kPresetCount; ++p)
            before[p] = dsp.record(p);
        dsp.dispatchReply(u(reply));
        QVERIFY(rec.frames.isEmpty());
        for (int p = 0; p < kPresetCount; ++p)
            QVERIFY(sameBytes(&before[p], &dsp.record(p), sizeof before[p]));
    }

    void textReplies_data()
    {
        // first and second are two replies to the same command, and expected is the text left
        // after the second. The first one fills the field, which shows whether remains of an older
        // text survive.
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<int>("firstLength"); // -1: as the content says
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<int>("secondLength");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray longText(60, 'L');
        // Preset names: index 2, text from [10].
        QTest::newRow("name shorter after longer") << int(Cmd::PresetName) << bytes({2, 0, 0}) + "LongerName" << -1
                                                   << bytes({2, 0, 0}) + "Ab" << -1 << QByteArray("Ab");
        // Of the 60 letters 19 are kept, because the last byte of the field must stay the
        // terminator.
        QTest::newRow("name too long") << int(Cmd::PresetName) << bytes({2, 0, 0}) + "x" << -1
                                       << bytes({2, 0, 0}) + longText << 60 << QByteArray(19, 'L');
        // A declared length of 2 does not even cover the three bytes ahead of the text, so no text
        // is left and the name becomes empty, although the letters are in the frame.
        QTest::newRow("name length below content")
            << int(Cmd::PresetName) << bytes({2, 0, 0}) + "Old" << -1 << bytes({2, 0, 0}) + "New" << 2 << QByteArray();
        // The declared length reaches far beyond the frame, so the copy has to be limited by the
        // size of the field and not by what the reply claims.
        QTest::newRow("name length 0xFFFF") << int(Cmd::PresetName) << bytes({2, 0, 0}) + "Old" << -1
                                            << bytes({2, 0, 0}) + longText << 0xFFFF << QByteArray(19, 'L');
        // Eighteen letters and one two-byte UTF-8 character make 20 bytes, one too many. A cut
        // after 19 would leave half a character, so the whole character is dropped and 18 bytes
        // remain.
        QTest::newRow("name cut at a character")
            << int(Cmd::PresetName) << bytes({2, 0, 0}) + "x" << -1
            << bytes({2, 0, 0}) + QByteArray(18, 'a') + "\xC3\xA9" << -1 << QByteArray(18, 'a');
        // Output channel names: in 0, out 3.
        QTest::newRow("channel name shorter") << int(Cmd::ChannelName) << bytes({0, 0, 3}) + "Tweeter" << -1
                                              << bytes({0, 0, 3}) + "Sub" << -1 << QByteArray("Sub");
        // Channel names have a field of 15 bytes, so 14 letters and the terminator fit.
        QTest::newRow("channel name too long") << int(Cmd::ChannelName) << bytes({0, 0, 3}) + "x" << -1
                                               << bytes({0, 0, 3}) + longText << 60 << QByteArray(14, 'L');
        // Taking the three leading bytes off a declared length of 0 gives a negative text length.
        // It has to count as empty and must not turn into a huge unsigned copy size.
        QTest::newRow("channel name negative")
            << int(Cmd::ChannelName) << bytes({0, 0, 3}) + "Old" << -1 << bytes({0, 0, 3}) << 0 << QByteArray();
        // Identity texts from [7].
        QTest::newRow("model shorter") << int(Cmd::DeviceModel) << QByteArray("Kite Long") << -1 << QByteArray("Kite")
                                       << -1 << QByteArray("Kite");
        QTest::newRow("serial too long") << int(Cmd::DeviceSerial) << QByteArray("x") << -1 << longText << 0xFFFF
                                         << QByteArray(19, 'L');
        QTest::newRow("version too long")
            << int(Cmd::DeviceVersion) << QByteArray("x") << -1 << longText << 60 << QByteArray(29, 'L');
        // A declared length of 3 leaves no text. The date then keeps its old value, whereas a
        // preset or channel name without text is emptied.
        QTest::newRow("date empty keeps")
            << int(Cmd::DeviceDate) << QByteArray("2024") << -1 << QByteArray("9999") << 3 << QByteArray("2024");
    }
    void textReplies()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, first);
        QFETCH(int, firstLength);
        QFETCH(QByteArray, second);
        QFETCH(int, secondLength);
        QFETCH(QByteArray, expected);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // The length is passed apart from the content so that a row can make the two disagree.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, uint8_t(command), first, firstLength)));
        dsp.dispatchReply(u(replyFrame(FrameReadReply, uint8_t(command), second, secondLength)));
        const PresetDeviceInfo& info = LivePresetImage.info;
        switch (command) {
        case Cmd::PresetName:
            QCOMPARE(presetName(2), expected);
            // Looks at the table itself, because a reader that stops at the end of the field would
            // not show a missing terminator.
            QCOMPARE(PresetNameTable[2][kPresetNameSize - 1], '\0');
            break;
        case Cmd::ChannelName:
            // Output 3 in the frame is out[2] in the image: frames count channels from 1 and use 0
            // for no output.
            QCOMPARE(readNameField(LivePresetImage.out[2].name, 15), expected);
            QCOMPARE(LivePresetImage.out[2].name[14], '\0');
            break;
        case Cmd::DeviceModel:
            QCOMPARE(readNameField(info.deviceModel, 20), expected);
            break;
        case Cmd::DeviceSerial:
            QCOMPARE(readNameField(info.deviceNo, 20), expected);
            QCOMPARE(info.deviceNo[19], '\0');
            break;
        case Cmd::DeviceDate:
            QCOMPARE(readNameField(info.deviceDate, 20), expected);
            break;
        case Cmd::DeviceVersion:
            QCOMPARE(readNameField(info.deviceVersion, 30), expected);
            QCOMPARE(info.deviceVersion[29], '\0');
            break;
        }
    }

    void nameRepliesWalkTheIndices_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("next"); // "name <i>" or "thresholds"
        // Indices 0 to 5 ask for the following name. Index 6 is the last preset, and larger ones
        // are treated as the end too, so a stray index cannot lead to requests for presets that do
        // not exist.
        QTest::newRow("0") << 0 << "name 1";
        QTest::newRow("5") << 5 << "name 6";
        QTest::newRow("6") << 6 << "thresholds";
        QTest::newRow("7") << 7 << "thresholds";
        QTest::newRow("255") << 255 << "thresholds";
    }
    void nameRepliesWalkTheIndices()
    {
        QFETCH(int, index);
        QFETCH(QString, next);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetName, bytes({index, 0, 0}) + "Name")));
        if (next == "thresholds") {
            // The three threshold requests go out together, not one after each reply, and in the
            // order of their types.
            QCOMPARE(rec.frames.size(), 3);
            for (int t = 1; t <= 3; ++t)
                QCOMPARE(rec.frames.at(t - 1), muteThresholdReadRequest(t).toByteArray());
        } else {
            QCOMPARE(rec.frames, QList<QByteArray>({presetNameReadRequest(index + 1).toByteArray()}));
        }
        // For 7 and 255 no i matches, so the loop then demands that the default names SCENE1 to
        // SCENE7 are all untouched.
        for (int i = 0; i < kPresetCount; ++i)
            QCOMPARE(presetName(i), i == index ? QByteArray("Name") : "SCENE" + QByteArray::number(i + 1));
    }

    void heartbeat_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<int>("musicSrc");
        QTest::addColumn<int>("powerSave");
        // The declared length is three more than the content it covers: 12 reaches the end of the
        // power-save word at [15], 10 stops after the mute byte at [13]. With 11 just half of the
        // word is covered, so the earlier value is reported again.
        QTest::newRow("length 9 ignored") << 9 << 1 << false << 0 << 0;
        QTest::newRow("length 10 keeps power save") << 10 << 1 << true << 1 << 0x1234;
        QTest::newRow("length 11 keeps power save") << 11 << 1 << true << 1 << 0x1234;
        QTest::newRow("length 12") << 12 << 1 << true << 1 << 0x8005;
        // Sources 2 and 3 change places in the signal, while the header keeps the number as it was
        // received. The test checks both, so a swap in the wrong place fails.
        QTest::newRow("source 2 is 3") << 12 << 2 << true << 3 << 0x8005;
        QTest::newRow("source 3 is 2") << 12 << 3 << true << 2 << 0x8005;
        QTest::newRow("source 4") << 12 << 4 << true << 4 << 0x8005;
    }
    void heartbeat()
    {
        QFETCH(int, length);
        QFETCH(int, source);
        QFETCH(bool, emitted);
        QFETCH(int, musicSrc);
        QFETCH(int, powerSave);
        DSPCommunicator dsp(10, 8);
        QSignalSpy spy(&dsp, &DSPCommunicator::heartbeat);
        // An earlier full heartbeat reported 0x1234.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::Heartbeat, bytes({1, 0, 0, 0, 0, 0, 0, 0x34, 0x12}))));
        // Drops the signal of the first heartbeat, so that the count below concerns the second one
        // alone.
        spy.clear();
        // A value that no row sends, which shows whether an ignored heartbeat has left the header
        // alone.
        LivePresetImage.header.inputSource = 0xEE;
        // [7] preset, [8] source, [9..10] master, [11..12], [13] mute, [14..15] power save; a
        // shorter reply has its CRC where the power-save word would be.
        QByteArray content = bytes({3, source, 0x2C, 0x81, 0, 0, 1, 0x05, 0x80});
        // The content has the same nine bytes whatever length the row declares, so a reader that
        // disregarded the length could take [14..15] for a new power-save word.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::Heartbeat, content, length)));
        QCOMPARE(spy.size(), emitted ? 1 : 0);
        if (!emitted) {
            QCOMPARE(LivePresetImage.header.inputSource, uint8_t(0xEE));
            return;
        }
        const QList<QVariant> args = spy.first();
        QCOMPARE(args.at(0).toInt(), 3);
        QCOMPARE(args.at(1).toInt(), musicSrc);
        QCOMPARE(args.at(2).toInt(), 1);
        QCOMPARE(args.at(3).toInt(), powerSave);
        // Words come low byte first: 0x2C, 0x81 is 0x812C, just as 0x05, 0x80 is 0x8005 in the
        // power-save word.
        QCOMPARE(args.at(4).toInt(), 0x812C);
        QCOMPARE(args.at(5).toInt(), 0);
        QCOMPARE(LivePresetImage.header.inputSource, uint8_t(source));
        const uint16_t master = LivePresetImage.header.masterLevel;
        QCOMPARE(master, uint16_t(0x812C));
    }

    void firmwareVersion_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("supported");
        // Versions compare number by number, with 4.2.4 the lowest that counts as supported.
        // V4.10.1 ranks above it because 10 is greater than 2, which a comparison as text would
        // get wrong; V4.2 lacks the third number and ranks below.
        QTest::newRow("V4.2.4") << QByteArray("DSP_V4.2.4") << true;
        QTest::newRow("V4.10.1 is newer") << QByteArray("DSP_V4.10.1") << true;
        QTest::newRow("V4.2.3") << QByteArray("DSP_V4.2.3") << false;
        QTest::newRow("V4.2") << QByteArray("DSP-V4.2") << false;
        QTest::newRow("V3.99.99") << QByteArray("X_V3.99.99") << false;
        QTest::newRow("V5.0.0") << QByteArray("X_V5.0.0") << true;
        QTest::newRow("V10.0") << QByteArray("V10.0") << true;
        QTest::newRow("no separator") << QByteArray("V4.1.9") << false;
        // A text without a capital V followed by a number gives no version, and password support
        // then stays on. The V need not follow a separator, as the row before shows.
        QTest::newRow("lower-case v not a version") << QByteArray("DSP_v1.0.0") << true;
        QTest::newRow("no number") << QByteArray("unknown") << true;
        QTest::newRow("huge number") << QByteArray("A_V99999999999999999999.1") << true;
    }
    void firmwareVersion()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, supported);
        DSPCommunicator dsp(10, 8);
        QSignalSpy progress(&dsp, &DSPCommunicator::loadingProgressUpdated);
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::DeviceVersion, version)));
        QCOMPARE(PasswordSupportFlag, supported);
        // The version reply reports the end of loading by itself, even when no read came before
        // it.
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.first().at(0).toBool(), true);
        // Never set back during the run.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::DeviceVersion, "DSP_V9.9.9")));
        QCOMPARE(PasswordSupportFlag, supported);
    }

    void thresholds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("type1");
        QTest::addColumn<bool>("ready");
        // 0xD8, 0xFF is 0xFFD8 with the low byte first, which is -40 as a signed 16-bit number.
        QTest::newRow("type 1") << bytes({1, 0, 0, 0xD8, 0xFF}) << -1 << -40 << false;
        // With one byte too many the value is not taken, and thresholds[0] keeps the 7 that the
        // test puts there beforehand.
        QTest::newRow("type 1 wrong length") << bytes({1, 0, 0, 0xD8, 0xFF, 0}) << -1 << 7 << false;
        QTest::newRow("type 9") << bytes({9, 0, 0, 0xD8, 0xFF}) << -1 << 7 << false;
        QTest::newRow("type 3 ends the read") << bytes({3, 0, 0, 0xD8, 0xFF}) << -1 << 7 << true;
        // The type alone ends the read. If a missing value stopped it, initDone() would stay false
        // and the identity requests would not go out.
        QTest::newRow("type 3 without value") << bytes({3, 0, 0}) << -1 << 7 << true;
    }
    void thresholds()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, length);
        QFETCH(int, type1);
        QFETCH(bool, ready);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        QSignalSpy readySpy(&dsp, &DSPCommunicator::initUsbReady);
        QSignalSpy progress(&dsp, &DSPCommunicator::loadingProgressUpdated);
        LivePresetImage.info.thresholds[0] = 7;
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::MuteThreshold, content, length)));
        // A reply whose value is refused still counts as one step, so the number of progress
        // signals does not depend on what the replies contain.
        QCOMPARE(progress.size(), 1);
        QCOMPARE(LivePresetImage.info.thresholds[0], type1);
        QCOMPARE(readySpy.size(), ready ? 1 : 0);
        QCOMPARE(dsp.initDone(), ready);
        // The end of the thresholds sends the five identity requests at once; their commands
        // follow each other from Cmd::DeviceId on.
        QCOMPARE(rec.frames.size(), ready ? 5 : 0);
        if (ready)
            for (int i = 0; i < 5; ++i)
                QCOMPARE(rec.frames.at(i), identityRequest(uint8_t(Cmd::DeviceId + i)).toByteArray());
    }

    void lockReplies()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // The password takes six characters. The extra 99 would run into the terminator of the
        // entry if the copy followed the length of the reply.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetLock, bytes({1, 1, 0}) + "123456" + "99")));
        QCOMPARE(PresetLockTable[1].enabled, uint8_t(1));
        QCOMPARE(presetLockPassword(1), QByteArray("123456"));
        QCOMPARE(PresetLockTable[1].terminator, '\0');
        QCOMPARE(rec.frames, QList<QByteArray>({presetLockReadRequest(2).toByteArray()}));
        rec.frames.clear();
        // Preset 3 is the last one that can be locked, so its reply ends the walk with no further
        // request. The reply for preset 1 above asked for preset 2.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetLock, bytes({3, 0, 0}) + "654321")));
        QCOMPARE(PresetLockTable[3].enabled, uint8_t(0));
        QVERIFY(rec.frames.isEmpty());
        // Presets 4 and 0 lie on either side of the lockable range 1 to 3. A reply for them must
        // neither set an entry nor continue the walk.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetLock, bytes({4, 1, 0}) + "000000")));
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetLock, bytes({0, 1, 0}) + "000000")));
        QCOMPARE(PresetLockTable[4].enabled, uint8_t(0));
        QCOMPARE(PresetLockTable[0].enabled, uint8_t(0));
        QVERIFY(rec.frames.isEmpty());
    }

    void liveHeaderLock_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<bool>("asked");
        // currentSoundEffect tells which preset the live tuning came from. The unlock question
        // makes sense for presets 1 to 3, which can be locked, so 0 and 5 test both sides of that
        // range.
        QTest::newRow("preset 0") << 0 << false;
        QTest::newRow("preset 1") << 1 << true;
        QTest::newRow("preset 3") << 3 << true;
        QTest::newRow("preset 5") << 5 << false;
    }
    void liveHeaderLock()
    {
        QFETCH(int, preset);
        QFETCH(bool, asked);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        QSignalSpy ask(&dsp, &DSPCommunicator::presetAskUnlock);
        ScriptedDevice device;
        // A reference into the device's record, so a later change to h alters what the next read
        // returns.
        PresetHeader& h = device.records[0].header;
        h.currentSoundEffect = uint8_t(preset);
        h.passwordEn = 1;
        // Six digits, the written zero and the literal's own terminator make up the eight bytes
        // copied.
        std::memcpy(h.password, "424242\0", 8);
        dsp.dsp_read_preset_chunk(0, 0, 0, 0);
        runConversation(dsp, rec, device);
        QCOMPARE(ask.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(ask.first().at(0).toInt(), preset);
        // For a preset that cannot be locked, the flag and the password sent by the device are
        // cleared in the live header instead of being kept.
        QCOMPARE(LivePresetImage.header.passwordEn, uint8_t(asked ? 1 : 0));
        QCOMPARE(readNameField(LivePresetImage.header.password, 8), asked ? QByteArray("424242") : QByteArray());
        QVERIFY(!PresetUnlockPending);
        // A second read (after a recall) asks no more.
        dsp.resetInitDone();
        // Preset 2 can be locked, so the live header now keeps its lock bytes in each row. Even so
        // no question comes, not even in the rows where the first read did not ask.
        h.currentSoundEffect = 2;
        dsp.dsp_read_preset_chunk(0, 0, 0, 0);
        runConversation(dsp, rec, device);
        QCOMPARE(ask.size(), asked ? 1 : 0);
        QCOMPARE(LivePresetImage.header.passwordEn, uint8_t(1));
    }

    void recallAnswer()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // in and out at 0xFF make this the answer to a recall and not a piece of data; the first
        // byte is the recalled preset.
        const QByteArray answer = replyFrame(FrameReadReply, Cmd::PresetPiece, bytes({4, 0xFF, 0xFF, 0}));
        const QByteArray request = presetRecallRequest(4).toByteArray();
        // As a window recalls: the transfer begun, then its request out.
        const auto recall = [&] {
            // The order matters: beginTransfer has to accept the recall before requestSent reports
            // the request, from which the communicator learns that preset 4 is awaited.
            QVERIFY(dsp.beginTransfer(DSPCommunicator::Transfer::Recall));
            dsp.requestSent(u(request));
        };
        recall();
        // With the flag set the answer still ends the transfer but starts no read. It also uses up
        // the flag, which therefore holds for one recall and has to be set again for the next.
        dsp.setSuppressPresetReread(true);
        dsp.dispatchReply(u(answer));
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(!dsp.suppressPresetReread());
        QVERIFY(!dsp.transferRunning());
        // An answer no recall waits for reads nothing.
        dsp.dispatchReply(u(answer));
        QVERIFY(rec.frames.isEmpty());
        recall();
        // An answer for preset 5 while 4 is awaited is dropped, and the recall stays open for the
        // right answer that follows.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::PresetPiece, bytes({5, 0xFF, 0xFF, 0}))));
        QVERIFY(rec.frames.isEmpty());
        dsp.dispatchReply(u(answer));
        // Without the flag a recall is followed by a read of the live tuning from its first piece,
        // since the device now runs different values.
        QCOMPARE(rec.frames, QList<QByteArray>({presetPieceReadRequest(0, 0, 0, 0).toByteArray()}));
    }

    // The flag is its protocol object's: another one's recall answer neither obeys nor clears it.
    void suppressedRereadBelongsToItsProtocolObject()
    {
        DSPCommunicator held(10, 8);
        DSPCommunicator other(10, 8);
        Recorder heldRec(held);
        Recorder otherRec(other);
        const QByteArray answer = replyFrame(FrameReadReply, Cmd::PresetPiece, bytes({4, 0xFF, 0xFF, 0}));
        const QByteArray request = presetRecallRequest(4).toByteArray();
        for (DSPCommunicator* d : {&held, &other}) {
            QVERIFY(d->beginTransfer(DSPCommunicator::Transfer::Recall));
            d->requestSent(u(request));
        }
        // Both objects wait for the same answer and just one holds the flag. The other is answered
        // first, so a shared flag would show as a missing read there or as a cleared flag here.
        held.setSuppressPresetReread(true);
        other.dispatchReply(u(answer));
        QCOMPARE(otherRec.frames, QList<QByteArray>({presetPieceReadRequest(0, 0, 0, 0).toByteArray()}));
        QVERIFY(held.suppressPresetReread());
        held.dispatchReply(u(answer));
        QVERIFY(heldRec.frames.isEmpty());
        QVERIFY(!held.suppressPresetReread());
    }

    void factoryResetAck()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // A threshold reply of type 3 is a short way to a finished opening read. The identity
        // requests it causes are cleared so that the frames below come from the reset alone.
        dsp.dispatchReply(u(replyFrame(FrameReadReply, Cmd::MuteThreshold, bytes({3, 0, 0}))));
        QVERIFY(dsp.initDone());
        rec.frames.clear();
        dsp.dispatchReply(u(replyFrame(FrameWriteAck, Cmd::FactoryReset, bytes({1, 0}))));
        // The reset makes the values held here out of date, so the opening read counts as not done
        // and starts again at its first piece.
        QVERIFY(!dsp.initDone());
        QCOMPARE(rec.frames, QList<QByteArray>({presetPieceReadRequest(0, 0, 0, 0).toByteArray()}));
    }

    void storeAndDeleteNotices()
    {
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        // Each notice for a write that waits for it: begun, and its request out.
        const auto write = [&dsp](DSPCommunicator::Transfer kind, const QByteArray& request) {
            QVERIFY(dsp.beginTransfer(kind));
            dsp.requestSent(u(request));
        };
        // It carries the same ids as a recall answer, but as a write acknowledgement, which makes
        // it the notice of a finished store.
        const QByteArray stored = replyFrame(FrameWriteAck, Cmd::PresetPiece, bytes({2, 0xFF, 0xFF, 0}));
        dsp.dispatchReply(u(stored));
        // No store is waiting yet, so the notice must not be shown.
        QCOMPARE(hooks.saved, 0);
        // The rest of the array is zero after the text, so the request gets a name field without
        // stray bytes.
        char name[kPresetNameFieldSize] = "Stored";
        write(DSPCommunicator::Transfer::Store, presetStoreRequest(2, name).toByteArray());
        dsp.dispatchReply(u(stored));
        QCOMPARE(hooks.saved, 1);
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(!dsp.transferRunning());
        // The unit runs the preset stored under its name.
        QCOMPARE(presetName(0), QByteArray("Stored"));
        QCOMPARE(readNameField(LivePresetImage.header.name, 20), QByteArray("Stored"));
        QSignalSpy names(&dsp, &DSPCommunicator::sceneNameUpadted);
        write(DSPCommunicator::Transfer::Delete, presetDeleteRequest(0x05).toByteArray());
        dsp.dispatchReply(u(replyFrame(FrameWriteAck, Cmd::PresetDelete, bytes({0xFF, 0, 0xFF, 0x05}))));
        QCOMPARE(hooks.deleted, 1);
        QCOMPARE(names.size(), 1);
        // Without hooks nothing is shown and the names signal still comes.
        installDeviceUiHooks({});
        // No new delete is begun before this acknowledgement, so the signal depends neither on a
        // waiting write nor on the hooks.
        dsp.dispatchReply(u(replyFrame(FrameWriteAck, Cmd::PresetDelete, bytes({0xFF, 0, 0xFF, 0x05}))));
        QCOMPARE(names.size(), 2);
    }

    void writePresets_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last"); // 0: a single write
        QTest::newRow("live tuning") << 0 << 0;
        QTest::newRow("preset 4 alone") << 4 << 0;
        QTest::newRow("presets 1 to 6") << 1 << 6;
    }
    void writePresets()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        ScriptedDevice device;
        // A different seed for each preset makes the records differ, so a piece taken from the
        // wrong preset shows up in the comparison at the end.
        for (int p = 1; p < kPresetCount; ++p)
            fillPattern(dsp.record(p), uint32_t(100 + p));
        fillPattern(LivePresetImage, 99);
        // Set after the pattern, so that the fill cannot overwrite it. It is the same padded text
        // as the ProductModel in the file loaded below: eight characters and the terminator.
        std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
        QSignalSpy single(&dsp, &DSPCommunicator::UploadSinglePcToDsp);
        QSignalSpy multi(&dsp, &DSPCommunicator::uploadPrefsUpdated);
        if (last > 0) {
            const QString path = QDir(dir.path()).filePath("all.ini");
            writeAllPresetsFile(path, 6);
            // Loading the file replaces the records filled above and starts the write of presets 1
            // to 6 on its own, so this row makes no upload call.
            QVERIFY(dsp.loadPrefsFromFile(path));
        } else {
            dsp.dsp_upload_preset(uint8_t(first));
        }
        // Copied before a frame has reached the device, so that the presets outside the written
        // range can be compared with their former state.
        const ScriptedDevice untouched = device;
        runConversation(dsp, rec, device);
        const int lastId = last > 0 ? last : first;
        // Each preset takes the 87 pieces of Kite. Presets 1 to 6 give 6 * 87 = 522 acknowledged
        // pieces and so 523 signals, the last one being the completion.
        const int pieces = (lastId - first + 1) * 87;
        // A write of the live tuning reports through UploadSinglePcToDsp, while stored presets
        // report through uploadPrefsUpdated, even when one preset is written alone.
        QSignalSpy& spy = first == 0 ? single : multi;
        QCOMPARE(spy.size(), pieces + 1);
        QCOMPARE(spy.last().at(0).toBool(), true);
        QCOMPARE(int(spy.count(QList<QVariant>({false}))), pieces);
        for (int p = 0; p < kPresetCount; ++p) {
            const bool written = p >= first && p <= lastId;
            const PresetImage& expected = written ? (p == 0 ? LivePresetImage : dsp.record(p)) : untouched.records[p];
            QVERIFY2(sameTransferredBlocks(device.records[p], expected, 10, 8), qPrintable(QString::number(p)));
            // Only the transferred blocks change on the device.
            QVERIFY(sameBytes(&device.records[p].out[10], &untouched.records[p].out[10], sizeof(OutputChannelRecord)));
        }
    }

    // Only the acknowledgement of the piece just written moves a write on: a stray one would write a
    // record nobody asked for over a stored preset, a repeated one would fork the transfer.
    void strayWriteAcksSendNothing_data()
    {
        QTest::addColumn<int>("writing"); // preset being written, -1 none
        QTest::addColumn<QByteArray>("ack");
        QTest::newRow("no write, header") << -1 << writeAck(2, 0, 0, 0);
        // After the last output piece a running write would go on to the inputs, and after the
        // last input piece of preset 6 it would finish. With no write running, neither may happen.
        QTest::newRow("no write, last output piece") << -1 << writeAck(3, 0, 10, 5);
        QTest::newRow("no write, last input piece") << -1 << writeAck(6, 8, 0, 2);
        QTest::newRow("no write, live tuning") << -1 << writeAck(0, 0, 1, 0);
        // In these four rows piece 0 of the header of preset 4 is in flight, and each
        // acknowledgement differs from it in just one place: preset, output, piece or input.
        QTest::newRow("another preset") << 4 << writeAck(5, 0, 0, 0);
        QTest::newRow("another block") << 4 << writeAck(4, 0, 3, 0);
        QTest::newRow("a later piece") << 4 << writeAck(4, 0, 0, 1);
        QTest::newRow("an input block") << 4 << writeAck(4, 1, 0, 0);
    }
    void strayWriteAcksSendNothing()
    {
        QFETCH(int, writing);
        QFETCH(QByteArray, ack);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        for (int p = 0; p < kPresetCount; ++p)
            fillPattern(dsp.record(p), uint32_t(200 + p));
        if (writing >= 0) {
            // The upload sends its first piece at once and then waits. Clearing that frame leaves
            // rec.frames to show what the stray acknowledgement alone causes.
            dsp.dsp_upload_preset(uint8_t(writing));
            QCOMPARE(rec.frames.size(), 1);
            rec.frames.clear();
        }
        QSignalSpy multi(&dsp, &DSPCommunicator::uploadPrefsUpdated);
        QSignalSpy single(&dsp, &DSPCommunicator::UploadSinglePcToDsp);
        dsp.dispatchReply(u(ack));
        QVERIFY(rec.frames.isEmpty());
        QCOMPARE(multi.size() + single.size(), 0);
        if (writing >= 0) {
            // The write in flight goes on with its own acknowledgement.
            dsp.dispatchReply(u(writeAck(writing, 0, 0, 0)));
            // Piece 1 starts kPieceBytes into the header, right after the bytes that piece 0
            // carried.
            const auto* header = reinterpret_cast<const uint8_t*>(&dsp.record(writing).header);
            QCOMPARE(rec.frames,
                QList<QByteArray>(
                    {presetPieceWriteRequest(writing, 0, 0, 1, header + kPieceBytes, kPieceBytes).toByteArray()}));
        }
    }

    // A read piece of a stored preset that no read into a file asked for changes no record and asks
    // for nothing, so it cannot replace a preset a write is about to send.
    void strayPresetPieceLeavesRecords_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("piece");
        QTest::newRow("header of preset 1") << 1 << 0 << 0 << 0;
        // Last pieces are chosen because a running read would go on to the next block there, or
        // finish, so a wrongly accepted one would also cause a request or a signal.
        QTest::newRow("last output piece of preset 3") << 3 << 0 << 10 << 5;
        QTest::newRow("last piece of preset 6") << 6 << 8 << 0 << 2;
    }

    void strayPresetPieceLeavesRecords()
    {
        QFETCH(int, preset);
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(int, piece);
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        fillPattern(dsp.record(preset), 77);
        const PresetImage before = dsp.record(preset);
        QSignalSpy fetched(&dsp, &DSPCommunicator::fetchPrefsUpdated);
        dsp.dispatchReply(u(pieceReply(preset, in, out, piece, QByteArray(48, '\x5A'))));
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(fetched.isEmpty());
        QVERIFY(std::memcmp(&dsp.record(preset), &before, sizeof before) == 0);
    }

    void repeatedWriteAckIsAnsweredOnce()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        ScriptedDevice device;
        for (int p = 1; p < kPresetCount; ++p)
            fillPattern(dsp.record(p), uint32_t(300 + p));
        QSignalSpy multi(&dsp, &DSPCommunicator::uploadPrefsUpdated);
        dsp.dsp_upload_preset(4);
        // This acknowledgement releases piece 1. The same one again names piece 0 while piece 1 is
        // awaited, so it must send nothing.
        dsp.dispatchReply(u(writeAck(4, 0, 0, 0)));
        dsp.dispatchReply(u(writeAck(4, 0, 0, 0)));
        QCOMPARE(rec.frames.size(), 2); // pieces 0 and 1 of the header, once each
        device.answer(rec.takeFirst()); // the device keeps piece 0; its acknowledgement was given above
        runConversation(dsp, rec, device);
        // One of the 87 comes from the acknowledgement given by hand above, and the conversation
        // adds the other 86 before the completion.
        QCOMPARE(multi.size(), 88); // 87 acknowledgements and the completion
        QCOMPARE(multi.last().at(0).toBool(), true);
        // The last acknowledgement again: no second completion, nothing sent.
        dsp.dispatchReply(u(writeAck(4, 8, 0, 2)));
        QCOMPARE(multi.size(), 88);
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(sameTransferredBlocks(device.records[4], dsp.record(4), 10, 8));
    }

    void fetchPresetsToFile()
    {
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        ScriptedDevice device;
        for (int p = 1; p < kPresetCount; ++p) {
            // Records a device holds: values its record can mean, readable names, the counts of this model.
            device.records[p] = tuningRecord(uint32_t(p), 10, 8);
            writeNameField(device.records[p].header.name, 20, "Stored " + QByteArray::number(p));
            device.records[p].header.currentSoundEffect = uint8_t(p);
            // Presets past the last lockable one carry no lock, so the flag and the password are
            // zeroed whatever tuningRecord has put there.
            if (p > kLastLockablePreset) {
                device.records[p].header.passwordEn = 0;
                std::memset(device.records[p].header.password, 0, 8);
            }
        }
        QSignalSpy fetched(&dsp, &DSPCommunicator::fetchPrefsUpdated);
        const QString path = QDir(dir.path()).filePath("fetched.ini");
        std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
        dsp.fetchPrefsToFile(path);
        runConversation(dsp, rec, device);
        // Presets 1 to 6 with 87 pieces each give 522 signals, and the completion makes 523.
        QCOMPARE(fetched.size(), 6 * 87 + 1);
        QCOMPARE(fetched.last().at(0).toBool(), true);
        for (int p = 1; p < kPresetCount; ++p)
            QVERIFY(sameTransferredBlocks(dsp.record(p), device.records[p], 10, 8));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject scene = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(scene.value("ProductModel").toString(), QString("Kite    "));
        const QJsonArray prefs = scene.value("prefs").toArray();
        // The live tuning is not part of the file, so six entries are expected and preset p is
        // found at index p - 1.
        QCOMPARE(prefs.size(), 6);
        for (int p = 1; p < kPresetCount; ++p) {
            const QJsonObject o = prefs.at(p - 1).toObject();
            QCOMPARE(o.value("name").toString(), QString("Stored %1").arg(p));
            QCOMPARE(o.value("channels").toArray().size(), 10);
            QCOMPARE(o.value("inChannels").toArray().size(), 8);
        }
        // A later stray end of preset 6 writes no file.
        QVERIFY(file.remove());
        // The file was removed first, so a second write would be noticed by the path existing
        // again.
        dsp.dispatchReply(u(pieceReply(6, 8, 0, 2, QByteArray(48, 'x'))));
        QVERIFY(!QFile::exists(path));
    }

    void passwordsNeverLogged()
    {
        // Created before the communicator, so that messages logged during its construction are
        // captured too.
        LogCapture log;
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        ScriptedDevice device;
        // A tuning the window could have set: the file saved from it loads again.
        device.records[0] = tuningRecord(7, 10, 8);
        device.records[0].header.currentSoundEffect = 1;
        device.records[0].header.passwordEn = 1;
        std::memcpy(device.records[0].header.password, "735194\0", 8);
        // The two stored locks get other passwords than the live header, so a hit in the log tells
        // which path it came from.
        device.lockEnabled[1] = device.lockEnabled[2] = 1;
        device.lockPassword[1] = "864209";
        device.lockPassword[2] = "531975";
        dsp.dsp_read_preset_chunk(0, 0, 0, 0);
        runConversation(dsp, rec, device);
        QCOMPARE(presetLockPassword(1), QByteArray("864209"));
        // Sending a changed lock is one more path on which a password could reach the log.
        dsp.dsp_send_preset_pwd_para(1, 1, "246813");
        const QString path = QDir(dir.path()).filePath("locked.txt");
        QVERIFY(dsp.saveSinglePrefToFile(path));
        // The hook refuses the unlock, so loading the locked file must fail. It is asked about the
        // password saved in the file's header, not the one sent to the device since.
        hooks.unlockAnswer = false;
        QVERIFY(!dsp.loadSinglePrefFromFile(path));
        QCOMPARE(hooks.unlockPasswords, QStringList({"735194"}));
        const QString all = LogCapture::lines().join('\n');
        // An empty log would let the search below pass without having checked anything.
        QVERIFY(!all.isEmpty());
        for (const char* secret : {"735194", "864209", "531975", "246813", "NzM1MTk0"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }

private:
    // Lives as long as the test object and removes its files with it. The tests that write here
    // use different file names, so they do not get in each other's way.
    QTemporaryDir dir;

    // Builds the file that writePresets loads, with one entry for each preset from 1 to count. A
    // failed QVERIFY returns from this helper only; the test is marked as failed, but the caller
    // runs on.
    void writeAllPresetsFile(const QString& path, int count)
    {
        QJsonArray prefs;
        for (int p = 1; p <= count; ++p) {
            PresetImage r = tuningRecord(uint32_t(500 + p), 10, 8);
            // The counts match the communicator with ten outputs and eight inputs that loads the
            // file.
            r.info.numOut = 10;
            r.info.numIn = 8;
            writeNameField(r.header.name, 20, "File " + QByteArray::number(p));
            for (auto& o : r.out)
                writeNameField(o.name, 15, "o");
            for (auto& i : r.in)
                writeNameField(i.name, 54, "i");
            // Written without a lock, since writePresets installs no hooks that could answer an
            // unlock question.
            r.header.passwordEn = 0;
            prefs.append(appVarToJson(r));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject {{"prefs", prefs}, {"ProductModel", "Kite    "}}).toJson());
    }
};

// The object has no parent, so it belongs to the caller. The class is defined in a .cpp file, so
// other code gets its test object through this function, and its moc output has to be included
// below.
QObject* makeTestDispatch()
{
    return new TestDispatch;
}

#include "tst_dispatch.moc"
