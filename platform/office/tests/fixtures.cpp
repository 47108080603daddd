// Zips a fixture folder into a package file.
#include "fixtures.h"

#include <filesystem>
#include <stdexcept>

#include "package.h"
#include "vaelmor/testing.h"

namespace vaelmor::office::testing {

void zipFixture(const std::string& folder, const std::string& linuxPath) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(VAELMOR_TEST_DIR) / "fixtures" / folder;
    Package package;
    // Content types first, as producers write them.
    package.set("[Content_Types].xml", vaelmor::testing::readFile((root / "[Content_Types].xml").string()));
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), root).generic_string();
        if (name != "[Content_Types].xml") package.set(name, vaelmor::testing::readFile(entry.path().string()));
    }
    std::string error;
    if (!package.write(linuxPath, error)) throw std::runtime_error(error);
}

}  // namespace vaelmor::office::testing
