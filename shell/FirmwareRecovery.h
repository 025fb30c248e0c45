#pragma once

#include <QString>

class FirmwareTransferUi;

// Shared by start-up and the selection panel when an amplifier waits in its boot loader.
namespace FirmwareRecovery {

// Asks for an "*.img" file in the folder last used ("fireWarePath", default the working
// directory) and remembers the chosen file's folder. Empty when nothing was chosen.
QString askImagePath();

enum class ImageCheck { Ok, Unreadable, BadChecksum, TooLarge };
// The test every caller makes before a transfer: readable, no larger than the boot loader takes,
// and its last byte the 8-bit sum of the others. An empty file is refused as a bad checksum: it
// has no checksum byte to send. A file too large is not read at all.
ImageCheck checkImage(const QString& path);
// The refusal of an image the boot loader cannot take: the wrong-file message.
void refuseTooLarge();

// Transfers the image and returns once the transfer has ended, whatever its outcome.
void transfer(const QString& path);

// The progress popup and message boxes of the firmware transfer.
FirmwareTransferUi* popupUi();

} // namespace FirmwareRecovery
