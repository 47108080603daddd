// The design dialog's typical schemes worked through the driver, with the
// real hand-draw command drawing the pictures: saving under a new name and
// over an existing one (the question, the file, the picture block in the
// library drawing, the name listed once and in order, the gallery showing
// scheme blocks only, "保存成功!" only once the picture is there), the
// refusals, a picture that cannot be saved, deleting (block, file and
// entry; the last scheme; a scheme that never had a picture) and the power
// mode's own folder and library.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GridCtrl.h"
#include "KpBlock.h"
#include "KpIniFile.h"
#include "OdTestHooks.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/design/drawing_commands.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> toVector(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.emplace_back(list[i].GetString());
    return out;
}

// What ezdxf's audit found wrong with a drawing; empty when it passed, or
// when the machine has no ezdxf.
std::string auditFailure(const std::string& dxf) {
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) {
        printf("dxf-audit is not on this machine: %s was not audited\n", dxf.c_str());
        return "";
    }
    std::string out;
    int status = vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out);
    return status == 0 && out.find(" 0 errors") != std::string::npos ? "" : out;
}

}  // namespace

class TypicalSchemeTest : public DesignDialogTest {
protected:
    void SetUp() override {
        DesignDialogTest::SetUp();
        vaelmor::host::addCommand("LUMQ_HANDDRAW", "KPLUMQ", Lumq_HandDraw);
        ui::setStrictMessageBoxes(true);
    }
    void TearDown() override {
        ui::setStrictMessageBoxes(false);
        odTestFailFileWritesAfter(-1);
        DesignDialogTest::TearDown();
    }
    void open(void (*designCommand)() = Lumq_Hzxt) {
        command(designCommand);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    // The host reads what a button typed, as it does between commands.
    void runTyped() { vaelmor::host::runScript(""); }
    // Presses a button whose message boxes take these answers, in order.
    bool press(int id, std::initializer_list<const char*> answers = {}) {
        for (const char* answer : answers) ui::queueAction(std::string("msgbox ") + answer);
        bool done = act("click " + std::to_string(id));
        return done && ui::queuedActions() == 0;
    }
    std::vector<std::string> schemeList() const {
        std::vector<std::string> names;
        CComboBox& list = dialog()->m_cmbScheme;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString entry;
            list.GetLBText(i, entry);
            names.emplace_back(entry.GetString());
        }
        return names;
    }
    std::vector<std::string> gallery() const {
        CStringArray names, tips;
        dialog()->m_gallery[1].GetDisplayBlocksName(names, tips);
        return toVector(names);
    }
    // The blocks of the mode's scheme library drawing as its file holds them.
    std::vector<std::string> libraryBlocks() const {
        CStringArray names, comments;
        KpBlock::GetBlocksNameFromDwg(names, comments, GetModeLibraryPath(1), "");
        return toVector(names);
    }
    static bool holds(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    std::string schemeFile(const std::string& name, const char* folder = "LumqModel") const {
        return tree.txt + folder + "/" + vaelmor::gbkToUtf8(name) + ".txt";
    }
    std::string library(const char* name = "LumqModel") const { return tree.lib + name + ".dxf"; }
};

TEST_F(TypicalSchemeTest, SavingWritesTheFileAndThePictureAndListsTheNameOnceInOrder) {
    open();
    ASSERT_TRUE(act("set 1000  会议室配电箱 "));
    // The scheme is new: no question; the file at once, the confirmation
    // only once the picture is in the library.
    ASSERT_TRUE(press(IDC_SAVE_SCHEME));
    EXPECT_TRUE(fs::exists(schemeFile("会议室配电箱")));
    EXPECT_FALSE(said("保存成功!"));
    EXPECT_STREQ(lightsysGlobals.drawingBox.libraryDrawing, GetModeLibraryPath(1));
    ui::queueAction("msgbox ok");
    runTyped();
    EXPECT_EQ(ui::queuedActions(), 0u) << printed();
    EXPECT_TRUE(said("保存成功!")) << printed();
    EXPECT_FALSE(said("严格模式")) << printed();

    const std::string file = schemeFile("会议室配电箱");
    CString windowsFile = GetModeLibraryPath(2) + "会议室配电箱.txt";
    EXPECT_EQ(std::string(KpIniFile::ReadKey("会议室配电箱", "系统名称", CString(), windowsFile)), "会议室配电箱");
    EXPECT_EQ(KpIniFile::ReadKey("会议室配电箱", "回路数目", 0, windowsFile), 7);
    EXPECT_EQ(std::string(KpIniFile::ReadKey("会议室配电箱", "绘制样式名称", CString(), windowsFile)), "横排标注");

    // The picture is a block of the library drawing on disk, drawn with the
    // component symbols, which the gallery leaves out.
    std::vector<std::string> blocks = libraryBlocks();
    EXPECT_TRUE(holds(blocks, "会议室配电箱"));
    EXPECT_TRUE(holds(blocks, "LHA1"));
    std::vector<std::string> shown = gallery();
    EXPECT_TRUE(holds(shown, "会议室配电箱"));
    EXPECT_TRUE(holds(shown, "办公照明配电箱"));
    EXPECT_FALSE(holds(shown, "LHA1"));
    EXPECT_FALSE(holds(shown, "LHF1"));
    EXPECT_EQ(std::string(dialog()->m_gallery[1].getCurSelBlockName()), "会议室配电箱");
    EXPECT_EQ(auditFailure(library()), "");

    // The list holds the name once, in its sorted place, trimmed.
    std::vector<std::string> names = schemeList();
    EXPECT_EQ(std::count(names.begin(), names.end(), "会议室配电箱"), 1);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(TypicalSchemeTest, SavingOverAnExistingSchemeAsksFirst) {
    open();
    const std::string file = schemeFile("办公照明配电箱");
    const std::string before = vaelmor::testing::readFile(file);
    const std::string libraryBefore = vaelmor::testing::readFile(library());
    ASSERT_TRUE(act("set 1042 9AL9"));

    // No: file, block and list stay, nothing is drawn.
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"no"}));
    EXPECT_TRUE(said("典型系统:办公照明配电箱已存在,是否覆盖?")) << printed();
    runTyped();
    EXPECT_EQ(vaelmor::testing::readFile(file), before);
    EXPECT_EQ(vaelmor::testing::readFile(library()), libraryBefore);
    EXPECT_EQ(schemeList().size(), 2u);

    // Yes: written over, the name still listed once; the entry typed in
    // another letter case is the same scheme.
    ASSERT_TRUE(act("set 1000 办公照明配电箱"));
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"yes"}));
    ui::queueAction("msgbox ok");
    runTyped();
    EXPECT_TRUE(said("保存成功!")) << printed();
    CString windowsFile = GetModeLibraryPath(2) + "办公照明配电箱.txt";
    EXPECT_EQ(std::string(KpIniFile::ReadKey("办公照明配电箱", "配电箱编号", CString(), windowsFile)), "9AL9");
    EXPECT_NE(vaelmor::testing::readFile(library()), libraryBefore);
    std::vector<std::string> names = schemeList();
    EXPECT_EQ(std::count(names.begin(), names.end(), "办公照明配电箱"), 1);
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(TypicalSchemeTest, WhatCannotBeSavedIsRefused) {
    writeText("LumqModel/空配电箱.txt", "[空配电箱]\r\n配电箱编号=AL0\r\n回路数目=0\r\n");
    open();
    ASSERT_TRUE(act("set 1000  "));
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"ok"}));
    EXPECT_TRUE(said("典型方案名称不能为空!")) << printed();

    ASSERT_TRUE(act("select 1000 空配电箱"));
    forget();
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"ok"}));
    EXPECT_TRUE(said("配电箱没有回路数据，无法进行保存!")) << printed();

    // The style is asked for after the question.
    const std::string libraryBefore = vaelmor::testing::readFile(library());
    const std::string fileBefore = vaelmor::testing::readFile(schemeFile("办公照明配电箱"));
    ASSERT_TRUE(act("select 1000 办公照明配电箱"));
    dialog()->m_cmbStyle.SetCurSel(-1);
    forget();
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"yes", "ok"}));
    EXPECT_TRUE(said("绘制样式不能为空!")) << printed();
    runTyped();
    EXPECT_FALSE(said("保存成功!"));
    EXPECT_EQ(vaelmor::testing::readFile(library()), libraryBefore);
    EXPECT_EQ(vaelmor::testing::readFile(schemeFile("办公照明配电箱")), fileBefore);
}

TEST_F(TypicalSchemeTest, APictureThatCannotBeSavedIsReportedInsteadOfTheConfirmation) {
    open();
    const std::string libraryBefore = vaelmor::testing::readFile(library());
    ASSERT_TRUE(act("set 1000 新方案"));
    ASSERT_TRUE(press(IDC_SAVE_SCHEME));
    // The library's disk is full.
    odTestFailFileWritesAfter(64);
    ui::queueAction("msgbox ok");
    runTyped();
    odTestFailFileWritesAfter(-1);
    EXPECT_TRUE(said("典型方案新方案的图形保存失败，方案数据已保存!")) << printed();
    EXPECT_FALSE(said("保存成功!")) << printed();
    EXPECT_EQ(vaelmor::testing::readFile(library()), libraryBefore);
    // The scheme exists without its picture, and can be deleted.
    EXPECT_TRUE(fs::exists(schemeFile("新方案")));
    EXPECT_FALSE(holds(libraryBlocks(), "新方案"));
}

TEST_F(TypicalSchemeTest, DeletingRemovesBlockFileAndEntryAndTheLastLeavesNothing) {
    open();
    // No keeps everything.
    ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"no"}));
    EXPECT_TRUE(said("是否删除典型方案?")) << printed();
    EXPECT_TRUE(fs::exists(schemeFile("办公照明配电箱")));

    ASSERT_TRUE(act("set 1000 没有的方案"));
    forget();
    ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"ok"}));
    EXPECT_TRUE(said("请选择要删除的典型方案!")) << printed();

    ASSERT_TRUE(act("select 1000 办公照明配电箱"));
    ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"yes"}));
    EXPECT_FALSE(said("删除典型方案出错!")) << printed();
    EXPECT_FALSE(fs::exists(schemeFile("办公照明配电箱")));
    EXPECT_FALSE(holds(libraryBlocks(), "办公照明配电箱"));
    EXPECT_TRUE(holds(libraryBlocks(), "住宅户内配电箱"));
    EXPECT_EQ(gallery(), (std::vector<std::string>{"住宅户内配电箱"}));
    // The remaining scheme is loaded in its place.
    EXPECT_EQ(schemeList(), (std::vector<std::string>{"住宅户内配电箱"}));
    EXPECT_EQ(text(IDC_SCHEME), "住宅户内配电箱");
    EXPECT_EQ(grid()->GetRowCount(), 7);
    EXPECT_EQ(lightsysGlobals.designBox.circuits.GetSize(), 6);

    // The last: the list, the grid and the box are empty.
    ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"yes"}));
    EXPECT_TRUE(schemeList().empty());
    EXPECT_EQ(text(IDC_SCHEME), "");
    EXPECT_EQ(grid()->GetRowCount(), 1);
    EXPECT_EQ(lightsysGlobals.designBox.circuits.GetSize(), 0);
    EXPECT_TRUE(gallery().empty());
    EXPECT_FALSE(fs::exists(schemeFile("住宅户内配电箱")));
    // Written whole: nothing but the libraries is in the folder.
    for (const auto& entry : fs::directory_iterator(tree.lib))
        EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
    EXPECT_EQ(auditFailure(library()), "");
}

// A name that leads out of the scheme folder ("..\victim") is refused
// before anything is listed or looked at by it, and a delete by such a name,
// however it came into the list, is refused as well: the file it would
// have reached stays.
TEST_F(TypicalSchemeTest, ANameOutOfTheSchemeFolderIsNeitherListedNorDeletedBy) {
    writeText("victim.txt", "[victim]\r\n");
    open();
    const std::vector<std::string> before = schemeList();
    for (const char* name : {"..\\victim", "..\\..\\victim", "a/../victim"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(act(std::string("set 1000 ") + name));
        forget();
        ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"ok"}));
        EXPECT_TRUE(said("不能含有")) << printed();
        EXPECT_EQ(schemeList(), before);
        // Put in the list behind the dialog's back, the name deletes nothing.
        dialog()->m_cmbScheme.AddString(name);
        ASSERT_TRUE(act(std::string("select 1000 ") + name));
        forget();
        ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"ok"}));
        EXPECT_TRUE(said("不能含有")) << printed();
        EXPECT_FALSE(said("是否删除典型方案?"));
        EXPECT_EQ(readText("victim.txt"), "[victim]\r\n");
        dialog()->m_cmbScheme.DeleteString(dialog()->m_cmbScheme.FindStringExact(-1, name));
    }
}

TEST_F(TypicalSchemeTest, ASchemeWithoutAPictureCanBeDeleted) {
    writeText("LumqModel/无图方案.txt",
              "[无图方案]\r\n配电箱编号=AL7\r\n回路数目=1\r\n回路 1 编号=WL1\r\n回路 1 负荷功率=100\r\n");
    open();
    ASSERT_TRUE(act("select 1000 无图方案"));
    ASSERT_TRUE(press(IDC_DELETE_SCHEME, {"yes"}));
    EXPECT_FALSE(said("删除典型方案出错!")) << printed();
    EXPECT_FALSE(fs::exists(schemeFile("无图方案")));
    EXPECT_FALSE(holds(schemeList(), "无图方案"));
    EXPECT_TRUE(holds(libraryBlocks(), "办公照明配电箱"));
}

TEST_F(TypicalSchemeTest, ThePowerModeSavesIntoItsOwnFolderAndLibrary) {
    open(Lumq_DlHzxt);
    const std::string lightingBefore = vaelmor::testing::readFile(library());
    ASSERT_TRUE(act("set 1000 水泵控制箱"));
    // The question tests the power folder, where the scheme exists.
    ASSERT_TRUE(press(IDC_SAVE_SCHEME, {"yes"}));
    EXPECT_TRUE(said("典型系统:水泵控制箱已存在,是否覆盖?")) << printed();
    ui::queueAction("msgbox ok");
    runTyped();
    EXPECT_TRUE(said("保存成功!")) << printed();
    EXPECT_TRUE(fs::exists(schemeFile("水泵控制箱", "DlxtModel")));
    EXPECT_FALSE(fs::exists(schemeFile("水泵控制箱")));
    CStringArray names, comments;
    KpBlock::GetBlocksNameFromDwg(names, comments, lightsysGlobals.powerSchemeLibrary, "");
    EXPECT_TRUE(holds(toVector(names), "水泵控制箱"));
    EXPECT_EQ(vaelmor::testing::readFile(library()), lightingBefore);
}

TEST_F(TypicalSchemeTest, TheGalleryShowsThePicturesOfTheShippedSchemes) {
    // The libraries as the install tree ships them, in place of the
    // fixture's small ones.
    for (const char* name : {"LTSys", "LumqModel", "DlxtModel"})
        fs::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/" + name + ".dxf", library(name),
                      fs::copy_options::overwrite_existing);
    struct Mode {
        void (*designCommand)();
        const char* picture;
    };
    for (const Mode& mode : {Mode{Lumq_Hzxt, "lighting-gallery"}, Mode{Lumq_DlHzxt, "power-gallery"}}) {
        const char* picture = mode.picture;
        open(mode.designCommand);
        ASSERT_TRUE(act("check 1055"));
        std::vector<std::string> shown = gallery(), listed = schemeList();
        std::sort(shown.begin(), shown.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(shown, listed) << picture;
        EXPECT_EQ(shown.size(), 2u);
        std::string png = vaelmor::testing::makeTempDir("picture") + picture + ".png";
        ASSERT_TRUE(ui::renderPng(dialog()->GetSafeHwnd(), png));
        printf("the gallery: %s\n", png.c_str());
    }
}
