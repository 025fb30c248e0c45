#pragma once

#include <QByteArray>
#include <cstdint>

// The short frame the boot loader speaks (and that also carries the enter-boot-loader command):
// length byte n, n payload bytes (command first), then the 8-bit sum of the payload.
namespace LoaderFrame {

enum Command : uint8_t {
    EnterLoader = 0x14, // sent in normal mode: 01 14 14
    Begin = 0xFC, // host is ready to send an image
    Block = 0xFD, // one block of 56 image bytes
    End = 0xFE, // end of image, carries the image's checksum byte
    Request = 0xFF, // loader asks for a block; host's final acknowledgement
};

constexpr int maxPayload = 62; // n, so that the frame fits a 64-byte report
constexpr int reportSize = 64; // what the device sends
constexpr int outReportSize = 65; // what the host writes: report id 0 and 64 bytes
constexpr int blockDataSize = 56;
constexpr int acceptedBlock = 0xFFFF; // the loader's request once the image was accepted

uint8_t sum8(const uint8_t* data, int count);

// The frame bytes (n, command, params, sum); empty when the payload would not fit.
QByteArray build(uint8_t command, const QByteArray& params = QByteArray());

// A 65-byte output report: report id 0, the frame, zero padding.
QByteArray toOutReport(const QByteArray& frame);

// The block number of a 64-byte loader request report (03 FF hi lo sum), or -1 when it is not one.
int requestedBlock(const uint8_t* report);

// A loader request report for block n (64 bytes), as a boot loader sends it.
QByteArray requestReport(int block);

} // namespace LoaderFrame
