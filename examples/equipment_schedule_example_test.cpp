// The luminaire and equipment schedule of the sample floor plan end to
// end: cadhost runs equipment-schedule.scr with the material-table test
// module loaded on a copy of the install tree and of the plan - the
// plan's devices counted by block, the schedule dragged into place right
// of the plan at the plan's plot scale, the drawing saved with its
// picture - and the drawing is read back: the header with its title, one
// row per kind of device with its name, model, unit and count, the texts
// on the table's text layer and inside the table; the drawing passes a
// DXF client's audit and LibreCAD draws it. Then the same schedule is
// written into a copy of the shipped workbook template (EQL_SHEET): the
// workbook the spreadsheet was left with is read back, checked as a
// package, and where LibreOffice is installed opened by it - the rows and
// the template's total over the quantity column - and printed to a page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "example_test_support.h"
#include "office_suite.h"
#include "package_check.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using namespace example_test;

TEST(EquipmentScheduleExample, ThePlanGetsItsScheduleBesideIt) {
    const std::string root = vaelmor::testing::makeInstallTree("tree");
    ExampleRun run = runExample(root, "schedule-example", "floor_plan.dxf",
                                std::string(" --load ") + EQUIPLISTTEST_MODULE, "equipment-schedule.scr");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("EQL_SCHEDULE: 6 kinds of device, placed"), std::string::npos) << run.output;
    OdDbDatabasePtr db = readSavedDrawing(run, "equipment-schedule.dxf");
    ASSERT_FALSE(db.isNull());

    OdGeExtents3d table, plan;
    std::map<CString, OdGePoint3d> texts;  // GBK text -> its anchor
    int headers = 0, tableLines = 0;
    CString title;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        const CString layer = KpGlb::TransToCStr(e->layer());
        OdGeExtents3d box;
        const bool boxed = e->getGeomExtents(box) == eOk;
        if (layer == "电气-表格线" || layer == "电气-表格文字") {
            if (boxed) table.addExt(box);
        } else if (boxed && !OdDbBlockReference::cast(e.get()).isNull()) {
            plan.addExt(box);
        }
        if (OdDbLinePtr line = OdDbLine::cast(e.get()); !line.isNull() && layer == "电气-表格线") ++tableLines;
        if (OdDbTextPtr text = OdDbText::cast(e.get()); !text.isNull() && layer == "电气-表格文字")
            texts[KpGlb::TransToCStr(text->textString())] =
                text->isDefaultAlignment() ? text->position() : text->alignmentPoint();
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(e.get());
        if (ref.isNull() || KpEnt::GetEntName(it->objectId()) != "MXT2") continue;
        ++headers;
        EXPECT_TRUE(ref->position().isEqualTo(OdGePoint3d(14000, 6000 - 3000, 0)));  // 30 high at 1:100
        OdDbObjectIteratorPtr attributes = ref->attributeIterator();
        if (!attributes->done())
            title = KpGlb::TransToCStr(OdDbAttributePtr(attributes->objectId().safeOpenObject())->textString());
    }
    EXPECT_EQ(headers, 1);
    EXPECT_STREQ(title, "设备表");
    // Six rows and the empty frame: 7 x 13 + 6 lines.
    EXPECT_EQ(tableLines, 7 * 13 + 6);
    for (const char* expected : {"双管荧光灯", "单管荧光灯", "筒灯", "单相插座", "双联开关", "照明配电箱",
                                 "YG2-2 2x36W", "套", "个", "吸顶", "8"})
        EXPECT_TRUE(texts.count(expected)) << vaelmor::gbkToUtf8(expected);
    // The schedule stands right of the plan, 180 x 100 wide.
    EXPECT_GT(table.minPoint().x, plan.maxPoint().x);
    EXPECT_NEAR(table.maxPoint().x - table.minPoint().x, 18000, 1);
    for (const auto& t : texts) {
        EXPECT_GT(t.second.x, 14000);
        EXPECT_LT(t.second.x, 32000);
        EXPECT_LT(t.second.y, 3000);
    }
    EXPECT_TRUE(isPng(vaelmor::testing::readFile(run.dir + "equipment-schedule.png")));
    expectDxfClientsAccept(run.dir + "equipment-schedule.dxf", run.dir + "equipment-schedule-librecad.png");

    // The workbook: the template copied beside the drawing, filled in the
    // spreadsheet and left open there unsaved, which the office stand-in
    // keeps in its output folder.
    const std::string copy = vaelmor::gbkToUtf8(run.dir + "工作簿/设备材料表.xlsx");
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("EQL_SHEET: 6 kinds of device written into")), std::string::npos)
        << run.output;
    EXPECT_TRUE(vaelmor::testing::fileExists(copy)) << copy;
    const std::string kept = std::string(std::getenv("VAELMOR_OUTPUT")) + "/" + vaelmor::gbkToUtf8("设备材料表.xlsx");
    // The log names the workbook that holds the schedule, as it is on the
    // disk, and no other one.
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("未保存的文件已存入 ") + kept + "\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("设备材料表.xls\n")), std::string::npos) << run.output;
    vaelmor::office::Workbook book;
    std::string error;
    ASSERT_TRUE(book.load(kept, error)) << error << run.output;
    const auto sheet = book.sheet(L"设备材料表");
    ASSERT_TRUE(sheet);
    auto text = [&](int row, int column) {
        const auto cell = sheet->cell(row, column);
        return cell ? vaelmor::wideToGbk(cell->value.text) : std::string();
    };
    auto number = [&](int row, int column) {
        const auto cell = sheet->cell(row, column);
        return cell && cell->value.kind == vaelmor::office::CellValue::Number ? cell->value.number : -1.0;
    };
    // The rows from the list's first row on, in the order of the drawing's table.
    EXPECT_EQ(number(4, 1), 1);
    EXPECT_EQ(number(9, 1), 6);
    EXPECT_EQ(text(10, 2), "");
    double devices = 0;
    std::set<std::string> names;
    for (int row = 4; row <= 9; ++row) {
        names.insert(text(row, 2));
        EXPECT_GT(number(row, 5), 0) << "row " << row;
        devices += number(row, 5);
    }
    for (const char* expected : {"双管荧光灯", "单管荧光灯", "筒灯", "单相插座", "双联开关", "照明配电箱"})
        EXPECT_TRUE(names.count(expected)) << vaelmor::gbkToUtf8(expected);
    EXPECT_EQ(sheet->cell(24, 5)->formula, L"SUM(E4:E23)");
    EXPECT_EQ(vaelmor::office::testing::checkPackage(kept), "");

    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(kept, shown, why)) << why;
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("\n1,") + vaelmor::gbkToUtf8(text(4, 2)) + ","), std::string::npos)
        << shown;
    char total[64];
    std::snprintf(total, sizeof total, ",%s,,,%.0f,", vaelmor::gbkToUtf8("合计").c_str(), devices);
    EXPECT_NE(shown.find(total), std::string::npos) << total << "\n" << shown;
    std::string page;
    if (!vaelmor::office::testing::officeSuitePage(kept, page, why) && why.find("not installed") != std::string::npos)
        GTEST_SKIP() << why;
    ASSERT_FALSE(page.empty()) << why;
    printf("LibreOffice's page of the workbook: %s\n", page.c_str());
}
