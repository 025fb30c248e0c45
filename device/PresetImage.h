#pragma once

// The 7432-byte record of one complete tuning, byte for byte as the device stores it.
// The same layout serves the live tuning, the seven transfer records, the 48-byte pieces of a
// preset transfer and preset files. Multi-byte fields are little-endian (checked below).

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the preset record is stored in host order");

constexpr int kMaxOutputs = 16;
constexpr int kMaxInputs = 22;
constexpr int kOutputBands = 31;
constexpr int kInputBands = 10;
constexpr int kMixSources = 24; // mix level bytes per output

// Mute/volume and phase/delay words: bit 15 the flag, bits 0 to 14 the value.
constexpr uint16_t kWordFlag = 0x8000;
constexpr uint16_t kWordValue = 0x7FFF;
inline bool wordFlag(uint16_t w)
{
    return (w & kWordFlag) != 0;
}
inline int wordValue(uint16_t w)
{
    return w & kWordValue;
}
inline uint16_t withWordFlag(uint16_t w, bool on)
{
    return on ? (w | kWordFlag) : (w & kWordValue);
}
inline uint16_t withWordValue(uint16_t w, int v)
{
    return uint16_t((w & kWordFlag) | (v & kWordValue));
}

// A level or a delay, output's and input's alike, takes its word's whole 15 bits and a mix level its
// byte: the unit holds them so, and a preset file carries them as they stand. The editors set less:
// an input strip's delay goes to kInputDelayMost, the high-level mix as the title bar sends it to
// kMixLevelMost (its bit 7 is the switch).
constexpr int kInputDelayMost = 250; // samples at 48 kHz
constexpr int kMixLevelMost = 0x7F;
constexpr int kGroupWords = 16; // link and delay-link words of the header
constexpr int kBridgePairs = 8; // output pairs the bridge word has bits for

#pragma pack(push, 1)

struct EqBandRecord
{
    uint8_t kindByte; // bits 0 to 6 EqBandKind, bit 7 bypass
    uint16_t freq; // Hz
    int16_t gainCode; // 150 - 10 x dB: 150 is 0 dB
    uint16_t qCode; // 100 x Q

    int kind() const { return kindByte & 0x7F; }
    bool bypass() const { return (kindByte & 0x80) != 0; }
};

struct PassFilterRecord
{
    uint8_t type; // PassFilterType
    uint16_t freq; // Hz
    uint8_t slope; // PassFilterSlope: 0 off, n = 6 x n dB per octave
};

struct PresetHeader
{
    uint8_t currentSoundEffect; // preset the tuning belongs to (0 to 6)
    char name[20];
    uint16_t masterLevel; // bit 15 master mute, bits 0 to 14 the level
    uint8_t flags; // HeaderFlag bits
    uint8_t hiLevelVolume; // 0 to 127
    uint16_t subWooferValues; // bit k: output k + 1 is a subwoofer
    uint16_t linkGroups[16];
    uint16_t bridges; // bits 2k and 2k + 1: outputs 2k + 1 and 2k + 2 bridged
    uint16_t delayLinkGroups[16];
    uint8_t inputSource; // device numbering
    uint8_t bridgeSupports; // bit k: pair k can be bridged
    uint16_t outChDisplaySet;
    uint16_t inChDisplaySet;
    uint8_t reserved99[4];
    uint8_t passwordEn;
    uint8_t reserved104;
    char password[8]; // 6 digits, zero-terminated
    uint8_t reserved113[15];
};

enum HeaderFlag : uint8_t {
    HeaderOutEqBypassAll = 0x1,
    HeaderHiLevelMix = 0x2,
    HeaderInEqBypassAll = 0x4,
};

struct OutputChannelRecord
{
    EqBandRecord eq[kOutputBands];
    PassFilterRecord highPass;
    PassFilterRecord lowPass;
    uint32_t mixer_switch; // bit k: source k + 1 feeds this output
    uint16_t muteVolume; // bit 15 mute, bits 0 to 14 attenuation in 0.1 dB
    uint16_t phaseDelay; // bit 15 phase, bits 0 to 14 delay in samples at 48 kHz
    uint8_t mixer_volume[kMixSources];
    char name[15];
};

struct InputChannelRecord
{
    EqBandRecord eq[kInputBands];
    uint16_t muteVolume;
    uint16_t phaseDelay;
    char name[54];
};

struct PresetDeviceInfo
{
    uint8_t numOut;
    uint8_t numIn;
    uint8_t deviceId[2]; // [0] is the second, [1] the first byte of the id reply
    char deviceModel[20];
    char deviceNo[20];
    char deviceDate[20];
    char deviceVersion[30];
    char softwareVersion[30];
    int32_t thresholds[3]; // noise gates: high-level, AUX, optical (threshold type 1, 2, 3)
};

struct PresetImage
{
    PresetHeader header;
    OutputChannelRecord out[kMaxOutputs];
    InputChannelRecord in[kMaxInputs];
    PresetDeviceInfo info;

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};

#pragma pack(pop)

static_assert(sizeof(EqBandRecord) == 7);
static_assert(sizeof(PassFilterRecord) == 4);
static_assert(sizeof(PresetHeader) == 128);
static_assert(sizeof(OutputChannelRecord) == 272);
static_assert(sizeof(InputChannelRecord) == 128);
static_assert(sizeof(PresetDeviceInfo) == 136);
static_assert(sizeof(PresetImage) == 7432);

static_assert(offsetof(PresetHeader, name) == 1);
static_assert(offsetof(PresetHeader, masterLevel) == 21);
static_assert(offsetof(PresetHeader, flags) == 23);
static_assert(offsetof(PresetHeader, hiLevelVolume) == 24);
static_assert(offsetof(PresetHeader, subWooferValues) == 25);
static_assert(offsetof(PresetHeader, linkGroups) == 27);
static_assert(offsetof(PresetHeader, bridges) == 59);
static_assert(offsetof(PresetHeader, delayLinkGroups) == 61);
static_assert(offsetof(PresetHeader, inputSource) == 93);
static_assert(offsetof(PresetHeader, bridgeSupports) == 94);
static_assert(offsetof(PresetHeader, outChDisplaySet) == 95);
static_assert(offsetof(PresetHeader, inChDisplaySet) == 97);
static_assert(offsetof(PresetHeader, reserved99) == 99);
static_assert(offsetof(PresetHeader, passwordEn) == 103);
static_assert(offsetof(PresetHeader, reserved104) == 104);
static_assert(offsetof(PresetHeader, password) == 105);
static_assert(offsetof(PresetHeader, reserved113) == 113);

static_assert(offsetof(OutputChannelRecord, highPass) == 217);
static_assert(offsetof(OutputChannelRecord, lowPass) == 221);
static_assert(offsetof(OutputChannelRecord, mixer_switch) == 225);
static_assert(offsetof(OutputChannelRecord, muteVolume) == 229);
static_assert(offsetof(OutputChannelRecord, phaseDelay) == 231);
static_assert(offsetof(OutputChannelRecord, mixer_volume) == 233);
static_assert(offsetof(OutputChannelRecord, name) == 257);

static_assert(offsetof(InputChannelRecord, muteVolume) == 70);
static_assert(offsetof(InputChannelRecord, phaseDelay) == 72);
static_assert(offsetof(InputChannelRecord, name) == 74);

static_assert(offsetof(EqBandRecord, freq) == 1);
static_assert(offsetof(EqBandRecord, gainCode) == 3);
static_assert(offsetof(EqBandRecord, qCode) == 5);
static_assert(offsetof(PassFilterRecord, freq) == 1);
static_assert(offsetof(PassFilterRecord, slope) == 3);

static_assert(offsetof(PresetImage, out) == 128);
static_assert(offsetof(PresetImage, in) == 4480);
static_assert(offsetof(PresetImage, info) == 7296);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, deviceModel) == 7300);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, deviceNo) == 7320);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, deviceDate) == 7340);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, deviceVersion) == 7360);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, softwareVersion) == 7390);
static_assert(offsetof(PresetImage, info) + offsetof(PresetDeviceInfo, thresholds) == 7420);

// Text fields (names, identity texts, passwords): UTF-8, always zero-terminated inside the field.
// Returns how many of the first len bytes of s fit in maxBytes without splitting a character.
int utf8Prefix(const char* s, int len, int maxBytes);
// Clears the whole field and writes at most min(maxBytes, size - 1) bytes of text, cut at a
// character boundary; returns the number of bytes written.
int writeNameField(char* field, int size, const char* text, int len, int maxBytes = -1);
int writeNameField(char* field, int size, const QByteArray& text, int maxBytes = -1);
// The text up to the first zero byte, never beyond the field.
QByteArray readNameField(const char* field, int size);

// Pieces of a preset transfer: a record travels as blocks (header, outputs 1 to numOut,
// inputs 1 to numIn), each block in pieces of 48 bytes; a block's last piece carries the rest.
constexpr int kPieceBytes = 48;
// The block addressed by (in, out) as the transfer names it: (0, 0) the header, (0, n) output n,
// (n, 0) input n. Null when the address is outside the record.
uint8_t* presetBlock(PresetImage& image, int in, int out, int* size);
// Bytes that piece k of a block of the given size carries: 48, the rest for the last, 0 beyond.
int presetPieceBytes(int blockSize, int piece);
// Pieces of a block: 3 for the header and inputs, 6 for outputs.
int presetPieceCount(int blockSize);

// Writes the defaults a window starts from: the counts, the bands, crossovers (at the ends of the
// band, switched off), phase/delay words and names of the numOut outputs and numIn inputs, the model's mixer switch
// words, subwoofer mask and bridge supports, and the flags byte 5. Fields not named are left as they are.
void initModelDefaults(PresetImage& image, int numOut, int numIn, uint32_t modelFlags);
