#pragma once

#include "models/common/ModelProfile.h"

// The Smew model, second hardware revision: 14 outputs, 14 inputs, pairs 1 to 5 of 7 bridgeable,
// 22 sources with a coaxial pair.
const ModelProfile& smewv2Profile();
