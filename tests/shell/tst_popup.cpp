/*
 * Checks the frameless popup base, the message box built on it and the image button. The base
 * tests cover window flags, title bar, closing, swallowed keys and dragging. The message box tests
 * go from the requested button bits to the visible buttons and on to the returned answer, then
 * cover icons, wrapping and a change of language. Modal runs set up a whenModal callback before
 * the blocking call; values seen inside the callback are kept in locals and compared once the call
 * has returned.
 */
#include "ShellTestSupport.h"

#include "shell/CCButton.h"
#include "shell/CCMessageBox.h"
#include "shell/CCPopupFrameless.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestPopupBase : public QObject
{
    Q_OBJECT
private slots:
    // 0x80B is Qt::FramelessWindowHint, 0x800, together with Qt::Tool, 0xB. The exact comparison
    // also fails if a further hint is added.
    void hasFramelessToolFlagsAndTitleBar()
    {
        CCPopupFrameless popup;
        QCOMPARE(int(popup.windowFlags()), 0x80B);
        QCOMPARE(popup.titleBarHeight(), 30);
        QVERIFY(popup.autoClose());
        QCOMPARE(popup.popupTitleBar()->bgColor(), QColor(0x44, 0x44, 0x44));
        QCOMPARE(popup.popupTitleBar()->textColor(), QColor(Qt::white));
        QCOMPARE(popup.popupTitleBar()->closeButton()->size(), QSize(14, 14));
    }

    // The close button emits closePop in both rows. With autoClose off the popup stays open, and
    // ending it is left to its owner.
    void closeButtonEmitsAndRejects_data()
    {
        QTest::addColumn<bool>("autoClose");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("auto close") << true << false;
        QTest::newRow("owner decides") << false << true;
    }
    void closeButtonEmitsAndRejects()
    {
        QFETCH(bool, autoClose);
        QFETCH(bool, staysOpen);
        CCPopupFrameless popup;
        popup.resize(300, 200);
        popup.setAutoClose(autoClose);
        QSignalSpy closed(&popup, &CCPopupFrameless::closePop);
        bool stillVisible = false;
        whenModal<CCPopupFrameless>([&](CCPopupFrameless* p) {
            QTest::mouseClick(p->popupTitleBar()->closeButton(), Qt::LeftButton);
            stillVisible = p->isVisible();
            // Plays the owner who decides to close; without it exec() would not return in the
            // second row. The signal count of 1 below also shows that reject() does not emit
            // closePop again.
            if (stillVisible)
                p->reject();
        });
        QCOMPARE(popup.exec(), 0);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(stillVisible, staysOpen);
    }

    // A plain QDialog clicks its default button on Return or Enter. Here neither key may click it
    // or close the popup, while Escape must still reject.
    void returnAndEnterAreSwallowedEscapeRejects()
    {
        CCPopupFrameless popup;
        auto* ok = new QPushButton(QStringLiteral("ok"), &popup);
        ok->setDefault(true);
        QSignalSpy clicked(ok, &QPushButton::clicked);
        bool openAfterKeys = false;
        whenModal<CCPopupFrameless>([&](CCPopupFrameless* p) {
            QTest::keyClick(p, Qt::Key_Return);
            QTest::keyClick(p, Qt::Key_Enter);
            // Read before Escape is sent, because exec() returns 0 however the popup was rejected
            // and could not show which key did it.
            openAfterKeys = p->isVisible();
            QTest::keyClick(p, Qt::Key_Escape);
        });
        QCOMPARE(popup.exec(), 0);
        QVERIFY(openAfterKeys);
        QCOMPARE(clicked.count(), 0);
    }

    void dragsWithLeftButtonOnly_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("expectedTravel");
        QTest::newRow("left") << int(Qt::LeftButton) << QPoint(37, -12);
        QTest::newRow("right") << int(Qt::RightButton) << QPoint(0, 0);
    }
    void dragsWithLeftButtonOnly()
    {
        QFETCH(int, button);
        QFETCH(QPoint, expectedTravel);
        CCPopupFrameless popup;
        popup.setGeometry(100, 100, 300, 200);
        popup.show();
        // Taken after show(), so the test measures the distance travelled and does not depend on
        // where the window was placed.
        const QPoint start = popup.pos();
        auto* bar = popup.popupTitleBar();
        const auto b = Qt::MouseButton(button);
        const QPoint grip(60, 10);
        const QPoint global(500, 500);
        sendMouse(bar, QEvent::MouseButtonPress, grip, global, b, b);
        // A move event names no button of its own; the one held is in the last argument. The point
        // within the bar stays the same while the global point moves by (37, -12), as when the
        // window follows the pointer.
        sendMouse(bar, QEvent::MouseMove, grip, global + QPoint(37, -12), Qt::NoButton, b);
        sendMouse(bar, QEvent::MouseButtonRelease, grip, global + QPoint(37, -12), b, Qt::NoButton);
        QCOMPARE(popup.pos() - start, expectedTravel);
    }

    // The popup acts as event filter for its child. sendEvent() returns true because the filter
    // takes the move before the label gets it.
    void watchedChildrenNeverSeeMouseMoves()
    {
        CCPopupFrameless popup;
        auto* child = new QLabel(QStringLiteral("x"), &popup);
        child->installEventFilter(&popup);
        child->setMouseTracking(true);
        QMouseEvent move(QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QVERIFY(QApplication::sendEvent(child, &move));
        // A null object must be let through and not be dereferenced. The call goes through
        // QObject, where eventFilter is public, and virtual dispatch still reaches the popup's
        // version.
        QVERIFY(!static_cast<QObject&>(popup).eventFilter(nullptr, &move));
    }

    void titleBarFollowsWidthOnPaint()
    {
        CCPopupFrameless popup;
        popup.resize(300, 200);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        popup.resize(420, 200);
        // The bar takes the popup's new width when it paints. repaint() does that at once but has
        // no effect on a hidden widget, hence the wait for exposure above.
        popup.popupTitleBar()->repaint();
        QCOMPARE(popup.popupTitleBar()->geometry(), QRect(0, 0, 420, 30));
        // The button is 14 wide with a margin of 8, so x = 420 - 14 - 8 = 398. In a bar 30 high, y
        // = 8 centres it.
        QCOMPARE(popup.popupTitleBar()->closeButton()->pos(), QPoint(420 - 14 - 8, 8));
    }

    // The flag cannot show an empty title, and a title alone is not enough either.
    void titleShownOnlyWhenTextAndFlag_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("shown");
        QTest::newRow("text and flag") << QStringLiteral("提示") << true << true;
        QTest::newRow("empty with flag") << QString() << true << false;
        QTest::newRow("text without flag") << QStringLiteral("提示") << false << false;
    }
    void titleShownOnlyWhenTextAndFlag()
    {
        QFETCH(QString, title);
        QFETCH(bool, flag);
        QFETCH(bool, shown);
        CCPopupFrameless popup;
        popup.setTitle(title, flag);
        QCOMPARE(popup.popupTitleBar()->isTitleShown(), shown);
    }
};
SHELL_TEST(TestPopupBase)

class TestMessageBox : public QObject
{
    Q_OBJECT
private:
    // Held in the table as int, like the answers, so the switch in answers() works on a plain int.
    enum Ending { PressOk, PressCancel, PressEscape, PressClose };

private slots:
    // The bits have the values of Qt's standard buttons: 0x404000 is Cancel, 0x400000, plus Yes,
    // 0x4000. Whatever was asked for, the answer is either yes or no: a box with only OK still
    // returns no on Escape. Zero and a bit the box does not list fall back to a lone OK button.
    void answers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("okShown");
        QTest::addColumn<bool>("cancelShown");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("answer");
        const int yes = 0x4000, no = 0x10000;
        QTest::newRow("ok+cancel, ok") << 0x404000 << true << true << int(PressOk) << yes;
        QTest::newRow("ok+cancel, cancel") << 0x404000 << true << true << int(PressCancel) << no;
        QTest::newRow("ok+cancel, escape") << 0x404000 << true << true << int(PressEscape) << no;
        QTest::newRow("ok+cancel, close") << 0x404000 << true << true << int(PressClose) << no;
        QTest::newRow("ok|cancel word, ok") << 0x400400 << true << true << int(PressOk) << yes;
        QTest::newRow("ok, ok") << 0x400 << true << false << int(PressOk) << yes;
        QTest::newRow("ok, escape") << 0x400 << true << false << int(PressEscape) << no;
        QTest::newRow("yes shows ok") << 0x4000 << true << false << int(PressOk) << yes;
        QTest::newRow("no, cancel") << 0x10000 << false << true << int(PressCancel) << no;
        QTest::newRow("cancel, close") << 0x400000 << false << true << int(PressClose) << no;
        QTest::newRow("zero shows ok") << 0 << true << false << int(PressOk) << yes;
        QTest::newRow("unlisted shows ok") << 0x800 << true << false << int(PressOk) << yes;
    }
    void answers()
    {
        QFETCH(int, buttons);
        QFETCH(bool, okShown);
        QFETCH(bool, cancelShown);
        QFETCH(int, ending);
        QFETCH(int, answer);
        bool okVisible = false, cancelVisible = false;
        QString okText;
        // showWarning creates the box itself and returns just the answer, so the buttons have to
        // be looked at while the box is up.
        whenModal<CCMessageBox>([&](CCMessageBox* box) {
            okVisible = box->okButton()->isVisible();
            cancelVisible = box->cancelButton()->isVisible();
            // Read in each row, also where OK is not shown, so the button must exist and carry its
            // text even when hidden.
            okText = box->okButton()->text();
            switch (ending) {
            case PressOk:
                QTest::mouseClick(box->okButton(), Qt::LeftButton);
                break;
            case PressCancel:
                QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
                break;
            case PressEscape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case PressClose:
                QTest::mouseClick(box->popupTitleBar()->closeButton(), Qt::LeftButton);
                break;
            }
        });
        QCOMPARE(CCMessageBox::showWarning(nullptr, QStringLiteral("提示"), QStringLiteral("是否继续？"), buttons, 1),
            answer);
        QCOMPARE(okVisible, okShown);
        QCOMPARE(cancelVisible, cancelShown);
        QCOMPARE(okText, QStringLiteral("确定"));
    }

    // Values without an image, here 0 and 3, hide the icon label.
    void icons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("image");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("warning") << 1 << QStringLiteral(":/images/popup_msg_warning.png");
        QTest::newRow("success") << 2 << QStringLiteral(":/images/popup_msg_ok.png");
        QTest::newRow("unknown") << 3 << QString();
    }
    void icons()
    {
        QFETCH(int, icon);
        QFETCH(QString, image);
        CCMessageBox box;
        box.setMessage(QStringLiteral("提示"), QStringLiteral("保存成功"), 0x400, icon);
        box.show();
        QCOMPARE(box.iconLabel()->isVisible(), !image.isEmpty());
        if (!image.isEmpty()) {
            const QPixmap expected(image);
            // Without this a missing resource would give a null pixmap, and two null images would
            // compare as equal.
            QVERIFY2(!expected.isNull(), qPrintable(image));
            // Compared as images, since QPixmap has no comparison of contents.
            QCOMPARE(box.iconLabel()->pixmap(Qt::ReturnByValue).toImage(), expected.toImage());
        }
        QCOMPARE(box.size(), QSize(480, 279));
        QCOMPARE(box.popupTitleBar()->title(), QStringLiteral("提示"));
    }

    void longTextWrapsInsideTheBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese")
            << QString(QStringLiteral("文件格式错误，请选择正确的预设文件后再试一次。")).repeated(6);
        QTest::newRow("english")
            << QString(QStringLiteral("The file is not a preset file of this model. ")).repeated(8);
    }
    void longTextWrapsInsideTheBox()
    {
        QFETCH(QString, text);
        CCMessageBox box;
        box.setMessage(QStringLiteral("提示"), text, 0x400, 1);
        box.show();
        QVERIFY(box.textLabel()->wordWrap());
        QCOMPARE(box.width(), 480);
        QVERIFY(box.textLabel()->geometry().right() < box.width());
        // The texts contain no line breaks, so a label more than two lines high shows that they
        // were wrapped.
        QVERIFY(box.textLabel()->height() > 2 * box.textLabel()->fontMetrics().height());
    }

    // The button texts follow the translator, while the message and title belong to the caller and
    // must stay as given.
    void languageChangeRetranslatesButtonsOnly()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
        CCMessageBox box;
        box.setMessage(QStringLiteral("标题"), QStringLiteral("文字"), 0x404000, 0);
        QApplication::installTranslator(&english);
        // The language change reaches top-level widgets through posted events, so the buttons have
        // their new texts only after this.
        QApplication::processEvents();
        const QString ok = box.okButton()->text();
        const QString cancel = box.cancelButton()->text();
        // Removed before the first comparison: a failing QCOMPARE leaves the method at once and
        // would keep English installed for later tests.
        QApplication::removeTranslator(&english);
        QApplication::processEvents();
        QCOMPARE(ok, QStringLiteral("Ok"));
        QCOMPARE(cancel, QStringLiteral("Cancel"));
        QCOMPARE(box.textLabel()->text(), QStringLiteral("文字"));
        QCOMPARE(box.popupTitleBar()->title(), QStringLiteral("标题"));
        QCOMPARE(box.okButton()->text(), QStringLiteral("确定"));
    }

    // Until setMessage is called the box has no buttons and okButton() is null, so handling the
    // event must cope with that.
    void languageChangeBeforeLayoutIsHarmless()
    {
        CCMessageBox box;
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&box, &change);
        QVERIFY(!box.okButton());
    }
};
SHELL_TEST(TestMessageBox)

class TestImageButton : public QObject
{
    Q_OBJECT
private slots:
    void leftPressFlipsImagesAndReports()
    {
        CCButton button;
        QCOMPARE(button.geometry(), QRect(0, 0, 28, 28));
        QPixmap a(4, 4), b(4, 4);
        a.fill(Qt::red);
        b.fill(Qt::blue);
        // Both images of a pair are the same, so the result does not depend on whether the pointer
        // happens to be over the button.
        button.setPixmaps(a, a);
        button.setToggledPixmaps(b, b);
        QSignalSpy clicked(&button, &CCButton::mouseClicked);
        QList<bool> states;
        // Reads the state inside the handler, which shows that the button flips before it emits
        // the signal; a later flip would give false, true.
        connect(&button, &CCButton::mouseClicked, this, [&] { states << button.toggleState(); });

        QTest::mousePress(&button, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!button.toggleState());

        // Only presses are sent and no release, so the button must react to the press itself. A
        // second press brings back the first image.
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.currentPixmap().toImage(), b.toImage());
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(button.currentPixmap().toImage(), a.toImage());
        QCOMPARE(clicked.count(), 2);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(states, (QList<bool> {true, false}));
    }

    // Enter and Leave are sent directly, so the test does not need a real pointer. Leaving must
    // bring the normal image back.
    void hoverChoosesHoverImage()
    {
        CCButton button;
        QPixmap normal(4, 4), hover(4, 4);
        normal.fill(Qt::red);
        hover.fill(Qt::green);
        button.setPixmaps(normal, hover);
        button.setToggledPixmaps(normal, hover);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&button, &enter);
        QVERIFY(button.isHovered());
        QCOMPARE(button.currentPixmap().toImage(), hover.toImage());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        QVERIFY(!button.isHovered());
        QCOMPARE(button.currentPixmap().toImage(), normal.toImage());
    }

    // QWidget ignores mouse moves by default, and an ignored one goes on to the parent. The button
    // accepts it, so a drag over the button does not reach the parent.
    void keepsMouseMoves()
    {
        QWidget parent;
        auto* button = new CCButton(&parent);
        QMouseEvent move(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        QVERIFY(move.isAccepted());
    }
};
SHELL_TEST(TestImageButton)

#include "tst_popup.moc"
