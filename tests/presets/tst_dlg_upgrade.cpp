// The About box, the upgrade panel with its notes box, and the window mask.
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"

#include "device/DeviceTables.h"
#include "presets/CCAbout.h"
#include "presets/CCWindowMask.h"
#include "presets/LanguageSwitch.h"
#include "presets/LatestVersions.h"
#include "presets/UpgradeDetailPanel.h"
#include "presets/UpgradeTextBrowser.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Writes into the shared LivePresetImage that the widgets under test read from. The limit is the
// field's own size in bytes, which is why the text goes in as UTF-8.
void setDeviceVersion(const QString& text)
{
    writeNameField(LivePresetImage.info.deviceVersion, sizeof(LivePresetImage.info.deviceVersion), text.toUtf8());
}

} // namespace

// The widgets take their input from process-wide state: the live preset image, the latest-version
// strings and the answered flags. Tests set that state first and build the widget afterwards, so
// the order inside each test matters.
class TestUpgradeViews : public RowLimitedTest
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so a row starts with no
    // offer, no answer and no device version, whatever the row before it left behind.
    void init()
    {
        // Qt Test calls only this class's init, so the base class set-up runs through this call
        // alone.
        RowLimitedTest::init();
        LatestSoftwareVersion().clear();
        LatestFirmwareVersion().clear();
        SoftwareCheckAnswered() = false;
        FirmwareCheckAnswered() = false;
        setDeviceVersion(QString());
    }

    // A version is marked up to date only when the service answered its query and offered nothing.
    void aboutBox_data()
    {
        QTest::addColumn<QString>("latestSw");
        QTest::addColumn<QString>("latestFw");
        QTest::addColumn<bool>("swAnswered");
        QTest::addColumn<bool>("fwAnswered");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("swButton");
        QTest::addColumn<bool>("fwButton");
        QTest::addColumn<QString>("swText");
        QTest::addColumn<QString>("fwText");
        // The software version is not an input of any row, so this literal has to equal what
        // CCAbout itself shows. The firmware text, by contrast, is handed to the constructor.
        const QString sw = QStringLiteral("V1.2.1-251203");
        const QString fw = QStringLiteral("K57R-V4.2.6");
        const QString mark = QStringLiteral("（已最新版本）");
        QTest::newRow("nothing asked") << ""
                                       << "" << false << false << fw << false << false << sw << fw;
        QTest::newRow("both answered, nothing offered")
            << ""
            << "" << true << true << fw << false << false << sw + mark << fw + mark;
        // With one flag set, only that line gains the mark: the two answers are judged separately.
        QTest::newRow("only the firmware answered") << ""
                                                    << "" << false << true << fw << false << false << sw << fw + mark;
        QTest::newRow("only the software answered") << ""
                                                    << "" << true << false << fw << false << false << sw + mark << fw;
        // An offer takes the place of the mark: the firmware query was answered, yet the text
        // stays bare and the button appears instead.
        QTest::newRow("firmware offered") << ""
                                          << "Kite_V4.3.img" << true << true << fw << false << true << sw + mark << fw;
        QTest::newRow("software offered") << "tuner.exe"
                                          << "" << true << true << fw << true << false << sw << fw + mark;
        // With no firmware text the field stays empty although the query was answered, so the mark
        // never stands alone.
        QTest::newRow("no device data") << ""
                                        << "" << true << true << "" << false << false << sw + mark << "";
    }
    void aboutBox()
    {
        QFETCH(QString, latestSw);
        QFETCH(QString, latestFw);
        QFETCH(bool, swAnswered);
        QFETCH(bool, fwAnswered);
        QFETCH(QString, firmware);
        QFETCH(bool, swButton);
        QFETCH(bool, fwButton);
        QFETCH(QString, swText);
        QFETCH(QString, fwText);
        LatestSoftwareVersion() = latestSw;
        LatestFirmwareVersion() = latestFw;
        SoftwareCheckAnswered() = swAnswered;
        FirmwareCheckAnswered() = fwAnswered;
        writeNameField(LivePresetImage.info.deviceNo, sizeof(LivePresetImage.info.deviceNo), "SN-0042");
        CCAbout about(firmware);
        // The dialog is never shown here, so isVisible() would be false for both buttons.
        // isHidden() reports whether the button itself was hidden.
        QCOMPARE(!about.softwareUpgradeButton()->isHidden(), swButton);
        QCOMPARE(!about.firmwareUpgradeButton()->isHidden(), fwButton);
        QCOMPARE(about.softwareValue()->text(), swText);
        QCOMPARE(about.firmwareValue()->text(), fwText);
        QCOMPARE(about.serialValue()->text(), QStringLiteral("SN-0042"));
    }

    void aboutButtonsAskForTheUpgrade()
    {
        LatestFirmwareVersion() = QStringLiteral("Kite_V4.3.img");
        LatestSoftwareVersion() = QStringLiteral("tuner.exe");
        CCAbout about(QStringLiteral("V4"));
        about.show();
        // Both buttons raise the same signal, so one spy expects two emissions. Neither click may
        // close the dialog.
        QSignalSpy go(&about, &CCAbout::goUpgrade);
        about.firmwareUpgradeButton()->click();
        about.softwareUpgradeButton()->click();
        QCOMPARE(go.count(), 2);
        QVERIFY(about.isVisible());
    }

    void panelSections_data()
    {
        QTest::addColumn<bool>("software");
        QTest::addColumn<bool>("firmware");
        QTest::addColumn<QString>("button");
        // The value carried by startUpdate: 0 for software, 1 for firmware, 2 for both.
        QTest::addColumn<int>("mode"); // -1: nothing emitted
        QTest::newRow("firmware only") << false << true << "立即更新" << 1;
        QTest::newRow("software only") << true << false << "立即更新" << 0;
        QTest::newRow("both") << true << true << "更新所有" << 2;
        QTest::newRow("neither") << false << false << "立即更新" << -1;
    }
    void panelSections()
    {
        QFETCH(bool, software);
        QFETCH(bool, firmware);
        QFETCH(QString, button);
        QFETCH(int, mode);
        UpgradeDetailPanel panel;
        // The first argument picks the section, true for firmware, and the second shows it. The
        // "neither" row makes no call at all, so it also checks that both sections start hidden.
        if (software)
            panel.setUpgradeVisible(false, true);
        if (firmware)
            panel.setUpgradeVisible(true, true);
        QCOMPARE(!panel.section(false)->isHidden(), software);
        QCOMPARE(!panel.section(true)->isHidden(), firmware);
        QCOMPARE(panel.updateButton()->text(), button);
        QSignalSpy start(&panel, &UpgradeDetailPanel::startUpdate);
        panel.show();
        panel.updateButton()->click();
        QCOMPARE(start.count(), mode < 0 ? 0 : 1);
        // Guarded because with mode -1 the spy is empty and at(0) would be out of range.
        if (mode >= 0)
            QCOMPARE(start.at(0).at(0).toInt(), mode);
        // Starting an update leaves the panel open; only the cancel click below hides it.
        QVERIFY(panel.isVisible());
        panel.cancelButton()->click();
        QVERIFY(!panel.isVisible());
    }

    void panelWarning_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("warned");
        // This row and the next fix the boundary: 4.2.4 is warned about, 4.2.5 is not.
        QTest::newRow("-V4.2.4") << "K57R-V4.2.4" << true;
        QTest::newRow("-V4.2.5") << "K57R-V4.2.5" << false;
        QTest::newRow("_V4.3.0") << "K57R_V4.3.0" << false;
        // Parts must compare as numbers. Compared as text, "4.2.10" would sort before "4.2.5" and
        // wrongly bring up the warning.
        QTest::newRow("-V4.2.10") << "K57R-V4.2.10" << false;
        QTest::newRow("no marker, old") << "V4.1.0" << true;
        QTest::newRow("no marker, new") << "V4.3.0" << false;
        // An unknown version counts as no reason to warn, not as an old one.
        QTest::newRow("empty") << "" << false;
    }
    void panelWarning()
    {
        QFETCH(QString, version);
        QFETCH(bool, warned);
        // Must come before the panel is built, as nothing afterwards tells the panel to read the
        // version again.
        setDeviceVersion(version);
        UpgradeDetailPanel panel;
        QCOMPARE(
            panel.warningLabel()->text(), warned ? QStringLiteral("固件升级前，请将场景文件保存到电脑") : QString());
    }

    void panelVersionsAndNotes()
    {
        UpgradeDetailPanel panel;
        panel.setUpgradeVisible(true, true);
        // The ".img" ending is dropped for display; a name without it, such as "abc" below, is
        // shown unchanged.
        panel.setUpgradeVersion(true, QStringLiteral("Kite_V4.3.0.img"));
        QCOMPARE(panel.versionLabel(true)->text(), QStringLiteral("Kite_V4.3.0"));
        panel.setUpgradeVersion(true, QStringLiteral("abc"));
        QCOMPARE(panel.versionLabel(true)->text(), QStringLiteral("abc"));
        // Notes are plain text: read as HTML, the b tags would be missing from toPlainText(). The
        // second call adds to the first, and the later version change must not clear either.
        panel.setUpgradeInfo(true, {QStringLiteral("first"), QStringLiteral("<b>second</b>")});
        panel.setUpgradeInfo(true, {QStringLiteral("third")});
        panel.setUpgradeVersion(true, QStringLiteral("Kite_V4.4.0.img"));
        QCOMPARE(panel.versionLabel(true)->text(), QStringLiteral("Kite_V4.4.0"));
        QCOMPARE(panel.textBrowser(true)->toPlainText(), QStringLiteral("first\n<b>second</b>\nthird"));
        // Firmware notes must not leak into the software box.
        QCOMPARE(panel.textBrowser(false)->toPlainText(), QString());
    }

    void notesBoxGrowsWithItsText()
    {
        UpgradeDetailPanel panel;
        panel.setUpgradeVisible(false, true);
        panel.show();
        UpgradeTextBrowser* notes = panel.textBrowser(false);
        // The box has no scroll bar of its own, so text that did not make it taller would be cut
        // off.
        QCOMPARE(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        const int empty = notes->height();
        panel.setUpgradeInfo(false, {QStringLiteral("one")});
        const int one = notes->height();
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("line %1").arg(i);
        panel.setUpgradeInfo(false, many);
        const int more = notes->height();
        // An empty box may already be as tall as one line, so an unchanged height passes if it is
        // at least 10 pixels.
        QVERIFY2(one > empty || one >= 10, qPrintable(QStringLiteral("%1 %2").arg(empty).arg(one)));
        QVERIFY(more > one);
        QVERIFY(!notes->verticalScrollBar()->isVisible());
        // The surrounding scroll area takes up the extra height instead. Its range follows from
        // layout work in the event loop, hence the retry.
        QTRY_VERIFY(panel.scrollArea()->verticalScrollBar()->maximum() > 0);
    }

    void maskModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("alpha");
        // Modes 0 and 1 leave what lies beneath fully visible; mode 2 dims it with an alpha of 150
        // out of 255.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 150;
    }
    void maskModes()
    {
        QFETCH(int, mode);
        QFETCH(int, alpha);
        QWidget window;
        CCWindowMask mask(&window, mode);
        // Both colour groups are checked, since Qt switches to the inactive one when the window
        // loses focus and the tint must not change then.
        QCOMPARE(mask.palette().color(QPalette::Active, QPalette::Window).alpha(), alpha);
        QCOMPARE(mask.palette().color(QPalette::Inactive, QPalette::Window).alpha(), alpha);
        QVERIFY(mask.autoFillBackground());
        QSignalSpy clicked(&mask, &CCWindowMask::clicked);
        mask.unlockButton()->click();
        QCOMPARE(clicked.count(), 1);
    }

    // The mask lies over the panels: a press anywhere on it reaches the mask, never a panel below.
    void maskCoversThePanels()
    {
        QWidget window;
        window.resize(600, 400);
        auto* panel = new QPushButton(QStringLiteral("panel"), &window);
        panel->setGeometry(100, 200, 200, 60);
        // Created after the panel, so it stacks above it. The test point (150, 230) lies inside
        // both: the panel spans y 200 to 260 and the mask starts at y 40.
        auto* mask = new CCWindowMask(&window, 2);
        mask->setGeometry(0, 40, 600, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* hit = window.childAt(150, 230);
        QVERIFY(hit);
        // childAt() returns the deepest child at the point, which may be a widget inside the mask
        // rather than the mask itself.
        QVERIFY(hit == mask || mask->isAncestorOf(hit));
        QSignalSpy clicked(panel, &QPushButton::clicked);
        QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(&window, QPoint(150, 230)));
        QCOMPARE(clicked.count(), 0);
    }

    // The notice keeps clear of what moves under it, placed once the window has moved it, never
    // by a paint of the mask.
    void maskNoticeFollowsWithoutPaint()
    {
        QWidget window;
        window.resize(600, 400);
        auto* label = new QLabel(QStringLiteral("output 1"), &window);
        label->setGeometry(250, 250, 100, 30);
        auto* mask = new CCWindowMask(&window, 0);
        mask->setGeometry(0, 40, 600, 360);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* notice = mask->notice();
        // The resting place in mask coordinates: centred across the 600 pixel width, 9 pixels from
        // the top.
        const QPoint topCentre((600 - notice->width()) / 2, 9);
        QTRY_COMPARE(notice->pos(), topCentre);

        // Puts the 100 pixel wide label under the middle of the notice. The label belongs to the
        // window and the notice to the mask, so the point is mapped to window coordinates.
        label->move(notice->mapTo(&window, QPoint(notice->width() / 2 - 50, 10)));
        const QPoint before = notice->pos();
        QPixmap canvas(mask->size());
        // No event loop runs between the move and this forced paint, so a changed position here
        // could only come from painting or from the move itself.
        mask->render(&canvas);
        QCOMPARE(notice->pos(), before);
        // Compares in window coordinates, where the label's geometry already is.
        const auto clear
            = [&] { return !QRect(notice->mapTo(&window, QPoint()), notice->size()).intersects(label->geometry()); };
        QTRY_VERIFY(clear());
        QVERIFY(notice->pos() != topCentre);

        // At y 300 the label is clear of the top again, so the notice must return to its resting
        // place rather than stay where it dodged to.
        label->move(250, 300);
        QTRY_COMPARE(notice->pos(), topCentre);
    }

    void maskFollowsTheLanguage()
    {
        QWidget window;
        CCWindowMask mask(&window, 2);
        QCOMPARE(mask.msgLabel()->text(), QStringLiteral("此场景已加密，无法进行调音"));
        // The mask already exists, so its texts have to be renewed in place. The retry lets the
        // event loop deliver the language change.
        LanguageSwitch::install(2);
        QTRY_COMPARE(mask.msgLabel()->text(), QStringLiteral("This preset is locked and cannot be tuned"));
        QCOMPARE(mask.unlockButton()->text(), QStringLiteral("Unlock"));
        // Returns to the Chinese source texts, which also keeps English from carrying over into
        // later tests.
        LanguageSwitch::install(-1);
        QTRY_COMPARE(mask.unlockButton()->text(), QStringLiteral("点击解锁"));
    }
};

PRESETS_TEST(TestUpgradeViews)
#include "tst_dlg_upgrade.moc"
