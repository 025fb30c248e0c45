#pragma once

// What sets one model interface apart from the others. Every shared panel, strip, popup and
// curve-editor class of models/common reads its counts, tables, colours and sizes from one of
// these; a model folder then holds a profile and the few behaviours that are really its own.
//
// Add a field with a default that keeps the existing models as they are; fill it in the model's
// profile function (see kiteProfile() in models/kite/KiteProfile.cpp).

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <cstdint>

// The kinds of input a source belongs to; the same order as the lists of SourceNameLists.
enum class SourceGroup { HighLevel, LowLevel, Aux, Optical, Bluetooth, Coaxial };

// One input source, in the bit order of an output's mixer switch word.
struct SourceEntry
{
    const char* text; // untranslated; translated with the strip's (or popup's) class context
    SourceGroup group;
};

// One caption and the groups whose selected names it shows, as a strip's source area lists them.
struct SourceCaption
{
    const char* text; // untranslated, such as "高电平:"
    QVector<SourceGroup> groups;
    int fixedWidth; // least width of the caption label (a longer translation widens it), 0 for none
    int row; // line of the source area, from 0; captions of one line are split by a thin rule
    const char* variant = nullptr; // translation variant of text (a shorter word for a narrow strip), or none
};

// How the pair panels are arranged in the all-channel panel.
enum class PairGeometry {
    ScrollArea, // pairs in a horizontally scrolling row, each at least pairMinWidth wide
    PaintedColumns, // pairs placed by hand in the panel's paint event, one column each
};

// How a pair panel whose pair cannot be bridged shows that.
enum class UnbridgeablePairLook {
    FixedBridge, // the bridge picture on a button that takes no clicks, and the bracket in the unbridged colour
    Blank, // no bridge button and no bracket
};

struct ModelProfile
{
    // Identity.
    uint32_t modelBit = 0; // ModelFlags bit
    QString word; // model word of the class names, such as "Kite"
    QString debugPrefix; // class-name stem of the debug lines, such as "Kite" ("Kitechn::...")

    // Channels.
    int outputs = 0;
    int inputs = 0;
    // Bit k: output pair k (outputs 2k and 2k+1) can be bridged from the user interface.
    uint32_t bridgeablePairs = 0;
    int pairCount() const { return (outputs + 1) / 2; }
    // With an odd number of outputs the last pair holds one output, which is never bridged.
    bool pairHoldsOne(int pair) const { return pair == pairCount() - 1 && outputs % 2 == 1; }
    UnbridgeablePairLook unbridgeablePairLook = UnbridgeablePairLook::FixedBridge;
    bool pairBridgeable(int pair) const
    {
        return pair >= 0 && pair < 32 && ((bridgeablePairs >> pair) & 1u) && !pairHoldsOne(pair);
    }
    // Bit of pair k in the all-channel panel's bridgeSignal.
    static int pairBit(int pair) { return 1 << pair; }

    // Input sources (bit order of mixer_switch) and the captions of a strip's source area.
    QVector<SourceEntry> sources;
    QVector<SourceCaption> captions;
    // Source group of each entry of the window's music-source box (index = box row); the input-mix
    // popup brightens the rows of that group.
    QVector<QVector<SourceGroup>> musicSourceGroups;
    // Device source code of each music-source box entry (index = box row), as the worker's source
    // write takes it and a heartbeat reports it; empty: entry k is code k (for the entries of
    // musicSourceGroups, or any when that is empty too). The worker and the heartbeat decoder swap
    // the device's 2 and 3 themselves, so optical (device 3) is code 2 here and Bluetooth 3.
    QVector<int> musicSourceCodes;
    // The code of a box entry, -1 for no entry.
    int sourceCodeForEntry(int entry) const;
    // The box entry of a device code, -1 when the box has none (a code the model does not list).
    int sourceEntryForCode(int code) const;
    int sourceCount() const { return sources.size(); }
    // Spacing between the lines (and rules) of a strip's source area; -1 the style's.
    int sourceRowSpacing = -1;
    // The input-source box titles its first group "高/低电平" (high- and low-level inputs share it).
    bool sourceBoxHighLowMode = false;
    // The source box numbers its check boxes by group (high, aux, optical, Bluetooth, low, coaxial);
    // these turn a mixer switch word into the box's mask and back, whatever order the sources have.
    uint32_t toSourceBoxMask(uint32_t flags) const;
    uint32_t fromSourceBoxMask(uint32_t mask) const;
    // Mask of the source bits that belong to any of the groups.
    uint32_t sourceMask(const QVector<SourceGroup>& groups) const;

    // Strip details beyond the shared ones (defaults: Kite's): the side margins of the row with the
    // buttons and the fader, the source area's bottom margin, and the strip's own style sheet
    // (empty: the shared one).
    int stripRowSideMargin = 0;
    int stripSourceBottomMargin = 2;
    QString stripStyleSheet;
    // The level box's wheel steps only while the box has the keyboard focus (the fader's wheel
    // always steps).
    bool levelWheelNeedsFocus = false;

    // Link and delay groups.
    int linkWords = 0; // link words a strip reports (linkGroupChangeByUI carries this many)
    int delayGroupWords = 0; // delay-group masks that colour a strip's unit button and couple delays
    QVector<QColor> linkColors; // border of the link button for main channel k (16 rows)
    QVector<QColor> delayGroupColors; // unit button text of delay group g (delayGroupWords rows)
    QColor noDelayGroupColor {0x99, 0x99, 0x99};
    // The delay-group words that couple outputs' delays (the outputs when the profile names none).
    int coupledDelayWords() const
    {
        const int words = delayGroupWords > 0 ? delayGroupWords : outputs;
        return words < 16 ? words : 16;
    }

    // Strips. The name button shows the bridge of a reported bridged pair on the current strip and
    // on both strips of a pair of bridgeShowPairs that holds the current channel (Kite: nowhere).
    bool bridgeShowOnCurrent = false;
    uint32_t bridgeShowPairs = 0; // bit k: pair k (outputs 2k and 2k+1)
    int stripButtonMinWidth = 34; // phase and link buttons
    int stripUnitWidth = 28; // delay-unit button
    int stripSliderMinWidth = 62;
    int stripLinkedFontPx = 10; // link button while linked
    QString stripSourceJoin = QStringLiteral(" /"); // between the short names of a source label
    // The phase button's look after a click; empty gives the shared look.
    QString stripPhaseNormalClickStyle;
    QString stripPhaseInvertedClickStyle;

    // Delays: the most a strip shows and the window stores, and the most a delay-group member
    // is shifted to along with the edited output.
    int maxDelaySamples = 1000;
    int maxDelayShift = 1000;

    // Pair panels.
    PairGeometry pairGeometry = PairGeometry::ScrollArea;
    int pairMinWidth = 326;
    int panelMinWidth = 900;
    // The scrolling row of pairs keeps its preferred width (true) or stretches over a wider panel.
    bool pairRowFixedWidth = false;
    // The two strips of a pair: 0 keeps 5-pixel edges and a 10-pixel gap; n > 0 starts the left
    // strip at width / n and gives each strip (width - width / doubleStripGapDivisor) / 2.
    int doubleStripEdgeDivisor = 0;
    int doubleStripGapDivisor = 32;
    // ScrollArea: the row's fixed width in pixels (0: none).
    int pairRowWidth = 0;
    // PaintedColumns: pair k gets pairWidthUnits[k] of the panel's width split into the units'
    // sum (empty: one unit a pair), the full height less pairBottomMargin.
    QVector<int> pairWidthUnits;
    int pairBottomMargin = 0;
    QSize bridgeButtonSize {70, 20};

    // Sub-woofer popup.
    int maxSubChannels = 4;
    QSize bassPopupSize {453, 288};
    int bassColumns = 4; // channel buttons per row
    QPoint bassOrigin {50, 80}; // first channel button
    QSize bassPitch {90, 35}; // from one button to the next in a row / the next row
    QPoint bassPromptPos {50, 50};
    QPoint bassOkPos {320, 230};

    // Input-mix popup.
    QSize mixPopupSize {1150, 640};
    int mixColumnPitch = 105; // from one output column to the next
    int mixRowPitch = 40; // from one source row to the next
    QPoint mixCellOrigin {80, 70};
    QPoint mixOutputLabelOrigin {100, 15}; // y relative to the title bar's height
    QPoint mixSourceLabelOrigin {10, 80};
    // Source rows of the popup; 0 gives one per source. A model with more sources than rows maps
    // rows to inputs by the music source (ModelInputVol::rowInput).
    int mixRows = 0;

    // Curve editor.
    int curveChannels = 0; // channel buttons and curves (normally outputs)
    int bands = 31;
    int initialSelectedBand = 18;

    // Window.
    QSize windowSize {1366, 792};
    // The all-channel panel's share of the height between the title bar's top and the bottom bar.
    double allChannelHeightShare = 0.37;
    // Whether each band table's all-gains-flat report reaches the bypass button's caption (true:
    // the caption follows the outputs' flatness; false: only a reset of all channels sets it).
    bool flatEqReportsToBypass = false;
    // The wait after the device acknowledged its boot-loader command, before the transfer starts.
    int upgradePauseMs = 0;
    bool windowSizeIsMinimum = false; // false: fixed size
    int pollIntervalMs = 10;
    int soloIntervalMs = 1000;
    // Pieces of one preset record as a transfer walks it (DSPCommunicator::presetPieces for the
    // model's outputs and inputs), and so of reading or writing presets 1 to 6 and of writing one.
    int presetPieces() const;
    int presetsReadSteps() const;
    int presetsWriteSteps() const { return presetsReadSteps(); }
    int presetWriteSteps() const { return presetPieces(); }

    // Debug-line prefix of a method of a shared class shown under the model's name, such as
    // className("chn") == "Kitechn" and className("AllChnPanel") == "KiteAllChnPanel". A model
    // whose classes are not named after one prefix names them in classNames (stem -> name).
    QHash<QString, QString> classNames;
    QString className(const char* stem) const
    {
        const QString s = QLatin1String(stem);
        return classNames.value(s, debugPrefix + s);
    }

    // A text of a shared class in this model's words: translated in the context of the model's own
    // class (className(stem), such as "Egretchn") where that context has it, else in sharedContext.
    QString translate(
        const char* stem, const char* sharedContext, const char* text, const char* variant = nullptr) const;
};

// The profiles of the models that have one; null for a bit without.
const ModelProfile* profileForModel(uint32_t modelBit);
// Called by each model library's profile source (see DSP_REGISTER_MODEL_PROFILE).
void registerModelProfile(const ModelProfile* profile);

// Registers a profile function's result at start-up: DSP_REGISTER_MODEL_PROFILE(Kite, kiteProfile)
#define DSP_REGISTER_MODEL_PROFILE(Name, fn)                                                                           \
    namespace {                                                                                                        \
    const bool dspProfileRegistered##Name = (registerModelProfile(&fn()), true);                                       \
    }

// The 14 sources high 1 to 8, AUX 1 and 2, optical left and right, Bluetooth left and right.
QVector<SourceEntry> standardSources();
// The first count high-level sources, the first highLowCount of them shared with low-level inputs.
QVector<SourceEntry> highLevelSources(int highLowCount, int count);
// AUX1, AUX2, optical left and right, Bluetooth left and right.
QVector<SourceEntry> auxOpticalBluetoothSources();
// Inputs that take a high- or a low-level signal, shown as one group: the sources (count high-level
// ones, the first highLowCount shared with the low-level inputs, then AUX, optical and Bluetooth),
// the strip's four captions ("高/低:", "Aux:", "光纤:", "蓝牙:") and the music-source box in its
// high/low mode.
void setHighLowSources(ModelProfile& p, int highLowCount, int count);
// The strip of the Ruff and Smew interfaces: 35-pixel phase and link buttons, a 30-pixel unit
// button, a 56-pixel fader, 11-pixel text on a linked button and the phase button's looks after a
// click (black border; blue text inverted, grey fill normal).
void setRuffStripMetrics(ModelProfile& p);

// The 16 link-button border colours every model shares (main channel 1 to 16).
QVector<QColor> standardLinkColors();
// The 10 delay-group colours of the unit buttons.
QVector<QColor> standardDelayGroupColors();
// The 16 delay-group colours of the models with sixteen delay groups (the first ten as above).
QVector<QColor> sixteenDelayGroupColors();
