#pragma once

// "The device" as the USB workers see it: one HID device found by vendor and product id.
// The real one goes through hidapi; DSPTUNER_VIRTUAL puts the in-process virtual amplifier
// behind the same interface. Each worker owns one transport and uses it on its own thread only.

#include <cstdint>
#include <memory>

constexpr uint16_t kDeviceVendorId = 0x048E;
constexpr uint16_t kDeviceProductId = 0x5752; // normal operation
constexpr uint16_t kLoaderProductId = 0x584F; // the boot loader waits for an image
constexpr int kInReportSize = 64; // what a read returns: the frame, no report id
constexpr int kOutReportSize = 65; // what a write takes: report id 0 and 64 bytes

class HidTransport
{
public:
    virtual ~HidTransport() = default;

    // Opens the first device with these ids (no serial number); closes a device opened before
    // only once the new one is open. False when none answers; nothing changes then.
    virtual bool open(uint16_t vendorId, uint16_t productId) = 0;
    virtual bool isOpen() const = 0;
    // Reads then return at once when no report waits.
    virtual bool setNonBlocking() = 0;
    // One input report into data (at most size bytes): the byte count, 0 when none waits, -1 on error.
    virtual int read(uint8_t* data, int size) = 0;
    // One output report (report id first): the byte count written, -1 on error.
    virtual int write(const uint8_t* data, int size) = 0;
    virtual void close() = 0;
    // Whether a device with these ids can be opened now; keeps no handle.
    virtual bool probe(uint16_t vendorId, uint16_t productId) = 0;

    // The transport the program uses: the virtual amplifier when one is installed or named by
    // DSPTUNER_VIRTUAL, otherwise real hardware through hidapi.
    static std::unique_ptr<HidTransport> create();
};
