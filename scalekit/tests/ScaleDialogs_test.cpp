// The two dialogs worked as an engineer works them, through the UI
// driver's actions: the scale dialog's boxes, its checks, its folded and
// unfolded explanation, the record it stores on OK and on the close box,
// the refused letters, zero and negatives, the status line; the
// block-parameter window's spins, typed values, registry values and
// picture buttons. Pictures of both go into the test's folder.
#include "scalekit_fixture.h"

#include "AccessCommonRegValue.h"
#include "CDlgSetBlockParam.h"
#include "DbObject.h"
#include "KpGlb.h"
#include "ResBuf.h"
#include "ScaleKitModule.h"
#include "scalekit/DwgInfoRecord.h"
#include "scalekit_resource.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

std::vector<std::string> record(OdDbDatabase* db) {
    std::vector<std::string> out;
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject();
    OdResBufPtr rb = ms->xData(OdString(scalekit::kDwgInfoApplication));
    if (rb.isNull()) return out;
    for (rb = rb->next(); !rb.isNull(); rb = rb->next()) out.push_back((LPCSTR)KpGlb::TransToCStr(rb->getString()));
    return out;
}

std::string text(HWND window, int id) {
    char buffer[256] = "";
    ::GetWindowTextA(::GetDlgItem(window, id), buffer, sizeof buffer);
    return buffer;
}

std::string registryValue(const char* name) {
    char value[256] = "";
    AccessCommonRegValue(0, "", name, "", value, nullptr, nullptr, 256);
    return value;
}

// The sunken static of the explanation, in the dialog's client coordinates.
void explanationRect(HWND dialog, RECT& rect) {
    rect = RECT{0, 0, 0, 0};
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char buffer[64] = "";
        ::GetWindowTextA(child, buffer, sizeof buffer);
        if (std::string(buffer).rfind("建筑条件图比例:", 0) != 0) continue;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    }
}

int shortVar(const char* name) {
    sds_resbuf v;
    return sds_getvar(name, &v) == RTNORM ? v.resval.rint : -1;
}

// The status line as the host holds it (printed only when it changes).
std::string statusLine() {
    sds_resbuf v;
    if (sds_getvar("MODEMACRO", &v) != RTNORM || v.restype != RTSTR) return "";
    std::string text = v.resval.rstring ? v.resval.rstring : "";
    free(v.resval.rstring);
    return text;
}

}  // namespace

using ScaleDialog = ScaleKitTest;

TEST_F(ScaleDialog, ANewDrawingShowsOnesAndOkStoresTheSixItemRecord) {
    std::string arch, draw;
    // How far the client area reaches below the explanation's top and its
    // bottom, folded and unfolded.
    int foldedBelowTop = 0, unfoldedBelowBottom = 0;
    ui::queueAction([&] {
        HWND d = ui::findWindow(IDD_SYSPARAM);
        arch = text(d, IDC_ARCH_SCALE);
        draw = text(d, IDC_DRAW_SCALE);
        RECT client, explanation;
        ::GetClientRect(d, &client);
        explanationRect(d, explanation);
        foldedBelowTop = client.bottom - explanation.top;
    });
    ui::queueAction("png " + dir + "scale-dialog.png");
    ui::queueAction("click " + std::to_string(IDC_EXPLAIN));
    ui::queueAction([&] {
        HWND d = ui::findWindow(IDD_SYSPARAM);
        RECT client, explanation;
        ::GetClientRect(d, &client);
        explanationRect(d, explanation);
        unfoldedBelowBottom = client.bottom - explanation.bottom;
    });
    ui::queueAction("png " + dir + "scale-dialog-explained.png");
    ui::queueAction("click IDOK");
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n")) << vaelmor::host::transcript();
    EXPECT_EQ(arch, "1");
    EXPECT_EQ(draw, "1");
    // Folded, nothing of the explanation shows; unfolded, all of it.
    EXPECT_LT(foldedBelowTop, 0);
    EXPECT_GE(unfoldedBelowBottom, 0);
    EXPECT_LT(unfoldedBelowBottom, 20);
    EXPECT_EQ(record(db), (std::vector<std::string>{"1", "1", "", "", ""}));
    EXPECT_TRUE(printed("[状态栏] 条件图比例<1:1> 出图比例<1:1> "));
}

TEST_F(ScaleDialog, AChosenConditionScaleIsCopiedAndAPlotChangeAfterwardsStays) {
    ASSERT_TRUE(vaelmor::host::runScript("CMDECHO 1\nCOM_SCALESET\n@select 1066 100\n@set 1067 200\n@click IDOK\n"))
        << vaelmor::host::transcript();
    EXPECT_EQ(record(db), (std::vector<std::string>{"100", "200", "", "", ""}));
    EXPECT_TRUE(printed("[状态栏] 条件图比例<1:100> 出图比例<1:200> "));
    // The status line is typed with the echo off, which comes back after.
    EXPECT_EQ(shortVar("CMDECHO"), 1);

    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@select 1066 100\n@click IDOK\n"));
    EXPECT_EQ(record(db), (std::vector<std::string>{"100", "100", "", "", ""}));
    EXPECT_TRUE(printed("条件图比例<1:100> 出图比例<1:100> "));
}

// The dialog opens with the focus in the condition-scale box; a look at it
// that ends with OK or the close box leaves a plot scale set apart from the
// condition scale as it was.
TEST_F(ScaleDialog, ALookAtTheDialogChangesNoScale) {
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@window 1109\n@set 1066 100\n@set 1067 200\n@click IDOK\n"))
        << vaelmor::host::transcript();
    ASSERT_EQ(record(db), (std::vector<std::string>{"100", "200", "", "", ""}));
    for (const char* ending : {"@click IDOK", "@close"}) {
        vaelmor::host::clearTranscript();
        ASSERT_TRUE(vaelmor::host::runScript(std::string("COM_SCALESET\n@window 1109\n") + ending + "\n"));
        EXPECT_EQ(record(db), (std::vector<std::string>{"100", "200", "", "", ""})) << ending;
        EXPECT_EQ(statusLine(), "条件图比例<1:100> 出图比例<1:200> ") << ending << vaelmor::host::transcript();
        EXPECT_FALSE(printed("出图比例<1:100>")) << ending;
    }
    // An edit of the condition scale is still copied, a retyped same one too.
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@window 1109\n@set 1066 50\n@click IDOK\n"));
    EXPECT_EQ(record(db), (std::vector<std::string>{"50", "50", "", "", ""}));
}

TEST_F(ScaleDialog, TheFirstEntryIsStoredWithItsBlank) {
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@select 1066 #0\n@click IDOK\n")) << vaelmor::host::transcript();
    EXPECT_EQ(record(db), (std::vector<std::string>{"1 ", "1", "", "", ""}));
    EXPECT_TRUE(printed("条件图比例<1:1 > 出图比例<1:1> "));
}

TEST_F(ScaleDialog, NoScaleADrawingCanHaveIsStoredAndTheGoodRecordStays) {
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@select 1066 100\n@click IDOK\n"));
    ASSERT_EQ(record(db)[1], "100");
    ui::setStrictMessageBoxes(true);
    // Refused at OK, and again as the window goes.
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n@set 1067 abc\n@click IDOK\n@msgbox ok\n@close\n@msgbox ok\n"))
        << vaelmor::host::transcript();
    ui::setStrictMessageBoxes(false);
    EXPECT_TRUE(printed("您输入的比例值无效!"));
    EXPECT_EQ(record(db), (std::vector<std::string>{"100", "100", "", "", ""}));

    // The dialog stays after each refusal: the next action is still its
    // own, and a good scale typed then is stored.
    const struct {
        const char* bad;
        const char* good;
    } cases[] = {{"abc", "50"},  {"0", "60"},           {"-100", "200"},  {"inf", "300"}, {"nan", "400"},
                 {"1e308", "500"}, {"99999999999", "600"}, {"0x10", "700"}, {"1/2", "800"}};
    for (const auto& c : cases) {
        bool stillOpen = false;
        vaelmor::host::clearTranscript();
        ui::queueAction(std::string("set 1067 ") + c.bad);
        ui::queueAction("click IDOK");
        ui::queueAction("msgbox ok");
        ui::queueAction([&] { stillOpen = ui::findWindow(IDD_SYSPARAM) != nullptr; });
        ui::queueAction(std::string("set 1067 ") + c.good);
        ui::queueAction("click IDOK");
        ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n")) << vaelmor::host::transcript();
        EXPECT_TRUE(printed("您输入的比例值无效!")) << c.bad;
        EXPECT_TRUE(stillOpen) << c.bad;
        EXPECT_EQ(record(db), (std::vector<std::string>{"100", c.good, "", "", ""})) << c.bad;
    }
}

TEST_F(ScaleDialog, ABadConditionScaleResetsBothBoxes) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {{"abc", "建筑条件图比例值不正确!"},  {"0", "建筑条件图比例值不正确!"},
                 {" ", "建筑条件图比例比能为空!"},     {"inf", "建筑条件图比例值不正确!"},
                 {"1e308", "建筑条件图比例值不正确!"}, {"0x10", "建筑条件图比例值不正确!"}};
    for (const auto& c : cases) {
        std::string arch, draw;
        vaelmor::host::clearTranscript();
        ui::queueAction("set 1067 20");
        ui::queueAction(std::string("set 1066 \"") + c.typed + "\"");
        ui::queueAction("msgbox ok");
        ui::queueAction([&] {
            HWND d = ui::findWindow(IDD_SYSPARAM);
            arch = text(d, IDC_ARCH_SCALE);
            draw = text(d, IDC_DRAW_SCALE);
        });
        ui::queueAction("click IDOK");
        ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n")) << vaelmor::host::transcript();
        EXPECT_TRUE(printed(c.message)) << c.typed;
        EXPECT_EQ(arch, "1") << c.typed;
        EXPECT_EQ(draw, "1") << c.typed;
    }
}

TEST_F(ScaleDialog, TheCloseBoxStoresAndEnterAndEscDoNothing) {
    bool open = false;
    ui::queueAction("select 1066 200");
    ui::queueAction("key enter");
    ui::queueAction("key esc");
    ui::queueAction([&] { open = ui::findWindow(IDD_SYSPARAM) != nullptr; });
    ui::queueAction("uncheck 1073");
    ui::queueAction("close");
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(open);
    EXPECT_EQ(record(db), (std::vector<std::string>{"200", "200", "", "", ""}));
    EXPECT_EQ(vaelmor::testing::readFile(dir + "scalekit.ini").find("打开新图不提示=1"), std::string::npos);
    // The dialog opens again on what the drawing holds.
    std::string arch;
    ui::queueAction([&] { arch = text(ui::findWindow(IDD_SYSPARAM), IDC_ARCH_SCALE); });
    ui::queueAction("click IDOK");
    ASSERT_TRUE(vaelmor::host::runScript("COM_SCALESET\n"));
    EXPECT_EQ(arch, "200");
}

using BlockDialog = ScaleKitTest;

namespace {

void sendSpin(HWND dialog, int spinId, int delta) {
    NMUPDOWN n = {};
    n.hdr.hwndFrom = ::GetDlgItem(dialog, spinId);
    n.hdr.idFrom = (UINT_PTR)spinId;
    n.hdr.code = UDN_DELTAPOS;
    n.iDelta = delta;
    ::SendMessage(dialog, WM_NOTIFY, (WPARAM)spinId, (LPARAM)&n);
}

}  // namespace

TEST_F(BlockDialog, SpinsAndTypedValuesGoToTheRegistry) {
    ASSERT_TRUE(vaelmor::host::runScript("COM_BLOCKSET\n")) << vaelmor::host::transcript();
    ASSERT_NE(ScaleKit().blockDialog, nullptr);
    HWND d = ScaleKit().blockDialog->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(d));
    ui::setTargetWindow(d);

    const struct {
        int spin, edit;
        const char* from;
        int delta;
        const char* shown;
        const char* value;
        const char* stored;
    } spins[] = {
        {IDC_BLOCK_ANGLE_SPIN, IDC_BLOCK_ANGLE, "300", 1, "210", "BlockAngle", "210.000000"},
        {IDC_BLOCK_ANGLE_SPIN, IDC_BLOCK_ANGLE, "300", 0, "30", "BlockAngle", "30.000000"},
        {IDC_BLOCK_SCALE_SPIN, IDC_BLOCK_SCALE, "0.15", 1, "0.1", "BlockScale", "0.100000"},
        {IDC_BLOCK_SCALE_SPIN, IDC_BLOCK_SCALE, "1", -1, "1.1", "BlockScale", "1.100000"},
    };
    for (const auto& s : spins) {
        ::SetWindowTextA(::GetDlgItem(d, s.edit), s.from);
        sendSpin(d, s.spin, s.delta);
        EXPECT_EQ(text(d, s.edit), s.shown) << s.from << " " << s.delta;
        EXPECT_EQ(registryValue(s.value), s.stored) << s.from << " " << s.delta;
    }

    // Typed values: a refused one is told, and shows the value before it again.
    const char* const angleRange = "图块角度应在0与360之间!";
    const char* const scaleRange = "图块插入系数应在0.001与1000之间!";
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
        const char* value;
        const char* stored;
        const char* message;
    } typed[] = {
        {"1061", "45", "45", "BlockAngle", "45.000000", nullptr},
        {"1061", "-5", "45", "BlockAngle", "45.000000", angleRange},
        {"1061", "400", "45", "BlockAngle", "45.000000", angleRange},
        {"1061", "1e308", "45", "BlockAngle", "45.000000", angleRange},
        {"1060", "0", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "-1", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "nan", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "inf", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "1e308", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "1e-308", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "0x10", "1.1", "BlockScale", "1.100000", scaleRange},
        {"1060", "2.5", "2.5", "BlockScale", "2.500000", nullptr},
    };
    for (const auto& t : typed) {
        vaelmor::host::clearTranscript();
        if (t.message) ui::queueAction("msgbox ok");
        ASSERT_TRUE(ui::run(std::string("set ") + t.box + " " + t.typed)) << ui::lastError();
        EXPECT_EQ(text(d, atoi(t.box)), t.shown) << t.typed;
        EXPECT_EQ(registryValue(t.value), t.stored) << t.typed;
        if (t.message) {
            EXPECT_TRUE(printed(t.message)) << t.typed << vaelmor::host::transcript();
        }
        EXPECT_EQ(ui::queuedActions(), 0u) << t.typed;
        ui::clearQueuedActions();
    }
    // A spin on a refused text steps from the value the window holds.
    ::SetWindowTextA(::GetDlgItem(d, IDC_BLOCK_SCALE), "inf");
    sendSpin(d, IDC_BLOCK_SCALE_SPIN, -1);
    EXPECT_EQ(text(d, IDC_BLOCK_SCALE), "2.6");
    EXPECT_EQ(registryValue("BlockScale"), "2.600000");
    ASSERT_TRUE(ui::run("png " + dir + "block-dialog.png")) << ui::lastError();

    // A second COM_BLOCKSET brings the same window back.
    ASSERT_TRUE(vaelmor::host::runScript("COM_BLOCKSET\n"));
    EXPECT_EQ(ScaleKit().blockDialog->GetSafeHwnd(), d);

    // The scale button types the rescale command into the host, which
    // then asks for the blocks.
    vaelmor::host::clearTranscript();
    ASSERT_TRUE(ui::run("click 1064")) << ui::lastError();
    vaelmor::host::runScript("");
    EXPECT_TRUE(printed("请选择需要修改的实体(块):")) << vaelmor::host::transcript();
    ui::setTargetWindow(nullptr);

    // Its close box destroys the window and frees the dialog.
    ASSERT_TRUE(ui::close(d));
    EXPECT_EQ(ScaleKit().blockDialog, nullptr);
    EXPECT_FALSE(::IsWindow(d));
}

TEST_F(BlockDialog, ValuesTheWindowCouldNotHaveWrittenShowAsTheDefaults) {
    const struct {
        const char* scale;
        const char* angle;
        const char* shownScale;
        const char* shownAngle;
    } cases[] = {{"-2", "-30", "1", "0"},  {"1e308", "1e308", "1", "0"}, {"0x10", "720", "1", "0"},
                 {"2.5", "90", "2.5", "90"}, {"0.0001", "nan", "1", "0"}};
    for (const auto& c : cases) {
        AccessCommonRegValue(1, "", "BlockScale", "", (char*)c.scale, nullptr, nullptr);
        AccessCommonRegValue(1, "", "BlockAngle", "", (char*)c.angle, nullptr, nullptr);
        ASSERT_TRUE(vaelmor::host::runScript("COM_BLOCKSET\n")) << vaelmor::host::transcript();
        ASSERT_NE(ScaleKit().blockDialog, nullptr);
        HWND d = ScaleKit().blockDialog->GetSafeHwnd();
        EXPECT_EQ(text(d, IDC_BLOCK_SCALE), c.shownScale) << c.scale;
        EXPECT_EQ(text(d, IDC_BLOCK_ANGLE), c.shownAngle) << c.angle;
        ASSERT_TRUE(ui::close(d));
    }
}
