#pragma once

#include <QString>

// Identity texts of the connected device, as the live tuning's record holds them (UTF-8 up to the zero byte).
QString liveFirmwareVersionText();
QString liveSerialNumberText();
// A settings key of group for this unit: the window class and the serial number in hex, so
// that another unit, or the same serial under another model, keeps its own.
QString liveUnitSettingsKey(const QString& group, const QString& windowClass);
