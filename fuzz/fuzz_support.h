// What the fuzz targets share: a private scratch folder for the process
// (its own drives, registry, output and home, as a test process has), and
// the input written to a file there, since the suite's parsers read files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vaelmor::fuzz {

// A file of the scratch folder holding the input, by both its names.
struct ScratchFile {
    std::string linuxPath;    // UTF-8
    std::string windowsPath;  // GBK, as the suite names it
};

// Writes the input to the scratch file of that name, a path under the
// scratch folder whose folders are made as needed (replacing what the last
// input left there), and returns its names.
ScratchFile writeScratch(const std::string& name, const uint8_t* data, size_t size);

// The input as a text of at most limit bytes (no NUL inside: the suite's
// texts end at the first one).
std::string inputText(const uint8_t* data, size_t size, size_t limit = 1 << 16);

}  // namespace vaelmor::fuzz
