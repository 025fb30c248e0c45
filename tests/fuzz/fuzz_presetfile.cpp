// Loads arbitrary bytes as the one-preset and the all-presets file, with the model check passed so
// that the converter sees the content. A preset the file check accepts gives a record whose every
// field is within what the record can mean and the editors make (the limits of PresetImage.h,
// EqBandCodes.h and the lock table), and that record, saved and read again, is the same record and
// is accepted again.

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

// A Kite with fewer link words than the record has and sources of its own, so that those checks run too.
PresetFileLimits fuzzLimits()
{
    PresetFileLimits limits;
    limits.outputs = kOutputs;
    limits.inputs = kInputs;
    limits.linkWords = kOutputs - 2;
    limits.sources = {0, 1, 3, 2};
    return limits;
}

void requireBand(const EqBandRecord& b, double lowestQ)
{
    const bool shelf = b.kind() == LowShelf || b.kind() == HighShelf;
    require(b.kind() <= AllPass2);
    require(b.freq >= kBandFreqMin && b.freq <= kBandFreqMax);
    require(b.qCode >= qToCode(lowestQ) && b.qCode <= qToCode(shelf ? kShelfQMax : kBandQMax));
    require(b.gainCode >= gainToCode(kBandGainMax) && b.gainCode <= gainToCode(-kBandGainMax));
}

void requireFilter(const PassFilterRecord& f)
{
    require(f.type <= LinkwitzRiley && f.slope <= kPassFilterSlopeMax);
    require((f.freq >= kBandFreqMin && f.freq <= kBandFreqMax) || (f.freq == 0 && f.slope == kPassFilterSlopeOff));
}

uint32_t bitsBelow(int n)
{
    return n >= 32 ? ~0u : (1u << n) - 1;
}

// Every field the check promises, for the channels the record holds. The levels and the outputs'
// delays fill their 15 bits: nothing to look at there.
void requireWithinRecord(const PresetImage& r, const PresetFileLimits& limits)
{
    const PresetHeader& h = r.header;
    require(h.hiLevelVolume <= kMixLevelMost);
    require((h.subWooferValues & ~bitsBelow(limits.outputs)) == 0);
    for (int k = 0; k < kGroupWords; ++k) {
        require((h.linkGroups[k] & ~bitsBelow(limits.outputs)) == 0);
        require(k < limits.linkWords || h.linkGroups[k] == 0);
        require((h.delayLinkGroups[k] & ~bitsBelow(limits.outputs)) == 0);
    }
    require((h.bridges & ~bitsBelow(limits.outputs / 2 * 2)) == 0);
    require(limits.sources.isEmpty() || limits.sources.contains(h.inputSource));
    require(h.passwordEn <= 1);
    require(readNameField(h.password, int(sizeof h.password)).size() <= int(sizeof(PresetLockEntry::password)));
    require(r.info.numOut == limits.outputs);
    require(r.info.numIn == limits.inputs || r.info.numIn == 0);
    for (int c = 0; c < r.info.numOut; ++c) {
        const OutputChannelRecord& o = r.out[c];
        for (const EqBandRecord& b : o.eq)
            requireBand(b, kOutputBandQMin);
        requireFilter(o.highPass);
        requireFilter(o.lowPass);
        for (uint8_t v : o.mixer_volume)
            require(v <= kMixLevelMost);
    }
    for (int c = 0; c < r.info.numIn; ++c) {
        for (const EqBandRecord& b : r.in[c].eq)
            requireBand(b, kBandQMin);
        require(wordValue(r.in[c].phaseDelay) <= kInputDelayMost);
    }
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

// Each preset the check accepts: within the record, and the same after a save and a read.
void requireRoundTrip(const QJsonValue& prefs, const PresetFileLimits& limits)
{
    const QJsonArray presets = prefs.isArray() ? prefs.toArray() : QJsonArray {prefs};
    for (const QJsonValue& preset : presets) {
        if (!PresetFileCheck::checkPreset(preset, limits))
            continue;
        const PresetImage r = jsonToAppVar(preset.toObject());
        requireWithinRecord(r, limits);
        const QJsonObject saved = appVarToJson(r);
        QString fault;
        require(PresetFileCheck::checkPreset(saved, limits, &fault));
        require(sameRecord(jsonToAppVar(saved), r));
    }
}

QTemporaryDir* dir = nullptr;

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
        one.setPresetFileLimits(fuzzLimits());
        QObject::connect(&one, &DSPCommunicator::eqParams_0x16, sink);
        std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
        if (one.loadSinglePrefFromFile(path))
            requireWithinRecord(LivePresetImage, one.presetFileLimits());
    }
    DSPCommunicator all(kOutputs, kInputs);
    all.setPresetFileLimits(fuzzLimits());
    QObject::connect(&all, &DSPCommunicator::eqParams_0x16, sink);
    std::memcpy(LivePresetImage.info.deviceModel, "Kite    ", 9);
    all.loadPrefsFromFile(path);
}

} // namespace

// Qt 5.15's JSON parser loses some of its containers on some texts, valid ones too: a leak in the
// library, not here. A suppression would need the slow unwinder to find the parser in Qt's
// stack, which made every input take a hundred times longer; instead each text is parsed once
// with the leak check off, counting what the parser allocates and frees, and a text it leaks on
// goes no further.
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
    dir = new QTemporaryDir;
    ModelFlags = ModelKite;
    load(dir->filePath("preset.txt"), "{\"ProductModel\": \"Kite\", \"prefs\": [{}]}");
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
    // the right model, so that the check and the converter see its content, and straight through
    // the check and the codec both ways.
    if (!doc.isObject()) {
        load(dir->filePath("preset.txt"), raw);
        return 0;
    }
    QJsonObject scene = doc.object();
    scene.insert("ProductModel", "Kite");
    load(dir->filePath("preset.txt"), QJsonDocument(scene).toJson(QJsonDocument::Compact));
    requireRoundTrip(scene.value("prefs"), fuzzLimits());
    const PresetImage r = jsonToAppVar(doc.object());
    const PresetImage back = jsonToAppVar(appVarToJson(r));
    Q_UNUSED(back);
    return 0;
}
