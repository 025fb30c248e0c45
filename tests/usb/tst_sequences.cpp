// Generated sequences of the installer's preset transfers against the virtual Kite on the worker's
// own thread and clock: each answered in order, one of its answers lost, come late, or come late
// after a newer request went out (so that it meets that request in flight), its request refused
// by a full queue, or lost on its way; or its answer doubled, or a damaged or cut copy come in
// place of it, before the request is asked again. Every transfer ends once, told once in its own words;
// nothing is left running; what the window holds of the unit agrees with it; and a late answer
// ends only a request that asks what its own asked.

#include "transfer_rig.h"
#include "usb_tests.h"

#include "EventLoopWait.h"
#include "LeftOutSteps.h"
#include "RowWatchdog.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "device/TxRing.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <rapidcheck.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iostream>
#include <iterator>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using T = DSPCommunicator::Transfer;

// A fixed number of sequences keeps the entry's time the same; DSP_SEQUENCES says otherwise (RC_PARAMS's
// max_success is the other properties' of the run).
constexpr int kSequences = 24;
constexpr int kMinSteps = 16;
constexpr int kMaxSteps = 24;
// The worker's poll step in this test and its wait for an answer in steps: fast, so that lost
// answers and whole-preset transfers cost little, and still many steps past the unit's answer.
constexpr int kStepMs = 1;
constexpr int kBudgetSteps = 40;
// Every try of a request goes out within its budget, and no try goes out while the answer to the
// one before waits behind the late answers held back (the faults count the requests they hit).
constexpr int kAnswerWaitSteps = 8;
static_assert(kAnswerWaitSteps * (UsbThread::kRequestTries - 1) < kBudgetSteps, "a try after the budget");
// A sequence takes about five seconds in a sanitizer build, and more on a loaded machine: the row
// has a limit of its own. With a third of it left the shrinking stops, so that the failure is
// printed, seed and smallest case so far, well within the limit.
constexpr int kRowLimitMs = 480000;
// A wait fails when no request has gone out for this long, and in any case after the longest
// (a whole-preset transfer takes a few seconds on a loaded machine).
constexpr int kStillMs = 20000;
constexpr int kLongestWaitMs = 60000;

enum class Act { Store, Delete, Recall, ReadOnlyRecall, Password, LoadAll, SaveAll, LoadOne };
// Late: the answer comes once the transfer has been given up. Overtaken: it comes just before the
// answer to the next request, which has gone out meanwhile (the next step's first). RequestLost:
// the unit never hears the request, so it neither does nor answers it. Doubled: a copy follows
// the answer. Damaged, Cut: the answer is lost and a spoilt copy of it comes in its place (a byte
// that names it wrong, or cut short); the request asked again is answered.
enum class Fault { InOrder, Lost, Late, Overtaken, QueueFull, RequestLost, Doubled, Damaged, Cut };

// Where a spoilt copy is wrong: the naming bytes, the direction, the command, the sync. Each
// names another request, or none.
constexpr int kDamagedAt[] = {7, 8, 9, 4, 6, 0};
// Where a cut copy ends: inside the naming bytes, before the command, inside the length. A cut
// that leaves the key whole (the bytes cut were zeros) ends before the command instead.
constexpr int kCutAt[] = {8, 9, 10, 7, 6, 5, 3};

// Whether the step's transfer ends as if answered in order: its answer came, whatever came with it.
bool answeredAnyway(Fault f)
{
    return f == Fault::InOrder || f == Fault::Doubled || f == Fault::Damaged || f == Fault::Cut;
}

struct Step
{
    Act act = Act::Store;
    Fault fault = Fault::InOrder;
    int preset = 1; // the store's, delete's or recall's preset; the lock's id is 1 to 3
    bool lock = false; // a password write's lock
    int piece = 0; // the request of a piecewise write or read that meets the fault
    // The installer asks again what the step before asked, for another target (preset, lock):
    // with its own fault, it meets the late answer of the one before in flight.
    bool again = false;
    int spoilt = 0; // a damaged or cut copy's place in kDamagedAt or kCutAt
};

// The steps as they run: each one asked again takes its act from the one before it.
std::vector<Step> resolved(const std::vector<Step>& steps)
{
    std::vector<Step> out = steps;
    for (size_t i = 1; i < out.size(); ++i) {
        if (!out[i].again)
            continue;
        out[i].act = out[i - 1].act;
        out[i].preset = out[i - 1].preset % 6 + 1;
        out[i].lock = out[i - 1].lock;
    }
    return out;
}

bool oneFrame(Act a)
{
    return a != Act::LoadAll && a != Act::SaveAll && a != Act::LoadOne;
}

int lockId(const Step& s)
{
    return (s.preset - 1) % 3 + 1;
}

void showValue(const Step& s, std::ostream& os)
{
    static const char* const acts[]
        = {"store", "delete", "recall", "read-only recall", "password", "load all", "save all", "load one"};
    static const char* const faults[] = {"in order", "answer lost", "answer late", "answer late after a newer request",
        "queue full", "request lost", "answer doubled", "answer damaged", "answer cut"};
    os << acts[int(s.act)];
    if (s.act == Act::Password)
        os << ' ' << lockId(s) << (s.lock ? " lock" : " unlock");
    else if (oneFrame(s.act))
        os << ' ' << s.preset;
    os << (s.again ? " (asked again)" : "") << ", " << faults[int(s.fault)];
    if (s.fault == Fault::Damaged)
        os << " at byte " << kDamagedAt[s.spoilt % std::size(kDamagedAt)];
    else if (s.fault == Fault::Cut)
        os << " at " << kCutAt[s.spoilt % std::size(kCutAt)] << " bytes";
    if (!oneFrame(s.act) && s.fault != Fault::InOrder && s.fault != Fault::QueueFull && s.fault != Fault::RequestLost)
        os << " at piece " << s.piece;
}

rc::Gen<Step> stepGen()
{
    using namespace rc;
    // Every act, fault and preset from the first case on: RapidCheck's small sizes would narrow
    // the ranges.
    return gen::resize(100,
        gen::build<Step>(gen::set(&Step::act,
                             gen::element(Act::Store, Act::Delete, Act::Recall, Act::ReadOnlyRecall, Act::Password,
                                 Act::LoadAll, Act::SaveAll, Act::LoadOne)),
            gen::set(&Step::fault,
                gen::weightedElement<Fault>({{4, Fault::InOrder}, {3, Fault::Lost}, {2, Fault::Late},
                    {3, Fault::Overtaken}, {1, Fault::QueueFull}, {2, Fault::RequestLost}, {2, Fault::Doubled},
                    {2, Fault::Damaged}, {2, Fault::Cut}})),
            gen::set(&Step::preset, gen::inRange(1, 7)), gen::set(&Step::lock, gen::arbitrary<bool>()),
            gen::set(&Step::piece, gen::inRange(0, 3)), gen::set(&Step::again, gen::arbitrary<bool>()),
            gen::set(&Step::spoilt, gen::inRange(0, 42))));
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
    case Act::LoadOne:
        return T::PresetWrite;
    case Act::SaveAll:
        break;
    }
    return T::PresetsRead;
}

// The direction and command of the transfer's requests that meet faults (all of them for a
// piecewise one, whose first pieces are the header's).
std::pair<int, int> requestOf(Act a)
{
    switch (a) {
    case Act::Store:
    case Act::LoadAll:
    case Act::LoadOne:
        return {FrameWrite, Cmd::PresetPiece};
    case Act::Delete:
        return {FrameWrite, Cmd::PresetDelete};
    case Act::Password:
        return {FrameWrite, Cmd::PresetLock};
    default:
        return {FrameRead, Cmd::PresetPiece};
    }
}

constexpr char kPassword[] = "123456";

// The request of the step that meets its fault (the fault's piece of a piecewise one), as the
// program sends it: its key says which answer answers it.
AnswerKey faultedRequestKey(const Step& s)
{
    DeviceFrame f(FrameRead, 0);
    const char entry[kPresetNameFieldSize] = {};
    switch (s.act) {
    case Act::Store:
        f = presetStoreRequest(s.preset, entry);
        break;
    case Act::Delete:
        f = presetDeleteRequest(1 << (s.preset - 1));
        break;
    case Act::Password:
        f = presetLockWriteRequest(lockId(s), s.lock ? 1 : 0, kPassword);
        break;
    case Act::Recall:
    case Act::ReadOnlyRecall:
        f = presetRecallRequest(s.preset);
        break;
    case Act::LoadAll:
        f = presetPieceWriteRequest(1, 0, 0, s.piece, nullptr, 0);
        break;
    case Act::LoadOne:
        f = presetPieceWriteRequest(0, 0, 0, s.piece, nullptr, 0);
        break;
    case Act::SaveAll:
        f = presetPieceReadRequest(1, 0, 0, s.piece);
        break;
    }
    return answerKey(f.data());
}

// The step's first request, which an answer held back goes ahead of.
AnswerKey firstRequestKey(const Step& s)
{
    Step first = s;
    first.piece = 0;
    return faultedRequestKey(first);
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

QByteArray unitName(VirtualAmplifier& unit, int preset)
{
    return readNameField(unit.state().names[preset], kPresetNameSize);
}

// A report of 64 bytes, zeros after r.
QByteArray padded(QByteArray r)
{
    r.truncate(kFrameSize);
    return r + QByteArray(kFrameSize - r.size(), '\0');
}

// The unit's last answer, as its trace shows it (up to the CRC, which is made anew).
QByteArray lastAnswer(VirtualAmplifier& unit)
{
    const QStringList lines = unit.traceLines();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (!it->startsWith(QLatin1String("< ")))
            continue;
        // A password's bytes are starred in the trace: zeros here.
        QByteArray r = QByteArray::fromHex(it->mid(2).replace(QLatin1String("**"), QLatin1String("00")).toLatin1());
        r = padded(r);
        const int length = uint8_t(r[2]) | uint8_t(r[3]) << 8;
        if (length > kMaxFrameLength)
            return {};
        const uint16_t crc = frameCrc16(reinterpret_cast<const uint8_t*>(r.constData()) + 2, length + 2);
        r[4 + length] = char(crc & 0xFF);
        r[5 + length] = char(crc >> 8);
        return r;
    }
    return {};
}

// An answer to request as the unit frames one (status 0, the request's parameters echoed), spoilt:
// a byte that names it wrong, or cut short, so that it names another request or none.
QByteArray spoiltAnswer(const QByteArray& request, Fault fault, int spoilt)
{
    const int length = uint8_t(request[2]) | uint8_t(request[3]) << 8;
    QByteArray r(kFrameSize, '\0');
    r[0] = char(kFrameSync1);
    r[1] = char(kFrameSync2);
    r[2] = char((length + 1) & 0xFF);
    r[3] = char((length + 1) >> 8);
    r[4] = char(request[4] | 0x80);
    r[6] = request[5];
    const int params = std::min(length - 2, kFrameSize - 9);
    std::memcpy(r.data() + 7, request.constData() + 6, size_t(std::max(0, params)));
    const uint16_t crc = frameCrc16(reinterpret_cast<const uint8_t*>(r.constData()) + 2, length + 3);
    r[5 + length] = char(crc & 0xFF);
    r[6 + length] = char(crc >> 8);
    const auto* asked = reinterpret_cast<const uint8_t*>(request.constData());
    if (fault == Fault::Damaged) {
        const int at = kDamagedAt[size_t(spoilt) % std::size(kDamagedAt)];
        r[at] = char(r[at] ^ 0x01);
    } else {
        r.truncate(kCutAt[size_t(spoilt) % std::size(kCutAt)]);
        r = padded(r);
        if (answerKey(reinterpret_cast<const uint8_t*>(r.constData())) == answerKey(asked)) {
            r.truncate(6);
            r = padded(r);
        }
    }
    return r;
}

// On the worker's thread as a request goes out (its first try): the fault of the step that
// comes with its answer. A doubled answer's copy goes in right behind the answer; a spoilt copy
// goes in place of the lost answer, ahead of the answer to the request asked again.
struct AnswerSpoiler
{
    std::mutex mutex;
    bool armed = false;
    AnswerKey key;
    Fault fault = Fault::InOrder;
    int spoilt = 0;
    VirtualAmplifier* unit = nullptr;
    int done = 0; // copies sent
    std::atomic<int> requests {0}; // requests gone out

    void arm(VirtualAmplifier& u, const AnswerKey& k, Fault f, int at)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        unit = &u;
        key = k;
        fault = f;
        spoilt = at;
        armed = true;
    }
    // Whether the copy went out; disarms.
    bool disarm()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        armed = false;
        return std::exchange(done, 0) > 0;
    }
    void written(const QByteArray& request)
    {
        ++requests;
        const std::lock_guard<std::mutex> lock(mutex);
        if (!armed || answerKey(reinterpret_cast<const uint8_t*>(request.constData())) != key)
            return;
        armed = false;
        const QByteArray copy = fault == Fault::Doubled ? lastAnswer(*unit) : spoiltAnswer(request, fault, spoilt);
        if (copy.isEmpty())
            return;
        unit->injectReport(copy);
        ++done;
    }
};

// Drives one rig through a sequence, checking each step as it ends.
struct Driver
{
    AnswerSpoiler spoiler; // outlives the worker that calls it
    Rig rig;
    QTemporaryDir dir;
    QString allFile;
    QString oneFile;
    bool uploaded = false;
    bool uploadedOne = false;
    int stores = 0; // each store carries a name of its own
    // An answer the unit holds back until the next request: its request's key.
    bool held = false;
    int heldCount = 0; // answers held back
    // Whether the window's name of each preset is the unit's: not after a store or a delete that
    // failed (the window names a preset as the store asks before it is sent), nor after any delete
    // (the names are read again only when the window opens).
    bool namesKnown[7] = {true, true, true, true, true, true, true};
    AnswerKey heldKey;

    Driver()
    {
        allFile = dir.filePath(QStringLiteral("all.ini"));
        oneFile = dir.filePath(QStringLiteral("one.txt"));
        rig.host.run([](UsbThread& w) {
            UsbThreadProbe::setRequestBudget(w, kBudgetSteps);
            UsbThreadProbe::setAnswerWait(w, kAnswerWaitSteps);
        });
        UsbThread* w = rig.host.worker();
        QObject::connect(
            w, &UsbThread::requestWritten, w, [this](QByteArray f) { spoiler.written(f); }, Qt::DirectConnection);
        QObject::connect(
            &rig.comm, &DSPCommunicator::uploadPrefsUpdated, &rig.comm, [this](bool last) { uploaded |= last; });
        QObject::connect(
            &rig.comm, &DSPCommunicator::UploadSinglePcToDsp, &rig.comm, [this](bool last) { uploadedOne |= last; });
    }

    // The worker on the test's clock.
    void runQuickly()
    {
        rig.host.run([](UsbThread& w) { w.startPolling(kStepMs); });
    }

    bool openAndRead()
    {
        runQuickly();
        return waitFor([this] { return rig.opened && !rig.comm.transferRunning(); }, 30000);
    }

    // Waits until done, or fails: at once (rather than at the limit) when nothing is out nor
    // queued for a while, as nothing can change then (a transfer that still runs never ends).
    // The limit counts from the last request that went out: a whole-preset transfer on a loaded
    // machine takes long, and goes on all the while.
    template <class P> bool until(P done)
    {
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer still; // since the last request went out
        still.start();
        int written = spoiler.requests.load();
        qint64 stuckSince = -1;
        int stuckLooks = 0;
        while (still.elapsed() < kStillMs && clock.elapsed() < kLongestWaitMs) {
            if (done())
                return true;
            if (const int now = spoiler.requests.load(); now != written) {
                written = now;
                still.restart();
            }
            // Quiet, on the worker's own thread, after all it had to do: what it handed up has been
            // posted here, and each look follows a turn of this thread's loop.
            if (rig.host.run([](UsbThread& w) { return UsbThreadProbe::quiet(w); })) {
                if (stuckSince < 0) {
                    stuckSince = clock.elapsed();
                    stuckLooks = 0;
                } else if (++stuckLooks >= 50 && clock.elapsed() - stuckSince > 400) {
                    return false;
                }
            } else {
                stuckSince = -1;
            }
            QTest::qWait(1);
        }
        return false;
    }

    // The worker reads the late answers just released, in steps of its own, before anything newer
    // goes out: a wait on the clock may be too short on a loaded machine, and a late answer left
    // unread would meet the next step's request (and release it when it asks the same).
    void readLate(int answers)
    {
        rig.host.step(answers + 2); // a heartbeat's answer may come first
        QTest::qWait(1);
    }

    // Nothing runs and nothing waits to go out.
    bool settled()
    {
        return until([this] { return rig.idle() && !rig.comm.transferRunning(); });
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
            // As the window asks (Rig::recall), with no QtTest check inside a generated case: a
            // refusal fails the case, and leaves the next case untouched.
            if (!rig.comm.beginTransfer(T::Recall))
                return false;
            rig.comm.setSuppressPresetReread(s.act == Act::ReadOnlyRecall);
            QMetaObject::invokeMethod(w, [w, p] { w->onLoadSingleScene(p); });
            return true;
        case Act::Password:
            if (!rig.comm.beginTransfer(T::PasswordWrite))
                return false;
            rig.comm.dsp_send_preset_pwd_para(uint8_t(lockId(s)), s.lock ? 1 : 0, kPassword);
            return true;
        case Act::LoadAll:
            return rig.comm.loadPrefsFromFile(allFile);
        case Act::SaveAll:
            return rig.comm.fetchPrefsToFile(allFile);
        case Act::LoadOne:
            return rig.comm.loadSinglePrefFromFile(oneFile);
        }
        return false;
    }

    // Runs one step and checks how it ended.
    void run(const Step& s)
    {
        QElapsedTimer took;
        took.start();
        const auto timing = qScopeGuard([&] {
            if (qEnvironmentVariableIsSet("DSP_SEQUENCE_TIMES")) {
                std::cerr << "step ";
                showValue(s, std::cerr);
                std::cerr << ": " << took.elapsed() << " ms" << std::endl;
            }
        });
        // "Load all" takes the file the last "save all" wrote: none after one that failed.
        if (s.act == Act::LoadAll && !QFile::exists(allFile))
            return;
        const T kind = kindOf(s.act);
        const QByteArray name = QByteArray("Store ") + QByteArray::number(++stores);
        const QList<T> abandonedBefore = rig.abandoned;
        const QStringList wordsBefore = rig.words;
        const int saved = rig.saved;
        const int deleted = rig.deleted;
        rig.opened = false;
        rig.fetched = false;
        uploaded = false;
        uploadedOne = false;
        if (s.act == Act::SaveAll)
            QFile::remove(allFile);

        const Fault fault = s.fault;
        const int piece = oneFrame(s.act) ? 0 : s.piece;
        const auto [direction, command] = requestOf(s.act);
        // An answer held back goes out ahead of the answer to this step's first request, which
        // is in flight then (or to the first read that fills the queue). It answers that request
        // only when it carries that request's key: then the step ends as if answered in order,
        // whatever befell its own answer there.
        // A request the unit never hears lets no held answer go ahead of it: they wait for the next.
        bool healed = false;
        if (held && fault != Fault::RequestLost) {
            healed = fault != Fault::QueueFull && heldKey == firstRequestKey(s) && piece == 0;
            held = false;
            heldCount = 0;
        }
        // The answer of every try of that request: a transfer is given up only when all are lost.
        // Healed, the request is released by the held answer ahead of its first try's own, so it
        // is never asked again: a plan for a later try would meet a later step's request.
        const int tries = healed ? 1 : UsbThread::kRequestTries;
        if (fault == Fault::Lost || fault == Fault::Late || fault == Fault::Overtaken) {
            for (int i = 0; i < tries; ++i)
                rig.unit().loseAnswerTo(direction, command, piece, fault != Fault::Lost);
        }
        // Every try of it goes unheard as well.
        if (fault == Fault::RequestLost)
            rig.unit().ignoreRequests(direction, command);
        // The first try's answer comes doubled, or a spoilt copy comes in its place.
        const bool spoils = fault == Fault::Doubled || fault == Fault::Damaged || fault == Fault::Cut;
        if (fault == Fault::Damaged || fault == Fault::Cut)
            rig.unit().loseAnswerTo(direction, command, piece);
        if (spoils)
            spoiler.arm(rig.unit(), faultedRequestKey(s), fault, s.spoilt);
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
            RC_ASSERT(until([&] { return rig.abandoned.size() > abandonedBefore.size(); }));
            // The reads are drained in quick steps rather than on the worker's clock.
            for (int guard = 0; guard < 40 && !rig.idle(); ++guard)
                rig.host.step(200);
            runQuickly();
        }
        const bool faulted = !answeredAnyway(fault) && !healed;
        if ((fault == Fault::Late || fault == Fault::Overtaken || fault == Fault::RequestLost) && !healed)
            RC_ASSERT(until([&] { return rig.abandoned.size() > abandonedBefore.size(); }));
        if (fault == Fault::RequestLost)
            rig.unit().ignoreRequests(direction, command, false);
        RC_ASSERT(settled());
        if (spoils)
            RC_ASSERT(spoiler.disarm());
        if (fault == Fault::Late) {
            // Come once the transfer was given up, before any newer request (with an older one
            // still held back).
            const int late = rig.unit().releaseHeldAnswers();
            RC_ASSERT(late == tries + heldCount);
            held = false;
            heldCount = 0;
            readLate(late);
            RC_ASSERT(settled());
        } else if (fault == Fault::Overtaken) {
            // The unit answers in order: the next request that it hears (the heartbeat aside)
            // finds the late answer before its own.
            rig.unit().releaseHeldAnswersAt(0, 0);
            held = true;
            heldCount += tries;
            heldKey = faultedRequestKey(s);
        }
        // Every try went out: a fault left over would meet a later step's request.
        RC_ASSERT(rig.unit().forgetAnswerPlans() == 0);
        // Let anything still on its way arrive before counting.
        QTest::qWait(5);

        if (s.act == Act::Delete || (s.act == Act::Store && faulted))
            namesKnown[s.preset] = false;
        else if (s.act == Act::Store)
            namesKnown[s.preset] = true;
        else if (s.act == Act::LoadAll)
            std::fill(std::begin(namesKnown), std::end(namesKnown), !faulted);

        const QList<T> ends = rig.abandoned.mid(abandonedBefore.size());
        const QStringList told = rig.words.mid(wordsBefore.size());
        RC_ASSERT(rig.abandoned.mid(0, abandonedBefore.size()) == abandonedBefore);
        RC_ASSERT(rig.words.mid(0, wordsBefore.size()) == wordsBefore);
        RC_ASSERT(!rig.comm.suppressPresetReread());
        VirtualAmplifier& unit = rig.unit();
        if (faulted) {
            RC_ASSERT(ends == QList<T> {kind});
            const QString words = fault == Fault::QueueFull ? notQueuedWords(kind) : timedOutWords(kind);
            // A cut all-presets write goes on to name the presets it left (tst_loadcut's rows).
            QStringList lines = told.join(QLatin1Char('|')).split(QLatin1Char('\n'));
            RC_ASSERT(lines.takeFirst().toStdString() == words.toStdString());
            for (const QString& line : lines)
                RC_ASSERT(kind == T::PresetsWrite && line.startsWith(QStringLiteral("场景 ")));
            // Nothing of it is credited to it, nor to anything else.
            RC_ASSERT(rig.saved == saved);
            RC_ASSERT(rig.deleted == deleted);
            RC_ASSERT(!rig.fetched);
            RC_ASSERT(!uploaded);
            RC_ASSERT(!uploadedOne);
            if (s.act == Act::Recall)
                RC_ASSERT(!rig.opened);
            // A store's late answer, come before anything newer: the unit runs the stored preset
            // under the stored name, and the window knows it.
            if (s.act == Act::Store && fault == Fault::Late) {
                RC_ASSERT(unitName(unit, 0) == name);
                RC_ASSERT(presetName(0) == name);
            }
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
            RC_ASSERT(int(unit.state().locks[lockId(s)].enabled) == (s.lock ? 1 : 0));
            break;
        case Act::LoadOne:
            RC_ASSERT(uploadedOne);
            RC_ASSERT(readNameField(unit.state().live.header.name, kPresetNameSize)
                == readNameField(LivePresetImage.header.name, kPresetNameSize));
            break;
        case Act::LoadAll:
        case Act::SaveAll:
            RC_ASSERT((s.act == Act::LoadAll ? uploaded : rig.fetched));
            RC_ASSERT(QFile::exists(allFile));
            // The window's records of presets 1 to 6 are the unit's.
            for (int p = 1; p <= 6; ++p) {
                RC_ASSERT(readNameField(rig.comm.record(p).header.name, kPresetNameSize) == unitName(unit, p));
                if (namesKnown[p])
                    RC_ASSERT(presetName(p) == unitName(unit, p));
            }
            break;
        }
    }

    // Whatever the unit still holds back comes now, answering nothing that waits.
    void finish()
    {
        const int abandoned = rig.abandoned.size();
        const int told = rig.words.size();
        const int late = rig.unit().releaseHeldAnswers();
        RC_ASSERT(late == heldCount);
        held = false;
        heldCount = 0;
        readLate(late);
        RC_ASSERT(settled());
        RC_ASSERT(rig.abandoned.size() == abandoned);
        RC_ASSERT(rig.words.size() == told);
    }
};

} // namespace

class TestTransferSequences : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void everyTransferEndsOnceOnItsOwnAnswer()
    {
        // The number of sequences is this entry's own; a seed or a reproduction given in
        // RC_PARAMS still holds.
        rc::detail::TestParams params = rc::detail::configuration().testParams;
        bool given = false;
        const int sequences = qEnvironmentVariableIntValue("DSP_SEQUENCES", &given);
        params.maxSuccess = given && sequences > 0 ? sequences : kSequences;
        std::cerr << "preset transfer sequences: " << params << std::endl;
        rc::detail::TestMetadata metadata;
        metadata.id = metadata.description = "preset transfers end once, on their own answers";
        RowWatchdog::extendRow(kRowLimitMs);
        ShrinkDeadline deadline = ShrinkDeadline::ofRow(0.3, 300000);
        const auto result = rc::detail::checkTestable(
            [&] {
                const ShrinkDeadline::Case running(deadline);
                // How many of the generated steps run: a failure is shown with the steps it needs.
                const int count = *GeneratedSteps::count(kMinSteps, kMaxSteps);
                const auto all = *GeneratedSteps::leavingOut(size_t(kMaxSteps), stepGen());
                const std::vector<Step> steps
                    = resolved(std::vector<Step>(all.begin(), all.begin() + std::min(size_t(count), all.size())));
                if (!running.worthIt())
                    return;
                std::vector<Step> ran;
                try {
                    Driver d;
                    RC_ASSERT(d.openAndRead());
                    // "Load all" needs a file of the unit's presets, "load one" one of its tuning.
                    RC_ASSERT(d.rig.comm.fetchPrefsToFile(d.allFile));
                    RC_ASSERT(d.settled());
                    RC_ASSERT(d.rig.fetched);
                    RC_ASSERT(d.rig.comm.saveSinglePrefToFile(d.oneFile));
                    for (const Step& s : steps) {
                        ran.push_back(s);
                        d.run(s);
                    }
                    d.finish();
                    // Whatever came before: a store whose answer is lost is told so, and asked
                    // again it ends on its own answer.
                    d.run({Act::Store, Fault::Lost, 2, false, 0});
                    d.run({Act::Store, Fault::InOrder, 2, false, 0});
                    RC_ASSERT(d.settled());
                } catch (const rc::detail::CaseResult& r) {
                    // Each failing case says why, as the shrinking goes.
                    std::cerr << "case failed at its last step of ";
                    rc::show(ran, std::cerr);
                    std::cerr << ": " << r.description << std::endl;
                    throw;
                }
            },
            metadata, params);
        if (deadline.failed() && deadline.past())
            std::cerr << "the shrinking stopped at its time limit: the last case failed above is the "
                         "smallest found"
                      << std::endl;
        rc::detail::printResultMessage(result, std::cerr);
        std::cerr << std::endl;
        QVERIFY(result.template is<rc::detail::SuccessResult>());
    }
};

DSP_TEST(TestTransferSequences);

#include "tst_sequences.moc"
