/*
 * Turns a preset record into JSON and back. appVarToJson only reads the image and writes as many
 * channels as its counts name, capped at the array sizes. In the other direction readPresetJson
 * resets the record to the model's defaults, then one PresetReader overwrites the fields that the
 * object names, directly in the caller's record. The reader keeps the text of the first fault, and
 * an empty text means success. Defaults and model names depend on the process-wide ModelFlags, so
 * that word must be set before a file is read.
 */
#include "device/PresetJson.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"

#include <QDebug>
#include <QJsonArray>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Less than either name field holds (15 and 54 bytes), and the same limit that initModelDefaults
// puts on the names it generates.
constexpr int kChannelNameBytes = 9; // what a channel name keeps from a file
// This is 32, also the most bits that bitFlags and flags can shift within their uint32_t.
constexpr int kMixerSwitchBits = int(sizeof(OutputChannelRecord::mixer_switch)) * 8;

QString text(const char* field, int size)
{
    return QString::fromUtf8(readNameField(field, size));
}

template <int N> QString textOf(const char (&field)[N])
{
    return text(field, N);
}

// Entry k is bit k: the word 5 with a count of 4 gives [1, 0, 1, 0]. count must not exceed 32, as
// a longer shift is undefined.
QJsonArray bitFlags(uint32_t word, int count)
{
    QJsonArray a;
    for (int k = 0; k < count; ++k)
        a.append(int((word >> k) & 1));
    return a;
}

QJsonObject bandToJson(const EqBandRecord& b)
{
    // The kind byte goes out whole, bypass bit included, so a bypassed band of kind 1 is written
    // as 129.
    return QJsonObject {{"lx", int(b.kindByte)}, {"pl", int(b.freq)}, {"qz", int(b.qCode)}, {"zy", int(b.gainCode)}};
}

QJsonArray bandsToJson(const EqBandRecord* bands, int count)
{
    QJsonArray a;
    for (int b = 0; b < count; ++b)
        a.append(bandToJson(bands[b]));
    return a;
}

// Splits each word into its flag and its value: 0x803C becomes isMute true and volume 60.
// PresetReader::levelWords joins them again.
void levelWordsToJson(QJsonObject& o, uint16_t muteVolume, uint16_t phaseDelay)
{
    o.insert("isMute", wordFlag(muteVolume));
    o.insert("volume", wordValue(muteVolume));
    o.insert("isZX", wordFlag(phaseDelay));
    o.insert("delay", wordValue(phaseDelay));
}

QJsonObject outputToJson(const OutputChannelRecord& r)
{
    QJsonObject o;
    o.insert("eq", bandsToJson(r.eq, kOutputBands));
    o.insert("cut",
        QJsonObject {{"gq", int(r.highPass.type)}, {"gq_pl", int(r.highPass.freq)}, {"gq_xl", int(r.highPass.slope)},
            {"dq", int(r.lowPass.type)}, {"dq_pl", int(r.lowPass.freq)}, {"dq_xl", int(r.lowPass.slope)}});
    // All 32 flags are written whatever number of sources a model has, because the reader accepts
    // a list of exactly that length.
    o.insert("mixer_switch", bitFlags(r.mixer_switch, kMixerSwitchBits));
    QJsonArray mix;
    for (uint8_t v : r.mixer_volume)
        mix.append(int(v));
    o.insert("mixer_volume", mix);
    levelWordsToJson(o, r.muteVolume, r.phaseDelay);
    o.insert("name", textOf(r.name));
    return o;
}

QJsonObject inputToJson(const InputChannelRecord& r)
{
    QJsonObject o;
    o.insert("eq", bandsToJson(r.eq, kInputBands));
    levelWordsToJson(o, r.muteVolume, r.phaseDelay);
    o.insert("name", textOf(r.name));
    return o;
}

// What a record holds before the file is read into it: the model's defaults on every channel,
// every channel muted until the file names its volume, zero elsewhere.
PresetImage modelDefaultRecord()
{
    PresetImage r;
    // initModelDefaults leaves fields such as the header's levels, links and texts alone, so
    // without this they would hold indeterminate bytes.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    // Every channel gets defaults, since the number of channels in the file is not known yet. The
    // mixer words and masks follow the model in ModelFlags.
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
    // Drops the two bypass bits that initModelDefaults has just set; the reader later adds the
    // high-level bit if the file asks for it.
    r.header.flags = 0;
    // The counts describe what was read, so they start at 0 and are set by preset once both
    // channel lists are done.
    r.info.numOut = 0;
    r.info.numIn = 0;
    return r;
}

uint8_t digitValue(QChar c)
{
    // 0xFF marks a character that is no decimal digit, as no digit can give that value.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? uint8_t(c.unicode() - '0') : 0xFF;
}

} // namespace

// Accepts a password stored as Base64 or as plain text. "MTIzNDU2" has 8 characters and decodes to
// 123456, while a plain "123456" has 6, cannot be padded Base64 and is returned as it stands. Text
// that fails to decode is also returned unchanged.
QByteArray passwordFromJsonText(const QString& stored)
{
    QString s = stored;
    const int nul = s.indexOf(QChar(0));
    if (nul >= 0)
        s.truncate(nul);
    const QByteArray raw = s.toUtf8();
    if (raw.size() % 4 == 0) {
        const auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && !decoded.decoded.isEmpty()) {
            // The password ends at its first zero byte, decoded or not, to match what the
            // zero-terminated field can hold.
            const int end = decoded.decoded.indexOf('\0');
            return end >= 0 ? decoded.decoded.left(end) : decoded.decoded;
        }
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
    // Of the flags byte only the high-level mix bit is written; the two bypass bits do not go into
    // the JSON.
    o.insert("isHiLevel", (h.flags & HeaderHiLevelMix) != 0);
    o.insert("hiLevelVolume", int(h.hiLevelVolume));
    o.insert("subWooferValues", bitFlags(h.subWooferValues, kMaxOutputs));

    QJsonArray links, delayLinks, bridges;
    for (int k = 0; k < kGroupWords; ++k) {
        links.append(int(h.linkGroups[k]));
        delayLinks.append(int(h.delayLinkGroups[k]));
    }
    // Two bits of the word make one entry, and either of them is enough for a 1: 0x33 gives 1 for
    // pairs 0 and 2 and 0 for the others.
    for (int k = 0; k < kBridgePairs; ++k)
        bridges.append((h.bridges >> (2 * k)) & 3 ? 1 : 0);
    o.insert("linkGroups", links);
    o.insert("delayLinkGroups", delayLinks);
    o.insert("bridges", bridges);
    // The field has 8 bits but the list 16 entries, so the last eight are 0. The reader expects
    // this length.
    o.insert("bridgeSupports", bitFlags(h.bridgeSupports, kMaxOutputs));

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
    // The count is a plain byte of the record and could exceed the array, hence the cap.
    for (int c = 0; c < std::min<int>(info.numOut, kMaxOutputs); ++c)
        outs.append(outputToJson(image.out[c]));
    for (int c = 0; c < std::min<int>(info.numIn, kMaxInputs); ++c)
        ins.append(inputToJson(image.in[c]));
    o.insert("channels", outs);
    o.insert("inChannels", ins);
    return o;
}

namespace {

QString quoted(const QString& key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

// JSON numbers arrive as doubles: 3.0 passes, 3.5 does not, and neither does a number written as
// text.
bool isWhole(const QJsonValue& v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::trunc(d);
}

// Reads one preset object into a record and checks it on the way: every key once. A fault is kept
// with the place it was found in, the first one only; the reading goes on, each value cast into its
// field as it comes.
class PresetReader
{
public:
    // Both arguments are held by reference and must outlive the reader. The record must already
    // hold the defaults, because keys left out keep what is there.
    PresetReader(const PresetFileLimits& counts, PresetImage& record)
        : m_counts(counts)
        , m_r(record)
    { }

    void preset(const QJsonValue& value);
    const QString& fault() const { return m_fault; }

private:
    // The widths of the record's fields.
    static constexpr qint64 kByte = 0xFF;
    static constexpr qint64 kWord = 0xFFFF;

    // Builds texts such as: output 3, band 12, "pl" 70000 is outside 0 to 65535. Later faults are
    // dropped, so the order in which keys are read decides which one is reported. The result is
    // false so that callers can fail and return in one statement.
    bool fail(const QString& key, const QString& what)
    {
        if (m_fault.isEmpty())
            m_fault = (m_place.isEmpty() ? QString() : m_place + QLatin1String(", ")) + quoted(key) + QLatin1Char(' ')
                + what;
        return false;
    }

    // A number within lowest and highest, else a fault; either way the value as an int.
    int number(const QString& key, const QJsonValue& v, qint64 lowest, qint64 highest)
    {
        if (!isWhole(v)) {
            fail(key, QStringLiteral("is not a whole number"));
            return v.toInt();
        }
        // The range is tested on the double because a number too large for an int would not
        // survive toInt, and its replacement could pass as valid.
        const double d = v.toDouble();
        if (d < double(lowest) || d > double(highest))
            fail(key, QStringLiteral("%1 is outside %2 to %3").arg(d, 0, 'f', 0).arg(lowest).arg(highest));
        return v.toInt();
    }

    // A key left out keeps what the record holds (kept). The record's fields are packed: they are
    // read and set by value, never bound to references.
    template <typename Field>
    Field number(const QJsonObject& o, const char* key, Field kept, qint64 lowest, qint64 highest)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        // Only a missing key keeps the old value. An explicit null is not undefined and is
        // reported as no whole number.
        return v.isUndefined() ? kept : Field(number(QLatin1String(key), v, lowest, highest));
    }

    // A boolean, also as the number an older reader took; false when left out.
    bool boolean(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isBool())
            return v.toBool();
        fail(QLatin1String(key), QStringLiteral("is not true or false"));
        return v.toInt() != 0;
    }

    // A text; one longer than its field is cut at a character boundary, window and unit alike. The
    // field ends at its first zero byte, so a text holding one is none the field can carry.
    bool text(const QJsonObject& o, const char* key, QString* out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return false;
        if (!v.isString())
            return fail(QLatin1String(key), QStringLiteral("is not a text"));
        *out = v.toString();
        if (out->contains(QChar(0)))
            fail(QLatin1String(key), QStringLiteral("holds a zero character"));
        return true;
    }

    template <int N> void textField(const QJsonObject& o, const char* key, char (&field)[N], int maxBytes = -1)
    {
        QString t;
        if (!text(o, key, &t))
            return;
        // A text with a zero character is already marked as a fault by text; here it is only
        // shortened. The cut to maxBytes happens after the conversion, since the limit counts
        // UTF-8 bytes and not characters.
        const int end = t.indexOf(QChar(0));
        writeNameField(field, N, (end >= 0 ? t.left(end) : t).toUtf8(), maxBytes);
    }

    // A list of exactly count entries (any count when count is 0), or nothing.
    bool list(const QJsonObject& o, const char* key, int count, QJsonArray* out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return false;
        if (!v.isArray())
            return fail(QLatin1String(key), QStringLiteral("is not a list"));
        *out = v.toArray();
        // A wrong length is recorded but the list is still handed out, so callers must bound their
        // loops by their own arrays.
        if (count > 0 && out->size() != count)
            fail(QLatin1String(key), QStringLiteral("holds %1 entries, not %2").arg(out->size()).arg(count));
        return true;
    }

    // count flags of 0 or 1 (true and false too) into the low bits of a word of width bits; a
    // flag past them must be clear. A list left out keeps the word.
    uint32_t flags(const QJsonObject& o, const char* key, int count, int width, uint32_t kept)
    {
        QJsonArray a;
        if (!list(o, key, count, &a))
            return kept;
        uint32_t w = 0;
        for (int k = 0; k < a.size(); ++k) {
            const QJsonValue e = a.at(k);
            // An entry that is neither a boolean nor the number 1 counts as clear, so after a
            // fault the word still has a defined value.
            const bool set = e.isBool() ? e.toBool() : e.toInt() == 1;
            if (!e.isBool() && !(isWhole(e) && (e.toDouble() == 0 || e.toDouble() == 1)))
                fail(QLatin1String(key), QStringLiteral("holds an entry that is not 0 or 1"));
            else if (set && k >= width)
                fail(QLatin1String(key), QStringLiteral("sets flag %1 of a field of %2").arg(k + 1).arg(width));
            // The bound keeps the shift within the word when the list is longer than the field is
            // wide.
            if (set && k < std::min(width, 32))
                w |= 1u << k;
        }
        return w;
    }

    // count numbers, each given to set(k, value).
    template <typename Set>
    void numbers(const QJsonObject& o, const char* key, int count, qint64 lowest, qint64 highest, Set set)
    {
        QJsonArray a;
        if (!list(o, key, count, &a))
            return;
        // Stops at the shorter of the two lengths, which keeps set from being called with an index
        // outside the record's array.
        for (int k = 0; k < std::min(count, int(a.size())); ++k)
            set(k, number(QLatin1String(key), a.at(k), lowest, highest));
    }

    bool object(const QJsonValue& v, const char* listKey, QJsonObject* out)
    {
        // listKey names the list that holds the entry, because an entry has no key of its own.
        if (!v.isObject())
            return fail(QLatin1String(listKey), QStringLiteral("holds an entry that is not an object"));
        *out = v.toObject();
        return true;
    }

    void band(const QJsonValue& v, EqBandRecord& b)
    {
        QJsonObject o;
        if (!object(v, "eq", &o))
            return;
        const QJsonValue kindByte = o.value(QLatin1String("lx"));
        if (!kindByte.isUndefined()) {
            b.kindByte = uint8_t(number(QStringLiteral("lx"), kindByte, 0, kByte));
            // The byte range alone would let unknown kinds through. The kind is therefore tested
            // without bit 7, so that a bypassed band such as 129 is judged as kind 1.
            if (b.kind() > AllPass2)
                fail(QStringLiteral("lx"), QStringLiteral("%1 is no band kind").arg(kindByte.toInt()));
        }
        b.freq = number(o, "pl", b.freq, 0, kWord);
        b.qCode = number(o, "qz", b.qCode, 0, kWord);
        // The only signed field here: the code is 150 - 10 x dB, so gains above 15 dB come out
        // negative; +20 dB is -50.
        b.gainCode = number(o, "zy", b.gainCode, -0x8000, 0x7FFF);
    }

    template <int N> void bands(const QJsonObject& o, EqBandRecord (&eq)[N])
    {
        QJsonArray a;
        if (!list(o, "eq", N, &a))
            return;
        // The channel's place is kept and put back after the loop; otherwise a later fault in the
        // same channel would name its last band.
        const QString place = m_place;
        for (int k = 0; k < std::min(N, int(a.size())); ++k) {
            m_place
                = (place.isEmpty() ? QString() : place + QLatin1String(", ")) + QStringLiteral("band %1").arg(k + 1);
            band(a.at(k), eq[k]);
        }
        m_place = place;
    }

    // Reads one half of the "cut" object, the "gq" keys for the high-pass and the "dq" keys for
    // the low-pass filter. A key left out keeps the value f came with.
    void filter(const QJsonObject& cut, bool high, PassFilterRecord& f)
    {
        const char* type = high ? "gq" : "dq";
        f.type = number(cut, type, f.type, Butterworth, LinkwitzRiley);
        f.freq = number(cut, high ? "gq_pl" : "dq_pl", f.freq, 0, kWord);
        f.slope = number(cut, high ? "gq_xl" : "dq_xl", f.slope, kPassFilterSlopeOff, kPassFilterSlopeMax);
    }

    // The flag and value words: a channel that names no volume stays muted.
    template <typename Record> void levelWords(const QJsonObject& o, Record& r)
    {
        const bool mute = boolean(o, "isMute");
        const bool phase = boolean(o, "isZX");
        // The flag alone is not enough: isMute takes effect only beside a volume, and isZX only
        // beside a delay. With isMute true and volume 60 the word becomes 0x803C; without a volume
        // it stays at 0x8000, which is muted at value 0.
        uint16_t volume = kWordFlag;
        uint16_t delay = 0;
        if (o.contains(QLatin1String("volume")))
            volume = withWordFlag(
                uint16_t(
                    number(QStringLiteral("volume"), o.value(QLatin1String("volume")), 0, kWordValue) & kWordValue),
                mute);
        if (o.contains(QLatin1String("delay")))
            delay = withWordFlag(
                uint16_t(number(QStringLiteral("delay"), o.value(QLatin1String("delay")), 0, kWordValue) & kWordValue),
                phase);
        // The fields are packed at odd offsets: set through the record, not through references.
        r.muteVolume = volume;
        r.phaseDelay = delay;
    }

    void output(const QJsonValue& v, OutputChannelRecord& r)
    {
        QJsonObject o;
        if (!object(v, "channels", &o))
            return;
        bands(o, r.eq);
        const QJsonValue cut = o.value(QLatin1String("cut"));
        if (!cut.isUndefined() && !cut.isObject())
            fail(QStringLiteral("cut"), QStringLiteral("is not an object"));
        PassFilterRecord high = r.highPass;
        PassFilterRecord low = r.lowPass;
        // When "cut" is missing or no object, toObject gives an empty one, and both filters keep
        // their defaults.
        filter(cut.toObject(), true, high);
        filter(cut.toObject(), false, low);
        r.highPass = high;
        r.lowPass = low;
        r.mixer_switch = flags(o, "mixer_switch", kMixerSwitchBits, kMixerSwitchBits, r.mixer_switch);
        numbers(o, "mixer_volume", kMixSources, 0, kByte, [&r](int k, int v) { r.mixer_volume[k] = uint8_t(v); });
        levelWords(o, r);
        textField(o, "name", r.name, kChannelNameBytes);
    }

    void input(const QJsonValue& v, InputChannelRecord& r)
    {
        QJsonObject o;
        if (!object(v, "inChannels", &o))
            return;
        bands(o, r.eq);
        levelWords(o, r);
        textField(o, "name", r.name, kChannelNameBytes);
    }

    // The channels of one kind; returns how many the record now holds.
    template <typename Record, typename Entry>
    int channels(
        const QJsonObject& o, const char* key, int count, int most, Record* records, const char* noun, Entry entry)
    {
        QJsonArray a;
        // A missing list or a value that is no list gives 0 channels, and the records keep their
        // defaults.
        if (!list(o, key, count, &a))
            return 0;
        const QString place = m_place;
        // most is the length of the record's array. It holds even when the list has the wrong
        // length or when count is 0 and any length passes.
        const int n = std::min(int(a.size()), most);
        for (int c = 0; c < n; ++c) {
            // Replaces the place for each channel, so that faults found inside entry name it,
            // counted from 1.
            m_place = QStringLiteral("%1 %2").arg(QLatin1String(noun)).arg(c + 1);
            entry(a.at(c), records[c]);
        }
        m_place = place;
        return n;
    }

    const PresetFileLimits& m_counts;
    PresetImage& m_r;
    // Where the reading stands, for example "output 3, band 12"; empty while the preset's own keys
    // are read.
    QString m_place;
    // Doubles as the verdict: it stays empty as long as nothing was wrong.
    QString m_fault;
};

// Reads the header and device keys first and the channels last. A fault does not stop it, so the
// record is filled as far as possible, and the caller has to ask for the fault afterwards.
void PresetReader::preset(const QJsonValue& value)
{
    QJsonObject o;
    if (!object(value, "prefs", &o))
        return;
    // Without its channels the preset would mute every output.
    if (!o.contains(QLatin1String("channels")))
        fail(QStringLiteral("channels"), QStringLiteral("is missing"));

    PresetHeader& h = m_r.header;
    PresetDeviceInfo& info = m_r.info;
    h.currentSoundEffect = number(o, "currentSoundEffect", h.currentSoundEffect, 0, kByte);
    textField(o, "name", h.name);
    // Unlike the fields that keep their value, the master level falls back to 0 and unmuted when
    // its keys are left out.
    const uint16_t master = number(o, "masterLevel", uint16_t(0), 0, kWordValue) & kWordValue;
    h.masterLevel = withWordFlag(master, boolean(o, "isMasterLevel"));
    // Assigning the whole byte leaves both bypass bits clear.
    h.flags = boolean(o, "isHiLevel") ? HeaderHiLevelMix : 0;
    h.hiLevelVolume = number(o, "hiLevelVolume", h.hiLevelVolume, 0, kByte);

    h.subWooferValues = uint16_t(flags(o, "subWooferValues", kMaxOutputs, kMaxOutputs, h.subWooferValues));
    numbers(o, "linkGroups", kGroupWords, 0, kWord, [&h](int k, int v) { h.linkGroups[k] = uint16_t(v); });
    const uint32_t pairs = flags(o, "bridges", kBridgePairs, kBridgePairs, 0);
    uint16_t bridged = 0;
    // Widens one flag per pair to the two bits of the word: flags for pairs 0 and 2 give 0x03 and
    // 0x30, together 0x33.
    for (int k = 0; k < kBridgePairs; ++k)
        if (pairs & (1u << k))
            bridged |= uint16_t(3u << (2 * k));
    h.bridges = bridged;
    // The list has a flag per output; the field a bit per pair.
    h.bridgeSupports = uint8_t(flags(o, "bridgeSupports", kMaxOutputs, kBridgePairs, h.bridgeSupports));
    numbers(o, "delayLinkGroups", kGroupWords, 0, kWord, [&h](int k, int v) { h.delayLinkGroups[k] = uint16_t(v); });

    QString id;
    // The first two characters are one digit each, so "42" becomes 4 and 2. A shorter text leaves
    // the id at its default.
    if (text(o, "deviceId", &id) && id.size() >= 2) {
        info.deviceId[0] = digitValue(id.at(0));
        info.deviceId[1] = digitValue(id.at(1));
    }
    textField(o, "deviceModel", info.deviceModel);
    textField(o, "deviceNo", info.deviceNo);
    textField(o, "deviceDate", info.deviceDate);
    textField(o, "deviceVersion", info.deviceVersion);
    textField(o, "softwareVersion", info.softwareVersion);
    h.inputSource = number(o, "inputSource", h.inputSource, 0, kByte);
    h.outChDisplaySet = number(o, "outChDisplaySet", h.outChDisplaySet, 0, kWord);
    h.inChDisplaySet = number(o, "inChDisplaySet", h.inChDisplaySet, 0, kWord);

    const uint8_t locked = number(o, "passwordEn", uint8_t(0), 0, kByte);
    QString password;
    if (text(o, "password", &password)) {
        // The content is a secret: a fault names the key only. A password cut to the field would
        // lock the preset for good.
        const QByteArray bytes = passwordFromJsonText(password);
        // The field has 8 bytes, of which 7 are usable before the final zero. Measured on the
        // decoded bytes, not on the longer Base64 text.
        if (bytes.size() > int(sizeof h.password) - 1)
            fail(QStringLiteral("password"), QStringLiteral("is longer than %1 bytes").arg(sizeof h.password - 1));
        // The lock is stored only when both keys are present; a password without passwordEn is
        // checked for its form and then dropped.
        if (o.contains(QLatin1String("passwordEn"))) {
            h.passwordEn = locked;
            writeNameField(h.password, int(sizeof h.password), bytes);
        }
    }

    const int outs = channels(o, "channels", m_counts.outputs, kMaxOutputs, m_r.out, "output",
        [this](const QJsonValue& v, OutputChannelRecord& r) { output(v, r); });
    // An empty input list is what older files hold for "no inputs described".
    const QJsonValue inList = o.value(QLatin1String("inChannels"));
    // Passing 0 as the count switches off the length check for an empty list; a filled one must
    // still match the expected number of inputs.
    const bool noInputs = inList.isArray() && inList.toArray().isEmpty();
    const int ins = channels(o, "inChannels", noInputs ? 0 : m_counts.inputs, kMaxInputs, m_r.in, "input",
        [this](const QJsonValue& v, InputChannelRecord& r) { input(v, r); });
    // The counts fit a byte, since channels returns at most 16 and 22.
    info.numOut = uint8_t(outs);
    info.numIn = uint8_t(ins);
}

} // namespace

// Whatever record held before is replaced, on failure too, so it should be used only when the
// result is true. fault may be null.
bool readPresetJson(const QJsonValue& object, const PresetFileLimits& counts, PresetImage* record, QString* fault)
{
    *record = modelDefaultRecord();
    PresetReader reader(counts, *record);
    reader.preset(object);
    if (fault)
        *fault = reader.fault();
    return reader.fault().isEmpty();
}

PresetImage jsonToAppVar(const QJsonObject& o)
{
    PresetImage r;
    // The verdict is dropped here: an object with faults still gives a record, made of the
    // defaults and whatever could be read.
    readPresetJson(o, PresetFileLimits(), &r, nullptr);
    return r;
}

// Gives the name padded with spaces to 8 characters, such as "Wren" and four spaces, or a null
// string when no known bit is set. Both Smew bits share one name.
QString modelNameForFlags(uint32_t flags)
{
    static const struct
    {
        uint32_t bits;
        const char* name;
    } kNames[] = {{ModelWren, "Wren"}, {ModelLark, "Lark"}, {ModelIbis, "Ibis"}, {ModelKite, "Kite"},
        {ModelStilt, "Stilt"}, {ModelOsprey, "Osprey"}, {ModelRuff, "Ruff"}, {ModelEgret, "Egret"},
        {ModelSmew | ModelSmewV2, "Smew"}, {ModelDove, "Dove"}, {ModelSkua, "Skua"}, {ModelPuffin, "Puffin"}};
    // The first row with a common bit wins, so the order matters if a word carries more than one
    // bit.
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
    // The name that the device reported comes first, unpadded; the padded model name stands in
    // while that field is empty.
    const QString device = textOf(LivePresetImage.info.deviceModel);
    return device.isEmpty() ? modelNameForFlags() : device;
}

// Compares up to three number parts with 4.2.4, the first version that is not older. "X_V4.2.3"
// gives true, "X_V4.2.4" and "X_V5" give false.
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
    // Steps over the V, both behind a separator and at the very start of a text such as "V4.1".
    if (start < versionText.size() && versionText[start] == 'V')
        ++start;
    QVector<int> parts;
    int i = start;
    while (i < versionText.size() && parts.size() < 3) {
        if (versionText[i] < '0' || versionText[i] > '9')
            break;
        long long n = 0;
        while (i < versionText.size() && versionText[i] >= '0' && versionText[i] <= '9') {
            // Capping at 1000000 after every digit keeps a long run of digits from overflowing and
            // still makes it compare as a large number.
            n = std::min<long long>(n * 10 + (versionText[i] - '0'), 1000000);
            ++i;
        }
        parts.append(int(n));
        // Only a dot leads on to a further part; any other character ends the version, so "4.2.4b"
        // reads as 4, 2, 4.
        if (i < versionText.size() && versionText[i] == '.')
            ++i;
        else
            break;
    }
    // A text without a readable number does not count as old.
    if (parts.isEmpty())
        return false;
    static const int kFirst[3] = {4, 2, 4};
    for (int k = 0; k < 3; ++k) {
        // A part left out counts as 0, so "V4.2" is 4.2.0 and older, because 0 is less than 4.
        const int v = k < parts.size() ? parts[k] : 0;
        // The first part that differs decides; later ones are not looked at, so 5.0 is newer
        // although 0 is less than 2.
        if (v != kFirst[k])
            return v < kFirst[k];
    }
    return false;
}
