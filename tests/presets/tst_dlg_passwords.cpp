// The three password boxes: their fields, rules and messages, and the recovery path.
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"

#include "device/DeviceUiHooks.h"
#include "presets/AppSettings.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/PresetLocks.h"
#include "presets/PresetPasswordPrompt.h"
#include "presets/PresetsInstall.h"
#include "shell/DialogInterfaces.h"

#include <QCheckBox>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Drives the password boxes by putting text into their fields and clicking their buttons, then
// compares the tip, the dialog result, the emitted signals and the stored locks. The service's
// answer is played by calling the recovery box's slots, or by emitting passwordValid on the unlock
// box, which hands it down to the recovery box it opened. The locks and the service address
// outlive a box, so init and cleanup reset them around each row. A modal box blocks its caller
// until it closes, so its whenModal handler has to be registered before the call that opens it.
class TestPasswordBoxes : public RowLimitedTest
{
    Q_OBJECT

    static void setServiceAddress(const QString& address)
    {
        // An empty address removes the key instead of storing an empty value, so the "unset" row
        // meets settings that hold no address.
        QSettings settings(AppSettings::organization(), AppSettings::application());
        if (address.isEmpty())
            settings.remove(QStringLiteral("UpdateServiceBaseUrl"));
        else
            settings.setValue(QStringLiteral("UpdateServiceBaseUrl"), address);
    }

private slots:
    // Qt Test calls this before each test function and again before each of its data rows. The
    // locks have to be cleared every time because cases leave them changed: recoveryResetsTheLock
    // ends with preset 3 still locked.
    void init()
    {
        RowLimitedTest::init();
        for (int id = 1; id <= 6; ++id)
            setLock(id, false, QString());
        // The recovery cases below have an update service to ask; no request is made here.
        setServiceAddress(QStringLiteral("https://127.0.0.1:9"));
    }
    // This runs after a failed row as well, so an address set by init or by the row itself does
    // not stay behind in the settings.
    void cleanup()
    {
        setServiceAddress(QString());
        RowLimitedTest::cleanup();
    }

    // Without a usable update service no code can be confirmed: the box says why, at once, and offers
    // nothing to press; a press sends nothing.
    void recoveryWithoutService_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("tip");
        const QString noService = QStringLiteral("未设置更新服务，无法验证超级密码。");
        const QString unusable = QStringLiteral("更新服务地址不可用（须为 https），无法验证超级密码。");
        QTest::newRow("unset") << QString() << noService;
        QTest::newRow("plain http") << "http://updates.example.org" << unusable;
        QTest::newRow("http to a bare host") << "http://x" << unusable;
        // The scheme is right here but the host is empty, so passing the https check alone does
        // not make an address usable.
        QTest::newRow("no host") << "https://" << unusable;
    }
    void recoveryWithoutService()
    {
        QFETCH(QString, address);
        QFETCH(QString, tip);
        // The address must be stored before the box is built, because the tip and the disabled
        // field are checked straight after construction.
        setServiceAddress(address);
        CCPwdForgetInputBox box;
        QCOMPARE(box.tipLabel()->text(), tip);
        QVERIFY(!box.pwdEdit()->isEnabled());
        QSignalSpy check(&box, &CCPwdForgetInputBox::checkPwdValid);
        // setText also fills a disabled field, where key presses would be dropped. With six digits
        // in place, the length rule cannot be the reason that nothing is sent below.
        box.pwdEdit()->setText(QStringLiteral("123456"));
        for (QPushButton* button : {box.resetButton(), box.removeButton()}) {
            QVERIFY(!button->isEnabled());
            // click() and a simulated mouse press reach the button by different paths; a disabled
            // button must ignore both.
            button->click();
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(box.tipLabel()->text(), tip);
        QVERIFY(!box.tipLabel()->isHidden());
        QCOMPARE(check.count(), 0);
        QVERIFY(!box.isWaiting());
        // A dialog's result starts at 0, which is also the value of QDialog::Rejected, so this
        // shows that the box was not accepted.
        QCOMPARE(box.result(), 0);
    }
    void recoveryWithServiceAsksToConnect()
    {
        CCPwdForgetInputBox box;
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("请将电脑连接网络，联系当地总代理获取超级密码！"));
        // What the field takes is the recovery code, not the preset's password.
        QStringList labels;
        // The labels are collected as text, not looked up by object name, so that a failing check
        // can print what the box shows, joined with "|".
        for (const QLabel* label : box.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY2(labels.contains(QStringLiteral("请输入超级密码")), qPrintable(labels.join(QLatin1Char('|'))));
        QVERIFY(!labels.contains(QStringLiteral("请输入密码")));
        QVERIFY(box.resetButton()->isEnabled());
        QVERIFY(box.removeButton()->isEnabled());
    }

    // A code sent shows that the box waits, and its buttons wait with it, until an answer or the
    // end of the check without one.
    void recoveryShowsItWaits_data()
    {
        QTest::addColumn<QString>("end"); // "refused", "no answer"
        QTest::addColumn<QString>("tip");
        // A refusal puts up its own message, while a check that ends without an answer brings back
        // the tip the box opened with.
        QTest::newRow("refused") << "refused"
                                 << "密码错误";
        QTest::newRow("no answer") << "no answer"
                                   << "请将电脑连接网络，联系当地总代理获取超级密码！";
    }
    void recoveryShowsItWaits()
    {
        QFETCH(QString, end);
        QFETCH(QString, tip);
        CCPwdForgetInputBox box;
        QSignalSpy check(&box, &CCPwdForgetInputBox::checkPwdValid);
        // Typing alone starts no check; the box begins to wait when a button is pressed.
        typeInto(box.pwdEdit(), QStringLiteral("123456"));
        QVERIFY(!box.isWaiting());
        box.removeButton()->click();
        QCOMPARE(check.count(), 1);
        QVERIFY(box.isWaiting());
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("正在验证超级密码，请稍候……"));
        QVERIFY(!box.tipLabel()->isHidden());
        QVERIFY(!box.resetButton()->isEnabled());
        QVERIFY(!box.removeButton()->isEnabled());
        // The press on the other button comes while the first code is still being checked. The
        // count has to stay at 1, or two checks would run for one code.
        box.resetButton()->click();
        QCOMPARE(check.count(), 1);
        if (end == QLatin1String("refused"))
            box.onPasswordValid(false);
        else
            box.onCodeCheckFailed();
        QVERIFY(!box.isWaiting());
        QCOMPARE(box.tipLabel()->text(), tip);
        QVERIFY(box.resetButton()->isEnabled());
        QVERIFY(box.removeButton()->isEnabled());
        // Nothing is typed again before this press, so a second signal also shows that the six
        // digits survived the failed check: a shorter code would not be sent.
        box.resetButton()->click();
        QCOMPARE(check.count(), 2);
        QCOMPARE(box.result(), 0);
    }

    // Letters cannot be typed into any field, nor a seventh digit into a new password or a code; the
    // unlock box takes the seven digits a preset's field holds, not an eighth.
    void fieldsTakeSixDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The unlock box has a column of its own because it keeps one digit more: "12345678"
        // becomes "123456" in the other fields and "1234567" here.
        QTest::addColumn<QString>("keptToUnlock");
        QTest::newRow("digits") << "123456"
                                << "123456"
                                << "123456";
        QTest::newRow("seventh digit") << "1234567"
                                       << "123456"
                                       << "1234567";
        QTest::newRow("eighth digit") << "12345678"
                                      << "123456"
                                      << "1234567";
        QTest::newRow("letters") << "12ab34"
                                 << "1234"
                                 << "1234";
        // The minus, the blank and the dot are dropped one by one and typing goes on after them,
        // so "-1 2.3" leaves "123".
        QTest::newRow("signs and blanks") << "-1 2.3"
                                          << "123"
                                          << "123";
    }
    void fieldsTakeSixDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, keptToUnlock);
        CCPwdDoubleInputBox twice;
        CCPwdUnlockInputBox unlock;
        CCPwdForgetInputBox forget;
        for (QLineEdit* edit : {twice.pwdEdit(), twice.pwdEdit2(), unlock.pwdEdit(), forget.pwdEdit()}) {
            typeInto(edit, typed);
            // The four fields share one loop, and comparing pointers picks out the unlock field,
            // whose limit differs.
            QCOMPARE(edit->text(), edit == unlock.pwdEdit() ? keptToUnlock : kept);
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
        }
    }

    // A checked eye box means hidden text. Both eyes begin that way, so the first click unchecks
    // the box and shows the digits, and the second hides them again.
    void eyeShowsOnlyItsField()
    {
        CCPwdDoubleInputBox box;
        QVERIFY(box.eyeBox()->isChecked());
        box.eyeBox2()->click();
        QCOMPARE(box.pwdEdit2()->echoMode(), QLineEdit::Normal);
        QCOMPARE(box.pwdEdit()->echoMode(), QLineEdit::Password);
        box.eyeBox2()->click();
        QCOMPARE(box.pwdEdit2()->echoMode(), QLineEdit::Password);
        CCPwdUnlockInputBox unlock;
        unlock.eyeBox()->click();
        QCOMPARE(unlock.pwdEdit()->echoMode(), QLineEdit::Normal);
    }

    // One box goes through the rules in turn: a short first entry, two entries that differ, then
    // two that match. It has to stay open after both refusals, and password() stays empty until
    // the entries are accepted.
    void newPasswordRules()
    {
        CCPwdDoubleInputBox box;
        QVERIFY(box.tipLabel()->isHidden());
        typeInto(box.pwdEdit(), QStringLiteral("12345"));
        box.okButton()->click();
        QVERIFY(!box.tipLabel()->isHidden());
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("密码输入必须是6位！"));
        // typeInto adds to what the field holds, so this one digit turns "12345" into "123456".
        typeInto(box.pwdEdit(), QStringLiteral("6"));
        typeInto(box.pwdEdit2(), QStringLiteral("123457"));
        box.okButton()->click();
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("俩次输入不一致，请重新输入！"));
        QCOMPARE(box.result(), 0);
        QVERIFY(box.password().isEmpty());
        // The field is full with "123457" and takes no seventh digit. Without clearing it, the
        // next typing would change nothing and the entries would still differ.
        box.pwdEdit2()->clear();
        typeInto(box.pwdEdit2(), QStringLiteral("123456"));
        box.okButton()->click();
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(box.password(), QStringLiteral("123456"));
    }

    void unlockAnswers_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("hint");
        // An empty hint means that the tip stays hidden, as it does for an accepted password.
        QTest::newRow("right") << "246810"
                               << "246810" << true << QString();
        QTest::newRow("wrong") << "246810"
                               << "246811" << false << "密码错误，请重新输入！";
        QTest::newRow("short") << "246810"
                               << "2468" << false << "密码必须是6位数字！";
        QTest::newRow("empty") << "246810"
                               << "" << false << "密码必须是6位数字！";
        QTest::newRow("too long for the lock") << "246810"
                                               << "2468101" << false << "密码必须是6位数字！";
        // A file's lock as its field holds it: seven digits.
        QTest::newRow("seven digits, right") << "1234567"
                                             << "1234567" << true << QString();
        QTest::newRow("seven digits, wrong") << "1234567"
                                             << "1234568" << false << "密码错误，请重新输入！";
        // Six digits pass the length rule, so the answer is "wrong password" here, whereas seven
        // digits typed against a six-digit lock are refused for their length.
        QTest::newRow("seven digits, six typed") << "1234567"
                                                 << "123456" << false << "密码错误，请重新输入！";
        // The typed text equals the lock, both being empty, yet the box must not open: the length
        // is judged before the comparison.
        QTest::newRow("no lock, nothing typed") << ""
                                                << "" << false << "密码必须是6位数字！";
    }
    void unlockAnswers()
    {
        QFETCH(QString, lock);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, hint);
        CCPwdUnlockInputBox box;
        box.setPassword(lock);
        typeInto(box.pwdEdit(), typed);
        box.okButton()->click();
        QCOMPARE(box.result() == QDialog::Accepted, accepted);
        // Neither a right nor a wrong password may set the read-only choice; that belongs to the
        // switch button.
        QCOMPARE(box.isReadOnly(), false);
        QCOMPARE(box.tipLabel()->isHidden(), hint.isEmpty());
        if (!hint.isEmpty())
            QCOMPARE(box.tipLabel()->text(), hint);
    }

    void unlockSwitchOpensReadOnly()
    {
        CCPwdUnlockInputBox box;
        QSignalSpy readOnly(&box, &CCPwdUnlockInputBox::readPresetOnly);
        QSignalSpy finished(&box, &QDialog::finished);
        // The read-only signal has to come before the dialog finishes. The lambda looks at the
        // finished count at the moment of the signal, which the counts read after the click could
        // not tell.
        connect(&box, &CCPwdUnlockInputBox::readPresetOnly, this, [&] { QCOMPARE(finished.count(), 0); });
        box.switchButton()->click();
        QCOMPARE(readOnly.count(), 1);
        // The switch button accepts the dialog just as a right password does, so a caller has to
        // ask isReadOnly() to tell the two apart.
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(box.isReadOnly());
    }

    void unlockTitleAndButtons()
    {
        CCPwdUnlockInputBox box;
        // The box puts its fixed prefix before the text as given; the brackets come from the
        // caller.
        box.setTitleText(QStringLiteral("(Bass)"));
        QCOMPARE(box.titleLabel()->text(), QStringLiteral("解锁场景(Bass)"));
        box.setSwitchMode(false);
        QCOMPARE(box.switchButton()->text(), QStringLiteral("无密码切换"));
        box.setSwitchMode(true);
        QCOMPARE(box.switchButton()->text(), QStringLiteral("切换其他场景"));
        box.hideSwitchButtons(false);
        QVERIFY(!box.switchButton()->isHidden());
        // Hiding the switch button takes the forgotten-password button with it, so a box opened
        // this way offers neither way round the password.
        box.hideSwitchButtons(true);
        QVERIFY(box.switchButton()->isHidden());
        QVERIFY(box.forgotButton()->isHidden());
    }

    void promptForLockedPresetFile()
    {
        // The handler is registered first because askPresetPassword returns only when the box has
        // closed. The title check shows that the function adds the brackets itself: "Live" is
        // shown as "(Live)".
        whenModal<CCPwdUnlockInputBox>([](CCPwdUnlockInputBox* box) {
            QVERIFY(box->switchButton()->isHidden());
            QCOMPARE(box->titleLabel()->text(), QStringLiteral("解锁场景(Live)"));
            typeInto(box->pwdEdit(), QStringLiteral("135790"));
            box->okButton()->click();
        });
        QVERIFY(askPresetPassword(QStringLiteral("Live"), QStringLiteral("135790")));
        // Rejecting the box gives false even though the right password was passed in, so a
        // cancelled question never counts as an unlock.
        whenModal<CCPwdUnlockInputBox>([](CCPwdUnlockInputBox* box) { box->reject(); });
        QVERIFY(!askPresetPassword(QStringLiteral("Live"), QStringLiteral("135790")));
    }

    // The device link's password question and the title bar's dialogs come from here once installed.
    void installedHooks()
    {
        installPresetDialogs();
        QVERIFY(CCPopSceneBase::hasFactory());
        QVERIFY(CCIbisConfigBase::hasFactory());
        // Created without a parent, the dialog has no owner to delete it, so the test does. The
        // class name is read from the meta object because only the base type is known here.
        CCPopSceneBase* scene = CCPopSceneBase::create(nullptr);
        QVERIFY(qobject_cast<CCPopSceneBase*>(scene));
        QCOMPARE(scene->metaObject()->className(), "CCPopScene");
        delete scene;
        CCIbisConfigBase* config = CCIbisConfigBase::create(nullptr, false);
        QCOMPARE(config->metaObject()->className(), "CCIbisConfig");
        delete config;
        // The hook is tested before it is called, since calling an empty function object would
        // throw instead of failing the check.
        QVERIFY(bool(deviceUiHooks().unlockPreset));
        whenModal<CCPwdUnlockInputBox>([](CCPwdUnlockInputBox* box) {
            typeInto(box->pwdEdit(), QStringLiteral("112233"));
            box->okButton()->click();
        });
        QVERIFY(deviceUiHooks().unlockPreset(QStringLiteral("Road"), QStringLiteral("112233")));
        QString text;
        answerMessageBox(&text);
        deviceUiHooks().message(QStringLiteral("T"), QStringLiteral("hello"), DeviceUiHooks::WarningIcon);
        QCOMPARE(text, QStringLiteral("hello"));
        // Empty hooks take the place of the installed ones, so that later cases do not open
        // dialogs through them.
        installDeviceUiHooks({});
    }

    // A code of other than 6 digits is not sent; a refused one says so and the box stays.
    void recoveryCodeChecks()
    {
        CCPwdForgetInputBox box;
        box.setSceneId(2);
        QVERIFY(!box.tipLabel()->isHidden());
        QSignalSpy check(&box, &CCPwdForgetInputBox::checkPwdValid);
        typeInto(box.pwdEdit(), QStringLiteral("12345"));
        box.resetButton()->click();
        QCOMPARE(check.count(), 0);
        // One more digit completes "123456", and the other button sends it. The signal's first
        // argument must be the whole code, not the digit typed last.
        typeInto(box.pwdEdit(), QStringLiteral("6"));
        box.removeButton()->click();
        QCOMPARE(check.count(), 1);
        QCOMPARE(check.at(0).at(0).toString(), QStringLiteral("123456"));
        box.onPasswordValid(false);
        QCOMPARE(box.tipLabel()->text(), QStringLiteral("密码错误"));
        QCOMPARE(box.result(), 0);
    }

    void recoveryRemovesTheLock()
    {
        setLock(2, true, QStringLiteral("111111"));
        CCPwdForgetInputBox box;
        box.setSceneId(2);
        QSignalSpy change(&box, &CCPwdForgetInputBox::changePassword);
        typeInto(box.pwdEdit(), QStringLiteral("998877"));
        box.removeButton()->click();
        // Calling the slot plays the service's answer, so no request is needed. What happens next
        // depends on the button pressed before: after the remove button the lock goes without a
        // further question.
        box.onPasswordValid(true);
        QCOMPARE(change.count(), 1);
        // A removed lock is reported as enable 0 with an empty password, and the stored lock must
        // be cleared as well, so both are checked.
        QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(0));
        QCOMPARE(change.at(0).at(1).toString(), QString());
        QVERIFY(!PresetLocks::isEnabled(2));
        QCOMPARE(PresetLocks::password(2), QString());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void recoveryResetsTheLock_data()
    {
        QTest::addColumn<bool>("confirmNew");
        QTest::newRow("new password given") << true;
        QTest::newRow("new password cancelled") << false;
    }
    void recoveryResetsTheLock()
    {
        QFETCH(bool, confirmNew);
        setLock(3, true, QStringLiteral("111111"));
        CCPwdForgetInputBox box;
        box.setSceneId(3);
        QSignalSpy change(&box, &CCPwdForgetInputBox::changePassword);
        typeInto(box.pwdEdit(), QStringLiteral("998877"));
        box.resetButton()->click();
        // The handler can be set after the button press because the box for the new password opens
        // when the code is accepted, inside onPasswordValid.
        whenModal<CCPwdDoubleInputBox>([confirmNew](CCPwdDoubleInputBox* twice) {
            if (!confirmNew) {
                twice->cancelButton()->click();
                return;
            }
            typeInto(twice->pwdEdit(), QStringLiteral("424242"));
            typeInto(twice->pwdEdit2(), QStringLiteral("424242"));
            twice->okButton()->click();
        });
        box.onPasswordValid(true);
        // Cancelling the new password still accepts the recovery box, because the code itself was
        // right. The old lock "111111" then stays in force and no change is signalled.
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(change.count(), confirmNew ? 1 : 0);
        QVERIFY(PresetLocks::isEnabled(3));
        QCOMPARE(PresetLocks::password(3), confirmNew ? QStringLiteral("424242") : QStringLiteral("111111"));
        if (confirmNew) {
            QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(1));
            QCOMPARE(change.at(0).at(1).toString(), QStringLiteral("424242"));
        }
    }

    // The unlock box relays the check up and the answer down; an accepted recovery opens the preset normally.
    void unlockRecoveryRelays()
    {
        setLock(1, true, QStringLiteral("111111"));
        CCPwdUnlockInputBox box;
        box.setSceneId(1);
        box.setPassword(QStringLiteral("111111"));
        QSignalSpy check(&box, &CCPwdUnlockInputBox::checkPwdValid);
        QSignalSpy change(&box, &CCPwdUnlockInputBox::changePassword);
        // The zero timer answers from the event loop, once the click that sent the code has
        // returned. The unlock box is the timer's context object, so an answer still pending is
        // dropped if that box is destroyed.
        connect(&box, &CCPwdUnlockInputBox::checkPwdValid, this,
            [&box] { QTimer::singleShot(0, &box, [&box] { emit box.passwordValid(true); }); });
        whenModal<CCPwdForgetInputBox>([](CCPwdForgetInputBox* forget) {
            typeInto(forget->pwdEdit(), QStringLiteral("556677"));
            forget->removeButton()->click();
        });
        // This click returns after the recovery box has closed, so the whole exchange is over when
        // the counts are read.
        box.forgotButton()->click();
        QCOMPARE(check.count(), 1);
        QCOMPARE(change.count(), 1);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isReadOnly());
        QVERIFY(!PresetLocks::isEnabled(1));
    }

    void nothingTypedReachesTheLog()
    {
        // The capture starts before the first password is stored, so what setLock logs is looked
        // at too.
        LogCapture log;
        setLock(2, true, QStringLiteral("864200"));
        {
            // The boxes live in inner scopes so that they are destroyed before the log is read,
            // and messages from their destructors count as well.
            CCPwdUnlockInputBox box;
            box.setPassword(QStringLiteral("864200"));
            typeInto(box.pwdEdit(), QStringLiteral("864201"));
            box.okButton()->click();
            box.pwdEdit()->clear();
            typeInto(box.pwdEdit(), QStringLiteral("864200"));
            box.okButton()->click();
        }
        {
            CCPwdForgetInputBox box;
            box.setSceneId(2);
            typeInto(box.pwdEdit(), QStringLiteral("731573"));
            box.resetButton()->click();
            whenModal<CCPwdDoubleInputBox>([](CCPwdDoubleInputBox* twice) {
                typeInto(twice->pwdEdit(), QStringLiteral("902109"));
                typeInto(twice->pwdEdit2(), QStringLiteral("902109"));
                twice->okButton()->click();
            });
            box.onPasswordValid(true);
        }
        // These are, in order, the stored lock, the wrong attempt, the recovery code and the new
        // password. A failure names the one that was found.
        for (const char* secret : {"864200", "864201", "731573", "902109"})
            QVERIFY2(!log.text().contains(QLatin1String(secret)), secret);
    }
};

// The class has Q_OBJECT but is declared in a source file, so the moc output has to be included
// here at the end.
PRESETS_TEST(TestPasswordBoxes)
#include "tst_dlg_passwords.moc"
