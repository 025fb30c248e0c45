/*
 * Turns values of the live preset image into request frames and emits each one as a heap buffer.
 * Volume and mute requests first resolve their (in, out) pair to a target, which decides both the
 * stored value and the address sent. Senders that take no value read LivePresetImage, so an edit
 * has to be stored there before the call. Preset uploads read m_records instead, and
 * m_pendingWrite remembers the piece that went out last.
 */
#include "device/DSPCommunicator.h"
#include "device/ModelFlags.h"
#include "device/RequestFrames.h"

#include <QDebug>
#include <QMetaMethod>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>

// The counts are bounded because target() uses them as limits for indexes into the record's
// arrays. A negative count becomes 0, which leaves that side without addressable channels.
DSPCommunicator::DSPCommunicator(int numOut, int numIn, QObject* parent)
    : QObject(parent)
    , m_numOut(std::clamp(numOut, 0, kMaxOutputs))
    , m_numIn(std::clamp(numIn, 0, kMaxInputs))
{
    // The raw clear comes first, as it would wipe the counts written below.
    std::memset(static_cast<void*>(m_records), 0, sizeof m_records);
    for (PresetImage& r : m_records) {
        r.info.numOut = uint8_t(m_numOut);
        r.info.numIn = uint8_t(m_numIn);
    }
    // LivePresetImage is not a member, so constructing another communicator writes the defaults
    // over the tuning it holds.
    initModelDefaults(LivePresetImage, m_numOut, m_numIn, ModelFlags);
    // Signals carry the kind, also to spies and queued receivers.
    qRegisterMetaType<DSPCommunicator::Transfer>();
}

void DSPCommunicator::dsp_send_frame(const DeviceFrame& frame)
{
    // An invalid frame is dropped silently, and the caller does not learn that nothing went out.
    if (!frame.isValid())
        return;
    // Without a receiver nobody would free the buffer.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&DSPCommunicator::eqParams_0x16);
    if (!isSignalConnected(signal))
        return;
    // Connect one receiver only: ownership goes with the pointer, and two receivers would both
    // free it.
    emit eqParams_0x16(frame.newBuffer());
}

// Sorts an address into what it names. kAllChannels wins whatever in is; after that a zero on one
// side selects the other side's channel, and two non-zero numbers select a mixer point. With 8
// outputs, (0, 3) is an output and (2, 3) a mix, while (0, 0) and (0, 9) give None.
DSPCommunicator::Target DSPCommunicator::target(int in, int out) const
{
    if (out == kAllChannels)
        return Target::Master;
    if (in == 0 && out >= 1 && out <= m_numOut)
        return Target::Output;
    // The source is bounded by kMixSources; the model's input count is not applied to it.
    if (in >= 1 && in <= kMixSources && out >= 1 && out <= m_numOut)
        return Target::Mix;
    if (out == 0 && in >= 1 && in <= m_numIn)
        return Target::Input;
    return Target::None;
}

// Returns the word that packs level and mute flag, which the callers split with wordValue and
// wordFlag. A mixer point keeps the two in separate fields, so it gives 0 here and the callers
// read those fields themselves.
uint16_t DSPCommunicator::levelWord(Target t, int in, int out) const
{
    const PresetImage& p = LivePresetImage;
    switch (t) {
    case Target::Master:
        return p.header.masterLevel;
    case Target::Output:
        return p.out[out - 1].muteVolume;
    case Target::Input:
        return p.in[in - 1].muteVolume;
    case Target::Mix:
    case Target::None:
        break;
    }
    return 0;
}

// Chooses the address arguments by target: the master goes out with fixed bytes, and an output or
// input puts 0 on the other side. None sends nothing, so callers need no check of their own.
void DSPCommunicator::sendAddressed(uint8_t command, Target t, int in, int out, int value)
{
    switch (t) {
    case Target::Master:
        dsp_send_frame(channelValueRequest(command, 0xFF, 0, 0xFF, value));
        break;
    case Target::Output:
        dsp_send_frame(channelValueRequest(command, 1, 0, out, value));
        break;
    case Target::Mix:
        dsp_send_frame(channelValueRequest(command, 1, in, out, value));
        break;
    case Target::Input:
        dsp_send_frame(channelValueRequest(command, 1, in, 0, value));
        break;
    case Target::None:
        break;
    }
}

void DSPCommunicator::dsp_send_volume_para(int in, int out)
{
    const Target t = target(in, out);
    // The mixer array is indexed only after target() has bounded both numbers.
    const int value
        = t == Target::Mix ? LivePresetImage.out[out - 1].mixer_volume[in - 1] : wordValue(levelWord(t, in, out));
    sendAddressed(Cmd::Volume, t, in, out, value);
}

void DSPCommunicator::dsp_send_mute_para(int in, int out)
{
    const Target t = target(in, out);
    // mixer_switch holds one bit per source: source 3 is bit 2, so a word of 4 sends 1 for it and
    // 0 for the others.
    const int value = t == Target::Mix ? int((LivePresetImage.out[out - 1].mixer_switch >> (in - 1)) & 1)
                                       : int(wordFlag(levelWord(t, in, out)));
    sendAddressed(Cmd::Mute, t, in, out, value);
}

void DSPCommunicator::dsp_send_solo_mute_para(int in, int out, int flag)
{
    // The flag goes out without being stored, so a later dsp_send_mute_para sends the state the
    // live image still holds.
    sendAddressed(Cmd::Mute, target(in, out), in, out, flag ? 1 : 0);
}

namespace {

// Takes a 0-based channel and guards the record's array; the model's own output count plays no
// part.
bool validOut(int ch)
{
    return ch >= 0 && ch < kMaxOutputs;
}
bool validIn(int ch)
{
    return ch >= 0 && ch < kMaxInputs;
}

} // namespace

void DSPCommunicator::dsp_send_out_delay_para(int ch)
{
    // phaseDelay packs the delay and the phase flag into one word. This request takes the value
    // part, dsp_send_out_phase_para the flag, so code that stores one must preserve the other.
    if (validOut(ch))
        dsp_send_frame(channelValueRequest(Cmd::Delay, 1, 0, ch + 1, wordValue(LivePresetImage.out[ch].phaseDelay)));
}

void DSPCommunicator::dsp_send_in_delay_para(int ch)
{
    if (validIn(ch))
        dsp_send_frame(channelValueRequest(Cmd::Delay, 1, ch + 1, 0, wordValue(LivePresetImage.in[ch].phaseDelay)));
}

void DSPCommunicator::dsp_send_out_phase_para(int ch)
{
    if (validOut(ch))
        dsp_send_frame(channelValueRequest(Cmd::Phase, 1, 0, ch + 1, wordFlag(LivePresetImage.out[ch].phaseDelay)));
}

void DSPCommunicator::dsp_send_in_phase_para(int ch)
{
    if (validIn(ch))
        dsp_send_frame(channelValueRequest(Cmd::Phase, 1, ch + 1, 0, wordFlag(LivePresetImage.in[ch].phaseDelay)));
}

void DSPCommunicator::dsp_send_out_eq_para(int ch, int band)
{
    if (validOut(ch) && band >= 0 && band < kOutputBands)
        dsp_send_frame(eqBandRequest(0, ch + 1, band, LivePresetImage.out[ch].eq[band]));
}

void DSPCommunicator::dsp_send_in_eq_para(int ch, int band)
{
    // Inputs have their own band limit, and their number goes in the first address argument, where
    // an output sends 0.
    if (validIn(ch) && band >= 0 && band < kInputBands)
        dsp_send_frame(eqBandRequest(ch + 1, 0, band, LivePresetImage.in[ch].eq[band]));
}

void DSPCommunicator::dsp_send_highpass_para(int ch)
{
    // The pass filter request is addressed by the 1-based output number alone.
    if (validOut(ch))
        dsp_send_frame(passFilterRequest(Cmd::HighPass, ch + 1, LivePresetImage.out[ch].highPass));
}

void DSPCommunicator::dsp_send_lowpass_para(int ch)
{
    if (validOut(ch))
        dsp_send_frame(passFilterRequest(Cmd::LowPass, ch + 1, LivePresetImage.out[ch].lowPass));
}

void DSPCommunicator::dsp_send_eq_bypass_para(int in, int out, int bypass)
{
    // The value sent is the reverse of bypass: 1 goes out as 0 and 0 as 1. Only the lowest bit is
    // flipped, so pass just 0 or 1; 2 would go out as 3.
    dsp_send_frame(channelValueRequest(Cmd::EqBypass, 0, in, out, uint8_t(bypass) ^ 1));
}

void DSPCommunicator::dsp_send_eq_reset_para(int in, int out)
{
    dsp_send_frame(channelValueRequest(Cmd::EqReset, 0, in, out, 0));
    // The calling thread handles no events meanwhile, timers and repaints included.
    QThread::msleep(200);
}

void DSPCommunicator::dsp_send_mix_vol_para(int value)
{
    qDebug() << "DSPCommunicator::dsp_send_mix_vol_para"
             << " value: " << value;
    PresetHeader& h = LivePresetImage.header;
    // A value of 0xA5 means on with level 0x25, which is 37. If the image holds off and 20, two
    // requests go out, the switch before the level.
    const bool on = (value & 0x80) != 0;
    const int level = value & 0x7F;
    if (on != ((h.flags & HeaderHiLevelMix) != 0)) {
        // The bit is known to differ, so flipping it gives the wanted state and leaves the other
        // flags alone.
        h.flags ^= HeaderHiLevelMix;
        dsp_send_frame(channelValueRequest(Cmd::HiLevelSwitch, 0, 0, 0, on ? 1 : 0));
    }
    if (level != h.hiLevelVolume) {
        h.hiLevelVolume = uint8_t(level);
        dsp_send_frame(channelValueRequest(Cmd::HiLevelVolume, 0, 0, 0, level));
        qDebug() << "DSPCommunicator::dsp_send_mix_vol_para"
                 << " flags: " << h.flags << " hiLevelVolume: " << h.hiLevelVolume;
    }
}

void DSPCommunicator::dsp_send_Mute_Thres_dB_para(int type, int value)
{
    qDebug() << "DSPCommunicator::dsp_send_Mute_Thres_dB_para"
             << " type: " << type << " value: " << value;
    if (type < 1 || type > 3)
        return;
    int32_t& stored = LivePresetImage.info.thresholds[type - 1];
    // An unchanged value sends nothing, so calling again with the same value does not repeat a
    // request.
    if (stored == value)
        return;
    stored = value;
    dsp_send_frame(channelValueRequest(Cmd::MuteThreshold, type, 0, 0, value));
}

void DSPCommunicator::dsp_send_link_groups_para()
{
    // Copies 32 bytes by offset, so the header must keep sixteen 16-bit words in a row from
    // linkGroups on.
    uint16_t words[16];
    std::memcpy(words, reinterpret_cast<const uint8_t*>(&LivePresetImage.header) + offsetof(PresetHeader, linkGroups),
        sizeof words);
    dsp_send_frame(linkGroupsRequest(words));
}

void DSPCommunicator::dsp_send_bridge_para()
{
    dsp_send_frame(channelValueRequest(Cmd::Bridge, 0, 0, 0, LivePresetImage.header.bridges));
}

void DSPCommunicator::dsp_send_actived_chn_para(int mask)
{
    // Both display masks share one command, told apart by the 1 here and the 2 in
    // dsp_send_in_actived_chn_para.
    dsp_send_frame(channelValueRequest(Cmd::DisplayMask, 1, 0, 0, mask));
}

void DSPCommunicator::dsp_send_in_actived_chn_para(int mask)
{
    dsp_send_frame(channelValueRequest(Cmd::DisplayMask, 2, 0, 0, mask));
}

void DSPCommunicator::dsp_send_chn_name_para(const char* name, int in, int out)
{
    // The device keeps 10 bytes of a channel name.
    constexpr int kSentNameBytes = 10;
    // A null name is taken as an empty one.
    const QByteArray text(name ? name : "");
    dsp_send_frame(channelNameRequest(in, out, text, kSentNameBytes));
    // The whole field is cleared so that no tail of a longer old name survives.
    if (in > 0) {
        // An input number settles the branch alone: above kMaxInputs nothing is stored, whatever
        // out is.
        if (in <= kMaxInputs)
            writeNameField(
                LivePresetImage.in[in - 1].name, int(sizeof LivePresetImage.in[0].name), text, kSentNameBytes);
    } else if (out > 0 && out <= kMaxOutputs) {
        writeNameField(
            LivePresetImage.out[out - 1].name, int(sizeof LivePresetImage.out[0].name), text, kSentNameBytes);
    }
}

void DSPCommunicator::dsp_send_preset_pwd_para(unsigned char id, unsigned char enable, const char* password)
{
    // The password itself is never logged.
    qDebug() << "DSPCommunicator::dsp_send_preset_pwd_para"
             << " id: " << id << " enable: " << enable;
    // Only the request is sent; the records and the live image are not changed here.
    dsp_send_frame(presetLockWriteRequest(id, enable, password));
}

void DSPCommunicator::dsp_read_preset_chunk(
    unsigned char preset, unsigned char in, unsigned char out, unsigned char chunk)
{
    dsp_send_frame(presetPieceReadRequest(preset, in, out, chunk));
}

void DSPCommunicator::dsp_read_preset_name(unsigned char index)
{
    dsp_send_frame(presetNameReadRequest(index));
}

void DSPCommunicator::dsp_read_preset_pwd(unsigned char id)
{
    dsp_send_frame(presetLockReadRequest(id));
}

void DSPCommunicator::dsp_read_mute_thres(int type)
{
    dsp_send_frame(muteThresholdReadRequest(type));
}

void DSPCommunicator::dsp_read_device_info(unsigned char command)
{
    dsp_send_frame(identityRequest(command));
}

void DSPCommunicator::dsp_write_preset_chunk(
    unsigned char preset, unsigned char in, unsigned char out, unsigned char chunk, const unsigned char* data, int n)
{
    dsp_send_frame(presetPieceWriteRequest(preset, in, out, chunk, data, n));
}

bool DSPCommunicator::sendPresetPiece(int id, int in, int out, int piece)
{
    if (id < 0 || id >= kPresetCount)
        return false;
    int size = 0;
    const uint8_t* block = presetBlock(m_records[id], in, out, &size);
    const int n = presetPieceBytes(size, piece);
    if (!block || n == 0)
        return false;
    dsp_write_preset_chunk(uint8_t(id), uint8_t(in), uint8_t(out), uint8_t(piece), block + piece * kPieceBytes, n);
    // Set only after the checks have passed, so a refused call leaves the previous piece's address
    // in place.
    m_pendingWrite = {id, in, out, piece};
    // True means the piece exists and was handed on, not that the device has taken it.
    return true;
}

void DSPCommunicator::dsp_upload_preset(unsigned char id)
{
    qDebug() << "DSPCommunicator::dsp_upload_preset"
             << " send pref start: " << id;
    if (id >= kPresetCount) {
        qDebug() << "DSPCommunicator::dsp_upload_preset"
                 << " invalid preset id: " << id;
        return;
    }
    // Record 0 is a snapshot: edits made to LivePresetImage during the transfer do not reach the
    // pieces still to go.
    if (id == 0)
        m_records[0] = LivePresetImage;
    // Block (0, 0) is the header, and only its first piece goes out here. Each further piece needs
    // its own sendPresetPiece call.
    sendPresetPiece(id, 0, 0, 0);
}

void DSPCommunicator::resetInitDone()
{
    qDebug() << "DSPCommunicator::resetInitDone";
    // Only the flag changes; the live image and the records keep what they hold.
    m_initDone = false;
}
