#pragma once

// Which outputs follow a change of one output. Pure functions over the ties as the record and
// the window hold them, so that every model window and its tests share one reading.

#include <QVector>
#include <array>
#include <cstdint>

struct TiedChannels
{
    int outputs = 0; // outputs of the model
    uint32_t bridgePairs = 0; // pairs the window examines for a partner (bit k: outputs 2k, 2k+1)
    int bridgeFlags = 0; // the window's m_bridgeFlgs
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
    // Every output joined to ch by link words and bridged pairs, however the ties chain, each once
    // and without ch: the outputs an EQ or crossover change of ch reaches, so that the whole set
    // keeps one tuning. In the order found from ch, the bridge partner before the link members.
    QVector<int> eqTargets(int ch) const;
    // The list, then the bridge partner of each of its outputs that is neither listed nor ch: a
    // bridged pair takes a level as one output.
    QVector<int> withPartners(QVector<int> outputs, int ch) const;
    // The other sub-woofer outputs, ascending, when ch is one of them.
    QVector<int> subWooferMembers(int ch) const;
    // The first delay word that holds ch or its partner n; 0 when none.
    uint16_t delayWordOf(int ch, int n) const;
    // The bridges word the record stores for a set of bridged pairs.
    static uint16_t bridgesWord(int bridgeFlags);
    // The stored word with the bits of the bridgeable pairs set from bridgeFlags; the bits of the
    // other pairs stay as they were stored.
    static uint16_t withBridgeFlags(uint16_t stored, int bridgeFlags, uint32_t bridgeablePairs);
    // m_bridgeFlgs as read back from a record's bridges word.
    static int bridgeFlagsFromWord(uint16_t bridges);
};
