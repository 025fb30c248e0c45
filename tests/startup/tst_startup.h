/*
 * Declares the one object whose private slots Qt Test finds through the meta-object and runs in
 * the order listed here. A slot ending in _data is not a test itself: it fills a table, and the
 * slot of the same name without the suffix then runs once per row, reading its values with QFETCH.
 * The two names must therefore match exactly. The bodies are spread over the source files named
 * above each group. The class has no fields, so tests pass nothing to each other through it.
 */
#pragma once

#include <QObject>

// One test binary for start-up: loader frames and images, the firmware transfer against the
// virtual boot loader, detection and the selection panel, the window factory, start-up helpers.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // tst_loader.cpp
    void loaderFrameBuild_data();
    void loaderFrameBuild();
    // Has no _data partner, so it runs once and cannot use QFETCH.
    void loaderFrameLimits();
    void blockFrameWorkedExample();
    void imageBlocks_data();
    void imageBlocks();
    void imageProgress();
    void imageCheck_data();
    void imageCheck();
    void detectionTable_data();
    // Rows of eight characters are checked twice, directly and through a detection reply.
    void detectionTable();
    void buttonBits_data();
    void buttonBits();
    void selectMetaType();
    void virtualLoaderProtocol();

    // tst_language.cpp
    void translationForLanguage_data();
    void translationForLanguage();
    void installedLanguage_data();
    void installedLanguage();

    // tst_factory.cpp
    void factoryOrder_data();
    void factoryOrder();
    void factoryCentring_data();
    void factoryCentring();
    void factoryDetectedWindowShowsAtFullProgress();
    void factoryHandChosenWindowShowsAtOnce();
    void factoryStandInForMissingWindow();
    void factoryWithoutModelBit();

    // tst_panel.cpp
    void panelButtons();
    void panelChoiceByHand_data();
    void panelChoiceByHand();
    void panelConfirmation();
    void panelShowsDetectedModel();
    void panelCloseButton();

    // tst_transfer.cpp
    void transferImage_data();
    void transferImage();
    void transferRefusesBadImages_data();
    void transferRefusesBadImages();
    void transferSilenceGivesCode3Once();
    void transferFailureAfterPopupClosedEndsTheWait_data();
    void transferFailureAfterPopupClosedEndsTheWait();
    void transferUsbErrorThenSuccess_data();
    void transferUsbErrorThenSuccess();
    void transferRepeatedRequestIsAnswered();
    void transferTimeOutCountsFromProgress();
    void transferAbortWithoutLoader();
    void transferEndsWhenTheLoaderNeverAppears_data();
    void transferEndsWhenTheLoaderNeverAppears();
    void transferLinkLostAndBack_data();
    void transferLinkLostAndBack();
    void transferTellsTheLastFailure();

    // tst_detection.cpp
    void detectVirtualModel_data();
    void detectVirtualModel();
    void detectionCadence();
    void detectUnknownTextAndUnexpectedReply();
    void bootLoaderOfferDeclined_data();
    void bootLoaderOfferDeclined();
    void bootLoaderRecovery_data();
    void bootLoaderRecovery();
    void bootLoaderRecoveryWithTheLoaderGone();
    void loaderWorkerOpensOnce();

    // tst_settings.cpp
    void unsavedSettingsToldOnce();

    // tst_texts.cpp
    void recoveryTextsFit_data();
    // Runs once per language and collects the faults of the screens before it verifies, so one run
    // can report several.
    void recoveryTextsFit();
};
