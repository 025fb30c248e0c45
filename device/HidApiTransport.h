#pragma once

#include "device/HidTransport.h"

#include <QString>

struct hid_device_;

// The udev rule, shipped with the program, that lets the logged-in user open the unit on Linux.
inline QString udevRuleFile()
{
    return QStringLiteral("tools/udev/70-dsp-tuner.rules");
}
// The log line for a matching device node the user may not open (error EACCES or EPERM): it names
// the rule to install. Empty for any other error, where the rule would not help.
QString hidOpenFailureText(const QString& path, uint16_t vendorId, uint16_t productId, int error);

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
