/*
 * Drives a frameless main window and its title and bottom bars as live widgets: it sends them
 * mouse events, emits their signals and calls their setters, then compares geometry, texts,
 * cursors and recorded signals. A request travels from the title bar to the window, which re-emits
 * it or calls a virtual slot; device news travels the other way, and on into a dialog when one is
 * open. Recording subclasses and a signal logger turn both directions into string lists that a
 * test can compare whole. The fake dialogs are created by the title bar through static factories,
 * so their scripts are static too and have to be cleared between tests. Mouse tests first show the
 * window and repaint its title bar, because the areas they aim at depend on the bar's final
 * height.
 */
#include "ShellTestSupport.h"

#include "DropDownCheck.h"

#include "device/DeviceTables.h"
#include "shell/CCBottomBar.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/DialogInterfaces.h"
#include "shell/SoftwareVersion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <algorithm>

namespace {
// A model window that records which virtual slot was reached, with what.
class RecordingWindow : public CCFrameless
{
    Q_OBJECT
public:
    // One entry for each call, in call order, as the slot's name and its arguments joined by
    // colons. Tests compare the whole list, so an unexpected extra call fails them as surely as a
    // lost one.
    QStringList calls;

public slots:
    // The default argument is repeated because defaults are not inherited by an override. Declared
    // as a slot with a default, it also gets a version without arguments in the meta-object, which
    // is what an invokeMethod call by bare name finds.
    void fetchNewUpgrade(QString type = QStringLiteral("fw")) override { calls << "fetchNewUpgrade:" + type; }
    // Both uchar arguments promote to int in arg(), so they are written as numbers: id 2, enable 1
    // and "123456" give "onChangePresetPwd:2:1:123456".
    void onChangePresetPwd(uchar id, uchar enable, QString pwd) override
    {
        calls << QStringLiteral("onChangePresetPwd:%1:%2:%3").arg(id).arg(enable).arg(pwd);
    }
    void onCheckPwdValid(QString pwd) override { calls << "onCheckPwdValid:" + pwd; }
    void onSaveMultiSceneToPc(QString filename) override { calls << "onSaveMultiSceneToPc:" + filename; }
    void onLoadMultiSceneInPc(QString filename) override { calls << "onLoadMultiSceneInPc:" + filename; }
    void onSaveSingleSceneToPc(QString filename) override { calls << "onSaveSingleSceneToPc:" + filename; }
    bool onLoadSingleSceneOnDsp(int scene, bool readOnly) override
    {
        // arg() takes the bool as an int, so true is written as 1 here, while SignalLog writes the
        // same value as "true". Expected strings have to follow whichever of the two recorders
        // they are compared with.
        calls << QStringLiteral("onLoadSingleSceneOnDsp:%1:%2").arg(scene).arg(readOnly);
        return true;
    }
    void onLoadSingleSceneInPc(QString filename) override { calls << "onLoadSingleSceneInPc:" + filename; }
    void onSetSingleSceneName(char* name, int scene) override
    {
        // The bytes are turned into a QString during the call, so the record stays valid after the
        // caller's buffer has gone.
        calls << QStringLiteral("onSetSingleSceneName:%1:%2").arg(QString::fromUtf8(name)).arg(scene);
    }
};

// Stand-ins for the presets library's dialogs: exec() runs the test's script instead of a modal loop.
class FakePopScene : public CCPopSceneBase
{
    Q_OBJECT
public:
    using CCPopSceneBase::CCPopSceneBase;
    // Static because the title bar creates the dialog itself through the factory: a test has no
    // instance to configure beforehand and leaves its instructions here. The function is called
    // inside exec(), while the dialog is alive and connected.
    static inline std::function<void(FakePopScene*)> script;
    // A QPointer turns null when its dialog is destroyed, which lets a test prove after the click
    // that the dialog did not outlive its exec().
    static inline QPointer<FakePopScene> last;
    QStringList calls;
    // Returns as soon as the script is done, so the click that opens the dialog runs the whole
    // exchange before it returns. Without a script the dialog simply closes at once.
    int exec() override
    {
        last = this;
        if (script)
            script(this);
        return 0;
    }
    void setUsbLinked(bool linked) override { calls << QStringLiteral("setUsbLinked:%1").arg(linked); }
    void setEditable(bool editable) override { calls << QStringLiteral("setEditable:%1").arg(editable); }
    void setSceneName(int i, QString name) override { calls << QStringLiteral("setSceneName:%1:%2").arg(i).arg(name); }
    void onSetProgressNum(int percent) override { calls << QStringLiteral("onSetProgressNum:%1").arg(percent); }
    void onSaveSingleSceneInPcFinish() override { calls << QStringLiteral("onSaveSingleSceneInPcFinish"); }
};

// Differs from the presets fake in that it is built with an online flag and records that flag at
// the start of exec(). Setter calls made before exec() therefore stand ahead of the "online:"
// entry, so the recorded list also shows that the dialog was filled before it was run.
class FakeConfig : public CCIbisConfigBase
{
    Q_OBJECT
public:
    using CCIbisConfigBase::CCIbisConfigBase;
    static inline std::function<void(FakeConfig*)> script;
    QStringList calls;
    int exec() override
    {
        // The bool is written as 1 or 0, for instance "online:0" for a dialog opened without a
        // linked device.
        calls << QStringLiteral("online:%1").arg(isOnline());
        if (script)
            script(this);
        return 0;
    }
    void setMuteTime(int v) override { calls << QStringLiteral("setMuteTime:%1").arg(v); }
    void setPowerSave(int v) override { calls << QStringLiteral("setPowerSave:%1").arg(v); }
    void setMixDb(int v) override { calls << QStringLiteral("setMixDb:%1").arg(v); }
    void setHLThresDb(int v) override { calls << QStringLiteral("setHLThresDb:%1").arg(v); }
    void setAuxThresDb(int v) override { calls << QStringLiteral("setAuxThresDb:%1").arg(v); }
    void setOptThresDb(int v) override { calls << QStringLiteral("setOptThresDb:%1").arg(v); }
};

// Records every emission of every signal of an object, as "name:args".
class SignalLog : public QObject
{
public:
    // Attaches one spy to each signal the source's own classes declare. The log has to exist
    // before the action under test, since earlier emissions are not seen, and it should be
    // declared after its source so that it is destroyed first.
    explicit SignalLog(QObject* source)
    {
        const QMetaObject* mo = source->metaObject();
        // Method indexes in a meta-object run from the base class down, so starting at the base's
        // method count skips what QWidget or QObject declares. Otherwise signals such as
        // windowTitleChanged would turn up in lists that are compared exactly.
        const int first = source->isWidgetType() ? QWidget::staticMetaObject.methodCount()
                                                 : QObject::staticMetaObject.methodCount();
        for (int i = first; i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            // The leading "2" is the code that the SIGNAL() macro puts before a signature; the
            // string constructor of QSignalSpy expects it and would reject the bare signature.
            if (m.methodType() == QMetaMethod::Signal)
                spies.append(new QSignalSpy(source, ("2" + m.methodSignature()).constData()));
        }
    }
    ~SignalLog() override { qDeleteAll(spies); }
    // Entries are grouped by signal in the order of declaration, not in the order of emission;
    // only repeated emissions of one signal keep their sequence. An expected list must follow the
    // class declaration, so reordering signals in a header changes what the tests have to expect.
    QStringList entries() const
    {
        QStringList out;
        for (QSignalSpy* spy : spies)
            for (const QList<QVariant>& args : *spy) {
                // The spy keeps the full signature, such as mixDb(int), and the part before the
                // bracket becomes the entry's name.
                QStringList parts {QString::fromLatin1(spy->signal().split('(').first())};
                // A uchar is converted through toUInt() because QVariant would turn it into a
                // character: 2 would become a control character instead of "2". Values without a
                // string conversion, such as char pointers, are written as "?", so tests that care
                // about them check the pointer or its text separately.
                for (const QVariant& v : args)
                    parts << (v.userType() == QMetaType::UChar ? QString::number(v.toUInt())
                            : v.canConvert<QString>()          ? v.toString()
                                                               : QStringLiteral("?"));
                out << parts.join(QLatin1Char(':'));
            }
        return out;
    }
    // Owned by the log and deleted in its destructor. Held as pointers because a QSignalSpy is a
    // QObject and cannot be copied into a list.
    QList<QSignalSpy*> spies;
};

// Shows the window, waits until it is exposed and paints it synchronously with repaint(), where
// update() would only queue a paint. QVERIFY returns from the function it stands in, so a window
// that is not exposed fails the test here but does not stop the caller's remaining lines.
void paintNow(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->repaint();
}
} // namespace

// Covers the window itself. The mouse helpers are private functions and not slots, which keeps Qt
// Test from running them as tests of their own.
class TestWindowBase : public QObject
{
    Q_OBJECT
private:
    // Mouse events as the window receives them, with window-relative and global positions.
    void move(CCFrameless& w, QPoint local, Qt::MouseButtons held = Qt::NoButton)
    {
        // Without a frame the geometry's top left is also the origin of the local coordinates, so
        // adding it gives the global point. With the window at (100, 100), local (3, 300) is
        // global (103, 400).
        sendMouse(&w, QEvent::MouseMove, local, w.geometry().topLeft() + local, Qt::NoButton, held);
    }
    // Takes the global point and derives the local one from where the window is now. During a
    // resize from the left the window's origin moves, so a target given in local coordinates would
    // mean a different place after each step.
    void moveGlobal(CCFrameless& w, QPoint global, Qt::MouseButtons held)
    {
        sendMouse(&w, QEvent::MouseMove, global - w.geometry().topLeft(), global, Qt::NoButton, held);
    }
    void press(CCFrameless& w, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        // The button is passed twice: as the one that caused the event and as the one now held
        // down.
        sendMouse(&w, QEvent::MouseButtonPress, local, w.geometry().topLeft() + local, button, button);
    }
    void release(CCFrameless& w, QPoint local)
    {
        // The held buttons are empty because Qt reports the state after the release, in which the
        // released button no longer counts.
        sendMouse(&w, QEvent::MouseButtonRelease, local, w.geometry().topLeft() + local, Qt::LeftButton, Qt::NoButton);
    }

private slots:
    // The title bar starts with a height of 30 and has 40 once it has been shown and painted. The
    // mouse tests repeat the same repaint so that their points near y = 40 fall on the intended
    // side of the boundary.
    void newWindowIsFramelessWithBars()
    {
        CCFrameless w;
        QCOMPARE(w.size(), QSize(800, 600));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.hasMouseTracking());
        QCOMPARE(w.titleBarHeight(), 30); // before the title bar paints itself
        QCOMPARE(w.bottomBarHeight(), 24);
        paintNow(&w);
        w.titleBar()->repaint();
        QCOMPARE(w.titleBar()->geometry(), QRect(0, 0, 800, 40));
        QCOMPARE(w.titleBarHeight(), 40);
        QCOMPARE(w.resizeMode(), 0);
        QVERIFY(!w.srcFromDevice());
    }

    // The points probe both sides of each band on an 800 x 600 window. On the left, x = 3 resizes
    // and x = 6 does not; on the right the band starts at 795. The title bar's 40 pixels win over
    // the side bands, with y = 40 still inside it and y = 41 already below, and the top edge has
    // no resize cursor at all.
    void cursorShape_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("shape");
        QTest::newRow("left edge") << QPoint(3, 300) << int(Qt::SizeHorCursor);
        QTest::newRow("right edge") << QPoint(797, 300) << int(Qt::SizeHorCursor);
        QTest::newRow("left edge in title height") << QPoint(3, 20) << int(Qt::ArrowCursor);
        QTest::newRow("right edge at title bottom") << QPoint(797, 40) << int(Qt::ArrowCursor);
        QTest::newRow("just below the title") << QPoint(797, 41) << int(Qt::SizeHorCursor);
        QTest::newRow("bottom") << QPoint(400, 597) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom-right") << QPoint(797, 597) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-left") << QPoint(3, 597) << int(Qt::SizeBDiagCursor);
        QTest::newRow("inside") << QPoint(400, 300) << int(Qt::ArrowCursor);
        QTest::newRow("edge band ends at 6") << QPoint(6, 300) << int(Qt::ArrowCursor);
        QTest::newRow("right band starts at 795") << QPoint(795, 300) << int(Qt::SizeHorCursor);
        QTest::newRow("right band not at 794") << QPoint(794, 300) << int(Qt::ArrowCursor);
        QTest::newRow("top edge never resizes") << QPoint(400, 1) << int(Qt::ArrowCursor);
    }
    void cursorShape()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, shape);
        CCFrameless w;
        paintNow(&w);
        w.titleBar()->repaint();
        // Starting from the middle gives each row the same neutral state, so the shape that is
        // read back results from the move to the tested point.
        move(w, QPoint(400, 300));
        move(w, pos);
        QCOMPARE(int(w.cursor().shape()), shape);
    }

    // The dragged edge lands on the pointer itself, not on its old place plus the travel. Gripping
    // at local x = 3 and moving 50 left puts the pointer at 100 + 3 - 50 = 53, which becomes the
    // left edge while the right one stays at 899. Side grips ignore vertical travel and the bottom
    // grip ignores horizontal travel. Modes are 1 for a side, 2 for the bottom and 3 for a corner.
    void resizeFollowsThePointer_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::addColumn<QPoint>("travel");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("expected"); // window starts at (100, 100, 800 x 600)
        const QSize none(0, 0);
        QTest::newRow("left edge 50 left")
            << QPoint(3, 300) << QPoint(-50, 0) << none << 1 << QRect(QPoint(53, 100), QPoint(899, 699));
        QTest::newRow("right edge 30 right")
            << QPoint(797, 300) << QPoint(30, 9) << none << 1 << QRect(QPoint(100, 100), QPoint(927, 699));
        QTest::newRow("bottom 20 down") << QPoint(400, 597) << QPoint(15, 20) << none << 2
                                        << QRect(QPoint(100, 100), QPoint(899, 717));
        // QRect built from two points includes both, so its width is right - left + 1. Here the
        // corner follows the pointer to (100 + 797 - 100, 100 + 597 - 50) = (797, 647), which
        // makes the window 698 x 548.
        QTest::newRow("bottom-right corner")
            << QPoint(797, 597) << QPoint(-100, -50) << none << 3 << QRect(QPoint(100, 100), QPoint(797, 647));
        QTest::newRow("bottom-left corner")
            << QPoint(3, 597) << QPoint(40, 25) << none << 3 << QRect(QPoint(143, 100), QPoint(899, 722));
        // A step that would break the minimum in one direction is dropped as a whole. The pointer
        // at x = 697 would leave a width of 598, below 700, so the 10 pixels of extra height are
        // not applied either.
        QTest::newRow("corner below minimum width")
            << QPoint(797, 597) << QPoint(-200, 10) << QSize(700, 300) << 3 << QRect(100, 100, 800, 600);
        QTest::newRow("corner below minimum height")
            << QPoint(797, 597) << QPoint(10, -400) << QSize(300, 300) << 3 << QRect(100, 100, 800, 600);
        // Together with the next row this pins the limit to one pixel. A left edge at 100 + 3 + 98
        // = 201 would leave 899 - 201 + 1 = 699 and is refused; at 200 the width is exactly 700
        // and is accepted.
        QTest::newRow("left edge past minimum")
            << QPoint(3, 300) << QPoint(98, 0) << QSize(700, 300) << 1 << QRect(100, 100, 800, 600);
        QTest::newRow("left edge at minimum")
            << QPoint(3, 300) << QPoint(97, 0) << QSize(700, 300) << 1 << QRect(QPoint(200, 100), QPoint(899, 699));
    }
    void resizeFollowsThePointer()
    {
        QFETCH(QPoint, grip);
        QFETCH(QPoint, travel);
        QFETCH(QSize, minimum);
        QFETCH(int, mode);
        QFETCH(QRect, expected);
        CCFrameless w;
        w.setMinimumSize(minimum);
        w.setGeometry(100, 100, 800, 600);
        paintNow(&w);
        w.titleBar()->repaint();
        // Taken before the drag, because the window's top left may change during it and the same
        // local grip would then give another global point.
        const QPoint globalGrip = w.geometry().topLeft() + grip;
        // A plain move comes before the press, as with a real pointer, so that the window already
        // shows the edge's cursor when the button goes down.
        move(w, grip);
        press(w, grip);
        QCOMPARE(w.resizeMode(), mode);
        moveGlobal(w, globalGrip + travel, Qt::LeftButton);
        QCOMPARE(w.geometry(), expected);
        release(w, grip);
        QCOMPARE(w.resizeMode(), 0);
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    // Sends the events to the title bar and expects the window to move, which shows that the bar
    // hands them on. The position is compared as a difference from the start, so the test does not
    // depend on where the window was really placed.
    void dragOnTitleBarMovesByTravel()
    {
        CCFrameless w;
        w.setGeometry(100, 100, 800, 600);
        paintNow(&w);
        w.titleBar()->repaint();
        const QPoint start = w.pos();
        // The title bar's bare surface passes the press and the held moves to the window.
        const QPoint bare(600, 20);
        sendMouse(w.titleBar(), QEvent::MouseMove, bare, start + bare, Qt::NoButton, Qt::NoButton);
        sendMouse(w.titleBar(), QEvent::MouseButtonPress, bare, start + bare, Qt::LeftButton, Qt::LeftButton);
        // The local position stays the same while the global one changes, as it does when a window
        // follows the pointer. The size is checked as well, since a drag must not turn into a
        // resize.
        sendMouse(w.titleBar(), QEvent::MouseMove, bare, start + bare + QPoint(-70, 45), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w.pos() - start, QPoint(-70, 45));
        QCOMPARE(w.size(), QSize(800, 600));
    }

    // The two grips are places where the left button would start a move and a resize. With the
    // right button both the mode and the geometry have to stay as they were.
    void rightButtonNeverDragsOrResizes_data()
    {
        QTest::addColumn<QPoint>("grip");
        QTest::newRow("title") << QPoint(400, 20);
        QTest::newRow("edge") << QPoint(3, 300);
    }
    void rightButtonNeverDragsOrResizes()
    {
        QFETCH(QPoint, grip);
        CCFrameless w;
        w.setGeometry(100, 100, 800, 600);
        paintNow(&w);
        w.titleBar()->repaint();
        move(w, grip);
        press(w, grip, Qt::RightButton);
        QCOMPARE(w.resizeMode(), 0);
        moveGlobal(w, w.geometry().topLeft() + grip + QPoint(-30, 30), Qt::RightButton);
        QCOMPARE(w.geometry(), QRect(100, 100, 800, 600));
    }

    void maximisedWindowDoesNotMove()
    {
        CCFrameless w;
        w.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Maximising is carried out by the window system and may arrive later than the call, so
        // the state is polled for up to 30 seconds. The reference geometry is read after that, or
        // the compare would see the change of size as a move.
        QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 30000);
        const QRect before = w.geometry();
        move(w, QPoint(400, 300));
        press(w, QPoint(400, 300));
        moveGlobal(w, before.topLeft() + QPoint(450, 350), Qt::LeftButton);
        QCOMPARE(w.geometry(), before);
    }

    // Three ways a resize in progress is ended, each starting from mode 3 at the bottom-left
    // corner. If one of them left the mode set, later moves could go on resizing a window nobody
    // is holding.
    void resizeStateEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("release") << "release";
        QTest::newRow("leave") << "leave";
        QTest::newRow("child panel entered") << "child";
    }
    void resizeStateEnds()
    {
        QFETCH(QString, how);
        CCFrameless w;
        paintNow(&w);
        w.titleBar()->repaint();
        move(w, QPoint(3, 597));
        press(w, QPoint(3, 597));
        QCOMPARE(w.resizeMode(), 3);
        if (how == QLatin1String("release")) {
            release(w, QPoint(3, 597));
        } else if (how == QLatin1String("leave")) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&w, &leave);
        } else {
            // Called directly, in place of a child panel reporting that the pointer has entered
            // it.
            w.onSubWidgetEnter();
        }
        QCOMPARE(w.resizeMode(), 0);
        if (how != QLatin1String("child"))
            QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    }

    // No release is sent between the two presses, so the mode from the first is still 1 when the
    // second arrives with the arrow showing. The second press must neither clear that mode nor
    // start another one.
    void pressWithArrowDuringResizeIsIgnored()
    {
        CCFrameless w;
        w.setGeometry(100, 100, 800, 600);
        paintNow(&w);
        w.titleBar()->repaint();
        move(w, QPoint(3, 300));
        press(w, QPoint(3, 300));
        move(w, QPoint(400, 300));
        press(w, QPoint(400, 300)); // arrow shows, but a resize is still in progress
        QCOMPARE(w.resizeMode(), 1);
    }

    // invokeMethod returns true when it finds a matching method by name and arguments, and the
    // call then goes through virtual dispatch to the recording override. The call without an
    // argument has to arrive as "fw", the default.
    void virtualSlotsAreReachedThroughTheMetaObject()
    {
        RecordingWindow w;
        QVERIFY(QMetaObject::invokeMethod(&w, "fetchNewUpgrade"));
        QVERIFY(QMetaObject::invokeMethod(&w, "fetchNewUpgrade", Q_ARG(QString, QStringLiteral("sw"))));
        QCOMPARE(w.calls, (QStringList {"fetchNewUpgrade:fw", "fetchNewUpgrade:sw"}));
        CCFrameless base; // base bodies only log
        QVERIFY(QMetaObject::invokeMethod(&base, "fetchNewUpgrade"));
        QVERIFY(QMetaObject::invokeMethod(&base, "onReadPresetPwd", Q_ARG(int, 2)));
    }

    // The first column is a key into the table of emitters in the test, so a new row needs an
    // entry there too. A request may come out as a window signal, as a slot call or as both:
    // "store" is a signal alone, "lock" a call alone, "save all" both. Both lists are compared in
    // full, so the empty ones state that nothing else may happen.
    void titleBarRequestsReachTheWindow_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QStringList>("windowSignals");
        QTest::addColumn<QStringList>("slotCalls");
        const QStringList none;
        QTest::newRow("close") << "close" << QStringList {"windowClose"} << none;
        QTest::newRow("reset") << "resetDSP" << QStringList {"resetDSP"} << none;
        QTest::newRow("mix") << "mixDb" << QStringList {"mixDb:153"} << none;
        QTest::newRow("firmware") << "updateFire" << QStringList {"updateFire:/tmp/a.img"} << none;
        QTest::newRow("update") << "updateRequest" << QStringList {"updateRequest"} << none;
        QTest::newRow("hl thres") << "HLThresDb" << QStringList {"HLThresDb:70"} << none;
        QTest::newRow("aux thres") << "AuxThresDb" << QStringList {"AuxThresDb:71"} << none;
        QTest::newRow("opt thres") << "OptThresDb" << QStringList {"OptThresDb:72"} << none;
        QTest::newRow("auto upgrade") << "autoUpgradeSwitch" << QStringList {"autoUpgradeSwitch:true"} << none;
        QTest::newRow("lock") << "changePresetPwd" << none << QStringList {"onChangePresetPwd:2:1:123456"};
        QTest::newRow("recovery") << "checkPwdValid" << none << QStringList {"onCheckPwdValid:ABCD"};
        QTest::newRow("recall") << "loadSingleSceneOnDsp" << none << QStringList {"onLoadSingleSceneOnDsp:3:1"};
        QTest::newRow("store") << "saveSingleScenToDsp" << QStringList {"saveSingleScenToDsp:4"} << none;
        // The window's signal carries the name as a char pointer, which the log writes as "?". The
        // text itself is checked in the slot call, where it is decoded to "Club".
        QTest::newRow("name") << "setSingleScenName" << QStringList {"setSingleScenName:?:4"}
                              << QStringList {"onSetSingleSceneName:Club:4"};
        QTest::newRow("delete") << "deleteSingleSceneOnDsp" << QStringList {"deleteSingleSceneOnDsp:5"} << none;
        QTest::newRow("save all") << "saveMultiSceneToPc" << QStringList {"saveMultiSceneToPc:all.ini"}
                                  << QStringList {"onSaveMultiSceneToPc:all.ini"};
        QTest::newRow("load all") << "loadMultiSceneInPc" << QStringList {"loadMultiSceneInPc:all.ini"}
                                  << QStringList {"onLoadMultiSceneInPc:all.ini"};
        QTest::newRow("save one") << "saveSingleSceneToPc" << none << QStringList {"onSaveSingleSceneToPc:one.txt"};
        QTest::newRow("load one") << "loadSingleSceneInPc" << none << QStringList {"onLoadSingleSceneInPc:one.txt"};
        QTest::newRow("serial") << "setDeviceSN" << QStringList {"setDeviceSN:?"} << none;
    }
    void titleBarRequestsReachTheWindow()
    {
        QFETCH(QString, signal);
        QFETCH(QStringList, windowSignals);
        QFETCH(QStringList, slotCalls);
        RecordingWindow w;
        CCTitleBar* t = w.titleBar();
        SignalLog log(&w);
        // Two of the signals carry raw char pointers. These arrays are locals of the test, so the
        // memory behind data() stays valid for as long as the connected slots run.
        QByteArray name("Club");
        QByteArray serial("SN1");
        const QMap<QString, std::function<void()>> raise {
            {"close", [&] { emit t->closeSignal(); }},
            {"resetDSP", [&] { emit t->resetDSP(); }},
            {"mixDb", [&] { emit t->mixDb(153); }},
            {"updateFire", [&] { emit t->updateFire(QStringLiteral("/tmp/a.img")); }},
            {"updateRequest", [&] { emit t->updateRequest(); }},
            {"HLThresDb", [&] { emit t->HLThresDb(70); }},
            {"AuxThresDb", [&] { emit t->AuxThresDb(71); }},
            {"OptThresDb", [&] { emit t->OptThresDb(72); }},
            {"autoUpgradeSwitch", [&] { emit t->autoUpgradeSwitch(true); }},
            {"changePresetPwd", [&] { emit t->changePresetPwd(2, 1, QStringLiteral("123456")); }},
            {"checkPwdValid", [&] { emit t->checkPwdValid(QStringLiteral("ABCD")); }},
            {"loadSingleSceneOnDsp", [&] { emit t->loadSingleSceneOnDsp(3, true); }},
            {"saveSingleScenToDsp", [&] { emit t->saveSingleScenToDsp(4); }},
            {"setSingleScenName", [&] { emit t->setSingleScenName(name.data(), 4); }},
            {"deleteSingleSceneOnDsp", [&] { emit t->deleteSingleSceneOnDsp(5); }},
            {"saveMultiSceneToPc", [&] { emit t->saveMultiSceneToPc(QStringLiteral("all.ini")); }},
            {"loadMultiSceneInPc", [&] { emit t->loadMultiSceneInPc(QStringLiteral("all.ini")); }},
            {"saveSingleSceneToPc", [&] { emit t->saveSingleSceneToPc(QStringLiteral("one.txt")); }},
            {"loadSingleSceneInPc", [&] { emit t->loadSingleSceneInPc(QStringLiteral("one.txt")); }},
            {"setDeviceSN", [&] { emit t->setDeviceSN(serial.data()); }},
        };
        // The lookup yields an empty std::function for an unknown key, and calling that throws
        // std::bad_function_call, so a misspelt row cannot pass unnoticed.
        raise.value(signal)();
        QCOMPARE(log.entries(), windowSignals);
        QCOMPARE(w.calls, slotCalls);
    }

    // The expected order is the title bar's declaration order: passwordValid comes first although
    // it is raised sixth, and the scene name comes last although it is raised first. The usbLinked
    // signal adds no entry to the log; its effect is read from isLinked() instead.
    void windowSignalsReachTheTitleBar()
    {
        CCFrameless w;
        SignalLog log(w.titleBar());
        emit w.sceneNameChangedfromEnv(2, QStringLiteral("Club"));
        emit w.saveMultiSceneToPcFrames(40);
        emit w.loadMultiSceneInPcFrames(60);
        emit w.sceneDeleteFinish();
        emit w.saveSingleSceneInPcFinish();
        w.notifyPasswordValid(true);
        emit w.usbLinked(true);
        QCOMPARE(log.entries(),
            (QStringList {"passwordValid:true", "saveMultiSceneToPcFrames:40", "loadMultiSceneInPcFrames:60",
                "sceneDeleteFinish", "saveSingleSceneInPcFinish", "sceneNameChangedfromEnv:2:Club"}));
        QVERIFY(w.titleBar()->isLinked());
    }

    void maxSlotTogglesAndReports()
    {
        CCFrameless w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy changed(&w, &CCFrameless::windowChange);
        // The wait after each call matters, because the slot toggles: a second call made before
        // the window is really maximised could act on the old state. The two rounds together must
        // report two changes.
        w.OnMaxSlot();
        QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 30000);
        w.OnMaxSlot();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isMaximized(), 30000);
        QCOMPARE(changed.count(), 2);
    }

    void settersReachTheBars()
    {
        CCFrameless w;
        // The trailing spaces are part of the text and count in the width, which is the text's
        // advance plus 30, with a height of the font's height plus 6.
        w.setModelName(QStringLiteral("Osprey  "));
        QLabel* model = w.titleBar()->modelLabel();
        QCOMPARE(model->text(), QStringLiteral("Osprey  "));
        const QFontMetrics fm(model->font());
        QCOMPARE(model->size(), QSize(fm.horizontalAdvance(QStringLiteral("Osprey  ")) + 30, fm.height() + 6));

        // Scene numbers run from 0 to 6. Numbers 7 and -1 fall outside on either side and have to
        // be ignored without touching a stored name, which the loop checks for all seven.
        w.setSceneName(3, QStringLiteral("Club"));
        w.setSceneName(7, QStringLiteral("ignored"));
        w.setSceneName(-1, QStringLiteral("ignored"));
        QCOMPARE(w.titleBar()->sceneName(3), QStringLiteral("Club"));
        for (int i = 0; i < 7; ++i)
            QVERIFY(w.titleBar()->sceneName(i) != QLatin1String("ignored"));

        w.setHLThres(70);
        w.setAuxThres(71);
        w.setOptThres(72);
        w.setDevMute(5);
        // The value is passed on with its top bit in place: 0x8000 | 300 is 33068, and the title
        // bar must return exactly that, not the bare 300.
        w.setPowerSave(0x8000 | 300);
        w.setSceneEditable(true);
        QCOMPARE(w.titleBar()->hlThres(), 70);
        QCOMPARE(w.titleBar()->auxThres(), 71);
        QCOMPARE(w.titleBar()->optThres(), 72);
        QCOMPARE(w.titleBar()->devMute(), 5);
        QCOMPARE(w.titleBar()->powerSave(), 0x8000 | 300);
        QVERIFY(w.titleBar()->sceneEditable());

        w.setFwVersion(QStringLiteral("V4.2.6-A7"));
        QCOMPARE(w.bottomBar()->fwLabel()->text(), QStringLiteral("FW Ver: A7"));
        w.setBottomBarGeometry(0, 576, 800, 24);
        QCOMPARE(w.bottomBar()->geometry(), QRect(0, 576, 800, 24));
    }

    void musicSourceFromDevice()
    {
        CCFrameless w;
        w.setMusicSrcList({QStringLiteral("高电平"), QStringLiteral("低电平"), QStringLiteral("AUX")});
        // The spy is attached after setMusicSrcList() because that call deletes the old combo box
        // and makes a new one. A pointer or spy taken earlier would refer to the deleted box.
        QSignalSpy changed(w.titleBar()->srcCombo(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        w.setMusicSrc(2);
        QVERIFY(w.srcFromDevice());
        QCOMPARE(w.titleBar()->srcCombo()->currentIndex(), 2);
        QCOMPARE(changed.count(), 1);
        QVERIFY(w.titleBar()->mixSwitch()->isEnabled());
    }

    void unchangedSourceFromDeviceLeavesNoMark()
    {
        CCFrameless w;
        // Puts the box on entry 1 first, so that the device's report of the same source changes no
        // index and the box emits nothing.
        w.titleBar()->srcCombo()->setCurrentIndex(1);
        w.setMusicSrc(1);
        // No change handler runs, so nothing would clear the mark: the user's next choice must still count.
        QVERIFY(!w.srcFromDevice());
    }

    // A source the box does not list shows by its number, not as the entry the box held; the
    // installer cannot pick it; the next listed source, the device's or the installer's, replaces it.
    void unlistedSourceShowsItsNumber()
    {
        CCFrameless w;
        w.setMusicSrcList({QStringLiteral("高电平"), QStringLiteral("AUX"), QStringLiteral("蓝牙")});
        QComboBox* box = w.titleBar()->srcCombo();
        w.setMusicSrc(1);
        // Attached after the device's source was set, so it counts just what the unlisted sources
        // cause, and that must be nothing.
        QSignalSpy changed(box, QOverload<int>::of(&QComboBox::currentIndexChanged));
        w.showUnlistedMusicSrc(238);
        QCOMPARE(box->currentText(), QStringLiteral("238"));
        QCOMPARE(w.titleBar()->unlistedSource(), 238);
        QVERIFY(!box->toolTip().isEmpty());
        const auto* list = qobject_cast<const QListWidget*>(box->view());
        QVERIFY(list);
        // The extra entry sits last, and without ItemIsEnabled it can be shown as current but not
        // chosen from the list.
        QVERIFY(!(list->item(box->count() - 1)->flags() & Qt::ItemIsEnabled));
        // A second unlisted source takes the place of the first: three listed entries plus one
        // extra make four, not five.
        w.showUnlistedMusicSrc(4);
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->currentText(), QStringLiteral("4"));
        // Nothing changed that the window would send or tell its panels.
        QCOMPARE(changed.count(), 0);

        // A listed source removes the extra entry, its tool tip and the stored number, which goes
        // back to -1 for none.
        w.setMusicSrc(0);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(w.titleBar()->unlistedSource(), -1);
        QVERIFY(box->toolTip().isEmpty());

        w.showUnlistedMusicSrc(238);
        changed.clear();
        // Stands for the installer's choice. One change is reported, with index 2; removing the
        // extra entry at index 3 must not add a second one or shift the chosen index.
        box->setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 2);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("蓝牙"));
    }

    // The device packs an on flag in bit 7 and the level in the lower seven bits: 0x80 | 25 = 153
    // splits into flag true and level 25, and 0xFF into true and 127. With source 0 both are
    // stored but the switch stays disabled and unchecked. An emission comes from the switch being
    // turned on, so the "off" row, where it does not change, emits nothing.
    void mixFromDevice_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QList<int>>("emitted");
        QTest::newRow("source 0 keeps switch off") << 0 << (0x80 | 25) << 25 << true << false << false << QList<int> {};
        QTest::newRow("other source, on") << 1 << (0x80 | 25) << 25 << true << true << true << QList<int> {0x80 | 25};
        QTest::newRow("other source, off") << 2 << 25 << 25 << false << true << false << QList<int> {};
        QTest::newRow("full level") << 1 << 0xFF << 127 << true << true << true << QList<int> {0xFF};
    }
    void mixFromDevice()
    {
        QFETCH(int, source);
        QFETCH(int, value);
        QFETCH(int, level);
        QFETCH(bool, flag);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(QList<int>, emitted);
        CCFrameless w;
        w.titleBar()->srcCombo()->setCurrentIndex(source);
        QSignalSpy mix(&w, &CCFrameless::mixDb);
        w.setMixDb(value);
        QCOMPARE(w.titleBar()->mixValue(), level);
        QCOMPARE(w.titleBar()->mixFlag(), flag);
        QCOMPARE(w.titleBar()->mixSwitch()->isEnabled(), enabled);
        QCOMPARE(w.titleBar()->mixSwitch()->isChecked(), checked);
        QList<int> got;
        for (const auto& args : mix)
            got << args.at(0).toInt();
        QCOMPARE(got, emitted);
    }

    void upgradeTipsShowOnce()
    {
        CCFrameless w;
        w.show();
        QPushButton* tips = w.titleBar()->upgradeButton();
        QVERIFY(tips->isHidden());
        w.showUpgradeTips();
        QVERIFY(!tips->isHidden());
        QCOMPARE(tips->toolTip(), QStringLiteral("发现新版本，点击前往更新"));
        // Overwrites the tip with a marker. If the second call set the text again the marker would
        // be lost, so its survival shows that the repeat did nothing.
        tips->setToolTip(QStringLiteral("changed"));
        w.showUpgradeTips();
        QCOMPARE(tips->toolTip(), QStringLiteral("changed"));
        QSignalSpy update(&w, &CCFrameless::updateRequest);
        QTest::mouseClick(tips, Qt::LeftButton);
        QCOMPARE(update.count(), 1);
    }
};
SHELL_TEST(TestWindowBase)

class TestTitleBar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, also when one has failed. The
    // factories and scripts are static and would reach into the next test, and the scripts capture
    // locals of a finished test by reference, so calling one later would touch dead variables. The
    // test that expects no dialog relies on the factories being null.
    void cleanup()
    {
        CCPopSceneBase::setFactory(nullptr);
        CCIbisConfigBase::setFactory(nullptr);
        FakePopScene::script = nullptr;
        FakeConfig::script = nullptr;
    }

    void newTitleBar()
    {
        CCFrameless w;
        CCTitleBar* t = w.titleBar();
        QCOMPARE(t->linkText()->text(), QStringLiteral("未连接"));
        QVERIFY(t->linkText()->styleSheet().contains(QStringLiteral("color:#FF0000")));
        QVERIFY(t->linkIcon()->styleSheet().contains(QStringLiteral(":/icons/unlinked.png")));
        QCOMPARE(t->presetCaption()->text(), QStringLiteral("当前"));
        QVERIFY(!t->mixSwitch()->isEnabled());
        QVERIFY(t->upgradeButton()->isHidden());
        QCOMPARE(t->modelLabel()->text(), QStringLiteral("Kite "));
        QCOMPARE(t->srcCombo()->count(), 3);
        QCOMPARE(t->srcCombo()->itemText(2), QStringLiteral("蓝牙"));
        QCOMPARE(t->presetButton()->text(), QStringLiteral("场景管理"));
        QCOMPARE(t->mixSwitch()->pos(), QPoint(146, 0));
        QCOMPARE(t->hlThres(), 60);
        QCOMPARE(t->auxThres(), 60);
        QCOMPARE(t->optThres(), 60);
        // Pictures are compared as QImage because QPixmap has no comparison of its contents.
        QCOMPARE(t->maxButton()->currentPixmap().toImage(),
            QPixmap(QStringLiteral(":/icons/maximize_btn_default.png")).toImage());
    }

    // Whatever source is chosen, the box shows it in white 12-pixel text; its list keeps its own
    // look: white 14-pixel entries 25 high in an orange frame, the chosen one on black.
    void sourceBoxShowsTheChosenEntry_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("the bar's own entries") << QStringList();
        QTest::newRow("a model's entries") << QStringList {"Hi-Level", "Aux", "Optical", "Bluetooth"};
        QTest::newRow("three of a model") << QStringList {"Hi-Level", "Aux", "Bluetooth"};
    }
    void sourceBoxShowsTheChosenEntry()
    {
        QFETCH(QStringList, names);
        CCFrameless w;
        // An empty list in the data means that the bar keeps the entries it was built with. The
        // box is fetched after this call because setting a list replaces it.
        if (!names.isEmpty())
            w.setMusicSrcList(names);
        QComboBox* box = w.titleBar()->srcCombo();
        // Entry 2 is selected further down, so the box needs at least three entries for that to
        // take effect.
        QVERIFY(box->count() >= 3);
        QString why;
        QVERIFY2(DropDownCheck::everyEntryReads(box, Qt::white, &why), qPrintable(why));
        QCOMPARE(box->font().pixelSize(), 12);
        box->setCurrentIndex(2);
        QVERIFY2(DropDownCheck::listLooks(box, {QColor(Qt::white)}, &why), qPrintable(why));
    }

    // A QPixmap loaded from a missing resource is just null and raises no error, so a lost or
    // renamed picture would otherwise show up as an empty spot on screen. The message names the
    // path that failed.
    void everyPictureExists()
    {
        for (const char* name :
            {"close_btn_default", "close_btn_hover", "maximize_btn_default", "maximize_btn_hover", "norm_btn_default",
                "norm_btn_hover", "minimize_btn_default", "minimize_btn_hover", "tool_btn_default", "tool_btn_hover",
                "topbar_brand pc", "footer_brand pc", "linked", "unlinked", "updown", "switch_unchecked",
                "switch_checked", "switch_enabled", "title_tips_full", "checkbox_unchecked", "checkbox_checked"}) {
            const QString path = QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
        for (const char* name : {"popup_msg_warning", "popup_msg_ok"}) {
            const QString path = QStringLiteral(":/images/%1.png").arg(QLatin1String(name));
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
    }

    void linkStateShows()
    {
        CCFrameless w;
        // isVisible() also depends on the parents, so the window must be shown before the
        // caption's visibility can tell anything about the link state.
        w.show();
        CCTitleBar* t = w.titleBar();
        t->onUsbLinked(true);
        QCOMPARE(t->linkText()->text(), QStringLiteral("已连接"));
        QVERIFY(t->linkText()->styleSheet().contains(QStringLiteral("color:#5BA854")));
        QVERIFY(t->linkIcon()->styleSheet().contains(QStringLiteral(":/icons/linked.png")));
        QVERIFY(t->presetCaption()->isVisible());
        t->onUsbLinked(false);
        QCOMPARE(t->linkText()->text(), QStringLiteral("未连接"));
        QVERIFY(t->linkText()->styleSheet().contains(QStringLiteral("color:#FF0000")));
        QVERIFY(!t->presetCaption()->isVisible());
    }

    // A flag received while source 0 is current is remembered, not dropped: 0x80 | 10 leaves the
    // switch disabled, and choosing source 1 both enables and checks it. Going back to source 0
    // disables the switch without unchecking it.
    void sourceSelectionGatesTheMixSwitch()
    {
        CCTitleBar t;
        t.setMixDb(0x80 | 10); // flag stored while source 0 shows
        QVERIFY(!t.mixSwitch()->isEnabled());
        t.srcCombo()->setCurrentIndex(1);
        QVERIFY(t.mixSwitch()->isEnabled());
        QVERIFY(t.mixSwitch()->isChecked());
        t.srcCombo()->setCurrentIndex(0);
        QVERIFY(!t.mixSwitch()->isEnabled());
        QVERIFY(t.mixSwitch()->isChecked()); // state left alone
    }

    void mixSwitchEmits()
    {
        CCTitleBar t;
        t.setMixDb(30);
        QSignalSpy mix(&t, &CCTitleBar::mixDb);
        t.mixSwitch()->setChecked(true); // disabled: nothing
        QCOMPARE(mix.count(), 0);
        // Returns the disabled switch to off, so that the later setChecked(true) is a real change;
        // a switch already on would emit nothing.
        t.mixSwitch()->setChecked(false);
        t.srcCombo()->setCurrentIndex(2);
        // Drops whatever choosing the source may have emitted, so the count of 2 belongs to the
        // two toggles alone. With level 30, on is sent as 128 + 30 = 158 and off as 30.
        mix.clear();
        t.mixSwitch()->setChecked(true);
        t.mixSwitch()->setChecked(false);
        QCOMPARE(mix.count(), 2);
        QCOMPARE(mix.at(0).at(0).toInt(), 158);
        QCOMPARE(mix.at(1).at(0).toInt(), 30);
        QVERIFY(!t.mixFlag());
    }

    // Number 0 has its own wording with the name in brackets. Other numbers show the name if there
    // is one and the number if not, which also covers 9, a number outside the seven stored scenes.
    void currentPresetCaption_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("tuning") << 0 << "A" << QStringLiteral("调音 (A)");
        QTest::newRow("unnamed preset") << 3 << "" << QStringLiteral("预设 3");
        QTest::newRow("named preset") << 3 << "Club" << QStringLiteral("预设 Club");
        QTest::newRow("preset 6") << 6 << "Six" << QStringLiteral("预设 Six");
        QTest::newRow("out of range") << 9 << "" << QStringLiteral("预设 9");
    }
    void currentPresetCaption()
    {
        QFETCH(int, n);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        CCFrameless w;
        // Names exist for 0 to 6, so the row with 9 goes on without one.
        if (n >= 0 && n < 7)
            w.setSceneName(n, name);
        w.setCurPreset(n);
        QCOMPARE(w.titleBar()->presetCaption()->text(), caption);
    }

    // A name too long for the caption is elided there and shown whole in its tool tip; a short one has none.
    void longPresetNameInToolTip()
    {
        CCFrameless w;
        const QLabel* caption = w.titleBar()->presetCaption();
        w.setSceneName(3, QStringLiteral("Competition night bass"));
        w.setCurPreset(3);
        // 0x2026 is the ellipsis character that elided text ends with. The width check then makes
        // sure that the shortened text really fits the label.
        QVERIFY2(caption->text().endsWith(QChar(0x2026)), qPrintable(caption->text()));
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width());
        QCOMPARE(caption->toolTip(), QStringLiteral("预设 Competition night bass"));
        w.setSceneName(3, QStringLiteral("Club"));
        // Setting the current preset again brings the new name into the caption, and must also
        // remove the tool tip left by the long one.
        w.setCurPreset(3);
        QCOMPARE(caption->text(), QStringLiteral("预设 Club"));
        QVERIFY(caption->toolTip().isEmpty());
    }

    void doubleClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("onLabel");
        QTest::addColumn<int>("emissions");
        QTest::newRow("left on bar") << int(Qt::LeftButton) << false << 1;
        QTest::newRow("left on model label") << int(Qt::LeftButton) << true << 1;
        QTest::newRow("right") << int(Qt::RightButton) << false << 0;
    }
    void doubleClick()
    {
        QFETCH(int, button);
        QFETCH(bool, onLabel);
        QFETCH(int, emissions);
        CCFrameless w;
        paintNow(&w);
        QSignalSpy max(w.titleBar(), &CCTitleBar::maximiumSignal);
        // The model label covers part of the bar and gets double clicks of its own, so the event
        // is sent to it directly to see that it counts as one on the bar.
        QWidget* target = onLabel ? static_cast<QWidget*>(w.titleBar()->modelLabel()) : w.titleBar();
        const QPoint at = onLabel ? QPoint(5, 5) : QPoint(150, 20);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::MouseButton(button),
            Qt::MouseButton(button), Qt::NoModifier);
        QApplication::sendEvent(target, &dbl);
        QCOMPARE(max.count(), emissions);
        // A double click asks for the change of size but does not flip the maximise button's own
        // state, so the button still counts as not toggled afterwards.
        QVERIFY(!w.titleBar()->maxButton()->toggleState());
    }

    // The SIGNAL() text is stored because it already carries the prefix that QSignalSpy needs,
    // which lets one column name different signals.
    void imageButtonsReport_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("close") << "close" << QByteArray(SIGNAL(closeSignal()));
        QTest::newRow("max") << "max" << QByteArray(SIGNAL(maximiumSignal()));
        QTest::newRow("min") << "min" << QByteArray(SIGNAL(minimiumSignal()));
    }
    void imageButtonsReport()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        CCTitleBar t;
        CCButton* b = button == QLatin1String("close") ? t.closeButton()
            : button == QLatin1String("max")           ? t.maxButton()
                                                       : t.minButton();
        QSignalSpy spy(&t, signal.constData());
        // A press without a release is enough: these buttons report when they go down, not after a
        // full click.
        QTest::mousePress(b, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void maxButtonFlipsToRestoreImages()
    {
        CCTitleBar t;
        QTest::mousePress(t.maxButton(), Qt::LeftButton);
        QCOMPARE(t.maxButton()->currentPixmap().toImage(),
            QPixmap(QStringLiteral(":/icons/norm_btn_default.png")).toImage());
        QTest::mousePress(t.maxButton(), Qt::LeftButton);
        QCOMPARE(t.maxButton()->currentPixmap().toImage(),
            QPixmap(QStringLiteral(":/icons/maximize_btn_default.png")).toImage());
    }

    // On a window that fits the screen (the test screen is 800 px wide).
    void layoutFollowsTheWindowWidth()
    {
        CCFrameless w;
        w.resize(780, 560);
        paintNow(&w);
        CCTitleBar* t = w.titleBar();
        t->repaint();
        QCOMPARE(t->width(), 780);
        // The four buttons stand 40 pixels apart from the right edge, at 740, 700, 660 and 620 for
        // a width of 780.
        QCOMPARE(t->closeButton()->pos(), QPoint(780 - 40, 6));
        QCOMPARE(t->maxButton()->pos(), QPoint(780 - 80, 6));
        QCOMPARE(t->minButton()->pos(), QPoint(780 - 120, 6));
        QCOMPARE(t->configButton()->pos(), QPoint(780 - 160, 6));
        QCOMPARE(t->logoLabel()->pos(), QPoint(10, 10));
        QCOMPARE(t->modelLabel()->x(), 182);
        // right() is x + width - 1, the last pixel inside the widget, so an offset of 12 from it
        // leaves 11 free pixels. The same holds for the other offsets measured from right().
        QCOMPARE(t->linkIcon()->x(), t->modelLabel()->geometry().right() + 12);
        QCOMPARE(t->linkText()->x(), t->linkIcon()->geometry().right() + 4);
        QCOMPARE(t->srcPanel()->x(), t->linkText()->geometry().right() + 32);
        QCOMPARE(t->presetButton()->x(), t->srcPanel()->geometry().right() + 32);
        QCOMPARE(t->presetCaption()->x(), t->presetButton()->geometry().right() + 20);
        QCOMPARE(t->upgradeButton()->x(), t->configButton()->x() - 36);
        for (QWidget* child : {static_cast<QWidget*>(t->modelLabel()), static_cast<QWidget*>(t->srcPanel()),
                 static_cast<QWidget*>(t->presetButton())})
            QCOMPARE(child->y(), 20 - child->height() / 2);
    }

    // The bar is placed where its window's size or a child's size changes: nothing waits for a
    // paint, and a paint moves nothing.
    void layoutWithoutPaint_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("window resized") << "resize";
        QTest::newRow("model name changed") << "model";
        QTest::newRow("update notice shown") << "notice";
    }
    void layoutWithoutPaint()
    {
        QFETCH(QString, change);
        CCFrameless w;
        w.resize(760, 560);
        paintNow(&w);
        CCTitleBar* t = w.titleBar();
        if (change == QLatin1String("resize"))
            w.resize(720, 520);
        else if (change == QLatin1String("model"))
            t->setModelText(QStringLiteral("Osprey Pro"));
        else
            t->showUpgradeTips();
        // No event has run since the change.
        QCOMPARE(t->width(), w.width());
        QCOMPARE(t->closeButton()->pos(), QPoint(w.width() - 40, 6));
        QCOMPARE(t->linkIcon()->x(), t->modelLabel()->geometry().right() + 12);
        QCOMPARE(t->srcPanel()->x(), t->linkText()->geometry().right() + 32);
        QCOMPARE(t->presetCaption()->x(), t->presetButton()->geometry().right() + 20);
        QCOMPARE(t->upgradeButton()->x(), t->configButton()->x() - 36);
        QCOMPARE(t->upgradeButton()->y(), 20 - t->upgradeButton()->height() / 2);
        // The caption takes the room up to 12 pixels before the update button, but does not shrink
        // below its minimum width when the model name or a narrow window leaves less.
        QCOMPARE(t->presetCaption()->width(),
            std::max(t->presetCaption()->minimumWidth(), t->upgradeButton()->x() - 12 - t->presetCaption()->x()));

        QHash<QWidget*, QRect> placed;
        // Limited to direct children, since their positions are relative to the bar and a deeper
        // widget is placed within its own parent.
        const QList<QWidget*> children = t->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            placed.insert(child, child->geometry());
        const QString caption = t->presetCaption()->text();
        QPixmap canvas(t->size());
        // render() runs the paint code at once into a pixmap. Every child must have the same
        // rectangle afterwards and the caption the same text, so painting has no side effects on
        // the layout.
        t->render(&canvas);
        for (QWidget* child : children)
            QCOMPARE(child->geometry(), placed.value(child));
        QCOMPARE(t->presetCaption()->text(), caption);
    }

    void watchedChildrenSwallowMouseMoves()
    {
        CCTitleBar t;
        for (QWidget* child : {static_cast<QWidget*>(t.linkText()), static_cast<QWidget*>(t.srcCombo()),
                 static_cast<QWidget*>(t.mixSwitch()), static_cast<QWidget*>(t.presetButton()),
                 static_cast<QWidget*>(t.modelLabel()), static_cast<QWidget*>(t.closeButton())}) {
            QMouseEvent move(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            // sendEvent returns true when the event was handled. The left button is held in this
            // move, so one that passed through a child could be taken by the window as a drag; the
            // class name in the message tells which child let it through.
            QVERIFY2(QApplication::sendEvent(child, &move), child->metaObject()->className());
        }
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(t.srcCombo(), &enter);
        QCOMPARE(t.srcCombo()->cursor().shape(), Qt::PointingHandCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(t.srcCombo(), &leave);
        // On leaving, the cursor must be unset and not set to an arrow: the attribute is cleared,
        // so the box takes its parent's cursor again.
        QVERIFY(!t.srcCombo()->testAttribute(Qt::WA_SetCursor));
    }

    void sourceListRebuildsTheCombo()
    {
        CCTitleBar t;
        QPointer<QComboBox> old = t.srcCombo();
        t.setMusicSrcList(
            {QStringLiteral("高电平"), QStringLiteral("AUX"), QStringLiteral("光纤"), QStringLiteral("蓝牙")});
        // The old box is gone as soon as the call returns, without waiting for the event loop.
        // Code that holds srcCombo() across a list change must fetch it again. The new one takes
        // the same position, and choosing its entry 3 still enables the mixing switch, so it has
        // been connected anew.
        QVERIFY(old.isNull());
        QCOMPARE(t.srcCombo()->count(), 4);
        QCOMPARE(t.musicSrcList().size(), 4);
        QCOMPARE(t.srcCombo()->pos(), QPoint(47, 0));
        QCOMPARE(t.mixSwitch()->pos(), QPoint(146, 0));
        t.srcCombo()->setCurrentIndex(3);
        QVERIFY(t.mixSwitch()->isEnabled());
    }

    // Installs a translator, reads the texts, removes it and reads again. The live record is set
    // to a different preset than the window's in both phases, 0 against 2 and then 2 against 0, so
    // a caption taken from the record would show the wrong name.
    void languageChangeRetranslates()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
        CCFrameless w;
        w.setMusicSrcList({QStringLiteral("高电平"), QStringLiteral("AUX")});
        w.setSceneName(0, QStringLiteral("Road"));
        w.setSceneName(2, QStringLiteral("Club"));
        // The caption follows the preset the window hands over, whatever the live record holds.
        w.setCurPreset(2);
        LivePresetImage.header.currentSoundEffect = 0;
        w.updateMusicSrcNames({QStringLiteral("High level"), QStringLiteral("AUX in")});
        QApplication::installTranslator(&english);
        // Qt announces a new translator with LanguageChange events; running the event loop makes
        // sure they have been delivered before any text is read.
        QApplication::processEvents();
        CCTitleBar* t = w.titleBar();
        // The texts are collected here and compared later, because a failing QCOMPARE returns at
        // once and would leave the translator installed and the global record changed for the
        // tests that follow.
        const QStringList seen {t->srcCaption()->text(), t->mixSwitch()->text(), t->presetButton()->text(),
            t->linkText()->text(), t->srcCombo()->itemText(0), t->srcCombo()->itemText(1), t->presetCaption()->text()};
        w.setCurPreset(0);
        LivePresetImage.header.currentSoundEffect = 2;
        QApplication::removeTranslator(&english);
        QApplication::processEvents();
        LivePresetImage.header.currentSoundEffect = 0;
        QCOMPARE(seen,
            (QStringList {"SRC:", "Hi.Level Mixing", "Preset", "Disconnected", "High level", "AUX in", "Preset Club"}));
        QCOMPARE(t->presetButton()->text(), QStringLiteral("场景管理"));
        QCOMPARE(t->presetCaption()->text(), QStringLiteral("调音 (Road)"));
    }

    void noDialogInstalledOpensNothing()
    {
        CCTitleBar t;
        // With no factory set there is nothing to create, so both buttons have to return without
        // opening a modal widget.
        QTest::mouseClick(t.presetButton(), Qt::LeftButton);
        QTest::mousePress(t.configButton(), Qt::LeftButton);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Runs the exchange in both directions within one click: the dialog is filled with the current
    // state, its requests must come out of the title bar, and device news arriving meanwhile must
    // reach it.
    void presetDialogIsFilledAndRelayed()
    {
        CCFrameless w;
        CCTitleBar* t = w.titleBar();
        CCPopSceneBase::setFactory([](QWidget* parent) -> CCPopSceneBase* { return new FakePopScene(parent); });
        t->onUsbLinked(true);
        w.setSceneEditable(true);
        for (int i = 0; i < 7; ++i)
            w.setSceneName(i, QStringLiteral("S%1").arg(i));
        SignalLog log(t);
        QStringList dialogCalls;
        QWidget* dialogParent = nullptr;
        // The name starts with a letter outside ASCII, so the final check of sceneName(5) shows
        // that the raw bytes are read as UTF-8.
        QByteArray name("Über");
        FakePopScene::script = [&](FakePopScene* d) {
            dialogParent = d->parentWidget();
            emit d->changePresetPwd(1, 1, QStringLiteral("654321"));
            emit d->readPresetPwd(2);
            emit d->checkPwdValid(QStringLiteral("CODE"));
            emit d->saveAllSceneToPc(QStringLiteral("a.ini"));
            emit d->loadAllSceneInPc(QStringLiteral("b.ini"));
            emit d->saveSingleSceneToPc(QStringLiteral("c.txt"));
            emit d->loadSingleSceneInPc(QStringLiteral("d.txt"));
            emit d->loadSingleSceneOnDsp(2, false);
            emit d->setSingleScenName(name.data(), 5);
            emit d->saveSingleScenToDsp(5);
            emit d->deleteSingleSceneOnDsp(6);
            // Device news while the dialog is open.
            emit w.saveMultiSceneToPcFrames(50);
            emit w.loadMultiSceneInPcFrames(100);
            emit w.saveSingleSceneInPcFinish();
            emit w.sceneNameChangedfromEnv(4, QStringLiteral("New"));
            w.notifyPasswordValid(false);
            emit w.sceneDeleteFinish();
            // Copied at the end of the script, because the dialog and its list are deleted once
            // exec() has returned.
            dialogCalls = d->calls;
        };
        QTest::mouseClick(t->presetButton(), Qt::LeftButton);
        QVERIFY(FakePopScene::last.isNull()); // deleted after exec()
        QCOMPARE(dialogParent, static_cast<QWidget*>(&w));
        // Link state, edit permission and the seven names come first, then the news in the order
        // it was raised. The password result and the finished deletion are missing since they
        // reach the dialog as signals and not through these setters.
        QCOMPARE(dialogCalls,
            (QStringList {"setUsbLinked:1", "setEditable:1", "setSceneName:0:S0", "setSceneName:1:S1",
                "setSceneName:2:S2", "setSceneName:3:S3", "setSceneName:4:S4", "setSceneName:5:S5", "setSceneName:6:S6",
                "onSetProgressNum:50", "onSetProgressNum:100", "onSaveSingleSceneInPcFinish", "setSceneName:4:New"}));
        // Looks for each entry by itself instead of comparing the whole list, because the news
        // relayed from the window is in the log as well.
        QStringList entries = log.entries();
        for (const char* expected : {"changePresetPwd:1:1:654321", "readPresetPwd:2", "checkPwdValid:CODE",
                 "saveMultiSceneToPc:a.ini", "loadMultiSceneInPc:b.ini", "saveSingleSceneToPc:c.txt",
                 "loadSingleSceneInPc:d.txt", "loadSingleSceneOnDsp:2:false", "saveSingleScenToDsp:5",
                 "setSingleScenName:?:5", "deleteSingleSceneOnDsp:6"})
            QVERIFY2(entries.contains(QLatin1String(expected)), expected);
        QCOMPARE(t->sceneName(5), QStringLiteral("Über"));
    }

    // Covers the three messages that the title bar passes on as signals of the dialog. Listeners
    // are connected inside the script, as the dialog does not exist before that.
    void presetDialogSignalsFromOutsideReachIt()
    {
        CCTitleBar t;
        CCPopSceneBase::setFactory([](QWidget* parent) -> CCPopSceneBase* { return new FakePopScene(parent); });
        QStringList got;
        FakePopScene::script = [&](FakePopScene* d) {
            connect(d, &CCPopSceneBase::passwordValid, [&](bool v) { got << QStringLiteral("valid:%1").arg(v); });
            connect(d, &CCPopSceneBase::sceneNameChangedfromEnv,
                [&](int i, QString n) { got << QStringLiteral("name:%1:%2").arg(i).arg(n); });
            connect(d, &CCPopSceneBase::sceneDeleteFinish, [&] { got << QStringLiteral("deleted"); });
            emit t.passwordValid(true);
            emit t.sceneNameChangedfromEnv(1, QStringLiteral("X"));
            emit t.sceneDeleteFinish();
        };
        t.onBtnScene();
        QCOMPARE(got, (QStringList {"valid:1", "name:1:X", "deleted"}));
    }

    // The dialog's new level is 25. It goes out with the on flag kept from the switch: 25 when
    // mixing is off and 0x80 | 25 = 153 when it is on.
    void settingsDialogIsFilledAndRelayed_data()
    {
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<int>("mixEmitted");
        QTest::newRow("mixing off") << false << 25;
        QTest::newRow("mixing on") << true << 153;
    }
    void settingsDialogIsFilledAndRelayed()
    {
        QFETCH(bool, switchOn);
        QFETCH(int, mixEmitted);
        CCFrameless w;
        CCTitleBar* t = w.titleBar();
        CCIbisConfigBase::setFactory(
            [](QWidget* parent, bool online) -> CCIbisConfigBase* { return new FakeConfig(parent, online); });
        w.setDevMute(10);
        w.setPowerSave(0x8000 | 120);
        w.setHLThres(65);
        w.setAuxThres(66);
        w.setOptThres(67);
        // A source other than 0 is needed, or the switch would stay disabled and the "mixing on"
        // row could not turn it on.
        t->srcCombo()->setCurrentIndex(1);
        w.setMixDb((switchOn ? 0x80 : 0) | 12);
        // Created after the setup, because setMixDb() with the flag set makes the window emit
        // mixDb by itself and that entry would spoil the exact compare.
        SignalLog log(&w);
        QStringList dialogCalls;
        unsigned char block[3] = {1, 2, 3};
        unsigned char* relayed = nullptr;
        // The log writes pointers as "?", so the block's address is caught separately. It must
        // equal the one the dialog sent, which shows that the pointer is handed on and the bytes
        // are not copied.
        connect(&w, &CCFrameless::powerAndMute, [&](unsigned char* p) { relayed = p; });
        FakeConfig::script = [&](FakeConfig* d) {
            dialogCalls = d->calls;
            emit d->resetDSP();
            emit d->powerAndMute(block);
            // The dialog reports levels as negative numbers and the title bar keeps and forwards
            // them without the sign: -25 becomes 25, -70 becomes 70, and 0 stays 0.
            emit d->mixDb(-25);
            emit d->HLThresDb(-70);
            emit d->AuxThresDb(-80);
            emit d->OptThresDb(0);
            emit d->updateFire(QStringLiteral("/fw/new.img"));
            emit d->autoUpgradeSwitch(false);
            emit d->goUpgrade();
        };
        QTest::mousePress(t->configButton(), Qt::LeftButton);
        // The settings dialog gets the mixing level without the flag, 12 in both rows, while the
        // power value keeps its top bit: 0x8000 | 120 is 32888.
        QCOMPARE(dialogCalls,
            (QStringList {"setMuteTime:10", "setPowerSave:32888", "setMixDb:12", "setHLThresDb:65", "setAuxThresDb:66",
                "setOptThresDb:67", "online:0"}));
        QCOMPARE(relayed, block);
        QCOMPARE(t->mixValue(), 25);
        QCOMPARE(t->hlThres(), 70);
        QCOMPARE(t->auxThres(), 80);
        QCOMPARE(t->optThres(), 0);
        QCOMPARE(log.entries(),
            (QStringList {"resetDSP", "powerAndMute:?", QStringLiteral("mixDb:%1").arg(mixEmitted),
                "updateFire:/fw/new.img", "updateRequest", "autoUpgradeSwitch:false", "HLThresDb:70", "AuxThresDb:80",
                "OptThresDb:0"}));
    }
};
SHELL_TEST(TestTitleBar)

class TestBottomBar : public QObject
{
    Q_OBJECT
private slots:
    // What follows the first dash is shown, or the whole text if there is none. "V4.2.6-A7-B"
    // gives "A7-B", so later dashes belong to the result, and an empty version leaves just the
    // prefix.
    void firmwareVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with dash") << "V4.2.6-A7"
                                   << "FW Ver: A7";
        QTest::newRow("without dash") << "V4.2.6"
                                      << "FW Ver: V4.2.6";
        QTest::newRow("two dashes") << "V4.2.6-A7-B"
                                    << "FW Ver: A7-B";
        QTest::newRow("empty") << ""
                               << "FW Ver: ";
    }
    void firmwareVersion()
    {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        CCBottomBar bar;
        bar.setFwVersion(version);
        QCOMPARE(bar.fwLabel()->text(), shown);
    }

    void softwareVersionAndLayout()
    {
        QWidget window;
        window.resize(800, 600);
        // Given to the window as its parent, which deletes it when the test ends.
        auto* bar = new CCBottomBar(&window);
        bar->setGeometry(0, 576, 800, 24);
        QCOMPARE(bar->swLabel()->text(), QStringLiteral("SW Ver: V1.2.1-251203"));
        QCOMPARE(bar->height(), 24);
        QCOMPARE(bar->logoLabel()->size(), QSize(80, 10));
        // This overload returns the pixmap by value, where the older one returns a pointer that
        // may be null.
        QVERIFY(!bar->logoLabel()->pixmap(Qt::ReturnByValue).isNull());
        paintNow(&window);
        bar->repaint();
        QCOMPARE(bar->fwLabel()->x(), 20);
        // right() names the last pixel inside, so a margin of 20 in a width of 800 puts it at 779.
        // The logo stands left of this label by its own width of 80 and a gap of 10, and its
        // height of 10 is centred in the 24-pixel bar at 12 - 5 = 7.
        QCOMPARE(bar->swLabel()->geometry().right(), 800 - 20 - 1);
        QCOMPARE(bar->logoLabel()->x(), bar->swLabel()->x() - 80 - 10);
        QCOMPARE(bar->logoLabel()->y(), 12 - 5);
    }
};
SHELL_TEST(TestBottomBar)

#include "tst_window.moc"
