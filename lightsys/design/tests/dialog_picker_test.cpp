// The component picker under the design dialog's component buttons: the
// order of its blocks, where it opens and what it preselects, a pick in
// each kind of slot (a short link disables the slot, a breaker takes the
// default model C65N), Enter and Esc that do nothing, and a picker closed
// without a pick that changes nothing. Worked on the shipped scheme
// 办公照明配电箱 (a C65N box breaker and a short link; breakers in the
// circuits).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GridCtrl.h"
#include "KpBlock.h"
#include "LsComponentPickerDlg.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

std::vector<std::string> listed(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(list[i].GetString());
    return out;
}

void fill(CStringArray& list, const std::vector<std::string>& items) {
    list.RemoveAll();
    for (const std::string& item : items) list.Add(item.c_str());
}

// Where a picture of a test goes: $VAELMOR_PNG_DIR when it is set, to be
// looked at after the run, else a folder of the test's own.
std::string picturePath(const std::string& name) {
    const char* dir = std::getenv("VAELMOR_PNG_DIR");
    return (dir && *dir ? std::string(dir) + "/" : vaelmor::testing::makeTempDir("pictures")) + name;
}

}  // namespace

TEST(ComponentPickerOrder, TheCodeTableComesFirstTheOtherBlocksAfterInTheirOrder) {
    struct Case {
        std::vector<std::string> names, comments, ordered, tips;
    };
    const Case cases[] = {
        {{"lhb1", "LHA1", "LHX5", "LHF3"},
         {"", "", "带灯开关", "长短接线"},
         {"LHA1", "lhb1", "LHX5", "LHF3"},
         {"自动开关", "漏电开关", "带灯开关", "短接线"}},
        {{"LHJ1", "LHF2", "LHI1", "LHE1", "LHH1", "LHF1", "LHC1", "LHD1", "LHG1", "LHB1", "LHA1"},
         {"接触器", "", "", "", "", "", "", "", "", "", ""},
         {"LHA1", "LHB1", "LHG1", "LHD1", "LHC1", "LHF1", "LHH1", "LHE1", "LHI1", "LHF2", "LHJ1"},
         {"自动开关", "漏电开关", "刀开关", "熔断器", "电度表", "短接线1", "负荷开关", "互感器", "热继电器", "短接线2",
          "接触器"}},
        {{}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        CStringArray names, comments, ordered, tips;
        fill(names, c.names);
        fill(comments, c.comments);
        LsComponentPickerDlg::OrderComponentBlocks(ordered, tips, names, comments);
        EXPECT_EQ(listed(ordered), c.ordered);
        EXPECT_EQ(listed(tips), c.tips);
        EXPECT_TRUE(names.IsEmpty());
        EXPECT_TRUE(comments.IsEmpty());
    }
}

class ComponentPickerTest : public DesignDialogTest {
protected:
    void SetUp() override {
        DesignDialogTest::SetUp();
        // The shipped component library, with its symbols drawn.
        std::filesystem::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/LTSys.dxf", tree.lib + "LTSys.dxf",
                                   std::filesystem::copy_options::overwrite_existing);
        command(Lumq_Hzxt);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    LsComponentPickerDlg* picker() const {
        return dialog() ? dynamic_cast<LsComponentPickerDlg*>(dialog()->m_pPicker) : nullptr;
    }
    LsComponent& boxComponent(int k) { return lightsysGlobals.designBox.mainCircuit.components[k - 1]; }
    // A click on a block of the open picker's gallery (3 rows, 4 columns).
    void pick(const std::string& name) {
        LsComponentPickerDlg* p = picker();
        ASSERT_NE(p, nullptr);
        CStringArray names, tips;
        p->m_blockGallery.GetDisplayBlocksName(names, tips);
        int at = -1;
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            if (name == names[i].GetString()) at = (int)i;
        ASSERT_GE(at, 0) << name;
        ASSERT_LT(at, 12) << name;
        CRect client;
        p->m_blockGallery.GetClientRect(&client);
        POINT point{client.Width() * (2 * (at % 4) + 1) / 8, client.Height() * (2 * (at / 4) + 1) / 6};
        std::string error;
        ASSERT_TRUE(ui::clickAt(p->m_blockGallery.GetSafeHwnd(), point, false, false, false, error)) << error;
        ui::pumpMessages();
    }
    // Box slot 1's model changed to one that is not the default.
    void chooseAnotherBreaker() {
        auto* combo = static_cast<CComboBox*>(dialog()->GetDlgItem(IDC_MODEL_BOX1));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString model;
            combo->GetLBText(i, model);
            if (model == "C65N") continue;
            ASSERT_TRUE(act("select 1044 #" + std::to_string(i)));
            ASSERT_EQ(boxComponent(1).model, model);
            return;
        }
        FAIL() << "no breaker model but C65N";
    }
    void open(int button) {
        ASSERT_TRUE(act("click " + std::to_string(button)));
        ASSERT_NE(picker(), nullptr);
    }
};

TEST_F(ComponentPickerTest, ThePickerHangsUnderItsButtonWithTheLibrarysBlocksInTheCodeOrder) {
    open(IDC_BLOCK_BOX1);
    LsComponentPickerDlg* p = picker();
    CRect button, window;
    dialog()->GetDlgItem(IDC_BLOCK_BOX1)->GetWindowRect(&button);
    p->GetWindowRect(&window);
    EXPECT_EQ(window.left, button.left);
    EXPECT_EQ(window.top, button.bottom);
    EXPECT_EQ(p->m_nSlot, 1);
    EXPECT_NE(p->GetStyle() & WS_CAPTION, (DWORD)WS_CAPTION);

    CStringArray names, tips;
    p->m_blockGallery.GetDisplayBlocksName(names, tips);
    EXPECT_EQ(listed(names), (std::vector<std::string>{"LHA1", "LHB1", "LHG1", "LHD1", "LHC1", "LHF1", "LHH1",
                                                       "LHE1", "LHI1", "LHF2", "LHJ1"}));
    // The contactor has no code of the table: its tip is its comment.
    ASSERT_EQ(tips.GetSize(), 11);
    EXPECT_EQ(listed(tips).front(), "自动开关");
    EXPECT_EQ(tips[9], CString("短接线2"));
    CStringArray shipped, comments;
    KpBlock::GetBlocksNameFromDwg(shipped, comments, lightsysGlobals.lightingComponentLibrary, "");
    for (INT_PTR i = 0; i < shipped.GetSize(); ++i) {
        if (shipped[i] == "LHJ1") {
            EXPECT_EQ(tips[10], comments[i]);
        }
    }
    // The slot's own block is preselected.
    EXPECT_EQ(p->m_blockGallery.getCurSelBlockName(), CString("LHA1"));
    std::string png = picturePath("component-picker.png");
    ASSERT_TRUE(ui::renderPng(p->GetSafeHwnd(), png));
    printf("the picker: %s\n", png.c_str());
}

TEST_F(ComponentPickerTest, EnterAndEscapeInThePickerDoNothing) {
    open(IDC_BLOCK_BOX1);
    HWND gallery = picker()->m_blockGallery.GetSafeHwnd();
    for (int key : {VK_RETURN, VK_ESCAPE}) {
        ASSERT_TRUE(ui::pressKey(gallery, key));
        ui::pumpMessages();
        ASSERT_NE(picker(), nullptr) << key;
        EXPECT_TRUE(::IsWindowVisible(picker()->GetSafeHwnd())) << key;
    }
    EXPECT_STREQ(boxComponent(1).model, "C65N");
}

TEST_F(ComponentPickerTest, APickedShortLinkDisablesItsSlotAndABreakerTakesC65N) {
    // Slot 2 from a short link to a residual current breaker: its models
    // listed, the first chosen (C65N is the default of breakers only).
    open(IDC_BLOCK_BOX2);
    pick("LHB1");
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(dialog()->m_pPicker, nullptr);
    EXPECT_STREQ(boxComponent(2).blockName, "LHB1");
    EXPECT_STREQ(boxComponent(2).blockType, "漏电开关");
    EXPECT_STREQ(boxComponent(2).libraryName, lightsysGlobals.lightingComponentLibrary);
    EXPECT_TRUE(dialog()->GetDlgItem(IDC_MODEL_BOX2)->IsWindowEnabled());
    EXPECT_TRUE(dialog()->GetDlgItem(IDC_CURRENT_BOX2)->IsWindowEnabled());
    CComboBox* models = static_cast<CComboBox*>(dialog()->GetDlgItem(IDC_MODEL_BOX2));
    ASSERT_GT(models->GetCount(), 0);
    CString first;
    models->GetLBText(0, first);
    EXPECT_EQ(text(IDC_MODEL_BOX2), first.GetString());
    EXPECT_STREQ(boxComponent(2).model, first);
    EXPECT_NE(text(IDC_CURRENT_BOX2), "");

    // Back to a short link: no model, no setting current, both disabled.
    open(IDC_BLOCK_BOX2);
    EXPECT_EQ(picker()->m_blockGallery.getCurSelBlockName(), CString("LHB1"));
    pick("LHF1");
    EXPECT_STREQ(boxComponent(2).blockName, "LHF1");
    EXPECT_STREQ(boxComponent(2).model, "");
    EXPECT_FALSE(dialog()->GetDlgItem(IDC_MODEL_BOX2)->IsWindowEnabled());
    EXPECT_FALSE(dialog()->GetDlgItem(IDC_CURRENT_BOX2)->IsWindowEnabled());
    EXPECT_EQ(text(IDC_MODEL_BOX2), "");
    EXPECT_EQ(text(IDC_CURRENT_BOX2), "");

    // A breaker picked for slot 1 takes C65N, whatever model it had.
    chooseAnotherBreaker();
    open(IDC_BLOCK_BOX1);
    pick("LHA1");
    EXPECT_EQ(text(IDC_MODEL_BOX1), "C65N");
    EXPECT_STREQ(boxComponent(1).model, "C65N");
}

TEST_F(ComponentPickerTest, ACircuitsPickGoesIntoTheChosenCircuitOrOnlyIntoTheTemplate) {
    ASSERT_TRUE(act("select 55586 2,8"));
    open(IDC_BLOCK_CIRCUIT3);
    pick("LHD1");
    LsDistBox& box = lightsysGlobals.designBox;
    EXPECT_STREQ(box.circuits[1].components[2].blockName, "LHD1");
    EXPECT_STREQ(box.circuits[1].components[2].blockType, "熔断器");
    EXPECT_STREQ(dialog()->m_curCircuit.components[2].blockName, "LHD1");
    EXPECT_STREQ(dialog()->m_compRecords[5].blockName, "LHD1");
    // The setting current shown goes into the component.
    EXPECT_EQ(text(IDC_CURRENT_CIRCUIT3), box.circuits[1].components[2].settingCurrent.GetString());
    EXPECT_NE(text(IDC_CURRENT_CIRCUIT3), "");
    EXPECT_STREQ(box.circuits[1].components[2].model, dialog()->m_compRecords[5].model);

    // No circuit chosen: the template alone takes it.
    KpDlgLumqEHzxt* d = dialog();
    d->m_nEditRow = 0;
    open(IDC_BLOCK_CIRCUIT2);
    pick("LHC1");
    EXPECT_STREQ(d->m_curCircuit.components[1].blockName, "LHC1");
    for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i)
        EXPECT_STRNE(box.circuits[i].components[1].blockName, "LHC1") << i;
}

TEST_F(ComponentPickerTest, APickerClosedWithoutAPickChangesNothing) {
    // Once the slot took its own block back: its model reset to the
    // default one, its library name emptied.
    chooseAnotherBreaker();
    const CString model = boxComponent(1).model, library = boxComponent(1).libraryName;
    ASSERT_NE(model, CString("C65N"));
    ASSERT_FALSE(library.IsEmpty());
    struct Closing {
        const char* how;
        std::function<void()> close;
    };
    const Closing closings[] = {
        {"a click in the dialog", [&] { ASSERT_TRUE(act("click 1042")); }},
        {"a second click on the button", [&] { ASSERT_TRUE(act("click 1012")); }},
        {"a right click in the dialog", [&] { ASSERT_TRUE(act("rclick 1042")); }},
        {"its own close", [&] {
             picker()->SendMessage(WM_CLOSE);
             ui::pumpMessages();
         }},
    };
    for (const Closing& c : closings) {
        open(IDC_BLOCK_BOX1);
        c.close();
        EXPECT_EQ(dialog()->m_pPicker, nullptr) << c.how;
        EXPECT_EQ(boxComponent(1).model, model) << c.how;
        EXPECT_EQ(boxComponent(1).libraryName, library) << c.how;
        EXPECT_STREQ(boxComponent(1).blockName, "LHA1") << c.how;
        EXPECT_EQ(text(IDC_MODEL_BOX1), model.GetString()) << c.how;
    }
}
