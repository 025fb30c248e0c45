/*
 * Lets the user pick an amplifier model by button while a worker on its own thread asks the
 * connected device for it. Either way the result leaves through model(), with stype 0 when
 * detected and 1 when confirmed by hand. Each timer tick requests a worker step, and the reports
 * come back as queued calls to onUsbRead. While the device stays closed, every sixth such tick
 * tries to open it again and, if that fails, looks for a unit in its boot loader. The worker is
 * stopped, and the device closed with it, before model() goes out or a firmware transfer starts;
 * m_usbWorker is null from then on.
 */
#include "shell/ModelSelectionPanel.h"

#include "device/DeviceFrame.h"
#include "device/UsbThread.h"
#include "shell/CCMessageBox.h"
#include "shell/CCModelButton.h"
#include "shell/CCNoticeBoxes.h"
#include "shell/DeviceModelText.h"
#include "shell/FirmwareRecovery.h"
#include "shell/ModelTable.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {
// Ticks with the device closed are counted: 1 to 5 pass and the sixth reopens it, 1.2 s at 200 ms
// a tick.
constexpr int reopenAfterTicks = 5;
// Gives the event loop a moment to paint the loading label before model() reaches its receivers.
constexpr int confirmDelayMs = 20;
// Button order; the two rows of the layout show them in another order.
const char* const buttonTexts[]
    = {"Wren", "Lark", "Ibis", "Kite", "Stilt", "Osprey", "Egret", "Ruff", "Smew", "Dove", "Skua", "Puffin"};
// Each name must equal a text in buttonTexts: paintEvent finds the buttons by it, and a button
// named in neither row is never moved into place.
const char* const firstRow[] = {"Wren", "Lark", "Ibis", "Kite", "Stilt", "Osprey"};
const char* const secondRow[] = {"Egret", "Ruff", "Skua", "Smew", "Dove", "Puffin"};
} // namespace

ModelSelectionPanel::ModelSelectionPanel(QWidget* parent)
    : QDialog(parent)
{
    // The detection runs first: its first tick comes one poll interval after the timer starts, and
    // building and showing the panel fit in that wait instead of delaying the model's answer. The
    // worker is connected to its receivers before it first opens the device.
    m_usbWorkerThread = new QThread;
    m_usbWorker = new UsbThread;
    // The worker has no parent, as moveToThread requires, so stopWorker has to delete it and the
    // thread.
    m_usbWorker->moveToThread(m_usbWorkerThread);
    // Must come before openWorkerDevice, whose blocking call is answered by this thread's event
    // loop and would otherwise wait forever.
    m_usbWorkerThread->start();
    m_usbOpen = false;
    m_reopenCount = 0;
    m_probeTimer = new QTimer(this);
    m_probeTimer->setInterval(kProbeIntervalMs);
    // A coarse timer of this interval snaps each tick to a 200 ms boundary of the clock, up to 10 ms
    // either way, so the sixth tick came anywhere from 1.14 to 1.26 s; precise keeps it at 1.2 s.
    m_probeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_probeTimer, &QTimer::timeout, this, &ModelSelectionPanel::onTimerOut);
    // Queued, since the worker lives in another thread: emitting usbTask does not wait for the USB
    // step. The worker's own signals are queued the other way, so their slots run on the panel's
    // thread.
    connect(this, &ModelSelectionPanel::usbTask, m_usbWorker, &UsbThread::UsbReadAndHandshake);
    connect(m_usbWorker, &UsbThread::readData, this, &ModelSelectionPanel::onUsbRead);
    connect(m_usbWorker, &UsbThread::usbError, this, &ModelSelectionPanel::onUsbError);
    connect(m_usbWorker, &UsbThread::usbInitFinish, this, &ModelSelectionPanel::onUsbInitFinish);
    connect(this, &ModelSelectionPanel::usbBootCheck, this, &ModelSelectionPanel::onUsbBootProcess);
    // Connected first and directly, so the buttons show a detected model before receivers
    // connected later hear of it.
    connect(this, &ModelSelectionPanel::model, this, &ModelSelectionPanel::onModelSelected, Qt::DirectConnection);

    // The result is not needed here: m_usbOpen follows the worker's signals, and while it stays
    // false onTimerOut tries again.
    openWorkerDevice();
    m_probeTimer->start();

    setWindowFlags(Qt::FramelessWindowHint);
    resize(600, 400);
    // The style sheet selects the dialog by this name, which keeps the background picture off the
    // child widgets.
    setObjectName(QStringLiteral("ModelSelectDlg"));
    setStyleSheet(QStringLiteral("QDialog#ModelSelectDlg{background-image: url(:/images/launch_loading "
                                 "bg.png);background-attachment: fixed;background-position: center;}"));

    m_closeBtn = new QToolButton(this);
    m_closeBtn->setFixedSize(24, 24);
    m_closeBtn->setIcon(QIcon(QStringLiteral(":/images/launch_model_close.png")));
    m_closeBtn->setIconSize(QSize(12, 12));
    m_closeBtn->setStyleSheet(QStringLiteral("QToolButton{border:0px;background:rgba(0,0,0,0);}QToolButton:hover{"
                                             "border:0px;background:rgb(232,17,35);};"));
    connect(m_closeBtn, &QToolButton::clicked, this, [this] {
        qDebug() << "ModelSelectionPanel::closeBtn clicked";
        emit closePop();
        close();
    });

    m_brandLogo = new QLabel(this);
    m_brandLogo->setFixedSize(168, 36);
    m_brandLogo->setStyleSheet(QStringLiteral("border-image:url(:/images/launch_logo brand.png);"));
    m_productLogo = new QLabel(this);
    m_productLogo->setFixedSize(202, 35);
    m_productLogo->setStyleSheet(QStringLiteral("border-image:url(:/images/launch_logo product.png);"));
    m_selectCaption = new QLabel(this);
    m_selectCaption->setStyleSheet(
        QStringLiteral("color:#ffffff;font-family: \"Microsoft YaHei\";font-weight: bold; font-size: 20px;"));

    // Created before the buttons, which therefore stack above it; created after them, it would
    // cover them and take their clicks.
    m_selectFrame = new QWidget(this);
    m_selectFrame->setFixedSize(552, 129);
    m_selectFrame->setObjectName(QStringLiteral("selectFrame"));
    m_selectFrame->setAttribute(Qt::WA_StyledBackground);
    m_selectFrame->setStyleSheet(QStringLiteral("QWidget#selectFrame{background-color: rgba(0, 0, 0, "
                                                "100);border-radius:4px; border:1px solid rgba(255, 255, 255, 20);}"));

    for (const char* text : buttonTexts) {
        auto* button = new CCModelButton(this);
        button->setText(QString::fromLatin1(text));
        button->setFixedSize(77, 28);
        button->installEventFilter(this);
        m_modelButtons.append(button);
    }

    m_loadingLabel = new QLabel(this);
    m_loadingLabel->setStyleSheet(QStringLiteral("font:13px \"Microsoft YaHei\"; color:#ff0000"));
    m_loadingLabel->hide();

    m_progressBar = new QProgressBar(this);
    m_progressBar->setRange(0, 100);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setFixedSize(600, 7);
    m_progressBar->setValue(0);
    m_progressBar->setFormat(QString());
    m_progressBar->hide();
    m_progressBar->installEventFilter(this);
    m_progressBar->setStyleSheet(
        QStringLiteral("QProgressBar{border:0px;padding:0px;margin:0px;font-size: 7px;color: "
                       "white;background-color:rgba(0,0,0,20%);}QProgressBar::chunk{border:0px solid "
                       "yellow;margin:0px;background-color:#ff5A00;}"));

    m_okBtn = new CCModelButtonOK(this);
    m_okBtn->setFixedSize(522, 28);
    m_okBtn->installEventFilter(this);
    connect(m_okBtn, &CCModelButtonOK::checkChange, this, [this](bool) { onConfirm(); });
    for (CCModelButton* button : qAsConst(m_modelButtons))
        connect(button, &CCModelButton::checkChange, this, &ModelSelectionPanel::onSelect);

    m_confirmDelay = new QTimer(this);
    m_confirmDelay->setSingleShot(true);
    m_confirmDelay->setInterval(confirmDelayMs);
    // The selection is read when the delay ends, not at the click on OK, so a model button clicked
    // in between still counts.
    connect(m_confirmDelay, &QTimer::timeout, this, [this] { emit model(Select(m_selection), 1); });

    retranslate();
}

std::function<void(int)>& ModelSelectionPanel::exitHandler()
{
    // One handler serves all panels. QCoreApplication::exit only asks the event loop to end and
    // then returns, so a caller has to leave its own function after the call.
    static std::function<void(int)> handler = [](int code) { QCoreApplication::exit(code); };
    return handler;
}

ModelSelectionPanel::~ModelSelectionPanel()
{
    // Has to come first: afterwards no new report can be queued, and with m_usbWorker null
    // onUsbRead frees the waiting ones without acting on them. Left to the QObject destructor, the
    // queued calls would be dropped with their raw pointers.
    stopWorker();
    // Reports the worker handed up before it ended still own their buffers: let them be freed.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

bool ModelSelectionPanel::isDetecting() const
{
    return m_probeTimer && m_probeTimer->isActive();
}

bool ModelSelectionPanel::openWorkerDevice()
{
    if (!m_usbWorker)
        return false;
    // The open runs on the worker's thread, never alongside a worker step; wait for its answer.
    int result = -1;
    // Not to be called on the worker's own thread, where the blocking call would deadlock. The
    // lambda may write to the local result because this function does not return before it has
    // run.
    UsbThread* worker = m_usbWorker;
    QMetaObject::invokeMethod(
        worker, [worker, &result] { result = worker->usbInit(); }, Qt::BlockingQueuedConnection);
    return result == 0;
}

void ModelSelectionPanel::stopWorker()
{
    if (!m_usbWorkerThread)
        return;
    // A worker step already running is finished first, and the panel's thread blocks in wait()
    // until then. Nothing creates another worker later, so this ends the detection for good; a
    // repeated call returns at the test above.
    m_usbWorkerThread->quit();
    m_usbWorkerThread->wait();
    // The thread has ended: its worker may be closed and deleted from here.
    m_usbWorker->usbClose();
    delete m_usbWorker;
    delete m_usbWorkerThread;
    m_usbWorker = nullptr;
    m_usbWorkerThread = nullptr;
    m_usbOpen = false;
}

void ModelSelectionPanel::onTimerOut()
{
    if (!m_usbWorker)
        return;
    // Requested on every tick, whether the device is open or not; only the reopening below depends
    // on m_usbOpen.
    emit usbTask();
    if (m_usbOpen)
        return;
    if (++m_reopenCount <= reopenAfterTicks)
        return;
    m_reopenCount = 0;
    qDebug() << "ModelSelectionPanel::onTimerOut"
             << "usb re-init";
    // The signal is connected within the same thread, so the boot check and its questions run
    // inside this tick.
    if (!openWorkerDevice())
        emit usbBootCheck();
}

void ModelSelectionPanel::onUsbInitFinish()
{
    qDebug() << "ModelSelectionPanel::onUsbInitFinish";
    m_usbOpen = true;
}

void ModelSelectionPanel::onUsbError()
{
    qDebug() << "ModelSelectionPanel::onUsbError";
    m_usbOpen = false;
}

void ModelSelectionPanel::onUsbRead(unsigned char* data)
{
    // Takes over the buffer, which must come from new[], before any test, so that each return
    // frees it.
    const std::unique_ptr<unsigned char[]> report(data);
    if (!report)
        return;
    if (!m_usbOpen)
        m_usbOpen = true;
    hexDumpFrame(QStringLiteral("ModelSelectionPanel::onUsbRead"), report.get());
    if (!m_usbWorker)
        return; // a report still queued when the detection ended
    if (isDeviceFrame(report.get())) {
        handleUsbInitVersion(report.get());
    } else {
        qDebug() << "ModelSelectionPanel::onUsbRead unexpected reply";
        exitHandler()(EXIT_CODE_UNEXPECTED_REPLY);
    }
}

void ModelSelectionPanel::handleUsbInitVersion(const uint8_t* data)
{
    DeviceModelText() = modelTextFromReply(data);
    qDebug() << "INTO model >>>" << DeviceModelText();
    const uint32_t bit = modelBitForText(DeviceModelText());
    // A text that names no known model gives 0: the detection goes on with the next reply,
    // although DeviceModelText already holds the new text.
    if (!bit)
        return;
    // Timer and worker end before the signal goes out, so its receivers find the device closed.
    // The timer must still exist here: onConfirm deletes it but also stops the worker, and
    // onUsbRead then passes no more replies on.
    m_probeTimer->stop();
    m_selection = bit;
    stopWorker();
    emit model(Select(m_selection), 0);
}

void ModelSelectionPanel::onModelSelected(Select model, int stype)
{
    qDebug() << "ModelSelectionPanel::onModelSelected model:" << Qt::hex << uint32_t(model) << "stype:" << stype;
    // With stype 1 the user has set the buttons already; only a detected model has to be shown on
    // them.
    if (stype != 0)
        return;
    m_okBtn->setDisabledLook(true);
    for (CCModelButton* button : qAsConst(m_modelButtons))
        button->setChecked(buttonMatchesModel(button->text(), model));
}

void ModelSelectionPanel::onSelect(bool check)
{
    // sender() is set only when a signal makes the call, so calling this slot directly does
    // nothing.
    auto* button = qobject_cast<CCModelButton*>(sender());
    if (!button)
        return;
    qDebug() << "ModelSelectionPanel::onSelect model:" << button->text() << "check:" << check;
    if (!check) {
        // Once no bit is left, onConfirm refuses to go on.
        m_selection &= ~modelBitsClearedByButton(button->text());
        return;
    }
    // Replaces the selection instead of adding to it: with Wren chosen, a click on Lark leaves
    // Lark's value alone, and the loop unchecks Wren.
    m_selection = modelBitForButton(button->text());
    for (CCModelButton* other : qAsConst(m_modelButtons))
        if (other != button && other->isChecked())
            other->setChecked(false);
}

void ModelSelectionPanel::onConfirm()
{
    if (m_selection == 0) {
        qDebug() << "please select a model first!";
        return;
    }
    qDebug() << "ModelSelectionPanel::onConfirm selection:" << Qt::hex << m_selection;
    m_loadingLabel->show();
    setCursor(Qt::WaitCursor);
    // Null from the second confirmation on, which is why isDetecting and the boot check test the
    // pointer too.
    if (m_probeTimer) {
        m_probeTimer->stop();
        m_probeTimer->deleteLater();
        m_probeTimer = nullptr;
    }
    stopWorker();
    m_confirmDelay->start(); // a second confirmation within the delay restarts it: one emission
}

void ModelSelectionPanel::setProgress(int value)
{
    if (!m_progressBar->isVisible())
        m_progressBar->show();
    // QProgressBar ignores a value outside its range of 0 to 100 and keeps the old one.
    m_progressBar->setValue(value);
}

void ModelSelectionPanel::onUsbBootProcess()
{
    // The questions below run nested event loops; the detection pauses meanwhile so that a
    // second check never starts on top of this one.
    if (m_bootCheckRunning || !m_usbWorker)
        return;
    int found = -1;
    UsbThread* worker = m_usbWorker;
    QMetaObject::invokeMethod(
        worker, [worker, &found] { found = worker->usbInitBoot(); }, Qt::BlockingQueuedConnection);
    // 0 means that a unit in its boot loader was found. With any other answer the timer was never
    // stopped, so the ticks simply go on.
    if (found != 0)
        return;
    qDebug() << "ModelSelectionPanel::onUsbBootProcess"
             << "Found usb boot enum, begin firmware booting...";
    m_bootCheckRunning = true;
    m_probeTimer->stop();
    // The way back when no file was chosen or the image was refused. The reopen count starts from
    // 0 again, so a unit still in its boot loader brings the first question back after six ticks.
    // Timer and worker are tested because either may have gone while a question was open.
    const auto resumeDetection = [this] {
        m_bootCheckRunning = false;
        if (m_probeTimer && m_usbWorker)
            m_probeTimer->start();
    };

    CCUpgradeSuggestionBox suggestion(nullptr);
    // Declining this question or the next one ends the event loop with code 0, and the detection
    // stays stopped.
    if (suggestion.exec() != QDialog::Accepted) {
        m_bootCheckRunning = false;
        exitHandler()(0);
        return;
    }
    {
        CCMessageBox confirm(nullptr);
        confirm.setMessage(
            QObject::tr("提示"), QObject::tr("升级前，请选择正确型号的固件,否则会导致升级失败"), 0x404000, 1);
        if (confirm.exec() != QDialog::Accepted) {
            m_bootCheckRunning = false;
            exitHandler()(0);
            return;
        }
    }
    const QString path = FirmwareRecovery::askImagePath();
    if (path.isEmpty()) {
        resumeDetection();
        return;
    }
    switch (FirmwareRecovery::checkImage(path)) {
    // Returns to the detection without a message, unlike the two refusals below.
    case FirmwareRecovery::ImageCheck::Unreadable:
        resumeDetection();
        return;
    case FirmwareRecovery::ImageCheck::BadChecksum:
        CCMessageBox::showWarning(nullptr, tr("提示"), tr("错误校验和,升级失败"), 0x400, 1);
        resumeDetection();
        return;
    case FirmwareRecovery::ImageCheck::TooLarge:
        FirmwareRecovery::refuseTooLarge();
        resumeDetection();
        return;
    case FirmwareRecovery::ImageCheck::Ok:
        break;
    }
    // The panel's worker has to let go of the device before the transfer. From here there is no
    // way back to the detection.
    stopWorker();
    QThread::sleep(1);
    FirmwareRecovery::transfer(path);
    QThread::sleep(1);
    m_bootCheckRunning = false;
    // Sent after a failed transfer as well, since transfer() reports no result.
    exitHandler()(EXIT_CODE_RESTART);
}

bool ModelSelectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Moves over the buttons stop here; passed on, they would reach the panel as the parent and
    // drag it. The cast only serves the pointer comparison in contains(), as watched may be
    // another widget. The progress bar's events go through unchanged.
    if (event->type() == QEvent::MouseMove
        && (watched == m_okBtn || m_modelButtons.contains(static_cast<CCModelButton*>(watched))))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ModelSelectionPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_globalPosAtPress = event->globalPos();
        m_windowPosAtPress = pos();
    }
    QDialog::mousePressEvent(event);
}

void ModelSelectionPanel::mouseMoveEvent(QMouseEvent* event)
{
    // The position is worked out from the press, not from the last move, so no error adds up:
    // pressed at (500, 300) with the window at (400, 200), a move to (520, 310) puts it at (420,
    // 210).
    if (event->buttons() & Qt::LeftButton)
        move(m_windowPosAtPress + (event->globalPos() - m_globalPosAtPress));
    QDialog::mouseMoveEvent(event);
}

void ModelSelectionPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_globalPosAtPress = event->globalPos();
    QDialog::mouseReleaseEvent(event);
}

void ModelSelectionPanel::paintEvent(QPaintEvent* event)
{
    // No layout manages the children: each paint puts them at these coordinates, so a position set
    // elsewhere lasts only until the next one.
    m_closeBtn->move(564, 12);
    m_brandLogo->move(37, 36);
    m_productLogo->move(37, 212);
    m_selectCaption->move(255, 225);
    m_selectFrame->move(24, 257);
    // Takes an array of exactly six names. The columns start at 40, 129 and so on to 485; the last
    // button, 77 wide, ends at 562, level with the right edge of OK (40 + 522).
    const auto place = [this](const char* const(&row)[6], int y) {
        for (int i = 0; i < 6; ++i)
            for (CCModelButton* button : qAsConst(m_modelButtons))
                if (button->text() == QLatin1String(row[i]))
                    button->move(40 + 89 * i, y);
    };
    place(firstRow, 269);
    place(secondRow, 309);
    m_okBtn->move(40, 347);
    m_progressBar->move(0, 393);
    // Kept inside the panel, so its bottom edge cuts nothing of the text.
    m_loadingLabel->move(235, std::min(347 + 38, height() - m_loadingLabel->height()));
    QDialog::paintEvent(event);
}

void ModelSelectionPanel::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. The model names on the
    // buttons are fixed texts and stay as they are.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ModelSelectionPanel::retranslate()
{
    m_selectCaption->setText(tr("选择机型："));
    m_selectCaption->adjustSize();
    m_loadingLabel->setText(tr("加载中, 请等待 ......"));
    // Without a layout the label keeps its old size unless adjusted. Its height also decides where
    // paintEvent puts it: a label 20 high goes to min(385, 400 - 20) = 380.
    m_loadingLabel->adjustSize();
}
