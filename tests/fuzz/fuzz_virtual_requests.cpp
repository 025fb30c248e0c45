// Whatever the program writes reaches the virtual amplifier: frames with and without a right CRC,
// loader frames, short and long reports. Every answer must be a well-formed 64-byte report: a
// frame whose length and CRC fit, or a loader frame whose sum is right.

#include "device/DeviceFrame.h"
#include "device/HidTransport.h"
#include "device/VirtualAmplifier.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
void checkAnswer(const uint8_t* r)
{
    if (r[0] == 0xA5) {
        const int length = r[2] | r[3] << 8;
        if (r[1] != 0x5A || length < 3 || length > kMaxFrameLength)
            std::abort();
        const uint16_t crc = frameCrc16(r + 2, length + 2);
        if ((r[4 + length] | r[5 + length] << 8) != crc)
            std::abort();
        for (int i = 6 + length; i < kInReportSize; ++i) {
            if (r[i])
                std::abort();
        }
    } else if (!isLoaderReport(r)) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool loader = data[0] & 1;
    auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), loader);
    auto transport = unit->newTransport();
    size_t pos = 1;
    for (int report = 0; report < 64 && pos < size; ++report) {
        if (!transport->isOpen() && !transport->open(kDeviceVendorId, unit->productId()))
            return 0;
        // One control byte: how many frame bytes follow, and whether the frame is sealed with a
        // right length and CRC so that the command paths behind the check are reached.
        const uint8_t control = data[pos++];
        uint8_t out[kOutReportSize] = {};
        const size_t n = std::min(size_t(control & 0x3F) + 1, size - pos);
        std::memcpy(out + 1, data + pos, n);
        pos += n;
        uint8_t* f = out + 1;
        if (control & 0x40) {
            const int length = std::max(2, std::min(int(n) - 4, kMaxFrameLength));
            f[0] = 0xA5;
            f[1] = 0x5A;
            f[2] = uint8_t(length);
            f[3] = 0;
            f[4] = (control & 0x80) ? 0x02 : 0x01;
            const uint16_t crc = frameCrc16(f + 2, length + 2);
            f[4 + length] = uint8_t(crc);
            f[5 + length] = uint8_t(crc >> 8);
        }
        if (transport->write(out, kOutReportSize) < 0)
            std::abort();
        uint8_t answer[kInReportSize];
        int got;
        while ((got = transport->read(answer, kInReportSize)) > 0) {
            if (got != kInReportSize)
                std::abort();
            checkAnswer(answer);
        }
        if (got < 0)
            std::abort();
        // After the enter-boot-loader frame or a finished upgrade the identity changes.
        if (unit->productId() != (loader ? kLoaderProductId : kDeviceProductId))
            transport->close();
    }
    return 0;
}
