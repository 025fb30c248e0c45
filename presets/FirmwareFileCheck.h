#pragma once

#include <QByteArray>
#include <QString>

// Whether a firmware image chosen from disk may go to the connected amplifier: its path must name a firmware
// family of the window's model that the device's model text carries, it must be no larger than the boot
// loader takes, and its last byte must be the 8-bit sum of all bytes before it.
namespace FirmwareFileCheck {

enum class Result {
    Accepted,
    WrongModel, // no model bit set
    WrongFile, // no accepted pair of the model holds, or larger than the boot loader takes
    CannotOpen,
    WrongChecksum,
};

// The model and path test alone (Accepted, WrongModel or WrongFile).
Result checkPath(unsigned modelFlags, const QString& path, const QString& deviceModelText);
// The checksum of an image held in memory; an empty image has none and fails.
bool checksumOk(const QByteArray& image);
// The checksum of an image file, read in pieces.
Result checkFileChecksum(const QString& path);
// Every test, the path first (the file is read only when the path is accepted and its size fits).
Result check(unsigned modelFlags, const QString& path, const QString& deviceModelText);

} // namespace FirmwareFileCheck
