#pragma once

#include "models/common/ModelProfile.h"

// The Smew model, first hardware revision: 14 outputs, 10 inputs, pairs 1 to 5 of 7 bridgeable,
// 16 sources.
const ModelProfile& smewProfile();

// What both Smew revisions share, with the high/low-level, AUX, optical and Bluetooth sources of
// the given number of inputs; each revision's profile starts from it.
ModelProfile smewCommonProfile(int inputs);

// The 14 delay-group colours of the Smew unit buttons.
QVector<QColor> smewDelayGroupColors();
