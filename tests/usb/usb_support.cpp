/*
 * Builds request frames independently of the program, so tests can compare them with what a
 * virtual unit traced or answered. A frame is assembled as bytes, then either turned into trace
 * text or written straight to a unit's transport.
 */
#include "usb_tests.h"

#include <memory>

namespace {
// Most significant bit first, from zero, with polynomial 0x1021 and no final XOR.
uint16_t bitwiseCrc(const QByteArray& bytes)
{
    uint16_t crc = 0;
    for (char c : bytes) {
        crc ^= uint16_t(uint8_t(c) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}
} // namespace

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v & 0xFF));
    return b;
}

QString hexText(const QByteArray& bytes)
{
    QStringList parts;
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

QByteArray requestFrame(int direction, int command, const QByteArray& params)
{
    const int length = 2 + params.size();
    // The length counts direction, command and parameters, low byte first: 300 parameter bytes
    // give 302, sent as 2E 01.
    QByteArray covered = bytesOf({length & 0xFF, length >> 8, direction, command}) + params;
    const uint16_t crc = bitwiseCrc(covered);
    QByteArray f = bytesOf({0xA5, 0x5A}) + covered + bytesOf({crc & 0xFF, crc >> 8});
    return f;
}

QString frameText(int direction, int command, const QByteArray& params)
{
    return hexText(requestFrame(direction, command, params));
}

InstalledUnit::InstalledUnit(const QString& model, bool loader, const QString& statePath)
    : unit(std::make_shared<VirtualAmplifier>(model, loader, statePath))
{
    // Tracing starts before the program can reach the unit, so its first frames are kept too.
    unit->setKeepTrace(true);
    VirtualAmplifier::install(unit);
}

InstalledUnit::~InstalledUnit()
{
    VirtualAmplifier::install(nullptr);
}

QStringList InstalledUnit::sent() const
{
    QStringList out;
    for (const QString& line : unit->traceLines()) {
        if (line.startsWith(QLatin1String("> ")))
            out << line.mid(2);
    }
    return out;
}

QList<QByteArray> talkTo(VirtualAmplifier& unit, const QByteArray& frame)
{
    auto t = unit.newTransport();
    // A failed open returns the same empty list as a silent unit.
    if (!t->open(0x048E, unit.productId()))
        return {};
    QByteArray report(65, '\0');
    // Byte 0 stays zero; an 8-byte frame fills bytes 1 to 8, and anything past 64 is cut.
    report.replace(1, qMin(64, frame.size()), frame.left(64));
    t->write(reinterpret_cast<const uint8_t*>(report.constData()), report.size());
    QList<QByteArray> replies;
    uint8_t buf[64];
    while (t->read(buf, 64) > 0)
        replies << QByteArray(reinterpret_cast<const char*>(buf), 64);
    return replies;
}
