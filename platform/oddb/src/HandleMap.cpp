// The slots of the handle map (see HandleMap.h).
#include "HandleMap.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace oddb {

namespace {
const size_t kLargePage = size_t(2) << 20;
}

HandleMap::Slots::Slots(size_t count) : m_count(count) {
    size_t bytes = count * sizeof(Slot);
    if (bytes < kLargePage) {
        m_slots = static_cast<Slot*>(std::calloc(count, sizeof(Slot)));
        if (!m_slots) throw std::bad_alloc();
        return;
    }
    // Whole large pages, on a large-page boundary; the system's pages come zeroed.
    size_t span = bytes + kLargePage;
    void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(p);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(uintptr_t)(kLargePage - 1));
    if (aligned > start) ::munmap(start, (size_t)(aligned - start));
    if (aligned + bytes < start + span) ::munmap(aligned + bytes, (size_t)(start + span - aligned - bytes));
    ::madvise(aligned, bytes, MADV_HUGEPAGE);
    m_slots = reinterpret_cast<Slot*>(aligned);
    m_mappedBytes = bytes;
}

void HandleMap::Slots::release() {
    if (m_mappedBytes) ::munmap(m_slots, m_mappedBytes);
    else std::free(m_slots);
    m_slots = nullptr;
    m_count = 0;
    m_mappedBytes = 0;
}

}  // namespace oddb
