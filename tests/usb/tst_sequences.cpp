// Generated sequences of the installer's preset transfers against the virtual Kite on the worker's
// own thread and clock: each answered in order, its answer lost, its answer come late, or its
// request refused by a full queue. Every transfer ends once, told once in its own words; nothing is
// left running; what the window holds of the unit agrees with it; and a write asked again after a
// time-out ends on its own answer.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "device/TxRing.h"

#include <QTemporaryDir>
#include <QtTest>
#include <rapidcheck.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace {

using T = DSPCommunicator::Transfer;

// Sequences are short and each is a fresh unit: a fixed number keeps the entry's time the same.
constexpr int kSequences = 3;
// The worker's poll step, as the window runs it, and its wait for an answer in steps: short, so
// that lost answers cost little.
constexpr int kStepMs = 10;
constexpr int kBudgetSteps = 15;

enum class Act { Store, Delete, Recall, ReadOnlyRecall, Password, LoadAll, SaveAll };
enum class Fault { InOrder, Lost, Late, QueueFull };

struct Step
{
    Act act = Act::Store;
    Fault fault = Fault::InOrder;
    int preset = 1; // the store's, delete's or recall's preset, or the lock's id
    bool lock = false; // a password write's lock
};

void showValue(const Step& s, std::ostream& os)
{
    static const char* const acts[]
        = {"store", "delete", "recall", "read-only recall", "password", "load all", "save all"};
    static const char* const faults[] = {"in order", "answer lost", "answer late", "queue full"};
    os << acts[int(s.act)] << ' ' << s.preset;
    if (s.act == Act::Password)
        os << (s.lock ? " lock" : " unlock");
    os << ", " << faults[int(s.fault)];
}

rc::Gen<Step> stepGen()
{
    using namespace rc;
    return gen::build<Step>(gen::set(&Step::act,
                                gen::element(Act::Store, Act::Delete, Act::Recall, Act::ReadOnlyRecall, Act::Password,
                                    Act::LoadAll, Act::SaveAll)),
        gen::set(&Step::fault,
            gen::weightedElement<Fault>(
                {{4, Fault::InOrder}, {3, Fault::Lost}, {3, Fault::Late}, {1, Fault::QueueFull}})),
        // Two presets, so that a transfer often meets an earlier one of the same preset.
        gen::set(&Step::preset, gen::inRange(1, 3)), gen::set(&Step::lock, gen::arbitrary<bool>()));
}

T kindOf(Act a)
{
    switch (a) {
    case Act::Store:
        return T::Store;
    case Act::Delete:
        return T::Delete;
    case Act::Recall:
    case Act::ReadOnlyRecall:
        return T::Recall;
    case Act::Password:
        return T::PasswordWrite;
    case Act::LoadAll:
        return T::PresetsWrite;
    case Act::SaveAll:
        break;
    }
    return T::PresetsRead;
}

// The direction and command of the transfer's first request.
std::pair<int, int> firstRequestOf(Act a)
{
    switch (a) {
    case Act::Store:
    case Act::LoadAll:
        return {FrameWrite, Cmd::PresetPiece};
    case Act::Delete:
        return {FrameWrite, Cmd::PresetDelete};
    case Act::Password:
        return {FrameWrite, Cmd::PresetLock};
    default:
        return {FrameRead, Cmd::PresetPiece};
    }
}

QString timedOutWords(T kind)
{
    switch (kind) {
    case T::Store:
        return QStringLiteral("保存场景到机器超时，未完成！");
    case T::Delete:
        return QStringLiteral("删除机器上的场景超时，未完成！");
    case T::PasswordWrite:
        return QStringLiteral("场景密码修改超时，未完成！");
    default:
        return QStringLiteral("预设传输超时，未完成！");
    }
}

QString notQueuedWords(T kind)
{
    switch (kind) {
    case T::Store:
        return QStringLiteral("发送队列已满，保存场景到机器的请求未发出，未完成！");
    case T::Delete:
        return QStringLiteral("发送队列已满，删除机器上的场景的请求未发出，未完成！");
    case T::PasswordWrite:
        return QStringLiteral("发送队列已满，场景密码修改的请求未发出，未完成！");
    default:
        return QStringLiteral("发送队列已满，预设传输的请求未发出，未完成！");
    }
}

constexpr char kPassword[] = "123456";

QByteArray unitName(VirtualAmplifier& unit, int preset)
{
    return readNameField(unit.state().names[preset], kPresetNameSize);
}

// Drives one rig through a sequence, checking each step as it ends.
struct Driver
{
    Rig rig;
    QTemporaryDir dir;
    QString allFile;
    bool uploaded = false;
    int stores = 0; // each store carries a name of its own

    Driver()
    {
        allFile = dir.filePath(QStringLiteral("all.ini"));
        rig.host.run([](UsbThread& w) { UsbThreadProbe::setRequestBudget(w, kBudgetSteps); });
        QObject::connect(
            &rig.comm, &DSPCommunicator::uploadPrefsUpdated, &rig.comm, [this](bool last) { uploaded |= last; });
    }

    // The worker on its clock again.
    void runQuickly()
    {
        rig.host.run([](UsbThread& w) { w.startPolling(kStepMs); });
    }

    bool settled()
    {
        return QTest::qWaitFor([this] { return !rig.comm.transferRunning() && rig.idle(); }, 60000);
    }

    // The transfer's request as the window asks for it; false when the window refused it.
    bool start(const Step& s, const QByteArray& name)
    {
        UsbThread* w = rig.host.worker();
        const int p = s.preset;
        switch (s.act) {
        case Act::Store:
            setPresetName(p, name);
            if (!rig.comm.beginTransfer(T::Store))
                return false;
            QMetaObject::invokeMethod(
                w, [w, p, entry = UsbThread::presetStoreName(p)] { w->onSaveSingleScene(p, entry); });
            return true;
        case Act::Delete:
            if (!rig.comm.beginTransfer(T::Delete))
                return false;
            QMetaObject::invokeMethod(w, [w, p] { w->onDeleteSingleScene(1 << (p - 1)); });
            return true;
        case Act::Recall:
        case Act::ReadOnlyRecall:
            rig.recall(p, s.act == Act::ReadOnlyRecall);
            return true;
        case Act::Password:
            if (!rig.comm.beginTransfer(T::PasswordWrite))
                return false;
            rig.comm.dsp_send_preset_pwd_para(uint8_t(p), s.lock ? 1 : 0, kPassword);
            return true;
        case Act::LoadAll:
            return rig.comm.loadPrefsFromFile(allFile);
        case Act::SaveAll:
            return rig.comm.fetchPrefsToFile(allFile);
        }
        return false;
    }

    // The answer the unit gives to the transfer's first request (asked of it here, so it also
    // takes effect as the request would).
    QByteArray answerOf(const Step& s, const QByteArray& name)
    {
        char entry[kPresetNameFieldSize] = {};
        std::memcpy(entry, name.constData(), size_t(qMin(name.size(), kPresetNameFieldSize - 1)));
        QByteArray request;
        switch (s.act) {
        case Act::Store:
            request = presetStoreRequest(s.preset, entry).toByteArray();
            break;
        case Act::Delete:
            request = presetDeleteRequest(1 << (s.preset - 1)).toByteArray();
            break;
        case Act::Password:
            request = presetLockWriteRequest(s.preset, s.lock ? 1 : 0, kPassword).toByteArray();
            break;
        default:
            request = presetRecallRequest(s.preset).toByteArray();
            break;
        }
        return talkTo(rig.unit(), request).value(0);
    }

    // Runs one step and checks how it ended.
    void run(const Step& s)
    {
        const T kind = kindOf(s.act);
        const QByteArray name = QByteArray("Store ") + QByteArray::number(++stores);
        const QList<T> abandonedBefore = rig.abandoned;
        const QStringList wordsBefore = rig.words;
        const int saved = rig.saved;
        const int deleted = rig.deleted;
        rig.opened = false;
        rig.fetched = false;
        uploaded = false;
        if (s.act == Act::SaveAll)
            QFile::remove(allFile);

        // A late answer exists only for a request of one frame.
        const bool oneFrame = s.act != Act::LoadAll && s.act != Act::SaveAll;
        const Fault fault = s.fault == Fault::Late && !oneFrame ? Fault::Lost : s.fault;
        QByteArray late;
        if (fault == Fault::Late) {
            late = answerOf(s, name);
            RC_ASSERT(!late.isEmpty());
        }
        if (fault == Fault::Lost || fault == Fault::Late) {
            const auto [direction, command] = firstRequestOf(s.act);
            rig.unit().loseAnswersTo(direction, command, 1);
        }
        if (fault == Fault::QueueFull) {
            // The worker holds still while its queue is filled with reads, so that the
            // transfer's request finds it full.
            rig.host.run([](UsbThread& w) {
                w.stopPolling();
                // A read whose answer asks for nothing more.
                const QByteArray read = muteThresholdReadRequest(1).toByteArray();
                while (UsbThreadProbe::ring(w).size() < TxRing::kCapacity) {
                    auto* buffer = new unsigned char[64](); // the worker frees it
                    std::memcpy(buffer, read.constData(), size_t(read.size()));
                    w.onInputMatric(buffer);
                }
            });
        }
        RC_ASSERT(start(s, name));
        if (fault == Fault::QueueFull) {
            RC_ASSERT(QTest::qWaitFor([&] { return rig.abandoned.size() > abandonedBefore.size(); }, 10000));
            // The reads are drained in quick steps rather than on the worker's clock.
            for (int guard = 0; guard < 40 && !rig.idle(); ++guard)
                rig.host.step(200);
            runQuickly();
        }
        if (fault == Fault::Late) {
            RC_ASSERT(QTest::qWaitFor([&] { return rig.abandoned.size() > abandonedBefore.size(); }, 20000));
            rig.unit().injectReport(late);
            QTest::qWait(30);
        }
        RC_ASSERT(settled());
        // Let anything still on its way arrive before counting.
        QTest::qWait(20);

        const QList<T> ends = rig.abandoned.mid(abandonedBefore.size());
        const QStringList told = rig.words.mid(wordsBefore.size());
        RC_ASSERT(rig.abandoned.mid(0, abandonedBefore.size()) == abandonedBefore);
        RC_ASSERT(rig.words.mid(0, wordsBefore.size()) == wordsBefore);
        RC_ASSERT(!SuppressPresetReread);
        VirtualAmplifier& unit = rig.unit();
        if (fault != Fault::InOrder) {
            RC_ASSERT(ends == QList<T> {kind});
            const QString words = fault == Fault::QueueFull ? notQueuedWords(kind) : timedOutWords(kind);
            RC_ASSERT(told.join(QLatin1Char('|')).toStdString() == words.toStdString());
            // Nothing of it is credited to it, nor to anything else.
            RC_ASSERT(rig.saved == saved);
            RC_ASSERT(rig.deleted == deleted);
            RC_ASSERT(!rig.fetched);
            RC_ASSERT(!uploaded);
            if (s.act == Act::Recall)
                RC_ASSERT(!rig.opened);
            return;
        }
        RC_ASSERT(ends.isEmpty());
        RC_ASSERT(told.join(QLatin1Char('|')).toStdString() == std::string());
        RC_ASSERT(rig.saved == saved + (s.act == Act::Store ? 1 : 0));
        RC_ASSERT(rig.deleted == deleted + (s.act == Act::Delete ? 1 : 0));
        switch (s.act) {
        case Act::Store:
            // The unit runs the stored preset under its new name, and so does the window.
            RC_ASSERT(unitName(unit, s.preset) == name);
            RC_ASSERT(unitName(unit, 0) == name);
            RC_ASSERT(presetName(s.preset) == name);
            RC_ASSERT(presetName(0) == name);
            RC_ASSERT(readNameField(LivePresetImage.header.name, kPresetNameSize) == name);
            break;
        case Act::Delete:
            RC_ASSERT(!unitName(unit, s.preset).startsWith("Store"));
            break;
        case Act::Recall:
            RC_ASSERT(int(unit.state().currentPreset) == s.preset);
            RC_ASSERT(rig.opened);
            RC_ASSERT(readNameField(LivePresetImage.header.name, kPresetNameSize) == unitName(unit, 0));
            break;
        case Act::ReadOnlyRecall:
            RC_ASSERT(int(unit.state().currentPreset) == s.preset);
            RC_ASSERT(!rig.opened);
            break;
        case Act::Password:
            RC_ASSERT(int(unit.state().locks[s.preset].enabled) == (s.lock ? 1 : 0));
            break;
        case Act::LoadAll:
        case Act::SaveAll:
            RC_ASSERT((s.act == Act::LoadAll ? uploaded : rig.fetched));
            RC_ASSERT(QFile::exists(allFile));
            // The window's records of presets 1 to 6 are the unit's.
            for (int p = 1; p <= 6; ++p) {
                RC_ASSERT(readNameField(rig.comm.record(p).header.name, kPresetNameSize) == unitName(unit, p));
                RC_ASSERT(presetName(p) == unitName(unit, p));
            }
            break;
        }
    }
};

} // namespace

class TestTransferSequences : public QObject
{
    Q_OBJECT
private slots:
    void everyTransferEndsOnceOnItsOwnAnswer()
    {
        // The number of sequences is this entry's own, whatever the other properties of the run
        // ask for; a seed or a reproduction given in RC_PARAMS still holds.
        rc::detail::TestParams params = rc::detail::configuration().testParams;
        params.maxSuccess = kSequences;
        rc::detail::TestMetadata metadata;
        metadata.id = metadata.description = "preset transfers end once, on their own answers";
        const auto result = rc::detail::checkTestable(
            [] {
                const auto steps = *rc::gen::resize(6, rc::gen::container<std::vector<Step>>(stepGen()));
                Driver d;
                RC_ASSERT(d.rig.openAndRead());
                d.runQuickly();
                // Load all needs a file of the unit's presets.
                RC_ASSERT(d.rig.comm.fetchPrefsToFile(d.allFile));
                RC_ASSERT(d.settled());
                RC_ASSERT(d.rig.fetched);
                for (const Step& s : steps)
                    d.run(s);
                // Whatever came before: a store whose answer is lost is told so, and asked again
                // it ends on its own answer.
                d.run({Act::Store, Fault::Lost, 2, false});
                d.run({Act::Store, Fault::InOrder, 2, false});
                RC_ASSERT(d.rig.idle());
                RC_ASSERT(!d.rig.comm.transferRunning());
            },
            metadata, params);
        rc::detail::printResultMessage(result, std::cerr);
        std::cerr << std::endl;
        QVERIFY(result.template is<rc::detail::SuccessResult>());
    }
};

DSP_TEST(TestTransferSequences);

#include "tst_sequences.moc"
