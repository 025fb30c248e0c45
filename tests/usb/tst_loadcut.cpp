// An all-presets write ("Load all") cut in the middle: its end names the preset it left half
// written (and those it never reached), the mark is kept per unit, the next opening of that unit
// names it again, and writing the preset whole again or deleting it clears the mark.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"
#include "presets/AppSettings.h"
#include "presets/HalfWrittenPresets.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using T = DSPCommunicator::Transfer;

// The smallest model: its presets take the fewest pieces.
const QString kWindow = QStringLiteral("WrenWindow");
const QString kLinkLost = QStringLiteral("设备连接已断开，预设传输未完成！");
const QString kTimedOut = QStringLiteral("预设传输超时，未完成！");

QString halfWords(int id)
{
    return QStringLiteral("场景 %1“File %1” 只写入了一部分，请重新加载整机场景！").arg(id);
}

QString openingWords(const QString& labels)
{
    return QStringLiteral(
        "上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！")
        .arg(labels);
}

// A piece of a preset's write: its block and number, "last" being the last piece of the last input.
struct Piece
{
    int preset;
    int in;
    int out;
    int piece;
};

Piece lastPieceOf(DSPCommunicator& comm, int preset)
{
    int size = 0;
    presetBlock(comm.record(preset), comm.numIn(), 0, &size);
    int k = 0;
    while (presetPieceBytes(size, k + 1) > 0)
        ++k;
    return {preset, comm.numIn(), 0, k};
}

// The piece's place among all pieces of a write of presets 1 to 6, from 0.
int indexOf(DSPCommunicator& comm, const Piece& p)
{
    int index = (p.preset - 1) * DSPCommunicator::presetPieces(comm.numOut(), comm.numIn());
    const auto blockPieces = [&](int in, int out) {
        int size = 0;
        presetBlock(comm.record(p.preset), in, out, &size);
        int n = 0;
        while (presetPieceBytes(size, n) > 0)
            ++n;
        return n;
    };
    // Header, outputs, then inputs.
    QVector<QPair<int, int>> blocks {{0, 0}};
    for (int o = 1; o <= comm.numOut(); ++o)
        blocks.append({0, o});
    for (int i = 1; i <= comm.numIn(); ++i)
        blocks.append({i, 0});
    for (const auto& b : blocks) {
        if (b.first == p.in && b.second == p.out)
            return index + p.piece;
        index += blockPieces(b.first, b.second);
    }
    return -1;
}

QByteArray requestOf(DSPCommunicator& comm, const Piece& p)
{
    int size = 0;
    const uint8_t* block = presetBlock(comm.record(p.preset), p.in, p.out, &size);
    const int n = presetPieceBytes(size, p.piece);
    return presetPieceWriteRequest(p.preset, p.in, p.out, p.piece, block + p.piece * kPieceBytes, n).toByteArray();
}

void forgetEveryMark()
{
    QSettings settings(AppSettings::organization(), AppSettings::application());
    settings.remove(QStringLiteral("HalfWrittenPresets"));
}

// A rig as the window wires it, with the keeper of the marks and an all-presets file whose
// presets are named "File 1" to "File 6".
struct LoadRig
{
    explicit LoadRig(const VirtualAmplifierState* unitState = nullptr)
    {
        if (unitState)
            rig.unit().setState(*unitState);
        QObject::connect(
            &rig.comm, &DSPCommunicator::uploadPrefsUpdated, &rig.comm, [this](bool last) { uploaded |= last; });
        file = dir.filePath(QStringLiteral("all.ini"));
    }
    bool open()
    {
        if (!rig.openAndRead())
            return false;
        for (int id = 1; id < kPresetCount; ++id) {
            PresetImage& r = rig.comm.record(id);
            writeNameField(r.header.name, int(sizeof r.header.name), QStringLiteral("File %1").arg(id).toUtf8());
        }
        return rig.comm.savePrefsToFile(file);
    }
    enum Cut { LinkLost, LinkLostBefore, TimedOut };
    // Cuts the next all-presets write at piece p: the link is lost right after the unit took it,
    // or in its place, or every try of it goes unanswered.
    void cutAt(const Piece& p, Cut cut)
    {
        if (cut != TimedOut) {
            rig.unit().dropLinkAt(requestOf(rig.comm, p).left(10), -1, cut == LinkLost);
        } else {
            const int skip = indexOf(rig.comm, p);
            QVERIFY(skip >= 0);
            for (int t = 0; t < UsbThread::kRequestTries; ++t)
                rig.unit().loseAnswerTo(FrameWrite, Cmd::PresetPiece, skip);
        }
    }
    bool loadAll()
    {
        rig.words.clear();
        rig.abandoned.clear();
        uploaded = false;
        if (!rig.comm.loadPrefsFromFile(file))
            return false;
        // A whole write takes about 7 s here under the sanitizers on an idle machine.
        return QTest::qWaitFor([this] { return !rig.comm.transferRunning(); }, 120000);
    }

    Rig rig {QStringLiteral("Wren"), ModelWren, 6, 4};
    HalfWrittenPresets keeper {&rig.comm, kWindow};
    QTemporaryDir dir;
    QString file;
    bool uploaded = false;
};

} // namespace

class TestLoadCut : public QObject
{
    Q_OBJECT
private slots:
    void init() { forgetEveryMark(); }
    void cleanup() { forgetEveryMark(); }

    void aCutLoadAllNamesWhatItLeft_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("out");
        QTest::addColumn<bool>("last");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("link lost, first piece of preset 3")
            << int(LoadRig::LinkLost) << 3 << 0 << false
            << QStringList {kLinkLost, halfWords(3), QStringLiteral("场景 4 至 6 未写入。")};
        QTest::newRow("link lost, last piece of preset 1")
            << int(LoadRig::LinkLost) << 1 << 0 << true
            << QStringList {kLinkLost, halfWords(1), QStringLiteral("场景 2 至 6 未写入。")};
        QTest::newRow("link lost, an output of preset 6")
            << int(LoadRig::LinkLost) << 6 << 4 << false << QStringList {kLinkLost, halfWords(6)};
        // Nothing of preset 4 reached the unit: it still holds what it held.
        QTest::newRow("link lost in place of the first piece of preset 4")
            << int(LoadRig::LinkLostBefore) << 4 << 0 << false
            << QStringList {kLinkLost, QStringLiteral("场景 4 至 6 未写入。")};
        QTest::newRow("timed out, first piece of preset 2")
            << int(LoadRig::TimedOut) << 2 << 0 << false
            << QStringList {kTimedOut, halfWords(2), QStringLiteral("场景 3 至 6 未写入。")};
        QTest::newRow("timed out, last piece of preset 5")
            << int(LoadRig::TimedOut) << 5 << 0 << true
            << QStringList {kTimedOut, halfWords(5), QStringLiteral("场景 6 未写入。")};
    }
    void aCutLoadAllNamesWhatItLeft()
    {
        QFETCH(int, cut);
        QFETCH(int, preset);
        QFETCH(int, out);
        QFETCH(bool, last);
        QFETCH(QStringList, words);
        LoadRig r;
        QVERIFY(r.open());
        const Piece p = last ? lastPieceOf(r.rig.comm, preset) : Piece {preset, 0, out, 0};
        r.cutAt(p, LoadRig::Cut(cut));
        QVERIFY(r.loadAll());
        QVERIFY(!r.uploaded);
        QCOMPARE(r.rig.abandoned, QList<T> {T::PresetsWrite});
        QCOMPARE(r.rig.words, QStringList {words.join(QLatin1Char('\n'))});
        // The words say what the unit holds: the presets before the cut written, those after it not.
        const VirtualAmplifierState unit = r.rig.unit().state();
        for (int id = 1; id < kPresetCount; ++id) {
            const QByteArray name = readNameField(unit.names[id], kPresetNameSize);
            if (id != preset)
                QVERIFY2((name == "File " + QByteArray::number(id)) == (id < preset), name.constData());
        }
        // Kept for this unit: only the preset in flight, not those written whole before it.
        const int half = cut == LoadRig::LinkLostBefore ? 0 : 1 << (preset - 1);
        QCOMPARE(r.keeper.kept(), half);
        QSettings settings(AppSettings::organization(), AppSettings::application());
        QCOMPARE(settings.value(r.keeper.key()).toInt(), half);
        QVERIFY(r.keeper.key().startsWith(QStringLiteral("HalfWrittenPresets/WrenWindow-")));
    }

    // The program starts again: the next opening of that unit names what was left, once, and
    // so does each opening after it; another unit hears nothing of it.
    void theNextOpeningNamesIt()
    {
        VirtualAmplifierState unit;
        {
            LoadRig r;
            QVERIFY(r.open());
            r.cutAt({3, 0, 0, 0}, LoadRig::LinkLost);
            QVERIFY(r.loadAll());
            QCOMPARE(r.keeper.kept(), 0x04);
            unit = r.rig.unit().state();
        }
        VirtualAmplifierState other = unit;
        other.serial = QByteArray("OTHER-0042");
        {
            LoadRig again(&other);
            QVERIFY(again.rig.openAndRead());
            QCOMPARE(again.rig.words, QStringList());
        }
        for (int opening = 0; opening < 2; ++opening) {
            LoadRig again(&unit);
            QVERIFY(again.rig.openAndRead());
            QCOMPARE(again.rig.words, QStringList {openingWords(QStringLiteral("3“File 3”"))});
            unit = again.rig.unit().state();
        }
    }

    void writingItWholeClearsTheMark_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("left");
        QTest::newRow("a complete Load all") << QStringLiteral("load all") << 0;
        QTest::newRow("a store to it") << QStringLiteral("store 2") << 0;
        QTest::newRow("a delete of it") << QStringLiteral("delete 2") << 0;
        QTest::newRow("a store to another preset keeps it") << QStringLiteral("store 3") << 0x02;
        QTest::newRow("a Load all cut before it keeps it") << QStringLiteral("cut at 1") << 0x03;
    }
    void writingItWholeClearsTheMark()
    {
        QFETCH(QString, how);
        QFETCH(int, left);
        VirtualAmplifierState unit;
        {
            LoadRig r;
            QVERIFY(r.open());
            r.cutAt({2, 0, 0, 0}, LoadRig::TimedOut);
            QVERIFY(r.loadAll());
            QCOMPARE(r.keeper.kept(), 0x02);
            r.rig.words.clear();
            UsbThread* w = r.rig.host.worker();
            if (how == QLatin1String("load all")) {
                QVERIFY(r.loadAll());
                QVERIFY(r.uploaded);
            } else if (how.startsWith(QLatin1String("store"))) {
                const int id = how.right(1).toInt();
                QVERIFY(r.rig.comm.beginTransfer(T::Store));
                const QByteArray name = UsbThread::presetStoreName(id);
                QMetaObject::invokeMethod(w, [w, id, name] { w->onSaveSingleScene(id, name); });
                QTRY_COMPARE_WITH_TIMEOUT(r.rig.saved, 1, 10000);
            } else if (how == QLatin1String("delete 2")) {
                beginAsTheWindowDoes(r.rig, T::Delete, QString());
                QTRY_COMPARE_WITH_TIMEOUT(r.rig.deleted, 1, 10000);
            } else {
                r.cutAt({1, 0, 0, 0}, LoadRig::TimedOut);
                QVERIFY(r.loadAll());
            }
            QTRY_VERIFY_WITH_TIMEOUT(!r.rig.comm.transferRunning(), 10000);
            QCOMPARE(r.keeper.kept(), left);
            unit = r.rig.unit().state();
        }
        // What the next opening names.
        LoadRig again(&unit);
        QVERIFY(again.rig.openAndRead());
        QStringList labels;
        for (int id = 1; id < kPresetCount; ++id) {
            if (left & (1 << (id - 1)))
                labels << DSPCommunicator::presetLabel(id);
        }
        QCOMPARE(
            again.rig.words, left == 0 ? QStringList() : QStringList {openingWords(labels.join(QStringLiteral("、")))});
    }
};

DSP_TEST(TestLoadCut);
#include "tst_loadcut.moc"
