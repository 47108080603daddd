// The combined fields of a column (KpStMTCmbParamArray) in their text forms,
// and the technical-parameter template that every style starts from.
#include <gtest/gtest.h>

#include "KpMTbEnv.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist/KpStMTCmbParamArray.h"

namespace {

// The order matters: BuiltInThirteenTypes compares these with the template index by index.
const char* const kTypes[] = {"灯具", "开关", "插座", "配电箱", "用电设备", "导线", "电缆",
                              "保护管", "桥架", "避雷针", "接地极", "接地线", "避雷线"};

// The result of SetCmbParam is dropped, so a malformed piece in a test's text just goes missing
// from the list.
KpStMTCmbParamArray parsed(const char* text) {
    KpStMTCmbParamArray list;
    list.SetCmbParam(text);
    return list;
}

KpStMTCmbParamArray templet() {
    KpStMTCmbParamArray list;
    KpMTbStyle::GetTecParamTemplet(list);
    return list;
}

// Every test leaves the process's template as it was built.
class TecParamTemplet : public ::testing::Test {
protected:
    // An update with an empty list brings back the built-in pairs.
    // ResetKeepsTypesAndAppendAddsOnlyNewTypes, which lacks this fixture, counts on finding them.
    void TearDown() override {
        KpStMTCmbParamArray none;
        KpMTbStyle::UpdateTecParamTemplet(none);
    }
};

}  // namespace

TEST(KpStMTCmbParamArray, StoredFormRoundTripsSkippingMalformedPieces) {
    const struct {
        const char* text;
        int result;
        const char* stored;
    } cases[] = {
        {"灯具-编号#名称#型号#安装$开关-编号#名称", 1, "灯具-编号#名称#型号#安装$开关-编号#名称"},
        {"灯具-编号$开关编号$-名称$插座-", 1, "灯具-编号$插座-"},  // no "-", "-" first
        {"电缆-A-B#C", 1, "电缆-A-B#C"},                         // fields after the first "-"
        {" 灯具 - 名称 $", 1, "灯具 - 名称"},                     // pieces trimmed, no empty last piece
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        // The list starts with a pair of its own, to show that SetCmbParam replaces the content;
        // even the empty text, which returns 0, leaves nothing of it.
        KpStMTCmbParamArray list = parsed("用电设备-负荷");
        EXPECT_EQ(list.SetCmbParam(c.text), c.result) << c.text;
        EXPECT_STREQ(list.GetCmbParam(1), c.stored) << c.text;
    }
    KpStMTCmbParamArray two = parsed("灯具-编号$开关-名称");
    // Form 0 puts each pair on its own line, form 1 joins them with "$".
    EXPECT_STREQ(two.GetCmbParam(0), "灯具-编号\n开关-名称");
    EXPECT_STREQ(parsed("灯具-编号").GetCmbParam(1), "灯具-编号");
}

TEST(KpStMTCmbParamArray, LookupsUseTheFirstPairOfATypeCaseCounting) {
    const KpStMTCmbParamArray list = parsed("Lamp-A$灯具-编号#名称$灯具-型号$lamp-B");
    // 灯具 occurs twice and the first pair wins, so 型号 is not returned.
    EXPECT_STREQ(list.GetCmbNameByType("灯具"), "编号#名称");
    EXPECT_STREQ(list.GetCmbNameByType("lamp"), "B");
    EXPECT_STREQ(list.GetCmbNameByType("LAMP"), "");

    CStringArray names;
    names.Add("名称 ");
    // The result is the size of the array, not the number added. The entry given with a trailing
    // space already stands for 名称, so four names join it, and it keeps its space.
    EXPECT_EQ(list.GetAllSegNameInTemplet(names), 5);  // 名称 , A, 编号, 型号, B
    EXPECT_EQ(list.GetAllSegNameInTemplet(names), 5);  // a second call adds nothing
    EXPECT_STREQ(names[0], "名称 ");
    EXPECT_STREQ(names[4], "B");
}

TEST(KpStMTCmbParamArray, ResetKeepsTypesAndAppendAddsOnlyNewTypes) {
    KpStMTCmbParamArray list = parsed("灯具-编号#名称$开关-名称");
    list.ResetValue();
    EXPECT_STREQ(list.GetCmbParam(1), "灯具-$开关-");
    KpStMTCmbParamArray lamps = parsed("灯具-编号");
    lamps.AppendNewType(templet());
    // The list's own 灯具 plus the twelve template types it lacked.
    ASSERT_EQ(lamps.GetSize(), 13);
    EXPECT_STREQ(lamps[0].fields, "编号");  // its own fields stay
    EXPECT_STREQ(lamps[1].type, "开关");
    EXPECT_STREQ(lamps[1].fields, "编号#名称#型号#负荷#安装");
    lamps.AppendNewType(lamps);  // with itself: nothing is new
    EXPECT_EQ(lamps.GetSize(), 13);
}

TEST(KpStMTCmbParamArray, TitleTipStartsTheFieldsInOneColumn) {
    const KpStMTCmbParamArray list = parsed("灯-A$配电箱-B#C$用电设备-D$避雷针加长-E");
    const CString wide = "\xA3\xA0";
    // Types of up to four characters are filled to five with full-width spaces, so 灯 gets four.
    // The five-character type still gets one, which puts its E one character further right.
    EXPECT_STREQ(list.GetTitleTipString(), "灯" + wide + wide + wide + wide + "A\n" +  //
                                               "配电箱" + wide + wide + "B#C\n" +      //
                                               "用电设备" + wide + "D\n" +              //
                                               "避雷针加长" + wide + "E");
}

TEST(KpStMTCmbParamArray, CopiesAreWhole) {
    KpStMTCmbParamArray list = parsed("灯具-编号$开关-名称");
    KpStMTCmbParamArray copy(list), assigned;
    assigned = list;
    // Changed only after both copies exist, so a copy that shared its pairs with the list would
    // show 改.
    list[0].fields = "改";
    EXPECT_STREQ(copy.GetCmbParam(1), "灯具-编号$开关-名称");
    EXPECT_STREQ(assigned.GetCmbParam(1), "灯具-编号$开关-名称");
    // An assignment that emptied its target before copying would lose both pairs here.
    assigned = assigned;
    EXPECT_EQ(assigned.GetSize(), 2);
}

TEST_F(TecParamTemplet, BuiltInThirteenTypes) {
    CStringArray types;
    ASSERT_EQ(KpMTbStyle::GetAllEquipTpye(types), 13);
    for (int i = 0; i < 13; ++i) EXPECT_STREQ(types[i], kTypes[i]) << i;
    EXPECT_STREQ(templet().GetCmbNameByType("电缆"), "电缆编号#电缆型号#电缆规格#材料#始端设备名称#终端设备名称#芯数x截面");
    EXPECT_STREQ(templet().GetCmbNameByType("避雷线"), "名称#型号#规格");
    KpStMTCmbParamArray full = templet();
    // The target already holds thirteen pairs; merely appending would make 26.
    EXPECT_EQ(KpMTbStyle::GetTecParamTemplet(full), 13);  // the target is emptied first
    // Filling the shared template from itself is refused with an exception thrown by pointer, as
    // MFC does, since emptying the target would also empty the source.
    EXPECT_THROW(TheMTbEnv().GetTecParamTemplet(TheMTbEnv().tecParamTemplet), CException*);
}

TEST_F(TecParamTemplet, UpdatesStartFromTheBuiltInPairs) {
    // Empty fields remove a type the template has and add one it lacks, while other fields replace
    // the existing ones: 13 - 1 + 1 = 13.
    KpStMTCmbParamArray given = parsed("灯具-$电动机-$开关-名称#负荷");
    EXPECT_EQ(KpMTbStyle::UpdateTecParamTemplet(given), 13);  // 灯具 goes, 电动机 comes
    const KpStMTCmbParamArray updated = templet();
    EXPECT_EQ(updated.FindType("灯具"), -1);
    EXPECT_STREQ(updated.GetCmbNameByType("开关"), "名称#负荷");
    EXPECT_STREQ(updated[updated.GetSize() - 1].type, "电动机");
    EXPECT_STREQ(updated[updated.GetSize() - 1].fields, "");

    KpStMTCmbParamArray second = parsed("桥架-型号");
    // Had the first update lasted, 灯具 would still be missing and 电动机 present.
    EXPECT_EQ(KpMTbStyle::UpdateTecParamTemplet(second), 13);
    EXPECT_STREQ(templet().GetCmbNameByType("灯具"), "编号#名称#型号#安装");  // earlier updates do not pile up
    KpStMTCmbParamArray none;
    EXPECT_EQ(KpMTbStyle::UpdateTecParamTemplet(none), 13);
    // Back to the built-in fields, no longer the 型号 alone of the second update.
    EXPECT_STREQ(templet().GetCmbNameByType("桥架"), "名称#型号");
}
