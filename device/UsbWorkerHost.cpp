/*
 * Gives a UsbThread its own thread and lets the owner call it as if it were local: each call is
 * run there and waited for, so stop can close the device before it ends the thread.
 */
#include "device/UsbWorkerHost.h"

UsbWorkerHost::UsbWorkerHost(std::unique_ptr<HidTransport> transport)
    : m_thread(new QThread)
    , m_worker(transport ? new UsbThread(std::move(transport)) : new UsbThread)
{
    m_thread->setObjectName(QStringLiteral("usb-worker"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

UsbWorkerHost::~UsbWorkerHost()
{
    stop();
}

int UsbWorkerHost::open()
{
    return run([](UsbThread& w) { return w.usbInit(); });
}

void UsbWorkerHost::step(int n)
{
    run([n](UsbThread& w) {
        for (int i = 0; i < n; ++i)
            w.UsbReadAnd();
    });
}

void UsbWorkerHost::handshakeStep(int n)
{
    run([n](UsbThread& w) {
        for (int i = 0; i < n; ++i)
            w.UsbReadAndHandshake();
    });
}

void UsbWorkerHost::stop()
{
    if (!m_thread)
        return;
    // Needs the thread's loop still running: after quit nothing would answer this blocking call.
    run([](UsbThread& w) { w.usbClose(); });
    // The worker is deleted on its own thread once the thread's loop has ended.
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    // Makes a second stop, such as the destructor's, return at once.
    m_thread = nullptr;
    m_worker = nullptr;
}
