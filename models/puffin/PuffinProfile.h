#pragma once

#include "models/common/ModelProfile.h"

// The Puffin model: 8 outputs in four pairs, pairs 1 and 2 bridgeable, 6 inputs, 8 sources
// (six high/low-level inputs and Bluetooth), delays up to 500 samples.
const ModelProfile& puffinProfile();
