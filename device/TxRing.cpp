#include "device/TxRing.h"

#include <cstring>

TxRing::TxRing()
    : m_slots(new uint8_t[size_t(kSlots) * kSlotSize]())
{ }

bool TxRing::push(const uint8_t report[kSlotSize])
{
    const int next = (m_write + 1) % kSlots;
    if (next == m_read)
        return false;
    std::memcpy(m_slots.get() + size_t(next) * kSlotSize, report, kSlotSize);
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
