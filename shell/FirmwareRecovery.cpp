/*
 * Takes an amplifier that waits in its boot loader through a firmware update: asks for the image,
 * checks it and runs the transfer. A caller goes through askImagePath, checkImage and transfer in
 * that order, since transfer hands the path on unchecked and gives no result back. The two popup
 * classes are the transfer's user interface: one shows the progress and turns the user's closing
 * of the popup into aborted(), the other words the final result.
 */
#include "shell/FirmwareRecovery.h"

#include "device/FirmwareImage.h"
#include "device/FirmwareTransferUi.h"
#include "device/UpdateFirmware.h"
#include "shell/CCMessageBox.h"
#include "shell/CCProgressPopups.h"
#include "shell/FileChooser.h"
#include "shell/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

namespace {

// Wraps the progress popup: shown without blocking, so every outcome can end the wait.
class PopupProgress : public FirmwareProgress
{
public:
    PopupProgress()
    {
        m_popup = new CCUsbLoading(nullptr);
        // The popup deletes itself once closed. The QPointer then turns null, which the methods
        // below test before they use it.
        m_popup->setAttribute(Qt::WA_DeleteOnClose);
        m_popup->setMode(1);
        m_popup->setTitle(QCoreApplication::translate("UpdateFirmware", "升级"));
        m_popup->setText(QCoreApplication::translate("UpdateFirmware", "正在升级,请不要断开连接或者关闭DSP电源"));
        QObject::connect(m_popup.data(), &QDialog::finished, this, [this](int result) {
            qDebug() << "UpdateFirmware progress popup closed, result:" << result;
            // A popup closed by hand ends as Rejected and only then is the transfer told; accept()
            // ends as Accepted.
            if (result == QDialog::Rejected)
                emit aborted();
        });
        m_popup->setModal(true);
        m_popup->show();
    }
    ~PopupProgress() override
    {
        if (m_popup) {
            // Disconnected first: close() rejects an open dialog, and finished(Rejected) would
            // emit aborted() from an object under destruction.
            m_popup->disconnect(this);
            m_popup->close();
        }
    }
    void setProgress(int percent) override
    {
        if (m_popup)
            m_popup->onProgress(percent);
    }
    // The deletion after a close waits for the event loop, so the pointer can still be set for a
    // popup already hidden: hence both tests.
    bool isOpen() const override { return m_popup && m_popup->isVisible(); }
    void close() override
    {
        if (!m_popup)
            return;
        m_popup->disconnect(this); // closed by the transfer, not abandoned by the user
        m_popup->accept();
    }

private:
    QPointer<CCUsbLoading> m_popup;
};

class PopupUi : public FirmwareTransferUi
{
public:
    // The popup shows as soon as the object is built. No pointer to it is kept here, so its
    // deletion falls to the caller.
    FirmwareProgress* openProgress() override { return new PopupProgress; }
    void showResult(int code) override
    {
        const QString title = QCoreApplication::translate("UpdateFirmware", "提示");
        if (code == Success) {
            CCMessageBox::showMessageBox(
                nullptr, title, QCoreApplication::translate("UpdateFirmware", "升级完成!"), 0x4000, 2);
        } else if (code == ImageRefused) {
            CCMessageBox::showWarning(
                nullptr, title, QCoreApplication::translate("UpdateFirmware", "错误校验和,升级失败"), 0x400, 1);
        } else {
            // What comes next: the unit waits in its boot loader, which the next start offers to recover.
            const QString failed = code == TimedOut
                ? QCoreApplication::translate("UpdateFirmware", "升级失败！设备没有及时应答（超时）。错误码：%1")
                : QCoreApplication::translate("UpdateFirmware", "升级失败！错误码：%1");
            CCMessageBox::showWarning(nullptr, title,
                failed.arg(code) + QLatin1Char('\n')
                    + QCoreApplication::translate("UpdateFirmware",
                        "设备仍在升级模式，请勿断开连接。升级如未继续，程序下次启动时会再次提供升级。"),
                0x4000, 1);
        }
    }
};

} // namespace

namespace FirmwareRecovery {

QString askImagePath()
{
    const QString folder = QSettings(QStringLiteral("Veltro-Nuvo"), QStringLiteral("dsp-tuner"))
                               .value(QStringLiteral("fireWarePath"), QDir::currentPath())
                               .toString();
    const QString path = FileChooser::openFile(
        QCoreApplication::translate("FileChooser", "打开升级文件"), folder, QStringLiteral("*.img"));
    // Only the folder is stored, "/fw" for "/fw/unit.img"; a cancelled dialog leaves the earlier
    // one in place.
    if (!path.isEmpty())
        SettingsStore::write(QStringLiteral("fireWarePath"), QFileInfo(path).path());
    return path;
}

ImageCheck checkImage(const QString& path)
{
    switch (FirmwareImage::load(path).check()) {
    case FirmwareImage::Check::Ok:
        return ImageCheck::Ok;
    case FirmwareImage::Check::Unreadable:
        return ImageCheck::Unreadable;
    case FirmwareImage::Check::TooLarge:
        qDebug() << "FirmwareRecovery::checkImage larger than the boot loader takes:" << path;
        return ImageCheck::TooLarge;
    case FirmwareImage::Check::Empty:
    case FirmwareImage::Check::BadChecksum:
        break;
    }
    return ImageCheck::BadChecksum;
}

void refuseTooLarge()
{
    CCMessageBox::showWarning(nullptr, QCoreApplication::translate("UpdateFirmware", "提示"),
        QCoreApplication::translate("UpdateFirmware", "错误文件,升级失败"), 0x400, 1);
}

void transfer(const QString& path)
{
    auto* update = new UpdateFirmware(path);
    // The outcome can be read only between the wait and the delete. It goes to the log alone, so
    // callers carry on alike after success and failure.
    update->waitFinished();
    qDebug() << "FirmwareRecovery::transfer outcome:" << static_cast<int>(update->outcome());
    delete update;
}

FirmwareTransferUi* popupUi()
{
    // Built at the first call and shared by all callers, who must not delete it.
    static PopupUi ui;
    return &ui;
}

} // namespace FirmwareRecovery
