#include "presets/LiveDeviceTexts.h"

#include "device/DeviceTables.h"

QString liveFirmwareVersionText()
{
    const PresetDeviceInfo& info = LivePresetImage.info;
    return QString::fromUtf8(readNameField(info.deviceVersion, sizeof(info.deviceVersion)));
}

QString liveSerialNumberText()
{
    const PresetDeviceInfo& info = LivePresetImage.info;
    return QString::fromUtf8(readNameField(info.deviceNo, sizeof(info.deviceNo)));
}
