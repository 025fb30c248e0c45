// Opens the Dove or the Osprey window on the virtual amplifier (DSPTUNER_VIRTUAL=Dove or Osprey)
// and shows one of its states, for screenshots under Xvfb:
//   doveosprey_gallery Dove|Osprey [window|bass|mix <source>|source|bridge|presets|tune]
// "tune" types a level into CH12, mutes CH11 and picks the last music source, as a person would.
// The language is the stored setting "Language". Built with the tests, never installed.

#include "controls/CCSceneAndMiscPanel.h"
#include "device/DeviceTables.h"
#include "device/ModelFlags.h"
#include "models/common/ModelChnPanels.h"
#include "models/common/ModelChnStrip.h"
#include "models/dove/DoveWindow.h"
#include "models/osprey/OspreyWindow.h"
#include "presets/PresetsInstall.h"
#include "shell/CCTitleBar.h"
#include "shell/DeviceModelText.h"
#include "shell/Language.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool osprey = argc > 1 && QLatin1String(argv[1]) == QLatin1String("Osprey");
    const QString scene = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("window");
    const int source = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
    installLanguage();
    installPresetDialogs();
    ModelFlags = osprey ? ModelOsprey : ModelDove;
    DeviceModelText() = osprey ? QStringLiteral("Osprey  ") : QStringLiteral("Dove    ");
    ModelWindow* window = osprey ? static_cast<ModelWindow*>(new OspreyWindow) : new DoveWindow;
    window->setModelName(osprey ? QStringLiteral("Osprey") : QStringLiteral("Dove"));
    QObject::connect(window, &CCFrameless::loadingSceneProgess, window, [window, scene, source](int value) {
        if (value < 100)
            return;
        window->move(0, 0);
        window->show();
        QTimer::singleShot(300, window, [window, scene, source] {
            if (scene == QLatin1String("bass"))
                window->miscPanel()->onBtnBass();
            else if (scene == QLatin1String("mix")) {
                window->titleBar()->srcCombo()->setCurrentIndex(source);
                window->miscPanel()->onBtnMixVol();
            } else if (scene == QLatin1String("source"))
                window->allChannelPanel()->strip(0)->onSelectSrcInputBox();
            else if (scene == QLatin1String("bridge"))
                window->allChannelPanel()->pair(1)->bridgeButton()->click();
            else if (scene == QLatin1String("presets"))
                window->titleBar()->onBtnScene();
            else if (scene == QLatin1String("tune")) {
                ModelAllChnPanel* panel = window->allChannelPanel();
                panel->scrollArea()->ensureWidgetVisible(panel->strip(11));
                QLineEdit* level = panel->strip(11)->dBEdit();
                level->setFocus();
                level->selectAll();
                QTest::keyClicks(level, QStringLiteral("-12.5"));
                QTest::keyClick(level, Qt::Key_Return);
                panel->strip(10)->muteBtn()->click();
                QComboBox* box = window->titleBar()->srcCombo();
                box->setCurrentIndex(box->count() - 1);
            }
        });
    });
    const int rc = app.exec();
    delete window;
    return rc;
}
