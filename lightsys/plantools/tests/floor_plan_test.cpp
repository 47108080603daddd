// The allocation end to end, as an engineer works it: cadhost loads the
// built module from a copy of the install tree, opens the sample floor
// plan, the palette gets a box and four circuits, the devices of each row
// and room are tagged and labelled, the highlight is looked at, and the
// drawing is saved. Read back, every luminaire and socket carries its box,
// circuit and phase and a label beside it that names it back, the switch
// and the box carry nothing, the lists lie beside the drawing; the drawing
// passes the DXF audit and LibreCAD draws it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbLayerTableRecord.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpXData.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

// A copy of the built install tree, so that the settings the palette keeps
// go into a tree of the test's own.
std::string privateTree() {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    return root;
}

std::string xdataOf(OdDbEntity* entity, const char* application) {
    CString value;
    if (KpXData::GetEntXData(value, entity, application) != eOk) return "(none)";
    return value.GetString();
}

}  // namespace

TEST(FloorPlanInTheHost, DevicesAreTaggedAndLabelledRowByRowAndRoomByRoom) {
    const std::string root = privateTree();
    const std::string dir = vaelmor::testing::makeTempDir("floor");
    fs::copy_file(FLOOR_PLAN, dir + "floor_plan.dxf");
    std::string script =
        "LUMQ_HLFP\n@window 130\n@set 1001 1AL1\n@click 213\n"
        "@set 1003 WL1\n@select 1015 L1\n@click 215\n@set 1003 WL2\n@select 1015 L2\n@click 215\n"
        "@set 1003 WL3\n@select 1015 L3\n@click 215\n@set 1003 WL4\n@select 1015 L1\n@click 215\n"
        "@select 261 箱号回路\n@check 262\n@png " + dir + "palette.png\n"
        // The office's two rows, the switch and the box in the second window.
        "@select 55583 1,0\n@click 217\nW 0,1000 7200,2000\n\n"
        "@select 55583 2,0\n@click 217\nW 0,3500 7200,6000\n\n"
        // The meeting room, then the sockets along their wall.
        "@select 55583 3,0\n@click 217\nW 7440,1000 12000,5000\n\n"
        "@select 55583 4,0\n@click 217\nC -240,-100 12240,100\n\n"
        "@select 55583 1,0\n@check 224\nPNG " + dir + "highlight.png\n@uncheck 224\n"
        "ZOOM E\nPNG " + dir + "labelled.png\nSAVEAS " + dir + "labelled.dxf\n@close\n";
    vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(
        vaelmor::gbkToUtf8(script), "--root '" + root + "' --load lightsys '" + dir + "floor_plan.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "labelled.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    std::map<std::string, std::string> circuitOfBlock;   // block name -> the circuits its devices got
    int tagged = 0, labelled = 0, labels = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (OdDbBlockReferencePtr device = OdDbBlockReference::cast(entity.get()); !device.isNull()) {
            OdDbBlockTableRecordPtr block = device->blockTableRecord().safeOpenObject();
            const std::string name = KpGlb::TransToCStr(block->getName()).GetString();
            const std::string circuit = xdataOf(device.get(), "回路编号");
            SCOPED_TRACE(name);
            if (name == "KG" || name == "AL") {
                EXPECT_EQ(circuit, "(none)");
                continue;
            }
            EXPECT_EQ(xdataOf(device.get(), "配电箱编号"), "1AL1");
            const double y = device->position().y;
            const char* expected = name == "CZ" ? "WL4" : name != "YGD-YG22" ? "WL3" : y < 3000 ? "WL1" : "WL2";
            EXPECT_EQ(circuit, expected);
            EXPECT_EQ(xdataOf(device.get(), "回路相序"), name == "CZ" ? "L1" : name != "YGD-YG22" ? "L3" : y < 3000 ? "L1" : "L2");
            ++tagged;
            // Its label names it back, and says its box and circuit.
            OdDbObjectId labelId = db->getOdDbObjectId(OdDbHandle(xdataOf(device.get(), "平面标注").c_str()));
            ASSERT_FALSE(labelId.isNull());
            OdDbTextPtr label = labelId.safeOpenObject();
            EXPECT_EQ(std::string(KpGlb::TransToCStr(label->textString()).GetString()), "1AL1-" + circuit);
            EXPECT_EQ(xdataOf(label.get(), "平面设备"), std::string(KpGlb::TransToCStr(device->getDbHandle().ascii()).GetString()));
            EXPECT_DOUBLE_EQ(label->height(), 300.0);
            // Beside its device: within a label's width and height of it.
            EXPECT_LT(std::abs(label->alignmentPoint().x - device->position().x), 1000.0);
            EXPECT_GT(label->alignmentPoint().y, device->position().y);
            EXPECT_LT(label->alignmentPoint().y - device->position().y, 1000.0);
            OdDbLayerTableRecordPtr layer = label->layerId().safeOpenObject();
            EXPECT_EQ(std::string(KpGlb::TransToCStr(layer->getName()).GetString()), "电气-系统-标注");
            ++labelled;
        } else if (OdDbText::cast(entity.get()).get() && xdataOf(entity.get(), "平面设备") != "(none)") {
            ++labels;
        }
    }
    EXPECT_EQ(tagged, 16);
    EXPECT_EQ(labelled, 16);
    EXPECT_EQ(labels, 16);

    // The lists beside the drawing, written when the palette closed.
    const CString lists = vaelmor::toWindowsPath(dir + "LTSYSINFO.TXT").c_str();
    EXPECT_STREQ(KpIniFile::ReadKey("配电箱编号列表", "1", CString(), lists), "1AL1");
    EXPECT_EQ(KpIniFile::ReadKey("1AL1", "数量", 0, lists), 5);
    EXPECT_STREQ(KpIniFile::ReadKey("1AL1", "第3条回路相序", CString(), lists), "L3");

    for (const char* picture : {"palette.png", "highlight.png", "labelled.png"})
        EXPECT_GT(vaelmor::testing::readFile(dir + picture).size(), 1000u) << picture;
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "labelled.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    } else {
        printf("dxf-audit is not on this machine: the drawing was not audited\n");
    }
    vaelmor::testing::expectLibreCadPicture(dir + "labelled.dxf", dir + "librecad.png");
    printf("the pictures: %spalette.png, highlight.png, labelled.png, librecad.png\n", dir.c_str());
}
