#pragma once

#include "device/VirtualAmplifier.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/UsbThreadProbe.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A request frame in trace form, built here byte by byte with a bitwise CRC (not the program's
// table), e.g. frameText(0x01, 0x66, {}) == "A5 5A 02 00 01 66 39 D2".
QString frameText(int direction, int command, const QByteArray& params);
QByteArray bytesOf(std::initializer_list<int> values);
// Trace form of arbitrary bytes.
QString hexText(const QByteArray& bytes);

// A virtual unit installed for the program, its trace kept in memory; uninstalled on destruction.
struct InstalledUnit
{
    explicit InstalledUnit(const QString& model, bool loader = false, const QString& statePath = QString());
    ~InstalledUnit();
    std::shared_ptr<VirtualAmplifier> unit;
    // The lines the program sent ("> ..."), in order.
    QStringList sent() const;
};

// Writes one request straight to the unit (no worker) and returns its 64-byte answers.
QList<QByteArray> talkTo(VirtualAmplifier& unit, const QByteArray& frame64);
QByteArray requestFrame(int direction, int command, const QByteArray& params);
