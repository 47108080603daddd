// What completes the allocation: clearing the tags of plan devices with
// their labels (selected with them or found by handle), taking tagged
// circuits over into the palette, framing the current box's devices until
// the next redraw, and erasing plan labels, also on a locked label layer;
// each with the palette closed under it, and in a drawing without the
// label layer.
#include "DbEntity.h"
#include "GeMatrix3d.h"
#include "GridCtrl.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "plan_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/hostdrag.h"

namespace {

const char kLabelLayer[] = "电气-系统-标注";

}  // namespace

class PlanClearing : public PlanToolsTest {
protected:
    // Two luminaires, 5 m apart, tagged 1MX HL1 L1 with their labels.
    void SetUp() override {
        PlanToolsTest::SetUp();
        first = addLuminaire(OdGePoint3d(0, 0, 0));
        second = addLuminaire(OdGePoint3d(5000, 0, 0));
        openPaletteWith("1MX", {{"HL1", "L1"}});
        ASSERT_TRUE(run("@select 261 箱号回路\n@check 262\n@click 217\n" + everything()));
        ASSERT_EQ(labels().size(), 2u);
        firstLabel = byHandle(xdata(first, "平面标注"));
        secondLabel = byHandle(xdata(second, "平面标注"));
        ASSERT_FALSE(firstLabel.isNull());
        ASSERT_FALSE(secondLabel.isNull());
        clearPrinted();
    }

    // A window round the first device and its label.
    static std::string firstWithLabel() { return around(OdGePoint3d(0, 0, 0), 400); }
    // A window on the edge of a device only.
    static std::string deviceOnly(double x) { return around(OdGePoint3d(x + 600, 0, 0)); }

    OdDbObjectId first, second, firstLabel, secondLabel;
};

TEST_F(PlanClearing, ADeviceClearedWithItsLabelLosesItsTagsAndTheLabelOnce) {
    ASSERT_TRUE(run("@click 248\n" + firstWithLabel())) << vaelmor::gbkToUtf8(printed());
    EXPECT_TRUE(firstLabel.isErased());
    EXPECT_FALSE(secondLabel.isErased());
    for (const char* tag : {"配电箱编号", "回路编号", "回路相序"}) {
        EXPECT_EQ(xdata(first, tag), "") << tag;
        EXPECT_NE(xdata(second, tag), "") << tag;
    }
    // The link to the label is left as it was.
    EXPECT_EQ(xdata(first, "平面标注"), handleOf(firstLabel));
    EXPECT_TRUE(::IsWindowVisible(palette()->GetSafeHwnd()));
}

TEST_F(PlanClearing, AnUnselectedLabelIsFoundByItsDevicesHandle) {
    ASSERT_TRUE(run("@click 248\n" + deviceOnly(5000)));
    EXPECT_TRUE(secondLabel.isErased());
    EXPECT_FALSE(firstLabel.isErased());
    EXPECT_EQ(xdata(second, "回路编号"), "");
}

TEST_F(PlanClearing, LabelsOnALockedLayerAreErasedAndTheLayerStaysLocked) {
    lockLayer(kLabelLayer, true);
    // Clearing finds the second label through its device.
    ASSERT_TRUE(run("@click 248\n" + deviceOnly(5000)));
    EXPECT_TRUE(secondLabel.isErased());
    EXPECT_TRUE(layerLocked(kLabelLayer));
    // Deleting labels: one selected, the other through its device.
    const OdDbObjectId third = addLuminaire(OdGePoint3d(10000, 0, 0));
    lockLayer(kLabelLayer, false);
    ASSERT_TRUE(run("@click 217\n" + deviceOnly(10000)));
    const OdDbObjectId thirdLabel = byHandle(xdata(third, "平面标注"));
    ASSERT_FALSE(thirdLabel.isNull());
    lockLayer(kLabelLayer, true);
    ASSERT_TRUE(run("@click 247\n" + firstWithLabel() + "@click 247\n" + deviceOnly(10000)));
    EXPECT_TRUE(firstLabel.isErased());
    EXPECT_TRUE(thirdLabel.isErased());
    EXPECT_TRUE(layerLocked(kLabelLayer));
    // Deleting labels leaves the tags.
    EXPECT_EQ(xdata(first, "回路编号"), "HL1");
    EXPECT_EQ(xdata(third, "回路编号"), "HL1");
}

TEST_F(PlanClearing, DeletingWithOnlyDevicesSelectedErasesTheirLabelsAnywhere) {
    // The labels moved far off their devices are found all the same.
    for (const OdDbObjectId& label : {firstLabel, secondLabel}) {
        OdDbEntityPtr text = label.safeOpenObject(OdDb::kForWrite);
        OdGeMatrix3d far = OdGeMatrix3d::translation(OdGeVector3d(0, 20000, 0));
        text->transformBy(far);
    }
    ASSERT_TRUE(run("@click 247\n" + deviceOnly(0) + "@click 247\n" + deviceOnly(5000)));
    EXPECT_TRUE(firstLabel.isErased());
    EXPECT_TRUE(secondLabel.isErased());
    EXPECT_EQ(labels().size(), 0u);
}

TEST_F(PlanClearing, EmptySelectionsAndAClosedPaletteChangeNothing) {
    ASSERT_TRUE(run("@click 248\n\n"));
    EXPECT_TRUE(shows("\n没有找到设备!"));
    ASSERT_TRUE(run("@click 216\n\n"));
    EXPECT_TRUE(shows("\n没有找到已赋值的设备!"));
    clearPrinted();
    ASSERT_TRUE(run("@click 247\n\n"));
    EXPECT_EQ(printed().find("没有"), std::string::npos) << vaelmor::gbkToUtf8(printed());
    EXPECT_EQ(labels().size(), 2u);

    for (const char* button : {"248", "216", "247"}) {
        clearPrinted();
        ASSERT_TRUE(run(std::string("@click ") + button + "\n@closepalette\n" + everything())) << button;
        EXPECT_TRUE(shows("\n对话框已关闭，命令结束!")) << button;
        ASSERT_TRUE(run("LUMQ_HLFP\n")) << button;
    }
    EXPECT_EQ(labels().size(), 2u);
    EXPECT_EQ(xdata(first, "回路编号"), "HL1");
}

TEST_F(PlanToolsTest, WithoutTheLabelLayerNothingIsClearedOrErased) {
    const OdDbObjectId lamp = addBlock("YG2-2", OdGePoint3d(0, 0, 0),
                                       {{"名称", "双管荧光灯"}, {"安装", "吸顶"}, {"设备高", "3.0"}, {"回路编号", "HL1"}});
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@click 248\n" + everything() + "@click 247\n" + everything()));
    EXPECT_TRUE(shows("\n提取图层名称失败，命令结束!"));
    EXPECT_TRUE(shows("\n没有取到标注层，命令结束!"));
    EXPECT_EQ(xdata(lamp, "回路编号"), "HL1");
}

TEST_F(PlanToolsTest, TakingOverAddsEachTaggedCircuitOnce) {
    const auto tagged = [&](double x, const char* box, const char* circuit, const char* phase) {
        return addBlock("YG2-2", OdGePoint3d(x, 0, 0),
                        {{"名称", "双管荧光灯"}, {"配电箱编号", box}, {"回路编号", circuit}, {"回路相序", phase}});
    };
    tagged(0, "1MX", "HL1", "L1");
    tagged(3000, "1MX", "HL1", "L1");
    tagged(6000, "1MX", "", "L2");
    addBlock("YG2-2", OdGePoint3d(9000, 0, 0), {{"名称", "双管荧光灯"}, {"回路编号", "HL7"}});
    addText(OdGePoint3d(12000, 0, 0), 300, "HL9");
    ASSERT_TRUE(run("LUMQ_HLFP\n@window 130\n@click 216\n" + everything()));
    KpDlgLumqEHlfp* p = palette();
    ASSERT_EQ(p->m_lists.boxes.GetSize(), 1);
    EXPECT_STREQ(p->m_lists.boxes[0].number, "1MX");
    ASSERT_EQ(p->m_lists.boxes[0].circuits.GetSize(), 1);
    EXPECT_STREQ(p->m_lists.boxes[0].circuits[0].number, "HL1");
    EXPECT_STREQ(p->m_lists.boxes[0].circuits[0].phase, "L1");
    // The grids show what was taken over, the box made current.
    EXPECT_EQ(p->m_pBoxGrid->GetRowCount(), 2);
    EXPECT_STREQ(p->m_pCircuitGrid->GetItemText(1, 0), "HL1");
    EXPECT_EQ(p->m_nCurBoxRow, 1);
}

TEST_F(PlanToolsTest, TheHighlightTakesBoxAndCircuitNumbersOfAnyCase) {
    const auto tagged = [&](double x, const char* box, const char* circuit) {
        return addBlock("YG2-2", OdGePoint3d(x, 0, 0), {{"名称", "双管荧光灯"}, {"配电箱编号", box}, {"回路编号", circuit}});
    };
    tagged(0, "1MX", "HL1");
    tagged(3000, "1mx", "hl1");
    tagged(6000, "1Mx", "HL2");
    tagged(9000, "2MX", "HL1");
    // The analysis shows the box and the circuit as first spelt.
    lightsysGlobals.selectedBoxNumber = "1MX";
    lightsysGlobals.selectedCircuitNumber = "HL1";
    ASSERT_TRUE(run("LUMQ_HLFP_HIGHLIGHT\n"));
    int yellow = 0, white = 0;
    for (const auto& p : vaelmor::host::temporaryVectors().primitives()) {
        yellow += p.traits.color == 2;
        white += p.traits.color == 255;
    }
    EXPECT_EQ(yellow, 8);
    EXPECT_EQ(white, 4);
}

TEST_F(PlanToolsTest, TheHighlightFramesTheCurrentCircuitAndTheRestOfItsBox) {
    const auto tagged = [&](double x, const char* box, const char* circuit) {
        return addBlock("YG2-2", OdGePoint3d(x, 0, 0), {{"名称", "双管荧光灯"}, {"配电箱编号", box}, {"回路编号", circuit}});
    };
    tagged(0, "1MX", "HL1");
    tagged(3000, "1MX", "HL1");
    tagged(6000, "1MX", "HL2");
    tagged(9000, "2MX", "HL1");
    openPaletteWith("1MX", {{"HL1", "L1"}, {"HL2", "L2"}});
    // Turned on, the highlight frames the current circuit's devices at once.
    ASSERT_TRUE(run("@check 224\n"));
    const auto& primitives = vaelmor::host::temporaryVectors().primitives();
    int yellow = 0, white = 0;
    for (const auto& p : primitives) {
        EXPECT_EQ(p.points.size(), 2u);
        yellow += p.traits.color == 2;
        white += p.traits.color == 255;
    }
    EXPECT_EQ(yellow, 8);
    EXPECT_EQ(white, 4);
    EXPECT_EQ(primitives.size(), 12u);
    // The frame of the first device lies on its box.
    bool cornerSeen = false;
    for (const auto& p : primitives)
        for (const auto& point : p.points) cornerSeen |= point.isEqualTo(OdGePoint3d(-600, -150, 0));
    EXPECT_TRUE(cornerSeen);

    // Another circuit: its device is yellow now.
    ASSERT_TRUE(run("@select 55583 2,0\n"));
    yellow = white = 0;
    for (const auto& p : vaelmor::host::temporaryVectors().primitives()) {
        yellow += p.traits.color == 2;
        white += p.traits.color == 255;
    }
    EXPECT_EQ(yellow, 4);
    EXPECT_EQ(white, 8);
    EXPECT_EQ(lightsysGlobals.selectedCircuitNumber, CString("HL2"));

    // Turned off, one redraw takes the frames away.
    ASSERT_TRUE(run("@uncheck 224\n"));
    EXPECT_TRUE(vaelmor::host::temporaryVectors().empty());
}
