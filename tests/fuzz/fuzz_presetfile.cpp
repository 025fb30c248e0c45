// Loads arbitrary bytes as the one-preset and the all-presets file, and arbitrary JSON objects
// through the codec, with the model check passed so that the converter sees the content. A preset
// the file check accepts must give a record whose every field is within the limits it was
// checked against.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/PresetFileCheck.h"
#include "device/PresetJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// What the fuzzed window takes: a delay and sources of its own, so that those checks run too.
PresetFileLimits fuzzLimits()
{
    PresetFileLimits limits;
    limits.maxDelay = 1000;
    limits.sources = {0, 1, 3, 2};
    return limits;
}

void requireBand(const EqBandRecord& b, int lowestQ)
{
    require(b.kind() <= 5);
    require(b.freq >= 20 && b.freq <= 20000);
    require(b.qCode >= lowestQ && b.qCode <= 1600);
    require(b.gainCode >= 0 && b.gainCode <= 300);
}

void requireFilter(const PassFilterRecord& f)
{
    require(f.type <= 2 && f.freq >= 20 && f.freq <= 20000 && f.slope <= kPassFilterSlopeMax);
}

void requireLevels(uint16_t muteVolume, uint16_t phaseDelay, const PresetFileLimits& limits)
{
    require(wordValue(muteVolume) <= 600);
    require(wordValue(phaseDelay) <= limits.maxDelay);
}

// Every field the unit and the window take, within their ranges, for the channels the record holds.
void requireInRange(const PresetImage& r, const PresetFileLimits& limits)
{
    const PresetHeader& h = r.header;
    require(h.currentSoundEffect <= 6);
    require(wordValue(h.masterLevel) <= 600);
    require(h.hiLevelVolume <= 60);
    const uint32_t outputs = (1u << limits.outputs) - 1;
    for (int k = 0; k < 16; ++k)
        require((h.linkGroups[k] & ~outputs) == 0 && (h.delayLinkGroups[k] & ~outputs) == 0);
    require(limits.sources.isEmpty() || limits.sources.contains(h.inputSource));
    require(r.info.numOut == limits.outputs);
    require(r.info.numIn == limits.inputs || r.info.numIn == 0);
    for (int c = 0; c < r.info.numOut; ++c) {
        const OutputChannelRecord& o = r.out[c];
        for (const EqBandRecord& b : o.eq)
            requireBand(b, 10);
        requireFilter(o.highPass);
        requireFilter(o.lowPass);
        requireLevels(o.muteVolume, o.phaseDelay, limits);
        for (uint8_t v : o.mixer_volume)
            require(v <= 60);
    }
    for (int c = 0; c < r.info.numIn; ++c) {
        for (const EqBandRecord& b : r.in[c].eq)
            requireBand(b, 20);
        requireLevels(r.in[c].muteVolume, r.in[c].phaseDelay, limits);
    }
}

// Each preset the check accepts, converted.
void requireAcceptedInRange(const QJsonValue& prefs, const PresetFileLimits& limits)
{
    const QJsonArray presets = prefs.isArray() ? prefs.toArray() : QJsonArray {prefs};
    for (const QJsonValue& preset : presets)
        if (PresetFileCheck::checkPreset(preset, limits))
            requireInRange(jsonToAppVar(preset.toObject()), limits);
}

// A one-preset load that goes ahead holds the transfer: the all-presets load gets a device of its own.
void load(DSPCommunicator& dsp, const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(text);
    f.close();
    if (dsp.loadSinglePrefFromFile(path))
        requireInRange(LivePresetImage, dsp.presetFileLimits());
    DSPCommunicator other(dsp.numOut(), dsp.numIn());
    other.setPresetFileLimits(fuzzLimits());
    QObject::connect(&other, &DSPCommunicator::eqParams_0x16, [](unsigned char* frame) { delete[] frame; });
    other.loadPrefsFromFile(path);
}

QTemporaryDir* dir = nullptr;

} // namespace

// Qt 5.15's JSON parser loses its half-built containers on some parse errors (a control character
// inside a nested string): a leak in the library, not here.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}
// Qt is built without frame pointers: only the slow unwinder finds the parser in the stack.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// Qt keeps a few caches of its own from the first file it touches on: build them before the
// inputs, so that the leak check between inputs sees only what one input leaves behind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    DeviceUiHooks hooks;
    hooks.message = [](const QString&, const QString&, DeviceUiHooks::Icon) {};
    hooks.unlockPreset = [](const QString&, const QString& pwd) { return pwd.size() % 2 == 0; };
    installDeviceUiHooks(hooks);
    dir = new QTemporaryDir;
    ModelFlags = ModelKite;
    DSPCommunicator dsp(10, 8);
    load(dsp, dir->filePath("preset.txt"), "{\"ProductModel\": \"Kite\", \"prefs\": [{}]}");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = dir->filePath("preset.txt");

    ModelFlags = ModelKite;
    DSPCommunicator dsp(10, 8);
    dsp.setPresetFileLimits(fuzzLimits());
    QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, [](unsigned char* frame) { delete[] frame; });
    std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);

    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    load(dsp, path, raw);

    // The same content as a file of the right model, and straight through the codec both ways.
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    if (doc.isObject()) {
        QJsonObject scene = doc.object();
        scene.insert("ProductModel", "Kite");
        load(dsp, path, QJsonDocument(scene).toJson());
        requireAcceptedInRange(scene.value("prefs"), dsp.presetFileLimits());
        const PresetImage r = jsonToAppVar(doc.object());
        const PresetImage back = jsonToAppVar(appVarToJson(r));
        Q_UNUSED(back);
    }
    return 0;
}
