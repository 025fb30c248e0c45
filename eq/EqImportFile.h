#pragma once

// The EQ import file: JSON text holding {"eq": [{"number", "type", "freq", "gain", "q"}, ...]}.
// The program only reads it.

#include "device/EqBandCodes.h"

#include <QString>

// Band kind by its name "PK", "LS", "HS", "NF", "AP1", "AP2" (case-sensitive); 0 (peaking) otherwise.
int filterTypeFromName(const QString& name);

// Limits a band row accepts (kBandFreqMin and the others of EqBandCodes.h); values from outside
// are brought within them.
double bandQLimit(int kind);

namespace EqImportFile {
// Reads fileName into table, which holds the reader's defaults for bands 1 to count on entry.
// Elements numbered 1 to 31 are accepted, those above count have no effect; a later element with
// the same number wins. Values are clamped to the band limits and a missing value keeps the band's
// default. Returns false, with table unchanged, when the file cannot be opened or is not a JSON object.
// bandsSet, when given, counts the elements that set a band of the table.
bool read(const QString& fileName, EqBandParam* table, int count, int* bandsSet = nullptr);
} // namespace EqImportFile
