/*
 * Works out which outputs follow an edit by joining the window's bridge flags and the mirrored
 * sub-woofer mask with the link and delay words in LivePresetImage, read afresh on each call. Link
 * words exist twice: those the strips show, from which a click is worked out, and those of the
 * record, written by storeLinks. linkClick only proposes words; showing and storing them are
 * separate calls. Changing a tie does not touch the copy links, so reconcileCopyLinks has to run
 * after such a change and whenever another output becomes current.
 */
#include "models/common/WindowTies.h"

#include "device/DeviceTables.h"
#include "models/common/ModelProfile.h"
#include "models/common/SoloState.h"
#include "models/common/WindowTables.h"

#include <algorithm>
#include <cstring>

// Only a reference to the profile is kept, so the profile must outlive this object.
WindowTies::WindowTies(const ModelProfile& profile, QObject* parent)
    : QObject(parent)
    , m_profile(profile)
    , m_solo(new SoloState(profile.soloIntervalMs, this))
    , m_eqLinks("eqAllParam(int,void*)", "onEqAllParam(int,void*)")
    , m_filterLinks("filterChange(int,int,int,int,int,int)", "onFilterChange(int,int,int,int,int,int)")
{
    // The mirror belongs to the process, not to the window, so masks left by an earlier window are
    // wiped here.
    clearGroups();
}

WindowTies::~WindowTies()
{
    clearCopyLinks();
}

int WindowTies::linkCount() const
{
    // A model with linkWords 0 falls back to its output count, so 12 outputs give 12 words; 16 is
    // the size of the word arrays. linksShown has no such fallback and returns an empty list for
    // that model.
    return std::min(m_profile.linkWords > 0 ? m_profile.linkWords : m_profile.outputs, 16);
}

TiedChannels WindowTies::tied() const
{
    TiedChannels t;
    t.outputs = std::min(m_profile.outputs, 16);
    t.bridgePairs = m_profile.bridgeablePairs;
    t.bridgeFlags = m_bridgeFlags;
    // The whole record array is copied; linkWordCount then says how many of its words belong to
    // the model.
    std::memcpy(t.linkWords.data(), LivePresetImage.header.linkGroups, sizeof LivePresetImage.header.linkGroups);
    t.linkWordCount = linkCount();
    std::memcpy(
        t.delayWords.data(), LivePresetImage.header.delayLinkGroups, sizeof LivePresetImage.header.delayLinkGroups);
    t.delayWordCount = m_profile.coupledDelayWords();
    t.subWooferMask = groupWord(0);
    return t;
}

QVector<int> WindowTies::tuningChangesFor(int from, int bridgePair, const QVector<quint16>& links) const
{
    // The proposed bridge and links go into this local copy, so a change can be tried out before
    // anything is stored.
    TiedChannels t = tied();
    if (bridgePair >= 0 && m_profile.pairBridgeable(bridgePair))
        t.bridgeFlags |= 1 << bridgePair;
    // Words beyond the end of links keep the record's values, which is how an empty list comes to
    // mean the links as they stand.
    for (int i = 0; i < std::min(int(links.size()), t.linkWordCount); ++i)
        t.linkWords[i] = links[i];
    QVector<int> changed;
    // Has to come before from is used as an index into the record's outputs.
    if (!t.valid(from))
        return changed;
    const OutputChannelRecord& src = LivePresetImage.out[from];
    for (int c : t.followers(TieEdit::Eq, from)) {
        // A follower counts as changed when the bytes of its EQ or of either pass filter differ
        // from the source's; one that already matches is left out.
        const OutputChannelRecord& dst = LivePresetImage.out[c];
        if (std::memcmp(dst.eq, src.eq, sizeof dst.eq) != 0
            || std::memcmp(&dst.highPass, &src.highPass, sizeof dst.highPass) != 0
            || std::memcmp(&dst.lowPass, &src.lowPass, sizeof dst.lowPass) != 0)
            changed << c;
    }
    return changed;
}

bool WindowTies::setPairsBridged(int sn, bool on)
{
    // A pair the model cannot bridge has no switch: nothing may tie its outputs.
    sn &= int(m_profile.bridgeablePairs);
    // With bridgeablePairs 0x07, sn 0x09 has been cut to 0x01 and goes on, while 0x08 has become 0
    // and leaves the flags alone. True means that a bridgeable pair was named, not that its flag
    // changed.
    if (sn == 0)
        return false;
    if (on)
        m_bridgeFlags |= sn;
    else
        m_bridgeFlags &= ~sn;
    return true;
}

void WindowTies::storeBridges() const
{
    LivePresetImage.header.bridges
        = TiedChannels::withBridgeFlags(LivePresetImage.header.bridges, m_bridgeFlags, m_profile.bridgeablePairs);
}

QVector<quint16> WindowTies::linksShown() const
{
    // The clamp keeps the end iterator inside the 16-word array and turns a negative count into an
    // empty list.
    const int words = std::clamp(m_profile.linkWords, 0, 16);
    return QVector<quint16>(m_linksShown.begin(), m_linksShown.begin() + words);
}

void WindowTies::showLinks(const QVector<quint16>& words)
{
    // Words past the model's count keep their values, as every strip showed them.
    const int n = std::min({m_profile.linkWords, int(words.size()), 16});
    for (int k = 0; k < n; ++k)
        m_linksShown[k] = words[k];
}

bool WindowTies::storeLinks(const QVector<quint16>& words)
{
    const int n = std::min(int(words.size()), linkCount());
    // A cancelled link question (or an unlink of an output in no group) leaves the words as they are.
    bool same = true;
    // All words are compared before one is written, so false means the record was not touched. An
    // empty list leaves same true and also returns false.
    for (int i = 0; i < n; ++i)
        same = same && LivePresetImage.header.linkGroups[i] == uint16_t(words[i]);
    if (same)
        return false;
    for (int i = 0; i < n; ++i)
        LivePresetImage.header.linkGroups[i] = uint16_t(words[i]);
    return true;
}

LinkClick WindowTies::linkClick(int ch, bool on, bool chIsCurrent, int current) const
{
    // Word k holds a set of outputs as bits, and output k is its main when bit k is set in it.
    // W[2] = 0x0C makes output 2 the main and output 3 its member. The work is done on a copy, so
    // the shown words stay as they are.
    LinkClick click;
    click.before = linksShown();
    const int words = int(click.before.size());
    // ch picks both an array element and a bit of a 16-bit mask, so a value outside 0 to 15
    // returns the words unchanged.
    if (ch < 0 || ch >= 16) {
        click.after = click.before;
        return click;
    }
    std::array<quint16, 16> W = m_linksShown;
    // The union of the words tells whether an output is in some set, as main or as member.
    quint16 any = 0;
    for (int k = 0; k < words; ++k)
        any |= W[k];
    const quint16 me = quint16(1u << ch);
    if (on && chIsCurrent) {
        // The current output becomes the main of its own word.
        W[ch] |= me;
    } else if (on) {
        const int m = current;
        // With no usable current output, or with ch itself as current, there is nothing to link to
        // and W stays as it is.
        click.makes = m != ch && m >= 0 && m < words;
        if (click.makes) {
            const quint16 mBit = quint16(1u << m);
            // The current output is a main, so ch joins its word: with m = 0 and ch = 3, 0x01
            // becomes 0x09.
            if (W[m] & mBit) {
                W[m] |= me;
            } else if (any & mBit) {
                // The current output is a member elsewhere, so ch joins the first other word that
                // holds it instead of opening a second set. With m = 1 in W[0] = 0x03, ch = 3
                // gives 0x0B.
                for (int k = 0; k < words; ++k) {
                    if (k != m && k != ch && (W[k] & mBit)) {
                        W[k] |= me;
                        break;
                    }
                }
            } else {
                // The current output is in no set yet: it becomes a main with ch as its member, so
                // m = 0 and ch = 3 turn an empty word into 0x09.
                W[m] |= quint16(me | mBit);
            }
            // The clicked output's bridge partner and link group take the tuning too.
            click.changed = tuningChangesFor(m, -1, QVector<quint16>(W.begin(), W.begin() + words));
        }
    } else if (W[ch] & me) {
        // A main's unlink ends its word.
        W[ch] = 0;
    } else {
        // A member leaves the words of the other outputs: 0x0B without output 3 is 0x03. A main
        // left alone keeps its own bit.
        for (int k = 0; k < words; ++k) {
            if (k != ch)
                W[k] &= quint16(~me);
        }
    }
    click.after = QVector<quint16>(W.begin(), W.begin() + words);
    return click;
}

uint16_t WindowTies::groupWord(int word) const
{
    return groupsMirrorWord(word);
}

void WindowTies::setGroupWord(int word, uint16_t value)
{
    setGroupsMirrorWord(word, value);
}

void WindowTies::clearGroups()
{
    clearGroupsMirror();
}

WindowTies::GroupsStored WindowTies::storeGroups(uint16_t subWoofer, const uint16_t* delayGroups)
{
    GroupsStored changed;
    // The comparison has to come before the assignment, or the change would go unnoticed; the loop
    // keeps the same order for the record's delay words.
    changed.subWoofer = LivePresetImage.header.subWooferValues != subWoofer;
    LivePresetImage.header.subWooferValues = subWoofer;
    // All 16 groups are read whatever the model uses, so delayGroups must point to at least 16
    // values. Group i sits in mirror word 1 + i.
    for (int i = 0; i < 16; ++i) {
        setGroupWord(1 + i, delayGroups[i]);
        changed.delay = changed.delay || LivePresetImage.header.delayLinkGroups[i] != delayGroups[i];
        LivePresetImage.header.delayLinkGroups[i] = delayGroups[i];
    }
    return changed;
}

unsigned char* WindowTies::groupsBlock() const
{
    // This is the shared buffer itself, not a copy: writing through the pointer changes the
    // mirror.
    return GroupsMirror;
}

void WindowTies::setCopyObjects(const QVector<QObject*>& eqTables, const QVector<QObject*>& filters)
{
    m_eqLinks.setObjects(eqTables);
    m_filterLinks.setObjects(filters);
}

void WindowTies::reconcileCopyLinks(int current)
{
    // Only the current output's table and editor are edited, so the paths that leave it are
    // the ones the ties need: to every output tied to it.
    const TiedChannels t = tied();
    // Each pair runs from the current output to a follower: current 2 with followers 3 and 6 gives
    // (2, 3) and (2, 6). Followers are asked for by kind, so EQ and crossover may get different
    // paths.
    const auto pathsFor = [&](TieEdit kind) {
        QSet<QPair<int, int>> wanted;
        for (int c : t.followers(kind, current))
            wanted.insert(qMakePair(current, c));
        return wanted;
    };
    m_eqLinks.reconcile(pathsFor(TieEdit::Eq));
    m_filterLinks.reconcile(pathsFor(TieEdit::Crossover));
}

void WindowTies::resetCopyLinks()
{
    m_eqLinks.reconcile({});
    m_filterLinks.reconcile({});
}

void WindowTies::clearCopyLinks()
{
    m_eqLinks.clear();
    m_filterLinks.clear();
}
