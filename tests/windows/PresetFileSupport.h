#pragma once

// What the preset-file and transfer tests of the model windows share: the manager opened with
// the title bar's button, files written as the program writes them, and looks at the unit.

#include "EventLoopWait.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "device/DeviceTables.h"
#include "device/PresetJson.h"
#include "models/common/ModelWindow.h"
#include "presets/CCPopScene.h"
#include "shell/CCTitleBar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace PresetFiles {

using S = VirtualAmplifierState;

// Opens the preset manager with the title bar's button, runs act while it is open, then closes it.
inline void withManager(WindowFixture& f, const std::function<void(CCPopScene*)>& act)
{
    ModalCloser closer(180000);
    bool ran = false;
    WidgetTest::whenModal<CCPopScene>([&](CCPopScene* manager) {
        ran = true;
        act(manager);
        manager->close();
    });
    f.window->titleBar()->presetButton()->click();
    QVERIFY(ran);
}

inline void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), qint64(text.size()));
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray allPresetsText(const QJsonValue& prefs)
{
    return QJsonDocument(QJsonObject {{"prefs", prefs}, {"ProductModel", presetFileModelText()}}).toJson();
}

inline QByteArray onePresetText(const QJsonValue& prefs)
{
    return QJsonDocument(
        QJsonObject {{"prefs", prefs}, {"ProductModel", presetFileModelText()}, {"currentSoundEffect", 0}})
        .toJson();
}

// The output whose level tells which file's presets the unit holds.
inline int markedOutput(const WindowModel& m)
{
    return m.free.isEmpty() ? 0 : m.free.last();
}

// The unit's presets 1 to 6 with the marked output at level (0.1 dB steps), as a file holds them.
inline QJsonArray presetsMarked(const WindowFixture& f, int level)
{
    QJsonArray prefs;
    const S s = f.unit->state();
    for (int p = 1; p < kPresetCount; ++p) {
        PresetImage r = s.presets[p];
        r.info.numOut = uint8_t(f.model.profile->outputs);
        r.info.numIn = uint8_t(f.model.profile->inputs);
        r.out[markedOutput(f.model)].muteVolume = uint16_t(level);
        prefs.append(appVarToJson(r));
    }
    return prefs;
}

inline DeviceCheck presetsHold(int out, int level)
{
    return [out, level](const S& s) {
        for (int p = 1; p < kPresetCount; ++p)
            if (s.presets[p].out[out].muteVolume != level)
                return false;
        return true;
    };
}

// Puts the unit's presets back as they were (the window keeps no copy of them).
inline void restorePresets(WindowFixture& f, const S& kept)
{
    S s = f.unit->state();
    for (int p = 1; p < kPresetCount; ++p)
        s.presets[p] = kept.presets[p];
    f.unit->setState(s);
}

// Writes of preset pieces (preset, input, output, piece) in the trace.
inline int pieceWrites(const WindowFixture& f, const QStringList& address)
{
    int n = 0;
    for (const QString& line : f.unit->traceLines()) {
        const QStringList b = line.mid(2).split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("> ")) && b.size() >= 10 && b[4] == QLatin1String("02")
            && b[5] == QLatin1String("80") && b.mid(6, 4) == address)
            ++n;
    }
    return n;
}

} // namespace PresetFiles
