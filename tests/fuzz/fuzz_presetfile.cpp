// Loads arbitrary bytes as the one-preset and the all-presets file, with the model check passed so
// that the reader sees the content. A preset the reader accepts gives a record of the file's
// counts whose kinds the unit knows and whose password fits its field, and that record, saved and
// read again, is the same record and is accepted again. Any object, accepted or not, reads as a
// record that a save and a read give back unchanged.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

namespace {

constexpr int kOutputs = 10;
constexpr int kInputs = 8;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool ok)
{
    if (!ok)
        std::abort();
}

PresetFileLimits fuzzLimits()
{
    PresetFileLimits limits;
    limits.outputs = kOutputs;
    limits.inputs = kInputs;
    return limits;
}

void requireBand(const EqBandRecord& b)
{
    require(b.kind() <= AllPass2);
}

void requireFilter(const PassFilterRecord& f)
{
    require(f.type <= LinkwitzRiley && f.slope <= kPassFilterSlopeMax);
}

// Every field the reader promises, for the channels the record holds; the other fields take any
// value of their width.
void requireWithinRecord(const PresetImage& r, const PresetFileLimits& limits)
{
    const PresetHeader& h = r.header;
    require(readNameField(h.password, int(sizeof h.password)).size() < int(sizeof h.password));
    require(r.info.numOut == limits.outputs);
    require(r.info.numIn == limits.inputs || r.info.numIn == 0);
    for (int c = 0; c < r.info.numOut; ++c) {
        const OutputChannelRecord& o = r.out[c];
        for (const EqBandRecord& b : o.eq)
            requireBand(b);
        requireFilter(o.highPass);
        requireFilter(o.lowPass);
    }
    for (int c = 0; c < r.info.numIn; ++c)
        for (const EqBandRecord& b : r.in[c].eq)
            requireBand(b);
}

// The same tuning: the header, the channels in use and the counts. The digits of a lock that is
// off never reach a file, and the device id is not the tuning's (a load keeps the connected one's).
bool sameRecord(const PresetImage& a, const PresetImage& b)
{
    PresetHeader ha = a.header;
    PresetHeader hb = b.header;
    if (ha.passwordEn == 0)
        std::memset(ha.password, 0, sizeof ha.password);
    if (hb.passwordEn == 0)
        std::memset(hb.password, 0, sizeof hb.password);
    return std::memcmp(&ha, &hb, sizeof ha) == 0 && a.info.numOut == b.info.numOut && a.info.numIn == b.info.numIn
        && std::memcmp(a.out, b.out, sizeof(OutputChannelRecord) * a.info.numOut) == 0
        && std::memcmp(a.in, b.in, sizeof(InputChannelRecord) * a.info.numIn) == 0
        && std::memcmp(a.info.deviceModel, b.info.deviceModel,
               offsetof(PresetDeviceInfo, thresholds) - offsetof(PresetDeviceInfo, deviceModel))
        == 0;
}

// Each preset the reader accepts: within the record, and the same after a save and a read.
void requireRoundTrip(const QJsonValue& prefs, const PresetFileLimits& limits)
{
    const QJsonArray presets = prefs.isArray() ? prefs.toArray() : QJsonArray {prefs};
    for (const QJsonValue& preset : presets) {
        PresetImage r;
        if (!readPresetJson(preset, limits, &r, nullptr))
            continue;
        requireWithinRecord(r, limits);
        PresetImage back;
        require(readPresetJson(appVarToJson(r), limits, &back, nullptr));
        require(sameRecord(back, r));
    }
}

// A load that goes ahead holds the transfer until the unit answers, which it never does here: each
// load gets a protocol object of its own. The one-preset load leaves its record in the live tuning.
void load(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(text);
    f.close();
    const auto sink = [](unsigned char* frame) { delete[] frame; };
    {
        DSPCommunicator one(kOutputs, kInputs);
        QObject::connect(&one, &DSPCommunicator::eqParams_0x16, sink);
        std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
        if (one.loadSinglePrefFromFile(path))
            requireWithinRecord(LivePresetImage, one.presetFileLimits());
    }
    DSPCommunicator all(kOutputs, kInputs);
    QObject::connect(&all, &DSPCommunicator::eqParams_0x16, sink);
    std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
    all.loadPrefsFromFile(path);
}

} // namespace

// Qt 5.15's JSON parser loses some of its containers on a text that repeats a key in one object: a
// leak in the library, not here (tst_codec loads such files). A suppression would need the slow unwinder to find the
// parser in Qt's stack, which made every input take a hundred times longer; instead each text is parsed once with the
// leak check off, counting what the parser allocates and frees, and a text it leaks on goes no further.
namespace {
bool counting = false;
long allocated = 0;
long freed = 0;
void onMalloc(const volatile void*, size_t)
{
    allocated += counting;
}
void onFree(const volatile void*)
{
    freed += counting;
}

bool parserLeaksOn(const QByteArray& text)
{
    __lsan_disable();
    allocated = freed = 0;
    counting = true;
    {
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        Q_UNUSED(doc);
    }
    counting = false;
    __lsan_enable();
    return allocated > freed;
}
} // namespace

// Qt keeps a few caches of its own from the first file it touches on: build them before the
// inputs, so that the leak check between inputs sees only what one input leaves behind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    new QCoreApplication(*argc, *argv);
    DeviceUiHooks hooks;
    hooks.message = [](const QString&, const QString&, DeviceUiHooks::Icon) {};
    hooks.unlockPreset = [](const QString&, const QString& pwd) { return pwd.size() % 2 == 0; };
    installDeviceUiHooks(hooks);
    ModelFlags = ModelKite;
    load(fuzzScratchFile("preset.txt"), "{\"ProductModel\": \"Kite\", \"prefs\": [{}]}");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ModelFlags = ModelKite;
    const QByteArray raw(reinterpret_cast<const char*>(data), int(size));
    if (parserLeaksOn(raw))
        return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(raw);
    // Bytes that are no JSON object go through the loaders' parse only; an object goes as a file of
    // the right model, so that the reader sees its content, and straight through the reader and the
    // writer both ways.
    if (!doc.isObject()) {
        load(fuzzScratchFile("preset.txt"), raw);
        return 0;
    }
    QJsonObject scene = doc.object();
    scene.insert("ProductModel", "Kite");
    load(fuzzScratchFile("preset.txt"), QJsonDocument(scene).toJson(QJsonDocument::Compact));
    requireRoundTrip(scene.value("prefs"), fuzzLimits());
    const PresetImage r = jsonToAppVar(doc.object());
    require(sameRecord(jsonToAppVar(appVarToJson(r)), r));
    return 0;
}
