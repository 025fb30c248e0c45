#pragma once

// The ties of one model window: bridged pairs, link words, the sub-woofer and delay groups, the
// solo and the copy paths between the tied outputs' tables. Every view and edit asks this object
// which outputs follow a change, and it is the one writer of those words: the strips and panels
// are handed what to show and report what the installer did.

#include "models/common/CopyLinks.h"
#include "models/common/TiedChannels.h"

#include <QObject>
#include <QVector>
#include <array>
#include <cstdint>

struct ModelProfile;
class SoloState;

// What a click of output ch's link button makes of the link words.
struct LinkClick
{
    QVector<quint16> before; // the words as shown
    QVector<quint16> after; // the words the click makes (before, when it makes none)
    bool makes = false; // a link to the current output's set: asked about first
    QVector<int> changed; // the outputs whose EQ and crossover that link overwrites
};

class WindowTies : public QObject
{
    Q_OBJECT
public:
    explicit WindowTies(const ModelProfile& profile, QObject* parent = nullptr);
    ~WindowTies() override;

    // The ties as they stand: the record's link and delay words, the bridges and the sub-woofer
    // group as shown.
    TiedChannels tied() const;
    QVector<int> followers(TieEdit kind, int ch) const { return tied().followers(kind, ch); }
    // The outputs spreading from's tuning would change were pair bridgePair bridged too (-1:
    // none) and the link words links (empty: as they stand).
    QVector<int> tuningChangesFor(int from, int bridgePair, const QVector<quint16>& links) const;

    // Bridged pairs (bit k: outputs 2k and 2k + 1).
    int bridgeFlags() const { return m_bridgeFlags; }
    void setBridgeFlags(int flags) { m_bridgeFlags = flags; }
    // Bridges or unbridges the pairs of sn the model can bridge; false when sn names none.
    bool setPairsBridged(int sn, bool on);
    // The record's bridges word with this window's bridgeable pairs set from the flags.
    void storeBridges() const;

    // The link words the strips show; a click starts from them.
    QVector<quint16> linksShown() const;
    void showLinks(const QVector<quint16>& words);
    // The record's link words from words (the model's count); false when they were the same.
    bool storeLinks(const QVector<quint16>& words);
    // What clicking output ch's link button (on: checking it) makes, with current the current
    // output and chIsCurrent whether ch's strip is the active one.
    LinkClick linkClick(int ch, bool on, bool chIsCurrent, int current) const;

    // GroupsMirror: word 0 the sub-woofer mask, words 1 to 16 the delay groups.
    uint16_t groupWord(int word) const;
    void setGroupWord(int word, uint16_t value);
    void clearGroups();
    // The record's sub-woofer and delay-group words, and the mirror's, from a group edit; says
    // which of the two kinds changed in the record.
    struct GroupsStored
    {
        bool subWoofer = false;
        bool delay = false;
    };
    GroupsStored storeGroups(uint16_t subWoofer, const uint16_t* delayGroups);
    // The 34-byte block, valid until the next change.
    unsigned char* groupsBlock() const;

    // The outputs in solo.
    SoloState* solo() const { return m_solo; }

    // The copy connections of the EQ tables and crossover editors.
    const CopyLinks& eqLinks() const { return m_eqLinks; }
    const CopyLinks& filterLinks() const { return m_filterLinks; }
    void setCopyObjects(const QVector<QObject*>& eqTables, const QVector<QObject*>& filters);
    // Exactly the paths from current to every output tied to it.
    void reconcileCopyLinks(int current);
    void resetCopyLinks();
    void clearCopyLinks();

private:
    int linkCount() const;

    const ModelProfile& m_profile;
    int m_bridgeFlags = 0;
    std::array<quint16, 16> m_linksShown {};
    SoloState* m_solo;
    CopyLinks m_eqLinks;
    CopyLinks m_filterLinks;
};
