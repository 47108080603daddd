// The block-to-layer map: which lines are entries, the file round trip and
// the message for a file that cannot be read or written, the editing
// operations on repeated prefixes, and the one rule (longest prefix) by
// which a block name finds its entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KpStBlockLayerArray.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

struct MapFile {
    std::string folder = makeTempDir("map");
    std::string linuxPath = folder + "BlockLayerSetup.txt";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
};

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries entries(const KpStBlockLayerArray& map) {
    Entries out;
    for (int i = 0; i < (int)map.BlockLayerArray.GetSize(); ++i)
        out.emplace_back(map.BlockLayerArray[i].BlockPrefix.str(), map.BlockLayerArray[i].LayerMean.str());
    return out;
}

void fill(KpStBlockLayerArray& map, const Entries& items) {
    map.BlockLayerArray.RemoveAll();
    for (const auto& [prefix, mean] : items) map.BlockLayerArray.Add(sBlockLayer(prefix.c_str(), mean.c_str()));
}

// What the host printed, as GBK again, so that it compares with this file's literals.
std::string printedSinceLastCall() {
    std::string utf8 = vaelmor::host::transcript();
    vaelmor::host::clearTranscript();
    return utf8;
}

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST(KpStBlockLayerArrayFile, TakesLinesOfExactlyTwoPieces) {
    MapFile f;
    writeFile(f.linuxPath,
              "  LH | 电气-照明系统-元件 \r\n"
              "LHF|电气-照明系统-导线\r\n"
              "只有前缀\r\n"
              "LHA|\r\n"
              "A|B|C\r\n"
              "\r\n"
              "|电气-设备\r\n"
              "亅|乗");
    KpStBlockLayerArray map;
    ASSERT_EQ(map.LoadAllData(f.windowsPath), 1);
    EXPECT_EQ(entries(map), (Entries{{"LH", "电气-照明系统-元件"}, {"LHF", "电气-照明系统-导线"},
                                     {"", "电气-设备"}, {"亅", "乗"}}));
}

TEST(KpStBlockLayerArrayFile, SavesEntriesAsHeldAndReadsThemBack) {
    MapFile f;
    KpStBlockLayerArray map;
    fill(map, {{"LH", "电气-照明系统-元件"}, {"", "电气-设备"}, {"LHF", "电气-照明系统-导线"}});
    ASSERT_EQ(map.SaveAllData(f.windowsPath), 1);
    EXPECT_EQ(readFile(f.linuxPath), "LH|电气-照明系统-元件\r\n|电气-设备\r\nLHF|电气-照明系统-导线\r\n");
    KpStBlockLayerArray back;
    ASSERT_EQ(back.LoadAllData(f.windowsPath), 1);
    EXPECT_TRUE(back == map);
    back.BlockLayerArray[1].LayerMean = "电气-文字";
    EXPECT_TRUE(back != map);
    KpStBlockLayerArray copy(map);
    EXPECT_TRUE(copy == map);
}

TEST(KpStBlockLayerArrayFile, AFileThatCannotBeOpenedIsReportedAndLosesNothing) {
    MapFile f;
    const std::string good = "LH|电气-照明系统-元件\r\n";
    writeFile(f.linuxPath, good);
    KpStBlockLayerArray map;
    fill(map, {{"A", "X"}});
    printedSinceLastCall();

    CString missing = vaelmor::toWindowsPath(f.folder + "missing.txt").c_str();
    EXPECT_EQ(map.LoadAllData(missing), 0);
    EXPECT_EQ(entries(map), (Entries{{"A", "X"}}));
    std::string printed = printedSinceLastCall();
    EXPECT_NE(printed.find(utf8(u8"\n打开 ")), std::string::npos) << printed;
    EXPECT_NE(printed.find(utf8(u8"missing.txt 文件失败!")), std::string::npos) << printed;

    CString noFolder = vaelmor::toWindowsPath(f.folder + "nofolder/BlockLayerSetup.txt").c_str();
    EXPECT_EQ(map.SaveAllData(noFolder), 0);
    EXPECT_NE(printedSinceLastCall().find(utf8(u8"文件失败!")), std::string::npos);
    EXPECT_EQ(readFile(f.linuxPath), good);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.folder), fs::directory_iterator()), 1);
}

TEST(KpStBlockLayerArrayEdit, RepeatedPrefixesActOnTheLastEntry) {
    KpStBlockLayerArray map;
    fill(map, {{"LH", "一"}, {"LHF", "二"}, {"LH", "三"}});
    EXPECT_EQ(map.FindBlockLayerPos("LH"), 2);
    EXPECT_STREQ(map.FindBlockLayer("LH"), "三");
    EXPECT_EQ(map.FindBlockLayerPos("lh"), -1);
    EXPECT_STREQ(map.FindBlockLayer("L"), "");

    map.SetBlockLayer("LH", "四");
    EXPECT_EQ(entries(map), (Entries{{"LH", "一"}, {"LHF", "二"}, {"LH", "四"}}));
    map.SetBlockLayer("LHC", "五");
    EXPECT_EQ(map.BlockLayerArray.GetSize(), 4);
    map.RemoveBlockLayer("LH");
    EXPECT_EQ(entries(map), (Entries{{"LH", "一"}, {"LHF", "二"}, {"LHC", "五"}}));
    map.RemoveBlockLayer("无");
    EXPECT_EQ(map.BlockLayerArray.GetSize(), 3);
}

TEST(KpStBlockLayerArrayMatch, TheLongestPrefixWinsWhateverTheOrder) {
    struct Case {
        Entries map;
        const char* blockName;
        const char* withEmpty;     // the standard record's choice
        const char* withoutEmpty;  // the layer's choice
    };
    const Case cases[] = {
        {{{"AB", "X"}, {"A", "Y"}}, "ABC", "X", "X"},
        {{{"A", "Y"}, {"AB", "X"}}, "ABC", "X", "X"},
        {{{"A", "Y"}, {"AB", "X"}}, "AC", "Y", "Y"},
        {{{"", "E"}, {"A", "Y"}}, "ABC", "Y", "Y"},
        {{{"A", "Y"}, {"", "E"}}, "BC", "E", ""},
        {{{"AB", "1"}, {"AB", "2"}}, "ABC", "1", "1"},
        {{{"ab", "X"}}, "ABC", "", ""},
        {{{"ABCD", "X"}}, "ABC", "", ""},
        {{{"LH", "元件"}, {"LHF", "导线"}, {"", "设备"}}, "LHF", "导线", "导线"},
        {{{"乗", "X"}}, "乗1", "X", "X"},
        // "亅" is 81 7C: a prefix "|" must not match its second byte.
        {{{"|", "X"}}, "亅", "", ""},
    };
    for (const auto& c : cases) {
        KpStBlockLayerArray map;
        fill(map, c.map);
        EXPECT_STREQ(map.MatchBlockLayer(c.blockName, 1), c.withEmpty) << c.blockName;
        EXPECT_STREQ(map.MatchBlockLayer(c.blockName, 0), c.withoutEmpty) << c.blockName;
    }
    KpStBlockLayerArray none;
    EXPECT_EQ(none.MatchBlockLayerPos("ABC", 1), -1);
}
