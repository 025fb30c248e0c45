#include "shell/ScreenFit.h"

#include "shell/ScreenArea.h"
#include "shell/ScreenScroller.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// Paints a colour behind its bars, where the top-level's foot would show its own palette.
class BodyScroller : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QColor color;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && color.isValid())
            QPainter(this).fillRect(rect(), color);
        return QScrollArea::event(event);
    }
};
} // namespace

ScreenFit::ScreenFit(QWidget* top, std::function<void(const QRect&)> refit)
    : QObject(top)
    , m_top(top)
    , m_refit(std::move(refit))
{
    // The native window, and so its screen, is there only once the top-level is shown.
    top->installEventFilter(this);
}

void ScreenFit::moveChildren(QWidget* top, const QWidget* keep, QWidget* body, int shiftUp)
{
    const QObjectList kids = top->children();
    for (QObject* kid : kids) {
        auto* w = qobject_cast<QWidget*>(kid);
        if (!w || w == keep || w->isWindow() || w->parentWidget() != top)
            continue;
        const bool hidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect at = w->geometry().translated(0, -shiftUp);
        w->setParent(body);
        w->setGeometry(at);
        w->setVisible(!hidden);
    }
}

QScrollArea* ScreenFit::makeScroller(QWidget* top, QWidget* body, const QColor& color, bool resizable)
{
    auto* scroller = new BodyScroller(top);
    scroller->color = color;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(resizable);
    scroller->setWidget(body);
    makeScreenScroller(scroller);
    body->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    return scroller;
}

void ScreenFit::setScrollerColor(QScrollArea* scroller, const QColor& color)
{
    if (auto* s = dynamic_cast<BodyScroller*>(scroller)) {
        s->color = color;
        s->update();
    }
}

QSize ScreenFit::scrolledSize(const QSize& content, const QSize& room, int barExtent)
{
    bool vertical = false, horizontal = false;
    QSize size = content.boundedTo(room);
    for (int i = 0; i < 3 && barExtent > 0; ++i) {
        const bool v = content.height() > size.height() - (horizontal ? barExtent : 0);
        const bool h = content.width() > size.width() - (v ? barExtent : 0);
        if (v == vertical && h == horizontal)
            break;
        vertical = v;
        horizontal = h;
        size = QSize(std::min(content.width() + (vertical ? barExtent : 0), room.width()),
            std::min(content.height() + (horizontal ? barExtent : 0), room.height()));
    }
    return size;
}

QRect ScreenFit::areaOn(const QWidget* top, QScreen* screen)
{
    if (!screen)
        return QRect();
    // X screens of one display each start at 0,0: the sibling is looked for on the window's own.
    if (QScreen* at = screen->virtualSiblingAt(top->geometry().center()))
        screen = at;
    return screen->availableGeometry();
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // Watched again where the top-level got a new native window (new window flags, a new parent).
    QWindow* handle = m_top->windowHandle();
    if (watched == m_top && event->type() == QEvent::Show && handle && handle != m_watched && m_top->isWindow()) {
        m_watched = handle;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            follow(screen);
            refit();
        });
        follow(handle->screen());
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::follow(QScreen* screen)
{
    m_screen = screen;
    disconnect(m_areaChanged);
    if (screen)
        m_areaChanged = connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::refit);
}

void ScreenFit::refit()
{
    // A refit that moves the top-level onto yet another screen is not followed round again.
    if (m_refitting || !m_top->isVisible() || !m_top->isWindow())
        return;
    const QRect area = areaOn(m_top, m_screen);
    if (!area.isValid())
        return;
    m_refitting = true;
    const QSize before = m_top->size();
    m_refit(area);
    // Placed only where it took another size: one dragged across keeps the place the drag gives it.
    if (m_top->size() != before)
        m_top->move(positionInside(m_top->frameGeometry(), area));
    m_refitting = false;
}
