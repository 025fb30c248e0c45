#include "models/dove/DoveProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

QVector<QColor> twelveDelayGroupColors()
{
    QVector<QColor> colors = standardDelayGroupColors();
    colors << QColor(QStringLiteral("#FF6CA0")) << QColor(QStringLiteral("#9CFF53"));
    return colors;
}

const ModelProfile& doveProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelDove;
        p.word = QStringLiteral("Dove");
        p.debugPrefix = QStringLiteral("Dove");
        p.outputs = 12;
        p.inputs = 8;
        p.bridgeablePairs = 0x0F;
        // Inputs 1 to 8 take high- or low-level signals: one group, named for both.
        setHighLowSources(p, 8, 8);
        // Close lines: above the row's scroll bar the third line's glyphs were cut at the style's spacing.
        p.sourceRowSpacing = 1;
        p.linkWords = 12;
        p.delayGroupWords = 12;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = twelveDelayGroupColors();
        p.pairGeometry = PairGeometry::ScrollArea;
        p.pairMinWidth = 326;
        p.panelMinWidth = 1280;
        p.doubleStripEdgeDivisor = 128;
        p.doubleStripGapDivisor = 32;
        p.bridgeButtonSize = QSize(80, 20);
        p.mixPopupSize = QSize(1350, 640);
        p.curveChannels = 12;
        p.windowSize = QSize(1396, 792);
        p.windowSizeIsMinimum = false;
        p.pollIntervalMs = 10;
        // Preset transfers count 3 + 6 x 12 + 3 x 8 = 99 pieces a preset (derived from the counts).
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Dove, doveProfile)
