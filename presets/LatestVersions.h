#pragma once

#include <QString>

// The file names of the newest software and firmware the update service offered during this run; empty when
// it offered none. The model windows' update handling writes them; the About box reads them.
QString& LatestSoftwareVersion();
QString& LatestFirmwareVersion();
