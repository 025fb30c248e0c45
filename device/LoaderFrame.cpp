/*
 * Packs loader commands into checksummed frames, pads them to report size, and builds or
 * recognises the loader's block requests; build serves both directions, with toOutReport wrapping
 * its result for the host to write.
 */
#include "device/LoaderFrame.h"

#include "device/DeviceFrame.h"

namespace LoaderFrame {

uint8_t sum8(const uint8_t* data, int count)
{
    uint8_t s = 0;
    for (int i = 0; i < count; ++i)
        s = static_cast<uint8_t>(s + data[i]);
    return s;
}

QByteArray build(uint8_t command, const QByteArray& params)
{
    const int n = 1 + params.size();
    if (n > maxPayload)
        return QByteArray();
    QByteArray frame;
    frame.reserve(n + 2);
    frame.append(static_cast<char>(n));
    frame.append(static_cast<char>(command));
    frame.append(params);
    // The sum skips the length byte and covers the n payload bytes behind it.
    frame.append(static_cast<char>(sum8(reinterpret_cast<const uint8_t*>(frame.constData()) + 1, n)));
    return frame;
}

QByteArray toOutReport(const QByteArray& frame)
{
    QByteArray report(outReportSize, '\0');
    report.replace(1, qMin(frame.size(), outReportSize - 1), frame.left(outReportSize - 1));
    return report;
}

int requestedBlock(const uint8_t* data)
{
    if (!isLoaderReport(data) || data[0] != 3 || data[1] != Request)
        return -1;
    return data[2] << 8 | data[3];
}

// Block 5 gives 03 FF 00 05 04: FF + 00 + 05 is 0x104, of which the low byte stays.
QByteArray requestReport(int block)
{
    QByteArray params;
    params.append(static_cast<char>((block >> 8) & 0xFF));
    params.append(static_cast<char>(block & 0xFF));
    QByteArray report = build(Request, params);
    report.append(QByteArray(reportSize - report.size(), '\0'));
    return report;
}

} // namespace LoaderFrame
