// The placement of the text window's text: QMX_HZ_PUT at picked points (the
// lines one row apart on the text layer, a text of several lines grouped,
// LASTPOINT at the last drop, a locked layer locked again) and QMX_HZ_DT
// fitted between two points with the options dialog as one row; the
// preview drawn at the cursor as the commit writes; and the drawing as a
// DXF client reads it.
#include "scribe_fixture.h"

#include <fstream>

#include "DbBlockTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/dialogs/TextOptionsDlg.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/module/TextModule.h"
#include "scribe/previews/TextPreview.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

class Placement : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        ASSERT_TRUE(run("QMX_HZ_WB\n")) << console();
    }
    void setText(const char* text) {
        TextWindowDlg* window = TextModule().textWindow;
        window->m_editor.SetWindowText(text);
        window->m_text = text;
    }
    OdDbTextPtr textAt(size_t i) const { return texts().at(i).safeOpenObject(); }
    std::string stringOf(size_t i) const { return KpGlb::TransToCStr(textAt(i)->textString()).GetString(); }
    OdGePoint3d lastPoint() const {
        sds_resbuf value{};
        sds_getvar("lastpoint", &value);
        return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    }
};

}  // namespace

TEST_F(Placement, PutPlacesTheLinesOneRowApartUntilADropIsCancelled) {
    setText("照明箱\r\nAL1\r\n回路");
    ASSERT_TRUE(run("QMX_HZ_PUT\n100,100\n200,100\n300,50\nESC\n")) << console();
    ASSERT_EQ(texts().size(), 9u);
    EXPECT_TRUE(lastPoint().isEqualTo(OdGePoint3d(300, 50, 0))) << lastPoint().x << "," << lastPoint().y;
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
    // Each drop: the three lines on the text layer, R = 5 apart downwards,
    // vertically middle at the point, Chinese 2.8 high, Western 2.8 too.
    const OdDbObjectId layer = textLayer();
    ASSERT_FALSE(layer.isNull());
    for (size_t i = 0; i < 3; ++i) {
        OdDbTextPtr t = textAt(i);
        EXPECT_EQ(t->layerId(), layer);
        EXPECT_EQ(t->verticalMode(), OdDb::kTextVertMid);
        EXPECT_NEAR(t->alignmentPoint().y, 100.0 - 5.0 * (double)i, 1e-9);
        EXPECT_NEAR(t->alignmentPoint().x, 100.0, 1e-9);
        EXPECT_NEAR(t->height(), 2.8, 1e-9);
        EXPECT_NEAR(t->widthFactor(), 0.75, 1e-9);
    }
    EXPECT_EQ(stringOf(0), "照明箱");
    EXPECT_EQ(stringOf(1), "AL1");
    // The three lines of each drop are one anonymous group.
    const std::vector<OdDbObjectIdArray> made = groups();
    ASSERT_EQ(made.size(), 3u);
    for (const OdDbObjectIdArray& members : made) EXPECT_EQ(members.size(), 3u);
    // The layer is current, as the engineer goes on writing on it.
    EXPECT_EQ(db->getCLAYER(), layer);
}

TEST_F(Placement, OneLineIsNoGroupAndBlankTextNothing) {
    setText("WL1");
    ASSERT_TRUE(run("QMX_HZ_PUT\n10,10\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 1u);
    EXPECT_TRUE(groups().empty());
    setText("  \r\n \r\n");
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_PUT\n")) << console();
    EXPECT_TRUE(printedText("没有内容，不能写")) << console();
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(Placement, ALockedTextLayerIsLockedAgainAfterward) {
    setText("WL2");
    ASSERT_TRUE(run("QMX_HZ_PUT\nESC\n")) << console();   // makes the layer
    {
        OdDbLayerTableRecordPtr layer = textLayer().safeOpenObject(OdDb::kForWrite);
        layer->setIsLocked(true);
    }
    ASSERT_TRUE(run("QMX_HZ_PUT\n20,20\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 1u);
    OdDbLayerTableRecordPtr layer = textLayer().safeOpenObject();
    EXPECT_TRUE(layer->isLocked());
}

TEST_F(Placement, WithTheWindowClosedPutDoesNothing) {
    TextModule().textWindow->DestroyWindow();
    ASSERT_EQ(TextModule().textWindow, nullptr);
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_PUT\n")) << console();
    EXPECT_TRUE(texts().empty());
    EXPECT_FALSE(printedText("没有内容")) << console();
}

// The preview shows what the drop writes, at the cursor: the three lines,
// each moved from its point by half its height below the baseline.
TEST_F(Placement, ThePreviewDrawsTheLinesAtTheCursor) {
    setText("AB\r\n\r\nCD");
    ASSERT_TRUE(run("QMX_HZ_PUT\n~50,60\nESC\n")) << console();
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    std::vector<vaelmor::render::RecordedPrimitive> shown;
    for (const auto& p : previews.back()->primitives())
        if (p.kind == vaelmor::render::RecordedPrimitive::Text) shown.push_back(p);
    ASSERT_EQ(shown.size(), 3u) << "the empty middle line is a line";
    EXPECT_EQ(shown[0].text, OdString("AB"));
    EXPECT_NEAR(shown[0].position.x, 50.0, 1e-9);
    EXPECT_NEAR(shown[0].position.y, 60.0 - 1.4, 1e-9);
    EXPECT_NEAR(shown[2].position.y, 50.0 - 1.4, 1e-9);
    EXPECT_EQ(shown[0].traits.color, 1);
    EXPECT_TRUE(texts().empty()) << "a cancelled drop writes nothing";
}

// The widest line spans the start point to the dragged point, along their
// direction; the others follow one scaled row apart across it.
TEST_F(Placement, TheDynamicPlacementFitsTheWidestLineBetweenTheTwoPoints) {
    setText("照明配电箱\r\nAL1");
    ASSERT_TRUE(run("QMX_HZ_DT\n0,0\n30,40\nESC\n")) << console();
    ASSERT_EQ(texts().size(), 2u);
    OdDbTextPtr first = textAt(0), second = textAt(1);
    EXPECT_NEAR(first->rotation(), std::atan2(40.0, 30.0), 1e-9);
    OdGeExtents3d flat;
    OdDbTextPtr probe = OdDbText::cast(first->clone().get());
    probe->setRotation(0.0);
    probe->getGeomExtents(flat);
    EXPECT_NEAR(flat.maxPoint().x - flat.minPoint().x, 50.0, 1e-6) << "the widest line is 50 long, A to B";
    // 5 characters of 2 bytes: 10 × 0.5 × h × 0.75 = 50, so h = 40/3.
    EXPECT_NEAR(first->height(), 40.0 / 3.0, 1e-9);
    EXPECT_NEAR(first->widthFactor(), 0.75, 1e-9);
    EXPECT_EQ(first->horizontalMode(), OdDb::kTextLeft);
    // The second line: one row step (R scaled by the height) below, across the direction.
    const double step = 40.0 / 3.0 / 2.8 * 5.0;
    EXPECT_NEAR(second->position().x, step * 0.8, 1e-9);
    EXPECT_NEAR(second->position().y, -step * 0.6, 1e-9);
    EXPECT_TRUE(groups().size() == 1u);
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
    EXPECT_FALSE(TextModule().optionsDialog->IsWindowVisible()) << "hidden at the end";
}

TEST_F(Placement, TheDynamicPlacementShowsTheOptionsDialogAsOneRow) {
    setText("WL1");
    ASSERT_TRUE(run("QMX_HZ_DT\n@window 动态—Vaelmor软件\n@png " + outputDir + "dynamic-options.png\n"
                    "@check 1019\n0,0\n~40,0\nESC\nESC\n"))
        << console();
    TextOptionsDlg* options = TextModule().optionsDialog;
    ASSERT_NE(options, nullptr);
    // The dialog is hidden by now, so its controls' own visibility is read.
    auto shownByItself = [&](int id) { return (options->GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; };
    EXPECT_TRUE(shownByItself(1019));
    EXPECT_TRUE(shownByItself(1018)) << "the increment row stays";
    for (int hidden : {1017, 1026, 1041, 1020, 1021}) EXPECT_FALSE(shownByItself(hidden)) << hidden;
    CRect window, count;
    options->GetWindowRect(&window);
    options->GetDlgItem(1017)->GetWindowRect(&count);
    EXPECT_EQ(window.bottom, count.bottom + 4);
    // 固定字高 reached the preview at once: the height stays 2.8, the width
    // factor narrows to fit "WL1" into 40.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    const auto& shown = previews.back()->primitives();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0].height, 2.8, 1e-9);
    EXPECT_NEAR(shown[0].widthFactor, 40.0 / (3 * 0.5 * 2.8), 1e-9);
    EXPECT_FALSE(options->IsWindowVisible());
    EXPECT_TRUE(texts().empty());
}

// The start prompt refused: the command ends with placement mode 1, so the
// options dialog opened afterwards keeps its ordinary layout.
TEST_F(Placement, TheDynamicPlacementEndsInModeOneAtItsStartPrompt) {
    setText("WL1");
    ASSERT_TRUE(run("QMX_HZ_DT\nESC\n")) << console();
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
    EXPECT_FALSE(TextModule().optionsDialog->IsWindowVisible());
    ASSERT_TRUE(run("QMX_HZ_OPTION\n")) << console();
    EXPECT_TRUE(TextModule().optionsDialog->IsWindowVisible());
}

// A start point on the dragged point, or lines without width, fit nothing:
// nothing is drawn and nothing written.
TEST_F(Placement, NothingMeasurableIsNeitherDrawnNorWritten) {
    setText("WL1");
    ASSERT_TRUE(run("QMX_HZ_DT\n5,5\n~5,5\n5,5\nESC\n")) << console();
    EXPECT_TRUE(texts().empty());
    setText(" \r\n ");
    ASSERT_TRUE(run("QMX_HZ_DT\n")) << console();
    EXPECT_TRUE(printedText("没有内容，不能写!")) << console();
    EXPECT_TRUE(texts().empty());
}

TEST_F(Placement, TheDrawingReadsBackInADxfClient) {
    setText("照明系统说明\r\n1. 照明配电箱 AL1 嵌墙安装, 底边距地 1.5m\r\n2. 导线 BV-3x2.5 穿 PC20 管暗敷");
    setRegistryValue("Base", "0");
    ASSERT_TRUE(run("QMX_HZ_PUT\n0,0\nESC\n"
                    "ZOOM E\nSAVEAS " + outputDir + "placed-texts.dxf\nPNG " + outputDir + "placed-texts.png\n"))
        << console();
    OdDbDatabasePtr back = readBack(outputDir + "placed-texts.dxf");
    ASSERT_FALSE(back.isNull());
    // Read with the module loaded, TEXT is a text and never the preview
    // class "text", and no preview went into the file.
    ASSERT_NE(preview::text::desc(), nullptr);
    int found = 0;
    OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        EXPECT_NE(it->entity()->isA(), preview::text::desc());
        if (it->entity()->isA() == OdDbText::desc()) ++found;
    }
    EXPECT_EQ(found, 3);
    std::ifstream dxf(outputDir + "placed-texts.dxf");
    std::string code, value;
    while (std::getline(dxf, code) && std::getline(dxf, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::atoi(code.c_str());
        EXPECT_FALSE((group == 0 || group == 1) && value == "text") << "a preview in the file";
    }
    expectAuditPasses(outputDir + "placed-texts.dxf");
    printf("the placed texts: %splaced-texts.png\n", outputDir.c_str());
}
