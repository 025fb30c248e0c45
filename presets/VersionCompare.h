#pragma once

#include <QString>

// Versions are compared by their numbers, so that V4.2.10 comes after V4.2.9.
namespace VersionCompare {

// -1, 0 or 1 as the numbers of a come before, equal or after those of b; missing numbers count as 0.
int compare(const QString& a, const QString& b);
// The version after the first "_V" or "-V" of a device's firmware text ("DSP-V4.2.5" gives "V4.2.5"); without
// either marker, the text itself.
QString firmwareVersionPart(const QString& deviceVersion);
// Whether the device firmware text names a version older than version.
bool firmwareOlderThan(const QString& deviceVersion, const QString& version);

} // namespace VersionCompare
