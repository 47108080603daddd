// The shared builders: texts sized by their bytes and by the kind that makes
// them (the circle kinds' squeezed, centred texts, the underline's 6k, the
// multi-line leader's alignment), polylines whose widths follow k, the
// group names that take the first free number, the preview's text style
// copied into the drawing's record, and a saved drawing that a DXF client
// reads without complaint.
#include "annotation_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "rovadad/builders/AnnotationBuilders.h"
#include "rovadad/builders/TextStyleServices.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "vaelmor/testing.h"

using AnnotationBuilders = AnnotationTest;

namespace {

// safeOpenObject throws on an id that can't be opened, while cast gives a null pointer for an
// object that is not a text, so pass the id of a text entity.
OdDbTextPtr textOf(const OdDbObjectId& id) { return OdDbText::cast(id.safeOpenObject().get()); }

// Reads the names through the dictionary's iterator, so they come in its order and not in the
// order of creation. Passing true makes the group dictionary if the drawing has none yet.
std::vector<std::string> groupNames(OdDbDatabase* db) {
    std::vector<std::string> names;
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
        names.push_back(KpGlb::TransToCStr(it->name()).GetString());
    return names;
}

}  // namespace

TEST_F(AnnotationBuilders, TextsTakeTheirHeightByTheirBytesTimesK) {
    setRegistryValue("Height", "3.5");
    setRegistryValue("EngHeight", "2.5");
    setRegistryValue("WidBiHei", "0.75");
    // The first argument is the k of the expected heights below; the registry heights are
    // multiplied by it.
    setScales(100, 1);
    Palette().activeKind = 1;
    struct Case {
        const char* text;
        double height;
    };
    // Single-byte texts take EngHeight, 2.5 x 100 = 250. One Chinese character is enough to give
    // the whole text Height, 3.5 x 100 = 350, which is why "A一" is as tall as "标高".
    const Case cases[] = {{"A1", 250}, {"标高", 350}, {"A一", 350}, {"3.50m", 250}};
    for (const Case& c : cases) {
        OdDbTextPtr t = textOf(AddAnnotationText(OdGePoint3d(10, 20, 0), c.text, 0.5));
        EXPECT_DOUBLE_EQ(t->height(), c.height) << c.text;
        EXPECT_DOUBLE_EQ(t->widthFactor(), 0.75) << c.text;
        EXPECT_DOUBLE_EQ(t->rotation(), 0.5) << c.text;
        EXPECT_EQ(t->position(), OdGePoint3d(10, 20, 0)) << c.text;
        // The text goes into the drawing as an OdString and comes back through TransToCStr, so the
        // Chinese cases also check that the conversion loses nothing.
        EXPECT_EQ(KpGlb::TransToCStr(t->textString()), c.text);
    }
}

TEST_F(AnnotationBuilders, CircleTextsAreSqueezedToTheirBytesAndCentred) {
    setScales(1, 1);
    // The circle kinds take their height from the drag state and not from the registry, so it has
    // to be set before a text is added.
    DragState().circleTextHeight = 5.7;
    struct Case {
        int kind;
        int mode;
        const char* text;
        double widthFactor;
    };
    // The factor is 1 over the byte count, so "12" gives 1/2 and "A" gives 1. Kind 8 in mode 1 has
    // half as much room again: 1.5/2 = 0.75 and 1.5/4 = 0.375. Kind 9 stays at 1/2 even with mode
    // 1 set.
    const Case cases[] = {{8, 0, "12", 0.5}, {8, 1, "12", 0.75}, {7, 2, "12", 0.5},
                          {9, 1, "12", 0.5}, {7, 0, "A", 1.0},   {8, 1, "ABCD", 0.375}};
    for (const Case& c : cases) {
        // AddAnnotationText is not told the kind or the mode; it reads both from the palette's
        // state, so they must be set before each call.
        Palette().activeKind = c.kind;
        Palette().circleTextMode = c.mode;
        OdDbTextPtr t = textOf(AddAnnotationText(OdGePoint3d(5, 5, 0), c.text, 0));
        EXPECT_DOUBLE_EQ(t->widthFactor(), c.widthFactor) << c.kind << " " << c.mode << " " << c.text;
        EXPECT_DOUBLE_EQ(t->height(), 5.7);
        EXPECT_EQ(t->horizontalMode(), OdDb::kTextMid);
        // For a text with an alignment, the alignment point is the one that was asked for; the
        // insertion point is derived from it and from the text's extents, so it is not compared
        // here.
        EXPECT_EQ(t->alignmentPoint(), OdGePoint3d(5, 5, 0));
    }
}

TEST_F(AnnotationBuilders, TheUnderlineAndTheMultiLineLeaderHaveTextRulesOfTheirOwn) {
    setScales(50, 1);
    Palette().activeKind = 6;
    OdDbTextPtr underline = textOf(AddAnnotationText(OdGePoint3d(0, 0, 0), "A-A", 0));
    // 6 x 50 = 300. The height follows k alone, and the factor of 0.8 needs no registry value
    // either.
    EXPECT_DOUBLE_EQ(underline->height(), 300);
    EXPECT_DOUBLE_EQ(underline->widthFactor(), 0.8);

    Palette().activeKind = 5;
    for (const char* base : {"0", "1", "2"}) {
        // The setting is changed between calls and the next text must follow it, so the builder
        // may not keep an earlier value. "0" and "1" both align left, "2" aligns right.
        setRegistryValue("Base", base);
        OdDbTextPtr row = textOf(AddAnnotationText(OdGePoint3d(7, 8, 0), "A1", 0));
        EXPECT_EQ(row->verticalMode(), OdDb::kTextBottom) << base;
        EXPECT_EQ(row->horizontalMode(), base[0] == '2' ? OdDb::kTextRight : OdDb::kTextLeft) << base;
        EXPECT_EQ(row->alignmentPoint(), OdGePoint3d(7, 8, 0)) << base;
    }
}

TEST_F(AnnotationBuilders, PolylineWidthsFollowK) {
    setScales(100, 1);
    OdGePoint3dArray points;
    points.append(OdGePoint3d(0, 0, 3));
    points.append(OdGePoint3d(10, 0, 3));
    points.append(OdGePoint3d(10, 5, 3));
    // The width is given before scaling: 0.2 x 100 = 20 at both ends of each segment. The last
    // argument closes the polyline.
    OdDbPolylinePtr p = AddPolyline(points, 0.2, 1).safeOpenObject();
    ASSERT_EQ(p->numVerts(), 3u);
    EXPECT_TRUE(p->isClosed());
    for (unsigned int i = 0; i < 3; ++i) {
        double start = 0, end = 0;
        p->getWidthsAt(i, start, end);
        EXPECT_DOUBLE_EQ(start, 20) << i;
        EXPECT_DOUBLE_EQ(end, 20) << i;
        EXPECT_EQ(p->getBulgeAt(i), 0.0) << i;
    }
    // A single point is accepted and gives an open polyline of one vertex, not a null id.
    OdGePoint3dArray one;
    one.append(OdGePoint3d(4, 4, 0));
    OdDbPolylinePtr single = AddPolyline(one, 0, 0).safeOpenObject();
    EXPECT_EQ(single->numVerts(), 1u);
    EXPECT_FALSE(single->isClosed());
}

namespace {
std::string groupNameOf(int n) { return "gonggongrovadad" + std::to_string(n); }
}  // namespace

TEST_F(AnnotationBuilders, GroupsTakeTheFirstFreeNumber) {
    OdDbObjectIdArray a, b;
    a.append(AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    b.append(AddLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)));
    b.append(AddCircle(OdGePoint3d(0, 1, 0), 2));
    {
        // Another run left the groups 0 and 2.
        OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        // The dictionary is open for writing within this block and is released at its end, before
        // GroupAnnotation works on it.
        for (const char* name : {"gonggongrovadad0", "gonggongrovadad2"}) {
            OdDbGroupPtr g = OdDbGroup::createObject();
            groups->setAt(KpGlb::TransToOdStr(name), g.get());
        }
    }
    // With 0 and 2 taken, the first call fills the gap at 1 and the second passes over 2 to reach
    // 3.
    EXPECT_STREQ(GroupAnnotation(db, a), "gonggongrovadad1");
    EXPECT_STREQ(GroupAnnotation(db, b), "gonggongrovadad3");
    // Nothing to group gives an empty name and makes no group, so the count below is four: 0 and 2
    // from before, 1 and 3 from the calls.
    EXPECT_STREQ(GroupAnnotation(db, OdDbObjectIdArray()), "");
    EXPECT_EQ(groupNames(db).size(), 4u);
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
    OdDbGroupPtr third = groups->getAt(KpGlb::TransToOdStr("gonggongrovadad3"), OdDb::kForRead);
    OdDbObjectIdArray members;
    third->allEntityIds(members);
    ASSERT_EQ(members.size(), 2u);
    // The group keeps its members in the order of the id array, the line before the circle.
    EXPECT_EQ(members[0], b[0]);
    EXPECT_EQ(members[1], b[1]);
}

// The next name comes from a counter kept for the drawing: a group of that
// name made meanwhile is passed over, and a drawing whose last group is
// gone is counted afresh.
TEST_F(AnnotationBuilders, GroupNamesComeFromTheDrawingsCounter) {
    // Makes a new line for each call, because an empty array would give no group and use up no
    // number.
    auto one = [&] {
        OdDbObjectIdArray ids;
        ids.append(AddLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
        return ids;
    };
    for (int n = 0; n < 5; ++n) EXPECT_STREQ(GroupAnnotation(db, one()), groupNameOf(n).c_str()) << n;
    {
        OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        OdDbGroupPtr g = OdDbGroup::createObject();
        // This group is added straight to the dictionary, so the counter, which stands at 5 after
        // the loop, knows nothing of it and has to find the name taken.
        groups->setAt(OdString("gonggongrovadad5"), g.get());
    }
    EXPECT_STREQ(GroupAnnotation(db, one()), "gonggongrovadad6");
    // Groups 0 and 6 erased: the last one given is gone, so the first free
    // number from 0 is taken again.
    {
        OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject(OdDb::kForWrite);
        for (const char* name : {"gonggongrovadad0", "gonggongrovadad6"}) groups->remove(OdString(name));
    }
    EXPECT_STREQ(GroupAnnotation(db, one()), "gonggongrovadad0");
    // After 0 is given again, 1 to 5 are still in use: 1 to 4 from the loop and 5 made by hand.
    // The next free number is therefore 6, and then 7.
    EXPECT_STREQ(GroupAnnotation(db, one()), "gonggongrovadad6");
    EXPECT_STREQ(GroupAnnotation(db, one()), "gonggongrovadad7");
}

TEST_F(AnnotationBuilders, TheDrawingsTextStyleIsMadeToMatchThePreviewsStyle) {
    OdGiTextStyle preview;
    preview.setFileName(OdString("txt.shx"));
    preview.setBigFontFileName(OdString("hztxt.shx"));
    preview.setTextSize(280);
    preview.setXScale(0.75);
    OdDbObjectId made, again;
    EXPECT_EQ(SyncTextStyleRecord(db, preview, "标注字", made), 1);
    preview.setTextSize(350);
    // A second call under the same name rewrites the record in place: the id stays the same, so
    // texts that refer to it keep their style, and the size goes from 280 to 350.
    EXPECT_EQ(SyncTextStyleRecord(db, preview, "标注字", again), 1);
    EXPECT_EQ(made, again);
    OdDbTextStyleTableRecordPtr record = made.safeOpenObject();
    EXPECT_EQ(KpGlb::TransToCStr(record->fileName()), "txt.shx");
    EXPECT_EQ(KpGlb::TransToCStr(record->bigFontFileName()), "hztxt.shx");
    EXPECT_DOUBLE_EQ(record->textSize(), 350);
    EXPECT_DOUBLE_EQ(record->xScale(), 0.75);
    OdDbObjectId none;
    // A style without a name is refused with 0.
    EXPECT_EQ(SyncTextStyleRecord(db, preview, "", none), 0);
    OdDbObjectId found;
    EXPECT_NE(FindOrCreateTextStyle(db, preview, "标注字", found), 0);
    EXPECT_EQ(found, made);
    OdDbObjectId coord, coordAgain;
    GetOrCreateTextStyle(db, coord, "CoordTextStyle", "", "");
    // An existing style is found by its name alone; asking with another font file still returns
    // the same record and makes no second one.
    GetOrCreateTextStyle(db, coordAgain, "CoordTextStyle", "x.shx", "");
    EXPECT_FALSE(coord.isNull());
    EXPECT_EQ(coord, coordAgain);
}

TEST_F(AnnotationBuilders, WhatTheyBuildIsADrawingADxfClientReads) {
    setScales(100, 1);
    Palette().activeKind = 1;
    OdGePoint3dArray shelf;
    shelf.append(OdGePoint3d(0, 0, 0));
    OdDbObjectIdArray ids;
    ids.append(AddPolyline(shelf, 0.4, 0));  // a polyline of one vertex
    ids.append(AddAnnotationText(OdGePoint3d(0, 0, 0), "标高 3.50", 0));
    ids.append(AddCircle(OdGePoint3d(5, 5, 0), 3));
    // The overload without a database puts all three entities in one group, so the saved file
    // holds a group as well as the polyline, the text and the circle.
    GroupAnnotation(ids);
    expectDxfClientsRead("builders.dxf");
}
