#include "device/HidApiTransport.h"

#include <hidapi.h>

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>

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

// A unit that is there but closed to this user looks like no unit at all: the log says why, once
// for each time the unit appears, as the start-up and boot-loader checks ask again and again.
void logUnopenable(const QStringList& nodes, uint16_t vendorId, uint16_t productId)
{
#ifdef Q_OS_LINUX
    static QMutex mutex;
    static QHash<quint32, QSet<QString>> known;
    QMutexLocker lock(&mutex);
    const QStringList texts = hidUnopenableNodes(
        nodes, vendorId, productId, hidNodeAccessError, known[(quint32(vendorId) << 16) | productId]);
    for (const QString& text : texts)
        qWarning().noquote() << text;
#else
    Q_UNUSED(nodes);
    Q_UNUSED(vendorId);
    Q_UNUSED(productId);
#endif
}

// The first matching device, as hid_open picks it; its one enumeration also serves the check of
// the nodes that could not be opened.
hid_device* openFirst(uint16_t vendorId, uint16_t productId)
{
    hid_device_info* devices = hid_enumerate(vendorId, productId);
    QStringList nodes;
    QByteArray first;
    for (hid_device_info* d = devices; d; d = d->next) {
        if (!d->path || d->vendor_id != vendorId || d->product_id != productId)
            continue;
        if (first.isEmpty())
            first = d->path;
        nodes << QString::fromLocal8Bit(d->path);
    }
    hid_free_enumeration(devices);
    hid_device* device = first.isEmpty() ? nullptr : hid_open_path(first.constData());
    if (!device)
        logUnopenable(nodes, vendorId, productId);
    return device;
}
} // namespace

int hidNodeAccessError(const QString& path)
{
#ifdef Q_OS_LINUX
    const QByteArray name = QFile::encodeName(path);
    // errno is read at once: any later call may change it.
    if (access(name.constData(), R_OK | W_OK) == 0)
        return 0;
    return errno;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

QStringList hidUnopenableNodes(const QStringList& nodes, uint16_t vendorId, uint16_t productId,
    const HidNodeAccess& accessError, QSet<QString>& known)
{
    QStringList texts;
    QSet<QString> present;
    for (const QString& node : nodes) {
        if (node.isEmpty() || present.contains(node))
            continue;
        present.insert(node);
        if (known.contains(node))
            continue;
        const QString text = hidOpenFailureText(node, vendorId, productId, accessError(node));
        if (!text.isEmpty())
            texts << text;
    }
    // A node missing from this look is forgotten: its unit was unplugged.
    known = present;
    return texts;
}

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
    hid_device* device = openFirst(vendorId, productId);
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
    hid_device* device = openFirst(vendorId, productId);
    if (!device)
        return false;
    hid_close(device);
    return true;
}
