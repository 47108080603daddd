// The slots of the handle map (see HandleMap.h).
#include "HandleMap.h"

#include "DbArena.h"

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
    // Large pages, on a large-page boundary; the system's pages come zeroed.
    char* aligned = mapFromSystem(bytes, kLargePage, true);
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
