// The Chinese-English names: the file's lines and their first "=", and the
// rule that one pair alone must make a name free of Chinese.
#include "lux_fixture.h"

#include <filesystem>

#include "luxplan/common/ChineseEnglishNames.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace {

// Writes the names file of the tree (given in GBK, as the suite keeps it).
void writeNames(const std::string& txtLinux, const std::string& gbk) {
    vaelmor::testing::writeFile(txtLinux + vaelmor::gbkToUtf8("照度灯具中英文对照.txt"), gbk);
}

std::vector<std::string> pairsOf(const NamePairArray& pairs) {
    std::vector<std::string> out;
    for (int i = 0; i < (int)pairs.GetSize(); ++i)
        out.push_back(std::string(pairs[i].BlockPrefix) + "|" + std::string(pairs[i].LayerMean));
    return out;
}

}  // namespace

using ChineseEnglishNames = LuxplanTest;

TEST_F(ChineseEnglishNames, LinesAreDividedAtTheirFirstEquals) {
    writeNames(txtLinux, "筒灯=Downlight\r\n\r\n没有等号的行\n格栅灯=Louvre = grid\n=Nothing\n空的=\n筒灯=Later\n");
    NamePairArray pairs;
    LoadChineseEnglishNames(pairs);
    EXPECT_EQ(pairsOf(pairs), (std::vector<std::string>{"筒灯|Downlight", "格栅灯|Louvre = grid", "|Nothing",
                                                        "空的|", "筒灯|Later"}));
    // A file that cannot be read leaves the list as it was.
    std::filesystem::remove(txtLinux + vaelmor::gbkToUtf8("照度灯具中英文对照.txt"));
    LoadChineseEnglishNames(pairs);
    EXPECT_EQ(pairs.GetSize(), 5);
}

TEST(TranslateToEnglish, OnePairMustCoverTheWholeName) {
    NamePairArray pairs;
    for (const char* line : {"=Empty", "筒灯=Downlight", "筒灯=Later", "格栅=Louvre", "灯=Lamp", "荧光灯=Fluorescent"}) {
        const CString text = line;
        const int equals = text.Find('=');
        pairs.Add(sBlockLayer(text.Left(equals), text.Mid(equals + 1)));
    }
    struct Case { const char* text; int result; const char* after; };
    const Case cases[] = {
        {"筒灯", 1, "Downlight"},                   // the earlier of two entries wins
        {"嵌入式筒灯", 0, "嵌入式筒灯"},             // other Chinese stays: no single entry covers it
        {"格栅灯", 0, "格栅灯"},                     // would need two entries
        {"灯灯", 1, "LampLamp"},                     // every occurrence of the one pair
        {"T8 36W", 1, "T8 36W"},                     // no Chinese: the first pair applies, changing nothing
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_EQ(TranslateToEnglish(text, pairs), c.result) << c.text;
        EXPECT_STREQ(text, c.after) << c.text;
    }
    CString name = "筒灯";
    EXPECT_EQ(TranslateToEnglish(name, NamePairArray()), 0);
    EXPECT_STREQ(name, "筒灯");
}

TEST(TranslateToEnglish, AMatchNeverStartsInsideACharacter) {
    // "北京" is B1 B1 BE A9: a search by bytes would find B1 BE, the
    // trail byte of 北 and the lead byte of 京.
    NamePairArray pairs;
    pairs.Add(sBlockLayer("\xB1\xBE", "X"));
    CString text = "\xB1\xB1\xBE\xA9";
    EXPECT_EQ(TranslateToEnglish(text, pairs), 0);
    EXPECT_STREQ(text, "\xB1\xB1\xBE\xA9");
}
