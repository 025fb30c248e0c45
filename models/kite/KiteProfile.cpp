#include "models/kite/KiteProfile.h"

#include "device/ModelFlags.h"

const ModelProfile& kiteProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = ModelKite;
        p.word = QStringLiteral("Kite");
        p.debugPrefix = QStringLiteral("Kite");
        p.outputs = 10;
        p.inputs = 8;
        p.bridgeablePairs = 0x0F;
        using G = SourceGroup;
        p.sources = {{"高1", G::HighLevel}, {"高2", G::HighLevel}, {"高3", G::HighLevel}, {"高4", G::HighLevel},
            {"高5", G::HighLevel}, {"高6", G::HighLevel}, {"高7", G::HighLevel}, {"高8", G::HighLevel},
            {"AUX1", G::Aux}, {"AUX2", G::Aux}, {"光左", G::Optical}, {"光右", G::Optical}, {"蓝左", G::Bluetooth},
            {"蓝右", G::Bluetooth}};
        p.captions = {{"高电平:", {G::HighLevel}, 50, 0}, {"Aux:", {G::Aux}, 30, 1}, {"光纤:", {G::Optical}, 30, 1},
            {"蓝牙:", {G::Bluetooth}, 30, 2}};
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
