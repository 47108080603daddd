// The object pools of databases (see DbArena.h), and the allocation of
// database objects: each object carries, before it, the pool it came from
// (or none, for one from the heap), so that deleting it finds its way back.
#include "DbArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "DbImpl.h"
#include "DbObject.h"

namespace oddb {

namespace {

// The first chunk is small, so that a small drawing costs little memory;
// each next one is twice the last, up to the size of a large page. Once
// the pool is large, its chunks are large pages, which the system may back
// with one page each, faulted in once instead of five hundred times.
const size_t kFirstChunk = size_t(64) << 10;
const size_t kChunk = size_t(2) << 20;
const size_t kLargePagesFrom = 8;  // chunks made before (64 KB to 2 MB, then two more: 8 MB)
const size_t kHeader = 16;  // keeps objects 16-byte aligned

thread_local ObjectArena* g_current = nullptr;

struct Header {
    ObjectArena* arena;
    size_t reserved;
};
static_assert(sizeof(Header) == kHeader, "the header keeps the alignment");

}  // namespace

void* ObjectArena::allocate(size_t size) {
    size = (size + 15) & ~size_t(15);
    if (size > kChunk / 8) return nullptr;
    if ((size_t)(m_end - m_next) < size) {
        size_t bytes = m_chunks.empty() ? kFirstChunk : std::min(kChunk, m_chunkBytes * 2);
        while (bytes < size) bytes *= 2;
        bool large = bytes == kChunk && m_chunks.size() >= kLargePagesFrom;
        char* chunk = static_cast<char*>(large ? std::aligned_alloc(kChunk, kChunk) : std::malloc(bytes));
        if (!chunk) throw std::bad_alloc();
        if (large) ::madvise(chunk, kChunk, MADV_HUGEPAGE);
        m_chunks.push_back(chunk);
        m_chunkBytes = bytes;
        m_next = chunk;
        m_end = chunk + bytes;
    }
    void* p = m_next;
    m_next += size;
    return p;
}

ObjectArena::~ObjectArena() {
    for (char* chunk : m_chunks) std::free(chunk);
}

void setPackedXDataInPool(OdDbObject* object, std::string_view packed) {
    const Header* header = reinterpret_cast<const Header*>(reinterpret_cast<const char*>(object) - kHeader);
    char* bytes = header->arena && !packed.empty() ? static_cast<char*>(header->arena->allocate(packed.size())) : nullptr;
    if (!bytes) {
        object->setPackedXData(packed);
        return;
    }
    std::memcpy(bytes, packed.data(), packed.size());
    OdDbObjectAccess::usePooledXData(object, bytes, packed.size());
}

ArenaScope::ArenaScope(ObjectArena* arena) : m_previous(g_current) { g_current = arena; }
ArenaScope::~ArenaScope() { g_current = m_previous; }

}  // namespace oddb

void* OdDbObject::operator new(size_t size) {
    oddb::ObjectArena* arena = oddb::g_current;
    void* block = arena ? arena->allocate(size + oddb::kHeader) : nullptr;
    if (block) arena->retain();
    else {
        block = ::operator new(size + oddb::kHeader);
        arena = nullptr;
    }
    static_cast<oddb::Header*>(block)->arena = arena;
    return static_cast<char*>(block) + oddb::kHeader;
}

void OdDbObject::operator delete(void* p) {
    if (!p) return;
    void* block = static_cast<char*>(p) - oddb::kHeader;
    oddb::ObjectArena* arena = static_cast<oddb::Header*>(block)->arena;
    if (arena) arena->release();  // the room goes back with the arena's chunks
    else ::operator delete(block);
}
