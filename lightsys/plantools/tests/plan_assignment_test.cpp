// Tagging plan devices from the palette, and their plan labels: which
// blocks count as plan devices, a device on a locked layer, the label text
// of a style, its height at the drawing's scales and its layer, a label
// rewritten in place or made anew, labels erased when the palette does not
// label, a new label moved off what it covers, and a palette closed while
// the engineer selects.
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "KpGlb.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "plan_fixture.h"
#include "plan_labels.h"
#include "vaelmor/codepage.h"

namespace {

const char kLabelLayer[] = "电气-系统-标注";   // the standard's layer for "电气-照明系统-标注文字"

struct LabelShape {
    OdGePoint3d position, alignment;
    double height = 0, widthFactor = 0;
    int horizontal = -1, vertical = -1;
    OdDbObjectId layer, style;
};

LabelShape shapeOf(const OdDbObjectId& id) {
    OdDbTextPtr text = id.safeOpenObject();
    LabelShape s;
    s.position = text->position();
    s.alignment = text->alignmentPoint();
    s.height = text->height();
    s.widthFactor = text->widthFactor();
    s.horizontal = text->horizontalMode();
    s.vertical = text->verticalMode();
    s.layer = text->layerId();
    s.style = text->textStyle();
    return s;
}

}  // namespace

TEST(ComposePlanLabelText, TakesTheItemsOfTheTableAndNothingElse) {
    struct Case {
        const char* content;
        const char* text;
    } cases[] = {
        {"配电箱编号#-#回路编号#<<<AB>>>#", "1MX-HL1AB"},
        {"回路编号#空格#相序#", "HL1 L1"},
        {"(#回路编号#)#,#_#/#;#", "(HL1),_/;"},
        {"回路编号", "HL1"},
        // A cancelled fixed text and an empty piece are no part of a label.
        {"配电箱编号##固定文本#回路编号#", "1MXHL1"},
        {"<<<>>>#<<<照明>>>#", "照明"},
        {"未知项#", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ComposePlanLabelText(c.content, "1MX", "HL1", "L1"), c.text) << vaelmor::gbkToUtf8(c.content);
}

TEST_F(PlanToolsTest, OnlyPlanDevicesAreTaggedAndALockedLayerIsLockedAgain) {
    const OdDbObjectId lamp = addLuminaire(OdGePoint3d(0, 0, 0));
    const OdDbObjectId socket = addBlock("CZ", OdGePoint3d(3000, 0, 0),
                                         {{"名称", "插座"}, {"安装", "暗装"}, {"设备高", ""}, {"功率", "200"}});
    const OdDbObjectId sw = addBlock("KG", OdGePoint3d(6000, 0, 0), {{"名称", "单联开关"}, {"安装", "暗装"}, {"设备高", "1.3"}});
    const OdDbObjectId box = addBlock("AL", OdGePoint3d(9000, 0, 0), {{"名称", "照明配电箱"}, {"安装", "暗装"}, {"设备高", "1.5"}});
    const OdDbObjectId pl5 = addBlock("PL5-1", OdGePoint3d(12000, 0, 0), {{"名称", "吸顶灯"}, {"安装", "吸顶"}, {"设备高", "3.0"}});
    const OdDbObjectId noHeight = addBlock("YG2-1", OdGePoint3d(15000, 0, 0), {{"名称", "单管荧光灯"}, {"安装", "吸顶"}});
    addLayer("电气-照明-灯具", true);
    const OdDbObjectId locked = addLuminaire(OdGePoint3d(18000, 0, 0), "电气-照明-灯具");
    openPaletteWith("1MX", {{"HL1", "L1"}});

    ASSERT_TRUE(run("@click 217\n" + everything())) << vaelmor::gbkToUtf8(printed());
    for (const OdDbObjectId& tagged : {lamp, socket, locked}) {
        EXPECT_EQ(xdata(tagged, "配电箱编号"), "1MX");
        EXPECT_EQ(xdata(tagged, "回路编号"), "HL1");
        EXPECT_EQ(xdata(tagged, "回路相序"), "L1");
    }
    for (const OdDbObjectId& skipped : {sw, box, pl5, noHeight}) EXPECT_EQ(xdata(skipped, "回路编号"), "(none)");
    EXPECT_TRUE(layerLocked("电气-照明-灯具"));
    // No label without the palette's 回路赋值同时标注.
    EXPECT_EQ(labels().size(), 0u);
    EXPECT_TRUE(::IsWindowVisible(palette()->GetSafeHwnd()));
}

TEST_F(PlanToolsTest, ALabelIsBuiltFromTheStyleAtThePlotScale) {
    setScales(1, 100);
    const OdDbObjectId lamp = addLuminaire(OdGePoint3d(1000, 2000, 0));
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@select 261 箱号回路2.5\n@check 262\n@click 217\n" + everything())) << vaelmor::gbkToUtf8(printed());

    OdDbObjectIdArray made = labels();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(textOf(made[0]), "1MX-HL1");
    LabelShape s = shapeOf(made[0]);
    // 2.5 mm plotted at 1:100 is 250 drawing units; the label stands 1 mm
    // (100 units) over the middle of the device's top edge.
    EXPECT_DOUBLE_EQ(s.height, 250.0);
    EXPECT_DOUBLE_EQ(s.widthFactor, 0.7);
    EXPECT_NEAR(s.alignment.x, 1000.0, 1e-9);
    EXPECT_NEAR(s.alignment.y, 2000.0 + 150.0 + 100.0, 1e-9);
    EXPECT_EQ(s.horizontal, (int)OdDb::kTextMid);
    EXPECT_EQ(s.vertical, (int)OdDb::kTextVertMid);
    EXPECT_EQ(s.layer, layerOf(made[0]));
    {
        OdDbLayerTableRecordPtr layer = s.layer.safeOpenObject();
        EXPECT_EQ(std::string(KpGlb::TransToCStr(layer->getName()).GetString()), kLabelLayer);
    }
    EXPECT_EQ(s.style, db->getTEXTSTYLE());
    EXPECT_EQ(xdata(lamp, "平面标注"), handleOf(made[0]));
    EXPECT_EQ(xdata(made[0], "平面设备"), handleOf(lamp));
    EXPECT_DOUBLE_EQ(lightsysGlobals.labelScale, 100.0);
}

TEST_F(PlanToolsTest, ASelectedLabelIsRewrittenInPlaceAndAnUnselectedOneGetsASuccessor) {
    const OdDbObjectId lamp = addLuminaire(OdGePoint3d(0, 0, 0));
    openPaletteWith("1MX", {{"HL1", "L1"}, {"HL2", "L2"}});
    ASSERT_TRUE(run("@select 261 箱号回路\n@check 262\n@click 217\n" + everything()));
    ASSERT_EQ(labels().size(), 1u);
    const OdDbObjectId first = labels()[0];
    // The engineer moved the label to a layer of his own.
    const OdDbObjectId ownLayer = addLayer("我的标注", false);
    {
        OdDbTextPtr text = first.safeOpenObject(OdDb::kForWrite);
        text->setLayer(ownLayer);
    }

    // Device and label together: the label says the new circuit, where it was.
    ASSERT_TRUE(run("@select 55583 2,0\n@click 217\n" + everything()));
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0], first);
    EXPECT_EQ(textOf(first), "1MX-HL2");
    EXPECT_EQ(layerOf(first), ownLayer);
    EXPECT_EQ(xdata(lamp, "回路编号"), "HL2");
    EXPECT_EQ(xdata(lamp, "回路相序"), "L2");

    // The device alone: a second label, which the device now names.
    ASSERT_TRUE(run("@select 55583 1,0\n@click 217\n" + around(OdGePoint3d(600, 0, 0))));
    OdDbObjectIdArray now = labels();
    ASSERT_EQ(now.size(), 2u);
    const OdDbObjectId second = now[0] == first ? now[1] : now[0];
    EXPECT_EQ(textOf(second), "1MX-HL1");
    EXPECT_EQ(textOf(first), "1MX-HL2");
    EXPECT_EQ(xdata(lamp, "平面标注"), handleOf(second));
}

TEST_F(PlanToolsTest, WithoutLabellingTheSelectedLabelsAreErased) {
    const OdDbObjectId lamp = addLuminaire(OdGePoint3d(0, 0, 0));
    const OdDbObjectId other = addLuminaire(OdGePoint3d(5000, 0, 0));
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@select 261 回路编号\n@check 262\n@click 217\n" + everything()));
    ASSERT_EQ(labels().size(), 2u);
    // Tagged again without labels, the first device with its label, the
    // second without: only the selected label goes.
    ASSERT_TRUE(run("@uncheck 262\n@click 217\n" + around(OdGePoint3d(0, 0, 0), 400)));
    OdDbObjectIdArray left = labels();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(xdata(left[0], "平面设备"), handleOf(other));
    EXPECT_EQ(xdata(lamp, "回路编号"), "HL1");
}

TEST_F(PlanToolsTest, ANewLabelMovesOffWhatItCoversWhenThePlaceIsFree) {
    // Style 回路编号 at 1:1: "HL1" 3 units high, 3.15 wide, its middle 1.5
    // over the device's top edge (y 150): the box from x -1.575 to 1.575,
    // y 150 to 153; it meets its own device.
    const OdDbObjectId alone = addLuminaire(OdGePoint3d(0, 0, 0));
    const OdDbObjectId crowded = addLuminaire(OdGePoint3d(10000, 0, 0));
    // Something under the crowded device's label, and the places to its
    // left and right taken as well.
    addText(OdGePoint3d(10000.5, 151.0, 0), 0.5, "x");
    addText(OdGePoint3d(9997.5, 151.0, 0), 0.5, "x");
    addText(OdGePoint3d(10002.5, 151.0, 0), 0.5, "x");
    openPaletteWith("1MX", {{"HL1", "L1"}});
    ASSERT_TRUE(run("@select 261 回路编号\n@check 262\n@click 217\n" + around(OdGePoint3d(0, 0, 0), 200) +
                    "@click 217\n" + around(OdGePoint3d(10000, 151, 0), 200)));
    ASSERT_EQ(labels().size(), 2u);
    for (const OdDbObjectId& label : labels()) {
        LabelShape s = shapeOf(label);
        if (xdata(label, "平面设备") == handleOf(alone)) {
            // Meeting only its own device, the label stays.
            EXPECT_NEAR(s.alignment.x, 0.0, 1e-9);
            EXPECT_NEAR(s.alignment.y, 151.5, 1e-9);
        } else {
            ASSERT_EQ(xdata(label, "平面设备"), handleOf(crowded));
            // Left and right are taken: it goes up by half its width.
            EXPECT_NEAR(s.alignment.x, 10000.0, 1e-9);
            EXPECT_NEAR(s.alignment.y, 151.5 + 1.575, 1e-9);
            EXPECT_NEAR(s.position.y, s.alignment.y - 1.5, 1e-9);
        }
    }
}

TEST_F(PlanToolsTest, ThePaletteClosedDuringTheSelectionEndsTheCommand) {
    const OdDbObjectId lamp = addLuminaire(OdGePoint3d(0, 0, 0));
    openPaletteWith("1MX", {{"HL1", "L1"}});
    clearPrinted();
    ASSERT_TRUE(run("@click 217\n@closepalette\n" + everything()));
    EXPECT_TRUE(shows("\n对话框已关闭，命令结束!"));
    EXPECT_EQ(xdata(lamp, "回路编号"), "(none)");
    // With the palette gone the sub-command ends at once.
    clearPrinted();
    ASSERT_TRUE(run("LUMQ_HLFP_HLFZ\n"));
    EXPECT_TRUE(shows("\n对话框已关闭，命令结束!"));
}

TEST_F(PlanToolsTest, NothingSelectedTagsNothing) {
    openPaletteWith("1MX", {{"HL1", "L1"}});
    clearPrinted();
    ASSERT_TRUE(run("@click 217\n\n"));
    EXPECT_TRUE(shows("\n没有找到需要赋值的设备!"));
    EXPECT_TRUE(::IsWindowVisible(palette()->GetSafeHwnd()));
}
