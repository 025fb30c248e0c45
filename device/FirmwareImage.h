#pragma once

#include "device/LoaderFrame.h"

#include <QByteArray>
#include <QString>

// A firmware image ("*.img"): S bytes, the last one the 8-bit sum of all before it. Bytes 0 to
// S-2 travel in blocks of 56, the checksum byte in the end frame.
class FirmwareImage
{
public:
    enum class Check { Ok, Unreadable, Empty, BadChecksum, TooLarge };

    // The largest image the boot loader can take: its block numbers are 16 bits and a request
    // for 0xFFFF means the image was accepted, so the data fills blocks 0 to 0xFFFD at most and
    // the end frame answers the request for block 0xFFFE.
    static constexpr qint64 kLargestImage = qint64(LoaderFrame::acceptedBlock - 1) * LoaderFrame::blockDataSize + 1;
    // Whether a file of that many bytes is small enough, asked before the file is read.
    static bool fitsBootLoader(qint64 bytes) { return bytes <= kLargestImage; }

    FirmwareImage() = default;
    explicit FirmwareImage(const QByteArray& bytes);

    // Reads the whole file, unless it is larger than the boot loader takes; check() then tells
    // whether it can be transferred.
    static FirmwareImage load(const QString& path);

    Check check() const;
    bool isTransferable() const { return check() == Check::Ok; }
    // The plain checksum test callers show their message for: an unreadable file fails it, an
    // empty one does not (its missing last byte reads as 0).
    static bool checksumMatches(const QByteArray& bytes);

    int size() const { return static_cast<int>(m_bytes.size()); }
    const QByteArray& bytes() const { return m_bytes; }
    // Number of data blocks, ceil((S - 1) / 56); the request for this block gets the end frame.
    int blockCount() const;
    bool isEndBlock(int block) const;
    // The frame for one block: 3B FD hi lo, 56 data bytes (zero beyond the data), sum.
    QByteArray blockFrame(int block) const;
    // 02 FE c sum, c being the checksum byte.
    QByteArray endFrame() const;
    // The frame that answers a request for this block (a block or the end frame).
    QByteArray frameFor(int block) const;
    // Percent shown after serving this block: trunc(n * 100 / (S / 56)), at most 100.
    int progressFor(int block) const;

private:
    QByteArray m_bytes;
    bool m_readable = false;
    bool m_tooLarge = false;
};
