#pragma once

#include <QString>
#include <cstdint>

#include "device/ModelFlags.h"

// The model text of a detection reply: bytes 7 to 14 of the report, one Latin-1 character each.
QString modelTextFromReply(const uint8_t* report);

// The model bit a detection reply's text names, 0 when it carries no known tag. Tags are the
// model words padded with blanks to six characters, searched anywhere, case-sensitively, in a
// fixed order (the first found decides).
uint32_t modelBitForText(const QString& text);

// The bit a model button stands for when chosen by hand (a Smew is taken to be the second
// revision), and the bits it clears when unchecked.
uint32_t modelBitForButton(const QString& buttonText);
uint32_t modelBitsClearedByButton(const QString& buttonText);
// Whether a button shows as checked for a detected model word.
bool buttonMatchesModel(const QString& buttonText, uint32_t model);
