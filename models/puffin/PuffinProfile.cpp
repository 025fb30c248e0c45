#include "models/puffin/PuffinProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

const ModelProfile& puffinProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelPuffin;
        p.word = QStringLiteral("Puffin");
        p.debugPrefix = QStringLiteral("Puffin");
        p.outputs = 8;
        p.inputs = 6;
        p.bridgeablePairs = 0x03;
        using G = SourceGroup;
        // Six high/low-level inputs and Bluetooth left and right.
        p.sources = highLevelSources(6, 6) + auxOpticalBluetoothSources().mid(4);
        p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高/低:"), {G::HighLevel}, 42, 0},
            {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 1}};
        p.sourceBoxHighLowMode = true;
        p.musicSourceGroups = {{G::HighLevel}, {G::Bluetooth}};
        // The heartbeat reports Bluetooth as 3 (after the worker's exchange of 2 and 3), the box lists it second.
        p.musicSourceCodes = {0, 3};
        p.linkWords = 8;
        p.delayGroupWords = 8;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = standardDelayGroupColors().mid(0, 8);
        p.pairGeometry = PairGeometry::PaintedColumns;
        p.pairBottomMargin = 5;
        p.bridgeButtonSize = QSize(100, 20);
        p.maxDelaySamples = 500;
        p.maxDelayShift = 500;
        p.panelMinWidth = 1280;
        // The two strips take seven eighths of the pair, a quarter of the rest before each.
        p.doubleStripEdgeDivisor = 32;
        p.doubleStripGapDivisor = 8;
        p.mixPopupSize = QSize(1050, 400);
        p.mixColumnPitch = 120;
        p.mixRowPitch = 40;
        p.mixCellOrigin = QPoint(80, 70);
        p.mixOutputLabelOrigin = QPoint(100, 15);
        p.mixSourceLabelOrigin = QPoint(10, 80);
        p.curveChannels = 8;
        p.windowSize = QSize(1366, 792);
        p.windowSizeIsMinimum = true;
        p.pollIntervalMs = 10;
        // Preset transfers count 3 + 6 x 8 + 3 x 6 = 69 pieces a preset (derived from the counts).
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Puffin, puffinProfile)
