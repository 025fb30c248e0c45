/*
 * Gives a main window without a native frame its dragging, resizing and maximising, and passes the
 * title bar's requests on. Hovering sets the cursor shape, a press turns that shape into a resize
 * mode, and moves act on the mode until a release or leave clears it. Where the window is larger
 * than the screen's area, fitToArea() moves its widgets into a body that scrolls below the title
 * bar; from then on layoutSize() and panelParent() answer for that body. Showing, a change of
 * screen, maximising and setLayoutSize() lead there.
 */
#include "shell/CCFrameless.h"

#include "shell/CCBottomBar.h"
#include "shell/CCTitleBar.h"
#include "shell/CCUiFont.h"
#include "shell/ScreenArea.h"
#include "shell/ScreenFit.h"

#include <QComboBox>
#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>

namespace {
constexpr int kEdge = 6;

// The window's widgets, at the window's coordinates, once they scroll; repaints its window, which
// lays them out, when it takes another size.
class PanelHolder : public QWidget
{
public:
    explicit PanelHolder(QWidget* parent)
        : QWidget(parent)
    { }
    // While invalid, nothing is painted here and what lies behind stays visible.
    QColor color;
    CCTitleBar* titleBar = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Q_UNUSED(event);
        if (color.isValid())
            QPainter(this).fillRect(rect(), color);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (titleBar)
            titleBar->followParent();
        window()->update();
    }
};

// What the scroll area moves: the holder, its title bar's band cut off above.
class ScrolledBody : public QWidget
{
public:
    explicit ScrolledBody(int top)
        : m_top(top)
        , m_holder(new PanelHolder(this))
    { }
    PanelHolder* holder() const { return m_holder; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // Shifting the holder up by the bar's height keeps window coordinates valid inside it.
        // With a top of 40, a body of 800 x 560 gets a holder of 800 x 600 at y -40: a widget at y
        // 100 appears at 60 in the body, which itself starts at 40 in the window.
        m_holder->setGeometry(0, -m_top, width(), height() + m_top);
    }

private:
    int m_top;
    PanelHolder* m_holder;
};

// An exact match counts as fitting.
bool fitsIn(const QSize& size, const QRect& area)
{
    return size.width() <= area.width() && size.height() <= area.height();
}
} // namespace

CCFrameless::CCFrameless(QWidget* parent)
    : QWidget(parent)
{
    // Done already when the application object was made; the call keeps that start-up step linked in.
    installUiFontSubstitutes();
    // Adds to the flags already there, so the window type they carry is kept.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_titleBar = new CCTitleBar(this);
    m_bottomBar = new CCBottomBar(this);
    setMouseTracking(true);
    resize(800, 600);
    // Runs with the available area of the screen to fit to. A maximised or full-screen window is
    // left alone, since its size is not its own to choose.
    new ScreenFit(this, [this](const QRect& area) {
        if (isMaximized() || isFullScreen())
            return;
        // Fitted to the screen it left: maximise decides afresh on this one.
        m_beforeFitting = QRect();
        fitToArea(area);
    });

    CCTitleBar* t = m_titleBar;
    connect(t, &CCTitleBar::closeSignal, this, &CCFrameless::OncloseSlot);
    connect(t, &CCTitleBar::maximiumSignal, this, &CCFrameless::OnMaxSlot);
    connect(t, &CCTitleBar::minimiumSignal, this, &CCFrameless::OnMinSlot);
    // Most links run from the title bar up to this window; this one and the later ones with this
    // window as sender bring results back down to the bar.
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
    // Goes straight to a virtual slot, with no signal of this class in between. The connection
    // calls the override of the model window, where there is one.
    connect(t, &CCTitleBar::changePresetPwd, this, &CCFrameless::onChangePresetPwd);
    connect(t, &CCTitleBar::readPresetPwd, this, &CCFrameless::onReadPresetPwd);
    connect(t, &CCTitleBar::checkPwdValid, this, &CCFrameless::onCheckPwdValid);
    connect(t, &CCTitleBar::loadSingleSceneOnDsp, this, &CCFrameless::onLoadSingleSceneOnDsp);
    connect(t, &CCTitleBar::saveSingleScenToDsp, this, &CCFrameless::saveSingleScenToDsp);
    connect(t, &CCTitleBar::setSingleScenName, this, &CCFrameless::setSingleScenName);
    // The window's own signal also drives its own virtual slot, so a request from the title bar
    // reaches both outside receivers and the override. Emitting the signal from elsewhere runs the
    // slot too.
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

// Does not close the window: that is left to whoever receives windowClose().
void CCFrameless::OncloseSlot()
{
    qDebug() << "CCFrameless::OncloseSlot";
    emit windowClose();
}

// Toggles between enlarged and normal. The order of the cases matters: a truly maximised window is
// restored first, then one that was fitted to the area instead, and only then is a way to enlarge
// chosen. windowChange() is emitted in each case, even where the window stays as it is.
void CCFrameless::OnMaxSlot()
{
    qDebug() << "CCFrameless::OnMaxSlot"
             << " maximized: " << isMaximized();
    const QRect area = availableAreaFor(this);
    if (isMaximized()) {
        showNormal();
    } else if (m_beforeFitting.isValid()) {
        setGeometry(m_beforeFitting);
        // Cleared so that the next click enlarges again instead of restoring once more.
        m_beforeFitting = QRect();
    } else if (area.isValid() && !fitsIn(neededSize(), area)) {
        // A window manager cannot maximise a window below its minimum, and one that seems
        // maximised stops the title bar's drag: the window takes the whole area itself, scrolling,
        // or, on a screen too narrow for its title bar, stays as it is.
        if (canFit(area)) {
            // Saved before fitToArea(), which resizes the window.
            m_beforeFitting = geometry();
            fitToArea(area);
            // Comes after fitToArea() has lowered the minimum size, which would otherwise hold the
            // window larger than the area. It also moves the window, which fitToArea() does not.
            setGeometry(area);
        }
    } else {
        showMaximized();
    }
    emit windowChange();
}

void CCFrameless::OnMinSlot()
{
    qDebug() << "CCFrameless::OnMinSlot";
    // Ends a resize in progress, so that moves after the window returns do not carry it on.
    m_resizeMode = NoResize;
    showMinimized();
}

void CCFrameless::onSubWidgetEnter()
{
    m_resizeMode = NoResize;
}

// The name must be a string literal, as the compiler joins it with the literals on both sides.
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
    // Tells the caller that no recall took place.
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
    // Set before the index changes, because the combo box emits its change signal from within
    // setCurrentIndex() and the source slot has to find the mark then. Setting index 2 while 2 is
    // current emits nothing, which the check below covers.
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
    // Emits the title bar's signal directly, not this window's signal of the same name.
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

// The size includes the title bar. Before the first show it is only recorded and applied, and
// showEvent() does the fitting; on a visible window the fitting follows at once.
void CCFrameless::setLayoutSize(const QSize& size, bool isMinimum)
{
    // An invalid size stands for no minimum, which fitToArea() checks for.
    m_layoutMinimum = isMinimum ? size : QSize();
    if (m_scroller) {
        // The scrolled body starts below the title bar, so its minimum leaves the bar out: with a
        // bar of 40, a layout of 1000 x 700 gives a body of 1000 x 660.
        m_scroller->widget()->setMinimumSize(size - QSize(0, CCTitleBar::barHeight()));
        if (isMinimum)
            setMinimumSize(size);
        // Takes the full size first; fitToArea() then cuts it down to what the screen allows.
        resize(size);
        fitToArea(availableAreaFor(this));
        return;
    }
    resize(size);
    if (isMinimum)
        setMinimumSize(size);
    if (isVisible())
        fitToArea(availableAreaFor(this));
}

QSize CCFrameless::layoutSize() const
{
    // The holder's height includes the title bar's band, so callers lay out the same way in both
    // states.
    return m_panels ? m_panels->size() : size();
}

QWidget* CCFrameless::panelParent() const
{
    // The cast lets a const getter hand out the window itself as a parent for widgets.
    return m_panels ? m_panels : const_cast<CCFrameless*>(this);
}

void CCFrameless::setBodyColor(const QColor& color)
{
    m_bodyColor = color;
    // The cast holds because scrollBelowTitleBar(), which stores a PanelHolder, is the one place
    // that sets m_panels. Before that, the colour is just kept for it.
    if (auto* holder = static_cast<PanelHolder*>(m_panels)) {
        holder->color = color;
        holder->update();
        ScreenFit::setScrollerColor(m_scroller, color);
    }
}

QSize CCFrameless::neededSize() const
{
    if (!m_scroller)
        return size();
    // The body's minimum holds the laid-out size even while the window is smaller, so this adds
    // the bar back to it.
    return m_scroller->widget()->minimumSize() + QSize(0, CCTitleBar::barHeight());
}

bool CCFrameless::canFit(const QRect& area)
{
    // A screen narrower than the title bar's content could show neither the whole bar nor the
    // window: the window keeps its size there, its corner and title bar on the screen.
    return area.isValid() && area.width() >= m_titleBar->neededWidth();
}

void CCFrameless::fitToArea(const QRect& area)
{
    // A window that does not scroll yet is left alone if it fits or if the area is too narrow for
    // the title bar. Once it scrolls, it is sized anew on each call, so it can grow again on a
    // larger screen.
    if (!area.isValid() || (!m_scroller && (fitsIn(size(), area) || !canFit(area))))
        return;
    if (!m_scroller)
        scrollBelowTitleBar();
    const int top = CCTitleBar::barHeight();
    // The title bar does not scroll: its height is taken off the area before the body is measured
    // and added back afterwards.
    const QSize room
        = ScreenFit::scrolledSize(m_scroller->widget()->minimumSize(), area.size() - QSize(0, top), 0) + QSize(0, top);
    // A minimum lowered for a smaller screen comes back on a larger one.
    setMinimumSize((m_layoutMinimum.isValid() ? m_layoutMinimum : minimumSize()).boundedTo(room));
    // Has to follow the new minimum, since resize() does not go below the minimum in force. With a
    // layout minimum of 1000 x 700 and room for 1000 x 560, the window could not become less than
    // 700 high otherwise.
    resize(room);
}

// Switches the window to scrolling, for good: m_scroller is never reset, and fitToArea() calls
// this only while it is null. Pointers from panelParent() taken earlier still name the window, so
// ask again after a fit.
void CCFrameless::scrollBelowTitleBar()
{
    const int top = CCTitleBar::barHeight();
    // Taken before fitToArea() shrinks the window, as this is the size the widgets were placed
    // for.
    const QSize laidOut = size();
    auto* body = new ScrolledBody(top);
    PanelHolder* holder = body->holder();
    holder->color = m_bodyColor;
    holder->titleBar = m_titleBar;
    ScreenFit::moveChildren(this, m_titleBar, holder, 0);
    // The minimum makes the scroll area scroll the body instead of squeezing it into a smaller
    // viewport.
    body->setMinimumSize(laidOut - QSize(0, top));
    body->resize(laidOut - QSize(0, top));
    holder->setGeometry(0, -top, laidOut.width(), laidOut.height());
    m_scroller = ScreenFit::makeScroller(this, body, m_bodyColor, true);
    m_panels = holder;
    m_titleBar->followParent();
    placeScroller();
    // Qt keeps a child added to a visible window hidden until it is shown explicitly.
    m_scroller->show();
    m_titleBar->raise();
}

void CCFrameless::placeScroller()
{
    if (m_scroller) {
        const int top = CCTitleBar::barHeight();
        // The bar's band stays free above; the height stops at 0 in a window lower than the bar.
        m_scroller->setGeometry(0, top, width(), std::max(0, height() - top));
    }
}

void CCFrameless::resizeEvent(QResizeEvent* event)
{
    placeScroller();
    QWidget::resizeEvent(event);
}

void CCFrameless::updateCursorShape(QPoint pos)
{
    const int x = pos.x(), y = pos.y();
    // In a window 800 wide, x from 0 to 5 and from 795 to 799 counts as near a side.
    const bool nearSide = x < kEdge || x + kEdge > width();
    const bool nearBottom = y + kEdge > height();
    // Beside the title bar the arrow stays, so a press there drags the window instead of resizing
    // it.
    const bool belowTitle = y > m_titleBar->height();
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Near a side with x at kEdge or more means the right side, whose bottom corner takes the
    // falling diagonal.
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
    // The shape left by the last updateCursorShape() decides what this press starts, so changing a
    // shape there changes the behaviour here.
    const Qt::CursorShape shape = cursor().shape();
    if (shape == Qt::ArrowCursor) {
        if (m_resizeMode != NoResize)
            return;
        // The start of a drag: mouseMoveEvent() moves the window by the pointer's distance from
        // this point.
        m_windowPosAtPress = pos();
        m_globalPosAtPress = event->globalPos();
        return;
    }
    // Tells the later moves which side was grabbed. It is not updated during the resize, so the
    // side cannot switch halfway.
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
    // May change the cursor during a resize, but not the mode, which was settled at the press.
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
            // QRect::right() is left + width - 1, hence the + 1: with the right edge at 799 and
            // the pointer at 100, the width is 700.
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
        // In a corner resize, one side below its minimum holds back both; the window keeps its
        // last geometry until the pointer returns.
        if (widthOk && heightOk) {
            setGeometry(QRect(QPoint(x1, r.top()), QPoint(x2, y2)));
            update();
        }
        break;
    default:
        // With the window at (100, 50), a press at (300, 60) and the pointer now at (320, 75), it
        // goes to (120, 65). Working from the press point keeps rounding or lost moves from adding
        // up.
        if (!isMaximized())
            move(m_windowPosAtPress + (g - m_globalPosAtPress));
        break;
    }
}

// Shared by release and leave, so a resize also ends when the pointer leaves the window. The arrow
// stays until the next move chooses a shape.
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

// Spontaneous events come from the window system, as when a minimised window returns, and leave
// size and place untouched.
void CCFrameless::showEvent(QShowEvent* event)
{
    // Fitted and placed before the window maps: a window larger than the screen would run past its
    // edges, one centred on it would start above it, its title bar out of reach.
    if (!event->spontaneous() && !isMaximized() && !isFullScreen()) {
        const QRect area = availableAreaFor(this);
        if (area.isValid()) {
            // Comes before the move, which needs the final size and has to know whether the window
            // now scrolls.
            fitToArea(area);
            // A fitted window lies wholly on the area; one that fits keeps its caller's place.
            move(m_scroller ? positionInside(frameGeometry(), area)
                            : cornerInside(frameGeometry(), m_titleBar->height(), area));
        }
    }
    QWidget::showEvent(event);
}
