// The main of every test program: it gives the process private folders
// before GoogleTest starts, and removes them when the tests have passed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "vaelmor/testing.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::string& dir = vaelmor::testing::processDir();
    int status = RUN_ALL_TESTS();
    // Leave the folder of a failed run for a person to look at.
    if (status == 0 && !std::getenv("VAELMOR_KEEP_TEST_DIRS")) {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    return status;
}
