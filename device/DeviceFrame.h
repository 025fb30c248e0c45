#pragma once

// One 64-byte report of the framed device protocol:
//   A5 5A, length (2, LE), direction, command, parameters, CRC (2, LE), zero padding.
// The length counts direction, command and parameters; the CRC covers the length field and them.

#include <QByteArray>
#include <QString>
#include <cstdint>

constexpr int kFrameSize = 64;
constexpr int kHidReportSize = 65; // report id 0 in front of the frame
constexpr int kMaxFrameLength = 58; // the CRC must end within the 64 bytes
constexpr int kMaxFrameParams = kMaxFrameLength - 2;
constexpr uint8_t kFrameSync1 = 0xA5;
constexpr uint8_t kFrameSync2 = 0x5A;

enum FrameDirection : uint8_t {
    FrameRead = 0x01,
    FrameWrite = 0x02,
    FrameReadReply = 0x81,
    FrameWriteAck = 0x82,
};

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR), table driven.
uint16_t frameCrc16(const uint8_t* data, int count);

class DeviceFrame
{
public:
    DeviceFrame(uint8_t direction, uint8_t command);

    // Parameters in table order; 16-bit values little-endian. Bytes that would not fit are
    // refused and mark the frame invalid.
    DeviceFrame& u8(int value);
    DeviceFrame& u16(int value);
    DeviceFrame& bytes(const void* data, int n);
    DeviceFrame& zeros(int n);

    bool isValid() const { return m_valid; }
    int length() const { return m_length; }
    const uint8_t* data() const { return m_bytes; }
    QByteArray toByteArray() const;

    // The 65-byte HID output report: report id 0, then the 64 frame bytes.
    void toHidReport(uint8_t report[kHidReportSize]) const;
    QByteArray hidReport() const;
    // A heap copy of the 64 bytes (new[]); whoever receives it frees it with delete[].
    uint8_t* newBuffer() const;

private:
    void seal();

    uint8_t m_bytes[kFrameSize];
    int m_length = 2;
    bool m_valid = true;
};

// Receiving side. A report is 64 bytes read from the device (no report id).
// The worker hands a report up when it is a frame (byte 0 is 0xA5 or more) or a loader frame
// whose sum is right; everything else is dropped.
bool isFrameReport(const uint8_t* report);
// A loader frame: n = byte 0 (1 to 62, so that the sum byte lies inside the report), n payload
// bytes, then their 8-bit sum.
bool isLoaderReport(const uint8_t* report);
bool shouldHandUpReport(const uint8_t* report);
// What the reply dispatcher acts on: a report that begins A5 5A.
bool isDeviceFrame(const uint8_t* report);

// "<tag> recv: " and the first 32 bytes in upper-case hex, byte 6 (the command) in brackets;
// the password bytes of a preset lock reply are written as "**".
QString hexDumpText(const QString& tag, const uint8_t* report);
void hexDumpFrame(const QString& tag, const uint8_t* report);
