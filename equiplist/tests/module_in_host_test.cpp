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
#include "vaelmor/codepage.h"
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

// The style dialog as an engineer works it in the host: the cable and wire
// table chosen (A4 forced, the style-type radios locked), a new name typed
// and saved into the style file beside the drawing; in a second session
// the same style deleted after a "Yes".
TEST(MaterialTableInTheHost, TheStyleDialogSavesAndDeletesAStyle) {
    const std::string dir = vaelmor::testing::makeTempDir("equip-style");
    const std::string drawing = devicesDrawing(dir);
    const std::string name = "我的电缆表";
    const std::string section = "[照明_" + name + "]";
    const vaelmor::testing::CadhostRun saving = vaelmor::testing::runCadhost(
        "OPEN " + drawing + "\n"
        "EQL_STYLE\n"
        "@window 201\n"
        "@click 5023\n"
        "@print\n"
        "@set 5000 " + name + "\n"
        "@click 201\n"
        "@png " + dir + "style-saved.png\n"
        "@escape\n",
        std::string("--load ") + EQUIPLISTTEST_MODULE);
    ASSERT_EQ(saving.status, 0) << saving.output;
    const std::string& shown = saving.output;
    // The first line that the driver's "print" gives for the control.
    const auto control = [&shown](const char* id) {
        const size_t at = shown.find(std::string(" ") + id + " ");
        return at == std::string::npos ? std::string() : shown.substr(at, shown.find('\n', at) - at);
    };
    const std::string locked = vaelmor::gbkToUtf8("(禁用)"), ticked = vaelmor::gbkToUtf8("[√]");
    EXPECT_NE(control("5020").find(ticked), std::string::npos) << shown;
    EXPECT_NE(control("5020").find(locked), std::string::npos) << shown;
    EXPECT_NE(control("5019").find(locked), std::string::npos) << shown;
    EXPECT_NE(control("5023").find(ticked), std::string::npos) << shown;
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("EQL_STYLE: valid style " + name + ", table use 2")), std::string::npos)
        << shown;
    EXPECT_NE(vaelmor::testing::readFile(dir + "KpMtbStyle.ini").find(section), std::string::npos);
    EXPECT_GT(vaelmor::testing::inkOf(dir + "style-saved.png"), 1000);

    const vaelmor::testing::CadhostRun deleting = vaelmor::testing::runCadhost(
        "OPEN " + drawing + "\n"
        "EQL_STYLE\n"
        "@window 201\n"
        "@click 5023\n"
        "@select 5000 " + name + "\n"
        "@click 202\n"
        "@msgbox yes\n"
        "@escape\n",
        std::string("--load ") + EQUIPLISTTEST_MODULE);
    ASSERT_EQ(deleting.status, 0) << deleting.output;
    EXPECT_NE(deleting.output.find(vaelmor::gbkToUtf8("当前正要删除的样式: " + name)), std::string::npos)
        << deleting.output;
    const std::string after = vaelmor::testing::readFile(dir + "KpMtbStyle.ini");
    EXPECT_EQ(after.find(section), std::string::npos);
    EXPECT_NE(after.find("[照明_灯具设备表]"), std::string::npos);
}

// The style dialog's 保存 in a session whose files may not grow past 4 KB
// (a quota, a full disk): the style file is one replacement, which fails
// whole; the command line says so in the system's words and the file is
// the one it was, byte for byte.
TEST(MaterialTableInTheHost, AStyleThatCannotBeWrittenIsSaidAndTheFileStaysAsItWas) {
    const std::string dir = vaelmor::testing::makeTempDir("equip-limit");
    const std::string drawing = devicesDrawing(dir);
    const std::string shipped = vaelmor::testing::readFile(vaelmor::testing::installTree() + "KpTxt/KpMtbStyle.ini");
    ASSERT_GT(shipped.size(), 4096u);
    vaelmor::testing::writeFile(dir + "KpMtbStyle.ini", shipped);
    vaelmor::testing::writeFile(dir + "s.scr", "OPEN " + drawing + "\n"
                                               "EQL_STYLE\n"
                                               "@window 201\n"
                                               "@set 5000 " + vaelmor::gbkToUtf8("新样式甲") + "\n"
                                               "@click 201\n"
                                               "@escape\n");
    std::string output;
    const int status = vaelmor::testing::runCommand(
        "trap '' XFSZ; ulimit -f 4; " + vaelmor::testing::installTree() + "arx/cadhost --script " + dir +
            "s.scr --load " + EQUIPLISTTEST_MODULE + " </dev/null",
        &output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find(vaelmor::gbkToUtf8("保存失败(文件超过了允许的大小), 原文件未被改动, 样式新样式甲没有保存.")),
              std::string::npos)
        << output;
    EXPECT_EQ(vaelmor::testing::readFile(dir + "KpMtbStyle.ini"), shipped);
}
