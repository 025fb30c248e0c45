// Loads arbitrary bytes as the one-preset and the all-presets file, and arbitrary JSON objects
// through the codec, with the model check passed so that the converter sees the content.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

// A one-preset load that goes ahead holds the transfer: the all-presets load gets a device of its own.
void load(DSPCommunicator& dsp, const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(text);
    f.close();
    dsp.loadSinglePrefFromFile(path);
    DSPCommunicator other(dsp.numOut(), dsp.numIn());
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
        const PresetImage r = jsonToAppVar(doc.object());
        const PresetImage back = jsonToAppVar(appVarToJson(r));
        Q_UNUSED(back);
    }
    return 0;
}
