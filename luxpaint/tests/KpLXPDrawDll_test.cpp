// The result drawer on the horizontal grid, in a host session: the effect
// resolved or refused, the scale, the point display, layers, values and
// their texts, coloured cells, glare values and isolines, each checked in
// the drawing it leaves; the effect list; the outline's cell sizes and the
// value texts' look.
#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpGroup.h"
#include "drawing_routines.h"
#include "luxpaint_fixture.h"
#include "sds.h"
#include "vaelmor/host.h"

using luxpainttest::roomGrid;

namespace {

const char* const kPointsLayer = "电气-照明-照度计算点";
const char* const kTextLayer = "电气-照明-照度标注";
// The layers the shipped standard gives those meanings.
const char* const kPointsLayerName = "电气-照度-计算点";
const char* const kTextLayerName = "电气-照度-标注";

unsigned rgbOf(const OdDbEntity* e) { return e->color().rgb(); }

std::string layerOf(const OdDbEntity* e) { return (LPCSTR)KpGlb::TransToCStr(e->layer()); }

std::string textOf(const OdDbEntityPtr& e) { return (LPCSTR)KpGlb::TransToCStr(OdDbText::cast(e)->textString()); }

int groupCount(OdDbDatabase* db) {
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    return (int)groups->numEntries();
}

// Of how many groups the entity is a member.
int groupsOf(const OdDbEntityPtr& e) {
    OdDbObjectIdArray groups;
    return KpGroup::GetGroupIdEx(groups, e->objectId());
}

short shortVar(const char* name) {
    sds_resbuf rb;
    sds_getvar(name, &rb);
    return rb.resval.rint;
}

double realVar(const char* name) {
    sds_resbuf rb;
    sds_getvar(name, &rb);
    return rb.resval.rreal;
}

class Drawer : public DrawerSession {
protected:
    // A drawer set up as luxplan sets it, with the effect list loaded.
    void setUp(unsigned calType, int mode, int annotate, int effectType, const char* effect) {
        drawer.SetCalCount(countX, countY);
        drawer.SetCalType(calType);
        drawer.SetDim(annotate);
        drawer.SetDrawMode(mode);
        drawer.SetEffectName(effect);
        drawer.SetEffectType(effectType);
        drawer.SetLayer(kPointsLayer, kTextLayer);
        CStringArray list;
        drawer.GetCurEffects(list);
    }
    void hand(OdArray<OdGePoint3d> points, double maximum, double minimum, double width, double depth) {
        drawer.SetCalValue(points, maximum, minimum);
        room = addRoom(width, depth);
        drawer.SetWallId(room);
    }
    // A field of 3 × 2 cells over a room 3000 × 2000, values chosen per
    // point, on the scale 0 to 99 of the blue-red tone (levels at the whole
    // numbers 0 to 98).
    void handValues(const std::vector<double>& values) {
        countX = 3;
        countY = 2;
        OdArray<OdGePoint3d> points;
        size_t k = 0;
        for (int i = 0; i <= 3; ++i)
            for (int j = 0; j <= 2; ++j) points.append(OdGePoint3d(i * 1000.0, j * 1000.0, values[k++ % values.size()]));
        drawer.SetCalCount(3, 2);
        hand(points, 99.0, 0.0, 3000.0, 2000.0);
    }

    // The colour of level k of the blue-red tone.
    unsigned scaleColour(int k) { return KpLXPDrawDllTestAccess::colours(drawer)[(unsigned)k].rgb(); }

    KpLXPDrawDll drawer;
    OdDbObjectId room;
    int countX = 20, countY = 20;
};

// Twelve values: below the range, on a level, just above 50, on the last
// level, the maximum, and in the last band.
const std::vector<double> kValues = {-3.0, 0.5, 50.0, 50.1, 97.5, 98.0, 99.0, 12.0, 12.0, 40.0, 60.0, 70.0};

}  // namespace

TEST_F(Drawer, AnEffectOrToneThatIsNotThereDrawsNothing) {
    size_t before = entities().size();
    struct Case {
        int effectType;
        const char* name;
    } cases[] = {{1, "没有的效果"}, {0, "没有的色调"}};
    for (const Case& c : cases) {
        setUp(0, 0, 1, c.effectType, c.name);
        handValues(kValues);
        vaelmor::host::clearTranscript();
        EXPECT_EQ(drawLight(drawer), 0) << c.name;
        EXPECT_TRUE(printed("颜色效果设置不正确!")) << c.name;
    }
    // A store that was never loaded has no effect, so no tone either.
    KpLXPDrawDll fresh;
    fresh.SetEffectName("蓝红色系");
    EXPECT_EQ(drawLight(fresh), 0);
    EXPECT_EQ(entities().size(), before + 2);   // the two rooms
}

TEST_F(Drawer, TheRangeComesFromTheEffectOrFromTheResults) {
    // Type 1: the effect's range and its tone, whatever the results.
    setUp(0, 2, 0, 1, "普通办公室");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    const OdArray<double>& levels = KpLXPDrawDllTestAccess::levels(drawer);
    ASSERT_EQ(levels.size(), 99u);
    EXPECT_DOUBLE_EQ(levels[0], 180.0);
    EXPECT_NEAR(levels[98], 180.0 + 98.0 * 270.0 / 99.0, 1e-9);
    EXPECT_STREQ(KpLXPDrawDllTestAccess::currentEffect(drawer).tone, "蓝红色系");
    // The shipped tone's lowest colour: a dark blue (0, 0, 10), from which
    // the scale brightens.
    EXPECT_EQ(scaleColour(0), 0x00000Au);
    // Every value lies below the range: all cells take colour 0.
    for (const auto& cell : entities(OdDbPolyline::desc())) {
        if (cell->objectId() == room) continue;
        EXPECT_EQ(rgbOf(cell.get()), 0x00000Au);
    }

    // Type 0: the tone named, over the results' own range.
    setUp(0, 2, 0, 0, "黑白色系");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::levels(drawer)[0], 0.0);
    EXPECT_EQ(scaleColour(1), 0x020202u);
    EXPECT_EQ(scaleColour(98), 0xFFFFFFu);
}

TEST_F(Drawer, ValuesArePointsInTheirBandsColoursWithTheirTexts) {
    setUp(0, 0, 1, 0, "蓝红色系");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    // A room 3000 × 2000 over 3 × 2 cells: texts 333 high, the width
    // factor 2000 / 3000 - 0.1 capped at 0.5, the texts 1.0 off their point.
    double height = KpLXPDrawDllTestAccess::textHeight(drawer);
    EXPECT_NEAR(height, 0.5 * 2000.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::widthFactor(drawer), 0.5);
    // Values with their annotation show as a plus of 0.4 text heights.
    EXPECT_EQ(shortVar("PDMODE"), 2);
    EXPECT_NEAR(realVar("PDSIZE"), 0.4 * height, 1e-9);

    std::vector<OdDbEntityPtr> points = entities(OdDbPoint::desc());
    ASSERT_EQ(points.size(), 12u);
    struct Expected {
        double value;
        int colour;
        const char* text;
    };
    // The last level (98) and the maximum (99) take the last colour, as
    // the last band does; below the range is band 0.
    const Expected expected[] = {{-3.0, 0, "-3.0"}, {0.5, 1, "0.5"},  {50.0, 51, "50.0"}, {50.1, 51, "50"},
                                 {97.5, 98, "98"},  {98.0, 98, "98"}, {99.0, 98, "99"}};
    std::vector<OdDbEntityPtr> texts = entities(OdDbText::desc());
    ASSERT_EQ(texts.size(), 12u);
    for (const Expected& e : expected) {
        bool found = false;
        for (size_t i = 0; i < points.size(); ++i) {
            OdDbPointPtr p = OdDbPoint::cast(points[i]);
            if (p->position().z != e.value) continue;
            found = true;
            EXPECT_EQ(rgbOf(p.get()), scaleColour(e.colour)) << e.value;
            EXPECT_EQ(layerOf(p.get()), kPointsLayerName);
            // The text drawn with the point: the same order in the drawing.
            OdDbTextPtr t = OdDbText::cast(texts[i]);
            EXPECT_EQ(textOf(texts[i]), e.text) << e.value;
            EXPECT_EQ(t->position(), p->position() + OdGeVector3d(1.0, 1.0, 0.0)) << e.value;
            EXPECT_NEAR(t->height(), height, 1e-9);
            EXPECT_DOUBLE_EQ(t->widthFactor(), 0.5);
            EXPECT_EQ(layerOf(t.get()), kTextLayerName);
        }
        EXPECT_TRUE(found) << e.value;
    }
    // The points are one group and the texts another.
    EXPECT_EQ(groupCount(db), 2);
    EXPECT_EQ(groupsOf(points[0]), 1);
    EXPECT_EQ(groupsOf(texts[0]), 1);
}

TEST_F(Drawer, SmallTextsSitCloserToTheirPoints) {
    setUp(0, 0, 1, 0, "蓝红色系");
    countX = 3;
    countY = 2;
    drawer.SetCalCount(3, 2);
    hand(roomGrid(3.0, 2.0, 3, 2, [](double x, double) { return 10.0 * x; }), 30.0, 0.0, 3.0, 2.0);
    ASSERT_EQ(drawLight(drawer), 1);
    ASSERT_LT(KpLXPDrawDllTestAccess::textHeight(drawer), 1.0);
    std::vector<OdDbEntityPtr> points = entities(OdDbPoint::desc()), texts = entities(OdDbText::desc());
    ASSERT_EQ(points.size(), texts.size());
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(OdDbText::cast(texts[i])->position(),
                  OdDbPoint::cast(points[i])->position() + OdGeVector3d(0.1, 0.1, 0.0));
}

TEST_F(Drawer, ANarrowRoomStillGetsItsTexts) {
    // 500 deep and 10000 wide: 500 / 10000 - 0.1 is below 0; the texts are
    // made with the narrowest width factor instead of not at all.
    setUp(0, 0, 1, 0, "蓝红色系");
    drawer.SetCalCount(10, 2);
    countX = 10;
    countY = 2;
    hand(roomGrid(10000.0, 500.0, 10, 2, [](double x, double) { return x / 100.0; }), 100.0, 0.0, 10000.0, 500.0);
    ASSERT_EQ(drawLight(drawer), 1);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::widthFactor(drawer), 0.1);
    std::vector<OdDbEntityPtr> texts = entities(OdDbText::desc());
    ASSERT_EQ(texts.size(), 33u);
    EXPECT_DOUBLE_EQ(OdDbText::cast(texts[0])->widthFactor(), 0.1);
}

TEST_F(Drawer, CellsFillTheGridInTheirColours) {
    setUp(0, 2, 1, 0, "蓝红色系");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    EXPECT_EQ(shortVar("PDMODE"), 35);
    EXPECT_NEAR(realVar("PDSIZE"), 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellWidth(drawer), 1000.0);
    std::vector<OdDbEntityPtr> cells;
    for (const auto& e : entities(OdDbPolyline::desc()))
        if (e->objectId() != room) cells.push_back(e);
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_TRUE(entities(OdDbText::desc()).empty());
    int lastColour = 0;
    for (const auto& e : cells) {
        OdDbPolylinePtr cell = OdDbPolyline::cast(e);
        ASSERT_EQ(cell->numVerts(), 2u);
        EXPECT_DOUBLE_EQ(cell->getConstantWidth(), 1000.0);
        OdGePoint2d a, b;
        cell->getPointAt(0, a);
        cell->getPointAt(1, b);
        EXPECT_DOUBLE_EQ(a.x - b.x, 1000.0);
        lastColour += rgbOf(cell.get()) == scaleColour(98);
    }
    // 97.5, 98 (the last level) and 99 (the maximum) are cells too.
    EXPECT_EQ(lastColour, 3);
    EXPECT_EQ(groupCount(db), 1);
}

TEST_F(Drawer, GlareAboveTheStandardIsRed) {
    for (int standard : {19, 1}) {
        setUp(2, 0, 1, 0, "蓝红色系");
        drawer.SetStandUGR(standard);
        std::vector<double> glare = {10.0, 16.0, 19.0, 19.5, 22.0, 25.0};
        OdArray<OdGePoint3d> points;
        for (size_t i = 0; i < glare.size(); ++i) points.append(OdGePoint3d(i * 1000.0, 0.0, glare[i]));
        hand(points, 25.0, 10.0, 6000.0, 1000.0);
        size_t before = entities(OdDbPoint::desc()).size();
        ASSERT_EQ(drawLight(drawer), 1);
        std::vector<OdDbEntityPtr> drawn = entities(OdDbPoint::desc());
        ASSERT_EQ(drawn.size(), before + glare.size()) << standard;
        int red = 0;
        for (size_t i = before; i < drawn.size(); ++i) {
            OdCmColor c = drawn[i]->color();
            red += c.isByACI() && c.colorIndex() == 1;
        }
        EXPECT_EQ(red, standard == 19 ? 3 : 0) << standard;
    }
    std::vector<OdDbEntityPtr> texts = entities(OdDbText::desc());
    ASSERT_FALSE(texts.empty());
    bool oneDecimal = false;
    for (const auto& t : texts) oneDecimal = oneDecimal || textOf(t) == "25.0";
    EXPECT_TRUE(oneDecimal);
}

TEST_F(Drawer, IsolinesAreLabelledWithTheirFirstPointsValue) {
    setUp(0, 1, 1, 0, "蓝红色系");
    countX = 30;
    countY = 20;
    drawer.SetCalCount(30, 20);
    OdArray<OdGePoint3d> field = roomGrid(9000.0, 6000.0, 30, 20, [](double x, double y) {
        return luxpainttest::officeIlluminance(x, y, 9000.0, 6000.0);
    });
    double low = 1e300, high = -1e300;
    for (const auto& p : field) {
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    hand(field, high, low, 9000.0, 6000.0);
    ASSERT_EQ(drawLight(drawer), 1);
    std::vector<OdDbEntityPtr> lines;
    for (const auto& e : entities(OdDbPolyline::desc()))
        if (e->objectId() != room) lines.push_back(e);
    ASSERT_GT(lines.size(), 3u);
    std::vector<OdDbEntityPtr> labels = entities(OdDbText::desc());
    ASSERT_EQ(labels.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        OdDbPolylinePtr line = OdDbPolyline::cast(lines[i]);
        EXPECT_GT(line->numVerts(), 3u);
        EXPECT_TRUE(line->color().isByColor());
        OdDbTextPtr label = OdDbText::cast(labels[i]);
        OdGePoint3d first;
        line->getPointAt(0, first);
        EXPECT_NEAR(label->position().x, first.x, 1e-9);
        EXPECT_NEAR(label->position().y, first.y, 1e-9);
        // The label is the first point's value, not the level's.
        EXPECT_EQ(textOf(labels[i]), (LPCSTR)luxpaint::valueText(label->position().z));
    }
    // Horizontal isolines stay ungrouped.
    EXPECT_EQ(groupCount(db), 0);
}

TEST_F(Drawer, OneBandDrawsNoIsolines) {
    setUp(0, 1, 1, 0, "蓝红色系");
    hand(roomGrid(3000.0, 2000.0, 6, 4, [](double, double) { return 200.0; }), 300.0, 100.0, 3000.0, 2000.0);
    size_t before = entities().size();
    ASSERT_EQ(drawLight(drawer), 1);
    EXPECT_EQ(entities().size(), before);
}

TEST_F(Drawer, LayersOfMeaningsTheStandardLacksArePlainLayers) {
    setUp(0, 0, 0, 0, "蓝红色系");
    drawer.SetLayer("照度点-自定", "照度字-自定");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    for (const char* name : {"照度点-自定", "照度字-自定"}) {
        OdDbLayerTableRecordPtr layer = layers->getAt(KpGlb::TransToOdStr(name), OdDb::kForRead);
        ASSERT_FALSE(layer.isNull()) << name;
        EXPECT_EQ(layer->colorIndex(), 7) << name;
    }
    EXPECT_EQ(layerOf(entities(OdDbPoint::desc())[0].get()), "照度点-自定");
    // The standard's own layer has the standard's colour.
    setUp(0, 0, 0, 0, "蓝红色系");
    handValues(kValues);
    ASSERT_EQ(drawLight(drawer), 1);
    OdDbLayerTableRecordPtr standard = layers->getAt(KpGlb::TransToOdStr(kPointsLayerName), OdDb::kForRead);
    ASSERT_FALSE(standard.isNull());
    EXPECT_EQ(standard->colorIndex(), 1);
}

TEST_F(Drawer, TheEffectListIsTonesOrEffectsAppended) {
    CStringArray list;
    list.Add("已有");
    drawer.SetEffectType(0);
    EXPECT_EQ(drawer.GetCurEffects(list), 5);
    EXPECT_STREQ(list[1], "蓝红色系");
    drawer.SetEffectType(1);
    EXPECT_EQ(drawer.GetCurEffects(list), 5 + 13);
    EXPECT_STREQ(list[5], "普通办公室");

    // Tones without effects: nothing is listed.
    luxpainttest::privateRoot("[色调选择]\n色调名称=蓝红色系\n蓝红色系=(255,0,0)#(0,0,255)\n");
    KpLXPDrawDll bare;
    CStringArray none;
    EXPECT_EQ(bare.GetCurEffects(none), 0);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(Drawer, TheOutlineGivesTheCellSizes) {
    drawer.SetCalCount(4, 5);
    OdDbObjectId open;
    {
        OdDbPolylinePtr line = OdDbPolyline::createObject();
        line->addVertexAt(0, OdGePoint2d(0, 0));
        line->addVertexAt(1, OdGePoint2d(4000, 0));
        line->addVertexAt(2, OdGePoint2d(4000, 5000));
        OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        open = ms->appendOdDbEntity(line.get());
    }
    drawer.SetWallId(open);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellWidth(drawer), 0.0);
    OdDbObjectId closed = addRoom(4000, 5000);
    drawer.SetWallId(closed);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellWidth(drawer), 1000.0);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellHeight(drawer), 1000.0);
    // An outline that is gone changes nothing.
    OdDbObjectId other = addRoom(100, 100);
    {
        OdDbEntityPtr e = other.safeOpenObject(OdDb::kForWrite);
        e->erase();
    }
    drawer.SetWallId(other);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellWidth(drawer), 1000.0);
    // Counts below one are one cell, as the calculation's grid takes them.
    drawer.SetCalCount(0, -5);
    drawer.SetWallId(closed);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellWidth(drawer), 4000.0);
    EXPECT_DOUBLE_EQ(KpLXPDrawDllTestAccess::cellHeight(drawer), 5000.0);
}
