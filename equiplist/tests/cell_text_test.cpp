// The cell writer: the fitting of a text into its cell by narrowing and
// lowering under the platform's text metric (every GBK byte 0.5 x height x
// width factor wide), the runs of mixed texts, the two lines of a
// bilingual cell, the alignments, the refusals, and the measuring and
// font repair around it.
#include <gtest/gtest.h>

#include "AccessCommonRegValue.h"
#include "CellText.h"
#include "DbBlockTable.h"
#include "DbLine.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "KpTable.h"
#include "TableBlock.h"
#include "equiplist_fixture.h"
#include "odre.h"

namespace {

class CellTextTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        style_ = SetupTableTextStyle("表格文字", "txt.shx", "hzdx.shx", 0.7, 134, 100);
        ASSERT_FALSE(style_.isNull());
        ASSERT_EQ(KpTable::CreateLayer(layer_, "电气-表格文字", odreGetDatabase(), 7, OdDb::kLnWtByLayer,
                                       OdDbObjectId()),
                  eOk);
        OdDbBlockTablePtr blocks = odreGetDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        block_ = OdDbBlockTableRecord::createObject();
        block_->setName(OdString("cells"));
        blocks->add(block_.get());
    }

    // Writes the text into the box from (x0, y0) to (x1, y1).
    int write(const char* text, double x0, double y0, double x1, double y1, double height = 4,
              double widthFactor = 1.0, double englishHeight = 2.5, int alignment = 0, int language = 1) {
        OdGeExtents3d box(OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0));
        return WriteCellText(ids_, style_, layer_, 256, box, text, height, widthFactor, englishHeight, alignment,
                             language, block_.get());
    }

    OdDbTextPtr text(int i) const { return OdDbText::cast(ids_[i].safeOpenObject().get()); }

    OdDbObjectId style_, layer_;
    OdDbBlockTableRecordPtr block_;
    OdDbObjectIdArray ids_;
};

void useWordList(const CString& path) {
    ASSERT_EQ(AccessCommonRegValue(1, "", "KPWORDSFILE", "", (char*)path.GetString(), nullptr, nullptr), 0);
}

const char* const kTwelve = "照明配电箱电缆桥架钢管线";  // twelve Chinese characters, 24 bytes

}  // namespace

TEST_F(CellTextTest, TwelveCharactersNarrowBeforeTheyGetLower) {
    // 24 bytes x 0.5 x 4 = 48 at width factor 1: narrowed by tenths, 0.6
    // gives 28.8, which fits 30.
    ASSERT_EQ(write(kTwelve, 0, 0, 30, 8), 0);
    ASSERT_EQ(ids_.size(), 1u);
    EXPECT_DOUBLE_EQ(text(0)->height(), 4);
    EXPECT_NEAR(text(0)->widthFactor(), 0.6, 1e-9);

    // In 15: at 0.5 it is still 24 wide, so the height falls to 3 and the
    // width factor starts again at 1; at 3 and 0.5 it is 18, so 2.9, then
    // 2.8, 2.7, 2.6 and 2.5 (each from 1 down to 0.5); at 2.5 only the
    // width factor falls, and 0.5 gives 15, which fits.
    ASSERT_EQ(write(kTwelve, 0, 0, 15, 8), 0);
    EXPECT_NEAR(text(0)->height(), 2.5, 1e-9);
    EXPECT_NEAR(text(0)->widthFactor(), 0.5, 1e-9);

    // In 2 nothing fits: at 2.5 the width factor stops at 0.1 (3 wide).
    ASSERT_EQ(write(kTwelve, 0, 0, 2, 8), 0);
    EXPECT_NEAR(text(0)->height(), 2.5, 1e-9);
    EXPECT_NEAR(text(0)->widthFactor(), 0.1, 1e-9);

    // A height above a line's share of the cell (0.8 x 4) is cut to it,
    // the English height keeping its ratio.
    ASSERT_EQ(write("AB", 0, 0, 30, 4, 5, 1.0, 2.5), 0);
    EXPECT_NEAR(text(0)->height(), 1.6, 1e-9);  // an "E" run: N = 3.2 x 2.5 / 5
}

TEST_F(CellTextTest, AMixedTextIsOneTextPerRunSideBySide) {
    // «φ20钢管»: φ is a double-byte character (a "C" run), 20 an "E" run.
    ASSERT_EQ(write("φ20钢管", 10, 0, 60, 8, 4, 1.0, 2.5, 0), 0);
    ASSERT_EQ(ids_.size(), 3u);
    EXPECT_STREQ(KpGlb::TransToCStr(text(0)->textString()), "φ");
    EXPECT_STREQ(KpGlb::TransToCStr(text(1)->textString()), "20");
    EXPECT_STREQ(KpGlb::TransToCStr(text(2)->textString()), "钢管");
    EXPECT_DOUBLE_EQ(text(0)->height(), 4);
    EXPECT_DOUBLE_EQ(text(1)->height(), 2.5);
    EXPECT_DOUBLE_EQ(text(2)->height(), 4);
    // Left aligned 1 in from the edge, each run after the one before: φ is
    // 4 wide, «20» 2 x 0.5 x 2.5 = 2.5.
    EXPECT_DOUBLE_EQ(text(0)->position().x, 11);
    EXPECT_DOUBLE_EQ(text(1)->position().x, 15);
    EXPECT_DOUBLE_EQ(text(2)->position().x, 17.5);
    // All on the baseline of the Chinese height, middled in the cell.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(text(i)->position().y, 2) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(i)->layerId(), layer_) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text(i)->textStyle(), style_) << i;

    // Centred: the line of 14.5 about the middle 35.
    ASSERT_EQ(write("φ20钢管", 10, 0, 60, 8, 4, 1.0, 2.5, 1), 0);
    EXPECT_EQ(text(0)->horizontalMode(), OdDb::kTextCenter);
    EXPECT_DOUBLE_EQ(text(0)->alignmentPoint().x, 35 - 7.25 + 2);
    EXPECT_DOUBLE_EQ(text(2)->alignmentPoint().x, 35 - 7.25 + 6.5 + 4);
    // Right: the line ends 1 in from the right edge.
    ASSERT_EQ(write("φ20钢管", 10, 0, 60, 8, 4, 1.0, 2.5, 2), 0);
    EXPECT_EQ(text(2)->horizontalMode(), OdDb::kTextRight);
    EXPECT_DOUBLE_EQ(text(2)->alignmentPoint().x, 59);
    EXPECT_DOUBLE_EQ(text(0)->alignmentPoint().x, 59 - 14.5 + 4);
}

TEST_F(CellTextTest, TwoLanguagesAreTwoLinesUnlessTheWordListChangesNothing) {
    useWordList(EquipListTest::wordList({{"钢管", "Pipe"}}));
    // Cell 8 high: the line limit is 0.4 x 8 = 3.2, so both heights fall to
    // it (Chinese 3.2, English 2).
    ASSERT_EQ(write("钢管", 0, 0, 40, 8, 4, 1.0, 2.5, 0, 2), 0);
    ASSERT_EQ(ids_.size(), 2u);
    EXPECT_STREQ(KpGlb::TransToCStr(text(0)->textString()), "钢管");
    EXPECT_STREQ(KpGlb::TransToCStr(text(1)->textString()), "Pipe");
    // Raised and lowered by 0.2 x 8 from the baseline (8 - 3.2) / 2.
    EXPECT_NEAR(text(0)->position().y, 2.4 + 1.6, 1e-9);
    EXPECT_NEAR(text(1)->position().y, 2.4 - 1.6, 1e-9);
    EXPECT_NEAR(text(1)->height(), 2.0, 1e-9);

    // Untranslated: the Chinese line alone, still raised by 0.2 x 8.
    ASSERT_EQ(write("电缆", 0, 0, 40, 8, 4, 1.0, 2.5, 0, 2), 0);
    ASSERT_EQ(ids_.size(), 1u);
    EXPECT_NEAR(text(0)->position().y, 4.0, 1e-9);
    // English alone: the translated runs.
    ASSERT_EQ(write("钢管20", 0, 0, 40, 8, 4, 1.0, 2.5, 0, 0), 0);
    ASSERT_EQ(ids_.size(), 1u);
    EXPECT_STREQ(KpGlb::TransToCStr(text(0)->textString()), "Pipe20");
    useWordList("C:\\kpWords.wds");
}

TEST_F(CellTextTest, RefusalsLeaveTheCellEmpty) {
    const size_t before = block_->numEntities();
    EXPECT_EQ(write("", 0, 0, 30, 8), kCellRefused);
    EXPECT_EQ(write("A", 0, 0, 30, 8, 0.000001), kCellRefused);
    EXPECT_EQ(write("A", 0, 0, 30, 8, 4, 0.000001), kCellRefused);
    EXPECT_EQ(write("A", 0, 0, 30, 8, 4, 1.0, 2.5, 0, 3), kCellRefused);
    EXPECT_EQ(write("A", 0, 0, 30, 0), kCellBoxEmpty);     // no height
    EXPECT_EQ(write("A", 30, 0, 0, 8), kCellBoxEmpty);     // inverted
    OdGeExtents3d box(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 8, 0));
    EXPECT_EQ(WriteCellText(ids_, OdDbObjectId(), layer_, 256, box, "A", 4, 1, 2.5, 0, 1, block_.get()),
              kCellRefused);
    EXPECT_EQ(WriteCellText(ids_, style_, OdDbObjectId(), 256, box, "A", 4, 1, 2.5, 0, 1, block_.get()),
              kCellRefused);
    EXPECT_EQ(ids_.size(), 0u);
    EXPECT_EQ(block_->numEntities(), before);
}

TEST_F(CellTextTest, TextBoxesByAlignmentAndTheBoxOfABlock) {
    OdDbTextPtr right = OdDbText::createObject();
    right->setTextString(OdString("ABCD"));  // 4 bytes x 0.5 x 5 = 10 wide
    right->setHeight(5);
    right->setHorizontalMode(OdDb::kTextRight);
    right->setAlignmentPoint(OdGePoint3d(100, 50, 0));
    OdGeExtents3d box;
    ASSERT_EQ(GetTextBox(box, right.get()), 1);
    EXPECT_DOUBLE_EQ(box.minPoint().x, 90);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 100);
    EXPECT_DOUBLE_EQ(box.minPoint().y, 50);
    EXPECT_DOUBLE_EQ(box.maxPoint().y, 55);
    right->setVerticalMode(OdDb::kTextVertMid);
    right->setHorizontalMode(OdDb::kTextCenter);
    GetTextBox(box, right.get());
    EXPECT_DOUBLE_EQ(box.minPoint().x, 95);
    EXPECT_DOUBLE_EQ(box.minPoint().y, 47.5);
    EXPECT_EQ(GetTextBox(box, nullptr), 0);

    EXPECT_EQ(GetBlockContentBox(box, block_->objectId()), 14);  // nothing in it yet
    block_->appendOdDbEntity(new OdDbLine(OdGePoint3d(1, 2, 0), OdGePoint3d(7, 9, 0)));
    ASSERT_EQ(GetBlockContentBox(box, block_->objectId()), 0);
    EXPECT_DOUBLE_EQ(box.maxPoint().x, 7);
    EXPECT_DOUBLE_EQ(box.minPoint().y, 2);
    EXPECT_EQ(GetBlockContentBox(box, OdDbObjectId()), 13);
}

TEST_F(CellTextTest, StylesWhoseFontsCannotBeFoundGetTheDefaultFonts) {
    OdDbTextStyleTablePtr styles = odreGetDatabase()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    auto add = [&](const char* name, const char* font, const char* bigFont, const char* typeface) {
        OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(OdString(name));
        record->setFileName(OdString(font));
        record->setBigFontFileName(OdString(bigFont));
        if (*typeface) record->setFont(OdString(typeface), false, false, 134, 2);
        return styles->add(record.get());
    };
    const OdDbObjectId missing = add("缺字体", "nosuch.shx", "nobig.shx", "");
    const OdDbObjectId noBigFont = add("无大字体", "nosuch.shx", "", "");
    const OdDbObjectId windows = add("宋体样式", "", "", "SimSun");
    RepairStyleFont(missing);
    RepairStyleFont(noBigFont);
    RepairStyleFont(windows);
    auto fonts = [](OdDbObjectId id) {
        OdDbTextStyleTableRecordPtr r = id.safeOpenObject();
        return KpGlb::TransToCStr(r->fileName()) + "|" + KpGlb::TransToCStr(r->bigFontFileName());
    };
    EXPECT_STREQ(fonts(missing), "txt.shx|hzdx.shx");
    EXPECT_STREQ(fonts(noBigFont), "txt.shx|");  // an empty big font stays empty
    EXPECT_STREQ(fonts(windows), "|");            // a Windows typeface is left alone

    // A text's box is measured with its style repaired first.
    const OdDbObjectId measured = add("量字体", "nosuch.shx", "", "");
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(odreGetDatabase());
    text->setTextStyle(measured);
    text->setTextString(OdString("AB"));
    text->setHeight(5);
    OdGeExtents3d box;
    ASSERT_EQ(GetTextBox(box, text.get()), 1);
    EXPECT_STREQ(fonts(measured), "txt.shx|");
}
