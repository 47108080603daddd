// The entries of a database by handle: one flat table of open addressing,
// without a node to allocate (and to free) for each of the hundreds of
// thousands of objects a drawing may have. Handles are never 0, which
// marks a free slot. An entry is taken out alone only when its object
// takes another handle (see OdDbBlockReference::explodeHandingOverDefinition).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

struct OdDbStub;

namespace oddb {

class HandleMap {
public:
    OdDbStub* find(std::uint64_t handle) const {
        if (m_slots.empty() || handle == 0) return nullptr;
        for (size_t i = slotOf(handle);; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.handle == handle) return s.stub;
            if (s.handle == 0) return nullptr;
        }
    }
    bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }
    // Adds handle (not 0, not there yet).
    void insert(std::uint64_t handle, OdDbStub* stub) {
        makeRoomForOneMore();
        place(handle, stub);
        ++m_count;
    }
    // Adds handle (not 0) unless it is there already: false then.
    bool insertNew(std::uint64_t handle, OdDbStub* stub) {
        makeRoomForOneMore();
        size_t i = slotOf(handle);
        for (; m_slots[i].handle != 0; i = (i + 1) & m_mask)
            if (m_slots[i].handle == handle) return false;
        m_slots[i] = Slot{handle, stub};
        ++m_count;
        return true;
    }
    // Takes the handle out; false when it is not there. The entries after
    // it in its run move up, so that every look-up still ends at a free slot.
    bool erase(std::uint64_t handle) {
        if (m_slots.empty() || handle == 0) return false;
        size_t i = slotOf(handle);
        for (; m_slots[i].handle != handle; i = (i + 1) & m_mask)
            if (m_slots[i].handle == 0) return false;
        for (size_t j = (i + 1) & m_mask; m_slots[j].handle != 0; j = (j + 1) & m_mask) {
            // An entry stays where a look-up from its own slot would not pass the hole.
            const size_t home = slotOf(m_slots[j].handle);
            if (((j - home) & m_mask) < ((j - i) & m_mask)) continue;
            m_slots[i] = m_slots[j];
            i = j;
        }
        m_slots[i] = Slot();
        --m_count;
        return true;
    }
    // Room for count entries without growing (a table at most three quarters full).
    void reserve(size_t count) {
        size_t n = 64;
        while (n * 3 < count * 4) n *= 2;
        if (n > m_slots.size()) grow(n);
    }
    void clear() {
        m_slots = Slots();
        m_mask = 0;
        m_count = 0;
    }
    size_t size() const { return m_count; }

private:
    struct Slot {
        std::uint64_t handle = 0;
        OdDbStub* stub = nullptr;
    };
    // Handles come in runs (1, 2, 3 ...): a multiplicative hash spreads
    // them, eight at a time, so that a run fills neighbouring slots (a file
    // read adds its objects in the order of their handles).
    size_t slotOf(std::uint64_t handle) const {
        std::uint64_t run = ((handle >> 3) * 0x9E3779B97F4A7C15ull) >> 32;
        return (size_t)((run << 3) | (handle & 7)) & m_mask;
    }
    void place(std::uint64_t handle, OdDbStub* stub) {
        size_t i = slotOf(handle);
        while (m_slots[i].handle != 0) i = (i + 1) & m_mask;
        m_slots[i] = Slot{handle, stub};
    }
    // A table at most three quarters full, doubled when it would be more.
    void makeRoomForOneMore() {
        if ((m_count + 1) * 4 > m_slots.size() * 3) grow(m_slots.empty() ? 64 : m_slots.size() * 2);
    }
    void grow(size_t slots) {
        Slots old = std::move(m_slots);
        m_slots = Slots(slots);
        m_mask = slots - 1;
        for (size_t i = 0; i < old.size(); ++i)
            if (old[i].handle != 0) place(old[i].handle, old[i].stub);
    }

    // The slots, zeroed: from the heap, or for a large table (a drawing of
    // a hundred thousand objects has one of megabytes) large pages from
    // the system, each faulted in once instead of 512 times.
    class Slots {
    public:
        Slots() = default;
        explicit Slots(size_t count);
        Slots(Slots&& other) noexcept { take(other); }
        Slots& operator=(Slots&& other) noexcept {
            if (this != &other) {
                release();
                take(other);
            }
            return *this;
        }
        ~Slots() { release(); }
        Slot& operator[](size_t i) { return m_slots[i]; }
        const Slot& operator[](size_t i) const { return m_slots[i]; }
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }

    private:
        void take(Slots& other) {
            m_slots = std::exchange(other.m_slots, nullptr);
            m_count = std::exchange(other.m_count, 0);
            m_mappedBytes = std::exchange(other.m_mappedBytes, 0);
        }
        void release();
        Slot* m_slots = nullptr;
        size_t m_count = 0;
        size_t m_mappedBytes = 0;  // 0: from the heap
    };

    Slots m_slots;
    size_t m_mask = 0;
    size_t m_count = 0;
};

}  // namespace oddb
