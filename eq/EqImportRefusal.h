#pragma once

// The import of an EQ file the user picked, with a word for him. It shows a message box, so it
// stands apart from the reader (EqImportFile.h), which the fuzz target builds without widgets.

#include "device/EqBandCodes.h"

#include <QString>

namespace EqImportRefusal {
// EqImportFile::read() with a word for the user: a file that cannot be opened or is no JSON object
// is refused with a message; one that sets no band is left unused. Only a file that sets a band
// returns true.
bool importBands(const QString& fileName, EqBandParam* table, int count);
} // namespace EqImportRefusal
