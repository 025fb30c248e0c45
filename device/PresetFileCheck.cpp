#include "device/PresetFileCheck.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/PresetJson.h"

#include <QJsonArray>
#include <cmath>

namespace PresetFileCheck {

namespace {

constexpr int kSubwooferFlags = 16;
constexpr int kBridgeSupportFlags = 16;
constexpr int kMixerSwitchFlags = 32;
// The unit keeps six characters of a lock, and the unlock box asks for six: a longer password
// would lock the preset for good.
constexpr int kPasswordBytes = int(sizeof(PresetLockEntry::password));

QString quoted(const QString& key)
{
    return QLatin1Char('"') + key + QLatin1Char('"');
}

// Walks one preset object; the first fault found is kept with the place it was found in.
class Checker
{
public:
    explicit Checker(const PresetFileLimits& limits)
        : m_limits(limits)
    { }

    bool preset(const QJsonValue& value);
    const QString& fault() const { return m_fault; }

private:
    static QString within(const QString& place, const QString& part)
    {
        return place.isEmpty() ? part : place + QLatin1String(", ") + part;
    }

    bool fail(const QString& key, const QString& what)
    {
        if (m_fault.isEmpty())
            m_fault = within(m_place, quoted(key) + QLatin1Char(' ') + what);
        return false;
    }

    static bool isInteger(const QJsonValue& v)
    {
        if (!v.isDouble())
            return false;
        const double d = v.toDouble();
        return std::isfinite(d) && d == std::trunc(d);
    }

    bool integerValue(const QString& key, const QJsonValue& v, qint64 lowest, qint64 highest)
    {
        if (!isInteger(v))
            return fail(key, QStringLiteral("is not a whole number"));
        const double d = v.toDouble();
        if (d < double(lowest) || d > double(highest))
            return fail(key, QStringLiteral("%1 is outside %2 to %3").arg(d, 0, 'f', 0).arg(lowest).arg(highest));
        return true;
    }

    // A key left out keeps its default.
    bool integer(const QJsonObject& o, const QString& key, qint64 lowest, qint64 highest)
    {
        return !o.contains(key) || integerValue(key, o.value(key), lowest, highest);
    }

    bool boolean(const QJsonObject& o, const QString& key)
    {
        return !o.contains(key) || o.value(key).isBool() || fail(key, QStringLiteral("is not true or false"));
    }

    // A longer text than its field takes is cut at a character boundary, window and unit alike.
    bool text(const QJsonObject& o, const QString& key)
    {
        if (!o.contains(key))
            return true;
        const QJsonValue v = o.value(key);
        if (!v.isString())
            return fail(key, QStringLiteral("is not a text"));
        const QString s = v.toString();
        if (s.contains(QChar(0)))
            return fail(key, QStringLiteral("holds a zero character"));
        return true;
    }

    // A list of exactly count entries, or nothing; the entries are checked by entry.
    template <typename Entry> bool list(const QJsonObject& o, const QString& key, int count, Entry entry)
    {
        if (!o.contains(key))
            return true;
        const QJsonValue v = o.value(key);
        if (!v.isArray())
            return fail(key, QStringLiteral("is not a list"));
        const QJsonArray a = v.toArray();
        if (a.size() != count)
            return fail(key, QStringLiteral("holds %1 entries, not %2").arg(a.size()).arg(count));
        for (const QJsonValue& e : a)
            if (!entry(e))
                return false;
        return true;
    }

    bool flags(const QJsonObject& o, const QString& key, int count)
    {
        return list(o, key, count, [this, &key](const QJsonValue& v) {
            return (isInteger(v) && (v.toDouble() == 0 || v.toDouble() == 1))
                || fail(key, QStringLiteral("holds an entry that is not 0 or 1"));
        });
    }

    bool numbers(const QJsonObject& o, const QString& key, int count, qint64 lowest, qint64 highest)
    {
        return list(o, key, count,
            [this, &key, lowest, highest](const QJsonValue& v) { return integerValue(key, v, lowest, highest); });
    }

    qint64 outputMask() const
    {
        return m_limits.outputs >= 16 ? 0xFFFF : (qint64(1) << std::max(0, m_limits.outputs)) - 1;
    }

    // Link and delay-group words name outputs of the model only; words past those the model uses
    // (used) name none, since the window neither shows nor applies them.
    bool channelWords(const QJsonObject& o, const QString& key, int used = kGroupWords)
    {
        const qint64 mask = outputMask();
        int k = 0;
        return list(o, key, kGroupWords, [this, &key, mask, used, &k](const QJsonValue& v) {
            if (!integerValue(key, v, 0, 0xFFFF))
                return false;
            const qint64 word = qint64(v.toDouble());
            if (k++ >= used && word != 0)
                return fail(key, QStringLiteral("word %1 is past the model's %2").arg(k).arg(used));
            return (word & ~mask) == 0 || fail(key, QStringLiteral("names an output the model lacks"));
        });
    }

    // A flag per output: set only for outputs the model has.
    bool outputFlags(const QJsonObject& o, const QString& key)
    {
        if (!flags(o, key, kSubwooferFlags))
            return false;
        const QJsonArray a = o.value(key).toArray();
        for (int k = std::max(0, m_limits.outputs); k < a.size(); ++k)
            if (a.at(k).toDouble() != 0)
                return fail(key, QStringLiteral("names output %1, which the model lacks").arg(k + 1));
        return true;
    }

    // A bridge only on a pair of two outputs of the model. Whether the pair bridges is the unit's
    // to say: a preset may carry the word on a pair the window does not bridge.
    bool bridges(const QJsonObject& o)
    {
        const QString key = QStringLiteral("bridges");
        if (!flags(o, key, kBridgePairs))
            return false;
        const QJsonArray a = o.value(key).toArray();
        for (int k = 0; k < a.size(); ++k) {
            if (a.at(k).toDouble() != 0 && 2 * k + 2 > m_limits.outputs)
                return fail(key, QStringLiteral("bridges pair %1, which the model lacks").arg(k + 1));
        }
        return true;
    }

    bool band(const QJsonValue& v, bool input)
    {
        if (!v.isObject())
            return fail(QStringLiteral("eq"), QStringLiteral("holds a band that is not an object"));
        const QJsonObject b = v.toObject();
        int kind = Peaking;
        if (b.contains(QLatin1String("lx"))) {
            const QJsonValue kindByte = b.value(QLatin1String("lx"));
            if (!integerValue(QStringLiteral("lx"), kindByte, 0, 0xFF))
                return false;
            kind = kindByte.toInt() & 0x7F;
            if (kind > AllPass2)
                return fail(QStringLiteral("lx"), QStringLiteral("%1 is no band kind").arg(kindByte.toInt()));
        }
        // A band left without its Q keeps the default one, which no shelf takes.
        const bool shelf = kind == LowShelf || kind == HighShelf;
        if (shelf && !b.contains(QLatin1String("qz")))
            return fail(QStringLiteral("qz"), QStringLiteral("is missing from a shelf"));
        const double highestQ = shelf ? kShelfQMax : kBandQMax;
        return integer(b, QStringLiteral("pl"), kBandFreqMin, kBandFreqMax)
            && integer(b, QStringLiteral("qz"), qToCode(input ? kBandQMin : kOutputBandQMin), qToCode(highestQ))
            && integer(b, QStringLiteral("zy"), gainToCode(kBandGainMax), gainToCode(-kBandGainMax));
    }

    bool bands(const QJsonObject& o, int count, bool input)
    {
        const QString place = m_place;
        int n = 0;
        const bool ok = list(o, QStringLiteral("eq"), count, [&](const QJsonValue& v) {
            m_place = within(place, QStringLiteral("band %1").arg(++n));
            return band(v, input);
        });
        m_place = place;
        return ok;
    }

    bool filters(const QJsonObject& o)
    {
        const QString key = QStringLiteral("cut");
        if (!o.contains(key))
            return true;
        if (!o.value(key).isObject())
            return fail(key, QStringLiteral("is not an object"));
        const QJsonObject cut = o.value(key).toObject();
        for (const bool high : {true, false}) {
            const QString p = QLatin1String(high ? "gq" : "dq");
            const QString freq = p + QLatin1String("_pl");
            const QString slope = p + QLatin1String("_xl");
            // Any family at any slope: a Linkwitz-Riley filter of an odd order is no choice of the
            // editor's, but the record and the response maths both have one, and a unit may report it.
            if (!integer(cut, p, Butterworth, LinkwitzRiley)
                || !integer(cut, slope, kPassFilterSlopeOff, kPassFilterSlopeMax))
                return false;
            // What the record holds: a key left out keeps the filter's default.
            const PassFilterParam kept = high ? defaultHighPass() : defaultLowPass();
            const int order = cut.contains(slope) ? cut.value(slope).toInt() : kept.oct;
            // A filter switched off may stand at 0 Hz, as the record of a reset tuning holds it.
            const QJsonValue hz = cut.value(freq);
            const bool offAtZero = order == kPassFilterSlopeOff && isInteger(hz) && hz.toDouble() == 0;
            if (!offAtZero && !integer(cut, freq, kBandFreqMin, kBandFreqMax))
                return false;
        }
        return true;
    }

    bool levelWords(const QJsonObject& o, int mostDelay)
    {
        return boolean(o, QStringLiteral("isMute")) && integer(o, QStringLiteral("volume"), 0, kWordValue)
            && boolean(o, QStringLiteral("isZX")) && integer(o, QStringLiteral("delay"), 0, mostDelay);
    }

    bool output(const QJsonValue& v)
    {
        if (!v.isObject())
            return fail(QStringLiteral("channels"), QStringLiteral("holds an entry that is not an object"));
        const QJsonObject o = v.toObject();
        return bands(o, kOutputBands, false) && filters(o)
            && flags(o, QStringLiteral("mixer_switch"), kMixerSwitchFlags)
            && numbers(o, QStringLiteral("mixer_volume"), kMixSources, 0, kMixLevelMost) && levelWords(o, kWordValue)
            && text(o, QStringLiteral("name"));
    }

    bool input(const QJsonValue& v)
    {
        if (!v.isObject())
            return fail(QStringLiteral("inChannels"), QStringLiteral("holds an entry that is not an object"));
        const QJsonObject o = v.toObject();
        return bands(o, kInputBands, true) && levelWords(o, kInputDelayMost) && text(o, QStringLiteral("name"));
    }

    template <typename Entry>
    bool channels(const QJsonObject& o, const QString& key, int count, const char* noun, Entry entry)
    {
        const QString place = m_place;
        int n = 0;
        const bool ok = list(o, key, count, [&](const QJsonValue& v) {
            m_place = within(place, QStringLiteral("%1 %2").arg(QLatin1String(noun)).arg(++n));
            return entry(v);
        });
        m_place = place;
        return ok;
    }

    bool source(const QJsonObject& o)
    {
        const QString key = QStringLiteral("inputSource");
        if (!integer(o, key, 0, 0xFF))
            return false;
        if (!o.contains(key) || m_limits.sources.isEmpty())
            return true;
        const int code = o.value(key).toInt();
        return m_limits.sources.contains(code) || fail(key, QStringLiteral("%1 is no source of the model").arg(code));
    }

    bool password(const QJsonObject& o)
    {
        const QString key = QStringLiteral("password");
        if (!text(o, key))
            return false;
        // The content is a secret: the fault names the key only.
        return !o.contains(key) || passwordFromJsonText(o.value(key).toString()).size() <= kPasswordBytes
            || fail(key, QStringLiteral("is longer than %1 bytes").arg(kPasswordBytes));
    }

    const PresetFileLimits& m_limits;
    QString m_place;
    QString m_fault;
};

bool Checker::preset(const QJsonValue& value)
{
    if (!value.isObject())
        return fail(QStringLiteral("prefs"), QStringLiteral("holds an entry that is not an object"));
    const QJsonObject o = value.toObject();
    // Without its channels the preset would mute every output.
    if (!o.contains(QLatin1String("channels")))
        return fail(QStringLiteral("channels"), QStringLiteral("is missing"));
    // A stored preset may hold any byte as its number: a load writes the live tuning's as 0.
    const bool header = integer(o, QStringLiteral("currentSoundEffect"), 0, 0xFF) && text(o, QStringLiteral("name"))
        && integer(o, QStringLiteral("masterLevel"), 0, kWordValue) && boolean(o, QStringLiteral("isMasterLevel"))
        && boolean(o, QStringLiteral("isHiLevel")) && integer(o, QStringLiteral("hiLevelVolume"), 0, kMixLevelMost)
        && outputFlags(o, QStringLiteral("subWooferValues"))
        && channelWords(o, QStringLiteral("linkGroups"), m_limits.linkWords) && bridges(o)
        && flags(o, QStringLiteral("bridgeSupports"), kBridgeSupportFlags)
        && channelWords(o, QStringLiteral("delayLinkGroups")) && text(o, QStringLiteral("deviceId"))
        && text(o, QStringLiteral("deviceModel")) && text(o, QStringLiteral("deviceNo"))
        && text(o, QStringLiteral("deviceDate")) && text(o, QStringLiteral("deviceVersion"))
        && text(o, QStringLiteral("softwareVersion")) && source(o)
        && integer(o, QStringLiteral("outChDisplaySet"), 0, 0xFFFF)
        && integer(o, QStringLiteral("inChDisplaySet"), 0, 0xFFFF) && integer(o, QStringLiteral("passwordEn"), 0, 1)
        && password(o);
    if (!header)
        return false;
    if (!channels(o, QStringLiteral("channels"), m_limits.outputs, "output",
            [this](const QJsonValue& v) { return output(v); }))
        return false;
    // An empty input list is what older files hold for "no inputs described".
    const QJsonValue ins = o.value(QLatin1String("inChannels"));
    if (ins.isArray() && ins.toArray().isEmpty())
        return true;
    return channels(
        o, QStringLiteral("inChannels"), m_limits.inputs, "input", [this](const QJsonValue& v) { return input(v); });
}

bool isEmptyList(const QJsonValue& v)
{
    return v.isArray() && v.toArray().isEmpty();
}

} // namespace

bool checkPreset(const QJsonValue& preset, const PresetFileLimits& limits, QString* fault)
{
    Checker checker(limits);
    const bool ok = checker.preset(preset);
    if (fault)
        *fault = checker.fault();
    return ok;
}

Result checkOnePresetFile(const QJsonObject& scene, const PresetFileLimits& limits)
{
    const QJsonValue prefs = scene.value(QLatin1String("prefs"));
    if (prefs.isUndefined() || prefs.isNull() || (prefs.isObject() && prefs.toObject().isEmpty()))
        return {Verdict::NoPresets, QStringLiteral("\"prefs\" names no preset")};
    if (!prefs.isObject())
        return {Verdict::Broken, QStringLiteral("\"prefs\" is not a preset object")};
    QString fault;
    if (!checkPreset(prefs, limits, &fault))
        return {Verdict::Broken, QStringLiteral("the preset, ") + fault};
    return {Verdict::Accepted, QString()};
}

Result checkAllPresetsFile(const QJsonObject& scene, const PresetFileLimits& limits)
{
    const QJsonValue prefs = scene.value(QLatin1String("prefs"));
    if (prefs.isUndefined() || prefs.isNull() || isEmptyList(prefs))
        return {Verdict::NoPresets, QStringLiteral("\"prefs\" names no preset")};
    if (!prefs.isArray())
        return {Verdict::Broken, QStringLiteral("\"prefs\" is not a list of presets")};
    const QJsonArray list = prefs.toArray();
    // Entries beyond the sixth are not used; they are not checked either.
    const int used = std::min(int(list.size()), kPresetCount - 1);
    for (int i = 0; i < used; ++i) {
        QString fault;
        if (!checkPreset(list.at(i), limits, &fault))
            return {Verdict::Broken, QStringLiteral("preset %1, %2").arg(i + 1).arg(fault)};
    }
    return {Verdict::Accepted, QString()};
}

} // namespace PresetFileCheck
