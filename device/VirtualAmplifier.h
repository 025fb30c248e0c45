#pragma once

// An in-process stand-in for the amplifier, behind the same transport as the real one. It keeps
// what a real unit keeps (the live tuning, presets 1 to 6, names, locks, thresholds, identity
// texts, the current preset, power save), answers every command of the framed protocol and
// the boot loader's, and can be made to misbehave for tests.
//
// The program selects it with DSPTUNER_VIRTUAL=<model>[:loader]; DSPTUNER_STATE=<file> keeps its
// state between runs, DSPTUNER_TRACE=<file> appends one line per report exchanged.
//
// Thread-safe: workers on their own threads and tests on the GUI thread use it at once.

#include "device/HidTransport.h"
#include "device/PresetImage.h"
#include "device/VirtualBootLoader.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QQueue>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

struct VirtualModel
{
    const char* name; // as DSPTUNER_VIRTUAL names it (case-insensitive)
    uint32_t bit; // ModelFlags bit
    int numOut;
    int numIn;
};

struct VirtualLock
{
    uint8_t enabled = 0;
    char password[8] = {}; // six digits, zero-terminated
};

struct VirtualAmplifierState
{
    QString model; // the canonical model name, e.g. "Kite"
    bool inLoader = false; // waiting in the boot loader
    PresetImage live; // the live tuning; its header holds source, master word, flags, groups
    PresetImage presets[7]; // 1 to 6 are the stored presets; 0 is unused
    // Each preset's one name and lock: what a store, a password write or an uploaded header last
    // set. The record headers carry the same (the live one the lock of the preset it runs).
    char names[7][20] = {}; // 0 names the live tuning
    VirtualLock locks[4]; // presets 1 to 3
    int16_t thresholds[3] = {}; // noise gates: high level, AUX, optical
    uint8_t deviceId[2] = {}; // in the order of the id reply
    QByteArray modelText; // 8 characters, blank-padded, as detection expects
    QByteArray serial;
    QByteArray date;
    QByteArray version; // "<board>-V<x.y.z>"
    uint8_t currentPreset = 0;
    uint8_t autoMute = 0; // seconds
    uint16_t powerSave = 0; // seconds in bits 0 to 14, bit 15 set when on
};

class VirtualAmplifier : public std::enable_shared_from_this<VirtualAmplifier>
{
public:
    // Wren, Lark, Ibis, Kite, Stilt, Osprey, Egret, Ruff, Dove, Smew, SmewV2, Skua, Puffin.
    static const QList<VirtualModel>& models();
    static const VirtualModel* findModel(const QString& name); // case-insensitive, null if unknown
    // A fresh unit of this model with factory settings (null model: an empty state).
    static VirtualAmplifierState factoryState(const QString& model);

    // A unit of a known model (make it with std::make_shared); statePath and tracePath may be empty. When statePath
    // names a readable state file, the unit starts from it, and is the model the file holds. A file
    // it cannot read is moved aside to "<statePath>.unreadable-<n>", never overwritten, and the unit
    // starts with factory settings.
    explicit VirtualAmplifier(const QString& model, bool startInLoader = false, const QString& statePath = QString(),
        const QString& tracePath = QString());
    ~VirtualAmplifier();
    VirtualAmplifier(const VirtualAmplifier&) = delete;
    VirtualAmplifier& operator=(const VirtualAmplifier&) = delete;

    // The unit named by DSPTUNER_VIRTUAL, DSPTUNER_STATE and DSPTUNER_TRACE, or null (unset,
    // empty or an unknown model: real hardware).
    static std::shared_ptr<VirtualAmplifier> fromEnvironment();
    // The process-wide unit HidTransport::create uses: the one installed, or else (once) the
    // one the environment names.
    static std::shared_ptr<VirtualAmplifier> installed();
    // Tests install their own unit; null goes back to real hardware.
    static void install(std::shared_ptr<VirtualAmplifier> amplifier);

    // A transport that reaches this unit, for one worker.
    std::unique_ptr<HidTransport> newTransport();

    // ---- Its records ------------------------------------------------------------------------
    VirtualAmplifierState state() const;
    // Saved like any change. A name changed only in a record header renames the preset; a lock
    // is set in the lock table (the headers carry copies).
    void setState(const VirtualAmplifierState& state);
    QString model() const;
    uint16_t productId() const; // 0x5752, or 0x584F while in the boot loader
    bool inLoader() const;
    // Goes to the boot loader as after the enter-boot-loader frame.
    void enterLoader();
    // What the boot loader has received so far.
    QByteArray loaderReceived() const;

    // ---- What went over the link ----------------------------------------------------------
    // The trace lines ("> " sent by the program, "< " answered), kept in memory when asked for.
    void setKeepTrace(bool keep);
    QStringList traceLines() const;
    void clearTrace();
    // Reports the program wrote in normal operation, as 64-byte frames, in order.
    int framesReceived() const;

    // ---- Faults ----------------------------------------------------------------------------
    void dropReplies(int n); // the next n replies are not sent
    // The answers to the next n requests of this direction (1 read, 2 write) and command are lost;
    // the requests still take effect.
    void loseAnswersTo(int direction, int command, int n);
    // The answer to the request of this direction and command skip requests of them from now (0
    // the next) is lost, or, held, kept back as by a slow unit until releaseHeldAnswers or
    // releaseHeldAnswersAt sends it; the request still takes effect.
    void loseAnswerTo(int direction, int command, int skip, bool hold = false);
    // Drops the plans of loseAnswerTo that no request has met yet; how many.
    int forgetAnswerPlans();
    // Sends the answers held back now, in the order their requests came; how many.
    int releaseHeldAnswers();
    // Sends them just before the answer to the next request of this direction and command (in
    // its place when that answer is lost): a late answer that a newer request has overtaken.
    // Direction 0: the next request of any kind but the heartbeat. Asked before anything is held,
    // it waits for the first request after something is.
    void releaseHeldAnswersAt(int direction, int command);
    // Requests of this direction and command are neither carried out nor answered, as by a
    // firmware that does not know them; false knows them again.
    void ignoreRequests(int direction, int command, bool ignore = true);
    // From now on, of the requests but the heartbeat, at random from seed: lostRequests in a
    // thousand are neither carried out nor answered; of the others, lostAnswers in a thousand take
    // effect unanswered and lateAnswers are answered only just before the next request's answer.
    // All 0: no such faults.
    void setRandomFaults(quint32 seed, int lostRequests, int lostAnswers, int lateAnswers);
    void failReads(int n); // the next n reads fail
    void failWrites(int n); // the next n writes fail
    void unplug(); // open handles fail from now on; nothing opens until plugIn
    void plugIn();
    bool isPluggedIn() const;
    // The link drops, as unplug drops it, at the next report the program writes whose frame
    // begins with these bytes: right after that report has arrived and taken effect (its answers
    // lost), or, when it does not arrive, in its place (its write fails). It comes back by itself
    // after downMs (only with plugIn when negative).
    void dropLinkAt(const QByteArray& framePrefix, int downMs = -1, bool reportArrives = true);
    // A report the unit sends of its own accord (stray, malformed, a loader frame ...), to every
    // open handle; shorter reports are zero-padded to 64 bytes.
    void injectReport(const QByteArray& report);

    // The trace form of one report: upper-case hex pairs up to the frame's CRC (or a loader
    // frame's sum), password bytes as "**".
    static QString traceText(const uint8_t* frame, bool fromHost);

    struct Handle;

private:
    friend class VirtualTransport;
    std::shared_ptr<Handle> openHandle(uint16_t vendorId, uint16_t productId);
    bool canOpen(uint16_t vendorId, uint16_t productId) const;
    void closeHandle(const std::shared_ptr<Handle>& handle);
    bool linkUp() const;
    void unplugLocked(int downMs);
    int readHandle(Handle& handle, uint8_t* data, int size);
    int writeHandle(Handle& handle, const uint8_t* data, int size);

    QList<QByteArray> answerFrame(const uint8_t* frame); // normal identity
    void switchIdentity(bool toLoader);
    void finishUpgrade();
    void trace(const uint8_t* frame, bool fromHost);
    void commit(); // after every change: the headers in line with the tables, the state saved
    void save();
    bool load();
    void setAsideUnreadable(const QString& model);

    mutable QMutex m_mutex;
    VirtualAmplifierState m_state;
    VirtualBootLoader m_loader;
    QString m_statePath;
    QFile m_traceFile;
    bool m_keepTrace = false;
    QStringList m_traceLines;
    int m_framesReceived = 0;
    QList<std::shared_ptr<Handle>> m_handles;
    bool m_pluggedIn = true;
    QDeadlineTimer m_linkBack {QDeadlineTimer::Forever}; // when an unplugged link comes back
    QByteArray m_dropLinkAt; // the frame prefix that drops the link, empty for none
    int m_dropLinkDownMs = -1;
    bool m_dropLinkArrives = true;
    int m_dropReplies = 0;
    QMap<int, int> m_lostAnswers; // direction << 8 | command: requests whose answers are lost
    struct AnswerPlan
    {
        int key; // direction << 8 | command
        int skip; // requests of it still to pass
        bool hold;
    };
    QList<AnswerPlan> m_answerPlans;
    QList<QByteArray> m_held; // answers kept back, oldest first
    int m_releaseHeldAt = -1; // the key whose next answer the held ones go ahead of
    QSet<int> m_ignored; // direction << 8 | command
    QRandomGenerator m_faultDice;
    int m_diceLostRequests = 0; // in a thousand
    int m_diceLostAnswers = 0;
    int m_diceLateAnswers = 0;
    int m_failReads = 0;
    int m_failWrites = 0;
};
