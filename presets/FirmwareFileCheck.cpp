/*
 * Decides in three steps whether an image file fits the device: path and model text, then size,
 * then checksum. The steps run from cheap to costly, and the first failure is returned, so a file
 * with an unsuitable name is never opened by the full check. The table of path and device texts
 * drives the first step; the checksum exists once for bytes in memory and once for a file read in
 * blocks, and both must keep to the same rule.
 */
#include "presets/FirmwareFileCheck.h"

#include "device/FirmwareImage.h"

#include <QFile>
#include <QFileInfo>

namespace FirmwareFileCheck {

namespace {

enum class Test { EndsWith, Contains, ContainsAnyCase };

struct Pair
{
    Test test;
    const char* pathText;
    // Trailing spaces count: "Smew  " with two spaces does not match a device text holding
    // "SmewV2".
    const char* deviceTag;
};

struct ModelPairs
{
    // One list may serve several bits, as 0x4 | 0x10 does.
    unsigned bits;
    std::initializer_list<Pair> pairs;
};

// Tried in this order of models; the first bit set chooses the list.
const ModelPairs kModels[] = {
    {0x1,
        {{Test::EndsWith, "system_Q573.img", "573K6"}, {Test::Contains, "Wren_Firmware", "Wren "},
            {Test::Contains, "JZ_Wren", "JZ.Wren"}}},
    {0x2,
        {{Test::EndsWith, "system_Q574.img", "579K6"}, {Test::Contains, "Lark_Firmware", "Lark "},
            {Test::Contains, "JZ_Lark", "JZ.Lark"}}},
    {0x4 | 0x10,
        {{Test::ContainsAnyCase, "Stilt_Firmware", "Stilt"}, {Test::Contains, "Ibis_Firmware", "Ibis "},
            {Test::EndsWith, "system_Q13.img", "57476"}, {Test::EndsWith, "system_Q13.img", "574K6"},
            {Test::Contains, "JZ_Ibis", "JZ.Ibis"}, {Test::Contains, "JZ_Moho", "JZ.Moho"}}},
    {0x8,
        {{Test::EndsWith, "system_Q57R.img", "57RK6"}, {Test::Contains, "Kite_Firmware", "Kite "},
            {Test::Contains, "JZ_Kite", "JZ.Kite"}}},
    {0x20,
        {{Test::Contains, "Osprey_Firmware", "Osprey"}, {Test::EndsWith, "system_Q57M.img", "57M76"},
            {Test::Contains, "JZ_Knot", "JZ.Knot"}}},
    {0x40,
        {{Test::Contains, "Ruff_Firmware", "Ruff  "}, {Test::EndsWith, "system_Q57T.img", "57TK6"},
            {Test::Contains, "JZ_Ruff", "JZ.Ruff"}}},
    {0x80, {{Test::ContainsAnyCase, "Egret_Firmware", "Egret"}, {Test::Contains, "JZ_Weka", "JZ.Weka"}}},
    {0x100, {{Test::Contains, "Smew_Firmware", "Smew  "}}},
    {0x1000, {{Test::Contains, "SmewV2_Firmware", "SmewV2"}}},
    {0x400, {{Test::Contains, "Dove_Firmware", "Dove  "}}},
    {0x200, {{Test::Contains, "Skua_Firmware", "Skua  "}}},
    {0x800, {{Test::Contains, "Puffin_Firmware", "Puffin"}}},
};

bool pathHolds(const Pair& pair, const QString& path)
{
    const QString text = QString::fromLatin1(pair.pathText);
    switch (pair.test) {
    case Test::EndsWith:
        return path.endsWith(text, Qt::CaseSensitive);
    case Test::Contains:
        return path.contains(text, Qt::CaseSensitive);
    case Test::ContainsAnyCase:
        return path.contains(text, Qt::CaseInsensitive);
    }
    return false;
}

// These pairs test for an ending that already includes ".img", so checkPath skips its separate
// extension test for them.
bool isSystemImage(const Pair& pair)
{
    return QByteArray(pair.pathText).startsWith("system_");
}

} // namespace

Result checkPath(unsigned modelFlags, const QString& path, const QString& deviceModelText)
{
    for (const ModelPairs& model : kModels) {
        if (!(modelFlags & model.bits))
            continue;
        for (const Pair& pair : model.pairs) {
            if (!isSystemImage(pair) && !path.endsWith(QLatin1String(".img"), Qt::CaseSensitive))
                continue;
            // Both halves must hold in the same pair: a path with "Wren_Firmware" is accepted for
            // a device text with "Wren ", not for one with only "JZ.Wren".
            if (pathHolds(pair, path) && deviceModelText.contains(QString::fromLatin1(pair.deviceTag)))
                return Result::Accepted;
        }
        // Later models are not tried once a bit has matched: flags 0x3 use the 0x1 list alone.
        return Result::WrongFile;
    }
    return Result::WrongModel;
}

bool checksumOk(const QByteArray& image)
{
    if (image.isEmpty())
        return false;
    // The sum wraps at 256: for the bytes 01 FF 05 05 it runs 01, 00, 05 and equals the last byte,
    // so the image passes.
    unsigned char sum = 0;
    for (int i = 0; i < image.size() - 1; ++i)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(image.at(i)));
    return sum == static_cast<unsigned char>(image.at(image.size() - 1));
}

Result checkFileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::CannotOpen;
    unsigned char sum = 0;
    unsigned char last = 0;
    bool any = false;
    while (!file.atEnd()) {
        const QByteArray block = file.read(64 * 1024);
        // A read that yields nothing must end the loop, or it could repeat for ever and
        // block.size() - 1 would index before the start.
        if (block.isEmpty())
            break;
        // The previous block's last byte belongs to the sum after all.
        if (any)
            sum = static_cast<unsigned char>(sum + last);
        // The block's last byte is held back, as it may be the checksum. With 65537 bytes the
        // first block adds 65535 and holds one; the second adds the held byte and keeps its only
        // byte for the comparison.
        for (int i = 0; i < block.size() - 1; ++i)
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(block.at(i)));
        last = static_cast<unsigned char>(block.at(block.size() - 1));
        any = true;
    }
    // An empty file leaves any false and fails, as an empty image does in checksumOk.
    return any && sum == last ? Result::Accepted : Result::WrongChecksum;
}

Result check(unsigned modelFlags, const QString& path, const QString& deviceModelText)
{
    const Result pathResult = checkPath(modelFlags, path, deviceModelText);
    if (pathResult != Result::Accepted)
        return pathResult;
    // An image the boot loader cannot take is the wrong file, however it is named; it is not read.
    const QFileInfo file(path);
    // A missing file passes over the size test, so that checkFileChecksum reports it as CannotOpen
    // rather than WrongFile.
    if (file.exists() && !FirmwareImage::fitsBootLoader(file.size()))
        return Result::WrongFile;
    return checkFileChecksum(path);
}

} // namespace FirmwareFileCheck
