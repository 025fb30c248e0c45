// The window and its popups on screens smaller and larger than they are (the offscreen test screen
// is 800 x 600; the screens entries run it on laptop and desktop screens under Xvfb): the window
// opens whole on the screen's available area, scrolling below its title bar where it is larger, and
// every control of it and of its popups can be reached.

#include "TestModelWindows.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCChnVolSlider.h"
#include "controls/CCEQVolSlider.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/CCButton.h"
#include "shell/CCPopupFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelWindowFactory.h"
#include "shell/ScreenArea.h"
#include "shell/ScreenScroller.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Where a popup of the window falls short: its corner, its close button, or a widget it cannot
// scroll into view.
QStringList popupFaults(CCPopupFrameless* popup, const QString& what, const QRect& area)
{
    QStringList faults;
    const QRect frame = popup->frameGeometry();
    if (!area.contains(frame.topLeft()))
        faults << QStringLiteral("%1: top-left corner at %2,%3").arg(what).arg(frame.x()).arg(frame.y());
    QPushButton* close = popup->popupTitleBar()->closeButton();
    const QRect closeAt(close->mapToGlobal(QPoint()), close->size());
    if (!area.contains(closeAt))
        faults << QStringLiteral("%1: close button at %2,%3").arg(what).arg(closeAt.x()).arg(closeAt.y());
    QScrollArea* scroller = popup->scroller();
    if (scroller) {
        // Shrunk to the screen, it scrolls only the way it must: a side the screen has room for,
        // a bar's breadth included, shows whole.
        const int bar = screenScrollBarExtent(scroller);
        const QSize content = popup->contentSize();
        const bool taller = content.height() > area.height();
        const bool wider = content.width() > area.width();
        if (!wider && content.width() + (taller ? bar : 0) <= area.width()
            && scroller->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1: scrolls sideways, %2 px wide with %3 px of screen")
                          .arg(what)
                          .arg(content.width())
                          .arg(area.width());
        if (!taller && content.height() + (wider ? bar : 0) <= area.height()
            && scroller->verticalScrollBar()->isVisible())
            faults << QStringLiteral("%1: scrolls down, %2 px high with %3 px of screen")
                          .arg(what)
                          .arg(content.height())
                          .arg(area.height());
    }
    const QList<CCMixInputVolSlider*> cells = popup->findChildren<CCMixInputVolSlider*>();
    if (!cells.isEmpty()) {
        QWidget* last = cells.last();
        if (scroller)
            scroller->ensureWidgetVisible(last, 0, 0);
        const QRect lastAt(last->mapToGlobal(QPoint()), last->size());
        if (!area.contains(lastAt) || !frame.contains(lastAt))
            faults
                << QStringLiteral("%1: its last cell out of reach at %2,%3").arg(what).arg(lastAt.x()).arg(lastAt.y());
    }
    return faults;
}

QStringList faultsOfPopup(QAbstractButton* button, const QString& what, const QRect& area)
{
    QStringList faults;
    if (!button || !button->isVisible())
        return faults;
    bool seen = false;
    ModalCloser closer(60000);
    WidgetTest::whenModal<QDialog>([&](QDialog* dialog) {
        seen = true;
        // A popup without a parent opens where the dialog places one, on the screen of the pointer:
        // under Xvfb's separate screens, the first one. It is judged on the screen it is on.
        const QRect on = dialog->parentWidget() || !dialog->windowHandle()
            ? area
            : dialog->windowHandle()->screen()->availableGeometry();
        if (auto* popup = qobject_cast<CCPopupFrameless*>(dialog))
            faults << popupFaults(popup, what, on);
        dialog->reject();
    });
    button->click();
    if (!seen)
        faults << what + QStringLiteral(": nothing opened");
    return faults;
}

// What an installer clicks, drags or types into.
bool isControl(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w)
        && (qobject_cast<const QComboBox*>(w->parentWidget())
            || qobject_cast<const QAbstractSpinBox*>(w->parentWidget())))
        return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QLineEdit*>(w) || qobject_cast<const CCButton*>(w);
}

// A control of the window scrolled into view through every scroll area that holds it, innermost
// first, where it still cannot be reached: its centre cut off by a widget it lies in, past the
// screen's area, or under the title bar.
QString unreachable(ModelWindow* window, QWidget* control, const QRect& area)
{
    for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* scroller = qobject_cast<QScrollArea*>(p);
        if (scroller && scroller->widget() && scroller->widget()->isAncestorOf(control)) {
            // Its whole rectangle: a line edit's own ensureWidgetVisible shows only its text cursor.
            const QRect at(control->mapTo(scroller->widget(), QPoint()), control->size());
            scroller->ensureVisible(at.center().x(), at.center().y(), at.width() / 2, at.height() / 2);
        }
    }
    const QPoint centre = control->mapToGlobal(control->rect().center());
    QString fault;
    for (QWidget* p = control->parentWidget(); p && fault.isEmpty(); p = p->parentWidget()) {
        if (!QRect(p->mapToGlobal(QPoint()), p->size()).contains(centre))
            fault = QStringLiteral("cut off by its %1%2 (%3,%4 %5) in %6")
                        .arg(QLatin1String(p->metaObject()->className()), p->objectName())
                        .arg(p->x())
                        .arg(p->y())
                        .arg(sizeText(p->size()),
                            QLatin1String(p->parentWidget() ? p->parentWidget()->metaObject()->className() : ""));
        if (p == window)
            break;
    }
    CCTitleBar* bar = window->titleBar();
    if (fault.isEmpty() && !area.contains(centre))
        fault = QStringLiteral("past the screen");
    if (fault.isEmpty() && !bar->isAncestorOf(control) && centre.y() < bar->mapToGlobal(QPoint(0, bar->height())).y())
        fault = QStringLiteral("under the title bar");
    if (fault.isEmpty())
        return {};
    const QString name = control->objectName().isEmpty() ? QString() : QLatin1Char(' ') + control->objectName();
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        text = QStringLiteral(" \"%1\"").arg(b->text());
    return QStringLiteral("%1%2%3 at %4,%5 %6")
        .arg(QLatin1String(control->metaObject()->className()), name, text)
        .arg(centre.x())
        .arg(centre.y())
        .arg(fault);
}

// Drags the window by a bare part of its title bar, as the installer's mouse does.
QPoint dragByTitleBar(ModelWindow* window, QPoint travel)
{
    CCTitleBar* bar = window->titleBar();
    const QPoint bare(bar->presetButton()->x() - 12, bar->height() / 2);
    const QPoint start = window->pos();
    const QPoint g = bar->mapToGlobal(bare);
    WidgetTest::sendMouse(bar, QEvent::MouseMove, bare, g, Qt::NoButton, Qt::NoButton);
    WidgetTest::sendMouse(bar, QEvent::MouseButtonPress, bare, g, Qt::LeftButton, Qt::LeftButton);
    WidgetTest::sendMouse(bar, QEvent::MouseMove, bare, g + travel, Qt::NoButton, Qt::LeftButton);
    WidgetTest::sendMouse(bar, QEvent::MouseButtonRelease, bare, g + travel, Qt::LeftButton, Qt::NoButton);
    return window->pos() - start;
}

// The tuning of every output and input the unit holds.
QByteArray heldTuning(const VirtualAmplifierState& s)
{
    return QByteArray(reinterpret_cast<const char*>(s.live.out), sizeof s.live.out)
        + QByteArray(reinterpret_cast<const char*>(s.live.in), sizeof s.live.in);
}

// Scrolls every scroll area holding the control, innermost first, until it shows whole.
void scrollIntoView(ModelWindow* window, QWidget* control)
{
    for (QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget()) {
        auto* scroller = qobject_cast<QScrollArea*>(p);
        if (scroller && scroller->widget() && scroller->widget()->isAncestorOf(control)) {
            // Its whole rectangle: a line edit's own ensureWidgetVisible shows only its text cursor.
            const QRect at(control->mapTo(scroller->widget(), QPoint()), control->size());
            scroller->ensureVisible(at.center().x(), at.center().y(), at.width() / 2, at.height() / 2);
        }
    }
}

// A control the wheel may tune, and the part of it the pointer is over.
struct WheelTarget
{
    QString name;
    QWidget* control;
    QWidget* under;
};

} // namespace

// On every screen the test runs on (one offscreen, or the Xvfb screens of the screens entries): the
// window opens whole on the screen's available area, at its profile's size where that fits and
// scrolling below its title bar where not; every control of the window and of its popups can be
// reached; maximise on a window larger than the screen fits it and keeps the drag.
void TestModelWindows::windowAndPopupsOpenOnTheScreen()
{
    ModelWindow* window = x.window.get();
    const QSize laidOut = x.model.profile->windowSize;
    QStringList faults;
    for (QScreen* screen : QGuiApplication::screens()) {
        window->hide();
        (void)window->winId();
        window->windowHandle()->setScreen(screen);
        const QRect area = screen->availableGeometry();
        const QString on = QStringLiteral("on %1 (%2 at %3,%4 available)")
                               .arg(sizeText(screen->geometry().size()), sizeText(area.size()))
                               .arg(area.x())
                               .arg(area.y());
        // Centred as the factory centres it.
        window->move(area.topLeft() + centredWindowPosition(laidOut, area.width(), area.height()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowHandle()->screen(), screen);
        QCoreApplication::processEvents();
        const bool fits = laidOut.width() <= area.width() && laidOut.height() <= area.height();
        // Narrower than the title bar's content (the 800 px offscreen screen), the window keeps its
        // size, its corner and title bar on the screen, and is reached by dragging it.
        const bool barFits = area.width() >= window->titleBar()->neededWidth();
        const QRect frame = window->frameGeometry();
        const QRect title(window->titleBar()->mapToGlobal(QPoint()), QSize(1, window->titleBar()->height()));
        if (barFits && !area.contains(frame))
            faults << QStringLiteral("%1: the window lies at %2,%3 %4")
                          .arg(on)
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(sizeText(frame.size()));
        if (!barFits && !area.contains(title))
            faults << QStringLiteral("%1: the title bar's corner at %2,%3").arg(on).arg(title.x()).arg(title.y());
        if (window->layoutSize() != laidOut)
            faults << QStringLiteral("%1: laid out at %2").arg(on, sizeText(window->layoutSize()));
        if ((fits || !barFits) && window->size() != laidOut)
            faults << QStringLiteral("%1: opens at %2, not at its own size").arg(on, sizeText(window->size()));
        if (!fits && barFits && window->size() != laidOut.boundedTo(area.size()))
            faults << QStringLiteral("%1: opens at %2, not as much of the screen as it needs")
                          .arg(on, sizeText(window->size()));

        int controls = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!barFits || w->isWindow() || !w->isVisible() || !isControl(w) || w->width() <= 0 || w->height() <= 0)
                continue;
            ++controls;
            const QString fault = unreachable(window, w, area);
            if (!fault.isEmpty())
                faults << on + QStringLiteral(": ") + fault;
        }
        if (barFits && controls < 50)
            faults << QStringLiteral("%1: only %2 controls seen").arg(on).arg(controls);
        if (QScrollArea* scroller = window->scroller()) {
            scroller->horizontalScrollBar()->setValue(0);
            scroller->verticalScrollBar()->setValue(0);
        }

        CCSceneAndMiscPanel* misc = window->miscPanel();
        faults << faultsOfPopup(misc->inputVolumeButton(), on + QStringLiteral(": input mix"), area);
        faults << faultsOfPopup(misc->subSetupButton(), on + QStringLiteral(": sub-woofer"), area);
        faults << faultsOfPopup(misc->timeButton(), on + QStringLiteral(": time"), area);
        faults << faultsOfPopup(misc->inputSettingsButton(), on + QStringLiteral(": input settings"), area);
        if (ModelChnStrip* strip = window->allChannelPanel()->strip(0))
            faults << faultsOfPopup(strip->srcSelectBtn(), on + QStringLiteral(": sources"), area);

        if (!fits && !barFits) {
            // Maximise does nothing there, and the title bar still drags the window.
            const QRect before = window->geometry();
            window->OnMaxSlot();
            if (window->isMaximized() || window->geometry() != before)
                faults << QStringLiteral("%1: maximise on a window it cannot fit changed it").arg(on);
            if (dragByTitleBar(window, QPoint(-30, 20)) != QPoint(-30, 20))
                faults << QStringLiteral("%1: after maximise the title bar does not drag").arg(on);
            window->OnMaxSlot();
        }
        if (!fits && barFits) {
            const QRect before = window->geometry();
            window->OnMaxSlot();
            if (window->isMaximized() || window->frameGeometry() != area)
                faults << QStringLiteral("%1: maximised to %2,%3 %4%5")
                              .arg(on)
                              .arg(window->x())
                              .arg(window->y())
                              .arg(sizeText(window->size()),
                                  window->isMaximized() ? QStringLiteral(", maximised") : QString());
            const QPoint moved = dragByTitleBar(window, QPoint(-30, 20));
            if (moved != QPoint(-30, 20))
                faults << QStringLiteral("%1: after maximise the title bar drags by %2,%3")
                              .arg(on)
                              .arg(moved.x())
                              .arg(moved.y());
            // Dragged past the screen's left edge, the bar's buttons stay at the window's visible end.
            CCTitleBar* bar = window->titleBar();
            for (QWidget* b : {static_cast<QWidget*>(bar->closeButton()), static_cast<QWidget*>(bar->maxButton()),
                     static_cast<QWidget*>(bar->minButton()), static_cast<QWidget*>(bar->configButton())}) {
                const QPoint centre = b->mapToGlobal(b->rect().center());
                if (!area.contains(centre) || !window->frameGeometry().contains(centre))
                    faults << QStringLiteral("%1: dragged left, a title-bar button at %2,%3")
                                  .arg(on)
                                  .arg(centre.x())
                                  .arg(centre.y());
            }
            window->OnMaxSlot();
            if (window->geometry() != before)
                faults << QStringLiteral("%1: maximise again leaves it at %2,%3")
                              .arg(on)
                              .arg(window->x())
                              .arg(window->y());
        }
    }
    window->hide();
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(rowName(faults.mid(0, 40).join(QStringLiteral("; ")))));
}

// Where the window scrolls, a wheel turn over a level box or a fader the installer has not
// clicked scrolls the window and sends nothing; once clicked, the control takes the wheel. Where
// it does not scroll, the faders (and the level box where the profile says so) take the wheel
// unclicked.
void TestModelWindows::wheelTunesOnlyAClickedControlWhereTheWindowScrolls()
{
    ModelWindow* window = x.window.get();
    const QSize laidOut = x.model.profile->windowSize;
    ModelChnStrip* strip = window->allChannelPanel()->strip(0);
    QVERIFY(strip);
    QList<WheelTarget> targets {{QStringLiteral("CH1's level box"), strip->dBEdit(), strip->dBEdit()},
        {QStringLiteral("CH1's fader"), strip->slider(), strip->slider()->ruler()->handle()}};
    CCEQVolSlider* band = nullptr;
    for (CCEQVolSlider* s : window->findChildren<CCEQVolSlider*>())
        if (s->isVisibleTo(window))
            band = s;
    if (band)
        targets.append({QStringLiteral("the last band's fader"), band, band->ruler()->handle()});
    QStringList faults;
    for (QScreen* screen : QGuiApplication::screens()) {
        window->hide();
        (void)window->winId();
        window->windowHandle()->setScreen(screen);
        const QRect area = screen->availableGeometry();
        const QString on = QStringLiteral("on %1").arg(sizeText(screen->geometry().size()));
        window->move(area.topLeft() + centredWindowPosition(laidOut, area.width(), area.height()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        QScrollArea* scroller = window->scroller();
        QScrollBar* down = scroller ? scroller->verticalScrollBar() : nullptr;
        const bool scrolls = scroller && (down->maximum() > 0 || scroller->horizontalScrollBar()->maximum() > 0);
        for (const WheelTarget& t : qAsConst(targets)) {
            const QString what = on + QStringLiteral(", ") + t.name;
            if (scroller) {
                scroller->verticalScrollBar()->setValue(0);
                scroller->horizontalScrollBar()->setValue(0);
            }
            scrollIntoView(window, t.under);
            const QPoint pointer = t.under->mapToGlobal(t.under->rect().center());
            QWidget* hit = window->childAt(window->mapFromGlobal(pointer));
            if (hit != t.under && !t.under->isAncestorOf(hit)) {
                faults << what
                        + QStringLiteral(": %1 under the pointer, not it")
                              .arg(QLatin1String(hit ? hit->metaObject()->className() : "nothing"));
                continue;
            }
            // Not clicked: the window holds the focus. Made the active window here: on a screen
            // other than the first, the X server without a window manager activates nothing.
            QApplication::setActiveWindow(window);
            window->setFocus(Qt::OtherFocusReason);
            QVERIFY(window->hasFocus());
            QVERIFY(x.settle());
            x.unit->clearTrace();
            const QByteArray held = heldTuning(x.unit->state());
            const int scrolledTo = down ? down->value() : 0;
            // Down, which lowers a level from 0 dB, unless the window is scrolled down to its end.
            const int notches = down && down->maximum() > 0 && down->value() == down->maximum() ? 1 : -1;
            WidgetTest::wheelAtPointer(window, pointer, notches);
            QVERIFY(x.settle());
            const bool tunesUnclicked
                = !scrolls && (t.control != strip->dBEdit() || !x.model.profile->levelWheelNeedsFocus);
            const bool tuned = heldTuning(x.unit->state()) != held;
            if (tuned != tunesUnclicked)
                faults << what
                        + QStringLiteral(", not clicked: %1 (sent %2)")
                              .arg(
                                  tuned ? QStringLiteral("tuned the unit") : QStringLiteral("tuned nothing"), x.sent());
            if (scrolls && down->maximum() > 0 && down->value() == scrolledTo)
                faults << what + QStringLiteral(", not clicked: the window did not scroll");
            if (tuned) {
                WidgetTest::wheelAtPointer(window, pointer, -notches);
                QVERIFY(x.deviceReaches([&](const VirtualAmplifierState& s) { return heldTuning(s) == held; }));
            }
            if (!scrolls)
                continue;

            // Clicked, it takes the wheel; turned back, the unit holds what it held.
            scrollIntoView(window, t.under);
            const QPoint at = t.under->mapToGlobal(t.under->rect().center());
            QTest::mouseClick(t.under, Qt::LeftButton, Qt::NoModifier, t.under->rect().center());
            QWidget* focus = QApplication::focusWidget();
            if (focus != t.control) {
                faults << what
                        + QStringLiteral(": a click gives %1 the focus, not it")
                              .arg(QLatin1String(focus ? focus->metaObject()->className() : "nothing"));
                continue;
            }
            QVERIFY(x.settle());
            x.unit->clearTrace();
            const QByteArray clicked = heldTuning(x.unit->state());
            const int stays = down->value();
            WidgetTest::wheelAtPointer(window, at, -1);
            if (!x.deviceReaches([&](const VirtualAmplifierState& s) { return heldTuning(s) != clicked; }, 5000))
                faults << what + QStringLiteral(", clicked: tuned nothing (sent %1)").arg(x.sent());
            if (down->value() != stays)
                faults << what + QStringLiteral(", clicked: the window scrolled too");
            WidgetTest::wheelAtPointer(window, at, 1);
            if (!x.deviceReaches([&](const VirtualAmplifierState& s) { return heldTuning(s) == clicked; }, 5000))
                faults << what + QStringLiteral(", clicked: turned back, the unit holds another tuning");
        }
    }
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(rowName(faults.join(QStringLiteral("; ")))));
}

// Sub Setup, Time and Input Vol open over the window's centre and on its screen, wherever the
// pointer is; a popup that would reach past the screen's edge is moved back onto it.
void TestModelWindows::popupsOpenOverTheWindow()
{
    ModelWindow* window = x.window.get();
    CCSceneAndMiscPanel* misc = window->miscPanel();
    const QList<QPair<QString, QAbstractButton*>> buttons {{QStringLiteral("sub-woofer"), misc->subSetupButton()},
        {QStringLiteral("time"), misc->timeButton()}, {QStringLiteral("input mix"), misc->inputVolumeButton()}};
    QScreen* first = QGuiApplication::primaryScreen();
    QStringList faults;
    int seen = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        window->hide();
        (void)window->winId();
        window->windowHandle()->setScreen(screen);
        const QRect area = screen->availableGeometry();
        // At the area's corner: off its centre, where the window is smaller than the area.
        window->move(area.topLeft());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        QCursor::setPos(first, first->availableGeometry().bottomRight());
        const QPoint centre = window->frameGeometry().center();
        for (const auto& b : buttons) {
            if (!b.second || !b.second->isVisible())
                continue;
            const QString what = QStringLiteral("on %1, %2").arg(sizeText(screen->geometry().size()), b.first);
            bool opened = false;
            ModalCloser closer(60000);
            WidgetTest::whenModal<QDialog>([&](QDialog* dialog) {
                opened = true;
                if (!dialog->windowHandle() || dialog->windowHandle()->screen() != screen)
                    faults << what + QStringLiteral(": opens on another screen");
                auto* popup = qobject_cast<CCPopupFrameless*>(dialog);
                // One shrunk to the screen takes the area's corner (checked where it scrolls).
                if (popup && !popup->scroller()) {
                    QRect over(QPoint(), dialog->frameGeometry().size());
                    over.moveCenter(centre);
                    const QPoint want = positionInside(over, area);
                    const QPoint at = dialog->frameGeometry().topLeft();
                    if (at != want)
                        faults << what
                                + QStringLiteral(": opens at %1,%2, not at %3,%4")
                                      .arg(at.x())
                                      .arg(at.y())
                                      .arg(want.x())
                                      .arg(want.y());
                }
                dialog->reject();
            });
            b.second->click();
            seen += opened;
            if (!opened)
                faults << what + QStringLiteral(": nothing opened");
        }
    }
    window->hide();
    QVERIFY(seen > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(rowName(faults.join(QStringLiteral("; ")))));
}

// Moved from the smallest screen to the largest and back (reported there as the platform reports a
// window dragged onto another monitor), the window is fitted to each: its own size and nothing to
// scroll where it fits, the area's size and wholly on it where it does not.
void TestModelWindows::windowFollowsTheScreenItMovesTo()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("needs two screens");
    auto room = [](QScreen* s) { return s->availableGeometry().width() * s->availableGeometry().height(); };
    std::sort(screens.begin(), screens.end(), [&](QScreen* a, QScreen* b) { return room(a) < room(b); });
    ModelWindow* window = x.window.get();
    const QSize laidOut = x.model.profile->windowSize;
    window->hide();
    (void)window->winId();
    window->windowHandle()->setScreen(screens.first());
    window->move(screens.first()->availableGeometry().topLeft());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList faults;
    for (QScreen* screen : {screens.last(), screens.first()}) {
        const QRect area = screen->availableGeometry();
        window->move(area.topLeft() + centredWindowPosition(window->size(), area.width(), area.height()));
        emit window->windowHandle()->screenChanged(screen);
        QCoreApplication::processEvents();
        const QString on = QStringLiteral("moved to %1 available").arg(sizeText(area.size()));
        const bool fits = laidOut.width() <= area.width() && laidOut.height() <= area.height();
        const bool barFits = area.width() >= window->titleBar()->neededWidth();
        QScrollArea* scroller = window->scroller();
        const bool scrolls
            = scroller && (scroller->horizontalScrollBar()->isVisible() || scroller->verticalScrollBar()->isVisible());
        if (window->layoutSize() != laidOut)
            faults << QStringLiteral("%1: laid out at %2").arg(on, sizeText(window->layoutSize()));
        if (fits && (window->size() != laidOut || scrolls))
            faults << QStringLiteral("%1: %2%3, not its own size")
                          .arg(on, sizeText(window->size()), scrolls ? QStringLiteral(" scrolling") : QString());
        if (!fits && barFits && window->size() != laidOut.boundedTo(area.size()))
            faults << QStringLiteral("%1: %2, not as much of the screen as it needs").arg(on, sizeText(window->size()));
        if (barFits && !area.contains(window->frameGeometry()))
            faults << QStringLiteral("%1: lies at %2,%3").arg(on).arg(window->x()).arg(window->y());
    }
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(rowName(faults.join(QStringLiteral("; ")))));
}
