// What the frametool tests share: a host session in the test process on a
// new drawing, the module's objects loaded into it (its handlers mounted
// as in-process commands, since a test program exports nothing), and an
// install tree of the test's own: the text folder with the layer standard
// and "tufu.txt", and the shipped frame library and title blocks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DbDatabase.h"

class FrameToolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static bool printed(const char* gbk);
    // A frame drawing of the given size at the origin: its border as a
    // closed polyline, or nothing but a text when lines is false.
    static void writeFrame(const std::string& linuxPath, double width, double height, bool lines = true);
    // Windows path of a file of the test's tree.
    static std::string windows(const std::string& linuxPath);

    OdDbDatabase* db = nullptr;
    std::string root;           // the install tree, final "/"
    std::string library;        // root + "Lib/frametool/"
};
