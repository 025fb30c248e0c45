// Feeds arbitrary reports to the reply dispatcher, in the middle of whatever transfer the first
// byte starts, and answers nothing: whatever the device sends must not crash or overrun.

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

struct Counts
{
    uint32_t model;
    int numOut;
    int numIn;
};
const Counts kModels[] = {{ModelKite, 10, 8}, {ModelWren, 6, 4}, {ModelRuff, 16, 12}, {ModelSmewV2, 14, 14},
    {ModelSkua, 9, 4}, {ModelKite, 0, 0}, {ModelOsprey, 16, 22}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;

    const uint8_t setup = data[0];
    ++data;
    --size;
    const Counts& c = kModels[(setup & 0x7) % (sizeof kModels / sizeof kModels[0])];
    ModelFlags = c.model;
    SuppressPresetReread = (setup & 0x40) != 0;
    PresetUnlockPending = true;

    DSPCommunicator dsp(c.numOut, c.numIn);
    size_t sent = 0;
    QObject::connect(&dsp, &DSPCommunicator::eqParams_0x16, [&sent](unsigned char* frame) {
        ++sent;
        delete[] frame;
    });
    switch ((setup >> 3) & 0x7) {
    case 1:
        dsp.dsp_upload_preset(0);
        break;
    case 2:
        dsp.dsp_upload_preset(3);
        break;
    case 3:
        dsp.fetchPrefsToFile(fuzzScratchFile("fetched.ini"));
        break;
    case 4:
        dsp.resetInitDone();
        break;
    default:
        break;
    }

    // Each 62 input bytes become one report behind the A5 5A that the dispatcher acts on; a
    // trailing part is padded with zeros, as the worker's 64-byte buffer would be.
    while (size > 0) {
        unsigned char report[kFrameSize] = {kFrameSync1, kFrameSync2};
        const size_t n = std::min<size_t>(size, kFrameSize - 2);
        std::memcpy(report + 2, data, n);
        dsp.dispatchReply(report);
        data += n;
        size -= n;
    }
    return 0;
}
