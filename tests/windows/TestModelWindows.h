#pragma once

// The tests every model window runs, one object a model, in the order of the slots below: the
// later ones rely on what the earlier ones left (the presets replace the ties the changes rely on,
// the upgrade ends the window). The slots are kept by concern:
//   tst_windows.cpp                 the opening read, the reload and the model's own scenarios
//   TestModelWindowsTuning.cpp      the changes of the tuning, typed values, the arrow keys, EQ files
//   TestModelWindowsSource.cpp      the music-source box of the title bar
//   TestModelWindowsTexts.cpp       the texts in English and whole in every language
//   TestModelWindowsScreen.cpp      the window and its popups on a screen smaller than they are
//   TestModelWindowsPresets.cpp     the presets, their files and their lock
//   TestModelWindowsFirmware.cpp    the firmware query and upgrade

#include "WindowHarness.h"

#include <QObject>
#include <QString>
#include <QVector>

Q_DECLARE_METATYPE(WindowCase)
Q_DECLARE_METATYPE(WindowScenario)

class TestModelWindows : public QObject
{
    Q_OBJECT
public:
    // Out of line: the window is only declared here, and moc's file sees no more of it.
    explicit TestModelWindows(const WindowModel& model);
    ~TestModelWindows() override;

private:
    WindowFixture x;
    QVector<QVector<int>> openingReads;
    VirtualAmplifierState start;
    bool firstReadWhileBusy = false;

    QString rowName(const QString& what) const { return x.model.name + QStringLiteral(": ") + what; }
    // The unit reports a source in its next heartbeat: by the device's code, or that of a box entry.
    void reportSourceCode(int deviceCode);
    void reportSourceEntry(int entry);

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void firstReadComesWhileTheWindowIsBusy();
    void openingReadCoversTheModel();
    void openingProgressEndsWithTheRead();
    void openingShowsTheDevicesTuning();
    void arrowKeysBringTheNextStripIntoView();
    void eqImportOfAnUnusableFileChangesNothing_data();
    void eqImportOfAnUnusableFileChangesNothing();
    void reloadSendsNothing();
    void changesReachTheDevice_data();
    void changesReachTheDevice();
    void heartbeatSelectsTheSourceEntry();
    void heartbeatTellsTheSourceWhenItChanges();
    void oneSourceChoiceSendsOneFrame();
    void unlistedSourceShowsTheMixingTheUnitHolds();
    void languageChangeKeepsTheSourceEntry();
    void textsFitInEveryLanguage_data();
    void textsFitInEveryLanguage();
    void typedValueShowsTheStepSent_data();
    void typedValueShowsTheStepSent();
    void sourceBoxShowsEveryEntry();
    void englishTexts_data();
    void englishTexts();
    void englishStripTextsFit();
    void eqImportDialogSpeaksTheLanguage_data();
    void eqImportDialogSpeaksTheLanguage();
    void windowAndPopupsOpenOnTheScreen();
    void wheelTunesOnlyAClickedControlWhereTheWindowScrolls();
    void popupsOpenOverTheWindow();
    void windowFollowsTheScreenItMovesTo();
    void modelScenarios_data();
    void modelScenarios();

    // The presets last: a recall or a loaded file replaces the ties the changes above rely on.
    void allPresetsToFileAndBack();
    void storeRecallAndDelete();
    void readOnlyRecallShowsNothingOfThePreset();
    void presetFileRoundTripAndRefusal();
    void lockAndUnlockAPreset();
    void readOnlyViewShowsNoStandIns();
    void deletingTheRunningPresetForgetsItsName();
    void factoryResetNoticeClosesAtTheEnd();

    void downloadCancelledFlashesNothing_data();
    void downloadCancelledFlashesNothing();
    // Last of all: the upgrades take the device through its boot loader and end the window.
    void firmwareQueryAndUpgradeThroughTheBootLoader();
    void updateAllWithTheProgramRefusedRestarts();
    void updateAllWithAFailedFlashInstallsNoProgram();
    void firmwareUpgradeWhoseLoaderNeverAppearsRestarts();
};
