// A window or popup opens with its top-left corner and its title bar on the screen's available
// area, wherever it was centred or placed; one that fits the area opens whole on it.
#include "ShellTestSupport.h"

#include "shell/CCFrameless.h"
#include "shell/CCPopupFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/ScreenArea.h"
#include "shell/ScreenScroller.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Takes every wheel turn the widget it watches gets, as the strips' boxes do.
class WheelTaker : public QObject
{
public:
    // Qt runs the filter installed last before the earlier ones, so where this object is created
    // decides whether it sees a wheel ahead of a filter the popup has put on the same widget.
    explicit WheelTaker(QWidget* watched) { watched->installEventFilter(this); }
    // Stands in for a value: a line edit has nothing of its own that a wheel changes, so the tests
    // compare this count before and after a turn.
    int turns = 0;

protected:
    // Other events go through to the widget, so clicks and focus still work while it is watched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        ++turns;
        // Accepting keeps Qt from offering the wheel to the parent widgets, and returning true
        // keeps it from the watched widget. Both are needed for the turn to end here.
        event->accept();
        return true;
    }
};
} // namespace

// The first two tests check the placement arithmetic on plain rectangles. The others show real
// windows and popups, with sizes derived from the primary screen's area so that they overflow or
// fit on whatever screen the tests run.
class TestScreenPlace : public QObject
{
    Q_OBJECT
private:
    static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Size and place the caller gave, relative to the area's top-left corner.
    static void placements()
    {
        // Qt Test adds columns and rows to the table of the test being prepared, so this may be
        // called only from a _data slot. The window and the popup tests share it and meet the same
        // cases.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        const QSize a = area().size();
        const QSize big(a.width() + 109, a.height() + 96);
        // On a 1366x768 area big is 1475x864, and the centred place is (-109 / 2, -96 / 2) = (-54,
        // -48): both the corner and the title bar start off the screen.
        QTest::newRow("larger, centred") << big
                                         << QPoint((a.width() - big.width()) / 2, (a.height() - big.height()) / 2);
        QTest::newRow("larger, left of the area") << big << QPoint(-300, 10);
        // 300 of the 400 columns and 250 of the 300 rows lie past the area. A window may stay like
        // that if its title bar is on the area; a popup has to come wholly inside.
        QTest::newRow("fits, past the bottom right") << QSize(400, 300) << QPoint(a.width() - 100, a.height() - 50);
        QTest::newRow("fits, above the top left") << QSize(400, 300) << QPoint(-20, -200);
        QTest::newRow("wider only, past the bottom") << QSize(a.width() + 10, 200) << QPoint(-5, a.height() - 20);
    }

    // The corner on the area; the title bar on it for its whole height; a popup that fits wholly
    // inside; a window already inside where it was put.
    static QString placementFault(const QRect& frame, int titleHeight, const QPoint& asked, bool whole)
    {
        // Returns the first rule broken as text for the failure message, or an empty string when
        // the placement is right. The corner is checked first, so the title bar check need only
        // look at the bottom edge.
        const QRect a = area();
        if (!a.contains(frame.topLeft()))
            return QStringLiteral("top-left corner %1,%2 off %3,%4 %5x%6")
                .arg(frame.x())
                .arg(frame.y())
                .arg(a.x())
                .arg(a.y())
                .arg(a.width())
                .arg(a.height());
        // QRect::bottom() is the last row inside, hence the -1. With a 30 high title bar and an
        // area of rows 0 to 767, a top of 738 passes (738 + 29 = 767) and 739 fails.
        if (frame.top() + titleHeight - 1 > a.bottom())
            return QStringLiteral("title bar below the area");
        // Only popups are passed with whole set. The frame is measured after showing, so a popup
        // that was shrunk to the area counts as one that fits and must lie wholly inside.
        if (whole && frame.width() <= a.width() && frame.height() <= a.height() && !a.contains(frame))
            return QStringLiteral("a window that fits reaches past the area");
        // The asked place is relative to the area and is turned into screen coordinates here. It
        // is paired with the size the window ended up with, not the size it was given.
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
        // 1475 is wider than 1366 and 864 higher than 768, so no place satisfies both edges; the
        // top-left corner wins.
        QTest::newRow("1475x864 centred on 1366x768")
            << QRect(-54, -48, 1475, 864) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        QTest::newRow("1454x824 centred on 1366x768")
            << QRect(-44, -28, 1454, 824) << QRect(0, 0, 1366, 768) << QPoint(0, 0);
        // Each axis is settled alone: 1663 exceeds 1600 and keeps x at 0, while 38 + 823 = 861 is
        // within 900 and leaves y as it was.
        QTest::newRow("1663 wide at 0 on 1600x900")
            << QRect(0, 38, 1663, 823) << QRect(0, 0, 1600, 900) << QPoint(0, 38);
        QTest::newRow("centred under a top panel")
            << QRect(283, -20, 800, 600) << QRect(0, 27, 1366, 741) << QPoint(283, 27);
        // Moved back just far enough: 1700 - 800 = 900 and 1000 - 600 = 400.
        QTest::newRow("past the right and bottom")
            << QRect(1000, 500, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(900, 400);
        QTest::newRow("inside stays") << QRect(283, 84, 800, 600) << QRect(0, 0, 1366, 768) << QPoint(283, 84);
        // An area may start at negative coordinates; the limit is its own left edge, -1920, and
        // not 0.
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
        // The area is an argument, so these rows give the same result on any screen.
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
        // The right edge reaches 1800 on a 1700 wide area and is left there, since only the corner
        // and the title bar count. positionInside would have moved this window to x 900.
        QTest::newRow("past the right and bottom stays")
            << QRect(1000, 300, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(1000, 300);
        // The lowest place that still shows a 30 high title bar is 1000 - 30 = 970.
        QTest::newRow("title bar below the area")
            << QRect(100, 990, 800, 600) << QRect(0, 0, 1700, 1000) << QPoint(100, 970);
        // Columns run from 0 to 1699, so the corner stops at the last one inside.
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
        // 30 is the title bar height the expected values above are worked out with.
        QCOMPARE(cornerInside(window, 30, available), expected);
    }

    void windowOpensWithItsTitleBarOnTheScreen_data() { placements(); }
    void windowOpensWithItsTitleBarOnTheScreen()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, at);
        CCFrameless w;
        w.resize(size);
        // Placed before it is shown, because the correction under test is the one made on opening.
        w.move(area().topLeft() + at);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString fault = placementFault(w.frameGeometry(), w.titleBarHeight(), at, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // A window sized by resize() alone keeps that size even when it is larger than the area;
        // only its place is corrected.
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
        // The size is not compared here, since a popup larger than the area shrinks to it.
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
        // Larger both ways, so both scroll bars must appear.
        const QSize designed(a.width() + 400, a.height() + 200);
        CCPopupFrameless popup;
        auto* first = new QPushButton(QStringLiteral("first"), &popup);
        auto* far = new QPushButton(QStringLiteral("far"), &popup);
        auto* hidden = new QPushButton(QStringLiteral("hidden"), &popup);
        // Hidden on purpose before the popup opens: putting the widgets into the scroll area must
        // not bring it back into view.
        hidden->hide();
        if (laidOut) {
            // A fixed size sets the minimum as well as the maximum, so the popup can shrink to the
            // area only if that minimum gives way.
            popup.setFixedSize(designed);
            auto* layout = new QVBoxLayout(&popup);
            // The top margin of 40 puts the first button at the same height as the placed variant
            // does, so one check serves both.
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
        // The content keeps the size it was designed for although the popup around it is smaller.
        QCOMPARE(popup.contentSize(), designed);
        QScrollArea* scroller = popup.scroller();
        QVERIFY(scroller);
        QVERIFY(scroller->horizontalScrollBar()->isVisible());
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        // Checked before anything is scrolled: closing the popup must not depend on scrolling to
        // the button.
        QPushButton* close = popup.popupTitleBar()->closeButton();
        QVERIFY(a.contains(QRect(close->mapToGlobal(QPoint()), close->size())));
        // The first widget sits just under the title bar, where it sat before.
        QCOMPARE(first->mapTo(&popup, QPoint()).y(), 40);
        QVERIFY(!hidden->isVisible());
        // Scrolls just far enough to bring the button in, with no margin. Its place is mapped
        // afterwards, as it lay outside the popup until now.
        scroller->ensureWidgetVisible(far, 0, 0);
        const QRect farAt(far->mapTo(&popup, QPoint()), far->size());
        QVERIFY2(popup.rect().contains(farAt), qPrintable(QStringLiteral("%1,%2").arg(farAt.x()).arg(farAt.y())));
        // The title bar does not scroll, so a widget could be inside the popup and still be
        // covered by it.
        QVERIFY(farAt.top() >= popup.titleBarHeight());
    }

    // Shrunk to the screen, a popup scrolls only where it has to: the bar of one side is given room
    // on the other, as far as the screen has it, so that side shows whole.
    void shrunkPopupScrollsOnlyWhereItMust_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        QScrollArea probe;
        makeScreenScroller(&probe);
        // The thickness of a bar depends on the style, so it is measured on a scroll area set up
        // by the same helper; the rows below turn on differences of a single bar.
        const int bar = screenScrollBarExtent(&probe);
        const QSize a = area().size();
        QTest::newRow("taller only") << QSize(300, a.height() + 200) << true << false;
        QTest::newRow("wider only") << QSize(a.width() + 200, 200) << false << true;
        // The vertical bar takes exactly the columns left over: (width - bar) + bar = width, so
        // nothing is cut off sideways.
        QTest::newRow("taller, with room for its bar") << QSize(a.width() - bar, a.height() + 100) << true << false;
        // Half a bar short: with a bar of 12 the content needs width - 6 + 12, 6 more than the
        // screen has, so the vertical bar brings a horizontal one with it.
        QTest::newRow("taller, without room for its bar")
            << QSize(a.width() - bar / 2, a.height() + 100) << true << true;
        QTest::newRow("wider, with room for its bar") << QSize(a.width() + 100, a.height() - bar) << false << true;
        QTest::newRow("larger both ways") << QSize(a.width() + 100, a.height() + 100) << true << true;
    }
    void shrunkPopupScrollsOnlyWhereItMust()
    {
        QFETCH(QSize, size);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        CCPopupFrameless popup;
        popup.resize(size);
        // Flush with the bottom-right corner, so the content really reaches both far edges.
        auto* last = new QPushButton(QStringLiteral("last"), &popup);
        last->move(size.width() - last->width(), size.height() - last->height());
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QScrollArea* scroller = popup.scroller();
        // QVERIFY leaves the test when it fails, which keeps the lines below from using a null
        // pointer.
        QVERIFY(scroller);
        QVERIFY(area().contains(popup.frameGeometry()));
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), vertical);
        QCOMPARE(scroller->horizontalScrollBar()->isVisible(), horizontal);
        // A side that does not scroll shows the whole of it.
        const QSize seen = scroller->viewport()->size();
        const QSize content = scroller->widget()->size();
        // The larger of the two equals the seen size only if the content is no larger than the
        // viewport. Written as a comparison so that a failure prints both numbers.
        if (!horizontal)
            QCOMPARE(qMax(seen.width(), content.width()), seen.width());
        if (!vertical)
            QCOMPARE(qMax(seen.height(), content.height()), seen.height());
    }

    // Its bars are dark, as the window's, not the style's light ones beside a dark popup.
    void scrollingPopupHasDarkBars()
    {
        CCPopupFrameless popup;
        popup.resize(area().width() + 100, area().height() + 100);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QVERIFY(popup.scroller());
        for (QWidget* bar : {static_cast<QWidget*>(popup.scroller()->verticalScrollBar()),
                 static_cast<QWidget*>(popup.scroller()->horizontalScrollBar())}) {
            QVERIFY(bar->isVisible());
            const QImage image = bar->grab().toImage();
            int light = 0;
            // Transparent pixels are left out, as their colour is not what shows on the screen.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) > 0xA0)
                        ++light;
            // Fewer than one pixel in twenty may be light: on a bar of 12x600, 7200 pixels, 359
            // pass and 360 fail. An empty image fails too, as 0 is not less than 0.
            QVERIFY2(light * 20 < image.width() * image.height(),
                qPrintable(QStringLiteral("%1 of %2 pixels light").arg(light).arg(image.width() * image.height())));
        }
    }

    // A wheel turn over a control the installer has not clicked scrolls a popup that scrolls, and
    // changes nothing; over a clicked one it changes the control, also one that takes the wheel in
    // a filter of its own; a popup that fits the screen leaves every wheel to its controls.
    void wheelTunesOnlyAClickedControlWhereThePopupScrolls_data()
    {
        // control is the widget under the wheel and clicked the one clicked beforehand, empty for
        // none; both are names looked up in the test body. changes tells whether the turn reaches
        // the control.
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("changes");
        QTest::newRow("spin box, not clicked") << true << "spin"
                                               << "" << false;
        QTest::newRow("spin box, clicked") << true << "spin"
                                           << "spin" << true;
        // A click frees only the control it lands on, not the others in the popup.
        QTest::newRow("spin box, another one clicked") << true << "spin"
                                                       << "inner spin" << false;
        QTest::newRow("box with a filter, not clicked") << true << "edit"
                                                        << "" << false;
        QTest::newRow("box with a filter, clicked") << true << "edit"
                                                    << "edit" << true;
        // Clicking the row around a spin box does not count as clicking the spin box.
        QTest::newRow("spin box in a row, its ground clicked") << true << "inner spin"
                                                               << "inner ground" << false;
        QTest::newRow("spin box in a row, clicked") << true << "inner spin"
                                                    << "inner spin" << true;
        QTest::newRow("popup that fits, spin box not clicked") << false << "spin"
                                                               << "" << true;
        QTest::newRow("popup that fits, box with a filter") << false << "edit"
                                                            << "" << true;
    }
    void wheelTunesOnlyAClickedControlWhereThePopupScrolls()
    {
        QFETCH(bool, scrolls);
        QFETCH(QString, control);
        QFETCH(QString, clicked);
        QFETCH(bool, changes);
        CCPopupFrameless popup;
        // Too high but not too wide, so the popup's vertical bar is the one that can answer a
        // wheel.
        popup.resize(scrolls ? QSize(400, area().height() + 300) : QSize(400, 300));
        auto* spin = new QSpinBox(&popup);
        // A spin box starts at 0, and this range leaves it room to step either way; at a limit, a
        // wheel that did reach it would go unnoticed.
        spin->setRange(-10, 10);
        spin->setGeometry(20, 50, 80, 24);
        auto* edit = new QLineEdit(QStringLiteral("0"), &popup);
        edit->setGeometry(120, 50, 80, 24);
        // A row that scrolls sideways, as the strips do.
        auto* row = new QScrollArea(&popup);
        // The 600 wide content overflows the 300 wide row, so a wheel over the inner spin box has
        // a second scroll area between it and the popup's.
        row->setGeometry(20, 100, 300, 80);
        auto* inside = new QWidget;
        inside->resize(600, 60);
        auto* innerSpin = new QSpinBox(inside);
        innerSpin->setRange(-10, 10);
        innerSpin->setGeometry(10, 10, 80, 24);
        // The scroll area takes ownership of the widget, which was made without a parent.
        row->setWidget(inside);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCOMPARE(popup.scroller() != nullptr, scrolls);
        // Installed after the popup scrolls, so the filter sees the wheel ahead of the rule's.
        WheelTaker taker(edit);
        QVERIFY(WidgetTest::focusOn(&popup));
        const QMap<QString, QWidget*> clickable {{QStringLiteral("spin"), spin}, {QStringLiteral("edit"), edit},
            {QStringLiteral("inner spin"), innerSpin}, {QStringLiteral("inner ground"), row->viewport()}};
        // An empty name is not in the map and gives a null pointer, so nothing is clicked.
        QWidget* click = clickable.value(clicked);
        if (click) {
            // 8 from the left keeps clear of the arrows at a spin box's far end. On the row's
            // ground it falls left of the inner spin box, which starts at 10.
            QTest::mouseClick(click, Qt::LeftButton, Qt::NoModifier, QPoint(8, click->height() / 2));
            // Without this a click that moved no focus would make a "clicked" row pass or fail for
            // the wrong reason.
            QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != &popup);
        }
        QWidget* target = innerSpin;
        if (control == QLatin1String("spin"))
            target = spin;
        else if (control == QLatin1String("edit"))
            target = edit;
        // Null for the line edit, whose turns are then read from the filter's count.
        auto* targetSpin = qobject_cast<QSpinBox*>(target);
        // Read after the click, so that only the wheel can account for a difference.
        const int before = targetSpin ? targetSpin->value() : taker.turns;
        WidgetTest::wheelAtPointer(&popup, target->mapToGlobal(target->rect().center()), -1);
        const int after = targetSpin ? targetSpin->value() : taker.turns;
        QCOMPARE(after != before, changes);
        // One turn does one thing: either the control changes and the popup stays at the top, or
        // the popup scrolls down from 0 and the control keeps its value.
        if (scrolls)
            QCOMPARE(popup.scroller()->verticalScrollBar()->value() > 0, !changes);
    }

    void popupThatFitsDoesNotScroll()
    {
        CCPopupFrameless popup;
        popup.resize(300, 200);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // No scroll area exists at all while the popup fits, so callers of scroller() have to
        // expect null; contentSize() is then the popup's own size.
        QVERIFY(!popup.scroller());
        QCOMPARE(popup.size(), QSize(300, 200));
        QCOMPARE(popup.contentSize(), QSize(300, 200));
    }
};

SHELL_TEST(TestScreenPlace)
#include "tst_screenplace.moc"
