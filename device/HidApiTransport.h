#pragma once

#include "device/HidTransport.h"

struct hid_device_;

// The transport to real hardware, straight through hidapi.
class HidApiTransport : public HidTransport
{
public:
    HidApiTransport() = default;
    ~HidApiTransport() override;
    HidApiTransport(const HidApiTransport&) = delete;
    HidApiTransport& operator=(const HidApiTransport&) = delete;

    bool open(uint16_t vendorId, uint16_t productId) override;
    bool isOpen() const override { return m_device != nullptr; }
    bool setNonBlocking() override;
    int read(uint8_t* data, int size) override;
    int write(const uint8_t* data, int size) override;
    void close() override;
    bool probe(uint16_t vendorId, uint16_t productId) override;

private:
    hid_device_* m_device = nullptr;
};
