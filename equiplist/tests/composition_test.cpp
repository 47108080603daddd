// Row composition: a style's column titles as templates filled from the
// caller's rows, fixed text kept only between values that are there, and
// the library's entry point that composes by a style without drawing.
#include <gtest/gtest.h>

#include "KpMTbEnv.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist_shared/RowComposition.h"
#include "equiplist_fixture.h"

namespace {

// The items as a string array (which cannot be returned by value).
struct Texts : CStringArray {
    Texts(std::initializer_list<const char*> items) {
        for (const char* t : items) Add(t);
    }
};

// One column titled title over the header 名称 型号 规格 设备类型 (and 功率
// when asked), the names 名称 型号 规格 (功率, 型号规格 when asked): the cell
// of one row.
CString cell(const char* title, const char* line, bool withPower = false, bool withModelSpec = false) {
    CStringArray rows;
    rows.Add(withPower ? "名称$型号$规格$设备类型$功率" : "名称$型号$规格$设备类型");
    rows.Add(line);
    Texts titles({title});
    Texts names({"名称", "型号", "规格"});
    if (withPower) names.Add("功率");
    if (withModelSpec) names.Add("型号规格");
    KpStMTCmbParamColumns combined;
    CStringArray out;
    EXPECT_EQ(ComposeRowStrings(out, rows, titles, CombinedFieldsIn(combined), names, "$"), 2);
    CString text = out.GetSize() == 2 ? out[1] : CString("?");
    return text.Left(text.GetLength() - 1);  // each cell is followed by the separator
}

}  // namespace

TEST(ComposeRowStrings, FixedTextStaysOnlyBetweenValuesThatAreThere) {
    const struct {
        const char* title;
        const char* row;  // 名称$型号$规格$设备类型
        const char* cell;
    } cases[] = {
        {"名称(型号)", "灯$X1$$", "灯(X1)"},
        {"名称(型号)", "灯$$$", "灯"},
        {"型号(规格)", "$$S$", "(S)"},
        {"型号(规格)", "$$$", ""},
        {"型号-规格", "$X1$S2$", "X1-S2"},
        {"型号-规格", "$$S2$", "S2"},
        {"型号-规格", "$X1$$", "X1"},
        {"型号 - 规格", "$X1$$", "X1 - "},  // " - " is no separator, a blank no end separator
        {"型号, 规格", "$X1$S2$", "X1, S2"},
        {"-型号-", "$X1$$", "X1"},          // leading and trailing separators go
        {"备注", "灯$X1$S$", "备注"},         // no name in the title: the title itself
        {"型号规格", "$X1$S$", "X1S"},        // not listed: two fields side by side
    };
    for (const auto& c : cases) EXPECT_STREQ(cell(c.title, c.row), c.cell) << c.title << " / " << c.row;
    // «#» is no separator, so both stay between X and Z.
    EXPECT_STREQ(cell("型号#规格#功率", "$X$$$Z", true), "X##Z");
    // A listed longer name is one field: the header has no 型号规格, so it is empty.
    EXPECT_STREQ(cell("型号规格", "$X1$S$", false, true), "");
}

TEST(ComposeRowStrings, TitleLineShortRowsAndTheTypeOfARow) {
    Texts rows({"名称$型号$设备类型", "灯$X1$灯具", "插座", "开关$K$开关$多余"});
    Texts titles({"名称", "技术参数"});
    Texts names({"名称", "型号", "编号"});
    KpStMTCmbParamColumns combined;
    KpStMTCmbParamArray none, fields;
    fields.SetCmbParam("灯具-名称 型号$其它-名称");
    combined.Add(none);
    combined.Add(fields);
    CStringArray out;
    ASSERT_EQ(ComposeRowStrings(out, rows, titles, CombinedFieldsIn(combined), names, "$"), 4);
    EXPECT_STREQ(out[0], "名称$技术参数$");
    EXPECT_STREQ(out[1], "灯$灯 X1$");
    EXPECT_STREQ(out[2], "插座$$");  // no type: the column has no pair of the empty type
    EXPECT_STREQ(out[3], "开关$$");  // 开关 has no pair here; the extra value is not used

    // Without 设备类型 every row is of the type 其它.
    Texts untyped({"名称$型号", "灯$X1"});
    ComposeRowStrings(out, untyped, titles, CombinedFieldsIn(combined), names, "$");
    EXPECT_STREQ(out[1], "灯$灯$");
    EXPECT_EQ(ComposeRowStrings(out, CStringArray(), titles, CombinedFieldsIn(combined), names, "$"), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(ComposeRowTable, OneRecordPerRowUnderTheTitles) {
    KpStTable data, out;
    Texts header({"名称", "型号", "规格"});
    data.SetLableRecord(header);
    Texts row1({"电缆", "YJV", "4x25"}), row2({"导线"});
    data.AddValueRecord(row1);
    data.AddValueRecord(row2);
    Texts titles({"名称", "型号-规格"});
    Texts names({"名称", "型号", "规格"});
    EXPECT_EQ(ComposeRowTable(out, data, titles, CombinedFieldsIn(KpStMTCmbParamColumns()), names, "$"), 2);
    CStringArray label, cells;
    out.GetLableRecord(label);
    EXPECT_STREQ(label[1], "型号-规格");
    out.GetValueRecord(cells, 0);
    EXPECT_STREQ(cells[1], "YJV-4x25");
    out.GetValueRecord(cells, 1);
    EXPECT_STREQ(cells[0], "导线");
    EXPECT_STREQ(cells[1], "");
}

TEST_F(EquipListTest, DrawGnTbToTableComposesByAStyleAndRefusesWhatCannotBeDrawn) {
    const CString styleFile = rootWindows() + "KpTxt\\KpMtbStyle.ini";
    const CString templateFile = rootWindows() + "Lib\\Table.dwg";
    KpStMTb style;
    ASSERT_TRUE(style.ReadStyleDataFromFile(styleFile, "材料", "材料表")) << console();
    Texts rows({"序号$名称$型号$规格$单位$数量", "1$钢管$SC$20$m$120", "2$电线$BV$"});
    KpStTable out;
    ASSERT_EQ(KpMTbStyle::DrawGnTbToTable(out, style, templateFile, "材料", rows), 1) << console();
    ASSERT_EQ(out.GetTableLogicSize(), 2);
    CStringArray cells;
    out.GetValueRecord(cells, 0);
    EXPECT_STREQ(cells[2], "SC 20");  // "型号 规格"
    out.GetValueRecord(cells, 1);
    // A value the line lacks is empty: the blank between goes with it.
    EXPECT_STREQ(cells[2], "BV");
    EXPECT_STREQ(cells[5], "");

    // By name, with the table form; text lines of the header alone give the titles and no rows.
    Texts headerOnly({"名称$型号"});
    EXPECT_EQ(KpMTbStyle::DrawGnTbToTable(out, styleFile, "材料", "材料表", headerOnly), 1);
    EXPECT_EQ(out.GetTableLogicSize(), 0);
    CStringArray none;
    EXPECT_EQ(KpMTbStyle::DrawGnTbToTable(out, style, templateFile, "材料", none), 0);

    const struct {
        const char* what;
        bool validStyle;
        CString templateFile;
        const char* message;
    } refusals[] = {
        {"template path", true, "", "模板文件[]不正确."},
        {"style", false, templateFile, "材料表样式不正确."},
    };
    for (const auto& r : refusals) {
        clearPrinted();
        KpStMTb tried = style;
        if (!r.validStyle) tried.SetTxtRowH(0);
        EXPECT_EQ(KpMTbStyle::DrawGnTbToTable(out, tried, r.templateFile, "材料", rows), 0) << r.what;
        EXPECT_TRUE(printedText(r.message)) << r.what << ": " << console();
    }
    clearPrinted();
    EXPECT_EQ(KpMTbStyle::DrawGnTbToTable(out, styleFile, "材料", "没有的样式", rows), 0);
    EXPECT_TRUE(printedText("样式内容读取错误 !请检查[配置文件:")) << console();
}
