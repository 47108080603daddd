// What the scalekit tests share: a host session in the test process on a
// new drawing, the module's objects loaded into it (the four handlers
// mounted as in-process commands, since a test program exports nothing),
// its settings file in a private folder, and a small drawing of blocks
// and wires to work on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"

class ScaleKitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether the command line printed a text (GBK literal).
    static bool printed(const char* gbk);

    // A block "BOX": the square (-1,-1)-(1,1), and "BAR": the rectangle
    // (-2,-1)-(2,1), both as four lines; defined once per drawing.
    void defineBlocks();
    OdDbObjectId insert(const char* block, const OdGePoint3d& at, double sx = 1, double sy = 1, double rotation = 0);
    OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to);
    // The drawing saved as DXF into the test's folder; its Linux path.
    std::string save(const char* name);

    OdDbDatabase* db = nullptr;
    std::string dir;                // the test's own folder, final "/"
};
