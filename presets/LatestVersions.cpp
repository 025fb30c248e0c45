#include "presets/LatestVersions.h"

QString& LatestSoftwareVersion()
{
    static QString name;
    return name;
}

QString& LatestFirmwareVersion()
{
    static QString name;
    return name;
}
