// Opens the Kite window on the virtual amplifier (DSPTUNER_VIRTUAL=Kite) and shows one of its
// states, for screenshots under Xvfb:
//   kitewindow_gallery [window|mask|upgrade|presets|unlock|input|unverified|cutshort|codecheck|shown]
// "input" presses the side panel's input-settings button (the high-level input panel).
// "unverified" and "cutshort" give the window a program download whose signature was refused, or
// one cut short at 43 %, as the update client reports them; "codecheck" a recovery code left unanswered.
// "shown" ends the program as soon as the window is shown (the start-up benchmark times it).
// Built with the tests, never installed.

#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/kite/KiteWindow.h"
#include "presets/PresetsInstall.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/Language.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString scene = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");
    installLanguage();
    installPresetDialogs();
    ModelFlags = ModelKite;
    DeviceModelText() = QStringLiteral("Kite    ");
    auto* window = new KiteWindow;
    window->setModelName(QStringLiteral("Kite"));
    QObject::connect(window, &CCFrameless::loadingSceneProgess, window, [window, scene](int value) {
        if (value < 100)
            return;
        window->move(0, 0);
        window->show();
        if (scene == QLatin1String("shown")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        QTimer::singleShot(200, window, [window, scene] {
            if (scene == QLatin1String("mask"))
                window->onTrigleWindowMask(0, true);
            else if (scene == QLatin1String("upgrade")) {
                window->onAutoNetUpgrade(true);
                window->onReplyUpgrade(QStringLiteral("fw"), QStringLiteral("KITE-V4.3.0.img"),
                    {QStringLiteral("Lower noise floor"), QStringLiteral("Faster preset recall")});
            } else if (scene == QLatin1String("presets"))
                window->titleBar()->onBtnScene();
            else if (scene == QLatin1String("codecheck"))
                window->onCodeCheckFailed();
            else if (scene == QLatin1String("unverified"))
                window->onSignatureChecked(QStringLiteral("tmp/tuner_9.9.0.exe"), false);
            else if (scene == QLatin1String("cutshort")) {
                QTimer::singleShot(
                    1000, window, [window] { window->onDownloadFailed(QStringLiteral("tmp/tuner_9.9.0.exe")); });
                window->onDownloadFileProgress(43, QStringLiteral("512 KB/S"));
            } else if (scene == QLatin1String("input"))
                window->miscPanel()->inputSettingsButton()->click();
            else if (scene == QLatin1String("unlock")) {
                // As if the device ran locked preset 1.
                setPresetLock(1, true, "123456");
                LivePresetImage.header.currentSoundEffect = 1;
                window->onTrigleWindowMask(0, true);
                window->onPopSceneLoadUnlock();
            }
        });
    });
    const int rc = app.exec();
    delete window;
    return rc;
}
