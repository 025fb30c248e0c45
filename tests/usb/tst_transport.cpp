// The hidapi transport, TxRing and the frames each worker slot queues.

#include "usb_tests.h"

#include "device/DeviceTables.h"
#include "device/HidApiTransport.h"
#include "device/TxRing.h"
#include "device/UsbWorkerHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include <functional>

using SlotCall = std::function<void(UsbThread&)>;
// QtTest keeps the cells of a data row as QVariant, so the function type has to be a registered
// metatype before slotFrames can carry a call in a column. The macro has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(SlotCall)

namespace {
// The tag goes into bytes 1 and 2, low byte first, and a value derived from it into the last byte,
// so a copy that is shifted or cut short does not compare equal. Byte 0 stays 0. Tag 300 gives
// 0x2C, 0x01 and, from 2100 modulo 256, 0x34 in byte 64.
std::array<uint8_t, 65> reportWith(int tag)
{
    std::array<uint8_t, 65> r {};
    r[1] = uint8_t(tag);
    r[2] = uint8_t(tag >> 8);
    r[64] = uint8_t(tag * 7);
    return r;
}

// The result is exactly 20 bytes in both directions: a shorter name is filled up with NULs, and a
// longer one is cut because the last argument allows truncation.
QByteArray name20(const QByteArray& name)
{
    return name.leftJustified(20, '\0', true);
}

// A Kite on a worker thread; the worker's boot-loader and error signals are counted on this thread.
struct LoaderEntry
{
    LoaderEntry()
    {
        // With the context object as receiver the lambdas run in its thread, not in the worker's.
        // The counters therefore change only while this thread handles events, and a test has to
        // call processEvents before it reads them.
        QObject::connect(host.worker(), &UsbThread::UpdateFire_14Cmd, &context, [this] { ++entered; });
        QObject::connect(host.worker(), &UsbThread::usbError, &context, [this] { ++errors; });
    }
    // The order of these members matters. The virtual unit is installed before the host creates
    // its worker, and it outlives the host when the members are destroyed in reverse; the context
    // goes before the host, which cuts the connections first.
    InstalledUnit installed {QStringLiteral("Kite")};
    UsbWorkerHost host;
    QObject context;
    int entered = 0;
    int errors = 0;
};
} // namespace

class TestTransport : public QObject
{
    Q_OBJECT
private slots:
    // No amplifier is attached here: the real library is asked and says no, cleanly.
    void hidapiWithoutDevice()
    {
        HidApiTransport t;
        QVERIFY(!t.open(kDeviceVendorId, kDeviceProductId));
        QVERIFY(!t.isOpen());
        QVERIFY(!t.setNonBlocking());
        uint8_t buffer[kOutReportSize] = {};
        // A transport that is not open reports -1 for reads and writes. That has to stay distinct
        // from 0, which the tests use for an open handle with nothing to read.
        QCOMPARE(t.read(buffer, kInReportSize), -1);
        QCOMPARE(t.write(buffer, kOutReportSize), -1);
        QVERIFY(!t.probe(kDeviceVendorId, kLoaderProductId));
        t.close();
        // The worker over it: open fails with -1 and no signal.
        UsbWorkerHost host(std::make_unique<HidApiTransport>());
        int opened = 0;
        QObject::connect(host.worker(), &UsbThread::usbInitFinish, [&] { ++opened; });
        QCOMPARE(host.open(), -1);
        QCOMPARE(host.run([](UsbThread& w) { return w.usbInitBoot(); }), -1);
        // The steps after the failed open give the worker the chance to announce an opening late,
        // so the zero below covers the polling as well as the two open calls.
        host.step(3);
        QCoreApplication::processEvents();
        QCOMPARE(opened, 0);
    }

    // A unit that is there but closed to this user is named in the log with the rule that opens it;
    // a failure the rule would not mend is not blamed on it.
    void openFailureText_data()
    {
        // An empty text stands for an error that gets no message. EACCES and EPERM are the two
        // errors with a text, and the product number appears in it as four lower-case hex digits,
        // so 0x584F reads 584f.
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("text");
        const QString rule = QStringLiteral(
            "; install the udev rule tools/udev/70-dsp-tuner.rules (see README.md) and plug the unit in again");
        QTest::newRow("no access") << int(EACCES) << 0x5752
                                   << QStringLiteral("HidApiTransport: no permission to open /dev/hidraw3 (048e:5752)")
                + rule;
        QTest::newRow("not permitted, boot loader")
            << int(EPERM) << 0x584F
            << QStringLiteral("HidApiTransport: no permission to open /dev/hidraw3 (048e:584f)") + rule;
        QTest::newRow("node gone") << int(ENOENT) << 0x5752 << QString();
        QTest::newRow("busy") << int(EBUSY) << 0x5752 << QString();
        QTest::newRow("no error") << 0 << 0x5752 << QString();
    }
    void openFailureText()
    {
        QFETCH(int, error);
        QFETCH(int, product);
        QFETCH(QString, text);
        const QString node = QStringLiteral("/dev/hidraw3");
        QCOMPARE(hidOpenFailureText(node, 0x048E, uint16_t(product), error), text);
        // The same through the check of the nodes a failed open found.
        QStringList checked;
        // The set starts empty, so the node counts as new and has to be checked exactly once. The
        // check returns the row's error, which sends the same case through both functions.
        QSet<QString> known;
        const QStringList texts = hidUnopenableNodes(
            {node}, 0x048E, uint16_t(product),
            [&](const QString& path) {
                checked << path;
                return error;
            },
            known);
        QCOMPARE(checked, QStringList {node});
        // No message has to give an empty list, not a list that holds one empty string.
        QCOMPARE(texts, text.isEmpty() ? QStringList() : QStringList {text});
    }

    // The permission check itself, on real files: the error it gives is the one of the check.
    void nodeAccessCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("read and write") << "file" << 0;
        QTest::newRow("node gone") << "missing" << int(ENOENT);
        QTest::newRow("parent is a file") << "under a file" << int(ENOTDIR);
        QTest::newRow("read only") << "read only" << int(EACCES);
    }
    void nodeAccessCheck()
    {
#ifndef Q_OS_LINUX
        QSKIP("the check runs on Linux only");
#endif
        QFETCH(QString, kind);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hidraw"));
        QFile node(file);
        // Opening for writing is what creates the file. The rows then differ only in the path that
        // is asked about or in the permissions of this file.
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
        QString path = file;
        if (kind == QLatin1String("missing"))
            path = dir.filePath(QStringLiteral("gone"));
        else if (kind == QLatin1String("under a file"))
            path = file + QStringLiteral("/hidraw0");
        else if (kind == QLatin1String("read only")) {
            // Taking the write permission away means nothing to a user such as root, who may write
            // regardless. The test then skips, because EACCES cannot be provoked for that user.
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
            if (QFileInfo(file).isWritable())
                QSKIP("permissions do not stop this user from writing");
        }
        QCOMPARE(hidNodeAccessError(path), error);
    }

    // The nodes of the enumerations after failed opens, one look per poll: a node is checked when it
    // appears and named once while it stays; a unit plugged in again is checked and named again.
    void unopenableNodesNamedOnce_data()
    {
        // Each inner list of looks is one enumeration, and the list at the same index in named
        // holds the nodes reported for it. With looks {a}, {}, {a}, {a} the empty look makes the
        // node forgotten, so the third look checks and names it again and the fourth stays silent:
        // two checks in all.
        QTest::addColumn<QList<QStringList>>("looks");
        QTest::addColumn<QStringList>("closed"); // nodes this user may not open; the others are open to it
        QTest::addColumn<QList<QStringList>>("named"); // per look
        QTest::addColumn<QStringList>("checked"); // every access check, in order
        const QString a = QStringLiteral("/dev/hidraw3");
        const QString b = QStringLiteral("/dev/hidraw4");
        QTest::newRow("stays plugged in, keeps failing") << QList<QStringList> {{a}, {a}, {a}} << QStringList {a}
                                                         << QList<QStringList> {{a}, {}, {}} << QStringList {a};
        QTest::newRow("unplugged and plugged in again") << QList<QStringList> {{a}, {}, {a}, {a}} << QStringList {a}
                                                        << QList<QStringList> {{a}, {}, {a}, {}} << QStringList {a, a};
        QTest::newRow("plugged in again on another node") << QList<QStringList> {{a}, {b}} << QStringList {a, b}
                                                          << QList<QStringList> {{a}, {b}} << QStringList {a, b};
        QTest::newRow("listed once per collection")
            << QList<QStringList> {{a, a, a}} << QStringList {a} << QList<QStringList> {{a}} << QStringList {a};
        // Both nodes are checked at the first look, though only b is named. The second look checks
        // neither, so a node that turned out to be open is remembered just like a closed one.
        QTest::newRow("one of two closed") << QList<QStringList> {{a, b}, {a, b}} << QStringList {b}
                                           << QList<QStringList> {{b}, {}} << QStringList {a, b};
        QTest::newRow("a second unit joins") << QList<QStringList> {{a}, {a, b}} << QStringList {a, b}
                                             << QList<QStringList> {{a}, {b}} << QStringList {a, b};
        QTest::newRow("open to the user, failing otherwise")
            << QList<QStringList> {{a}, {a}} << QStringList() << QList<QStringList> {{}, {}} << QStringList {a};
        QTest::newRow("no unit") << QList<QStringList> {{}, {}} << QStringList {a} << QList<QStringList> {{}, {}}
                                 << QStringList();
    }
    void unopenableNodesNamedOnce()
    {
        QFETCH(QList<QStringList>, looks);
        QFETCH(QStringList, closed);
        QFETCH(QList<QStringList>, named);
        QFETCH(QStringList, checked);
        QStringList checks;
        const HidNodeAccess access = [&](const QString& path) {
            checks << path;
            return closed.contains(path) ? int(EACCES) : 0;
        };
        // This set is the memory between the looks and has to outlive the loop body. With a new
        // set for each look, every node would count as newly plugged in.
        QSet<QString> known;
        for (int i = 0; i < looks.size(); ++i) {
            QStringList expected;
            // The expected texts come from the same function as the real ones, so this test fixes
            // which nodes are named and when; the wording is pinned by openFailureText.
            for (const QString& node : named.at(i))
                expected << hidOpenFailureText(node, kDeviceVendorId, kLoaderProductId, EACCES);
            QCOMPARE(hidUnopenableNodes(looks.at(i), kDeviceVendorId, kLoaderProductId, access, known), expected);
        }
        QCOMPARE(checks, checked);
    }

    // The shipped rule gives the seat's user both the unit and its boot loader, on the hidraw nodes
    // the transport opens.
    void udevRuleCoversUnitAndLoader()
    {
        const QString path = QFINDTESTDATA("../../tools/udev/70-dsp-tuner.rules");
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList rules;
        // Comment lines and blank lines are dropped before the search, so a rule that is commented
        // out does not count as shipped.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString l = QString::fromUtf8(line).trimmed();
            if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
                rules << l;
        }
        for (const char* product : {"5752", "584f"}) {
            // The whole line is compared, so a change of spacing or of the order of the keys in
            // the rules file fails here too. The ids are in lower case, as in the file, because
            // udev matches them as text.
            const QString wanted = QStringLiteral("SUBSYSTEM==\"hidraw\", ATTRS{idVendor}==\"048e\", "
                                                  "ATTRS{idProduct}==\"%1\", TAG+=\"uaccess\"")
                                       .arg(QLatin1String(product));
            QVERIFY2(rules.contains(wanted), qPrintable(wanted));
        }
    }

    void createTakesRealHardwareByDefault()
    {
        // A virtual unit left installed would be taken in place of the hardware, so it is removed
        // first; the cast then tells the two kinds of transport apart.
        VirtualAmplifier::install(nullptr);
        auto t = HidTransport::create();
        QVERIFY(dynamic_cast<HidApiTransport*>(t.get()) != nullptr);
    }

    void ringKeeps2047InOrder()
    {
        TxRing ring;
        for (int i = 0; i < TxRing::kCapacity; ++i)
            QVERIFY(ring.push(reportWith(i).data()));
        QCOMPARE(ring.size(), 2047);
        // Both indices count modulo 2048, as ringWraps shows, and equal indices mean empty; a
        // 2048th entry would make a full ring look empty. The refused push must also leave the
        // stored entries alone, which the pops of tags 0 to 2046 confirm.
        QVERIFY(!ring.push(reportWith(9999).data()));
        QCOMPARE(ring.size(), 2047);
        std::array<uint8_t, 65> out {};
        for (int i = 0; i < TxRing::kCapacity; ++i) {
            QVERIFY(ring.pop(out.data()));
            QCOMPARE(out, reportWith(i));
        }
        QVERIFY(ring.isEmpty());
        QVERIFY(!ring.pop(out.data()));
    }

    // The indices wrap: slot w' = write + 1 receives each push.
    void ringWraps()
    {
        TxRing ring;
        std::array<uint8_t, 65> out {};
        int pushed = 0;
        int popped = 0;
        // A thousand waiting reports keep the two indices apart, so each of them passes the end of
        // the ring at a different moment in the loop below, and neither a full nor an empty ring
        // hides a mistake.
        for (; pushed < 1000; ++pushed)
            QVERIFY(ring.push(reportWith(pushed).data()));
        for (int i = 0; i < 5000; ++i) {
            QVERIFY(ring.push(reportWith(pushed++).data()));
            QVERIFY(ring.pop(out.data()));
            QCOMPARE(out, reportWith(popped++));
        }
        QCOMPARE(ring.size(), 1000);
        // 6000 pushes leave the write index at 1904 and 5000 pops leave the read index at 904; the
        // difference is the 1000 reports still waiting. Both have gone round twice by then.
        QCOMPARE(ring.writeIndex(), pushed % 2048);
        QCOMPARE(ring.readIndex(), popped % 2048);
        ring.clear();
        QVERIFY(ring.isEmpty());
        // Clearing sets both indices back to 0. Moving the read index up to the write index would
        // also empty the ring, but would not pass here.
        QCOMPARE(ring.readIndex(), 0);
        QCOMPARE(ring.writeIndex(), 0);
    }

    // Every slot that builds frames itself, against the virtual unit on a real worker thread:
    // the frames written, in order, and what the unit made of them.
    void slotFrames_data()
    {
        QTest::addColumn<SlotCall>("call");
        QTest::addColumn<QStringList>("frames");

        // This frame is complete when it is handed to the slot, in a zeroed 64-byte buffer, and
        // has to go out unchanged; the expected text is made from the same bytes.
        const QByteArray given = requestFrame(0x02, 0x22, bytesOf({1, 0, 2, 0x30, 0x00}));
        QTest::newRow("onInputMatric") << SlotCall([given](UsbThread& w) {
            auto* b = new unsigned char[64]();
            std::memcpy(b, given.constData(), size_t(given.size()));
            w.onInputMatric(b);
        }) << QStringList {hexText(given)};
        // The channel number is the third parameter, and the name follows as 20 bytes. In the next
        // row the letters A to M take 13 bytes and the two-byte character would take the 14th and
        // 15th, so the cut falls before it and 13 letters remain.
        QTest::newRow("onChnRename") << SlotCall([](UsbThread& w) { w.onChnRename("Front L", 3); })
                                     << QStringList {frameText(0x02, 0x50, bytesOf({0, 0, 3}) + name20("Front L"))};
        // 14 bytes fit the record's field with its terminator; a 2-byte character is not split.
        QTest::newRow("onChnRename long")
            << SlotCall([](UsbThread& w) { w.onChnRename(QByteArray("ABCDEFGHIJKLM\xC3\xA9XYZ"), 1); })
            << QStringList {frameText(0x02, 0x50, bytesOf({0, 0, 1}) + name20("ABCDEFGHIJKLM"))};
        // Three bytes become two frames. The first byte goes out alone with 0xA7; the other two
        // are a word, low byte first, so 0x2C 0x81 stands for 0x812C with 0xA8.
        QTest::newRow("onAutoMuteAndLp") << SlotCall([](UsbThread& w) {
            auto* b = new unsigned char[3] {5, 0x2C, 0x81};
            w.onAutoMuteAndLp(b);
        })
                                         << QStringList {frameText(0x02, 0xA7, bytesOf({0, 0, 0, 5, 0})),
                                                frameText(0x02, 0xA8, bytesOf({0, 0, 0, 0x2C, 0x81}))};
        // The same 17 words are built in two layouts: as integers for onGroupsChange, and with the
        // high byte first for onGroupsChangeEnv. Word 0 travels in its own frame and the other 16
        // in the next.
        QByteArray words;
        GroupValues values {};
        GroupBlock block {};
        values[0] = 0x0300 | 0x10000; // only the low 16 bits travel
        block[0] = 0x03;
        block[1] = 0x00;
        for (int k = 0; k < 16; ++k) {
            // For k = 1 the value is 0x0112: the block holds 01 12, while the frame has to carry
            // 12 01. A slot that forgot to swap the bytes would fail at this word.
            const int v = (k * 0x0111 + 1) & 0xFFFF;
            values[size_t(k) + 1] = v;
            block[size_t(2 + 2 * k)] = uint8_t(v >> 8);
            block[size_t(3 + 2 * k)] = uint8_t(v);
            words += bytesOf({v & 0xFF, v >> 8});
        }
        const QStringList groupFrames {
            frameText(0x02, 0xA5, bytesOf({0, 0, 0, 0x00, 0x03})), frameText(0x02, 0xA6, bytesOf({0, 0, 0}) + words)};
        QTest::newRow("onGroupsChange") << SlotCall([values](UsbThread& w) { w.onGroupsChange(values); })
                                        << groupFrames;
        QTest::newRow("onGroupsChangeEnv")
            << SlotCall([block](UsbThread& w) { w.onGroupsChangeEnv(block); }) << groupFrames;
        // The source on the wire is one higher than the argument, so 2 is sent as 3.
        QTest::newRow("onSrcChange") << SlotCall([](UsbThread& w) { w.onSrcChange(2); })
                                     << QStringList {frameText(0x02, 0xA3, bytesOf({0, 0, 0, 3, 0}))};
        // Recalling and storing a preset share command 0x80 and differ in the direction, 0x01 or
        // 0x02. The two 0xFF stand where a piece of a record has its input and output numbers, and
        // so mark the whole preset.
        QTest::newRow("onLoadSingleScene") << SlotCall([](UsbThread& w) { w.onLoadSingleScene(3); })
                                           << QStringList {frameText(0x01, 0x80, bytesOf({3, 0xFF, 0xFF, 0}))};
        QTest::newRow("onSaveSingleScene")
            << SlotCall([](UsbThread& w) { w.onSaveSingleScene(2, name20("Club")); })
            << QStringList {frameText(0x02, 0x80, bytesOf({2, 0xFF, 0xFF, 0}) + name20("Club"))};
        // The argument is a bit mask that travels in the fourth parameter: 0x05 has bits 0 and 2
        // set, for presets 1 and 3. Twenty zero bytes take the place of the name.
        QTest::newRow("onDeleteSingleScene")
            << SlotCall([](UsbThread& w) { w.onDeleteSingleScene(0x05); })
            << QStringList {frameText(0x02, 0x81, bytesOf({0xFF, 0, 0xFF, 5}) + QByteArray(20, '\0'))};
        // This frame is written out in full, so its length and CRC are compared with fixed bytes.
        // The length 4 counts the direction, the command and two parameters, but not the sync, the
        // length itself or the CRC.
        QTest::newRow("onResetDSP") << SlotCall([](UsbThread& w) { w.onResetDSP(); })
                                    << QStringList {QStringLiteral("A5 5A 04 00 02 C0 01 00 0F FE")};
    }
    void slotFrames()
    {
        QFETCH(SlotCall, call);
        QFETCH(QStringList, frames);
        InstalledUnit installed(QStringLiteral("Kite"));
        UsbWorkerHost host;
        QCOMPARE(host.open(), 0);
        host.step(UsbThread::kStepsPerCycle); // past the first read
        installed.unit->clearTrace();
        host.run(call);
        // The number of steps grows with the frames expected: five steps for two frames. Since the
        // whole list is compared, an extra or repeated frame within these steps fails the row as
        // well.
        host.step(2 * frames.size() + 1);
        QStringList sent = installed.sent();
        sent.removeAll(QStringLiteral("A5 5A 02 00 01 66 39 D2")); // the heartbeat of the step-0 visit
        QCOMPARE(sent, frames);
    }

    // What the worker's slots leave in the unit and in the GUI thread's tables.
    void slotEffects()
    {
        InstalledUnit installed(QStringLiteral("Kite"));
        UsbWorkerHost host;
        QCOMPARE(host.open(), 0);
        host.step(UsbThread::kStepsPerCycle);
        // The field is filled to its last byte, without a terminator, so the end of the name found
        // later must have been written by the rename. The pattern in the next record shows a write
        // that runs past the field.
        std::memset(LivePresetImage.out[1].name, 'x', sizeof LivePresetImage.out[1].name);
        std::memset(LivePresetImage.out[2].eq, 0x5A, 8);
        host.run([](UsbThread& w) {
            w.onChnRename(QByteArray("A very long channel name"), 2);
            w.onGroupsChange(GroupValues {0x0C, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8001});
            auto* b = new unsigned char[3] {30, 0x10, 0x80 | 0x0E};
            w.onAutoMuteAndLp(b);
            w.onSaveSingleScene(4, name20("Night"));
        });
        // The table of this thread is read after its pending events are handled, and the state of
        // the unit only after the steps below have sent the frames, so the two groups of checks
        // cannot be merged here.
        QCoreApplication::processEvents();
        // The rename ends inside the field, terminated; the next record is untouched.
        QCOMPARE(QByteArray(LivePresetImage.out[1].name), QByteArray("A very long ch"));
        QCOMPARE(LivePresetImage.out[2].eq[0].kindByte, uint8_t(0x5A));
        // The four calls queue six frames: one for the rename, two for the groups, two for auto
        // mute and power save, and one for the store. Two steps for each make 12.
        host.step(12);
        const VirtualAmplifierState s = installed.unit->state();
        QCOMPARE(QByteArray(s.live.out[1].name), QByteArray("A very long ch"));
        QCOMPARE(int(s.live.header.subWooferValues), 0x0C);
        QCOMPARE(int(s.live.header.delayLinkGroups[0]), 3);
        QCOMPARE(int(s.live.header.delayLinkGroups[15]), 0x8001);
        QCOMPARE(int(s.autoMute), 30);
        QCOMPARE(int(s.powerSave), 0x8E10);
        QCOMPARE(QByteArray(s.names[4]), QByteArray("Night"));
        QCOMPARE(int(s.currentPreset), 4);
    }

    void setSingleSceneNameOnCallerThread()
    {
        // The worker is neither moved to a thread nor opened here; the slot has to do its work
        // within the plain call, without a connected unit.
        UsbThread worker(std::make_unique<HidApiTransport>());
        char name[] = "A preset name longer than nineteen";
        worker.onSetSingleSceneName(name, 6);
        QCOMPARE(presetName(6), QByteArray("A preset name longe"));
        worker.onSetSingleSceneName(name, 7); // ignored
        worker.onSetSingleSceneName(nullptr, 1);
        // The stored field has 20 bytes, of which 19 are for text and the last is the terminator.
        // Reading preset 6 again after the two ignored calls also shows that neither of them
        // changed it.
        QCOMPARE(UsbThread::presetStoreName(6), QByteArray("A preset name longe").leftJustified(20, '\0'));
    }

    // The enter-boot-loader frame goes out directly; the unit then waits in its boot loader.
    void enterBootLoader()
    {
        LoaderEntry rig;
        auto& installed = rig.installed;
        auto& host = rig.host;
        QCOMPARE(host.open(), 0);
        // The test creates no file of this name. Entering the boot loader does not depend on the
        // image; enterBootLoaderRetryEnds passes an empty name and gets there too.
        host.run([](UsbThread& w) { w.onUpdateFire(QStringLiteral("image.img")); });
        QCoreApplication::processEvents();
        QCOMPARE(rig.entered, 1);
        QCOMPARE(rig.errors, 0);
        // No step has run since the unit was opened, so not even a heartbeat may appear next to
        // the enter frame.
        QCOMPARE(installed.sent(), QStringList {QStringLiteral("01 14 14")});
        QVERIFY(installed.unit->inLoader());
        QCOMPARE(installed.unit->productId(), kLoaderProductId);
        QCOMPARE(host.run([](UsbThread& w) { return w.usbInitBoot(); }), 0);
        QCOMPARE(host.open(), -1); // the normal identity is gone
    }

    // A unit that never takes the command: the retry ends, usbError, and the thread stops.
    void enterBootLoaderRetryEnds()
    {
        LoaderEntry rig;
        auto& installed = rig.installed;
        auto& host = rig.host;
        QCOMPARE(host.open(), 0);
        // A thousand failures are more than the worker's retries, so the command cannot get
        // through and the retrying has to end by itself.
        installed.unit->failWrites(1000);
        host.run([](UsbThread& w) { w.onUpdateFire(QString()); });
        QCoreApplication::processEvents();
        QCOMPARE(rig.entered, 0);
        QCOMPARE(rig.errors, 1);
        QVERIFY(!installed.unit->inLoader());
        installed.unit->failWrites(0);
        // A unit that takes it on a later try.
        installed.unit->failWrites(3);
        // The same worker is used again after its usbError, so the failed attempt must leave it
        // able to start over. The error count stays out of this part, as it still holds the 1 from
        // before.
        host.run([](UsbThread& w) { w.onUpdateFire(QString()); });
        QCoreApplication::processEvents();
        QCOMPARE(rig.entered, 1);
        host.stop();
    }
};

DSP_TEST(TestTransport);

#include "tst_transport.moc"
