#pragma once

#include <QByteArray>
#include <QString>

// A firmware image ("*.img"): S bytes, the last one the 8-bit sum of all before it. Bytes 0 to
// S-2 travel in blocks of 56, the checksum byte in the end frame.
class FirmwareImage
{
public:
    enum class Check { Ok, Unreadable, Empty, BadChecksum };

    FirmwareImage() = default;
    explicit FirmwareImage(const QByteArray& bytes);

    // Reads the whole file; check() then tells whether it can be transferred.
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
};
