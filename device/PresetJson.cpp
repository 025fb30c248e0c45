#include "device/PresetJson.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"

#include <QDebug>
#include <QJsonArray>
#include <QVector>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kChannelNameBytes = 9; // what a channel name keeps from a file
constexpr int kMixerSwitchBits = 32;

QString text(const char* field, int size)
{
    return QString::fromUtf8(readNameField(field, size));
}

template <int N> QString textOf(const char (&field)[N])
{
    return text(field, N);
}

template <int N> void setText(char (&field)[N], const QJsonValue& v, int maxBytes)
{
    writeNameField(field, N, v.toString().toUtf8(), maxBytes);
}

QJsonArray bitFlags(uint32_t word, int count)
{
    QJsonArray a;
    for (int k = 0; k < count; ++k)
        a.append(int((word >> k) & 1));
    return a;
}

// Flag entries are 0 or 1; a JSON true is taken as 1 too.
bool isOne(const QJsonValue& v)
{
    return v.isBool() ? v.toBool() : v.toInt() == 1;
}

bool isTrue(const QJsonValue& v)
{
    return v.isBool() ? v.toBool() : v.toInt() != 0;
}

uint32_t bitsFrom(const QJsonArray& a, int count)
{
    uint32_t w = 0;
    for (int k = 0; k < std::min(count, int(a.size())); ++k)
        if (isOne(a.at(k)))
            w |= 1u << k;
    return w;
}

QJsonObject bandToJson(const EqBandRecord& b)
{
    return QJsonObject {{"lx", int(b.kindByte)}, {"pl", int(b.freq)}, {"qz", int(b.qCode)}, {"zy", int(b.gainCode)}};
}

// Keys the band leaves out keep the band's default.
void bandFromJson(EqBandRecord& b, const QJsonObject& o)
{
    if (o.contains("lx"))
        b.kindByte = uint8_t(o.value("lx").toInt());
    if (o.contains("pl"))
        b.freq = uint16_t(o.value("pl").toInt());
    if (o.contains("qz"))
        b.qCode = uint16_t(o.value("qz").toInt());
    if (o.contains("zy"))
        b.gainCode = int16_t(o.value("zy").toInt());
}

QJsonArray bandsToJson(const EqBandRecord* bands, int count)
{
    QJsonArray a;
    for (int b = 0; b < count; ++b)
        a.append(bandToJson(bands[b]));
    return a;
}

void bandsFromJson(EqBandRecord* bands, int count, const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    for (int b = 0; b < std::min(count, int(a.size())); ++b)
        bandFromJson(bands[b], a.at(b).toObject());
}

void filterFromJson(PassFilterRecord& f, const QJsonObject& cut, const char* typeKey, const QString& prefix)
{
    if (cut.contains(typeKey))
        f.type = uint8_t(cut.value(typeKey).toInt());
    if (cut.contains(prefix + "_pl"))
        f.freq = uint16_t(cut.value(prefix + "_pl").toInt());
    if (cut.contains(prefix + "_xl"))
        f.slope = uint8_t(cut.value(prefix + "_xl").toInt());
}

// The flag/value words: a channel that names no volume stays muted.
uint16_t wordFromJson(const QJsonObject& o, const char* flagKey, const char* valueKey, uint16_t missing)
{
    if (!o.contains(valueKey))
        return missing;
    return uint16_t((isTrue(o.value(flagKey)) ? kWordFlag : 0) | (o.value(valueKey).toInt() & kWordValue));
}

void levelWordsToJson(QJsonObject& o, uint16_t muteVolume, uint16_t phaseDelay)
{
    o.insert("isMute", wordFlag(muteVolume));
    o.insert("volume", wordValue(muteVolume));
    o.insert("isZX", wordFlag(phaseDelay));
    o.insert("delay", wordValue(phaseDelay));
}

// The fields are packed at odd offsets: set them through the record, not through references.
template <typename Record> void levelWordsFromJson(const QJsonObject& o, Record& r)
{
    r.muteVolume = wordFromJson(o, "isMute", "volume", kWordFlag);
    r.phaseDelay = wordFromJson(o, "isZX", "delay", 0);
}

QJsonObject outputToJson(const OutputChannelRecord& r)
{
    QJsonObject o;
    o.insert("eq", bandsToJson(r.eq, kOutputBands));
    o.insert("cut",
        QJsonObject {{"gq", int(r.highPass.type)}, {"gq_pl", int(r.highPass.freq)}, {"gq_xl", int(r.highPass.slope)},
            {"dq", int(r.lowPass.type)}, {"dq_pl", int(r.lowPass.freq)}, {"dq_xl", int(r.lowPass.slope)}});
    o.insert("mixer_switch", bitFlags(r.mixer_switch, kMixerSwitchBits));
    QJsonArray mix;
    for (uint8_t v : r.mixer_volume)
        mix.append(int(v));
    o.insert("mixer_volume", mix);
    levelWordsToJson(o, r.muteVolume, r.phaseDelay);
    o.insert("name", textOf(r.name));
    return o;
}

void outputFromJson(OutputChannelRecord& r, const QJsonObject& o)
{
    bandsFromJson(r.eq, kOutputBands, o.value("eq"));
    const QJsonObject cut = o.value("cut").toObject();
    filterFromJson(r.highPass, cut, "gq", "gq");
    filterFromJson(r.lowPass, cut, "dq", "dq");
    if (o.contains("mixer_switch"))
        r.mixer_switch = bitsFrom(o.value("mixer_switch").toArray(), kMixerSwitchBits);
    const QJsonArray mix = o.value("mixer_volume").toArray();
    for (int k = 0; k < std::min(kMixSources, int(mix.size())); ++k)
        r.mixer_volume[k] = uint8_t(mix.at(k).toInt());
    levelWordsFromJson(o, r);
    if (o.contains("name"))
        setText(r.name, o.value("name"), kChannelNameBytes);
}

QJsonObject inputToJson(const InputChannelRecord& r)
{
    QJsonObject o;
    o.insert("eq", bandsToJson(r.eq, kInputBands));
    levelWordsToJson(o, r.muteVolume, r.phaseDelay);
    o.insert("name", textOf(r.name));
    return o;
}

void inputFromJson(InputChannelRecord& r, const QJsonObject& o)
{
    bandsFromJson(r.eq, kInputBands, o.value("eq"));
    levelWordsFromJson(o, r);
    if (o.contains("name"))
        setText(r.name, o.value("name"), kChannelNameBytes);
}

// What a record holds before the file is read into it: the model's defaults on every channel,
// every channel muted until the file names its volume, zero elsewhere.
PresetImage modelDefaultRecord()
{
    PresetImage r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    initModelDefaults(r, kMaxOutputs, kMaxInputs, ModelFlags);
    const PassFilterRecord hp = toPassFilterRecord(defaultHighPass());
    const PassFilterRecord lp = toPassFilterRecord(defaultLowPass());
    for (OutputChannelRecord& o : r.out) {
        o.highPass = hp;
        o.lowPass = lp;
        o.muteVolume = kWordFlag;
    }
    for (InputChannelRecord& i : r.in)
        i.muteVolume = kWordFlag;
    r.header.flags = 0;
    r.info.numOut = 0;
    r.info.numIn = 0;
    return r;
}

uint8_t digitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? uint8_t(c.unicode() - '0') : 0xFF;
}

} // namespace

QByteArray passwordFromJsonText(const QString& stored)
{
    QString s = stored;
    const int nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    const QByteArray raw = s.toUtf8();
    if (raw.size() % 4 == 0) {
        const auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && !decoded.decoded.isEmpty())
            return decoded.decoded;
    }
    return raw;
}

QJsonObject appVarToJson(const PresetImage& image)
{
    const PresetHeader& h = image.header;
    const PresetDeviceInfo& info = image.info;
    QJsonObject o;
    o.insert("currentSoundEffect", int(h.currentSoundEffect));
    o.insert("name", textOf(h.name));
    o.insert("masterLevel", wordValue(h.masterLevel));
    o.insert("isMasterLevel", wordFlag(h.masterLevel));
    o.insert("isHiLevel", (h.flags & HeaderHiLevelMix) != 0);
    o.insert("hiLevelVolume", int(h.hiLevelVolume));
    o.insert("subWooferValues", bitFlags(h.subWooferValues, 16));

    QJsonArray links, delayLinks, bridges;
    for (int k = 0; k < kGroupWords; ++k) {
        links.append(int(h.linkGroups[k]));
        delayLinks.append(int(h.delayLinkGroups[k]));
    }
    for (int k = 0; k < kBridgePairs; ++k)
        bridges.append((h.bridges >> (2 * k)) & 3 ? 1 : 0);
    o.insert("linkGroups", links);
    o.insert("delayLinkGroups", delayLinks);
    o.insert("bridges", bridges);
    o.insert("bridgeSupports", bitFlags(h.bridgeSupports, 16));

    o.insert("deviceId", QString::number(info.deviceId[0]) + QString::number(info.deviceId[1]));
    o.insert("deviceModel", textOf(info.deviceModel));
    o.insert("deviceNo", textOf(info.deviceNo));
    o.insert("deviceDate", textOf(info.deviceDate));
    o.insert("deviceVersion", textOf(info.deviceVersion));
    o.insert("softwareVersion", textOf(info.softwareVersion));
    o.insert("inputSource", int(h.inputSource));
    o.insert("outChDisplaySet", int(h.outChDisplaySet));
    o.insert("inChDisplaySet", int(h.inChDisplaySet));
    o.insert("passwordEn", int(h.passwordEn));
    // A lock removed on the device leaves its digits in the record: only a locked preset's go out.
    const QByteArray password = h.passwordEn != 0 ? readNameField(h.password, int(sizeof h.password)) : QByteArray();
    o.insert("password", QString::fromLatin1(password.toBase64(QByteArray::Base64Encoding)));

    QJsonArray outs, ins;
    for (int c = 0; c < std::min<int>(info.numOut, kMaxOutputs); ++c)
        outs.append(outputToJson(image.out[c]));
    for (int c = 0; c < std::min<int>(info.numIn, kMaxInputs); ++c)
        ins.append(inputToJson(image.in[c]));
    o.insert("channels", outs);
    o.insert("inChannels", ins);
    return o;
}

PresetImage jsonToAppVar(const QJsonObject& o)
{
    PresetImage r = modelDefaultRecord();
    PresetHeader& h = r.header;
    PresetDeviceInfo& info = r.info;

    h.currentSoundEffect = uint8_t(o.value("currentSoundEffect").toInt());
    h.masterLevel
        = uint16_t((o.value("masterLevel").toInt() & kWordValue) | (isTrue(o.value("isMasterLevel")) ? kWordFlag : 0));
    h.flags = isTrue(o.value("isHiLevel")) ? HeaderHiLevelMix : 0;
    h.hiLevelVolume = uint8_t(o.value("hiLevelVolume").toInt());

    if (o.contains("subWooferValues"))
        h.subWooferValues = uint16_t(bitsFrom(o.value("subWooferValues").toArray(), 16));
    const QJsonArray links = o.value("linkGroups").toArray();
    for (int k = 0; k < std::min(kGroupWords, int(links.size())); ++k)
        h.linkGroups[k] = uint16_t(links.at(k).toInt());
    const uint32_t pairs = bitsFrom(o.value("bridges").toArray(), kBridgePairs);
    h.bridges = 0;
    for (int k = 0; k < kBridgePairs; ++k)
        if (pairs & (1u << k))
            h.bridges |= uint16_t(3u << (2 * k));
    qDebug() << "jsonToAppVar"
             << " BridgeLink: " << h.bridges;
    if (o.contains("bridgeSupports"))
        h.bridgeSupports = uint8_t(bitsFrom(o.value("bridgeSupports").toArray(), kBridgePairs));
    const QJsonArray delayLinks = o.value("delayLinkGroups").toArray();
    for (int k = 0; k < std::min(kGroupWords, int(delayLinks.size())); ++k)
        h.delayLinkGroups[k] = uint16_t(delayLinks.at(k).toInt());

    const QString id = o.value("deviceId").toString();
    if (id.size() >= 2) {
        info.deviceId[0] = digitValue(id.at(0));
        info.deviceId[1] = digitValue(id.at(1));
    }
    setText(info.deviceModel, o.value("deviceModel"), -1);
    setText(info.deviceNo, o.value("deviceNo"), -1);
    setText(info.deviceDate, o.value("deviceDate"), -1);
    setText(info.deviceVersion, o.value("deviceVersion"), -1);
    setText(info.softwareVersion, o.value("softwareVersion"), -1);
    h.inputSource = uint8_t(o.value("inputSource").toInt());
    h.outChDisplaySet = uint16_t(o.value("outChDisplaySet").toInt());
    h.inChDisplaySet = uint16_t(o.value("inChDisplaySet").toInt());
    setText(h.name, o.value("name"), -1);

    if (o.contains("passwordEn") && o.contains("password")) {
        h.passwordEn = uint8_t(o.value("passwordEn").toInt());
        writeNameField(h.password, int(sizeof h.password), passwordFromJsonText(o.value("password").toString()));
    }

    const QJsonArray outs = o.value("channels").toArray();
    const int numOut = std::min(int(outs.size()), kMaxOutputs);
    for (int c = 0; c < numOut; ++c)
        outputFromJson(r.out[c], outs.at(c).toObject());
    const QJsonArray ins = o.value("inChannels").toArray();
    const int numIn = std::min(int(ins.size()), kMaxInputs);
    for (int c = 0; c < numIn; ++c)
        inputFromJson(r.in[c], ins.at(c).toObject());
    info.numOut = uint8_t(numOut);
    info.numIn = uint8_t(numIn);
    return r;
}

QString modelNameForFlags(uint32_t flags)
{
    static const struct
    {
        uint32_t bits;
        const char* name;
    } kNames[] = {{ModelWren, "Wren"}, {ModelLark, "Lark"}, {ModelIbis, "Ibis"}, {ModelKite, "Kite"},
        {ModelStilt, "Stilt"}, {ModelOsprey, "Osprey"}, {ModelRuff, "Ruff"}, {ModelEgret, "Egret"},
        {ModelSmew | ModelSmewV2, "Smew"}, {ModelDove, "Dove"}, {ModelSkua, "Skua"}, {ModelPuffin, "Puffin"}};
    for (const auto& n : kNames)
        if (flags & n.bits)
            return QString::fromLatin1(n.name).leftJustified(8, QLatin1Char(' '));
    return {};
}

QString modelNameForFlags()
{
    return modelNameForFlags(ModelFlags);
}

QString presetFileModelText()
{
    const QString device = textOf(LivePresetImage.info.deviceModel);
    return device.isEmpty() ? modelNameForFlags() : device;
}

bool firmwareOlderThanPasswordSupport(const QByteArray& versionText)
{
    // The version follows the first "_V" or "-V"; a text without one is read from its start.
    int start = 0;
    for (int i = 0; i + 1 < versionText.size(); ++i) {
        if ((versionText[i] == '_' || versionText[i] == '-') && versionText[i + 1] == 'V') {
            start = i + 1;
            break;
        }
    }
    if (start < versionText.size() && versionText[start] == 'V')
        ++start;
    QVector<int> parts;
    int i = start;
    while (i < versionText.size() && parts.size() < 3) {
        if (versionText[i] < '0' || versionText[i] > '9')
            break;
        long long n = 0;
        while (i < versionText.size() && versionText[i] >= '0' && versionText[i] <= '9') {
            n = std::min<long long>(n * 10 + (versionText[i] - '0'), 1000000);
            ++i;
        }
        parts.append(int(n));
        if (i < versionText.size() && versionText[i] == '.')
            ++i;
        else
            break;
    }
    if (parts.isEmpty())
        return false;
    static const int kFirst[3] = {4, 2, 4};
    for (int k = 0; k < 3; ++k) {
        const int v = k < parts.size() ? parts[k] : 0;
        if (v != kFirst[k])
            return v < kFirst[k];
    }
    return false;
}
