// Records anywhere within their fields' widths, on every model, saved as a one-preset and as an
// all-presets file and loaded back: the load takes each file and gives the same record. A field
// one past its width, or a kind the unit does not know, is refused, against a table of the fields
// written here. Also the files Qt's parser reads with a key given twice: what it keeps is checked
// as it is read.

#include "DispatchSupport.h"
#include "RowWatchdog.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"
#include "device/VirtualAmplifier.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantList>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <rapidcheck.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A text the format carries as it is: UTF-8 without a zero byte, at most maxBytes long.
std::string anyText(int maxBytes)
{
    static const char* const pieces[] = {"a", "Z", "7", " ", "-", "_", "\xC3\x9C", "\xE9\x9F\xB3", "~"};
    const int wanted = *rc::gen::inRange(0, maxBytes + 1);
    std::string s;
    while (true) {
        const char* p = pieces[*rc::gen::inRange(0, int(std::size(pieces)))];
        if (int(s.size() + std::strlen(p)) > wanted)
            break;
        s += p;
    }
    return s;
}

template <int N> void setText(char (&field)[N], int maxBytes)
{
    const std::string s = anyText(std::min(maxBytes, N - 1));
    std::memset(field, 0, N);
    std::memcpy(field, s.data(), s.size());
}

// Every field at any value of its width, the kinds those the unit knows. What the format does not
// carry is left as a load gives it: the reserved bytes and the flags other than the high-level
// switch zero, a bridge pair's two bits alike, the digits of a lock that is off gone, a channel
// name at the nine bytes a file keeps.
PresetImage anyRecord(const VirtualModel& m)
{
    PresetImage r;
    const auto bytes = *rc::gen::container<std::vector<uint8_t>>(sizeof r, rc::gen::arbitrary<uint8_t>());
    std::memcpy(static_cast<void*>(&r), bytes.data(), sizeof r);
    PresetHeader& h = r.header;
    setText(h.name, 19);
    h.flags &= HeaderHiLevelMix;
    uint16_t pairs = 0;
    for (int k = 0; k < kBridgePairs; ++k)
        if (h.bridges & (1u << (2 * k)))
            pairs |= uint16_t(3u << (2 * k));
    h.bridges = pairs;
    std::memset(h.reserved99, 0, sizeof h.reserved99);
    h.reserved104 = 0;
    std::memset(h.reserved113, 0, sizeof h.reserved113);
    std::memset(h.password, 0, sizeof h.password);
    if (h.passwordEn != 0) {
        const int digits = *rc::gen::inRange(1, int(sizeof h.password));
        for (int k = 0; k < digits; ++k)
            h.password[k] = char('0' + *rc::gen::inRange(0, 10));
    }
    const auto knownBand = [](EqBandRecord& b) { b.kindByte = uint8_t((b.kindByte & 0x80) | (b.kind() % 6)); };
    const auto knownFilter = [](PassFilterRecord& f) {
        f.type = uint8_t(f.type % 3);
        f.slope = uint8_t(f.slope % (kPassFilterSlopeMax + 1));
    };
    for (OutputChannelRecord& o : r.out) {
        for (EqBandRecord& b : o.eq)
            knownBand(b);
        knownFilter(o.highPass);
        knownFilter(o.lowPass);
        setText(o.name, 9);
    }
    for (InputChannelRecord& i : r.in) {
        for (EqBandRecord& b : i.eq)
            knownBand(b);
        setText(i.name, 9);
    }
    PresetDeviceInfo& info = r.info;
    info.numOut = uint8_t(m.numOut);
    info.numIn = uint8_t(m.numIn);
    info.deviceId[0] = uint8_t(info.deviceId[0] % 10);
    info.deviceId[1] = uint8_t(info.deviceId[1] % 10);
    setText(info.deviceModel, 19);
    setText(info.deviceNo, 19);
    setText(info.deviceDate, 19);
    setText(info.deviceVersion, 29);
    setText(info.softwareVersion, 29);
    return r;
}

// The tuning a load sends: the header and the model's channels.
bool sameTuning(const PresetImage& a, const PresetImage& b, const VirtualModel& m)
{
    return std::memcmp(&a.header, &b.header, sizeof a.header) == 0
        && std::memcmp(a.out, b.out, sizeof(OutputChannelRecord) * size_t(m.numOut)) == 0
        && std::memcmp(a.in, b.in, sizeof(InputChannelRecord) * size_t(m.numIn)) == 0;
}

QString describe(const PresetImage& a, const PresetImage& b)
{
    const uint8_t* x = a.bytes();
    const uint8_t* y = b.bytes();
    for (int k = 0; k < int(sizeof(PresetImage)); ++k)
        if (x[k] != y[k])
            return QStringLiteral("first difference at byte %1: %2 against %3").arg(k).arg(x[k]).arg(y[k]);
    return QStringLiteral("the same");
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

// Where a field sits in a one-preset file, the values the unit keeps in it, and where the record
// holds it: written here, apart from the reader's own table, so that a reader that takes a value
// past a field (or a kind the unit does not know) fails against it.
struct FileField
{
    enum Scope { Header, HeaderList, Output, OutputList, OutputBand, OutputCut, InputBand } scope;
    const char* key;
    int lowest;
    int highest;
    bool (*known)(int); // within the width, a value the unit knows (null: every one)
    int (*held)(const PresetImage&, int c, int k);
    QVector<int> kinds = {}; // the last kinds the unit knows and the first it does not
};

bool knownBandKind(int v)
{
    return (v & 0x7F) <= 5; // peaking, shelves, notch, the two all-passes; 0x80 bypasses
}
bool knownFilterType(int v)
{
    return v <= 2; // Butterworth, Bessel, Linkwitz-Riley
}

const QVector<FileField>& fileFields()
{
    using F = FileField;
    static const QVector<FileField> table = {
        {F::Header, "masterLevel", 0, 0x7FFF, nullptr,
            [](const PresetImage& r, int, int) { return int(r.header.masterLevel & 0x7FFF); }},
        {F::Header, "hiLevelVolume", 0, 0xFF, nullptr,
            [](const PresetImage& r, int, int) { return int(r.header.hiLevelVolume); }},
        {F::Header, "inputSource", 0, 0xFF, nullptr,
            [](const PresetImage& r, int, int) { return int(r.header.inputSource); }},
        {F::Header, "outChDisplaySet", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int, int) { return int(r.header.outChDisplaySet); }},
        {F::Header, "inChDisplaySet", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int, int) { return int(r.header.inChDisplaySet); }},
        {F::HeaderList, "linkGroups", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int, int k) { return int(r.header.linkGroups[k]); }},
        {F::HeaderList, "delayLinkGroups", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int, int k) { return int(r.header.delayLinkGroups[k]); }},
        {F::Output, "volume", 0, 0x7FFF, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].muteVolume & 0x7FFF); }},
        {F::Output, "delay", 0, 0x7FFF, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].phaseDelay & 0x7FFF); }},
        {F::OutputList, "mixer_volume", 0, 0xFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.out[c].mixer_volume[k]); }},
        {F::OutputBand, "lx", 0, 0xFF, knownBandKind,
            [](const PresetImage& r, int c, int k) { return int(r.out[c].eq[k].kindByte); }, {5, 6, 0x85, 0x86}},
        {F::OutputBand, "pl", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.out[c].eq[k].freq); }},
        {F::OutputBand, "qz", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.out[c].eq[k].qCode); }},
        {F::OutputBand, "zy", -0x8000, 0x7FFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.out[c].eq[k].gainCode); }},
        {F::OutputCut, "gq", 0, 0xFF, knownFilterType,
            [](const PresetImage& r, int c, int) { return int(r.out[c].highPass.type); }, {2, 3}},
        {F::OutputCut, "gq_pl", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].highPass.freq); }},
        {F::OutputCut, "gq_xl", 0, 8, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].highPass.slope); }},
        {F::OutputCut, "dq", 0, 0xFF, knownFilterType,
            [](const PresetImage& r, int c, int) { return int(r.out[c].lowPass.type); }, {2, 3}},
        {F::OutputCut, "dq_pl", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].lowPass.freq); }},
        {F::OutputCut, "dq_xl", 0, 8, nullptr,
            [](const PresetImage& r, int c, int) { return int(r.out[c].lowPass.slope); }},
        {F::InputBand, "lx", 0, 0xFF, knownBandKind,
            [](const PresetImage& r, int c, int k) { return int(r.in[c].eq[k].kindByte); }, {5, 6, 0x85, 0x86}},
        {F::InputBand, "pl", 0, 0xFFFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.in[c].eq[k].freq); }},
        {F::InputBand, "zy", -0x8000, 0x7FFF, nullptr,
            [](const PresetImage& r, int c, int k) { return int(r.in[c].eq[k].gainCode); }},
    };
    return table;
}

// The object o with value at the path (keys of objects, indexes of lists).
QJsonValue withValueAt(const QJsonValue& o, const QVariantList& path, int at, const QJsonValue& value)
{
    if (at == path.size())
        return value;
    if (path[at].type() == QVariant::Int) {
        QJsonArray a = o.toArray();
        const int k = path[at].toInt();
        a[k] = withValueAt(a.at(k), path, at + 1, value);
        return a;
    }
    QJsonObject obj = o.toObject();
    const QString key = path[at].toString();
    obj[key] = withValueAt(obj.value(key), path, at + 1, value);
    return obj;
}

QVariantList pathOf(const FileField& f, int c, int k)
{
    const QString key = QLatin1String(f.key);
    switch (f.scope) {
    case FileField::Header:
        return {QStringLiteral("prefs"), key};
    case FileField::HeaderList:
        return {QStringLiteral("prefs"), key, k};
    case FileField::Output:
        return {QStringLiteral("prefs"), QStringLiteral("channels"), c, key};
    case FileField::OutputList:
        return {QStringLiteral("prefs"), QStringLiteral("channels"), c, key, k};
    case FileField::OutputBand:
        return {QStringLiteral("prefs"), QStringLiteral("channels"), c, QStringLiteral("eq"), k, key};
    case FileField::OutputCut:
        return {QStringLiteral("prefs"), QStringLiteral("channels"), c, QStringLiteral("cut"), key};
    case FileField::InputBand:
        return {QStringLiteral("prefs"), QStringLiteral("inChannels"), c, QStringLiteral("eq"), k, key};
    }
    return {};
}

// How long a failing case of a file property shrinks.
constexpr int kShrinkMs = 30000;

} // namespace

// Each model's row has a limit of its own: QtTest's watchdog would time all thirteen as one, and end
// a shrinking that runs well before it prints its case.
class TestFileProperty : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
            qputenv("RC_PARAMS", "max_success=10");
    }

    void cleanup()
    {
        RowLimitedTest::cleanup();
        ModelFlags = ModelKite;
        resetDeviceTables();
    }

    void anyRecordSavesAndLoadsBack_data()
    {
        QTest::addColumn<int>("model");
        const QList<VirtualModel>& models = VirtualAmplifier::models();
        for (int k = 0; k < models.size(); ++k)
            QTest::newRow(models[k].name) << k;
    }
    void anyRecordSavesAndLoadsBack()
    {
        QFETCH(int, model);
        const VirtualModel m = VirtualAmplifier::models().at(model);
        const QString one = dir.filePath(QStringLiteral("one.txt"));
        const QString all = dir.filePath(QStringLiteral("all.ini"));
        // Each try of the shrinking saves and loads a whole record: it stops after half a minute,
        // and the case is printed, so that a fault every model shares prints every model's case
        // within the entry's limit.
        ShrinkDeadline deadline(kShrinkMs);
        const bool ok
            = rc::check(QStringLiteral("%1: saved and loaded back, the same record").arg(m.name).toStdString(), [&] {
                  ShrinkDeadline::Case trying(deadline);
                  if (!trying.worthIt())
                      return;
                  const auto fail = [&trying](const std::string& why) {
                      trying.describe(why);
                      RC_FAIL(why);
                  };
                  ModelFlags = m.bit;
                  resetDeviceTables();
                  std::memset(LivePresetImage.info.deviceModel, 0, sizeof LivePresetImage.info.deviceModel);
                  HookRecorder hooks;

                  // One preset: the live tuning. The file holds the lock only while the unit locks
                  // the preset that runs.
                  PresetImage live = anyRecord(m);
                  const int running = live.header.currentSoundEffect;
                  const bool locked = live.header.passwordEn != 0;
                  if (locked && running >= kFirstLockablePreset && running <= kLastLockablePreset)
                      setPresetLock(running, true, QByteArray(live.header.password));
                  PresetImage expected = live;
                  if (running < kFirstLockablePreset || running > kLastLockablePreset) {
                      expected.header.passwordEn = 0;
                      std::memset(expected.header.password, 0, sizeof expected.header.password);
                  }
                  expected.header.currentSoundEffect = 0;
                  {
                      DSPCommunicator dsp(m.numOut, m.numIn);
                      Recorder sent(dsp);
                      LivePresetImage = live;
                      std::memset(LivePresetImage.info.deviceModel, 0, sizeof LivePresetImage.info.deviceModel);
                      RC_ASSERT(dsp.saveSinglePrefToFile(one));
                      std::memset(static_cast<void*>(LivePresetImage.out), 0, sizeof LivePresetImage.out);
                      RC_ASSERT(dsp.loadSinglePrefFromFile(one));
                      RC_ASSERT(!sent.frames.isEmpty());
                      if (!sameTuning(LivePresetImage, expected, m))
                          fail("one preset: " + describe(LivePresetImage, expected).toStdString());
                  }

                  // All presets: the six records as read from the unit.
                  PresetImage stored[kPresetCount];
                  {
                      DSPCommunicator dsp(m.numOut, m.numIn);
                      for (int p = 1; p < kPresetCount; ++p) {
                          stored[p] = anyRecord(m);
                          dsp.record(p) = stored[p];
                      }
                      RC_ASSERT(dsp.savePrefsToFile(all));
                  }
                  DSPCommunicator dsp(m.numOut, m.numIn);
                  Recorder sent(dsp);
                  RC_ASSERT(dsp.loadPrefsFromFile(all));
                  for (int p = 1; p < kPresetCount; ++p) {
                      if (!sameTuning(dsp.record(p), stored[p], m))
                          fail(QStringLiteral("preset %1, %2")
                                   .arg(p)
                                   .arg(describe(dsp.record(p), stored[p]))
                                   .toStdString());
                  }
                  RC_ASSERT(hooks.messages.size() == 1); // the one "saved" of the one-preset file
              });
        if (!ok)
            std::fprintf(stderr, "the smallest difference found: %s\n", deadline.shortestFailing().c_str());
        QVERIFY(ok);
    }

    // One-preset files, each with one field of the table at its edges, one past them, anywhere
    // about them, or (a kind) at one the unit does not know: a file loads, the record holding that
    // value, exactly when the table keeps the value; else it is refused with the word and nothing
    // is sent. Each case tries every field of the table.
    void aFieldPastItsWidthIsRefused_data() { anyRecordSavesAndLoadsBack_data(); }
    void aFieldPastItsWidthIsRefused()
    {
        QFETCH(int, model);
        const VirtualModel m = VirtualAmplifier::models().at(model);
        const QString path = dir.filePath(QStringLiteral("field.txt"));
        const auto whole = [](int from, int to) { return rc::gen::resize(100, rc::gen::inRange(from, to)); };
        // Each try of the shrinking replays a record of arbitrary bytes: it stops as above.
        ShrinkDeadline deadline(kShrinkMs);
        const bool ok = rc::check(QStringLiteral("%1: a field at and past its width").arg(m.name).toStdString(), [&] {
            ShrinkDeadline::Case running(deadline);
            if (!running.worthIt())
                return;
            ModelFlags = m.bit;
            resetDeviceTables();
            std::memset(LivePresetImage.info.deviceModel, 0, sizeof LivePresetImage.info.deviceModel);
            PresetImage r = anyRecord(m);
            r.header.passwordEn = 0;
            std::memset(r.header.password, 0, sizeof r.header.password);
            const QJsonObject file {
                {"ProductModel", modelNameForFlags()}, {"currentSoundEffect", 0}, {"prefs", appVarToJson(r)}};
            // Every field of the table a case, each in a file of its own.
            for (const FileField& field : fileFields()) {
                const bool input = field.scope == FileField::InputBand;
                if (input && m.numIn == 0)
                    continue; // the model has no inputs
                const int c = *whole(0, input ? m.numIn : m.numOut);
                const int lists = field.scope == FileField::HeaderList ? kGroupWords
                    : field.scope == FileField::OutputList             ? kMixSources
                    : field.scope == FileField::OutputBand             ? kOutputBands
                    : field.scope == FileField::InputBand              ? kInputBands
                                                                       : 1;
                const int k = *whole(0, lists);
                const int lo = field.lowest, hi = field.highest;
                QVector<int> values {lo, hi, lo - 1, hi + 1, *whole(lo - 1, hi + 2)};
                values += field.kinds;
                const int v = values[*whole(0, values.size())];
                const bool kept = v >= lo && v <= hi && (!field.known || field.known(v));

                const QJsonValue changed = withValueAt(file, pathOf(field, c, k), 0, v);
                writeText(path, QJsonDocument(changed.toObject()).toJson(QJsonDocument::Compact));
                HookRecorder hooks;
                DSPCommunicator dsp(m.numOut, m.numIn);
                Recorder sent(dsp);
                const bool loaded = dsp.loadSinglePrefFromFile(path);
                const std::string where = std::string(field.key) + " of " + std::to_string(c) + "/" + std::to_string(k)
                    + " at " + std::to_string(v);
                running.describe(where);
                if (loaded != kept)
                    RC_FAIL(
                        where + (kept ? ": refused, yet the unit keeps it" : ": loaded, yet the unit cannot keep it"));
                if (kept) {
                    RC_ASSERT(hooks.messages.isEmpty());
                    RC_ASSERT(field.held(LivePresetImage, c, k) == v);
                } else {
                    RC_ASSERT(hooks.messages == QStringList({QStringLiteral("提示|场景文件无法读取,加载失败！|1")}));
                    RC_ASSERT(sent.frames.isEmpty());
                }
            }
        });
        if (!ok)
            std::fprintf(stderr, "the smallest failing field found: %s\n", deadline.shortestFailing().c_str());
        QVERIFY(ok);
    }

    // Qt keeps one of the values of a key given twice; the reader checks the one it keeps, so a
    // file loads exactly when that value would load alone.
    void aKeyGivenTwice_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("both within the field") << QByteArray("300") << QByteArray("400");
        QTest::newRow("the first past the field") << QByteArray("70000") << QByteArray("400");
        QTest::newRow("the second past the field") << QByteArray("300") << QByteArray("70000");
        QTest::newRow("the first a text") << QByteArray("\"x\"") << QByteArray("400");
        QTest::newRow("the second a text") << QByteArray("300") << QByteArray("\"x\"");
    }
    void aKeyGivenTwice()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        ModelFlags = ModelKite;
        resetDeviceTables();
        std::memset(LivePresetImage.info.deviceModel, 0, sizeof LivePresetImage.info.deviceModel);
        PresetImage r = LivePresetImage;
        r.info.numOut = 10;
        r.info.numIn = 8;
        // The marker sits as the frequency of output 1's first band; the text names it twice.
        r.out[0].eq[0].freq = 4321;
        const QByteArray plain = QJsonDocument(
            QJsonObject {{"ProductModel", modelNameForFlags()}, {"currentSoundEffect", 0}, {"prefs", appVarToJson(r)}})
                                     .toJson(QJsonDocument::Compact);
        const QByteArray marker = "\"pl\":4321";
        QCOMPARE(plain.count(marker), 1);
        QByteArray twice = plain;
        twice.replace(marker, "\"pl\":" + first + ",\"pl\":" + second);

        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder sent(dsp);
        const QString path = dir.filePath(QStringLiteral("twice.txt"));
        writeText(path, twice);
        bool loaded = false;
        QJsonValue kept;
        {
#if defined(__SANITIZE_ADDRESS__)
            // Qt 5.15's parser loses a container on such a text: its leak, not this program's.
            __lsan::ScopedDisabler parserLeaks;
#endif
            kept = QJsonDocument::fromJson(twice)
                       .object()
                       .value("prefs")
                       .toObject()
                       .value("channels")
                       .toArray()
                       .at(0)
                       .toObject()
                       .value("eq")
                       .toArray()
                       .at(0)
                       .toObject()
                       .value("pl");
            loaded = dsp.loadSinglePrefFromFile(path);
        }
        QVERIFY(kept == QJsonValue(first.toInt()) || kept == QJsonValue(second.toInt()) || kept.isString());
        const bool fits = kept.isDouble() && kept.toInt() >= 0 && kept.toInt() <= 0xFFFF;
        QCOMPARE(loaded, fits);
        if (fits) {
            QCOMPARE(int(LivePresetImage.out[0].eq[0].freq), kept.toInt());
            QVERIFY(hooks.messages.isEmpty());
        } else {
            QCOMPARE(hooks.messages, QStringList({QStringLiteral("提示|场景文件无法读取,加载失败！|1")}));
            QVERIFY(sent.frames.isEmpty());
        }
    }

private:
    QTemporaryDir dir;
};

QObject* makeTestFileProperty()
{
    return new TestFileProperty;
}

#include "tst_fileproperty.moc"
