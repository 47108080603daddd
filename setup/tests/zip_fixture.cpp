// Zip archives for the tests; see zip_fixture.h.
#include "zip_fixture.h"

#include <zlib.h>

#include "vaelmor/codepage.h"

namespace setuptest {

namespace {

void put16(std::string& out, uint32_t v) {
    out += (char)(v & 0xFF);
    out += (char)((v >> 8) & 0xFF);
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second) {
    const uint32_t date = (uint32_t)((year - 1980) << 9 | month << 5 | day);
    const uint32_t time = (uint32_t)(hour << 11 | minute << 5 | second / 2);
    return date << 16 | time;
}

std::string makeZip(const std::vector<ZipFixtureEntry>& entries) {
    std::string out, central;
    for (const ZipFixtureEntry& e : entries) {
        const uint32_t crc = (uint32_t)crc32(0, (const Bytef*)e.data.data(), (uInt)e.data.size());
        const uint32_t size = (uint32_t)e.data.size();
        const uint32_t claimed = e.claimedSize < 0 ? size : (uint32_t)e.claimedSize;
        const uint32_t flag = e.utf8Name ? 0x800 : 0;
        const std::string name = e.utf8Name ? vaelmor::gbkToUtf8(e.name) : e.name;
        const uint32_t offset = (uint32_t)out.size();
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flag);
        put16(out, 0);                      // stored
        put32(out, e.dosDate);              // time, then date
        put32(out, crc);
        put32(out, size);
        put32(out, claimed);
        put16(out, (uint32_t)name.size());
        put16(out, 0);
        out += name;
        out += e.data;

        put32(central, 0x02014b50);
        put16(central, e.unixMode ? (3 << 8 | 20) : 20);
        put16(central, 20);
        put16(central, flag);
        put16(central, 0);
        put32(central, e.dosDate);
        put32(central, crc);
        put32(central, size);
        put32(central, claimed);
        put16(central, (uint32_t)name.size());
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.unixMode << 16);
        put32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = (uint32_t)out.size();
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, (uint32_t)entries.size());
    put16(out, (uint32_t)entries.size());
    put32(out, (uint32_t)central.size());
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

}  // namespace setuptest
