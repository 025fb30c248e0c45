// Takes arbitrary bytes as a firmware image a user picks or downloads: the file checks must agree
// with each other, and an image they accept must reach the virtual boot loader whole through the
// transfer's block and end frames.

#include "device/FirmwareImage.h"
#include "device/LoaderFrame.h"
#include "device/VirtualBootLoader.h"
#include "presets/FirmwareFileCheck.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QCoreApplication>
#include <QFile>
#include <QtGlobal>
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

// A frame must fit the 64-byte report and carry its own length and sum.
void requireFrame(const QByteArray& frame)
{
    require(!frame.isEmpty() && frame.size() <= LoaderFrame::reportSize);
    const auto* f = reinterpret_cast<const uint8_t*>(frame.constData());
    require(f[0] + 2 == frame.size());
    require(LoaderFrame::sum8(f + 1, f[0]) == f[frame.size() - 1]);
}

void transfer(const FirmwareImage& image)
{
    VirtualBootLoader loader;
    QList<QByteArray> replies = loader.write(LoaderFrame::toOutReport(LoaderFrame::build(LoaderFrame::Begin)));
    const int limit = image.blockCount() + 4;
    int served = 0;
    int lastProgress = 0;
    while (!replies.isEmpty() && served <= limit) {
        const int block = LoaderFrame::requestedBlock(reinterpret_cast<const uint8_t*>(replies.first().constData()));
        require(block >= 0);
        if (block == LoaderFrame::acceptedBlock)
            break;
        // The loader asks for the blocks in order; the end frame follows the last one.
        require(block == served);
        const QByteArray frame = image.frameFor(block);
        requireFrame(frame);
        const int progress = image.progressFor(block);
        require(progress >= lastProgress && progress >= 0 && progress <= 100);
        lastProgress = progress;
        replies = loader.write(LoaderFrame::toOutReport(frame));
        ++served;
    }
    require(loader.state() == VirtualBootLoader::State::Accepted);
    require(served == image.blockCount() + 1);
    const QByteArray data = image.bytes().left(image.size() - 1);
    const QByteArray got = loader.received();
    require(got.left(data.size()) == data);
    require(got.mid(data.size()).count('\0') == got.size() - data.size());
}

} // namespace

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
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // An odd first byte repeats the input past the file check's 64 KiB read size.
    if (!bytes.isEmpty() && (uint8_t(bytes[0]) & 1) && bytes.size() < 4096) {
        const QByteArray once = bytes;
        while (bytes.size() <= 64 * 1024 + 100)
            bytes += once;
    }

    const FirmwareImage image(bytes);
    const FirmwareImage::Check check = image.check();
    const bool sumOk = FirmwareFileCheck::checksumOk(bytes);
    require(bytes.isEmpty() ? check == FirmwareImage::Check::Empty && !sumOk
                            : (check == FirmwareImage::Check::Ok) == sumOk);

    // The file test reads in pieces and must reach the same answer.
    const QString path = fuzzScratchFile("Kite_Firmware_fuzz.img");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    const FirmwareFileCheck::Result fileResult = FirmwareFileCheck::checkFileChecksum(path);
    require((fileResult == FirmwareFileCheck::Result::Accepted) == sumOk);
    const FirmwareImage loaded = FirmwareImage::load(path);
    require(loaded.bytes() == bytes && loaded.check() == check);

    QString model;
    QString version;
    if (VirtualBootLoader::imageIdentity(bytes, &model, &version))
        require(!model.isEmpty() && !version.isEmpty());

    // A report from the loader is read as a request only when it is one.
    if (size >= size_t(LoaderFrame::reportSize)) {
        const int block = LoaderFrame::requestedBlock(data);
        require(block >= -1 && block <= 0xFFFF);
    }

    // The transfer takes the input as it came (the repeated one only makes it slow). Most inputs
    // miss the checksum: the same bytes with the right one go through the transfer too.
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const FirmwareImage original(input);
    if (original.isTransferable())
        transfer(original);
    else if (input.size() > 1) {
        QByteArray fixed = input.left(input.size() - 1);
        fixed.append(char(LoaderFrame::sum8(reinterpret_cast<const uint8_t*>(fixed.constData()), fixed.size())));
        const FirmwareImage repaired(fixed);
        require(repaired.isTransferable());
        transfer(repaired);
    }
    return 0;
}
