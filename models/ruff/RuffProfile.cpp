/*
 * Builds the single Ruff profile on first use and registers it; the Ruff window, panels and curve
 * editor share it by reference.
 */
#include "models/ruff/RuffProfile.h"

#include "device/ModelFlags.h"

const ModelProfile& ruffProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelRuff;
        p.word = QStringLiteral("Ruff");
        p.debugPrefix = QStringLiteral("Ruff");
        p.outputs = 16;
        p.inputs = 12;
        // Binary 111111: pairs 1 to 6 are set, pairs 7 and 8 are clear.
        p.bridgeablePairs = 0x3F;
        setHighLowSources(p, 6, 12);
        p.linkWords = 16;
        p.delayGroupWords = 16;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = sixteenDelayGroupColors();
        p.bridgeShowOnCurrent = true;
        p.bridgeShowPairs = 0x07;
        setRuffStripMetrics(p);
        p.stripSourceJoin = QStringLiteral("/");
        p.pairGeometry = PairGeometry::ScrollArea;
        p.pairMinWidth = 324;
        p.bridgeButtonSize = QSize(50, 20);
        // Strips of (W - W / 16) / 2, a quarter of the rest before each.
        p.doubleStripEdgeDivisor = 64;
        // At the minimum pair width of 324, about 324 / 16 = 20 is left over, each strip gets
        // about 152, and about 324 / 64 = 5 goes before each.
        p.doubleStripGapDivisor = 16;
        p.panelMinWidth = 1280;
        // The size follows from the grid below: 53 + 16 x 96 = 1589 across and 70 + 18 x 40 = 790
        // down, so a larger pitch needs a larger popup.
        p.mixPopupSize = QSize(1590, 790);
        p.mixColumnPitch = 96;
        p.mixRowPitch = 40;
        p.mixCellOrigin = QPoint(53, 70);
        p.mixOutputLabelOrigin = QPoint(100, 15);
        p.mixSourceLabelOrigin = QPoint(10, 80);
        p.curveChannels = 16;
        p.windowSize = QSize(1416, 830);
        p.windowSizeIsMinimum = true;
        p.allChannelHeightShare = 0.4;
        p.flatEqReportsToBypass = true;
        p.pollIntervalMs = 10;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Ruff, ruffProfile)
