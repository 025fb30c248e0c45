// Shows one piece of the application shell, for screenshots under a virtual X screen:
//   shell_gallery
//   window [linked] [tips] [wide] [moved]
//   <message|question|confirm|bridge|link|deleted|saved|factory|upgrade|reset|usbloading|downloading>
//                 [cn|en|de|fr|it|sp|kr]
#include "shell/CCFrameless.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCProgressPopups.h"
#include "shell/CCResetEq.h"
#include "shell/CCTitleBar.h"
#include "shell/CCUiFont.h"

#include <QApplication>
#include <QComboBox>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

// The first argument picks the scene and the second the language, defaulting to "window" and "cn".
// One branch then builds that scene, blocks in exec() until it closes and returns the result as
// the exit code. Font and translator are set up ahead of the branches because the scenes look up
// their texts while they are being built.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(programFont(QApplication::font()));
    const QStringList args = QApplication::arguments();
    const QString scene = args.value(1, QStringLiteral("window"));
    const QString lang = args.value(2, QStringLiteral("cn"));
    // installTranslator() doesn't take ownership, so the translator lives in main() and outlasts
    // every scene. If load() fails, nothing is installed and translated strings appear as their
    // Chinese source text.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/language/veltro_%1.qm").arg(lang)))
        QApplication::installTranslator(&translator);

    if (scene == QLatin1String("window")) {
        // The window is on the stack of this branch, so it must stay in scope until app.exec()
        // returns.
        CCFrameless window;
        window.setModelName(QStringLiteral("Kite    "));
        // main() belongs to no class, so the context is named explicitly; the lookup finds only
        // entries filed under "CCTitleBar".
        window.setMusicSrcList({QApplication::translate("CCTitleBar", "高/低电平"),
            QApplication::translate("CCTitleBar", "AUX"), QApplication::translate("CCTitleBar", "蓝牙")});
        window.setSceneName(0, QStringLiteral("SCENE1"));
        window.setCurPreset(0);
        window.setFwVersion(QStringLiteral("V4.2.6-A7"));
        emit window.usbLinked(args.contains(QStringLiteral("linked")));
        window.setMusicSrc(1);
        window.setMixDb(0x80 | 20);
        if (args.contains(QStringLiteral("tips")))
            window.showUpgradeTips();
        // The size every model window has at least; "wide": Ruff's, wider than a 1366 px screen.
        const bool wide = args.contains(QStringLiteral("wide"));
        // The wide layout is 50 px wider than a 1366 px screen, so from x = 0 it runs past the
        // right edge; the later move to x = 120 pushes it 120 px further.
        window.setLayoutSize(wide ? QSize(1416, 830) : QSize(1366, 792), true);
        window.move(0, 0);
        window.show();
        // "moved": dragged further past the screen's right edge after it opened.
        if (args.contains(QStringLiteral("moved")))
            QTimer::singleShot(300, &window, [&window] { window.move(120, 0); });
        // The model windows place the bottom bar; here it goes across the foot of the window.
        const QSize laidOut = window.layoutSize();
        // The bar's place comes from the size the window reports, not from the constants above:
        // with a layout 792 high and a bar of height h, its top is at 792 - h.
        window.setBottomBarGeometry(
            0, laidOut.height() - window.bottomBarHeight(), laidOut.width(), window.bottomBarHeight());
        return app.exec();
    }

    // Shared by the message and question scenes as their title. Their body texts are plain
    // literals holding Chinese and English together, so the language argument doesn't change them.
    const QString prompt = QApplication::translate("CCNoticePopup", "提示");
    if (scene == QLatin1String("message")) {
        CCMessageBox box;
        box.setMessage(
            prompt, QStringLiteral("文件格式错误，请选择正确的预设文件！ The file is not a preset file."), 0x400, 2);
        return box.exec();
    }
    if (scene == QLatin1String("question")) {
        CCMessageBox box;
        box.setMessage(prompt, QStringLiteral("是否确认恢复出厂设置？ Restore the factory settings?"), 0x404000, 1);
        return box.exec();
    }
    if (scene == QLatin1String("confirm")) {
        // The firmware confirmation of the recovery at start.
        CCMessageBox box;
        // QObject::tr() looks these up under the "QObject" context, unlike the shared title above,
        // so both need entries of their own there.
        box.setMessage(
            QObject::tr("提示"), QObject::tr("升级前请确认所选固件型号正确，否则将导致升级失败!"), 0x404000, 1);
        return box.exec();
    }
    // The unnamed box lives until the end of the full return expression, so it still exists while
    // exec() runs.
    if (scene == QLatin1String("bridge"))
        return CCBridgeBox(QStringLiteral("确定要将CH1和CH2设置为桥接模式?"), nullptr).exec();
    if (scene == QLatin1String("link"))
        return CCLinkBox(QStringLiteral("确定将CH1的EQ和滤波器设置复制给CH3吗?"), nullptr).exec();
    if (scene == QLatin1String("deleted"))
        return CCDelectFinishBox().exec();
    if (scene == QLatin1String("saved"))
        return CCSaveFinishBox().exec();
    if (scene == QLatin1String("factory"))
        return CCFactoryGoingBox().exec();
    if (scene == QLatin1String("upgrade"))
        return CCUpgradeSuggestionBox().exec();
    if (scene == QLatin1String("reset"))
        return CCResetEq().exec();
    if (scene == QLatin1String("usbloading")) {
        CCUsbLoading popup;
        // Set before exec(), which blocks until the popup closes; the value stays fixed, giving
        // the same picture on each run.
        popup.setProgress(45);
        return popup.exec();
    }
    if (scene == QLatin1String("downloading")) {
        CCDownLoading popup;
        popup.setProgress(62);
        popup.setSpeed(QStringLiteral("1.4 MB/s"));
        return popup.exec();
    }
    // Reached only when no scene name matched. The temporary stream flushes when it is destroyed
    // at the end of the statement, so the message is out before main() returns.
    QTextStream(stderr) << "unknown scene " << scene << "\n";
    return 2;
}
