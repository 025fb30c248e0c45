// A read of the unit given up: the window says that what it shows is not the unit's, sends no
// edit built on it, and offers to read the unit again.

#include "device/DSPCommunicator.h"
#include "models/common/ModelWindow.h"
#include "shell/CCMessageBox.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {
// While the word of the read given up is open, the offer waits for it to be read.
constexpr int kOfferRetryMs = 50;
} // namespace

void ModelWindow::unitNotShown(const char* why)
{
    // A lost link restarts the window, which reads the unit anew.
    if (m_linkEnded)
        return;
    qDebug().noquote() << where("unitNotShown") << why << "given up: edits wait for a read again";
    m_notTheUnits = true;
    // Told once until a read again: the blocks of one edit may each be given up.
    if (!std::exchange(m_notTheUnitsTold, true))
        offerReadAgain();
}

bool ModelWindow::showsTheUnit(const char* slot)
{
    if (!m_notTheUnits)
        return true;
    qDebug().noquote() << where(slot) << "not sent: the window does not show what the unit holds";
    m_editRefused = true;
    offerReadAgain();
    return false;
}

void ModelWindow::offerReadAgain()
{
    if (m_offerDue)
        return;
    m_offerDue = true;
    // After the edit and the copies its panels pass on: a box opened inside them would run them
    // again from its event loop.
    QTimer::singleShot(0, this, [this] {
        if (qobject_cast<CCMessageBox*>(QApplication::activeModalWidget())) {
            m_offerDue = false;
            QTimer::singleShot(kOfferRetryMs, this, [this] { offerReadAgain(); });
            return;
        }
        m_offerDue = false;
        if (!m_notTheUnits || m_linkEnded)
            return;
        const bool refused = std::exchange(m_editRefused, false);
        // No control keeps a value that was not sent.
        if (refused)
            reloadScene();
        CCMessageBox box(nullptr);
        box.setMessage(tr("提示"),
            refused ? tr("修改未发送：窗口显示的不是设备中的设置。是否重新读取设备？")
                    : tr("窗口显示的不是设备中的设置，修改将不会发送。是否重新读取设备？"),
            0x400400, CCMessageBox::WarningIcon);
        box.okButton()->setText(tr("重新读取"));
        QPointer<ModelWindow> self(this);
        const bool again = box.exec() == QDialog::Accepted;
        if (self && again)
            readUnitAgain();
    });
}

bool ModelWindow::readUnitAgain()
{
    if (m_linkEnded || !m_usbLinked)
        return false;
    // Refused with its word while another transfer runs; the offer comes again with the next edit.
    if (!m_dsp->beginTransfer(DSPCommunicator::Transfer::OpeningRead))
        return false;
    qDebug().noquote() << where("readUnitAgain");
    m_notTheUnitsTold = false;
    m_transfers->abandon(); // the read counts from its first piece
    m_dsp->dsp_read_preset_chunk(0, 0, 0, 0);
    return true;
}

void ModelWindow::unitShown()
{
    if (std::exchange(m_notTheUnits, false))
        qDebug().noquote() << where("unitShown") << "the unit read whole: edits are sent again";
    m_editRefused = false;
    m_notTheUnitsTold = false;
}
