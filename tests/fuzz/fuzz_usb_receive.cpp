// Whatever the device sends reaches the worker's receive path: reports of any length and content,
// empty reads and read errors in any order, with requests waiting and in flight. Every report the
// worker hands up must be a 64-byte buffer it may hand up, and nothing may leak or overrun.

#include "device/DeviceFrame.h"
#include "device/HidTransport.h"
#include "device/RequestFrames.h"
#include "device/UsbThread.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Serves the input as a script: each read takes one control byte, then that many report bytes.
class ScriptedTransport : public HidTransport
{
public:
    ScriptedTransport(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    { }
    bool open(uint16_t, uint16_t) override { return m_open = true; }
    bool isOpen() const override { return m_open; }
    bool setNonBlocking() override { return true; }
    int read(uint8_t* data, int size) override
    {
        if (m_pos >= m_size)
            return 0;
        const uint8_t control = m_data[m_pos++];
        if (control == 0xFF)
            return -1;
        if (control >= 0xF0)
            return 0;
        const size_t want = size_t(control % (kInReportSize + 1));
        const size_t n = std::min({want, size_t(size), m_size - m_pos});
        std::memcpy(data, m_data + m_pos, n);
        m_pos += n;
        return int(n);
    }
    int write(const uint8_t*, int size) override
    {
        // One write in 64 fails, steered by the script's position.
        return (m_pos % 64) == 63 ? -1 : size;
    }
    void close() override { m_open = false; }
    bool probe(uint16_t, uint16_t) override { return false; }
    bool exhausted() const { return m_pos >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_open = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto owned = std::make_unique<ScriptedTransport>(data, size);
    ScriptedTransport* transport = owned.get();
    UsbThread worker(std::move(owned));
    unsigned handedUp = 0;
    QObject::connect(&worker, &UsbThread::readData, [&handedUp](uint8_t* report) {
        if (!shouldHandUpReport(report))
            std::abort();
        unsigned sum = 0;
        for (int i = 0; i < kInReportSize; ++i)
            sum += report[i];
        handedUp += sum & 1;
        delete[] report;
    });
    if (worker.usbInit() != 0)
        return 0;
    for (int i = 0; i < 3; ++i)
        worker.onInputMatric(presetPieceReadRequest(0, 0, 1, i).newBuffer());
    worker.onLoadSingleScene(2);
    for (int step = 0; step < 2000 && !transport->exhausted(); ++step) {
        if (step % 9 == 4)
            worker.UsbReadAndHandshake();
        else
            worker.UsbReadAnd();
        if (step == 60)
            worker.onResetDSP();
    }
    return 0;
}
