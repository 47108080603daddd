// QMX_HZ_SUBEDIT as an engineer works it: a window dragged over the same
// characters of a column of texts, the common part replaced by what is
// typed and the rest of each text kept; the window's shape telling texts
// across from texts up or down; the messages when nothing is in common or
// nothing is touched; a text left as it was rather than emptied; a locked
// layer locked again; the dragged rectangle as the preview.
#include "scribe_fixture.h"

#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "KpGlb.h"
#include "vaelmor/format.h"
#include "vaelmor/hostdrag.h"

namespace {

class SubEdit : public TextCommandTest {
protected:
    double stepOf(const OdDbObjectId& id) const {
        OdDbTextPtr text = id.safeOpenObject();
        OdGeExtents3d e;
        text->getGeomExtents(e);
        return (e.maxPoint().x - e.minPoint().x) / KpGlb::TransToCStr(text->textString()).GetLength();
    }
    double startOf(const OdDbObjectId& id) const {
        OdGeExtents3d e;
        OdDbTextPtr(id.safeOpenObject())->getGeomExtents(e);
        return e.minPoint().x;
    }
    static std::string stringOf(const OdDbObjectId& id) {
        return KpGlb::TransToCStr(OdDbTextPtr(id.safeOpenObject())->textString()).GetString();
    }
    static std::string point(double x, double y) { return vaelmor::format("%.6f,%.6f", x, y); }
};

}  // namespace

TEST_F(SubEdit, TheCommonPartOfAColumnIsReplaced) {
    const OdDbObjectId a = addText("ABC1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("ABC2", OdGePoint3d(0, -10, 0));
    const OdDbObjectId c = addText("ABC3", OdGePoint3d(0, -20, 0));
    const double x0 = startOf(a), s = stepOf(a);
    // From before the texts to just behind their B, 30 high: texts across.
    const double right = x0 + 2 * s, left = right - 10;
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n" + point(left, 5) + "\n~" + point(right, -12) + "\n" + point(right, -25) +
                    "\nXY\n"))
        << console();
    EXPECT_TRUE(printedText("将选中的AB,替换为:")) << console();
    EXPECT_EQ(stringOf(a), "XYC1");
    EXPECT_EQ(stringOf(b), "XYC2");
    EXPECT_EQ(stringOf(c), "XYC3");
    // The dragged window was drawn as a closed rectangle of four corners.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_FALSE(previews.empty());
    EXPECT_FALSE(previews.front()->primitives().empty());
}

TEST_F(SubEdit, AWideWindowTakesTheTextsAsVertical) {
    addText("ABC1", OdGePoint3d(0, 0, 0));
    addText("ABC2", OdGePoint3d(0, -10, 0));
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n-5,5\n25,-5\n")) << console();
    EXPECT_TRUE(printedText("未选择到文字公共部分!")) << console();
}

TEST_F(SubEdit, OnlyTheCommonPartIsReplacedWhereInsidePartsAreLonger) {
    const OdDbObjectId a = addText("AB12", OdGePoint3d(0, 0, 0), 3.0);
    const OdDbObjectId b = addText("ABC2", OdGePoint3d(0, -5, 0), 3.0);
    // The second text's bytes three quarters as wide: the same window takes
    // two bytes of the first and three of the second.
    {
        OdDbTextPtr t = b.safeOpenObject(OdDb::kForWrite);
        t->setHeight(3.0 * 0.75 * stepOf(a) / stepOf(b));
    }
    const double x0 = startOf(a), right = x0 + 2.2 * stepOf(a);
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n" + point(x0 - 1, 4) + "\n" + point(right, -8) + "\nX\n")) << console();
    EXPECT_EQ(stringOf(a), "X12");
    EXPECT_EQ(stringOf(b), "XC2") << "its C is kept";
}

TEST_F(SubEdit, DifferentPartsOrNothingTouchedChangeNothing) {
    const OdDbObjectId a = addText("AB1", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("AC2", OdGePoint3d(0, -10, 0));
    const double x0 = startOf(a), right = x0 + 2 * stepOf(a);
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n" + point(right - 10, 5) + "\n" + point(right, -25) + "\n")) << console();
    EXPECT_TRUE(printedText("未选择到文字公共部分!"));
    EXPECT_EQ(stringOf(a), "AB1");
    EXPECT_EQ(stringOf(b), "AC2");
    addMText("M", OdGePoint3d(100, 0, 0));
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n95,10\n110,-20\n")) << console();
    EXPECT_TRUE(printedText("你没有选择编辑的文字!"));
}

TEST_F(SubEdit, ATextIsNotEmptiedAndALockedLayerIsLockedAgain) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OdString(L"LOCKED"));
    record->setIsLocked(true);
    const OdDbObjectId layer = layers->add(record);
    layers.release();
    const OdDbObjectId whole = addText("AB", OdGePoint3d(0, 0, 0));
    const OdDbObjectId longer = addText("AB", OdGePoint3d(0, -10, 0));
    OdDbEntityPtr(longer.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
    {
        OdDbTextPtr t = longer.safeOpenObject(OdDb::kForWrite);
        t->setTextString(OdString(L"AB9"));
    }
    // Just inside the first text's box: its whole string is the inside part.
    const double x0 = startOf(whole), s = stepOf(whole);
    clearPrinted();
    ASSERT_TRUE(run("QMX_HZ_SUBEDIT\n" + point(x0 + 0.1 * s, 5) + "\n" + point(x0 + 1.9 * s, -25) + "\n\n")) << console();
    EXPECT_EQ(stringOf(whole), "AB") << "not emptied";
    EXPECT_EQ(stringOf(longer), "9");
    EXPECT_TRUE(printedText("不能将文字AB替换为空!"));
    EXPECT_TRUE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
}
