#pragma once

// EQ bands and crossover filters as the editors hold them, and their codes in the preset record.
// Every model window converts through these functions.

#include "device/PresetImage.h"

enum EqBandKind { Peaking = 0, LowShelf = 1, HighShelf = 2, Notch = 3, AllPass1 = 4, AllPass2 = 5 };

enum PassFilterType { Butterworth = 0, Bessel = 1, LinkwitzRiley = 2 };

// Slope index: 0 off, n from 1 to 8 is 6 x n dB per octave.
constexpr int kPassFilterSlopeOff = 0;
constexpr int kPassFilterSlopeMax = 8;

// The 31 output band centres (ISO third octaves) and the 10 input band centres, in Hz.
extern const int IsoBandFreqs[kOutputBands];
extern const int InputBandCentres[kInputBands];

// What the band editors take, and so what a preset file may hold: a shelf's Q is held lower than
// the other kinds', and an output band goes lower than an input band.
constexpr int kBandFreqMin = 20;
constexpr int kBandFreqMax = 20000;
constexpr double kBandGainMax = 15.0;
constexpr double kBandQMin = 0.2;
constexpr double kOutputBandQMin = 0.1;
constexpr double kBandQMax = 16.0;
constexpr double kShelfQMax = 1.42;

constexpr double kDefaultQ = 4.32;
constexpr int kZeroGainCode = 150;
constexpr int kDefaultQCode = 432;

// One band in memory: fields in this order, as the editors pass them in arrays of 31 or 10.
struct EqBandParam
{
    int kind; // EqBandKind
    int freq; // Hz
    double q;
    double gain; // dB, positive boosts
    bool bypass;
};

// One crossover section in memory.
struct PassFilterParam
{
    int type; // PassFilterType
    int freq; // Hz
    int oct; // slope index
};

// Codes truncate toward zero: +3.25 dB is 117, -2.35 dB is 173; a value on a step keeps it (Q 4.31 is 431).
int gainToCode(double gainDb);
double codeToGain(int gainCode);
int qToCode(double q);
double codeToQ(int qCode);
// The value a gain or a Q is sent as: -7.25 dB goes out as -7.2 dB, Q 2.555 as 2.55.
double sentGain(double gainDb);
double sentQ(double q);
uint8_t kindToByte(int kind, bool bypass);

EqBandRecord toEqBandRecord(const EqBandParam& p);
EqBandParam toEqBandParam(const EqBandRecord& r);
PassFilterRecord toPassFilterRecord(const PassFilterParam& p);
PassFilterParam toPassFilterParam(const PassFilterRecord& r);

// True when r already holds what p converts to (kind byte, frequency, gain and Q codes).
bool sameBand(const EqBandRecord& r, const EqBandParam& p);

EqBandParam defaultOutputBand(int band);
EqBandParam defaultInputBand(int band);
EqBandRecord defaultBandRecord(int freq);
PassFilterParam defaultHighPass();
PassFilterParam defaultLowPass();
