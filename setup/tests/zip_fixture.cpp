// Zip archives for the tests; see zip_fixture.h.
#include "zip_fixture.h"

#include <zlib.h>

#include "vaelmor/codepage.h"

namespace setuptest {

namespace {

// Low byte first, as zip fields are; anything above 16 bits is dropped, so callers cut or accept
// the loss.
void put16(std::string& out, uint32_t v) {
    out += (char)(v & 0xFF);
    out += (char)((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void put64(std::string& out, uint64_t v) {
    put32(out, (uint32_t)v);
    put32(out, (uint32_t)(v >> 32));
}

// Raw deflate, as a zip entry holds it.
std::string deflated(const std::string& data) {
    z_stream z{};
    // Negative window bits make zlib leave out its own header and checksum, which a zip entry must
    // not contain.
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is asked for after the init because it depends on those settings; a buffer this
    // large lets one Z_FINISH call take all the data.
    std::string out(deflateBound(&z, (uLong)data.size()), '\0');
    z.next_in = (Bytef*)data.data();
    z.avail_in = (uInt)data.size();
    z.next_out = (Bytef*)out.data();
    z.avail_out = (uInt)out.size();
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second) {
    // 2009-03-14 gives 29 << 9 | 3 << 5 | 14 = 0x3A6E, and 12:00:00 gives 0x6000, together
    // 0x3A6E6000. Seconds are halved, so an odd one is lost, and years before 1980 don't fit.
    const uint32_t date = (uint32_t)((year - 1980) << 9 | month << 5 | day);
    const uint32_t time = (uint32_t)(hour << 11 | minute << 5 | second / 2);
    return date << 16 | time;
}

// Local headers and data go to out while the matching directory records gather in central, which
// is appended once all offsets are known. An empty list yields just the 22-byte end record.
std::string makeZip(const std::vector<ZipFixtureEntry>& entries) {
    std::string out, central;
    for (const ZipFixtureEntry& e : entries) {
        const uint32_t crc = (uint32_t)crc32(0, (const Bytef*)e.data.data(), (uInt)e.data.size());
        const std::string stored = e.deflated ? deflated(e.data) : e.data;
        const uint32_t size = (uint32_t)stored.size();
        // A claimed size changes only what the headers say; the data and its CRC stay true.
        const uint32_t claimed = e.claimedSize < 0 ? (uint32_t)e.data.size() : (uint32_t)e.claimedSize;
        const uint32_t flag = e.utf8Name ? 0x800 : 0;
        const std::string name = e.utf8Name ? vaelmor::gbkToUtf8(e.name) : e.name;
        // Taken before the local header is written, since the directory record must point at that
        // header.
        const uint32_t offset = (uint32_t)out.size();
        // A zip64 entry gives its sizes in its extra field, as a writer of
        // entries of 2^31 bytes or more does.
        std::string extra;
        // The extra field holds the uncompressed size first, the reverse of the header fields'
        // order.
        if (e.zip64Sizes) {
            put16(extra, 0x0001);
            put16(extra, 16);
            put64(extra, claimed);
            put64(extra, size);
        }
        const uint32_t headerSize = e.zip64Sizes ? 0xFFFFFFFF : size;
        const uint32_t headerClaimed = e.zip64Sizes ? 0xFFFFFFFF : claimed;
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flag);
        put16(out, e.deflated ? 8 : 0);
        put32(out, e.dosDate);              // time, then date
        put32(out, crc);
        put32(out, headerSize);
        put32(out, headerClaimed);
        put16(out, (uint32_t)name.size());
        put16(out, (uint32_t)extra.size());
        out += name;
        out += extra;
        out += stored;

        put32(central, 0x02014b50);
        // High byte 3 marks the entry as made on Unix, so a reader takes the mode from the upper
        // half of the external attributes written below.
        put16(central, e.unixMode ? (3 << 8 | 20) : 20);
        put16(central, 20);
        put16(central, flag);
        put16(central, e.deflated ? 8 : 0);
        put32(central, e.dosDate);
        put32(central, crc);
        put32(central, headerSize);
        put32(central, headerClaimed);
        put16(central, (uint32_t)name.size());
        put16(central, (uint32_t)extra.size());
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.unixMode << 16);
        put32(central, offset);
        central += name;
        central += extra;
    }
    const uint32_t centralOffset = (uint32_t)out.size();
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The counts are 16 bits wide, so more than 65535 entries would wrap.
    put16(out, (uint32_t)entries.size());
    put16(out, (uint32_t)entries.size());
    put32(out, (uint32_t)central.size());
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

}  // namespace setuptest
