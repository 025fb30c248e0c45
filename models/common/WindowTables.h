#pragma once

// Process-wide state of the model windows, GUI thread only.

#include <cstdint>

constexpr int kGroupsWords = 17; // the sub-woofer mask, then the masks of delay groups 0 to 15
constexpr int kGroupsBytes = 2 * kGroupsWords;

// 17 big-endian 16-bit words: the sub-woofer mask, then delay groups 0 to 15.
extern uint8_t GroupsMirror[kGroupsBytes];
// Flipped on every tick of a window's solo timer.
extern bool SoloBlinkPhase;

uint16_t groupsMirrorWord(int word);
void setGroupsMirrorWord(int word, uint16_t value);
void clearGroupsMirror();
