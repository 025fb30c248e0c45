/*
 * Loads a firmware image, checks it and cuts it into the frames that the boot loader requests by
 * block number. All bytes but the last are block data; the last is the checksum and travels in the
 * end frame. Callers should test check() before serving frames, since frameFor() does not look at
 * its result.
 */
#include "device/FirmwareImage.h"

#include "device/LoaderFrame.h"

#include <QFile>

FirmwareImage::FirmwareImage(const QByteArray& bytes)
    : m_bytes(bytes)
    , m_readable(true)
    , m_tooLarge(!fitsBootLoader(bytes.size()))
{ }

FirmwareImage FirmwareImage::load(const QString& path)
{
    FirmwareImage image;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return image;
    if (!fitsBootLoader(file.size())) {
        // Marked readable so that check(), which tests readability first, reports TooLarge and not
        // Unreadable.
        image.m_readable = true;
        image.m_tooLarge = true;
        return image;
    }
    image.m_bytes = file.readAll();
    // An error partway through leaves partial bytes in the image, but check() then stops at
    // Unreadable.
    image.m_readable = file.error() == QFileDevice::NoError;
    return image;
}

bool FirmwareImage::checksumMatches(const QByteArray& bytes)
{
    // Without this return the index below would be -1; check() reports Empty before it gets here.
    if (bytes.isEmpty())
        return true;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    return LoaderFrame::sum8(data, bytes.size() - 1) == data[bytes.size() - 1];
}

FirmwareImage::Check FirmwareImage::check() const
{
    if (!m_readable)
        return Check::Unreadable;
    if (m_tooLarge)
        return Check::TooLarge;
    if (m_bytes.isEmpty())
        return Check::Empty;
    return checksumMatches(m_bytes) ? Check::Ok : Check::BadChecksum;
}

int FirmwareImage::blockCount() const
{
    const int data = qMax(0, size() - 1);
    // Rounds up: 113 bytes hold 112 of data and give 2 blocks, 114 bytes give 3.
    return (data + LoaderFrame::blockDataSize - 1) / LoaderFrame::blockDataSize;
}

bool FirmwareImage::isEndBlock(int block) const
{
    // True for later blocks as well, so a request past the end also gets the end frame. With 113
    // bytes, block 2 is the first: 112 >= 112.
    return static_cast<qint64>(block) * LoaderFrame::blockDataSize >= size() - 1;
}

QByteArray FirmwareImage::blockFrame(int block) const
{
    QByteArray params;
    params.append(static_cast<char>((block >> 8) & 0xFF));
    params.append(static_cast<char>(block & 0xFF));
    const qint64 start = static_cast<qint64>(block) * LoaderFrame::blockDataSize;
    // Stops before the checksum byte. In a 100-byte image block 1 runs from 56 to 99, so 43 bytes
    // are copied and 13 stay zero.
    const qint64 end = qMin<qint64>(start + LoaderFrame::blockDataSize, size() - 1);
    QByteArray data(LoaderFrame::blockDataSize, '\0');
    if (block >= 0 && end > start)
        data.replace(
            0, static_cast<int>(end - start), m_bytes.mid(static_cast<int>(start), static_cast<int>(end - start)));
    params.append(data);
    return LoaderFrame::build(LoaderFrame::Block, params);
}

QByteArray FirmwareImage::endFrame() const
{
    if (m_bytes.isEmpty())
        return QByteArray();
    return LoaderFrame::build(LoaderFrame::End, QByteArray(1, m_bytes.at(m_bytes.size() - 1)));
}

QByteArray FirmwareImage::frameFor(int block) const
{
    return isEndBlock(block) ? endFrame() : blockFrame(block);
}

int FirmwareImage::progressFor(int block) const
{
    if (size() <= 0)
        return 0;
    const double perBlock = static_cast<double>(size()) / LoaderFrame::blockDataSize;
    // The end frame of an image whose last block is short would come out above 100.
    return qBound(0, static_cast<int>(block * 100.0 / perBlock), 100);
}
