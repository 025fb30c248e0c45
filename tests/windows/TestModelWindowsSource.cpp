// The music-source box of the title bar: the device's source selects its entry and is told to the
// panels once; an entry chosen in the list goes to the unit in one frame; a language change keeps the
// entry; every entry and the list are drawn as they should.

#include "DropDownCheck.h"
#include "PresetFileSupport.h"
#include "TestModelWindows.h"
#include "WindowHarness.h"
#include "device/DSPCommunicator.h"
#include "device/PresetJson.h"
#include "models/common/ModelWindow.h"
#include "shell/CCTitleBar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

void TestModelWindows::reportSourceCode(int deviceCode)
{
    VirtualAmplifierState s = x.unit->state();
    s.live.header.inputSource = uint8_t(deviceCode);
    x.unit->setState(s);
}

void TestModelWindows::reportSourceEntry(int entry)
{
    reportSourceCode(expectedSourceCode(x.model, entry));
}

// The device's source selects the box entry of its code, and sends nothing back; a code the
// model does not list shows as its number, is told to no panel, and goes with the next listed one.
void TestModelWindows::heartbeatSelectsTheSourceEntry()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QVERIFY(box);
    const QVector<int>& codes = modelFacts(x.model.name).sourceCodes;
    QCOMPARE(box->count(), codes.size());
    for (int e = box->count() - 1; e >= 0; --e) {
        reportSourceEntry(e);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), e, 30000);
    }
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    QVector<int> unlisted {238};
    for (int code = 0; code < 8 && unlisted.size() < 2; ++code)
        if (!codes.contains(code))
            unlisted << code;
    QSignalSpy told(x.window.get(), &ModelWindow::musicSrcShown);
    for (int code : unlisted) {
        reportSourceCode(code);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), QString::number(code), 30000);
        QVERIFY2(!listed.contains(box->currentText()), qPrintable(rowName(box->currentText())));
        QCOMPARE(x.window->titleBar()->unlistedSource(), code);
        // Shown, never offered: the installer picks only the model's own sources.
        QCOMPARE(box->count(), listed.size() + 1);
        const auto* list = qobject_cast<const QListWidget*>(box->view());
        QVERIFY(list && !(list->item(box->count() - 1)->flags() & Qt::ItemIsEnabled));
    }
    QCOMPARE(told.size(), 0);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    QCOMPARE(box->count(), listed.size());
    QCOMPARE(x.window->titleBar()->unlistedSource(), -1);
    QVERIFY(x.settle());
    QVERIFY2(!x.sentCommands().contains(QStringLiteral("A3")), qPrintable(x.sent()));
}

// The panels hear of the device's source once, when it changes, not on every heartbeat.
void TestModelWindows::heartbeatTellsTheSourceWhenItChanges()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QVERIFY(box && box->count() > 1);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    QSignalSpy told(x.window.get(), &ModelWindow::musicSrcShown);
    QSignalSpy beats(x.window->communicator(), &DSPCommunicator::heartbeat);
    QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
    QCOMPARE(told.size(), 0);
    const int last = box->count() - 1;
    reportSourceEntry(last);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), last, 30000);
    beats.clear();
    QTRY_VERIFY_WITH_TIMEOUT(beats.size() >= 2, 30000);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.at(0).at(0).toInt(), last);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
}

// An entry chosen in the box's list, as the installer chooses it, goes to the unit in one frame.
void TestModelWindows::oneSourceChoiceSendsOneFrame()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QVERIFY(box && box->count() > 1);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    QVERIFY(x.settle());
    for (int e : {box->count() - 1, 0}) {
        x.unit->clearTrace();
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(box->model()->index(e, box->modelColumn()));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(box->currentIndex(), e);
        const int code = expectedSourceCode(x.model, e);
        QVERIFY2(x.deviceReaches([code](const VirtualAmplifierState& s) { return s.live.header.inputSource == code; }),
            qPrintable(rowName(x.sent())));
        QVERIFY(x.settle());
        QVERIFY2(x.sentCommands().count(QStringLiteral("A3")) == 1, qPrintable(rowName(x.sent())));
    }
}

// A file that sets a source the model does not list, with high-level mixing on: once the unit
// reports that source, the mixing switch shows what the unit holds (on, and usable), and sends nothing.
void TestModelWindows::unlistedSourceShowsTheMixingTheUnitHolds()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QCheckBox* mixing = x.window->titleBar()->mixSwitch();
    QVERIFY(box && mixing);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
    QJsonObject preset = appVarToJson(LivePresetImage);
    preset.insert("inputSource", 238);
    preset.insert("isHiLevel", true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("unlisted.txt"));
    PresetFiles::writeFile(file, PresetFiles::onePresetText(preset));
    x.window->onLoadSingleSceneInPc(file);
    QVERIFY(x.deviceReaches([](const VirtualAmplifierState& s) {
        return s.live.header.inputSource == 238 && (s.live.header.flags & HeaderHiLevelMix);
    }));
    QTRY_VERIFY_WITH_TIMEOUT(!x.window->transferRunning(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), QStringLiteral("238"), 30000);
    QVERIFY(x.settle());
    x.unit->clearTrace();
    QVERIFY2(mixing->isEnabled() && mixing->isChecked(), qPrintable(rowName(QStringLiteral("switch grey or off"))));
    QVERIFY(x.settle());
    QCOMPARE(x.sent(), QStringLiteral("20"));
    // The rows after this one meet the unit and the window as the entry opened them: a unit reopened
    // from its present state would show the ties earlier rows set through the window's slots alone.
    x.close();
    QVERIFY(x.open(distinctiveTuning(x.model)));
}

// A language change relabels the music-source entries in place: the selected one stays.
void TestModelWindows::languageChangeKeepsTheSourceEntry()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QVERIFY(box && box->count() > 1);
    const int last = box->count() - 1;
    reportSourceEntry(last);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), last, 30000);
    QStringList chinese;
    for (int i = 0; i < box->count(); ++i)
        chinese << box->itemText(i);
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/veltro_en.qm")));
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(box->count(), chinese.size());
    QVERIFY2(box->itemText(0) != chinese[0], qPrintable(box->itemText(0)));
    QCOMPARE(box->currentIndex(), last);
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    for (int i = 0; i < box->count(); ++i)
        QCOMPARE(box->itemText(i), chinese[i]);
    QCOMPARE(box->currentIndex(), last);
    reportSourceEntry(0);
    QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), 0, 30000);
}

// Whichever source the device reports, the title bar's box shows it in white 12-pixel text, and
// its list draws white 14-pixel entries 25 high in an orange frame, the chosen one on black.
void TestModelWindows::sourceBoxShowsEveryEntry()
{
    QComboBox* box = x.window->titleBar()->srcCombo();
    QVERIFY(box && box->count() > 1);
    for (int e = box->count() - 1; e >= 0; --e) {
        reportSourceEntry(e);
        QTRY_COMPARE_WITH_TIMEOUT(box->currentIndex(), e, 30000);
        QString why;
        QVERIFY2(DropDownCheck::textReaches(box, Qt::white, &why), qPrintable(rowName(why)));
    }
    QCOMPARE(box->font().pixelSize(), 12);
    QString why;
    QVERIFY2(DropDownCheck::listLooks(box, {QColor(Qt::white)}, &why), qPrintable(rowName(why)));
    QVERIFY(x.settle());
    QVERIFY2(!x.sentCommands().contains(QStringLiteral("A3")), qPrintable(x.sent()));
}
