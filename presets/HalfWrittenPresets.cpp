/*
 * Follows the communicator's signals to keep a bit mask of incompletely written presets in the
 * settings. One signal sets bits, another clears them, and the end of the opening read shows a
 * message if any remain. The settings are the only store: the key and the mask are read afresh
 * each time, so the marks follow whichever unit is open.
 */
#include "presets/HalfWrittenPresets.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/PresetImage.h"
#include "presets/AppSettings.h"
#include "presets/LiveDeviceTexts.h"
#include "shell/SettingsStore.h"

#include <QDebug>
#include <QSettings>
#include <QStringList>

HalfWrittenPresets::HalfWrittenPresets(DSPCommunicator* dsp, const QString& windowClass, QObject* parent)
    : QObject(parent)
    , m_windowClass(windowClass)
{
    connect(dsp, &DSPCommunicator::presetsLeftHalfWritten, this, [this](int presets) { mark(presets, true); });
    connect(dsp, &DSPCommunicator::presetsMadeWhole, this, [this](int presets) { mark(presets, false); });
    connect(dsp, &DSPCommunicator::openingReadEnded, this, &HalfWrittenPresets::tellKept);
}

QString HalfWrittenPresets::key() const
{
    return liveUnitSettingsKey(QStringLiteral("HalfWrittenPresets"), m_windowClass);
}

int HalfWrittenPresets::kept() const
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    // A missing entry reads as 0, and the mask drops bits beyond the last preset; a kPresetCount
    // of 7 would leave 0x3F.
    return settings.value(key()).toInt() & ((1 << (kPresetCount - 1)) - 1);
}

void HalfWrittenPresets::mark(int presets, bool halfWritten)
{
    const int was = kept();
    // With presets 1 and 3 kept (binary 101), marking preset 2 gives 111, and then clearing preset
    // 1 gives 110.
    const int now = halfWritten ? was | presets : was & ~presets;
    if (now == was)
        return;
    qDebug() << "HalfWrittenPresets::mark" << key() << "half written:" << Qt::hex << now;
    if (now == 0)
        SettingsStore::remove(key());
    else
        SettingsStore::write(key(), now);
}

// Telling does not clear the marks; only mark() does, so the message returns at the next opening
// while they stand.
void HalfWrittenPresets::tellKept()
{
    const int presets = kept();
    if (presets == 0)
        return;
    QStringList labels;
    for (int id = 1; id < kPresetCount; ++id) {
        if (presets & (1 << (id - 1)))
            labels << DSPCommunicator::presetLabel(id);
    }
    qDebug() << "HalfWrittenPresets::tellKept" << key() << Qt::hex << presets;
    showDeviceMessage(tr("提示"),
        tr("上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！")
            .arg(labels.join(tr("、"))),
        DeviceUiHooks::WarningIcon);
}
