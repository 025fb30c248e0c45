/*
 * Converts bands and crossover filters between editor values and the integer codes of the preset
 * record, and supplies their defaults. Gain is stored as 150 minus ten times the dB value, Q as a
 * hundred times itself. Both pass through truncateToCode(), so sentGain(), sentQ() and sameBand()
 * agree with what a record will hold.
 */
#include "device/EqBandCodes.h"

const int IsoBandFreqs[kOutputBands] = {20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
    1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};

const int InputBandCentres[kInputBands] = {20, 80, 160, 315, 630, 1250, 2500, 5000, 10000, 20000};

// Codes truncate a value between two steps; the small margin keeps a value that is a step (4.31,
// or one read back from a code) on that step, so a band read and written again never drifts.
namespace {

constexpr double kCodeMargin = 1e-6;

int truncateToCode(double x)
{
    // The margin points away from zero: a product that lands a hair under 431 through binary
    // rounding still gives 431, while 255.5 gives 255.
    return int(x < 0 ? x - kCodeMargin : x + kCodeMargin);
}

} // namespace

int gainToCode(double gainDb)
{
    // A higher code means less gain, so truncating a positive code moves a value between steps
    // upwards: +3.25 dB becomes 117, which reads back as +3.3 dB.
    return truncateToCode(150 - 10 * gainDb);
}

double codeToGain(int gainCode)
{
    return (150 - gainCode) * 0.1;
}

int qToCode(double q)
{
    return truncateToCode(100 * q);
}

double codeToQ(int qCode)
{
    return qCode / 100.0;
}

double sentGain(double gainDb)
{
    return codeToGain(gainToCode(gainDb));
}

double sentQ(double q)
{
    return codeToQ(qToCode(q));
}

uint8_t kindToByte(int kind, bool bypass)
{
    // Bit 7 carries the bypass flag and the low seven bits the kind: a bypassed HighShelf is 0x82.
    return uint8_t((kind & 0x7F) | (bypass ? 0x80 : 0));
}

EqBandRecord toEqBandRecord(const EqBandParam& p)
{
    EqBandRecord r;
    r.kindByte = kindToByte(p.kind, p.bypass);
    r.freq = uint16_t(p.freq);
    r.gainCode = int16_t(gainToCode(p.gain));
    r.qCode = uint16_t(qToCode(p.q));
    return r;
}

EqBandParam toEqBandParam(const EqBandRecord& r)
{
    return {r.kind(), r.freq, codeToQ(r.qCode), codeToGain(r.gainCode), r.bypass()};
}

PassFilterRecord toPassFilterRecord(const PassFilterParam& p)
{
    PassFilterRecord r;
    r.type = uint8_t(p.type);
    r.freq = uint16_t(p.freq);
    r.slope = uint8_t(p.oct);
    return r;
}

PassFilterParam toPassFilterParam(const PassFilterRecord& r)
{
    return {r.type, r.freq, r.slope};
}

bool sameBand(const EqBandRecord& r, const EqBandParam& p)
{
    // Comparing codes instead of doubles makes differences smaller than a step count as equal:
    // +3.25 dB and +3.3 dB both give 117.
    const EqBandRecord n = toEqBandRecord(p);
    return r.kindByte == n.kindByte && r.freq == n.freq && r.gainCode == n.gainCode && r.qCode == n.qCode;
}

EqBandParam defaultOutputBand(int band)
{
    // A band outside the table gets 1000 Hz, so the array is never read out of range.
    const int freq = (band >= 0 && band < kOutputBands) ? IsoBandFreqs[band] : 1000;
    return {Peaking, freq, kDefaultQ, 0.0, false};
}

EqBandParam defaultInputBand(int band)
{
    const int freq = (band >= 0 && band < kInputBands) ? InputBandCentres[band] : 1000;
    return {Peaking, freq, kDefaultQ, 0.0, false};
}

EqBandRecord defaultBandRecord(int freq)
{
    EqBandRecord r;
    r.kindByte = Peaking;
    r.freq = uint16_t(freq);
    // These constants are the codes of 0 dB and Q 4.32, so the record matches a default band of
    // the same frequency under sameBand().
    r.gainCode = kZeroGainCode;
    r.qCode = kDefaultQCode;
    return r;
}

PassFilterParam defaultHighPass()
{
    return {Butterworth, 20, kPassFilterSlopeOff};
}

PassFilterParam defaultLowPass()
{
    return {Butterworth, 20000, kPassFilterSlopeOff};
}
