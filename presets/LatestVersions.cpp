/*
 * Each function hands out a reference to its own static variable, so writers and readers share one
 * value throughout the run.
 */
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

bool& SoftwareCheckAnswered()
{
    static bool answered = false;
    return answered;
}

bool& FirmwareCheckAnswered()
{
    static bool answered = false;
    return answered;
}
