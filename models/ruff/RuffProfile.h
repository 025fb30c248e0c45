#pragma once

#include "models/common/ModelProfile.h"

// The Ruff model: 16 outputs, 12 inputs, pairs 1 to 6 of 8 bridgeable, 18 sources, 16 link and
// delay groups.
const ModelProfile& ruffProfile();
