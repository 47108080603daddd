// The library's environment: the folders found from a reference path, the
// SHX fonts of a Fonts folder, and the template-block registry read from
// the class file and from the template drawing.
#include <gtest/gtest.h>

#include "KpMTbBlockClasses.h"
#include "KpMTbEnv.h"
#include "equiplist/KpStMTBInfo.h"
#include "equiplist_fixture.h"
#include "KpGlb.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

CString classFile(const char* lines) {
    const CString file = EquipListTest::newWindowsFile("Blockm_libfileclass.txt");
    vaelmor::testing::writeFile(EquipListTest::linuxOf(file), lines);
    return file;
}

}  // namespace

TEST_F(EquipListTest, TheRootIsFoundOnceFromAReferencePath) {
    const struct {
        const char* reference;
        const char* root;
    } cases[] = {
        {"D:\\Vaelmor\\KpTxt\\KpMtbStyle.ini", "D:\\Vaelmor\\"},
        {"d:\\Suite\\lib\\Table.dwg", "d:\\Suite\\"},
        {"C:\\A\\Arx\\x.dll", "C:\\A\\"},
        // \KPTXT\ first, wherever \LIB\ stands.
        {"C:\\Lib\\Tree\\kptxt\\a.ini", "C:\\Lib\\Tree\\"},
        {"C:\\KpTxt2\\Lib\\Table.dwg", "C:\\KpTxt2\\"},
    };
    for (const auto& c : cases) {
        KpMTbEnv env;
        ASSERT_EQ(env.FindRootPath(c.reference), 1) << c.reference;
        EXPECT_STREQ(env.rootFolder, c.root) << c.reference;
        EXPECT_STREQ(env.textFolder, CString(c.root) + "KpTxt\\");
        EXPECT_STREQ(env.GetTempletFilePath("whatever"), CString(c.root) + "Lib\\Table.dwg");
        EXPECT_STREQ(env.GetClassFilePath(""), CString(c.root) + "KpTxt\\Blockm_libfileclass.txt");
    }
    KpMTbEnv env;
    clearPrinted();
    EXPECT_EQ(env.FindRootPath("C:\\elsewhere\\a.ini"), 0);
    EXPECT_STREQ(env.GetStyleFilePath("C:\\elsewhere\\a.ini"), "");
    EXPECT_TRUE(printedText("中找不到软件安装目录!")) << console();
    ASSERT_EQ(env.FindRootPath("E:\\First\\KpTxt\\a.ini"), 1);
    EXPECT_STREQ(env.GetStyleFilePath("F:\\Second\\KpTxt\\a.ini"), "E:\\First\\KpTxt\\KpMtbStyle.ini");
}

TEST_F(EquipListTest, ShxFontsByTheirFirstLine) {
    const std::string folder = vaelmor::testing::makeTempDir("Fonts");
    vaelmor::testing::writeFile(folder + "txt.shx", "AutoCAD-86 unifont 1.0\r\n\x1a...");
    vaelmor::testing::writeFile(folder + "hzdx.SHX", "AutoCAD-86 bigfont 1.0\r\n\x1a...");
    vaelmor::testing::writeFile(folder + "shape.shx", "AutoCAD-86 shapes 1.0\r\n");
    vaelmor::testing::writeFile(folder + ".shx", "AutoCAD-86 unifont 1.0\r\n");
    vaelmor::testing::writeFile(folder + "note.txt", "unifont");
    KpMTbEnv env;
    EXPECT_EQ(env.LoadShxFontsFrom(vaelmor::toWindowsPath(folder).c_str()), 1);
    ASSERT_EQ(env.unifonts.GetSize(), 1);
    EXPECT_STREQ(env.unifonts[0], "txt.shx");
    ASSERT_EQ(env.bigfonts.GetSize(), 1);
    EXPECT_STREQ(env.bigfonts[0], "hzdx.SHX");
    // The folder is the host program's own, not one named after another host.
    char program[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    const CString path = program;
    EXPECT_STREQ(KpMTbEnv::HostFontsFolder(), path.Left(path.ReverseFind('\\') + 1) + "Fonts\\");
}

TEST_F(EquipListTest, ClassFileStemsOneRuleForFileAndNames) {
    KpMTbBlockClasses classes;
    classes.ReadClassFile(classFile("# 注释: 不是种类\r\n[材料表]\r\n材料表头(上排):BTET1\r\n 材料表头(上排) : XY12 \r\n"
                                    "明细表头(上排)：MXT2\r\n:BTE1\r\n材料表:\r\n未知:ABC1\r\n"),
                          1);
    ASSERT_EQ(classes.classStems[3].GetSize(), 2);
    EXPECT_STREQ(classes.classStems[3][0], "BTET");
    EXPECT_STREQ(classes.classStems[3][1], "XY");  // two letters and two digits: the same rule as a name's
    // The full-width colon makes no entry: the kind keeps its default block's stem.
    ASSERT_EQ(classes.classStems[0].GetSize(), 1);
    EXPECT_STREQ(classes.classStems[0][0], "MXT");
    const struct {
        int kind;
        const char* name;
        int of;
    } tests[] = {
        {3, "BTET1", 1}, {3, "btet22", 1}, {3, "XY7", 1}, {3, "XY", 1},   {3, "BTETB1", 0},
        {0, "MXT2", 1},  {0, "MXT", 1},    {5, "BTE1", 1}, {7, "BTFB1", 0}, {3, "", 0},
    };
    for (const auto& t : tests) EXPECT_EQ(classes.IsOfKind(t.kind, t.name), t.of) << t.kind << " " << t.name;

    // Unforced, a registry that has stems keeps them; a missing file leaves none.
    classes.ReadClassFile(classFile("材料表头(上排):QQ1\r\n"), 0);
    EXPECT_STREQ(classes.classStems[3][0], "BTET");
    classes.ReadClassFile(newWindowsFile("none.txt"), 1);
    EXPECT_EQ(classes.classStems[3].GetSize(), 0);
    EXPECT_EQ(classes.IsOfKind(3, "BTET1"), 0);
}

TEST_F(EquipListTest, TemplateBlocksSortedIntoKindsOnceALoad) {
    TemplateDrawing drawing;
    drawing.defaultHeader("BTET1");
    drawing.defaultHeader("BTET2")->setComments(KpGlb::TransToOdStr("窄表头"));
    drawing.defaultHeader("MXTB2");
    drawing.page("BTE1", "BTET1");
    drawing.defaultHeader("其它");
    KpMTbBlockClasses& classes = TheMTbEnv().blockClasses;
    ASSERT_EQ(classes.LoadTempletBlocks(drawing.db()), 5 - 1);
    ASSERT_EQ(classes.LoadTempletBlocks(drawing.db()), 4);  // a second load lists each block once
    CStringArray blocks;
    EXPECT_EQ(classes.GetTempletBlocks(blocks, 1, 1, 1), 2);
    EXPECT_STREQ(blocks[1], "BTET2");
    EXPECT_EQ(classes.GetTempletBlocks(blocks, 0, 1, 1), 1);
    EXPECT_EQ(classes.GetTempletBlocks(blocks, 1, 0, 0), 1);
    EXPECT_EQ(classes.GetTempletBlocks(blocks, 2, 1, 1), 0);
    CString text;
    ASSERT_TRUE(classes.blockTexts.Lookup("BTET2", text));
    EXPECT_STREQ(text, "BTET2(窄表头)");
    CStringArray shown, names;
    shown.Add("BTET2(窄表头)");
    shown.Add("没有");
    EXPECT_EQ(KpMTbBlockClasses::MapBlockNames(names, shown, classes.blockNames), 1);
    EXPECT_STREQ(names[0], "BTET2");

    // The current names: the first of each kind, a kind without blocks its default.
    EXPECT_STREQ(classes.GetDefBlockName(1, 1, 1), "BTET1");
    EXPECT_STREQ(classes.GetDefBlockName(1, 0, 1), "MXT2");
    EXPECT_STREQ(classes.GetDefBlockName(1, 2, 0), "BTFB1");
    EXPECT_STREQ(classes.GetDefBlockName(3, 1, 1), "");
    classes.SetCurBlockName("BTET2");
    classes.SetCurBlockName("其它");
    EXPECT_STREQ(classes.GetDefBlockName(1, 1, 1), "BTET2");
    clearPrinted();
    EXPECT_EQ(classes.LoadTempletBlocks(nullptr), 0);
    EXPECT_TRUE(printedText("\n模板库文件不存在!\n"));
    EXPECT_EQ(KpStMTBInfo::GetBlockTempletStyle("BTE3"), kWholeTableBlock);
    EXPECT_EQ(KpStMTBInfo::GetBlockTempletStyle("BTFT1"), kTopHeaderBlock);
    EXPECT_EQ(KpStMTBInfo::GetBlockTempletStyle("BTETB1"), kBottomHeaderBlock);
    EXPECT_EQ(KpStMTBInfo::GetBlockTempletStyle("BTA-A1"), kNotTempletBlock);
    // The registry as the shipped class file leaves it, for the tests after.
    classes.ReadClassFile(TheMTbEnv().GetClassFilePath(""), 1);
}
