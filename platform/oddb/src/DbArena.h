// The pools a database's objects are allocated from when it reads a
// drawing: objects of one drawing lie together, in large chunks, and are
// freed together when the database and the last of them are gone.
#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

class OdDbObject;

namespace oddb {

class ObjectArena {
public:
    ObjectArena() = default;
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // Room for an object (16-byte aligned); null when the object is too
    // large for the pool and should come from the heap.
    void* allocate(size_t size);
    // How far the read that fills the pool has come (bytes of the file):
    // the room the rest of the file will take is guessed from it.
    void readProgress(size_t read, size_t of) {
        m_read = read;
        m_readOf = of;
    }
    // One reference per object allocated and one for the database: the
    // chunks go with the last.
    void retain() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

private:
    ~ObjectArena();
    void newChunk();
    // Makes the next pages of the chunk ready, past the room handed out.
    void makeReady();
    size_t expectedMore() const;
    struct Chunk {
        char* start = nullptr;
        size_t bytes = 0;
        bool fromHeap = false;
    };
    std::vector<Chunk> m_chunks;  // the first from the heap, the others from the system
    size_t m_pooled = 0;          // the bytes of all chunks
    char* m_next = nullptr;
    char* m_end = nullptr;
    char* m_ready = nullptr;      // the pages up to here are ready
    size_t m_read = 0, m_readOf = 0;
    std::atomic<long> m_refs{1};
};

// While one lives, the objects made on this thread come from the arena.
class ArenaScope {
public:
    explicit ArenaScope(ObjectArena* arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    ObjectArena* m_previous;
};

// The heap's new pages made present as it grows while a drawing is read:
// the heap grows by a stretch at a time, and each page of it would
// otherwise trap at its first touch. Asked often (a look at the end of the
// heap costs no call to the system), it makes the pages the heap gained
// since the last time present in one call.
class HeapGrowth {
public:
    HeapGrowth();
    void makeNewPagesPresent();

private:
    char* m_present;  // the heap's end when last looked at
};

// bytes of zeroed memory from the system, on a boundary of align (a power
// of two, at least a page); munmap gives them back.
char* mapFromSystem(size_t bytes, size_t align);

// Makes the pages of [start, start + bytes) present now, in one call,
// instead of one trap at the first touch of each: to be written, or (a
// mapping of a file that is only read) to be read. False when the system
// does not offer it (the pages then fault in one by one).
enum class PageUse { kWrite, kRead };
bool makePresent(const void* start, size_t bytes, PageUse use = PageUse::kWrite);

// The size of the system's pages; the start of the page that p lies in,
// and of the first page at or after p.
size_t pageSize();
const char* pageStart(const void* p);
const char* pageStartAtOrAfter(const void* p);

// The XData of an object read from a file, copied into the pool the
// object lies in (an own copy for an object that lies outside any).
void setPackedXDataInPool(OdDbObject* object, std::string_view packed);

}  // namespace oddb
