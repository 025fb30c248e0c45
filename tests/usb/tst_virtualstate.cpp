// The virtual amplifier's state file: one name and one lock per preset, across restarts too; a
// file it cannot read, or one of another model, is never destroyed.

#include "usb_tests.h"

#include "device/EqBandCodes.h"
#include "device/FirmwareImage.h"
#include "device/PresetJson.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

using Step = std::function<void(VirtualAmplifier&)>;
Q_DECLARE_METATYPE(Step)

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The unit the program makes from DSPTUNER_VIRTUAL and DSPTUNER_STATE.
std::shared_ptr<VirtualAmplifier> unitFromEnvironment(const QString& model, const QString& statePath)
{
    qputenv("DSPTUNER_VIRTUAL", model.toUtf8());
    qputenv("DSPTUNER_STATE", statePath.toUtf8());
    qunsetenv("DSPTUNER_TRACE");
    auto unit = VirtualAmplifier::fromEnvironment();
    qunsetenv("DSPTUNER_VIRTUAL");
    qunsetenv("DSPTUNER_STATE");
    return unit;
}

QByteArray ask(VirtualAmplifier& unit, int direction, int command, const QByteArray& params)
{
    return talkTo(unit, requestFrame(direction, command, params)).value(0);
}

QByteArray pad(const QByteArray& text, int size)
{
    return text.leftJustified(size, '\0', true);
}

// A Kite's own state file, in which preset 4 is stored as "Stage".
QByteArray kiteStateFile(const QString& dir)
{
    const QString path = dir + QStringLiteral("/kite-made.state");
    {
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), false, path);
        ask(*unit, 0x02, 0x80, bytesOf({4, 0xFF, 0xFF, 0}) + pad("Stage", 20));
    }
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// A Kite's state file changed the way a damaged one can be: in range as bytes, not as a tuning.
QByteArray kiteStateFileWith(const QString& dir, const std::function<void(VirtualAmplifierState&)>& change)
{
    const QString path = dir + QStringLiteral("/kite-changed.state");
    {
        auto unit = std::make_shared<VirtualAmplifier>(QStringLiteral("Kite"), false, path);
        VirtualAmplifierState s = unit->state();
        change(s);
        unit->setState(s);
    }
    const QByteArray bytes = fileBytes(path);
    QFile::remove(path);
    return bytes;
}

// What an installer's "Save all presets to the PC" writes for a fresh Kite.
QByteArray allPresetsFile()
{
    const VirtualAmplifierState s = VirtualAmplifier::factoryState(QStringLiteral("Kite"));
    QJsonArray prefs;
    for (int k = 1; k <= 6; ++k)
        prefs.append(appVarToJson(s.presets[k]));
    return QJsonDocument(QJsonObject {{"prefs", prefs}, {"ProductModel", "Kite"}}).toJson();
}

// A short look at the unit through the program's transport and frames; none of them changes it.
struct Look
{
    QByteArray model; // the model reply
    QByteArray name4; // preset 4's name
};
Look lookAt(VirtualAmplifier& unit)
{
    Look look;
    ask(unit, 0x01, 0x66, {});
    look.model = ask(unit, 0x01, 0xF1, bytesOf({0, 0, 0})).mid(7, 8);
    look.name4 = ask(unit, 0x01, 0x86, bytesOf({4, 0, 0})).mid(10, 20);
    for (int id = 1; id <= 3; ++id)
        ask(unit, 0x01, 0xC8, bytesOf({id}) + QByteArray(10, '\0'));
    ask(unit, 0x01, 0x80, bytesOf({4, 0, 0, 0}));
    return look;
}

// Preset k's name and lock as each read reports them.
struct Reported
{
    QByteArray name; // name read
    QByteArray headerName; // header piece 0, bytes 1 to 20
    int lockEnabled = -1; // lock read (presets 1 to 3 only)
    QByteArray lockPassword;
    int headerLockEnabled = -1; // header piece 2, byte 103
    QByteArray headerPassword; // bytes 105 to 112
};
Reported reportedOf(VirtualAmplifier& unit, int k)
{
    Reported r;
    r.name = ask(unit, 0x01, 0x86, bytesOf({k, 0, 0})).mid(10, 20);
    r.headerName = ask(unit, 0x01, 0x80, bytesOf({k, 0, 0, 0})).mid(11 + 1, 20);
    const QByteArray piece2 = ask(unit, 0x01, 0x80, bytesOf({k, 0, 0, 2}));
    r.headerLockEnabled = uint8_t(piece2[11 + 103 - 96]);
    r.headerPassword = piece2.mid(11 + 105 - 96, 8);
    if (k >= 1 && k <= 3) {
        const QByteArray lock = ask(unit, 0x01, 0xC8, bytesOf({k}) + QByteArray(10, '\0'));
        r.lockEnabled = uint8_t(lock[8]);
        r.lockPassword = lock.mid(10, 8);
    }
    return r;
}

// Writes preset k's header piece by piece, as an upload does, with this name and lock.
void uploadHeader(VirtualAmplifier& unit, int k, const QByteArray& name, int lockEnabled, const QByteArray& password)
{
    PresetHeader h = (k == 0 ? unit.state().live : unit.state().presets[k]).header;
    std::memcpy(h.name, pad(name, 20).constData(), 20);
    h.passwordEn = uint8_t(lockEnabled);
    std::memcpy(h.password, pad(password, 8).constData(), 8);
    const QByteArray bytes(reinterpret_cast<const char*>(&h), sizeof h);
    for (int piece = 0; piece < 3; ++piece)
        ask(unit, 0x02, 0x80, bytesOf({k, 0, 0, piece}) + bytes.mid(48 * piece, 48));
}

} // namespace

class TestVirtualState : public QObject
{
    Q_OBJECT
private slots:
    // A file the unit cannot read is moved aside, byte for byte, to the first free name; a state
    // file of another model runs that model, untouched. The log says which, and why.
    void badStateFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("earlierAside"); // "<name>.unreadable-1" is already taken
        QTest::addColumn<QByteArray>("model"); // what runs
        QTemporaryDir dir;
        const QByteArray kite = kiteStateFile(dir.path());
        QVERIFY(kite.size() > 1000);
        QByteArray corrupt = kite;
        for (int i = 0; i < 8; ++i)
            corrupt[i] = char(corrupt[i] ^ 0x5A);
        QByteArray newer = kite;
        newer[7] = char(2); // the format's version, after the magic
        const QByteArray lark("Lark    ");
        QTest::newRow("corrupt") << corrupt << false << lark;
        QTest::newRow("truncated") << kite.left(kite.size() / 2) << false << lark;
        QTest::newRow("empty") << QByteArray() << false << lark;
        QTest::newRow("all-presets .ini") << allPresetsFile() << false << lark;
        QTest::newRow("state with more after it") << kite + "more" << false << lark;
        QTest::newRow("a newer format") << newer << false << lark;
        QTest::newRow("an earlier one set aside") << corrupt << true << lark;
        // Checked whole, as a preset file is: what no record can mean is not read.
        QTest::newRow("a band of no kind")
            << kiteStateFileWith(dir.path(), [](VirtualAmplifierState& s) { s.live.out[0].eq[3].kindByte = 6; })
            << false << lark;
        QTest::newRow("a stored preset's filter of a slope past 48 dB") << kiteStateFileWith(
            dir.path(), [](VirtualAmplifierState& s) { s.presets[5].out[7].lowPass.slope = kPassFilterSlopeMax + 1; })
                                                                        << false << lark;
        QTest::newRow("a noise gate above 100")
            << kiteStateFileWith(dir.path(), [](VirtualAmplifierState& s) { s.thresholds[1] = 101; }) << false << lark;
        QTest::newRow("state file of a Kite") << kite << false << QByteArray("Kite    ");
    }
    void badStateFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, earlierAside);
        QFETCH(QByteArray, model);
        const bool readable = model.startsWith("Kite");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("virtual-Lark.state"));
        const QString earlier = path + QStringLiteral(".unreadable-1");
        writeFile(path, file);
        if (earlierAside)
            writeFile(earlier, "set aside before");
        const QString aside = path + (earlierAside ? QStringLiteral(".unreadable-2") : QStringLiteral(".unreadable-1"));

        QString said;
        {
            LogCapture log;
            auto unit = unitFromEnvironment(QStringLiteral("Lark"), path);
            QVERIFY(unit);
            const Look look = lookAt(*unit);
            QCOMPARE(look.model, model);
            QCOMPARE(look.name4, pad(readable ? "Stage" : "SCENE5", 20)); // fresh, or the file's
            said = log.lines().join(QLatin1Char('\n'));
        }
        if (readable) {
            QCOMPARE(fileBytes(path), file);
            QVERIFY(!QFile::exists(aside));
            QVERIFY2(said.contains(QStringLiteral("VirtualAmplifier::VirtualAmplifier the state file ") + path
                         + QStringLiteral(" holds a Kite, not the Lark asked for: the Kite runs")),
                qPrintable(said));
            return;
        }
        QCOMPARE(fileBytes(aside), file);
        if (earlierAside)
            QCOMPARE(fileBytes(earlier), QByteArray("set aside before"));
        QVERIFY2(said.contains(QStringLiteral("VirtualAmplifier::setAsideUnreadable ") + path
                     + QStringLiteral(" is no state file this unit can read: moved aside to ") + aside
                     + QStringLiteral("; a fresh Lark with factory settings")),
            qPrintable(said));
        // In its place, the fresh unit's own state: the next start reads it.
        QVERIFY(fileBytes(path) != file);
        LogCapture again;
        auto restarted = unitFromEnvironment(QStringLiteral("Lark"), path);
        QCOMPARE(lookAt(*restarted).model, model);
        QCOMPARE(again.count(QStringLiteral("VirtualAmplifier::VirtualAmplifier the Lark of its state file")), 1);
        QCOMPARE(again.count(QStringLiteral("setAsideUnreadable")), 0);
    }

    // The unit keeps every value its record can hold, as a real one may hold it, also those the
    // window only shows clamped or no editor sets: they come back after a restart as they were.
    void edgeValuesAreKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("virtual-Kite.state"));
        VirtualAmplifierState edges;
        {
            auto unit = unitFromEnvironment(QStringLiteral("Kite"), path);
            edges = unit->state();
            for (PresetImage* r : {&edges.live, &edges.presets[2], &edges.presets[6]}) {
                r->header.masterLevel = kWordValue;
                r->header.hiLevelVolume = kMixLevelMost;
                r->out[0].muteVolume = kWordFlag | kWordValue;
                r->out[1].muteVolume = 605;
                r->out[0].phaseDelay = kWordValue;
                r->out[1].phaseDelay = kWordFlag | 2000;
                r->out[2].mixer_volume[0] = kMixLevelMost;
                r->out[3].highPass = PassFilterRecord {0, 0, 0};
                r->out[3].lowPass = PassFilterRecord {0, 0, 0};
                r->in[0].phaseDelay = kInputDelayMost;
                r->in[1].muteVolume = kWordValue;
                // Beyond what the editors set, within what the record holds.
                r->out[4].eq[3].freq = 65000;
                r->out[5].eq[0] = EqBandRecord {LowShelf, 100, kZeroGainCode, 1000};
                r->out[6].lowPass = PassFilterRecord {Butterworth, 0, 4};
                r->in[2].phaseDelay = kWordFlag | 300;
            }
            edges.presets[2].header.currentSoundEffect = 0xFF;
            edges.presets[2].header.passwordEn = 1;
            std::memcpy(edges.presets[2].header.password, "1234567", 8);
            edges.locks[2].enabled = 1;
            std::memcpy(edges.locks[2].password, "1234567", 8);
            unit->setState(edges);
        }
        LogCapture log;
        auto restarted = unitFromEnvironment(QStringLiteral("Kite"), path);
        QCOMPARE(log.count(QStringLiteral("out of range")), 0);
        QCOMPARE(log.count(QStringLiteral("setAsideUnreadable")), 0);
        const VirtualAmplifierState back = restarted->state();
        QVERIFY(std::memcmp(&back.live, &edges.live, sizeof back.live) == 0);
        for (int k = 1; k <= 6; ++k)
            QVERIFY2(std::memcmp(&back.presets[k], &edges.presets[k], sizeof back.presets[k]) == 0,
                qPrintable(QString::number(k)));
        QCOMPARE(int(back.locks[2].enabled), 1);
        QCOMPARE(QByteArray(back.locks[2].password), QByteArray("1234567"));
    }

    // A file that cannot be moved aside is left as it is, and the unit keeps no state.
    void unmovableFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/virtual-Lark.state");
        writeFile(path, "not a state");
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (QFileInfo(folder).isWritable())
            QSKIP("the folder stays writable (running as root)");
        LogCapture log;
        {
            auto unit = unitFromEnvironment(QStringLiteral("Lark"), path);
            ask(*unit, 0x02, 0x80, bytesOf({2, 0xFF, 0xFF, 0}) + pad("Changed", 20));
            QCOMPARE(ask(*unit, 0x01, 0x86, bytesOf({2, 0, 0})).mid(10, 7), QByteArray("Changed"));
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(fileBytes(path), QByteArray("not a state"));
        QCOMPARE(
            QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("virtual-Lark.state")});
        QCOMPARE(log.count(QStringLiteral("cannot be moved aside: it stays as it is")), 1);
    }

    // Each preset has one name and one lock, whatever set it last: the name read, the lock read
    // and the header's pieces say the same, and say it again after a restart.
    void oneNameAndLock_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<Step>("steps");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("lockEnabled");
        QTest::addColumn<QByteArray>("password");
        auto lockWrite = [](int id, int enabled, const QByteArray& password) {
            return [=](VirtualAmplifier& u) { ask(u, 0x02, 0xC8, bytesOf({id, enabled, 8}) + pad(password, 8)); };
        };
        QTest::newRow("uploaded header of preset 1")
            << 1 << Step([](VirtualAmplifier& u) { uploadHeader(u, 1, "MOD1", 1, "482916"); }) << QByteArray("MOD1")
            << 1 << QByteArray("482916");
        QTest::newRow("uploaded header of preset 3, unlocked")
            << 3 << Step([](VirtualAmplifier& u) { uploadHeader(u, 3, "MOD3", 0, ""); }) << QByteArray("MOD3") << 0
            << QByteArray();
        QTest::newRow("uploaded header of preset 6: it cannot be locked")
            << 6 << Step([](VirtualAmplifier& u) { uploadHeader(u, 6, "MOD6", 1, "123456"); }) << QByteArray("MOD6")
            << 0 << QByteArray();
        QTest::newRow("name of 20 bytes")
            << 2 << Step([](VirtualAmplifier& u) { uploadHeader(u, 2, QByteArray(20, 'N'), 0, ""); })
            << QByteArray(20, 'N') << 0 << QByteArray();
        QTest::newRow("password write after an upload") << 2 << Step([=](VirtualAmplifier& u) {
            uploadHeader(u, 2, "MOD2", 1, "111111");
            lockWrite(2, 1, "222222")(u);
        }) << QByteArray("MOD2") << 1 << QByteArray("222222");
        QTest::newRow("upload after a password write") << 2 << Step([=](VirtualAmplifier& u) {
            lockWrite(2, 1, "222222")(u);
            uploadHeader(u, 2, "MOD2", 0, "");
        }) << QByteArray("MOD2") << 0 << QByteArray();
        QTest::newRow("store after an upload keeps the lock") << 3 << Step([=](VirtualAmplifier& u) {
            uploadHeader(u, 3, "MOD3", 1, "333333");
            ask(u, 0x02, 0x80, bytesOf({3, 0xFF, 0xFF, 0}) + pad("Stage", 20));
        }) << QByteArray("Stage") << 1 << QByteArray("333333");
        QTest::newRow("delete after an upload") << 1 << Step([](VirtualAmplifier& u) {
            uploadHeader(u, 1, "MOD1", 1, "482916");
            ask(u, 0x02, 0x81, bytesOf({0xFF, 0, 0xFF, 0x01}) + QByteArray(20, '\0'));
        }) << QByteArray("SCENE2") << 0 << QByteArray();
        QTest::newRow("factory reset after an upload") << 2 << Step([](VirtualAmplifier& u) {
            uploadHeader(u, 2, "MOD2", 1, "246810");
            ask(u, 0x02, 0xC0, bytesOf({1, 0}));
        }) << QByteArray("SCENE3") << 0 << QByteArray();
        // The live tuning is named by its header; its lock is that of the preset it runs.
        QTest::newRow("uploaded live header") << 0 << Step([=](VirtualAmplifier& u) {
            lockWrite(1, 1, "135790")(u);
            ask(u, 0x01, 0x80, bytesOf({1, 0xFF, 0xFF, 0})); // recall preset 1
            uploadHeader(u, 0, "Live", 0, "");
        }) << QByteArray("Live") << 1 << QByteArray("135790");
        QTest::newRow("live tuning after its preset's lock is deleted") << 0 << Step([=](VirtualAmplifier& u) {
            lockWrite(1, 1, "135790")(u);
            ask(u, 0x01, 0x80, bytesOf({1, 0xFF, 0xFF, 0}));
            ask(u, 0x02, 0x81, bytesOf({0xFF, 0, 0xFF, 0x01}) + QByteArray(20, '\0'));
        }) << QByteArray("SCENE2") << 0 << QByteArray();
    }
    void oneNameAndLock()
    {
        QFETCH(int, preset);
        QFETCH(Step, steps);
        QFETCH(QByteArray, name);
        QFETCH(int, lockEnabled);
        QFETCH(QByteArray, password);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("virtual-Kite.state"));
        auto check = [&](VirtualAmplifier& unit) {
            const Reported r = reportedOf(unit, preset);
            QCOMPARE(r.name, pad(name, 20));
            QCOMPARE(r.headerName, pad(name, 20));
            QCOMPARE(r.headerLockEnabled, lockEnabled);
            QCOMPARE(r.headerPassword, pad(password, 8));
            if (preset >= 1 && preset <= 3) {
                QCOMPARE(r.lockEnabled, lockEnabled);
                QCOMPARE(r.lockPassword, pad(password, 8));
            }
        };
        {
            auto unit = unitFromEnvironment(QStringLiteral("Kite"), path);
            steps(*unit);
            check(*unit);
            if (QTest::currentTestFailed())
                return;
        }
        auto restarted = unitFromEnvironment(QStringLiteral("Kite"), path);
        check(*restarted);
    }

    // A state file of an earlier unit after "Load all": the headers hold the file's names, its
    // name table the names from before. A restart reports the uploaded ones.
    void earlierFileReportsUploadedNames()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("virtual-Kite.state"));
        QByteArray uploaded, before;
        {
            auto unit = unitFromEnvironment(QStringLiteral("Kite"), path);
            for (int k = 1; k <= 6; ++k) {
                uploadHeader(*unit, k, "MOD" + QByteArray::number(k), 0, "");
                uploaded += pad("MOD" + QByteArray::number(k), 20);
                before += pad("SCENE" + QByteArray::number(k + 1), 20);
            }
            ask(*unit, 0x02, 0xC8, bytesOf({2, 1, 8}) + pad("482916", 8));
        }
        QByteArray bytes = fileBytes(path);
        const int table = bytes.indexOf(uploaded);
        QVERIFY(table > 0);
        QCOMPARE(bytes.indexOf(uploaded, table + 1), -1);
        bytes.replace(table, before.size(), before);
        writeFile(path, bytes);

        auto restarted = unitFromEnvironment(QStringLiteral("Kite"), path);
        for (int k = 1; k <= 6; ++k) {
            const Reported r = reportedOf(*restarted, k);
            QCOMPARE(r.name, pad("MOD" + QByteArray::number(k), 20));
            QCOMPARE(r.headerName, r.name);
            QCOMPARE(r.headerLockEnabled, k == 2 ? 1 : 0);
        }
        QCOMPARE(reportedOf(*restarted, 2).lockPassword, pad("482916", 8));
    }

    // The image the README names for leaving the boot loader passes the program's check and names
    // the identity the unit runs afterwards.
    void firmwareImageTool()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("no python3");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kite.img"));
        QProcess tool;
        tool.start(python,
            {QStringLiteral(DSP_TOOLS_DIR "/make-firmware-image.py"), path, QStringLiteral("Kite"),
                QStringLiteral("V4.3.1")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const FirmwareImage image = FirmwareImage::load(path);
        QVERIFY(image.isTransferable());
        QString model, version;
        QVERIFY(VirtualBootLoader::imageIdentity(image.bytes(), &model, &version));
        QCOMPARE(model, QStringLiteral("Kite"));
        QCOMPARE(version, QStringLiteral("V4.3.1"));
    }
};

DSP_TEST(TestVirtualState);

#include "tst_virtualstate.moc"
