// cadhost end to end: scripts run through the program with the test
// module loaded, checked by what the command line printed and the status.
#include <gtest/gtest.h>

#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::runCommand;
using vaelmor::testing::writeFile;

namespace {

struct HostRun {
    int status;
    std::string output;
};

HostRun cadhost(const std::string& script, const std::string& extra = "") {
    std::string dir = makeTempDir("script");
    writeFile(dir + "s.scr", script);
    HostRun r;
    r.status = runCommand(std::string(VAELMOR_BUILD_ROOT) + "/arx/cadhost --load " + HOSTTEST_MODULE +
                              " --script " + dir + "s.scr " + extra + " </dev/null",
                          &r.output);
    return r;
}

size_t at(const HostRun& r, const std::string& text) {
    size_t p = r.output.find(text);
    EXPECT_NE(p, std::string::npos) << "missing \"" << text << "\" in:\n" << r.output;
    return p;
}

}  // namespace

TEST(Cadhost, TypedSubCommandRunsRightAfterItsCommand) {
    HostRun r = cadhost("ht_send\nHT_WAIT\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_LT(at(r, "HT_SEND ends"), at(r, "HT_SUB ran"));
    // The sub-command ran before the script's next command.
    EXPECT_LT(at(r, "HT_SUB ran"), at(r, "HT_WAIT ended with RTNONE"));
}

TEST(Cadhost, CancelWhileWaitingEndsTheCommandAndRunsTheQueuedRest) {
    HostRun r = cadhost("HT_WAIT\n1,2\n@press HT_SUB\nHT_WAIT\n3,4\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t cancelled = at(r, "HT_WAIT ended with RTCAN");
    EXPECT_LT(at(r, "HT_WAIT point 1,2"), cancelled);
    EXPECT_LT(cancelled, at(r, "HT_SUB ran"));
    EXPECT_LT(at(r, "HT_SUB ran"), at(r, "HT_WAIT point 3,4"));
    at(r, "HT_WAIT ended with RTNONE");
}

TEST(Cadhost, ScriptEndingWhileARequestWaitsCancelsAndExits) {
    HostRun r = cadhost("HT_WAIT\n5,6\n");
    EXPECT_NE(r.status, 0);
    EXPECT_LT(at(r, "HT_WAIT point 5,6"), at(r, "HT_WAIT ended with RTCAN"));
    at(r, "The script ended while HT_WAIT waited for input");
    at(r, "hosttest unloaded");
}

TEST(Cadhost, AnswersAsAHostReadsThem) {
    // A word where a point is asked: the keyword, else the host's message
    // and the prompt again; ESC cancels.
    HostRun r = cadhost("HT_KEYWORD\nw\nHT_KEYWORD\nfoo\n7,8\nHT_WAIT\nESC\n");
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "HT_KEYWORD RTKWORD Width");
    EXPECT_LT(at(r, "Point or option keyword required."), at(r, "HT_KEYWORD RTNORM"));
    at(r, "HT_WAIT ended with RTCAN");
}

TEST(Cadhost, FailuresGiveANonZeroStatusAndTheScriptGoesOn) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"NOSUCH\nHT_SUB\n", "Unknown command \"NOSUCH\""},
        {"HT_MISSING\nHT_SUB\n", "NoSuchHandler"},
        {"APPLOAD missing.arx\nHT_SUB\n", "cannot find the module missing.arx"},
        {"@nobody here\nHT_SUB\n", "No UI driver answers \"@nobody\""},
    };
    for (const auto& c : cases) {
        HostRun r = cadhost(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        at(r, c.message);
        at(r, "HT_SUB ran");
    }
}

TEST(Cadhost, CommandLineOptions) {
    std::string out;
    std::string exe = std::string(VAELMOR_BUILD_ROOT) + "/arx/cadhost";
    EXPECT_EQ(runCommand(exe + " --help", &out), 0);
    EXPECT_NE(out.find("--script FILE"), std::string::npos);
    EXPECT_EQ(runCommand(exe + " --version", &out), 0);
    EXPECT_EQ(runCommand(exe + " --bogus", &out), 2);
    EXPECT_EQ(runCommand(exe + " --load nowhere.zrx --script /dev/null", &out), 1);
    EXPECT_NE(out.find("cannot find the module nowhere.zrx"), std::string::npos);
}

TEST(Cadhost, ZoomChangesTheViewAndVariablesAnswerByName) {
    // ZOOM W fits 0,0 100,50 (75 high on a 4:3 screen); "2x" halves it.
    HostRun r = cadhost("_.zoom W 0,0 100,50 \nVIEWSIZE\nZOOM 2x\nVIEWSIZE\nPICKBOX\n7\nPICKBOX\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_LT(at(r, "VIEWSIZE = 75.0000"), at(r, "VIEWSIZE = 37.5000"));
    at(r, "Enter new value for PICKBOX <7>");
}

TEST(Cadhost, ModulesLoadByTheirWindowsNames) {
    std::string so = HOSTTEST_MODULE;
    std::string stem = so.substr(0, so.size() - 3);
    std::string windows = "Z:" + stem;
    for (char& c : windows)
        if (c == '/') c = '\\';
    const std::string names[] = {stem + ".arx", windows + ".DLL", windows + ".zrx"};
    for (const auto& name : names) {
        std::string out;
        int status = runCommand(std::string(VAELMOR_BUILD_ROOT) + "/arx/cadhost --load '" + name +
                                    "' --script /dev/null </dev/null", &out);
        EXPECT_EQ(status, 0) << name << "\n" << out;
        EXPECT_NE(out.find("hosttest loaded"), std::string::npos) << name;
    }
}
