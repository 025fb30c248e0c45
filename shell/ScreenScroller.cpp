#include "shell/ScreenScroller.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
const char* const kMark = "dspScreenScroller";

// Dark, as the strips' own scroll bar; set on the bars alone, so the widgets keep their own style.
const char* const kScrollBarStyle
    = "QScrollBar:horizontal{background:#333333;height:12px;margin:2px 1px 2px 1px;}"
      "QScrollBar:vertical{background:#333333;width:12px;margin:1px 2px 1px 2px;}"
      "QScrollBar::handle{background:#666666;min-width:20px;min-height:20px;border-radius:2px;}"
      "QScrollBar::handle:hover{background:#888888;}"
      "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;background:none;}"
      "QScrollBar::add-page,QScrollBar::sub-page{background:none;}";

// The screen scroller whose scrolled widgets hold w, within w's window.
QScrollArea* screenScrollerOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (area && isScreenScroller(area) && area->viewport()->isAncestorOf(w))
            return area;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

bool hasSomethingToScroll(const QScrollArea* area)
{
    const QScrollBar* v = area->verticalScrollBar();
    const QScrollBar* h = area->horizontalScrollBar();
    return v->maximum() > v->minimum() || h->maximum() > h->minimum();
}

// What scrolls itself: a bar, or the ground of a scroll area (a list's, the strips').
bool scrollsItself(const QWidget* w)
{
    if (qobject_cast<const QScrollBar*>(w))
        return true;
    auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

// The installer clicked the control under the pointer: the focus is on it, or on the control it is
// part of (a fader holds the focus, its track and handle get the wheel). A scroll area holding the
// focus is ground that was clicked, not a control.
bool clicked(const QWidget* w, const QScrollArea* screen)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !screen->viewport()->isAncestorOf(focus))
        return false;
    return focus == w || (focus->isAncestorOf(w) && !qobject_cast<const QAbstractScrollArea*>(focus));
}

// The turn goes to the scroll areas holding w, innermost first, until one of them scrolls: a turn
// along the strips' row scrolls the row, a turn down scrolls the window.
void scrollInstead(QWidget* w, const QWheelEvent* wheel, QScrollArea* screen)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area || !area->viewport()->isAncestorOf(w))
            continue;
        QWidget* ground = area->viewport();
        QWheelEvent turn(QPointF(w->mapTo(ground, wheel->position().toPoint())), wheel->globalPosition(),
            wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
            wheel->inverted(), wheel->source());
        turn.ignore();
        QCoreApplication::sendEvent(ground, &turn);
        if (turn.isAccepted() || area == screen)
            return;
    }
}

// Qt gives a widget that takes the focus by the wheel the focus before the wheel reaches it,
// which would make every box and list the pointer crosses clicked: inside, a click gives it.
void focusByClickOnly(QWidget* w)
{
    if (w->focusPolicy() == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

class WheelRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (screenScrollerOf(w))
                focusByClickOnly(w);
            return false;
        }
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (scrollsItself(w))
            return false;
        QScrollArea* screen = screenScrollerOf(w);
        if (!screen || !hasSomethingToScroll(screen) || clicked(w, screen))
            return false;
        scrollInstead(w, static_cast<QWheelEvent*>(event), screen);
        event->accept();
        return true;
    }
};
} // namespace

void makeScreenScroller(QScrollArea* area)
{
    area->setProperty(kMark, true);
    area->horizontalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    area->verticalScrollBar()->setStyleSheet(QLatin1String(kScrollBarStyle));
    auto* corner = new QWidget;
    corner->setStyleSheet(QStringLiteral("background:#333333;"));
    area->setCornerWidget(corner);
    if (QWidget* scrolled = area->widget()) {
        const QList<QWidget*> inside = scrolled->findChildren<QWidget*>();
        for (QWidget* w : inside)
            focusByClickOnly(w);
    }
    // Ahead of every widget's own filters, also of those installed later, and of widgets made later.
    static QPointer<WheelRule> rule;
    if (!rule && qApp) {
        rule = new WheelRule(qApp);
        qApp->installEventFilter(rule);
    }
}

bool isScreenScroller(const QWidget* widget)
{
    return widget && widget->property(kMark).toBool();
}

int screenScrollBarExtent(const QScrollArea* area)
{
    QScrollBar* bar = area->verticalScrollBar();
    bar->ensurePolished();
    return bar->sizeHint().width();
}
