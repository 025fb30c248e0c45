#pragma once

// Which outputs follow a change of one output. Pure functions over the ties as the record and
// the window hold them, so that every model window and its tests share one reading.

#include <QVector>
#include <array>
#include <cstdint>

// What an edit of one output changes: each kind is carried over ties of its own.
enum class TieEdit {
    Eq, // bands: link words and bridged pairs
    Crossover, // high- and low-pass: the same ties as the bands
    Level, // bridged pairs and the sub-woofer group
    Mute, // the same ties as the level
    Solo, // the bridged pair: one speaker goes into a solo whole
    Phase, // the bridged pair
    Routing, // the bridged pair: the input switches and their mix levels
    CalculatedDelay, // a delay set outright (the calculator): the bridged pair
    Delay, // a delay moved by a step: the bridged pair and the delay groups, each by the same step
};

struct TiedChannels
{
    int outputs = 0; // outputs of the model
    uint32_t bridgePairs = 0; // pairs the window examines for a partner (bit k: outputs 2k, 2k+1)
    int bridgeFlags = 0; // the bridged pairs (bit k: outputs 2k, 2k+1)
    std::array<uint16_t, 16> linkWords {}; // copies of the record's link words (packed there)
    int linkWordCount = 0; // of them, the ones the model uses
    std::array<uint16_t, 16> delayWords {};
    int delayWordCount = 0;
    uint16_t subWooferMask = 0;

    bool valid(int ch) const { return ch >= 0 && ch < outputs && ch < 16; }
    // The other output of ch's pair while that pair is bridged; -1 otherwise.
    int bridgePartner(int ch) const;
    bool samePair(int a, int b) const { return a >= 0 && b >= 0 && a / 2 == b / 2; }
    // The first link word, in index order, that holds ch; 0 when none.
    uint16_t linkWordOf(int ch) const;
    // The other outputs of that word, ascending.
    QVector<int> linkMembers(int ch) const;
    // Every output an edit of ch reaches over the ties of its kind, however they chain, each once
    // and without ch. Breadth first from ch: an output's bridge partner before the members of the
    // groups that hold it, a group's members ascending.
    QVector<int> followers(TieEdit kind, int ch) const;
    // ch first, then its followers: every output the edit of ch changes.
    QVector<int> reach(TieEdit kind, int ch) const { return QVector<int> {ch} + followers(kind, ch); }
    // The followers of an EQ edit: the set that keeps one tuning.
    QVector<int> eqTargets(int ch) const { return followers(TieEdit::Eq, ch); }
    // The other sub-woofer outputs, ascending, when ch is one of them.
    QVector<int> subWooferMembers(int ch) const;
    // A delay-group member's delay after a step of the edited output: moved by step, stopped at 0
    // and at limit, and never moved against the step (a member past limit stays on an upward step).
    static int shiftedDelay(int delay, int step, int limit);
    // The bridges word the record stores for a set of bridged pairs.
    static uint16_t bridgesWord(int bridgeFlags);
    // The stored word with the bits of the bridgeable pairs set from bridgeFlags; the bits of the
    // other pairs stay as they were stored.
    static uint16_t withBridgeFlags(uint16_t stored, int bridgeFlags, uint32_t bridgeablePairs);
    // The bridged pairs as read back from a record's bridges word.
    static int bridgeFlagsFromWord(uint16_t bridges);
};
