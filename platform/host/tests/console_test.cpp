// What the command line says, in a script as at a terminal: HELP and
// cadhost --help, SAVE and SAVEAS that write drawings only, one line for
// each prompt and echo, one *Cancel* for a cancelled request and none where
// nothing was pending, and QUIT that asks nothing in a script.
#include <gtest/gtest.h>

#include <algorithm>

#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

using vaelmor::testing::fileExists;
using vaelmor::testing::makeTempDir;

namespace {

using HostRun = vaelmor::testing::CadhostRun;

HostRun cadhost(const std::string& script, const std::string& arguments = "") {
    return vaelmor::testing::runCadhost(script, std::string("--load ") + HOSTTEST_MODULE + " " + arguments);
}

size_t at(const HostRun& r, const std::string& text) { return vaelmor::testing::positionIn(r, text); }

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(ConsoleHelp, TheUsageNamesEveryHostCommandAndEveryVerb) {
    vaelmor::host::SessionOptions options;
    options.root = makeTempDir("root");
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    const std::string usage = vaelmor::host::usageText();
    const std::vector<std::string> commands = vaelmor::host::commandsInGroup("CADHOST");
    vaelmor::host::endSession();
    ASSERT_FALSE(commands.empty());
    EXPECT_NE(std::find(commands.begin(), commands.end(), "INSERT"), commands.end());
    for (const std::string& name : commands) {
        // As a word of the table: at a line's start, or after ", ".
        const bool listed = usage.find("\n  " + name + " ") != std::string::npos ||
                            usage.find("\n  " + name + ",") != std::string::npos ||
                            usage.find(", " + name + " ") != std::string::npos ||
                            usage.find(", " + name + ",") != std::string::npos ||
                            usage.find(", " + name + "\n") != std::string::npos;
        EXPECT_TRUE(listed) << name << " is not in cadhost --help";
    }
    for (const std::string& verb : vaelmor::ui::verbs())
        EXPECT_NE(usage.find("@" + verb), std::string::npos) << "@" << verb << " is not in cadhost --help";
}

TEST(ConsoleHelp, HelpListsTheCommandsByModuleAndTellsWhoseOneIs) {
    HostRun r = cadhost("HELP\nHELP ht_wait\n? OPEN\nHELP PDMODE\nHELP NOSUCH\nHT_SUB\n");
    EXPECT_EQ(r.status, 0) << r.output;
    const size_t host = at(r, "The host's commands");
    EXPECT_LT(host, at(r, "INSERT"));
    const size_t module = at(r, "(HOSTTEST):");
    EXPECT_LT(host, module);
    EXPECT_LT(module, at(r, "HT_JIGMOVE"));
    at(r, "ht_wait is a command of the module");
    at(r, "OPEN is a command of the host: OPEN file, opens a drawing");
    at(r, "PDMODE is a system variable");
    at(r, "There is no command NOSUCH");
    // HELP NAME read the name as its answer: NAME did not run as a command.
    EXPECT_EQ(r.output.find("Unknown command"), std::string::npos) << r.output;
    at(r, "HT_SUB ran");
    // An unknown command points at HELP.
    HostRun unknown = cadhost("NOSUCH\n");
    EXPECT_EQ(unknown.status, 1);
    at(unknown, "Unknown command \"NOSUCH\".  Type HELP for the list of commands.");
}

TEST(ConsoleSave, SaveAndSaveAsWriteDrawingsOnly) {
    const std::string dir = makeTempDir("save");
    struct SaveCase {
        const char* name;
        bool written;   // a drawing is written under the name
        const char* file;
    };
    const SaveCase cases[] = {
        {"a.dxf", true, "a.dxf"},   {"b.DXF", true, "b.DXF"}, {"c.dwg", true, "c.dxf"},
        {"d", true, "d.dxf"},       {"e.png", false, "e.png"}, {"f.txt", false, "f.txt"},
        {"g.dxf.png", false, "g.dxf.png"},
    };
    for (const SaveCase& c : cases) {
        HostRun r = cadhost(std::string("SAVEAS ") + dir + c.name + "\n");
        EXPECT_EQ(r.status, c.written ? 0 : 1) << c.name << r.output;
        EXPECT_EQ(fileExists(dir + c.file), c.written) << c.name << r.output;
        if (!c.written) {
            at(r, "is not a drawing file");
            at(r, "PNG");
            EXPECT_EQ(r.output.find("Saved"), std::string::npos) << r.output;
        }
    }
}

TEST(ConsoleLines, EachPromptAndEchoStandsOnItsOwnLine) {
    // Cursor moves and the click of a drag answer one prompt: each echo on
    // a line of its own, not "~10,0~20,030,5".
    HostRun r = cadhost("HT_JIGMOVE\n~10,0\n~20,0\n30,5\n");
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "~10,0\n~20,0\n30,5\n");
    EXPECT_EQ(r.output.find("~10,0~20,0"), std::string::npos) << r.output;
}

TEST(ConsoleLines, OneCancelForACancelledRequestAndNoneWhereNothingWaited) {
    // A palette button's Esc Esc while a request waits: one *Cancel*.
    HostRun waiting = cadhost("HT_WAIT\n@press HT_SUB\n");
    EXPECT_EQ(waiting.status, 0) << waiting.output;
    EXPECT_EQ(count(waiting.output, "*Cancel*"), 1u) << waiting.output;
    EXPECT_LT(at(waiting, "*Cancel*"), at(waiting, "HT_WAIT ended with RTCAN"));
    // The same button at the empty prompt, and ESC typed there: nothing
    // was pending, nothing is cancelled.
    HostRun idle = cadhost("@press HT_SUB\nESC\nHT_SUB\n");
    EXPECT_EQ(idle.status, 0) << idle.output;
    EXPECT_EQ(count(idle.output, "*Cancel*"), 0u) << idle.output;
    EXPECT_EQ(count(idle.output, "HT_SUB ran"), 2u) << idle.output;
}

TEST(ConsoleQuit, QuitInAScriptLeavesWithoutAQuestion) {
    HostRun r = cadhost("HT_LINE\nQUIT\nHT_SUB\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("Save changes"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("HT_SUB ran"), std::string::npos) << r.output;
}

TEST(ConsoleLines, WhatFollowsACancelStartsALineOfItsOwn) {
    vaelmor::host::SessionOptions options;
    options.root = makeTempDir("root");
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    // As the text tools say "*放弃." right after the cancel, with no line
    // break of their own.
    vaelmor::host::addCommand("T_PUT", "TEST", [] {
        sds_point p;
        if (sds_getpoint(nullptr, "\nPoint: ", p) == RTCAN) sds_printf("*gave up.");
    });
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("T_PUT\nESC\n");
    const std::string shown = vaelmor::host::transcript();
    vaelmor::host::endSession();
    EXPECT_NE(shown.find("Point: ESC\n*Cancel*\n*gave up."), std::string::npos) << shown;
}
