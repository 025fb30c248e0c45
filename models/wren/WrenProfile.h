#pragma once

#include "models/common/ModelProfile.h"

// The Wren model: 6 outputs, 4 inputs, pairs 1 and 2 of 3 bridgeable, 8 sources, delays up to 600 samples.
const ModelProfile& wrenProfile();
