/*
 * Drives the notice boxes, the equaliser reset popup and the two progress popups with mouse and
 * key events, and checks their sizes, layout, texts and answers. The _data methods fill tables for
 * the test method of the same name, which runs once per row. For a modal run the test gives
 * whenModal a callback before it calls exec(), because exec() blocks until the popup ends; the
 * callback plays the user, and the result of exec() is compared afterwards. The tests of the
 * download link share one stored settings key: they set it up before a box is built and remove it
 * at their end.
 */
#include "ShellTestSupport.h"

#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCResetEq.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <set>

namespace {
// The ways a user can end a popup. The tables store them as int, which a QTest column takes
// without a registered metatype, so endPopup receives an int as well.
enum Ending { PressOk, PressCancel, PressEscape, PressClose };

// Ends a running popup the way a user would.
void endPopup(CCPopupFrameless* popup, QPushButton* ok, QPushButton* cancel, int ending)
{
    // The cancel pointer is used for PressCancel alone, so a popup without that button may pass
    // null as long as none of its rows asks for this ending. Escape is sent to the popup itself,
    // the other endings are clicks on a button.
    switch (ending) {
    case PressOk:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case PressCancel:
        QTest::mouseClick(cancel, Qt::LeftButton);
        break;
    case PressEscape:
        QTest::keyClick(popup, Qt::Key_Escape);
        break;
    case PressClose:
        QTest::mouseClick(popup->popupTitleBar()->closeButton(), Qt::LeftButton);
        break;
    }
}

// Turns the kind named in a table row into a box. The box has no parent, so the caller owns it;
// the tests keep it in a unique_ptr. Only the bridge and link boxes receive the text, the others
// are built without one.
CCNoticePopup* makeNotice(const QString& kind, const QString& text)
{
    if (kind == QLatin1String("bridge"))
        return new CCBridgeBox(text, nullptr);
    if (kind == QLatin1String("link"))
        return new CCLinkBox(text, nullptr);
    if (kind == QLatin1String("deleted"))
        return new CCDelectFinishBox(nullptr);
    if (kind == QLatin1String("saved"))
        return new CCSaveFinishBox(nullptr);
    if (kind == QLatin1String("factory"))
        return new CCFactoryGoingBox(nullptr);
    // The kind "upgrade" ends up here, and so does a misspelt one, so a new kind needs its own
    // line above this.
    return new CCUpgradeSuggestionBox(nullptr);
}

// Answers every message box that comes up with Cancel (or OK) and counts them, until destroyed.
class MessageBoxAnswerer : public QObject
{
public:
    // Polls with a timer because a message box runs an event loop of its own while the code that
    // opened it waits. Timers still fire in that nested loop, so the answer can be given from
    // here.
    explicit MessageBoxAnswerer(bool confirm)
        : m_confirm(confirm)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<CCMessageBox*>(QApplication::activeModalWidget());
            // The active modal widget is often the popup under test, or there is none; the cast
            // then gives null and this tick does nothing. A box that is still up at a later tick
            // is not answered again.
            if (!box || m_seen.count(box))
                return;
            // Recorded before the click, because the click may run further events and let the
            // timer fire again for the same box.
            m_seen.insert(box);
            ++count;
            // Copied before the click, since the box may be gone once the click returns.
            text = box->textLabel()->text();
            QTest::mouseClick(m_confirm ? box->okButton() : box->cancelButton(), Qt::LeftButton);
        });
        m_timer.start();
    }
    // Counts boxes and not timer ticks, so a test can compare it with the number of questions it
    // expects.
    int count = 0;
    // The text of the latest box answered; empty until one has come up.
    QString text;

private:
    // True presses OK, false presses Cancel.
    bool m_confirm;
    QTimer m_timer;
    // Addresses of the boxes already answered. They are compared but never dereferenced, so an
    // entry may outlive its box.
    std::set<QObject*> m_seen;
};
} // namespace

class TestNotices : public QObject
{
    Q_OBJECT
private slots:
    // The heights and button positions are given as the 30 pixels of the title bar plus an offset.
    // The bridge box is 30 + 244 = 274 high with OK at y = 230, so the button starts 44 above the
    // lower edge. The upgrade box has no row here; its layout has a test of its own.
    void shape_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("labelY");
        QTest::addColumn<QPoint>("okPos");
        QTest::addColumn<bool>("hasCancel");
        QTest::addColumn<QColor>("outline");
        const int h = 30;
        const QColor grey(0x6C, 0x6C, 0x6C);
        QTest::newRow("bridge") << "bridge" << QSize(480, h + 244) << 130 << QPoint(220, h + 200) << true << grey;
        QTest::newRow("link") << "link" << QSize(520, h + 244) << 130 << QPoint(220, h + 200) << true << grey;
        QTest::newRow("deleted") << "deleted" << QSize(440, h + 200) << 90 << QPoint(200, h + 160) << false << grey;
        QTest::newRow("saved") << "saved" << QSize(440, h + 200) << 90 << QPoint(200, h + 160) << false << grey;
        QTest::newRow("factory") << "factory" << QSize(440, h + 200) << 90 << QPoint(200, h + 160) << false
                                 << QColor(0x22, 0x22, 0x22);
    }
    void shape()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QFETCH(int, labelY);
        QFETCH(QPoint, okPos);
        QFETCH(bool, hasCancel);
        QFETCH(QColor, outline);
        std::unique_ptr<CCNoticePopup> popup(makeNotice(kind, QStringLiteral("确定要将CH1和CH2设置为桥接模式?")));
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
        // repaint() paints at once, so whatever a popup places while painting is in position
        // before it is compared.
        popup->repaint();
        QCOMPARE(popup->size(), size);
        QCOMPARE(popup->popupTitleBar()->title(), QStringLiteral("提示"));
        QVERIFY(popup->popupTitleBar()->isTitleShown());
        QCOMPARE(popup->outlineColor(), outline);
        QCOMPARE(popup->textLabel()->y(), labelY);
        // The label's width depends on the font, so the expected x is worked out from it. A label
        // 201 wide in a box 440 wide would stand at (440 - 201) / 2 = 119, rounded down.
        QCOMPARE(popup->textLabel()->x(), (size.width() - popup->textLabel()->width()) / 2);
        QCOMPARE(popup->okButton()->pos(), okPos);
        QCOMPARE(popup->okButton()->text(), QStringLiteral("确定"));
        // A box with one button must return null here, not a hidden button; endPopup and the mouse
        // move test depend on knowing the difference.
        QCOMPARE(popup->cancelButton() != nullptr, hasCancel);
        if (hasCancel)
            QCOMPARE(popup->cancelButton()->pos(), QPoint(330, 30 + 200));
    }

    // OK gives 1, while Cancel, the close button and Escape give 0. The kinds in the second loop
    // have no Cancel row because shape() expects them to have no such button.
    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("result");
        for (const char* kind : {"bridge", "link", "upgrade"}) {
            QTest::addRow("%s ok", kind) << kind << int(PressOk) << 1;
            QTest::addRow("%s cancel", kind) << kind << int(PressCancel) << 0;
            QTest::addRow("%s close", kind) << kind << int(PressClose) << 0;
            QTest::addRow("%s escape", kind) << kind << int(PressEscape) << 0;
        }
        for (const char* kind : {"deleted", "saved", "factory"}) {
            QTest::addRow("%s ok", kind) << kind << int(PressOk) << 1;
            QTest::addRow("%s close", kind) << kind << int(PressClose) << 0;
        }
    }
    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(int, ending);
        QFETCH(int, result);
        std::unique_ptr<CCNoticePopup> popup(makeNotice(kind, QStringLiteral("问题")));
        // The lambda captures by reference, so the row's values must stay alive until exec() has
        // returned.
        whenModal<CCNoticePopup>([&](CCNoticePopup* p) { endPopup(p, p->okButton(), p->cancelButton(), ending); });
        QCOMPARE(popup->exec(), result);
    }

    // The watched column names the children whose mouse moves must be reported as handled.
    void watchedChildrenSwallowMouseMoves_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("watched");
        QTest::newRow("bridge") << "bridge" << QStringList {"ok", "cancel"};
        QTest::newRow("deleted") << "deleted" << QStringList {"label", "ok"};
        QTest::newRow("upgrade") << "upgrade" << QStringList {"label", "ok"};
    }
    void watchedChildrenSwallowMouseMoves()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, watched);
        std::unique_ptr<CCNoticePopup> popup(makeNotice(kind, QStringLiteral("问题")));
        const QMap<QString, QWidget*> children {
            {"ok", popup->okButton()}, {"cancel", popup->cancelButton()}, {"label", popup->textLabel()}};
        for (auto it = children.begin(); it != children.end(); ++it) {
            // The map holds null for the Cancel button of a box that has none.
            if (!it.value())
                continue;
            // A move with the left button held, as it arrives during a drag that began on the
            // child.
            QMouseEvent move(QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            const bool swallowed = QApplication::sendEvent(it.value(), &move) && watched.contains(it.key());
            QCOMPARE(swallowed, watched.contains(it.key()));
        }
    }

    // The channel name is 9 characters repeated 6 times, 54 in all, too long for one line of the
    // box. The label must stay between the side edges and above the OK button. Its text must also
    // come back unchanged, so the question may be neither shortened nor given extra break
    // characters.
    void longQuestionStaysInsideThePopup()
    {
        const QString question = QStringLiteral("确定要将") + QString(QStringLiteral("低音左声道扩展输出")).repeated(6)
            + QStringLiteral("和") + QStringLiteral("CH2") + QStringLiteral("设置为桥接模式?");
        CCBridgeBox box(question, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.repaint();
        QVERIFY(box.textLabel()->x() >= 0);
        QVERIFY(box.textLabel()->geometry().right() < box.width());
        QVERIFY(box.textLabel()->geometry().bottom() < box.okButton()->y());
        QCOMPARE(box.textLabel()->text(), question);
    }

    void upgradeSuggestionLayout()
    {
        QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
        // Stored before the box is built, so that there is a download page to link to, and removed
        // at the end so that later tests do not find it.
        settings.setValue(CCUpgradeSuggestionBox::downloadHostKey(), QStringLiteral("https://dl.example.org"));
        settings.sync();
        CCUpgradeSuggestionBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.repaint();
        QCOMPARE(box.size(), QSize(440, 230));
        QCOMPARE(box.textLabel()->y(), 70);
        // QRect::bottom() is the last row inside the rectangle, y + height - 1. Adding 1 gives the
        // first row below the text, and the 10 is the gap.
        QCOMPARE(box.linkLabel()->y(), box.textLabel()->geometry().bottom() + 1 + 10);
        QCOMPARE(box.cancelButton()->pos(), QPoint(24, 30 + 155));
        // OK follows the width of Cancel: with 190 pixels it starts at 24 + 190 + 16 = 230. If it
        // is 190 wide too, its last column is 419, inside the 440 of the box.
        QCOMPARE(box.okButton()->pos(), QPoint(24 + box.cancelButton()->width() + 16, 30 + 155));
        QVERIFY(box.okButton()->geometry().right() < box.width());
        QVERIFY(box.linkLabel()->openExternalLinks());
        QVERIFY(box.linkLabel()->text().contains(QStringLiteral("点击前往下载")));
        settings.remove(CCUpgradeSuggestionBox::downloadHostKey());
    }

    // The sentence that introduces the link only with a site to link; the buttons as wide as styled.
    void upgradeSuggestionTextAndButtons_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("no host") << QString() << "请先下载对应型号的最新固件后再进行升级。" << false;
        // An ftp address is treated like no host at all: the shorter text and no link.
        QTest::newRow("unusable host") << "ftp://dl.example.org"
                                       << "请先下载对应型号的最新固件后再进行升级。" << false;
        QTest::newRow("host") << "https://dl.example.org"
                              << "请先下载对应型号的最新固件后再进行升级。固件下载地址：" << true;
    }
    void upgradeSuggestionTextAndButtons()
    {
        QFETCH(QString, host);
        QFETCH(QString, text);
        QFETCH(bool, link);
        QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
        // Each run first writes or removes the key, so a value left by an earlier run cannot
        // decide the result.
        if (host.isEmpty())
            settings.remove(CCUpgradeSuggestionBox::downloadHostKey());
        else
            settings.setValue(CCUpgradeSuggestionBox::downloadHostKey(), host);
        settings.sync();
        CCUpgradeSuggestionBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.repaint();
        QCOMPARE(box.textLabel()->text(), text);
        // isVisible() is true only while the box itself is shown, so this check needs the show()
        // above.
        QCOMPARE(box.linkLabel()->isVisible(), link);
        if (link)
            QVERIFY(box.linkLabel()->text().contains(QStringLiteral(">点击前往下载</a>")));
        QCOMPARE(box.cancelButton()->size(), QSize(190, 34));
        QCOMPARE(box.okButton()->size(), QSize(190, 34));
        QCOMPARE(box.okButton()->pos(), QPoint(24 + 190 + 16, 30 + 155));
        settings.remove(CCUpgradeSuggestionBox::downloadHostKey());
    }

    // From a usable setting only the scheme, host and port are kept. The row with port 8080 loses
    // its old path and its query and gets /en/downloads in their place. The rows with a script, a
    // file, a quote in the host or plain words give an empty URL, the same as no setting.
    void downloadPageComesFromSetting_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<QString>("url");
        const QString fallback; // nothing configured: no link
        QTest::newRow("unset") << QVariant() << fallback;
        QTest::newRow("https host") << QVariant("https://dl.example.org") << "https://dl.example.org/en/downloads";
        QTest::newRow("host with path and port")
            << QVariant("http://mirror.example.org:8080/old/path?x=1") << "http://mirror.example.org:8080/en/downloads";
        QTest::newRow("script") << QVariant("javascript:alert(1)") << fallback;
        QTest::newRow("file") << QVariant("file:///etc/passwd") << fallback;
        // The URL is placed inside a quoted href, where a quote in the host would end the
        // attribute and turn the rest into markup.
        QTest::newRow("quote injection") << QVariant("https://a.example\"><b>") << fallback;
        QTest::newRow("garbage") << QVariant("not a url") << fallback;
    }
    void downloadPageComesFromSetting()
    {
        QFETCH(QVariant, setting);
        QFETCH(QString, url);
        QSettings settings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"));
        // An invalid QVariant stands for a key that does not exist, which is not the same as a key
        // with an empty value.
        if (setting.isValid())
            settings.setValue(CCUpgradeSuggestionBox::downloadHostKey(), setting);
        else
            settings.remove(CCUpgradeSuggestionBox::downloadHostKey());
        settings.sync();
        QCOMPARE(CCUpgradeSuggestionBox::downloadPageUrl().toString(), url);
        CCUpgradeSuggestionBox box;
        // The box is not shown in this test, so isVisible() would be false with or without a link.
        // isHidden() tells whether the label itself was hidden.
        if (url.isEmpty())
            QVERIFY(box.linkLabel()->isHidden());
        else
            QVERIFY(box.linkLabel()->text().contains(QStringLiteral("href=\"%1\"").arg(url)));
        settings.remove(CCUpgradeSuggestionBox::downloadHostKey());
    }
};
SHELL_TEST(TestNotices)

class TestResetEq : public QObject
{
    Q_OBJECT
private slots:
    // The flags are 1 for the current channel, 2 for all channels and 0 for neither. The popup
    // opens with 1, so OK without a further click means the current channel.
    void startsWithSelectedChannel()
    {
        CCResetEq popup;
        QCOMPARE(popup.size(), QSize(408, 247));
        QCOMPARE(popup.resetFlags(), 1);
        QVERIFY(popup.currentChannelBox()->isChecked());
        QVERIFY(!popup.allChannelsBox()->isChecked());
        QCOMPARE(popup.popupTitleBar()->title(), QStringLiteral("重置均衡"));
    }

    // The boxes exclude each other, but unlike radio buttons both may be off: a click on the
    // checked box clears it and gives 0.
    void clicksMoveBetweenTheThreeAnswers_data()
    {
        QTest::addColumn<QString>("clicks"); // c = current-channel box, a = all-channels box
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("currentChecked");
        QTest::addColumn<bool>("allChecked");
        QTest::newRow("1 -> all") << "a" << 2 << false << true;
        QTest::newRow("1 -> uncheck current") << "c" << 0 << false << false;
        QTest::newRow("2 -> current") << "ac" << 1 << true << false;
        QTest::newRow("2 -> uncheck all") << "aa" << 0 << false << false;
        QTest::newRow("0 -> current") << "cc" << 1 << true << false;
        QTest::newRow("0 -> all") << "ca" << 2 << false << true;
        // From the opening 1 the flags go a 2, c 1, a 2, a 0, c 1, c 0, a 2.
        QTest::newRow("long walk") << "acaacca" << 2 << false << true;
    }
    void clicksMoveBetweenTheThreeAnswers()
    {
        QFETCH(QString, clicks);
        QFETCH(int, flags);
        QFETCH(bool, currentChecked);
        QFETCH(bool, allChecked);
        CCResetEq popup;
        popup.show();
        for (QChar c : clicks) {
            QCheckBox* box = c == QLatin1Char('c') ? popup.currentChannelBox() : popup.allChannelsBox();
            // Clicks near the left edge, on the check mark. The default place is the middle of the
            // widget, which a QCheckBox ignores if it lies beyond the end of its text.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, box->height() / 2));
            // 3 would mean both boxes at once. Checking after each click also catches a wrong
            // state in the middle of a walk.
            QVERIFY(popup.resetFlags() != 3);
        }
        QCOMPARE(popup.resetFlags(), flags);
        QCOMPARE(popup.currentChannelBox()->isChecked(), currentChecked);
        QCOMPARE(popup.allChannelsBox()->isChecked(), allChecked);
    }

    // The flags keep the last choice even when the popup is rejected: "a" and then Cancel gives
    // result 0 with flags 2, so a caller has to look at the result first. OK with neither box
    // checked still gives 1, with flags 0.
    void answers_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("ending");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("flags");
        QTest::newRow("ok current") << "" << int(PressOk) << 1 << 1;
        QTest::newRow("ok all") << "a" << int(PressOk) << 1 << 2;
        QTest::newRow("ok neither") << "c" << int(PressOk) << 1 << 0;
        QTest::newRow("cancel after change") << "a" << int(PressCancel) << 0 << 2;
        QTest::newRow("close button") << "a" << int(PressClose) << 0 << 2;
        QTest::newRow("escape") << "" << int(PressEscape) << 0 << 1;
    }
    void answers()
    {
        QFETCH(QString, clicks);
        QFETCH(int, ending);
        QFETCH(int, result);
        QFETCH(int, flags);
        CCResetEq popup;
        whenModal<CCResetEq>([&](CCResetEq* p) {
            for (QChar c : clicks) {
                QCheckBox* box = c == QLatin1Char('c') ? p->currentChannelBox() : p->allChannelsBox();
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(7, box->height() / 2));
            }
            endPopup(p, p->okButton(), p->cancelButton(), ending);
        });
        QCOMPARE(popup.exec(), result);
        QCOMPARE(popup.resetFlags(), flags);
    }
};
SHELL_TEST(TestResetEq)

class TestProgressPopups : public QObject
{
    Q_OBJECT
private slots:
    void usbLoadingClosesItselfAt99_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("barValue");
        QTest::newRow("0 to 98 only move") << QList<int> {0, 1, 50, 98} << false << 98;
        QTest::newRow("99 closes") << QList<int> {10, 99} << true << 99;
        // 150 is above the bar's maximum of 99, and QProgressBar ignores values out of its range.
        // The bar stays at 10, yet the popup is accepted.
        QTest::newRow("above 99 closes") << QList<int> {10, 150} << true << 10;
    }
    void usbLoadingClosesItselfAt99()
    {
        QFETCH(QList<int>, values);
        QFETCH(bool, accepted);
        QFETCH(int, barValue);
        CCUsbLoading popup;
        QCOMPARE(popup.size(), QSize(480, 239));
        QCOMPARE(popup.progressBar()->maximum(), 99);
        QCOMPARE(popup.progressBar()->value(), 1);
        bool openBeforeLast = false;
        whenModal<CCUsbLoading>([&](CCUsbLoading* p) {
            for (int i = 0; i < values.size(); ++i) {
                // Read just before the last value goes in, which shows that no earlier value
                // closed the popup. With 10 and 99 it is read after 10 was applied.
                if (i == values.size() - 1)
                    openBeforeLast = p->isVisible();
                p->onProgress(values.at(i));
            }
            // Values up to 98 leave the popup open, and exec() would not return without this.
            if (p->isVisible())
                p->reject();
        });
        QCOMPARE(popup.exec(), accepted ? 1 : 0);
        QVERIFY(openBeforeLast);
        QCOMPARE(popup.progressBar()->value(), barValue);
    }

    // modeCalls is how often firmware mode is set, confirm the button pressed in the question.
    // Setting the mode a second time must not bring up a second question.
    void usbLoadingCloseButton_data()
    {
        QTest::addColumn<int>("modeCalls");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("normal mode closes at once") << 0 << false << 0 << false;
        QTest::newRow("firmware mode, keep going") << 1 << false << 1 << true;
        QTest::newRow("firmware mode, stop") << 1 << true << 1 << false;
        QTest::newRow("firmware mode set twice asks once") << 2 << false << 1 << true;
    }
    void usbLoadingCloseButton()
    {
        QFETCH(int, modeCalls);
        QFETCH(bool, confirm);
        QFETCH(int, questions);
        QFETCH(bool, staysOpen);
        CCUsbLoading popup;
        for (int i = 0; i < modeCalls; ++i)
            popup.setMode(CCUsbLoading::FirmwareMode);
        popup.setMode(2); // other modes change nothing
        MessageBoxAnswerer answerer(confirm);
        bool open = false;
        whenModal<CCUsbLoading>([&](CCUsbLoading* p) {
            // In firmware mode this click raises the question, and the answerer's timer answers it
            // while the click is still being handled. The next line therefore sees the outcome of
            // the answer.
            QTest::mouseClick(p->popupTitleBar()->closeButton(), Qt::LeftButton);
            open = p->isVisible();
            // A popup that stayed open ends here with 1, while a stopped one has already ended
            // with 0, so the result of exec() tells them apart.
            if (open)
                p->onProgress(99); // the transfer went on and finished
        });
        QCOMPARE(popup.exec(), staysOpen ? 1 : 0);
        QCOMPARE(open, staysOpen);
        QCOMPARE(answerer.count, questions);
        if (questions)
            QCOMPARE(answerer.text, QStringLiteral("若中止升级，下次连接设备时需手动完成固件升级。是否确认中止？"));
    }

    // The limit differs from the USB popup: 99 only moves the bar, and 100 accepts the popup and
    // puts the bar back to 0.
    void downLoading_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<bool>("pressCancel");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("barValue");
        QTest::newRow("99 moves") << QList<int> {40, 99} << true << 0 << 99;
        QTest::newRow("100 resets and accepts") << QList<int> {40, 100} << false << 1 << 0;
        QTest::newRow("cancel rejects") << QList<int> {40} << true << 0 << 40;
    }
    void downLoading()
    {
        QFETCH(QList<int>, values);
        QFETCH(bool, pressCancel);
        QFETCH(int, result);
        QFETCH(int, barValue);
        CCDownLoading popup;
        QCOMPARE(popup.progressBar()->maximum(), 100);
        popup.setSpeed(QStringLiteral("1.2 MB/s"));
        QCOMPARE(popup.speedValue()->text(), QStringLiteral("1.2 MB/s"));
        whenModal<CCDownLoading>([&](CCDownLoading* p) {
            for (int v : values)
                p->onProgress(v);
            // After 100 the popup has closed by itself. The other rows still have it open and end
            // it with Cancel, which gives 0.
            if (p->isVisible() && pressCancel)
                QTest::mouseClick(p->cancelButton(), Qt::LeftButton);
        });
        QCOMPARE(popup.exec(), result);
        QCOMPARE(popup.progressBar()->value(), barValue);
    }

    // Centred children start at half the popup's width minus half their own: the bar at 240 - 130
    // = 110, the Cancel button at 240 - 208 = 32. The button's y is 279 - 48 - 24 = 207, which
    // leaves 24 pixels below it.
    void childrenAreCentred()
    {
        CCDownLoading popup;
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        popup.repaint();
        QCOMPARE(popup.size(), QSize(480, 279));
        QCOMPARE(popup.progressBar()->pos(), QPoint(480 / 2 - 260 / 2, 130));
        QCOMPARE(popup.cancelButton()->geometry(), QRect(480 / 2 - 416 / 2, 279 - 48 - 24, 416, 48));
        QVERIFY(popup.textLabel()->geometry().right() < popup.width());
        QVERIFY(popup.textLabel()->x() >= 0);
        QVERIFY(popup.textLabel()->geometry().bottom() < popup.progressBar()->y());
        // The speed line sits between the bar and the Cancel button.
        QCOMPARE(popup.speedValue()->y(), 130 + 40);
        QVERIFY(popup.speedValue()->geometry().bottom() < popup.cancelButton()->y());
    }
};
SHELL_TEST(TestProgressPopups)

#include "tst_notices.moc"
