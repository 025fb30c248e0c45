#include "shell/Startup.h"

#include "device/FirmwareTransferUi.h"
#include "device/HidTransport.h"
#include "shell/CCMessageBox.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/CCUiFont.h"
#include "shell/FirmwareRecovery.h"
#include "shell/Language.h"
#include "shell/ModelSelectionPanel.h"
#include "shell/ModelWindowFactory.h"
#include "shell/ProgramHandover.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>

#include <utility>

namespace {

void onModelPanelClosed(ModelSelectionPanel* panel)
{
    qDebug() << "Model Selection Panel close";
    panel->close();
    QCoreApplication::exit(EXIT_CODE_PANEL_CLOSED);
}

} // namespace

int offerFirmwareRecovery()
{
    {
        CCUpgradeSuggestionBox suggestion(nullptr);
        if (suggestion.exec() != QDialog::Accepted)
            return 0;
    }
    {
        CCMessageBox confirm(nullptr);
        confirm.setMessage(
            QObject::tr("提示"), QObject::tr("升级前请确认所选固件型号正确，否则将导致升级失败!"), 0x404000, 1);
        if (confirm.exec() != QDialog::Accepted)
            return 0;
    }
    const QString path = FirmwareRecovery::askImagePath();
    if (path.isEmpty())
        return 1;
    switch (FirmwareRecovery::checkImage(path)) {
    case FirmwareRecovery::ImageCheck::Unreadable:
        return 1;
    case FirmwareRecovery::ImageCheck::BadChecksum:
        CCMessageBox::showWarning(nullptr, QObject::tr("提示"), QObject::tr("错误校验和,升级失败"), 0x400, 1);
        return 1;
    case FirmwareRecovery::ImageCheck::TooLarge:
        FirmwareRecovery::refuseTooLarge();
        return 1;
    case FirmwareRecovery::ImageCheck::Ok:
        break;
    }
    FirmwareRecovery::transfer(path);
    QThread::sleep(3); // the amplifier restarts with its new firmware
    return -1;
}

bool loaderWaits()
{
    // The probe only asks whether a loader answers; the transfer opens it itself.
    if (HidTransport::create()->probe(kDeviceVendorId, kLoaderProductId)) {
        qDebug() << "[main] found usb boot";
        return true;
    }
    qDebug() << "[main] open usb fail";
    return false;
}

namespace {

// Why the temporary folder took no lock file (the lock was not held by another instance).
QString lockRefusal(const QString& folder, QLockFile::LockError error)
{
    const QFileInfo info(folder);
    if (!info.exists())
        return QObject::tr("该文件夹不存在。");
    if (!info.isDir())
        return QObject::tr("该路径不是文件夹。");
    if (error == QLockFile::PermissionError)
        return QObject::tr("没有在该文件夹中写入的权限。");
    return QObject::tr("系统拒绝在该文件夹中创建文件。");
}

} // namespace

void tellLockRefused(const QString& folder, QLockFile::LockError error)
{
    const QString text = QObject::tr("无法在临时文件夹 %1 中创建锁文件：%2")
                             .arg(QDir::toNativeSeparators(folder), lockRefusal(folder, error));
    qDebug() << "runDspTuner the lock file cannot be made, error" << error << text;
    CCMessageBox::showWarning(nullptr, QObject::tr("提示"), text, 0x400, 1);
}

namespace {
struct NextProgram
{
    QString path;
    std::function<QString()> putBack;
};

NextProgram& nextProgram()
{
    static NextProgram next;
    return next;
}
} // namespace

QString tellNotStarted(const QString& program, const std::function<QString()>& putBack)
{
    const QString running = ProgramHandover::programFile();
    QString text;
    QString back;
    if (!putBack) {
        text = QObject::tr("程序 %1 无法重新启动，请手动启动程序。").arg(QDir::toNativeSeparators(program));
    } else {
        back = putBack();
        text = back == running
            ? QObject::tr("新程序无法在此电脑上运行。当前程序已恢复，关闭此消息后将重新启动。")
            : QObject::tr("新程序无法在此电脑上运行，当前程序也未能恢复：它保存在 %1，请从那里启动它。")
                  .arg(QDir::toNativeSeparators(back));
    }
    qDebug().noquote() << "runDspTuner" << program << "does not run:" << text;
    CCMessageBox::showWarning(nullptr, QObject::tr("提示"), text, 0x400, 1);
    return back;
}

void startAfterExit(const QString& program, std::function<QString()> putBack)
{
    nextProgram() = NextProgram {program, std::move(putBack)};
}

namespace {

void removeUpdateFolders(bool withOld)
{
    for (const char* name : {"old", "tmp"}) {
        if (!withOld && qstrcmp(name, "old") == 0)
            continue;
        QDir dir(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name));
        if (dir.exists() && dir.removeRecursively())
            qDebug() << QStringLiteral("delete %1 dir success!!!").arg(QLatin1String(name));
    }
}

// Starts the program named to follow this one. A new program of an update must show that it runs;
// otherwise the running program is put back, the installer told, and the running program started
// again.
void startNext(const NextProgram& next)
{
    if (!next.putBack) {
        qDebug() << "runDspTuner starts" << next.path;
        if (!QProcess::startDetached(next.path, QStringList()))
            tellNotStarted(next.path, next.putBack);
        return;
    }
    if (ProgramHandover::startAndAwait(next.path) == ProgramHandover::Outcome::Runs)
        return;
    const QString back = tellNotStarted(next.path, next.putBack);
    if (back != ProgramHandover::programFile())
        return; // its copy stays in "old", and the installer knows where
    ProgramHandover::undone();
    qDebug() << "runDspTuner starts" << back << "again";
    if (!QProcess::startDetached(back, QStringList()))
        tellNotStarted(back, {});
}

// Windows and the panel live until the event loop ends; remove what is left before the
// application object goes.
void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    // Deleting one may delete others (its own top-level children) first.
    for (const QPointer<QWidget>& w : qAsConst(windows))
        if (w && !w->parentWidget())
            delete w.data();
}

} // namespace

void prepareHighDpiScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int runDspTuner(int argc, char* argv[], const std::function<void()>& panelShown)
{
    prepareHighDpiScaling();
    QApplication app(argc, argv);

    QApplication::setFont(programFont(QGuiApplication::font()));

    // Before the first box: even the warning below has a button to translate.
    installLanguage();
    const auto dropLanguage = qScopeGuard(removeLanguage);

    // A temporary folder that does not exist gives an empty path, which would put the lock in the
    // root folder.
    const QString tempFolder = QDir::tempPath();
    const bool tempUsable = !tempFolder.isEmpty() && QFileInfo(tempFolder).isDir();
    QLockFile lock(tempFolder + QStringLiteral("/veltro_nuvo2.lock"));
    if (!tempUsable || !lock.tryLock(300)) {
        if (tempUsable && lock.error() == QLockFile::LockFailedError) {
            qDebug() << "runDspTuner another instance holds the lock";
            CCMessageBox::showWarning(
                nullptr, QStringLiteral("Warnning"), QStringLiteral("The software is running!"), 0x400, 1);
            return 0;
        }
        // No other instance: the folder refuses the lock file. Saying "running" would send the
        // installer looking for a program that is not there.
        tellLockRefused(tempFolder.isEmpty() ? qEnvironmentVariable("TMPDIR") : tempFolder, lock.error());
        return 1;
    }

    // The new program of an update shows the running one that it runs once its first window is up
    // (the recovery or the panel); the update folders wait for that. Only the instance holding the
    // lock may: a start refused above would take the mark in its warning's event loop.
    const bool handover = ProgramHandover::confirmOnceRunning(removeUpdateFolders);

    FirmwareTransferUi::install(FirmwareRecovery::popupUi());

    if (loaderWaits()) {
        const int code = offerFirmwareRecovery();
        if (code != -1)
            return code;
    }

    auto* panel = new ModelSelectionPanel(nullptr); // closed, never deleted, once a window takes over
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    QObject context;
    registerSelectMetaType();
    QObject::connect(
        panel, &ModelSelectionPanel::model, &context,
        [panel, screenWidth, screenHeight](
            Select model, int stype) { createModelWindow(panel, screenWidth, screenHeight, model, stype); },
        Qt::QueuedConnection);
    QObject::connect(panel, &ModelSelectionPanel::closePop, &context, [panel] { onModelPanelClosed(panel); });
    panel->setAttribute(Qt::WA_ShowModal);
    panel->show();
    if (panelShown)
        panelShown();

    if (!handover) {
        // A running program that still waits for its new one keeps "old" and the staged program.
        const bool oldHeld = ProgramHandover::oldFolderHeld();
        if (oldHeld)
            qDebug() << "runDspTuner keeps old: an update's handover is under way";
        else
            ProgramHandover::removeLeftovers();
        removeUpdateFolders(!oldHeld);
    }

    qDebug() << "befor a.exec";
    const int code = QApplication::exec();
    qDebug() << "after a.exec" << code;
    deleteTopLevelWindows();
    NextProgram next = nextProgram();
    if (next.path.isEmpty() && code == EXIT_CODE_RESTART)
        next.path = ProgramHandover::programFile();
    if (!next.path.isEmpty()) {
        // Released first: the new program waits only briefly for the lock, and this one may take
        // longer than that to end.
        lock.unlock();
        startNext(next);
    }
    return code;
}
