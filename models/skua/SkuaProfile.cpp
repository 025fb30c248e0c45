/*
 * Builds the one constant description of the Skua model that the shared window, panels and popups
 * read: sources, captions, colours, geometry and window sizes. It is assembled on the first call
 * and then handed out by reference, and the last line registers the accessor under the model's
 * name.
 */
#include "models/skua/SkuaProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

const ModelProfile& skuaProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelSkua;
        p.word = QStringLiteral("Skua");
        p.debugPrefix = QStringLiteral("Skua");
        p.outputs = 9;
        p.inputs = 4;
        // One bit a pair, lowest bit first: 0x03 is binary 00011, so pairs 1 and 2 of the five can
        // be bridged.
        p.bridgeablePairs = 0x03;
        p.unbridgeablePairLook = UnbridgeablePairLook::Blank;
        using G = SourceGroup;
        p.sources = highLevelSources(0, 4) + auxOpticalBluetoothSources();
        p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高电平:"), {G::HighLevel}, 50, 0},
            {QT_TRANSLATE_NOOP("ModelProfile", "Aux:"), {G::Aux}, 28, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "光纤:"), {G::Optical}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 2}};
        // Keep this order in step with SkuaWindow::musicSourceNames(), which lists its names the
        // same way.
        p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Optical}, {G::Bluetooth}};
        p.linkWords = 9;
        p.delayGroupWords = 9;
        p.linkColors = standardLinkColors();
        // Cuts the standard colours to the first nine, one for each of the delayGroupWords.
        p.delayGroupColors = standardDelayGroupColors().mid(0, 9);
        p.pairGeometry = PairGeometry::PaintedColumns;
        // CH9's pair is half as wide, so that its one strip is as wide as each of the others.
        p.pairWidthUnits = {2, 2, 2, 2, 1};
        p.pairBottomMargin = 5;
        p.panelMinWidth = 1280;
        p.mixPopupSize = QSize(1030, 480);
        p.mixColumnPitch = 105;
        p.mixRowPitch = 40;
        p.mixCellOrigin = QPoint(80, 70);
        p.mixOutputLabelOrigin = QPoint(115, 15);
        p.mixSourceLabelOrigin = QPoint(20, 78);
        p.curveChannels = 9;
        p.windowSize = QSize(1366, 792);
        p.windowSizeIsMinimum = true;
        p.pollIntervalMs = 10;
        // Preset transfers count 3 + 6 x 9 + 3 x 4 = 69 pieces a preset (derived from the counts).
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Skua, skuaProfile)
