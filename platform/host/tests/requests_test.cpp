// The command line's requests as a module meets them: numbers, distances,
// angles, keywords and texts read from a script, with the host's message
// and the prompt again after an answer that does not fit; commands run
// with answers of their own (sds_command); the colour dialog by script;
// the system variables the libraries read; coordinate transformation; and
// alert boxes.
#include <cstring>
#include <cmath>
#include <functional>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "host_fixture.h"
#include "vaelmor/format.h"

namespace {

using vaelmor::format;

class Requests : public DrawingSession {
protected:
    // Runs the request inside a command, so that it reads the script's
    // answers (GBK literals, as a script file in UTF-8 holds them); gives
    // its result and the value it produced as text.
    int ask(const std::function<int(std::string&)>& request, const std::string& answers, std::string& value) {
        int result = 0;
        value.clear();
        vaelmor::host::addCommand("T_ASK", "TEST", [&] { result = request(value); });
        vaelmor::host::runScript(vaelmor::gbkToUtf8("T_ASK\n" + answers));
        return result;
    }
};

}  // namespace

TEST_F(Requests, AnswersThatDoNotFitAreAskedAgain) {
    auto integer = [](int flags) {
        return [flags](std::string& v) {
            sds_initget(flags, nullptr);
            int n = 0;
            int r = sds_getint("\nNumber: ", &n);
            if (r == RTNORM) v = std::to_string(n);
            return r;
        };
    };
    auto real = [](std::string& v) {
        sds_real x = 0;
        int r = sds_getreal("\nFactor: ", &x);
        if (r == RTNORM) v = format("%.4f", x);
        return r;
    };
    auto distance = [](const double* base) {
        return [base](std::string& v) {
            sds_real d = 0;
            int r = sds_getdist(base, "\nDistance: ", &d);
            if (r == RTNORM) v = format("%.4f", d);
            return r;
        };
    };
    auto angle = [](const double* base) {
        return [base](std::string& v) {
            sds_real a = 0;
            int r = sds_getangle(base, "\nAngle: ", &a);
            if (r == RTNORM) v = format("%.4f", a);
            return r;
        };
    };
    auto keyword = [](int flags) {
        return [flags](std::string& v) {
            sds_initget(flags, "Yes No");
            char kw[512] = "?";
            int r = sds_getkword("\nContinue? [Yes/No]: ", kw);
            v = kw;
            return r;
        };
    };
    auto text = [](int blanks) {
        return [blanks](std::string& v) {
            char t[512] = "";
            int r = sds_getstring(blanks, "\nText: ", t);
            v = t;
            return r;
        };
    };
    auto point = [](int flags, const char* keywords) {
        return [flags, keywords](std::string& v) {
            sds_initget(flags, keywords);
            sds_point p;
            int r = sds_getpoint(nullptr, "\nPoint: ", p);
            if (r == RTNORM) v = format("%g,%g,%g", p[0], p[1], p[2]);
            if (r == RTKWORD) {
                char kw[512];
                sds_getinput(kw);
                v = kw;
            }
            return r;
        };
    };
    static const sds_point origin = {1, 1, 0};
    struct Case {
        const char* what;
        std::function<int(std::string&)> request;
        const char* answers;
        int result;
        const char* value;
        const char* message;        // what the host said before asking again, or null
    };
    const Case cases[] = {
        {"integer", integer(0), "abc\n5\n", RTNORM, "5", "Requires an integer value."},
        {"integer range", integer(0), "40000\n-3\n", RTNORM, "-3", "Requires an integer between -32768 and 32767."},
        {"integer flags", integer(RSG_NONULL | RSG_NOZERO | RSG_NONEG), "\n0\n-1\n2\n", RTNORM, "2",
         "Value must be positive."},
        {"integer zero", integer(RSG_NOZERO), "0\n1\n", RTNORM, "1", "Value must be nonzero."},
        {"integer enter", integer(0), "\n", RTNONE, "", nullptr},
        {"integer cancel", integer(0), "ESC\n", RTCAN, "", "*Cancel*"},
        {"real", real, "x\n2.5\n", RTNORM, "2.5000", "Requires numeric value."},
        {"distance typed", distance(nullptr), "12.5\n", RTNORM, "12.5000", nullptr},
        {"distance by two points", distance(nullptr), "0,0\n3,4\n", RTNORM, "5.0000", nullptr},
        {"distance from the base", distance(origin), "4,5\n", RTNORM, "5.0000", nullptr},
        {"distance word", distance(nullptr), "far\n2\n", RTNORM, "2.0000", "Requires numeric distance or two points."},
        {"angle typed in degrees", angle(nullptr), "90\n", RTNORM, "1.5708", nullptr},
        {"angle from the base", angle(origin), "1,3\n", RTNORM, "1.5708", nullptr},
        {"keyword", keyword(0), "maybe\nn\n", RTNORM, "No", "Invalid option keyword."},
        {"keyword enter", keyword(0), "\n", RTNONE, "", nullptr},
        {"keyword refused enter", keyword(RSG_NONULL), "\ny\n", RTNORM, "Yes", nullptr},
        {"text with blanks", text(1), "新 文字 here\n", RTNORM, "新 文字 here", nullptr},
        {"text to a blank", text(0), "新 文字\n", RTNORM, "新", nullptr},
        {"point", point(0, nullptr), "1,2\n", RTNORM, "1,2,0", nullptr},
        {"point word", point(0, nullptr), "here\n3,4,5\n", RTNORM, "3,4,5", "Invalid point."},
        {"point keyword", point(0, "Width"), "w\n", RTKWORD, "Width", nullptr},
        {"point any text", point(RSG_OTHER, "Width"), "K1\n", RTKWORD, "K1", nullptr},
    };
    for (const auto& c : cases) {
        vaelmor::host::clearTranscript();
        std::string value;
        EXPECT_EQ(ask(c.request, c.answers, value), c.result) << c.what;
        EXPECT_EQ(value, c.value) << c.what;
        if (c.message) {
            EXPECT_TRUE(printed(c.message)) << c.what << "\n" << vaelmor::host::transcript();
        }
    }
}

TEST_F(Requests, CommandsRunWithAnswersOfTheirOwn) {
    sds_name lamp;
    ASSERT_EQ(odreGetSdsName(lamp, plan.lamp), RTNORM);
    // As the suite explodes a picked entity: the selection gets the entity
    // and its end, and the command's answers run out there.
    EXPECT_EQ(sds_command(RTSTR, "Explode", RTENAME, lamp, RTSTR, "", RTNONE), RTNORM);
    EXPECT_TRUE(plan.lamp.isErased());

    // A variable's name is a command; its text answer keeps its blanks.
    const char* status = "条件图比例<1:100> 出图比例<1:50> ";
    EXPECT_EQ(sds_command(RTSTR, "modemacro", RTSTR, status, RTNONE), RTNORM);
    sds_resbuf value;
    ASSERT_EQ(sds_getvar("MODEMACRO", &value), RTNORM);
    EXPECT_STREQ(value.resval.rstring, status);
    free(value.resval.rstring);
    // The console has no status bar: the new status line is printed, once.
    EXPECT_TRUE(printed(std::string("[状态栏] ") + status));
    vaelmor::host::clearTranscript();
    EXPECT_EQ(sds_command(RTSTR, "modemacro", RTSTR, status, RTNONE), RTNORM);
    EXPECT_FALSE(printed("[状态栏]"));
    // With CMDECHO 0 a module's command shows neither its prompt nor the
    // answers the module gave it; only what it says itself.
    sds_resbuf off{};
    off.restype = RTSHORT;
    off.resval.rint = 0;
    ASSERT_EQ(sds_setvar("CMDECHO", &off), RTNORM);
    vaelmor::host::clearTranscript();
    EXPECT_EQ(sds_command(RTSTR, "modemacro", RTSTR, "出图比例<1:50>", RTNONE), RTNORM);
    EXPECT_FALSE(printed("MODEMACRO")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("[状态栏] 出图比例<1:50>")) << vaelmor::host::transcript();
    off.resval.rint = 1;
    ASSERT_EQ(sds_setvar("CMDECHO", &off), RTNORM);
    vaelmor::host::clearTranscript();
    EXPECT_EQ(sds_command(RTSTR, "modemacro", RTSTR, status, RTNONE), RTNORM);
    EXPECT_TRUE(printed("Enter new value for MODEMACRO")) << vaelmor::host::transcript();

    sds_point corner1 = {0, 0, 0}, corner2 = {100, 50, 0};
    EXPECT_EQ(sds_command(RTSTR, "_.zoom", RTSTR, "W", RT3DPOINT, corner1, RT3DPOINT, corner2, RTNONE), RTNORM);
    ASSERT_EQ(sds_getvar("VIEWSIZE", &value), RTNORM);
    EXPECT_DOUBLE_EQ(value.resval.rreal, 75.0);

    EXPECT_EQ(sds_command(RTSTR, "NOSUCH", RTNONE), RTERROR);
    EXPECT_TRUE(printed("Unknown command \"NOSUCH\""));
}

// Each command the user starts has a number of its own, which a command it
// runs itself shares, so that a module can say a thing once per command.
TEST_F(Requests, EachCommandHasANumberOfItsOwn) {
    std::vector<long> seen;
    vaelmor::host::addCommand("T_NUMBER", "TEST", [&] {
        seen.push_back(odreCommandNumber());
        sds_command(RTSTR, "modemacro", RTSTR, "x", RTNONE);
        seen.push_back(odreCommandNumber());
    });
    vaelmor::host::runScript("T_NUMBER\nT_NUMBER\n");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_GT(seen[0], 0);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0] + 1);
    EXPECT_EQ(seen[3], seen[2]);
}

// A module's group lists its commands in the order they were mounted; a
// command mounted again keeps one place, and unmounting empties the group.
TEST_F(Requests, AGroupListsItsCommandsInMountOrder) {
    EXPECT_TRUE(vaelmor::host::commandsInGroup("T_GROUP").empty());
    for (const char* name : {"T_B", "t_a", "T_C"}) vaelmor::host::addCommand(name, "T_GROUP", [] {});
    vaelmor::host::addCommand("T_B", "t_group", [] {});
    const std::vector<std::string> expected = {"t_a", "T_C", "T_B"};
    EXPECT_EQ(vaelmor::host::commandsInGroup("t_Group"), expected);
    EXPECT_EQ(odreUnmountCmdGroup("T_GROUP"), 1);
    EXPECT_TRUE(vaelmor::host::commandsInGroup("T_GROUP").empty());
}

TEST_F(Requests, TheColourDialogTakesAnIndex) {
    auto choose = [](std::string& v) {
        sds_resbuf* args = sds_buildlist(RTSTR, "acad_colordlg", RTSHORT, 5, 0);
        sds_resbuf* result = nullptr;
        int r = sds_invoke(args, &result);
        sds_relrb(args);
        if (result) v = std::to_string(result->resval.rint);
        sds_relrb(result);
        return r;
    };
    struct Case { const char* answers; int result; const char* value; };
    const Case cases[] = {
        {"\n", RTNORM, "5"},            // OK keeps the initial colour
        {"3\n", RTNORM, "3"},
        {"red\n300\n7\n", RTNORM, "7"},
        {"ESC\n", RTCAN, ""},
    };
    for (const auto& c : cases) {
        std::string value;
        EXPECT_EQ(ask(choose, c.answers, value), c.result) << c.answers;
        EXPECT_EQ(value, c.value) << c.answers;
    }
    EXPECT_TRUE(printed("Requires an integer between 0 and 256."));

    sds_resbuf* other = sds_buildlist(RTSTR, "acad_truecolordlg", 0);
    sds_resbuf* result = nullptr;
    EXPECT_EQ(sds_invoke(other, &result), RTERROR);
    EXPECT_EQ(result, nullptr);
    sds_relrb(other);
}

TEST_F(Requests, SystemVariablesTheLibrariesRead) {
    ASSERT_TRUE(vaelmor::host::runScript("_.zoom W 0,0 100,50 \n"));
    struct Case { const char* name; int type; double x, y, z; bool settable; };
    const Case cases[] = {
        {"VIEWSIZE", RTREAL, 75, 0, 0, false},
        {"VIEWCTR", RT3DPOINT, 50, 25, 0, false},
        {"SCREENSIZE", RTPOINT, 1000, 750, 0, false},
        {"PICKBOX", RTSHORT, 3, 0, 0, true},
        {"PICKSTYLE", RTSHORT, 1, 0, 0, true},
        {"USERI1", RTSHORT, 0, 0, 0, true},
        {"UCSXDIR", RT3DPOINT, 1, 0, 0, false},
        {"ucsydir", RT3DPOINT, 0, 1, 0, false},
    };
    for (const auto& c : cases) {
        sds_resbuf v;
        ASSERT_EQ(sds_getvar(c.name, &v), RTNORM) << c.name;
        EXPECT_EQ(v.restype, c.type) << c.name;
        if (c.type == RTSHORT) {
            EXPECT_EQ(v.resval.rint, (short)c.x) << c.name;
        } else if (c.type == RTREAL) {
            EXPECT_DOUBLE_EQ(v.resval.rreal, c.x) << c.name;
        } else {
            EXPECT_DOUBLE_EQ(v.resval.rpoint[0], c.x) << c.name;
            EXPECT_DOUBLE_EQ(v.resval.rpoint[1], c.y) << c.name;
            if (c.type == RT3DPOINT) {
                EXPECT_DOUBLE_EQ(v.resval.rpoint[2], c.z) << c.name;
            }
        }
        // Setting it back to what it holds: allowed, or refused as read-only.
        EXPECT_EQ(sds_setvar(c.name, &v), c.settable ? RTNORM : RTERROR) << c.name;
    }

    sds_resbuf seven;
    seven.rbnext = nullptr;
    seven.restype = RTSHORT;
    seven.resval.rint = 7;
    ASSERT_EQ(sds_setvar("USERI1", &seven), RTNORM);
    sds_resbuf v;
    ASSERT_EQ(sds_getvar("USERI1", &v), RTNORM);
    EXPECT_EQ(v.resval.rint, 7);
    sds_resbuf word;
    word.rbnext = nullptr;
    word.restype = RTSTR;
    word.resval.rstring = const_cast<char*>("seven");
    EXPECT_EQ(sds_setvar("USERI1", &word), RTERROR);
    EXPECT_EQ(sds_getvar("NOSUCHVAR", &v), RTERROR);
    // USERI1 belongs to the drawing: a new drawing starts at 0, while the
    // user's PICKBOX stays.
    seven.resval.rint = 5;
    ASSERT_EQ(sds_setvar("PICKBOX", &seven), RTNORM);
    ASSERT_TRUE(vaelmor::host::runScript("NEW\n"));
    ASSERT_EQ(sds_getvar("USERI1", &v), RTNORM);
    EXPECT_EQ(v.resval.rint, 0);
    ASSERT_EQ(sds_getvar("PICKBOX", &v), RTNORM);
    EXPECT_EQ(v.resval.rint, 5);
}

TEST_F(Requests, PointsBetweenCoordinateSystems) {
    auto shortBuffer = [](int value) {
        sds_resbuf rb;
        rb.rbnext = nullptr;
        rb.restype = RTSHORT;
        rb.resval.rint = (short)value;
        return rb;
    };
    sds_resbuf world = shortBuffer(0), user = shortBuffer(1), bad = shortBuffer(7);
    sds_resbuf downward;
    downward.rbnext = nullptr;
    downward.restype = RT3DPOINT;
    downward.resval.rpoint[0] = downward.resval.rpoint[1] = 0;
    downward.resval.rpoint[2] = -1;
    sds_resbuf circle;
    circle.rbnext = nullptr;
    circle.restype = RTENAME;
    ASSERT_EQ(odreGetSdsName(circle.resval.rlname, plan.circle), RTNORM);
    // A circle drawn from below, as a mirrored block leaves one.
    OdDbObjectId belowId;
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        belowId = space->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), -OdGeVector3d::kZAxis, 1.0));
    }
    sds_resbuf below;
    below.rbnext = nullptr;
    below.restype = RTENAME;
    ASSERT_EQ(odreGetSdsName(below.resval.rlname, belowId), RTNORM);

    struct Case {
        const sds_resbuf* from;
        const sds_resbuf* to;
        double x, y, z;
    };
    // The user system is the world's here; an extrusion of -Z mirrors x and z
    // (the drawing format's arbitrary axis rule), given as a vector or as
    // an entity that has it; the fixture's circle lies in the plan.
    const Case cases[] = {
        {&user, &world, 3, 4, 5},
        {&world, &user, 3, 4, 5},
        {&world, &downward, -3, 4, -5},
        {&downward, &world, -3, 4, -5},
        {&world, &circle, 3, 4, 5},
        {&world, &below, -3, 4, -5},
    };
    const sds_point p = {3, 4, 5};
    for (const auto& c : cases) {
        for (int displacement : {0, 1}) {
            sds_point out = {0, 0, 0};
            ASSERT_EQ(sds_trans(p, c.from, c.to, displacement, out), RTNORM);
            EXPECT_NEAR(out[0], c.x, 1e-12);
            EXPECT_NEAR(out[1], c.y, 1e-12);
            EXPECT_NEAR(out[2], c.z, 1e-12);
        }
    }
    sds_point out;
    EXPECT_EQ(sds_trans(p, &world, &bad, 0, out), RTERROR);
    sds_resbuf gone = circle;
    gone.resval.rlname[0] = 123456;
    EXPECT_EQ(sds_trans(p, &world, &gone, 0, out), RTERROR);
}

TEST_F(Requests, NumbersAsTextNeverOutgrowTheirBuffer) {
    const struct {
        double value;
        int unit, precision;
        int result;
        const char* text;
    } cases[] = {
        {1.5, 2, 3, RTNORM, "1.500"},
        {-2.25, 2, 1, RTNORM, "-2.3"},
        {1234.5, 1, 2, RTNORM, "1.23E+003"},
        {1e70, 1, 4, RTNORM, "1.0000E+070"},
        // Decimal notation of a huge value does not fit: refused, nothing written.
        {1e70, 2, 3, RTERROR, ""},
        {-1e300, 2, 16, RTERROR, ""},
        // The longest text that fits: 63 characters and the NUL.
        {1e46, 2, 16, RTNORM, nullptr},
        {1e47, 2, 16, RTERROR, ""},
    };
    for (const auto& c : cases) {
        // A buffer of the promised size with a guard after it.
        char buffer[SDS_RTOS_SIZE + 8];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(sds_rtos(c.value, c.unit, c.precision, buffer), c.result) << c.value;
        if (c.text) EXPECT_STREQ(buffer, c.text) << c.value;
        else EXPECT_EQ(std::strlen(buffer), (size_t)SDS_RTOS_SIZE - 1) << c.value;
        for (size_t i = SDS_RTOS_SIZE; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 'x') << c.value;
    }
}

TEST_F(Requests, AlertsShowOnTheCommandLine) {
    EXPECT_EQ(sds_alert("配置文件 setup.ini 丢失! 程序无法继续!"), RTNORM);
    EXPECT_TRUE(printed("配置文件 setup.ini 丢失! 程序无法继续!"));
}
