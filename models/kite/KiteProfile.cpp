/*
 * Builds the single Kite profile that the window, panels and curve editor share by reference, and
 * registers it for the model.
 */
#include "models/kite/KiteProfile.h"

#include "device/ModelFlags.h"

#include <QCoreApplication>

const ModelProfile& kiteProfile()
{
    // Built on the first call, so static initialisers in other files can use it whatever order
    // they run in.
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelKite;
        p.word = QStringLiteral("Kite");
        p.debugPrefix = QStringLiteral("Kite");
        p.outputs = 10;
        p.inputs = 8;
        // One bit per pair, lowest first: 0x0F is binary 1111, so pairs 1 to 4 are set and pair 5
        // is clear.
        p.bridgeablePairs = 0x0F;
        using G = SourceGroup;
        p.sources = standardSources();
        // Closely spaced source lines: at the window's own size the default spacing clips their glyphs.
        p.sourceRowSpacing = 1;
        // The last number is the row: Aux and optical share row 1, Bluetooth gets row 2.
        p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高电平:"), {G::HighLevel}, 50, 0},
            {QT_TRANSLATE_NOOP("ModelProfile", "Aux:"), {G::Aux}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "光纤:"), {G::Optical}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 2}};
        // Keep this in the order of KiteWindow::musicSourceNames().
        p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Optical}, {G::Bluetooth}};
        p.linkWords = 10;
        p.delayGroupWords = 10;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = standardDelayGroupColors();
        p.pairGeometry = PairGeometry::ScrollArea;
        p.curveChannels = 10;
        p.windowSize = QSize(1366, 792);
        p.windowSizeIsMinimum = false;
        p.pollIntervalMs = 10;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Kite, kiteProfile)
