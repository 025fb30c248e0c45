#pragma once

// The protocol object of one model window: builds every request the window sends, decodes every
// reply, keeps the seven preset records of the transfers. Lives on the GUI thread.

#include "device/DeviceFrame.h"
#include "device/DeviceTables.h"
#include "device/PresetFileCheck.h"
#include "device/PresetImage.h"
#include "device/RequestFrames.h"

#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class QTimer;

class DSPCommunicator : public QObject
{
    Q_OBJECT
public:
    // Stores the counts (bounded by the record) in its seven records and in LivePresetImage, then
    // writes the model's defaults (ModelFlags is set before any window exists).
    DSPCommunicator(int numOut, int numIn, QObject* parent = nullptr);

    // ---- The one preset transfer that runs -----------------------------------------------------
    // Only one piecewise transfer runs at a time, and nothing starts while it runs. The short
    // writes (store, delete, password) each wait for the acknowledgement of their own request;
    // they queue, as the worker sends requests in order: a short write or a piecewise transfer
    // may follow them, a firmware update may not.
    enum class Transfer {
        None,
        OpeningRead, // the live tuning, names, locks, thresholds and identity when the window opens
        Recall, // a stored preset made the live tuning, then read (unless it opens read-only)
        PresetWrite, // a one-preset file into the live tuning
        PresetsWrite, // an all-presets file into presets 1 to 6
        PresetsRead, // presets 1 to 6 into an all-presets file
        Store,
        Delete,
        PasswordWrite,
        FactoryReset, // the reset, then the read of the live tuning it brings
        Firmware, // the device leaves for its boot loader: nothing follows in this window
    };
    Q_ENUM(Transfer)
    // Begins a transfer of kind, or refuses it with a word for the installer (and false) while a
    // piecewise one runs (a firmware update also while a short write waits). A transfer ends only
    // by its last step, by its time-out or by a lost link.
    bool beginTransfer(Transfer kind);
    // Shows the same word and returns true while a piecewise transfer runs; for callers that would
    // ask the installer for something (a name, a file, a password) before they begin one.
    bool refuseIfTransferRuns();
    // The piecewise transfer that runs, else the oldest short write that waits, else None.
    Transfer transfer() const;
    bool transferRunning() const { return transfer() != Transfer::None; }
    // SuppressPresetReread: set when the installer switches to a locked preset without its
    // password, before that recall goes out; the device's answer to it then does not re-read the
    // live tuning. Cleared by that answer, and when the recall is given up.
    void setSuppressPresetReread(bool on) { m_suppressPresetReread = on; }
    bool suppressPresetReread() const { return m_suppressPresetReread; }
    // The worker wrote this request (64 bytes) to the device.
    void requestSent(const unsigned char* frame);
    // The worker's queue was full and this request (64 bytes) never goes out: the transfer that
    // waits for it is given up, with its word.
    void requestDropped(const unsigned char* frame);
    // The worker stopped waiting for the answer to this request (64 bytes), after its tries: the
    // transfer that waits for it is given up, timed out. An edit is told once until the unit
    // answers a write again, and the block of the live tuning it was for is read back. The
    // worker's request budget is the one clock of a request; nothing here times a transfer on its own.
    void requestUnanswered(const unsigned char* frame);
    // The link is lost: every running transfer is given up, with a word.
    void abandonTransfers();
    // How the installer is told of preset id (1 to 6): its number and the name the table holds.
    static QString presetLabel(int id);

    int numOut() const { return m_numOut; }
    int numIn() const { return m_numIn; }
    // Pieces of one preset record as a transfer walks it: the header, then each output and input.
    static int presetPieces(int numOut, int numIn);
    // Replies of the opening read that report its progress, the last one (the device's version)
    // included: the live record's pieces, every preset name and each mute threshold, then the end.
    static int openingReadSteps(int numOut, int numIn);
    int openingReadSteps() const { return openingReadSteps(m_numOut, m_numIn); }
    bool initDone() const { return m_initDone; }
    // Record 0 holds the live tuning during transfers, 1 to 6 the stored presets.
    PresetImage& record(int id) { return m_records[id]; }
    const PresetImage& record(int id) const { return m_records[id]; }
    // The limits a preset file is checked against, with this object's counts.
    PresetFileLimits presetFileLimits() const;

    // ---- Requests -----------------------------------------------------------------------------
    // "ch" is a 0-based window channel, sent as ch + 1; "in" and "out" are 1-based device numbers,
    // 0 for none. Every value sent is read back from LivePresetImage unless it is an argument.
    // Requests that address nothing the record holds send nothing.

    // Master (out 0xFF), output (in 0), mix of source in into out (in 1 to 24), input (out 0).
    void dsp_send_volume_para(int in, int out);
    void dsp_send_mute_para(int in, int out);
    void dsp_send_solo_mute_para(int in, int out, int flag);
    void dsp_send_out_delay_para(int ch);
    void dsp_send_in_delay_para(int ch);
    void dsp_send_out_phase_para(int ch);
    void dsp_send_in_phase_para(int ch);
    void dsp_send_out_eq_para(int ch, int band);
    void dsp_send_in_eq_para(int ch, int band);
    void dsp_send_highpass_para(int ch);
    void dsp_send_lowpass_para(int ch);
    // bypass 1 switches the bands out; out or in 0xFF addresses every channel of that side.
    void dsp_send_eq_bypass_para(int in, int out, int bypass);
    // Blocks the calling thread for 200 ms after the request, giving the device time to reset.
    void dsp_send_eq_reset_para(int in, int out);
    // Bit 7 the high-level mixing switch, bits 0 to 6 its level; sends only what changed.
    void dsp_send_mix_vol_para(int value);
    // Type 1 high-level, 2 AUX, 3 optical; sends only a changed value, after storing it.
    void dsp_send_Mute_Thres_dB_para(int type, int value);
    void dsp_send_link_groups_para();
    void dsp_send_bridge_para();
    void dsp_send_actived_chn_para(int mask);
    void dsp_send_in_actived_chn_para(int mask);
    // Sends the name's first 10 bytes (cut at a character boundary) and stores them as the name of
    // input in when in > 0, else of output out.
    void dsp_send_chn_name_para(const char* name, int in, int out);
    void dsp_send_preset_pwd_para(unsigned char id, unsigned char enable, const char* password);
    void dsp_read_preset_chunk(unsigned char preset, unsigned char in, unsigned char out, unsigned char chunk);
    void dsp_read_preset_name(unsigned char index);
    void dsp_read_preset_pwd(unsigned char id);
    void dsp_read_mute_thres(int type);
    void dsp_read_device_info(unsigned char command);
    void dsp_write_preset_chunk(unsigned char preset, unsigned char in, unsigned char out, unsigned char chunk,
        const unsigned char* data, int n);
    // Starts the piecewise write of record id (0 the live tuning, refreshed from LivePresetImage).
    void dsp_upload_preset(unsigned char id);
    // Writes piece k of the block (in, out) of record id; false when there is no such piece.
    bool sendPresetPiece(int id, int in, int out, int piece);
    // Copies a finished frame into a heap buffer and emits it.
    void dsp_send_frame(const DeviceFrame& frame);

    // Clears the init-done flag so that the live tuning read after a recall is accepted.
    void resetInitDone();

    // ---- Replies and preset transfers ----------------------------------------------------------
    // Every 64-byte report the device sends; the caller keeps and frees the buffer. Reports that
    // do not begin A5 5A are ignored; nothing the device sends is trusted to stay in range.
    void dispatchReply(const unsigned char* frame);

    // Reads presets 1 to 6 and writes them to path (an "*.ini" file) once preset 6 is complete;
    // false (and a message) while another transfer runs.
    bool fetchPrefsToFile(const QString& path);

    // ---- Preset files ---------------------------------------------------------------------------
    // Writes records 1 to 6 as an all-presets file; false (and a message) when it was not written.
    bool savePrefsToFile(const QString& path);
    // Writes LivePresetImage as a one-preset file and shows the outcome. The file holds a lock
    // only while the device locks the preset that runs.
    bool saveSinglePrefToFile(const QString& path);
    // Loads a one-preset file into the live tuning and writes it to the device. A locked preset
    // needs its password; the live record's device information is kept. Refused with a message
    // while another transfer runs, and for a file that holds no preset.
    bool loadSinglePrefFromFile(const QString& path);
    // Loads an all-presets file into records 1 to n (n up to 6) and writes them to the device; the
    // locks are read back from the device once the last piece is in. A file that cannot be read,
    // or holds no presets, is refused with a message, as is any while another transfer runs.
    bool loadPrefsFromFile(const QString& path);

signals:
    // One 64-byte request in a heap buffer (new[]); the receiver owns it and frees it with delete[].
    void eqParams_0x16(unsigned char* data);

    // ---- Signals of the replies ----------------------------------------------------------------
    // One more step of a read of the live tuning; last after the firmware version, the final step.
    void loadingProgressUpdated(bool last);
    // musicSrc in the title bar's numbering (the device's 2 and 3 swapped); subvolValue is 0.
    void heartbeat(int presetId, int musicSrc, int mute, int powerSave, int volValue, int subvolValue);
    // The live tuning, names and locks are in place (or a one-preset file was loaded).
    void initUsbReady();
    // One piece of presets 1 to 6 read for a file; last when preset 6 is complete.
    void fetchPrefsUpdated(bool last);
    // One acknowledged piece of a write of presets 1 to 6; last when the last preset is written.
    void uploadPrefsUpdated(bool last);
    // The same for a write of the live tuning.
    void UploadSinglePcToDsp(bool last);
    // Preset names changed (after a delete, after an all-presets file was loaded).
    void sceneNameUpadted();
    // The preset the device runs (1 to 3) is locked; the window asks for its password.
    void presetAskUnlock(int id);
    // The running transfer was given up (timed out, or the link was lost) and the installer told.
    void transferAbandoned(DSPCommunicator::Transfer kind);
    // The opening read ended: the unit's serial and its preset names are known.
    void openingReadEnded();
    // Presets (bit id - 1 for preset id) a cut all-presets write left half written in the unit.
    void presetsLeftHalfWritten(int presets);
    // Presets the unit holds whole again (all their pieces acknowledged, or stored) or deleted.
    void presetsMadeWhole(int presets);
    // A block of the live tuning was read back after an edit of it went unanswered: LivePresetImage
    // holds what the unit holds for input in (1-based, 0 none) or output out (0 none; both 0 the header).
    void liveBlockReadBack(int in, int out);
    // That read-back went unanswered after its tries: LivePresetImage may hold for that block what
    // the unit does not.
    void liveBlockReadBackFailed(int in, int out);

private:
    enum class Target { None, Master, Output, Mix, Input };
    Target target(int in, int out) const;
    uint16_t levelWord(Target t, int in, int out) const;
    void sendAddressed(uint8_t command, Target t, int in, int out, int value);

    void onPresetPiece(const unsigned char* frame);
    void onOutputPiece(const unsigned char* frame);
    void onInputPiece(const unsigned char* frame);
    void onPresetName(const unsigned char* frame);
    void onMuteThreshold(const unsigned char* frame);
    void onPresetLock(const unsigned char* frame);
    void onHeartbeat(const unsigned char* frame);
    void onChannelName(const unsigned char* frame);
    void onIdentity(const unsigned char* frame);
    void onPieceWritten(const unsigned char* frame);
    void onPresetWritten(int id);
    // Whether the running transfer reads the live tuning (its pieces, names, thresholds, identity).
    bool readingLiveTuning() const;
    // What waits for the device: the piecewise transfer, or one short write.
    struct Waiter
    {
        Transfer kind = Transfer::None;
        // What the answer to its request carries (answerKey): a short write's, or the recall's;
        // not valid before that request went out.
        AnswerKey key;
        QByteArray name; // the name entry a store carried
        int presets = 0; // the presets a store or a delete addresses (bit id - 1 for preset id)
        bool sent = false; // a request of it has gone out
        bool answered = false; // a recall's answer came
    };
    // Whether a request (or the answer to one) belongs to the running piecewise transfer.
    bool ownsFrame(const unsigned char* params, bool write, int command) const;
    // The short write of kind whose request went out carrying key.
    int shortWriteFor(Transfer kind, const AnswerKey& key) const;
    // A write or recall given up after its request went out whose answer carries key: an answer
    // that does not answer the request in flight, and carries that key, is its late one.
    int lateAnswerFor(Transfer kind, const AnswerKey& key) const;
    // Whether a recall's answer carrying key belongs to the recall that runs.
    bool recallAnswerIsOurs(const AnswerKey& key) const;
    // Whether the answer carrying key answers the request the worker has in flight (it releases
    // that request on the same key); the given-up ones older than it can no longer be answered.
    bool answersRequestInFlight(const AnswerKey& key);
    // A step of the piecewise transfer came.
    void stepTaken();
    // The waiter whose request this is: a short write's, or the piecewise transfer's.
    const Waiter* waiterOf(const unsigned char* frame, bool sent) const;
    // The running transfer's last step came.
    void endTransfer();
    // Whom the acknowledgement of a store, a delete or a password write belongs to.
    enum class AnswerOf { Nobody, Waiting, GivenUp };
    // The acknowledgement came: the write it answers ends (copied to *ended, when asked for).
    AnswerOf endShortWrite(Transfer kind, const AnswerKey& key, Waiter* ended = nullptr);
    // A store the unit answered: it runs the stored preset under the stored name now.
    void adoptStoredName(const Waiter& store);
    // Why a transfer is given up: each is told in its own words.
    enum class EndCause { TimedOut, LinkLost, NotQueued };
    void giveUp(const Waiter& w, EndCause cause);
    void clearTransferState();
    // An edit the unit did not answer after its tries: told once, its block queued for reading back.
    void editUnanswered(const unsigned char* frame);
    // Reads the first queued block back, piece by piece, while no piecewise transfer runs.
    void readBackNext();
    // A piece of the block being read back: true when it was one (taken or ignored).
    bool onReadBackPiece(const unsigned char* frame);
    QString giveUpWords(Transfer kind, EndCause cause) const;
    // The preset a cut all-presets write leaves half written, 0 for none; then the words that
    // name it and those the cut leaves unwritten.
    int presetCutHalfWritten() const;
    QString cutPresetsWords(int half) const;
    // Reads a preset file of this model; false, with a message, when it cannot be used.
    bool readSceneFile(const QString& path, QJsonObject* scene);
    void refuseBrokenFile();
    void refuseFileWithoutPresets();
    // True for an accepted file; otherwise logs the first fault and refuses it with its word.
    bool presetFileAccepted(const PresetFileCheck::Result& result, const char* load);
    bool writeJsonFile(const QString& path, const QJsonObject& object);

    // Transfer state, shared by the requests and the replies.
    int m_numOut = 0;
    int m_numIn = 0;
    bool m_initDone = false;
    bool m_suppressPresetReread = false;
    Waiter m_running; // the piecewise transfer, kind None when none runs
    QVector<Waiter> m_shortWrites; // in the order they were asked, as the worker sends them
    // Given up with their request out, until the next request goes out: a late answer of one
    // (which answers no request in flight) is its own, and the unit holds what it did.
    QVector<Waiter> m_givenUp;
    AnswerKey m_inFlight; // the key of the request the worker wrote last, while its answer is due
    bool m_awaitingAnswer = false;
    // The worker tells each request it writes (requestSent): from then on only the answer to the
    // request in flight moves a transfer on. A harness that tells nothing drives the replies itself.
    bool m_requestsTold = false;
    bool m_replyInFlight = false; // the reply being dispatched answers the request in flight
    int m_lastMultiPreset = 0; // the last preset of an all-presets write
    int m_piecesOutOf = 0; // the preset of an all-presets write whose piece went out last
    QString m_targetFile;
    PresetImage m_records[kPresetCount];
    int m_powerSave = 0; // last power-save word a heartbeat carried
    bool m_editDropTold = false; // a dropped edit was told, and no request has gone out since
    // The piece of a preset write that waits for its acknowledgement; id -1 when none does.
    struct PieceAddress
    {
        int id = -1;
        int in = 0;
        int out = 0;
        int piece = 0;
    };
    PieceAddress m_pendingWrite;
    // Blocks of the live tuning to read back (in, out), the first one being read while m_readingBack.
    QVector<QPair<int, int>> m_readBacks;
    bool m_readingBack = false;
    bool m_editLostTold = false; // an unanswered edit was told, and the unit has answered no write since
};
