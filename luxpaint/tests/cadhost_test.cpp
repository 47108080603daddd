// The drawer end to end, as an engineer runs it through luxplan: cadhost
// scripts on the install tree with the test module in luxplan's place
// draw each mode of a sample field (coloured cells, isolines, values,
// points, glare, and the three modes on a vertical plane), take a picture
// and save the drawing; the drawing read back holds what the mode draws
// and its point display, passes the DXF audit and shows ink in LibreCAD's
// page; the effect dialog is worked through "@" lines.
#include <gtest/gtest.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "luxpaint_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/gdi.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

using vaelmor::testing::CadhostRun;

struct ModeCase {
    const char* name;
    const char* field;          // H (D denser), V or G
    int calType, mode, annotate, effectType;
    const char* effect;
    const char* answers;        // what the drawing asks for (the drag of a plane)
    int pdmode;                 // the point display DRAW_LIGHT sets
};

const ModeCase kModes[] = {
    {"cells", "H", 0, 2, 0, 1, "普通办公室", "", 35},
    {"isolines", "D", 0, 1, 1, 0, "蓝红色系", "", 35},
    {"values", "H", 0, 0, 1, 1, "高档办公室", "", 2},
    {"points", "H", 0, 0, 0, 1, "普通办公室", "", 35},
    {"glare", "G", 2, 0, 1, 0, "绿黄色系", "", 2},
    {"plane-values", "V", 1, 0, 1, 0, "蓝红色系", "30000,0\n", 2},
    {"plane-isolines", "V", 1, 1, 1, 0, "蓝红色系", "30000,0\n", 35},
    {"plane-cells", "V", 1, 2, 0, 0, "绿黄色系", "30000,0\n", 35},
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

CadhostRun runScript(const std::string& gbkScript) {
    return vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(gbkScript), std::string("--load ") + LUXPAINTTEST_MODULE);
}

std::string script(const std::string& root, const ModeCase& c, const std::string& dir) {
    char options[512];
    snprintf(options, sizeof options, "LPT_SET\n%d\n%d\n%d\n%d\n%s\n", c.calType, c.mode, c.annotate, c.effectType,
             c.effect);
    return "LPT_ROOT\n" + root + "\nLPT_SCALE\n1\n100\nLPT_FIELD\n" + c.field + "\n" + options + "DRAW_LIGHT\n" +
           c.answers + "PNG " + dir + c.name + ".png\nSAVEAS " + dir + c.name + "\n";
}

struct Counts {
    int points = 0, polylines = 0, texts = 0, lines = 0;
};

Counts countsOf(OdDbDatabase* db) {
    Counts n;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        n.points += e->isKindOf(OdDbPoint::desc());
        n.polylines += e->isKindOf(OdDbPolyline::desc());
        n.texts += e->isKindOf(OdDbText::desc());
        n.lines += e->isKindOf(OdDbLine::desc());
    }
    return n;
}

// The pixels of a picture that are neither white nor black nor grey: the
// colours of the scale.
long colouredPixels(const std::string& png) {
    HBITMAP picture = vaelmor::gdi::loadBitmapFile(png);
    if (!picture) return -1;
    SIZE size = vaelmor::gdi::bitmapSize(picture);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, picture);
    long coloured = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 40;
        }
    DeleteDC(dc);
    DeleteObject(picture);
    return coloured;
}

}  // namespace

class DrawLightMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DrawLightMode, DrawsASoundDrawing) {
    const ModeCase& c = GetParam();
    std::string root = luxpainttest::privateRoot();
    std::string dir = vaelmor::testing::makeTempDir("modes");
    CadhostRun run = runScript(script(root, c, dir));
    ASSERT_EQ(run.status, 0) << run.output;
    vaelmor::testing::positionIn(run, "DRAW_LIGHT gave 1");
    std::string dxf = dir + c.name + ".dxf";
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dxf).c_str()));
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(db->getPDMODE(), c.pdmode);
    Counts n = countsOf(db.get());
    const int grid = c.field[0] == 'V' ? 51 * 29 : c.field[0] == 'D' ? 51 * 76 : 31 * 21;
    switch (c.mode) {
    case 0: EXPECT_EQ(n.points, grid); break;
    case 1: EXPECT_GT(n.polylines, 1); break;
    case 2: EXPECT_EQ(n.polylines, grid + 1); break;
    }
    if (c.annotate && c.mode == 0) {
        EXPECT_GE(n.texts, grid);
    }
    // A plane brings its height scale: ticks every 0.5 m up to 2.5 m,
    // and the height.
    if (c.field[0] == 'V') {
        EXPECT_EQ(n.lines, 7);
    }
    EXPECT_GT(colouredPixels(dir + c.name + ".png"), c.mode == 1 ? 100 : 500);
    std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    } else {
        printf("dxf-audit is not on this machine: the drawing was not audited\n");
    }
    if (vaelmor::testing::expectLibreCadPicture(dxf, dxf + ".librecad.png", 200) >= 0) {
        EXPECT_GT(colouredPixels(dxf + ".librecad.png"), 0);
    }
    printf("the picture: %s%s.png\n", dir.c_str(), c.name);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, DrawLightMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// PDMODE 35 set by the drawer is in the saved file and comes back with
// it; its points show as figures in the picture, not as dots.
TEST(DrawLightInTheHost, PointDisplayIsSavedWithTheDrawing) {
    std::string root = luxpainttest::privateRoot();
    std::string dir = vaelmor::testing::makeTempDir("pdmode");
    const ModeCase& points = kModes[3];
    CadhostRun run = runScript(script(root, points, dir));
    ASSERT_EQ(run.status, 0) << run.output;
    std::string dxf = dir + "points.dxf";
    CadhostRun again = vaelmor::testing::runCadhost(
        "PDMODE\n\nPNG " + dir + "reopened.png\nPDMODE\n0\nPNG " + dir + "dots.png\n", "'" + dxf + "'");
    ASSERT_EQ(again.status, 0) << again.output;
    // The host reads the value back from the drawing it opened.
    vaelmor::testing::positionIn(again, "<35>");
    long figures = colouredPixels(dir + "reopened.png"), dots = colouredPixels(dir + "dots.png");
    EXPECT_GT(figures, 2 * dots) << figures << " against " << dots;
}

TEST(DrawLightInTheHost, TheEffectDialogIsWorkedThroughItsScriptLines) {
    std::string root = luxpainttest::privateRoot();
    std::string dir = vaelmor::testing::makeTempDir("dialog");
    CadhostRun run = runScript("LPT_ROOT\n" + root + "\nLPT_EFFECT\n@window 234\n@select 388 走廊\n@png " + dir +
                               "effect.png\n@click 387\n");
    ASSERT_EQ(run.status, 0) << run.output;
    vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("LPT_EFFECT gave 1: 走廊"));
    EXPECT_GT(vaelmor::testing::readFile(dir + "effect.png").size(), 0u);
}

// Without a root of its own the library reads the install tree it was
// loaded from: the shipped effects draw.
TEST(DrawLightInTheHost, TheLibraryReadsTheTreeItWasLoadedFrom) {
    CadhostRun run = runScript("LPT_FIELD\nH\nLPT_SET\n0\n2\n0\n1\n教室\nDRAW_LIGHT\n");
    ASSERT_EQ(run.status, 0) << run.output;
    vaelmor::testing::positionIn(run, "DRAW_LIGHT gave 1");
}
