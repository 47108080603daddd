// Fixture packages for the tests: a folder of XML parts beside the tests,
// zipped into a file when a test needs it.
#pragma once

#include <string>

namespace vaelmor::office::testing {

// Zips tests/fixtures/<folder> into a new file at linuxPath.
void zipFixture(const std::string& folder, const std::string& linuxPath);

}  // namespace vaelmor::office::testing
