#pragma once

#include <QColor>
#include <cstdint>

constexpr int kChannelColorCount = 16;

// One row of the channel colour table: the channel's short name and its colour.
struct ChnColorRow
{
    const char* name; // "CH1" to "CH16"
    const char* color; // "#rrggbb"
};

// The 16 channel colours, by channel index, as names and as colours for painting.
extern const ChnColorRow chnColorTable[kChannelColorCount];
extern const QColor chnPaintColors[kChannelColorCount];

// Bit n set: output channel n (from 0) is in solo in the running window. Written only by that
// window's solo holder (models/common/SoloState); every view is handed the solo by it instead.
extern uint32_t SoloMask;
