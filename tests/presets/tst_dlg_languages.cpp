// The presets' dialogs and the settings dialog show their texts whole in every language, in each state
// the program opens them in and with the parent it gives them (a parent's style sheet reaches its popups).
#include "DialogTexts.h"
#include "FileDialogCheck.h"
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"
#include "WordSpacing.h"
#include "shell/CCUiFont.h"
#include "shell/Language.h"

#include "device/DeviceTables.h"
#include "presets/AppSettings.h"
#include "presets/CCAbout.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPopScene.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"
#include "presets/CCWindowMask.h"
#include "presets/LanguageSwitch.h"
#include "presets/LatestVersions.h"
#include "presets/PresetLocks.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/FileChooser.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The longest names a preset takes (19 bytes), in wide letters and in Chinese.
const char* const kLongNames[] = {"Live", "WWWWWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMM", "低音增强低音增强",
    "Bass boost night 01", "", "夜间模式夜间模式"};

// Dialog can be any type with setSceneName(int, QString), so the save, load and delete dialogs and
// the preset manager share this one filler.
template <typename Dialog> void giveLongNames(Dialog* dialog)
{
    // The bound is the length of kLongNames written by hand, and a name added there needs it
    // raised. Index 5 is the empty name, so a filled dialog also holds one unnamed preset.
    for (int i = 0; i < 7; ++i)
        dialog->setSceneName(i, QString::fromUtf8(kLongNames[i]));
}

// What a case shows: box, and what owns it (its parent, or the box itself).
struct Shown
{
    // Destroying owner destroys box too, either because they are the same widget or because box is
    // a child of owner.
    std::unique_ptr<QWidget> owner;
    // Not owning, and valid only as long as owner lives. This is the widget the tests show and
    // search for texts.
    QWidget* box = nullptr;
};

// Takes ownership of box, which must have no parent, or two owners would delete it.
Shown alone(QWidget* box)
{
    return {std::unique_ptr<QWidget>(box), box};
}

// A preset list dialog with the longest names a preset can have, shown alone.
template <typename Dialog> Shown longNamed()
{
    auto* d = new Dialog;
    giveLongNames(d);
    return alone(d);
}

// A box made as a child of the dialog that opens it in the program.
template <typename Box> Shown within(QWidget* parent, std::function<void(Box*)> set = {})
{
    // The parent is handed over at construction, so the box already has it when set runs.
    auto* box = new Box(parent);
    // An empty std::function tests as false, so cases that need no further state leave the
    // argument out.
    if (set)
        set(box);
    // The parent is the owner but not the widget to show. Deleting it takes the box along.
    return {std::unique_ptr<QWidget>(parent), box};
}

// Returns a widget without an owner, and each caller wraps it in alone(). Both flags are set
// before the names are filled in.
CCPopScene* manager(bool linked, bool editable)
{
    auto* d = new CCPopScene;
    d->setUsbLinked(linked);
    d->setEditable(editable);
    giveLongNames(d);
    return d;
}

// The online flag goes in through the constructor, while the values below are set afterwards. The
// caller has to take ownership of the result.
CCIbisConfig* settings(bool online)
{
    // As the title bar fills it before it opens.
    auto* d = new CCIbisConfig(nullptr, online);
    d->setMuteTime(7);
    d->setPowerSave(0x8078);
    d->setMixDb(12);
    d->setHLThresDb(60);
    d->setAuxThresDb(60);
    d->setOptThresDb(60);
    return d;
}

// The bool that leads each call selects the half of the panel: false for software, true for
// firmware. Versions and notes are filled in for both halves whatever is visible, so offer(true,
// false) hides a firmware half that still has its texts.
UpgradeDetailPanel* offer(bool software, bool firmware)
{
    auto* panel = new UpgradeDetailPanel;
    panel->setUpgradeVisible(false, software);
    panel->setUpgradeVersion(false, QStringLiteral("dsp-tuner_V1.3.0.exe"));
    panel->setUpgradeInfo(false, {QStringLiteral("Faster preset transfers")});
    panel->setUpgradeVisible(true, firmware);
    panel->setUpgradeVersion(true, QStringLiteral("Kite_V4.3.0.img"));
    panel->setUpgradeInfo(true, {QStringLiteral("Lower noise floor on the optical input")});
    return panel;
}

// The window a lock mask lies over, at the smallest model window's size.
Shown mask(int mode)
{
    // The window is the box as well as the owner, so the search for texts starts at the window and
    // reaches the mask as its child.
    auto* window = new QWidget;
    window->resize(1000, 640);
    auto* m = new CCWindowMask(window, mode);
    // A QRect made from two points includes both corners. With the 1000 by 640 window they are (0,
    // 40) and (999, 639), so the mask is 1000 wide and 600 high and leaves the top 40 pixels free.
    m->setGeometry(QRect(QPoint(0, 40), QPoint(window->width() - 1, window->height() - 1)));
    // The window is still hidden here, so the mask appears once the test shows the window.
    m->show();
    return {std::unique_ptr<QWidget>(window), window};
}

using Maker = std::function<Shown()>;

// Each case is a name and a function that builds the dialog, not a finished dialog. That lets a
// test install its language, font and settings first and then hold one dialog at a time. The name
// is put before each fault found in that dialog.
QVector<QPair<QString, Maker>> dialogCases()
{
    return {
        {"presets linked, editable, transfer running",
            [] {
                CCPopScene* d = manager(true, true);
                // The transfer state is set up before the box is shown, so the bar takes part in
                // the layout from the start.
                d->progressBar()->show();
                d->onSetProgressNum(40);
                return alone(d);
            }},
        {"presets linked, not editable", [] { return alone(manager(true, false)); }},
        {"presets unlinked", [] { return alone(manager(false, false)); }},
        {"presets, live preset locked",
            [] {
                // The live preset's lock is shared state. It is set only while manager() builds
                // and fills the dialog, then put back at once so that the cases after this one
                // start without it.
                setLivePreset(2, true, QStringLiteral("123456"));
                CCPopScene* d = manager(true, false);
                setLivePreset(0, false, QString());
                return alone(d);
            }},
        {"load", [] { return longNamed<CCLoaderSingleSceneOnMachine>(); }},
        {"save", [] { return longNamed<CCSaveSingleSceneToMachine>(); }},
        {"save, lock of an unsaved preset",
            [] {
                auto* d = new CCSaveSingleSceneToMachine;
                // The slot is called directly, so the box holds the state that follows a tick
                // without any mouse event.
                d->onCheckChanged(3, true);
                return alone(d);
            }},
        {"save, no name",
            [] {
                auto* d = new CCSaveSingleSceneToMachine;
                giveLongNames(d);
                d->sceneList()->setCurrentRow(4);
                // OK is handled before the box is shown, so whatever it changes is in place when
                // the texts are measured.
                d->onBtnOk();
                return alone(d);
            }},
        {"delete", [] { return longNamed<CCDeleteScene>(); }},
        {"delete, nothing ticked",
            [] {
                auto* d = new CCDeleteScene;
                giveLongNames(d);
                // Filling in names ticks nothing, so OK is handled here with an empty choice.
                d->onBtnOk();
                return alone(d);
            }},
        {"unlock at recall",
            [] {
                auto* d = new CCPwdUnlockInputBox;
                d->hideSwitchButtons(true);
                d->setTitleText(QStringLiteral("(%1)").arg(QString::fromUtf8(kLongNames[2])));
                return alone(d);
            }},
        {"unlock at recall, short password",
            [] {
                auto* d = new CCPwdUnlockInputBox;
                d->hideSwitchButtons(true);
                d->setTitleText(QStringLiteral("(%1)").arg(QString::fromUtf8(kLongNames[1])));
                d->pwdEdit()->setText(QStringLiteral("123"));
                // click() works on a button that is not shown yet, but does nothing on a disabled
                // one. The entry therefore has to be in the field first.
                d->okButton()->click();
                return alone(d);
            }},
        {"unlock of the window's preset",
            [] {
                auto* d = new CCPwdUnlockInputBox;
                d->setTitleText(QStringLiteral("(%1)").arg(QString::fromUtf8(kLongNames[3])));
                d->setSwitchMode(true);
                d->setPassword(QStringLiteral("123456"));
                // The entry is as long as the password set above, six digits, and differs from it,
                // so its length cannot be what makes it wrong.
                d->pwdEdit()->setText(QStringLiteral("654321"));
                d->okButton()->click();
                return alone(d);
            }},
        {"unlock from the load dialog", [] { return within<CCPwdUnlockInputBox>(new CCLoaderSingleSceneOnMachine); }},
        {"unlock from the save dialog", [] { return within<CCPwdUnlockInputBox>(new CCSaveSingleSceneToMachine); }},
        {"forget", [] { return alone(new CCPwdForgetInputBox); }},
        {"forget from the unlock box", [] { return within<CCPwdForgetInputBox>(new CCPwdUnlockInputBox); }},
        {"forget, wrong code",
            [] {
                // The second argument runs once the box is built and before it is returned, so the
                // wrong code is already reported when the test shows the box.
                return within<CCPwdForgetInputBox>(
                    new CCPwdUnlockInputBox, [](CCPwdForgetInputBox* d) { d->onPasswordValid(false); });
            }},
        {"twice from the save dialog", [] { return within<CCPwdDoubleInputBox>(new CCSaveSingleSceneToMachine); }},
        {"twice, too short",
            [] {
                // Only the first field is filled, with two digits, and OK is pressed while the
                // second is still empty.
                return within<CCPwdDoubleInputBox>(new CCSaveSingleSceneToMachine, [](CCPwdDoubleInputBox* d) {
                    d->pwdEdit()->setText(QStringLiteral("12"));
                    d->okButton()->click();
                });
            }},
        {"twice, not the same",
            [] {
                // Both entries have six digits and differ only in their order, which keeps this
                // case apart from the short one above.
                return within<CCPwdDoubleInputBox>(new CCSaveSingleSceneToMachine, [](CCPwdDoubleInputBox* d) {
                    d->pwdEdit()->setText(QStringLiteral("123456"));
                    d->pwdEdit2()->setText(QStringLiteral("654321"));
                    d->okButton()->click();
                });
            }},
        {"twice from the forget box", [] { return within<CCPwdDoubleInputBox>(new CCPwdForgetInputBox); }},
        {"settings online", [] { return alone(settings(true)); }},
        {"settings offline", [] { return alone(settings(false)); }},
        {"about, up to date",
            [] {
                // Both flags are true only while CCAbout is being constructed. They are cleared
                // before the dialog is returned, so the next case does not start with answered
                // checks.
                SoftwareCheckAnswered() = true;
                FirmwareCheckAnswered() = true;
                auto* d = new CCAbout(QStringLiteral("K57R-V4.2.4"));
                SoftwareCheckAnswered() = false;
                FirmwareCheckAnswered() = false;
                return alone(d);
            }},
        {"about, updates offered",
            [] {
                // The accessors give access to shared strings. They are filled for the constructor
                // alone and emptied again, or later dialogs would be built with updates on offer.
                LatestSoftwareVersion() = QStringLiteral("dsp-tuner_V1.3.0.exe");
                LatestFirmwareVersion() = QStringLiteral("Kite_V4.3.0.img");
                auto* d = new CCAbout(QStringLiteral("K57R-V4.2.4"));
                LatestSoftwareVersion().clear();
                LatestFirmwareVersion().clear();
                return alone(d);
            }},
        {"update offer, both", [] { return alone(offer(true, true)); }},
        {"update offer, software", [] { return alone(offer(true, false)); }},
        {"update offer, firmware", [] { return alone(offer(false, true)); }},
        {"lock mask", [] { return mask(2); }},
        {"lock mask over a read-only recall", [] { return mask(1); }},
    };
}

} // namespace

// QtTest runs init() and cleanup() around each data row, so the shared lock and password state is
// set up afresh for every language. Most tests walk dialogCases(), collect faults as text and give
// one verdict at the end, so a single run lists the faults of all dialogs.
class TestDialogLanguages : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void init()
    {
        // The base class is set up first here and torn down last in cleanup(), so its own work
        // encloses the changes made in between.
        RowLimitedTest::init();
        // The flag is global, so its old value is kept for cleanup() before it is overwritten.
        m_passwordSupport = PasswordSupportFlag;
        PasswordSupportFlag = true;
        // The size passed is that of the target field itself, so the call stays right if the
        // field's length changes.
        writeNameField(LivePresetImage.info.deviceVersion, sizeof(LivePresetImage.info.deviceVersion), "K57R-V4.2.4");
        writeNameField(LivePresetImage.info.deviceNo, sizeof(LivePresetImage.info.deviceNo), "VN2407-00042");
        // Preset 2 gets a lock with the password 123456, while presets 1 and 3 get no lock and an
        // empty password. Writing all three each time gives every row the same start, whatever the
        // row before did to them.
        for (int id = 1; id <= 3; ++id)
            setLock(id, id == 2, id == 2 ? QStringLiteral("123456") : QString());
    }

    // QtTest also calls this after a row that failed, so the restoring done here does not depend
    // on the test reaching its end.
    void cleanup()
    {
        PasswordSupportFlag = m_passwordSupport;
        setLivePreset(0, false, QString());
        RowLimitedTest::cleanup();
    }

    // Each language gives three rows that differ in the stored service address: an https one, an
    // empty one and an http one. For fr the rows are "fr", "fr, no update service" and "fr,
    // unusable service address".
    void textsFit_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("service");
        for (const QString& lang : DialogTexts::languages()) {
            QTest::newRow(qPrintable(lang)) << lang << QStringLiteral("https://updates.example.net/");
            QTest::newRow(qPrintable(lang + QStringLiteral(", no update service"))) << lang << QString();
            QTest::newRow(qPrintable(lang + QStringLiteral(", unusable service address")))
                << lang << QStringLiteral("http://updates.example.net/");
        }
    }

    // Each dialog at its own size: no label, button, row or hint is cut or elided, and none runs to the
    // dialog's edge.
    void textsFit()
    {
        QFETCH(QString, lang);
        QFETCH(QString, service);
        QSettings settings(AppSettings::organization(), AppSettings::application());
        const QVariant savedUrl = settings.value(QStringLiteral("UpdateServiceBaseUrl"));
        // Written before any dialog is made, so that a dialog reading the address while it is
        // built finds this row's value.
        settings.setValue(QStringLiteral("UpdateServiceBaseUrl"), service);
        // A named object, so it lives until the function ends. A temporary would be gone before
        // the first dialog is made.
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        QStringList cut;
        for (const auto& dialog : dialogCases()) {
            // Shown goes out of scope at the end of each turn, which deletes this dialog and its
            // parent before the next one is built.
            Shown shown = dialog.second();
            shown.box->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.box));
            QTest::qWait(20); // the popups place some texts when they paint
            for (const QString& c : DialogTexts::in(shown.box))
                cut << dialog.first + QStringLiteral(": ") + c;
        }
        // Put back ahead of the verdict, because a failing check macro may leave the function at
        // once.
        settings.setValue(QStringLiteral("UpdateServiceBaseUrl"), savedUrl);
        DIALOG_TEXTS_VERIFY(lang, cut);
    }

    // The recovery box's two actions side by side read in one size, whichever text is the longer.
    void recoveryButtonsShareOneSize_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString& lang : DialogTexts::languages())
            QTest::newRow(qPrintable(lang)) << lang;
    }
    void recoveryButtonsShareOneSize()
    {
        QFETCH(QString, lang);
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        // Declared after language and so destroyed before it: the box never outlives the language
        // it was built in.
        CCPwdForgetInputBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.removeButton()->font().pixelSize(), box.resetButton()->font().pixelSize());
        QVERIFY(box.removeButton()->toolTip().isEmpty());
    }

    void wordsKeepTheirSpacing_data()
    {
        QTest::addColumn<QString>("lang");
        for (const QString& lang : DialogTexts::languages())
            QTest::newRow(qPrintable(lang)) << lang;
    }

    // In each dialog, drawn in the program's font, a space between two words is never narrower
    // than a gap between the letters of a word.
    void wordsKeepTheirSpacing()
    {
        QFETCH(QString, lang);
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        // A copy of the test application's own font. It is the base for programFont() and is also
        // what gets restored at the end.
        const QFont font = QApplication::font();
        // Has to come before the dialogs are made, since widgets built afterwards take the
        // application's font as their default.
        QApplication::setFont(programFont(font));
        QStringList faults;
        for (const auto& dialog : dialogCases()) {
            Shown shown = dialog.second();
            shown.box->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown.box));
            for (const QString& c : WordSpacing::in(shown.box))
                faults << dialog.first + QStringLiteral(": ") + c;
        }
        // The font is application-wide, so it goes back before the verdict macro can return and
        // affect the tests that follow.
        QApplication::setFont(font);
        DIALOG_TEXTS_VERIFY(lang, faults);
    }

    // A language names a preset with one word: the title bar's button, the preset manager, the
    // transfer messages and the refusals of a preset file say the same.
    void onePresetWord_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        // Each pair is a translation context and a source text. The program's source texts are
        // Chinese, so these strings are lookup keys and must match the translated source character
        // for character, including the trailing space in the second one.
        const char* const texts[][2] = {{"CCTitleBar", "场景管理"}, {"CCTitleBar", "预设 "}, {"CCPopScene", "场景管理"},
            {"DSPCommunicator", "预设传输超时，未完成！"}, {"DSPCommunicator", "设备连接已断开，预设传输未完成！"},
            {"DSPCommunicator", "场景文件型号错误,加载失败！"}, {"DSPCommunicator", "场景文件中没有场景,加载失败！"},
            {"DSPCommunicator", "场景正在写入,请稍候！"}, {"DSPCommunicator", "场景文件无法读取,加载失败！"},
            {"DSPCommunicator", "场景正在读取,请稍候！"}};
        for (const char* lang : {"fr", "sp"}) {
            // Two languages with ten texts each make twenty rows. Context and source are part of
            // the row name, so a failure tells which text is meant.
            for (const auto& t : texts)
                QTest::addRow("%s %s %s", lang, t[0], t[1]) << QString::fromLatin1(lang) << QStringLiteral("preset")
                                                            << QString::fromLatin1(t[0]) << QString::fromUtf8(t[1]);
        }
    }
    void onePresetWord()
    {
        QFETCH(QString, lang);
        QFETCH(QString, word);
        QFETCH(QString, context);
        QFETCH(QString, source);
        const DialogTexts::Language language(lang);
        QVERIFY(language.loaded());
        // translate() takes the source as UTF-8, hence the conversion back from QString.
        const QString text = QCoreApplication::translate(qPrintable(context), source.toUtf8().constData());
        // translate() returns the source itself when it finds no translation, so an equal result
        // means that the entry is missing.
        QVERIFY2(text != source, qPrintable(source + QStringLiteral(" is not translated")));
        // A substring test without regard to case, so "Presets" at the start of a title passes as
        // well as "preset" within a sentence.
        QVERIFY2(text.contains(word, Qt::CaseInsensitive), qPrintable(text));
    }

    void fileDialogSpeaksTheLanguage_data()
    {
        // The number is what LanguageSwitch::install() takes. The locale travels as a plain int, a
        // type QtTest can store without registration, and is cast back in the test.
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("locale");
        QTest::newRow("cn") << 1 << int(QLocale::Chinese);
        QTest::newRow("en") << 2 << int(QLocale::English);
        QTest::newRow("de") << 3 << int(QLocale::German);
        QTest::newRow("fr") << 4 << int(QLocale::French);
        QTest::newRow("it") << 5 << int(QLocale::Italian);
        QTest::newRow("sp") << 6 << int(QLocale::Spanish);
        QTest::newRow("kr") << 7 << int(QLocale::Korean);
    }

    // The program's file dialog writes a file's date and size in the chosen language, and each column of its
    // list is wide enough for its title and its values.
    void fileDialogSpeaksTheLanguage()
    {
        QFETCH(int, lang);
        QFETCH(int, locale);
        // If the system already used this language, dates and sizes would come out right without
        // the switch, and the row would prove nothing. Only the language is compared, not the
        // country.
        if (QLocale::system().language() == QLocale::Language(locale))
            QSKIP("the system speaks the language already");
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The dialog needs a file to list, or there would be no date and size to check. The
        // temporary directory removes it again when dir is destroyed.
        QVERIFY(FileDialogCheck::writeFile(dir.filePath(QStringLiteral("preset.img")), FileDialogCheck::stamp()));
        LanguageSwitch::install(lang);
        QStringList faults;
        // Guards against an empty pass: if the handler below never ran, faults would be empty and
        // look like success.
        bool seen = false;
        // Registered before openFile(), which waits on the dialog. The handler closes it with
        // reject(), so without it the test would be left waiting.
        WidgetTest::whenModal<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            // The faults are carried out of the lambda rather than verified inside it. A failing
            // QVERIFY would return from the lambda alone and skip the reject() below.
            faults = FileDialogCheck::faults(dialog, QLocale(QLocale::Language(locale)), QStringLiteral("preset.img"));
            dialog->reject();
        });
        FileChooser::openFile(QStringLiteral("Open"), dir.path(), QStringLiteral("*.img"));
        // The language was installed by a plain call, not by a scoped object, so it is removed by
        // hand before a failing QVERIFY can return.
        removeLanguage();
        QVERIFY(seen);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

private:
    // Holds the value PasswordSupportFlag had before the row, from init() until cleanup() writes
    // it back.
    bool m_passwordSupport = false;
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// after it, or the test would not link.
PRESETS_TEST(TestDialogLanguages)
#include "tst_dlg_languages.moc"
