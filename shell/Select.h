#pragma once

#include <QMetaType>
#include <cstdint>

// The model word the selection panel emits: the bit of one model, as in ModelFlags.
struct Select
{
    uint32_t value;

    Select() = default; // like the word it stands for, left uninitialised
    constexpr Select(uint32_t bits)
        : value(bits)
    { }
    constexpr operator uint32_t() const { return value; }
};
static_assert(sizeof(Select) == 4, "Select travels as a 32-bit word");
Q_DECLARE_TYPEINFO(Select, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(Select)

// Registers "Select" for queued connections on the first call; later calls return the same id.
int registerSelectMetaType();
