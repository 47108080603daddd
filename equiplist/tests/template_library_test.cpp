// The shipped template drawing "Table.dwg" (stored as Lib/table.dxf beside
// the title blocks) and the shipped style file: every template block
// analyses as its kind says, every shipped style reads as a drawable
// style, and the blocks, placed in a drawing, pass the DXF audit and are
// drawn by a real CAD program.
#include <gtest/gtest.h>

#include <filesystem>

#include "DbBlockReference.h"
#include "KpBlock.h"
#include "KpMTbEnv.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "DbHostAppServices.h"
#include "equiplist/KpStMTBInfo.h"
#include "equiplist/KpStMTb.h"
#include "equiplist_fixture.h"
#include "odre.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace {

// Copies the column widths into a std::vector so that one EXPECT_EQ compares the number, order and
// exact values of the columns and prints both lists on a mismatch.
std::vector<double> widthsOf(const KpStMTBInfo& info) {
    KpDoubleArray widths;
    info.GetColWidth(widths);
    return std::vector<double>(widths.GetData(), widths.GetData() + widths.GetSize());
}

// Each of the two lists adds up to 180 (here 25 + 45 + 50 + 15 + 25 + 20), the block width the
// first test expects of all eight blocks. A changed column has to be balanced by another one.
const std::vector<double> kSchedule = {25, 45, 50, 15, 25, 20};
const std::vector<double> kCable = {20, 30, 50, 30, 30, 20};

}  // namespace

TEST_F(EquipListTest, EveryShippedTemplateAnalysesAsItsKind) {
    const CString templateFile = TheMTbEnv().GetTempletFilePath("");
    ASSERT_STREQ(templateFile, rootWindows() + "Lib\\Table.dwg");
    // For a header block, the header name is the block's own; for a whole page (styleType 0) it is
    // the header block the page refers to, as BTE1 gives BTET1. startRowHeight follows the kind: 0
    // for a top header, the 20 of its own height for a bottom header, and 257 for a page, where
    // the header's lower edge lies.
    const struct {
        const char* block;
        int styleType;
        int direction;
        const char* header;
        const std::vector<double>* widths;
        double startRowHeight;
        double height;  // a top header's title stands 7 above it, within its box
    } cases[] = {
        {"MXT2", 1, 1, "MXT2", &kSchedule, 0, 30},     {"MXTB2", 1, 0, "MXTB2", &kSchedule, 20, 20},
        {"BTET1", 1, 1, "BTET1", &kSchedule, 0, 30},   {"BTETB1", 1, 0, "BTETB1", &kSchedule, 20, 20},
        {"BTFT1", 1, 1, "BTFT1", &kCable, 0, 30},      {"BTMXB1", 0, 0, "MXT2", &kSchedule, 257, 30},
        {"BTE1", 0, 0, "BTET1", &kSchedule, 257, 30},  {"BTF1", 0, 0, "BTFT1", &kCable, 257, 30},
    };
    for (const auto& c : cases) {
        // A new object for each block, so a value left from the block before cannot satisfy a
        // check here.
        KpStMTBInfo info;
        ASSERT_EQ(info.ReadBlockHeadInfo(templateFile, c.block), 1) << c.block << ": " << console();
        EXPECT_EQ(info.GetStyleType(), c.styleType) << c.block;
        EXPECT_EQ(info.GetDirection(), c.direction) << c.block;
        EXPECT_STREQ(info.GetBlockName(), c.header) << c.block;
        EXPECT_EQ(widthsOf(info), *c.widths) << c.block;
        EXPECT_DOUBLE_EQ(info.GetBlockWidth(), 180) << c.block;
        EXPECT_DOUBLE_EQ(info.GetBlockHeight(), c.height) << c.block;
        EXPECT_DOUBLE_EQ(info.GetSRowHeight(), c.startRowHeight) << c.block;
        // The row numbers are checked for whole pages, the kind that holds the row lines. 30 rows
        // of 8 take up 240 and lead from 257 down to 17.
        if (c.styleType == 0) {
            EXPECT_EQ(info.GetStartRowNoA4(), 0) << c.block;
            EXPECT_EQ(info.GetEndRowNoA4(), 30) << c.block;
            EXPECT_EQ(info.GetMaxRowNoA4(), 30) << c.block;
            EXPECT_DOUBLE_EQ(info.GetTxtRowHA4(), 8) << c.block;
        }
    }
    // The cable page names its columns by its cell markers.
    KpStMTBInfo cable;
    ASSERT_EQ(cable.ReadBlockHeadInfo(templateFile, "BTF1"), 1);
    CStringArray names;
    cable.GetColName(names);
    EXPECT_STREQ(names[1], "电缆编号");

    // The registry knows the eight blocks by their kinds, and the frame
    // tool's title blocks in the same drawing are none of them.
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(templateFile));
    // A reference, not a copy: the load fills the environment's own registry, and the lookups
    // below read the same object.
    KpMTbBlockClasses& classes = TheMTbEnv().blockClasses;
    // The count equals the number of rows in the cases table above, so a template block added to
    // the drawing needs a change in both places.
    EXPECT_EQ(classes.LoadTempletBlocks(db.get()), 8);
    CString text;
    EXPECT_TRUE(classes.blockTexts.Lookup("BTE1", text));
    EXPECT_STREQ(text, "BTE1(材料表(A4))");
    EXPECT_FALSE(classes.blockTexts.Lookup("BTA-A1", text));
}

TEST_F(EquipListTest, EveryShippedStyleIsADrawableStyle) {
    const CString styleFile = TheMTbEnv().GetStyleFilePath("");
    // The count belongs to the shipped style file: a style added to or taken from a class must be
    // entered here.
    const struct {
        const char* styleClass;
        int count;
    } classes[] = {{"照明", 2}, {"材料", 2}, {"电缆", 2}};
    for (const auto& c : classes) {
        CStringArray names;
        ASSERT_EQ(KpStMTb::ReadSytleNameFromFile(names, styleFile, c.styleClass), c.count) << c.styleClass;
        // The names come from the file itself, so a newly shipped style is read and checked here
        // without being listed by name.
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            KpStMTb style;
            EXPECT_NE(style.ReadStyleDataFromFile(styleFile, c.styleClass, names[i]), 0) << console();
            EXPECT_EQ(style.IsValid(), 1) << c.styleClass << " " << names[i];
        }
    }
    // The A4 style has to agree with the A4 page templates: its 30 rows are the 30 rows the
    // analysis finds in BTE1.
    KpStMTb a4;
    ASSERT_NE(a4.ReadStyleDataFromFile(styleFile, "照明", "灯具明细表A4"), 0);
    EXPECT_EQ(a4.GetMaxRowNo(), 30);
    KpStMTCmbParamColumns params;
    a4.GetTecParam(params);
    // One column can be composed of several fields: for the type 灯具 the third column takes 型号 and
    // 功率, their names parted by a blank.
    EXPECT_STREQ(params[2].GetCmbNameByType("灯具"), "型号 功率");
    CStringArray fields;
    KpStMTb::ReadSegsNameForPurpose(fields, styleFile, "照明", 0);
    // The result is a position, so 0 already means found; the test leaves open where in the list
    // the field stands.
    EXPECT_GE(KpStr::FindStrInStrArr(fields, "功率", 1), 0);
}

TEST_F(EquipListTest, TheTemplatesInADrawingPassTheAuditAndAreDrawn) {
    const CString templateFile = TheMTbEnv().GetTempletFilePath("");
    OdDbDatabase* db = odreGetDatabase();
    // The header blocks are stacked 50 apart, more than their greatest height of 30, and the pages
    // stand to the right, 240 apart against a table width of 180, so the tables do not cover one
    // another in the picture.
    const struct {
        const char* block;
        double x, y;
    } places[] = {{"MXT2", 0, 250},   {"MXTB2", 0, 200},  {"BTET1", 0, 150},  {"BTETB1", 0, 100},
                  {"BTFT1", 0, 50},   {"BTMXB1", 220, 0}, {"BTE1", 460, 0},   {"BTF1", 700, 0}};
    for (const auto& p : places) {
        OdDbObjectId blockId, refId;
        // The block definition must exist before the reference, as blockId is filled here and used
        // by the insertion; a failure therefore ends the test at once.
        ASSERT_EQ(KpBlock::createBlockFromDwg(blockId, templateFile, p.block, 0, "", db), eOk) << p.block;
        ASSERT_EQ(KpBlock::InsertBlockRef(refId, blockId, OdGePoint3d(p.x, p.y, 0), OdGeScale3d(1, 1, 1), 0, 256, "0"),
                  eOk);
    }
    const std::string dir = vaelmor::testing::processDir() + "pictures/";
    std::filesystem::create_directories(dir);
    const std::string dxf = dir + "material-table-templates.dxf";
    // The order in the script matters: the zoom brings all placed blocks into view before the PNG
    // is made, and SAVEAS writes the DXF that the audit and LibreCAD read afterwards. Each command
    // needs its closing line break.
    ASSERT_TRUE(vaelmor::host::runScript("ZOOM E\nPNG " + dir + "material-table-templates.png\nSAVEAS " + dxf + "\n"))
        << vaelmor::host::transcript();
    // A lower bound instead of an exact figure: small changes in drawing pass, a blank picture
    // does not.
    EXPECT_GT(vaelmor::testing::inkOf(dir + "material-table-templates.png"), 1000);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    // Without a path to the audit tool this part is skipped, while the LibreCAD picture below is
    // still asked for.
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
        // The blank before the 0 is part of the check: " 10 errors" does not contain " 0 errors",
        // whereas a search without the blank would accept it.
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    vaelmor::testing::expectLibreCadPicture(dxf, dir + "material-table-templates-librecad.png");
    printf("pictures: %s\n", dir.c_str());
}
