// Zip archives made byte by byte for the installer's tests and the fuzz
// seeds: stored entries whose names, sizes, times and attributes are
// exactly what a test wants, a hostile archive's included (a name with
// "..", a link, a size the data does not have).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace setuptest {

struct ZipFixtureEntry {
    std::string name;                   // GBK, with "/" or "\"; stored as UTF-8 when utf8Name
    std::string data;                   // stored as it is
    uint32_t dosDate = 0x3A6E6000;      // 2009-03-14 12:00:00
    uint32_t unixMode = 0100644;        // 0 for none (made on DOS)
    bool utf8Name = true;
    int64_t claimedSize = -1;           // the uncompressed size the headers give; -1: the data's
    bool zip64Sizes = false;            // the sizes in the zip64 extra field, the headers' fields all ones
    bool deflated = false;              // the data deflated (else stored)
};

std::string makeZip(const std::vector<ZipFixtureEntry>& entries);

// The DOS date and time (date in the high word) of a local time.
uint32_t dosDateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace setuptest
