#include "models/common/TiedChannels.h"

int TiedChannels::bridgePartner(int ch) const
{
    if (!valid(ch))
        return -1;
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

QVector<int> TiedChannels::eqTargets(int ch) const
{
    QVector<int> found;
    if (!valid(ch))
        return found;
    uint32_t seen = 1u << ch;
    const auto reach = [&](int c) {
        if (valid(c) && !((seen >> c) & 1u)) {
            seen |= 1u << c;
            found << c;
        }
    };
    // Breadth first: each output found gives its partner, then the members of every link word
    // that holds it.
    for (int next = -1; next < int(found.size()); ++next) {
        const int c = next < 0 ? ch : found[next];
        reach(bridgePartner(c));
        for (int i = 0; i < linkWordCount && i < 16; ++i) {
            const uint16_t word = linkWords[i];
            if (!((word >> c) & 1u))
                continue;
            for (int j = 0; j < outputs && j < 16; ++j) {
                if ((word >> j) & 1u)
                    reach(j);
            }
        }
    }
    return found;
}

QVector<int> TiedChannels::withPartners(QVector<int> outputs, int ch) const
{
    const int listed = int(outputs.size());
    for (int i = 0; i < listed; ++i) {
        const int p = bridgePartner(outputs[i]);
        if (p >= 0 && p != ch && !outputs.contains(p))
            outputs << p;
    }
    return outputs;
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

uint16_t TiedChannels::delayWordOf(int ch, int n) const
{
    for (int i = 0; i < delayWordCount && i < 16; ++i) {
        const uint16_t w = delayWords[i];
        if ((valid(n) && ((w >> n) & 1u)) || (valid(ch) && ((w >> ch) & 1u)))
            return w;
    }
    return 0;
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
        if ((bridges >> (2 * k)) & 3u)
            flags |= 1 << k;
    }
    return flags;
}

uint16_t TiedChannels::withBridgeFlags(uint16_t stored, int bridgeFlags, uint32_t bridgeablePairs)
{
    const int pairs = int(bridgeablePairs & 0xFFu);
    const uint16_t ours = bridgesWord(pairs);
    return uint16_t((stored & ~ours) | bridgesWord(bridgeFlags & pairs));
}
