#include "device/HidApiTransport.h"

#include <hidapi.h>

#include <QDebug>
#include <QMutex>
#include <QSet>

#include <cerrno>
#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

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

// A unit that is there but closed to this user looks like no unit at all: the log says why. Each
// node is named once, as the start-up and boot-loader checks ask again and again.
void logUnopenable(uint16_t vendorId, uint16_t productId)
{
#ifdef Q_OS_LINUX
    static QMutex mutex;
    static QSet<QString> named;
    hid_device_info* devices = hid_enumerate(vendorId, productId);
    for (hid_device_info* d = devices; d; d = d->next) {
        if (!d->path || access(d->path, R_OK | W_OK) == 0)
            continue;
        const QString path = QString::fromLocal8Bit(d->path);
        const QString text = hidOpenFailureText(path, vendorId, productId, errno);
        if (text.isEmpty())
            continue;
        QMutexLocker lock(&mutex);
        if (!named.contains(path)) {
            named.insert(path);
            qWarning().noquote() << text;
        }
    }
    hid_free_enumeration(devices);
#else
    Q_UNUSED(vendorId);
    Q_UNUSED(productId);
#endif
}
} // namespace

QString hidOpenFailureText(const QString& path, uint16_t vendorId, uint16_t productId, int error)
{
    if (error != EACCES && error != EPERM)
        return {};
    return QStringLiteral("HidApiTransport: no permission to open %1 (%2:%3); install the udev rule %4 "
                          "(see README.md) and plug the unit in again")
        .arg(path, QStringLiteral("%1").arg(vendorId, 4, 16, QLatin1Char('0')),
            QStringLiteral("%1").arg(productId, 4, 16, QLatin1Char('0')), udevRuleFile());
}

HidApiTransport::~HidApiTransport()
{
    close();
}

bool HidApiTransport::open(uint16_t vendorId, uint16_t productId)
{
    if (!initLibrary())
        return false;
    hid_device* device = hid_open(vendorId, productId, nullptr);
    if (!device) {
        logUnopenable(vendorId, productId);
        return false;
    }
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
    if (!device) {
        logUnopenable(vendorId, productId);
        return false;
    }
    hid_close(device);
    return true;
}
