// The effect dialog run as luxplan runs it (KpLXPDrawDll::LoadDlgSetEffect)
// and worked as a person works it: the effect shown first, OK and what it
// writes, the keys that do not close it and the close box that does, the
// "+" and "-" buttons of effects and scenes with their questions, the range
// checks, the question when a changed effect is left, and the preview's
// rings in the dialog's picture.
#include <gtest/gtest.h>

#include "KpIniFile.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "luxpaint/KpStSetLight.h"
#include "luxpaint/luxpaint_module.h"
#include "luxpaint_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

const char* const kTwoEffects =
    "[色调选择]\n"
    "色调名称=蓝红色系#黑白色系\n"
    "蓝红色系=(255,0,0)#(0,0,255)\n"
    "黑白色系=(255,255,255)#(0,0,0)\n"
    "[场景选择]\n"
    "场景名称=教室\n"
    "教室=450#180\n"
    "[效果名称]\n"
    "效果名称=办公#走廊\n"
    "办公=蓝红色系#450#180\n"
    "走廊=黑白色系#75#20\n";

class EffectDialog : public ::testing::Test {
protected:
    void SetUp() override {
        luxpainttest::privateRoot(kTwoEffects);
        ui::clearQueuedActions();
        ui::setConsole([this](const std::string& gbk) { printed += gbk; });
    }
    void TearDown() override {
        ui::clearQueuedActions();
        ui::setConsole(nullptr);
    }

    // Runs the dialog on the initial name after queueing the actions; the
    // drawer's result, the chosen name in name.
    int run(const std::string& initial, const std::vector<std::string>& actions) {
        for (const auto& a : actions) ui::queueAction(a);
        KpLXPDrawDll drawer;
        drawer.SetEffectName(initial.c_str());
        name = "未改";
        return drawer.LoadDlgSetEffect(name);
    }
    // An action that reads a control's text while the dialog is open.
    void queueRead(int id, std::string& into) {
        ui::queueAction([id, &into] {
            char text[256] = "";
            GetDlgItemTextA(ui::findWindow((UINT)234), id, text, sizeof text);
            into = text;
        });
    }
    std::string setting(const char* key) {
        return (LPCSTR)KpIniFile::ReadKey("效果设置", key, CString("?"), luxpaint::folders().settings);
    }
    bool said(const char* gbk) const { return printed.find(gbk) != std::string::npos; }
    // The colour file as the drawer would read it now.
    void reread(KpStSetLight& store) { store.InitParams(); }

    CString name;
    std::string printed;   // GBK, what message boxes and the driver printed
};

}  // namespace

TEST_F(EffectDialog, AnInitialNameThatIsNoEffectShowsAndReportsTheFirst) {
    std::string tone, maximum, minimum;
    queueRead(390, tone);
    queueRead(391, maximum);
    queueRead(392, minimum);
    EXPECT_EQ(run("没有的效果", {"click 387"}), 1);
    EXPECT_STREQ(name, "办公");
    EXPECT_EQ(tone, "蓝红色系");
    EXPECT_EQ(maximum, "450");
    EXPECT_EQ(minimum, "180");
    // OK keeps the place and the effect.
    EXPECT_EQ(setting("窗口X"), "100");
    EXPECT_EQ(setting("窗口Y"), "50");
    EXPECT_EQ(setting("效果"), "办公");
}

TEST_F(EffectDialog, AKnownInitialNameIsShownAndTheSavedPlaceIsUsed) {
    KpIniFile::WriteKey("效果设置", "窗口X", CString("240"), luxpaint::folders().settings);
    std::string maximum;
    queueRead(391, maximum);
    EXPECT_EQ(run("走廊", {"click 387"}), 1);
    EXPECT_STREQ(name, "走廊");
    EXPECT_EQ(maximum, "75");
    EXPECT_EQ(setting("窗口X"), "240");
}

// A place no desktop has (the ends of int, as a hand-edited file may hold)
// would overflow the window's edges: the dialog opens at its usual place.
TEST_F(EffectDialog, ASavedPlaceNoDesktopHasIsNotTaken) {
    KpIniFile::WriteKey("效果设置", "窗口X", CString("2147483647"), luxpaint::folders().settings);
    KpIniFile::WriteKey("效果设置", "窗口Y", CString("-2147483648"), luxpaint::folders().settings);
    RECT where{};
    ui::queueAction([&where] { GetWindowRect(ui::findWindow((UINT)234), &where); });
    EXPECT_EQ(run("走廊", {"click 387"}), 1);
    EXPECT_EQ(where.left, 100);
    EXPECT_EQ(where.top, 50);
}

TEST_F(EffectDialog, EscapeDoesNotCancelTheCloseBoxDoes) {
    EXPECT_EQ(run("走廊", {"escape", "enter", "click 387"}), 1);
    EXPECT_STREQ(name, "走廊");
    EXPECT_EQ(run("走廊", {"close"}), 0);
    EXPECT_STREQ(name, "未改");
    EXPECT_EQ(run("走廊", {"click 393"}), 0);
    EXPECT_STREQ(name, "未改");
}

TEST_F(EffectDialog, TheLastEffectCannotBeDeleted) {
    // Delete one after its question, then the last one is refused.
    EXPECT_EQ(run("走廊", {"click 395", "msgbox yes", "msgbox ok", "click 395", "msgbox ok", "click 387"}), 1);
    EXPECT_TRUE(said("删除当前效果将不可恢复, 是否继续删除?"));
    EXPECT_TRUE(said("删除成功!"));
    EXPECT_TRUE(said("效果不能全部删除!"));
    EXPECT_STREQ(name, "办公");
    KpStSetLight store;
    reread(store);
    ASSERT_EQ(store.m_effectNames.GetSize(), 1);
    EXPECT_STREQ(store.m_effectNames[0], "办公");
}

TEST_F(EffectDialog, PlusOnAKnownNameWritesOnlyAfterItsQuestion) {
    // A new tone for the effect shown, then "+": refused once, then confirmed.
    EXPECT_EQ(run("办公", {"select 390 黑白色系", "click 394", "msgbox no"}), 0);
    EXPECT_TRUE(said("当前效果已经存在, 是否继续保存?"));
    KpStEffect kept;
    KpStSetLight refused;
    reread(refused);
    ASSERT_EQ(refused.FindEffect(kept, "办公"), 1);
    EXPECT_STREQ(kept.tone, "蓝红色系");
    printed.clear();
    EXPECT_EQ(run("办公", {"select 390 黑白色系", "click 394", "msgbox yes", "msgbox ok", "click 393"}), 0);
    EXPECT_TRUE(said("保存成功!"));
    KpStEffect effect;
    KpStSetLight store;
    reread(store);
    ASSERT_EQ(store.FindEffect(effect, "办公"), 1);
    EXPECT_STREQ(effect.tone, "黑白色系");

    // A new name is added without a question and is in the list.
    printed.clear();
    EXPECT_EQ(run("办公", {"set 388 新效果", "click 394", "msgbox ok", "click 387"}), 1);
    EXPECT_FALSE(said("当前效果已经存在"));
    EXPECT_STREQ(name, "新效果");
    KpStSetLight after;
    reread(after);
    EXPECT_EQ(after.IsEffectExist("新效果"), 1);
}

TEST_F(EffectDialog, RangesThatCannotStandAreReset) {
    std::string maximum, minimum;
    ui::queueAction("set 391 abc");
    ui::queueAction("msgbox ok");
    queueRead(391, maximum);
    ui::queueAction("set 392 500");
    ui::queueAction("msgbox ok");
    queueRead(392, minimum);
    EXPECT_EQ(run("办公", {"click 393", "msgbox no"}), 0);
    EXPECT_TRUE(said("照度值设置不合理!"));
    EXPECT_EQ(maximum, "100");
    // 500 is not below the maximum of 100.
    EXPECT_TRUE(said("请重新设置照度值,需满足 最大照度 > 最小照度"));
    EXPECT_EQ(minimum, "1");
    // The change was not kept.
    KpStEffect effect;
    KpStSetLight store;
    reread(store);
    store.FindEffect(effect, "办公");
    EXPECT_STREQ(effect.maximum, "450");
}

TEST_F(EffectDialog, LeavingAChangedEffectAsksToKeepIt) {
    // A scene's range shown for 办公, then 走廊 picked: Yes keeps the range
    // under 办公 (the file is written when OK ends the dialog).
    EXPECT_EQ(run("办公", {"select 389 教室", "set 391 600", "select 388 走廊", "msgbox yes", "click 387"}), 1);
    EXPECT_TRUE(said("当前设置已经改变,是否保存?"));
    EXPECT_STREQ(name, "走廊");
    KpStEffect effect;
    KpStSetLight store;
    reread(store);
    ASSERT_EQ(store.FindEffect(effect, "办公"), 1);
    EXPECT_STREQ(effect.maximum, "600");
    ASSERT_EQ(store.FindEffect(effect, "走廊"), 1);
    EXPECT_STREQ(effect.maximum, "75");
}

TEST_F(EffectDialog, ScenesAreAddedAndDeleted) {
    std::string scene;
    for (const char* action : {"set 389 门厅", "set 392 40", "set 391 150", "click 396",
                               // An existing scene asks before it is changed.
                               "set 389 教室", "click 396", "msgbox no",
                               // A name that is no scene is not reported as deleted.
                               "set 389 没有的场景", "click 397", "msgbox ok",
                               // Both deleted: the box is empty.
                               "set 389 教室", "click 397", "msgbox ok", "set 389 门厅", "click 397", "msgbox ok"})
        ui::queueAction(action);
    queueRead(389, scene);
    ui::queueAction("set 389 教室");
    ui::queueAction("click 397");
    ui::queueAction("msgbox ok");
    EXPECT_EQ(run("办公", {"click 393", "msgbox no"}), 0);
    EXPECT_TRUE(said("此种场景已经存在,是否要修改?"));
    EXPECT_TRUE(said("没有此种场景!"));
    EXPECT_EQ(scene, "");
    EXPECT_TRUE(said("没有场景!"));
    // Scenes are written on every ending, Cancel too.
    KpStSetLight after;
    reread(after);
    EXPECT_EQ(after.m_sceneNames.GetSize(), 0);
}

TEST_F(EffectDialog, ThePreviewShowsTheTonesRings) {
    std::string path = vaelmor::testing::makeTempDir("dialog") + "effect-dialog.png";
    // Where the preview lies in the picture of the whole window.
    RECT preview{};
    ui::queueAction([&preview] {
        HWND dialog = ui::findWindow((UINT)234);
        RECT frame, button;
        GetWindowRect(dialog, &frame);
        GetWindowRect(GetDlgItem(dialog, 398), &button);
        preview = RECT{button.left - frame.left, button.top - frame.top, button.right - frame.left,
                       button.bottom - frame.top};
    });
    EXPECT_EQ(run("办公", {"png " + path, "click 387"}), 1);
    HBITMAP picture = vaelmor::gdi::loadBitmapFile(path);
    ASSERT_NE(picture, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, picture);
    // 106 dialog units square are 159 pixels.
    EXPECT_EQ(preview.right - preview.left, 159);
    int cx = (preview.left + preview.right) / 2, cy = (preview.top + preview.bottom) / 2;
    // Black in the corner; red in the middle, where the first colour's
    // rings are; rings all the way across.
    EXPECT_EQ(GetPixel(dc, preview.left + 2, preview.top + 2), RGB(0, 0, 0));
    COLORREF middle = GetPixel(dc, cx, cy);
    EXPECT_EQ(GetRValue(middle), 255) << std::hex << middle;
    int coloured = 0;
    for (int x = preview.left + 2; x < preview.right - 2; ++x) coloured += GetPixel(dc, x, cy) != RGB(0, 0, 0);
    EXPECT_GT(coloured, 140);
    DeleteDC(dc);
    DeleteObject(picture);
    printf("the dialog's picture: %s\n", path.c_str());
}
