// KpEnt's new hatches and aligned dimensions: the pattern name trimmed,
// the refusals, the settings a hatch is made with, and a dimension's text
// override left out when no text is given.
#include <gtest/gtest.h>

#include "DbAlignedDimension.h"
#include "DbHatch.h"
#include "DbPolyline.h"
#include "KpEnt.h"
#include "KpEnt_fixture.h"
#include "KpGlb.h"

using namespace kpenttest;

using HostHatch = HostDrawing;

TEST_F(HostHatch, PredefinedPatternOverABoundary) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    const OdGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (unsigned i = 0; i < 4; ++i) outline->addVertexAt(i, corners[i]);
    outline->setClosed(true);
    OdDbObjectIdArray boundary = {append(db, outline.get())};

    EXPECT_EQ(KpEnt::CreateHatch(boundary, "   ", 1.0, 0.0), nullptr);
    EXPECT_EQ(KpEnt::CreateHatch(boundary, "ANSI31", 0.000009, 0.0), nullptr);

    OdDbHatch* made = KpEnt::CreateHatch(boundary, "  ANSI31 ", 2.0, 0.5);
    ASSERT_NE(made, nullptr);
    OdDbHatchPtr hatch(made, kOdRxObjAttach);
    EXPECT_FALSE(hatch->isDBRO());
    EXPECT_EQ(hatch->patternType(), OdDbHatch::kPreDefined);
    EXPECT_STREQ(KpGlb::TransToCStr(hatch->patternName()), "ANSI31");
    EXPECT_EQ(hatch->patternScale(), 2.0);
    EXPECT_EQ(hatch->patternAngle(), 0.5);
    EXPECT_TRUE(hatch->associative());
    EXPECT_EQ(hatch->hatchStyle(), OdDbHatch::kNormal);
    EXPECT_EQ(hatch->numLoops(), 1);
    EXPECT_EQ(hatch->elevation(), 0.0);

    OdDbObjectId id;
    EXPECT_EQ(KpEnt::AddEntToModalSpace(id, hatch.get()), eOk);
    OdGeExtents3d box;
    ASSERT_EQ(KpEnt::GetEntExtents(box, id), eOk);
    EXPECT_TRUE(box.isEqualTo(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0)), OdGeTol(1e-6)));
}

TEST_F(HostHatch, AlignedDimensionWithAndWithoutText) {
    OdDbObjectId style = db->getDimStyleStandardId();
    EXPECT_EQ(KpEnt::CreateDim({0, 0, 0}, {10, 0, 0}, {5, 3, 0}, OdDbObjectId(), "L"), nullptr);

    OdDbAlignedDimensionPtr measured(KpEnt::CreateDim({0, 0, 0}, {10, 0, 0}, {5, 3, 0}, style, ""), kOdRxObjAttach);
    ASSERT_FALSE(measured.isNull());
    EXPECT_EQ(measured->xLine1Point(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(measured->xLine2Point(), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(measured->dimensionStyle(), style);
    EXPECT_TRUE(measured->dimensionText().isEmpty());

    OdDbAlignedDimensionPtr named(KpEnt::CreateDim({0, 0, 0}, {10, 0, 0}, {5, 3, 0}, style, "L=10m"), kOdRxObjAttach);
    EXPECT_STREQ(KpGlb::TransToCStr(named->dimensionText()), "L=10m");
}
