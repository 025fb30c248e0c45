// Preset files through the preset manager of every model window, as an installer uses them: an
// upload of all presets ends by itself, also with the manager closed; while it runs every other
// preset transfer is refused with a word; a broken file is refused with a word and shows no
// progress, also when one value of it is of the wrong kind or past its field's width, while a value
// the unit holds loads as it stands; a 0 Hz crossover switched on starts from its default; a file holds the
// password of a locked preset only; older files still load; a file saved with every control at
// its limits loads again.

#include "InstalledDialogs.h"
#include "MessageCatcher.h"
#include "PresetFileSupport.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCCombox.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCTotalVolPanel.h"
#include "controls/LevelEntry.h"
#include "device/DeviceTables.h"
#include "device/DeviceUiHooks.h"
#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "device/PresetJson.h"
#include "eq/CCEQGainSingleCh.h"
#include "eq/CCEqPanel.h"
#include "eq/CCFilter.h"
#include "eq/EqImportFile.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/CCPopScene.h"
#include "presets/PresetsInstall.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/DialogInterfaces.h"
#include "shell/FileChooser.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {

using namespace PresetFiles;

const QString kStillWriting = QStringLiteral("场景正在写入,请稍候！");
const QString kUnreadable = QStringLiteral("场景文件无法读取,加载失败！");
const QString kNoPresets = QStringLiteral("场景文件中没有场景,加载失败！");

WindowScenario closedManagerLeavesNoUploadBehind()
{
    return {QStringLiteral("a manager closed mid-upload leaves none behind: the next Load all writes the presets"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString first = dir.filePath(QStringLiteral("first.ini"));
            const QString second = dir.filePath(QStringLiteral("second.ini"));
            writeFile(first, allPresetsText(presetsMarked(f, 111)));
            writeFile(second, allPresetsText(presetsMarked(f, 222)));

            dialogs.file = first;
            bool barShown = false;
            bool runningAtClose = false;
            withManager(f, [&](CCPopScene* manager) {
                manager->loadMultiSceneInPcButton()->click();
                barShown = waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                runningAtClose = f.window->transferRunning();
            });
            QVERIFY2(barShown, "the bar shows once the upload runs");
            QVERIFY2(runningAtClose, "the manager is closed while the upload runs");
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.deviceReaches(presetsHold(c, 111)));

            // Opened again: the next file goes through, its bar shows and hides at the end.
            dialogs.file = second;
            QSignalSpy progress(f.window.get(), &CCFrameless::saveMultiSceneToPcFrames);
            bool started = false;
            bool ended = false;
            bool hiddenAtEnd = false;
            withManager(f, [&](CCPopScene* manager) {
                manager->loadMultiSceneInPcButton()->click();
                started = f.window->transferRunning()
                    && waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                ended = waitFor([&f] { return !f.window->transferRunning(); }, 90000);
                hiddenAtEnd = manager->progressBar()->isHidden();
            });
            QVERIFY2(started, "the second Load all starts");
            QVERIFY(ended);
            QVERIFY(hiddenAtEnd);
            QCOMPARE(progress.last().at(0).toInt(), 100);
            QVERIFY(f.deviceReaches(presetsHold(c, 222)));
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            restorePresets(f, kept);
        }};
}

WindowScenario nothingElseWhileUploading()
{
    return {QStringLiteral("while the presets are written every other preset transfer is refused with a word"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            ModalCloser closer(120000); // a recall that went ahead would wait on its popup
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            const QString other = dir.filePath(QStringLiteral("other.ini"));
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            const QString read = dir.filePath(QStringLiteral("read.ini"));
            writeFile(all, allPresetsText(presetsMarked(f, 121)));
            writeFile(other, allPresetsText(presetsMarked(f, 212)));
            PresetImage live = LivePresetImage;
            live.out[c].muteVolume = 77;
            writeFile(one, onePresetText(appVarToJson(live)));
            QVERIFY(f.settle());
            f.unit->clearTrace();

            w->onLoadMultiSceneInPc(all);
            QVERIFY(f.window->transferRunning());
            const QVector<QPair<const char*, std::function<void()>>> steps = {
                {"Load all", [&] { w->onLoadMultiSceneInPc(other); }},
                {"one-preset file", [&] { w->onLoadSingleSceneInPc(one); }},
                {"Save all to a file", [&] { w->onSaveMultiSceneToPc(read); }},
                {"recall", [&] { w->onLoadSingleSceneOnDsp(2, false); }},
                {"read-only recall", [&] { w->onLoadSingleSceneOnDsp(3, true); }},
            };
            for (const auto& step : steps) {
                QVERIFY2(f.window->transferRunning(), step.first);
                messages.text.clear();
                step.second();
                QVERIFY2(messages.text == kStillWriting, step.first);
            }
            QVERIFY2(!f.window->communicator()->suppressPresetReread(),
                "a refused read-only recall asks nothing of the next one");

            // A manager opened meanwhile shows the upload's progress and hides the bar at its end.
            bool shown = false;
            bool hiddenAtEnd = false;
            withManager(f, [&](CCPopScene* manager) {
                shown = waitFor([manager] { return manager->progressBar()->isVisible(); }, 30000);
                waitFor([&f] { return !f.window->transferRunning(); }, 90000);
                hiddenAtEnd = manager->progressBar()->isHidden();
            });
            QVERIFY2(shown, "a manager opened mid-upload shows its progress");
            QVERIFY(hiddenAtEnd);
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.deviceReaches(presetsHold(c, 121)));
            QVERIFY(f.settle());
            // Nothing of the refused ones went out: no read, no recall, the upload started once.
            QVERIFY(f.pieceReads().isEmpty());
            QCOMPARE(pieceWrites(f, {"01", "00", "00", "00"}), 1);
            QCOMPARE(pieceWrites(f, {"00", "00", "00", "00"}), 0);
            QVERIFY(!QFile::exists(read));
            QCOMPARE(f.unit->state().currentPreset, kept.currentPreset);
            QVERIFY(f.unit->state().live.out[c].muteVolume != 77);
            QVERIFY(!w->loadingPopup());
            restorePresets(f, kept);
        }};
}

// A file that cannot be used, as a one-preset file (.txt) and as an all-presets file (.ini).
struct BrokenFile
{
    const char* name;
    std::function<QByteArray(bool all)> text;
    QString oneSays;
    QString allSays;
};

WindowScenario brokenFileIsRefused(const BrokenFile& row)
{
    return {QStringLiteral("a broken preset file is refused with a word and no progress: ") + QLatin1String(row.name),
        [row](WindowFixture& f) {
            InstalledDialogs dialogs;
            MessageCatcher messages;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("broken.txt"));
            const QString all = dir.filePath(QStringLiteral("broken.ini"));
            writeFile(one, row.text(false));
            writeFile(all, row.text(true));
            QVERIFY(f.settle());
            f.unit->clearTrace();
            const S before = f.unit->state();

            QString oneSaid;
            QString allSaid;
            bool barShown = false;
            withManager(f, [&](CCPopScene* manager) {
                const auto watchBar
                    = [&] { barShown |= waitFor([manager] { return manager->progressBar()->isVisible(); }, 100); };
                dialogs.file = one;
                messages.text.clear();
                manager->loadSingleSceneInPcButton()->click();
                oneSaid = messages.text;
                watchBar();
                dialogs.file = all;
                messages.text.clear();
                manager->loadMultiSceneInPcButton()->click();
                allSaid = messages.text;
                watchBar();
            });
            QCOMPARE(oneSaid, row.oneSays);
            QCOMPARE(allSaid, row.allSays);
            QVERIFY2(!barShown, "no transfer, no progress bar");
            QVERIFY(!f.window->transferRunning());
            QVERIFY(f.settle());
            QCOMPARE(f.sent(), QStringLiteral("20"));
            const S after = f.unit->state();
            for (int p = 1; p < kPresetCount; ++p)
                QVERIFY(std::memcmp(&after.presets[p], &before.presets[p], sizeof(PresetImage)) == 0);
            QVERIFY(std::memcmp(after.live.out, before.live.out, sizeof after.live.out) == 0);
        }};
}

// A change to one preset object, as a damaged file holds it.
using Damage = std::function<void(QJsonObject&)>;

// Sets key of the object at index of the list under listKey (and, with an inner list, of its entry).
void setInList(QJsonObject& o, const char* listKey, int index, const std::function<void(QJsonObject&)>& edit)
{
    QJsonArray list = o.value(QLatin1String(listKey)).toArray();
    QJsonObject entry = list.at(index).toObject();
    edit(entry);
    list.replace(index, entry);
    o.insert(QLatin1String(listKey), list);
}

Damage outputKey(const char* key, const QJsonValue& value)
{
    return [key, value](QJsonObject& p) { setInList(p, "channels", 0, [&](QJsonObject& c) { c.insert(key, value); }); };
}

Damage bandKey(const char* key, const QJsonValue& value)
{
    return [key, value](QJsonObject& p) {
        setInList(p, "channels", 0,
            [&](QJsonObject& c) { setInList(c, "eq", 3, [&](QJsonObject& b) { b.insert(key, value); }); });
    };
}

Damage cutKey(const char* key, const QJsonValue& value)
{
    return [key, value](QJsonObject& p) {
        setInList(p, "channels", 0, [&](QJsonObject& c) {
            QJsonObject cut = c.value("cut").toObject();
            cut.insert(key, value);
            c.insert("cut", cut);
        });
    };
}

Damage presetKey(const char* key, const QJsonValue& value)
{
    return [key, value](QJsonObject& p) { p.insert(key, value); };
}

Damage both(const Damage& first, const Damage& second)
{
    return [first, second](QJsonObject& p) {
        first(p);
        second(p);
    };
}

// The list under key with its entries repeated or cut to count.
Damage listOf(const char* key, int count)
{
    return [key, count](QJsonObject& p) {
        const QJsonArray had = p.value(QLatin1String(key)).toArray();
        QJsonArray list;
        for (int k = 0; k < count; ++k)
            list.append(had.at(k % had.size()));
        p.insert(key, list);
    };
}

Damage outputListOf(const char* key, int count)
{
    return [key, count](QJsonObject& p) { setInList(p, "channels", 0, listOf(key, count)); };
}

// Each way a preset can be damaged, once: the file is refused whole with the broken-file word,
// as a one-preset file and as the second preset of an all-presets file.
QVector<QPair<const char*, Damage>> damages(const WindowModel& m)
{
    const int outs = m.profile->outputs;
    const int ins = m.profile->inputs;
    QVector<QPair<const char*, Damage>> rows = {
        // A value of the wrong kind.
        {"a band frequency that is a text", bandKey("pl", "x")},
        {"a volume that is a text", outputKey("volume", "loud")},
        {"a mute that is a text", outputKey("isMute", "no")},
        {"a mute that is a number", outputKey("isMute", 1)},
        {"a channel name that is a number", outputKey("name", 7)},
        {"a crossover that is a list", outputKey("cut", QJsonArray())},
        {"a band that is a number",
            [](QJsonObject& p) {
                setInList(p, "channels", 0, [](QJsonObject& c) {
                    QJsonArray eq = c.value("eq").toArray();
                    eq.replace(0, 5);
                    c.insert("eq", eq);
                });
            }},
        {"a delay that is not whole", outputKey("delay", 1.5)},
        {"a mix switch flag of 2",
            [](QJsonObject& p) {
                setInList(p, "channels", 0, [](QJsonObject& c) {
                    QJsonArray flags = c.value("mixer_switch").toArray();
                    flags.replace(1, 2);
                    c.insert("mixer_switch", flags);
                });
            }},
        {"a high-level switch that is a number", presetKey("isHiLevel", 1)},
        {"a preset name that is a number", presetKey("name", 7)},
        {"a password that is a number", presetKey("password", 123456)},
        // A list of the wrong length.
        {"one output", listOf("channels", 1)},
        {"an output short", listOf("channels", outs - 1)},
        {"twice the outputs", listOf("channels", 2 * outs)},
        {"30 bands", outputListOf("eq", 30)},
        {"23 mix levels", outputListOf("mixer_volume", 23)},
        {"15 link words", listOf("linkGroups", 15)},
        {"7 bridge flags", listOf("bridges", 7)},
        // A value one past its field's width, or of a kind the unit does not know.
        {"a band at 65536 Hz", bandKey("pl", 0x10000)},
        {"a band below 0 Hz", bandKey("pl", -1)},
        {"a band of a Q past its word", bandKey("qz", 0x10000)},
        {"a band gain code past its word", bandKey("zy", 0x8000)},
        {"a band gain code below its word", bandKey("zy", -0x8001)},
        {"a band of no kind", bandKey("lx", 6)},
        {"a band kind byte past its byte", bandKey("lx", 0x100)},
        {"a filter of no family", cutKey("gq", 3)},
        {"a filter at 65536 Hz", cutKey("dq_pl", 0x10000)},
        {"a filter slope of 54 dB", cutKey("gq_xl", 9)},
        {"a volume beyond its 15 bits", outputKey("volume", kWordValue + 1)},
        {"a delay beyond its 15 bits", outputKey("delay", kWordValue + 1)},
        {"a mix level beyond its byte",
            [](QJsonObject& p) {
                setInList(p, "channels", 0, [](QJsonObject& c) {
                    QJsonArray mix = c.value("mixer_volume").toArray();
                    mix.replace(0, 0x100);
                    c.insert("mixer_volume", mix);
                });
            }},
        {"a master level beyond its 15 bits", presetKey("masterLevel", kWordValue + 1)},
        {"a high-level mix beyond its byte", presetKey("hiLevelVolume", 0x100)},
        {"a preset number beyond its byte", presetKey("currentSoundEffect", 256)},
        {"a source beyond its byte", presetKey("inputSource", 0x100)},
        {"a name holding a zero character", outputKey("name", QStringLiteral("a%1b").arg(QChar(0)))},
        {"a password longer than its field", presetKey("password", "123456789")},
        // Files keep the password in Base64: eight bytes, one past the field's seven and its end.
        {"a password one past its field", presetKey("password", QByteArray("12345678").toBase64().constData())},
        {"a lock flag beyond its byte", presetKey("passwordEn", 0x100)},
        {"a shelf of a Q past its word", both(bandKey("lx", LowShelf), bandKey("qz", 0x10000))},
        {"a filter switched on at a frequency past its word", both(cutKey("dq_pl", 0x10000), cutKey("dq_xl", 2))},
        {"an input delay beyond its 15 bits",
            [](QJsonObject& p) {
                setInList(p, "inChannels", 0, [](QJsonObject& c) { c.insert("delay", kWordValue + 1); });
            }},
        {"17 sub-woofer flags", listOf("subWooferValues", 17)},
        {"a link word beyond its 16 bits",
            [](QJsonObject& p) {
                QJsonArray words = p.value("linkGroups").toArray();
                words.replace(0, 0x10000);
                p.insert("linkGroups", words);
            }},
    };
    if (ins > 1)
        rows.append({"one input", listOf("inChannels", 1)});
    // The field has a bit for each of 8 pairs; the file a flag for each of 16 outputs.
    rows.append({"a bridge support past the field's 8 pairs", [](QJsonObject& p) {
                     QJsonArray flags = p.value("bridgeSupports").toArray();
                     flags.replace(kBridgePairs, 1);
                     p.insert("bridgeSupports", flags);
                 }});
    return rows;
}

// Values no editor sets but the unit's record holds: a file with them loads and is sent as it
// stands.
QVector<QPair<const char*, Damage>> unitsValues(const WindowModel& m)
{
    const int outs = m.profile->outputs;
    QVector<QPair<const char*, Damage>> rows = {
        {"a band at 19 Hz", bandKey("pl", 19)},
        {"a band at 65000 Hz", bandKey("pl", 65000)},
        {"a band of Q 0", bandKey("qz", 0)},
        {"a band of Q 16.01", bandKey("qz", 1601)},
        {"a band above +15 dB", bandKey("zy", -1)},
        {"a band below -15 dB", bandKey("zy", 301)},
        {"a filter at 20001 Hz", cutKey("dq_pl", 20001)},
        {"a shelf of Q 1.43", both(bandKey("lx", LowShelf), bandKey("qz", 143))},
        {"a shelf of Q 10", both(bandKey("lx", LowShelf), bandKey("qz", 1000))},
        {"a bypassed shelf of Q 10", both(bandKey("lx", HighShelf | 0x80), bandKey("qz", 1000))},
        {"a filter at 0 Hz that is on", both(cutKey("dq_pl", 0), cutKey("dq_xl", 2))},
        {"a mix level of 128",
            [](QJsonObject& p) {
                setInList(p, "channels", 0, [](QJsonObject& c) {
                    QJsonArray mix = c.value("mixer_volume").toArray();
                    mix.replace(0, kMixLevelMost + 1);
                    c.insert("mixer_volume", mix);
                });
            }},
        {"an input delay of 300",
            [](QJsonObject& p) { setInList(p, "inChannels", 0, [](QJsonObject& c) { c.insert("delay", 300); }); }},
        {"an input delay of 900",
            [](QJsonObject& p) { setInList(p, "inChannels", 0, [](QJsonObject& c) { c.insert("delay", 900); }); }},
        {"the digits of no lock, seven of them", both(presetKey("passwordEn", 0), presetKey("password", "1234567"))},
        {"a source the window does not list", presetKey("inputSource", 200)},
    };
    const auto flagSet = [](const char* key, int k) {
        return [key, k](QJsonObject& p) {
            QJsonArray flags = p.value(QLatin1String(key)).toArray();
            flags.replace(k, 1);
            p.insert(key, flags);
        };
    };
    if (outs < 16)
        rows.append({"a sub-woofer the model lacks", flagSet("subWooferValues", outs)});
    if (outs / 2 < kBridgePairs)
        rows.append({"a bridge on a pair the model lacks", flagSet("bridges", outs / 2)});
    if (outs < 16)
        rows.append({"a link word naming an output the model lacks", [outs](QJsonObject& p) {
                         QJsonArray words = p.value("linkGroups").toArray();
                         words.replace(0, 1 << outs);
                         p.insert("linkGroups", words);
                     }});
    return rows;
}

bool sameChannels(const PresetImage& a, const PresetImage& b, const WindowModel& m);

WindowScenario unitsValueLoads(const char* name, const Damage& edit)
{
    return {QStringLiteral("a file with a value the unit holds loads and is sent as it stands: ") + QLatin1String(name),
        [edit](WindowFixture& f) {
            const S kept = f.unit->state();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            QJsonObject preset = appVarToJson(LivePresetImage);
            edit(preset);
            const PresetImage expected = jsonToAppVar(preset);
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("held.txt"));
            writeFile(one, onePresetText(preset));
            f.window->onLoadSingleSceneInPc(one);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QVERIFY(f.deviceReaches([&](const S& s) {
                return sameChannels(s.live, expected, f.model)
                    && s.live.header.subWooferValues == expected.header.subWooferValues;
            }));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
            f.close();
            QVERIFY(f.open(kept));
        }};
}

QVector<WindowScenario> unitsValuesLoad(const WindowModel& m)
{
    QVector<WindowScenario> scenarios;
    for (const auto& row : unitsValues(m))
        scenarios << unitsValueLoads(row.first, row.second);
    return scenarios;
}

QVector<WindowScenario> brokenFiles(const WindowModel& m)
{
    const auto good = [](bool all) {
        return all ? allPresetsText(QJsonArray {appVarToJson(LivePresetImage)})
                   : onePresetText(appVarToJson(LivePresetImage));
    };
    QVector<BrokenFile> rows = {
        {"empty", [](bool) { return QByteArray(); }, kUnreadable, kUnreadable},
        {"truncated",
            [good](bool all) {
                const QByteArray text = good(all);
                return text.left(text.size() / 2);
            },
            kUnreadable, kUnreadable},
        {"not JSON", [](bool) { return QByteArray("[prefs]\nname=Bass\n"); }, kUnreadable, kUnreadable},
        {"a JSON array", [good](bool all) { return "[" + good(all) + "]"; }, kUnreadable, kUnreadable},
        {"no prefs",
            [](bool) {
                return QJsonDocument(QJsonObject {{"ProductModel", presetFileModelText()}}).toJson();
            },
            kNoPresets, kNoPresets},
        {"empty prefs", [](bool all) { return all ? allPresetsText(QJsonArray()) : onePresetText(QJsonObject()); },
            kNoPresets, kNoPresets},
        // A one-preset file's "prefs" is its preset, an all-presets file's the list of them.
        {"prefs of the wrong kind",
            [](bool all) {
                return all ? allPresetsText(QJsonArray {1, 2}) : onePresetText(QJsonArray {1, 2});
            },
            kUnreadable, kUnreadable},
        {"prefs a number", [](bool all) { return all ? allPresetsText(5) : onePresetText(5); }, kUnreadable,
            kUnreadable},
        // A preset without its channels would mute every output and input.
        {"presets without channels",
            [](bool all) {
                const QJsonObject inputsOnly {{"inChannels", QJsonArray()}};
                return all ? allPresetsText(QJsonArray {QJsonObject(), QJsonObject()}) : onePresetText(inputsOnly);
            },
            kUnreadable, kUnreadable},
        {"a preset of a name only",
            [](bool all) {
                const QJsonObject named {{"name", "OnlyName"}};
                return all ? allPresetsText(QJsonArray {named}) : onePresetText(named);
            },
            kUnreadable, kUnreadable},
        {"channels of the wrong kind",
            [](bool all) {
                const QJsonObject odd {{"name", "Odd"}, {"channels", "x"}};
                return all ? allPresetsText(QJsonArray {odd}) : onePresetText(odd);
            },
            kUnreadable, kUnreadable},
    };
    for (const auto& damage : damages(m)) {
        const Damage edit = damage.second;
        rows.append({damage.first,
            [edit](bool all) {
                const QJsonObject intact = appVarToJson(LivePresetImage);
                QJsonObject damaged = intact;
                edit(damaged);
                return all ? allPresetsText(QJsonArray {intact, damaged}) : onePresetText(damaged);
            },
            kUnreadable, kUnreadable});
    }
    QVector<WindowScenario> scenarios;
    for (const BrokenFile& row : rows)
        scenarios << brokenFileIsRefused(row);
    return scenarios;
}

// The tuning with every control at one of its limits: bands of every kind at the lowest and the
// highest frequency, Q and gain the band editor takes, crossovers at the ends of the band with
// the steepest slope, levels at 0 and -60 dB, delays at 0 and the most a strip holds, mix levels
// at 0 and -60 dB, the master at -60 dB and the last source of the box.
PresetImage atTheLimits(const WindowModel& m, const PresetImage& from)
{
    PresetImage r = from;
    const auto bandAt = [](int b, int c) {
        const bool low = (b + c) % 2 == 0;
        const int kind = b % 6;
        return toEqBandRecord(EqBandParam {kind, low ? kBandFreqMin : kBandFreqMax, low ? kBandQMin : bandQLimit(kind),
            low ? kBandGainMax : -kBandGainMax, false});
    };
    const int lowest = LevelEntry::code(LevelEntry::kMinDb);
    for (int c = 0; c < m.profile->outputs; ++c) {
        OutputChannelRecord& o = r.out[c];
        for (int b = 0; b < kOutputBands; ++b)
            o.eq[b] = bandAt(b, c);
        o.highPass = toPassFilterRecord({LinkwitzRiley, kBandFreqMin, kPassFilterSlopeMax});
        o.lowPass = toPassFilterRecord({Butterworth, kBandFreqMax, kPassFilterSlopeMax});
        o.muteVolume = uint16_t(c % 2 ? lowest : 0);
        o.phaseDelay = uint16_t(c % 2 ? (kWordFlag | m.stripLimit()) : 0);
        for (int k = 0; k < kMixSources; ++k)
            o.mixer_volume[k] = uint8_t(k % 2 ? CCMixSliderRuler::kMaxAttenuation : 0);
    }
    for (int c = 0; c < m.profile->inputs; ++c) {
        for (int b = 0; b < kInputBands; ++b)
            r.in[c].eq[b] = bandAt(b, c);
        r.in[c].muteVolume = uint16_t(c % 2 ? lowest : 0);
    }
    r.header.masterLevel = uint16_t(lowest);
    r.header.hiLevelVolume = uint8_t(CCMixSliderRuler::kMaxAttenuation);
    const QVector<int>& sources = modelFacts(m.name).sourceCodes;
    if (!sources.isEmpty())
        r.header.inputSource = uint8_t(sources.last());
    return r;
}

bool sameChannels(const PresetImage& a, const PresetImage& b, const WindowModel& m)
{
    return std::memcmp(a.out, b.out, sizeof(OutputChannelRecord) * size_t(m.profile->outputs)) == 0
        && std::memcmp(a.in, b.in, sizeof(InputChannelRecord) * size_t(m.profile->inputs)) == 0;
}

CCEQGainAllCh* bandTable(QWidget* panel)
{
    if (auto* table = qobject_cast<CCEQGainAllCh*>(panel))
        return table;
    if (auto* eq = qobject_cast<CCEqPanel*>(panel))
        return eq->bandList();
    return panel ? panel->findChild<CCEQGainAllCh*>() : nullptr;
}

// The first band row of an output whose band differs from the unit's, or -1 when every one agrees.
int bandShownOtherwise(ModelWindow* w, const PresetImage& unit, int c)
{
    CCEQGainAllCh* table = c < w->eqPanels().size() ? bandTable(w->eqPanels()[c]) : nullptr;
    if (!table)
        return kOutputBands;
    const QList<CCEQGainSingleCh*>& rows = table->rows();
    for (int b = 0; b < kOutputBands; ++b)
        if (b >= rows.size() || !sameBand(unit.out[c].eq[b], rows[b]->params()))
            return b;
    return -1;
}

WindowScenario filesAtTheLimitsLoadAgain()
{
    return {QStringLiteral("files saved with every control at its limits load again, and the window shows what the "
                           "unit holds"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            S limits = kept;
            limits.live = atTheLimits(f.model, kept.live);
            for (int p = 1; p < kPresetCount; ++p)
                limits.presets[p] = atTheLimits(f.model, kept.presets[p]);
            f.close();
            QVERIFY(f.open(limits));
            QVERIFY(f.settle());
            const S saved = f.unit->state();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("limits.txt"));
            const QString all = dir.filePath(QStringLiteral("limits.ini"));
            f.window->onSaveSingleSceneToPc(one);
            f.window->onSaveMultiSceneToPc(all);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all) && !f.window->transferRunning(), 120000);

            // A unit holding another tuning takes the files' back, and the window shows it.
            f.close();
            QVERIFY(f.open(kept));
            messages.text.clear();
            f.window->onLoadSingleSceneInPc(one);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QVERIFY(f.deviceReaches([&](const S& s) { return sameChannels(s.live, saved.live, f.model); }));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
            const PresetImage unit = f.unit->state().live;
            for (int c = 0; c < f.model.profile->outputs; ++c)
                QVERIFY2(bandShownOtherwise(f.window.get(), unit, c) < 0,
                    qPrintable(QStringLiteral("output %1 band %2")
                                   .arg(c + 1)
                                   .arg(bandShownOtherwise(f.window.get(), unit, c) + 1)));

            f.window->onLoadMultiSceneInPc(all);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(f.deviceReaches([&](const S& s) {
                for (int p = 1; p < kPresetCount; ++p)
                    if (!sameChannels(s.presets[p], saved.presets[p], f.model))
                        return false;
                return true;
            }));
            f.close();
            QVERIFY(f.open(kept));
        }};
}

// The unit's own values at the edges of what its record holds, beyond what the window sets: levels
// past -60 dB up to the word's 15 bits, delays past the strips' limit, mix levels up to 127, an
// output's crossovers off at 0 Hz (as a reset tuning holds them), a Linkwitz-Riley filter of an odd
// order, a stored preset numbered 0xFF.
// Output 1 holds the window's own limits: every other output is shown as it is.
PresetImage atTheUnitsEdges(const WindowModel& m, const PresetImage& from, bool stored)
{
    PresetImage r = from;
    const int lowest = LevelEntry::code(LevelEntry::kMinDb);
    for (int c = 0; c < m.profile->outputs; ++c) {
        OutputChannelRecord& o = r.out[c];
        o.muteVolume = uint16_t(c == 0 ? lowest : c % 2 ? kWordValue : 605);
        o.phaseDelay = uint16_t(c == 0 ? m.stripLimit() : c % 2 ? (kWordFlag | kWordValue) : 2000);
        for (int k = 0; k < kMixSources; ++k)
            o.mixer_volume[k] = uint8_t(k % 2 ? kMixLevelMost : 100);
    }
    const int off = m.profile->outputs > 1 ? 1 : 0;
    r.out[off].highPass = PassFilterRecord {Butterworth, 0, kPassFilterSlopeOff};
    r.out[off].lowPass = PassFilterRecord {Butterworth, 0, kPassFilterSlopeOff};
    // No choice of the editor's, but one the record and the curve both have.
    r.out[m.profile->outputs - 1].highPass = PassFilterRecord {LinkwitzRiley, 80, 3};
    for (int c = 0; c < m.profile->inputs; ++c) {
        r.in[c].muteVolume = uint16_t(c % 2 ? kWordValue : kWordFlag | 605);
        r.in[c].phaseDelay = uint16_t(kWordFlag | kInputDelayMost);
    }
    r.header.masterLevel = uint16_t(stored ? kWordValue : 605);
    r.header.hiLevelVolume = uint8_t(stored ? kMixLevelMost : 100);
    if (stored)
        r.header.currentSoundEffect = 0xFF;
    return r;
}

// The header fields and channels a load writes back as they were saved.
bool sameTuning(const PresetImage& a, const PresetImage& b, const WindowModel& m)
{
    return sameChannels(a, b, m) && a.header.masterLevel == b.header.masterLevel
        && a.header.hiLevelVolume == b.header.hiLevelVolume;
}

// The record a saved file holds for preset p (0: the one-preset file's), or nothing.
PresetImage fromFile(const QString& path, int p)
{
    const QJsonValue prefs = QJsonDocument::fromJson(readFile(path)).object().value("prefs");
    return jsonToAppVar((p == 0 ? prefs : prefs.toArray().at(p - 1)).toObject());
}

WindowScenario unitsEdgesLoadAgain()
{
    return {QStringLiteral("files saved from the unit's own values at their edges load again as the same record"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            S edges = kept;
            edges.live = atTheUnitsEdges(f.model, kept.live, false);
            for (int p = 1; p < kPresetCount; ++p)
                edges.presets[p] = atTheUnitsEdges(f.model, kept.presets[p], true);
            f.close();
            QVERIFY(f.open(edges));
            // Shown within the window's own limits: the master of 605 as -60 dB, every output as
            // output 1, which holds the window's own limits. (The harness's settle moves the master.)
            QTRY_COMPARE_WITH_TIMEOUT(f.window->masterPanel()->getDb(), -60, 10000);
            QVERIFY(f.settle());
            const S held = f.unit->state();
            QVERIFY2(sameChannels(held.live, edges.live, f.model)
                    && held.live.header.hiLevelVolume == edges.live.header.hiLevelVolume,
                "the window leaves the unit's values alone");
            for (int p = 1; p < kPresetCount; ++p)
                QVERIFY(sameTuning(held.presets[p], edges.presets[p], f.model));
            ModelAllChnPanel* strips = f.window->allChannelPanel();
            for (int c = 1; strips && c < f.model.profile->outputs; ++c) {
                QCOMPARE(strips->strip(c)->dBEdit()->text(), strips->strip(0)->dBEdit()->text());
                QCOMPARE(strips->strip(c)->delayEdit()->text(), strips->strip(0)->delayEdit()->text());
            }

            InstalledDialogs dialogs;
            MessageCatcher messages;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("edges.txt"));
            const QString all = dir.filePath(QStringLiteral("edges.ini"));
            f.window->onSaveSingleSceneToPc(one);
            QTRY_COMPARE_WITH_TIMEOUT(messages.text, QStringLiteral("保存成功！"), 10000);
            f.window->onSaveMultiSceneToPc(all);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all) && !f.window->transferRunning(), 120000);
            QVERIFY2(sameTuning(fromFile(one, 0), held.live, f.model), "the one-preset file holds the unit's record");
            for (int p = 1; p < kPresetCount; ++p) {
                const PresetImage saved = fromFile(all, p);
                QVERIFY2(sameTuning(saved, held.presets[p], f.model), qPrintable(QString::number(p)));
                QCOMPARE(int(saved.header.currentSoundEffect), 0xFF);
            }

            // A unit holding another tuning takes them back whole.
            f.close();
            QVERIFY(f.open(kept));
            messages.text.clear();
            f.window->onLoadSingleSceneInPc(one);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QVERIFY(f.deviceReaches([&](const S& s) { return sameTuning(s.live, held.live, f.model); }));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
            f.window->onLoadMultiSceneInPc(all);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(f.deviceReaches([&](const S& s) {
                for (int p = 1; p < kPresetCount; ++p)
                    if (!sameTuning(s.presets[p], held.presets[p], f.model)
                        || s.presets[p].header.currentSoundEffect != 0xFF)
                        return false;
                return true;
            }));
            f.close();
            QVERIFY(f.open(kept));
        },
        // Once in three runs at the test's step the one-preset file was not the unit's record
        // (a heartbeat between the settle and the save?): at the profile's step until that is known.
        true};
}

WindowScenario crossoversOffAtZeroLoad()
{
    return {QStringLiteral("an older file whose crossovers are off at 0 Hz loads"), [](WindowFixture& f) {
                const S kept = f.unit->state();
                InstalledDialogs dialogs;
                MessageCatcher messages;
                QJsonObject preset = appVarToJson(LivePresetImage);
                QJsonArray outputs = preset.value("channels").toArray();
                for (int c = 0; c < outputs.size(); ++c) {
                    QJsonObject o = outputs.at(c).toObject();
                    o.insert("cut",
                        QJsonObject {{"gq", 0}, {"gq_pl", 0}, {"gq_xl", 0}, {"dq", 0}, {"dq_pl", 0}, {"dq_xl", 0}});
                    outputs.replace(c, o);
                }
                preset.insert("channels", outputs);
                QTemporaryDir dir;
                const QString one = dir.filePath(QStringLiteral("older.txt"));
                writeFile(one, onePresetText(preset));
                f.window->onLoadSingleSceneInPc(one);
                QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
                QVERIFY(f.deviceReaches([&f](const S& s) {
                    for (int c = 0; c < f.model.profile->outputs; ++c)
                        if (s.live.out[c].highPass.freq != 0 || s.live.out[c].lowPass.freq != 0
                            || s.live.out[c].highPass.slope != 0 || s.live.out[c].lowPass.slope != 0)
                            return false;
                    return true;
                }));
                QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
                f.close();
                QVERIFY(f.open(kept));
            }};
}

WindowScenario zeroHzFilterSwitchedOnSavesAndLoads()
{
    return {QStringLiteral("a crossover off at 0 Hz switched on in the editor starts from its default; the tuning "
                           "saves and loads"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            const int c = 0;
            S zero = kept;
            zero.live.out[c].highPass = PassFilterRecord {Butterworth, 0, kPassFilterSlopeOff};
            zero.live.out[c].lowPass = PassFilterRecord {Butterworth, 0, kPassFilterSlopeOff};
            f.close();
            QVERIFY(f.open(zero));
            QVERIFY(f.settle());
            auto* filter = qobject_cast<CCFilter*>(f.window->filterPanels().value(c));
            if (!filter)
                QSKIP("the model has no crossover editor");
            InstalledDialogs dialogs;
            MessageCatcher messages;
            filter->lowpassOctBox()->setCurrentIndex(4);
            filter->highpassOctBox()->setCurrentIndex(2);
            QVERIFY(f.deviceReaches([&](const S& s) {
                const PassFilterRecord hp = s.live.out[c].highPass;
                const PassFilterRecord lp = s.live.out[c].lowPass;
                return lp.freq == defaultLowPass().freq && lp.slope == 4 && hp.freq == defaultHighPass().freq
                    && hp.slope == 2;
            }));
            QCOMPARE(filter->lowpassFreqEdit()->text(), QString::number(defaultLowPass().freq));
            QVERIFY(f.settle());
            const PresetImage held = f.unit->state().live;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("switched-on.txt"));
            f.window->onSaveSingleSceneToPc(one);
            QTRY_COMPARE_WITH_TIMEOUT(messages.text, QStringLiteral("保存成功！"), 10000);

            f.close();
            QVERIFY(f.open(kept));
            messages.text.clear();
            f.window->onLoadSingleSceneInPc(one);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QVERIFY(f.deviceReaches([&](const S& s) { return sameChannels(s.live, held, f.model); }));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
            f.close();
            QVERIFY(f.open(kept));
        }};
}

WindowScenario lockSetOnTheRunningPresetReachesTheFile()
{
    return {QStringLiteral("a lock set on the running preset is the window's lock of it and reaches the file"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            S s = kept;
            s.locks[1].enabled = 0;
            s.currentPreset = 1;
            s.live.header.currentSoundEffect = 1;
            s.live.header.passwordEn = 0;
            f.close();
            QVERIFY(f.open(s));
            QVERIFY(f.settle());
            QCOMPARE(int(LivePresetImage.header.passwordEn), 0);

            // As the preset dialog locks row 1: the table first, then the write.
            setPresetLock(1, true, "123456");
            f.window->onChangePresetPwd(1, 1, QStringLiteral("123456"));
            QVERIFY(f.deviceReaches([](const S& u) { return u.locks[1].enabled == 1; }));
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 30000);
            // The preset dialog greys its save buttons from this lock.
            QCOMPARE(int(LivePresetImage.header.passwordEn), 1);

            InstalledDialogs dialogs;
            MessageCatcher messages;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("locked.txt"));
            f.window->onSaveSingleSceneToPc(one);
            QTRY_COMPARE_WITH_TIMEOUT(messages.text, QStringLiteral("保存成功！"), 10000);
            const QJsonObject live = QJsonDocument::fromJson(readFile(one)).object().value("prefs").toObject();
            QCOMPARE(live.value("passwordEn").toInt(), 1);
            QCOMPARE(live.value("password").toString(), QStringLiteral("MTIzNDU2"));
            f.close();
            QVERIFY(f.open(kept));
        }};
}

WindowScenario removedLockReachesNoFile()
{
    return {QStringLiteral("a removed lock's digits reach no file; a locked preset keeps its password"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            // The unit after the lock of preset 2 was removed: its digits stay where it reports them.
            S s = kept;
            s.locks[1].enabled = 1;
            std::memcpy(s.locks[1].password, "111111", 7);
            s.locks[2].enabled = 0;
            std::memcpy(s.locks[2].password, "222222", 7);
            s.currentPreset = 2;
            s.live.header.currentSoundEffect = 2;
            f.close();
            QVERIFY(f.open(s));
            QCOMPARE(int(LivePresetImage.header.passwordEn), 0);
            QCOMPARE(readNameField(LivePresetImage.header.password, 8), QByteArray("222222"));

            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("one.txt"));
            const QString all = dir.filePath(QStringLiteral("all.ini"));
            f.window->onSaveSingleSceneToPc(one);
            f.window->onSaveMultiSceneToPc(all);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(all), 120000);
            for (const QString& path : {one, all}) {
                const QByteArray text = readFile(path);
                QVERIFY2(!text.isEmpty(), qPrintable(path));
                QVERIFY2(!text.contains("MjIyMjIy") && !text.contains("222222"), qPrintable(path));
            }
            const QJsonObject live = QJsonDocument::fromJson(readFile(one)).object().value("prefs").toObject();
            QCOMPARE(live.value("passwordEn").toInt(), 0);
            QCOMPARE(live.value("password").toString(), QString());
            const QJsonArray prefs = QJsonDocument::fromJson(readFile(all)).object().value("prefs").toArray();
            QCOMPARE(prefs.size(), 6);
            QCOMPARE(prefs.at(0).toObject().value("passwordEn").toInt(), 1);
            QCOMPARE(prefs.at(0).toObject().value("password").toString(), QStringLiteral("MTExMTEx"));
            for (int p = 2; p <= 6; ++p) {
                QCOMPARE(prefs.at(p - 1).toObject().value("passwordEn").toInt(), 0);
                QCOMPARE(prefs.at(p - 1).toObject().value("password").toString(), QString());
            }
            f.close();
            QVERIFY(f.open(kept));
        }};
}

WindowScenario olderFileLoadsAsBefore()
{
    return {QStringLiteral("an older file with the digits of no lock loads as before and locks nothing"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            bool asked = false;
            QStringList said;
            DeviceUiHooks hooks;
            hooks.message = [&said](const QString&, const QString& text, DeviceUiHooks::Icon) { said << text; };
            hooks.unlockPreset = [&asked](const QString&, const QString&) {
                asked = true;
                return false;
            };
            installDeviceUiHooks(hooks);
            struct Uninstall
            {
                ~Uninstall() { installDeviceUiHooks({}); }
            } uninstall;
            const int c = markedOutput(f.model);
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("old.txt"));
            const QString all = dir.filePath(QStringLiteral("old.ini"));
            PresetImage live = LivePresetImage;
            live.out[c].muteVolume = 77;
            QJsonObject preset = appVarToJson(live);
            preset.insert("passwordEn", 0);
            preset.insert("password", "MjIyMjIy");
            writeFile(one, onePresetText(preset));
            QJsonArray prefs = presetsMarked(f, 131);
            for (int i = 0; i < prefs.size(); ++i) {
                QJsonObject o = prefs.at(i).toObject();
                o.insert("passwordEn", 0);
                o.insert("password", i == 0 ? QStringLiteral("MTExMTEx") : QStringLiteral("333333"));
                prefs.replace(i, o);
            }
            writeFile(all, allPresetsText(prefs));

            w->onLoadSingleSceneInPc(one);
            QVERIFY(f.deviceReaches([c](const S& s) { return s.live.out[c].muteVolume == 77; }));
            QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
            QCOMPARE(int(LivePresetImage.header.passwordEn), 0);

            w->onLoadMultiSceneInPc(all);
            QVERIFY(f.window->transferRunning());
            QTRY_VERIFY_WITH_TIMEOUT(!f.window->transferRunning(), 90000);
            QVERIFY(f.deviceReaches(presetsHold(c, 131)));
            for (int id = kFirstLockablePreset; id <= kLastLockablePreset; ++id) {
                QCOMPARE(int(PresetLockTable[id].enabled), 0);
                QCOMPARE(f.unit->state().locks[id].enabled, kept.locks[id].enabled);
            }
            QVERIFY2(!asked, "no password is asked for a preset that is not locked");
            QVERIFY2(said.isEmpty(), qPrintable(said.join(QLatin1Char('|'))));
            f.close();
            QVERIFY(f.open(kept));
        }};
}

WindowScenario resetTuningFileLoadsAgain()
{
    return {QStringLiteral("a file saved from the reset tuning a read-only recall shows loads again"),
        [](WindowFixture& f) {
            const S kept = f.unit->state();
            ModelWindow* w = f.window.get();
            InstalledDialogs dialogs;
            MessageCatcher messages;
            w->onLoadSingleSceneOnDsp(3, true);
            QVERIFY(f.deviceReaches([](const S& s) { return s.currentPreset == 3; }));
            QVERIFY(f.settle());
            const PresetImage shown = LivePresetImage;
            QTemporaryDir dir;
            const QString one = dir.filePath(QStringLiteral("reset.txt"));
            w->onSaveSingleSceneToPc(one);
            w->onTrigleWindowMask(0, false);
            w->setSceneEditable(true);
            messages.text.clear();
            w->onLoadSingleSceneInPc(one);
            QVERIFY2(messages.text.isEmpty(), qPrintable(messages.text));
            QVERIFY(f.deviceReaches([&](const S& s) { return sameChannels(s.live, shown, f.model); }));
            QTRY_VERIFY_WITH_TIMEOUT(!w->transferRunning(), 30000);
            f.close();
            QVERIFY(f.open(kept));
        }};
}

QVector<WindowScenario> presetFileScenarios(const WindowModel& m)
{
    QVector<WindowScenario> rows = {closedManagerLeavesNoUploadBehind(), nothingElseWhileUploading()};
    rows << brokenFiles(m) << unitsValuesLoad(m);
    rows << removedLockReachesNoFile() << olderFileLoadsAsBefore() << filesAtTheLimitsLoadAgain()
         << unitsEdgesLoadAgain() << crossoversOffAtZeroLoad() << zeroHzFilterSwitchedOnSavesAndLoads()
         << lockSetOnTheRunningPresetReachesTheFile() << resetTuningFileLoadsAgain();
    return rows;
}

} // namespace

DSP_WINDOW_SCENARIOS(PresetFiles, "*", presetFileScenarios)
