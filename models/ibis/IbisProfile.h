#pragma once

#include "models/common/ModelProfile.h"

// The Ibis window's three models: 8 outputs, 6 inputs, 12 sources; they differ only in the pairs
// that can be bridged (Ibis pairs 1 to 3, Lark 1 and 2, Stilt none).
enum class IbisMode { Ibis = 0, Lark = 1, Stilt = 2 };

const ModelProfile& ibisProfile(IbisMode mode = IbisMode::Ibis);
const ModelProfile& larkProfile();
const ModelProfile& stiltProfile();
