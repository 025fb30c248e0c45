#pragma once

#include "models/common/ModelProfile.h"

// The Osprey model: 12 outputs, 8 inputs, no pair bridgeable, 22 sources in six groups.
const ModelProfile& ospreyProfile();
