/*
 * Builds the one constant description of the Wren model on the first call and hands it out by
 * reference afterwards; the last line registers the accessor.
 */
#include "models/wren/WrenProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

const ModelProfile& wrenProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelWren;
        p.word = QStringLiteral("Wren");
        p.debugPrefix = QStringLiteral("Wren");
        // The class is spelled with a small c in "Allchn", so the panel's name is entered here
        // explicitly.
        p.classNames.insert(QStringLiteral("AllChnPanel"), QStringLiteral("WrenAllchnPanel"));
        p.outputs = 6;
        p.inputs = 4;
        p.bridgeablePairs = 0x03;
        using G = SourceGroup;
        // High 1 to 4, AUX 1 and 2, Bluetooth left and right: no optical inputs.
        p.sources = highLevelSources(0, 4);
        // Filtering keeps the shared order of the remaining entries: 4 high-level plus 2 AUX plus
        // 2 Bluetooth gives 8 sources.
        for (const SourceEntry& e : auxOpticalBluetoothSources()) {
            if (e.group != G::Optical)
                p.sources.append(e);
        }
        p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高电平:"), {G::HighLevel}, 50, 0},
            {QT_TRANSLATE_NOOP("ModelProfile", "Aux:"), {G::Aux}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 2}};
        // Three groups, in the order of WrenWindow::musicSourceNames().
        p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Bluetooth}};
        p.linkWords = 6;
        // Eight group words although there are six outputs; the colours below are cut to the same
        // eight.
        p.delayGroupWords = 8;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = standardDelayGroupColors().mid(0, 8);
        // A Wren output holds at most 600 samples, and so does a delay-group member shifted along.
        p.maxDelaySamples = 600;
        p.maxDelayShift = 600;
        p.pairGeometry = PairGeometry::PaintedColumns;
        p.pairWidthUnits = {1, 1, 1};
        p.pairBottomMargin = 5;
        p.panelMinWidth = 1280;
        p.bridgeButtonSize = QSize(100, 20);
        // Strips of (W - W / 4) / 2 at W / 16 and W / 2 + W / 16.
        p.doubleStripEdgeDivisor = 16;
        p.doubleStripGapDivisor = 4;
        p.mixPopupSize = QSize(810, 400);
        p.mixColumnPitch = 120;
        p.curveChannels = 6;
        p.windowSize = QSize(1366, 792);
        p.windowSizeIsMinimum = true;
        p.pollIntervalMs = 10;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Wren, wrenProfile)
