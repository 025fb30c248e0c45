/*
 * Takes the identity fields from LivePresetImage at each call, so the results follow whatever
 * record is held there at that moment.
 */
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

QString liveUnitSettingsKey(const QString& group, const QString& windowClass)
{
    const PresetDeviceInfo& info = LivePresetImage.info;
    // Hex keeps a slash or an odd byte in the serial from splitting the key: "A1" ends up as
    // group/windowClass-4131.
    const QByteArray serial = readNameField(info.deviceNo, int(sizeof info.deviceNo)).toHex();
    return group + QLatin1Char('/') + windowClass + QLatin1Char('-') + QString::fromLatin1(serial);
}
