#pragma once

#include "models/common/ModelProfile.h"

// The Kite model: 10 outputs, 8 inputs, pairs 1 to 4 of 5 bridgeable, 14 sources.
const ModelProfile& kiteProfile();
