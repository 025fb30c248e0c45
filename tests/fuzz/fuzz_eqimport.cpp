// Reads arbitrary bytes as the EQ import file a user picks, into tables of every band count, and
// checks that every band it leaves is one the device can be sent.

#include "device/EqBandCodes.h"
#include "eq/EqImportFile.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool ok)
{
    if (!ok)
        std::abort();
}

bool sameParam(const EqBandParam& a, const EqBandParam& b)
{
    return a.kind == b.kind && a.freq == b.freq && a.q == b.q && a.gain == b.gain && a.bypass == b.bypass;
}

} // namespace

// Qt 5.15's JSON parser loses its half-built containers on some parse errors: a leak in the library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzScratchFile("import.json");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    constexpr int kMaxBands = 31;
    for (int count : {1, 10, 31}) {
        EqBandParam table[kMaxBands + 1];
        for (int i = 0; i <= kMaxBands; ++i)
            table[i] = EqBandParam {Peaking, 1000 + i, kDefaultQ, 0.0, true};
        const EqBandParam guard = table[count];
        const EqBandParam before = table[0];
        const bool read = EqImportFile::read(path, table, count);
        // Nothing beyond the table's count is touched.
        require(sameParam(table[count], guard));
        if (!read) {
            require(sameParam(table[0], before));
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const EqBandParam& b = table[i];
            require(b.kind >= Peaking && b.kind <= AllPass2);
            require(b.freq >= kBandFreqMin && b.freq <= kBandFreqMax);
            require(std::isfinite(b.gain) && std::fabs(b.gain) <= kBandGainMax);
            require(std::isfinite(b.q) && b.q >= kBandQMin && b.q <= bandQLimit(b.kind));
            // What the window then stores and sends.
            const EqBandRecord r = toEqBandRecord(b);
            const EqBandParam back = toEqBandParam(r);
            require(back.freq == b.freq && back.kind == b.kind);
            require(sameBand(r, back));
        }
    }
    return 0;
}
