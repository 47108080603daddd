// Switching luminaires off and picking a new room in the point dialog,
// worked on the sample room as an engineer works them: the colours each
// block gets and gets back (after switching on, a new room and the close),
// selections that hold a wall or a block twice, and the horizontal grid
// without the luminaires switched off; then the clicks in the luminaire
// grid that mark the selected rows and zoom, and that change a curve.
#include <cmath>

#include "CalculationInputs.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "GridCtrl.h"
#include "KpScale.h"
#include "luxplan/core/PointIlluminance.h"
#include "point_dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"

namespace ui = vaelmor::ui;

namespace {

std::string utf8(const std::string& gbk) { return vaelmor::gbkToUtf8(gbk); }

class PointSwitchingTest : public PointDialogTest {
protected:
    void openSampleRoom() {
        startOnSampleRoom();
        ASSERT_TRUE(open()) << utf8(printed());
        ASSERT_TRUE(run("KPOrlum_DOT_RECT\n0,0\n10000,6000\n")) << utf8(printed());
        ASSERT_EQ(dialog()->m_luminaires.GetSize(), 12);
    }
    OdDbObjectId addWall() {
        OdDbLinePtr wall = OdDbLine::createObject();
        wall->setStartPoint(OdGePoint3d(0, 3000, 0));
        wall->setEndPoint(OdGePoint3d(10000, 3000, 0));
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(wall);
    }
};

}  // namespace

TEST_F(PointSwitchingTest, TwoLuminairesAndAWallOffGoOneShadeLowerAndOutOfTheGridAndTheCalculation) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    const OdDbObjectId first = blockAt(1250, 1500), second = blockAt(3750, 1500), wall = addWall();
    ASSERT_FALSE(first.isNull() || second.isNull());
    setColour(first, 7);
    setColour(second, 0);   // ByBlock
    OdDbObjectIdArray selected;
    for (const OdDbObjectId& id : {first, wall, second, first}) selected.append(id);
    d->SwitchOffLuminaires(selected);
    d->FillLightGrid();
    EXPECT_EQ(colourOf(first), 6);
    EXPECT_EQ(colourOf(second), 0);
    EXPECT_EQ(colourOf(wall), 256);
    // The block selected twice went once; the wall is no luminaire.
    EXPECT_EQ(d->m_offIds.size(), 2u);
    EXPECT_EQ(d->m_luminaires.GetSize(), 10);
    EXPECT_EQ(d->m_pLightGrid->GetRowCount(), 11);
    EXPECT_FALSE(listed(first) || listed(second));

    // The horizontal grid lights the room with the ten that are left.
    ASSERT_TRUE(run("@set 338 10*6\n@click 337\n")) << utf8(printed());
    ASSERT_EQ(d->m_resultPoints.size(), 77u);
    const IlluminanceCalculation rest = ResolveIlluminanceCalculation(d->m_luminaires);
    for (unsigned i : {0u, 20u, 38u, 76u}) {
        const OdGePoint3d& p = d->m_resultPoints[i];
        EXPECT_NEAR(p.z, rest.IlluminanceAt(OdGePoint3d(p.x, p.y, 0)), 1e-9 * std::max(1.0, p.z)) << i;
    }
}

// An edit in the grid is its record's at once, so that switching another
// luminaire off, which shows the list again, keeps it. (While the rows
// were read back only before a calculation, the refill lost it.)
TEST_F(PointSwitchingTest, AHeightTypedBeforeSwitchingAnotherLuminaireOffStays) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    const OdDbObjectId off = blockAt(1250, 1500), kept = blockAt(3750, 1500);
    auto rowOf = [&](const OdDbObjectId& id) {
        for (int i = 0; i < (int)d->m_luminaires.GetSize(); ++i)
            if (d->m_luminaires[i].blockId == id) return i + 1;
        return -1;
    };
    ASSERT_GT(rowOf(kept), 0);
    ASSERT_TRUE(run("@cell 4512 " + std::to_string(rowOf(kept)) + ",2 3.5\n")) << utf8(printed());
    OdDbObjectIdArray selected;
    selected.append(off);
    d->SwitchOffLuminaires(selected);
    d->FillLightGrid();
    const int row = rowOf(kept);
    ASSERT_GT(row, 0);
    EXPECT_EQ(d->m_pLightGrid->GetItemText(row, 2), CString("3.5"));
    EXPECT_NEAR(d->m_luminaires[row - 1].position.z * KpScale::GetArchScale(db) * 0.001, 3.5, 1e-12);
}

TEST_F(PointSwitchingTest, ANewRoomAndTheCloseGiveTheBlocksSwitchedOffTheirOwnColours) {
    openSampleRoom();
    const OdDbObjectId full = blockAt(1250, 1500), byBlock = blockAt(3750, 1500), byLayer = blockAt(6250, 1500);
    setColour(full, 7);
    setColour(byBlock, 0);
    ASSERT_EQ(colourOf(byLayer), 256);
    ASSERT_TRUE(run("ORLUM_LIGHTOFF\nW 900,1100 1600,1900\nW 3400,1100 4100,1900\nW 5900,1100 6600,1900\n\n"))
        << utf8(printed());
    ASSERT_EQ(dialog()->m_offIds.size(), 3u);
    EXPECT_EQ(colourOf(full), 6);
    EXPECT_EQ(colourOf(byLayer), 255);

    // A new room: the colours back, the list of them gone.
    ASSERT_TRUE(run("@click 335\n0,0\n10000,6000\n")) << utf8(printed());
    EXPECT_EQ(colourOf(full), 7);
    EXPECT_EQ(colourOf(byBlock), 0);
    EXPECT_EQ(colourOf(byLayer), 256);
    EXPECT_TRUE(dialog()->m_offIds.isEmpty());
    EXPECT_EQ(dialog()->m_luminaires.GetSize(), 12);

    // Switched off again and the dialog closed; a block erased meanwhile
    // is passed over.
    ASSERT_TRUE(run("ORLUM_LIGHTOFF\nW 900,1100 1600,1900\nW 5900,1100 6600,1900\n\n")) << utf8(printed());
    const OdDbObjectId erased = blockAt(8750, 1500);
    ASSERT_TRUE(run("ORLUM_LIGHTOFF\nW 8400,1100 9100,1900\n\n")) << utf8(printed());
    OdDbEntityPtr(erased.openObject(OdDb::kForWrite))->erase();
    EXPECT_EQ(colourOf(full), 6);
    dialog()->DestroyWindow();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(colourOf(full), 7);
    EXPECT_EQ(colourOf(byLayer), 256);
}

TEST_F(PointSwitchingTest, ANameClickMarksTheSelectedRowsAndZoomsToTheClickedOne) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    clearPrinted();
    // The names of the first three rows dragged over, as a person selects them.
    ASSERT_TRUE(run("REDRAW\n@select 4512 1,0-3,0\n")) << utf8(printed());
    ASSERT_EQ(d->m_markIds.size(), 3u);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(d->m_markIds[i], d->m_luminaires[(INT_PTR)i].blockId) << i;
    EXPECT_EQ(typed("DrawRectOnLight"), 1);
    // The zoom round the luminaire of the row clicked (where the drag
    // began): ten times its diagonal about its far corner.
    OdGeExtents3d box;
    OdDbEntityPtr(d->m_luminaires[0].blockId.openObject())->getGeomExtents(box);
    const double reach = ((box.maxPoint() - box.minPoint()) * 10.0).length();
    CString zoom;
    zoom.Format(": %f,%f\n", box.maxPoint().x + reach, box.maxPoint().y + reach);
    EXPECT_TRUE(shows("Command: _.zoom\n")) << utf8(printed());
    EXPECT_FALSE(shows("Unknown command")) << utf8(printed());
    EXPECT_TRUE(shows(zoom.GetString())) << zoom.GetString();
    // Three green frames, four sides each.
    const auto& vectors = vaelmor::host::temporaryVectors().primitives();
    EXPECT_EQ(vectors.size(), 12u);
    for (const auto& v : vectors) EXPECT_EQ(v.traits.color, 3);

    // The header and the columns between do nothing.
    clearPrinted();
    ASSERT_TRUE(run("@select 4512 0,0\n@select 4512 2,3\n")) << utf8(printed());
    EXPECT_EQ(typed("DrawRectOnLight"), 1);
    EXPECT_FALSE(shows("_.zoom"));
}

TEST_F(PointSwitchingTest, TheCurveColumnOpensTheChooserAndOnlyItsChoiceChangesTheRow) {
    openSampleRoom();
    CKPDrawIsolineDlg* d = dialog();
    const CString before = d->m_luminaires[1].curveTable;
    ASSERT_FALSE(before.IsEmpty());
    std::string message;
    ui::registerVerb("note-chooser", [&message](const std::string&, std::string&) {
        if (CWnd* shown = CWnd::FromHandle(ui::findWindow(219u))) {
            CString text;
            shown->GetDlgItemText(354, text);
            message = text.GetString();
        }
        return true;
    });
    ASSERT_TRUE(run("@select 4512 2,17\n@note-chooser\n@click IDCANCEL\n")) << utf8(printed());
    EXPECT_EQ(message, "你正在:\n改变配光曲线");
    EXPECT_EQ(d->m_luminaires[1].curveTable, before);
    EXPECT_EQ(cell(2, 17), std::string(before.GetString()));

    ASSERT_TRUE(run("@select 4512 2,17\n@select 304 T5直管荧光灯\n@select 379 通用\n@select 353 #0\n"
                    "@click IDOK\n"))
        << utf8(printed());
    EXPECT_STREQ(d->m_luminaires[1].curveTable, "T5直管荧光灯GS-314配光曲线");
    EXPECT_EQ(cell(2, 17), "T5直管荧光灯GS-314配光曲线");
}
