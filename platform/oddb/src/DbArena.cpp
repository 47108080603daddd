// The object pools of databases (see DbArena.h), and the allocation of
// database objects: each object carries, before it, the pool it came from
// (or none, for one from the heap), so that deleting it finds its way back.
#include "DbArena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "DbImpl.h"
#include "DbObject.h"

namespace oddb {

namespace {

// The first chunk is small, so that a small drawing costs little memory;
// each next one is twice the last, up to 2 MiB. Every first touch of a
// page is a trap, which costs more than the work done in the page: the
// pages of a chunk are made ready a few at a time, in one call each, as
// the pool reaches them; and a whole chunk at once when the part of the
// file read so far says that the rest of it will fill most of one. Pages
// are the system's small ones: a large page is quicker to have only while
// the system has large pages free, and just after another process of
// much memory has ended (the benchmark's peer, a previous drawing's
// process) each one costs what many small ones do, five times over.
const size_t kFirstChunk = size_t(64) << 10;
const size_t kChunk = size_t(2) << 20;
const size_t kReadyAhead = size_t(256) << 10;

// Where an object came from is told by its address. Room in a pool, and
// room from the heap, starts on a 16-byte boundary: an object of a pool
// lies one word past it, after the word that names its pool, and an
// object of the heap lies on it, with nothing before it, so that the
// hundreds of thousands of objects a module makes cost the heap no more
// than their own size. The library's objects need 8-byte alignment only.
const size_t kPoolWord = sizeof(ObjectArena*);
const std::uintptr_t kPooledBit = 8;
static_assert(alignof(OdDbObject) <= kPoolWord, "an object of a pool lies one word past a 16-byte boundary");
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16, "room from the heap starts on a 16-byte boundary");

thread_local ObjectArena* g_current = nullptr;

bool isPooled(const void* object) { return (reinterpret_cast<std::uintptr_t>(object) & kPooledBit) != 0; }
ObjectArena* poolOf(const void* object) {
    ObjectArena* arena;
    std::memcpy(&arena, static_cast<const char*>(object) - kPoolWord, sizeof arena);
    return arena;
}

}  // namespace

char* mapFromSystem(size_t bytes, size_t align) {
    size_t span = bytes + align;
    void* p = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(p);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + align - 1) & ~(uintptr_t)(align - 1));
    if (aligned > start) ::munmap(start, (size_t)(aligned - start));
    char* end = start + span;
    if (aligned + bytes < end) ::munmap(aligned + bytes, (size_t)(end - aligned - bytes));
    return aligned;
}

void* ObjectArena::allocate(size_t size) {
    size = (size + 15) & ~size_t(15);
    if (size > kFirstChunk / 8) return nullptr;
    if ((size_t)(m_end - m_next) < size) newChunk();
    void* p = m_next;
    m_next += size;
    if (m_next > m_ready) makeReady();
    return p;
}

void ObjectArena::newChunk() {
    Chunk c;
    bool whole = false;
    if (m_chunks.empty()) {
        c.bytes = kFirstChunk;
        c.start = static_cast<char*>(std::malloc(c.bytes));
        if (!c.start) throw std::bad_alloc();
        c.fromHeap = true;
    } else if (expectedMore() >= kChunk / 2) {
        c.bytes = kChunk;
        c.start = mapFromSystem(kChunk, pageSize());
        whole = makePresent(c.start, c.bytes);
    } else {
        c.bytes = std::min(kChunk, m_chunks.back().bytes * 2);
        c.start = mapFromSystem(c.bytes, pageSize());
    }
    m_chunks.push_back(c);
    m_pooled += c.bytes;
    m_next = c.start;
    m_end = c.start + c.bytes;
    // The heap's chunk, and a chunk made present whole, need no readying.
    m_ready = c.fromHeap || whole ? m_end : c.start;
}

bool makePresent(const void* start, size_t bytes, PageUse use) {
#if defined(MADV_POPULATE_WRITE) && defined(MADV_POPULATE_READ)
    int advice = use == PageUse::kWrite ? MADV_POPULATE_WRITE : MADV_POPULATE_READ;
    return ::madvise(const_cast<void*>(start), bytes, advice) == 0;
#else
    (void)start;
    (void)bytes;
    (void)use;
    return false;
#endif
}

size_t pageSize() {
    static const size_t size = (size_t)::sysconf(_SC_PAGESIZE);
    return size;
}

const char* pageStart(const void* p) {
    return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t)(pageSize() - 1));
}

const char* pageStartAtOrAfter(const void* p) { return pageStart(static_cast<const char*>(p) + pageSize() - 1); }

void ObjectArena::makeReady() {
    size_t bytes = std::min(kReadyAhead, (size_t)(m_end - m_ready));
    if (!makePresent(m_ready, bytes)) {
        m_ready = m_end;  // not offered by the system: the pages fault in one by one
        return;
    }
    m_ready += bytes;
}

size_t ObjectArena::expectedMore() const {
    if (m_readOf == 0 || m_read == 0 || m_read >= m_readOf) return 0;
    double used = (double)(m_pooled - (size_t)(m_end - m_next));
    return (size_t)(used * (double)(m_readOf - m_read) / (double)m_read);
}

ObjectArena::~ObjectArena() {
    for (const Chunk& c : m_chunks) {
        if (c.fromHeap) std::free(c.start);
        else ::munmap(c.start, c.bytes);
    }
}

HeapGrowth::HeapGrowth() : m_present(static_cast<char*>(::sbrk(0))) {}

void HeapGrowth::makeNewPagesPresent() {
    char* end = static_cast<char*>(::sbrk(0));
    if (end == reinterpret_cast<char*>(-1) || end == m_present) return;
    if (end > m_present) {
        const char* from = pageStartAtOrAfter(m_present);
        if (end > from) makePresent(from, (size_t)(end - from));
    }
    m_present = end;  // or the heap gave pages back: it is followed from its new end
}

void setPackedXDataInPool(OdDbObject* object, std::string_view packed) {
    ObjectArena* arena = isPooled(object) ? poolOf(object) : nullptr;
    char* room = arena && !packed.empty() ? static_cast<char*>(arena->allocate(OdDbPackedXData::pooledSize(packed)))
                                          : nullptr;
    if (!room) {
        object->setPackedXData(packed);
        return;
    }
    OdDbObjectAccess::usePooledXData(object, room, packed);
}

ArenaScope::ArenaScope(ObjectArena* arena) : m_previous(g_current) { g_current = arena; }
ArenaScope::~ArenaScope() { g_current = m_previous; }

}  // namespace oddb

void* OdDbObject::operator new(size_t size) {
    if (oddb::ObjectArena* arena = oddb::g_current) {
        if (void* room = arena->allocate(size + oddb::kPoolWord)) {
            arena->retain();
            std::memcpy(room, &arena, sizeof arena);
            return static_cast<char*>(room) + oddb::kPoolWord;
        }
    }
    return ::operator new(size);
}

void OdDbObject::operator delete(void* p) {
    if (!p) return;
    if (oddb::isPooled(p)) oddb::poolOf(p)->release();  // the room goes back with the arena's chunks
    else ::operator delete(p);
}
