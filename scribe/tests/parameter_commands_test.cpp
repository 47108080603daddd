// 提取参数 and 匹配参数 as an engineer uses them with the parameter dialog
// open: QMX_HZ_TQC taking a picked text's style, height (divided by the
// scale ratio), row spacing, width ratio and alignment; QMX_HZ_PPC giving
// selected texts the parameters the check boxes choose, a text that
// changes its alignment keeping its place (also when it is turned), the
// lines of a group laid out again from the top line into a new group and
// the old group erased, a locked layer locked again; the drawing read
// back and audited.
#include "scribe_fixture.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbGroup.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "scribe/dialogs/TextParamDlg.h"
#include "scribe/drawing/Groups.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/TextParameters.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

const char kTitle[] = "设置参数—Vaelmor软件";

// Fixture that opens the parameter dialog before each test, because both commands work only while
// it is open. The check boxes choose what a match applies: 1020 the Chinese height, 1021 the
// English height, 1029 the row spacing, 1045 the width ratio and 1046 the alignment. Their values
// come from 1002, 1010, 1006, 1003 and 1008 in the same order.
class ParameterCommands : public TextCommandTest {
protected:
    void SetUp() override {
        TextCommandTest::SetUp();
        ASSERT_TRUE(run(std::string("QMX_HZ_SZ\n@window ") + kTitle + "\n")) << console();
        dialog = TextModule().paramDialog;
        ASSERT_NE(dialog, nullptr);
    }
    // A failed ASSERT leaves only this helper, so the test goes on with the next line and may
    // report follow-up failures.
    void act(const std::string& action) { ASSERT_TRUE(ui::run(action)) << action << ": " << ui::lastError(); }
    static OdDbTextPtr textOf(const OdDbObjectId& id) { return OdDbTextPtr(id.safeOpenObject()); }
    static OdGeExtents3d extentsOf(const OdDbObjectId& id) {
        OdGeExtents3d e;
        OdDbEntityPtr(id.safeOpenObject())->getGeomExtents(e);
        return e;
    }
    // Opens the one-line texts found in the drawing now. After a match the ids from addText are no
    // use for this, since a matched one-line text is erased and a copy takes its place.
    std::vector<OdDbTextPtr> liveTexts() const {
        std::vector<OdDbTextPtr> out;
        for (const OdDbObjectId& id : texts()) out.push_back(id.safeOpenObject());
        return out;
    }
    // Measures the length of a text along its own baseline. The extents of a turned text mix its
    // width with its height, so a copy outside the drawing is turned back to 0 first; the original
    // stays as it is, and where the copy lies does not matter because only a difference is
    // returned.
    static double flatWidth(const OdDbText* text) {
        OdDbTextPtr flat = OdDbText::createObject();
        flat->copyFrom(text);
        flat->setRotation(0.0);
        OdGeExtents3d e;
        flat->getGeomExtents(e);
        return e.maxPoint().x - e.minPoint().x;
    }
    static std::string stringOf(const OdDbText* t) { return KpGlb::TransToCStr(t->textString()).GetString(); }
    TextParamDlg* dialog = nullptr;
};

}  // namespace

TEST_F(ParameterCommands, TakingAChineseTextDividesItsHeightByTheScaleRatio) {
    setScales(100, 1);
    addText("照明配电箱", OdGePoint3d(0, 0, 0), 300);
    // 300 in the drawing divided by the ratio 100 gives 3, and the value must reach the dialog's
    // member, the registry and the edit alike.
    ASSERT_TRUE(run("QMX_HZ_TQC\n100,0\n")) << console();
    EXPECT_STREQ(dialog->m_chineseHeightText, "3");
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 3.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 2.8) << "the English height stays";
    CString shown;
    dialog->GetDlgItemText(1002, shown);
    EXPECT_STREQ(shown, "3");
}

TEST_F(ParameterCommands, LatinLettersSetTheEnglishHeightAndOneChineseCharacterTheChinese) {
    addText("AL1", OdGePoint3d(0, 0, 0), 3.5);
    // A single Chinese character among Latin letters is enough to make the whole text count as
    // Chinese.
    addText("AL照", OdGePoint3d(0, 20, 0), 4.5);
    ASSERT_TRUE(run("QMX_HZ_TQC\n1,1\n")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 3.5);
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 2.8);
    ASSERT_TRUE(run("QMX_HZ_TQC\n1,21\n")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 4.5);
    // The second pick must leave the 3.5 that the first one stored, since each pick sets just one
    // of the two heights.
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 3.5);
}

TEST_F(ParameterCommands, ALineOfAGroupGivesTheTopLineAndTheSpacingOfTheTopTwo) {
    OdDbObjectIdArray lines;
    lines.append(addText("上行", OdGePoint3d(0, 0, 0), 4.0));
    lines.append(addText("中行", OdGePoint3d(0, -7, 0), 2.0));
    lines.append(addText("下行", OdGePoint3d(0, -14, 0), 2.0));
    {
        // Only the top line gets 0.6, so the ratio read later tells which line it came from. The
        // block closes the text again before the group is made.
        OdDbTextPtr top = lines[0].safeOpenObject(OdDb::kForWrite);
        top->setWidthFactor(0.6);
    }
    CreateAnonymousGroup(lines);
    // The point lies on the middle line, which runs from -7 up to -5, yet the values come from the
    // top of the group: height 4 and not 2, and a spacing of 0 - (-7) = 7.
    ASSERT_TRUE(run("QMX_HZ_TQC\n1,-6\n")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 4.0) << "the top line's height";
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 7.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextW2H(), 0.6);
    EXPECT_EQ(KpRegGetTextBase(), 0);
}

TEST_F(ParameterCommands, ARightTextGivesRightAndAFittedOneLeft) {
    const OdDbObjectId right = addText("RIGHT", OdGePoint3d(0, 0, 0), 2.5);
    {
        OdDbTextPtr t = right.safeOpenObject(OdDb::kForWrite);
        t->setHorizontalMode(OdDb::kTextRight);
        t->setAlignmentPoint(OdGePoint3d(10, 0, 0));
        // Has to follow the mode and the alignment point: it works out the text's position from
        // them, and without it the text would still lie at its old start.
        t->adjustAlignment(db);
    }
    const OdDbObjectId fit = addText("FIT", OdGePoint3d(0, 20, 0), 2.5);
    {
        OdDbTextPtr t = fit.safeOpenObject(OdDb::kForWrite);
        // A fitted text is stretched between two points, here x 0 and x 10, and has no counterpart
        // among left 0, centre 1 and right 2.
        t->setHorizontalMode(OdDb::kTextFit);
        t->setAlignmentPoint(OdGePoint3d(10, 20, 0));
        t->adjustAlignment(db);
    }
    ASSERT_TRUE(run("QMX_HZ_TQC\n10,0\n")) << console();
    EXPECT_EQ(KpRegGetTextBase(), 2);
    EXPECT_STREQ(dialog->m_alignmentText, "右");
    ASSERT_TRUE(run("QMX_HZ_TQC\n3,20\n")) << console();
    // The pick before left 2 in the registry, so the 0 shows that the fitted text really wrote
    // left.
    EXPECT_EQ(KpRegGetTextBase(), 0);
}

TEST_F(ParameterCommands, AMultiLineTextGivesItsStyleAndHeightOnly) {
    // Moves the spacing and the alignment off their start values, so that a command writing
    // defaults for a multi-line text would be noticed.
    act("set 1006 6");
    act("select 1008 右");
    addMText("配电\\P说明", OdGePoint3d(0, 10, 0), 5.0);
    ASSERT_TRUE(run("QMX_HZ_TQC\n1,10\n")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 5.0);
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 6.0);
    EXPECT_EQ(KpRegGetTextBase(), 2);
    EXPECT_STREQ(KpRegGetTextStyle(), "Standard");
}

TEST_F(ParameterCommands, WithoutTheDialogBothCommandsEndSilently) {
    addText("AL1", OdGePoint3d(0, 0, 0), 3.5);
    act("close");
    ASSERT_EQ(TextModule().paramDialog, nullptr);
    clearPrinted();
    // The script gives no points: both commands have to return before they ask for a pick, or the
    // prompt would show up in the output.
    ASSERT_TRUE(run("QMX_HZ_TQC\nQMX_HZ_PPC\n")) << console();
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 2.8);
    EXPECT_FALSE(printedText("请选取"));
}

TEST_F(ParameterCommands, MatchingOnlyTheWidthRatioLeavesMultiLineTextsAlone) {
    const OdDbObjectId single = addText("AL1", OdGePoint3d(0, 0, 0), 3.5);
    const OdDbObjectId note = addMText("说明", OdGePoint3d(0, 20, 0), 3.0);
    act("check 1045");
    act("set 1003 0.5");
    // Picks the one-line text and the multi-line one, and the empty line ends the selection.
    ASSERT_TRUE(run("QMX_HZ_PPC\n1,1\n1,19\n\n")) << console();
    EXPECT_TRUE(single.isErased()) << "a one-line text is replaced by a copy";
    // The list holds one-line texts only, so one entry means the copy replaced the old text and
    // did not join it.
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_DOUBLE_EQ(now[0]->widthFactor(), 0.5);
    // The height stays 3.5 although the dialog holds 2.8 for English texts, because the box for
    // that height is not checked.
    EXPECT_DOUBLE_EQ(now[0]->height(), 3.5);
    EXPECT_EQ(stringOf(now[0].get()), "AL1");
    OdDbMTextPtr m = note.safeOpenObject();
    EXPECT_DOUBLE_EQ(m->textHeight(), 3.0);
}

TEST_F(ParameterCommands, HeightsAndStyleReachMultiLineTextsInPlace) {
    setScales(100, 1);
    const OdDbObjectId note = addMText("说明", OdGePoint3d(0, 2000, 0), 300.0);
    const OdDbObjectId latin = addMText("NOTE", OdGePoint3d(0, 0, 0), 300.0);
    act("check 1020");
    act("check 1021");
    act("set 1002 3.5");
    act("set 1010 2.5");
    ASSERT_TRUE(run("QMX_HZ_PPC\n10,2000\n10,0\n\n")) << console();
    // The dialog's heights are multiplied by the ratio on the way into the drawing: 3.5 * 100 =
    // 350 for the Chinese note and 2.5 * 100 = 250 for the Latin one. The old ids still open, so
    // multi-line texts are changed in place and not replaced by copies.
    EXPECT_DOUBLE_EQ(OdDbMTextPtr(note.safeOpenObject())->textHeight(), 350.0);
    EXPECT_DOUBLE_EQ(OdDbMTextPtr(latin.safeOpenObject())->textHeight(), 250.0);
}

TEST_F(ParameterCommands, ALeftTextCentredKeepsItsPlace) {
    const OdDbObjectId id = addText("照明配电箱", OdGePoint3d(10, 20, 0), 3.0);
    // Extents and width are taken before the match, which erases this text.
    const OdGeExtents3d before = extentsOf(id);
    const double w = flatWidth(textOf(id).get());
    act("check 1046");
    act("select 1008 中");
    ASSERT_TRUE(run("QMX_HZ_PPC\n11,21\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 1u);
    const OdDbText* t = now[0].get();
    EXPECT_EQ(t->horizontalMode(), OdDb::kTextCenter);
    EXPECT_EQ(t->verticalMode(), OdDb::kTextVertMid);
    // The alignment point of a centred, middle text is the centre of its box, so it has to move
    // from the old start (10, 20) by half the width and half the height of 3. With the start point
    // kept, the text would jump to the left and down.
    EXPECT_NEAR(t->alignmentPoint().x, 10 + w / 2, 1e-6) << "half the width along the direction";
    EXPECT_NEAR(t->alignmentPoint().y, 20 + 1.5, 1e-6) << "half the height up";
    OdGeExtents3d after;
    t->getGeomExtents(after);
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x, 1e-6);
    EXPECT_NEAR(after.maxPoint().x, before.maxPoint().x, 1e-6);
    EXPECT_NEAR(after.minPoint().y, before.minPoint().y, 1e-6);
}

TEST_F(ParameterCommands, ATurnedTextCentredMovesAlongItsOwnUpDirection) {
    const double r = M_PI / 6;
    const OdDbObjectId id = addText("照明配电箱", OdGePoint3d(10, 20, 0), 3.0, r);
    const OdGeExtents3d before = extentsOf(id);
    const double w = flatWidth(textOf(id).get());
    act("check 1046");
    act("select 1008 中");
    // A point on the turned text itself, 3 along the baseline and 1 up from it. At 30 degrees that
    // is x = 10 + 2.598 - 0.5 = 12.098 and y = 20 + 1.5 + 0.866 = 22.366. The same point serves
    // all three matches, since the text must not move between them.
    const OdGePoint3d inside = OdGePoint3d(10, 20, 0) + OdGeVector3d(std::cos(r), std::sin(r), 0) * 3.0 +
                               OdGeVector3d(-std::sin(r), std::cos(r), 0) * 1.0;
    ASSERT_TRUE(run("QMX_HZ_PPC\n" + std::to_string(inside.x) + "," + std::to_string(inside.y) + "\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 1u);
    // Half the height goes along the text's own up direction: 1.5 becomes (-0.75, 1.299) at 30
    // degrees. A shift straight up by 1.5 would be right only for a text that is not turned.
    const OdGePoint3d expected = OdGePoint3d(10, 20, 0) + OdGeVector3d(std::cos(r), std::sin(r), 0) * (w / 2) +
                                 OdGeVector3d(-std::sin(r), std::cos(r), 0) * 1.5;
    EXPECT_NEAR(now[0]->alignmentPoint().x, expected.x, 1e-6);
    EXPECT_NEAR(now[0]->alignmentPoint().y, expected.y, 1e-6);
    OdGeExtents3d after;
    now[0]->getGeomExtents(after);
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x, 1e-6) << "it stays where it was";
    EXPECT_NEAR(after.maxPoint().y, before.maxPoint().y, 1e-6);
    // Right again, then left: the end of the baseline, then the old start.
    act("select 1008 右");
    ASSERT_TRUE(run("QMX_HZ_PPC\n" + std::to_string(inside.x) + "," + std::to_string(inside.y) + "\n\n")) << console();
    std::vector<OdDbTextPtr> right = liveTexts();
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]->horizontalMode(), OdDb::kTextRight);
    // Right alignment sits on the baseline, so the half height added for the centred text has to
    // be taken off again; the point is the old start plus the full width along the direction.
    EXPECT_EQ(right[0]->verticalMode(), OdDb::kTextBase);
    EXPECT_NEAR(right[0]->alignmentPoint().x, 10 + w * std::cos(r), 1e-6);
    EXPECT_NEAR(right[0]->alignmentPoint().y, 20 + w * std::sin(r), 1e-6);
    right.clear();
    act("select 1008 左");
    ASSERT_TRUE(run("QMX_HZ_PPC\n" + std::to_string(inside.x) + "," + std::to_string(inside.y) + "\n\n")) << console();
    const std::vector<OdDbTextPtr> left = liveTexts();
    ASSERT_EQ(left.size(), 1u);
    // After centre, right and left the text is back at its first start, so the three conversions
    // undo each other without drift.
    EXPECT_NEAR(left[0]->position().x, 10, 1e-6);
    EXPECT_NEAR(left[0]->position().y, 20, 1e-6);
}

TEST_F(ParameterCommands, AGroupWithRowSpacingSetIsLaidOutAgainIntoANewGroup) {
    OdDbObjectIdArray lines;
    lines.append(addText("L1", OdGePoint3d(0, 0, 0)));
    lines.append(addText("L2", OdGePoint3d(0, -5, 0)));
    lines.append(addText("L3", OdGePoint3d(0, -10, 0)));
    // A member that is no text: it cannot be laid out again but must be carried over into the new
    // group.
    lines.append(addLine(OdGePoint3d(-2, 2, 0), OdGePoint3d(-2, -12, 0)));
    const OdDbObjectId oldGroup = CreateAnonymousGroup(lines);
    act("check 1029");
    act("set 1006 500");
    // One pick on the second line is enough, as the whole group is matched with it.
    ASSERT_TRUE(run("QMX_HZ_PPC\n1,-4\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(now[i]->position().x, 0.0, 1e-9);
        // The top line stays and the others hang below it: 0, -500 and -1000.
        EXPECT_NEAR(now[i]->position().y, -500.0 * i, 1e-9) << i;
        EXPECT_EQ(stringOf(now[i].get()), "L" + std::to_string(i + 1));
    }
    EXPECT_TRUE(oldGroup.isErased()) << "the old group is gone";
    const std::vector<OdDbObjectIdArray> all = groups();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].size(), 4u) << "the three new lines and the line of the old group";
    EXPECT_FALSE(lines[3].isErased());
}

TEST_F(ParameterCommands, CentredLinesKeepTheirPointsAndBecomeMiddle) {
    OdDbObjectIdArray lines;
    for (int i = 0; i < 3; ++i) {
        const OdDbObjectId id = addText("CC", OdGePoint3d(0, -5.0 * i, 0));
        OdDbTextPtr t = id.safeOpenObject(OdDb::kForWrite);
        // The lines are centred on their baseline at x 20 from the start, so the match changes
        // only the vertical mode.
        t->setHorizontalMode(OdDb::kTextCenter);
        t->setAlignmentPoint(OdGePoint3d(20, -5.0 * i, 0));
        t->adjustAlignment(db);
        lines.append(id);
    }
    CreateAnonymousGroup(lines);
    act("check 1046");
    act("select 1008 中");
    ASSERT_TRUE(run("QMX_HZ_PPC\n20,0.5\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(now[i]->verticalMode(), OdDb::kTextVertMid);
        EXPECT_NEAR(now[i]->alignmentPoint().x, 20.0, 1e-9);
        // A line that is already centred keeps its alignment point, with no half height added as
        // for a left text, so the rows stay at 0, -5 and -10.
        EXPECT_NEAR(now[i]->alignmentPoint().y, -5.0 * i, 1e-9);
    }
}

TEST_F(ParameterCommands, ATextOnALockedLayerIsMatchedAndTheLayerLockedAgain) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(OdString(L"LOCKED"));
    record->setIsLocked(true);
    const OdDbObjectId layer = layers->add(record);
    // Closes the table and the new record, both open for writing, before other code needs the
    // layer.
    layers.release();
    record.release();
    const OdDbObjectId id = addText("AL1", OdGePoint3d(0, 0, 0), 3.5);
    // The text is made first and moved onto the locked layer afterwards.
    OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
    act("check 1021");
    act("set 1010 5");
    ASSERT_TRUE(run("QMX_HZ_PPC\n1,1\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_DOUBLE_EQ(now[0]->height(), 5.0);
    EXPECT_EQ(now[0]->layerId(), layer);
    // The match has to write to a text on this layer, so the lock is checked again once the
    // command has ended.
    EXPECT_TRUE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
}

TEST_F(ParameterCommands, ASelectionWithoutTextsChangesNothing) {
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    clearPrinted();
    // The line at 5,0 is really selected, so this is a selection that holds no text and not an
    // empty one.
    ASSERT_TRUE(run("QMX_HZ_PPC\n5,0\n\n")) << console();
    EXPECT_TRUE(printedText("没有选中文本!")) << console();
}

TEST_F(ParameterCommands, TheButtonsTypeTheCommandsAndTheDrawingReadsBack) {
    setScales(100, 1);
    addText("照明配电箱", OdGePoint3d(0, 0, 0), 350);
    OdDbObjectIdArray lines;
    lines.append(addText("AL1", OdGePoint3d(0, -1000, 0), 250));
    lines.append(addText("嵌墙安装", OdGePoint3d(0, -1400, 0), 250));
    CreateAnonymousGroup(lines);
    act("check 1020");
    act("check 1029");
    act("check 1046");
    act("select 1008 中");
    // 提取参数 on the title, then 匹配参数 on the two lines below.
    ASSERT_TRUE(run("@click 1000\n100,0\n")) << console();
    // 350 / 100 = 3.5, the height the match below hands on to the Chinese line.
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 3.5);
    EXPECT_EQ(KpRegGetTextBase(), 0) << "the picked text's alignment";
    // Taking the title's parameters has put left back, so centre must be chosen again before the
    // match.
    act("select 1008 中");
    ASSERT_TRUE(run("@click 1001\n100,-1000\n\n")) << console();
    const std::vector<OdDbTextPtr> now = liveTexts();
    // The title, which was not picked, and the two new lines of the group.
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[2]->horizontalMode(), OdDb::kTextCenter);
    // The last text is the Chinese line: it grows from 250 to 3.5 * 100 = 350.
    EXPECT_DOUBLE_EQ(now[2]->height(), 350.0);
    const std::string dxf = outputDir + "matched-texts.dxf";
    ASSERT_TRUE(run("ZOOM E\nSAVEAS " + dxf + "\nPNG " + outputDir + "matched-texts.png\n")) << console();
    printf("the matched texts: %smatched-texts.png\n", outputDir.c_str());
    // The checks go on with the saved file, so they cover what was written and not just the
    // drawing in memory.
    OdDbDatabasePtr back = readBack(dxf);
    ASSERT_FALSE(back.isNull());
    expectAuditPasses(dxf);
}
