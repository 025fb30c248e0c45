// Opens a Smew window on the virtual amplifier (DSPTUNER_VIRTUAL=Smew or SmewV2) and shows one of
// its states, for screenshots under Xvfb:
//   smewwindow_gallery Smew|SmewV2 [window|bass|mix|bridge|link|source]
// The language is the "Language" setting. Built with the tests, never installed.

#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/smew/SmewWindow.h"
#include "models/smewv2/Smewv2Window.h"
#include "presets/PresetsInstall.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/Language.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

// Picks one of two models from the first argument, builds its window and leaves it hidden until
// the window's loading signal reports 100 or more. It then shows the window at the top left
// corner, and 300 ms later fills in sample routing and drives the requested scene through the
// window's own slots and buttons. The event loop runs until the application quits, since no scene
// ends it.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Case is ignored here, so "smewv2" works too; a missing or different argument selects Smew.
    // Scene names, by contrast, must match exactly.
    const bool second
        = argc > 1 && QString::fromLocal8Bit(argv[1]).compare(QLatin1String("SmewV2"), Qt::CaseInsensitive) == 0;
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("window");
    installLanguage();
    installPresetDialogs();
    // The model globals are set before the window is constructed, so code run during construction
    // already sees the chosen model.
    ModelFlags = second ? ModelSmewV2 : ModelSmew;
    DeviceModelText() = second ? QStringLiteral("SmewV2  ") : QStringLiteral("Smew    ");
    ModelWindow* window = second ? static_cast<ModelWindow*>(new Smewv2Window) : new SmewWindow;
    window->setModelName(QStringLiteral("Smew"));
    QObject::connect(window, &CCFrameless::loadingSceneProgess, window, [window, scene, second](int value) {
        if (value < 100)
            return;
        window->move(0, 0);
        window->show();
        // With the window as context object, the pending call is dropped if the window is
        // destroyed first.
        QTimer::singleShot(300, window, [window, scene, second] {
            // Sources and groups that show in the strips and popups.
            LivePresetImage.out[0].mixer_switch = 0x3;
            // SmewV2 gets bits 13, 20 and 21 (0x302000), Smew bits 9 and 15 (0x8200).
            LivePresetImage.out[3].mixer_switch
                = second ? (1u << 13) | (1u << 20) | (1u << 21) : (1u << 9) | (1u << 15);
            if (scene == QLatin1String("bass"))
                window->miscPanel()->onBtnBass();
            else if (scene == QLatin1String("mix")) {
                window->miscPanel()->onMusicSrcChange(second ? 4 : 0);
                window->miscPanel()->onBtnMixVol();
            } else if (scene == QLatin1String("bridge"))
                window->allChannelPanel()->pair(2)->bridgeButton()->click();
            else if (scene == QLatin1String("link"))
                window->allChannelPanel()->strip(13)->linkBtn()->click();
            else if (scene == QLatin1String("source"))
                window->allChannelPanel()->strip(3)->srcSelectBtn()->click();
            else if (scene == QLatin1String("window"))
                window->onInitUsbReady();
        });
    });
    const int rc = app.exec();
    // The window has no parent, so it is deleted here, while the QApplication still exists.
    delete window;
    return rc;
}
