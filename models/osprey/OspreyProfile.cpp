#include "models/osprey/OspreyProfile.h"

#include "device/ModelFlags.h"
#include "models/dove/DoveProfile.h"

#include <QCoreApplication>

const ModelProfile& ospreyProfile()
{
    static const ModelProfile profile = [] {
        ModelProfile p = doveProfile();
        p.modelBit = ModelOsprey;
        p.word = QStringLiteral("Osprey");
        p.debugPrefix = QStringLiteral("Osprey");
        // The device may hold a bridges word (a preset can carry one), but no pair bridges here.
        p.bridgeablePairs = 0;
        using G = SourceGroup;
        p.sources = standardSources();
        p.sources += {{QT_TRANSLATE_NOOP("ModelProfile", "低1"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "低2"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "低3"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "低4"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "低5"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "低6"), G::LowLevel},
            {QT_TRANSLATE_NOOP("ModelProfile", "同左"), G::Coaxial},
            {QT_TRANSLATE_NOOP("ModelProfile", "同右"), G::Coaxial}};
        // Four rows: high; aux | optical; Bluetooth | coaxial; low.
        p.captions = {{QT_TRANSLATE_NOOP("ModelProfile", "高电平:"), {G::HighLevel}, 50, 0},
            {QT_TRANSLATE_NOOP("ModelProfile", "Aux:"), {G::Aux}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "光纤:"), {G::Optical}, 30, 1},
            {QT_TRANSLATE_NOOP("ModelProfile", "蓝牙:"), {G::Bluetooth}, 30, 2},
            {QT_TRANSLATE_NOOP("ModelProfile", "同轴:"), {G::Coaxial}, 30, 2},
            {QT_TRANSLATE_NOOP("ModelProfile", "低电平:"), {G::LowLevel}, 50, 3}};
        // Four lines fit the strip's height only closely spaced.
        p.sourceRowSpacing = 1;
        p.musicSourceGroups = {{G::HighLevel}, {G::Aux}, {G::Optical}, {G::Bluetooth}, {G::LowLevel}, {G::Coaxial}};
        p.sourceBoxHighLowMode = false;
        p.pairRowFixedWidth = true;
        // The input mix keeps Dove's 14 rows; the music source decides which inputs some stand for.
        p.mixRows = 14;
        return p;
    }();
    return profile;
}

DSP_REGISTER_MODEL_PROFILE(Osprey, ospreyProfile)
