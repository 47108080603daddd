// Placing library frames: by hand at plot scale 200 over condition scale
// 100 (twice the frame's size), every entity on the frame layer and in one
// anonymous group, the title block carrying the information point's
// values; a cancelled drag that leaves only the text styles; the user's
// own blocks left alone; drawing scales that cannot scale a frame refused;
// and the frame fitted to a dragged range.
#include "frametool_fixture.h"

#include <filesystem>
#include <map>
#include <string>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbLayerTableRecord.h"
#include "DbTextStyleTable.h"
#include "FrameCallDialog.h"
#include "FrameToolModule.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "frametool/FrameInfo.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// Stores the two scales as extended data of the model space: the application name, then five
// strings, of which the first is the condition scale and the second the plot scale. The
// application is registered first because extended data needs a registered name. A second call
// replaces the values of the first, which the test of refused scales relies on.
void setScales(OdDbDatabase* db, const char* condition, const char* plot) {
    db->newRegApp(OdString("KP_DWGINFO"));
    OdDbObjectPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdResBufPtr x = OdResBuf::newRb(1001, OdString("KP_DWGINFO"));
    // x keeps the head of the chain while t moves along to the node just added.
    OdResBuf* t = x->setNext(OdResBuf::newRb(1000, OdString(condition)));
    t = t->setNext(OdResBuf::newRb(1000, OdString(plot)));
    for (int i = 0; i < 3; ++i) t = t->setNext(OdResBuf::newRb(1000, OdString("")));
    ms->setXData(x.get());
}

std::vector<OdDbObjectId> modelSpace(OdDbDatabase* db) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) ids.push_back(it->objectId());
    return ids;
}

// An entity that reports no extents is passed over. With no usable entity the box stays in its
// initial invalid state, which no expected corner would match.
OdGeExtents3d extentsOf(const std::vector<OdDbObjectId>& ids) {
    OdGeExtents3d box;
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject());
        OdGeExtents3d one;
        if (e->getGeomExtents(one) == eOk) box.addExt(one);
    }
    return box;
}

}  // namespace

class FramePlacement : public FrameToolTest {
protected:
    // Leaves the call dialog open with a category chosen (control 237) and, if a frame is given,
    // that frame too (238). A null frame suits automatic placing, which picks the frame by the
    // dragged range. A failed ASSERT here ends this helper but not the test that called it.
    void openDialogOn(const char* category, const char* frame) {
        ASSERT_TRUE(vaelmor::host::runScript("FRAMETOOL_TKDY\n")) << vaelmor::host::transcript();
        ASSERT_NE(FrameTool().callDialog, nullptr);
        ui::setTargetWindow(FrameTool().callDialog->GetSafeHwnd());
        ASSERT_TRUE(ui::run(std::string("select 237 ") + category)) << ui::lastError();
        if (frame) {
            ASSERT_TRUE(ui::run(std::string("select 238 ") + frame)) << ui::lastError();
        }
        ui::setTargetWindow(nullptr);
    }
};

TEST_F(FramePlacement, ByHandTheFrameIsScaledLayeredGroupedAndItsTitleBlockTagged) {
    setScales(db, "100", "200");
    openDialogOn("国标横式图框", "A1");
    vaelmor::host::clearTranscript();
    // The click starts manual placing, and the next script line answers its request for a point.
    ASSERT_TRUE(vaelmor::host::runScript("@click 243\n1000,500\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("\n插入成功!\n")) << vaelmor::host::transcript();

    std::vector<OdDbObjectId> placed = modelSpace(db);
    ASSERT_FALSE(placed.empty());
    OdGeExtents3d box = extentsOf(placed);
    EXPECT_NEAR(box.minPoint().x, 1000, 1e-6);
    EXPECT_NEAR(box.minPoint().y, 500, 1e-6);
    // The A1 sheet is 841 by 594, and the scale is 200 / 100 = 2, hence 1682 by 1188.
    EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 1682, 1e-6);
    EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 1188, 1e-6);

    int titleBlocks = 0;
    for (const OdDbObjectId& id : placed) {
        OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject());
        EXPECT_EQ(e->layer(), OdString("电气-图框"));
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(e.get());
        // The null test comes first, so lines and texts are dropped before a block name is asked
        // for.
        if (ref.isNull() || KpEnt::GetEntName(id).Left(3) != "BTA") continue;
        ++titleBlocks;
        // In the order of kInfoApplications. The third value, "1", differs from the "0" that a
        // point without this value yields in the next test, so it shows that the point's own value
        // was carried over.
        const char* expected[4] = {"A1", "0", "1", "D#6"};
        for (int i = 0; i < 4; ++i) {
            CString value;
            EXPECT_EQ(KpXData::GetEntXData(value, id, frametool::kInfoApplications[i]), eOk);
            EXPECT_STREQ(value, expected[i]);
        }
        // Placed at 1:200, the shipped title block does not say another
        // scale, nor a date: both are left for the user.
        std::map<std::string, std::string> values;
        for (OdDbObjectIteratorPtr a = ref->attributeIterator(); !a->done(); a->step()) {
            OdDbAttributePtr attribute = a->objectId().safeOpenObject();
            values[attribute->tag().toNarrow()] = attribute->textString().toNarrow();
        }
        // Counted before the lookups below, because operator[] adds a missing tag with an empty
        // value and would make it look like an attribute left blank.
        EXPECT_EQ(values.size(), 5u);
        EXPECT_EQ(values["比例"], "");
        EXPECT_EQ(values["日期"], "");
        EXPECT_EQ(values["工程名称"], "办公楼电气设计");
    }
    EXPECT_EQ(titleBlocks, 1);

    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    // Must hold before the next line, which reads the iterator's first entry without asking
    // whether there is one.
    ASSERT_EQ(groups->numEntries(), 1u);
    OdDbGroupPtr group = OdDbGroup::cast(groups->newIterator()->objectId().safeOpenObject());
    EXPECT_TRUE(group->isAnonymous());
    EXPECT_EQ(group->numEntities(), placed.size());
    // The call dialog is back.
    EXPECT_FALSE(FrameTool().callDialog->IsIconic());
}

TEST_F(FramePlacement, ValuesTheInformationPointLacksGoToTheTitleBlockAsDefaults) {
    // The A3 frame's information point keeps only its sheet size.
    const std::string path = library + vaelmor::gbkToUtf8("国标横式图框/A3.dwg");
    {
        // The inner block closes the frame's database before the command reads the same file.
        OdDbDatabasePtr frame = odDbDefaultAppServices()->readFile(OdString(windows(path).c_str()));
        OdDbObjectIdArray points;
        KpEnt::GetEntIds(points, frametool::kInfoApplications[0], "", "AcDbPoint", frame.get());
        ASSERT_EQ(points.size(), 1u);
        OdDbObjectPtr point = points[0].safeOpenObject(OdDb::kForWrite);
        // Starts at 1 to keep the sheet size at index 0. Extended data made of an application name
        // with nothing after it removes that application's data from the point.
        for (int i = 1; i < 4; ++i)
            point->setXData(OdResBuf::newRb(1001, KpGlb::TransToOdStr(frametool::kInfoApplications[i])).get());
        point.release();
        frame->writeFile(OdString(windows(path).c_str()), OdDb::kDxf, OdDb::kDHL_CURRENT);
    }
    openDialogOn("国标横式图框", "A3");
    ASSERT_TRUE(vaelmor::host::runScript("@click 243\n0,0\n")) << vaelmor::host::transcript();
    ASSERT_TRUE(printed("\n插入成功!\n")) << vaelmor::host::transcript();
    int titleBlocks = 0;
    for (const OdDbObjectId& id : modelSpace(db)) {
        if (OdDbBlockReference::cast(id.safeOpenObject()).isNull() || KpEnt::GetEntName(id).Left(3) != "BTA") continue;
        ++titleBlocks;
        // The sheet size still comes from the point; the other three are the defaults.
        const char* expected[4] = {"A3", "0", "0", "D#6"};
        for (int i = 0; i < 4; ++i) {
            CString value;
            EXPECT_EQ(KpXData::GetEntXData(value, id, frametool::kInfoApplications[i]), eOk);
            EXPECT_STREQ(value, expected[i]) << i;
        }
    }
    EXPECT_EQ(titleBlocks, 1);
}

TEST_F(FramePlacement, ACancelledDragLeavesOnlyTheTextStyles) {
    openDialogOn("国标横式图框", "A3");
    ASSERT_TRUE(vaelmor::host::runScript("@click 243\nESC\n"));
    EXPECT_TRUE(modelSpace(db).empty());
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    // Dragging uses a block of its own named "temp", or "temp1" when the drawing already has a
    // "temp"; a cancelled drag must take it away again.
    EXPECT_TRUE(blocks->getAt(OdString("temp")).isNull());
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject();
    EXPECT_FALSE(styles->getAt(OdString("图框文字")).isNull());
    EXPECT_FALSE(printed("\n插入成功!\n"));
}

TEST_F(FramePlacement, AMissingFrameFileIsNamedAndAClosedDialogEndsTheCommand) {
    openDialogOn("国标横式图框", "A2");
    // The file is removed after the dialog has listed it, so the frame stays chosen while its
    // drawing is gone. The message has to name this path.
    const CString path = FrameTool().callDialog->ChosenFramePath();
    std::filesystem::remove(library + vaelmor::gbkToUtf8("国标横式图框/A2.dxf"));
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TKDY_SDFZ\n");
    EXPECT_TRUE(printed("文件不存在！")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed((LPCSTR)path));
    // Without the dialog there is no chosen category or frame, so the placing commands have to end
    // with the message.
    FrameTool().callDialog->DestroyWindow();
    vaelmor::host::clearTranscript();
    vaelmor::host::runScript("FRAMETOOL_TKDY_SDFZ\nFRAMETOOL_TKDY_ZDFZ\n");
    EXPECT_TRUE(printed("\n对话框已关闭，退出命令.\n"));
}

TEST_F(FramePlacement, TheFrameFittedToTheRangeHasTheFirstCornerAsItsCorner) {
    openDialogOn("国标横式图框", nullptr);
    // Dragged left and down from (1000, 500): 560 wide, the A2 frame
    // (594 x 420) whose lower-right corner is the first corner.
    ASSERT_TRUE(vaelmor::host::runScript("@click 244\n1000,500\n440,300\n")) << vaelmor::host::transcript();
    EXPECT_TRUE(printed("\n插入成功!\n")) << vaelmor::host::transcript();
    OdGeExtents3d box = extentsOf(modelSpace(db));
    // The width decides: 594 is 34 away from the dragged 560, the next smaller width, 420, is 140
    // away. The nearest frame need not fit inside the range, so this one reaches to x = 406,
    // beyond the dragged 440, and to y = 80, beyond 300.
    EXPECT_NEAR(box.minPoint().x, 1000 - 594, 1e-6);
    EXPECT_NEAR(box.minPoint().y, 500 - 420, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, 1000, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, 500, 1e-6);
    ASSERT_TRUE(vaelmor::host::runScript("ZOOM E\nSAVEAS " + root + "fitted.dxf\nPNG " + root + "fitted.png\n"));
    const std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    // The checks of position and size have run by now, so a skip leaves out the audit alone.
    if (audit.empty()) GTEST_SKIP() << "dxf-audit is not on this machine";
    std::string output;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + root + "fitted.dxf'", &output), 0) << output;
}

TEST_F(FramePlacement, TheUsersOwnBlockNamedTempIsLeftAlone) {
    OdDbObjectId own;
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr temp = OdDbBlockTableRecord::createObject();
        temp->setName(OdString("temp"));
        own = blocks->add(temp);
        temp->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 50));
    }
    OdDbObjectId placedOwn;
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        // The reference puts the user's block in use, far from where the frame will lie.
        placedOwn = space->appendOdDbEntity(new OdDbBlockReference(OdGePoint3d(-5000, -5000, 0), own));
    }
    openDialogOn("国标横式图框", "A4");
    // The second round shows that the first left nothing behind that gets in the way of another
    // placing.
    for (int round = 0; round < 2; ++round) {
        vaelmor::host::clearTranscript();
        ASSERT_TRUE(vaelmor::host::runScript("@click 243\n1000,500\n")) << vaelmor::host::transcript();
        EXPECT_TRUE(printed("\n插入成功!\n")) << vaelmor::host::transcript();
    }
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    // Compares ids, since a block deleted and made again under the same name would pass a test by
    // name.
    EXPECT_EQ(blocks->getAt(OdString("temp")), own);
    EXPECT_TRUE(blocks->getAt(OdString("temp1")).isNull()) << "the frame's own copy is gone";
    OdDbBlockTableRecordPtr temp = own.safeOpenObject();
    std::vector<std::string> kinds;
    for (OdDbObjectIteratorPtr it = temp->newIterator(); !it->done(); it->step())
        kinds.push_back((LPCSTR)KpGlb::TransToCStr(it->entity()->isA()->name()));
    EXPECT_EQ(kinds, std::vector<std::string>{"AcDbCircle"});
    EXPECT_EQ(OdDbBlockReference::cast(placedOwn.safeOpenObject())->blockTableRecord(), own);
}

TEST_F(FramePlacement, ScalesThatCannotScaleAFrameAreRefused) {
    // The factor is plot over condition, and each pair spoils it differently: infinity, 0, not a
    // number, then two pairs of finite values, where 1e300 / 1e-320 overflows to infinity and
    // 1e-300 / 1e300 underflows to 0. Testing the two scales one by one would let the last two
    // pairs through.
    const struct {
        const char* condition;
        const char* plot;
    } cases[] = {{"100", "inf"}, {"inf", "100"}, {"inf", "inf"}, {"1e-320", "1e300"}, {"1e300", "1e-300"}};
    openDialogOn("国标横式图框", "A4");
    for (const auto& c : cases) {
        // The scales change while the dialog is open, so the commands have to read them at each
        // start.
        setScales(db, c.condition, c.plot);
        for (const char* button : {"243", "244"}) {
            vaelmor::host::clearTranscript();
            // Enough points follow for either command to finish, so one that wrongly went on would
            // place a frame and be noticed below.
            vaelmor::host::runScript(std::string("@click ") + button + "\n1000,500\n2000,1000\n");
            EXPECT_TRUE(printed("\n图纸的出图比例或条件图比例不正确, 请用COM_SCALESET重新设定!\n"))
                << c.condition << " " << c.plot << " " << button << vaelmor::host::transcript();
            EXPECT_FALSE(printed("\n插入成功!\n")) << c.condition << " " << c.plot << " " << button;
            EXPECT_TRUE(modelSpace(db).empty()) << c.condition << " " << c.plot << " " << button;
            EXPECT_FALSE(FrameTool().callDialog->IsIconic()) << c.condition << " " << c.plot << " " << button;
        }
    }
}
