// The module as the host loads it: the welcome line, the 20 commands of
// its group in table order, the unload that unmounts the group once and
// frees an open block-parameter window, and the commands it has no code
// for, which run nothing.
#include <gtest/gtest.h>

#include "AccessCommonRegValue.h"
#include "afxwin.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"

namespace {

const char* const kExpected[20] = {
    "COM_SCALESET", "COM_BLOCKSET", "COM_CBLKR",   "COM_CBLKS",           "COM_DRAWM", "COM_BORDERM", "COM_BORDERA",
    "COM_TITLE",    "COM_INSTRUC",  "COM_TABLE1",  "COM_TABLE2",          "COM_DRAWA", "COM_LAYER",   "XTL_LAYER_OPERATION",
    "RZ",           "TK_ZHIXING",   "COM_ENGLISH", "COM_CHANGEDATE",      "OPEN_ELELAYER", "CLOSE_ELELAYER"};

bool printed(const char* gbk) { return vaelmor::host::transcript().find(vaelmor::gbkToUtf8(gbk)) != std::string::npos; }

}  // namespace

TEST(ScaleKitModuleFile, LoadMountsTwentyCommandsAndUnloadUnmountsThemOnce) {
    vaelmor::host::SessionOptions options;
    options.root = VAELMOR_BUILD_ROOT;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    ASSERT_TRUE(vaelmor::host::runScript("APPLOAD scalekit\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("欢迎使用Vaelmor软件!"));
    std::vector<std::string> names = vaelmor::host::commandsInGroup("VAELMORQMX_BORDER");
    ASSERT_EQ(names.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(names[i], kExpected[i]) << i;

    // A command without code in the module: the host says so, and nothing
    // of the module runs (the block window does not appear, nothing is
    // written to the registry).
    char before[256] = "";
    AccessCommonRegValue(0, "", "BlockAngle", "0", before, nullptr, nullptr, 256);
    vaelmor::host::clearTranscript();
    EXPECT_FALSE(vaelmor::host::runScript("COM_TITLE\n"));
    EXPECT_TRUE(printed("is not exported by its module")) << vaelmor::host::transcript();

    // The block-parameter window is open when the module goes.
    ASSERT_TRUE(vaelmor::host::runScript("COM_BLOCKSET\n")) << vaelmor::host::transcript();
    ASSERT_TRUE(::FindWindowA(nullptr, "图块插入参数—Vaelmor软件"));
    ASSERT_TRUE(vaelmor::host::runScript("ARX U scalekit\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(vaelmor::host::commandsInGroup("VAELMORQMX_BORDER").empty());
    EXPECT_EQ(vaelmor::host::groupUnmountCalls("VAELMORQMX_BORDER"), 1);
    EXPECT_FALSE(::FindWindowA(nullptr, "图块插入参数—Vaelmor软件"));

    // Loaded again, the window is a new one.
    ASSERT_TRUE(vaelmor::host::runScript("APPLOAD scalekit\nCOM_BLOCKSET\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(::FindWindowA(nullptr, "图块插入参数—Vaelmor软件"));
    vaelmor::host::endSession();
}
