// The slots of the handle map (see HandleMap.h).
#include "HandleMap.h"

#include "DbArena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace oddb {

namespace {
const size_t kSmallTable = size_t(64) << 10;
}

HandleMap::Slots::Slots(size_t count) : m_count(count) {
    size_t bytes = count * sizeof(Slot);
    if (bytes < kSmallTable) {
        m_slots = static_cast<Slot*>(std::calloc(count, sizeof(Slot)));
        if (!m_slots) throw std::bad_alloc();
        return;
    }
    // The system's pages come zeroed. Handles are spread over the whole
    // table, so each of its pages is touched soon: they are made present
    // at once (small pages, as the pool's: see DbArena.cpp).
    char* start = mapFromSystem(bytes, pageSize());
    makePresent(start, bytes);
    m_slots = reinterpret_cast<Slot*>(start);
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
