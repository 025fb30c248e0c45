/*
 * Builds a model's window from its ModelProfile and joins the panels, the live record
 * LivePresetImage, the protocol object and a USB worker on its own thread. A panel's edit reaches
 * the record and the protocol object, whose frame onRequestFrame passes to the worker; reports
 * return through frameFromWorker. The constructor creates these objects and starts the worker.
 * attachModelPanels has to run before startLink, which makes the connections once and skips panels
 * it does not find. WindowTies holds the links, bridges and groups between outputs, and painting
 * the window also places its panels.
 */
#include "models/common/ModelWindow.h"

#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTimePanel.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "device/RequestFrames.h"
#include "device/UsbThread.h"
#include "device/UsbWorkerHost.h"
#include "eq/CCEqPanel.h"
#include "eq/CCEquilibrium.h"
#include "eq/CCFilter.h"
#include "eq/CCSPlineEqPanel.h"
#include "eq/HighInputPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/SoloState.h"
#include "models/common/WindowTables.h"
#include "presets/CCNetworkManager.h"
#include "presets/HalfWrittenPresets.h"
#include "presets/UpdateService.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {
// Behind the panels, between the title bar and the bottom bar.
const QColor kBodyColor(0x22, 0x22, 0x22);
} // namespace

// Changing a widget's parent hides it in Qt, so whoever adopts a panel has to show it afterwards,
// as attachModelPanels does for the current channel.
QWidget* ModelWindow::adopt(QWidget* panel)
{
    panel->setParent(panelParent());
    return panel;
}

// Keeps a finished panel without a parent until placed() gives it one. Since no parent owns it
// meanwhile, m_waitingPanels remembers it for the destructor.
QWidget* ModelWindow::setAside(QWidget* panel)
{
    // Every widget asks to be polished once the event loop runs; these are polished when shown.
    QCoreApplication::removePostedEvents(panel, QEvent::PolishRequest);
    // findChildren goes down through all levels, so the requests of nested controls are removed
    // too, not just those of the direct children.
    for (QWidget* w : panel->findChildren<QWidget*>())
        QCoreApplication::removePostedEvents(w, QEvent::PolishRequest);
    m_waitingPanels << panel;
    return panel;
}

// Brings a waiting panel into the window the first time it is needed and lays it out at once, so
// that it does not appear at its construction size. Later calls change nothing, and null comes
// back as null.
QWidget* ModelWindow::placed(QWidget* panel)
{
    if (panel && panel->parentWidget() != panelParent()) {
        adopt(panel);
        layoutPanels();
    }
    return panel;
}

// m_solo is taken from m_ties. C++ initialises members in the order the class declares them, so
// m_ties must stay declared ahead of m_solo.
ModelWindow::ModelWindow(const ModelProfile& profile, QWidget* parent)
    : CCFrameless(parent)
    , m_profile(profile)
    , m_pollIntervalMs(profile.pollIntervalMs)
    , m_ties(new WindowTies(profile, this))
    , m_solo(m_ties->solo())
{
    qDebug().noquote() << "model" << windowClass() << "Init Start";
    RecordView::Hooks hooks;
    // The record view is created before m_dsp, so the hook tests the pointer and answers None
    // until the protocol object exists.
    hooks.transfer = [this] { return m_dsp ? m_dsp->transfer() : DSPCommunicator::Transfer::None; };
    // Tuning counts as hidden in two cases: it has not been shown at all, or some fields are still
    // blanked.
    hooks.tuningHidden = [this] { return !m_tuningShown || !m_blankedFields.empty(); };
    hooks.beginShown = [this] { beginReload(); };
    hooks.endShown = [this] { endReload(); };
    m_recordView = new RecordView(m_profile, LivePresetImage, m_solo, std::move(hooks), this);
    // The panels take the refresh from the window, as they take every other change.
    connect(m_recordView, &RecordView::eqFromUsb, this, &ModelWindow::eqFromUsb);
    // These are signal-to-signal connections: the view's refresh leaves again under the window's
    // own signal. Panels therefore connect to the window alone and need not know the view.
    connect(m_recordView, &RecordView::eqChAllFromUsb, this, &ModelWindow::eqChAllFromUsb);
    connect(m_recordView, &RecordView::filterParamsFromEnv, this, &ModelWindow::filterParamsFromEnv);
    connect(m_recordView, &RecordView::chnDbSync, this, &ModelWindow::chnDbSync);
    connect(m_recordView, &RecordView::chnMuteSync, this, &ModelWindow::chnMuteSync);
    connect(m_recordView, &RecordView::chnPhaseSync, this, &ModelWindow::chnPhaseSync);
    connect(m_recordView, &RecordView::chnDelaySync, this, &ModelWindow::chnDelaySync);
    connect(m_recordView, &RecordView::chnSrcSwSync, this, &ModelWindow::chnSrcSwSync);
    connect(m_recordView, &RecordView::eqAllGainIsZero, this, &ModelWindow::eqAllGainIsZero);
    // The worker starts while m_dsp is still missing. That works because its reports are queued to
    // this thread, which handles them only after the constructor has returned; a direct connection
    // to a handler that uses m_dsp would break this.
    startWorker();
    // Each table and crossover editor is built on its own and then placed in the window: a combo
    // box's popup, made as it is built, takes its list from the window it is in, and that walk over
    // every widget of the window made the construction grow with the square of the channel count.
    for (int i = 0; i < m_profile.outputs; ++i) {
        QWidget* table = new CCEqPanel(i, nullptr, m_profile.bands);
        // Only the current channel's table joins the window now. The others stay outside it until
        // placed() is called for them, but the list holds them all, so index i is output i from
        // the start.
        m_eqPanels << (i == m_currentCh ? adopt(table) : setAside(table));
    }
    for (int i = 0; i < m_profile.outputs; ++i) {
        QWidget* filter = new CCFilter(i, nullptr);
        m_filterPanels << (i == m_currentCh ? adopt(filter) : setAside(filter));
    }
    // A first set of views without the all-channel panel and the curve editor, which are handed
    // over later; attachModelPanels calls setViews again with all four.
    m_recordView->setViews({m_eqPanels, m_filterPanels, nullptr, nullptr});
    m_miscPanel = new CCSceneAndMiscPanel(this);
    // The panel is told how many delay words couple outputs. A profile with 12 outputs and no
    // delayGroupWords passes 12; one naming more than 16 words passes 16.
    m_miscPanel->setDelayGroupSetup({m_profile.coupledDelayWords(), m_profile.delayGroupColors, maxDelay()});
    m_masterPanel = new CCTotalVolPanel(this);
    m_eqToolBar = new CCEquilibrium(this);

    QSettings settings(UpdateService::settingsOrganization(), UpdateService::settingsApplication());
    m_updates = new UpdatePath(updateHost(), this);
    connect(m_updates, &UpdatePath::cancelAsked, this, &ModelWindow::cancelDownload);
    // A missing setting reads as 0, so offers do not open the panel until the user has switched
    // that on.
    m_updates->state().setOffersShowPanel(settings.value(QStringLiteral("AutoUpdate"), 0).toInt() != 0);

    // Has to exist before the two objects below, which receive the pointer in their constructors.
    m_dsp = new DSPCommunicator(m_profile.outputs, m_profile.inputs, this);
    m_transfers = new TransferProgress(m_profile, m_dsp, this);
    // Names at the opening what a cut all-presets write left half written in this unit.
    new HalfWrittenPresets(m_dsp, windowClass(), this);
    m_network = new CCNetworkManager(this);

    // Whatever the strips are told to show of the links is what the next click starts from.
    connect(this, &ModelWindow::chnLinkFromEnv, m_ties,
        [this](int, const QVector<quint16>& words) { m_ties->showLinks(words); });
}

// Order matters here: the record view is moved behind the other children, the worker's thread is
// ended while the window's members still exist, and the panels without a parent are deleted by
// hand. The remaining children go with the base class.
ModelWindow::~ModelWindow()
{
    // The last child to go: a panel that ends an edit as it is destroyed still reaches the view.
    m_recordView->setParent(nullptr);
    // Giving the parent back appends the view to the child list, and QObject deletes its children
    // in the order of that list.
    m_recordView->setParent(this);
    m_ties->clearCopyLinks();
    // The worker's readData handler runs on the worker's thread and uses this window, so that
    // thread must have finished before the window's members are destroyed.
    stopWorker();
    // A panel that has been placed belongs to its parent and is skipped; deleting it here as well
    // as through the parent is what the test prevents. The QPointer is null for a panel already
    // gone.
    for (const QPointer<QWidget>& panel : qAsConst(m_waitingPanels))
        if (panel && !panel->parentWidget())
            delete panel.data();
}

QTimer* ModelWindow::soloTimer() const
{
    return solo()->blinkTimer();
}

bool ModelWindow::protocolReady()
{
    // The protocol never leaves its one mode in this program; the test stays so that a sender
    // of another mode has one place to change.
    constexpr uint8_t kProtocolMode = 0x88;
    return kProtocolMode == 0x88;
}

// Takes over the two panels the model builds itself and completes what the constructor left open:
// the record view's set of views, the callbacks of the strips and the objects among which edits
// are copied. Either panel may be null. Call it before startLink, which connects only what is
// attached by then.
void ModelWindow::attachModelPanels(ModelAllChnPanel* allChannels, CCSPlineEqPanelBase* curveEditor)
{
    m_allChnPanel = allChannels;
    m_curveEditor = curveEditor;
    m_recordView->setViews({m_eqPanels, m_filterPanels, allChannels, curveEditor});
    if (allChannels) {
        // The panel asks this callback which changes an edit brings to other outputs, so the rules
        // for ties stay in one place instead of being repeated in the strips.
        allChannels->setTuningChanges([this](int from, int bridgePair, const QVector<quint16>& links) {
            return tuningChangesFor(from, bridgePair, links);
        });
        // A link click's words come from the ties; the strip only asks and shows.
        for (int c = 0; c < m_profile.outputs; ++c) {
            if (ModelChnStrip* strip = allChannels->strip(c)) {
                strip->setLinkPlanner([this](int ch, bool on, bool chIsCurrent, int current) {
                    return m_ties->linkClick(ch, on, chIsCurrent, current);
                });
            }
        }
    }
    // Both lists are in output order: position i is the table or crossover editor of output i.
    m_ties->setCopyObjects(QVector<QObject*>(m_eqPanels.begin(), m_eqPanels.end()),
        QVector<QObject*>(m_filterPanels.begin(), m_filterPanels.end()));
    // Makes the current channel's table visible and the rest hidden. This also shows the adopted
    // one again after setParent has hidden it.
    for (int i = 0; i < m_eqPanels.size(); ++i) {
        if (m_eqPanels[i])
            m_eqPanels[i]->setVisible(i == m_currentCh);
    }
    for (int i = 0; i < m_filterPanels.size(); ++i) {
        if (m_filterPanels[i])
            m_filterPanels[i]->setVisible(i == m_currentCh);
    }
}

void ModelWindow::startLink()
{
    // A second pass would connect everything twice, and each edit would then run its slot and send
    // its request twice. The flag makes repeated calls harmless to the connections.
    if (m_linkStarted)
        return;
    m_linkStarted = true;

    // The list is set before currentIndexChanged is connected further down, so an index change
    // caused by filling the box does not reach onMusicSrcChange as if the user had chosen a
    // source.
    setMusicSrcList(musicSourceNames());
    for (QWidget* w : qAsConst(m_eqPanels))
        if (w)
            w->installEventFilter(this);
    if (m_curveEditor)
        m_curveEditor->installEventFilter(this);
    for (QWidget* w : qAsConst(m_filterPanels))
        if (w)
            w->installEventFilter(this);
    if (m_miscPanel) {
        m_miscPanel->installEventFilter(this);
        m_miscPanel->setStyleSheet(QStringLiteral("margin:0px"));
    }
    takeProfileSize();

    // Qt runs the slots of a signal in the order they were connected, so the order of these four
    // calls is part of the behaviour. The strips must be connected before onGroupsChange, and the
    // curve editor before onHighpassChange and onLowpassChange. Swapping calls would let the
    // window act on a change that those panels have not yet taken.
    connectAllChannelPanel();
    connectCurveEditor();
    connectEqPanels();
    connectMiscPanel();
    connect(m_masterPanel, &CCTotalVolPanel::dBChangeForUsbTVol, this, &ModelWindow::ondBChangeForUsbTVol);
    connect(m_masterPanel, &CCTotalVolPanel::TotalMuteForUsbTVol, this, &ModelWindow::onTotalMuteForUsbTVol);
    // An entry chosen changes the box's index once (a heartbeat's change too): one slot call, one frame.
    if (QComboBox* box = titleBar()->srcCombo())
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ModelWindow::onMusicSrcChange);

    connectProtocol();

    // The update service, queued so that the handlers run after the reply handling returned.
    connect(m_network, &CCNetworkManager::replyUpgrade, this, &ModelWindow::onReplyUpgrade, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::replyPwdValid, this, &ModelWindow::onReplyPwdValid, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::codeCheckFailed, this, &ModelWindow::onCodeCheckFailed, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::downloadProgress, this, &ModelWindow::onDownloadFileProgress,
        Qt::QueuedConnection);
    connect(
        m_network, &CCNetworkManager::downloadFinished, this, &ModelWindow::onDownloadFinished, Qt::QueuedConnection);
    connect(
        m_network, &CCNetworkManager::signatureChecked, this, &ModelWindow::onSignatureChecked, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::downloadFailed, this, &ModelWindow::onDownloadFailed, Qt::QueuedConnection);

    connectSolo();

    // The frame's own requests.
    connect(this, &CCFrameless::windowClose, this, &ModelWindow::onWindowClose);
    connect(this, &CCFrameless::mixDb, this, &ModelWindow::onMixDbForUsb);
    connect(this, &CCFrameless::HLThresDb, this, &ModelWindow::onHLThresDbForUsb);
    connect(this, &CCFrameless::updateFire, this, &ModelWindow::onUpdateFire);
    connect(this, &CCFrameless::updateRequest, this, &ModelWindow::onPopupUpgradeBox);
    connect(this, &CCFrameless::autoUpgradeSwitch, this, &ModelWindow::onAutoNetUpgrade);

    connectWorkerRequests();
    // Comes after connectAllChannelPanel because the strips learn the current channel through this
    // signal; emitted earlier, it would find no receiver.
    emit currentChannelShown(0);
    qDebug().noquote() << "model" << windowClass() << "Init End";
}

// Takes ownership of the buffer, which must come from new[] and hold at least kFrameSize bytes.
// The bytes are copied before the buffer is freed, so the rest of the path works on a value. Null
// is ignored.
void ModelWindow::onRequestFrame(unsigned char* data)
{
    if (!data)
        return;
    const QByteArray frame(reinterpret_cast<const char*>(data), kFrameSize);
    delete[] data;
    frameToWorker(frame);
    // Every write stores the record first: the panels of the outputs it changed show it. A
    // transfer's pieces are shown whole by the reload at its end.
    if (uint8_t(frame[4]) == FrameWrite && !recordBeingReplaced())
        m_recordView->showSoonFor(outputsWritten(reinterpret_cast<const uint8_t*>(frame.constData())));
}

// Announces the frame and puts it in a batch. The batch reaches the worker through the function
// that connectWorkerRequests gives to setPost, so frames of one edit travel as a single request
// and keep their order.
void ModelWindow::frameToWorker(const QByteArray& frame)
{
    emit requestFrame(frame);
    m_toWorker.add(frame);
}

// Connects the protocol object's reports to the window. The read-back handler receives the output
// counted from 1 and turns it into a bit: output 3 gives 1 << 2, so mask 4. A number outside 1 to
// 32 gives mask 0, which also keeps the shift within the width of the word.
void ModelWindow::connectProtocol()
{
    DSPCommunicator* d = m_dsp;
    connect(d, &DSPCommunicator::initUsbReady, this, &ModelWindow::onInitUsbReady);
    connect(d, &DSPCommunicator::loadingProgressUpdated, this, &ModelWindow::onLoadingProgressUpdated);
    connect(d, &DSPCommunicator::heartbeat, this, &ModelWindow::onHeartbeat);
    connect(d, &DSPCommunicator::eqParams_0x16, this, &ModelWindow::onRequestFrame);
    connect(d, &DSPCommunicator::fetchPrefsUpdated, this, &ModelWindow::onFetchPrefsUpdated);
    connect(d, &DSPCommunicator::uploadPrefsUpdated, this, &ModelWindow::onUploadPrefsUpdated);
    connect(d, &DSPCommunicator::UploadSinglePcToDsp, this, &ModelWindow::onUploadSinglePcToDsp);
    connect(d, &DSPCommunicator::sceneNameUpadted, this, &ModelWindow::onSceneNameUpdate);
    connect(d, &DSPCommunicator::presetAskUnlock, this, &ModelWindow::onSceneAskUnlock);
    connect(d, &DSPCommunicator::transferAbandoned, this, &ModelWindow::onTransferAbandoned);
    // An edit the unit did not answer: the panels show what it holds, read back.
    connect(d, &DSPCommunicator::liveBlockReadBack, this,
        [this](int, int out) { showRecordsSoon(out >= 1 && out <= 32 ? 1u << (out - 1) : 0u); });
    connect(d, &DSPCommunicator::liveBlockReadBackFailed, this, [this] { unitNotShown("read-back"); });
    // Lets the title bar ask, before it starts something of its own, whether a running transfer
    // forbids it.
    titleBar()->setTransferGate([d] { return d->refuseIfTransferRuns(); });
}

// Fills the input panel from the record and keeps both in step while the panel lives. The handlers
// share one pattern: stop if the window does not show the unit's state, copy the changed field
// from the panel to the record, then let the protocol object send it. Copying after sending would
// send the old value.
void ModelWindow::connectInputPanel(HighInputPanel* panel)
{
    DSPCommunicator* d = m_dsp;
    // The smaller of the two counts, so that the panel does not read past the kMaxInputs entries
    // of the record.
    const int n = std::min(inputs(), kMaxInputs);
    const auto show = [panel, n] { panel->showInputs(LivePresetImage.in, n, LivePresetImage.header.inChDisplaySet); };
    show();
    // The panel is modal: the record changes under it only through the unit or a reload.
    connect(this, &ModelWindow::recordReloaded, panel, show);
    // The panel is the context object here, so the connection ends when the panel is destroyed and
    // the captured pointer is not used after that.
    connect(d, &DSPCommunicator::liveBlockReadBack, panel, show);

    // Refused like the window's own edits while it shows other than the unit: the offer's reload
    // shows the panel the record again.
    const auto sent = [this] { return showsTheUnit("inputPanelEdit"); };
    // Each change is stored first: the protocol object builds the request from the record.
    const auto in = [](int ch) -> InputChannelRecord& { return LivePresetImage.in[ch]; };
    // Mind the numbering: the volume, mute and name calls take the input from 1, hence ch + 1,
    // while the calls with "in" for phase, delay and bands take it from 0. The record and the
    // panel are indexed from 0.
    connect(panel, &HighInputPanel::inputLevelChanged, this, [=](int ch) {
        if (!sent())
            return;
        // Volume and mute share the field muteVolume, so it is copied whole here and in the mute
        // handler; only the request differs. The phase and delay handlers do the same with
        // phaseDelay.
        in(ch).muteVolume = panel->input(ch).muteVolume;
        d->dsp_send_volume_para(ch + 1, 0);
    });
    connect(panel, &HighInputPanel::inputMuteChanged, this, [=](int ch) {
        if (!sent())
            return;
        in(ch).muteVolume = panel->input(ch).muteVolume;
        d->dsp_send_mute_para(ch + 1, 0);
    });
    connect(panel, &HighInputPanel::inputPhaseChanged, this, [=](int ch) {
        if (!sent())
            return;
        in(ch).phaseDelay = panel->input(ch).phaseDelay;
        d->dsp_send_in_phase_para(ch);
    });
    connect(panel, &HighInputPanel::inputDelayChanged, this, [=](int ch) {
        if (!sent())
            return;
        in(ch).phaseDelay = panel->input(ch).phaseDelay;
        d->dsp_send_in_delay_para(ch);
    });
    // The protocol object writes the name field as it sends it.
    connect(panel, &HighInputPanel::inputNameChanged, this, [d, sent](int ch, QByteArray name) {
        if (sent())
            d->dsp_send_chn_name_para(name.constData(), ch + 1, 0);
    });
    connect(panel, &HighInputPanel::inputBandChanged, this, [=](int ch, int index) {
        if (!sent())
            return;
        in(ch).eq[index] = panel->input(ch).eq[index];
        d->dsp_send_in_eq_para(ch, index);
    });
    // A negative ch stands for all inputs. With 8 strips, -1 copies the bands of inputs 0 to 7 and
    // sends 0xFF; ch = 2 copies that input alone and sends 3.
    connect(panel, &HighInputPanel::inputBandsReset, this, [=](int ch) {
        if (!sent())
            return;
        const int last = ch < 0 ? int(panel->strips().size()) - 1 : ch;
        for (int c = ch < 0 ? 0 : ch; c <= last; ++c)
            std::memcpy(in(c).eq, panel->input(c).eq, sizeof in(c).eq);
        d->dsp_send_eq_reset_para(ch < 0 ? 0xFF : ch + 1, 0);
    });
    connect(panel, &HighInputPanel::shownInputsChanged, this, [d, sent](int mask) {
        if (!sent())
            return;
        // The record's field holds 16 bits, so bits of the mask above 15 are cut off in it, while
        // the request is given the full value.
        LivePresetImage.header.inChDisplaySet = uint16_t(mask);
        d->dsp_send_in_actived_chn_para(mask);
    });
    connect(panel, &HighInputPanel::inputEqBypassed, this, [d, sent](bool bypassed) {
        if (!sent())
            return;
        PresetHeader& h = LivePresetImage.header;
        // Sets or clears the one bypass bit and keeps the other header flags, which share this
        // byte.
        h.flags = uint8_t(bypassed ? h.flags | HeaderInEqBypassAll : h.flags & ~HeaderInEqBypassAll);
        d->dsp_send_eq_bypass_para(0xFF, 0, bypassed ? 1 : 0);
    });
}

// Creates the worker, connects its reports and has it open the device. Neither the thread nor the
// worker has a parent: a QObject with a parent cannot be moved to another thread, so stopWorker
// deletes both.
void ModelWindow::startWorker()
{
    m_workerThread = new QThread;
    m_worker = new UsbThread;
    // Done before the thread starts and before anything is posted, so queued calls to the worker
    // run on its own thread from the first one on.
    m_worker->moveToThread(m_workerThread);
    m_workerThread->start(QThread::InheritPriority);
    UsbThread* u = m_worker;

    // What the worker reports is handled once the window's event loop runs, after its construction.
    connect(u, &UsbThread::usbError, this, &ModelWindow::onUsbError);
    // The report is copied on the worker's thread, so that no buffer is lost in a queue that a
    // closing window drops.
    connect(
        u, &UsbThread::readData, u,
        [this](uint8_t* t) {
            const QByteArray frame(reinterpret_cast<const char*>(t), kFrameSize);
            delete[] t;
            emit frameFromWorker(frame);
        },
        Qt::DirectConnection);
    connect(this, &ModelWindow::frameFromWorker, this, &ModelWindow::onUsbFrame, Qt::QueuedConnection);
    // Queued behind the reports read before it: a transfer's clock runs from its request's going out.
    connect(u, &UsbThread::requestWritten, this, [this](QByteArray frame) {
        // The receivers below get a bare pointer without a length and expect a full frame, so a
        // shorter one is dropped here. The two handlers that follow make the same test.
        if (frame.size() < kFrameSize)
            return;
        m_dsp->requestSent(reinterpret_cast<const unsigned char*>(frame.constData()));
        soloFrameWritten(reinterpret_cast<const unsigned char*>(frame.constData()));
    });
    connect(u, &UsbThread::requestDropped, this, [this](QByteArray frame) {
        if (frame.size() < kFrameSize)
            return;
        m_dsp->requestDropped(reinterpret_cast<const unsigned char*>(frame.constData()));
        // False tells the solo logic that its frame did not succeed. A dropped request and an
        // unanswered one are reported to it alike, whereas the protocol object hears of each
        // separately.
        takeSoloAnswer(reinterpret_cast<const unsigned char*>(frame.constData()), false);
    });
    connect(u, &UsbThread::requestUnanswered, this, [this](QByteArray frame) {
        if (frame.size() < kFrameSize)
            return;
        m_dsp->requestUnanswered(reinterpret_cast<const unsigned char*>(frame.constData()));
        takeSoloAnswer(reinterpret_cast<const unsigned char*>(frame.constData()), false);
    });
    connect(u, &UsbThread::usbInitFinish, this, &ModelWindow::onUsbInitFinish);
    connect(u, &UsbThread::UpdateFire_14Cmd, this, &ModelWindow::onUpdateFire_14Cmd);

    // The poll steps run on the worker's own clock (opening the device again while it is closed),
    // so a busy window neither delays nor drops them.
    const int interval = m_pollIntervalMs;
    // Posted instead of called, so the device is opened on the worker's thread. The interval is
    // copied into the lambda because m_pollIntervalMs belongs to the window's thread.
    QMetaObject::invokeMethod(
        u,
        [u, interval] {
            u->usbInit();
            u->startPolling(interval);
        },
        Qt::QueuedConnection);
}

// Turns the window's request signals into calls on the worker. Each handler goes through ask,
// which first flushes the batched frames, so a request such as a store is not overtaken by, and
// does not overtake, edits made before it.
void ModelWindow::connectWorkerRequests()
{
    UsbThread* u = m_worker;
    if (!u)
        return;
    // Every request runs on the worker's thread in the order asked, and carries values (or a buffer
    // it then owns); the frames batched before it go first. A request after the worker has gone is
    // dropped, as its connection was.
    const auto ask = [this, w = QPointer<UsbThread>(u)](auto request) {
        m_toWorker.flush();
        if (!w)
            return;
        UsbThread* u = w.data();
        QMetaObject::invokeMethod(
            u, [u, request] { request(*u); }, Qt::QueuedConnection);
    };
    // The frames of one edit go in one request; the batch is already empty when it is posted.
    m_toWorker.setPost(
        [ask](const QVector<QByteArray>& frames) { ask([frames](UsbThread& w) { w.queueFrames(frames); }); });
    connect(this, &ModelWindow::chNameEdit, this,
        [ask](QByteArray name, int chn) { ask([name, chn](UsbThread& w) { w.onChnRename(name, char(chn)); }); });
    connect(
        this, &ModelWindow::MusicSrcChange, this, [ask](int src) { ask([src](UsbThread& w) { w.onSrcChange(src); }); });
    connect(this, &ModelWindow::groupsToWorker, this, [ask](QVector<int> groups) {
        // The array starts zeroed and the shorter of the two lengths bounds the copy: groups
        // missing from the list go out as 0, and surplus ones are ignored.
        GroupValues values {};
        for (int i = 0; i < int(values.size()) && i < groups.size(); ++i)
            values[size_t(i)] = groups[i];
        ask([values](UsbThread& w) { w.onGroupsChange(values); });
    });
    connect(this, &ModelWindow::enterBootLoader, this,
        [ask](QString file) { ask([file](UsbThread& w) { w.onUpdateFire(file); }); });
    connect(this, &CCFrameless::loadSingleSceneOnDsp, this,
        [ask](int scene) { ask([scene](UsbThread& w) { w.onLoadSingleScene(scene); }); });
    using T = DSPCommunicator::Transfer;
    connect(this, &CCFrameless::saveSingleScenToDsp, this, [this, ask](int scene) {
        // beginTransfer is both test and claim. When it refuses, nothing has been changed yet and
        // no request is posted; the delete and factory-reset handlers rely on it in the same way.
        if (!m_dsp->beginTransfer(T::Store))
            return;
        // The unit stores its live record: the installer's mutes, not the solo's.
        endSoloOnUnit("store");
        // The name is taken now, on this thread, where the name table is written.
        const QByteArray name = UsbThread::presetStoreName(scene);
        // Posted last: ask flushes the batch first, so frames that ending the solo added to it go
        // ahead of the store.
        ask([scene, name](UsbThread& w) { w.onSaveSingleScene(scene, name); });
    });
    // Unlike its neighbours this runs directly on the window's thread, where the name table is
    // written. A name set just before a store is therefore in place when presetStoreName reads it.
    connect(this, &CCFrameless::setSingleScenName, u, &UsbThread::onSetSingleSceneName, Qt::DirectConnection);
    connect(this, &CCFrameless::deleteSingleSceneOnDsp, this, [this, ask](int mask) {
        if (!m_dsp->beginTransfer(T::Delete))
            return;
        forgetDeletedPresets(mask);
        ask([mask](UsbThread& w) { w.onDeleteSingleScene(mask); });
    });
    connect(this, &CCFrameless::resetDSP, this, [this, ask] {
        if (!m_dsp->beginTransfer(T::FactoryReset))
            return;
        // The unit plays every output after the reset: nothing of the solo is left to show.
        endSoloOnUnit("factory reset");
        ask([](UsbThread& w) { w.onResetDSP(); });
    });
    connect(this, &CCFrameless::powerAndMute, this,
        [ask](unsigned char* data) { ask([data](UsbThread& w) { w.onAutoMuteAndLp(data); }); });
}

bool ModelWindow::workerRunning() const
{
    return m_worker && m_workerThread && m_workerThread->isRunning();
}

// The batch is flushed first, so frames already collected are handed to the worker before its
// polling is told to stop.
void ModelWindow::stopPolling()
{
    m_toWorker.flush();
    if (workerRunning())
        runOnWorker(m_worker, [](UsbThread& u) { u.stopPolling(); });
}

void ModelWindow::startPolling()
{
    m_toWorker.flush();
    const int interval = m_pollIntervalMs;
    if (workerRunning())
        runOnWorker(m_worker, [interval](UsbThread& u) { u.startPolling(interval); });
}

// Zero or a negative value goes back to the profile's interval, so setPollInterval(0) restores 10
// ms for a profile that keeps the default. A running poll is started again with the new value; a
// stopped one stays stopped and takes it at the next startPolling.
void ModelWindow::setPollInterval(int ms)
{
    m_pollIntervalMs = ms > 0 ? ms : m_profile.pollIntervalMs;
    if (isPolling())
        startPolling();
}

bool ModelWindow::isPolling() const
{
    return workerRunning() && runOnWorker(m_worker, [](UsbThread& u) { return u.isPolling(); });
}

// Asks the worker itself rather than returning m_pollIntervalMs, so this is the interval in effect
// there; 0 means that no worker is running.
int ModelWindow::pollIntervalMs() const
{
    return workerRunning() ? runOnWorker(m_worker, [](UsbThread& u) { return u.pollIntervalMs(); }) : 0;
}

// Ends the thread, then closes the device and deletes the worker from here. After wait() returns,
// no code runs on that thread, so touching the worker from this one cannot collide with it. The
// pointers are cleared, which makes a second call return at once.
void ModelWindow::stopWorker()
{
    if (!m_workerThread)
        return;
    m_workerThread->quit();
    m_workerThread->wait();
    delete m_workerThread;
    m_workerThread = nullptr;
    if (m_worker) {
        m_worker->usbClose();
        delete m_worker;
        m_worker = nullptr;
    }
}

// The first group carries what the user does on the strips to the window; the second carries
// values from the record or the window back to the strips.
void ModelWindow::connectAllChannelPanel()
{
    ModelAllChnPanel* a = m_allChnPanel;
    if (!a)
        return;
    connect(a, &ModelAllChnPanel::enterSignal, this, &CCFrameless::onSubWidgetEnter);
    connect(a, &ModelAllChnPanel::channelChange, this, &ModelWindow::onChannelChange);
    connect(a, &ModelAllChnPanel::chNameEdit, this, &ModelWindow::onChNameEdit);
    connect(a, &ModelAllChnPanel::bridgeSignal, this, &ModelWindow::onBridgeSlot);
    connect(a, &ModelAllChnPanel::linkGroupChangeByUI, this, &ModelWindow::onLinkGroupChangeByUI);
    connect(a, &ModelAllChnPanel::ChdBchangeForUsb, this, &ModelWindow::onChdBchangeForUsb);
    connect(a, &ModelAllChnPanel::delayChangeForUsb, this, &ModelWindow::ondelayChangeForUsb);
    connect(a, &ModelAllChnPanel::unitChange, this, &ModelWindow::unitChange);
    connect(a, &ModelAllChnPanel::srcChange, this, &ModelWindow::onSrcChangeForUsb);
    connect(a, &ModelAllChnPanel::phaseChange, this, &ModelWindow::onPhaseChangeForUsb);
    connect(a, &ModelAllChnPanel::muteChange, this, &ModelWindow::onMuteChangeForUsb);
    connect(a, &ModelAllChnPanel::soloChange, this, &ModelWindow::onSoloChange);

    connect(this, &ModelWindow::bridgeSignalFromEnv, a, &ModelAllChnPanel::onBridgeFromEnvSlots);
    connect(this, &ModelWindow::chnLinkFromEnv, a, &ModelAllChnPanel::onLinkFromEnvSlots);
    connect(this, &ModelWindow::musicSrcShown, a, &ModelAllChnPanel::MusicSrcChange);
    connect(this, &ModelWindow::groupsChangeFromEnv, a, &ModelAllChnPanel::onGroupsChangeEnv);
    // Group changes arrive by two signals, one for each origin, and end in the same slot because
    // the strips show them alike.
    connect(this, &ModelWindow::groupsChangeFromUsb, a, &ModelAllChnPanel::onGroupsChangeEnv);
    connect(this, &ModelWindow::chnVolFromEnv, a, &ModelAllChnPanel::onChnVol);
    connect(this, &ModelWindow::chnDelayFromEnv, a, &ModelAllChnPanel::onChnDelay);
    connect(this, &ModelWindow::chnSrcSwFromEnv, a, &ModelAllChnPanel::onChnSrcSwFromEnv);
    connect(this, &ModelWindow::chnPhaseFromEnv, a, &ModelAllChnPanel::onChnPhase);
    connect(this, &ModelWindow::chnMuteFromEnv, a, &ModelAllChnPanel::onChnMute);
    connect(this, &ModelWindow::chnDbSync, a, &ModelAllChnPanel::onChnDbSync);
    connect(this, &ModelWindow::chnPhaseSync, a, &ModelAllChnPanel::onPhaseSync);
    connect(this, &ModelWindow::chnSrcSwSync, a, &ModelAllChnPanel::onChnSrcSwSync);
    connect(this, &ModelWindow::chnMuteSync, a, &ModelAllChnPanel::onMuteSync);
    connect(this, &ModelWindow::chnDelaySync, a, &ModelAllChnPanel::onChnDelaySync);
    connect(
        this, &ModelWindow::chnNameFromEnv, a, [a](int ch, QByteArray utf8) { a->setChnName(utf8.constData(), ch); });
    connect(this, &ModelWindow::currentChannelShown, a, &ModelAllChnPanel::setCurChn);
    // The Shown signals for mute, phase and delay use the same slots as the Sync signals above, so
    // a strip takes the window's own value exactly as it takes one from the record.
    connect(this, &ModelWindow::muteShown, a, &ModelAllChnPanel::onMuteSync);
    connect(this, &ModelWindow::phaseShown, a, &ModelAllChnPanel::onPhaseSync);
    connect(this, &ModelWindow::delayShown, a, &ModelAllChnPanel::onChnDelaySync);
    connect(this, &ModelWindow::soloShown, a, &ModelAllChnPanel::onSoloSync);
    connect(this, &ModelWindow::soloFlash, a, &ModelAllChnPanel::onSoloFlash);
    connect(this, &ModelWindow::delayUnitShown, a, &ModelAllChnPanel::onUnitChange);

    // The side panel's group and unit changes reach the strips before the window acts on them.
    connect(m_miscPanel, &CCSceneAndMiscPanel::groupsChange, a, &ModelAllChnPanel::onGroupsChange);
    connect(m_miscPanel, &CCSceneAndMiscPanel::delayUnitChanged, a, &ModelAllChnPanel::onUnitChange);
}

// Works out the copy links anew for the current channel, then gives the chart the matching ties.
// The ties come second because tieChartCurves reads the result of the first step.
void ModelWindow::reconcileCopyLinks()
{
    m_ties->reconcileCopyLinks(m_currentCh);
    tieChartCurves(true);
}

// Takes the copy links back and clears the chart's ties with them, so the two do not disagree.
void ModelWindow::resetCopyLinks()
{
    m_ties->resetCopyLinks();
    tieChartCurves(false);
}

// Stores the bridges from the record and drops the copy links built on the old ones. The chart
// then shows no ties until reconcileCopyLinks runs again.
void ModelWindow::takeBridgesFromRecord(uint16_t bridges)
{
    // Only pairs the model can bridge tie outputs; the word keeps the other bits as stored.
    m_ties->setBridgeFlags(TiedChannels::bridgeFlagsFromWord(bridges));
    resetCopyLinks();
}

// The constructor connects the same signal to showLinks, so this one emission updates both the
// strips and the words from which the next link click starts.
void ModelWindow::showLinksFromRecord(const QVector<quint16>& links)
{
    emit chnLinkFromEnv(-1, links);
}

// Word 0 is the sub-woofer group and delay group i goes to word 1 + i, so 16 delay groups fill
// words 1 to 16. Words for which the list has no entry keep their value. The whole block is sent
// out once, after the last word is set.
void ModelWindow::showGroupsFromRecord(uint16_t subWoofer, const QVector<quint16>& delayGroups)
{
    m_ties->setGroupWord(0, subWoofer);
    for (int i = 0; i < delayGroups.size() && i < 16; ++i) {
        m_ties->setGroupWord(1 + i, delayGroups[i]);
        qDebug() << "groups:" << i << delayGroups[i];
    }
    emit groupsChangeFromUsb(m_ties->groupsBlock());
}

// Builds one mask per output of the outputs that follow its equaliser edits: if 1 and 4 follow
// output 0, followers[0] is 0b10010. With all false the masks stay 0, which removes ties set
// earlier.
void ModelWindow::tieChartCurves(bool all)
{
    if (!m_curveEditor)
        return;
    const TiedChannels t = ties();
    QVector<quint32> followers(t.outputs, 0);
    for (int c = 0; all && c < t.outputs; ++c) {
        for (int f : t.followers(TieEdit::Eq, c))
            followers[c] |= 1u << f;
    }
    m_curveEditor->chart()->setTies(followers);
}

void ModelWindow::takeProfileSize()
{
    setBodyColor(kBodyColor);
    setLayoutSize(m_profile.windowSize, m_profile.windowSizeIsMinimum);
}

// Places the panels from the bottom up on the left and around the crossover editor on the right.
// At a width of 1366 the tables take int(1366 * 0.82) = 1120, the crossover editor gets 1366 -
// 1120 - 15 = 231 and starts at x = 1129. Later rectangles are computed from earlier ones, so the
// order of the blocks matters.
void ModelWindow::layoutPanels()
{
    // At the window's size, or at the size the window needs where it scrolls on a small screen.
    const int W = layoutSize().width();
    const int H = layoutSize().height();
    const int th = titleBarHeight();
    const int bh = bottomBarHeight();
    const int c = m_currentCh;
    // Null when the lists have no panel for the current channel. The expressions below then fall
    // back on the sizes such a panel would have had, so the others keep their places.
    QWidget* E = c < m_eqPanels.size() ? m_eqPanels[c] : nullptr;
    QWidget* F = c < m_filterPanels.size() ? m_filterPanels[c] : nullptr;
    QWidget* A = m_allChnPanel;
    QWidget* S = m_curveEditor;
    QWidget* T = m_masterPanel;
    QWidget* M = m_miscPanel;
    QWidget* Q = m_eqToolBar;
    const double aShare = m_profile.allChannelHeightShare;
    const int aHeight = A ? A->height() : int((H - bh) * aShare);

    if (S)
        S->move(0, th);
    // The whole list is laid out, not just the current table, so a change of channel finds the
    // next one already at its place and size.
    for (QWidget* e : qAsConst(m_eqPanels)) {
        if (!e)
            continue;
        e->resize(int(W * 0.82), int((H - bh) * 0.26));
        e->move(0, H - bh - aHeight - e->height() - 3);
    }
    const int eWidth = E ? E->width() : int(W * 0.82);
    const int eY = E ? E->y() : H - bh - aHeight - int((H - bh) * 0.26) - 3;
    // The curve editor takes what is left between the title bar and the tables, which is why it is
    // sized after them.
    if (S)
        S->resize(eWidth, eY - th);
    if (A) {
        A->resize(W - 6, int((H - bh) * aShare));
        A->move(3, H - bh - A->height() - 3);
    }
    const int aY = A ? A->y() : H - bh - aHeight - 3;
    const int f = W - eWidth - 15;
    for (QWidget* fp : qAsConst(m_filterPanels)) {
        if (!fp)
            continue;
        fp->resize(f, int((H - bh) * 0.295));
        fp->move(W - f - 6, aY - fp->height());
    }
    const QRect fRect = F ? F->geometry() : QRect(W - f - 6, aY - int((H - bh) * 0.295), f, int((H - bh) * 0.295));
    T->resize(int(fRect.width() * 0.3), fRect.y() - th);
    T->move(W - T->width() - 5, th);
    QRect mRect(fRect.x(), fRect.y(), int(fRect.width() * 0.7), int(fRect.height() * 0.45));
    // moveTop keeps the size, so the rectangle ends up directly above the crossover editor, with
    // 70 % of its width beside the 30 % of the master panel.
    mRect.moveTop(fRect.y() - mRect.height());
    if (M)
        M->setGeometry(mRect);
    if (Q) {
        Q->resize(mRect.x() + mRect.width() - eWidth - 5, T->height() - mRect.height() - 10);
        Q->move(eWidth, th);
    }
    setBottomBarGeometry(0, H - bh, W, bh);
    // The mask covers the area between the two bars, which leaves the title bar and the bottom bar
    // within reach.
    if (m_windowMask && m_windowMask->isVisible())
        m_windowMask->setGeometry(0, th, W, H - bh - th);
}

// Draws the body and then places the panels, so a resize needs no handler of its own: the repaint
// it causes does the layout. Setting a geometry that a widget already has does nothing in Qt, so
// this does not keep triggering new paints.
void ModelWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBodyColor, 1));
    painter.setBrush(kBodyColor);
    painter.drawRect(0, titleBarHeight(), width(), height() - bottomBarHeight() - titleBarHeight());
    layoutPanels();
    event->accept();
}

// Swallows mouse events addressed to the panels that startLink registers. A filter on a panel does
// not see what its child controls receive directly, so those keep working, while a press on a
// panel's bare area stops here.
bool ModelWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

void ModelWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateMusicSrcNames(musicSourceNames());
        // Rebuilt boxes and retranslated fields show the record again.
        showRecordsSoon();
    } else
        QWidget::changeEvent(event);
    // The repaint also runs layoutPanels, so the panels are placed again after the change.
    update();
}

// The side panel's changes go to the window, and the window's values come back. The delay
// calculation delivers sixteen separate numbers; they are gathered in a vector and cut to the
// model's outputs, so with 8 outputs d0 to d7 are passed on.
void ModelWindow::connectMiscPanel()
{
    CCSceneAndMiscPanel* m = m_miscPanel;
    connect(m, &CCSceneAndMiscPanel::groupsChange, this, &ModelWindow::onGroupsChange);
    connect(m, &CCSceneAndMiscPanel::delayValueChanged, this, &ModelWindow::ondelaySyncByUI);
    connect(m, &CCSceneAndMiscPanel::delayCalResults, this,
        [this](int u, int d0, int d1, int d2, int d3, int d4, int d5, int d6, int d7, int d8, int d9, int d10, int d11,
            int d12, int d13, int d14, int d15) {
            const QVector<int> all {d0, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15};
            onDelayCalResults(u, all.mid(0, std::min(outputs(), int(all.size()))));
        });
    connect(m, &CCSceneAndMiscPanel::phaseChange, this, &ModelWindow::onPhaseSyncByUI);
    connect(m, &CCSceneAndMiscPanel::muteChange, this, &ModelWindow::onMuteSyncByUI);
    connect(m, &CCSceneAndMiscPanel::soloChange, this, &ModelWindow::onSoloSyncByUI);
    connect(m, &CCSceneAndMiscPanel::inputVolForUsb, this, &ModelWindow::onInputVolForUsb);
    connect(m, &CCSceneAndMiscPanel::showInputDetail, this, &ModelWindow::onShowInputDetail);
    // The time panel is built later than these connections, so it is filled when it announces
    // itself, with the delays and other output values the record holds at that moment.
    connect(m, &CCSceneAndMiscPanel::timePanelBuilt, this,
        [](CCTimePanel* panel) { panel->showOutputs(LivePresetImage.out, kMaxOutputs); });

    connect(this, &ModelWindow::groupsChangeFromEnv, m, &CCSceneAndMiscPanel::onEnvBassDelayGroup);
    connect(this, &ModelWindow::groupsChangeFromUsb, m, &CCSceneAndMiscPanel::onEnvBassDelayGroup);
    connect(this, &ModelWindow::setSceneNamefromEnv, m, &CCSceneAndMiscPanel::onSetSceneName);
    connect(this, &ModelWindow::unitChange, m, &CCSceneAndMiscPanel::onUnitChange);
    connect(this, &ModelWindow::musicSrcShown, m, &CCSceneAndMiscPanel::onMusicSrcChange);
    connect(this, &ModelWindow::chnDelaySync, m, &CCSceneAndMiscPanel::chnDelaySyncFromEnv);
    // The popup's row shows the delay as the window kept it.
    connect(this, &ModelWindow::delayShown, m, &CCSceneAndMiscPanel::chnDelaySyncFromEnv);
}

// Connects the tables, the crossover editors and the toolbar. The lists hold plain QWidget
// pointers, and the static_casts are valid because the constructor puts nothing but CCEqPanel and
// CCFilter objects into them.
void ModelWindow::connectEqPanels()
{
    for (QWidget* w : qAsConst(m_eqPanels)) {
        auto* e = static_cast<CCEqPanel*>(w);
        connect(e, &CCEqPanel::eqChange, this, &ModelWindow::onEqChange);
        connect(e, &CCEqPanel::eqAllGainIsZero, this, &ModelWindow::onEqAllGainIsZero);
        connect(e, &CCEqPanel::eqAllParamForUsbAndBuf, this, &ModelWindow::onEqAllParamForUsbAndBuf);
        connect(this, &ModelWindow::eqReset, e, &CCEqPanel::eqReset);
        connect(this, &ModelWindow::eqFromUsb, e, &CCEqPanel::eqFromUsb);
        // A bridge or link copy is sent to all tables through one signal of the window, so a table
        // need not know which others it is tied to.
        connect(this, &ModelWindow::bridgeSync, e, &CCEqPanel::bridgeSync);
        connect(this, &ModelWindow::linkSync, e, &CCEqPanel::linkSync);
    }
    for (QWidget* w : qAsConst(m_filterPanels)) {
        auto* f = static_cast<CCFilter*>(w);
        connect(f, &CCFilter::highpassChange, this, &ModelWindow::onHighpassChange);
        connect(f, &CCFilter::lowpassChange, this, &ModelWindow::onLowpassChange);
        connect(this, &ModelWindow::bridgeSync, f, &CCFilter::onBridgeSync);
        connect(this, &ModelWindow::linkSync, f, &CCFilter::onLinkSync);
        connect(this, &ModelWindow::filterParamsFromEnv, f, &CCFilter::onFilterParamsFromEnv);
    }
    auto* q = static_cast<CCEquilibrium*>(m_eqToolBar);
    connect(q, &CCEquilibrium::resetChnEq, this, &ModelWindow::onEqReset);
    if (m_curveEditor) {
        connect(q, &CCEquilibrium::resetChnEq, m_curveEditor, &CCSPlineEqPanelBase::eqReset);
        connect(q, &CCEquilibrium::saveRestoreAllGain, m_curveEditor, &CCSPlineEqPanelBase::saveRestoreAllGain);
        connect(q, &CCEquilibrium::graphOrParamEq, m_curveEditor, &CCSPlineEqPanelBase::graphOrParamEq);
    }
    for (QWidget* w : qAsConst(m_eqPanels)) {
        auto* e = static_cast<CCEqPanel*>(w);
        connect(q, &CCEquilibrium::saveRestoreAllGain, e, &CCEqPanel::saveRestoreAllGain);
        connect(q, &CCEquilibrium::graphOrParamEq, e, &CCEqPanel::graphOrParamEq);
        // Changes just the bypass bit of the live record's header and leaves the other flags
        // alone; this handler sends no request itself.
        connect(e, &CCEqPanel::bypassAllChanged, this, [](bool bypassed) {
            PresetHeader& h = LivePresetImage.header;
            h.flags = uint8_t(bypassed ? h.flags | HeaderOutEqBypassAll : h.flags & ~HeaderOutEqBypassAll);
        });
    }
    // Connected after the curve editor and the tables, so onAllGainChanged runs once they have
    // saved or restored their gains.
    connect(q, &CCEquilibrium::saveRestoreAllGain, this, &ModelWindow::onAllGainChanged);
    connect(q, &CCEquilibrium::eqImport, this, &ModelWindow::onEqImport);
    connect(this, &ModelWindow::eqAllGainIsZero, q, &CCEquilibrium::eqAllGainIsZero);
}

// Connects the curve editor, if the model has one. Stored bridge bits are cut to the pairs the
// model can bridge before the editor gets them: a word of 0b101 with bridgeablePairs 0b001 arrives
// as 0b001.
void ModelWindow::connectCurveEditor()
{
    CCSPlineEqPanelBase* s = m_curveEditor;
    if (!s)
        return;
    // The chart's curves follow the ties that reconcileCopyLinks hands it.
    if (m_allChnPanel) {
        // The window's own slot for this signal was connected earlier, in connectAllChannelPanel,
        // so the editor hears of a new channel after the window has handled it.
        connect(m_allChnPanel, &ModelAllChnPanel::channelChange, s, &CCSPlineEqPanelBase::onChannelChange);
        connect(m_allChnPanel, &ModelAllChnPanel::bridgeSignal, s, &CCSPlineEqPanelBase::bridgeSignal);
    }
    for (QWidget* w : qAsConst(m_eqPanels))
        connect(static_cast<CCEqPanel*>(w), &CCEqPanel::allEqGain, s, &CCSPlineEqPanelBase::allEqGain);
    // The editor redraws a crossover before the window stores it.
    for (QWidget* w : qAsConst(m_filterPanels)) {
        auto* f = static_cast<CCFilter*>(w);
        connect(f, &CCFilter::highpassChange, s, &CCSPlineEqPanelBase::onHighpassChange);
        connect(f, &CCFilter::lowpassChange, s, &CCSPlineEqPanelBase::onLowpassChange);
    }
    // A drag in the chart is reported to the window rather than applied to the tables from here;
    // eqChange, connected below, is the way back by which the editor learns of band changes.
    connect(s, &CCSPlineEqPanelBase::eqDragFreqAndGain, this, &ModelWindow::onEqDragFreqAndGain);
    connect(s, &CCSPlineEqPanelBase::QValDrag, this, &ModelWindow::onEqDragQVal);
    connect(s, &CCSPlineEqPanelBase::filterDragFreq, this, &ModelWindow::onFilterDragFreq);
    connect(s, &CCSPlineEqPanelBase::SplineActivedChnForUsb, this, &ModelWindow::onSplineActivedChnForUsb);
    connect(this, &ModelWindow::eqChange, s, &CCSPlineEqPanelBase::eqChange);
    connect(this, &ModelWindow::eqChAllFromUsb, s, &CCSPlineEqPanelBase::eqChAllFromUsb);
    // The editor ties the curves of bridged pairs; a stored bit of a pair the model cannot bridge ties nothing.
    connect(this, &ModelWindow::bridgeSignalFromEnv, s,
        [this, s](int bridges) { emit s->bridgeSignalFromEnv(bridges & int(m_profile.bridgeablePairs)); });
    connect(this, &ModelWindow::splineActivedChnFromEnv, s, [s](int mask) { s->setSplineActivedChn(mask); });
    // No ties until the record has been read.
    tieChartCurves(false);
}
