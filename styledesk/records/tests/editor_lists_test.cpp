// The lists of "styledesk.ini" that the style dialogs offer, with their
// built-in defaults, and the label format as the user reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "styledesk/records/editor_lists.h"
#include "styledesk/records/label_format.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

using Texts = std::vector<std::string>;

Texts toVector(const CStringArray& arr) {
    Texts out;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.emplace_back(arr[i].GetString());
    return out;
}

// A text folder of its own, with a "styledesk.ini" of this content when
// one is given.
struct TextFolder {
    std::string linux = makeTempDir("kptxt");
    CString windows = vaelmor::toWindowsPath(linux).c_str();
    CString ini = StyleDeskIniFile(windows);
    explicit TextFolder(const std::string& iniContent = "") {
        if (!iniContent.empty()) writeFile(linux + "styledesk.ini", iniContent);
    }
};

const Texts kDefaultTypes = {"回路标注", "自动开关", "漏电开关", "电度表",   "熔断器",
                             "互感器",   "短接线",   "刀开关",   "负荷开关", "热继电器"};
const Texts kDefaultItems = {"空格",     "用途",     "cosΦ",     "需用系数", "回路负荷", "相序",
                             "管槽规格", "管槽材料", "敷设",     "线路规格", "线路型号", "回路编号"};

}  // namespace

TEST(StyleDeskIni, EntriesAreTrimmedAndEmptyOnesDropped) {
    TextFolder folder("[回路绘制样式]\r\n元件型号=回路标注#A##B#\r\n回路标注= 相序 #  # 回路编号#\r\n");
    CStringArray types, items;
    EXPECT_EQ(ReadElementTypes(types, folder.ini), 3);
    EXPECT_EQ(toVector(types), (Texts{"回路标注", "A", "B"}));
    EXPECT_EQ(ReadCircuitLabelItems(items, folder.ini), 2);
    EXPECT_EQ(toVector(items), (Texts{"相序", "回路编号"}));
}

TEST(StyleDeskIni, AMissingFileKeyOrValueGivesTheBuiltInLists) {
    const char* contents[] = {
        "",                                                   // no file
        "[别的]\r\n元件型号=A#\r\n",                          // no section
        "[回路绘制样式]\r\n其他=1\r\n",                       // no keys
        "[回路绘制样式]\r\n元件型号=\r\n回路标注=   \r\n",    // empty values
    };
    for (const char* content : contents) {
        TextFolder folder(content);
        CStringArray types, items;
        EXPECT_EQ(ReadElementTypes(types, folder.ini), 10) << content;
        EXPECT_EQ(toVector(types), kDefaultTypes) << content;
        EXPECT_EQ(ReadCircuitLabelItems(items, folder.ini), 12) << content;
        EXPECT_EQ(toVector(items), kDefaultItems) << content;
    }
}

TEST(StyleDeskIni, TheShippedFileHoldsTheBuiltInLists) {
    const CString shipped = StyleDeskIniFile(vaelmor::toWindowsPath(VAELMOR_SHIPPED_ROOT "/KpTxt/").c_str());
    ASSERT_TRUE(vaelmor::testing::fileExists(VAELMOR_SHIPPED_ROOT "/KpTxt/styledesk.ini"));
    EXPECT_STREQ(ReadElementTypeList(shipped), kDefaultElementTypeList);
    EXPECT_STREQ(ReadCircuitLabelItemList(shipped), kDefaultCircuitLabelItems);
}

TEST(LabelFormat, ShownAsTheItemsJoinedWithFixedTextsUnmarked) {
    struct Case {
        const char* format;
        const char* shown;
    } cases[] = {
        {"配电箱编号#-#回路编号#<<<AB>>>#", "配电箱编号-回路编号AB"},
        {"空格#", "空格"},
        {"型号#<<<安>>>#", "型号安"},
        {"", ""},
        {"回路编号", "回路编号"},                // the last item without its "#"
        {" 回路编号 # - #相序#", "回路编号-相序"},  // pieces trimmed
        {"<<<>>>#相序#", "相序"},                // an empty fixed text
        {"<<< 安 >>>#", " 安 "},                 // inside the marks nothing is trimmed
        {"<<<AB#", "<<<AB"},                     // marks that do not close stay
        {"A##B#", "AB"},
    };
    for (const Case& c : cases) EXPECT_STREQ(LabelFormatDisplay(c.format), c.shown) << c.format;
    EXPECT_STREQ(AppendLabelItem(AppendLabelItem("", "回路编号"), FixedTextLabelItem("AB")), "回路编号#<<<AB>>>#");
}

TEST(LabelFormat, TheDrawingStyleListAndTheTableRowsShowItTheirOwnWay) {
    struct Case {
        const char* format;
        const char* inElementList;  // the drawing-style dialog's list of element types
        const char* inTableRow;     // a row of the table-style dialog
    } cases[] = {
        {"回路编号#-#相序#", "回路编号-相序", "回路编号-相序"},
        {"型号#<<<安>>>#", "型号安", "型号<<<安>>>"},
        {"A##B#", "A B", "AB"},                 // an empty piece is one blank in the list
        {"<<<>>>#相序#", " 相序", "<<<>>>相序"},  // an emptied fixed text is a blank too
        {"<<<AB#", "AB", "<<<AB"},              // marks go wherever they stand
        {"空格#", "空格", "空格"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(ElementLabelFormatDisplay(c.format), c.inElementList) << c.format;
        EXPECT_STREQ(TableRowDisplay(c.format), c.inTableRow) << c.format;
    }
}
