// The records of a diagram while it is drawn and its XData: the creation
// stamp without leading zeros and unique per drawn box, the component's
// phase, and the three keys in their order on a tagged entity.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "DbLine.h"
#include "KpGlb.h"
#include "LsDrawnCircuit.h"
#include "LsDrawnComponent.h"
#include "diagram_fixture.h"
#include "lightsys/common/diagram_xdata.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/design/LsDrawnBox.h"

namespace {

using diagramtest::circuit;
using diagramtest::xdataOf;

TEST(CreationStamp, HasNoLeadingZeros) {
    SYSTEMTIME time = {};
    time.wYear = 2024;
    time.wMonth = 7;
    time.wDay = 3;
    time.wHour = 8;
    time.wMinute = 5;
    time.wSecond = 9;
    EXPECT_STREQ(FormatCreationStamp(time), "2024:7:3:8:5:9");
    time.wMonth = 12;
    time.wHour = 23;
    time.wMinute = 59;
    time.wSecond = 0;
    EXPECT_STREQ(FormatCreationStamp(time), "2024:12:3:23:59:0");
}

TEST(CreationStamp, EveryDrawnBoxGetsAStampOfItsOwn) {
    LsDistBox box;
    box.boxNumber = "AL1";
    box.circuits.Add(circuit("WL1", "1500", "L1"));
    // Many boxes in one second, as the analysis dialog draws them.
    std::set<std::string> stamps;
    for (int i = 0; i < 50; ++i) {
        LsDrawnBox drawn(box);
        EXPECT_STREQ(drawn.boxNumber, "AL1");
        EXPECT_EQ(drawn.circuits.GetSize(), 1);
        stamps.insert(drawn.creationStamp.GetString());
    }
    EXPECT_EQ(stamps.size(), 50u);
    // Each is the time's six parts, or those and a count.
    for (const std::string& stamp : stamps) {
        int colons = 0;
        for (char c : stamp) colons += c == ':';
        EXPECT_TRUE(colons == 5 || colons == 6) << stamp;
    }
}

TEST(DrawnRecords, AComponentTakesItsCircuitsPhase) {
    EXPECT_STREQ(LsDrawnComponent().phase, "L1L2L3");
    LsCircuit wl1 = circuit("WL1", "1500", "L2");
    LsDrawnComponent first(wl1.components[0], wl1.phase);
    EXPECT_STREQ(first.phase, "L2");
    EXPECT_STREQ(first.blockName, "LHA1");
    EXPECT_STREQ(first.settingCurrent, "16");
    LsDrawnCircuit drawn(wl1);
    EXPECT_STREQ(drawn.number, "WL1");
    EXPECT_EQ(drawn.components.GetSize(), 3);
    EXPECT_TRUE(drawn.ids.isEmpty());
}

using DiagramTags = DiagramSession;

TEST_F(DiagramTags, TheThreeKeysStandInTheirOrder) {
    OdDbObjectId id = AddModelSpaceLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), db);
    ASSERT_EQ(TagDiagramEntity(id, "2024:7:3:8:5:9", kLsTypeCircuit, "AL1"), 0);
    EXPECT_EQ(xdataOf(id, "照明系统"), "2024:7:3:8:5:9");
    EXPECT_EQ(xdataOf(id, "类型"), "回路");
    EXPECT_EQ(xdataOf(id, "编号"), "AL1");
    std::vector<OdString> applications;
    id.openObject()->xDataApplications(applications);
    ASSERT_EQ(applications.size(), 3u);
    EXPECT_STREQ(KpGlb::TransToCStr(applications[0]), "照明系统");
    EXPECT_STREQ(KpGlb::TransToCStr(applications[1]), "类型");
    EXPECT_STREQ(KpGlb::TransToCStr(applications[2]), "编号");
}

}  // namespace
