#pragma once

// A UsbThread on a thread of its own, with the life cycle every owner follows: the worker is
// created without a parent and moved to a new thread; connect to worker() before open(); stop()
// (or the destructor) closes the device on the worker's thread, quits the thread and waits for
// it, never terminating it by force.

#include "device/UsbThread.h"

#include <QMetaObject>
#include <QThread>

#include <memory>
#include <type_traits>

// Runs f(*w) on w's thread and waits for its result. Never call it from that thread.
template <class F> auto runOnWorker(UsbThread* w, F f) -> std::invoke_result_t<F, UsbThread&>
{
    using R = std::invoke_result_t<F, UsbThread&>;
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(
            w, [w, &f] { f(*w); }, Qt::BlockingQueuedConnection);
    } else {
        R result {};
        QMetaObject::invokeMethod(
            w, [w, &f, &result] { result = f(*w); }, Qt::BlockingQueuedConnection);
        return result;
    }
}

class UsbWorkerHost
{
public:
    // Without a transport the program's own is taken (HidTransport::create).
    explicit UsbWorkerHost(std::unique_ptr<HidTransport> transport = nullptr);
    ~UsbWorkerHost();
    UsbWorkerHost(const UsbWorkerHost&) = delete;
    UsbWorkerHost& operator=(const UsbWorkerHost&) = delete;

    UsbThread* worker() const { return m_worker; }
    QThread* thread() const { return m_thread; }

    // Runs f(worker) on the worker's thread and waits for its result. Never call it from the
    // worker's own thread.
    template <class F> auto run(F f) -> std::invoke_result_t<F, UsbThread&> { return runOnWorker(m_worker, f); }

    int open(); // usbInit on the worker's thread: 0 or -1
    void step(int n = 1); // n poll steps, each finished before the next
    void handshakeStep(int n = 1); // n detection steps
    void stop();

private:
    QThread* m_thread = nullptr;
    UsbThread* m_worker = nullptr;
};
