#include "shell/CCFrameless.h"

#include "shell/CCBottomBar.h"
#include "shell/CCTitleBar.h"
#include "shell/CCUiFont.h"
#include "shell/ScreenArea.h"

#include <QComboBox>
#include <QDebug>
#include <QMouseEvent>
#include <QShowEvent>

namespace {
constexpr int kEdge = 6;
}

CCFrameless::CCFrameless(QWidget* parent)
    : QWidget(parent)
{
    // Done already when the application object was made; the call keeps that start-up step linked in.
    installUiFontSubstitutes();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_titleBar = new CCTitleBar(this);
    m_bottomBar = new CCBottomBar(this);
    setMouseTracking(true);
    resize(800, 600);

    CCTitleBar* t = m_titleBar;
    connect(t, &CCTitleBar::closeSignal, this, &CCFrameless::OncloseSlot);
    connect(t, &CCTitleBar::maximiumSignal, this, &CCFrameless::OnMaxSlot);
    connect(t, &CCTitleBar::minimiumSignal, this, &CCFrameless::OnMinSlot);
    connect(this, &CCFrameless::usbLinked, t, &CCTitleBar::onUsbLinked);
    connect(t, &CCTitleBar::resetDSP, this, &CCFrameless::resetDSP);
    connect(t, &CCTitleBar::powerAndMute, this, &CCFrameless::powerAndMute);
    connect(t, &CCTitleBar::mixDb, this, &CCFrameless::mixDb);
    connect(t, &CCTitleBar::updateFire, this, &CCFrameless::updateFire);
    connect(t, &CCTitleBar::updateRequest, this, &CCFrameless::updateRequest);
    connect(t, &CCTitleBar::HLThresDb, this, &CCFrameless::HLThresDb);
    connect(t, &CCTitleBar::AuxThresDb, this, &CCFrameless::AuxThresDb);
    connect(t, &CCTitleBar::OptThresDb, this, &CCFrameless::OptThresDb);
    connect(t, &CCTitleBar::autoUpgradeSwitch, this, &CCFrameless::autoUpgradeSwitch);
    connect(t, &CCTitleBar::changePresetPwd, this, &CCFrameless::onChangePresetPwd);
    connect(t, &CCTitleBar::readPresetPwd, this, &CCFrameless::onReadPresetPwd);
    connect(t, &CCTitleBar::checkPwdValid, this, &CCFrameless::onCheckPwdValid);
    connect(t, &CCTitleBar::loadSingleSceneOnDsp, this, &CCFrameless::onLoadSingleSceneOnDsp);
    connect(t, &CCTitleBar::saveSingleScenToDsp, this, &CCFrameless::saveSingleScenToDsp);
    connect(t, &CCTitleBar::setSingleScenName, this, &CCFrameless::setSingleScenName);
    connect(this, &CCFrameless::setSingleScenName, this, &CCFrameless::onSetSingleSceneName);
    connect(t, &CCTitleBar::deleteSingleSceneOnDsp, this, &CCFrameless::deleteSingleSceneOnDsp);
    connect(t, &CCTitleBar::saveMultiSceneToPc, this, &CCFrameless::saveMultiSceneToPc);
    connect(this, &CCFrameless::saveMultiSceneToPc, this, &CCFrameless::onSaveMultiSceneToPc);
    connect(t, &CCTitleBar::loadMultiSceneInPc, this, &CCFrameless::loadMultiSceneInPc);
    connect(this, &CCFrameless::loadMultiSceneInPc, this, &CCFrameless::onLoadMultiSceneInPc);
    connect(t, &CCTitleBar::saveSingleSceneToPc, this, &CCFrameless::onSaveSingleSceneToPc);
    connect(t, &CCTitleBar::loadSingleSceneInPc, this, &CCFrameless::onLoadSingleSceneInPc);
    connect(this, &CCFrameless::sceneNameChangedfromEnv, t, &CCTitleBar::sceneNameChangedfromEnv);
    connect(this, &CCFrameless::saveMultiSceneToPcFrames, t, &CCTitleBar::saveMultiSceneToPcFrames);
    connect(this, &CCFrameless::loadMultiSceneInPcFrames, t, &CCTitleBar::loadMultiSceneInPcFrames);
    connect(this, &CCFrameless::sceneDeleteFinish, t, &CCTitleBar::sceneDeleteFinish);
    connect(this, &CCFrameless::saveSingleSceneInPcFinish, t, &CCTitleBar::saveSingleSceneInPcFinish);
    connect(t, &CCTitleBar::setDeviceSN, this, &CCFrameless::setDeviceSN);

    m_resizeMode = NoResize;
    m_srcFromDevice = false;
}

void CCFrameless::OncloseSlot()
{
    qDebug() << "CCFrameless::OncloseSlot";
    emit windowClose();
}

void CCFrameless::OnMaxSlot()
{
    qDebug() << "CCFrameless::OnMaxSlot"
             << " maximized: " << isMaximized();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    emit windowChange();
}

void CCFrameless::OnMinSlot()
{
    qDebug() << "CCFrameless::OnMinSlot";
    m_resizeMode = NoResize;
    showMinimized();
}

void CCFrameless::onSubWidgetEnter()
{
    m_resizeMode = NoResize;
}

#define DSP_BASE_ONLY(name) qDebug() << "CCFrameless::" name " - Should not enter base class implementation"

void CCFrameless::fetchNewUpgrade(QString type)
{
    Q_UNUSED(type);
    DSP_BASE_ONLY("fetchNewUpgrade");
}

void CCFrameless::onChangePresetPwd(uchar id, uchar enable, QString pwd)
{
    // The password is never logged.
    Q_UNUSED(id);
    Q_UNUSED(enable);
    Q_UNUSED(pwd);
    DSP_BASE_ONLY("onChangePresetPwd");
}

void CCFrameless::onReadPresetPwd(int id)
{
    Q_UNUSED(id);
    DSP_BASE_ONLY("onReadPresetPwd");
}

void CCFrameless::onCheckPwdValid(QString pwd)
{
    Q_UNUSED(pwd);
    DSP_BASE_ONLY("onCheckPwdValid");
}

void CCFrameless::onSaveMultiSceneToPc(QString filename)
{
    Q_UNUSED(filename);
    DSP_BASE_ONLY("onSaveMultiSceneToPc");
}

void CCFrameless::onLoadMultiSceneInPc(QString filename)
{
    Q_UNUSED(filename);
    DSP_BASE_ONLY("onLoadMultiSceneInPc");
}

void CCFrameless::onSaveSingleSceneToPc(QString filename)
{
    Q_UNUSED(filename);
    DSP_BASE_ONLY("onSaveSingleSceneToPc");
}

bool CCFrameless::onLoadSingleSceneOnDsp(int scene, bool readOnly)
{
    Q_UNUSED(scene);
    Q_UNUSED(readOnly);
    DSP_BASE_ONLY("onLoadSingleSceneOnDsp");
    return false;
}

void CCFrameless::onLoadSingleSceneInPc(QString filename)
{
    Q_UNUSED(filename);
    DSP_BASE_ONLY("onLoadSingleSceneInPc");
}

void CCFrameless::onSetSingleSceneName(char* name, int scene)
{
    Q_UNUSED(name);
    Q_UNUSED(scene);
    DSP_BASE_ONLY("onSetSingleSceneName");
}

#undef DSP_BASE_ONLY

void CCFrameless::setModelName(QString name)
{
    m_titleBar->setModelText(name);
}

void CCFrameless::setMusicSrcList(QStringList names)
{
    m_titleBar->setMusicSrcList(names);
}

void CCFrameless::updateMusicSrcNames(QStringList names)
{
    m_titleBar->updateMusicSrcNames(names);
}

void CCFrameless::setMusicSrc(int index)
{
    QComboBox* combo = m_titleBar->srcCombo();
    const int before = combo->currentIndex();
    m_srcFromDevice = true;
    combo->setCurrentIndex(index);
    // Without a change no source slot runs to clear the mark, and the user's next choice would be
    // taken for the device's and never sent.
    if (combo->currentIndex() == before)
        m_srcFromDevice = false;
}

void CCFrameless::showUnlistedMusicSrc(int code)
{
    m_titleBar->showUnlistedSource(code);
}

void CCFrameless::setMixDb(int value)
{
    m_titleBar->setMixDb(value);
}

void CCFrameless::setHLThres(int db)
{
    m_titleBar->setHLThres(db);
}

void CCFrameless::setAuxThres(int db)
{
    m_titleBar->setAuxThres(db);
}

void CCFrameless::setOptThres(int db)
{
    m_titleBar->setOptThres(db);
}

void CCFrameless::setDevMute(int value)
{
    m_titleBar->setDevMute(value);
}

void CCFrameless::setPowerSave(int word)
{
    m_titleBar->setPowerSave(word);
}

void CCFrameless::setSceneEditable(bool editable)
{
    m_titleBar->setSceneEditable(editable);
}

void CCFrameless::setSceneName(int i, QString name)
{
    m_titleBar->onSetSceneName(i, name);
}

void CCFrameless::setCurPreset(int n)
{
    m_titleBar->setCurPreset(n);
}

void CCFrameless::notifyPasswordValid(bool valid)
{
    emit m_titleBar->passwordValid(valid);
}

void CCFrameless::showUpgradeTips()
{
    m_titleBar->showUpgradeTips();
}

void CCFrameless::setFwVersion(QString version)
{
    m_bottomBar->setFwVersion(version);
}

void CCFrameless::setBottomBarGeometry(int x, int y, int w, int h)
{
    m_bottomBar->setGeometry(x, y, w, h);
}

int CCFrameless::titleBarHeight() const
{
    return m_titleBar->height();
}

int CCFrameless::bottomBarHeight() const
{
    return m_bottomBar->height();
}

void CCFrameless::updateCursorShape(QPoint pos)
{
    const int x = pos.x(), y = pos.y();
    const bool nearSide = x < kEdge || x + kEdge > width();
    const bool nearBottom = y + kEdge > height();
    const bool belowTitle = y > m_titleBar->height();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (nearSide && nearBottom)
        shape = x >= kEdge ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    else if (nearSide)
        shape = belowTitle ? Qt::SizeHorCursor : Qt::ArrowCursor;
    else if (nearBottom)
        shape = belowTitle ? Qt::SizeVerCursor : Qt::ArrowCursor;
    setCursor(shape);
}

void CCFrameless::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::CursorShape shape = cursor().shape();
    if (shape == Qt::ArrowCursor) {
        if (m_resizeMode != NoResize)
            return;
        m_windowPosAtPress = pos();
        m_globalPosAtPress = event->globalPos();
        return;
    }
    m_pressPos = event->pos();
    if (shape == Qt::SizeHorCursor)
        m_resizeMode = ResizeSide;
    else if (shape == Qt::SizeVerCursor)
        m_resizeMode = ResizeBottom;
    else
        m_resizeMode = ResizeCorner;
    qDebug() << "CCFrameless::mousePressEvent"
             << " resizeMode: " << m_resizeMode;
}

void CCFrameless::mouseMoveEvent(QMouseEvent* event)
{
    updateCursorShape(event->pos());
    if (!(event->buttons() & Qt::LeftButton))
        return;

    const QPoint g = event->globalPos();
    const QRect r = geometry();
    const bool leftEdge = m_pressPos.x() < kEdge;
    int x1 = r.left(), x2 = r.right(), y2 = r.bottom();
    bool widthOk = true, heightOk = true;
    if (m_resizeMode == ResizeSide || m_resizeMode == ResizeCorner) {
        if (leftEdge) {
            widthOk = x2 - g.x() + 1 >= minimumWidth();
            x1 = g.x();
        } else {
            widthOk = g.x() - x1 + 1 >= minimumWidth();
            x2 = g.x();
        }
    }
    if (m_resizeMode == ResizeBottom || m_resizeMode == ResizeCorner) {
        heightOk = g.y() - r.top() + 1 >= minimumHeight();
        y2 = g.y();
    }

    switch (m_resizeMode) {
    case ResizeSide:
    case ResizeBottom:
    case ResizeCorner:
        if (widthOk && heightOk) {
            setGeometry(QRect(QPoint(x1, r.top()), QPoint(x2, y2)));
            update();
        }
        break;
    default:
        if (!isMaximized())
            move(m_windowPosAtPress + (g - m_globalPosAtPress));
        break;
    }
}

void CCFrameless::endResize(QEvent* event)
{
    m_resizeMode = NoResize;
    setCursor(Qt::ArrowCursor);
    event->accept();
}

void CCFrameless::mouseReleaseEvent(QMouseEvent* event)
{
    endResize(event);
}

void CCFrameless::leaveEvent(QEvent* event)
{
    endResize(event);
}

void CCFrameless::showEvent(QShowEvent* event)
{
    // Placed before the window maps: a window centred on a smaller screen would start above it,
    // its title bar with the preset, settings and close buttons out of reach.
    if (!event->spontaneous() && !isMaximized() && !isFullScreen()) {
        const QRect area = availableAreaFor(this);
        if (area.isValid())
            move(cornerInside(frameGeometry(), m_titleBar->height(), area));
    }
    QWidget::showEvent(event);
}
