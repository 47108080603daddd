// The engineer's corrections in the circuit grid of the analysis dialog,
// typed into its cells as a person types them: a renumbered circuit
// (trimmed, written into its devices of any letter case, on a locked
// layer too), refused numbers and phases that put the old text back, a
// phase change that shares the load anew and changes the verdicts of the
// box, a demand factor that refills the row and the box, a template that
// touches neither the drawing nor the loads, and 设定需用系数, whose
// default reaches every circuit of every box even when its dialog is
// cancelled.
#include "GridCtrl.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/codepage.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

LsPlanCircuit& planCircuit(int box, int circuit) { return lightsysGlobals.planSet.boxes[box].circuits[circuit]; }

}  // namespace

TEST_F(AnalysisTest, ARenamedCircuitIsStoredTrimmedAndWrittenIntoAllItsDevices) {
    addLayer("照明灯具", false);
    const OdDbObjectId first = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    // Tagged in another letter case, on a locked layer: still one of HL1's.
    const OdDbObjectId second = addDevice(OdGePoint3d(3000, 0, 0), "al1", "hl1", "L1");
    {
        OdDbEntityPtr entity = second.safeOpenObject(OdDb::kForWrite);
        entity->setLayer(OdString("照明灯具"));
    }
    lockLayer("照明灯具", true);
    const OdDbObjectId other = addDevice(OdGePoint3d(6000, 0, 0), "AL1", "HL2", "L2");
    const OdDbObjectId otherBox = addDevice(OdGePoint3d(9000, 0, 0), "AL2", "HL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@cell 55581 1,0 \" HL7 \"\n")) << vaelmor::gbkToUtf8(printed());

    EXPECT_STREQ(planCircuit(0, 0).number, "HL7") << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(circuitRows()[0][0], "HL7");
    EXPECT_EQ(xdata(first, "回路编号"), "HL7");
    EXPECT_EQ(xdata(second, "回路编号"), "HL7");
    EXPECT_EQ(xdata(second, "回路相序"), "L1") << "a new number leaves the phase";
    EXPECT_EQ(xdata(other, "回路编号"), "HL2");
    EXPECT_EQ(xdata(otherBox, "回路编号"), "HL1") << "the other box's HL1 is another circuit";
    EXPECT_TRUE(layerLocked("照明灯具")) << "the layer is locked again";
    EXPECT_STREQ(lightsysGlobals.selectedCircuitNumber, "HL7");

    // A new extraction finds the circuit under its new number.
    ASSERT_TRUE(run("@click 1016\n"));
    EXPECT_EQ(planSetText(), "AL1: HL2 1, HL7 2; AL2: HL1 1");
}

TEST_F(AnalysisTest, ANumberThatIsEmptyOrTakenIsRefusedAndTheCellShowsTheOldOne) {
    const OdDbObjectId device = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    addDevice(OdGePoint3d(3000, 0, 0), "AL1", "HL2", "L2");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "\n编号不能为空!"},
        {"   ", "\n编号不能为空!"},
        {"hl1", "\n编号不能重复!"},  // only its letter case: the same number
        {"HL2", "\n编号不能重复!"},
        {"hl2 ", "\n编号不能重复!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clearPrinted();
        ASSERT_TRUE(run(std::string("@cell 55581 1,0 \"") + c.typed + "\"\n")) << vaelmor::gbkToUtf8(printed());
        EXPECT_TRUE(shows(c.message)) << vaelmor::gbkToUtf8(printed());
        EXPECT_EQ(circuitRows()[0][0], "HL1");
        EXPECT_STREQ(planCircuit(0, 0).number, "HL1");
        EXPECT_EQ(xdata(device, "回路编号"), "HL1");
    }
}

TEST_F(AnalysisTest, APhaseOutsideTheGridsListIsRefusedAndTheOldPhaseShown) {
    const OdDbObjectId device = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    // The letters are read elsewhere but not taken here; nor is a phase
    // with a blank, which is compared as typed.
    for (const char* typed : {"A", "l2", "L2 ", "L4", "L3L1"}) {
        SCOPED_TRACE(typed);
        clearPrinted();
        ASSERT_TRUE(run(std::string("@cell 55581 1,3 \"") + typed + "\"\n")) << vaelmor::gbkToUtf8(printed());
        EXPECT_TRUE(shows("\n请输入正确的相序!")) << vaelmor::gbkToUtf8(printed());
        EXPECT_EQ(circuitRows()[0][3], "L1");
        EXPECT_STREQ(planCircuit(0, 0).phase, "L1");
        EXPECT_EQ(xdata(device, "回路相序"), "L1");
        EXPECT_EQ(circuitRows()[0][4], "58") << "the load stays on L1";
    }
}

TEST_F(AnalysisTest, APhaseChangeSharesTheLoadAndChangesTheVerdictsOfTheBox) {
    // 600 W on L1 against 150 W on L2 and on L3: every phase is out of
    // balance. Spread over the three phases, HL1 brings them to 160, 280
    // and 280 W of an average 240: all within 35 %.
    for (int i = 0; i < 3; ++i) addDevice(OdGePoint3d(3000.0 * i, 0, 0), "AL1", "HL1", "L1", "筒灯", "200");
    const OdDbObjectId onHl2 = addDevice(OdGePoint3d(0, 3000, 0), "AL1", "HL2", "L2", "筒灯", "150");
    addDevice(OdGePoint3d(0, 6000, 0), "AL1", "HL3", "L3", "筒灯", "150");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    Rows rows = circuitRows();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) EXPECT_EQ(row[7], "?") << row[0];
    EXPECT_EQ(analysis()->m_unbalancedBoxes.GetSize(), 1);

    ASSERT_TRUE(run("@cell 55581 1,3 L1L2L3\n")) << vaelmor::gbkToUtf8(printed());
    rows = circuitRows();
    EXPECT_EQ(rows[0][3], "L1L2L3");
    EXPECT_EQ((std::vector<std::string>{rows[0][2], rows[0][4], rows[0][5], rows[0][6]}),
              (std::vector<std::string>{"480", "160", "160", "160"}));
    for (const auto& row : rows) EXPECT_EQ(row[7], "√") << row[0];
    EXPECT_EQ(boxRows()[0][1], "720");
    EXPECT_EQ(analysis()->m_unbalancedBoxes.GetSize(), 0);
    for (int i = 0; i < analysis()->m_warningList.GetCount(); ++i) {
        CString text;
        analysis()->m_warningList.GetText(i, text);
        EXPECT_EQ(text.Find("不平衡"), -1) << text.GetString();
    }
    // The devices of HL1 carry the new phase, the others keep theirs.
    int written = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        written += xdata(it->objectId(), "回路相序") == "L1L2L3";
    EXPECT_EQ(written, 3);
    EXPECT_EQ(xdata(onHl2, "回路相序"), "L2");
}

TEST_F(AnalysisTest, ADemandFactorTypedOrChosenRefillsTheRowAndTheBox) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L2", "筒灯", "1000");
    addDevice(OdGePoint3d(0, 3000, 0), "AL1", "HL2", "L1", "筒灯", "500");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    const struct {
        const char* action;     // on cell (1, 8)
        const char* factor;     // what the record then holds
        const char* load;       // column 2 of row 1
        const char* boxLoad;
    } cases[] = {
        {"@pick 55581 1,8 0.5", "0.5", "500", "900"},
        {"@cell 55581 1,8 0.65", "0.65", "650", "1050"},
        // Not checked: what is no number counts as 0, which leaves the
        // installed load.
        {"@cell 55581 1,8 abc", "abc", "1000", "1400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(run(std::string(c.action) + "\n")) << vaelmor::gbkToUtf8(printed());
        EXPECT_STREQ(planCircuit(0, 0).demandFactor, c.factor);
        const auto row = circuitRows()[0];
        EXPECT_EQ(row[2], c.load);
        EXPECT_EQ(row[3], "L2");
        EXPECT_EQ(row[5], c.load) << "all of it on L2";
        EXPECT_EQ(row[8], c.factor);
        EXPECT_EQ(boxRows()[0][1], c.boxLoad);
        EXPECT_EQ(circuitRows()[1][2], "400") << "the other circuit keeps its factor";
    }
}

TEST_F(AnalysisTest, ATemplateChosenInTheGridTouchesNeitherTheDrawingNorTheLoads) {
    const OdDbObjectId device = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    ASSERT_EQ(circuitRows()[0][9], "照明回路");
    // Loads set by hand: a recomputation would overwrite them.
    planCircuit(0, 0).load = "999";
    lightsysGlobals.planSet.boxes[0].load = "999";
    clearPrinted();
    ASSERT_TRUE(run("@pick 55581 1,9 计量照明回路\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_STREQ(planCircuit(0, 0).templateName, "计量照明回路");
    EXPECT_STREQ(planCircuit(0, 0).load, "999");
    EXPECT_STREQ(lightsysGlobals.planSet.boxes[0].load, "999");
    EXPECT_EQ(xdata(device, "回路编号"), "HL1");
    EXPECT_EQ(xdata(device, "回路相序"), "L1");
    EXPECT_EQ(printed().find("LUMQ"), std::string::npos) << "no sub-command typed";
}

TEST_F(AnalysisTest, AnEditWithoutACurrentBoxAsksForOne) {
    const OdDbObjectId device = addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n"));
    analysis()->m_nCurBoxRow = -1;
    ASSERT_TRUE(run("@cell 55581 1,0 HL5\n@msgbox ok\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(shows("请选择一个配电箱!"));
    EXPECT_STREQ(planCircuit(0, 0).number, "HL1");
    EXPECT_EQ(xdata(device, "回路编号"), "HL1");
    EXPECT_EQ(analysis()->m_nCurCircuitRow, 1);
}

TEST_F(AnalysisTest, TheDemandFactorButtonGivesEveryCircuitOfEveryBoxTheDefault) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "HL1", "L1", "筒灯", "1000");
    addDevice(OdGePoint3d(0, 3000, 0), "AL1", "HL2", "L2", "筒灯", "500");
    addDevice(OdGePoint3d(0, 6000, 0), "AL2", "HL1", "L3", "筒灯", "200");
    openAnalysis();
    ASSERT_TRUE(run("@click 1016\n@pick 55581 1,8 0.5\n"));
    ASSERT_EQ(circuitRows()[0][2], "500");

    // Cancelled, the dialog leaves the default as it was, and every
    // circuit gets it again.
    ASSERT_TRUE(run("@click 246\n@window 203\n@click 247\n@window 131\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.8);
    for (const auto& row : circuitRows()) EXPECT_EQ(row[8], "0.80") << row[0];
    EXPECT_EQ(circuitRows()[0][2], "800");
    EXPECT_EQ(boxRows(), (std::vector<std::vector<std::string>>{{"AL1", "1200"}, {"AL2", "160"}}));

    // Confirmed, the new default goes to all of them, the other box's too.
    ASSERT_TRUE(run("@click 246\n@window 203\n@set 263 0.6\n@click 246\n@window 131\n")) << vaelmor::gbkToUtf8(printed());
    EXPECT_DOUBLE_EQ(lightsysGlobals.defaultDemandFactor, 0.6);
    const auto rows = circuitRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{rows[0][2], rows[0][3], rows[0][4], rows[0][7], rows[0][8]}),
              (std::vector<std::string>{"600", "L1", "600", "?", "0.60"}));
    EXPECT_EQ(rows[1][2], "300");
    EXPECT_EQ(boxRows(), (std::vector<std::vector<std::string>>{{"AL1", "900"}, {"AL2", "120"}}));
    for (INT_PTR b = 0; b < lightsysGlobals.planSet.boxes.GetSize(); ++b)
        for (INT_PTR c = 0; c < lightsysGlobals.planSet.boxes[b].circuits.GetSize(); ++c)
            EXPECT_STREQ(planCircuit((int)b, (int)c).demandFactor, "0.60");
    // A later extraction starts from it too.
    ASSERT_TRUE(run("@click 1016\n"));
    EXPECT_EQ(circuitRows()[0][8], "0.60");
}
