#pragma once

#include <QString>

// The file names of the newest software and firmware the update service offered during this run; empty when
// it offered none. The model windows' update handling writes them; the About box reads them.
QString& LatestSoftwareVersion();
QString& LatestFirmwareVersion();

// Whether the update service answered a query of that kind ("sw" or "fw") during this run, with an offer or
// without one. Until it has, nobody knows whether a version is the newest: no service set, a refused
// connection and an error page all leave it false. The update client sets them; the About box reads them.
bool& SoftwareCheckAnswered();
bool& FirmwareCheckAnswered();
