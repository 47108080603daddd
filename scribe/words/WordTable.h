// WordTable: the word list's look-up table. Each text it holds is the
// Chinese part of an entry, or its key (the Chinese part without ASCII
// blanks), or both, as most Chinese parts have no blank: the first entry
// with that Chinese part, and the first entry with that key and its
// English part.
//
// A list of a hundred thousand words is looked up word by word right after
// it was read or built, when little of it is in the processor's cache, so
// the table is made of two dense runs of memory: the slots (open
// addressing, each 8 bytes: 16 bits of the text's hash and the place of
// its record) and the records, each one run of bytes holding the text and
// the English part, in blocks that are never moved. A look-up reads one
// slot and one record; a node per text, a separate string for each
// English part and the pointers between them cost a miss of the cache
// each, which is what every word of a large list paid.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

class WordTable {
public:
    // The hash a text is filed under; the caller computes it once for the
    // find and the add of one word.
    static uint64_t hashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

    // Room for count texts without growing the slots.
    void reserve(size_t count) {
        size_t slots = 16;
        while (slots / 2 < count) slots *= 2;
        if (slots > slots_.size()) rehash(slots);
    }

    // The slot of the text, or -1 when the table does not hold it.
    ptrdiff_t find(std::string_view text, uint64_t hash) const {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        const uint64_t fragment = fragmentOf(hash);
        for (size_t i = (size_t)hash & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0) return -1;
            if ((slot & kFragmentMask) == fragment && textOf(recordAt(slot)) == text) return (ptrdiff_t)i;
        }
    }

    // What a text found holds: the first entry with it as its Chinese part,
    // the first entry with it as its key, that entry's English part; -1 for
    // no such entry.
    int64_t chineseEntry(ptrdiff_t slot) const { return header(recordAt(slots_[(size_t)slot])).chineseEntry; }
    int64_t keyEntry(ptrdiff_t slot) const { return header(recordAt(slots_[(size_t)slot])).keyEntry; }
    std::string_view english(ptrdiff_t slot) const {
        const char* record = recordAt(slots_[(size_t)slot]);
        const Header h = header(record);
        return std::string_view(record + sizeof(Header) + h.textLength, h.englishLength);
    }

    // Files a text the table does not hold yet. The slots found before are
    // no longer valid.
    void add(std::string_view text, uint64_t hash, int64_t chineseEntry, int64_t keyEntry, std::string_view english) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2);
        place(store(text, chineseEntry, keyEntry, english), hash);
        ++count_;
    }

    void setChineseEntry(ptrdiff_t slot, int64_t entry) {
        char* record = recordAt(slots_[(size_t)slot]);
        Header h = header(record);
        h.chineseEntry = entry;
        std::memcpy(record, &h, sizeof h);
    }

    // Gives a text its key entry and English part. An English part that
    // does not fit where the old one stood takes a new record, and the old
    // one is written off; once what is written off outweighs the records in
    // use, the records are written anew, so that a word set over and over
    // does not grow the table. The slots found before are no longer valid.
    void setKey(ptrdiff_t slot, int64_t entry, std::string_view english) {
        char* record = recordAt(slots_[(size_t)slot]);
        Header h = header(record);
        const size_t bytes = recordBytes(h);
        h.keyEntry = entry;
        h.englishLength = (uint32_t)english.size();
        if (recordBytes(h) == bytes) {
            std::memcpy(record, &h, sizeof h);
            if (!english.empty()) std::memcpy(record + sizeof h + h.textLength, english.data(), english.size());
            return;
        }
        const uint64_t at = store(std::string_view(record + sizeof h, h.textLength), h.chineseEntry, entry, english);
        skipOver(record, bytes);
        waste_ += bytes;
        slots_[(size_t)slot] = (slots_[(size_t)slot] & kFragmentMask) | at;
        if (waste_ > kBlockBytes && waste_ > used_ - waste_) compact();
    }

private:
    struct Header {
        int64_t chineseEntry;    // the first entry with the text as its Chinese part, or -1
        int64_t keyEntry;        // the first entry with the text as its key, or -1
        uint32_t textLength;     // the bytes of the text, after the header
        uint32_t englishLength;  // the bytes of the English part, after the text
    };
    struct Release {
        void operator()(char* bytes) const { ::operator delete(bytes, std::align_val_t(kLineBytes)); }
    };
    struct Block {
        std::unique_ptr<char, Release> bytes;  // aligned to a line of the cache
        size_t used = 0;                       // the records written, from the start
        size_t capacity = 0;                   // the bytes of the block
    };

    // A slot: 0 when empty, else the high 16 bits of the text's hash and,
    // below them, the record's block number times kBlockBytes plus its
    // offset in the block, plus one. A record longer than a block has a
    // block of its own, at offset 0.
    static constexpr uint64_t kFragmentMask = 0xFFFFull << 48;
    static constexpr size_t kBlockBytes = 64 * 1024;
    // Records start at multiples of 8 bytes, and one that fits in a line
    // of the processor's cache (64 bytes) does not straddle two, so that a
    // look-up reads one line of records. Bytes skipped (to the next line,
    // or a record written off) start with their count as a Chinese entry
    // number: -2 - count.
    static constexpr size_t kLineBytes = 64;
    static constexpr size_t kAlign = 8;

    static uint64_t fragmentOf(uint64_t hash) { return hash & kFragmentMask; }
    static Header header(const char* record) {
        Header h;
        std::memcpy(&h, record, sizeof h);
        return h;
    }
    static std::string_view textOf(const char* record) {
        return std::string_view(record + sizeof(Header), header(record).textLength);
    }
    static size_t recordBytes(const Header& h) {
        return (sizeof(Header) + h.textLength + h.englishLength + kAlign - 1) / kAlign * kAlign;
    }
    static void skipOver(char* bytes, size_t count) {
        const int64_t marker = -2 - (int64_t)count;
        std::memcpy(bytes, &marker, sizeof marker);
    }

    char* recordAt(uint64_t slot) const {
        const uint64_t at = (slot & ~kFragmentMask) - 1;
        return blocks_[(size_t)(at / kBlockBytes)].bytes.get() + at % kBlockBytes;
    }

    // Calls visit(offset, record) for each record of a block in use, in
    // the order written.
    template <typename Visit>
    static void forEachRecord(const Block& block, Visit visit) {
        for (size_t offset = 0; offset < block.used;) {
            const char* record = block.bytes.get() + offset;
            int64_t first;
            std::memcpy(&first, record, sizeof first);
            if (first <= -2) {
                offset += (size_t)(-2 - first);
                continue;
            }
            visit(offset, record);
            offset += recordBytes(header(record));
        }
    }

    // Writes a record in the last block, or a new one; its place as a slot
    // holds it (without the fragment).
    uint64_t store(std::string_view text, int64_t chineseEntry, int64_t keyEntry, std::string_view english) {
        const Header h{chineseEntry, keyEntry, (uint32_t)text.size(), (uint32_t)english.size()};
        const size_t bytes = recordBytes(h);
        size_t skip = 0;
        if (!blocks_.empty()) {
            const size_t room = kLineBytes - blocks_.back().used % kLineBytes;
            if (bytes <= kLineBytes && room < bytes) skip = room;
        }
        if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < skip + bytes) {
            Block block;
            block.capacity = bytes > kBlockBytes ? bytes : kBlockBytes;
            block.bytes.reset(static_cast<char*>(::operator new(block.capacity, std::align_val_t(kLineBytes))));
            blocks_.push_back(std::move(block));
            skip = 0;
        }
        Block& block = blocks_.back();
        if (skip) {
            skipOver(block.bytes.get() + block.used, skip);
            block.used += skip;
            used_ += skip;
        }
        char* record = block.bytes.get() + block.used;
        std::memcpy(record, &h, sizeof h);
        if (!text.empty()) std::memcpy(record + sizeof h, text.data(), text.size());
        if (!english.empty()) std::memcpy(record + sizeof h + text.size(), english.data(), english.size());
        const uint64_t at = (uint64_t)(blocks_.size() - 1) * kBlockBytes + block.used + 1;
        block.used += bytes;
        used_ += bytes;
        return at;
    }

    void place(uint64_t at, uint64_t hash) {
        const size_t mask = slots_.size() - 1;
        size_t i = (size_t)hash & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = fragmentOf(hash) | at;
    }

    // New slots, filled from the records in the order they were written,
    // so that the growth reads the records straight through.
    void rehash(size_t slots) {
        slots_.assign(slots, 0);
        for (size_t b = 0; b < blocks_.size(); ++b)
            forEachRecord(blocks_[b], [&](size_t offset, const char* record) {
                place((uint64_t)b * kBlockBytes + offset + 1, hashOf(textOf(record)));
            });
    }

    // The records in use written into new blocks, in their order, and the
    // slots made again for them.
    void compact() {
        std::vector<Block> old;
        old.swap(blocks_);
        used_ = waste_ = 0;
        for (const Block& block : old)
            forEachRecord(block, [&](size_t, const char* record) {
                const Header h = header(record);
                store(std::string_view(record + sizeof h, h.textLength), h.chineseEntry, h.keyEntry,
                      std::string_view(record + sizeof h + h.textLength, h.englishLength));
            });
        rehash(slots_.size());
    }

    std::vector<uint64_t> slots_;  // a power of two of them, at most half in use
    std::vector<Block> blocks_;    // the records, in the order they were written
    size_t count_ = 0;             // the texts filed
    size_t used_ = 0;              // the bytes of the blocks written, in use or skipped
    size_t waste_ = 0;             // the bytes of the records written off
};
