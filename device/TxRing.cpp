#include "device/TxRing.h"

#include "device/RequestFrames.h"

#include <cstring>

TxRing::TxRing()
    : m_slots(new uint8_t[size_t(kSlots) * kSlotSize]())
    , m_targets(new uint64_t[size_t(kSlots)]())
{ }

bool TxRing::push(const uint8_t report[kSlotSize], bool* replaced)
{
    if (replaced)
        *replaced = false;
    const uint64_t target = queueTarget(report + 1);
    if (target != 0) {
        // Newest first, back to the first frame that is never merged: past it the later write
        // would overtake that frame (a band written before a reset of its output).
        for (int i = m_write; i != m_read; i = (i + kSlots - 1) % kSlots) {
            if (m_targets[size_t(i)] == 0)
                break;
            if (m_targets[size_t(i)] == target) {
                std::memcpy(m_slots.get() + size_t(i) * kSlotSize, report, kSlotSize);
                if (replaced)
                    *replaced = true;
                return true;
            }
        }
    }
    const int next = (m_write + 1) % kSlots;
    if (next == m_read)
        return false;
    std::memcpy(m_slots.get() + size_t(next) * kSlotSize, report, kSlotSize);
    m_targets[size_t(next)] = target;
    m_write = next;
    return true;
}

bool TxRing::pop(uint8_t report[kSlotSize])
{
    if (m_read == m_write)
        return false;
    const int next = (m_read + 1) % kSlots;
    std::memcpy(report, m_slots.get() + size_t(next) * kSlotSize, kSlotSize);
    m_read = next;
    return true;
}
