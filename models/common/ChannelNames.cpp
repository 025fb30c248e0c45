/*
 * Reads output channel names from the live preset record and shortens typed names to what the
 * device can store, without splitting a UTF-8 character.
 */
#include "models/common/ChannelNames.h"

#include "device/DeviceTables.h"

QString outputChannelName(int ch)
{
    if (ch < 0 || ch >= kMaxOutputs)
        return QString();
    const char* field = LivePresetImage.out[ch].name;
    const QByteArray text = readNameField(field, int(sizeof LivePresetImage.out[0].name));
    return QString::fromUtf8(text);
}

QByteArray fitOutputName(const QByteArray& utf8)
{
    return utf8.left(utf8Prefix(utf8.constData(), utf8.size(), kOutputNameBytes));
}
