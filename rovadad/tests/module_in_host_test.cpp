// The module file in cadhost, as the host loads it from the install tree:
// its welcome, its palette opened by COM_BZ and drawn, its commands gone
// with it when it is unloaded.
#include <gtest/gtest.h>

#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using vaelmor::testing::CadhostRun;
using vaelmor::testing::positionIn;

TEST(AnnotationModuleInTheHost, LoadsOpensItsPaletteAndUnloads) {
    const std::string dir = vaelmor::testing::makeTempDir("rovadad-host");
    const CadhostRun run = vaelmor::testing::runCadhost(
        "APPLOAD rovadad\n"
        "COM_BZ\n"
        "COM_BZ\n"
        "@window 3200\n"
        "@png " + dir + "palette.png\n"
        "ARX Unload rovadad\n"
        "@window 3200\n"
        "COM_BZ\n");
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("欢迎使用Vaelmor软件!")), std::string::npos) << run.output;
    EXPECT_TRUE(vaelmor::testing::fileExists(dir + "palette.png")) << run.output;
    // Once unloaded, the palette's window is gone and so is the command.
    EXPECT_NE(run.output.find("Unknown command \"COM_BZ\""), std::string::npos) << run.output;
    EXPECT_NE(run.status, 0);
    printf("the palette: %spalette.png\n", dir.c_str());
}
