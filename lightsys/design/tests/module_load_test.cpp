// The module in the host, end to end: cadhost loads arx/lightsys.so from
// the test's install tree by its name, the module greets the engineer once per load, and it
// unloads cleanly with no dialog open; its drawing commands are mounted.
#include <gtest/gtest.h>

#include <string>

#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace {

vaelmor::testing::CadhostRun cadhost(const std::string& script) {
    return vaelmor::testing::runCadhost(script, "--load lightsys");
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(LightsysModule, GreetsOncePerLoadAndUnloadsCleanly) {
    auto run = cadhost("ARX\nUnload\nlightsys\nARX\nLoad\nlightsys\nARX\nUnload\nlightsys\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string welcome = vaelmor::gbkToUtf8("欢迎使用Vaelmor软件!");
    EXPECT_EQ(occurrences(run.output, welcome), 2u) << run.output;
    size_t firstUnload = vaelmor::testing::positionIn(run, "Module to unload");
    EXPECT_LT(run.output.find(welcome), firstUnload);
}

// The drawing commands are mounted with their handlers: typed in mixed
// case as the analysis dialog types them, each answers that its dialog is
// not open.
TEST(LightsysModule, MountsTheDrawingCommands) {
    auto run = cadhost("Lumq_DrawXT\nLUMQ_HANDDRAW\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(occurrences(run.output, vaelmor::gbkToUtf8("对话框已关闭!")), 2u) << run.output;
}
