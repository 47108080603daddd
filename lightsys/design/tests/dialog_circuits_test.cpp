// The circuit buttons under the design dialog's grid, worked through the
// driver on boxes of their own: the numbers an appended circuit takes,
// deleting rows that are not next to each other, cutting, copying and
// pasting with the numbers of pasted circuits, the two sorts, swapping and
// moving with their messages, and a typical circuit's blocks in the slots.
#include <string>
#include <vector>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "scheme_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/host.h"

namespace ui = vaelmor::ui;
using dialogtest::SchemeCircuit;

namespace {

std::vector<SchemeCircuit> numbered(const std::vector<std::string>& numbers) {
    std::vector<SchemeCircuit> circuits;
    for (const std::string& n : numbers) circuits.push_back({n});
    return circuits;
}

}  // namespace

class CircuitOperationsTest : public DesignDialogTest {
protected:
    // Writes the schemes, then opens the dialog, which lists them.
    void openWith(const std::vector<std::pair<std::string, std::vector<SchemeCircuit>>>& schemes) {
        for (const auto& [name, circuits] : schemes) writeText("LumqModel/" + name + ".txt", dialogtest::schemeRecord(name, circuits));
        command(Lumq_Hzxt);
        ASSERT_NE(dialog(), nullptr) << printed();
    }
    void load(const std::string& scheme) {
        ASSERT_TRUE(act("select 1000 " + scheme));
        forget();
    }
    // A click on a circuit's row, as the engineer chooses the circuit.
    void choose(int row) { ASSERT_TRUE(act("select 55586 " + std::to_string(row) + ",8")); }
    // The circuit numbers of the design box, after checking that the grid
    // shows the same circuits row by row.
    std::vector<std::string> numbers() {
        const LsDistBox& box = lightsysGlobals.designBox;
        std::vector<std::string> out;
        EXPECT_EQ(grid()->GetRowCount() - 1, box.circuits.GetSize());
        for (INT_PTR i = 0; i < box.circuits.GetSize(); ++i) {
            out.push_back(box.circuits[i].number.GetString());
            EXPECT_EQ(cell((int)i + 1, 0), out.back()) << "row " << i + 1;
            EXPECT_EQ(cell((int)i + 1, 1), box.circuits[i].load.GetString()) << "row " << i + 1;
        }
        return out;
    }
    void press(int button) { ASSERT_TRUE(act("click " + std::to_string(button))); }
    // No circuit chosen: a click into the preview left of the circuits.
    void chooseNone() {
        KpDlgLumqEHzxt* d = dialog();
        d->DrawSchemePreview();
        POINT p{d->m_rcPreviewArea[0] + 2, d->m_rcPreviewArea[2] + 2};
        ::MapWindowPoints(d->GetDlgItem(IDC_PREVIEW)->GetSafeHwnd(), d->GetSafeHwnd(), &p, 1);
        std::string error;
        ASSERT_TRUE(ui::clickAt(d->GetSafeHwnd(), p, false, false, false, error)) << error;
        ui::pumpMessages();
        ASSERT_EQ(d->m_nEditRow, 0);
    }
};

TEST_F(CircuitOperationsTest, AnAppendedCircuitTakesTheNextNumberNoCircuitHas) {
    struct Case {
        std::vector<std::string> numbers;
        int chosen;
        const char* appended;
    };
    const Case cases[] = {
        {{"HL1", "HL9"}, 2, "HL10"},
        // After a dash the rest is stepped as a whole number; a rest that
        // steps to no number counts as 0 and becomes 1.
        {{"HL-9"}, 1, "HL-10"},
        {{"WL-a"}, 1, "WL-1"},
        {{"WL-08"}, 1, "WL-9"},
        // Numbers in use are passed over.
        {{"HL1", "HL2", "HL3"}, 2, "HL4"},
        {{"HL3", "HL1", "HL4", "HL2"}, 2, "HL5"},
        // A number that cannot be stepped is taken as it is, not stepped
        // for ever.
        {{"备用"}, 1, "备用"},
    };
    std::vector<std::pair<std::string, std::vector<SchemeCircuit>>> schemes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<SchemeCircuit> circuits = numbered(cases[i].numbers);
        circuits[cases[i].chosen - 1].load = "2500";
        circuits[cases[i].chosen - 1].phase = "L3";
        schemes.push_back({"追加" + std::to_string(i), circuits});
    }
    openWith(schemes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        load(schemes[i].first);
        choose(c.chosen);
        press(IDC_APPEND_CIRCUIT);
        std::vector<std::string> expected = c.numbers;
        expected.push_back(c.appended);
        EXPECT_EQ(numbers(), expected) << schemes[i].first;
        // A copy of the chosen circuit, its phase not rotated.
        const LsCircuit& added = lightsysGlobals.designBox.circuits[(INT_PTR)c.numbers.size()];
        EXPECT_STREQ(added.load, "2500");
        EXPECT_STREQ(added.phase, "L3");
        EXPECT_EQ(added.components.GetSize(), 3);
        const int row = (int)expected.size();
        EXPECT_EQ(dialog()->m_nEditRow, row);
        EXPECT_EQ(grid()->GetFocusCell().row, row);
        EXPECT_TRUE(grid()->IsCellSelected(row, 9));
        EXPECT_FALSE(grid()->IsCellSelected(row, 10));
    }
    // The box loads count the new circuit: 2500 W twice on L3.
    EXPECT_EQ(text(IDC_LOAD_L3), "5000");
}

TEST_F(CircuitOperationsTest, WithNoCircuitChosenTheDefaultCircuitIsAppended) {
    openWith({{"两回路", numbered({"HL1", "HL2"})}, {"空箱", {}}});
    struct Expected {
        int column;
        const char* text;
    };
    const Expected defaults[] = {{0, "HL1"},    {1, "1000"},          {2, "BV-450"}, {3, "2x2.5"},
                                 {4, "SC 钢管"}, {5, "15"},            {6, "AC 吊顶内暗设"},
                                 {7, "L1"},     {8, ""},              {9, "0.8"},    {10, "0.8"}};
    // Even when an HL1 is there: the default circuit is not renumbered.
    load("两回路");
    chooseNone();
    press(IDC_APPEND_CIRCUIT);
    ASSERT_EQ(numbers(), (std::vector<std::string>{"HL1", "HL2", "HL1"}));
    for (const Expected& e : defaults) EXPECT_EQ(cell(3, e.column), e.text) << "column " << e.column;
    const LsCircuit& added = lightsysGlobals.designBox.circuits[2];
    for (int j = 0; j < 3; ++j) {
        EXPECT_STREQ(added.components[j].blockName, "LHF1");
        EXPECT_STREQ(added.components[j].blockType, "短接线");
    }
    // A box without circuits gets it as its first; its slots show the links.
    load("空箱");
    ASSERT_EQ(grid()->GetRowCount(), 1);
    press(IDC_APPEND_CIRCUIT);
    EXPECT_EQ(numbers(), std::vector<std::string>{"HL1"});
    EXPECT_EQ(dialog()->m_nEditRow, 1);
    EXPECT_FALSE(dialog()->GetDlgItem(IDC_MODEL_CIRCUIT1)->IsWindowEnabled());
}

TEST_F(CircuitOperationsTest, DeletingTakesTheSelectedRowsEvenApartAndKeepsTheNumbers) {
    openWith({{"七回路", numbered({"WL1", "WL2", "WL3", "WL4", "WL5", "WL6", "WL7"})}});
    load("七回路");
    ASSERT_TRUE(act("select 55586 2,0"));
    ASSERT_TRUE(act("toggle 55586 4,0"));
    // No: nothing goes.
    ui::queueAction("msgbox no");
    press(IDC_DELETE_CIRCUIT);
    EXPECT_TRUE(said("是否删除选中行?")) << printed();
    EXPECT_EQ(numbers().size(), 7u);

    ui::queueAction("msgbox yes");
    press(IDC_DELETE_CIRCUIT);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"WL1", "WL3", "WL5", "WL6", "WL7"}));
    // The row above the first deleted one is selected and is the template.
    EXPECT_EQ(dialog()->m_nEditRow, 1);
    EXPECT_TRUE(grid()->IsCellSelected(1, 0));
    EXPECT_STREQ(dialog()->m_curCircuit.number, "WL1");

    // The last row deleted while it was selected: the new last row.
    choose(5);
    ui::queueAction("msgbox yes");
    press(IDC_DELETE_CIRCUIT);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"WL1", "WL3", "WL5", "WL6"}));
    EXPECT_EQ(dialog()->m_nEditRow, 4);
    // Nothing selected: no question, nothing deleted.
    grid()->SetSelectedRange(-1, -1, -1, -1);
    forget();
    press(IDC_DELETE_CIRCUIT);
    EXPECT_FALSE(said("是否删除选中行?"));
    EXPECT_EQ(numbers().size(), 4u);
}

TEST_F(CircuitOperationsTest, PastedCircuitsFollowTheFocusRowNumberedOnFromTheCircuitCount) {
    openWith({{"五回路", numbered({"HL1", "HL2", "HL3", "HL4", "HL5"})}});
    load("五回路");
    forget();
    press(IDC_PASTE_CIRCUIT);
    EXPECT_TRUE(said("请复制或剪切要粘贴回路!")) << printed();

    choose(2);
    press(IDC_COPY_CIRCUIT);
    EXPECT_EQ(lightsysGlobals.circuitClipboardMode, 0);
    ASSERT_EQ(dialog()->m_clipboard.GetSize(), 1);
    choose(3);
    press(IDC_PASTE_CIRCUIT);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"HL1", "HL2", "HL3", "HL6", "HL4", "HL5"}));
    EXPECT_EQ(dialog()->m_nEditRow, 4);
    EXPECT_EQ(grid()->GetFocusCell().row, 4);
    EXPECT_EQ(grid()->GetFocusCell().col, 1);
    EXPECT_TRUE(grid()->IsCellSelected(4, 10));
    // The pasted row takes its choices from lists only.
    auto* combo = dynamic_cast<CGridCellCombo*>(grid()->GetCell(4, 2));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetStyle() & 3, (DWORD)CBS_DROPDOWNLIST);
    EXPECT_FALSE(combo->GetOptions().IsEmpty());
    // The clipboard keeps the new number, and is pasted again after the
    // last row: appended.
    EXPECT_STREQ(dialog()->m_clipboard[0].number, "HL6");
    choose(6);
    press(IDC_PASTE_CIRCUIT);
    EXPECT_EQ(numbers().back(), "HL7");
    EXPECT_EQ(dialog()->m_nEditRow, 7);
}

TEST_F(CircuitOperationsTest, APastedCircuitNeverTakesANumberInUse) {
    // Numbered from the circuit count, a copy pasted into a box whose
    // numbers have a gap took a number that a circuit had already.
    openWith({{"有空号", numbered({"WL1", "WL2", "WL4", "WL5"})}});
    load("有空号");
    ASSERT_TRUE(act("select 55586 1,0-2,10"));
    press(IDC_COPY_CIRCUIT);
    ASSERT_EQ(dialog()->m_clipboard.GetSize(), 2);
    choose(4);
    press(IDC_PASTE_CIRCUIT);
    // 5 is in use and 6 is the first pasted one's by then.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"WL1", "WL2", "WL4", "WL5", "WL6", "WL7"}));
}

TEST_F(CircuitOperationsTest, CuttingEveryCircuitThenPastingNumbersThemFromOne) {
    openWith({{"三回路", numbered({"WL7", "WL8", "N9"})}});
    load("三回路");
    forget();
    grid()->SetSelectedRange(-1, -1, -1, -1);
    press(IDC_CUT_CIRCUIT);
    EXPECT_TRUE(said("请选择要剪切的回路!")) << printed();
    EXPECT_EQ(numbers().size(), 3u);

    ASSERT_TRUE(act("select 55586 1,0-3,4"));
    press(IDC_CUT_CIRCUIT);
    EXPECT_EQ(lightsysGlobals.circuitClipboardMode, 1);
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(dialog()->m_clipboard.GetSize(), 3);
    EXPECT_EQ(dialog()->m_nEditRow, 0);
    EXPECT_EQ(text(IDC_LOAD_L1), "0");
    // Copying nothing empties the clipboard; cut again instead.
    forget();
    press(IDC_COPY_CIRCUIT);
    EXPECT_TRUE(said("没有粘贴的回路!")) << printed();
    EXPECT_TRUE(dialog()->m_clipboard.IsEmpty());
}

TEST_F(CircuitOperationsTest, ACutBoxPastedBackIsNumberedFromOneWithItsTextParts) {
    openWith({{"三回路", numbered({"WL7", "WL8", "N9"})}});
    load("三回路");
    ASSERT_TRUE(act("select 55586 1,0-3,4"));
    press(IDC_CUT_CIRCUIT);
    ASSERT_EQ(grid()->GetRowCount(), 1);
    press(IDC_PASTE_CIRCUIT);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"WL1", "WL2", "N3"}));
    EXPECT_EQ(dialog()->m_nEditRow, 1);
    EXPECT_EQ(text(IDC_LOAD_L1), "3000");
}

TEST_F(CircuitOperationsTest, TheSortsOrderByTheWholeNumberOfTheKey) {
    std::vector<SchemeCircuit> loads = {{"A", "2000"}, {"B", "2000"}, {"C", "1000"}, {"D", "1500.9"}, {"E", "备用"}};
    openWith({{"按负荷", loads}, {"按编号", numbered({"HL10", "HL9", "WL1", "N-3", "X—2", "备用"})}});
    load("按负荷");
    choose(2);
    press(IDC_SORT_BY_LOAD);
    // Equal keys are never exchanged, but others pass over them: C, B, A.
    // A load that is no number counts 0; the fraction is dropped.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"E", "C", "D", "B", "A"}));
    EXPECT_EQ(dialog()->m_nEditRow, 2);

    load("按编号");
    press(IDC_SORT_BY_NUMBER);
    // Text parts are ignored, dashes left out; no number part counts 0.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"备用", "WL1", "X—2", "N-3", "HL9", "HL10"}));
}

TEST_F(CircuitOperationsTest, SwappingTakesTwoCellsOfTwoRows) {
    openWith({{"五回路", numbered({"HL1", "HL2", "HL3", "HL4", "HL5"})}});
    load("五回路");
    ASSERT_TRUE(act("select 55586 2,0-2,2"));
    press(IDC_SWAP_CIRCUITS);
    EXPECT_TRUE(said("请选择要交换的两条回路!")) << printed();
    forget();
    ASSERT_TRUE(act("select 55586 2,0-2,1"));
    press(IDC_SWAP_CIRCUITS);
    EXPECT_TRUE(said("您的选择不正确!")) << printed();
    EXPECT_EQ(numbers(), (std::vector<std::string>{"HL1", "HL2", "HL3", "HL4", "HL5"}));

    ASSERT_TRUE(act("select 55586 2,0"));
    ASSERT_TRUE(act("toggle 55586 5,3"));
    const int chosen = dialog()->m_nEditRow;
    press(IDC_SWAP_CIRCUITS);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"HL1", "HL5", "HL3", "HL4", "HL2"}));
    EXPECT_EQ(dialog()->m_nEditRow, chosen);
}

TEST_F(CircuitOperationsTest, MovingStopsAtTheEndsWithItsMessages) {
    openWith({{"三回路", numbered({"HL1", "HL2", "HL3"})}});
    load("三回路");
    struct Case {
        int chosen;  // 0: none
        int button;
        const char* message;
        std::vector<std::string> after;
        int selected;
    };
    const Case cases[] = {
        {1, IDC_MOVE_UP, "第一行不能前移!", {"HL1", "HL2", "HL3"}, 1},
        {3, IDC_MOVE_DOWN, "最后一行不能后移!", {"HL1", "HL2", "HL3"}, 3},
        {0, IDC_MOVE_UP, "请选择要前移的行!", {"HL1", "HL2", "HL3"}, 0},
        {0, IDC_MOVE_DOWN, "请选择后移的行!", {"HL1", "HL2", "HL3"}, 0},
        {3, IDC_MOVE_UP, nullptr, {"HL1", "HL3", "HL2"}, 2},
        {2, IDC_MOVE_UP, nullptr, {"HL3", "HL1", "HL2"}, 1},
        {1, IDC_MOVE_DOWN, nullptr, {"HL1", "HL3", "HL2"}, 2},
    };
    for (const Case& c : cases) {
        if (c.chosen) choose(c.chosen);
        else chooseNone();
        forget();
        press(c.button);
        if (c.message) {
            EXPECT_TRUE(said(c.message)) << c.message;
        } else {
            EXPECT_EQ(printed().find("移"), std::string::npos) << printed();
        }
        EXPECT_EQ(numbers(), c.after);
        EXPECT_EQ(dialog()->m_nEditRow, c.selected);
        if (c.selected) {
            EXPECT_EQ(grid()->GetFocusCell().row, c.selected);
        }
    }
}

TEST_F(CircuitOperationsTest, ATypicalCircuitsBlocksFillTheSlotsUpToItsLastDevice) {
    openWith({{"两回路", numbered({"HL1", "HL2"})}});
    load("两回路");
    choose(2);
    KpDlgLumqEHzxt* d = dialog();
    LsDistBox& box = lightsysGlobals.designBox;
    auto shown = [&](int view) {
        CStringArray blocks, tips;
        d->m_gallery[view].GetDisplayBlocksName(blocks, tips);
        return blocks.GetSize() == 1 ? std::string(blocks[0].GetString()) : std::string("?");
    };
    auto names = [](CStringArray& out, std::vector<const char*> list) {
        out.RemoveAll();
        for (const char* n : list) out.Add(n);
    };
    // Fewer than five names: nothing.
    CStringArray four;
    names(four, {"LHB1", "LHB1", "LHB1", "LHB1"});
    d->ApplyTypicalCircuitBlocks(four);
    EXPECT_STREQ(box.mainCircuit.components[0].blockName, "LHA1");

    // The last two circuit components are short links: slots 1 to 3 only;
    // an empty name is a short link.
    CStringArray typical;
    names(typical, {"LHB1", "", "LHD1", "LHF1", "LHF2"});
    d->ApplyTypicalCircuitBlocks(typical);
    EXPECT_STREQ(box.mainCircuit.components[0].blockName, "LHB1");
    EXPECT_STREQ(box.mainCircuit.components[1].blockName, "LHF1");
    EXPECT_STREQ(box.circuits[1].components[0].blockName, "LHD1");
    EXPECT_STREQ(d->m_curCircuit.components[0].blockName, "LHD1");
    EXPECT_STREQ(box.circuits[1].components[2].blockName, "LHF1");
    EXPECT_EQ(shown(4), "LHD1");
    EXPECT_FALSE(d->GetDlgItem(IDC_MODEL_BOX2)->IsWindowEnabled());
    EXPECT_TRUE(d->GetDlgItem(IDC_MODEL_CIRCUIT1)->IsWindowEnabled());
    // Each block has the kind of its own code, not of the block handed back before it.
    EXPECT_STREQ(box.mainCircuit.components[0].blockType, "漏电开关");
    EXPECT_STREQ(box.mainCircuit.components[1].blockType, "短接线");
    EXPECT_STREQ(box.circuits[1].components[0].blockType, "熔断器");

    // Devices to the last slot: all five.
    CStringArray full;
    names(full, {"LHA1", "LHC1", "LHF1", "LHE1", "LHG1"});
    d->ApplyTypicalCircuitBlocks(full);
    const char* const circuit[3] = {"LHF1", "LHE1", "LHG1"};
    for (int j = 0; j < 3; ++j) EXPECT_STREQ(box.circuits[1].components[j].blockName, circuit[j]) << j;
    EXPECT_STREQ(box.circuits[1].components[2].blockType, "刀开关");
    EXPECT_EQ(shown(2), "LHG1");
    // The other circuit keeps its components.
    EXPECT_STREQ(box.circuits[0].components[0].blockName, "LHA1");
}

TEST_F(CircuitOperationsTest, WithoutADrawingTheButtonsDoNothing) {
    openWith({{"三回路", numbered({"HL3", "HL1", "HL2"})}});
    load("三回路");
    choose(2);
    press(IDC_COPY_CIRCUIT);
    ASSERT_TRUE(vaelmor::host::runScript("CLOSE\n"));
    forget();
    for (int button : {IDC_APPEND_CIRCUIT, IDC_DELETE_CIRCUIT, IDC_CUT_CIRCUIT, IDC_COPY_CIRCUIT, IDC_PASTE_CIRCUIT,
                       IDC_SWAP_CIRCUITS, IDC_MOVE_UP, IDC_MOVE_DOWN, IDC_SORT_BY_NUMBER, IDC_SORT_BY_LOAD}) {
        press(button);
        EXPECT_EQ(numbers(), (std::vector<std::string>{"HL3", "HL1", "HL2"})) << button;
    }
    EXPECT_EQ(dialog()->m_clipboard.GetSize(), 1);
    EXPECT_EQ(printed().find("回路"), std::string::npos) << printed();
}
