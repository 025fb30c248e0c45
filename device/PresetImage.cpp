/*
 * Fills and addresses the raw bytes of a preset record. Texts pass through writeNameField, which
 * relies on utf8Prefix for the cut, and come back through readNameField. A transfer asks
 * presetBlock for a block and its size, then walks it with presetPieceCount and presetPieceBytes.
 * initModelDefaults fills the channels and takes routing and masks from the first matching row of
 * a constant table; it does not clear the record, so a caller that needs zeros elsewhere has to
 * clear it beforehand.
 */
#include "device/PresetImage.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>
#include <initializer_list>

int utf8Prefix(const char* s, int len, int maxBytes)
{
    if (!s || len <= 0 || maxBytes <= 0)
        return 0;
    if (len <= maxBytes)
        return len;
    // With the bytes 61 62 C3 A9 and maxBytes 3, byte 3 is the tail A9, so n steps back to 2,
    // where C3 starts a character, and the whole character is left out.
    int n = maxBytes;
    // Byte n starts the character that does not fit; step back over a split character's tail.
    while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

int writeNameField(char* field, int size, const char* text, int len, int maxBytes)
{
    if (!field || size <= 0)
        return 0;
    // Clearing the whole field removes the rest of a longer old text and supplies the final zero.
    // It happens before text is read, so text must not lie inside field.
    std::memset(field, 0, size_t(size));
    int limit = size - 1;
    if (maxBytes >= 0)
        limit = std::min(limit, maxBytes);
    if (text && len > 0) {
        // A zero byte ends the text here as it does in readNameField; bytes behind it would be
        // stored but not read back.
        const void* nul = std::memchr(text, 0, size_t(len));
        if (nul)
            len = int(static_cast<const char*>(nul) - text);
    }
    // A null text or a length of 0 gives 0 here, which keeps memcpy from seeing a null source.
    const int n = utf8Prefix(text, len, limit);
    if (n > 0)
        std::memcpy(field, text, size_t(n));
    return n;
}

int writeNameField(char* field, int size, const QByteArray& text, int maxBytes)
{
    return writeNameField(field, size, text.constData(), text.size(), maxBytes);
}

QByteArray readNameField(const char* field, int size)
{
    // A field filled to its last byte has no zero; its full size is then the length.
    const void* nul = std::memchr(field, 0, size_t(size));
    const int n = nul ? int(static_cast<const char*>(nul) - field) : size;
    return QByteArray(field, n);
}

// The limits are those of the arrays, not the counts in info, so unused channels can be addressed
// too. For example, (0, 3) gives out[2] and 272 bytes; (1, 1) gives null and size 0. The pointer
// leads into image and lives no longer than it.
uint8_t* presetBlock(PresetImage& image, int in, int out, int* size)
{
    uint8_t* block = nullptr;
    int n = 0;
    if (in == 0 && out == 0) {
        block = reinterpret_cast<uint8_t*>(&image.header);
        n = int(sizeof(PresetHeader));
    } else if (in == 0 && out >= 1 && out <= kMaxOutputs) {
        block = reinterpret_cast<uint8_t*>(&image.out[out - 1]);
        n = int(sizeof(OutputChannelRecord));
    } else if (out == 0 && in >= 1 && in <= kMaxInputs) {
        block = reinterpret_cast<uint8_t*>(&image.in[in - 1]);
        n = int(sizeof(InputChannelRecord));
    }
    if (size)
        *size = n;
    return block;
}

int presetPieceBytes(int blockSize, int piece)
{
    if (piece < 0 || blockSize <= 0)
        return 0;
    // For an output of 272 bytes, piece 5 starts at 240 and carries 32 bytes; piece 6 would start
    // at 288 and gets 0.
    const int start = piece * kPieceBytes;
    if (start >= blockSize)
        return 0;
    return std::min(kPieceBytes, blockSize - start);
}

int presetPieceCount(int blockSize)
{
    // Rounds up: 128 bytes give 175 / 48 = 3 pieces and 272 bytes give 319 / 48 = 6.
    return (blockSize + kPieceBytes - 1) / kPieceBytes;
}

namespace {

using Sources = std::initializer_list<int>;

// Bit n - 1 for each 1-based number n (sources, outputs, pairs).
uint32_t bitsOf(Sources numbers)
{
    // The sources {1, 7, 9, 11} become 0x541. Numbers have to lie within 1 to 32 for the shift to
    // be defined.
    uint32_t w = 0;
    for (int n : numbers)
        w |= 1u << (n - 1);
    return w;
}

using Routing = std::initializer_list<Sources>; // sources of outputs 1, 2, ...; the rest get 0

// Table rows naming this list share its array, since copying an initializer_list copies no
// elements.
const Routing kStiltRouting = {{1, 7, 9, 11}, {2, 8, 10, 12}, {3, 7, 9, 11}, {4, 8, 10, 12}, {5, 7, 9, 11},
    {6, 8, 10, 12}, {1, 7, 9, 11}, {2, 8, 10, 12}};
const Routing kKiteRouting = {{1, 9, 11, 13}, {2, 10, 12, 14}, {3, 9, 11, 13}, {4, 10, 12, 14}, {5, 9, 11, 13},
    {6, 10, 12, 14}, {7, 9, 11, 13}, {8, 10, 12, 14}, {1, 9, 11, 13}, {2, 10, 12, 14}, {3, 9, 11, 13}, {4, 10, 12, 14},
    {5, 9, 11, 13}, {6, 10, 12, 14}, {7, 9, 11, 13}, {8, 10, 12, 14}};

// One row of start values per model bit. A row may list at most 16 outputs, subwoofers up to
// output 16 and pairs up to 8, because the results go into 16 array entries, a 16-bit and an 8-bit
// field.
struct ModelDefaults
{
    uint32_t model;
    Routing outputs;
    Sources subwoofers;
    Sources bridgePairs;
};

// Tested in this order; the first row whose bit is in the model word decides.
const ModelDefaults kModelDefaults[] = {
    {ModelStilt, kStiltRouting, {7, 8}, {}},
    {ModelLark, kStiltRouting, {7, 8}, {1, 2}},
    {ModelPuffin, {{1, 5, 7}, {2, 6, 8}, {3, 5, 7}, {4, 6, 8}, {1, 5, 7}, {2, 6, 8}, {3, 5, 7}, {4, 6, 8}}, {7, 8},
        {1, 2}},
    {ModelSkua,
        {{1, 5, 7, 9}, {2, 6, 8, 10}, {3, 5, 7, 9}, {4, 6, 8, 10}, {1, 5, 7, 9}, {1, 5, 7, 9}, {2, 6, 8, 10},
            {3, 5, 7, 9}, {4, 6, 8, 10}, {4, 6, 8, 10}, {1, 5, 7, 9}, {2, 6, 8, 10}},
        {8, 9}, {1, 2}},
    {ModelRuff,
        {{1, 13, 15, 17}, {2, 14, 16, 18}, {3, 13, 15, 17}, {4, 14, 16, 18}, {5, 13, 15, 17}, {6, 14, 16, 18},
            {7, 13, 15, 17}, {8, 14, 16, 18}, {9, 13, 15, 17}, {10, 14, 16, 18}, {11, 13, 15, 17}, {12, 14, 16, 18},
            {1, 13, 15, 17}, {2, 14, 16, 18}, {3, 13, 15, 17}, {4, 14, 16, 18}},
        {15, 16}, {1, 2, 3, 4, 5, 6}},
    {ModelSmew,
        {{1, 11, 13, 15}, {2, 12, 14, 16}, {3, 11, 13, 15}, {4, 12, 14, 16}, {5, 11, 13, 15}, {6, 12, 14, 16},
            {7, 11, 13, 15}, {8, 12, 14, 16}, {9, 11, 13, 15}, {10, 12, 14, 16}, {1, 11, 13, 15}, {2, 12, 14, 16},
            {3, 11, 13, 15}, {4, 12, 14, 16}, {5, 11, 13, 15}, {6, 12, 14, 16}},
        {13, 14}, {1, 2, 3, 4, 5}},
    {ModelSmewV2,
        {{1, 15, 17, 19, 21}, {2, 16, 18, 20, 22}, {3, 15, 17, 19, 21}, {4, 16, 18, 20, 22}, {5, 15, 17, 19, 21},
            {6, 16, 18, 20, 22}, {7, 15, 17, 19, 21}, {8, 16, 18, 20, 22}, {9, 15, 17, 19, 21}, {10, 16, 18, 20, 22},
            {11, 15, 17, 19, 21}, {12, 16, 18, 20, 22}, {13, 15, 17, 19, 21}, {14, 16, 18, 20, 22}, {5, 11, 13, 15},
            {6, 12, 14, 16}},
        {13, 14}, {1, 2, 3, 4, 5}},
    {ModelKite, kKiteRouting, {9, 10}, {1, 2, 3, 4}},
    {ModelDove, kKiteRouting, {11, 12}, {1, 2, 3, 4}},
    {ModelEgret,
        {{1, 7, 9, 11}, {2, 8, 10, 12}, {3, 7, 9, 11}, {4, 8, 10, 12}, {5, 7, 9, 11}, {6, 8, 10, 12}, {1, 7, 9, 11},
            {2, 8, 10, 12}, {3, 7, 9, 11}, {4, 8, 10, 12}},
        {9, 10}, {1, 2, 3}},
    {ModelWren, {{1, 5, 7}, {2, 6, 8}, {3, 5, 7}, {4, 6, 8}, {1, 5, 7}, {2, 6, 8}, {1, 7}, {2, 8}}, {5, 6}, {1, 2}},
    {ModelOsprey,
        {{1, 9, 11, 13, 15, 21}, {2, 10, 12, 14, 16, 22}, {3, 9, 11, 13, 17, 21}, {4, 10, 12, 14, 18, 22},
            {5, 9, 11, 13, 19, 21}, {6, 10, 12, 14, 20, 22}, {7, 9, 11, 13, 15, 21}, {8, 10, 12, 14, 16, 22},
            {1, 9, 11, 13, 17, 21}, {2, 10, 12, 14, 18, 22}, {3, 9, 11, 13, 19, 21}, {4, 10, 12, 14, 20, 22},
            {1, 13, 15, 17}, {2, 14, 16, 18}, {3, 13, 15, 17}, {4, 14, 16, 18}},
        {11, 12}, {}},
    // The Ibis window serves Lark and Stilt too: it starts from their routing, with the three
    // bridgeable pairs its own panel offers.
    {ModelIbis, kStiltRouting, {7, 8}, {1, 2, 3}},
};

void setChannelName(char* field, int size, int n)
{
    const QByteArray name = QByteArray("CH") + QByteArray::number(n);
    writeNameField(field, size, name, 9);
}

} // namespace

void initModelDefaults(PresetImage& image, int numOut, int numIn, uint32_t modelFlags)
{
    // The counts bound the loops over the fixed arrays below, so they are clamped before anything
    // uses them.
    numOut = std::clamp(numOut, 0, kMaxOutputs);
    numIn = std::clamp(numIn, 0, kMaxInputs);
    image.info.numOut = uint8_t(numOut);
    image.info.numIn = uint8_t(numIn);

    for (int c = 0; c < numOut; ++c) {
        OutputChannelRecord& o = image.out[c];
        for (int b = 0; b < kOutputBands; ++b)
            o.eq[b] = defaultBandRecord(IsoBandFreqs[b]);
        o.highPass = toPassFilterRecord(defaultHighPass());
        o.lowPass = toPassFilterRecord(defaultLowPass());
        o.phaseDelay = 0;
        setChannelName(o.name, int(sizeof o.name), c + 1);
    }
    for (int c = 0; c < numIn; ++c) {
        InputChannelRecord& i = image.in[c];
        for (int b = 0; b < kInputBands; ++b)
            i.eq[b] = defaultBandRecord(InputBandCentres[b]);
        i.phaseDelay = 0;
        setChannelName(i.name, int(sizeof i.name), c + 1);
    }

    // When no row matches, the mixer switches, subwoofer mask and bridge supports keep their old
    // values.
    for (const ModelDefaults& d : kModelDefaults) {
        if (!(modelFlags & d.model))
            continue;
        // The routing is written for all 16 outputs, whatever numOut says; those the row does not
        // list are cleared.
        int k = 0;
        for (Sources s : d.outputs)
            image.out[k++].mixer_switch = bitsOf(s);
        for (; k < kMaxOutputs; ++k)
            image.out[k].mixer_switch = 0;
        // Outputs {7, 8} become 0xC0 and, in the next line, pairs {1, 2} become 3.
        image.header.subWooferValues = uint16_t(bitsOf(d.subwoofers));
        image.header.bridgeSupports = uint8_t(bitsOf(d.bridgePairs));
        break;
    }
    // Assigns the whole byte, so the high-level mix bit is cleared as well.
    image.header.flags = HeaderOutEqBypassAll | HeaderInEqBypassAll;
}
