// The typical-scheme file: the keys a save writes and their order and
// count, a round trip, keys of an earlier and larger save left unread,
// values cut at 255 bytes on a whole character, a load that starts from an
// empty box, and the names and files a save refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDistBox.h"
#include "styledesk/records/style_file.h"
#include "test_support.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

LsComponent component(const char* block, const char* type, const char* model, const char* current) {
    LsComponent c;
    c.blockName = block;
    c.blockType = type;
    c.model = model;
    c.settingCurrent = current;
    c.libraryName = "D:\\别处\\LTSys.dwg";
    return c;
}

// A lighting box of two box components and the given number of circuits,
// each with a breaker, an RCD and a short link.
LsDistBox residentialBox(int circuitCount) {
    LsDistBox box;
    box.schemeName = "住宅照明箱";
    box.styleName = "横排标注";
    box.settingCurrent = "40";
    box.boxNumber = "1AL1";
    box.load = "8600.00";
    box.averageCos = "0.9";
    box.mainCircuit.number = "不保存";
    box.mainCircuit.components.Add(component("LHA2", "自动开关", "C65N-C40/3P", "40"));
    box.mainCircuit.components.Add(component("LHF1", "短接线", "", ""));
    for (int i = 1; i <= circuitCount; ++i) {
        LsCircuit c;
        c.number.Format("WL%d", i);
        c.load = "1500";
        c.wireType = "BV-450";
        c.wireSize = "3x2.5";
        c.conduitMaterial = "PC硬塑料导管";
        c.conduitSize = "20";
        c.laying = "WC";
        c.phase = i == 1 ? "L1" : i == 2 ? "L2" : "L3";
        c.use.Format("照明%d", i);
        c.components.Add(component("LHA1", "自动开关", "C65N-C16/1P", "16"));
        c.components.Add(component("LHB1", "漏电开关", "C65N-C16/1P+Vigi 30mA", "16"));
        c.components.Add(component("LHF1", "短接线", "", ""));
        c.demandFactor = "0.8";
        c.cosPhi = "0.9";
        c.current = "7.58";
        box.circuits.Add(c);
    }
    return box;
}

// The keys of a section in file order.
std::vector<std::string> keysOf(const CString& file, const char* section) {
    std::vector<char> buffer(1 << 16);
    DWORD n = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), (DWORD)buffer.size(), file);
    std::vector<std::string> keys;
    for (DWORD at = 0; at < n;) {
        std::string key(buffer.data() + at);
        keys.push_back(key);
        at += (DWORD)key.size() + 1;
    }
    return keys;
}

class SchemeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tree.installAsLightsys();
        folder = tree.txt + "LumqModel/";
        std::filesystem::create_directories(folder);
        file = windowsPath(folder) + "住宅照明箱.txt";
    }
    InstallTree tree;
    std::string folder;
    CString file;
};

}  // namespace

TEST_F(SchemeFileTest, SaveWritesTheRecordKeysInOrder) {
    LsDistBox box = residentialBox(3);
    box.schemeFile = file;
    ASSERT_EQ(box.SaveScheme(), 1);
    std::vector<std::string> keys = keysOf(file, "住宅照明箱");
    // 9 box keys, 5 per box component, the circuit count, and per circuit
    // 9 texts, its component count, 5 per component and 3 texts.
    ASSERT_EQ(keys.size(), 9u + 10u + 1u + 3u * (9u + 1u + 15u + 3u));
    const std::vector<std::string> head = {"系统名称", "照明系统图库名", "是否保存", "配电箱整定电流", "绘制样式名称",
                                           "配电箱编号", "配电箱负荷", "配电箱回路平均CosΦ值", "配电箱元件数目",
                                           "配电箱元件 1 图块名称", "配电箱元件 1 图块类型", "配电箱元件 1 型号",
                                           "配电箱元件 1 整定电流", "配电箱元件 1 图库名称"};
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + (long)head.size()), head);
    EXPECT_EQ(keys[19], "回路数目");
    EXPECT_EQ(keys[20], "回路 1 编号");
    EXPECT_EQ(keys[28], "回路 1 用途");
    EXPECT_EQ(keys[29], "回路 1 元件数目");
    EXPECT_EQ(keys[30], "回路 1 元件 1 图块名称");
    EXPECT_EQ(keys[45], "回路 1 需用系数");
    EXPECT_EQ(keys[46], "回路 1 的cos");
    EXPECT_EQ(keys[47], "回路 1 整定电流");
    EXPECT_EQ(keys.back(), "回路 3 整定电流");

    CString text = ReadProfileText("住宅照明箱", "照明系统图库名", "", file);
    EXPECT_STREQ(text, "Lib\\LumqModel.dwg");
    // Whatever drawing a component came from, the file names the library below the root.
    EXPECT_STREQ(ReadProfileText("住宅照明箱", "回路 2 元件 3 图库名称", "", file), "Lib\\LTSys.dwg");
    EXPECT_STREQ(ReadProfileText("住宅照明箱", "是否保存", "", file), "是");
}

TEST_F(SchemeFileTest, SaveAndLoadRoundTrip) {
    LsDistBox saved = residentialBox(3);
    saved.schemeFile = file;
    ASSERT_EQ(saved.SaveScheme(), 1);

    LsDistBox loaded;
    loaded.schemeFile = file;
    ASSERT_EQ(loaded.LoadScheme("住宅照明箱"), 1);
    EXPECT_EQ(loaded.saveFlag, 0);
    EXPECT_STREQ(loaded.schemeName, "住宅照明箱");
    EXPECT_STREQ(loaded.libraryDrawing, "Lib\\LumqModel.dwg");
    EXPECT_STREQ(loaded.settingCurrent, "40");
    EXPECT_STREQ(loaded.styleName, "横排标注");
    EXPECT_STREQ(loaded.boxNumber, "1AL1");
    EXPECT_STREQ(loaded.load, "8600.00");
    EXPECT_STREQ(loaded.averageCos, "0.9");
    EXPECT_STREQ(loaded.mainCircuit.number, "");  // the main circuit's own texts are no part of the record
    ASSERT_EQ(loaded.mainCircuit.components.GetSize(), 2);
    EXPECT_STREQ(loaded.mainCircuit.components[0].model, "C65N-C40/3P");
    EXPECT_STREQ(loaded.mainCircuit.components[0].libraryName, "Lib\\LTSys.dwg");
    EXPECT_STREQ(loaded.mainCircuit.components[1].blockType, "短接线");
    ASSERT_EQ(loaded.circuits.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        const LsCircuit& a = saved.circuits[i];
        const LsCircuit& b = loaded.circuits[i];
        EXPECT_STREQ(b.number, a.number);
        EXPECT_STREQ(b.load, a.load);
        EXPECT_STREQ(b.wireType, a.wireType);
        EXPECT_STREQ(b.wireSize, a.wireSize);
        EXPECT_STREQ(b.conduitMaterial, a.conduitMaterial);
        EXPECT_STREQ(b.conduitSize, a.conduitSize);
        EXPECT_STREQ(b.laying, a.laying);
        EXPECT_STREQ(b.phase, a.phase);
        EXPECT_STREQ(b.use, a.use);
        EXPECT_STREQ(b.demandFactor, a.demandFactor);
        EXPECT_STREQ(b.cosPhi, a.cosPhi);
        EXPECT_STREQ(b.current, a.current);
        ASSERT_EQ(b.components.GetSize(), 3);
        for (int j = 0; j < 3; ++j) {
            EXPECT_STREQ(b.components[j].blockName, a.components[j].blockName);
            EXPECT_STREQ(b.components[j].blockType, a.components[j].blockType);
            EXPECT_STREQ(b.components[j].model, a.components[j].model);
            EXPECT_STREQ(b.components[j].settingCurrent, a.components[j].settingCurrent);
        }
    }
}

TEST_F(SchemeFileTest, PowerModeSchemesStillNameTheLightingLibrary) {
    ModeScope power(kLsPowerMode);
    LsDistBox box = residentialBox(1);
    box.schemeFile = file;
    ASSERT_EQ(box.SaveScheme(), 1);
    EXPECT_STREQ(ReadProfileText("住宅照明箱", "照明系统图库名", "", file), "Lib\\LumqModel.dwg");
}

TEST_F(SchemeFileTest, KeysOfALargerEarlierSaveStayUnread) {
    LsDistBox box = residentialBox(4);
    box.schemeFile = file;
    ASSERT_EQ(box.SaveScheme(), 1);
    box.circuits.SetSize(2);
    ASSERT_EQ(box.SaveScheme(), 1);
    EXPECT_STREQ(ReadProfileText("住宅照明箱", "回路数目", "", file), "2");
    EXPECT_STREQ(ReadProfileText("住宅照明箱", "回路 4 编号", "", file), "WL4");
    LsDistBox loaded;
    loaded.schemeFile = file;
    ASSERT_EQ(loaded.LoadScheme("住宅照明箱"), 1);
    EXPECT_EQ(loaded.circuits.GetSize(), 2);
}

TEST_F(SchemeFileTest, LongValuesComeBackCutAt255BytesOnAWholeCharacter) {
    LsDistBox box = residentialBox(1);
    box.schemeFile = file;
    std::string ascii(300, 'x');
    std::string chinese;
    for (int i = 0; i < 150; ++i) chinese += "照";
    box.circuits[0].use = ascii.c_str();
    box.circuits[0].laying = ("a" + chinese).c_str();  // 301 bytes, character 128 starts at byte 254
    box.boxNumber = chinese.c_str();                   // 300 bytes, byte 255 starts character 128
    ASSERT_EQ(box.SaveScheme(), 1);
    EXPECT_NE(readFile(folder + onDisk("住宅照明箱.txt")).find(vaelmor::gbkToUtf8(ascii)), std::string::npos);
    LsDistBox loaded;
    loaded.schemeFile = file;
    ASSERT_EQ(loaded.LoadScheme("住宅照明箱"), 1);
    EXPECT_EQ(std::string(loaded.circuits[0].use), ascii.substr(0, 255));
    EXPECT_EQ(std::string(loaded.circuits[0].laying), ("a" + chinese).substr(0, 255));
    EXPECT_EQ(std::string(loaded.boxNumber), chinese.substr(0, 254));
}

TEST_F(SchemeFileTest, LoadStartsFromAnEmptyBox) {
    // A scheme without box components, setting current or library: the
    // loaded box keeps nothing of what it held before.
    writeFile(folder + onDisk("简单.txt"),
              "[简单]\r\n系统名称=简单\r\n配电箱编号=2AL1\r\n配电箱元件数目=0\r\n回路数目=1\r\n"
              "回路 1 编号=WL1\r\n回路 1 元件数目=1\r\n回路 1 元件 1 图块名称=LHA1\r\n");
    LsDistBox box = residentialBox(3);
    box.libraryDrawing = "Lib\\LumqModel.dwg";
    box.schemeFile = windowsPath(folder + onDisk("简单.txt"));
    ASSERT_EQ(box.LoadScheme("简单"), 1);
    EXPECT_STREQ(box.boxNumber, "2AL1");
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    EXPECT_STREQ(box.settingCurrent, "");
    EXPECT_STREQ(box.libraryDrawing, "");
    EXPECT_STREQ(box.styleName, "");
    ASSERT_EQ(box.circuits.GetSize(), 1);
    ASSERT_EQ(box.circuits[0].components.GetSize(), 1);
    EXPECT_STREQ(box.circuits[0].components[0].blockName, "LHA1");
    EXPECT_STREQ(box.circuits[0].components[0].model, "");

    // A file that is not there: an empty box, and still 1.
    box = residentialBox(2);
    box.schemeFile = windowsPath(folder + onDisk("没有.txt"));
    ASSERT_EQ(box.LoadScheme("没有"), 1);
    EXPECT_EQ(box.circuits.GetSize(), 0);
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    EXPECT_STREQ(box.boxNumber, "");
    EXPECT_EQ(box.saveFlag, 0);
}

TEST_F(SchemeFileTest, CountsThatAreNoNumbersOrNegativeReadAsZero) {
    writeFile(folder + onDisk("坏.txt"),
              "[坏]\r\n配电箱元件数目=两个\r\n回路数目=-3\r\n");
    LsDistBox box = residentialBox(2);
    box.schemeFile = windowsPath(folder + onDisk("坏.txt"));
    ASSERT_EQ(box.LoadScheme("坏"), 1);
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    EXPECT_EQ(box.circuits.GetSize(), 0);
}

// A count beyond what any box holds (one the fuzzer wrote) is the file's
// fault: said, and read as none, so that no thousand empty components are
// read and written back key by key.
TEST_F(SchemeFileTest, CountsBeyondAnyBoxAreSaidAndReadAsZero) {
    writeFile(folder + onDisk("大.txt"), "[大]\r\n回路数目=1\r\n回路 1 编号=WL1\r\n回路 1 元件数目=2147483648\r\n"
                                         "配电箱元件数目=1001\r\n");
    LsDistBox box = residentialBox(2);
    box.schemeFile = windowsPath(folder + onDisk("大.txt"));
    ConsoleRecord console;
    ASSERT_EQ(box.LoadScheme("大"), 1);
    EXPECT_EQ(box.mainCircuit.components.GetSize(), 0);
    ASSERT_EQ(box.circuits.GetSize(), 1);
    EXPECT_EQ(box.circuits[0].components.GetSize(), 0);
    EXPECT_TRUE(console.shows("元件数目=2147483648")) << console.text();
    EXPECT_TRUE(console.shows("配电箱元件数目=1001")) << console.text();
}

TEST_F(SchemeFileTest, RefusedNamesAndFailedWrites) {
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "典型方案名称不能为空!"},
        {"..\\..\\lightsys", "不能含有"},
        {"A/B", "不能含有"},
        {"方案]", "不能含有"},
        {"a:b", "不能含有"},
    };
    for (const Case& c : cases) {
        ConsoleRecord console;
        LsDistBox box = residentialBox(1);
        box.schemeName = c.name;
        box.schemeFile = file;
        EXPECT_EQ(box.SaveScheme(), 0) << c.name;
        EXPECT_TRUE(console.shows(c.message)) << c.name << console.text();
        EXPECT_TRUE(console.shows("Vaelmor软件"));
        EXPECT_FALSE(vaelmor::testing::fileExists(folder + onDisk("住宅照明箱.txt"))) << c.name;

        LsDistBox loaded = residentialBox(1);
        loaded.schemeFile = file;
        EXPECT_EQ(loaded.LoadScheme(c.name), 0) << c.name;
        EXPECT_STREQ(loaded.schemeName, c.name);
        EXPECT_EQ(loaded.circuits.GetSize(), 1) << c.name;
    }

    // A folder that is not there: the first write fails.
    ConsoleRecord console;
    LsDistBox box = residentialBox(1);
    box.schemeFile = windowsPath(folder + onDisk("没有的文件夹/住宅照明箱.txt"));
    EXPECT_EQ(box.SaveScheme(), 0);
    EXPECT_TRUE(console.shows("保存典型方案失败!")) << console.text();
}
