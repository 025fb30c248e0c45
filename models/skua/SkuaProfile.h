#pragma once

#include "models/common/ModelProfile.h"

// The Skua model: 9 outputs in five pairs (the fifth holds CH9 alone), pairs 1 and 2 bridgeable,
// 4 inputs, 10 sources.
const ModelProfile& skuaProfile();
