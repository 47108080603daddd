// The library in cadhost, called by its test module as the modules that
// draw material tables call it: loaded with the module, a table dragged
// into place in a drawing of devices, and a drag cancelled with a right
// click that leaves the drawing as it was.
#include <gtest/gtest.h>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "TablePlacement.h"
#include "equiplist_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

// A drawing of three luminaires and a socket, block references with the
// device XData 名称 and 型号; returns its Linux path.
std::string devicesDrawing(const std::string& folder) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const struct {
        const char* block;
        const char* name;
        const char* model;
        int count;
    } devices[] = {{"LAMP", "荧光灯", "YG1", 3}, {"SOCKET", "插座", "86Z", 1}};
    double x = 0;
    for (const auto& d : devices) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(d.block));
        const OdDbObjectId blockId = blocks->add(block.get());
        TemplateDrawing::box(block.get(), 0, 0, 600, 300);
        for (int i = 0; i < d.count; ++i) {
            OdDbBlockReferencePtr reference = new OdDbBlockReference(OdGePoint3d(x, 0, 0), blockId);
            space->appendOdDbEntity(reference.get());
            KpXData::SetEntXData(reference.get(), "名称", d.name);
            KpXData::SetEntXData(reference.get(), "型号", d.model);
            x += 1000;
        }
    }
    const std::string path = folder + "devices.dxf";
    db->writeFile(KpGlb::TransToOdStr(vaelmor::toWindowsPath(path).c_str()), OdDb::kDxf);
    return path;
}

}  // namespace

TEST(MaterialTableInTheHost, TheTestModuleDragsAScheduleIntoPlaceOrCancels) {
    const std::string dir = vaelmor::testing::makeTempDir("equip-host");
    const std::string drawing = devicesDrawing(dir);
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(
        "OPEN " + drawing + "\n"
        "EQL_SCHEDULE\n"
        "\n"
        "EQL_SCHEDULE\n"
        "5000,3000\n"
        "SAVEAS " + dir + "placed.dxf\n",
        std::string("--load ") + EQUIPLISTTEST_MODULE);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t cancelled = run.output.find("EQL_SCHEDULE: 2 kinds of device, not placed with 0 entities");
    const size_t placed = run.output.find("EQL_SCHEDULE: 2 kinds of device, placed with");
    EXPECT_NE(cancelled, std::string::npos) << run.output;
    EXPECT_NE(placed, std::string::npos) << run.output;
    EXPECT_LT(cancelled, placed);

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(
        vaelmor::toWindowsPath(dir + "placed.dxf").c_str()));
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    EXPECT_FALSE(blocks->has(OdString(kPlacedTableBlock)));
    EXPECT_TRUE(blocks->has(OdString("MXT2")));  // the header copied from the template drawing
    // The drawing at 1:1 (no drawing information): the header 30 below the point.
    bool header = false;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->entity().get());
        if (reference.isNull() || reference->position() != OdGePoint3d(5000, 2970, 0)) continue;
        header = true;
        EXPECT_EQ(reference->attributeCount(), 1);
    }
    EXPECT_TRUE(header);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "placed.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
}
