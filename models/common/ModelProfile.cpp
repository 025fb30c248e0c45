/*
 * Converts between the bit and code orders that depend on how a model lists its inputs, and keeps
 * the table in which a model's profile is found by its bit. Profiles enter through
 * registerModelProfile and are looked up with profileForModel; the free functions supply source
 * lists, colours and strip sizes to a profile being filled in. The mask conversions rest on the
 * order of sources, so reordering that list changes which input a bit of a switch word selects.
 */
#include "models/common/ModelProfile.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"

#include <QCoreApplication>
#include <QHash>

// Bit i stands for sources[i]. With standardSources() the optical pair sits at indices 10 and 11,
// so asking for Optical gives 0xC00. Sources past index 31 have no bit and are left out.
uint32_t ModelProfile::sourceMask(const QVector<SourceGroup>& groups) const
{
    uint32_t mask = 0;
    for (int i = 0; i < sources.size() && i < 32; ++i) {
        if (groups.contains(sources[i].group))
            mask |= 1u << i;
    }
    return mask;
}

// Looks in the model's own class context first and in the shared one second. Equality with the
// source text is the test for a missing entry, so an own translation identical to the source also
// falls through to the shared context.
QString ModelProfile::translate(
    const char* stem, const char* sharedContext, const char* text, const char* variant) const
{
    const QByteArray own = className(stem).toLatin1();
    const QString mine = QCoreApplication::translate(own.constData(), text, variant);
    // An untranslated text comes back as it is.
    if (mine != QString::fromUtf8(text))
        return mine;
    return QCoreApplication::translate(sharedContext, text, variant);
}

int ModelProfile::presetPieces() const
{
    return DSPCommunicator::presetPieces(outputs, inputs);
}

int ModelProfile::presetsReadSteps() const
{
    return (kPresetCount - 1) * presetPieces();
}

// A filled musicSourceCodes decides alone: with {0, 2, 3}, entry 1 gives code 2 and entry 3 gives
// -1. Without it the entry is its own code, limited by musicSourceGroups when that list is filled.
int ModelProfile::sourceCodeForEntry(int entry) const
{
    if (entry < 0)
        return -1;
    if (!musicSourceCodes.isEmpty())
        return entry < musicSourceCodes.size() ? musicSourceCodes[entry] : -1;
    return musicSourceGroups.isEmpty() || entry < musicSourceGroups.size() ? entry : -1;
}

// The inverse of sourceCodeForEntry. If a code were listed twice, indexOf would return the first
// entry, so codes must be unique for the round trip to hold.
int ModelProfile::sourceEntryForCode(int code) const
{
    if (code < 0)
        return -1;
    if (!musicSourceCodes.isEmpty())
        return musicSourceCodes.indexOf(code);
    return musicSourceGroups.isEmpty() || code < musicSourceGroups.size() ? code : -1;
}

namespace {
// The source box's group order.
int boxRank(SourceGroup g)
{
    switch (g) {
    case SourceGroup::HighLevel:
        return 0;
    case SourceGroup::Aux:
        return 1;
    case SourceGroup::Optical:
        return 2;
    case SourceGroup::Bluetooth:
        return 3;
    case SourceGroup::LowLevel:
        return 4;
    case SourceGroup::Coaxial:
        return 5;
    }
    return 6;
}

// The box position of each source (stable within a group).
QVector<int> boxPositions(const QVector<SourceEntry>& sources)
{
    QVector<int> pos(sources.size());
    int next = 0;
    // One pass per rank hands out the positions, so sources listed as Optical, HighLevel, Aux get
    // 2, 0, 1. A group that boxRank does not list gets rank 6, which this loop does not reach, and
    // its sources would stay at 0: extend both together.
    for (int rank = 0; rank < 6; ++rank) {
        for (int i = 0; i < sources.size(); ++i) {
            if (boxRank(sources[i].group) == rank)
                pos[i] = next++;
        }
    }
    return pos;
}

// The table is a local static because profiles register during static initialisation, whose order
// across source files is not fixed; it is built on first use, whoever comes first.
QHash<uint32_t, const ModelProfile*>& profiles()
{
    static QHash<uint32_t, const ModelProfile*> table;
    return table;
}
} // namespace

const ModelProfile* profileForModel(uint32_t modelBit)
{
    return profiles().value(modelBit, nullptr);
}

// Stores the pointer, not a copy, so the profile must live as long as lookups are made. Null and a
// profile without a model bit are ignored, and a second profile with the same bit replaces the
// first.
void registerModelProfile(const ModelProfile* profile)
{
    if (profile && profile->modelBit != 0)
        profiles().insert(profile->modelBit, profile);
}

QVector<SourceEntry> highLevelSources(int highLowCount, int count)
{
    // Inputs shared with the low-level inputs are named "高/低n", the others "高n".
    static const char* const highLow[8]
        = {QT_TRANSLATE_NOOP("ModelProfile", "高/低1"), QT_TRANSLATE_NOOP("ModelProfile", "高/低2"),
            QT_TRANSLATE_NOOP("ModelProfile", "高/低3"), QT_TRANSLATE_NOOP("ModelProfile", "高/低4"),
            QT_TRANSLATE_NOOP("ModelProfile", "高/低5"), QT_TRANSLATE_NOOP("ModelProfile", "高/低6"),
            QT_TRANSLATE_NOOP("ModelProfile", "高/低7"), QT_TRANSLATE_NOOP("ModelProfile", "高/低8")};
    static const char* const high[14]
        = {QT_TRANSLATE_NOOP("ModelProfile", "高1"), QT_TRANSLATE_NOOP("ModelProfile", "高2"),
            QT_TRANSLATE_NOOP("ModelProfile", "高3"), QT_TRANSLATE_NOOP("ModelProfile", "高4"),
            QT_TRANSLATE_NOOP("ModelProfile", "高5"), QT_TRANSLATE_NOOP("ModelProfile", "高6"),
            QT_TRANSLATE_NOOP("ModelProfile", "高7"), QT_TRANSLATE_NOOP("ModelProfile", "高8"),
            QT_TRANSLATE_NOOP("ModelProfile", "高9"), QT_TRANSLATE_NOOP("ModelProfile", "高10"),
            QT_TRANSLATE_NOOP("ModelProfile", "高11"), QT_TRANSLATE_NOOP("ModelProfile", "高12"),
            QT_TRANSLATE_NOOP("ModelProfile", "高13"), QT_TRANSLATE_NOOP("ModelProfile", "高14")};
    QVector<SourceEntry> list;
    // Both tables bound the loop: at most 14 sources, of which at most 8 get the shared name.
    // highLevelSources(2, 4) gives 高/低1, 高/低2, 高3, 高4.
    for (int k = 0; k < count && k < 14; ++k)
        list.append({k < highLowCount && k < 8 ? highLow[k] : high[k], SourceGroup::HighLevel});
    return list;
}

QVector<SourceEntry> auxOpticalBluetoothSources()
{
    using G = SourceGroup;
    return {{QT_TRANSLATE_NOOP("ModelProfile", "AUX1"), G::Aux}, {QT_TRANSLATE_NOOP("ModelProfile", "AUX2"), G::Aux},
        {QT_TRANSLATE_NOOP("ModelProfile", "光左"), G::Optical},
        {QT_TRANSLATE_NOOP("ModelProfile", "光右"), G::Optical},
        {QT_TRANSLATE_NOOP("ModelProfile", "蓝左"), G::Bluetooth},
        {QT_TRANSLATE_NOOP("ModelProfile", "蓝右"), G::Bluetooth}};
}

QVector<SourceEntry> standardSources()
{
    // Can be kept for the whole run because the entries hold untranslated texts; a change of
    // language does not make them stale.
    static const QVector<SourceEntry> list = highLevelSources(0, 8) + auxOpticalBluetoothSources();
    return list;
}

void setHighLowSources(ModelProfile& p, int highLowCount, int count)
{
    using G = SourceGroup;
    // Replaces the sources, captions and music-source groups the profile had, so a profile
    // function must make its own changes to them after this call. musicSourceCodes is left alone;
    // while it is empty, the four entries are codes 0 to 3.
    p.sources = highLevelSources(highLowCount, count) + auxOpticalBluetoothSources();
    p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高/低:"), {G::HighLevel}, 40, 0},
        {QT_TRANSLATE_NOOP("ModelProfile", "Aux:"), {G::Aux}, 30, 1},
        {QT_TRANSLATE_NOOP("ModelProfile", "光纤:"), {G::Optical}, 30, 1},
        {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 2}};
    p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Optical}, {G::Bluetooth}};
    p.sourceBoxHighLowMode = true;
}

void setRuffStripMetrics(ModelProfile& p)
{
    p.stripButtonMinWidth = 35;
    p.stripUnitWidth = 30;
    p.stripSliderMinWidth = 56;
    p.stripLinkedFontPx = 11;
    p.stripPhaseNormalClickStyle = QStringLiteral(
        "QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#4D4949;color:#CCCCCC;"
        "font:11px \"Microsoft YaHei\";}\n");
    p.stripPhaseInvertedClickStyle = QStringLiteral(
        "QPushButton{border-radius:3px;border:1px solid rgb(0,0,0);background-color:#222222;color:#0060FF;"
        "font:11px \"Microsoft YaHei\";}\n");
}

QVector<QColor> standardLinkColors()
{
    // The channel colours, except that main channel 1 is pure red.
    static const char* const names[16] = {"#FF0000", "#FFBF27", "#9F70FF", "#FF2294", "#0060FF", "#FBF0A8", "#78FBD0",
        "#FE7FFF", "#00E318", "#0DFCFF", "#C9DB47", "#5064FF", "#FF621F", "#92DB5B", "#20A8FF", "#FF608E"};
    QVector<QColor> colors;
    for (const char* n : names)
        colors.append(QColor(QLatin1String(n)));
    return colors;
}

QVector<QColor> standardDelayGroupColors()
{
    static const char* const names[10] = {
        "#CFC401", "#F18200", "#E70012", "#779900", "#01A964", "#00BCC3", "#1E4EFF", "#4943BD", "#FFF100", "#FFB762"};
    QVector<QColor> colors;
    for (const char* n : names)
        colors.append(QColor(QLatin1String(n)));
    return colors;
}

QVector<QColor> sixteenDelayGroupColors()
{
    // The extra colours are appended, so groups 0 to 9 keep their colours and the new ones serve
    // groups 10 to 15.
    QVector<QColor> colors = standardDelayGroupColors();
    static const char* const more[6] = {"#FF6CA0", "#9CFF53", "#00FFA8", "#5CF9FF", "#76B6FF", "#948EFF"};
    for (const char* n : more)
        colors.append(QColor(QLatin1String(n)));
    return colors;
}

// Moves bit i to the box position of sources[i]. With sources Optical, HighLevel, Aux, flags 0b001
// become 0b100. Bits beyond the source list are dropped.
uint32_t ModelProfile::toSourceBoxMask(uint32_t flags) const
{
    const QVector<int> pos = boxPositions(sources);
    uint32_t mask = 0;
    for (int i = 0; i < pos.size() && i < 32; ++i) {
        if (((flags >> i) & 1u) && pos[i] < 32)
            mask |= 1u << pos[i];
    }
    return mask;
}

// Undoes toSourceBoxMask by reading the same positions the other way: 0b100 turns back into 0b001
// for sources Optical, HighLevel, Aux. Both must use boxPositions, or a ticked box would switch
// another input.
uint32_t ModelProfile::fromSourceBoxMask(uint32_t mask) const
{
    const QVector<int> pos = boxPositions(sources);
    uint32_t flags = 0;
    for (int i = 0; i < pos.size() && i < 32; ++i) {
        if (pos[i] < 32 && ((mask >> pos[i]) & 1u))
            flags |= 1u << i;
    }
    return flags;
}
