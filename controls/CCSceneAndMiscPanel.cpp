/*
 * Opens the model's popups modally and relays between them and the window. Slots keep the current
 * masks, unit, music source and solo channels, which seed a popup when it is built, while
 * connections made for the popup's lifetime carry live changes both ways. Changes to the
 * sub-woofer mask and the delay groups leave together as one array through emitGroups(). Which
 * popups exist depends on ModelFlags, and a model without a matching popup makes the button do
 * nothing but log.
 */
#include "controls/CCSceneAndMiscPanel.h"

#include "controls/CCTimePanel.h"
#include "controls/ModelPopups.h"
#include "controls/TextFit.h"
#include "device/ModelFlags.h"
#include "shell/ScreenArea.h"

#include <QDebug>
#include <QEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <algorithm>
#include <memory>

CCSceneAndMiscPanel::CCSceneAndMiscPanel(QWidget* parent)
    : QWidget(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x22, 0x22, 0x22));
    setPalette(pal);
    // paintEvent() draws nothing, so the background comes from this fill with the Window colour
    // set above.
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "QPushButton{background-color:#333333;color:#cccccc;border-radius:5px;height:25px;font:12px \"Microsoft "
        "YaHei\";}"
        "QPushButton:pressed{background-color:#000000;color:#CCCCCC;border-radius:5px;height:25px;font:12px "
        "\"Microsoft YaHei\";}"));
    m_inputVolBtn = new QPushButton(this);
    m_inputSettingsBtn = new QPushButton(this);
    m_subSetupBtn = new QPushButton(this);
    m_timeBtn = new QPushButton(this);
    // Needs all four buttons to exist, since it sets a property on each of them and then fits
    // their texts.
    retranslate();
    connect(m_timeBtn, &QPushButton::clicked, this, &CCSceneAndMiscPanel::onBtnDelaySetting);
    connect(m_inputSettingsBtn, &QPushButton::clicked, this, &CCSceneAndMiscPanel::onBtnInputView);
    connect(m_subSetupBtn, &QPushButton::clicked, this, &CCSceneAndMiscPanel::onBtnBass);
    connect(m_inputVolBtn, &QPushButton::clicked, this, &CCSceneAndMiscPanel::onBtnMixVol);
    for (QPushButton* b : {m_inputVolBtn, m_inputSettingsBtn, m_subSetupBtn, m_timeBtn})
        b->installEventFilter(this);
}

// Keeps the whole translated text in a property of each button. Fitting may shorten the visible
// text, so a later fit at a larger width has to start from this copy and not from what the button
// shows.
void CCSceneAndMiscPanel::retranslate()
{
    m_inputSettingsBtn->setProperty("fullText", tr("输入设置"));
    m_subSetupBtn->setProperty("fullText", tr("超低音设置"));
    m_timeBtn->setProperty("fullText", tr("时间"));
    m_inputVolBtn->setProperty("fullText", tr("输入音量"));
    fitButtonTexts();
}

// Leaves 8 px of each button's width free, so a button 100 px wide gets 92 px for its text. The
// lower bound of 1 keeps the width positive before the first layout.
void CCSceneAndMiscPanel::fitButtonTexts()
{
    // The two middle buttons share one row: longer translations get a smaller font, then are elided.
    for (QPushButton* b : {m_inputVolBtn, m_inputSettingsBtn, m_subSetupBtn, m_timeBtn})
        setFittedText(b, b->property("fullText").toString(), std::max(b->width() - 8, 1), 10);
}

int CCSceneAndMiscPanel::getChnCount() const
{
    const int n = ModelPopups::outputChannelCount(ModelFlags);
    if (n == 0)
        qDebug() << "CCSceneAndMiscPanel::getChnCount"
                 << "Error model!";
    return n;
}

QString CCSceneAndMiscPanel::sceneName(int sn) const
{
    return sn >= 0 && sn < 7 ? m_sceneNames[sn] : QString();
}

// The array lives on this stack frame, so receivers must read or copy it during the emit and must
// not keep the pointer.
void CCSceneAndMiscPanel::emitGroups()
{
    int groups[kGroupArraySize];
    groups[0] = m_subMask;
    std::copy(m_delayGroups.begin(), m_delayGroups.end(), groups + 1);
    qDebug() << "CCSceneAndMiscPanel::emitGroups"
             << " sub: " << m_subMask;
    emit groupsChange(groups);
}

void CCSceneAndMiscPanel::takeGroupsFrom(const CCTimePanel* panel)
{
    std::array<int, DelayGroup::kMaskCount> groups {};
    panel->delayGroups(groups.data());
    // Closing the popup, or a click on the group a row is in already, changes nothing to send.
    if (groups == m_delayGroups)
        return;
    // Stored before the emit, so a listener that reads delayGroups() sees the new masks, and the
    // call after the popup closes finds them equal and sends nothing twice.
    m_delayGroups = groups;
    emitGroups();
}

void CCSceneAndMiscPanel::onBtnDelaySetting()
{
    const int n = getChnCount();
    if (n == 0) {
        qDebug() << "CCSceneAndMiscPanel::onBtnDelaySetting"
                 << "model chns count 0!";
        return;
    }
    qDebug() << "CCSceneAndMiscPanel::onBtnDelaySetting"
             << " chns: " << n;
    // Owned by this function: the panel and every connection made with it below end when the
    // function returns.
    std::unique_ptr<CCTimePanel> panel(new CCTimePanel(n, m_delaySetup));
    emit timePanelBuilt(panel.get());
    panel->setDelayUnit(m_delayUnit);
    panel->setDelayGroups(m_delayGroups.data());
    panel->setSoloChannels(m_soloMask);
    CCTimePanel* p = panel.get();
    connect(this, &CCSceneAndMiscPanel::chnDelaySyncFromEnv, p, &CCTimePanel::onDelaySyncFromEnv);
    connect(this, &CCSceneAndMiscPanel::chnMuteSync, p, &CCTimePanel::onMuteSync);
    connect(this, &CCSceneAndMiscPanel::chnPhaseSync, p, &CCTimePanel::onPhaseSync);
    connect(this, &CCSceneAndMiscPanel::chnSoloSync, p, &CCTimePanel::setSoloChannels);
    connect(this, &CCSceneAndMiscPanel::chnSoloFlash, p, &CCTimePanel::onSoloFlash);
    // The direct connection reads the groups during the panel's own signal, while p is certain to
    // be alive.
    connect(
        p, &CCTimePanel::delayGroupChanged, this, [this, p] { takeGroupsFrom(p); }, Qt::DirectConnection);
    // Only passed on. m_delayUnit changes in onUnitChange() alone, so the next popup opens with
    // the new unit only if the receiver calls that slot.
    connect(p, &CCTimePanel::delayUnitChanged, this, &CCSceneAndMiscPanel::delayUnitChanged);
    connect(p, &CCTimePanel::delayValueChanged, this, &CCSceneAndMiscPanel::delayValueChanged);
    connect(p, &CCTimePanel::phaseChange, this, &CCSceneAndMiscPanel::phaseChange);
    connect(p, &CCTimePanel::muteChange, this, &CCSceneAndMiscPanel::muteChange);
    connect(p, &CCTimePanel::soloChange, this, &CCSceneAndMiscPanel::soloChange);
    connect(p, &CCTimePanel::delayResults, this, &CCSceneAndMiscPanel::delayCalResults);
    centreOnWindow(p, window());
    // Runs a nested event loop, which is why the sync signals connected above can still reach the
    // open panel.
    p->exec();
    // Taken back however the popup closed.
    takeGroupsFrom(p);
}

void CCSceneAndMiscPanel::onBtnBass()
{
    const ModelPopupFactories* f = ModelPopups::subSetupFactories(ModelFlags);
    qDebug() << "CCSceneAndMiscPanel::onBtnBass"
             << " model: " << ModelPopups::subSetupModel(ModelFlags) << " sub: " << m_subMask;
    if (!f)
        return;
    std::unique_ptr<QDialog> popup(f->createSubSetup(m_subMask));
    if (!popup)
        return;
    centreOnWindow(popup.get(), window());
    // 1 is QDialog::Accepted; any other result leaves the mask as it was. Accepting sends the
    // groups even when the mask is unchanged, unlike takeGroupsFrom().
    if (popup->exec() == 1) {
        m_subMask = f->subChannels(popup.get());
        emitGroups();
    }
}

void CCSceneAndMiscPanel::onBtnInputView()
{
    qDebug() << "CCSceneAndMiscPanel::onBtnInputView";
    emit showInputDetail();
}

void CCSceneAndMiscPanel::onBtnMixVol()
{
    const uint32_t model = ModelPopups::inputVolModel(ModelFlags);
    const ModelPopupFactories* f = ModelPopups::inputVolFactories(ModelFlags);
    if (!model || !f) {
        qDebug() << "CCSceneAndMiscPanel::onBtnMixVol"
                 << "model type error!";
        return;
    }
    qDebug() << "CCSceneAndMiscPanel::onBtnMixVol"
             << " model: " << model << " src: " << m_musicSource;
    // Affects the log only; the volume is relayed for every model.
    const bool logRelay = model == ModelSkua || model == ModelPuffin;
    // The callback captures this panel, and the popup holding it is destroyed before this function
    // returns. Values leave through the callback alone, so the result of exec() is not looked at.
    std::unique_ptr<QDialog> popup(f->createInputVol(m_musicSource, [this, logRelay](int ch, int src, int db) {
        if (logRelay)
            qDebug() << "CCSceneAndMiscPanel::onBtnMixVol"
                     << " ch " << ch << " src " << src << " db " << db;
        emit inputVolForUsb(ch, src, db);
    }));
    if (popup) {
        centreOnWindow(popup.get(), window());
        popup->exec();
    }
}

// Reads 17 big-endian words, so the caller must supply at least kGroupBlockSize bytes. The bytes 1
// and 2 give 1 * 256 + 2 = 258. Word 0 is the sub-woofer mask, and delay group i comes from bytes
// 2 + 2 * i and 3 + 2 * i. Nothing is emitted, so state loaded here is not reported back as a
// change.
void CCSceneAndMiscPanel::onEnvBassDelayGroup(unsigned char* groups)
{
    if (!groups)
        return;
    m_subMask = groups[0] * 256 + groups[1];
    for (int i = 0; i < DelayGroup::kMaskCount; ++i)
        m_delayGroups[i] = groups[2 + 2 * i] * 256 + groups[3 + 2 * i];
    qDebug() << "CCSceneAndMiscPanel::onEnvBassDelayGroup"
             << " sub: " << m_subMask;
}

// An index outside 0 to 6 is dropped without notice, matching sceneName(), which returns an empty
// string for it.
void CCSceneAndMiscPanel::onSetSceneName(int sn, QString str)
{
    if (sn < 0 || sn >= 7)
        return;
    m_sceneNames[sn] = str;
}

void CCSceneAndMiscPanel::onUnitChange(int u)
{
    qDebug() << "CCSceneAndMiscPanel::onUnitChange"
             << " u: " << u;
    m_delayUnit = u;
}

void CCSceneAndMiscPanel::onMusicSrcChange(int index)
{
    qDebug() << "CCSceneAndMiscPanel::onMusicSrcChange"
             << " index: " << index;
    m_musicSource = index;
}

void CCSceneAndMiscPanel::onPhaseSync(int ch, bool flg)
{
    emit chnPhaseSync(ch, flg);
}

// The stored mask is for the next popup to open, the signal for one that is open now.
void CCSceneAndMiscPanel::setSoloChannels(int mask)
{
    m_soloMask = mask;
    emit chnSoloSync(mask);
}

void CCSceneAndMiscPanel::onSoloFlash(bool phase)
{
    emit chnSoloFlash(phase);
}

void CCSceneAndMiscPanel::onMuteSync(int ch, bool flg)
{
    emit chnMuteSync(ch, flg);
}

// Returning true stops pointer moves before the four buttons see them; all other events go on as
// usual.
bool CCSceneAndMiscPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        return true;
    return QWidget::eventFilter(watched, event);
}

// Stacks three rows from the panel's size. For 200 x 153, t is 50 and bh is 35, the rows start at
// 7, 57 and 108, and the middle row holds two 95 px buttons at x 0 and 100.
void CCSceneAndMiscPanel::placeButtons()
{
    const int w = width();
    const int h = height();
    const int t = (h - 3) / 3;
    const int bh = std::min(t - 10, 35);
    // Below a height of 36 px no button would have a positive height, so the earlier geometry is
    // kept.
    if (bh <= 0)
        return;
    const int topY = (t - bh) / 2;
    const int bottomY = h - bh - 10;
    m_inputSettingsBtn->setGeometry(0, topY, w - 5, bh);
    // Halving and doubling drops the odd pixel, so this button ends level with the right-hand
    // middle button: a width of 201 gives 195 for both.
    m_timeBtn->setGeometry(0, bottomY, 2 * (w / 2) - 5, bh);
    const int middleY = (topY + bottomY) / 2;
    m_inputVolBtn->setGeometry(0, middleY, w / 2 - 5, bh);
    m_subSetupBtn->setGeometry(w / 2, middleY, w / 2 - 5, bh);
}

void CCSceneAndMiscPanel::resizeEvent(QResizeEvent*)
{
    // Placed first, because the fitting measures the buttons' new widths.
    placeButtons();
    fitButtonTexts();
}

void CCSceneAndMiscPanel::paintEvent(QPaintEvent* event)
{
    placeButtons();
    event->accept();
}

void CCSceneAndMiscPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
    update();
}
