// The drawn diagram as the editing commands read it: the slot of a point
// along the bus in both directions, the layout read back from the bus at
// the drawing's scale, what ends an edit before it changes anything (a
// diagram copied by the host, an untagged pick, a layout value missing or
// no number, a pick beside every circuit), the text rule of rightward
// diagrams and the table's closing line.
#include "edit_fixture.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/drawing_support.h"
#include "odre.h"

namespace {

OdDbObjectIdArray ofRole(OdDbDatabase* db, const std::string& stamp, const char* role) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        CString value, type;
        KpXData::GetEntXData(value, e.get(), "照明系统");
        KpXData::GetEntXData(type, e.get(), "类型");
        if (!e->isErased() && value == stamp.c_str() && type == role) ids.append(e->objectId());
    }
    return ids;
}

OdDbObjectId addLine(OdDbDatabase* db, OdGePoint3d from, OdGePoint3d to) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(line);
}

void tag(const OdDbObjectId& id, const char* stamp, const char* role, const char* number) {
    KpXData::SetEntXData(id, "照明系统", stamp);
    KpXData::SetEntXData(id, "类型", role);
    KpXData::SetEntXData(id, "编号", number);
}

}  // namespace

// A pick on slot k's point, or after it up to slot k + 1's, gives k; one
// just before it k - 1; before slot 1, 0; slots below 0 begin one and a
// half spacings before the bus's start.
TEST_F(DiagramEditTest, TheSlotOfAPointAlongTheBus) {
    const struct {
        double at;  // the point's place along the bus, in slots (1 is slot 1's point)
        int slot;
    } cases[] = {{1, 1}, {1.5, 1}, {1.999, 1}, {2, 2}, {1.98, 1}, {3, 3}, {4.7, 4}, {0.99, 0}, {0.5, 0}, {-0.98, 0},
                 {-1.01, -1}};
    for (int f : {0, 1}) {
        const DiagramForm& form = AllForms()[f];
        SCOPED_TRACE(form.name);
        newDrawing();
        const std::string stamp = drawDiagram(form, 4);
        LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
        OdDbObjectIdArray buses;
        layout.LocateDiagram(buses, ofRole(db, stamp, "回路")[0]);
        ASSERT_EQ(buses.size(), 1u);
        const DiagramReading r = read(stamp);
        const double s = spacingOf(stamp);
        for (const auto& c : cases) {
            layout.basePoint = form.downward ? OdGePoint3d(r.busStart.x, r.busStart.y - (c.at - 0.5) * s, 0)
                                             : OdGePoint3d(r.busStart.x + (c.at - 0.5) * s, r.busStart.y, 0);
            OdGePoint2d slot, start, end;
            ASSERT_EQ(layout.GetCircuitSlot(&slot, &start, &end, buses[0], layout.drawDirection), 1);
            EXPECT_EQ(layout.circuitIndex, c.slot) << "at " << c.at;
            const double along = form.downward ? start.y - slot.y : slot.x - start.x;
            EXPECT_NEAR(along, (c.slot - 0.5) * s, 1e-9) << "at " << c.at;
            EXPECT_TRUE(start.isEqualTo(OdGePoint2d(r.busStart.x, r.busStart.y)));
            EXPECT_TRUE(end.isEqualTo(OdGePoint2d(r.busEnd.x, r.busEnd.y)));
        }
        // Two points: the second one's slot is kept, the distance runs from
        // the first slot point to the second along the circuits' axis.
        OdGePoint2d first, second;
        double distance = 0.0;
        const OdGePoint3d p1 = form.downward ? OdGePoint3d(r.busStart.x, r.busStart.y - 0.5 * s, 0)
                                             : OdGePoint3d(r.busStart.x + 0.5 * s, r.busStart.y, 0);
        const OdGePoint3d p3 = form.downward ? OdGePoint3d(r.busStart.x, r.busStart.y - 2.7 * s, 0)
                                             : OdGePoint3d(r.busStart.x + 2.7 * s, r.busStart.y, 0);
        ASSERT_EQ(layout.GetCircuitSlotPair(&first, &second, &distance, p1, p3, buses[0], layout.drawDirection), 1);
        EXPECT_EQ(layout.circuitIndex, 3);
        EXPECT_NEAR(distance, form.downward ? 2 * s : -2 * s, 1e-9);
        distance = 7.0;
        ASSERT_EQ(layout.GetCircuitSlotPair(&first, &second, &distance, p1, p1, buses[0], layout.drawDirection), 1);
        EXPECT_EQ(distance, 7.0);
    }
}

TEST_F(DiagramEditTest, TheLayoutIsReadAtTheDrawingsScale) {
    const struct {
        double plot, condition, s;
    } cases[] = {{1, 1, 1}, {100, 1, 100}, {100, 2, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot / c.condition);
        newDrawing();
        setScales(c.plot, c.condition);
        const std::string stamp = drawDiagram(AllForms()[1], 2);
        LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
        OdDbObjectIdArray buses = ofRole(db, stamp, "中间线");
        ASSERT_EQ(buses.size(), 1u);
        ASSERT_EQ(layout.ReadFromMiddleLine(buses[0]), eOk);
        // The shipped 竖排标注 as the bus holds it, times the scale.
        EXPECT_DOUBLE_EQ(layout.drawingScale, c.s);
        EXPECT_DOUBLE_EQ(layout.circuitSpacing, 15.0 * c.s);
        EXPECT_DOUBLE_EQ(layout.componentSpacing, 15.0 * c.s);
        EXPECT_DOUBLE_EQ(layout.incomingLength, 25.0 * c.s);
        EXPECT_DOUBLE_EQ(layout.outgoingLength, 10.0 * c.s);
        EXPECT_EQ(layout.drawDirection, 0);
        EXPECT_EQ(layout.groundLine, 1);
        EXPECT_STREQ(layout.diagramStamp, stamp.c_str());
        EXPECT_STREQ(layout.entityType, "中间线");
        EXPECT_STREQ(layout.diagramBoxNumber, "AL1");
        // Drawn at that scale, the bus is its circuits' spacings long.
        const DiagramReading r = read(stamp);
        EXPECT_NEAR(r.busEnd.x - r.busStart.x, 2 * layout.circuitSpacing, 1e-9);
    }
}

// Every edit of a diagram that the host's copy doubled ends before it
// changes anything: the picked entity's stamp and number lead to two buses.
TEST_F(DiagramEditTest, ADiagramCopiedByTheHostIsNotEdited) {
    const std::string stamp = drawDiagram(AllForms()[0], 3);
    OdDbObjectIdArray all, copies;
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) all.append(it->objectId());
    }
    CopyEntities(copies, all);
    ShiftEntities(copies, 500.0, 1);
    const std::vector<std::string> before = snapshot();
    openPalette();
    const std::string pick = onWire(stamp, 1) + "\n", other = onWire(stamp, 2) + "\n";
    ASSERT_TRUE(run("@click 1000\n" + pick + "@click 1001\n" + pick + "@click 1005\n" + pick + "@click 1004\n" +
                    pick + other + "@click 1003\n" + pick + "\n"))
        << printed();
    EXPECT_EQ(timesShown("\n存在相同编号的配电箱!"), 5) << printed();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DiagramEditTest, WhatEndsAnEditBeforeItChangesAnything) {
    const std::string stamp = drawDiagram(AllForms()[0], 3);
    const DiagramReading r = read(stamp);
    openPalette();
    // Nothing under the pick.
    ASSERT_TRUE(run("@click 1000\n-500,-500\n"));
    EXPECT_TRUE(shows("\n请选择配电箱回路!")) << printed();
    // A line that calls itself a circuit but belongs to no diagram.
    const OdDbObjectId stranger = addLine(db, OdGePoint3d(-400, 0, 0), OdGePoint3d(-300, 0, 0));
    KpXData::SetEntXData(stranger, "类型", "回路");
    clearPrinted();
    ASSERT_TRUE(run("@click 1001\n-350,0\n"));
    EXPECT_TRUE(shows("\n没有找到对应回路的配电箱!")) << printed();
    // A pick on circuit 1's breaker above its wire falls before slot 1's
    // point: there is no circuit in that slot to delete.
    const std::vector<std::string> before = snapshot();
    clearPrinted();
    char above[64];
    snprintf(above, sizeof above, "%.4f,%.4f", r.busStart.x + 13.0, r.busStart.y - 0.5 * spacingOf(stamp) + 2.0);
    ASSERT_TRUE(run("@click 1001\n" + std::string(above) + "\n"));
    EXPECT_TRUE(shows("\n请选择回路!")) << printed();
    EXPECT_EQ(snapshot(), before);

    // A layout value gone from the bus, or a spacing that is no number.
    const OdDbObjectId bus = ofRole(db, stamp, "中间线")[0];
    for (const char* key : {"出线长", "绘制方向"}) {
        SCOPED_TRACE(key);
        {
            OdDbEntityPtr e = OdDbEntity::cast(bus.openObject(OdDb::kForWrite).get());
            OdResBufPtr gone = OdResBuf::newRb(1001, KpGlb::TransToOdStr(key));
            e->setXData(gone.get());
        }
        clearPrinted();
        ASSERT_TRUE(run("@click 1000\n" + onWire(stamp, 2) + "\n"));
        EXPECT_TRUE(shows("\n得照明系统数据信息失败!")) << printed();
        EXPECT_EQ(snapshot(), before);
        KpXData::SetEntXData(bus, key, key == std::string("绘制方向") ? "1" : "8.000000");
    }
    const std::string pick = onWire(stamp, 2);
    KpXData::SetEntXData(bus, "回路间距", "十");
    clearPrinted();
    ASSERT_TRUE(run("@click 1000\n" + pick + "\n"));
    EXPECT_TRUE(shows("\n得照明系统数据信息失败!")) << printed();
    EXPECT_EQ(snapshot(), before);
}

// A bus that is no polyline (a line that carries the bus's XData) cannot
// give the circuits' slots: the edits end, changing nothing.
TEST_F(DiagramEditTest, ABusThatIsNoPolylineEndsTheEdits) {
    const std::string stamp = drawDiagram(AllForms()[0], 3);
    const std::string first = onWire(stamp, 1), second = onWire(stamp, 2);
    const OdDbObjectId bus = ofRole(db, stamp, "中间线")[0];
    const OdDbObjectId line = addLine(db, OdGePoint3d(50, 15, 0), OdGePoint3d(50, -15, 0));
    {
        OdDbEntityPtr from = OdDbEntity::cast(bus.openObject(OdDb::kForWrite).get());
        OdDbEntityPtr to = OdDbEntity::cast(line.openObject(OdDb::kForWrite).get());
        to->setXData(from->xData().get());
        from->erase(true);
    }
    const std::vector<std::string> before = snapshot();
    openPalette();
    ASSERT_TRUE(run("@click 1000\n" + first + "\n@click 1003\n" + first + "\n\n"));
    EXPECT_EQ(timesShown("\n请选择回路!"), 2) << printed();
    EXPECT_EQ(timesShown("\n请正确选择回路!"), 1) << printed();
    ASSERT_TRUE(run("@click 1004\n" + first + "\n" + second + "\n@click 1005\n" + first + "\n"));
    EXPECT_EQ(timesShown("\n请选择回路!"), 4) << printed();
    EXPECT_EQ(snapshot(), before);
}

// In a rightward diagram a circuit's label column reaches into the band of
// the circuit after it; the text rule gives those texts back to it.
TEST_F(DiagramEditTest, TheTextRuleKeepsTheTextsOfTheCircuitBefore) {
    const std::string stamp = drawDiagram(AllForms()[1], 3);
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    OdDbObjectIdArray buses;
    layout.LocateDiagram(buses, ofRole(db, stamp, "回路")[0]);
    ASSERT_EQ(buses.size(), 1u);
    const DiagramReading r = read(stamp);
    const OdGePoint2d slot(r.busStart.x + 1.5 * spacingOf(stamp), r.busStart.y);
    OdDbObjectIdArray band;
    layout.CollectCircuitEntities(band, layout.CircuitBand(slot, 0));
    auto textsLeftOf = [&](const OdDbObjectIdArray& ids) {
        int n = 0;
        for (const OdDbObjectId& id : ids) {
            OdDbTextPtr text = OdDbText::cast(id.openObject().get());
            if (!text.isNull() && text->alignmentPoint().x < slot.x) ++n;
        }
        return n;
    };
    ASSERT_GT(textsLeftOf(band), 0);
    layout.DropTextsBefore(band, OdGePoint3d(slot.x, slot.y, 0));
    EXPECT_EQ(textsLeftOf(band), 0);
    EXPECT_GT(band.size(), 0u);
}

// The table grows by a closing line across the ends of the lines along the
// circuits; with one line to extend there is nothing to close.
TEST_F(DiagramEditTest, GrowingTheTable) {
    LsDiagramLayout& layout = lightsysGlobals.diagramLayout;
    layout.diagramStamp = "2001:1:1:0:0:0";
    layout.diagramBoxNumber = "AL9";
    layout.circuitSpacing = 10.0;
    const OdDbObjectId only = addLine(db, OdGePoint3d(100, 0, 0), OdGePoint3d(100, -40, 0));
    tag(only, "2001:1:1:0:0:0", "表格分隔线", "AL9");
    layout.GrowTable(1);
    EXPECT_TRUE(OdDbLine::cast(only.openObject().get())->endPoint().isEqualTo(OdGePoint3d(100, -50, 0)));
    EXPECT_EQ(ofRole(db, "2001:1:1:0:0:0", "表格").size(), 0u);

    const OdDbObjectId second = addLine(db, OdGePoint3d(130, 0, 0), OdGePoint3d(130, -50, 0));
    tag(second, "2001:1:1:0:0:0", "表格分隔线", "AL9");
    {
        OdDbLinePtr line = OdDbLine::cast(second.openObject(OdDb::kForWrite).get());
        line->setColorIndex(3);
    }
    layout.GrowTable(1);
    OdDbObjectIdArray closing = ofRole(db, "2001:1:1:0:0:0", "表格");
    ASSERT_EQ(closing.size(), 1u);
    OdDbLinePtr line = OdDbLine::cast(closing[0].openObject().get());
    EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(100, -60, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(130, -60, 0)));
    EXPECT_EQ(line->colorIndex(), 3);
    CString number;
    KpXData::GetEntXData(number, closing[0], "编号");
    EXPECT_STREQ(number, "AL9");
}
