// Shows one dialog of the presets library, for screenshots under a virtual X screen:
//   presets_gallery <scenes|load|save|delete|deletehint|unlock|forget|twice|config|about|upgrade|mask|fileopen|
//   savedlisted>
//   [cn|en|de|fr|it|sp|kr]
// The settings dialog's language box shows the stored "Language"; fileopen is the platform's open dialog after
// the settings dialog's language switch.
#include "device/DeviceTables.h"
#include "presets/CCAbout.h"
#include "presets/CCDeleteScene.h"
#include "presets/CCIbisConfig.h"
#include "presets/CCLoaderSingleSceneOnMachine.h"
#include "presets/CCPopScene.h"
#include "presets/CCPwdDoubleInputBox.h"
#include "presets/CCPwdForgetInputBox.h"
#include "presets/CCPwdUnlockInputBox.h"
#include "presets/CCSaveSingleSceneToMachine.h"
#include "presets/CCWindowMask.h"
#include "presets/LanguageSwitch.h"
#include "presets/LatestVersions.h"
#include "presets/PresetLocks.h"
#include "presets/UpgradeDetailPanel.h"
#include "shell/CCUiFont.h"
#include "shell/FileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTranslator>

namespace {

// Read by index from 0 to 6. Entry 5 is empty, which shows how a dialog draws a preset without a
// name, and entry 4 is Chinese text, which is why giveNames converts with fromUtf8.
const char* const kNames[] = {"Live", "Road trip", "Bass boost", "Vocal", "夜间模式", "", "Competition"};

// Works for the otherwise different dialog types because it needs nothing but their setSceneName.
// Its bound of 7 must not exceed the length of kNames, or the loop reads past the array.
template <typename Dialog> void giveNames(Dialog& dialog)
{
    for (int i = 0; i < 7; ++i)
        dialog.setSceneName(i, QString::fromUtf8(kNames[i]));
}

// Blocks in the event loop until the application quits, so a dialog on the caller's stack stays
// alive while it is on screen. The loop's result becomes the exit code.
int show(QWidget& widget, QApplication& app)
{
    widget.move(40, 40);
    widget.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont(QApplication::font()));
    const QStringList args = QApplication::arguments();
    const QString scene = args.value(1, QStringLiteral("scenes"));
    // Must outlive the windows, since the application keeps a pointer and no copy. It is installed
    // before a dialog is built, so constructors already get translated texts; if the file does not
    // load, the texts of the code remain.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(args.value(2, QStringLiteral("cn")))))
        QApplication::installTranslator(&translator);

    // Lock entry 2 has the same index as "Bass boost" in kNames. These shared values are set
    // before the dialogs are built, so a constructor that reads them finds them filled.
    PresetLocks::set(2, true, QStringLiteral("123456"));
    writeNameField(LivePresetImage.info.deviceVersion, sizeof(LivePresetImage.info.deviceVersion), "K57R-V4.2.4");
    writeNameField(LivePresetImage.info.deviceNo, sizeof(LivePresetImage.info.deviceNo), "VN2407-00042");

    if (scene == QLatin1String("scenes")) {
        CCPopScene popup;
        popup.setUsbLinked(true);
        popup.setEditable(true);
        giveNames(popup);
        // No transfer runs here, so the bar is shown by hand and given a value of 40.
        popup.progressBar()->show();
        popup.onSetProgressNum(40);
        return show(popup, app);
    }
    if (scene == QLatin1String("load")) {
        CCLoaderSingleSceneOnMachine dialog;
        giveNames(dialog);
        return show(dialog, app);
    }
    if (scene == QLatin1String("save")) {
        CCSaveSingleSceneToMachine dialog;
        giveNames(dialog);
        return show(dialog, app);
    }
    if (scene == QLatin1String("delete")) {
        CCDeleteScene dialog;
        giveNames(dialog);
        return show(dialog, app);
    }
    if (scene == QLatin1String("deletehint")) {
        // OK with nothing ticked.
        CCDeleteScene dialog;
        giveNames(dialog);
        // Called before the window is shown, so it opens in the state that this OK leaves behind.
        dialog.onBtnOk();
        return show(dialog, app);
    }
    if (scene == QLatin1String("unlock")) {
        CCPwdUnlockInputBox box;
        box.setTitleText(QStringLiteral("(Bass boost)"));
        box.pwdEdit()->setText(QStringLiteral("1234"));
        box.okButton()->click();
        return show(box, app);
    }
    if (scene == QLatin1String("forget")) {
        CCPwdForgetInputBox box;
        return show(box, app);
    }
    if (scene == QLatin1String("twice")) {
        CCPwdDoubleInputBox box;
        return show(box, app);
    }
    if (scene == QLatin1String("config")) {
        CCIbisConfig dialog(nullptr, true);
        dialog.setMuteTime(7);
        // Bit 15 is the switch and the low bits are the seconds: 0x8078 is on with 0x78 = 120 s.
        // The two levels below are passed as amounts under zero, so 12 stands for -12dB and 60 for
        // -60dB.
        dialog.setPowerSave(0x8078);
        dialog.setMixDb(12);
        dialog.setHLThresDb(60);
        return show(dialog, app);
    }
    if (scene == QLatin1String("about")) {
        // The function returns a reference to shared text. It is filled before the box is built,
        // with a version above the V4.2.4 handed to the box.
        LatestFirmwareVersion() = QStringLiteral("Kite_V4.3.0.img");
        CCAbout about(QStringLiteral("K57R-V4.2.4"));
        return show(about, app);
    }
    if (scene == QLatin1String("upgrade")) {
        UpgradeDetailPanel panel;
        // The first argument picks the half of the panel: false for the program, true for the
        // firmware.
        panel.setUpgradeVisible(false, true);
        panel.setUpgradeVersion(false, QStringLiteral("dsp-tuner_V1.3.0.exe"));
        panel.setUpgradeInfo(false, {QStringLiteral("Faster preset transfers"), QStringLiteral("Korean texts")});
        panel.setUpgradeVisible(true, true);
        panel.setUpgradeVersion(true, QStringLiteral("Kite_V4.3.0.img"));
        panel.setUpgradeInfo(true,
            {QStringLiteral("Lower noise floor on the optical input"),
                QStringLiteral("Preset locks kept across upgrades")});
        return show(panel, app);
    }
    if (scene == QLatin1String("fileopen")) {
        const QStringList codes {QStringLiteral("cn"), QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"),
            QStringLiteral("it"), QStringLiteral("sp"), QStringLiteral("kr")};
        // Language numbers start at 1 while indexOf starts at 0, so "kr" at index 6 becomes 7. An
        // unknown code gives -1 + 1 = 0, the automatic choice.
        LanguageSwitch::install(int(codes.indexOf(args.value(2, QStringLiteral("cn")))) + 1);
        FileChooser::openFile(
            QCoreApplication::translate("CCIbisConfig", "打开"), QDir::homePath(), QStringLiteral("*.img"));
        return 0;
    }
    if (scene == QLatin1String("savedlisted")) {
        // "mazda" typed into the save dialog of one preset, then the load dialog of the same kind.
        const QString typed = QDir::home().filePath(QStringLiteral("mazda"));
        // The second function stands in for the save dialog and returns the typed path at once, so
        // no window waits for input.
        FileChooser::replaceDialogs({}, [typed](const QString&, const QString&, const QString&) { return typed; });
        CCPopScene popup;
        popup.setUsbLinked(true);
        // Connected before the save is triggered, or the signal would be missed. It writes to the
        // path the signal carries, which need not equal the typed one: "mazda" has no extension,
        // so the *.txt filter of the open dialog below lists the file only if one was added on the
        // way.
        QObject::connect(&popup, &CCPopSceneBase::saveSingleSceneToPc, [](const QString& file) {
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write("{}");
        });
        popup.onBtnSaveSingleScentToPc();
        FileChooser::replaceDialogs({}, {});
        FileChooser::openFile(
            QCoreApplication::translate("CCPopScene", "打开"), QDir::homePath(), QStringLiteral("*.txt"));
        return 0;
    }
    if (scene == QLatin1String("mask")) {
        QWidget window;
        window.resize(800, 400);
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(0x3A, 0x3A, 0x3A));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        auto* label = new QLabel(QStringLiteral("channel panels"), &window);
        label->setStyleSheet(QStringLiteral("color:white;font-size:30px;"));
        label->move(250, 200);
        // Made after the label and so stacked above it; the window owns both. The mask starts at
        // row 40 and is 360 high, reaching the bottom at 400 and leaving the top 40 rows
        // uncovered.
        auto* mask = new CCWindowMask(&window, 2);
        mask->setGeometry(0, 40, 800, 360);
        return show(window, app);
    }
    return 2;
}
