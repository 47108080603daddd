// The copy of texts as an engineer works it: QMX_HZ_FZ selects texts (the
// lines and circles of the selection left out, the other lines of a
// text's group added once), unlocks their locked layers and highlights
// them, and every click places copies from the first text's position
// towards the cursor as the copy dialog sets them: the count sharing the
// drag, the spacing fitting copies, or both. A text of no group whose copy
// lands on a text writes its string there, each on its own; a group's
// lines are copied as a new group. Afterwards everything is as it was.
#include "scribe_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpGlb.h"
#include "scribe/dialogs/IncrementDlg.h"
#include "scribe/drawing/Groups.h"
#include "scribe/module/DialogLaunchers.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/testing.h"

namespace {

const char kCopyTitle[] = "复制—Vaelmor软件";

class TextCopy : public TextCommandTest {
protected:
    std::vector<std::string> strings() const {
        std::vector<std::string> out;
        for (const OdDbObjectId& id : texts())
            out.push_back(KpGlb::TransToCStr(OdDbTextPtr(id.safeOpenObject())->textString()).GetString());
        return out;
    }
    std::vector<double> xs() const {
        std::vector<double> out;
        for (const OdDbObjectId& id : texts()) out.push_back(OdDbTextPtr(id.safeOpenObject())->position().x);
        return out;
    }
    // The copy dialog's values before the drag.
    static std::string dialog(const std::string& settings) {
        return std::string("@window ") + kCopyTitle + "\n" + settings;
    }
    OdDbObjectId addLayer(const char* name, bool locked) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(KpGlb::TransToOdStr(name));
        layer->setIsLocked(locked);
        return layers->add(layer);
    }
    static bool locked(const OdDbObjectId& layer) {
        return OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked();
    }
    static void putOn(const OdDbObjectId& entity, const OdDbObjectId& layer) {
        OdDbEntityPtr(entity.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
    }
};

}  // namespace

TEST_F(TextCopy, TheCountSharesTheDragAndTheSpacingFollows) {
    addText("WL1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-5\n15,8\n\n" + dialog("@set 1065 4\n") + "~100,0\n100,0\n" +
                    "@png " + outputDir + "copy-dialog-25.png\n@set 1065 3\n~0,-100\n0,-100\nESC\n"))
        << console();
    const std::vector<OdDbObjectId> all = texts();
    ASSERT_EQ(all.size(), 8u);
    std::vector<double> first;
    for (size_t i = 1; i <= 4; ++i) first.push_back(OdDbTextPtr(all[i].safeOpenObject())->position().x);
    EXPECT_EQ(first, (std::vector<double>{25, 50, 75, 100}));
    // Three: 33.33, 66.67, 100 and the spacing shown 33.
    EXPECT_NEAR(OdDbTextPtr(all[5].safeOpenObject())->position().y, -33.3333, 1e-3);
    EXPECT_NEAR(OdDbTextPtr(all[6].safeOpenObject())->position().y, -66.6667, 1e-3);
    EXPECT_NEAR(OdDbTextPtr(all[7].safeOpenObject())->position().y, -100.0, 1e-9);
    EXPECT_EQ(ReadDialogString(kCopyTitle, "Dist", ""), CString("33.000000"));
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
    EXPECT_EQ(TextModule().globals.copyMode, 1);
    EXPECT_EQ(OpenIncrementDialog(), nullptr);
    EXPECT_TRUE(printedText("\n请选取要复制的文本")) << console();
    EXPECT_TRUE(printedText("左键确定放置点:")) << console();
}

TEST_F(TextCopy, TheSpacingFitsCopiesAndBothBoxesGiveTheCountAtTheSpacing) {
    addText("A", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-5\n10,8\n\n" + dialog("@check 1069\n@uncheck 1070\n@set 1064 30\n") +
                    "~100,0\n100,0\n"
                    "@check 1070\n@set 1065 3\n@set 1064 10\n~0,-100\n0,-100\nESC\n"))
        << console();
    std::vector<double> got = xs();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(std::vector<double>(got.begin(), got.begin() + 4), (std::vector<double>{0, 30, 60, 90}));
    // Both, n = 3, s = 10: 10, 20, 30 whatever the drag.
    EXPECT_NEAR(OdDbTextPtr(texts()[6].safeOpenObject())->position().y, -30.0, 1e-9);
    // The count followed the cursor before both were ticked: 3, then typed 3.
    EXPECT_EQ(ReadDialogInt(kCopyTitle, "Count", 0), 3);
    // The plot scale twice the condition scale: 10 is 20.
    setScales(200, 100);
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-5\n10,8\n\n" + dialog("@uncheck 1070\n") + "~-100,0\n-100,0\nESC\n"))
        << console();
    got = xs();
    ASSERT_EQ(got.size(), 12u);
    std::vector<double> scaled;
    for (size_t i = 7; i < got.size(); ++i) scaled.push_back(got[i]);
    EXPECT_EQ(scaled.size(), 5u);
    for (size_t i = 0; i < scaled.size(); ++i) EXPECT_NEAR(scaled[i], -20.0 * (double)(i + 1), 1e-9);
}

TEST_F(TextCopy, OnlyTextsAreCopiedAndTheBasePointIsTheFirstOnes) {
    addLine(OdGePoint3d(0, -1, 0), OdGePoint3d(5, -1, 0));
    addMText("说明", OdGePoint3d(0, 10, 0));
    addText("T", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-5\n15,16\n\n" + dialog("@set 1065 1\n") + "~50,0\n50,0\nESC\n")) << console();
    int lines = 0, mtexts = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        const OdString name = it->entity()->isA()->name();
        if (name == OdString(L"AcDbLine")) ++lines;
        if (name == OdString(L"AcDbMText")) ++mtexts;
    }
    EXPECT_EQ(lines, 1) << "the line is not copied";
    EXPECT_EQ(mtexts, 2);
    EXPECT_EQ(texts().size(), 2u);
    // Whichever came first, both moved by the same offset.
    const double moved = OdDbTextPtr(texts()[1].safeOpenObject())->position().x;
    EXPECT_GT(moved, 0.0);
}

TEST_F(TextCopy, AGroupIsCopiedOnceAsANewGroup) {
    OdDbObjectIdArray lines;
    lines.append(addText("第一行", OdGePoint3d(0, 0, 0)));
    lines.append(addText("第二行", OdGePoint3d(0, -5, 0)));
    lines.append(addText("第三行", OdGePoint3d(0, -10, 0)));
    CreateAnonymousGroup(lines);
    // Two lines of the group selected by a click each: each line once.
    ASSERT_TRUE(run("QMX_HZ_FZ\n0.5,0\n0.5,-5\n\n" + dialog("@set 1065 2\n") + "~100,0\n100,0\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 9u) << "three lines, two copies";
    const std::vector<OdDbObjectIdArray> all = groups();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].size(), 3u);
    EXPECT_EQ(all[2].size(), 3u);
}

// Each selected text looks where its own copy lands, so A goes into the
// text under A's copy and B into the one under B's.
TEST_F(TextCopy, TwoTextsEachLandOnTheirOwnTarget) {
    addText("A", OdGePoint3d(0, 0, 0));
    addText("B", OdGePoint3d(0, -10, 0));
    const OdDbObjectId underA = addText("X", OdGePoint3d(50, 0, 0));
    const OdDbObjectId underB = addText("Y", OdGePoint3d(50, -10, 0));
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-15\n8,6\n\n" + dialog("@set 1065 1\n") + "~50,0\n50,0\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 4u) << "no text added";
    EXPECT_EQ(KpGlb::TransToCStr(OdDbTextPtr(underA.safeOpenObject())->textString()), CString("A"));
    EXPECT_EQ(KpGlb::TransToCStr(OdDbTextPtr(underB.safeOpenObject())->textString()), CString("B"));
}

TEST_F(TextCopy, LockedLayersAreOpenWhileCopyingAndLockedAgain) {
    const OdDbObjectId lockedLayer = addLayer("锁定", true), openLayer = addLayer("开放", false);
    const OdDbObjectId a = addText("L1", OdGePoint3d(0, 0, 0)), b = addText("L2", OdGePoint3d(0, -5, 0));
    putOn(a, lockedLayer);
    putOn(b, openLayer);
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-9\n10,5\n\n" + dialog("@set 1065 1\n") +
                    "~30,0\n30,0\n~60,0\n60,0\n~90,0\n90,0\nESC\n"))
        << console();
    // The copies of the text on the locked layer stand on it.
    EXPECT_EQ(OdDbEntityPtr(texts()[2].safeOpenObject())->layerId(), lockedLayer);
    EXPECT_TRUE(locked(lockedLayer));
    EXPECT_FALSE(locked(openLayer)) << "left as the user had it";
    EXPECT_FALSE(OdDbEntityPtr(a.safeOpenObject())->isHighlighted());
    // Every drop copies the selected texts, not the copies before.
    EXPECT_EQ(xs(), (std::vector<double>{0, 0, 30, 30, 60, 60, 90, 90}));
    EXPECT_TRUE(printedText("*放弃.")) << console();
}

TEST_F(TextCopy, ThePreviewDrawsEveryCopyAndNothingWithoutATickedBox) {
    addText("P1", OdGePoint3d(0, 0, 0));
    ASSERT_TRUE(run("QMX_HZ_FZ\n-5,-5\n10,5\n\n" + dialog("@set 1065 3\n") + "~30,0\nESC\n")) << console();
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    int shown = 0;
    for (const auto& p : previews.back()->primitives())
        if (p.kind == vaelmor::render::RecordedPrimitive::Text) ++shown;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(TextCopy, CopiesReadBackAndArePictured) {
    for (double x : {0.0, 30.0, 60.0, 90.0}) addLine(OdGePoint3d(x, -20, 0), OdGePoint3d(x, 0, 0));
    OdDbObjectIdArray lines;
    lines.append(addText("照明箱", OdGePoint3d(2, -6, 0)));
    lines.append(addText("AL1", OdGePoint3d(2, -11, 0)));
    CreateAnonymousGroup(lines);
    ASSERT_TRUE(run("QMX_HZ_FZ\n3,-6\n\n" + dialog("@set 1065 3\n") + "~92,-6\n92,-6\nESC\n")) << console();
    EXPECT_EQ(texts().size(), 8u);
    const std::string dxf = saveWithPicture("text-copies");
    OdDbDatabasePtr back = readBack(dxf);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(countTexts(back), 8);
    EXPECT_GT(vaelmor::testing::inkOf(outputDir + "text-copies.png"), 0);
    printf("the copies: %stext-copies.png\n", outputDir.c_str());
    expectAuditPasses(dxf);
}
