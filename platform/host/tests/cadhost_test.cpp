// cadhost end to end: scripts run through the program with the test
// module loaded, checked by what the command line printed and the status.
#include <gtest/gtest.h>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "drawing_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

using vaelmor::testing::fileExists;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::runCommand;
using vaelmor::testing::writeFile;

namespace {

using HostRun = vaelmor::testing::CadhostRun;

// Extra arguments come after the test module's --load, so a test can name the drawing to open
// there.
HostRun cadhost(const std::string& script, const std::string& arguments = "") {
    return vaelmor::testing::runCadhost(script, std::string("--load ") + HOSTTEST_MODULE + " " + arguments);
}

size_t at(const HostRun& r, const std::string& text) { return vaelmor::testing::positionIn(r, text); }

// Where text stands in the output after a position; npos when it does not.
size_t after(const HostRun& r, size_t from, const std::string& text) {
    // A miss is passed on, so lookups can be chained and checked once at the end. Without the
    // test, npos + 1 would wrap to 0 and the search would start over from the top.
    return from == std::string::npos ? std::string::npos : r.output.find(text, from + 1);
}

// The width and height a PNG file's header gives; 0 when it is not a PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    // The 8 signature bytes are followed by the first chunk's length and type, 4 bytes each, so
    // the width stands at 16 and the height at 20. Both need 24 bytes.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // Reads a big-endian number. The step through unsigned char keeps bytes above 0x7F from being
    // sign-extended: 1000 is 00 00 03 E8, and E8 must add 232.
    auto word = [&](size_t at) {
        return (unsigned)(unsigned char)bytes[at] << 24 | (unsigned)(unsigned char)bytes[at + 1] << 16 |
               (unsigned)(unsigned char)bytes[at + 2] << 8 | (unsigned)(unsigned char)bytes[at + 3];
    };
    return {word(16), word(20)};
}

}  // namespace

TEST(Cadhost, ScriptOnADrawingLeavesTheDrawingAndItsPictures) {
    std::string dir = makeTempDir("drawing");
    {
        // The enclosing block lets go of this database before the program is started on the file.
        OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase();
        buildPlan(db);
        db->writeFile(windowsPathOf(dir + "in.dxf"));
    }
    // Two cursor moves come before the click at 30,5; only the click places the copies, so the
    // count below would also show copies left behind by a move.
    HostRun r = cadhost("HT_JIGMOVE\n~10,0\n~20,0\n30,5\nSAVEAS " + dir + "out.dxf\nPNG " + dir +
                            "out.png\nPNG Preview " + dir + "preview.png\n",
                        dir + "in.dxf");
    ASSERT_EQ(r.status, 0) << r.output;
    // The drawing comes back with the six entities and their moved copies.
    OdDbDatabasePtr out = odDbDefaultAppServices()->readFile(windowsPathOf(dir + "out.dxf"));
    OdDbBlockTableRecordPtr space = out->getModelSpaceId().safeOpenObject();
    EXPECT_EQ(space->numEntities(), 12u);
    int labels = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        // The cast gives null for an entity that is no text, and such entities are passed over.
        OdDbTextPtr text = OdDbText::cast(it->entity().get());
        if (!text.isNull() && text->textString() == OdString("照明箱")) ++labels;
    }
    EXPECT_EQ(labels, 2);
    for (const char* picture : {"out.png", "preview.png"}) {
        auto size = pngSize(readFile(dir + picture));
        // Without --png-size a picture has the size of the virtual view's screen, 1000 x 750.
        EXPECT_EQ(size.first, 1000u) << picture;
        EXPECT_EQ(size.second, 750u) << picture;
    }
}

TEST(Cadhost, TemporaryVectorsShowInThePictureUntilTheNextRedraw) {
    std::string dir = makeTempDir("vectors");
    HostRun r = cadhost("PNG " + dir + "before.png\nHT_MARK\nPNG " + dir + "marked.png\nREDRAW\nPNG " + dir +
                        "after.png\n");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string before = readFile(dir + "before.png"), marked = readFile(dir + "marked.png");
    // Checked first, because a missing or broken picture would also differ from the one before and
    // let the next check pass.
    ASSERT_EQ(pngSize(marked).first, 1000u);
    EXPECT_NE(marked, before);
    // Compared byte for byte, so this also relies on the same view giving the same file each time.
    EXPECT_EQ(readFile(dir + "after.png"), before);
}

TEST(Cadhost, ADrawingThatDoesNotOpenRunsNoCommands) {
    std::string dir = makeTempDir("broken");
    // The start point's x (group 10) is "abc", which is no number, so the drawing cannot be read.
    vaelmor::testing::writeFile(dir + "in.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n");
    HostRun r = cadhost("SAVEAS " + dir + "out.dxf\n", dir + "in.dxf");
    EXPECT_EQ(r.status, 1);
    at(r, "Cannot open");
    at(r, "The commands are not run");
    // SAVEAS is the script's only command, so the missing file shows that it did not run.
    EXPECT_FALSE(fileExists(dir + "out.dxf"));
    EXPECT_EQ(readFile(dir + "in.dxf").substr(0, 10), "  0\nSECTIO");
}

TEST(Cadhost, TypedSubCommandRunsRightAfterItsCommand) {
    // The empty last line answers HT_WAIT's request, which ends it with RTNONE.
    HostRun r = cadhost("ht_send\nHT_WAIT\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_LT(at(r, "HT_SEND ends"), at(r, "HT_SUB ran"));
    // The sub-command ran before the script's next command.
    EXPECT_LT(at(r, "HT_SUB ran"), at(r, "HT_WAIT ended with RTNONE"));
}

TEST(Cadhost, CancelWhileWaitingEndsTheCommandAndRunsTheQueuedRest) {
    // The @press line arrives while the first HT_WAIT is asking for a point. It cancels that
    // request, HT_SUB runs, and only then does the script's second HT_WAIT start. The empty line
    // at the end finishes that one normally, which keeps the status 0.
    HostRun r = cadhost("HT_WAIT\n1,2\n@press HT_SUB\nHT_WAIT\n3,4\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t cancelled = at(r, "HT_WAIT ended with RTCAN");
    EXPECT_LT(at(r, "HT_WAIT point 1,2"), cancelled);
    EXPECT_LT(cancelled, at(r, "HT_SUB ran"));
    EXPECT_LT(at(r, "HT_SUB ran"), at(r, "HT_WAIT point 3,4"));
    at(r, "HT_WAIT ended with RTNONE");
}

TEST(Cadhost, ScriptEndingWhileARequestWaitsCancelsAndExits) {
    // No empty line follows 5,6, so the command is still asking when the input runs out. The run
    // must fail, yet the module is still unloaded in the ordinary way.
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
    // "foo" is no keyword of the request, so the message comes first; the same request then takes
    // 7,8 as its point.
    EXPECT_LT(at(r, "Point or option keyword required."), at(r, "HT_KEYWORD RTNORM"));
    at(r, "HT_WAIT ended with RTCAN");
}

TEST(Cadhost, FailuresGiveANonZeroStatusAndTheScriptGoesOn) {
    struct Case { const char* script; const char* message; };
    // Each script puts HT_SUB after the failing line. Its output shows that the run went on, while
    // the status still reports the earlier failure.
    const Case cases[] = {
        {"NOSUCH\nHT_SUB\n", "Unknown command \"NOSUCH\""},
        {"HT_MISSING\nHT_SUB\n", "NoSuchHandler"},
        {"APPLOAD missing.arx\nHT_SUB\n", "cannot find the module missing.arx"},
        {"@nobody here\nHT_SUB\n", "No UI driver answers \"@nobody\""},
        {"HT_FAIL\nHT_SUB\n", "HT_FAIL ended with an error of the drawing library"},
    };
    for (const auto& c : cases) {
        HostRun r = cadhost(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        at(r, c.message);
        at(r, "HT_SUB ran");
    }
}

// The pictures PNG writes take the size --png-size asks for, so that the
// labels of a large diagram can be read; a size that is none is refused.
TEST(Cadhost, PicturesTakeTheSizeAsked) {
    const std::string dir = vaelmor::testing::makeTempDir("size");
    vaelmor::testing::writeFile(dir + "s.scr", "PNG " + dir + "big.png\n");
    std::string out;
    const std::string exe = vaelmor::testing::installTree() + "arx/cadhost";
    const std::string plan = std::string(VAELMOR_SOURCE_DIR) + "/examples/plan.dxf";
    ASSERT_EQ(runCommand(exe + " --png-size 2400x1800 --script " + dir + "s.scr " + plan + " </dev/null", &out), 0)
        << out;
    int w = 0, h = 0;
    ASSERT_TRUE(vaelmor::testing::pictureSize(dir + "big.png", w, h)) << out;
    EXPECT_EQ(w, 2400);
    EXPECT_EQ(h, 1800);
    // The size alone would also be right for an empty picture, so something must have been drawn
    // in it.
    EXPECT_GT(vaelmor::testing::inkOf(dir + "big.png"), 0);
    // In turn: no height, no width, too small, too large, and the letter O in place of zeros. Each
    // ends with status 2 and a message that names the option.
    for (const char* bad : {"2400", "x1800", "10x10", "2400x99999", "24OOx1800"}) {
        EXPECT_EQ(runCommand(exe + " --png-size " + bad + " --script /dev/null </dev/null", &out), 2) << bad;
        EXPECT_NE(out.find("--png-size"), std::string::npos) << bad << out;
    }
    // Calls the parser directly. The smallest side taken is 16, so 15x16 fails. The multiplication
    // sign is written as its UTF-8 bytes, with the literal split after it, since the digits of 480
    // would otherwise be read as part of the hex escape.
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"640x480", true, 640, 480},   {"640X480", true, 640, 480}, {"640*480", true, 640, 480},
                 {"640\xC3\x97" "480", true, 640, 480},   {"16x16", true, 16, 16},     {"15x16", false, 0, 0},
                 {"640 x 480", false, 0, 0},    {"", false, 0, 0}};
    for (const auto& c : cases) {
        int width = 0, height = 0;
        EXPECT_EQ(vaelmor::host::parsePictureSize(c.text, width, height), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.w, c.h)) << c.text;
        }
    }
}

TEST(Cadhost, CommandLineOptions) {
    std::string out;
    std::string exe = vaelmor::testing::installTree() + "arx/cadhost";
    EXPECT_EQ(runCommand(exe + " --help", &out), 0);
    EXPECT_NE(out.find("--script FILE"), std::string::npos);
    EXPECT_EQ(runCommand(exe + " --version", &out), 0);
    // A wrong option gives status 2, while a module that cannot be found gives 1, as a failed
    // command does.
    EXPECT_EQ(runCommand(exe + " --bogus", &out), 2);
    EXPECT_EQ(runCommand(exe + " --load nowhere.zrx --script /dev/null", &out), 1);
    EXPECT_NE(out.find("cannot find the module nowhere.zrx"), std::string::npos);
}

TEST(Cadhost, ZoomChangesTheViewAndVariablesAnswerByName) {
    // ZOOM W fits 0,0 100,50 (75 high on a 4:3 screen); "2x" halves it,
    // after a word that is none of its answers has been asked again.
    HostRun r = cadhost("_.zoom W 0,0 100,50 \nVIEWSIZE\nZOOM far 2x\nVIEWSIZE\nPICKBOX\n7\nPICKBOX\n\n");
    EXPECT_EQ(r.status, 0) << r.output;
    size_t asked = at(r, "Requires a point, a positive scale factor or a keyword.");
    EXPECT_LT(at(r, "VIEWSIZE = 75.0000"), asked);
    EXPECT_LT(asked, at(r, "VIEWSIZE = 37.5000"));
    // The first PICKBOX takes 7; the second offers it as the current value, and the empty line
    // answers that prompt.
    at(r, "Enter new value for PICKBOX <7>");
}

TEST(Cadhost, ModulesLoadByTheirWindowsNames) {
    std::string so = HOSTTEST_MODULE;
    // Drops the three characters of ".so", so that other extensions can be put on the same path.
    std::string stem = so.substr(0, so.size() - 3);
    // A path such as /a/b becomes Z:\a\b, which the host must map back to the module on disk.
    std::string windows = "Z:" + stem;
    for (char& c : windows)
        if (c == '/') c = '\\';
    const std::string names[] = {stem + ".arx", windows + ".DLL", windows + ".zrx"};
    for (const auto& name : names) {
        std::string out;
        // The single quotes keep the shell from taking the backslashes out of the Windows names.
        int status = runCommand(vaelmor::testing::installTree() + "arx/cadhost --load '" + name +
                                    "' --script /dev/null </dev/null", &out);
        EXPECT_EQ(status, 0) << name << "\n" << out;
        EXPECT_NE(out.find("hosttest loaded"), std::string::npos) << name;
    }
}

TEST(Cadhost, ModulesUnloadAndLoadAgainByCommand) {
    // The first unload answers ARX's prompts on lines of their own; the later unload and load give
    // everything on one line. HT_SUB is tried while the module is away, after APPLOAD and after
    // ARX Load.
    HostRun r = cadhost(std::string("ARX\n?\nARX\nUnload\nhosttest\nHT_SUB\nAPPLOAD ") + HOSTTEST_MODULE +
                        "\nHT_SUB\nARX Unload hosttest.arx\nARX Load " + HOSTTEST_MODULE + "\nHT_SUB\n");
    // The command that was unknown while the module was away fails the run.
    EXPECT_EQ(r.status, 1) << r.output;
    // Each search starts from the hit before it, because the load, unload and HT_SUB texts occur
    // more than once. A step that is missing or out of order gives npos, which carries through to
    // the checks below.
    size_t listed = at(r, std::string("\n") + HOSTTEST_MODULE);
    size_t unloaded = after(r, listed, "hosttest unloaded");
    size_t unknown = after(r, unloaded, "Unknown command \"HT_SUB\"");
    size_t loaded = after(r, unknown, "hosttest loaded");
    size_t ran = after(r, loaded, "HT_SUB ran");
    size_t second = after(r, after(r, ran, "hosttest unloaded"), "hosttest loaded");
    EXPECT_NE(ran, std::string::npos) << r.output;
    EXPECT_NE(after(r, second, "HT_SUB ran"), std::string::npos) << r.output;
}

TEST(Cadhost, QuitEndsTheScript) {
    // NOSUCH would make the status 1 and HT_WAIT would leave its name in the output, so either
    // would show that the script was read past QUIT.
    HostRun r = cadhost("HT_SUB\nQUIT\nNOSUCH\nHT_WAIT\n");
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, "HT_SUB ran");
    EXPECT_EQ(r.output.find("NOSUCH"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("HT_WAIT"), std::string::npos) << r.output;
}

TEST(Cadhost, TheTerminalGetsUtf8AndAProgressBar) {
    // The prompt is GBK inside the host, like every text of the suite.
    HostRun r = cadhost("HT_JIGMOVE\nESC\nHT_PROGRESS\n");
    EXPECT_EQ(r.status, 0) << r.output;
    at(r, vaelmor::gbkToUtf8("选择放置点<右键取消>:"));
    // Output that is no terminal gets one mark per tenth, capped at full.
    EXPECT_LT(at(r, "\n[##########]\n"), at(r, "HT_PROGRESS done"));
}
