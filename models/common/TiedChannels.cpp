/*
 * Works out which other outputs an edit of one output reaches, from pair flags and group words
 * with one bit per output. followers() picks the groups for the kind of edit and walks them
 * together with bridgePartner(), while linkMembers() and subWooferMembers() read a single group.
 * The static functions bound a delay step and convert between pair flags and words with two bits
 * per pair.
 */
#include "models/common/TiedChannels.h"

#include <algorithm>

int TiedChannels::bridgePartner(int ch) const
{
    if (!valid(ch))
        return -1;
    // Pair k is outputs 2k and 2k + 1: output 5 is in pair 2 and its partner is 4.
    const int pair = ch / 2;
    if (pair >= 32 || !((bridgePairs >> pair) & 1u) || !((bridgeFlags >> pair) & 1))
        return -1;
    const int partner = ch ^ 1;
    return valid(partner) ? partner : -1;
}

uint16_t TiedChannels::linkWordOf(int ch) const
{
    if (!valid(ch))
        return 0;
    // The first word holding ch wins; followers() goes through them all.
    for (int i = 0; i < linkWordCount && i < 16; ++i) {
        if ((linkWords[i] >> ch) & 1u)
            return linkWords[i];
    }
    return 0;
}

QVector<int> TiedChannels::linkMembers(int ch) const
{
    QVector<int> members;
    const uint16_t word = linkWordOf(ch);
    for (int j = 0; j < outputs && j < 16; ++j) {
        if (j != ch && ((word >> j) & 1u))
            members << j;
    }
    return members;
}

QVector<int> TiedChannels::followers(TieEdit kind, int ch) const
{
    QVector<int> found;
    if (!valid(ch))
        return found;
    const int n = std::min(outputs, 16);
    // The groups each kind follows besides the bridged pair.
    uint16_t groups[16] {};
    int groupCount = 0;
    switch (kind) {
    case TieEdit::Eq:
    case TieEdit::Crossover:
        groupCount = std::clamp(linkWordCount, 0, 16);
        std::copy(linkWords.begin(), linkWords.begin() + groupCount, groups);
        break;
    case TieEdit::Level:
    case TieEdit::Mute:
        groups[groupCount++] = subWooferMask;
        break;
    case TieEdit::Delay:
        groupCount = std::clamp(delayWordCount, 0, 16);
        std::copy(delayWords.begin(), delayWords.begin() + groupCount, groups);
        break;
    // These reach the bridged partner alone.
    case TieEdit::Solo:
    case TieEdit::Phase:
    case TieEdit::Routing:
    case TieEdit::CalculatedDelay:
        break;
    }
    uint32_t seen = 1u << ch;
    const auto reach = [&](int c) {
        if (valid(c) && !((seen >> c) & 1u)) {
            seen |= 1u << c;
            found << c;
        }
    };
    // found grows while it is walked, so ties chain: link words 0b0011 and 0b0110 take an edit of
    // output 0 to 1, then to 2. seen ends cycles.
    for (int next = -1; next < int(found.size()); ++next) {
        const int c = next < 0 ? ch : found[next];
        reach(bridgePartner(c));
        for (int i = 0; i < groupCount; ++i) {
            if (!((groups[i] >> c) & 1u))
                continue;
            for (int j = 0; j < n; ++j) {
                if ((groups[i] >> j) & 1u)
                    reach(j);
            }
        }
    }
    return found;
}

QVector<int> TiedChannels::subWooferMembers(int ch) const
{
    QVector<int> members;
    if (!valid(ch) || !((subWooferMask >> ch) & 1u))
        return members;
    for (int i = 0; i < outputs && i < 16; ++i) {
        if (i != ch && ((subWooferMask >> i) & 1u))
            members << i;
    }
    return members;
}

int TiedChannels::shiftedDelay(int delay, int step, int limit)
{
    const int d = std::max(delay, 0);
    // A delay already above limit may fall but not rise: 120 with limit 100 stays 120 for step 5
    // and becomes 115 for -5.
    return std::clamp(d + step, 0, std::max(limit, d));
}

uint16_t TiedChannels::bridgesWord(int bridgeFlags)
{
    uint16_t word = 0;
    for (int k = 0; k < 8; ++k) {
        if ((bridgeFlags >> k) & 1)
            word |= uint16_t(3u << (2 * k));
    }
    return word;
}

int TiedChannels::bridgeFlagsFromWord(uint16_t bridges)
{
    int flags = 0;
    for (int k = 0; k < 8; ++k) {
        // One bit of the two is enough: 0b0100 sets flag bit 1.
        if ((bridges >> (2 * k)) & 3u)
            flags |= 1 << k;
    }
    return flags;
}

uint16_t TiedChannels::withBridgeFlags(uint16_t stored, int bridgeFlags, uint32_t bridgeablePairs)
{
    const int pairs = int(bridgeablePairs & 0xFFu);
    const uint16_t ours = bridgesWord(pairs);
    // Pairs outside bridgeablePairs keep their stored bits: stored 0x000F, pairs 1 and flags 0
    // give 0x000C.
    return uint16_t((stored & ~ours) | bridgesWord(bridgeFlags & pairs));
}
