#include "models/common/ModelWindow.h"

#include "controls/CCSceneAndMiscPanel.h"
#include "controls/CCTotalVolPanel.h"
#include "device/DSPCommunicator.h"
#include "device/DeviceTables.h"
#include "models/common/WindowTables.h"
#include "presets/CCNetworkManager.h"
#include "presets/UpdateService.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCTitleBar.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QSettings>
#include <QTimer>
#include <cstring>

ModelWindow::ModelWindow(const ModelProfile& profile, QWidget* parent)
    : CCFrameless(parent)
    , m_profile(profile)
    , m_eqLinks("eqAllParam(int,void*)", "onEqAllParam(int,void*)")
    , m_filterLinks("filterChange(int,int,int,int,int,int)", "onFilterChange(int,int,int,int,int,int)")
{
    qDebug().noquote() << "model" << windowClass() << "Init Start";
    m_miscPanel = new CCSceneAndMiscPanel(this);
    m_masterPanel = new CCTotalVolPanel(this);

    QSettings settings(UpdateService::settingsOrganization(), UpdateService::settingsApplication());
    m_autoUpdate = settings.value(QStringLiteral("AutoUpdate"), 0).toInt() != 0;

    m_dsp = new DSPCommunicator(m_profile.outputs, m_profile.inputs, this);
    m_network = new CCNetworkManager(this);

    m_soloTimer = new QTimer(this);
    m_soloTimer->setInterval(m_profile.soloIntervalMs);
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(m_profile.pollIntervalMs);
    clearGroupsMirror();
}

ModelWindow::~ModelWindow()
{
    m_eqLinks.clear();
    m_filterLinks.clear();
    stopWorker();
}

bool ModelWindow::protocolReady()
{
    // The protocol never leaves its one mode in this program; the test stays so that a sender
    // of another mode has one place to change.
    constexpr uint8_t kProtocolMode = 0x88;
    return kProtocolMode == 0x88;
}

void ModelWindow::attachModelPanels(QWidget* allChannels, QWidget* curveEditor)
{
    m_allChnPanel = allChannels;
    m_curveEditor = curveEditor;
    m_eqLinks.setObjects(QVector<QObject*>(m_eqPanels.begin(), m_eqPanels.end()));
    m_filterLinks.setObjects(QVector<QObject*>(m_filterPanels.begin(), m_filterPanels.end()));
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
    if (m_linkStarted)
        return;
    m_linkStarted = true;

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
    resize(m_profile.windowSize);
    if (m_profile.windowSizeIsMinimum)
        setMinimumSize(m_profile.windowSize);

    connectMiscPanel();
    connect(m_masterPanel, &CCTotalVolPanel::dBChangeForUsbTVol, this, &ModelWindow::ondBChangeForUsbTVol);
    connect(m_masterPanel, &CCTotalVolPanel::TotalMuteForUsbTVol, this, &ModelWindow::onTotalMuteForUsbTVol);
    if (QComboBox* box = titleBar()->srcCombo()) {
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &ModelWindow::onMusicSrcChange);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ModelWindow::onMusicSrcChange);
    }

    // The protocol object.
    connect(m_dsp, &DSPCommunicator::eqParams_0x16, this, &ModelWindow::eqParams_0x16);

    // The update service, queued so that the handlers run after the reply handling returned.
    connect(m_network, &CCNetworkManager::replyUpgrade, this, &ModelWindow::onReplyUpgrade, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::replyPwdValid, this, &ModelWindow::onReplyPwdValid, Qt::QueuedConnection);
    connect(m_network, &CCNetworkManager::downloadProgress, this, &ModelWindow::onDownloadFileProgress,
        Qt::QueuedConnection);
    connect(
        m_network, &CCNetworkManager::downloadFinished, this, &ModelWindow::onDownloadFinished, Qt::QueuedConnection);
    connect(
        m_network, &CCNetworkManager::signatureChecked, this, &ModelWindow::onSignatureChecked, Qt::QueuedConnection);

    connect(m_soloTimer, &QTimer::timeout, this, &ModelWindow::onSoloFlashTimeout);
    connect(m_pollTimer, &QTimer::timeout, this, &ModelWindow::onTimerOut);

    // The frame's own requests.
    connect(this, &CCFrameless::windowClose, this, &ModelWindow::onWindowClose);
    connect(this, &CCFrameless::mixDb, this, &ModelWindow::onMixDbForUsb);
    connect(this, &CCFrameless::HLThresDb, this, &ModelWindow::onHLThresDbForUsb);
    connect(this, &CCFrameless::updateFire, this, &ModelWindow::onUpdateFire);
    connect(this, &CCFrameless::updateRequest, this, &ModelWindow::onPopupUpgradeBox);
    connect(this, &CCFrameless::autoUpgradeSwitch, this, &ModelWindow::onAutoNetUpgrade);

    startWorker();
    emit currentChannelShown(0);
    m_pollTimer->start();
    // Asked once every connection from the worker exists, so that its answer reaches us.
    if (!m_usbLinked)
        emit usbOpenRequest();
    qDebug().noquote() << "model" << windowClass() << "Init End";
}

void ModelWindow::startWorker() { }

void ModelWindow::stopWorker() { }

TiedChannels ModelWindow::ties() const
{
    TiedChannels t;
    t.outputs = std::min(m_profile.outputs, 16);
    t.bridgePairs = m_profile.bridgeablePairs;
    t.bridgeFlags = m_bridgeFlgs;
    std::memcpy(t.linkWords.data(), LivePresetImage.header.linkGroups, sizeof LivePresetImage.header.linkGroups);
    t.linkWordCount = std::min(m_profile.linkWords > 0 ? m_profile.linkWords : m_profile.outputs, 16);
    std::memcpy(
        t.delayWords.data(), LivePresetImage.header.delayLinkGroups, sizeof LivePresetImage.header.delayLinkGroups);
    t.delayWordCount = std::min(m_profile.delayGroupWords > 0 ? m_profile.delayGroupWords : m_profile.outputs, 16);
    t.subWooferMask = groupsMirrorWord(0);
    return t;
}

void ModelWindow::reconcileCopyLinks()
{
    // Only the current output's table and editor are edited, so the paths that leave it are
    // the ones the ties need: to its bridge partner and to the other members of its link group.
    QSet<QPair<int, int>> wanted;
    for (int t : ties().eqTargets(m_currentCh))
        wanted.insert(qMakePair(m_currentCh, t));
    m_eqLinks.reconcile(wanted);
    m_filterLinks.reconcile(wanted);
}

void ModelWindow::resetCopyLinks()
{
    m_eqLinks.reconcile({});
    m_filterLinks.reconcile({});
}

void ModelWindow::layoutPanels()
{
    const int W = width();
    const int H = height();
    const int th = titleBarHeight();
    const int bh = bottomBarHeight();
    const int c = m_currentCh;
    QWidget* E = c < m_eqPanels.size() ? m_eqPanels[c] : nullptr;
    QWidget* F = c < m_filterPanels.size() ? m_filterPanels[c] : nullptr;
    QWidget* A = m_allChnPanel;
    QWidget* S = m_curveEditor;
    QWidget* T = m_masterPanel;
    QWidget* M = m_miscPanel;
    QWidget* Q = m_eqToolBar;
    const int aHeight = A ? A->height() : int((H - bh) * 0.37);

    if (S)
        S->move(0, th);
    for (QWidget* e : qAsConst(m_eqPanels)) {
        if (!e)
            continue;
        e->resize(int(W * 0.82), int((H - bh) * 0.26));
        e->move(0, H - bh - aHeight - e->height() - 3);
    }
    const int eWidth = E ? E->width() : int(W * 0.82);
    const int eY = E ? E->y() : H - bh - aHeight - int((H - bh) * 0.26) - 3;
    if (S)
        S->resize(eWidth, eY - th);
    if (A) {
        A->resize(W - 6, int((H - bh) * 0.37));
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
    mRect.moveTop(fRect.y() - mRect.height());
    if (M)
        M->setGeometry(mRect);
    if (Q) {
        Q->resize(mRect.x() + mRect.width() - eWidth - 5, T->height() - mRect.height() - 10);
        Q->move(eWidth, th);
    }
    setBottomBarGeometry(0, H - bh, W, bh);
    if (m_windowMask && m_windowMask->isVisible())
        m_windowMask->setGeometry(0, th, W, H - bh - th);
}

void ModelWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1));
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRect(0, titleBarHeight(), width(), height() - bottomBarHeight() - titleBarHeight());
    layoutPanels();
    event->accept();
}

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
    if (event->type() == QEvent::LanguageChange)
        updateMusicSrcNames(musicSourceNames());
    else
        QWidget::changeEvent(event);
    update();
}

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

    connect(this, &ModelWindow::groupsChangeFromEnv, m, &CCSceneAndMiscPanel::onEnvBassDelayGroup);
    connect(this, &ModelWindow::groupsChangeFromUsb, m, &CCSceneAndMiscPanel::onEnvBassDelayGroup);
    connect(this, &ModelWindow::setSceneNamefromEnv, m, &CCSceneAndMiscPanel::onSetSceneName);
    connect(this, &ModelWindow::unitChange, m, &CCSceneAndMiscPanel::onUnitChange);
    connect(this, &ModelWindow::musicSrcShown, m, &CCSceneAndMiscPanel::onMusicSrcChange);
    connect(this, &ModelWindow::chnDelaySync, m, &CCSceneAndMiscPanel::chnDelaySyncFromEnv);
}
