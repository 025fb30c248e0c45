/*
 * Tests the conversion between preset records and JSON, and the saving and loading of one-preset
 * and all-presets files. The conversion tests call appVarToJson and jsonToAppVar directly. The
 * file tests go through DSPCommunicator with files in one temporary folder, read the user's
 * messages from HookRecorder, and for accepted loads run the queued frames against a
 * ScriptedDevice to compare what arrives. The live record, names, locks and model flags are
 * process-wide, so init resets them first, and a test that needs another model sets it before
 * building its DSPCommunicator.
 */
#include "DispatchSupport.h"
#include "device/EqBandCodes.h"
#include "device/ModelFlags.h"
#include "device/PresetJson.h"
#include "device/RequestFrames.h"
#include "device/SaveFailure.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

namespace {

// Compares raw memory, so reserved bytes count as much as named fields.
bool sameBytes(const void* a, const void* b, size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

// A band different from the others, to find its place again.
QJsonObject band(int lx, int pl, int qz, int zy)
{
    return QJsonObject {{"lx", lx}, {"pl", pl}, {"qz", qz}, {"zy", zy}};
}

// Gives an empty array both for an empty file and for one that cannot be opened; callers have to
// check the content to notice a missing file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces whatever the file held. The text is on disk once the QFile is destroyed on return. A
// failing QVERIFY leaves just this helper: the failure is recorded, but the calling test runs on.
void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Takes prefs as any JSON value, so that null, numbers and arrays can stand where a preset
// belongs.
QByteArray sceneText(const QJsonValue& prefs, const QString& model)
{
    return QJsonDocument(QJsonObject {{"prefs", prefs}, {"ProductModel", model}}).toJson();
}

} // namespace

// A slot with a "_data" twin runs once for each row of that twin, with init before each run. The
// twin itself runs before init, so rows must not depend on the state init sets up.
class TestCodec : public QObject
{
    Q_OBJECT
private slots:
    // Undoes what an earlier test left in the process-wide state, such as the Wren or Smew flags,
    // preset names and locks.
    void init()
    {
        ModelFlags = ModelKite;
        resetDeviceTables();
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("numOut");
        QTest::addColumn<int>("numIn");
        QTest::newRow("Kite") << 10 << 8;
        QTest::newRow("Wren") << 6 << 4;
        QTest::newRow("Ruff") << 16 << 12;
        QTest::newRow("Smew second revision") << 14 << 14;
        QTest::newRow("all inputs") << 16 << 22;
    }
    // Channels are compared up to the record's own counts, since the file lists no others. The
    // device information is compared up to the thresholds, which the format leaves out and which
    // therefore have to come back as zero.
    void roundTrip()
    {
        QFETCH(int, numOut);
        QFETCH(int, numIn);
        for (uint32_t seed : {1u, 2u, 77u}) {
            const PresetImage r = carriedRecord(seed, numOut, numIn);
            const QJsonObject json = appVarToJson(r);
            const PresetImage back = jsonToAppVar(json);
            QVERIFY(sameBytes(&back.header, &r.header, sizeof r.header));
            QVERIFY(sameBytes(back.out, r.out, sizeof(OutputChannelRecord) * size_t(numOut)));
            QVERIFY(sameBytes(back.in, r.in, sizeof(InputChannelRecord) * size_t(numIn)));
            QVERIFY(sameBytes(&back.info, &r.info, offsetof(PresetDeviceInfo, thresholds)));
            for (int t = 0; t < 3; ++t)
                QCOMPARE(back.info.thresholds[t], 0);
            // And again through the text of a file.
            const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
            // Comparing the objects shows that nothing changes when the numbers and the non-ASCII
            // names pass through text.
            QCOMPARE(reread, json);
        }
    }

    // carriedRecord has already zeroed these fields, so they are filled with other values first;
    // otherwise a format that did carry them would pass as well. Of the eight flag bits set here,
    // just the hi-level one may come back.
    void whatTheFormatDoesNotCarryReadsAsZero()
    {
        PresetImage r = carriedRecord(5, 10, 8);
        std::memset(r.header.reserved99, 0xAB, 4);
        r.header.reserved104 = 0xCD;
        std::memset(r.header.reserved113, 0xEF, 15);
        r.header.flags = 0xFF;
        r.info.thresholds[0] = -70;
        const PresetImage back = jsonToAppVar(appVarToJson(r));
        QCOMPARE(back.header.flags, uint8_t(HeaderHiLevelMix));
        QCOMPARE(back.header.reserved104, uint8_t(0));
        QVERIFY(std::all_of(
            std::begin(back.header.reserved99), std::end(back.header.reserved99), [](uint8_t b) { return b == 0; }));
        QVERIFY(std::all_of(
            std::begin(back.header.reserved113), std::end(back.header.reserved113), [](uint8_t b) { return b == 0; }));
        QCOMPARE(back.info.thresholds[0], 0);
    }

    // Each row is a small file of one or two keys, with the number the named field must hold after
    // reading.
    void jsonFields_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("expected");
        // An entry stands for a pair of outputs and sets both its bits: entry 2 gives 3 << 4 =
        // 0x30.
        QTest::newRow("bridge 2") << QJsonObject {{"bridges", QJsonArray {0, 0, 1, 0, 0, 0, 0, 0}}} << "bridges"
                                  << 0x30;
        // Entries 0 and 7 give 0x0003 and 0xC000. The ninth entry has no pair and must not change
        // the word.
        QTest::newRow("bridges 0 and 7") << QJsonObject {{"bridges", QJsonArray {1, 0, 0, 0, 0, 0, 0, 1, 1}}}
                                         << "bridges" << 0xC003;
        // The first character goes to deviceId[0], the low byte of the expected number: "12" gives
        // 1 | 2 << 8 = 0x0201.
        QTest::newRow("deviceId 12") << QJsonObject {{"deviceId", "12"}} << "id" << 0x0201;
        // A character that is no digit is stored as 0xFF, here in the second byte.
        QTest::newRow("deviceId 1x") << QJsonObject {{"deviceId", "1x"}} << "id" << 0xFF01;
        // A text of one character is too short for two digits and leaves both bytes zero.
        QTest::newRow("deviceId 7") << QJsonObject {{"deviceId", "7"}} << "id" << 0;
        // Entries 0, 1 and 7 give 0x01 + 0x02 + 0x80 = 0x83; the set entries 8 and 9 are left out.
        QTest::newRow("bridgeSupports first 8")
            << QJsonObject {{"bridgeSupports", QJsonArray {1, 1, 0, 0, 0, 0, 0, 1, 1, 1}}} << "supports" << 0x83;
        // The level is cut to the bits the word has room for, and the flag fills the top one,
        // which gives 0xFFFF.
        QTest::newRow("master") << QJsonObject {{"masterLevel", 0x1FFFF}, {"isMasterLevel", true}} << "master"
                                << 0xFFFF;
        QTest::newRow("password plain") << QJsonObject {{"passwordEn", 1}, {"password", "123456"}} << "password"
                                        << 123456;
        // This is "123456" in Base64. Both spellings of a password have to read as the same six
        // digits.
        QTest::newRow("password Base64") << QJsonObject {{"passwordEn", 1}, {"password", "MTIzNDU2"}} << "password"
                                         << 123456;
        // Without passwordEn the digits are not taken over; the field stays empty, which toInt
        // turns into 0.
        QTest::newRow("password without flag") << QJsonObject {{"password", "MTIzNDU2"}} << "password" << 0;
        QTest::newRow("hi-level only bit 1") << QJsonObject {{"isHiLevel", true}} << "flags" << 2;
    }
    // The field text selects the member to compare. A row with a name that has no branch here
    // would pass without checking anything, so a new name needs its own branch.
    void jsonFields()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, field);
        QFETCH(int, expected);
        const PresetImage r = jsonToAppVar(object);
        if (field == "bridges")
            QCOMPARE(int(r.header.bridges), expected);
        else if (field == "id")
            QCOMPARE(r.info.deviceId[0] | (r.info.deviceId[1] << 8), expected);
        else if (field == "supports")
            QCOMPARE(int(r.header.bridgeSupports), expected);
        else if (field == "master")
            QCOMPARE(int(r.header.masterLevel), expected);
        else if (field == "password")
            QCOMPARE(readNameField(r.header.password, 8).toInt(), expected);
        else if (field == "flags")
            QCOMPARE(int(r.header.flags), expected);
    }

    // Fixes the texts and array sizes the writer produces, which a round trip alone would not
    // show, since a change made to both reader and writer would cancel out.
    void jsonTexts()
    {
        PresetImage r = carriedRecord(3, 2, 1);
        r.info.deviceId[0] = 3;
        r.info.deviceId[1] = 10;
        const QJsonObject o = appVarToJson(r);
        // Each byte is written as a decimal number and the two are joined, so 3 and 10 give "310".
        QCOMPARE(o.value("deviceId").toString(), QString("310"));
        QCOMPARE(o.value("password").toString(), QString("MDkyODE3"));
        // Eight characters mean that just the six digits were encoded; the whole 8-byte field
        // would take twelve.
        QCOMPARE(o.value("password").toString().size(), 8);
        QCOMPARE(o.value("channels").toArray().size(), 2);
        QCOMPARE(o.value("inChannels").toArray().size(), 1);
        const QJsonObject ch = o.value("channels").toArray().at(0).toObject();
        QCOMPARE(ch.value("eq").toArray().size(), 31);
        // One entry for each bit of the 32-bit switch word, while the volumes have 24.
        QCOMPARE(ch.value("mixer_switch").toArray().size(), 32);
        QCOMPARE(ch.value("mixer_volume").toArray().size(), 24);
        QCOMPARE(o.value("inChannels").toArray().at(0).toObject().value("eq").toArray().size(), 10);
        // The writer puts out 16 entries, although the reader uses the first eight. Bridges are
        // written one entry to a pair, so there are 8.
        QCOMPARE(o.value("bridgeSupports").toArray().size(), 16);
        QCOMPARE(o.value("bridges").toArray().size(), 8);
    }

    // Preset name and version fill their fields up to the closing zero: 19 of 20 bytes and 29 of
    // 30. Channel names stop at nine characters, well short of their 15-byte and 54-byte fields.
    void longTextsAreCut()
    {
        const QString longText(40, QChar('n'));
        QJsonObject in {{"name", longText}, {"volume", 1}};
        const PresetImage r = jsonToAppVar(QJsonObject {{"name", longText}, {"deviceVersion", longText},
            {"channels", QJsonArray {QJsonObject {{"name", longText}}}}, {"inChannels", QJsonArray {in}}});
        QCOMPARE(readNameField(r.header.name, 20), QByteArray(19, 'n'));
        QCOMPARE(readNameField(r.info.deviceVersion, 30), QByteArray(29, 'n'));
        QCOMPARE(readNameField(r.out[0].name, 15), QByteArray(9, 'n'));
        QCOMPARE(readNameField(r.in[0].name, 54), QByteArray(9, 'n'));
    }

    // An input has room for ten bands. The twelve bands carry rising numbers, so the tenth is
    // known by 109, 209 and 19, and a band 11 or 12 written past the array would show in what
    // follows it.
    void inputBandsBeyondTenAreDropped()
    {
        QJsonArray bands;
        for (int b = 0; b < 12; ++b)
            bands.append(band(1, 100 + b, 200 + b, 10 + b));
        const PresetImage r = jsonToAppVar(QJsonObject {{"inChannels", QJsonArray {QJsonObject {{"eq", bands}}}}});
        // The number of inputs comes from the length of the list in the file.
        QCOMPARE(int(r.info.numIn), 1);
        QCOMPARE(int(r.in[0].eq[9].freq), 109);
        QCOMPARE(int(r.in[0].eq[9].qCode), 209);
        QCOMPARE(int(r.in[0].eq[9].gainCode), 19);
        // Input 2 stays as the defaults have it, untouched by the twelve bands.
        QCOMPARE(int(r.in[1].eq[0].freq), InputBandCentres[0]);
    }

    // A short or damaged file must not leave zeros the amplifier would play.
    void missingPartsTakeModelDefaults()
    {
        // The default routing and sub-woofer outputs depend on the model, so it is chosen before
        // the file is read.
        ModelFlags = ModelWren;
        // A band with just its kind and frequency: Q and gain have to come from the defaults, not
        // as zero.
        const QJsonObject partial {{"lx", 2}, {"pl", 1000}};
        const QJsonObject ch1 {{"eq", QJsonArray {partial}}, {"volume", 30}};
        const PresetImage r = jsonToAppVar(QJsonObject {{"channels", QJsonArray {ch1, QJsonObject {}}}});
        // Both entries count, even the empty object.
        QCOMPARE(int(r.info.numOut), 2);
        const OutputChannelRecord& o1 = r.out[0];
        QCOMPARE(int(o1.eq[0].kindByte), 2);
        QCOMPARE(int(o1.eq[0].freq), 1000);
        QCOMPARE(int(o1.eq[0].qCode), kDefaultQCode);
        QCOMPARE(int(o1.eq[0].gainCode), kZeroGainCode);
        for (int b = 1; b < kOutputBands; ++b) {
            QCOMPARE(int(o1.eq[b].freq), IsoBandFreqs[b]);
            QCOMPARE(int(o1.eq[b].gainCode), kZeroGainCode);
        }
        // Exactly 30 also means the flag bit is clear: a channel whose level the file gives is not
        // muted.
        QCOMPARE(int(o1.muteVolume), 30);
        QCOMPARE(int(o1.highPass.freq), 20);
        QCOMPARE(int(o1.lowPass.freq), 20000);
        QCOMPARE(int(o1.lowPass.slope), 0);
        // 0x51 has bits 0, 4 and 6 set, which are sources 1, 5 and 7 counted from one.
        QCOMPARE(o1.mixer_switch, uint32_t(0x51)); // Wren output 1: sources 1, 5, 7
        QCOMPARE(readNameField(o1.name, 15), QByteArray("CH1"));
        // An empty object and every channel the file leaves out: flat, open, muted.
        for (int c : {1, 5, 15}) {
            const OutputChannelRecord& o = r.out[c];
            QCOMPARE(int(o.eq[30].freq), 20000);
            QCOMPARE(int(o.eq[30].qCode), kDefaultQCode);
            QVERIFY(wordFlag(o.muteVolume));
            QCOMPARE(int(o.highPass.freq), 20);
        }
        QCOMPARE(readNameField(r.out[5].name, 15), QByteArray("CH6"));
        for (int c = 0; c < 16; ++c) {
            QCOMPARE(int(r.in[c].eq[0].freq), 20);
            QCOMPARE(int(r.in[c].eq[9].freq), 20000);
            QCOMPARE(int(r.in[c].eq[9].qCode), kDefaultQCode);
            QCOMPARE(readNameField(r.in[c].name, 54), "CH" + QByteArray::number(c + 1));
        }
        // No inputs are counted when the file has no list of them, though their records were
        // filled with defaults above.
        QCOMPARE(int(r.info.numIn), 0);
        QCOMPARE(int(r.header.subWooferValues), 0x30); // Wren: outputs 5 and 6
    }

    // Names are padded with blanks to eight characters. The last two rows set two bits at once:
    // 0x600 holds both Skua and Dove and must give Dove, so the order of the checks is not simply
    // from the lowest bit up, while 0x9 holds Wren and Kite and gives Wren.
    void modelNames_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << 0u << "";
        QTest::newRow("Wren") << 0x1u << "Wren    ";
        QTest::newRow("Lark") << 0x2u << "Lark    ";
        QTest::newRow("Ibis") << 0x4u << "Ibis    ";
        QTest::newRow("Kite") << 0x8u << "Kite    ";
        QTest::newRow("Stilt") << 0x10u << "Stilt   ";
        QTest::newRow("Osprey") << 0x20u << "Osprey  ";
        QTest::newRow("Ruff") << 0x40u << "Ruff    ";
        QTest::newRow("Egret") << 0x80u << "Egret   ";
        QTest::newRow("Smew") << 0x100u << "Smew    ";
        QTest::newRow("Smew second revision") << 0x1000u << "Smew    ";
        QTest::newRow("Skua") << 0x200u << "Skua    ";
        QTest::newRow("Dove") << 0x400u << "Dove    ";
        QTest::newRow("Puffin") << 0x800u << "Puffin  ";
        QTest::newRow("Dove before Skua") << 0x600u << "Dove    ";
        QTest::newRow("first bit wins") << 0x9u << "Wren    ";
    }
    void modelNames()
    {
        QFETCH(uint, flags);
        QFETCH(QString, name);
        QCOMPARE(modelNameForFlags(flags), name);
    }

    // Sets a handful of fields to known values over the model's defaults and compares the saved
    // file byte for byte with a stored one, so that even a change in layout or key order is
    // noticed.
    void savedFileMatchesGolden()
    {
        // The flags come before the DSPCommunicator, whose constructor fills the live record with
        // this model's defaults; the fields below are set after it, or they would be overwritten.
        ModelFlags = ModelSmewV2;
        PresetImage& live = LivePresetImage;
        clearRecord(live);
        HookRecorder hooks;
        DSPCommunicator dsp(1, 1); // writes the defaults of a one-by-one Smew
        // Must match the id given to setPresetLock below, because the password is written just
        // while the running preset is locked in the table.
        live.header.currentSoundEffect = 2;
        writeNameField(live.header.name, 20, "Golden");
        // The top bit is the flag, stored in the file as isMasterLevel, and 120 is the level.
        live.header.masterLevel = 0x8000 | 120;
        // Ties and sub-woofers on the one output there is: a file names no other.
        live.header.subWooferValues = 0x0001;
        live.header.linkGroups[1] = 0x0001;
        live.header.passwordEn = 1;
        std::memcpy(live.header.password, "123456", 6);
        setPresetLock(2, true, "123456"); // the device locks the preset that runs
        // 0x83 is kind 3 with bit 7 set, so the file has to carry both parts of the byte.
        live.out[0].eq[4] = EqBandRecord {0x83, 1250, 180, 707};
        live.out[0].highPass = PassFilterRecord {2, 80, 4};
        live.out[0].lowPass = PassFilterRecord {0, 20000, 0};
        live.out[0].muteVolume = 0x8000 | 35;
        live.out[0].phaseDelay = 0x8000 | 96;
        live.out[0].mixer_volume[0] = 100;
        live.in[0].muteVolume = 12;
        live.info.deviceId[0] = 3;
        live.info.deviceId[1] = 10;
        writeNameField(live.info.deviceVersion, 30, "DSP_V4.2.4");
        const QString path = QDir(dir.path()).filePath("golden.txt");
        QVERIFY(dsp.saveSinglePrefToFile(path));
        QCOMPARE(hooks.messages, QStringList({QStringLiteral("提示|保存成功！|2")}));
        const QByteArray written = readAll(path);
        const QByteArray golden = readAll(QFINDTESTDATA("golden/one_preset.txt"));
        // readAll returns nothing for a missing file, so this tells an absent golden file from a
        // differing one.
        QVERIFY(!golden.isEmpty());
        // The log gets the whole text unquoted, ready to be laid beside the golden file.
        if (written != golden)
            qWarning().noquote() << written;
        QCOMPARE(written, golden);
        // The keys a preset carries, each exactly once.
        const QJsonObject scene = QJsonDocument::fromJson(written).object();
        // QJsonObject returns its keys sorted, so the expected lists are in sorted order too, not
        // in the order of writing.
        QCOMPARE(scene.keys(), QStringList({"ProductModel", "currentSoundEffect", "prefs"}));
        QCOMPARE(scene.value("ProductModel").toString(), QString("Smew    "));
        QCOMPARE(scene.value("prefs").toObject().keys(),
            QStringList({"bridgeSupports", "bridges", "channels", "currentSoundEffect", "delayLinkGroups", "deviceDate",
                "deviceId", "deviceModel", "deviceNo", "deviceVersion", "hiLevelVolume", "inChDisplaySet", "inChannels",
                "inputSource", "isHiLevel", "isMasterLevel", "linkGroups", "masterLevel", "name", "outChDisplaySet",
                "password", "passwordEn", "softwareVersion", "subWooferValues"}));
    }

    // An empty "where" stands for the test's folder itself. The two saves then fail for different
    // reasons, which is why each row has two.
    void saveFailureIsReported_data()
    {
        QTest::addColumn<QString>("where");
        // The reasons for the single preset's file and for all presets' file; empty: the file system's own words.
        QTest::addColumn<QString>("reasonOne");
        QTest::addColumn<QString>("reasonAll");
        const QString noFolder = QStringLiteral("该文件夹不存在。");
        QTest::newRow("missing folder") << "no/such/folder/x" << noFolder << noFolder;
        // The single preset's path names a folder that is not there.
        QTest::newRow("a folder") << "" << noFolder << QString();
    }
    // Both saves must fail with one message each, made of a fixed start, the path, a colon, the
    // reason and a fixed remedy. The test takes the message apart from both ends to get at the
    // reason.
    void saveFailureIsReported()
    {
        QFETCH(QString, where);
        QFETCH(QString, reasonOne);
        QFETCH(QString, reasonAll);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        for (int k = 1; k < kPresetCount; ++k)
            dsp.record(k) = tuningRecord(uint32_t(k), 10, 8); // presets as read, so only the path fails
        const QString path = QDir(dir.path()).filePath(where);
        // With an empty "where" the trailing slash makes this name a folder "<dir>.txt" that does
        // not exist, while the next path is the existing folder itself, which cannot be opened as
        // a file.
        const QString one = path + ".txt" + (where.isEmpty() ? "/" : "");
        const QString all = where.isEmpty() ? dir.path() : path + ".ini";
        QVERIFY(!dsp.saveSinglePrefToFile(one));
        QVERIFY(!dsp.savePrefsToFile(all));
        // Each says which file, why (in the program's words where it knows the cause) and what to do.
        QCOMPARE(hooks.messages.size(), 2);
        const QString prefix = QStringLiteral("提示|保存失败！无法写入文件 ");
        const QString remedy = QStringLiteral("\n请选择其他文件夹。|1");
        const QStringList paths {one, all};
        for (int k = 0; k < 2; ++k) {
            const QString said = hooks.messages.at(k);
            QVERIFY2(said.startsWith(prefix + QDir::toNativeSeparators(paths.at(k)) + QStringLiteral("：")),
                qPrintable(said));
            QVERIFY2(said.endsWith(remedy), qPrintable(said));
            // The 1 skips the full-width colon, a single QChar, so the reason starts right behind
            // it.
            const int from = prefix.size() + QDir::toNativeSeparators(paths.at(k)).size() + 1;
            const QString why = said.mid(from, said.size() - from - remedy.size());
            const QString reason = k == 0 ? reasonOne : reasonAll;
            // The system's wording varies, so it is just checked to be there and not to be the
            // program's own text about a folder.
            if (reason.isEmpty())
                QVERIFY2(why.size() > 2 && !why.contains(QStringLiteral("文件夹")), qPrintable(said));
            else
                QCOMPARE(why, reason);
        }
    }

    // The cause of a failed save: from the C library's error where it names one, else from the folder.
    void saveFailureCause_data()
    {
        using C = SaveFailure::Cause;
        // The rows with an error number use the existing folder, so the number alone can lead to
        // the cause. The two rows with 0 leave the decision to the folder.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("folder"); // under the test's folder; "-": the test's folder itself
        QTest::addColumn<int>("cause");
        QTest::newRow("permission denied") << EACCES << "-" << int(C::NoPermission);
        QTest::newRow("not permitted") << EPERM << "-" << int(C::NoPermission);
        QTest::newRow("read-only file system") << EROFS << "-" << int(C::ReadOnlyDisk);
        QTest::newRow("no space left") << ENOSPC << "-" << int(C::DiskFull);
        QTest::newRow("no such folder") << ENOENT << "-" << int(C::NoFolder);
        QTest::newRow("a file where a folder goes") << ENOTDIR << "-" << int(C::NoFolder);
        QTest::newRow("is a folder: the system's words") << EISDIR << "-" << int(C::Other);
        QTest::newRow("no number, folder missing") << 0 << "gone" << int(C::NoFolder);
        QTest::newRow("no number, folder writable") << 0 << "-" << int(C::Other);
    }
    void saveFailureCause()
    {
        QFETCH(int, error);
        QFETCH(QString, folder);
        QFETCH(int, cause);
        const QString path = folder == QLatin1String("-") ? dir.path() : QDir(dir.path()).filePath(folder);
        QCOMPARE(int(SaveFailure::cause(error, path, 100)), cause);
        // The system's words may appear for the cause Other and for no other. Comparing two truth
        // values checks both directions in one line.
        const QString told = SaveFailure::reason(SaveFailure::Cause(cause), QStringLiteral("System words"));
        QCOMPARE(told == QLatin1String("System words"), cause == int(SaveFailure::Cause::Other));
    }

    // The old file is a run of "z". If any of it were left behind the new text, the JSON would not
    // parse and the count would be 0 instead of 6.
    void saveReplacesAnOldFile()
    {
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        for (int k = 1; k < kPresetCount; ++k)
            dsp.record(k) = tuningRecord(uint32_t(k), 10, 8);
        const QString path = QDir(dir.path()).filePath("replace.ini");
        writeText(path, QByteArray(100000, 'z'));
        QVERIFY(dsp.savePrefsToFile(path));
        const QJsonObject scene = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(scene.value("prefs").toArray().size(), 6);
        // Saving all presets gives no success message, unlike saving one, which
        // savedFileMatchesGolden expects to report.
        QVERIFY(hooks.messages.isEmpty());
    }

    // The model comparison ignores blanks at either end but not the case of letters: "  Kite"
    // loads on a "Kite    " device, "KITE" does not. Giving up on the password refuses the load
    // without a message.
    void loadSinglePreset_data()
    {
        QTest::addColumn<QString>("fileModel");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("message");
        QTest::newRow("same model") << "Kite    " << false << false << true << "";
        QTest::newRow("trailing blanks differ") << "  Kite" << false << false << true << "";
        QTest::newRow("other model") << "Wren    " << false << false << false << "提示|场景文件型号错误,加载失败！|1";
        QTest::newRow("other case") << "KITE" << false << false << false << "提示|场景文件型号错误,加载失败！|1";
        QTest::newRow("locked, password given") << "Kite" << true << true << true << "";
        QTest::newRow("locked, given up") << "Kite" << true << false << false << "";
    }
    // Follows one file through the whole load: the password question, the change to the live
    // record and the frames that carry it to the device. A refused load has to leave all of these
    // untouched.
    void loadSinglePreset()
    {
        QFETCH(QString, fileModel);
        QFETCH(bool, locked);
        QFETCH(bool, answer);
        QFETCH(bool, loaded);
        QFETCH(QString, message);
        HookRecorder hooks;
        hooks.unlockAnswer = answer;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        QSignalSpy ready(&dsp, &DSPCommunicator::initUsbReady);
        // The live record as the device reported it.
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite    ");
        writeNameField(LivePresetImage.info.deviceNo, 20, "LIVE-SN");
        writeNameField(LivePresetImage.info.deviceVersion, 30, "DSP_V4.3.0");
        LivePresetImage.info.thresholds[1] = -55;
        const PresetImage before = LivePresetImage;

        PresetImage file = tuningRecord(9, 10, 8);
        // The file's preset says 3, yet after loading the live record has to say 0, because the
        // tuning becomes the running one.
        file.header.currentSoundEffect = 3;
        file.header.passwordEn = locked ? 1 : 0;
        const QString path = QDir(dir.path()).filePath("one.txt");
        writeText(path,
            QJsonDocument(
                QJsonObject {{"prefs", appVarToJson(file)}, {"ProductModel", fileModel}, {"currentSoundEffect", 0}})
                .toJson());

        QCOMPARE(dsp.loadSinglePrefFromFile(path), loaded);
        QCOMPARE(hooks.messages, message.isEmpty() ? QStringList() : QStringList({message}));
        QCOMPARE(hooks.unlockTitles.size(), locked ? 1 : 0);
        if (locked) {
            // The hook gets the name from the file and the password as plain digits, although the
            // file stores it in Base64.
            QCOMPARE(hooks.unlockTitles.first(), QString("Preset Ü9"));
            QCOMPARE(hooks.unlockPasswords.first(), QString("092817"));
        }
        if (!loaded) {
            // The comparison covers the whole record, so even a partial load that was then given
            // up would be noticed.
            QVERIFY(sameBytes(&before, &LivePresetImage, sizeof before));
            QVERIFY(rec.frames.isEmpty());
            QCOMPARE(ready.size(), 0);
            QCOMPARE(presetName(0), QByteArray("SCENE1"));
            return;
        }
        QCOMPARE(ready.size(), 1);
        QVERIFY(dsp.initDone());
        QCOMPARE(int(LivePresetImage.header.currentSoundEffect), 0);
        QVERIFY(sameBytes(LivePresetImage.out, file.out, sizeof(OutputChannelRecord) * 10));
        // The device keeps its own identity, version and thresholds; those in the file describe
        // the unit it was saved from.
        QVERIFY(sameBytes(&LivePresetImage.info, &before.info, sizeof before.info));
        QCOMPARE(presetName(0), QByteArray("Preset Ü9"));
        QCOMPARE(rec.frames.size(), 1);
        // Bytes 4 to 9 of a request are direction, command, preset, input, output and piece, so
        // this is the first piece of the first block of preset 0.
        QCOMPARE(rec.frames.first().mid(4, 6), bytes({FrameWrite, Cmd::PresetPiece, 0, 0, 0, 0}));

        // Written to a device, piece by piece; the write ends the transfer.
        ScriptedDevice device;
        QSignalSpy done(&dsp, &DSPCommunicator::UploadSinglePcToDsp);
        runConversation(dsp, rec, device);
        // The same count that loadAllPresets expects of a file with one entry: 1 * 87 + 1.
        QCOMPARE(done.size(), 88);
        QVERIFY(sameBytes(device.records[0].out, file.out, sizeof(OutputChannelRecord) * 10));
        QVERIFY(sameBytes(device.records[0].in, file.in, sizeof(InputChannelRecord) * 8));
    }

    // Each file is tried as a one-preset and as an all-presets file; each refusal says why.
    void unreadableFilesAreRefused_data()
    {
        const QString broken = QStringLiteral("提示|场景文件无法读取,加载失败！|1");
        const QString otherModel = QStringLiteral("提示|场景文件型号错误,加载失败！|1");
        const QString noPresets = QStringLiteral("提示|场景文件中没有场景,加载失败！|1");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("asOne");
        QTest::addColumn<QString>("asAll");
        QTest::newRow("empty") << QByteArray() << broken << broken;
        QTest::newRow("not JSON") << QByteArray("prefs = 1") << broken << broken;
        QTest::newRow("array") << QByteArray("[1, 2]") << broken << broken;
        QTest::newRow("truncated") << QByteArray("{\"prefs\": {\"name\": \"x\"") << broken << broken;
        // The model is checked before the presets: this empty "prefs" is reported as a wrong
        // model, not as a file without presets.
        QTest::newRow("no model") << QByteArray("{\"prefs\": {}}") << otherModel << otherModel;
        // A file that names no preset, whichever file: "prefs" missing, null or empty.
        QTest::newRow("no prefs") << QByteArray("{\"ProductModel\": \"Kite\"}") << noPresets << noPresets;
        QTest::newRow("prefs null") << sceneText(QJsonValue(), "Kite") << noPresets << noPresets;
        // A "prefs" of the wrong kind, or a preset without its channels or with channels of the wrong
        // kind, is broken in both files: it would mute every channel.
        QTest::newRow("prefs a number") << sceneText(7, "Kite") << broken << broken;
        QTest::newRow("prefs a string") << sceneText("x", "Kite") << broken << broken;
        QTest::newRow("prefs of numbers") << sceneText(QJsonArray {1, 2}, "Kite") << broken << broken;
        QTest::newRow("prefs, second no preset")
            << sceneText(QJsonArray {QJsonObject {{"name", "x"}}, "x"}, "Kite") << broken << broken;
        // An empty object means "no preset" in a one-preset file but is the wrong kind for an
        // all-presets file; the next row shows the reverse with an empty list.
        QTest::newRow("empty preset") << sceneText(QJsonObject(), "Kite") << noPresets << broken;
        QTest::newRow("empty list") << sceneText(QJsonArray(), "Kite") << broken << noPresets;
        QTest::newRow("only a name") << sceneText(QJsonObject {{"name", "OnlyName"}}, "Kite") << broken << broken;
        QTest::newRow("channels a string") << sceneText(QJsonObject {{"channels", "x"}}, "Kite") << broken << broken;
        QTest::newRow("no channels in the list")
            << sceneText(QJsonObject {{"channels", QJsonArray()}}, "Kite") << broken << broken;
        QTest::newRow("channels of numbers")
            << sceneText(QJsonObject {{"channels", QJsonArray {1}}}, "Kite") << broken << broken;
        // The outputs are acceptable here, so the refusal has to come from the inputs alone.
        QTest::newRow("inputs of the wrong kind")
            << sceneText(QJsonObject {{"channels", QJsonArray {QJsonObject()}}, {"inChannels", 3}}, "Kite") << broken
            << broken;
        QTest::newRow("presets of empty objects")
            << sceneText(QJsonArray {QJsonObject(), QJsonObject()}, "Kite") << broken << broken;
    }
    // One DSPCommunicator handles all four loads. If a refusal left a transfer running, the next
    // load would report that instead of the expected reason.
    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, asOne);
        QFETCH(QString, asAll);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite");
        const PresetImage before = LivePresetImage;
        const QString path = QDir(dir.path()).filePath("bad.txt");
        writeText(path, text);
        QVERIFY(!dsp.loadSinglePrefFromFile(path));
        QCOMPARE(hooks.messages, QStringList({asOne}));
        QVERIFY(!dsp.loadPrefsFromFile(path));
        // The messages add up, so the list holds the first refusal as well.
        QCOMPARE(hooks.messages, QStringList({asOne, asAll}));
        hooks.messages.clear();
        QVERIFY(!dsp.loadSinglePrefFromFile(QDir(dir.path()).filePath("missing.txt")));
        QVERIFY(!dsp.loadPrefsFromFile(QDir(dir.path()).filePath("missing.ini")));
        QCOMPARE(hooks.messages,
            QStringList({QStringLiteral("提示|场景文件无法读取,加载失败！|1"),
                QStringLiteral("提示|场景文件无法读取,加载失败！|1")}));
        // After the refusals nothing may be queued, no transfer may be running and the live record
        // must be unchanged to the byte.
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(!dsp.transferRunning());
        QVERIFY(sameBytes(&before, &LivePresetImage, sizeof before));
    }

    // A lock removed on the device leaves its digits in the record; no file gets them. The
    // live tuning's file holds a lock only while the device locks the preset that runs.
    void passwordOnlyOfALockedPreset_data()
    {
        QTest::addColumn<int>("passwordEn");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("deviceLocks");
        QTest::newRow("locked") << 1 << QByteArray("092817") << "MDkyODE3" << true;
        QTest::newRow("lock removed, digits kept") << 0 << QByteArray("092817") << "" << false;
        QTest::newRow("never locked") << 0 << QByteArray() << "" << false;
        QTest::newRow("locked, no digits") << 1 << QByteArray() << "" << true;
        // The two sources disagree here: the record still says locked, the device's table does
        // not. The conversion and the all-presets file follow the record; the live tuning's file
        // follows the table.
        QTest::newRow("locked record, the device no longer locks it")
            << 1 << QByteArray("092817") << "MDkyODE3" << false;
    }
    // Checks three ways out for a password: the conversion itself, the live tuning's file and the
    // all-presets file.
    void passwordOnlyOfALockedPreset()
    {
        QFETCH(int, passwordEn);
        QFETCH(QByteArray, field);
        QFETCH(QString, written);
        QFETCH(bool, deviceLocks);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite");
        PresetImage r = tuningRecord(11, 10, 8);
        // Names the preset that runs, and so the entry of the lock table that decides for the live
        // tuning's file; the lock is set for the same id 1 below.
        r.header.currentSoundEffect = 1;
        r.header.passwordEn = uint8_t(passwordEn);
        writeNameField(r.header.password, 8, field);
        setPresetLock(1, deviceLocks, field);
        QCOMPARE(appVarToJson(r).value("password").toString(), written);
        QCOMPARE(appVarToJson(r).value("passwordEn").toInt(), passwordEn);

        // Both files: the live tuning's, and presets 1 to 6 as the device reported them.
        LivePresetImage = r;
        for (int p = 1; p < kPresetCount; ++p)
            dsp.record(p) = r;
        const QString one = QDir(dir.path()).filePath("one.txt");
        const QString all = QDir(dir.path()).filePath("all.ini");
        QVERIFY(dsp.saveSinglePrefToFile(one));
        QVERIFY(dsp.savePrefsToFile(all));
        const QJsonObject single = QJsonDocument::fromJson(readAll(one)).object();
        // Where the device has no lock, the file must hold neither the digits nor the passwordEn
        // of the record.
        QCOMPARE(single.value("prefs").toObject().value("password").toString(), deviceLocks ? written : QString());
        QCOMPARE(single.value("prefs").toObject().value("passwordEn").toInt(), deviceLocks ? passwordEn : 0);
        const QJsonArray prefs = QJsonDocument::fromJson(readAll(all)).object().value("prefs").toArray();
        QCOMPARE(prefs.size(), 6);
        for (const QJsonValue& v : prefs)
            QCOMPARE(v.toObject().value("password").toString(), written);
        // Searches the raw text in both spellings, so digits written under any key would be found.
        if (passwordEn == 0 && !field.isEmpty()) {
            QVERIFY(!readAll(one).contains("MDkyODE3") && !readAll(one).contains("092817"));
            QVERIFY(!readAll(all).contains("MDkyODE3") && !readAll(all).contains("092817"));
        }
    }

    // Files written before: digits with "passwordEn" 0, as text or Base64. They load as they did,
    // without a password asked and without a lock.
    void oldFileWithDigitsOfNoLockLoads_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("Base64") << "MDkyODE3";
        QTest::newRow("plain") << "092817";
    }
    void oldFileWithDigitsOfNoLockLoads()
    {
        QFETCH(QString, password);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite");
        QJsonObject old = appVarToJson(tuningRecord(12, 10, 8));
        // tuningRecord makes a locked preset, so both keys are overwritten to get digits without a
        // lock.
        old.insert("passwordEn", 0);
        old.insert("password", password);
        const QString one = QDir(dir.path()).filePath("old.txt");
        const QString all = QDir(dir.path()).filePath("old.ini");
        writeText(one,
            QJsonDocument(QJsonObject {{"prefs", old}, {"ProductModel", "Kite"}, {"currentSoundEffect", 0}}).toJson());
        writeText(all, sceneText(QJsonArray {old, old, old}, "Kite"));

        // Loading succeeds without the unlock hook being called, because passwordEn decides and
        // not the digits.
        QVERIFY(dsp.loadSinglePrefFromFile(one));
        QVERIFY(hooks.unlockTitles.isEmpty());
        QCOMPARE(int(LivePresetImage.header.passwordEn), 0);
        // The one-preset write still runs: the all-presets file goes to a device of its own.
        DSPCommunicator other(10, 8);
        Recorder otherRec(other);
        QVERIFY(other.loadPrefsFromFile(all));
        // The digits in the file's three presets must not switch on a lock in the table.
        for (int id = kFirstLockablePreset; id <= kLastLockablePreset; ++id)
            QCOMPARE(int(PresetLockTable[id].enabled), 0);
        QVERIFY(hooks.messages.isEmpty());
        QVERIFY(hooks.unlockTitles.isEmpty());
        QVERIFY(!rec.frames.isEmpty());
    }

    // Presets 1 to 6 can be written, since 0 is the running one, so a file of eight entries has
    // its last two left out.
    void loadAllPresets_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("written");
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("six") << 6 << 6;
        QTest::newRow("eight uses six") << 8 << 6;
        QTest::newRow("one") << 1 << 1;
    }
    // Covers an all-presets upload from the file to the device: the names at the start, the
    // refusals while it runs, the progress reports, and the locks and records at the end.
    void loadAllPresets()
    {
        QFETCH(int, entries);
        QFETCH(int, written);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite    ");
        QJsonArray prefs;
        PresetImage files[8];
        for (int i = 0; i < entries; ++i) {
            files[i] = tuningRecord(uint32_t(20 + i), 10, 8);
            // The names carry the position in the file, so a preset written to the wrong place is
            // noticed.
            writeNameField(files[i].header.name, 20, "From file " + QByteArray::number(i + 1));
            // The second entry alone is locked. Loading must neither ask for its password nor
            // enter the lock in the table.
            files[i].header.passwordEn = i == 1 ? 1 : 0;
            // Seven bytes take the closing zero along with the six digits.
            std::memcpy(files[i].header.password, "554433", 7);
            prefs.append(appVarToJson(files[i]));
        }
        const QString path = QDir(dir.path()).filePath("all.ini");
        writeText(path, sceneText(prefs, "Kite"));
        QSignalSpy names(&dsp, &DSPCommunicator::sceneNameUpadted);
        QSignalSpy progress(&dsp, &DSPCommunicator::uploadPrefsUpdated);

        QVERIFY(dsp.loadPrefsFromFile(path));
        QCOMPARE(dsp.transfer(), DSPCommunicator::Transfer::PresetsWrite);
        QCOMPARE(names.size(), 1);
        QVERIFY(hooks.unlockTitles.isEmpty());
        // The names change as soon as the load is accepted, before any acknowledgement. The file's
        // first entry becomes preset 1.
        for (int p = 1; p <= written; ++p)
            QCOMPARE(presetName(p), "From file " + QByteArray::number(p));
        // Presets the file does not reach keep the names from resetDeviceTables, which are one
        // ahead of the index: preset 5 is "SCENE6".
        for (int p = written + 1; p < kPresetCount; ++p)
            QCOMPARE(presetName(p), "SCENE" + QByteArray::number(p + 1));
        // The file's locks are not the device's: the table keeps what the device reported.
        for (int id = kFirstLockablePreset; id <= kLastLockablePreset; ++id)
            QCOMPARE(PresetLockTable[id].enabled, uint8_t(0));
        // A second load while the first is being written is refused, and so is any other preset
        // transfer; each tells why, and none sends anything.
        const int firstFrames = rec.frames.size();
        QVERIFY(!dsp.loadPrefsFromFile(path));
        QVERIFY(!dsp.loadSinglePrefFromFile(path));
        QVERIFY(!dsp.fetchPrefsToFile(QDir(dir.path()).filePath("read.ini")));
        QCOMPARE(hooks.messages,
            QStringList({QStringLiteral("提示|场景正在写入,请稍候！|1"), QStringLiteral("提示|场景正在写入,请稍候！|1"),
                QStringLiteral("提示|场景正在写入,请稍候！|1")}));
        QCOMPARE(rec.frames.size(), firstFrames);

        ScriptedDevice device;
        // A lock that exists just on the device. The table can learn of it in no other way than by
        // reading it after the upload.
        device.lockEnabled[3] = 1;
        // A full copy taken before the conversation, to show which records the upload left alone.
        const ScriptedDevice untouched = device;
        runConversation(dsp, rec, device);
        // 87 reports for each preset written and one more: 349 for four presets, 523 for six. The
        // last one carries true.
        QCOMPARE(progress.size(), written * 87 + 1);
        QCOMPARE(progress.last().at(0).toBool(), true);
        // The upload ends with its last acknowledgement, whoever watched it.
        QVERIFY(!dsp.transferRunning());
        // Then the table holds the locks the device holds.
        QCOMPARE(PresetLockTable[3].enabled, uint8_t(1));
        // These digits come from the ScriptedDevice constructor, so they prove that the password
        // was read from the device and not from the file.
        QCOMPARE(presetLockPassword(3), QByteArray("333333"));
        QCOMPARE(PresetLockTable[2].enabled, uint8_t(0));
        for (int p = 1; p < kPresetCount; ++p) {
            if (p <= written) {
                QVERIFY(sameBytes(device.records[p].out, files[p - 1].out, sizeof(OutputChannelRecord) * 10));
                QVERIFY(sameBytes(device.records[p].in, files[p - 1].in, sizeof(InputChannelRecord) * 8));
                QCOMPARE(readNameField(device.records[p].header.name, 20), "From file " + QByteArray::number(p));
            } else {
                // The whole record is compared, as not a single piece may be written past the
                // file's last entry.
                QVERIFY(sameBytes(&device.records[p], &untouched.records[p], sizeof(PresetImage)));
            }
        }
        // The running tuning stays as it was. A recall would show here as well, because the
        // scripted device carries it out by copying into record 0.
        QVERIFY(sameBytes(&device.records[0], &untouched.records[0], sizeof(PresetImage)));
    }

    void allPresetsFileWithoutPresets_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty prefs") << sceneText(QJsonArray(), "Kite");
        QTest::newRow("no prefs") << QByteArray("{\"ProductModel\": \"Kite\"}");
    }
    // Besides the message, checks that a file with nothing to write does not start a transfer that
    // would then wait for acknowledgements.
    void allPresetsFileWithoutPresets()
    {
        QFETCH(QByteArray, text);
        HookRecorder hooks;
        DSPCommunicator dsp(10, 8);
        Recorder rec(dsp);
        writeNameField(LivePresetImage.info.deviceModel, 20, "Kite");
        const QString path = QDir(dir.path()).filePath("none.ini");
        writeText(path, text);
        QVERIFY(!dsp.loadPrefsFromFile(path));
        QCOMPARE(hooks.messages, QStringList({QStringLiteral("提示|场景文件中没有场景,加载失败！|1")}));
        QVERIFY(rec.frames.isEmpty());
        QVERIFY(!dsp.transferRunning());
    }

    // No device model is set here, so the name in the file has to come from the model flags. The
    // file must then load again under the same rule, or a tuning saved before the device reports
    // its model could not be read back.
    void fileWithoutDeviceModelUsesFlags()
    {
        ModelFlags = ModelSmewV2;
        HookRecorder hooks;
        DSPCommunicator dsp(14, 14);
        const QString path = QDir(dir.path()).filePath("smew.txt");
        QVERIFY(dsp.saveSinglePrefToFile(path));
        const QJsonObject scene = QJsonDocument::fromJson(readAll(path)).object();
        QCOMPARE(scene.value("ProductModel").toString(), QString("Smew    "));
        // The default -1 tells a missing key from a stored 0.
        QCOMPARE(scene.value("currentSoundEffect").toInt(-1), 0);
        QVERIFY(dsp.loadSinglePrefFromFile(path));
    }

private:
    // One folder for all tests, removed with the test object. Some tests reuse a file name such as
    // "one.txt", which works because each writes its file anew before reading it.
    QTemporaryDir dir;
};

// The class is known in this source file alone, so a test runner gets it from here as a plain
// QObject. It has no parent, so the caller has to delete it.
QObject* makeTestCodec()
{
    return new TestCodec;
}

#include "tst_codec.moc"
