/*
 * Builds outgoing 64-byte frames and sorts incoming reports. The constructor and each accepted
 * append end in seal(), which rewrites length, CRC and padding, so a frame is complete after any
 * call and can be copied out at once. The receiving helpers work on raw report bytes:
 * shouldHandUpReport() passes frames and loader frames, while isDeviceFrame() is the stricter test
 * of both sync bytes.
 */
#include "device/DeviceFrame.h"
#include "device/PresetImage.h"

#include <QDebug>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

// Entry i is the CRC of the single byte i, worked out bit by bit: for i = 1, seven shifts take
// 0x0100 to 0x8000 and the eighth gives 0x1021.
constexpr std::array<uint16_t, 256> makeCrcTable()
{
    std::array<uint16_t, 256> t {};
    for (int i = 0; i < 256; ++i) {
        uint16_t c = uint16_t(i << 8);
        for (int b = 0; b < 8; ++b)
            c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
        t[size_t(i)] = c;
    }
    return t;
}

constexpr std::array<uint16_t, 256> kCrcTable = makeCrcTable();

} // namespace

uint16_t frameCrc16(const uint8_t* data, int count)
{
    // The top byte of the running CRC, mixed with the next data byte, picks the table entry that
    // replaces eight single-bit steps.
    uint16_t crc = 0;
    for (int i = 0; i < count; ++i)
        crc = uint16_t((crc << 8) ^ kCrcTable[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}

DeviceFrame::DeviceFrame(uint8_t direction, uint8_t command)
{
    std::memset(m_bytes, 0, sizeof m_bytes);
    m_bytes[0] = kFrameSync1;
    m_bytes[1] = kFrameSync2;
    m_bytes[4] = direction;
    m_bytes[5] = command;
    // m_length is already 2 here, for direction and command, so a frame without parameters is
    // complete.
    seal();
}

DeviceFrame& DeviceFrame::bytes(const void* data, int n)
{
    if (n <= 0)
        return *this;
    // The whole block is refused, not just its tail. A smaller append may still succeed
    // afterwards, but m_valid stays false, so one isValid() test after a chain of calls is enough.
    if (m_length + n > kMaxFrameLength) {
        m_valid = false;
        return *this;
    }
    // The old CRC sits where the parameters go; it is rewritten by seal().
    if (data)
        std::memcpy(m_bytes + 4 + m_length, data, size_t(n));
    else
        std::memset(m_bytes + 4 + m_length, 0, size_t(n));
    m_length += n;
    seal();
    return *this;
}

DeviceFrame& DeviceFrame::u8(int value)
{
    const uint8_t b = uint8_t(value);
    return bytes(&b, 1);
}

DeviceFrame& DeviceFrame::u16(int value)
{
    // Only the low 16 bits are kept: 0x1234 goes out as 34 12.
    const uint8_t b[2] = {uint8_t(value), uint8_t(value >> 8)};
    return bytes(b, 2);
}

DeviceFrame& DeviceFrame::zeros(int n)
{
    return bytes(nullptr, n);
}

void DeviceFrame::seal()
{
    m_bytes[2] = uint8_t(m_length);
    m_bytes[3] = uint8_t(m_length >> 8);
    const uint16_t crc = frameCrc16(m_bytes + 2, m_length + 2);
    m_bytes[4 + m_length] = uint8_t(crc);
    m_bytes[5 + m_length] = uint8_t(crc >> 8);
    // At the largest length, 58, the CRC fills bytes 62 and 63 and this count is 0; a longer frame
    // would make it negative.
    std::memset(m_bytes + 6 + m_length, 0, size_t(kFrameSize - 6 - m_length));
}

QByteArray DeviceFrame::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes), kFrameSize);
}

void DeviceFrame::toHidReport(uint8_t report[kHidReportSize]) const
{
    report[0] = 0;
    std::memcpy(report + 1, m_bytes, kFrameSize);
}

QByteArray DeviceFrame::hidReport() const
{
    QByteArray r(kHidReportSize, '\0');
    toHidReport(reinterpret_cast<uint8_t*>(r.data()));
    return r;
}

uint8_t* DeviceFrame::newBuffer() const
{
    auto* buf = new uint8_t[kFrameSize];
    std::memcpy(buf, m_bytes, kFrameSize);
    return buf;
}

bool isFrameReport(const uint8_t* report)
{
    return report && report[0] >= kFrameSync1;
}

bool isLoaderReport(const uint8_t* report)
{
    if (!report)
        return false;
    const int n = report[0];
    // Below 0xA5 a report is a loader frame; its sum byte at n + 1 must lie inside the report.
    if (n < 1 || n > kFrameSize - 2)
        return false;
    // The count in byte 0 stays out of the sum: 02 FE 10 needs 0x0E in byte 3, as 0xFE + 0x10 =
    // 0x10E.
    unsigned sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += report[i];
    return uint8_t(sum) == report[n + 1];
}

bool shouldHandUpReport(const uint8_t* report)
{
    return isFrameReport(report) || isLoaderReport(report);
}

bool isDeviceFrame(const uint8_t* report)
{
    return report && report[0] == kFrameSync1 && report[1] == kFrameSync2;
}

// The report must be non-null and hold at least 32 bytes; hexDumpFrame() tests for null before
// calling.
QString hexDumpText(const QString& tag, const uint8_t* report)
{
    // Passwords never go into a log line: preset lock replies carry one from byte 10 on, and piece 2
    // of a preset header (in 0, out 0) holds the preset's password at header bytes 105..112.
    int secretFrom = 0;
    int secretTo = 0;
    if (report[6] == 0xC8) {
        secretFrom = 10;
        secretTo = 18;
    } else if (report[6] == 0x80 && report[8] == 0 && report[9] == 0 && report[10] == 2) {
        constexpr int kPieceData = 11;
        // Two whole pieces come before piece 2, so taking their bytes off turns the header offset
        // into a position within this report.
        secretFrom = kPieceData + int(offsetof(PresetHeader, password)) - 2 * kPieceBytes;
        secretTo = secretFrom + int(sizeof(PresetHeader::password));
    }
    QString line = tag + QStringLiteral(" recv: ");
    for (int i = 0; i < 32; ++i) {
        QString hex = QStringLiteral("%1").arg(report[i], 2, 16, QLatin1Char('0')).toUpper();
        if (i >= secretFrom && i < secretTo)
            hex = QStringLiteral("**");
        line += (i == 6) ? QStringLiteral("[%1] ").arg(hex) : hex + QLatin1Char(' ');
    }
    return line;
}

void hexDumpFrame(const QString& tag, const uint8_t* report)
{
    if (!report)
        return;
    qDebug().noquote() << hexDumpText(tag, report);
}
