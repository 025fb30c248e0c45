#pragma once

#include "models/common/ModelProfile.h"

// The Dove model: 12 outputs, 8 inputs, pairs 1 to 4 of 6 bridgeable, 14 sources.
const ModelProfile& doveProfile();

// The twelve delay-group colours of the Dove and Osprey strips: the ten shared ones and two more.
QVector<QColor> twelveDelayGroupColors();
