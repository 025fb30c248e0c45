// A main window larger than the screen's available area (a virtual X screen of a laptop's size)
// takes the area: its title bar with every button on it, everything below scrolling at the size it was laid
// out for, every widget in reach; maximise fits it to the area and never stops the drag.
#include "ShellTestSupport.h"

#include "shell/CCBottomBar.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/CCPopupFrameless.h"
#include "shell/CCTitleBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <algorithm>

using WidgetTest::sendMouse;

namespace {
QRect area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A window laid out as a model window lays out its panels: a widget in each corner below the title
// bar and the bottom bar across its foot, at the window's coordinates.
struct LaidOutWindow
{
    CCFrameless w;
    QList<QLabel*> corners;

    explicit LaidOutWindow(const QSize& size, bool isMinimum = true)
    {
        w.setLayoutSize(size, isMinimum);
        const int top = CCTitleBar::barHeight(), bh = 30;
        for (const QPoint& at : {QPoint(0, top), QPoint(size.width() - 60, top), QPoint(0, size.height() - bh - 20),
                 QPoint(size.width() - 60, size.height() - bh - 20)}) {
            auto* label = new QLabel(QStringLiteral("x"), &w);
            label->setGeometry(QRect(at, QSize(60, 20)));
            corners << label;
        }
        w.setBottomBarGeometry(0, size.height() - bh, size.width(), bh);
    }
    void show()
    {
        w.move(centred(w.size()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    static QPoint centred(const QSize& size) { return area().center() - QPoint(size.width() / 2, size.height() / 2); }
};

// Where a widget of the window falls short once scrolled into view: past the window's visible part
// or the screen's area, or under the title bar.
QString unreachable(CCFrameless& w, QWidget* widget)
{
    if (QScrollArea* s = w.scroller())
        s->ensureWidgetVisible(widget, 0, 0);
    const QRect at(widget->mapTo(&w, QPoint()), widget->size());
    const QRect global(widget->mapToGlobal(QPoint()), widget->size());
    if (!w.rect().contains(at) || !area().contains(global) || at.top() < w.titleBarHeight())
        return QStringLiteral("%1 at %2,%3 %4x%5")
            .arg(widget->metaObject()->className())
            .arg(at.x())
            .arg(at.y())
            .arg(at.width())
            .arg(at.height());
    return {};
}

// The smallest and the largest screen by available area, where the test runs on two or more.
QPair<QScreen*, QScreen*> smallAndLarge()
{
    QList<QScreen*> screens = QGuiApplication::screens();
    std::sort(screens.begin(), screens.end(), [](QScreen* a, QScreen* b) {
        return a->availableGeometry().width() * a->availableGeometry().height()
            < b->availableGeometry().width() * b->availableGeometry().height();
    });
    if (screens.size() < 2)
        return {};
    return {screens.first(), screens.last()};
}

// Shows a top-level on a screen, over the centre of its area.
void showOn(QWidget* top, QScreen* screen)
{
    (void)top->winId();
    top->windowHandle()->setScreen(screen);
    const QRect a = screen->availableGeometry();
    top->move(a.center() - QPoint(top->width() / 2, top->height() / 2));
    top->show();
}

// Moves a shown top-level over the centre of another screen's area and reports it there, as the
// platform reports a window dragged onto another monitor of the desktop. (Qt hides a window moved
// across X screens, and Xvfb lays no monitors side by side.)
void moveTo(QWidget* top, QScreen* screen)
{
    const QRect a = screen->availableGeometry();
    top->move(a.center() - QPoint(top->width() / 2, top->height() / 2));
    emit top->windowHandle()->screenChanged(screen);
}

// Sets the work area of X screen n, as a desktop does when a panel comes or goes.
bool setWorkArea(int n, const QRect& area)
{
    const QString display = qEnvironmentVariable("DISPLAY").section(QLatin1Char('.'), 0, 0);
    const QString value
        = QStringLiteral("%1, %2, %3, %4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    return QProcess::execute(QStringLiteral("xprop"),
               {QStringLiteral("-display"), QStringLiteral("%1.%2").arg(display).arg(n), QStringLiteral("-root"),
                   QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"), QStringLiteral("32cccc"),
                   QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"), value})
        == 0;
}

bool scrollsAtAll(const QScrollArea* s)
{
    return s && (s->horizontalScrollBar()->isVisible() || s->verticalScrollBar()->isVisible());
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void largerWindowShowsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("isMinimum");
        const QSize a = area().size();
        QTest::newRow("taller and wider, a minimum") << QSize(a.width() + 109, a.height() + 96) << true;
        QTest::newRow("taller and wider, fixed") << QSize(a.width() + 57, a.height() + 57) << false;
        QTest::newRow("wider only") << QSize(a.width() + 88, a.height() - 100) << true;
        QTest::newRow("taller only") << QSize(a.width() - 100, a.height() + 24) << true;
    }
    void largerWindowShowsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, isMinimum);
        LaidOutWindow lw(size, isMinimum);
        lw.show();
        CCFrameless& w = lw.w;
        QVERIFY(area().contains(w.frameGeometry()));
        QCOMPARE(w.size(), size.boundedTo(area().size()));
        QVERIFY(w.minimumWidth() <= w.width() && w.minimumHeight() <= w.height());
        QVERIFY(w.scroller());
        // The widgets keep the size and places they were laid out for.
        QCOMPARE(w.layoutSize(), size);
        QCOMPARE(lw.corners[3]->geometry().topLeft(), QPoint(size.width() - 60, size.height() - 50));
        // The title bar spans the layout, so its caption keeps its room; its buttons end at the
        // window's visible end, on the screen, wherever the window is dragged.
        QCOMPARE(w.titleBar()->geometry(), QRect(0, 0, size.width(), CCTitleBar::barHeight()));
        const QList<QWidget*> buttons {w.titleBar()->closeButton(), w.titleBar()->maxButton(),
            w.titleBar()->minButton(), w.titleBar()->configButton()};
        for (const QPoint& by : {QPoint(0, 0), QPoint(-50, 0), QPoint(60, 0)}) {
            w.move(area().topLeft() + by);
            for (QWidget* b : buttons) {
                const QRect at(b->mapToGlobal(QPoint()), b->size());
                QVERIFY2(area().contains(at) && w.frameGeometry().contains(at),
                    qPrintable(QStringLiteral("moved by %1: %2 at %3,%4")
                                   .arg(by.x())
                                   .arg(QLatin1String(b->metaObject()->className()))
                                   .arg(at.x())
                                   .arg(at.y())));
            }
        }
        w.move(area().topLeft());
        QStringList faults;
        for (QWidget* widget : lw.corners)
            faults << unreachable(w, widget);
        // The bar is as wide as the layout; what it shows is reached.
        for (QLabel* label : w.bottomBar()->findChildren<QLabel*>())
            faults << unreachable(w, label);
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Moved to another screen, a window or a popup larger than the smaller screen but not the larger
    // one is fitted again: on the larger it grows back to its own size, nothing left to scroll; on
    // the smaller it takes the area and scrolls, wholly on it. Needs two screens of those sizes.
    void followsTheScreenItMovesTo_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("smallFirst");
        QTest::newRow("window, small to large") << false << true;
        QTest::newRow("window, large to small") << false << false;
        QTest::newRow("popup, small to large") << true << true;
        QTest::newRow("popup, large to small") << true << false;
    }
    void followsTheScreenItMovesTo()
    {
        QFETCH(bool, popup);
        QFETCH(bool, smallFirst);
        const auto [small, large] = smallAndLarge();
        if (!small)
            QSKIP("needs two screens");
        const QRect smallArea = small->availableGeometry(), largeArea = large->availableGeometry();
        const QSize size(smallArea.width() + 100, smallArea.height() + 60);
        if (!QRect(QPoint(), largeArea.size()).contains(QRect(QPoint(), size)))
            QSKIP("the larger screen is too small");
        LaidOutWindow lw(size);
        CCPopupFrameless dialog;
        dialog.resize(size);
        auto* far = new QPushButton(QStringLiteral("far"), &dialog);
        far->move(size.width() - far->width() - 10, size.height() - far->height() - 10);
        QWidget* top = popup ? static_cast<QWidget*>(&dialog) : &lw.w;
        auto scroller = [&] { return popup ? dialog.scroller() : lw.w.scroller(); };
        auto laidOut = [&] { return popup ? dialog.contentSize() : lw.w.layoutSize(); };

        for (QScreen* screen : smallFirst ? QList<QScreen*> {small, large} : QList<QScreen*> {large, small}) {
            const QRect a = screen->availableGeometry();
            const QString on = QStringLiteral("on %1x%2").arg(a.width()).arg(a.height());
            if (top->isVisible())
                moveTo(top, screen);
            else
                showOn(top, screen);
            QVERIFY(QTest::qWaitForWindowExposed(top));
            QCoreApplication::processEvents();
            QCOMPARE(laidOut(), size);
            if (screen == large) {
                QCOMPARE(top->size(), size);
                QVERIFY2(!scrollsAtAll(scroller()), qPrintable(on));
                if (!popup)
                    QCOMPARE(top->minimumSize(), size);
            } else {
                QVERIFY2(top->width() <= a.width() && top->height() <= a.height(), qPrintable(on));
                QVERIFY2(scrollsAtAll(scroller()), qPrintable(on));
            }
            QVERIFY2(a.contains(top->frameGeometry()),
                qPrintable(QStringLiteral("%1: at %2,%3 %4x%5")
                               .arg(on)
                               .arg(top->frameGeometry().x())
                               .arg(top->frameGeometry().y())
                               .arg(top->width())
                               .arg(top->height())));
        }
    }

    // The screen's available area shrinks (a panel comes) and grows again: the shown window or popup
    // is fitted to it each time, scrolling while it does not fit, whole again once it does.
    void followsTheScreensAreaAsItChanges_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::newRow("window") << false;
        QTest::newRow("popup") << true;
    }
    void followsTheScreensAreaAsItChanges()
    {
        QFETCH(bool, popup);
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("needs an X screen and xprop");
        QScreen* screen = QGuiApplication::screens().first();
        const QRect before = screen->availableGeometry();
        const QSize size(before.width() - 80, before.height() - 10);
        const QRect panelled = before.adjusted(0, 60, 0, 0);
        LaidOutWindow lw(size);
        CCPopupFrameless dialog;
        dialog.resize(size);
        QWidget* top = popup ? static_cast<QWidget*>(&dialog) : &lw.w;
        auto scroller = [&] { return popup ? dialog.scroller() : lw.w.scroller(); };
        showOn(top, screen);
        QVERIFY(QTest::qWaitForWindowExposed(top));
        QCOMPARE(top->size(), size);
        QVERIFY(!scrollsAtAll(scroller()));

        QVERIFY(setWorkArea(0, panelled));
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry(), panelled, 10000);
        QCoreApplication::processEvents();
        const bool shrunk = top->height() <= panelled.height() && panelled.contains(top->frameGeometry());
        const bool scrolls = scrollsAtAll(scroller());
        QVERIFY(setWorkArea(0, before));
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry(), before, 10000);
        QCoreApplication::processEvents();
        QVERIFY2(shrunk, qPrintable(QStringLiteral("%1 high at %2 with the panel").arg(top->height()).arg(top->y())));
        QVERIFY(scrolls);
        QCOMPARE(top->size(), size);
        QVERIFY(!scrollsAtAll(scroller()));
        QVERIFY(before.contains(top->frameGeometry()));
    }

    void windowThatFitsDoesNotScroll()
    {
        LaidOutWindow lw(QSize(600, 400));
        lw.show();
        QVERIFY(!lw.w.scroller());
        QCOMPARE(lw.w.size(), QSize(600, 400));
        QCOMPARE(lw.w.panelParent(), &lw.w);
        QCOMPARE(lw.corners[0]->parentWidget(), &lw.w);
    }

    // A size given after the window scrolls (a window built, shown, then given its profile's size).
    void sizeGivenWhileScrolling()
    {
        LaidOutWindow lw(QSize(area().width() + 200, area().height() + 200));
        lw.show();
        QVERIFY(lw.w.scroller());
        const QSize larger(area().width() + 400, area().height() + 300);
        lw.w.setLayoutSize(larger, true);
        QCOMPARE(lw.w.layoutSize(), larger);
        QCOMPARE(lw.w.size(), area().size());
        // And one that fits: the window takes it, nothing left to scroll.
        lw.w.setLayoutSize(QSize(500, 400), false);
        QCOMPARE(lw.w.size(), QSize(500, 400));
        QCOMPARE(lw.w.layoutSize(), QSize(500, 400));
        QTRY_VERIFY(!lw.w.scroller()->verticalScrollBar()->isVisible());
        QTRY_VERIFY(!lw.w.scroller()->horizontalScrollBar()->isVisible());
    }

    // A widget made the window's after it scrolls goes where the others are, through panelParent().
    void laterWidgetScrollsWithTheOthers()
    {
        LaidOutWindow lw(QSize(area().width() + 100, area().height() + 100));
        lw.show();
        auto* late = new QLabel(QStringLiteral("late"), lw.w.panelParent());
        late->setGeometry(lw.w.layoutSize().width() - 50, lw.w.layoutSize().height() - 60, 40, 20);
        late->show();
        const QString fault = unreachable(lw.w, late);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Maximise fits a window larger than the area to it, and a second press puts it back; neither
    // leaves it maximised, so the title bar still drags it.
    void maximiseOnLargerWindowKeepsTheDrag()
    {
        LaidOutWindow lw(QSize(area().width() + 109, area().height() + 96));
        lw.show();
        CCFrameless& w = lw.w;
        w.move(area().topLeft() + QPoint(30, 20));
        const QRect before = w.geometry();
        QTest::mouseClick(w.titleBar()->maxButton(), Qt::LeftButton);
        QVERIFY(!w.isMaximized());
        QCOMPARE(w.geometry(), area());
        QVERIFY(w.titleBar()->maxButton()->toggleState());

        const QPoint start = w.pos();
        const QPoint bare(w.titleBar()->presetButton()->x() - 40, 20);
        sendMouse(w.titleBar(), QEvent::MouseMove, bare, start + bare, Qt::NoButton, Qt::NoButton);
        sendMouse(w.titleBar(), QEvent::MouseButtonPress, bare, start + bare, Qt::LeftButton, Qt::LeftButton);
        sendMouse(w.titleBar(), QEvent::MouseMove, bare, start + bare + QPoint(25, 15), Qt::NoButton, Qt::LeftButton);
        sendMouse(w.titleBar(), QEvent::MouseButtonRelease, bare, start + bare + QPoint(25, 15), Qt::LeftButton,
            Qt::NoButton);
        QCOMPARE(w.pos() - start, QPoint(25, 15));

        QTest::mouseClick(w.titleBar()->maxButton(), Qt::LeftButton);
        QVERIFY(!w.isMaximized());
        QCOMPARE(w.geometry(), before);
        QVERIFY(!w.titleBar()->maxButton()->toggleState());
        // A double click on the bar is the same request.
        QTest::mouseDClick(w.titleBar(), Qt::LeftButton, Qt::NoModifier, bare);
        QVERIFY(!w.isMaximized());
        QCOMPARE(w.geometry(), area());
    }
};

SHELL_TEST(TestScreenFit)
#include "tst_screenfit.moc"
