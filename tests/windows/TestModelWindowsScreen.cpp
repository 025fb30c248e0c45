// The window and its popups on a screen smaller than they are (the test screen is 800 x 600): each
// opens with its top-left corner and its title bar on the screen's available area, and a popup
// larger than the area scrolls, its close button and its last widgets in reach.

#include "TestModelWindows.h"
#include "WidgetTestSupport.h"
#include "WindowHarness.h"
#include "controls/CCMixInputVolSlider.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "shell/CCPopupFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ModelWindowFactory.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where a popup of the window falls short: its corner, its close button, or a widget it cannot
// scroll into view.
QStringList popupFaults(CCPopupFrameless* popup, const QString& what)
{
    QStringList faults;
    const QRect area = availableArea();
    const QRect frame = popup->frameGeometry();
    if (!area.contains(frame.topLeft()))
        faults << QStringLiteral("%1: top-left corner at %2,%3").arg(what).arg(frame.x()).arg(frame.y());
    QPushButton* close = popup->popupTitleBar()->closeButton();
    const QRect closeAt(close->mapToGlobal(QPoint()), close->size());
    if (!area.contains(closeAt))
        faults << QStringLiteral("%1: close button at %2,%3").arg(what).arg(closeAt.x()).arg(closeAt.y());
    QScrollArea* scroller = popup->scroller();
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

QStringList faultsOfPopup(QAbstractButton* button, const QString& what)
{
    QStringList faults;
    if (!button || !button->isVisible())
        return faults;
    bool seen = false;
    ModalCloser closer(60000);
    WidgetTest::whenModal<QDialog>([&](QDialog* dialog) {
        seen = true;
        if (auto* popup = qobject_cast<CCPopupFrameless*>(dialog))
            faults << popupFaults(popup, what);
        dialog->reject();
    });
    button->click();
    if (!seen)
        faults << what + QStringLiteral(": nothing opened");
    return faults;
}

} // namespace

void TestModelWindows::windowAndPopupsOpenOnTheScreen()
{
    ModelWindow* window = x.window.get();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred as the factory centres it, on a screen it is larger than.
    window->move(centredWindowPosition(window->size(), screen.width(), screen.height()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect area = availableArea();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame.topLeft()),
        qPrintable(rowName(QStringLiteral("top-left corner at %1,%2").arg(frame.x()).arg(frame.y()))));
    const QRect title(window->titleBar()->mapToGlobal(QPoint()), window->titleBar()->size());
    QVERIFY(area.contains(title.topLeft()));
    QVERIFY(title.bottom() <= area.bottom());

    CCSceneAndMiscPanel* misc = window->miscPanel();
    QStringList faults;
    faults << faultsOfPopup(misc->inputVolumeButton(), QStringLiteral("input mix"));
    faults << faultsOfPopup(misc->subSetupButton(), QStringLiteral("sub-woofer"));
    faults << faultsOfPopup(misc->timeButton(), QStringLiteral("time"));
    if (ModelChnStrip* strip = window->allChannelPanel()->strip(0))
        faults << faultsOfPopup(strip->srcSelectBtn(), QStringLiteral("sources"));
    window->hide();
    QVERIFY2(faults.isEmpty(), qPrintable(rowName(faults.join(QStringLiteral("; ")))));
}
