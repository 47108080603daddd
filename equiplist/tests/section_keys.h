// The keys of a section of a style file in file order (GBK, as the tests'
// literals are): what the style-file tests of the material tables and of
// the Excel tables compare a save with.
#pragma once

#include <string>
#include <vector>

#include "vaelmor/testing.h"

inline std::vector<std::string> keysOf(const std::string& linuxFile, const std::string& section) {
    const std::string text = vaelmor::testing::readFile(linuxFile);
    std::vector<std::string> keys;
    bool inside = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}
