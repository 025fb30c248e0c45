#include "device/HidApiTransport.h"

#include <hidapi.h>

#include <QDebug>

namespace {
bool initLibrary()
{
    // hid_init may be called again and again; it does its work once.
    if (hid_init() != 0) {
        qDebug() << "HidApiTransport::initLibrary failed";
        return false;
    }
    return true;
}
} // namespace

HidApiTransport::~HidApiTransport()
{
    close();
}

bool HidApiTransport::open(uint16_t vendorId, uint16_t productId)
{
    if (!initLibrary())
        return false;
    hid_device* device = hid_open(vendorId, productId, nullptr);
    if (!device)
        return false;
    close();
    m_device = device;
    return true;
}

bool HidApiTransport::setNonBlocking()
{
    return m_device && hid_set_nonblocking(m_device, 1) == 0;
}

int HidApiTransport::read(uint8_t* data, int size)
{
    if (!m_device || size <= 0)
        return -1;
    return hid_read(m_device, data, size_t(size));
}

int HidApiTransport::write(const uint8_t* data, int size)
{
    if (!m_device || size <= 0)
        return -1;
    return hid_write(m_device, data, size_t(size));
}

void HidApiTransport::close()
{
    if (m_device) {
        hid_close(m_device);
        m_device = nullptr;
    }
}

bool HidApiTransport::probe(uint16_t vendorId, uint16_t productId)
{
    if (!initLibrary())
        return false;
    hid_device* device = hid_open(vendorId, productId, nullptr);
    if (!device)
        return false;
    hid_close(device);
    return true;
}
