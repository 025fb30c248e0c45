// A window or popup opens with its top-left corner and its title bar on the screen's available
// area, wherever it was centred or placed; one that fits the area opens whole on it.
#include "ShellTestSupport.h"

#include "shell/CCFrameless.h"
#include "shell/CCPopupFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ScreenArea.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

class TestScreenPlace : public QObject
{
    Q_OBJECT
private:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Size and place the caller gave, relative to the area's top-left corner.
    static void placements()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        const QSize a = area().size();
        const QSize big(a.width() + 109, a.height() + 96);
        QTest::newRow("larger, centred") << big
                                         << QPoint((a.width() - big.width()) / 2, (a.height() - big.height()) / 2);
        QTest::newRow("larger, left of the area") << big << QPoint(-300, 10);
        QTest::newRow("fits, past the bottom right") << QSize(400, 300) << QPoint(a.width() - 100, a.height() - 50);
        QTest::newRow("fits, above the top left") << QSize(400, 300) << QPoint(-20, -200);
        QTest::newRow("wider only, past the bottom") << QSize(a.width() + 10, 200) << QPoint(-5, a.height() - 20);
    }

    // The corner on the area; the title bar on it for its whole height; a popup that fits wholly
    // inside; a window already inside where it was put.
    static QString placementFault(const QRect& frame, int titleHeight, const QPoint& asked, bool whole)
    {
        const QRect a = area();
        if (!a.contains(frame.topLeft()))
            return QStringLiteral("top-left corner %1,%2 off %3,%4 %5x%6")
                .arg(frame.x())
                .arg(frame.y())
                .arg(a.x())
                .arg(a.y())
                .arg(a.width())
                .arg(a.height());
        if (frame.top() + titleHeight - 1 > a.bottom())
            return QStringLiteral("title bar below the area");
        if (whole && frame.width() <= a.width() && frame.height() <= a.height() && !a.contains(frame))
            return QStringLiteral("a window that fits reaches past the area");
        const QRect askedFrame(a.topLeft() + asked, frame.size());
        if (a.contains(askedFrame) && frame.topLeft() != askedFrame.topLeft())
            return QStringLiteral("moved although it was inside");
        return {};
    }

private slots:
    void positionInsideTheArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("1475x864 centred on 1366x768")
            << QRect(-54, -48, 1475, 864) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        QTest::newRow("1454x824 centred on 1366x768")
            << QRect(-44, -28, 1454, 824) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        QTest::newRow("1663 wide at 0 on 1600x900")
            << QRect(0, 38, 1663, 823) << QRect(0, 0, 1600, 900) << QPoint(0, 38);
        QTest::newRow("centred under a top panel")
            << QRect(283, -20, 800, 600) << QRect(0, 27, 1366, 741) << QPoint(283, 27);
        QTest::newRow("past the right and bottom")
            << QRect(1000, 500, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(900, 400);
        QTest::newRow("inside stays") << QRect(283, 84, 800, 600) << QRect(0, 0, 1366, 768) << QPoint(283, 84);
        QTest::newRow("screen left of the primary")
            << QRect(-2000, 100, 800, 600) << QRect(-1920, 0, 1920, 1080) << QPoint(-1920, 100);
        QTest::newRow("larger than a screen right of the primary")
            << QRect(1500, -50, 1475, 864) << QRect(1366, 24, 1366, 744) << QPoint(1366, 24);
        QTest::newRow("exactly the area") << QRect(5, 5, 1366, 768) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
    }
    void positionInsideTheArea()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(positionInside(window, available), expected);
    }

    void cornerInsideTheArea_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("1475x864 centred on 1366x768")
            << QRect(-54, -48, 1475, 864) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        QTest::newRow("under a top panel") << QRect(283, -20, 800, 600) << QRect(0, 27, 1366, 741) << QPoint(283, 27);
        QTest::newRow("past the right and bottom stays")
            << QRect(1000, 300, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(1000, 300);
        QTest::newRow("title bar below the area")
            << QRect(100, 990, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(100, 970);
        QTest::newRow("corner right of the area")
            << QRect(1800, 10, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(1699, 10);
        QTest::newRow("screen left of the primary")
            << QRect(-2000, -5, 800, 600) << QRect(-1920, 0, 1920, 1080) << QPoint(-1920, 0);
    }
    void cornerInsideTheArea()
    {
        QFETCH(QRect, window);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(cornerInside(window, 30, available), expected);
    }

    void windowOpensWithItsTitleBarOnTheScreen_data() { placements(); }
    void windowOpensWithItsTitleBarOnTheScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        CCFrameless w;
        w.resize(size);
        w.move(area().topLeft() + at);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString fault = placementFault(w.frameGeometry(), w.titleBarHeight(), at, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(w.size(), size);
    }

    void popupOpensWithItsTitleBarOnTheScreen_data() { placements(); }
    void popupOpensWithItsTitleBarOnTheScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        CCPopupFrameless popup;
        popup.resize(size);
        popup.move(area().topLeft() + at);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        const QString fault = placementFault(popup.frameGeometry(), popup.titleBarHeight(), at, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A popup larger than the area shrinks to it and scrolls its widgets, laid out or placed by
    // hand, under its title bar: the close button and the farthest widget are in reach.
    void largerPopupScrolls_data()
    {
        QTest::addColumn<bool>("laidOut");
        QTest::newRow("placed") << false;
        QTest::newRow("laid out") << true;
    }
    void largerPopupScrolls()
    {
        QFETCH(bool, laidOut);
        const QRect a = area();
        const QSize designed(a.width() + 400, a.height() + 200);
        CCPopupFrameless popup;
        auto* first = new QPushButton(QStringLiteral("first"), &popup);
        auto* far = new QPushButton(QStringLiteral("far"), &popup);
        auto* hidden = new QPushButton(QStringLiteral("hidden"), &popup);
        hidden->hide();
        if (laidOut) {
            popup.setFixedSize(designed);
            auto* layout = new QVBoxLayout(&popup);
            layout->setContentsMargins(10, 40, 10, 10);
            layout->addWidget(first, 0, Qt::AlignLeft | Qt::AlignTop);
            layout->addStretch();
            layout->addWidget(far, 0, Qt::AlignRight | Qt::AlignBottom);
        } else {
            popup.resize(designed);
            first->move(10, 40);
            far->move(designed.width() - far->width() - 10, designed.height() - far->height() - 10);
        }
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QVERIFY(a.contains(popup.frameGeometry()));
        QCOMPARE(popup.contentSize(), designed);
        QScrollArea* scroller = popup.scroller();
        QVERIFY(scroller);
        QVERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        QPushButton* close = popup.popupTitleBar()->closeButton();
        QVERIFY(a.contains(QRect(close->mapToGlobal(QPoint()), close->size())));
        // The first widget sits just under the title bar, where it sat before.
        QCOMPARE(first->mapTo(&popup, QPoint()).y(), 40);
        QVERIFY(!hidden->isVisible());
        scroller->ensureWidgetVisible(far, 0, 0);
        const QRect farAt(far->mapTo(&popup, QPoint()), far->size());
        QVERIFY2(popup.rect().contains(farAt), qPrintable(QStringLiteral("%1,%2").arg(farAt.x()).arg(farAt.y())));
        QVERIFY(farAt.top() >= popup.titleBarHeight());
    }

    void popupThatFitsDoesNotScroll()
    {
        CCPopupFrameless popup;
        popup.resize(300, 200);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QVERIFY(!popup.scroller());
        QCOMPARE(popup.size(), QSize(300, 200));
        QCOMPARE(popup.contentSize(), QSize(300, 200));
    }
};

SHELL_TEST(TestScreenPlace)
#include "tst_screenplace.moc"
