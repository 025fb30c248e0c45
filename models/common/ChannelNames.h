#pragma once

#include <QByteArray>
#include <QString>

// The device keeps 10 bytes of an output channel's name.
constexpr int kOutputNameBytes = 10;

// Output channel ch's name in LivePresetImage, decoded only within its field; empty for a channel
// outside the record.
QString outputChannelName(int ch);

// A typed name as the device can hold it: UTF-8, cut at a character boundary to kOutputNameBytes.
QByteArray fitOutputName(const QByteArray& utf8);
