// Opens any registered model window on the virtual amplifier of its model and shows one of its
// states, for screenshots under Xvfb:
//   modelwindow_gallery <Model> [window|bass|mix|input|time|bridge|link|source|settings|presets|about|forgot|
//   mask|crossover|eqimport]
//   [cn|en|...]
// Built with the tests, never installed.

#include "controls/CCCombox.h"
#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/VirtualAmplifier.h"
#include "eq/CCEquilibrium.h"
#include "eq/CCFilter.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/common/ModelWindow.h"
#include "presets/CCAbout.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/PresetsInstall.h"
#include "shell/CCButton.h"
#include "shell/CCFrameless.h"
#include "shell/CCTitleBar.h"
#include "shell/CCUiFont.h"
#include "shell/DeviceModelText.h"
#include "shell/Language.h"
#include "shell/ModelWindowFactory.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

// Builds the window against a virtual amplifier, waits for its opening read to finish, then opens
// the requested scene by pressing the window's own buttons where it can. It returns 2 when no
// window can be made, otherwise the event loop's result.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont(QApplication::font()));
    const QString model = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Wren");
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("window");
    const QString lang = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("cn");
    // The model must be known to the virtual amplifier and also have a registered window, since
    // either lookup can come back empty.
    const VirtualModel* vm = VirtualAmplifier::findModel(model);
    if (!vm || !registeredModelWindow(vm->bit)) {
        std::fprintf(stderr, "no window for %s\n", qPrintable(model));
        return 2;
    }
    QTranslator translator;
    // A language without a translation file installs nothing here, so the texts stay as written in
    // the source.
    if (translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)))
        QApplication::installTranslator(&translator);
    // Qt's own texts and the file dialog's dates, as the program sets them for the language.
    installQtTranslation(QStringLiteral(":/language/veltro_%1.qm").arg(lang));
    installPresetDialogs();
    auto unit = std::make_shared<VirtualAmplifier>(QLatin1String(vm->name));
    // The amplifier, the model flags and the model text are all in place before the factory runs,
    // so whatever the window reads while being built already belongs to this model.
    VirtualAmplifier::install(unit);
    ModelFlags = vm->bit;
    DeviceModelText() = QString::fromLatin1(unit->state().modelText);
    // The lookup returns a factory, and the second pair of parentheses calls it. The cast gives
    // null for a window that is not a ModelWindow.
    auto* window = qobject_cast<ModelWindow*>(registeredModelWindow(vm->bit)());
    if (!window)
        return 2;
    window->setModelName(QLatin1String(vm->name));
    QObject::connect(window, &CCFrameless::loadingSceneProgess, window, [window, scene](int value) {
        // Progress below 100 means the opening read is still running; the window stays hidden
        // until then, so no half-filled state is shown.
        if (value < 100)
            return;
        window->move(0, 0);
        window->show();
        // The delay lets the event loop lay out and paint the window before a scene opens on top
        // of it. With the window as context, the timer's call is dropped if the window is
        // destroyed first. The scene name is copied because this lambda runs after the outer one
        // has returned.
        QTimer::singleShot(300, window, [window, scene] {
            // The scene "window", like a name that matches no branch, leaves the plain window on
            // view.
            CCSceneAndMiscPanel* misc = window->miscPanel();
            if (scene == QLatin1String("bass"))
                misc->subSetupButton()->click();
            else if (scene == QLatin1String("mix"))
                misc->inputVolumeButton()->click();
            else if (scene == QLatin1String("input"))
                misc->inputSettingsButton()->click();
            else if (scene == QLatin1String("time"))
                misc->timeButton()->click();
            else if (scene == QLatin1String("bridge"))
                window->allChannelPanel()->pair(0)->bridgeButton()->click();
            else if (scene == QLatin1String("source")) {
                // Strips count from zero, so this is the third output; a model without that strip
                // opens nothing.
                if (ModelChnStrip* s = window->allChannelPanel()->strip(2))
                    s->srcSelectBtn()->click();
            } else if (scene == QLatin1String("link")) {
                if (ModelChnStrip* s = window->allChannelPanel()->strip(3))
                    s->linkBtn()->click();
            } else if (scene == QLatin1String("settings")) {
                emit window->titleBar()->configButton()->mouseClicked();
            } else if (scene == QLatin1String("presets")) {
                window->titleBar()->presetButton()->click();
            } else if (scene == QLatin1String("about")) {
                CCAbout about(QStringLiteral("V1.0"), window);
                // The dialog lives on the stack, and exec keeps it alive in a nested event loop
                // until it is closed.
                about.exec();
            } else if (scene == QLatin1String("forgot")) {
                CCPwdForgetInputBox forgot(window);
                forgot.exec();
            } else if (scene == QLatin1String("mask")) {
                window->onTrigleWindowMask(0, true);
            } else if (scene == QLatin1String("eqimport")) {
                if (auto* eq = window->findChild<CCEquilibrium*>())
                    eq->buttons()->importButton()->click();
            } else if (scene == QLatin1String("crossover")) {
                // Every filter in the window gets the third entry in both type boxes, so the scene
                // does not depend on which channel is showing.
                for (CCFilter* filter : window->findChildren<CCFilter*>()) {
                    filter->highpassTypeBox()->setCurrentIndex(2);
                    filter->lowpassTypeBox()->setCurrentIndex(2);
                }
            }
        });
    });
    const int rc = app.exec();
    // Deleted here by hand, while the application object still exists, as Qt requires of widgets.
    delete window;
    return rc;
}
