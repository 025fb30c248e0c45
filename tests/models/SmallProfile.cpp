/*
 * Builds the six-output test profile once and puts the global live record into a known state.
 * Calls to smallProfile share one constant object, while resetLive changes state that outlives a
 * test, so it has to run before each one.
 */
#include "ModelsTestSupport.h"

const ModelProfile& ModelsTests::smallProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p;
        p.modelBit = 0x40000000; // no real model uses it
        p.word = QStringLiteral("Small");
        p.debugPrefix = QStringLiteral("Small");
        p.outputs = 6;
        p.inputs = 4;
        // One bit per output pair: bits 0 and 1 are set, so pair 3 (bit 2) cannot be bridged.
        p.bridgeablePairs = 0x3;
        using G = SourceGroup;
        p.sources = {{"高1", G::HighLevel}, {"高2", G::HighLevel}, {"高3", G::HighLevel}, {"高4", G::HighLevel},
            {"AUX1", G::Aux}, {"AUX2", G::Aux}, {"蓝左", G::Bluetooth}, {"蓝右", G::Bluetooth}};
        p.captions = {{"高电平:", {G::HighLevel}, 50, 0}, {"Aux:", {G::Aux}, 30, 1}, {"蓝牙:", {G::Bluetooth}, 30, 1}};
        p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Bluetooth}};
        p.linkWords = 6;
        p.delayGroupWords = 6;
        p.linkColors = standardLinkColors();
        p.delayGroupColors = standardDelayGroupColors().mid(0, 6);
        p.maxSubChannels = 2;
        p.bassPopupSize = QSize(400, 240);
        p.bassColumns = 3;
        p.mixPopupSize = QSize(800, 480);
        p.mixColumnPitch = 110;
        p.curveChannels = 6;
        p.windowSizeIsMinimum = true;
        p.pairGeometry = PairGeometry::PaintedColumns;
        return p;
    }();
    return profile;
}

#include "controls/ChannelTables.h"
#include "device/DeviceTables.h"

#include <cstring>

void ModelsTests::resetLive()
{
    // The clear has to come first, or it would wipe the names. The loop then names kMaxOutputs
    // channels, not just the six of the small profile.
    std::memset(&LivePresetImage, 0, sizeof LivePresetImage);
    for (int i = 0; i < kMaxOutputs; ++i)
        writeNameField(LivePresetImage.out[i].name, int(sizeof LivePresetImage.out[i].name),
            QStringLiteral("CH%1").arg(i + 1).toUtf8());
    SoloMask = 0;
}
