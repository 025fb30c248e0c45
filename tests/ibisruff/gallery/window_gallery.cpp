// Opens the Ibis (Ibis, Lark, Stilt) or Ruff window on the virtual amplifier and shows one of its
// states, for screenshots under Xvfb:
//   window_gallery MODEL [window|bass|mix|source|bridge|link|delay|presets|upgrade|mask|shown] [cn|en|...]
// "shown" ends the program as soon as the window is shown (the start-up benchmark times it).
// Built with the tests, never installed.

#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "device/VirtualAmplifier.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/PresetsInstall.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

// Drives one model's window through its opening read on a virtual unit, then puts it into the
// scene named on the command line. The order matters: the unit and the model globals are set
// before the factory makes the window, and the scene waits until the window's own progress signal
// reports 100. Exit code 2 means an unknown model name and 3 a model without a ModelWindow;
// otherwise the event loop's code is returned.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString model = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Ibis");
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("window");
    const QString lang = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("en");
    QTranslator translator;
    if (translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)))
        app.installTranslator(&translator);
    installPresetDialogs();
    const VirtualModel* vm = VirtualAmplifier::findModel(model);
    if (!vm)
        return 2;
    // A unit is installed here only while the variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("DSPTUNER_VIRTUAL"))
        VirtualAmplifier::install(std::make_shared<VirtualAmplifier>(model));
    ModelFlags = vm->bit;
    // Padded with spaces to eight characters, so "Ibis" gets four of them.
    DeviceModelText() = model.leftJustified(8, QLatin1Char(' '));
    ModelWindowMaker maker = registeredModelWindow(vm->bit);
    auto* window = maker ? qobject_cast<ModelWindow*>(maker()) : nullptr;
    if (!window)
        return 3;
    window->setModelName(model);
    QObject::connect(window, &CCFrameless::loadingSceneProgess, window, [window, scene](int value) {
        if (value < 100)
            return;
        // Reached at 100 only; the lower progress values return above.
        window->move(0, 0);
        window->show();
        if (scene == QLatin1String("shown")) {
            // A zero timer lets this handler return to the event loop before the program quits.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return;
        }
        // "window", like a name no branch knows, leaves the plain window on screen.
        QTimer::singleShot(300, window, [window, scene] {
            ModelAllChnPanel* all = window->allChannelPanel();
            if (scene == QLatin1String("bass")) {
                window->miscPanel()->onBtnBass();
            } else if (scene == QLatin1String("mix")) {
                window->miscPanel()->onBtnMixVol();
            } else if (scene == QLatin1String("delay")) {
                window->miscPanel()->onBtnDelaySetting();
            } else if (scene == QLatin1String("source")) {
                all->strip(1)->setSrc(0x0A3);
                all->strip(1)->onSelectSrcInputBox();
            } else if (scene == QLatin1String("bridge")) {
                // Bridges the first pair that allows it and stops; a model without such a pair
                // keeps its plain window.
                for (int k = 0; k < all->pairCount(); ++k) {
                    if (all->pair(k)->isBridgeable()) {
                        all->pair(k)->bridgeButton()->click();
                        break;
                    }
                }
            } else if (scene == QLatin1String("link")) {
                all->strip(2)->linkBtn()->click();
            } else if (scene == QLatin1String("mask")) {
                window->onTrigleWindowMask(0, true);
            } else if (scene == QLatin1String("upgrade")) {
                window->onAutoNetUpgrade(true);
                window->onReplyUpgrade(QStringLiteral("fw"), QStringLiteral("V4.3.0.img"),
                    {QStringLiteral("Lower noise floor"), QStringLiteral("Faster preset recall")});
            } else if (scene == QLatin1String("presets")) {
                window->titleBar()->onBtnScene();
            }
        });
    });
    const int rc = app.exec();
    // Deleted by hand while app still exists, since widgets must not outlive the QApplication.
    delete window;
    return rc;
}
