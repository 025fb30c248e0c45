#pragma once

#include "models/common/ModelProfile.h"

// The Egret model: 10 outputs, 6 inputs, pairs 1 to 3 of 5 bridgeable, 12 sources.
const ModelProfile& egretProfile();
