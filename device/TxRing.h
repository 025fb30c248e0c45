#pragma once

// The USB worker's transmit queue: 2048 slots of one 65-byte HID report each, at most 2047
// waiting. A write whose target (queueTarget) matches one still waiting takes that one's place
// instead of queueing behind it, unless a frame that is never merged stands between them (a reset,
// a per-output EQ bypass, a read: it may change what the waiting write means): the latest value
// goes out, in the place of the first, and the order of everything else stays.
// A push onto a full ring is dropped. One allocation, made with the ring; used on the worker's
// thread only.

#include <cstdint>
#include <memory>

class TxRing
{
public:
    static constexpr int kSlots = 2048;
    static constexpr int kSlotSize = 65;
    static constexpr int kCapacity = kSlots - 1;

    TxRing();

    // Copies the report in, or over the waiting write it replaces (then *replaced is set); false
    // (and nothing kept) when the ring is full.
    bool push(const uint8_t report[kSlotSize], bool* replaced = nullptr);
    // Copies the oldest report out; false when the ring is empty.
    bool pop(uint8_t report[kSlotSize]);
    void clear() { m_read = m_write = 0; }

    bool isEmpty() const { return m_read == m_write; }
    int size() const { return (m_write - m_read + kSlots) % kSlots; }
    int readIndex() const { return m_read; }
    int writeIndex() const { return m_write; }

private:
    std::unique_ptr<uint8_t[]> m_slots;
    std::unique_ptr<uint64_t[]> m_targets; // queueTarget of each slot's frame
    int m_read = 0;
    int m_write = 0;
};
