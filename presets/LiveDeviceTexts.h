#pragma once

#include <QString>

// Identity texts of the connected device, as the live tuning's record holds them (UTF-8 up to the zero byte).
QString liveFirmwareVersionText();
QString liveSerialNumberText();
