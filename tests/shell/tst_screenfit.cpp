// A main window larger than the screen's available area (a virtual X screen of a laptop's size)
// takes the area: its title bar with every button on it, everything below scrolling at the size it was laid
// out for, every widget in reach; maximise fits it to the area and never stops the drag.
#include "ShellTestSupport.h"

#include "shell/CCBottomBar.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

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
