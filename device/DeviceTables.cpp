#include "device/DeviceTables.h"
#include "device/ModelFlags.h"

uint32_t ModelFlags = 0;

PresetImage LivePresetImage {};

char PresetNameTable[kPresetCount][kPresetNameSize]
    = {"SCENE1", "SCENE2", "SCENE3", "SCENE4", "SCENE5", "SCENE6", "SCENE7"};

void setPresetName(int index, const QByteArray& utf8Name)
{
    if (index < 0 || index >= kPresetCount)
        return;
    writeNameField(PresetNameTable[index], kPresetNameSize, utf8Name);
}

QByteArray presetName(int index)
{
    if (index < 0 || index >= kPresetCount)
        return {};
    return readNameField(PresetNameTable[index], kPresetNameSize);
}
