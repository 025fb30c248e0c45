/*
 * Defines the fixed channel colours in two forms, as text and as ready QColor values, and the
 * shared solo mask.
 */
#include "controls/ChannelTables.h"

const ChnColorRow chnColorTable[kChannelColorCount] = {
    {"CH1", "#EB661B"},
    {"CH2", "#FFBF27"},
    {"CH3", "#9F70FF"},
    {"CH4", "#FF2294"},
    {"CH5", "#0060FF"},
    {"CH6", "#FBF0A8"},
    {"CH7", "#78FBD0"},
    {"CH8", "#FE7FFF"},
    {"CH9", "#00E318"},
    {"CH10", "#0DFCFF"},
    {"CH11", "#C9DB47"},
    {"CH12", "#5064FF"},
    {"CH13", "#FF621F"},
    {"CH14", "#92DB5B"},
    {"CH15", "#20A8FF"},
    {"CH16", "#FF608E"},
};

// Entry n must stay the same colour as row n of chnColorTable: #EB661B there is (0xEB, 0x66, 0x1B)
// here. Nothing derives one table from the other.
const QColor chnPaintColors[kChannelColorCount] = {
    QColor(0xEB, 0x66, 0x1B),
    QColor(0xFF, 0xBF, 0x27),
    QColor(0x9F, 0x70, 0xFF),
    QColor(0xFF, 0x22, 0x94),
    QColor(0x00, 0x60, 0xFF),
    QColor(0xFB, 0xF0, 0xA8),
    QColor(0x78, 0xFB, 0xD0),
    QColor(0xFE, 0x7F, 0xFF),
    QColor(0x00, 0xE3, 0x18),
    QColor(0x0D, 0xFC, 0xFF),
    QColor(0xC9, 0xDB, 0x47),
    QColor(0x50, 0x64, 0xFF),
    QColor(0xFF, 0x62, 0x1F),
    QColor(0x92, 0xDB, 0x5B),
    QColor(0x20, 0xA8, 0xFF),
    QColor(0xFF, 0x60, 0x8E),
};

// Starts with no channel in solo.
uint32_t SoloMask = 0;
