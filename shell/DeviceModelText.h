#pragma once

#include <QString>

// The 8-character model text of the last detection reply; empty when the model was chosen by
// hand. Written by the model-selection panel only; GUI thread.
QString& DeviceModelText();
