/*
 * Keeps the group masks and the blink phase that all model windows share, and turns a word index
 * into two bytes, high byte first; an index outside 0 to 16 reads as 0 and writes nothing.
 */
#include "models/common/WindowTables.h"

#include <cstring>

uint8_t GroupsMirror[kGroupsBytes] = {};
bool SoloBlinkPhase = false;

uint16_t groupsMirrorWord(int word)
{
    if (word < 0 || word >= kGroupsWords)
        return 0;
    return uint16_t((GroupsMirror[2 * word] << 8) | GroupsMirror[2 * word + 1]);
}

void setGroupsMirrorWord(int word, uint16_t value)
{
    if (word < 0 || word >= kGroupsWords)
        return;
    // 0x0102 becomes the bytes 01 02, whatever the byte order of the host.
    GroupsMirror[2 * word] = uint8_t(value >> 8);
    GroupsMirror[2 * word + 1] = uint8_t(value & 0xFF);
}

void clearGroupsMirror()
{
    std::memset(GroupsMirror, 0, sizeof GroupsMirror);
}
