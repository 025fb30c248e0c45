/*
 * Checks the exact bytes DSPCommunicator sends and what its calls change in LivePresetImage. A
 * typical test builds a communicator, attaches a Recorder to its frame signal, fills the live
 * image and makes a call; the captured frames are compared with frames assembled here from short
 * hex strings and a separate checksum. The live image and ModelFlags are global and are reset
 * before each test function and data row. The image must be prepared after the communicator
 * exists, because its constructor writes model defaults into it. Later tests cover stored records,
 * whole-preset transfer and source numbering.
 */
#include "device/DSPCommunicator.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"
#include "tests/support/SourceNumberingRows.h"
#include "tests/support/TestRegistry.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

using Setup = std::function<void(PresetImage&)>;
using Call = std::function<void(DSPCommunicator&)>;

// Bit by bit, independent of the table the program uses.
uint16_t referenceCrc(const QByteArray& data)
{
    // CRC-16 with polynomial 0x1021, start value 0, highest bit first and no final inversion. For
    // the text 123456789 this gives the well-known check value 0x31C3.
    uint16_t crc = 0;
    for (char c : data) {
        // The inner cast stops a negative char from being sign-extended before the shift.
        crc ^= uint16_t(uint8_t(c) << 8);
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// "length direction command parameters" in hex -> the whole 64-byte frame.
QByteArray frameOf(const QString& body)
{
    // fromHex skips the spaces, so the table can group bytes for reading.
    const QByteArray b = QByteArray::fromHex(body.toLatin1());
    QByteArray f("\xA5\x5A", 2);
    f += b;
    // The checksum covers length, direction, command and parameters, but not the two start bytes,
    // and goes out low byte first.
    const uint16_t crc = referenceCrc(b);
    f += char(crc & 0xFF);
    f += char(crc >> 8);
    // Zero padding up to the fixed size follows the checksum and is not covered by it. The length
    // field tells where the content ends: it counts direction, command and parameters, so 0700
    // means seven bytes after the length.
    f += QByteArray(kFrameSize - f.size(), '\0');
    return f;
}

// Comparing hex text instead of raw bytes makes a failed comparison readable.
QString hexOf(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex());
}

// The leading space lets the result be appended directly to a body string.
QString zeros(int n)
{
    return QString(" 00").repeated(n);
}

// Collects the frames a communicator emits. The connection is direct, so the list is complete as
// soon as the call returns. The lambda holds this, so the recorder must stay in place while the
// communicator can emit.
struct Recorder
{
    explicit Recorder(DSPCommunicator& c)
    {
        // The receiver owns the buffer that comes with the signal: it is copied first and then
        // freed with delete[].
        QObject::connect(&c, &DSPCommunicator::eqParams_0x16, [this](unsigned char* data) {
            frames << QByteArray(reinterpret_cast<char*>(data), kFrameSize);
            delete[] data;
        });
    }
    QList<QByteArray> frames;
};

// The cast to void* states that the object is overwritten as raw memory, which compilers may
// otherwise warn about.
void clearLive()
{
    std::memset(static_cast<void*>(&LivePresetImage), 0, sizeof LivePresetImage);
}

} // namespace

// Both function types travel through QtTest data columns and need to be known to the meta-type
// system, outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Call)

class TestRequests : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and each data row, so no row sees values left by
    // the one before. ModelFlags has to be set before a communicator is constructed.
    void init()
    {
        ModelFlags = ModelKite;
        clearLive();
    }

    // A row holds the channel counts, a change to the live image, one call and the bodies of the
    // expected frames. An empty list means that the call must send nothing.
    void frameTable_data()
    {
        QTest::addColumn<int>("numOut");
        QTest::addColumn<int>("numIn");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<Call>("call");
        QTest::addColumn<QStringList>("frames");
        const Setup none = [](PresetImage&) {};
        // Puts the counts last with defaults of 10 outputs and 8 inputs, so only rows about limits
        // have to give them.
        auto row = [](const char* name, Setup s, Call c, QStringList f, int numOut = 10, int numIn = 8) {
            QTest::newRow(name) << numOut << numIn << s << c << f;
        };

        // Volume: master, output, mix pair, input, nothing.
        const Setup levels = [](PresetImage& p) {
            // Flag bit and value are both set in several words, which shows that volume requests
            // drop bit 15 and mute requests send nothing else. 0x8123 goes out as 23 01 for volume
            // and as 01 00 for mute.
            p.header.masterLevel = 0x8123;
            p.out[0].muteVolume = 0x80C8;
            p.out[9].muteVolume = 0x0011;
            p.out[2].mixer_volume[4] = 0x55;
            p.out[0].mixer_volume[21] = 0x10;
            p.out[0].mixer_volume[23] = 0x24;
            p.in[1].muteVolume = 0x8064;
            // Bits 4 and 21 switch on sources 5 and 22 for output 1; the mute rows read them back.
            p.out[0].mixer_switch = 1u << 4 | 1u << 21;
        };
        row("volume master", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(0, 0xFF); },
            {"0700 02 20 FF 00 FF 23 01"});
        // With output 0xFF the input number is ignored, and the frame carries 00 in its place.
        row("volume master whatever in", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(3, 0xFF); },
            {"0700 02 20 FF 00 FF 23 01"});
        row("volume output 1", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(0, 1); },
            {"0700 02 20 01 00 01 C8 00"});
        row("volume output numOut", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(0, 10); },
            {"0700 02 20 01 00 0A 11 00"});
        // The limit is the communicator's count of 10, not the 16 outputs the record could hold.
        row("volume output beyond numOut", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(0, 11); }, {});
        // Both numbers set means the level of one source in one output. Source 5 in output 3 is
        // mixer_volume[4] of out[2], a single byte sent as a word.
        row("volume mix 5 into 3", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(5, 3); },
            {"0700 02 20 01 05 03 55 00"});
        // Sources in a mix are not limited by numIn: 22 is accepted although there are 8 inputs.
        row("volume mix 22 into 1", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(22, 1); },
            {"0700 02 20 01 16 01 10 00"});
        // The last of the 24 mix levels; source 25 in the next row has no entry.
        row("volume mix 24 into 1", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(24, 1); },
            {"0700 02 20 01 18 01 24 00"});
        row("volume mix 25 sends nothing", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(25, 1); }, {});
        row("volume mix 255 sends nothing", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(255, 1); }, {});
        row("volume input 2", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(2, 0); },
            {"0700 02 20 01 02 00 64 00"});
        // Input 3 exists in the record but not with numIn set to 2.
        row(
            "volume input beyond numIn", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(3, 0); }, {}, 10, 2);
        // Uses the largest input number of the record, together with matching counts, to show that
        // the upper limit is inclusive.
        row(
            "volume input 22 of 22", none, [](DSPCommunicator& c) { c.dsp_send_volume_para(22, 0); },
            {"0700 02 20 01 16 00 00 00"}, 16, 22);
        row("volume none", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(0, 0); }, {});
        row("volume negative", levels, [](DSPCommunicator& c) { c.dsp_send_volume_para(-1, 1); }, {});

        // Mute: the flag bits of the same words.
        row("mute master", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(0, 0xFF); },
            {"0700 02 21 FF 00 FF 01 00"});
        // 0x80C8 has bit 15 set, so the value is 1; output 10 with 0x0011 gives 0 in the next row.
        row("mute output set", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(0, 1); },
            {"0700 02 21 01 00 01 01 00"});
        row("mute output clear", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(0, 10); },
            {"0700 02 21 01 00 0A 00 00"});
        // For a mix pair the value is the routing bit itself, so 1 means that the source is
        // switched on.
        row("mute mix bit set", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(5, 1); },
            {"0700 02 21 01 05 01 01 00"});
        // Source 4 is bit 3, right beside the bit that is set, so an index off by one would show
        // here.
        row("mute mix bit clear", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(4, 1); },
            {"0700 02 21 01 04 01 00 00"});
        row("mute mix source 22", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(22, 1); },
            {"0700 02 21 01 16 01 01 00"});
        row("mute mix 25 sends nothing", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(25, 1); }, {});
        row("mute input", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(2, 0); },
            {"0700 02 21 01 02 00 01 00"});
        row("mute nothing", levels, [](DSPCommunicator& c) { c.dsp_send_mute_para(0, 0); }, {});

        // Solo: the caller's flag, whatever is stored.
        row("solo output on", none, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(0, 3, true); },
            {"0700 02 21 01 00 03 01 00"});
        // Output 1 is stored as muted, yet 0 is sent: solo takes the value from the caller, not
        // from the image.
        row("solo output off over mute", levels, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(0, 1, 0); },
            {"0700 02 21 01 00 01 00 00"});
        // Whatever nonzero value is passed, the frame carries 1.
        row("solo flag 5 is 1", none, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(0, 0xFF, 5); },
            {"0700 02 21 FF 00 FF 01 00"});
        row("solo mix", none, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(3, 2, 1); },
            {"0700 02 21 01 03 02 01 00"});
        row("solo input", none, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(1, 0, 1); },
            {"0700 02 21 01 01 00 01 00"});
        // The same channel limits hold as for mute: output 12 is beyond the 10 in use.
        row("solo nothing", none, [](DSPCommunicator& c) { c.dsp_send_solo_mute_para(0, 12, 1); }, {});

        // Delay and phase: the two halves of the phase/delay word.
        const Setup delays = [](PresetImage& p) {
            // Bit 15 is the phase and the lower 15 bits are the delay, so 0x81E0 means phase set
            // and delay 0x1E0.
            p.out[0].phaseDelay = 0x81E0;
            p.out[2].phaseDelay = 0x8005;
            p.in[1].phaseDelay = 0x0030;
            p.in[0].phaseDelay = 0x8005;
        };
        // These calls take a channel index from 0, while the frame carries the number from 1.
        row("delay output 1", delays, [](DSPCommunicator& c) { c.dsp_send_out_delay_para(0); },
            {"0700 02 22 01 00 01 E0 01"});
        row("delay input 2", delays, [](DSPCommunicator& c) { c.dsp_send_in_delay_para(1); },
            {"0700 02 22 01 02 00 30 00"});
        // Index 16 is one past the last output, and 22 in the next row is one past the last input.
        row("delay output beyond the record", delays, [](DSPCommunicator& c) { c.dsp_send_out_delay_para(16); }, {});
        row("delay input beyond the record", delays, [](DSPCommunicator& c) { c.dsp_send_in_delay_para(22); }, {});
        row("phase output 3", delays, [](DSPCommunicator& c) { c.dsp_send_out_phase_para(2); },
            {"0700 02 23 01 00 03 01 00"});
        row("phase output 1 delay bits ignored", delays, [](DSPCommunicator& c) { c.dsp_send_out_phase_para(1); },
            {"0700 02 23 01 00 02 00 00"});
        // 0x8005 has delay bits as well; the phase request must reduce it to 1.
        row("phase input 1", delays, [](DSPCommunicator& c) { c.dsp_send_in_phase_para(0); },
            {"0700 02 23 01 01 00 01 00"});
        row("phase negative channel", delays, [](DSPCommunicator& c) { c.dsp_send_in_phase_para(-1); }, {});

        // EQ bands: Q before gain in the frame.
        const Setup bands = [](PresetImage& p) {
            // The members are kind byte, frequency, gain code and Q code, whereas the frame puts Q
            // before gain.
            p.out[0].eq[30] = {0x83, 20000, 300, 432};
            p.out[1].eq[0] = {0x00, 20, -10, 20};
            p.in[1].eq[9] = {0x01, 1000, 120, 141};
            p.out[3].highPass = {2, 80, 4};
            p.out[3].lowPass = {1, 20000, 8};
        };
        // The band index stays counted from 0, here 1E for 30, although the channel is counted
        // from 1. 20000 is 204E, Q code 432 is B001 and gain code 300 is 2C01.
        row("eq output 1 band 31", bands, [](DSPCommunicator& c) { c.dsp_send_out_eq_para(0, 30); },
            {"0D00 02 10 00 00 01 1E 83 204E B001 2C01"});
        // Gain codes are signed: -10 is 0xFFF6 and goes out as F6FF.
        row("eq output negative gain code", bands, [](DSPCommunicator& c) { c.dsp_send_out_eq_para(1, 0); },
            {"0D00 02 10 00 00 02 00 00 1400 1400 F6FF"});
        // Outputs have bands 0 to 30, so 31 is refused. Inputs end at 9, which the row with band
        // 11 checks.
        row("eq output band 32 sends nothing", bands, [](DSPCommunicator& c) { c.dsp_send_out_eq_para(0, 31); }, {});
        row("eq input 2 band 10", bands, [](DSPCommunicator& c) { c.dsp_send_in_eq_para(1, 9); },
            {"0D00 02 10 00 02 00 09 01 E803 8D00 7800"});
        row("eq input band 11 sends nothing", bands, [](DSPCommunicator& c) { c.dsp_send_in_eq_para(1, 10); }, {});
        // Type, frequency and slope follow the channel; 80 Hz is 5000 on the wire.
        row("high-pass output 4", bands, [](DSPCommunicator& c) { c.dsp_send_highpass_para(3); },
            {"0900 02 11 00 00 04 02 5000 04"});
        row("low-pass output 4", bands, [](DSPCommunicator& c) { c.dsp_send_lowpass_para(3); },
            {"0900 02 12 00 00 04 01 204E 08"});
        row("low-pass beyond the record", bands, [](DSPCommunicator& c) { c.dsp_send_lowpass_para(16); }, {});

        // Bypass sends the enable value; reset.
        row("bypass output 3 on", none, [](DSPCommunicator& c) { c.dsp_send_eq_bypass_para(0, 3, 1); },
            {"0700 02 A0 00 00 03 00 00"});
        // The frame says whether the EQ is enabled, so switching bypass off sends 1.
        row("bypass output 3 off", none, [](DSPCommunicator& c) { c.dsp_send_eq_bypass_para(0, 3, 0); },
            {"0700 02 A0 00 00 03 01 00"});
        // 0xFF stands for all channels of the side it is given for.
        row("bypass all outputs", none, [](DSPCommunicator& c) { c.dsp_send_eq_bypass_para(0, 0xFF, 1); },
            {"0700 02 A0 00 00 FF 00 00"});
        row("bypass all inputs off", none, [](DSPCommunicator& c) { c.dsp_send_eq_bypass_para(0xFF, 0, 0); },
            {"0700 02 A0 00 FF 00 01 00"});
        row("eq reset output 2", none, [](DSPCommunicator& c) { c.dsp_send_eq_reset_para(0, 2); },
            {"0700 02 A1 00 00 02 00 00"});

        // High-level mixing: only what changed.
        const Setup mixOn5 = [](PresetImage& p) {
            // Another flag is set beside the mix flag, so the comparison with the stored state
            // must look at the mix bit alone.
            p.header.flags = HeaderHiLevelMix | HeaderOutEqBypassAll;
            p.header.hiLevelVolume = 5;
        };
        // Bit 7 of the argument is the switch and the lower seven bits are the level, so 0x85
        // means on at 5. Both differ from the image, and the switch goes out before the level.
        row("mix switch on and level 5", none, [](DSPCommunicator& c) { c.dsp_send_mix_vol_para(0x85); },
            {"0700 02 A4 00 00 00 01 00", "0700 02 A2 00 00 00 05 00"});
        // The level is still 5, so only the switch is sent.
        row("mix switch off only", mixOn5, [](DSPCommunicator& c) { c.dsp_send_mix_vol_para(0x05); },
            {"0700 02 A4 00 00 00 00 00"});
        // 0xFF keeps the switch on and asks for level 0x7F, the largest that seven bits can hold.
        row("mix level only", mixOn5, [](DSPCommunicator& c) { c.dsp_send_mix_vol_para(0xFF); },
            {"0700 02 A2 00 00 00 7F 00"});
        row("mix unchanged", mixOn5, [](DSPCommunicator& c) { c.dsp_send_mix_vol_para(0x85); }, {});

        // Noise-gate thresholds.
        const Setup thres = [](PresetImage& p) { p.info.thresholds[1] = -70; };
        // Types 1 to 3 select thresholds[0] to [2]. The frame carries the lower 16 bits, low byte
        // first.
        row("threshold high-level", thres, [](DSPCommunicator& c) { c.dsp_send_Mute_Thres_dB_para(1, 0x1234); },
            {"0700 02 B1 01 00 00 3412"});
        // Type 2 already holds -70, and an unchanged value is not sent.
        row("threshold unchanged", thres, [](DSPCommunicator& c) { c.dsp_send_Mute_Thres_dB_para(2, -70); }, {});
        // -60 is 0xFFC4 as a signed word and is sent as C4FF.
        row("threshold optical negative", thres, [](DSPCommunicator& c) { c.dsp_send_Mute_Thres_dB_para(3, -60); },
            {"0700 02 B1 03 00 00 C4FF"});
        // Types outside 1 to 3 have no threshold, so neither 4 nor 0 produces a frame.
        row("threshold type 4", thres, [](DSPCommunicator& c) { c.dsp_send_Mute_Thres_dB_para(4, 1); }, {});
        row("threshold type 0", thres, [](DSPCommunicator& c) { c.dsp_send_Mute_Thres_dB_para(0, 1); }, {});

        // Groups, bridges and display masks.
        const Setup groups = [](PresetImage& p) {
            // Only the first and the last word are set, which fixes both ends of the list.
            p.header.linkGroups[0] = 0x0003;
            p.header.linkGroups[15] = 0x8000;
            p.header.bridges = 0x000C;
        };
        // 16 words make 32 bytes, so the length is 2 + 3 + 32 = 37, or 0x25. The 28 zeros are the
        // 14 words in between.
        row("link groups", groups, [](DSPCommunicator& c) { c.dsp_send_link_groups_para(); },
            {"2500 02 A9 00 00 00 0300" + zeros(28) + " 0080"});
        row("bridge pair 2", groups, [](DSPCommunicator& c) { c.dsp_send_bridge_para(); },
            {"0700 02 AA 00 00 00 0C00"});
        // The first parameter tells the masks apart: 01 for outputs and 02 for inputs.
        row("output display mask", none, [](DSPCommunicator& c) { c.dsp_send_actived_chn_para(0x03FF); },
            {"0700 02 AD 01 00 00 FF03"});
        row("input display mask", none, [](DSPCommunicator& c) { c.dsp_send_in_actived_chn_para(0x00FF); },
            {"0700 02 AD 02 00 00 FF00"});

        // Names and passwords.
        row("name output 9", none, [](DSPCommunicator& c) { c.dsp_send_chn_name_para("Sub", 0, 9); },
            {"1900 02 50 00 00 09 537562" + zeros(17)});
        // The frame has room for 20 name bytes, but a channel name is limited to 10; the rest is
        // zero.
        row("name input keeps 10 bytes", none,
            [](DSPCommunicator& c) { c.dsp_send_chn_name_para("ABCDEFGHIJKL", 2, 0); },
            {"1900 02 50 00 02 00 4142434445464748494A" + zeros(10)});
        // Four characters of three bytes each: the limit of 10 falls inside the fourth, so nine
        // bytes are kept.
        row("name cut at a character", none,
            [](DSPCommunicator& c) {
                c.dsp_send_chn_name_para("\xE4\xBD\x8E\xE9\x9F\xB3\xE7\x82\xAE\xE4\xBD\x8E", 0, 1);
            },
            {"1900 02 50 00 00 01 E4BD8E E99FB3 E782AE" + zeros(11)});
        // A null pointer counts as an empty name and still sends the full field of zeros.
        row("name null", none, [](DSPCommunicator& c) { c.dsp_send_chn_name_para(nullptr, 0, 1); },
            {"1900 02 50 00 00 01" + zeros(20)});
        row("password", none, [](DSPCommunicator& c) { c.dsp_send_preset_pwd_para(1, 1, "123456"); },
            {"0D00 02 C8 01 01 08 313233343536 0000"});
        // The password field has 8 bytes and its last one stays zero, so 7 of the 9 digits remain.
        row("password kept terminated", none, [](DSPCommunicator& c) { c.dsp_send_preset_pwd_para(3, 0, "123456789"); },
            {"0D00 02 C8 03 00 08 31323334353637 00"});

        // Reads and preset pieces.
        row("read live piece 0", none, [](DSPCommunicator& c) { c.dsp_read_preset_chunk(0, 0, 0, 0); },
            {"0600 01 80 00 00 00 00"});
        // The parameters are preset, input, output and piece. Direction 01 marks a read and 02 a
        // write.
        row("read piece", none, [](DSPCommunicator& c) { c.dsp_read_preset_chunk(6, 8, 0, 2); },
            {"0600 01 80 06 08 00 02"});
        row("read name 3", none, [](DSPCommunicator& c) { c.dsp_read_preset_name(3); }, {"0500 01 86 03 00 00"});
        // A lock read has the same length as a lock write, with the unused parameters as zeros.
        row("read lock 2", none, [](DSPCommunicator& c) { c.dsp_read_preset_pwd(2); }, {"0D00 01 C8 02" + zeros(10)});
        row("read threshold 1", none, [](DSPCommunicator& c) { c.dsp_read_mute_thres(1); }, {"0500 01 B1 01 00 00"});
        row("read device id", none, [](DSPCommunicator& c) { c.dsp_read_device_info(Cmd::DeviceId); },
            {"0500 01 F0 00 00 00"});
        row("read identity texts", none,
            [](DSPCommunicator& c) {
                for (uint8_t cmd : {Cmd::DeviceModel, Cmd::DeviceSerial, Cmd::DeviceDate, Cmd::DeviceVersion})
                    c.dsp_read_device_info(cmd);
            },
            {"0500 01 F1 00 00 00", "0500 01 F2 00 00 00", "0500 01 F3 00 00 00", "0500 01 F4 00 00 00"});
        row("write piece", none,
            [](DSPCommunicator& c) {
                const QByteArray d(48, '\x5A');
                c.dsp_write_preset_chunk(2, 0, 3, 1, reinterpret_cast<const unsigned char*>(d.constData()), 48);
            },
            {"3600 02 80 02 00 03 01" + QString(" 5A").repeated(48)});
        // The largest piece: start bytes 2, length 2, direction and command 2, address 4, data 52
        // and checksum 2 fill the 64 bytes exactly. One byte more, as in the next row, must be
        // refused instead of cut.
        row("write piece of 52 bytes fits", none,
            [](DSPCommunicator& c) {
                const QByteArray d(52, '\x01');
                c.dsp_write_preset_chunk(1, 0, 0, 0, reinterpret_cast<const unsigned char*>(d.constData()), 52);
            },
            {"3A00 02 80 01 00 00 00" + QString(" 01").repeated(52)});
        row("write piece of 53 bytes refused", none,
            [](DSPCommunicator& c) {
                const QByteArray d(53, '\x01');
                c.dsp_write_preset_chunk(1, 0, 0, 0, reinterpret_cast<const unsigned char*>(d.constData()), 53);
            },
            {});
        // A negative size must be turned away before the null data pointer is read.
        row("write piece negative size", none,
            [](DSPCommunicator& c) { c.dsp_write_preset_chunk(1, 0, 0, 0, nullptr, -1); }, {});
        // Byte i holds the value i, so the expected data shows directly which part of the image
        // was sent.
        const Setup header = [](PresetImage& p) {
            for (int i = 0; i < 128; ++i)
                p.bytes()[i] = uint8_t(i);
        };
        QString first48;
        for (int i = 0; i < 48; ++i)
            first48 += QStringLiteral(" %1").arg(i, 2, 16, QLatin1Char('0'));
        // An upload call sends just the first piece, the first 48 bytes of the header; the
        // remaining pieces are requested separately.
        row("upload live tuning", header, [](DSPCommunicator& c) { c.dsp_upload_preset(0); },
            {"3600 02 80 00 00 00 00" + first48});
        // Preset numbers run from 0, the live tuning, to 6.
        row("upload preset 7 refused", header, [](DSPCommunicator& c) { c.dsp_upload_preset(7); }, {});

        // The worker's own requests.
        row("heartbeat", none, [](DSPCommunicator& c) { c.dsp_send_frame(heartbeatRequest()); }, {"0200 01 66"});
        // Same command as the model text read above, but without parameters, so the length is 2
        // instead of 5.
        row("model query", none, [](DSPCommunicator& c) { c.dsp_send_frame(modelQueryRequest()); }, {"0200 01 F1"});
        // Recall and store use the preset command with FF FF in place of a channel. The direction
        // decides: a read recalls, a write with a name stores.
        row("recall preset 3", none, [](DSPCommunicator& c) { c.dsp_send_frame(presetRecallRequest(3)); },
            {"0600 01 80 03 FF FF 00"});
        row("store preset 2", none,
            [](DSPCommunicator& c) {
                // The request carries 20 name bytes, so the array is given that full size; its
                // unused part is zero and appears as the 15 zeros.
                char name[20] = "Night";
                c.dsp_send_frame(presetStoreRequest(2, name));
            },
            {"1A00 02 80 02 FF FF 00 4E69676874" + zeros(15)});
        // The argument is a bit mask with preset n in bit n-1: 0x05 means presets 1 and 3.
        row("delete presets 1 and 3", none, [](DSPCommunicator& c) { c.dsp_send_frame(presetDeleteRequest(0x05)); },
            {"1A00 02 81 FF 00 FF 05" + zeros(20)});
        row("factory reset", none, [](DSPCommunicator& c) { c.dsp_send_frame(factoryResetRequest()); },
            {"0400 02 C0 01 00"});
        // The title's source index is not the device's number, so it is converted first: index 2
        // becomes 3.
        row("input source", none,
            [](DSPCommunicator& c) { c.dsp_send_frame(inputSourceRequest(titleSourceToDevice(2))); },
            {"0700 02 A3 00 00 00 03 00"});
        row("subwoofer mask", none, [](DSPCommunicator& c) { c.dsp_send_frame(subwooferRequest(0x0300)); },
            {"0700 02 A5 00 00 00 0003"});
        row("delay groups", none,
            [](DSPCommunicator& c) {
                // The remaining words are zero by the initialiser. Word 7 starts at byte 14, which
                // leaves 12 zero bytes between it and word 0.
                uint16_t w[16] = {0x0011};
                w[7] = 0x0102;
                c.dsp_send_frame(delayGroupsRequest(w));
            },
            {"2500 02 A6 00 00 00 1100" + zeros(12) + " 0201" + zeros(16)});
        row("auto mute", none, [](DSPCommunicator& c) { c.dsp_send_frame(autoMuteRequest(30)); },
            {"0700 02 A7 00 00 00 1E 00"});
        row("power save", none, [](DSPCommunicator& c) { c.dsp_send_frame(powerSaveRequest(0x2C, 0x81)); },
            {"0700 02 A8 00 00 00 2C 81"});
        row("rename from the worker", none,
            [](DSPCommunicator& c) { c.dsp_send_frame(channelNameRequest(0, 5, "Front", 19)); },
            {"1900 02 50 00 00 05 46726F6E74" + zeros(15)});
    }
    void frameTable()
    {
        QFETCH(int, numOut);
        QFETCH(int, numIn);
        QFETCH(Setup, setup);
        QFETCH(Call, call);
        QFETCH(QStringList, frames);
        DSPCommunicator c(numOut, numIn);
        Recorder rec(c);
        // Comes after construction, since the constructor would overwrite these values with model
        // defaults, and before the call that reads them.
        setup(LivePresetImage);
        call(c);
        QStringList got, want;
        for (const QByteArray& f : rec.frames)
            got << hexOf(f);
        for (const QString& body : frames)
            want << hexOf(frameOf(body));
        // Comparing whole lists also checks the number of frames and their order.
        QCOMPARE(got, want);
    }

    // The constructor writes the model's defaults into the live image, but the stored preset
    // records receive only the channel counts. Their flags and bands stay zero until real data
    // arrives.
    void constructionWritesCountsAndDefaults()
    {
        ModelFlags = ModelWren;
        DSPCommunicator c(6, 4);
        QCOMPARE(c.numOut(), 6);
        QCOMPARE(c.numIn(), 4);
        QVERIFY(!c.initDone());
        QCOMPARE(int(LivePresetImage.info.numOut), 6);
        QCOMPARE(int(LivePresetImage.info.numIn), 4);
        QCOMPARE(int(LivePresetImage.header.flags), 5);
        // Output 7 is beyond the six in use and is routed all the same, from sources 1 and 7.
        QCOMPARE(LivePresetImage.out[6].mixer_switch, (1u << 0) | (1u << 6));
        QCOMPARE(readNameField(LivePresetImage.out[5].name, 15), QByteArray("CH6"));
        for (int id = 0; id < kPresetCount; ++id) {
            QCOMPARE(int(c.record(id).info.numOut), 6);
            QCOMPARE(int(c.record(id).info.numIn), 4);
            QCOMPARE(int(c.record(id).header.flags), 0);
            QCOMPARE(int(c.record(id).out[0].eq[0].freq), 0);
        }
        c.resetInitDone();
        QVERIFY(!c.initDone());
    }

    // Counts above the record's capacity are reduced on construction, so later range checks
    // against them also protect the arrays.
    void countsAreBoundedByTheRecord()
    {
        DSPCommunicator c(99, 99);
        QCOMPARE(c.numOut(), kMaxOutputs);
        QCOMPARE(c.numIn(), kMaxInputs);
        Recorder rec(c);
        c.dsp_send_volume_para(23, 0); // input 23 is not in the record
        c.dsp_send_volume_para(0, 17);
        QCOMPARE(rec.frames.size(), 0);
    }

    // Channel names are stored with the same 10-byte limit as in the frame, although the fields
    // have 15 bytes for outputs and 54 for inputs. If both numbers are given, the input is
    // renamed.
    void namesAreStoredInTheirField_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("output") << QByteArray("Tweeter") << 0 << 3 << QByteArray("Tweeter");
        QTest::newRow("output long") << QByteArray(20, 'w') << 0 << 16 << QByteArray(10, 'w');
        QTest::newRow("input") << QByteArray("AUX") << 22 << 0 << QByteArray("AUX");
        QTest::newRow("input wins over output") << QByteArray("In1") << 1 << 1 << QByteArray("In1");
        const QByteArray cjk = QString::fromUtf8("左前高音").toUtf8(); // 12 bytes
        // The 10-byte limit would split the fourth character, so nine bytes stay.
        QTest::newRow("cut at a character") << cjk << 0 << 1 << cjk.left(9);
    }
    void namesAreStoredInTheirField()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(QByteArray, stored);
        DSPCommunicator c(16, 22);
        // Has to follow the construction, which writes defaults. The pattern makes stale bytes in
        // the field and stray writes elsewhere visible, and the copy on the next line is the
        // reference for that.
        std::memset(static_cast<void*>(&LivePresetImage), 0x55, sizeof LivePresetImage);
        const QByteArray before(reinterpret_cast<const char*>(LivePresetImage.bytes()), sizeof LivePresetImage);
        c.dsp_send_chn_name_para(name.constData(), in, out);
        char* field = in > 0 ? LivePresetImage.in[in - 1].name : LivePresetImage.out[out - 1].name;
        const int size = in > 0 ? 54 : 15;
        QCOMPARE(readNameField(field, size), stored);
        // The old content must be cleared to the end of the field, not just ended by one zero.
        QCOMPARE(QByteArray(field + stored.size(), size - stored.size()), QByteArray(size - stored.size(), '\0'));
        // Nothing outside the field changed.
        const int offset = int(reinterpret_cast<uint8_t*>(field) - LivePresetImage.bytes());
        const QByteArray after(reinterpret_cast<const char*>(LivePresetImage.bytes()), sizeof LivePresetImage);
        QCOMPARE(after.left(offset), before.left(offset));
        QCOMPARE(after.mid(offset + size), before.mid(offset + size));
    }

    // Name requests differ from volume requests here: a channel outside the record still produces
    // a frame, but must not write into the image.
    void nameBeyondTheRecordIsSentButNotStored()
    {
        DSPCommunicator c(16, 22);
        Recorder rec(c);
        const QByteArray before(reinterpret_cast<const char*>(LivePresetImage.bytes()), sizeof LivePresetImage);
        c.dsp_send_chn_name_para("x", 23, 0);
        c.dsp_send_chn_name_para("x", 0, 17);
        QCOMPARE(rec.frames.size(), 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(LivePresetImage.bytes()), sizeof LivePresetImage), before);
    }

    // Sending also updates the live image. Without that, the next call with the same value would
    // be seen as a change and sent again.
    void stateChangesOfMixAndThreshold()
    {
        DSPCommunicator c(10, 8);
        LivePresetImage.header.flags = HeaderOutEqBypassAll;
        c.dsp_send_mix_vol_para(0x85);
        // The mix bit is added and later removed while the bypass bit beside it stays as it was.
        QCOMPARE(int(LivePresetImage.header.flags), HeaderOutEqBypassAll | HeaderHiLevelMix);
        QCOMPARE(int(LivePresetImage.header.hiLevelVolume), 5);
        c.dsp_send_mix_vol_para(0x05);
        QCOMPARE(int(LivePresetImage.header.flags), HeaderOutEqBypassAll);
        // Type 2 is index 1, and its neighbour at index 0 must remain 0.
        c.dsp_send_Mute_Thres_dB_para(2, -42);
        QCOMPARE(LivePresetImage.info.thresholds[1], -42);
        QCOMPARE(LivePresetImage.info.thresholds[0], 0);
    }

    // A frame buffer is freed by its receiver, so with no connection a buffer would have no owner.
    void noReceiverNoBuffer()
    {
        DSPCommunicator c(10, 8);
        c.dsp_send_volume_para(0, 1); // nobody to free it: nothing is allocated (LSan watches)
        c.dsp_upload_preset(0);
    }

    // A whole preset walks 3 + 6 x numOut + 3 x numIn pieces and carries exactly the blocks.
    void wholePresetInPieces()
    {
        DSPCommunicator c(10, 8);
        Recorder rec(c);
        PresetImage& r = c.record(4);
        // The values repeat after 256 bytes, more than a piece holds, so pieces that are swapped
        // or shifted within a block do not match.
        for (int i = 0; i < int(sizeof r); ++i)
            r.bytes()[i] = uint8_t(i * 7 + 3);
        QByteArray carried;
        int pieces = 0;
        // Sends one block piece by piece until sendPresetPiece reports that there is none left,
        // and gathers the data from the frames.
        auto walk = [&](int in, int out) {
            for (int k = 0;; ++k) {
                // Emptied before each piece so that exactly one frame per call can be required.
                rec.frames.clear();
                if (!c.sendPresetPiece(4, in, out, k))
                    break;
                QCOMPARE(rec.frames.size(), 1);
                const QByteArray f = rec.frames[0];
                // The length is low byte first; the shift binds tighter than the or.
                const int len = uint8_t(f[2]) | uint8_t(f[3]) << 8;
                QCOMPARE(uint8_t(f[4]), uint8_t(FrameWrite));
                QCOMPARE(uint8_t(f[5]), uint8_t(0x80));
                QCOMPARE(uint8_t(f[6]), uint8_t(4));
                QCOMPARE(int(uint8_t(f[7])), in);
                QCOMPARE(int(uint8_t(f[8])), out);
                QCOMPARE(int(uint8_t(f[9])), k);
                // Data starts at byte 10. The length also counts direction, command and the four
                // address bytes, hence the 6: a full piece has length 54 and carries 48.
                carried += f.mid(10, len - 6);
                ++pieces;
            }
        };
        walk(0, 0);
        for (int o = 1; o <= 10; ++o)
            walk(0, o);
        for (int i = 1; i <= 8; ++i)
            walk(i, 0);
        // 3 for the header, 60 for ten outputs and 24 for eight inputs make 87 pieces.
        QCOMPARE(pieces, 3 + 6 * 10 + 3 * 8);
        // Unused channels are left out, so this is not one continuous range of the image: it goes
        // from output 10 straight to input 1 and stops after input 8.
        const QByteArray expected = QByteArray(reinterpret_cast<const char*>(r.bytes()), 128)
            + QByteArray(reinterpret_cast<const char*>(r.out), 272 * 10)
            + QByteArray(reinterpret_cast<const char*>(r.in), 128 * 8);
        QCOMPARE(carried.size(), expected.size());
        QCOMPARE(carried, expected);
        // A preset number outside the table or an output outside the record is refused by the
        // return value.
        QVERIFY(!c.sendPresetPiece(7, 0, 0, 0));
        QVERIFY(!c.sendPresetPiece(-1, 0, 0, 0));
        QVERIFY(!c.sendPresetPiece(1, 0, 17, 0));
    }

    // Preset 0 stands for the live tuning, so its record is first replaced by a copy of
    // LivePresetImage and then sent.
    void uploadOfTheLiveTuningRefreshesRecordZero()
    {
        DSPCommunicator c(10, 8);
        Recorder rec(c);
        LivePresetImage.out[9].name[0] = 'Q';
        // A different value in the record shows that the copy goes from the live image to the
        // record.
        c.record(0).out[9].name[0] = 'x';
        c.dsp_upload_preset(0);
        QCOMPARE(c.record(0).out[9].name[0], 'Q');
        QCOMPARE(std::memcmp(&c.record(0), &LivePresetImage, sizeof LivePresetImage), 0);
        c.record(3).header.name[0] = 'z';
        c.dsp_upload_preset(3);
        QCOMPARE(c.record(3).header.name[0], 'z'); // stored presets are sent as they are
        QCOMPARE(rec.frames.size(), 2);
        // Six bytes of frame head and four address bytes come before the data, and the preset name
        // starts at byte 1 of the header.
        QCOMPARE(rec.frames[1][6 + 4 + 1], 'z');
    }

    void sourceNumbering_data() { addSourceNumberingRows(); }
    void sourceNumbering()
    {
        QFETCH(int, index);
        QFETCH(int, device);
        QCOMPARE(titleSourceToDevice(index), device);
        // Only the six title indexes can be mapped back. For other indexes just the forward result
        // is fixed.
        if (index >= 0 && index < 6)
            QCOMPARE(deviceSourceToTitle(device), index);
    }
};

DSP_TEST(TestRequests);
#include "tst_requests.moc"
