// The preset manager and its load, save and delete dialogs.
#include "PresetsTestSupport.h"
#include "RowWatchdog.h"

#include "controls/CCListItemWidget.h"
#include "presets/AppSettings.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPopScene.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"
#include "presets/MaxBytesValidator.h"
#include "presets/PresetLocks.h"
#include "shell/FileChooser.h"

#include "device/DeviceTables.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

// Exercises the preset manager and the dialogs it opens, by clicking their controls or calling the
// manager's slots and comparing signals, stored settings, names and locks. The manager's device
// and file buttons end in signals, which spies or lambdas catch in place of a device. Modal
// dialogs are answered by handlers registered with whenModal before the call that opens them,
// because that call blocks. Rows count from 0 and presets from 1, so row 1 is preset 2. Locks, the
// live preset, the file dialog replacements and the password support flag are shared between cases
// and must be put back.
struct Buttons
{
    bool loadDevice, saveDevice, deleteDevice, loadPc, savePc, loadAll, saveAll;
};

// The values are filled in by position, so their order must follow the fields of Buttons. All
// seven are bool, and a swapped pair would compile and report the wrong button.
Buttons enabled(const CCPopScene& p)
{
    return {p.loadSingleSceneButton()->isEnabled(), p.saveSingleSceneButton()->isEnabled(),
        p.deleteSingleSceneButton()->isEnabled(), p.loadSingleSceneInPcButton()->isEnabled(),
        p.saveSingleSceneToPcButton()->isEnabled(), p.loadMultiSceneInPcButton()->isEnabled(),
        p.saveMultiSceneToPcButton()->isEnabled()};
}

// Writes the states as digits in the order of the fields, so a failed comparison shows which
// button differs. With just the single-preset file buttons enabled the result is "0001100".
QString mask(const Buttons& b)
{
    QString s;
    for (bool on : {b.loadDevice, b.saveDevice, b.deleteDevice, b.loadPc, b.savePc, b.loadAll, b.saveAll})
        s += on ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Clicking the box itself toggles it and sends its signals as a user's click would; setting the
// state directly would skip part of that path.
void clickRowLock(CCListItemWidget* row)
{
    row->lockBox()->click();
}

// The file actions by number: 0 load one, 1 save one, 2 load all, 3 save all.
void runFileAction(CCPopScene& popup, int action)
{
    // The slots are called directly, so an action runs whatever state its button is in.
    // fileActions uses the same numbers as indexes into its array of spies, so the two orders must
    // agree.
    switch (action) {
    case 0:
        popup.onBtnLoadSingleScentInPc();
        break;
    case 1:
        popup.onBtnSaveSingleScentToPc();
        break;
    case 2:
        popup.onBtnLoadMultiScentInPc();
        break;
    default:
        popup.onBtnSaveMultiScentToPc();
    }
}

} // namespace

// The cases cover the manager first, then names, loading, saving with locks, and deleting.
// Data-driven cases run once for each row, with init and cleanup around every run.
class TestSceneDialogs : public RowLimitedTest
{
    Q_OBJECT
private slots:
    void init()
    {
        RowLimitedTest::init();
        for (int id = 1; id <= 6; ++id)
            setLock(id, false, QString());
        setLivePreset(0, false, QString());
        // Empty functions take out any replacement left by an earlier case.
        // savedFileIsListedByTheLoadDialog depends on this, as it needs a QFileDialog to open.
        FileChooser::replaceDialogs({}, {});
    }
    void cleanup()
    {
        // The replacements set by the cases refer to local variables of the test function. Those
        // are gone once it returns, so the functions must not be kept.
        FileChooser::replaceDialogs({}, {});
        RowLimitedTest::cleanup();
    }

    // Enabled buttons, in order: load, save, delete on the device; load, save one file; load, save all.
    void managerButtons_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("liveLocked");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offline, unlocked") << false << false << false << "0001100";
        QTest::newRow("online, unlocked") << true << false << false << "1111111";
        // The link is up, so the device buttons come on, but a locked live preset may not be
        // copied out: the second digit (save to the device) and the fifth (save to a file) stay 0.
        // The next row gets both back by being editable.
        QTest::newRow("online, locked live preset") << true << true << false << "1011011";
        QTest::newRow("online, locked, editable") << true << true << true << "1111111";
        QTest::newRow("offline, locked, editable") << false << true << true << "0101100";
    }
    void managerButtons()
    {
        QFETCH(bool, linked);
        QFETCH(bool, liveLocked);
        QFETCH(bool, editable);
        QFETCH(QString, expected);
        // The locked rows use live preset 2 because number 0 counts as unlocked even with the lock
        // flag set, as the next case shows.
        setLivePreset(liveLocked ? 2 : 0, liveLocked, QStringLiteral("123456"));
        CCPopScene popup;
        popup.setUsbLinked(linked);
        popup.setEditable(editable);
        QCOMPARE(mask(enabled(popup)), expected);
    }

    void lockedPresetNumberZeroIsNotLocked()
    {
        // The flag and a password are both set here, and the number 0 alone makes the difference.
        // The file save button needs no link, so it serves as the sign that the preset is taken as
        // unlocked.
        setLivePreset(0, true, QStringLiteral("123456"));
        CCPopScene popup;
        QVERIFY(popup.saveSingleSceneToPcButton()->isEnabled());
    }

    void deletingClearsNames()
    {
        for (int i = 1; i <= 6; ++i)
            setPresetName(i, QByteArray("P") + QByteArray::number(i));
        CCPopScene popup;
        QSignalSpy deleted(&popup, &CCPopSceneBase::deleteSingleSceneOnDsp);
        // Bit n-1 stands for preset n. 0x12 is binary 010010, so bits 1 and 4 are set and presets
        // 2 and 5 lose their names, while the signal carries the mask on unchanged.
        popup.deleteNamesAndEmit(0x12);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 0x12);
        QCOMPARE(presetName(2), QByteArray());
        QCOMPARE(presetName(5), QByteArray());
        // The first and last names must survive, which would catch a mask read one bit too low or
        // too high.
        QCOMPARE(presetName(1), QByteArray("P1"));
        QCOMPARE(presetName(6), QByteArray("P6"));
    }

    // The bar shows what a running transfer reports, also in a manager opened while it runs, and
    // hides at its end. The upload of presets ends by itself: the bar leaves its flag alone.
    void progressBar_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("99") << true << 99 << false;
        QTest::newRow("100") << true << 100 << true;
        QTest::newRow("above") << true << 130 << true;
        // A value of 0 counts as a running transfer and brings up a hidden bar. A negative value
        // means the end, as does 100 or more.
        QTest::newRow("0 at the start") << false << 0 << false;
        QTest::newRow("opened mid-way") << false << 40 << false;
        QTest::newRow("given up") << true << -1 << true;
        QTest::newRow("given up, never shown") << false << -1 << true;
    }
    void progressBar()
    {
        QFETCH(bool, shownBefore);
        QFETCH(int, value);
        QFETCH(bool, hidden);
        CCPopScene popup;
        popup.progressBar()->setVisible(shownBefore);
        popup.onSetProgressNum(value);
        // The manager is not shown in this case, so isVisible() would be false for the bar in
        // every row. isHidden() tells whether the bar itself was hidden.
        QCOMPARE(popup.progressBar()->isHidden(), hidden);
        // Values outside the range are held at its ends: 130 reads as 100 and -1 as 0.
        QCOMPARE(popup.progressBar()->value(), qBound(0, value, 100));
    }

    // Each file action: the folder of the chosen file is remembered, the file emitted; cancel stores nothing.
    void fileActions_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("filter");
        // Saving one preset is the action that hides the manager, and it does so whether a file
        // was chosen or not.
        QTest::addColumn<bool>("closes");
        QTest::newRow("load one") << 0 << "singleLoadPath"
                                  << "*.txt" << false;
        // Saving and loading share one key per kind of file, so a folder used for one is offered
        // for the other.
        QTest::newRow("save one") << 1 << "singleLoadPath"
                                  << "*.txt" << true;
        QTest::newRow("load all") << 2 << "MultiLoadPath"
                                  << "*.ini" << false;
        QTest::newRow("save all") << 3 << "MultiLoadPath"
                                  << "*.ini" << false;
    }
    void fileActions()
    {
        QFETCH(int, action);
        QFETCH(QString, key);
        QFETCH(QString, filter);
        QFETCH(bool, closes);
        {
            // With the key gone, the first dialog has to fall back to the current folder, and a
            // key found after the cancelled run could only come from that run.
            QSettings settings(AppSettings::organization(), AppSettings::application());
            settings.remove(key);
        }
        QString answer;
        QString askedFilter;
        QString askedFolder;
        // The locals are captured by reference, so changing the answer between runs changes what
        // the same function returns, and the folder and filter it was asked with can be read
        // afterwards.
        const auto dialog = [&](const QString&, const QString& folder, const QString& f) {
            askedFolder = folder;
            askedFilter = f;
            return answer;
        };
        FileChooser::replaceDialogs(dialog, dialog);
        CCPopScene popup;
        popup.setUsbLinked(true);
        popup.show();
        QSignalSpy loadOne(&popup, &CCPopSceneBase::loadSingleSceneInPc);
        QSignalSpy saveOne(&popup, &CCPopSceneBase::saveSingleSceneToPc);
        QSignalSpy loadAll(&popup, &CCPopSceneBase::loadAllSceneInPc);
        QSignalSpy saveAll(&popup, &CCPopSceneBase::saveAllSceneToPc);
        // The order follows the action numbers: spies[2] watches "load all", which is action 2.
        QSignalSpy* spies[] = {&loadOne, &saveOne, &loadAll, &saveAll};
        const auto run = [&] { runFileAction(popup, action); };

        // An empty path is how a cancelled dialog answers.
        answer.clear(); // cancelled
        run();
        QCOMPARE(askedFilter, filter);
        QCOMPARE(askedFolder, QDir::currentPath());
        QCOMPARE(spies[action]->count(), 0);
        QVERIFY(!QSettings(AppSettings::organization(), AppSettings::application()).contains(key));
        QVERIFY(popup.progressBar()->isHidden());
        QCOMPARE(popup.isVisible(), !closes);

        // After a cancelled single save the manager is hidden, so it is shown again to let the
        // second run's effect on it be seen.
        popup.show();
        // The filter loses its star to give the extension: "*.txt" makes "/tmp/some
        // folder/preset.txt". The blank in the folder name must come back from the settings
        // unchanged.
        answer = QStringLiteral("/tmp/some folder/preset") + filter.mid(1);
        run();
        QCOMPARE(spies[action]->count(), 1);
        QCOMPARE(spies[action]->at(0).at(0).toString(), answer);
        QCOMPARE(QSettings(AppSettings::organization(), AppSettings::application()).value(key).toString(),
            QStringLiteral("/tmp/some folder"));
        // The bar waits for the transfer's first progress: a refused file starts none.
        QVERIFY(popup.progressBar()->isHidden());
        QCOMPARE(popup.isVisible(), !closes);
        // A further run shows that the stored folder is used, not just written. The single save is
        // left out since it has hidden the manager; eachKindOpensWhereItWasLastUsed covers it.
        if (!closes) {
            run();
            QCOMPARE(askedFolder, QStringLiteral("/tmp/some folder"));
        }
    }

    // Each kind of file keeps the folder last used for it, saving or loading: the next dialog of the kind
    // opens there, and the other kind's stays where it was.
    void eachKindOpensWhereItWasLastUsed_data()
    {
        QTest::addColumn<int>("first"); // 0 load one, 1 save one, 2 load all, 3 save all
        QTest::addColumn<int>("next");
        QTest::addColumn<bool>("sameKind");
        QTest::newRow("one saved, then loaded") << 1 << 0 << true;
        QTest::newRow("one loaded, then saved") << 0 << 1 << true;
        QTest::newRow("all saved, then loaded") << 3 << 2 << true;
        QTest::newRow("all loaded, then saved") << 2 << 3 << true;
        QTest::newRow("one saved, all loaded") << 1 << 2 << false;
        QTest::newRow("all saved, one loaded") << 3 << 0 << false;
    }
    void eachKindOpensWhereItWasLastUsed()
    {
        QFETCH(int, first);
        QFETCH(int, next);
        QFETCH(bool, sameKind);
        {
            // The keys for both kinds are cleared, so a folder left by an earlier case cannot pass
            // for one remembered here.
            QSettings settings(AppSettings::organization(), AppSettings::application());
            for (const char* key : {"singleLoadPath", "singleSavePath", "MultiLoadPath", "MultiSavePath"})
                settings.remove(QLatin1String(key));
        }
        QString askedFolder;
        QString answer;
        const auto dialog = [&](const QString&, const QString& folder, const QString& filter) {
            askedFolder = folder;
            // The extension is taken from the filter asked for, so one answer without an extension
            // serves both kinds of file. An empty answer stays empty and means cancel.
            return answer.isEmpty() ? QString() : answer + filter.mid(1);
        };
        FileChooser::replaceDialogs(dialog, dialog);
        // The guard also runs when a failed comparison returns early. It is declared after the
        // variables the dialog function refers to, so it is destroyed first and the function is
        // dropped while they still exist.
        const auto restore = qScopeGuard([] { FileChooser::replaceDialogs(nullptr, nullptr); });
        {
            // The first manager is destroyed before the second is made. The folder can therefore
            // reach the second one through the settings and not through a member.
            CCPopScene popup;
            popup.setUsbLinked(true);
            popup.show();
            answer = QStringLiteral("/media/stick/customer 12/preset");
            runFileAction(popup, first);
        }
        CCPopScene popup;
        popup.setUsbLinked(true);
        popup.show();
        // The second dialog is cancelled, because the folder it was opened with is all that
        // matters.
        answer.clear();
        runFileAction(popup, next);
        // A dialog of the other kind finds no folder stored for it, so it opens in the current
        // one.
        QCOMPARE(askedFolder, sameKind ? QStringLiteral("/media/stick/customer 12") : QDir::currentPath());
    }

    // A name typed without its kind's extension gets it, so that the load dialog of the same kind lists the file.
    void savedNameGetsItsExtension_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("one, bare") << false << "mazda"
                                   << "mazda.txt";
        QTest::newRow("one, own extension") << false << "mazda.txt"
                                            << "mazda.txt";
        // The extension is compared without regard to case, so "MAZDA.TXT" does not become
        // "MAZDA.TXT.txt".
        QTest::newRow("one, capitals") << false << "MAZDA.TXT"
                                       << "MAZDA.TXT";
        // A dot alone does not make an extension: ".5L" is part of the name and ".txt" is still
        // added. The next row treats ".ini" the same way, since it belongs to the other kind.
        QTest::newRow("one, a dot in the name") << false << "mazda 3.5L"
                                                << "mazda 3.5L.txt";
        QTest::newRow("one, the other kind") << false << "mazda.ini"
                                             << "mazda.ini.txt";
        QTest::newRow("all, bare") << true << "mazda"
                                   << "mazda.ini";
        QTest::newRow("all, own extension") << true << "mazda.ini"
                                            << "mazda.ini";
    }
    void savedNameGetsItsExtension()
    {
        QFETCH(bool, all);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The function returns the typed name inside the temporary folder, without an extension of
        // its own adding, so whatever is added comes from the manager.
        const auto answer = [&](const QString&, const QString&, const QString&) { return dir.filePath(typed); };
        FileChooser::replaceDialogs(answer, answer);
        CCPopScene popup;
        popup.setUsbLinked(true);
        QSignalSpy saveOne(&popup, &CCPopSceneBase::saveSingleSceneToPc);
        QSignalSpy saveAll(&popup, &CCPopSceneBase::saveAllSceneToPc);
        if (all)
            popup.onBtnSaveMultiScentToPc();
        else
            popup.onBtnSaveSingleScentToPc();
        // A reference is bound because a QSignalSpy cannot be copied.
        QSignalSpy& saved = all ? saveAll : saveOne;
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), dir.filePath(written));
    }

    // The platform's own dialog: "mazda" typed and saved, then listed by the load dialog.
    void savedFileIsListedByTheLoadDialog()
    {
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The temporary folder is stored as the one last used, so both dialogs open there and list
        // nothing but what this case writes.
        QSettings(AppSettings::organization(), AppSettings::application())
            .setValue(QStringLiteral("singleLoadPath"), dir.path());
        // Qt's own dialog on every platform: the platform's cannot be typed into from here.
        const bool native = !QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        // Restores the attribute even when a check below returns early. If it was not set before,
        // native is true and the guard sets it to false again.
        const auto restoreNative
            = qScopeGuard([native] { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, !native); });
        CCPopScene popup;
        popup.setUsbLinked(true);
        QSignalSpy saveOne(&popup, &CCPopSceneBase::saveSingleSceneToPc);
        bool typed = false;
        WidgetTest::whenModal<QFileDialog>([&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Without the name field the dialog is rejected, so that the blocking call returns and
            // the check on "typed" can report the cause instead of the case hanging.
            if (!name) {
                dialog->reject();
                return;
            }
            typed = true;
            name->setText(QStringLiteral("mazda"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        popup.onBtnSaveSingleScentToPc();
        QVERIFY2(typed, "the save dialog has no name field");
        QCOMPARE(saveOne.count(), 1);
        // The manager only signals the chosen path, so the file is written here at that path.
        // Without it the load dialog would have nothing to list.
        const QString path = saveOne.at(0).at(0).toString();
        QCOMPARE(path, dir.filePath(QStringLiteral("mazda.txt")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{}");
        file.close();

        QStringList listed;
        WidgetTest::whenModal<QFileDialog>([&](QFileDialog* dialog) {
            auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(details);
            const QAbstractItemModel* model = details->model();
            // Qt's file system model reads folders in a separate thread, so the rows appear some
            // time after the dialog opens. The wait keeps events running, and 30 seconds is its
            // upper limit.
            QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(details->rootIndex()) > 0, 30000);
            for (int row = 0; row < model->rowCount(details->rootIndex()); ++row)
                listed << model->index(row, 0, details->rootIndex()).data().toString();
            dialog->reject();
        });
        QSignalSpy loadOne(&popup, &CCPopSceneBase::loadSingleSceneInPc);
        // A single save leaves the manager hidden, so it is shown before the load.
        popup.show();
        popup.onBtnLoadSingleScentInPc();
        // The list must hold exactly this one entry: the added extension is what lets the file
        // through the load dialog's filter.
        QCOMPARE(listed, QStringList {QStringLiteral("mazda.txt")});
        QCOMPARE(loadOne.count(), 0);
    }

    // The delete list reads each preset as the load and store lists do: "1: SCENE2", "2: Preset 2".
    void listsReadAlike()
    {
        CCLoaderSingleSceneOnMachine load;
        CCSaveSingleSceneToMachine store;
        CCDeleteScene remove;
        // Named and unnamed presets are mixed, and names[n - 1] belongs to preset n.
        const QString names[]
            = {QString(), QStringLiteral("SCENE2"), QString(), QStringLiteral("低音炮"), QString(), QString()};
        for (int n = 1; n <= 6; ++n) {
            load.setSceneName(n, names[n - 1]);
            store.setSceneName(n, names[n - 1]);
            remove.setSceneName(n, names[n - 1]);
        }
        // The store list leaves an unnamed preset's row blank for the name to be typed.
        for (int n = 1; n <= 6; ++n) {
            // The load and store rows keep number and name in separate widgets, so they are joined
            // with a blank to compare with the delete list's single text: "2:" and "SCENE2" give
            // "2: SCENE2".
            const QString loadText
                = load.row(n - 1)->numberLabel()->text() + QLatin1Char(' ') + load.row(n - 1)->name();
            const QString storeText
                = store.row(n - 1)->numberLabel()->text() + QLatin1Char(' ') + store.row(n - 1)->name();
            if (!names[n - 1].isEmpty())
                QCOMPARE(storeText, loadText);
            QCOMPARE(remove.sceneList()->item(n - 1)->text(), loadText);
        }
        // The comparisons above would also pass if the lists agreed on a wrong form, so one text
        // is checked as it should read.
        QCOMPARE(remove.sceneList()->item(1)->text(), QStringLiteral("2: SCENE2"));
    }

    void rootFolderKeepsItsSeparator()
    {
        // Cutting the path at its last separator would leave nothing for a file in the root
        // folder, and an empty path would then read as no folder. An empty input does give an
        // empty result.
        QCOMPARE(AppSettings::folderOf(QStringLiteral("/preset.txt")), QStringLiteral("/"));
        QCOMPARE(AppSettings::folderOf(QString()), QString());
    }

    void nameBytes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString ascii19 = QStringLiteral("abcdefghijklmnopqrs");
        QTest::newRow("19 ascii") << ascii19 << ascii19;
        QTest::newRow("20 ascii") << ascii19 + QLatin1Char('t') << ascii19;
        // The limit is 19 bytes in UTF-8, where each of these characters takes three. Six make 18
        // and fit; a seventh would make 21 and is refused whole, not cut in the middle; one ASCII
        // letter after six makes exactly 19.
        QTest::newRow("6 cjk") << QStringLiteral("低音炮场景一") << QStringLiteral("低音炮场景一");
        QTest::newRow("7 cjk") << QStringLiteral("低音炮场景一二") << QStringLiteral("低音炮场景一");
        QTest::newRow("cjk then ascii") << QStringLiteral("低音炮场景一x") << QStringLiteral("低音炮场景一x");
        QTest::newRow("cjk past 19") << QStringLiteral("低音炮场景一xy") << QStringLiteral("低音炮场景一x");
    }
    void nameBytes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CCSaveSingleSceneToMachine dialog;
        dialog.sceneList()->setCurrentRow(1);
        // The slot for a double click opens the name for editing; the field is checked to be
        // showing before anything goes into it.
        dialog.onSceneDoubClicked(dialog.sceneList()->item(1));
        QVERIFY(!dialog.nameEdit()->isHidden());
        // One character at a time, each through the validator as a keystroke would go.
        for (const QChar c : typed)
            dialog.nameEdit()->insert(QString(c));
        QCOMPARE(dialog.nameEdit()->text(), kept);
        // The size is taken after encoding, since the count of characters says little: the six
        // characters and "x" are 7 in length but 19 bytes.
        QVERIFY(dialog.nameEdit()->text().toUtf8().size() <= 19);
        // Ending the edit is what carries the text from the field to the dialog's scene name.
        dialog.onSceneEditFinished();
        QCOMPARE(dialog.sceneName(), kept);
    }

    // A name of 19 UTF-8 bytes is sent as exactly those bytes and a zero.
    void savedNameIsSentWhole()
    {
        // The flag is global. It is set back right after the save and before the first comparison,
        // because a failed comparison returns at once and would leave it at 0 for later cases.
        PasswordSupportFlag = 0;
        const QString name = QStringLiteral("低音炮场景一x"); // 19 bytes
        CCPopScene popup;
        popup.setUsbLinked(true);
        popup.setEditable(true);
        QByteArray sent;
        int sentScene = -1;
        QList<int> order;
        connect(&popup, &CCPopSceneBase::setSingleScenName, this, [&](char* bytes, int scene) {
            // The pointer is read while the signal is being delivered, and the bytes are copied
            // with one more than qstrlen counts, so the closing zero is kept for the comparison.
            sent = QByteArray(bytes, static_cast<int>(qstrlen(bytes)) + 1);
            sentScene = scene;
            order << 1;
        });
        // Both lambdas write into one list, which shows that the name goes out before the store
        // command. Two separate spies would give the counts but not the order.
        connect(&popup, &CCPopSceneBase::saveSingleScenToDsp, this, [&](int) { order << 2; });
        whenModal<CCSaveSingleSceneToMachine>([name](CCSaveSingleSceneToMachine* dialog) {
            // Row 3 is preset 4, the number expected in the signal and in the manager's own list
            // of names.
            dialog->sceneList()->setCurrentRow(3);
            dialog->onSceneDoubClicked(dialog->sceneList()->item(3));
            dialog->nameEdit()->insert(name);
            dialog->onSceneEditFinished();
            dialog->okButton()->click();
        });
        popup.onBtnSaveSingeScene();
        PasswordSupportFlag = 1;
        QCOMPARE(sentScene, 4);
        QCOMPARE(sent, name.toUtf8() + QByteArray(1, '\0'));
        // Nineteen bytes and the zero make 20, so a name at the limit loses nothing on its way.
        QCOMPARE(sent.size(), 20);
        QCOMPARE(order, (QList<int> {1, 2}));
        // The manager's own name for the preset has to follow what was sent.
        QCOMPARE(popup.sceneName(4), name);
    }

    void emptyNameIsNotSaved()
    {
        CCPopScene popup;
        QSignalSpy store(&popup, &CCPopSceneBase::saveSingleScenToDsp);
        QString message;
        whenModal<CCSaveSingleSceneToMachine>([&message](CCSaveSingleSceneToMachine* dialog) {
            dialog->sceneList()->setCurrentRow(0);
            // OK on a nameless row must leave the dialog open with a tip. The checks sit in the
            // handler because the dialog exists only while the manager's slot is running.
            dialog->okButton()->click();
            QCOMPARE(dialog->tipLabel()->text(), QStringLiteral("场景名为空"));
            QCOMPARE(dialog->result(), 0);
            // The dialog refused to close by OK, so it has to be rejected here or the slot that
            // opened it would not return.
            dialog->reject();
        });
        popup.onBtnSaveSingeScene();
        QCOMPARE(store.count(), 0);
    }

    void loadChoices_data()
    {
        QTest::addColumn<int>("row"); // -1: OK before any row was chosen
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("answer"); // "password", "switch"
        QTest::addColumn<int>("scene");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("nothing chosen loads 1") << -1 << false << "" << 1 << false;
        // OK with no row chosen stands for preset 1, and that default must not get past the lock:
        // the password is asked for as it would be for a chosen row.
        QTest::newRow("nothing chosen, 1 locked") << -1 << true << "password" << 1 << false;
        QTest::newRow("locked 2 with password") << 1 << true << "password" << 2 << false;
        QTest::newRow("locked 2 without password") << 1 << true << "switch" << 2 << true;
        QTest::newRow("preset 5") << 4 << false << "" << 5 << false;
    }
    void loadChoices()
    {
        QFETCH(int, row);
        QFETCH(bool, locked);
        QFETCH(QString, answer);
        QFETCH(int, scene);
        QFETCH(bool, readOnly);
        // The lock goes on the preset expected to load, which for row -1 is preset 1.
        if (locked)
            setLock(scene, true, QStringLiteral("314159"));
        CCPopScene popup;
        popup.setUsbLinked(true);
        QSignalSpy load(&popup, &CCPopSceneBase::loadSingleSceneOnDsp);
        bool unlockAsked = false;
        whenModal<CCLoaderSingleSceneOnMachine>([row](CCLoaderSingleSceneOnMachine* dialog) {
            if (row >= 0)
                dialog->sceneList()->setCurrentRow(row);
            dialog->okButton()->click();
        });
        // The second handler is registered just for locked presets. It waits for the unlock box
        // that opens after OK in the load dialog.
        if (locked) {
            whenModal<CCPwdUnlockInputBox>([&unlockAsked, answer](CCPwdUnlockInputBox* box) {
                unlockAsked = true;
                if (answer == QLatin1String("switch")) {
                    // The switch button loads the preset without a password, which is where the
                    // read-only flag of the signal comes from.
                    box->switchButton()->click();
                    return;
                }
                typeInto(box->pwdEdit(), QStringLiteral("314159"));
                box->okButton()->click();
            });
        }
        LogCapture log;
        popup.onBtnLoadSingleScene();
        // An unlocked preset must load without the question, and a locked one must not load
        // without it.
        QCOMPARE(unlockAsked, locked);
        QCOMPARE(load.count(), 1);
        QCOMPARE(load.at(0).at(0).toInt(), scene);
        // The read-only choice travels with the load alone: the window has the protocol object
        // read nothing back.
        QCOMPARE(load.at(0).at(1).toBool(), readOnly);
        // The log line gives the lock state and then the preset: "1 2" for the locked preset 2, "0
        // 5" for the unlocked preset 5. The password must not appear beside them.
        QVERIFY(log.text().contains(QStringLiteral("-- validate lock: %1 %2").arg(locked ? 1 : 0).arg(scene)));
        QVERIFY(!log.text().contains(QLatin1String("314159")));
    }

    void locksOfPresetsFourToSixAreIgnored()
    {
        setLock(5, true, QStringLiteral("111111"));
        CCLoaderSingleSceneOnMachine dialog;
        // Row 4 is preset 5. Its stored lock neither shows an indicator nor opens the unlock box,
        // so OK accepts the dialog straight away and no handler is needed.
        QVERIFY(dialog.row(4)->lockIndicator()->isHidden());
        dialog.sceneList()->setCurrentRow(4);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void loadDialogKeys_data()
    {
        QTest::addColumn<int>("focus"); // 0 list, 1 OK, 2 Cancel
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result"); // -1 still open
        QTest::newRow("return on cancel") << 2 << int(Qt::Key_Return) << 0;
        // Return closes the dialog without loading unless the OK button has the focus, so a row
        // highlighted in the list is not loaded by it.
        QTest::newRow("return on list") << 0 << int(Qt::Key_Return) << 0;
        QTest::newRow("enter on ok") << 1 << int(Qt::Key_Enter) << 1;
        QTest::newRow("arrow on list") << 0 << int(Qt::Key_Down) << -1;
        QTest::newRow("escape") << 0 << int(Qt::Key_Escape) << 0;
    }
    void loadDialogKeys()
    {
        QFETCH(int, focus);
        QFETCH(int, key);
        QFETCH(int, result);
        CCLoaderSingleSceneOnMachine dialog;
        dialog.show();
        // The casts give the branches one common type, which the conditional operator needs with a
        // list and buttons.
        QWidget* target = focus == 0 ? static_cast<QWidget*>(dialog.sceneList())
            : focus == 1             ? static_cast<QWidget*>(dialog.okButton())
                                     : static_cast<QWidget*>(dialog.cancelButton());
        QVERIFY(WidgetTest::focusOn(target));
        QSignalSpy finished(&dialog, &QDialog::finished);
        // The arrow key is expected to leave the chosen row alone, so the row is noted before the
        // press.
        const int rowBefore = dialog.sceneList()->currentRow();
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        if (result < 0) {
            QCOMPARE(finished.count(), 0);
            QCOMPARE(dialog.sceneList()->currentRow(), rowBefore);
        } else {
            // A count of exactly one shows that the key did not close the dialog twice, through
            // the button and through the dialog itself.
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(0).toInt(), result);
        }
    }

    void loadRowsShowNamesAndLocks()
    {
        setLock(3, true, QStringLiteral("000000"));
        CCLoaderSingleSceneOnMachine dialog;
        dialog.setSceneName(1, QStringLiteral("Road"));
        dialog.setSceneName(2, QString());
        QCOMPARE(dialog.row(0)->name(), QStringLiteral("Road"));
        // No name: the row calls the preset by its number, as the title bar does.
        QCOMPARE(dialog.row(1)->name(), QStringLiteral("预设 2"));
        QCOMPARE(dialog.row(1)->numberLabel()->text(), QStringLiteral("2:"));
        QVERIFY(!dialog.row(2)->lockIndicator()->isHidden());
        // The lock indicator depends on the preset's lock, while the box for changing a lock is
        // hidden in the load dialog, which has no use for it.
        QVERIFY(dialog.row(0)->lockIndicator()->isHidden());
        QVERIFY(dialog.row(0)->lockBox()->isHidden());
    }

    void saveIntoLockedPresetAsksItsPassword()
    {
        setLock(2, true, QStringLiteral("222222"));
        CCSaveSingleSceneToMachine dialog;
        // A preset without a name would stop OK with a tip before the lock is looked at. Presets
        // count from 1, so the loop runs to 6 to name them all, "S1" to "S6".
        for (int i = 0; i < 7; ++i)
            dialog.setSceneName(i, QStringLiteral("S%1").arg(i));
        QSignalSpy change(&dialog, &CCSaveSingleSceneToMachine::changePassword);
        QString expected;
        whenModal<CCPwdUnlockInputBox>([](CCPwdUnlockInputBox* box) {
            // Saving has no use for a preset opened read-only, so the way past the password is not
            // offered here.
            QVERIFY(box->switchButton()->isHidden());
            typeInto(box->pwdEdit(), QStringLiteral("222222"));
            box->okButton()->click();
        });
        dialog.sceneList()->setCurrentRow(1);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(change.count(), 1);
        // The three arguments are the preset, whether its lock is on, and the password. Saving
        // into a locked preset keeps its lock, so 2, 1 and the same password are sent.
        QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(2));
        QCOMPARE(change.at(0).at(1).value<uchar>(), uchar(1));
        QCOMPARE(change.at(0).at(2).toString(), QStringLiteral("222222"));
    }

    void saveFromLockedLiveAsksTheLivePassword()
    {
        setLivePreset(1, true, QStringLiteral("777777"));
        setLock(1, true, QStringLiteral("777777"));
        CCSaveSingleSceneToMachine dialog;
        for (int i = 0; i < 7; ++i)
            dialog.setSceneName(i, QStringLiteral("S%1").arg(i));
        QSignalSpy change(&dialog, &CCSaveSingleSceneToMachine::changePassword);
        whenModal<CCPwdUnlockInputBox>([](CCPwdUnlockInputBox* box) {
            typeInto(box->pwdEdit(), QStringLiteral("777777"));
            box->okButton()->click();
        });
        // The target is preset 5, which is not locked. The question comes from the live preset,
        // whose content is about to be copied.
        dialog.sceneList()->setCurrentRow(4);
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(change.count(), 1);
        // The live lock does not travel with the content: the target is signalled with its lock
        // off.
        QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(5));
        QCOMPARE(change.at(0).at(1).value<uchar>(), uchar(0));
    }

    void saveIntoUnlockedPresetClearsItsLock_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("preset 2") << 1;
        QTest::newRow("preset 6") << 5;
    }
    void saveIntoUnlockedPresetClearsItsLock()
    {
        QFETCH(int, row);
        CCSaveSingleSceneToMachine dialog;
        for (int i = 0; i < 7; ++i)
            dialog.setSceneName(i, QStringLiteral("S%1").arg(i));
        QSignalSpy change(&dialog, &CCSaveSingleSceneToMachine::changePassword);
        dialog.sceneList()->setCurrentRow(row);
        // No handler for a password box is registered, as neither the live preset nor the target
        // is locked.
        dialog.okButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The signal goes out although the lock is already off, so the state of the saved preset
        // is always stated. Row 5 gives preset 6, the last one.
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(row + 1));
        QCOMPARE(change.at(0).at(1).value<uchar>(), uchar(0));
    }

    void settingALockSendsItAtOnce()
    {
        CCSaveSingleSceneToMachine dialog;
        for (int i = 0; i < 7; ++i)
            dialog.setSceneName(i, QStringLiteral("S%1").arg(i));
        QSignalSpy change(&dialog, &CCSaveSingleSceneToMachine::changePassword);
        whenModal<CCPwdDoubleInputBox>([](CCPwdDoubleInputBox* box) {
            typeInto(box->pwdEdit(), QStringLiteral("303030"));
            typeInto(box->pwdEdit2(), QStringLiteral("303030"));
            box->okButton()->click();
        });
        // The click returns after the box for the new password has closed, so the signal and the
        // stored lock can be checked without pressing OK.
        clickRowLock(dialog.row(2));
        QCOMPARE(change.count(), 1);
        QCOMPARE(change.at(0).at(0).value<uchar>(), uchar(3));
        QCOMPARE(change.at(0).at(1).value<uchar>(), uchar(1));
        QCOMPARE(change.at(0).at(2).toString(), QStringLiteral("303030"));
        QVERIFY(PresetLocks::isEnabled(3));
        QCOMPARE(dialog.row(2)->lockState(), int(Qt::Checked));
        // Leaving the dialog without saving must not take the lock back, since the change was
        // already signalled.
        dialog.reject();
        QVERIFY(PresetLocks::isEnabled(3));
        QCOMPARE(PresetLocks::password(3), QStringLiteral("303030"));
    }

    void removingTheLivePresetsLock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("removed");
        QTest::newRow("right password") << "121212" << true;
        QTest::newRow("wrong password") << "999999" << false;
    }
    void removingTheLivePresetsLock()
    {
        QFETCH(QString, typed);
        QFETCH(bool, removed);
        setLock(1, true, QStringLiteral("121212"));
        setLivePreset(1, true, QStringLiteral("121212"));
        CCSaveSingleSceneToMachine dialog;
        for (int i = 0; i < 7; ++i)
            dialog.setSceneName(i, QStringLiteral("S%1").arg(i));
        QCOMPARE(dialog.row(0)->lockState(), int(Qt::Checked));
        QSignalSpy change(&dialog, &CCSaveSingleSceneToMachine::changePassword);
        // The box with two fields is also used to ask for the existing password. The same text
        // goes into both, so its own rules are met and the comparison with the lock decides.
        whenModal<CCPwdDoubleInputBox>([typed](CCPwdDoubleInputBox* box) {
            typeInto(box->pwdEdit(), typed);
            typeInto(box->pwdEdit2(), typed);
            box->okButton()->click();
        });
        QString message;
        // The message box is expected for the wrong password alone, and its handler must be
        // waiting before the click that leads to it.
        if (!removed)
            answerMessageBox(&message);
        clickRowLock(dialog.row(0));
        QCOMPARE(change.count(), removed ? 1 : 0);
        QCOMPARE(PresetLocks::isEnabled(1), !removed);
        // The preset is also the live one, so its lock is held in two places, and both have to
        // change or stay together.
        QCOMPARE(PresetLocks::livePresetLocked(), !removed);
        // The click unchecks the box before the password is known. After a wrong one it must be
        // checked again, or the row would show a lock as gone that is still in force.
        QCOMPARE(dialog.row(0)->lockState(), removed ? int(Qt::Unchecked) : int(Qt::Checked));
        if (!removed)
            QCOMPARE(message, QStringLiteral("密码错误！"));
    }

    void lockBoxesRefuseWithoutSupportOrName()
    {
        CCSaveSingleSceneToMachine dialog;
        // Row 0 has a name, so the missing support is the sole reason for its refusal; row 1 has
        // none and is tried with support back on.
        dialog.setSceneName(1, QStringLiteral("Named"));
        PasswordSupportFlag = 0;
        QString message;
        answerMessageBox(&message);
        clickRowLock(dialog.row(0));
        // The flag is put back before the first comparison, which would return from the test if it
        // failed.
        PasswordSupportFlag = 1;
        QCOMPARE(message, QStringLiteral("固件版本太低，密码功能不可用，请升级到最新固件版本！"));
        QCOMPARE(dialog.row(0)->lockState(), int(Qt::Unchecked));
        clickRowLock(dialog.row(1));
        QCOMPARE(dialog.row(1)->lockState(), int(Qt::Unchecked));
        QCOMPARE(dialog.tipLabel()->text(), QStringLiteral("请先保存此场景后再设置密码"));
        QVERIFY(!dialog.tipLabel()->isHidden());
        QVERIFY(!PresetLocks::isEnabled(1));
        QVERIFY(!PresetLocks::isEnabled(2));
    }

    void deleteMarksAndConfirm()
    {
        setLock(1, true, QStringLiteral("101010"));
        setLock(4, true, QStringLiteral("404040"));
        CCDeleteScene dialog;
        // Both signals write into this one list, so their order relative to each other can be
        // compared.
        QList<QString> order;
        connect(&dialog, &CCDeleteScene::changePassword, this, [&](uchar id, uchar enable, const QString& pwd) {
            order << QStringLiteral("pwd %1 %2 '%3'").arg(id).arg(enable).arg(pwd);
        });
        connect(&dialog, &CCDeleteScene::selectedSceneFlgsToDelete, this,
            [&](int flags) { order << QStringLiteral("delete %1").arg(flags); });
        dialog.setSceneName(1, QStringLiteral("Gone"));
        dialog.sceneList()->item(0)->setCheckState(Qt::Checked);
        dialog.sceneList()->item(3)->setCheckState(Qt::Checked);
        // Row 0 gives 1 and row 3 gives 8, so presets 1 and 4 make 9.
        QCOMPARE(dialog.deleteMask(), 9);
        // The first answer declines the question, which must leave locks and presets untouched;
        // the marks stay, so the same selection can be confirmed next.
        answerMessageBox(nullptr, false);
        dialog.okButton()->click();
        QVERIFY(order.isEmpty());
        answerMessageBox(nullptr, true);
        dialog.okButton()->click();
        // The lock is switched off before the delete goes out. Preset 4 is deleted too but gets no
        // lock signal, and its stored lock stays as it was.
        QCOMPARE(order, (QList<QString> {QStringLiteral("pwd 1 0 ''"), QStringLiteral("delete 9")}));
        QVERIFY(!PresetLocks::isEnabled(1));
        QCOMPARE(PresetLocks::password(1), QString());
        QVERIFY(PresetLocks::isEnabled(4));
        QCOMPARE(dialog.result(), 0);
        // Open still, with the deleted presets' rows empty and unmarked: OK again deletes nothing.
        QCOMPARE(dialog.deleteMask(), 0);
        for (int r : {0, 3}) {
            QCOMPARE(dialog.sceneList()->item(r)->checkState(), Qt::Unchecked);
            QCOMPARE(dialog.sceneList()->item(r)->text(), CCSceneDialogBase::rowText(r + 1, QString()));
        }
        // No message box handler is set for this press: with nothing marked the dialog shows its
        // tip and does not get as far as the question.
        dialog.okButton()->click();
        QCOMPARE(order.size(), 2);
        QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("请勾选!"));
    }

    void deleteSelectAll()
    {
        CCDeleteScene dialog;
        for (int r : {0, 2, 5})
            dialog.sceneList()->item(r)->setCheckState(Qt::Checked);
        // Rows 0, 2 and 5 give 1 + 4 + 32 = 37, which is 0x25.
        QCOMPARE(dialog.deleteMask(), 0x25);
        // With a part of the rows marked, one click marks the rest instead of clearing them. Six
        // set bits make 63.
        dialog.checkAllBox()->click();
        QCOMPARE(dialog.deleteMask(), 63);
        for (int r = 0; r < 6; ++r)
            QCOMPARE(dialog.sceneList()->item(r)->checkState(), Qt::Checked);
        // The second click clears every row, including the three that had been marked by hand.
        dialog.checkAllBox()->click();
        QCOMPARE(dialog.deleteMask(), 0);
        for (int r = 0; r < 6; ++r)
            QCOMPARE(dialog.sceneList()->item(r)->checkState(), Qt::Unchecked);
    }

    void deleteNothingMarked()
    {
        CCDeleteScene dialog;
        QSignalSpy deleted(&dialog, &CCDeleteScene::selectedSceneFlgsToDelete);
        dialog.okButton()->click();
        // The empty selection is found before the question is asked, so the case needs no answer
        // ready for a message box.
        QVERIFY(!dialog.statusLabel()->isHidden());
        QCOMPARE(dialog.statusLabel()->text(), QStringLiteral("请勾选!"));
        QCOMPARE(deleted.count(), 0);
    }

    void deleteShowsNamesAsReported()
    {
        CCPopScene popup;
        popup.setUsbLinked(true);
        // The name is given to the manager before the delete dialog opens, and the dialog has to
        // take it over from there.
        popup.setSceneName(3, QStringLiteral("Old"));
        whenModal<CCDeleteScene>([&popup](CCDeleteScene* dialog) {
            QCOMPARE(dialog->sceneList()->item(2)->text(), QStringLiteral("3: Old"));
            QCOMPARE(dialog->sceneList()->item(1)->text(), QStringLiteral("2: 预设 2"));
            // Emitted while the dialog is open, this plays a name arriving from the device. The
            // open list must change at once, without being opened again.
            emit popup.sceneNameChangedfromEnv(3, QStringLiteral("New"));
            QCOMPARE(dialog->sceneList()->item(2)->text(), QStringLiteral("3: New"));
            // A name the unit no longer holds (the preset deleted) leaves the number, not an empty row.
            emit popup.sceneNameChangedfromEnv(3, QString());
            QCOMPARE(dialog->sceneList()->item(2)->text(), QStringLiteral("3: 预设 3"));
            // The dialog stays open until it is told to leave, and the manager's slot does not
            // return before that.
            dialog->exitButton()->click();
        });
        popup.onBtnDeleteSingleScene();
    }
};

// As the class is declared in this source file, its moc output is included after it.
PRESETS_TEST(TestSceneDialogs)
#include "tst_dlg_scenes.moc"
