#pragma once

// The shared main window of the model interfaces: the slot bodies that bring the device's state
// into the panels and carry every change to the device, with its bridge partner and its groups.
// A model window derives from it, builds its own panels, hands them over with attachPanels() and
// calls startLink(); the counts, pairs and step totals come from the model's profile.

#include "device/DSPCommunicator.h"
#include "device/EqBandCodes.h"
#include "device/PresetImage.h"
#include "models/common/CopyLinks.h"
#include "models/common/FrameBatch.h"
#include "models/common/ModelProfile.h"
#include "models/common/RecordView.h"
#include "models/common/TiedChannels.h"
#include "models/common/TransferProgress.h"
#include "models/common/UpdatePath.h"
#include "models/common/WindowTies.h"
#include "shell/CCFrameless.h"
#include "shell/CCProgressPopups.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

class CCNetworkManager;
class CCSceneAndMiscPanel;
class ModelAllChnPanel;
class CCEqPanel;
class CCSPlineEqPanelBase;
class QDialog;
class QThread;
class UsbThread;
class CCTotalVolPanel;
class DSPCommunicator;
class HighInputPanel;
class QTimer;
class SoloState;
struct PresetImage;

class ModelWindow : public CCFrameless
{
    Q_OBJECT
public:
    ModelWindow(const ModelProfile& profile, QWidget* parent = nullptr);
    ~ModelWindow() override;

    const ModelProfile& profile() const { return m_profile; }
    // "KiteWindow": the class name the debug lines carry.
    QString windowClass() const { return m_profile.className("Window"); }
    // "KiteWindow::slot", the head of a slot's debug line.
    QString where(const char* slot) const { return windowClass() + QStringLiteral("::") + QLatin1String(slot); }
    int outputs() const { return m_profile.outputs; }
    int inputs() const { return m_profile.inputs; }

    DSPCommunicator* communicator() const { return m_dsp; }
    CCNetworkManager* networkManager() const { return m_network; }
    CCTotalVolPanel* masterPanel() const { return m_masterPanel; }
    ModelAllChnPanel* allChannelPanel() const { return m_allChnPanel; }
    UsbThread* worker() const { return m_worker; }
    QThread* workerThread() const { return m_workerThread; }
    CCSPlineEqPanelBase* curveEditor() const { return m_curveEditor; }
    CCSceneAndMiscPanel* miscPanel() const { return m_miscPanel; }
    QWidget* eqToolBar() const { return m_eqToolBar; }
    const QVector<QWidget*>& eqPanels() const { return m_eqPanels; }
    const QVector<QWidget*>& filterPanels() const { return m_filterPanels; }
    // The worker's poll clock (it runs on the worker's thread from the window's construction on);
    // stopping it waits until no further step can run.
    void stopPolling();
    void startPolling();
    bool isPolling() const;
    int pollIntervalMs() const;
    // The worker's step from now on, 0 or less for the profile's (the step until set): the tests
    // run the virtual unit at a step of their own, so that a sequence of edits costs milliseconds.
    // Restarts a running poll.
    void setPollInterval(int ms);
    QTimer* soloTimer() const;
    // The outputs in solo: the one holder every view of the solo is handed its changes by.
    SoloState* solo() const { return m_ties->solo(); }
    // The ties: the one place the views and edits ask which outputs follow a change.
    WindowTies* windowTies() const { return m_ties; }

    int currentChannel() const { return m_currentCh; }
    int bridgeFlags() const { return m_ties->bridgeFlags(); }
    bool isUsbLinked() const { return m_usbLinked; }
    int loadingProgress() const { return m_transfers->progress(); }
    bool tuningShown() const { return m_tuningShown; }
    bool autoUpdate() const { return m_updates->state().offersShowPanel(); }
    bool softwareOffered() const { return m_updates->state().programOffered(); }
    bool softwareAfterFirmware() const { return m_updates->state().programFollowsFlash(); }
    const UpdateState& updateState() const { return m_updates->state(); }
    QString firmwareImagePath() const { return m_updates->firmwarePath(); }
    // The update path: its step, the image and the download's popup.
    UpdatePath* updatePath() const { return m_updates; }
    CCUsbLoading* loadingPopup() const { return m_transfers->popup(); }
    // The transfers' progress and the recall's popup.
    TransferProgress* transferProgress() const { return m_transfers; }
    bool reloading() const { return m_reloading > 0; }
    // Whether a preset transfer runs (the protocol object holds it).
    bool transferRunning() const;
    // The high-level input panel while it is open (onShowInputDetail), else null.
    QWidget* inputPanel() const { return m_inputPanel; }
    // Bit c: the band table of output c reported all its gains zero (all set at the start).
    int flatEqMask() const { return m_recordView->flatEqMask(); }
    int allOutputsMask() const { return RecordView::outputsMask(m_profile.outputs); }
    // What the panels show of the record: its refresh and the flat-EQ mask.
    RecordView* recordView() const { return m_recordView; }

    // The ties as they stand now.
    TiedChannels ties() const { return m_ties->tied(); }
    // The copy connections of the EQ tables and of the crossover editors (tests read them).
    const CopyLinks& eqCopyLinks() const { return m_ties->eqLinks(); }
    const CopyLinks& filterCopyLinks() const { return m_ties->filterLinks(); }
    // Sets exactly the copy connections the current output's bridge partner and link group need.
    void reconcileCopyLinks();

    // Record copies of one output into another.
    void bufChnVolCpy(int dst, int src);
    void bufChnDelayCpy(int dst, int src);
    void bufChnFilterCpy(int dst, int src);

    // Store-and-send of one band or crossover section; each sends only a change.
    void usbEqParams(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void usbEqParams(int ch, int index, double q);
    void usbEqParams(int ch, int index, double freq, double gain);
    void usbFilterHipass(int ch, int freq);
    void usbFilterHipass(int ch, int type, int freq, int oct);
    void usbFilterLopass(int ch, int freq);
    void usbFilterLopass(int ch, int type, int freq, int oct);
    void eqResetChnParamsBuf(int ch);
    void eqResetChnParamsBufAndForUsb(int ch);

    // The update query of a type, sent at once (fetchNewUpgrade delays it).
    void sendUpgradeQuery(const QString& type);
    // The single-preset file as saving writes it.
    QByteArray singlePresetJson() const;

    // Mouse events on the watched panels stop there and never drag the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Every output's band table, crossover editor, curve and strip that shows other than its
    // record (and every panel of the outputs of forced, bit per output) shows the record once the
    // current event has ended: an edit that reached an output by a link, a bridge, a group or a
    // calculation is shown as the unit got it.
    void showRecordsSoon(uint32_t forced = 0) { m_recordView->showSoon(forced); }
    // The same at once; the curves show each output's record as it stands, ties or not.
    void showRecords() { m_recordView->show(); }
    // After a reload, which showed every record: the curves as the records stand.
    void recordsShown() { m_recordView->showCurves(); }
    // Every output tied to from takes from's EQ and crossover where it holds others.
    void spreadTuning(int from);
    // The outputs spreadTuning(from) would change were pair bridgePair bridged too (-1: none) and
    // the link words links (empty: as they stand); the bridge and link questions name them.
    QVector<int> tuningChangesFor(int from, int bridgePair, const QVector<quint16>& links) const
    {
        return m_ties->tuningChangesFor(from, bridgePair, links);
    }
    // While a transfer fills the live record piece by piece.
    bool recordBeingReplaced() const { return m_recordView->recordBeingReplaced(); }

    // The scene reload (CommonUIHandler): while a reload runs, pushed values are shown, not sent.
    void beginReload() { ++m_reloading; }
    void endReload()
    {
        --m_reloading;
        emit recordReloaded();
    }
    void emitSceneNames(bool toFrame);
    void setMasterShown(bool mute, int dB);
    // The device's mix level and noise-gate thresholds into the title bar (for the settings dialog).
    void showMixAndThresholds(const PresetImage& rec);
    // The ties a reload read from the record, shown and handed to the copy paths: the bridges
    // before anything else is pushed, the links and groups after.
    void takeBridgesFromRecord(uint16_t bridges);
    void showLinksFromRecord(const QVector<quint16>& links);
    void showGroupsFromRecord(uint16_t subWoofer, const QVector<quint16>& delayGroups);

    // The most samples of delay an output of this model holds, and a delay brought into 0 to it.
    int maxDelay() const;
    int clampedDelay(int samples) const;

    // The 0x88 the protocol runs in; senders test it before writing or sending.
    static bool protocolReady();

    // A read of the unit was given up: what the window shows may not be what the unit holds, and
    // no edit is sent until a read again has shown the unit's record (ModelWindowReread.cpp).
    bool showsOtherThanTheUnit() const { return m_notTheUnits; }
    // Reads the whole live record again, as at opening; false when it could not begin.
    bool readUnitAgain();

signals:
    // The live record was shown whole again (a recall, a file, a reset): open popups show it too.
    void recordReloaded();
    // Device state into the panels.
    void eqFromUsb(int chn, int index, int kind, int freq, double gain, double qval, bool bypass);
    void eqChAllFromUsb(int chn, void* p);
    void filterParamsFromEnv(int chn, int index, int type, int freq, int oct);
    void bridgeSignalFromEnv(int bridges);
    // chn, then one link word per output; unused trailing words are 0.
    void chnLinkFromEnv(int chn, QVector<quint16> words);
    void chnVolFromEnv(QVector<double> dB);
    void chnDelayFromEnv(QVector<int> samples);
    void chnSrcSwFromEnv(QVector<uint> switches);
    void chnPhaseFromEnv(int flags);
    void chnMuteFromEnv(int flags);
    // The block is GroupsMirror, valid during the emission; receivers on other threads get
    // groupsToWorker instead.
    void groupsChangeFromEnv(unsigned char* groups);
    void groupsChangeFromUsb(unsigned char* groups);
    void setSceneNamefromEnv(int sn, QString name);
    // Model-specific panels take these as the calls they stand for.
    void chnNameFromEnv(int ch, QByteArray utf8); // all-channel panel setChnName
    void currentChannelShown(int ch); // all-channel panel setCurChn (0-based)
    void splineActivedChnFromEnv(int mask); // curve editor setSplineActivedChn
    void muteShown(int ch, bool mute); // all-channel panel onMuteSync
    void phaseShown(int ch, bool phase); // all-channel panel onPhaseSync
    void delayShown(int ch, int samples); // all-channel panel onChnDelaySync
    void soloShown(int ch, bool on); // all-channel panel onSoloSync
    void soloFlash(int ch, bool phase, bool reset); // all-channel panel onSoloFlash
    void delayUnitShown(int u); // all-channel panel onUnitChange
    void musicSrcShown(int index); // all-channel panel MusicSrcChange and misc panel onMusicSrcChange

    // One change mirrored to other panels.
    void eqChange(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void eqReset(int chn);
    void eqAllGainIsZero(bool flg);
    void bridgeSync(int chn);
    void linkSync(int chn);
    void chnDbSync(int ch, double v);
    void chnPhaseSync(int ch, bool phase);
    void chnDelaySync(int ch, int d);
    void chnSrcSwSync(int ch, int sw);
    void chnMuteSync(int ch, bool isMute);
    void unitChange(int u);
    void MusicSrcChange(int code); // the device's code of the chosen entry (profile musicSourceCodes)

    // To the USB worker; everything is a value or a buffer whose ownership passes.
    void chNameEdit(QByteArray name, int chn);
    // Each request frame as it is handed to the worker (frameToWorker), as a value.
    void requestFrame(QByteArray frame);
    void groupsToWorker(QVector<int> groups);
    // A reply the worker read, as a value (emitted on the worker's thread).
    void frameFromWorker(QByteArray frame);
    void enterBootLoader(QString fileName);

public slots:
    // Device state into the window.
    void onUsbRead(unsigned char* frame);
    void onUsbFrame(QByteArray frame);
    // Takes a request buffer of the protocol object, frees it and passes a copy on.
    void onRequestFrame(unsigned char* data);
    void onUsbError();
    void onUsbInitFinish();
    void onInitUsbReady();
    void onLoadingProgressUpdated(bool isLast);
    void onFetchPrefsUpdated(bool isLast);
    void onUploadPrefsUpdated(bool isLast);
    void onUploadSinglePcToDsp(bool isLast);
    void onHeartbeat(int presetId, int musicSrc, int mute, int powerSave, int volValue, int subvolValue);
    void onSceneNameUpdate();
    void onChannelChange(int chn);
    virtual void onShowInputDetail();

    // Channel changes.
    void onChNameEdit(char* name, int chn);
    void onMusicSrcChange(int index);
    void onChdBchangeForUsb(int ch, double dB);
    void ondBChangeForUsbTVol(int dB);
    void onTotalMuteForUsbTVol(bool isMute);
    void onHLThresDbForUsb(int db);
    void onMixDbForUsb(int db);
    void ondelayChangeForUsb(int ch, int delay, int delt);
    void ondelaySyncByUI(int ch, int delay, int delt);
    void onSrcChangeForUsb(int ch, int flags);
    void onPhaseChangeForUsb(int ch, int flags);
    void onMuteChangeForUsb(int ch, int flags);
    void onPhaseSyncByUI(int ch, int flags);
    void onMuteSyncByUI(int ch, int flags);
    // Refused, like any other edit, while sending is not allowed.
    void onSoloChange(int ch, int flags);
    void onSoloFlashTimeout();
    void onSoloSyncByUI(int ch, int flags);
    // A solo ended by what replaced the unit's mutes (a recall, a loaded file): shown, not sent.
    void endSoloShown();
    void onSplineActivedChnForUsb(int splineFlags);
    void onInputVolForUsb(int ch, int src, int dB);
    // The unit, then one delay per output (extra values are ignored).
    void onDelayCalResults(int u, QVector<int> delays);
    void onAllGainChanged(bool flag);

    // Ties.
    void onBridgeSlot(int sn, bool flg);
    void onGroupsChange(int* groups);
    void onLinkGroupChangeByUI(int chn, const QVector<quint16>& words);

    // EQ and crossover.
    void onEqChange(int index, int kind, double freq, double q, double gain, bool bypass);
    void onEqChangeOf(int ch, int index, int kind, double freq, double q, double gain, bool bypass);
    void onEqReset(int flgs);
    void onEqChangeByImport(int chn, void* p);
    void onEqImport(QString filename);
    void onEqAllParamForUsbAndBuf(int chn, void* p);
    // A band table's report that all its gains are (or are no longer) zero.
    void onEqAllGainIsZero(bool flg);
    void onEqDragFreqAndGain(int index, double freq, double gain);
    void onEqDragQVal(int index, double qval);
    void onFilterDragFreq(int index, int freq);
    void onHighpassChange(int chn, int type, int freq, int oct);
    void onLowpassChange(int chn, int type, int freq, int oct);

    // Presets.
    void onChangePresetPwd(uchar id, uchar enable, QString pwd) override;
    void onCheckPwdValid(QString pwd) override;
    void onSaveMultiSceneToPc(QString filename) override;
    void onLoadMultiSceneInPc(QString filename) override;
    void onSaveSingleSceneToPc(QString filename) override;
    bool onLoadSingleSceneOnDsp(int scene, bool readOnly) override;
    void onLoadSingleSceneInPc(QString filename) override;
    void onSetSingleSceneName(char* name, int scene) override;
    void onTrigleWindowMask(int mode, bool enable);
    void onSceneAskUnlock(int id);
    void onPopSceneLoadUnlock();
    void onSyncUnlockScene(int index);
    void onReplyPwdValid(bool valid);
    // A recovery-code check that got no answer: the installer is told so.
    void onCodeCheckFailed();

    // Updates and firmware.
    void fetchNewUpgrade(QString type = QStringLiteral("fw")) override;
    void onWindowClose();
    void onUpdateFire(QString fileName);
    void onUpdateFire_14Cmd();
    void onReplyUpgrade(QString type, QString filename, QStringList upgradeInfo);
    void onPopupUpgradeBox();
    void onStartNetUpdate(int mode);
    void onDownloadFileProgress(int percent, QString speed);
    void onDownloadFinished(QString filename);
    void onDownloadFailed(QString filename);
    void onSignatureChecked(QString filePath, bool valid);
    void onAutoNetUpgrade(bool on);

protected:
    // The model's own panels: its all-channel panel and its curve editor (a model's editor or the
    // base editor of the family). The band tables, the crossover editors, the side, master and EQ
    // tool panels are the same in every model and built here. Called once by the model window's
    // constructor; either may be null.
    void attachModelPanels(ModelAllChnPanel* allChannels, CCSPlineEqPanelBase* curveEditor);
    // Sets the source names, the event filters, the size and the connections, then starts the
    // poll timer and asks for the device.
    void startLink();

    // Kite's layout; a model with another arrangement overrides it.
    virtual void layoutPanels();
    // The translated names of the title bar's source box.
    virtual QStringList musicSourceNames() const = 0;
    // The firmware query's device word (did, the text before the first "-") and whole version
    // text (ver), as a model must send them; runs before the version is compared. Default: as read.
    virtual void rewriteUpgradeIdentity(QString& did, QString& ver) const;
    // CommonUIHandler<Model, N>::onSceneDataReload and resetSceneData for the model's class.
    virtual void reloadScene() = 0;
    virtual void resetScene() = 0;

    // A reply frame to the protocol object.
    void dispatchFrame(unsigned char* frame);
    // Entry id (0 to 6) of the preset lock table.
    static bool presetLockEnabled(int id);
    static QString presetLockText(int id);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Stops the worker thread (when there is one) and closes the device.
    void stopWorker();
    // Builds the worker on its own thread, connects what it reports, opens the device and starts
    // its poll clock: the wait for the first read then overlaps the window's construction.
    void startWorker();
    // The window's requests to the worker, connected once the window is built, so that nothing
    // the construction sets up reaches the device.
    void connectWorkerRequests();

    // Progress of one transfer kind.
    using Progress = TransferProgress::Kind;
    int stepProgress(Progress kind, bool isLast) { return m_transfers->step(kind, isLast); }
    // What the window shows of a transfer that was given up (timed out or the link lost) is
    // taken back; the protocol object has told the installer.
    void onTransferAbandoned(DSPCommunicator::Transfer kind);
    // A recall of the preset the mask covers; the mask goes only once the recall went ahead.
    bool recallUnmasked(int id);
    // A delete of the running preset takes its lock off the live tuning too: the device no
    // longer locks it, so no file saved from it may hold the lock. The title bar shows no name of
    // a deleted preset from then on.
    void forgetDeletedPresets(int mask);
    // While the mask covers a preset the window has not read, its value fields show nothing:
    // what they held are stand-ins, not the preset's. Shown again as they were when it goes.
    void blankTuningFields();
    void restoreTuningFields();
    struct BlankedField
    {
        QPointer<QWidget> field;
        QString text; // a line edit's
        int index = -1; // a combo box's
    };

    const ModelProfile& m_profile;
    int m_pollIntervalMs; // the worker's step
    ModelAllChnPanel* m_allChnPanel = nullptr;
    QVector<QWidget*> m_eqPanels;
    QVector<QWidget*> m_filterPanels;
    QVector<QPointer<QWidget>> m_waitingPanels;
    CCSceneAndMiscPanel* m_miscPanel = nullptr;
    CCTotalVolPanel* m_masterPanel = nullptr;
    QWidget* m_eqToolBar = nullptr;
    CCSPlineEqPanelBase* m_curveEditor = nullptr;
    QPointer<QWidget> m_windowMask;
    QPointer<QWidget> m_unlockBox;
    QPointer<QWidget> m_inputPanel; // the open high-level input panel
    int m_currentCh = 0;
    WindowTies* m_ties = nullptr;
    SoloState* m_solo = nullptr; // the ties' solo
    QThread* m_workerThread = nullptr;
    UsbThread* m_worker = nullptr;
    DSPCommunicator* m_dsp = nullptr;
    CCNetworkManager* m_network = nullptr;
    bool m_usbLinked = false;
    bool m_linkEnded = false; // the worker's first error ended the link; a later one changes nothing
    TransferProgress* m_transfers = nullptr;
    UpdatePath* m_updates = nullptr; // from the offers to the restart
    bool m_tuningShown = true;
    std::vector<BlankedField> m_blankedFields;

private:
    bool workerRunning() const;
    void connectMiscPanel();
    void connectAllChannelPanel();
    void connectEqPanels();
    void connectCurveEditor();
    void connectProtocol();
    // The open input panel: shown the input records, and its changes stored and sent.
    void connectInputPanel(HighInputPanel* panel);
    // False while a reload pushes values (they are shown, not sent), while the window shows other
    // than the unit, or outside the protocol mode.
    bool sendingAllowed(const char* slot);
    bool outputInRange(int ch, const char* slot) const;
    // A device value the settings dialog shows, kept within what the dialog can set; a value
    // outside is logged (once until it changes) and shown at the nearest end.
    int settingShown(int value, int lowest, int highest, const char* what);
    void sendRoutingBits(int ch, uint32_t before, uint32_t after);
    // src's mix level of one input (every input for -1) copied to dst, each changed cell sent.
    void copyMixLevels(int dst, int src, int input = -1);
    void resetCopyLinks();
    // Hands the curve editor's chart the ties (none: all = false), so that its curves follow them.
    void tieChartCurves(bool all);
    void clearTiesShown();
    void applyTable(int chn, const EqBandParam* table, bool sendAll);
    void unlockBoxReadOnly(QDialog* box);
    void storeFilter(int ch, bool highPass, int type, int freq, int oct, bool freqOnly);
    // The band to write, or null (with the error line) outside the model's outputs and bands.
    EqBandRecord* storedBand(int ch, int index);
    CCEqPanel* eqTableOf(int ch) const;
    // A level or mute change copied to the bridge partner and the sub-woofer group, and sent.
    void levelWordToTies(int ch, bool mute, const std::function<void(int)>& show);
    // The profile's window size, for the panels to be laid out in whatever the screen's size.
    void takeProfileSize();
    // A panel built without a parent, made a child of this window (or of its scrolled body).
    QWidget* adopt(QWidget* panel);
    // The table and crossover editor of a channel other than the one shown wait, unpolished and
    // without a parent (a window polishes every widget under it, windows too), until they are
    // first shown: polishing every channel's panels held up the start. placed() makes a waiting
    // panel a child of this window; the window deletes those still waiting.
    QWidget* setAside(QWidget* panel);
    QWidget* placed(QWidget* panel);
    // The solo (ModelWindowSolo.cpp).
    void connectSolo();
    void showSolo(uint32_t mask, uint32_t was);
    // Whether a strip shows output ch muted: its own mute, unless the solo plays it.
    bool mutedShown(int ch) const;
    // The unit's mute of every output, as the solo (or its end) makes it; gives the frames sent.
    int sendSoloMutes();
    // Ends a running solo before the unit keeps its state (why names what): the installer's mutes
    // are sent back. False when no solo ran.
    bool endSoloOnUnit(const char* why);
    // Waits a short time for the answers to the solo's mutes; false when some did not come.
    bool awaitSoloAnswers();
    // A request gone out to the unit; an answer to a solo's mute (answered), or a request of one
    // given up or never sent.
    void soloFrameWritten(const unsigned char* frame);
    void takeSoloAnswer(const unsigned char* frame, bool answered);
    // The installer's mutes during a solo, kept in the settings under the unit's key, so that a
    // solo the link or the program's end left on the unit is undone at its next opening.
    QString soloKey() const;
    void keepInstallerMutes();
    void forgetInstallerMutes();
    void putBackInstallerMutes();
    // Copies the mute bit (mute) or the level bits of src's level word into dst's.
    void copyLevelPart(int dst, int src, bool mute);
    // What the update path asks of the window (ModelWindowUpdates.cpp).
    class UpdateHost;
    std::unique_ptr<UpdatePath::Host> updateHost();
    // The installer's Cancel of the download popup: nothing downloaded is used.
    void cancelDownload();

    // A read of the unit given up (why, for the log): the installer is told once and offered a
    // read again. An edit refused meanwhile shows the record again and offers it too.
    void unitNotShown(const char* why);
    // False, with the offer, while the window shows other than the unit: slot's edit is refused.
    bool showsTheUnit(const char* slot);
    void offerReadAgain();
    // The live record read whole: the window shows the unit again.
    void unitShown();

    RecordView* m_recordView = nullptr;
    FrameBatch m_toWorker; // the frames asked of the worker
    // Told as requestFrame and handed to the worker.
    void frameToWorker(const QByteArray& frame);
    int m_reloading = 0; // depth of a scene reload: pushed values are shown, never sent back
    bool m_recallAbandoned = false;
    // The recall last begun opens its preset read-only.
    bool m_recallReadOnly = false;
    QHash<QByteArray, int> m_oddSettings; // out-of-range device values already logged, by name
    bool m_linkStarted = false;
    uint32_t m_soloAnswersDue = 0; // bit n: the solo's mute of output n sent, not yet answered
    uint32_t m_soloFramesOut = 0; // bit n: that mute has gone out to the unit
    uint32_t m_soloFlagsSent = 0; // bit n: that mute mutes
    bool m_soloAnswerLost = false; // one of them was given up
    QString m_keptMutes; // what the settings hold for this unit during a solo
    bool m_openingRead = false; // the opening read runs: its end puts back a solo's leftovers
    bool m_notTheUnits = false; // a read of the unit was given up and not read again since
    bool m_notTheUnitsTold = false; // the installer was told of it
    bool m_offerDue = false; // the offer to read again waits for the current event's end
    bool m_editRefused = false; // ... and an edit was refused: the panels show the record again
};
