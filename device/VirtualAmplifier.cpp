/*
 * Plays the amplifier in memory. A transport hands each written report to writeHandle, which
 * passes it to the boot loader or to answerFrame and queues the replies in the handle's inbox,
 * where later reads find them. Requests change one VirtualAmplifierState; commit then brings the
 * record headers in line with the name and lock tables and rewrites the state file. The fault
 * settings lose, hold or fail traffic on the way. One mutex guards state, handles, faults and
 * trace: the public calls take it, and helpers such as switchIdentity, commit and trace rely on
 * their caller for it.
 */
#include "device/VirtualAmplifier.h"

#include "device/DeviceFrame.h"
#include "device/EqBandCodes.h"
#include "device/LoaderFrame.h"
#include "device/PresetJson.h"
#include "device/RequestFrames.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <utility>

// ---- One open handle --------------------------------------------------------------------------

struct VirtualAmplifier::Handle
{
    uint16_t productId = 0;
    QQueue<QByteArray> inbox; // 64-byte reports waiting to be read
    bool unplugged = false; // reads and writes fail
    // Unlike an unplugged handle, a gone one gives no error: reads return 0 as if nothing were
    // waiting, and writes report the full size without any effect.
    bool gone = false; // the identity it opened has left (boot loader entered or left)
};

// A HidTransport whose device is the shared unit. Transport and unit both hold the Handle: the
// unit fills its inbox and sets its flags, and the transport keeps it alive after the unit has
// dropped it from its list, so a read after an unplug still finds the flag and returns -1.
class VirtualTransport : public HidTransport
{
public:
    explicit VirtualTransport(std::shared_ptr<VirtualAmplifier> amplifier)
        : m_amplifier(std::move(amplifier))
    { }
    ~VirtualTransport() override { close(); }

    bool open(uint16_t vendorId, uint16_t productId) override
    {
        // The new handle is obtained before the old one is closed, so a failed open leaves the
        // current connection as it was.
        auto handle = m_amplifier->openHandle(vendorId, productId);
        if (!handle)
            return false;
        close();
        m_handle = std::move(handle);
        return true;
    }
    bool isOpen() const override { return m_handle != nullptr; }
    bool setNonBlocking() override { return m_handle != nullptr; }
    int read(uint8_t* data, int size) override
    {
        return m_handle && size > 0 ? m_amplifier->readHandle(*m_handle, data, size) : -1;
    }
    int write(const uint8_t* data, int size) override
    {
        // An empty report is refused here because writeHandle takes the first byte as the report
        // id and reads the frame from the second.
        return m_handle && size > 0 ? m_amplifier->writeHandle(*m_handle, data, size) : -1;
    }
    void close() override
    {
        if (m_handle) {
            m_amplifier->closeHandle(m_handle);
            m_handle.reset();
        }
    }
    bool probe(uint16_t vendorId, uint16_t productId) override { return m_amplifier->canOpen(vendorId, productId); }

private:
    std::shared_ptr<VirtualAmplifier> m_amplifier;
    std::shared_ptr<VirtualAmplifier::Handle> m_handle;
};

// ---- Models and factory settings ------------------------------------------------------------

const QList<VirtualModel>& VirtualAmplifier::models()
{
    // Built on the first call and constant afterwards, so the pointers findModel returns into it
    // can be kept for the life of the program.
    static const QList<VirtualModel> list = {
        {"Wren", 0x1, 6, 4},
        {"Lark", 0x2, 8, 6},
        {"Ibis", 0x4, 8, 6},
        {"Kite", 0x8, 10, 8},
        {"Stilt", 0x10, 8, 6},
        {"Osprey", 0x20, 12, 8},
        {"Egret", 0x80, 10, 6},
        {"Ruff", 0x40, 16, 12},
        {"Dove", 0x400, 12, 8},
        {"Smew", 0x100, 14, 10},
        {"SmewV2", 0x1000, 14, 14},
        {"Skua", 0x200, 9, 4},
        {"Puffin", 0x800, 8, 6},
    };
    return list;
}

const VirtualModel* VirtualAmplifier::findModel(const QString& name)
{
    // Case does not count, so "kite" and "KITE" both find Kite; callers then take the spelling of
    // the table.
    for (const VirtualModel& m : models()) {
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

namespace {

constexpr int kReplyContentMax = kMaxFrameLength - 3; // direction, status, command

// index is the position in the name table, where 0 is the live tuning: 0 gives SCENE1 and 6 gives
// SCENE7. The zero fill pads the rest of the 20 bytes and ends the text.
void setDefaultName(char (&entry)[20], int index)
{
    std::memset(entry, 0, sizeof entry);
    const QByteArray name = "SCENE" + QByteArray::number(index + 1);
    std::memcpy(entry, name.constData(), size_t(name.size()));
}

// The tuning records only, never the device-information part.
void copyTuning(PresetImage& to, const PresetImage& from)
{
    // The header brings its name and lock bytes along. They are only copies, and the next commit
    // replaces them with those the tables hold for the target.
    std::memcpy(&to.header, &from.header, sizeof to.header);
    std::memcpy(to.out, from.out, sizeof to.out);
    std::memcpy(to.in, from.in, sizeof to.in);
}

PresetImage defaultTuning(const VirtualModel& m)
{
    PresetImage image;
    // The records are saved as raw bytes, so whatever initModelDefaults does not set has to be a
    // defined zero.
    std::memset(&image, 0, sizeof image);
    initModelDefaults(image, m.numOut, m.numIn, m.bit);
    // A fresh unit's crossovers sit at the ends of the band, switched off, as the editors' own defaults.
    for (int n = 0; n < m.numOut; ++n) {
        image.out[n].highPass = toPassFilterRecord(defaultHighPass());
        image.out[n].lowPass = toPassFilterRecord(defaultLowPass());
    }
    return image;
}

QByteArray paddedModelText(const QString& model)
{
    // Exactly 8 characters come out, whatever goes in: "Wren" gets four spaces, and a longer name
    // would be cut.
    return model.toLatin1().leftJustified(8, ' ', true);
}

uint16_t le16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// Builds a reply: sync bytes, length, direction, status, command, content and CRC, with zeros up
// to the frame size. The length counts direction, status, command and content, and the CRC covers
// the length field as well. Nine content bytes give length 12, a CRC over bytes 2 to 15, and the
// CRC itself at 16 and 17, low byte first.
QByteArray replyFrame(uint8_t direction, uint8_t command, const QByteArray& content, uint8_t status = 0)
{
    // Longer content is cut without notice. An ack that echoes a request of the greatest length,
    // kMaxFrameLength - 2 parameters, loses its last byte here.
    const QByteArray body = content.left(kReplyContentMax);
    QByteArray f(kFrameSize, '\0');
    auto* b = reinterpret_cast<uint8_t*>(f.data());
    const int length = 3 + body.size();
    b[0] = kFrameSync1;
    b[1] = kFrameSync2;
    b[2] = uint8_t(length & 0xFF);
    b[3] = uint8_t(length >> 8);
    b[4] = direction;
    b[5] = status;
    b[6] = command;
    std::memcpy(b + 7, body.constData(), size_t(body.size()));
    const uint16_t crc = frameCrc16(b + 2, length + 2);
    b[4 + length] = uint8_t(crc & 0xFF);
    b[5 + length] = uint8_t(crc >> 8);
    return f;
}

// Where a channel command's (in, out) points.
enum class Target { None, Master, Output, Mix, Input };
// Sorts the addressing bytes of a channel command. With 8 outputs and 6 inputs, in 0 and out 3 is
// output 3, in 2 and out 3 is the mix of source 2 into output 3, and in 2 and out 0 is input 2.
// The master needs 0xFF in both selector and out. Both zero, or a channel the model lacks, gives
// None, so callers may index with out - 1 or in - 1 after any other channel result.
Target target(int selector, int in, int out, int numOut, int numIn)
{
    if (out == 0xFF && selector == 0xFF)
        return Target::Master;
    if (in == 0 && out >= 1 && out <= numOut)
        return Target::Output;
    if (in >= 1 && in <= kMixSources && out >= 1 && out <= numOut)
        return Target::Mix;
    if (out == 0 && in >= 1 && in <= numIn)
        return Target::Input;
    return Target::None;
}

// The top bit of kindByte is the bypass and the low seven bits are the kind of the band, so a kind
// of 0x03 becomes 0x83 and returns to 0x03 unharmed. Setting the same state twice changes nothing.
void setBypass(EqBandRecord* bands, int count, bool bypass)
{
    for (int b = 0; b < count; ++b)
        bands[b].kindByte = uint8_t(bypass ? (bands[b].kindByte | 0x80) : (bands[b].kindByte & 0x7F));
}

// Replaces whole records, so a bypass bit set before is overwritten too. freqs must hold at least
// count entries.
void resetBands(EqBandRecord* bands, int count, const int* freqs)
{
    for (int b = 0; b < count; ++b)
        bands[b] = defaultBandRecord(freqs[b]);
}

constexpr int kLastLockable = 3; // only presets 1 to 3 can be locked
// Names and passwords are copied between headers and tables with the size of either side; these
// checks stop the build if one side changes alone.
static_assert(sizeof(PresetHeader::password) == sizeof(VirtualLock::password), "one password field");
static_assert(sizeof(PresetHeader::name) == sizeof(VirtualAmplifierState::names[0]), "one name field");

// Preset 0 means the live tuning, which is kept apart from the array: presets[0] is not reached
// through here.
PresetHeader& headerOf(VirtualAmplifierState& s, int preset)
{
    return (preset == 0 ? s.live : s.presets[preset]).header;
}
const PresetHeader& headerOf(const VirtualAmplifierState& s, int preset)
{
    return (preset == 0 ? s.live : s.presets[preset]).header;
}

// The record headers carry each preset's name and lock as the tables hold them; the live tuning's
// lock is that of the preset it runs.
void mirrorNamesAndLocks(VirtualAmplifierState& s)
{
    for (int k = 0; k <= 6; ++k) {
        PresetHeader& h = headerOf(s, k);
        std::memcpy(h.name, s.names[k], sizeof h.name);
        // While preset 2 runs, the live header shows lock 2. With preset 5, or with none (0),
        // there is no lock to show and its lock bytes are cleared.
        const int lockOf = k == 0 ? s.currentPreset : k;
        const bool lockable = lockOf >= 1 && lockOf <= kLastLockable;
        h.passwordEn = lockable ? s.locks[lockOf].enabled : 0;
        if (lockable)
            std::memcpy(h.password, s.locks[lockOf].password, sizeof h.password);
        else
            std::memset(h.password, 0, sizeof h.password);
    }
}

// An uploaded header piece sets what it carries: its name, or the lock of a preset that can have
// one. The live tuning keeps the lock of the preset it runs.
void adoptHeaderPiece(VirtualAmplifierState& s, int preset, int piece)
{
    // Expects the piece to be in the record already. Without this step the next commit would put
    // the old table values back over an uploaded name or lock.
    const PresetHeader& h = headerOf(s, preset);
    if (piece == int(offsetof(PresetHeader, name)) / kPieceBytes)
        std::memcpy(s.names[preset], h.name, sizeof h.name);
    if (piece == int(offsetof(PresetHeader, password)) / kPieceBytes && preset >= 1 && preset <= kLastLockable) {
        s.locks[preset].enabled = h.passwordEn;
        std::memcpy(s.locks[preset].password, h.password, sizeof h.password);
    }
}

} // namespace

VirtualAmplifierState VirtualAmplifier::factoryState(const QString& model)
{
    VirtualAmplifierState s;
    const VirtualModel* m = findModel(model);
    std::memset(&s.live, 0, sizeof s.live);
    for (auto& p : s.presets)
        std::memset(&p, 0, sizeof p);
    // An unknown model leaves all tuning records zeroed and the model name unset; load starts from
    // such a state, so nothing of a factory tuning can mix with what it reads.
    if (!m)
        return s;
    s.model = QLatin1String(m->name);
    for (int i = 0; i < 7; ++i)
        setDefaultName(s.names[i], i);
    s.live = defaultTuning(*m);
    std::memcpy(s.live.header.name, s.names[0], sizeof s.live.header.name);
    for (int k = 1; k <= 6; ++k) {
        s.presets[k] = defaultTuning(*m);
        s.presets[k].header.currentSoundEffect = uint8_t(k);
        std::memcpy(s.presets[k].header.name, s.names[k], sizeof s.presets[k].header.name);
    }
    // A threshold is a number of dB below 0: 60 is -60 dB.
    for (auto& t : s.thresholds)
        t = 60;
    // Power save off, at the shortest time the settings dialog offers.
    s.powerSave = 30;
    s.deviceId[0] = 0x20;
    // The low byte of the model's bit is taken if it is not zero, else the high byte: 0x8 gives
    // 0x08, while 0x400 has an empty low byte and gives 0x04.
    s.deviceId[1] = uint8_t(m->bit & 0xFF ? m->bit & 0xFF : m->bit >> 8);
    s.modelText = paddedModelText(s.model);
    s.serial = "VA" + s.model.toUpper().toLatin1() + "-000001";
    s.date = "2025-12-03";
    s.version = s.model.toUpper().toLatin1() + "-V4.2.6";
    // Makes the headers agree with the tables at once, since callers may use the state before any
    // commit.
    mirrorNamesAndLocks(s);
    return s;
}

// ---- Life cycle -----------------------------------------------------------------------------

VirtualAmplifier::VirtualAmplifier(
    const QString& model, bool startInLoader, const QString& statePath, const QString& tracePath)
    : m_state(factoryState(model))
    , m_statePath(statePath)
{
    // Tells a state read from the file from a fresh one. Only the fresh one, or a change of
    // identity, is written back at the end.
    bool loaded = false;
    if (m_statePath.isEmpty()) {
        qDebug().noquote() << "VirtualAmplifier::VirtualAmplifier a fresh" << m_state.model << "that keeps no state";
    } else if (!QFileInfo::exists(m_statePath)) {
        qDebug().noquote() << "VirtualAmplifier::VirtualAmplifier a fresh" << m_state.model
                           << "with factory settings, kept in" << m_statePath;
    } else if (load()) {
        loaded = true;
        if (m_state.model.compare(model, Qt::CaseInsensitive) == 0) {
            qDebug().noquote() << "VirtualAmplifier::VirtualAmplifier the" << m_state.model << "of its state file"
                               << m_statePath;
        } else {
            // A unit is the model its last firmware made it, whatever the program was told to expect:
            // a Lark given a Kite image is a Kite after the restart.
            qWarning().noquote() << QStringLiteral("VirtualAmplifier::VirtualAmplifier the state file %1 holds a %2, "
                                                   "not the %3 asked for: the %2 runs, as a unit keeps its model; "
                                                   "delete or move the file for a fresh %3")
                                        .arg(m_statePath, m_state.model, model);
        }
    } else {
        // This has to come before the commit below: it either frees the path or clears it, so the
        // unreadable file is not overwritten.
        setAsideUnreadable(model);
    }
    // startInLoader can only switch the loader on. A unit saved in its boot loader stays there
    // even when the caller does not ask for it.
    const bool loaderChanged = startInLoader && !m_state.inLoader;
    if (startInLoader)
        m_state.inLoader = true;
    if (!tracePath.isEmpty()) {
        m_traceFile.setFileName(tracePath);
        if (!m_traceFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            qDebug() << "VirtualAmplifier::VirtualAmplifier cannot open the trace file" << tracePath;
    }
    qDebug() << "VirtualAmplifier::VirtualAmplifier"
             << " model: " << m_state.model << " loader: " << m_state.inLoader;
    // A state file read as it is stays untouched until the unit changes.
    if (!loaded || loaderChanged)
        commit();
}

void VirtualAmplifier::setAsideUnreadable(const QString& model)
{
    // Whatever it is, it is not this unit's to overwrite: it moves to the first free name beside.
    for (int n = 1; n <= 999; ++n) {
        const QString aside = m_statePath + QStringLiteral(".unreadable-%1").arg(n);
        // exists() follows links and is false for a link whose target is missing, so links are
        // asked for separately and their names left alone.
        const QFileInfo info(aside);
        if (info.exists() || info.isSymLink())
            continue;
        if (QFile::rename(m_statePath, aside)) {
            qWarning().noquote() << QStringLiteral("VirtualAmplifier::setAsideUnreadable %1 is no state file this unit "
                                                   "can read: moved aside to %2; a fresh %3 with factory settings")
                                        .arg(m_statePath, aside, model);
            return;
        }
        // The rename failed although the name is still free, so another number would not help. If
        // the name has been taken in the meantime, the next one is tried.
        if (!QFileInfo::exists(aside))
            break;
    }
    qWarning().noquote() << QStringLiteral("VirtualAmplifier::setAsideUnreadable %1 is no state file this unit can "
                                           "read and cannot be moved aside: it stays as it is; a fresh %2 with "
                                           "factory settings keeps no state")
                                .arg(m_statePath, model);
    // An empty path makes each later save return at once, so the file that could not be moved
    // keeps its content.
    m_statePath.clear();
}

VirtualAmplifier::~VirtualAmplifier() = default;

std::shared_ptr<VirtualAmplifier> VirtualAmplifier::fromEnvironment()
{
    const QString spec = qEnvironmentVariable("DSPTUNER_VIRTUAL").trimmed();
    if (spec.isEmpty())
        return nullptr;
    const QStringList parts = spec.split(QLatin1Char(':'));
    const VirtualModel* m = findModel(parts.value(0));
    // compare returns non-zero for a difference. "Kite" and "kite:LOADER" are accepted; "Kite:"
    // with nothing behind the colon, "Kite:x" and a third part are not, and the program then uses
    // real hardware.
    if (!m || parts.size() > 2
        || (parts.size() == 2 && parts[1].compare(QLatin1String("loader"), Qt::CaseInsensitive))) {
        qWarning() << "VirtualAmplifier::fromEnvironment unknown DSPTUNER_VIRTUAL, using real hardware:" << spec;
        return nullptr;
    }
    return std::make_shared<VirtualAmplifier>(QLatin1String(m->name), parts.size() == 2,
        qEnvironmentVariable("DSPTUNER_STATE"), qEnvironmentVariable("DSPTUNER_TRACE"));
}

namespace {
QMutex installMutex;
std::shared_ptr<VirtualAmplifier> installedUnit;
bool environmentRead = false;
} // namespace

std::shared_ptr<VirtualAmplifier> VirtualAmplifier::installed()
{
    QMutexLocker lock(&installMutex);
    // The environment is looked at once, under the lock, so threads that ask at the same time get
    // the same unit and later changes of the variables have no effect here.
    if (!environmentRead) {
        environmentRead = true;
        if (!installedUnit)
            installedUnit = fromEnvironment();
    }
    return installedUnit;
}

void VirtualAmplifier::install(std::shared_ptr<VirtualAmplifier> amplifier)
{
    QMutexLocker lock(&installMutex);
    // Set even for a null amplifier: after install(nullptr), installed() returns null instead of
    // creating a unit from the environment.
    environmentRead = true;
    installedUnit = std::move(amplifier);
}

// The unit must be owned by a shared_ptr, as the ones from fromEnvironment are; otherwise
// shared_from_this throws std::bad_weak_ptr.
std::unique_ptr<HidTransport> VirtualAmplifier::newTransport()
{
    // Each transport keeps the unit alive.
    return std::make_unique<VirtualTransport>(shared_from_this());
}

// ---- Records and faults ---------------------------------------------------------------------

VirtualAmplifierState VirtualAmplifier::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

void VirtualAmplifier::setState(const VirtualAmplifierState& state)
{
    QMutexLocker lock(&m_mutex);
    const bool loaderChanged = state.inLoader != m_state.inLoader;
    // The old state is needed to see which side of a name was edited, the table entry or the
    // header. If only the header differs from before, its name is copied into the table; otherwise
    // commit would overwrite it with the table's.
    const VirtualAmplifierState before = m_state;
    m_state = state;
    // A name given in a record header renames its preset, unless its table entry was changed too.
    // Locks are the tables': the headers' lock bytes are copies.
    for (int k = 0; k <= 6; ++k) {
        const char* name = headerOf(m_state, k).name;
        if (std::memcmp(m_state.names[k], before.names[k], sizeof m_state.names[k]) == 0
            && std::memcmp(name, headerOf(before, k).name, sizeof m_state.names[k]) != 0)
            std::memcpy(m_state.names[k], name, sizeof m_state.names[k]);
    }
    if (loaderChanged) {
        // The assignment above has already set the new identity, and switchIdentity does nothing
        // when asked for the current one. The old value is put back first, so that the open
        // handles are cut off and the loader is reset.
        m_state.inLoader = !state.inLoader;
        switchIdentity(state.inLoader);
    }
    commit();
}

QString VirtualAmplifier::model() const
{
    QMutexLocker lock(&m_mutex);
    return m_state.model;
}

uint16_t VirtualAmplifier::productId() const
{
    QMutexLocker lock(&m_mutex);
    return m_state.inLoader ? kLoaderProductId : kDeviceProductId;
}

bool VirtualAmplifier::inLoader() const
{
    QMutexLocker lock(&m_mutex);
    return m_state.inLoader;
}

void VirtualAmplifier::enterLoader()
{
    QMutexLocker lock(&m_mutex);
    switchIdentity(true);
    commit();
}

QByteArray VirtualAmplifier::loaderReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_loader.received();
}

void VirtualAmplifier::setKeepTrace(bool keep)
{
    QMutexLocker lock(&m_mutex);
    m_keepTrace = keep;
}

QStringList VirtualAmplifier::traceLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_traceLines;
}

void VirtualAmplifier::clearTrace()
{
    QMutexLocker lock(&m_mutex);
    m_traceLines.clear();
}

int VirtualAmplifier::framesReceived() const
{
    QMutexLocker lock(&m_mutex);
    return m_framesReceived;
}

void VirtualAmplifier::dropReplies(int n)
{
    QMutexLocker lock(&m_mutex);
    m_dropReplies = qMax(0, n);
}

void VirtualAmplifier::loseAnswersTo(int direction, int command, int n)
{
    QMutexLocker lock(&m_mutex);
    // Direction and command are packed as writeHandle packs them from the frame: direction 2 with
    // command 0x15 would be 0x0215. A new count replaces what was left of an earlier one, and 0
    // ends the losses.
    m_lostAnswers[(direction & 0xFF) << 8 | (command & 0xFF)] = qMax(0, n);
}

void VirtualAmplifier::loseAnswerTo(int direction, int command, int skip, bool hold)
{
    QMutexLocker lock(&m_mutex);
    // A plan is good for one answer: it lets skip matching requests through, then takes the next
    // answer and is removed. With hold the answer is kept for a later release instead of being
    // lost.
    m_answerPlans.append({(direction & 0xFF) << 8 | (command & 0xFF), qMax(0, skip), hold});
}

int VirtualAmplifier::forgetAnswerPlans()
{
    QMutexLocker lock(&m_mutex);
    return int(std::exchange(m_answerPlans, {}).size());
}

int VirtualAmplifier::releaseHeldAnswers()
{
    QMutexLocker lock(&m_mutex);
    const QList<QByteArray> held = std::exchange(m_held, {});
    // -1 means no release is armed. What was held is going out now, so an armed one has done its
    // work.
    m_releaseHeldAt = -1;
    // Held answers go to each handle that is open now, not just to the one that asked, since that
    // one may have been closed. Without an open handle they are gone, though still counted.
    for (const QByteArray& r : held) {
        trace(reinterpret_cast<const uint8_t*>(r.constData()), false);
        for (auto& h : m_handles)
            h->inbox.enqueue(r);
    }
    return int(held.size());
}

void VirtualAmplifier::releaseHeldAnswersAt(int direction, int command)
{
    QMutexLocker lock(&m_mutex);
    // A key with direction 0 is special: writeHandle takes it as any request except the heartbeat.
    m_releaseHeldAt = (direction & 0xFF) << 8 | (command & 0xFF);
}

void VirtualAmplifier::ignoreRequests(int direction, int command, bool ignore)
{
    QMutexLocker lock(&m_mutex);
    const int key = (direction & 0xFF) << 8 | (command & 0xFF);
    if (ignore)
        m_ignored.insert(key);
    else
        m_ignored.remove(key);
}

void VirtualAmplifier::setRandomFaults(quint32 seed, int lostRequests, int lostAnswers, int lateAnswers)
{
    QMutexLocker lock(&m_mutex);
    // The same seed with the same order of requests gives the same faults, so a failing run can be
    // repeated.
    m_faultDice.seed(seed);
    m_diceLostRequests = qBound(0, lostRequests, 1000);
    m_diceLostAnswers = qBound(0, lostAnswers, 1000);
    // Chances are in thousandths. Lost and late share one roll of 0 to 999, so together they can
    // take up 1000 at most: 700 lost with 500 late leaves 300 late.
    m_diceLateAnswers = qBound(0, lateAnswers, 1000 - m_diceLostAnswers);
}

void VirtualAmplifier::failReads(int n)
{
    QMutexLocker lock(&m_mutex);
    // Counts reads over all handles; a read on an unplugged handle fails anyway and uses none up.
    m_failReads = qMax(0, n);
}

void VirtualAmplifier::failWrites(int n)
{
    QMutexLocker lock(&m_mutex);
    m_failWrites = qMax(0, n);
}

void VirtualAmplifier::unplug()
{
    QMutexLocker lock(&m_mutex);
    unplugLocked(-1);
}

// A negative downMs keeps the link down until plugIn; otherwise it returns by itself after that
// time. The caller must hold the mutex.
void VirtualAmplifier::unplugLocked(int downMs)
{
    qDebug() << "VirtualAmplifier::unplug, back after ms:" << downMs;
    m_pluggedIn = false;
    m_linkBack = downMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(downMs);
    // The flag stays on these handles for good. Even when the link is back they fail, and the
    // owner has to open a new one.
    for (auto& h : m_handles) {
        h->unplugged = true;
        h->inbox.clear();
    }
    m_handles.clear();
}

void VirtualAmplifier::plugIn()
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "VirtualAmplifier::plugIn";
    m_pluggedIn = true;
}

bool VirtualAmplifier::isPluggedIn() const
{
    QMutexLocker lock(&m_mutex);
    return linkUp();
}

bool VirtualAmplifier::linkUp() const
{
    // A timed break does not set m_pluggedIn again; the expired deadline alone makes the link
    // count as up. A deadline of Forever does not expire.
    return m_pluggedIn || m_linkBack.hasExpired();
}

void VirtualAmplifier::dropLinkAt(const QByteArray& framePrefix, int downMs, bool reportArrives)
{
    QMutexLocker lock(&m_mutex);
    // Works once: the first frame that starts with these bytes uses it up. An empty prefix turns
    // it off, as writeHandle does not compare then.
    m_dropLinkAt = framePrefix;
    m_dropLinkDownMs = downMs;
    m_dropLinkArrives = reportArrives;
}

void VirtualAmplifier::injectReport(const QByteArray& report)
{
    QMutexLocker lock(&m_mutex);
    // Reads expect full-size reports, so a longer one is cut and a shorter one filled with zeros.
    QByteArray r = report.left(kInReportSize);
    r.append(QByteArray(kInReportSize - r.size(), '\0'));
    trace(reinterpret_cast<const uint8_t*>(r.constData()), false);
    for (auto& h : m_handles)
        h->inbox.enqueue(r);
}

// ---- Handles --------------------------------------------------------------------------------

bool VirtualAmplifier::canOpen(uint16_t vendorId, uint16_t productId) const
{
    QMutexLocker lock(&m_mutex);
    return linkUp() && vendorId == kDeviceVendorId
        && productId == (m_state.inLoader ? kLoaderProductId : kDeviceProductId);
}

std::shared_ptr<VirtualAmplifier::Handle> VirtualAmplifier::openHandle(uint16_t vendorId, uint16_t productId)
{
    // canOpen takes the mutex itself, so it is asked before this function locks.
    if (!canOpen(vendorId, productId))
        return nullptr;
    QMutexLocker lock(&m_mutex);
    auto handle = std::make_shared<Handle>();
    handle->productId = productId;
    m_handles.append(handle);
    return handle;
}

void VirtualAmplifier::closeHandle(const std::shared_ptr<Handle>& handle)
{
    QMutexLocker lock(&m_mutex);
    // A handle that an unplug or a change of identity has already dropped is simply not found, so
    // closing it late does no harm.
    m_handles.removeAll(handle);
}

int VirtualAmplifier::readHandle(Handle& handle, uint8_t* data, int size)
{
    QMutexLocker lock(&m_mutex);
    // The order decides what the caller sees: -1 is an error and makes a worker close the device,
    // while 0 only means that nothing is waiting. An unplugged handle therefore comes before the
    // empty inbox.
    if (handle.unplugged)
        return -1;
    if (m_failReads > 0) {
        --m_failReads;
        return -1;
    }
    if (handle.gone || handle.inbox.isEmpty())
        return 0;
    const QByteArray report = handle.inbox.dequeue();
    // One call takes one whole report from the queue. If size is smaller, the rest of that report
    // is lost, not kept for the next read.
    const int n = qMin(size, int(report.size()));
    std::memcpy(data, report.constData(), size_t(n));
    return n;
}

// Takes one report from the host. The steps run in a fixed order: link and write failures, the
// trace, the effect on the unit, the faults that touch its answers, and last the queueing. A lost
// request therefore returns the full size like a successful one, and the host notices only because
// no answer comes.
int VirtualAmplifier::writeHandle(Handle& handle, const uint8_t* data, int size)
{
    QMutexLocker lock(&m_mutex);
    if (handle.unplugged)
        return -1;
    if (m_failWrites > 0) {
        --m_failWrites;
        return -1;
    }
    if (handle.gone)
        return size; // the identity it was opened for has gone; nobody listens
    // The report id comes first; the frame follows.
    uint8_t frame[kFrameSize] = {};
    // A 65-byte report gives the full 64-byte frame. A shorter one leaves zeros at the end, and
    // bytes beyond the frame are ignored.
    std::memcpy(frame, data + 1, size_t(qBound(0, size - 1, kFrameSize)));
    const bool dropsLink = !m_dropLinkAt.isEmpty()
        && QByteArray::fromRawData(reinterpret_cast<const char*>(frame), kFrameSize).startsWith(m_dropLinkAt);
    // Here the report does not reach the unit: it is not traced, changes nothing, and the write
    // fails.
    if (dropsLink && !m_dropLinkArrives) {
        m_dropLinkAt.clear();
        unplugLocked(m_dropLinkDownMs);
        return -1;
    }
    trace(frame, true);
    // Once the report has taken effect: whatever it answers is lost with the link.
    const auto dropLink = qScopeGuard([&] {
        if (dropsLink) {
            m_dropLinkAt.clear();
            unplugLocked(m_dropLinkDownMs);
        }
    });

    QList<QByteArray> replies;
    if (m_state.inLoader) {
        // The boot loader is given the report with its id byte, unlike the framed protocol. The
        // faults set for single requests and the dice do not apply here.
        replies = m_loader.write(QByteArray(reinterpret_cast<const char*>(data), qMin(size, kOutReportSize)));
    } else if (frame[0] == 0x01 && frame[1] == LoaderFrame::EnterLoader && frame[2] == LoaderFrame::EnterLoader) {
        qDebug() << "VirtualAmplifier::writeHandle entering the boot loader";
        switchIdentity(true);
        commit();
        return size;
    } else {
        // Counts each framed request that arrives, including those ignored or lost below. The jump
        // into the boot loader above is not counted.
        ++m_framesReceived;
        const int key = frame[4] << 8 | frame[5];
        if (m_ignored.contains(key))
            return size;
        // Heartbeats take no part and draw no numbers. Otherwise the sequence of a seed would
        // shift with the number of idle beats in between.
        const bool dice = (m_diceLostRequests > 0 || m_diceLostAnswers > 0 || m_diceLateAnswers > 0)
            && key != (FrameRead << 8 | Cmd::Heartbeat);
        if (dice && int(m_faultDice.bounded(1000)) < m_diceLostRequests)
            return size;
        // The line between the two kinds of loss: a request lost above has changed nothing, while
        // one whose answer is lost below has taken effect. Sending it again makes it take effect
        // twice.
        replies = answerFrame(frame);
        // Without dice the roll is 1000, which lies outside both ranges. With 100 lost and 50
        // late, a roll of 0 to 99 loses the answer and 100 to 149 makes it late.
        const int roll = dice ? int(m_faultDice.bounded(1000)) : 1000;
        if (roll < m_diceLostAnswers)
            replies.clear();
        const bool diceLate = roll >= m_diceLostAnswers && roll < m_diceLostAnswers + m_diceLateAnswers;
        const auto lost = m_lostAnswers.find(key);
        if (lost != m_lostAnswers.end() && lost.value() > 0) {
            --lost.value();
            replies.clear();
        }
        // Held answers overtaken by this request go out ahead of its own.
        QList<QByteArray> overtaken;
        const bool anyButHeartbeat
            = m_releaseHeldAt >= 0 && m_releaseHeldAt >> 8 == 0 && key != (FrameRead << 8 | Cmd::Heartbeat);
        // Done before the plans below can add to m_held, so an answer held for this very request
        // is not released by it. If nothing is held yet, the release stays armed.
        if ((key == m_releaseHeldAt || anyButHeartbeat) && !m_held.isEmpty()) {
            overtaken = std::exchange(m_held, {});
            m_releaseHeldAt = -1;
        }
        for (int i = 0; i < m_answerPlans.size(); ++i) {
            AnswerPlan& plan = m_answerPlans[i];
            if (plan.key != key)
                continue;
            // The test also counts down. Plans for the same key that stand behind the one that
            // fires are not reached, so two plans with skip 0 take the answers of two successive
            // requests.
            if (plan.skip-- > 0)
                continue;
            if (plan.hold)
                m_held.append(replies);
            replies.clear();
            m_answerPlans.removeAt(i);
            break;
        }
        // An answer already lost or held by the steps above cannot be late as well.
        if (diceLate && !replies.isEmpty()) {
            m_held.append(replies);
            replies.clear();
            m_releaseHeldAt = 0; // ahead of the next request's answer
        }
        replies = overtaken + replies;
    }
    for (const QByteArray& r : replies) {
        // Counts single replies, including overtaken ones. A dropped reply is left out of the
        // trace, which shows just what was put into an inbox.
        if (m_dropReplies > 0) {
            --m_dropReplies;
            continue;
        }
        trace(reinterpret_cast<const uint8_t*>(r.constData()), false);
        handle.inbox.enqueue(r);
    }
    // Asked only after the replies to the last block are queued. finishUpgrade marks this handle
    // as gone, so the program has to look for the unit again under its normal identity.
    if (m_state.inLoader && m_loader.finished())
        finishUpgrade();
    return size;
}

void VirtualAmplifier::switchIdentity(bool toLoader)
{
    // A call for the current identity changes nothing, so handles and a transfer in progress
    // survive it.
    if (m_state.inLoader == toLoader)
        return;
    // The unit enumerates anew: handles of the old identity hear nothing more.
    for (auto& h : m_handles)
        h->gone = true;
    m_handles.clear();
    m_state.inLoader = toLoader;
    // This discards the received image, which is why finishUpgrade evaluates it before it
    // switches.
    m_loader.reset();
}

// Applies a received image and leaves the boot loader. An image that cannot be identified changes
// neither model nor version, but the unit still restarts. An image for the same model keeps tuning
// and names and changes only the version; one for another known model starts from that model's
// factory settings, with the old serial and date.
void VirtualAmplifier::finishUpgrade()
{
    QString model;
    QString version;
    if (VirtualBootLoader::imageIdentity(m_loader.received(), &model, &version)) {
        const VirtualModel* m = findModel(model);
        if (m && QLatin1String(m->name) != m_state.model) {
            const VirtualAmplifierState old = m_state;
            m_state = factoryState(QLatin1String(m->name));
            m_state.serial = old.serial;
            m_state.date = old.date;
            // The factory state is not in the loader. Without this line switchIdentity(false)
            // below would see no change and leave the old handles open.
            m_state.inLoader = true;
        }
        m_state.version = m_state.model.toUpper().toLatin1() + "-" + version.toLatin1();
    }
    qDebug() << "VirtualAmplifier::finishUpgrade"
             << " model: " << m_state.model << " version: " << m_state.version;
    switchIdentity(false);
    // A program that restarts itself after the upgrade finds the unit running, not waiting.
    const QString spec = qEnvironmentVariable("DSPTUNER_VIRTUAL");
    // "Kite:loader" becomes "Kite"; a process started from this one inherits the shortened value.
    if (spec.contains(QLatin1Char(':')))
        qputenv("DSPTUNER_VIRTUAL", spec.section(QLatin1Char(':'), 0, 0).toUtf8());
    commit();
}

// ---- The framed protocol --------------------------------------------------------------------

QList<QByteArray> VirtualAmplifier::answerFrame(const uint8_t* f)
{
    // Frames that are not well formed get an empty list, which means no answer at all. The host
    // then runs into its own waiting time.
    if (f[0] != kFrameSync1 || f[1] != kFrameSync2)
        return {};
    const int length = le16(f + 2);
    // The length decides how far the CRC reads into the frame, so both limits are checked before
    // it is used. The least is 2: direction and command without parameters.
    if (length < 2 || length > kMaxFrameLength)
        return {};
    if (frameCrc16(f + 2, length + 2) != le16(f + 4 + length)) {
        qDebug() << "VirtualAmplifier::answerFrame CRC mismatch, no answer";
        return {};
    }
    const VirtualModel* model = findModel(m_state.model);
    if (!model)
        return {};
    const int numOut = model->numOut;
    const int numIn = model->numIn;
    const uint8_t direction = f[4];
    const uint8_t command = f[5];
    const uint8_t* p = f + 6;
    const int count = length - 2;
    // Parameters past the end read as 0, so a short request counts as filled up with zeros and the
    // cases below need no length checks for single values. With four parameters, param16(3) is the
    // fourth byte with a high byte of 0.
    auto param = [&](int i) -> int { return i < count ? p[i] : 0; };
    auto param16 = [&](int i) -> int { return param(i) | param(i + 1) << 8; };
    const QByteArray echo(reinterpret_cast<const char*>(p), count);
    // An ack returns the request's own parameters, which lets the host match it to what it sent.
    auto ack = [&] { return QList<QByteArray> {replyFrame(FrameWriteAck, command, echo)}; };
    auto readReply
        = [&](const QByteArray& content) { return QList<QByteArray> {replyFrame(FrameReadReply, command, content)}; };
    PresetHeader& h = m_state.live.header;

    if (direction == FrameRead) {
        switch (command) {
        case Cmd::Heartbeat: {
            // Bytes 4 and 5 stay zero. The master word goes out whole, low byte first, with its
            // mute flag.
            QByteArray c(9, '\0');
            c[0] = char(m_state.currentPreset);
            c[1] = char(h.inputSource);
            c[2] = char(h.masterLevel & 0xFF);
            c[3] = char(h.masterLevel >> 8);
            c[6] = char(m_state.autoMute);
            c[7] = char(m_state.powerSave & 0xFF);
            c[8] = char(m_state.powerSave >> 8);
            return readReply(c);
        }
        case Cmd::PresetPiece: {
            const int preset = param(0), in = param(1), out = param(2), piece = param(3);
            // Both channel bytes at 0xFF turn this read into loading a preset: its tuning, number
            // and name become the live ones. A preset outside 1 to 6 loads nothing but is answered
            // all the same, with the first four parameters.
            if (in == 0xFF && out == 0xFF) {
                if (preset >= 1 && preset <= 6) {
                    copyTuning(m_state.live, m_state.presets[preset]);
                    m_state.live.header.currentSoundEffect = uint8_t(preset);
                    m_state.currentPreset = uint8_t(preset);
                    std::memcpy(m_state.names[0], m_state.names[preset], sizeof m_state.names[0]);
                    commit();
                }
                return readReply(echo.left(4));
            }
            // Only one of in and out may be set. Both 0 address the header, in 2 with out 0 is
            // input 2, and preset 0 is the live tuning.
            if (preset > 6 || in > numIn || out > numOut || (in && out))
                return {};
            // The header carries the preset's name and lock (the live one's the lock of the preset it runs).
            PresetImage& image = preset == 0 ? m_state.live : m_state.presets[preset];
            int size = 0;
            const uint8_t* block = presetBlock(image, in, out, &size);
            const int n = presetPieceBytes(size, piece);
            if (!block || n == 0)
                return {};
            QByteArray c = echo.left(4);
            c.append(reinterpret_cast<const char*>(block + piece * kPieceBytes), n);
            // The last piece of a block can be shorter; zeros fill it up, so each piece reply has
            // the same size.
            c.append(QByteArray(kPieceBytes - n, '\0'));
            return readReply(c);
        }
        case Cmd::PresetName: {
            const int index = param(0);
            if (index > 6)
                return {};
            // The whole 20-byte field is sent, zeros included, so the count is given instead of
            // stopping at the end of the text.
            return readReply(echo.left(3) + QByteArray(m_state.names[index], 20));
        }
        case Cmd::ChannelName: {
            const int in = param(1), out = param(2);
            QByteArray name;
            // An input number within range decides by itself, whatever out says; an output is
            // taken only when in is 0. The write of a channel name follows the same order.
            if (in >= 1 && in <= numIn)
                name = readNameField(m_state.live.in[in - 1].name, sizeof m_state.live.in[0].name);
            else if (in == 0 && out >= 1 && out <= numOut)
                name = readNameField(m_state.live.out[out - 1].name, sizeof m_state.live.out[0].name);
            else
                return {};
            return readReply(echo.left(3) + name.leftJustified(20, '\0', true));
        }
        case Cmd::MuteThreshold: {
            const int type = param(0);
            if (type < 1 || type > 3)
                return {};
            // Types 1 to 3 are entries 0 to 2. A threshold of 60 goes out as 3C 00.
            const uint16_t v = uint16_t(m_state.thresholds[type - 1]);
            QByteArray c = echo.left(3);
            c.append(char(v & 0xFF));
            c.append(char(v >> 8));
            return readReply(c);
        }
        case Cmd::PresetLock: {
            const int id = param(0);
            if (id < 1 || id > 3)
                return {};
            // The reply holds the preset number, the on/off byte, the length of the password field
            // and the whole field.
            QByteArray c;
            c.append(char(id));
            c.append(char(m_state.locks[id].enabled));
            c.append(char(kPasswordFieldSize));
            c.append(m_state.locks[id].password, kPasswordFieldSize);
            return readReply(c);
        }
        case Cmd::DeviceId:
            return readReply(QByteArray(reinterpret_cast<const char*>(m_state.deviceId), 2));
        case Cmd::DeviceModel:
            return readReply(m_state.modelText);
        case Cmd::DeviceSerial:
            return readReply(m_state.serial);
        case Cmd::DeviceDate:
            return readReply(m_state.date);
        case Cmd::DeviceVersion:
            return readReply(m_state.version);
        default:
            qDebug() << "VirtualAmplifier::answerFrame unknown read" << Qt::hex << command;
            return {};
        }
    }
    if (direction != FrameWrite)
        return {};

    const int sel = param(0), in = param(1), out = param(2);
    const Target t = target(sel, in, out, numOut, numIn);
    // A case that changed something leaves with break, and the end of the function commits and
    // acknowledges. A request for a channel or preset that does not exist returns ack() directly:
    // the host gets its answer, but nothing is changed or saved. Only an unknown command stays
    // without an answer.
    switch (command) {
    case Cmd::Eq: {
        const int band = param(3);
        // Two-byte values come low byte first: E8 03 at 5 and 6 is a frequency of 1000. kindByte
        // is stored as sent, so its top bit also sets or clears the bypass of the band. Bands
        // count from 0, channels from 1.
        EqBandRecord r;
        r.kindByte = uint8_t(param(4));
        r.freq = uint16_t(param16(5));
        r.qCode = uint16_t(param16(7));
        r.gainCode = int16_t(param16(9));
        if (t == Target::Output && band < kOutputBands)
            m_state.live.out[out - 1].eq[band] = r;
        else if (t == Target::Input && band < kInputBands)
            m_state.live.in[in - 1].eq[band] = r;
        else
            return ack();
        break;
    }
    case Cmd::HighPass:
    case Cmd::LowPass: {
        // Only outputs have crossover filters; for any other target the request is acknowledged
        // without effect.
        if (t != Target::Output)
            return ack();
        PassFilterRecord r;
        r.type = uint8_t(param(3));
        r.freq = uint16_t(param16(4));
        r.slope = uint8_t(param(6));
        (command == Cmd::HighPass ? m_state.live.out[out - 1].highPass : m_state.live.out[out - 1].lowPass) = r;
        break;
    }
    case Cmd::Volume:
    case Cmd::Mute: {
        const int v = command == Cmd::Volume ? param16(3) : param(3);
        // Level and mute share one word, so each command changes its own part of the current value
        // instead of storing a new word.
        auto apply = [&](uint16_t& word) {
            word = command == Cmd::Volume ? withWordValue(word, v) : withWordFlag(word, v != 0);
        };
        switch (t) {
        case Target::Master: {
            // apply takes a reference, which cannot be bound to a packed field; the word therefore
            // goes through a local copy here and in the cases below.
            uint16_t w = h.masterLevel;
            apply(w);
            h.masterLevel = w;
            break;
        }
        case Target::Output: {
            uint16_t w = m_state.live.out[out - 1].muteVolume;
            apply(w);
            m_state.live.out[out - 1].muteVolume = w;
            break;
        }
        case Target::Input: {
            uint16_t w = m_state.live.in[in - 1].muteVolume;
            apply(w);
            m_state.live.in[in - 1].muteVolume = w;
            break;
        }
        case Target::Mix: {
            // The mixer keeps levels and switches apart: one byte of level for each source, and
            // one bit for each source in mixer_switch. Source 3 is entry 2 and bit 0x04; a
            // non-zero parameter sets the bit and zero clears it.
            OutputChannelRecord& o = m_state.live.out[out - 1];
            if (command == Cmd::Volume)
                o.mixer_volume[in - 1] = uint8_t(v);
            else
                o.mixer_switch = v ? (o.mixer_switch | (1u << (in - 1))) : (o.mixer_switch & ~(1u << (in - 1)));
            break;
        }
        case Target::None:
            return ack();
        }
        break;
    }
    case Cmd::Delay:
    case Cmd::Phase: {
        if (t != Target::Output && t != Target::Input)
            return ack();
        // Packed fields: copied out and back, never addressed.
        uint16_t w = t == Target::Output ? m_state.live.out[out - 1].phaseDelay : m_state.live.in[in - 1].phaseDelay;
        w = command == Cmd::Delay ? withWordValue(w, param16(3)) : withWordFlag(w, param(3) != 0);
        if (t == Target::Output)
            m_state.live.out[out - 1].phaseDelay = w;
        else
            m_state.live.in[in - 1].phaseDelay = w;
        break;
    }
    case Cmd::ChannelName: {
        const char* name = reinterpret_cast<const char*>(p + 3);
        // The name may fill its field without a closing zero, so its length is limited by both the
        // bytes sent and the field. With fewer than three parameters the limit is 0 and the name
        // becomes empty.
        const int len = int(qstrnlen(name, size_t(qBound(0, count - 3, kChannelNameFieldSize))));
        if (in >= 1 && in <= numIn)
            writeNameField(m_state.live.in[in - 1].name, sizeof m_state.live.in[0].name, name, len);
        else if (in == 0 && out >= 1 && out <= numOut)
            writeNameField(m_state.live.out[out - 1].name, sizeof m_state.live.out[0].name, name, len);
        else
            return ack();
        break;
    }
    case Cmd::PresetPiece: {
        const int preset = param(0), piece = param(3);
        if (in == 0xFF && out == 0xFF) {
            // Store the live tuning as preset sn under the name it carries.
            if (preset < 1 || preset > 6)
                return ack();
            char name[20] = {};
            const char* given = reinterpret_cast<const char*>(p + 4);
            // Same limit as for channel names, with the text starting after four parameters; a
            // store without a name gives an empty one.
            writeNameField(name, 20, given, int(qstrnlen(given, size_t(qBound(0, count - 4, 20)))));
            PresetImage& stored = m_state.presets[preset];
            copyTuning(stored, m_state.live);
            stored.header.currentSoundEffect = uint8_t(preset);
            // It keeps its own lock: the store carries none.
            std::memcpy(m_state.names[preset], name, sizeof name);
            // After a store the unit runs the preset just written: the live tuning takes its name
            // and number, and commit gives the live header the lock of that preset.
            std::memcpy(m_state.names[0], name, sizeof name);
            m_state.currentPreset = uint8_t(preset);
            m_state.live.header.currentSoundEffect = uint8_t(preset);
            break;
        }
        if (preset > 6 || in > numIn || out > numOut || (in && out))
            return ack();
        PresetImage& image = preset == 0 ? m_state.live : m_state.presets[preset];
        int size = 0;
        uint8_t* block = presetBlock(image, in, out, &size);
        // A short upload changes only the bytes it brings and leaves the rest of the piece as it
        // was. A request without data, or for a piece outside the block, gives 0 or less and
        // changes nothing.
        const int n = qMin(presetPieceBytes(size, piece), count - 4);
        if (!block || n <= 0)
            return ack();
        std::memcpy(block + piece * kPieceBytes, p + 4, size_t(n));
        // Only the header has copies in the tables. An uploaded channel piece needs no such step.
        if (in == 0 && out == 0)
            adoptHeaderPiece(m_state, preset, piece);
        break;
    }
    case Cmd::PresetDelete: {
        // Bit 0 stands for preset 1, so a mask of 0x05 deletes presets 1 and 3.
        const int mask = param(3);
        for (int k = 1; k <= 6; ++k) {
            if (!(mask & (1 << (k - 1))))
                continue;
            m_state.presets[k] = defaultTuning(*model);
            setDefaultName(m_state.names[k], k);
            m_state.presets[k].header.currentSoundEffect = uint8_t(k);
            // If the deleted preset is the one running, the live tuning goes on playing unchanged,
            // but commit clears the lock its header shows.
            if (k <= kLastLockable)
                m_state.locks[k] = VirtualLock();
        }
        break;
    }
    case Cmd::EqBypass: {
        // The parameter says whether the EQ works: 0 switches the bypass on, any other value
        // switches it off.
        const bool bypass = param(3) == 0;
        // 0xFF means all channels of a side, and outputs are tested first. Only these two cases
        // touch the header's flag for all; a bypass of a single channel leaves it alone.
        if (out == 0xFF) {
            for (int o = 0; o < numOut; ++o)
                setBypass(m_state.live.out[o].eq, kOutputBands, bypass);
            h.flags = uint8_t(bypass ? h.flags | HeaderOutEqBypassAll : h.flags & ~HeaderOutEqBypassAll);
        } else if (in == 0xFF) {
            for (int i = 0; i < numIn; ++i)
                setBypass(m_state.live.in[i].eq, kInputBands, bypass);
            h.flags = uint8_t(bypass ? h.flags | HeaderInEqBypassAll : h.flags & ~HeaderInEqBypassAll);
        } else if (in == 0 && out >= 1 && out <= numOut) {
            setBypass(m_state.live.out[out - 1].eq, kOutputBands, bypass);
        } else if (out == 0 && in >= 1 && in <= numIn) {
            setBypass(m_state.live.in[in - 1].eq, kInputBands, bypass);
        } else {
            return ack();
        }
        break;
    }
    case Cmd::EqReset: {
        if (out == 0xFF || (in == 0 && out >= 1 && out <= numOut)) {
            // For all outputs the loop runs from 0 to numOut - 1. For one output, say 3, it starts
            // at 2 and ends before 3, so just that record is reset. The inputs below use the same
            // bounds.
            for (int o = out == 0xFF ? 0 : out - 1; o < (out == 0xFF ? numOut : out); ++o)
                resetBands(m_state.live.out[o].eq, kOutputBands, IsoBandFreqs);
        } else if (in == 0xFF || (out == 0 && in >= 1 && in <= numIn)) {
            for (int i = in == 0xFF ? 0 : in - 1; i < (in == 0xFF ? numIn : in); ++i)
                resetBands(m_state.live.in[i].eq, kInputBands, InputBandCentres);
        } else {
            return ack();
        }
        break;
    }
    case Cmd::HiLevelVolume:
        // Seven bits are kept: 0x85 is stored as 5.
        h.hiLevelVolume = uint8_t(param(3) & 0x7F);
        break;
    case Cmd::InputSource:
        h.inputSource = uint8_t(param(3));
        break;
    case Cmd::HiLevelSwitch:
        h.flags = uint8_t(param(3) ? h.flags | HeaderHiLevelMix : h.flags & ~HeaderHiLevelMix);
        break;
    case Cmd::Subwoofer:
        h.subWooferValues = uint16_t(param16(3));
        break;
    case Cmd::DelayGroups:
    case Cmd::LinkGroups:
        for (int k = 0; k < 16; ++k) {
            // The sixteen words start at parameter 3, so group 2 is read from parameters 7 and 8.
            // Words missing from a short request become 0.
            const uint16_t w = uint16_t(param16(3 + 2 * k));
            if (command == Cmd::DelayGroups)
                h.delayLinkGroups[k] = w;
            else
                h.linkGroups[k] = w;
        }
        break;
    case Cmd::AutoMute:
        m_state.autoMute = uint8_t(param(3));
        break;
    case Cmd::PowerSave:
        m_state.powerSave = uint16_t(param16(3));
        break;
    case Cmd::Bridge:
        h.bridges = uint16_t(param16(3));
        break;
    case Cmd::DisplayMask:
        // The first parameter is no channel here: it chooses the mask of the outputs (1) or of the
        // inputs (2).
        if (sel == 1)
            h.outChDisplaySet = uint16_t(param16(3));
        else if (sel == 2)
            h.inChDisplaySet = uint16_t(param16(3));
        else
            return ack();
        break;
    case Cmd::MuteThreshold:
        if (sel < 1 || sel > 3)
            return ack();
        m_state.thresholds[sel - 1] = int16_t(param16(3));
        break;
    case Cmd::FactoryReset: {
        qDebug() << "VirtualAmplifier::answerFrame factory reset";
        // Tuning, names, locks and settings go back to factory values. What identifies the unit is
        // carried over from the copy, since a reset does not turn it into another device.
        const VirtualAmplifierState old = m_state;
        m_state = factoryState(old.model);
        m_state.inLoader = old.inLoader;
        std::memcpy(m_state.deviceId, old.deviceId, sizeof m_state.deviceId);
        m_state.modelText = old.modelText;
        m_state.serial = old.serial;
        m_state.date = old.date;
        m_state.version = old.version;
        break;
    }
    case Cmd::PresetLock: {
        const int id = sel;
        if (id < 1 || id > kLastLockable)
            return ack();
        VirtualLock& lock = m_state.locks[id];
        // Only the table entry is set; commit copies it into the preset's header, and into the
        // live one if this preset is running. Parameter 2 is skipped, and the password starts at 3
        // with up to 8 bytes.
        lock.enabled = uint8_t(param(1) ? 1 : 0);
        const char* pw = reinterpret_cast<const char*>(p + 3);
        writeNameField(lock.password, kPasswordFieldSize, pw, int(qstrnlen(pw, size_t(qBound(0, count - 3, 8)))));
        break;
    }
    default:
        qDebug() << "VirtualAmplifier::answerFrame unknown write" << Qt::hex << command;
        return {};
    }
    // The state is saved before the ack is built, so a program that acts on the ack does not run
    // ahead of the save.
    commit();
    return ack();
}

// ---- Trace ----------------------------------------------------------------------------------

QString VirtualAmplifier::traceText(const uint8_t* f, bool fromHost)
{
    int n = kFrameSize;
    bool lock = false;
    int secretFrom = 0, secretTo = 0; // bytes [from, to) never written out
    if (f[0] == kFrameSync1 && f[1] == kFrameSync2 && le16(f + 2) >= 2 && le16(f + 2) <= kMaxFrameLength) {
        const int length = le16(f + 2);
        // Sync, length field and CRC add 6 bytes to the length. The zeros after the frame are left
        // out of the line.
        n = 6 + length;
        // Requests carry the command at 5 and their parameters from 6; replies add a status byte.
        const int command = fromHost ? f[5] : f[6];
        const int params = fromHost ? 6 : 7;
        const bool write = fromHost ? f[4] == FrameWrite : f[4] == FrameWriteAck;
        lock = command == Cmd::PresetLock;
        // A read request for a lock carries no password and is shown in full. The other lock
        // frames hold it after three parameters: number, on/off byte and field length.
        if (lock && (write || !fromHost)) {
            secretFrom = params + 3;
            secretTo = params + 3 + kPasswordFieldSize;
        } else if (command == Cmd::PresetPiece && f[params + 1] == 0 && f[params + 2] == 0 && f[params + 3] == 2
            && (fromHost ? write : !write)) {
            // Header piece 2 holds the preset's password (header bytes 105 to 112).
            const int at = params + 4 + int(offsetof(PresetHeader, password)) - 2 * kPieceBytes;
            secretFrom = at;
            secretTo = at + kPasswordFieldSize;
        }
    } else if (f[0] >= 1 && f[0] <= LoaderFrame::maxPayload) {
        // A loader frame starts with the size of its payload. The begin frame 01 FC FC has size 1
        // and is shown with 3 bytes.
        n = f[0] + 2;
    }
    QString text;
    text.reserve(n * 3);
    for (int i = 0; i < n; ++i) {
        if (i)
            text += QLatin1Char(' ');
        // In a short frame the masking stops before the two CRC bytes at its end, which are
        // printed as they are.
        if (i >= secretFrom && i < qMin(secretTo, n - 2))
            text += QLatin1String("**");
        else
            text += QStringLiteral("%1").arg(f[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

void VirtualAmplifier::trace(const uint8_t* frame, bool fromHost)
{
    // Called for each frame, so the text is not built when nobody keeps it.
    if (!m_keepTrace && !m_traceFile.isOpen())
        return;
    const QString line = QLatin1String(fromHost ? "> " : "< ") + traceText(frame, fromHost);
    if (m_keepTrace)
        m_traceLines.append(line);
    if (m_traceFile.isOpen()) {
        m_traceFile.write(line.toLatin1() + '\n');
        // Flushed line by line, so the file shows the traffic up to the last frame even if the
        // program ends abruptly.
        m_traceFile.flush();
    }
}

// ---- State file -----------------------------------------------------------------------------

namespace {
constexpr quint32 kStateMagic = 0x56414D50; // "VAMP"
constexpr quint32 kStateVersion = 1;

// Writes the bytes as they lie in memory, without a length in front. The file therefore depends on
// the layout of the records: a change there needs a new kStateVersion, or older files are misread
// or refused.
void writeRaw(QDataStream& s, const void* data, int n)
{
    s.writeRawData(static_cast<const char*>(data), n);
}
bool readRaw(QDataStream& s, void* data, int n)
{
    // A file that ends too early gives fewer bytes than asked for and counts as a failure.
    return s.readRawData(static_cast<char*>(data), n) == n;
}

// A state is checked whole, as a preset file is: each tuning record through the same reader, the
// gates, presets and locks against theirs. Empty when it passes, else the first fault. Anything a
// record can hold passes: the unit keeps its own state.
QString stateFault(const VirtualAmplifierState& st, const VirtualModel& m)
{
    PresetFileLimits counts;
    counts.outputs = m.numOut;
    counts.inputs = m.numIn;
    for (int k = 0; k <= 6; ++k) {
        // A copy, because the channel counts are put in for the check and the state itself must
        // stay as it is. What the reader returns is thrown away; only its verdict counts.
        PresetImage record = k == 0 ? st.live : st.presets[k];
        record.info.numOut = uint8_t(m.numOut);
        record.info.numIn = uint8_t(m.numIn);
        PresetImage read;
        QString fault;
        if (!readPresetJson(appVarToJson(record), counts, &read, &fault))
            return QStringLiteral("preset %1: %2").arg(k).arg(fault);
    }
    for (int16_t t : st.thresholds)
        if (t < 0 || t > 100)
            return QStringLiteral("a noise gate of %1").arg(t);
    for (int k = 1; k <= 3; ++k)
        if (st.locks[k].enabled > 1)
            return QStringLiteral("lock %1 neither on nor off").arg(k);
    return {};
}
} // namespace

void VirtualAmplifier::commit()
{
    // Names and locks go into the headers before the file is written. load takes the names from
    // the headers, so a rename made only in the table would otherwise be lost at the next start.
    mirrorNamesAndLocks(m_state);
    save();
}

void VirtualAmplifier::save()
{
    if (m_statePath.isEmpty())
        return;
    QDir().mkpath(QFileInfo(m_statePath).absolutePath());
    // Written beside the file and renamed over it: a reader never sees half a state. No sync to
    // the disk: a rewrite after every change must not hold the worker's step.
    QTemporaryFile file(m_statePath + QStringLiteral(".XXXXXX"));
    // The file is meant to outlive this object under its new name, so the failure path below has
    // to remove it by hand.
    file.setAutoRemove(false);
    if (!file.open()) {
        qDebug() << "VirtualAmplifier::save cannot write beside" << m_statePath;
        return;
    }
    // The unit keeps the preset passwords: only its owner may read the file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream s(&file);
    // Fixes the encoding of strings and byte arrays, so a file stays readable with another Qt
    // version. load must set the same value and read the fields in the same order.
    s.setVersion(QDataStream::Qt_5_15);
    s << kStateMagic << kStateVersion << m_state.model << m_state.inLoader;
    writeRaw(s, &m_state.live, sizeof m_state.live);
    for (int k = 1; k <= 6; ++k)
        writeRaw(s, &m_state.presets[k], sizeof m_state.presets[k]);
    writeRaw(s, m_state.names, sizeof m_state.names);
    for (int k = 1; k <= 3; ++k) {
        s << m_state.locks[k].enabled;
        writeRaw(s, m_state.locks[k].password, sizeof m_state.locks[k].password);
    }
    for (int16_t t : m_state.thresholds)
        s << qint16(t);
    writeRaw(s, m_state.deviceId, 2);
    s << m_state.modelText << m_state.serial << m_state.date << m_state.version << m_state.currentPreset
      << m_state.autoMute << m_state.powerSave;
    // Flushing here brings out errors such as a full disk while the old file is still in place.
    const bool written = s.status() == QDataStream::Ok && file.flush();
    const QString temporary = file.fileName();
    file.close();
    // After a failed write neither rename is tried and the old file stays; only the temporary one
    // is removed.
    if (!written
        || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(m_statePath).constData()) != 0) {
        // Where rename does not replace an existing file, replace it in two steps.
        if (!written || (QFile::exists(m_statePath) && !QFile::remove(m_statePath))
            || !QFile::rename(temporary, m_statePath)) {
            QFile::remove(temporary);
            qDebug() << "VirtualAmplifier::save failed" << m_statePath;
        }
    }
}

bool VirtualAmplifier::load()
{
    QFile file(m_statePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_5_15);
    quint32 magic = 0, version = 0;
    VirtualAmplifierState st = factoryState(QString());
    s >> magic >> version >> st.model >> st.inLoader;
    // Tested before the raw records are read, since their meaning depends on the version and the
    // later steps need a known model.
    if (magic != kStateMagic || version != kStateVersion || !findModel(st.model))
        return false;
    bool ok = readRaw(s, &st.live, sizeof st.live);
    // ok stops the loops at the first short read, so later fields are not filled from the wrong
    // place.
    for (int k = 1; k <= 6 && ok; ++k)
        ok = readRaw(s, &st.presets[k], sizeof st.presets[k]);
    ok = ok && readRaw(s, st.names, sizeof st.names);
    for (int k = 1; k <= 3 && ok; ++k) {
        s >> st.locks[k].enabled;
        ok = readRaw(s, st.locks[k].password, sizeof st.locks[k].password);
    }
    for (int16_t& t : st.thresholds) {
        qint16 v = 0;
        s >> v;
        // Earlier virtual units kept their fresh -60 dB as -60; the protocol's number is 60.
        t = v < 0 ? int16_t(-v) : v;
    }
    ok = ok && readRaw(s, st.deviceId, 2);
    s >> st.modelText >> st.serial >> st.date >> st.version >> st.currentPreset >> st.autoMute >> st.powerSave;
    // Anything after the state is not ours: such a file is not read, so that it is never overwritten.
    if (!ok || s.status() != QDataStream::Ok || !s.atEnd())
        return false;
    // Names and locks stay as they were given, byte for byte, as the unit reports them. Files of
    // earlier units may hold a header name newer than the name table (an upload changed only the
    // header): the header's wins. Their locks were always reported from the lock table.
    for (int k = 0; k <= 6; ++k)
        std::memcpy(st.names[k], headerOf(st, k).name, sizeof st.names[k]);
    st.modelText = st.modelText.left(8);
    st.serial = st.serial.left(19);
    st.date = st.date.left(19);
    st.version = st.version.left(29);
    // 0 stands for no running preset, and the live header then shows no lock.
    if (st.currentPreset > 6)
        st.currentPreset = 0;
    const VirtualModel* m = findModel(st.model);
    // Checked after the small repairs above, so a negated threshold or a preset number out of
    // range does not make the file unreadable.
    const QString fault = stateFault(st, *m);
    if (!fault.isEmpty()) {
        qDebug().noquote() << "VirtualAmplifier::load" << m_statePath << "out of range:" << fault;
        return false;
    }
    // The lookup ignores case; the table's own spelling is kept from here on.
    st.model = QLatin1String(m->name);
    st.live.info.numOut = uint8_t(m->numOut);
    st.live.info.numIn = uint8_t(m->numIn);
    mirrorNamesAndLocks(st);
    // The unit's state is replaced only now that everything has passed. On each earlier return it
    // still has the factory state, which the constructor goes on with.
    m_state = st;
    return true;
}
