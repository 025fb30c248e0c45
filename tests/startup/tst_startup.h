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
    void loaderFrameLimits();
    void blockFrameWorkedExample();
    void imageBlocks_data();
    void imageBlocks();
    void imageProgress();
    void imageCheck_data();
    void imageCheck();
    void detectionTable_data();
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
};
