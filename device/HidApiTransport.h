#pragma once

#include "device/HidTransport.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct hid_device_;

// The udev rule, shipped with the program, that lets the logged-in user open the unit on Linux.
inline QString udevRuleFile()
{
    return QStringLiteral("tools/udev/70-dsp-tuner.rules");
}
// The log line for a matching device node the user may not open (error EACCES or EPERM): it names
// the rule to install. Empty for any other error, where the rule would not help.
QString hidOpenFailureText(const QString& path, uint16_t vendorId, uint16_t productId, int error);

// Whether this user may read and write a device node: 0 when so, otherwise the error of the check.
using HidNodeAccess = std::function<int(const QString& path)>;
// The check on this system (Linux; 0 elsewhere, where no rule would help).
int hidNodeAccessError(const QString& path);
// The log lines for the nodes closed to this user among the matching nodes of one enumeration, taken
// after a failed open. known holds the nodes of the last look: a node is checked when it appears and
// once while it stays (a failing open is retried on every poll, and a node may be listed once per
// collection), and a unit unplugged and plugged in again is checked anew.
QStringList hidUnopenableNodes(const QStringList& nodes, uint16_t vendorId, uint16_t productId,
    const HidNodeAccess& accessError, QSet<QString>& known);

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
