// The lines of grouped texts top line first with their row spacing, the
// texts of a table cell one per group, copies of entities, and bad ids
// answered quietly.
#include "scribe_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbText.h"
#include "GeScale3d.h"
#include "scribe/drawing/GroupedTexts.h"
#include "scribe/drawing/Groups.h"

namespace {

using GroupedTexts = TextCommandTest;

// Keeps the order given, which matters twice: it is the member order handed to
// CreateAnonymousGroup and the order that the array comparisons expect.
OdDbObjectIdArray idsOf(std::initializer_list<OdDbObjectId> ids) {
    OdDbObjectIdArray out;
    for (const OdDbObjectId& id : ids) out.push_back(id);
    return out;
}

}  // namespace

TEST_F(GroupedTexts, ATextInNoGroupIsItsOwnFirstLine) {
    const OdDbObjectId text = addText("WL1", OdGePoint3d(0, 0, 0));
    OdDbObjectId first;
    // Filled before the call, so that the size checked below tells whether the function touched
    // it.
    OdDbObjectIdArray lines = idsOf({text});
    double spacing = 0.0;
    EXPECT_TRUE(GetTextGroupLines(text, first, lines, spacing).isNull());
    EXPECT_EQ(first, text);
    EXPECT_DOUBLE_EQ(spacing, 5.0) << "RowHei's default at equal scales";
    EXPECT_EQ(lines.size(), 1u) << "left as it was";
    // The two functions differ for a text in no group: this one gives 0, the other the default
    // spacing.
    EXPECT_DOUBLE_EQ(GetTextRowSpacing(text), 0.0);
    // The ratio of the scales is 100 / 50 = 2, which turns the default of 5 into 10.
    setScales(100, 50);
    GetTextGroupLines(text, first, lines, spacing);
    EXPECT_DOUBLE_EQ(spacing, 10.0);
}

TEST_F(GroupedTexts, LinesComeTopDownWithTheirSpacing) {
    // Created and grouped as bottom, top, middle, so neither order can pass for the sorted one.
    const OdDbObjectId bottom = addText("c", OdGePoint3d(0, 0, 0));
    const OdDbObjectId top = addText("a", OdGePoint3d(0, 14, 0));
    const OdDbObjectId middle = addText("b", OdGePoint3d(0, 7, 0));
    const OdDbObjectId group = CreateAnonymousGroup(idsOf({bottom, top, middle}));
    OdDbObjectId first;
    OdDbObjectIdArray lines;
    double spacing = 0.0;
    EXPECT_EQ(GetTextGroupLines(middle, first, lines, spacing), group);
    EXPECT_EQ(lines, idsOf({top, middle, bottom}));
    EXPECT_EQ(first, top);
    // The spacing is the distance between neighbouring baselines: 14 - 7 = 7, and 7 - 0 = 7.
    EXPECT_DOUBLE_EQ(spacing, 7.0);
    EXPECT_DOUBLE_EQ(GetTextRowSpacing(bottom), 7.0);
}

TEST_F(GroupedTexts, TurnedLinesComeLeftmostFirstAndOtherMembersLast) {
    // Turned by 90 degrees, a text runs up the page and its lines follow one another in x, so x
    // takes the place of y as the sort key.
    const OdDbObjectId right = addText("b", OdGePoint3d(10, 0, 0), 2.5, M_PI / 2);
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    const OdDbObjectId left = addText("a", OdGePoint3d(4, 0, 0), 2.5, M_PI / 2);
    CreateAnonymousGroup(idsOf({right, line, left}));
    OdDbObjectId first;
    OdDbObjectIdArray lines;
    double spacing = 0.0;
    GetTextGroupLines(right, first, lines, spacing);
    // The line entity stays in the answer but goes behind the texts, though it stood between them
    // in the group.
    EXPECT_EQ(lines, idsOf({left, right, line}));
    EXPECT_EQ(first, left);
    // Measured between the two texts alone: 10 - 4 = 6.
    EXPECT_DOUBLE_EQ(spacing, 6.0);
    // The first member in group order is the line: the default spacing.
    const OdDbObjectId lineFirst = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 0));
    // The two texts are 10 apart in y, so the 5 expected below cannot have been measured from
    // them.
    const OdDbObjectId lone = addText("x", OdGePoint3d(0, 30, 0));
    const OdDbObjectId other = addText("y", OdGePoint3d(0, 20, 0));
    CreateAnonymousGroup(idsOf({lineFirst, lone, other}));
    EXPECT_DOUBLE_EQ(GetTextRowSpacing(lone), 5.0);
}

TEST_F(GroupedTexts, SameKeysSpaceZeroAndOneLineTheDefault) {
    // Both baselines are at y = 0. For unturned texts the spacing is taken in y, so the 8 between
    // them in x does not count.
    const OdDbObjectId a = addText("a", OdGePoint3d(0, 0, 0));
    const OdDbObjectId b = addText("b", OdGePoint3d(8, 0, 0));
    CreateAnonymousGroup(idsOf({a, b}));
    EXPECT_DOUBLE_EQ(GetTextRowSpacing(a), 0.0);
    const OdDbObjectId alone = addText("c", OdGePoint3d(0, 50, 0));
    // A group of one leaves nothing to measure, so the default applies, unlike the 0 that
    // GetTextRowSpacing gives for a text in no group.
    CreateAnonymousGroup(idsOf({alone}));
    OdDbObjectId first;
    OdDbObjectIdArray lines;
    double spacing = 0.0;
    GetTextGroupLines(alone, first, lines, spacing);
    EXPECT_DOUBLE_EQ(spacing, 5.0);
    EXPECT_DOUBLE_EQ(GetTextRowSpacing(alone), 5.0);
}

TEST_F(GroupedTexts, AMultilineTextOfAGroupHasNoLines) {
    const OdDbObjectId mtext = addMText("说明", OdGePoint3d(0, 0, 0));
    const OdDbObjectId text = addText("a", OdGePoint3d(0, 10, 0));
    CreateAnonymousGroup(idsOf({mtext, text}));
    OdDbObjectId first;
    OdDbObjectIdArray lines;
    double spacing = 0.0;
    EXPECT_TRUE(GetTextGroupLines(mtext, first, lines, spacing).isNull());
    // The -1 sets this case apart from a text in no group, which also gives a null group id but a
    // spacing of 5.
    EXPECT_DOUBLE_EQ(spacing, -1.0);
    EXPECT_TRUE(first.isNull());
    // Both members are listed even so, which means a caller has to go by first or spacing and not
    // by lines.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(GroupedTexts, BadIdsAnswerQuietly) {
    const OdDbObjectId erased = addText("gone", OdGePoint3d(0, 0, 0));
    {
        // The inner block ends the write access: the smart pointer closes the entity at the brace,
        // before the id is looked up again.
        OdDbEntityPtr entity = erased.safeOpenObject(OdDb::kForWrite);
        entity->erase();
    }
    for (const OdDbObjectId& bad : {OdDbObjectId(), erased}) {
        OdDbObjectId first;
        OdDbObjectIdArray lines;
        double spacing = 0.0;
        EXPECT_TRUE(GetTextGroupLines(bad, first, lines, spacing).isNull());
        EXPECT_TRUE(first.isNull());
        EXPECT_DOUBLE_EQ(GetTextRowSpacing(bad), 0.0);
        EXPECT_TRUE(CopyEntity(bad).isNull());
    }
}

TEST_F(GroupedTexts, ACellKeepsOneLineOfEachGroup) {
    const OdDbObjectId first = addText("上", OdGePoint3d(1, 6, 0));
    const OdDbObjectId second = addText("下", OdGePoint3d(1, 2, 0));
    const OdDbObjectId outside = addText("外", OdGePoint3d(1, 40, 0));
    CreateAnonymousGroup(idsOf({first, second, outside}));
    const OdDbObjectId single = addText("单", OdGePoint3d(5, 4, 0));
    const OdDbObjectId mtext = addMText("M", OdGePoint3d(8, 8, 0));
    const OdDbObjectId line = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(9, 1, 0));
    OdDbObjectIdArray ids;
    // The call changes the drawing as well as filling ids: of the two grouped lines at y = 6 and 2
    // inside the cell, it erases one.
    CollectCellTexts(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 10, 0), ids);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids.contains(single));
    // On two bools != is an exclusive or: one of the two has to be there, and the test leaves open
    // which.
    EXPECT_TRUE(ids.contains(first) != ids.contains(second)) << "one line of the group";
    const OdDbObjectId gone = ids.contains(first) ? second : first;
    EXPECT_TRUE(gone.isErased());
    EXPECT_FALSE(outside.isErased()) << "a line outside the cell stays";
    EXPECT_FALSE(mtext.isErased());
    EXPECT_FALSE(line.isErased());
}

TEST_F(GroupedTexts, CopiesOfLinesTextsAndBlockReferences) {
    const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0));
    {
        OdDbEntityPtr entity = line.safeOpenObject(OdDb::kForWrite);
        // Set to a colour of its own, so that the check on the copy shows that properties come
        // along with the geometry.
        entity->setColorIndex(3);
    }
    const OdDbObjectId copy = CopyEntity(line);
    ASSERT_FALSE(copy.isNull());
    OdDbLinePtr copied = copy.safeOpenObject();
    EXPECT_TRUE(copied->endPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_EQ(copied->colorIndex(), 3);

    const OdDbObjectId mtext = addMText("说明\\P第二行", OdGePoint3d(3, 4, 0), 3.5);
    OdDbMTextPtr mcopy = CopyEntity(mtext).safeOpenObject();
    EXPECT_EQ(mcopy->contents(), OdDbMTextPtr(mtext.safeOpenObject())->contents());
    EXPECT_DOUBLE_EQ(mcopy->textHeight(), 3.5);

    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString("LAMP"));
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    // The block has to enter the table first, because the id that the reference points to comes
    // from add.
    const OdDbObjectId blockId = blocks->add(block);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(7, 7, 0));
    // The y factor of 3 has to be kept, while the z factor of 2 turns into 1 in the copy.
    reference->setScaleFactors(OdGeScale3d(2, 3, 2));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId referenceId = space->appendOdDbEntity(reference.get());
    OdDbBlockReferencePtr rcopy = CopyEntity(referenceId).safeOpenObject();
    EXPECT_EQ(rcopy->blockTableRecord(), blockId);
    EXPECT_DOUBLE_EQ(rcopy->scaleFactors().sy, 3.0);
    EXPECT_DOUBLE_EQ(rcopy->scaleFactors().sz, 1.0) << "a z scale of 1";
}
