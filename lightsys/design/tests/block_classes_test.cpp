// The block class file and its configuration: classes and items as the
// file gives them, the lines it drops, the library drawings of the
// configuration, and the kind of a block found from them.
#include <gtest/gtest.h>

#include <string>

#include "lightsys/model/LsBlockLibClasses.h"
#include "lightsys/model/LsSystemQuery.h"
#include "test_support.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

struct ClassFiles {
    std::string folder = makeTempDir("classes");
    CString classFile = windowsPath(folder + "Blockm_libfileclass.txt");
    CString configFile = windowsPath(folder + "file.cfg");
    ClassFiles(const std::string& classes, const std::string& config) {
        writeFile(folder + "Blockm_libfileclass.txt", classes);
        if (!config.empty()) writeFile(folder + "file.cfg", config);
    }
};

}  // namespace

TEST(LsBlockLibClasses, ReadsClassesItemsAndTheirLibraries) {
    ClassFiles files(
        "# 元件图块的分类\r\n"
        "自动开关:LHA0\r\n"          // before any class: dropped
        "[照明系统]\r\n"
        "  自动开关 : LHA1  \r\n"
        "互感器:LHE1\r\n"
        "\r\n"
        "说明文字\r\n"                 // neither class nor item
        "[]\r\n"                       // a class without a name: dropped with its item
        "熔断器:LHD1\r\n"
        "[照明系统]\r\n"
        "短接线:LHF1\r\n"
        "[配电箱]\r\n"
        "照明配电箱:PDX1\r\n",
        "[符号图库文件]\r\n照明系统=Lib\\LTSys.dwg\r\n");
    LsBlockLibClasses classes;
    ASSERT_EQ(classes.Load(files.classFile, files.configFile), 1);
    ASSERT_EQ(classes.classes.GetSize(), 3);
    const LsBlockLibClass& lighting = classes.classes[0];
    EXPECT_STREQ(lighting.name, "照明系统");
    ASSERT_EQ(lighting.items.GetSize(), 2);
    EXPECT_STREQ(lighting.items[0].kind, "自动开关");
    EXPECT_STREQ(lighting.items[0].blockPrefix, "LHA");
    EXPECT_STREQ(lighting.items[0].tail, "1");
    EXPECT_STREQ(lighting.items[1].kind, "互感器");
    EXPECT_STREQ(lighting.libraryFile, "Lib\\LTSys.dwg");
    EXPECT_STREQ(classes.classes[1].name, "照明系统");
    ASSERT_EQ(classes.classes[1].items.GetSize(), 1);
    EXPECT_STREQ(classes.classes[1].items[0].blockPrefix, "LHF");
    EXPECT_STREQ(classes.classes[1].libraryFile, "Lib\\LTSys.dwg");
    EXPECT_STREQ(classes.classes[2].name, "配电箱");
    EXPECT_STREQ(classes.classes[2].libraryFile, "");
}

TEST(LsBlockLibClasses, MissingFilesGiveNoClasses) {
    ClassFiles files("[照明系统]\r\n自动开关:LHA1\r\n", "");
    LsBlockLibClasses classes;
    // No configuration: the classes are there, without libraries.
    ASSERT_EQ(classes.Load(files.classFile, files.configFile), 1);
    ASSERT_EQ(classes.classes.GetSize(), 1);
    EXPECT_STREQ(classes.classes[0].libraryFile, "");
    EXPECT_EQ(classes.Load(windowsPath(files.folder + "none.txt"), files.configFile), 0);
    EXPECT_EQ(classes.classes.GetSize(), 0);
    EXPECT_EQ(classes.Load("", files.configFile), 0);
}

TEST(LsSystemQuery, ComponentKindIsThatOfTheLastMatchingLightingItem) {
    ClassFiles files(
        "[照明系统]\r\n自动开关:LHA1\r\n互感器:LHE1\r\n[照明系统]\r\n电压互感器:LHEV1\r\n"
        "[动力系统]\r\n电度表:LHE1\r\n",
        "");
    LsBlockLibClasses classes;
    ASSERT_EQ(classes.Load(files.classFile, files.configFile), 1);
    struct Case {
        const char* block;
        const char* kind;
    } cases[] = {
        {"LHA2", "自动开关"}, {"LHE2", "互感器"}, {"LHEV3", "电压互感器"}, {"LHB1", "原有"}, {"", "原有"},
    };
    for (const Case& c : cases) {
        CString kind = "原有";
        EXPECT_EQ(LsSystemQuery::GetComponentKind(kind, classes, c.block), 1);
        EXPECT_STREQ(kind, c.kind) << c.block;
    }

    // An item of a one-character code has an empty prefix: it matches every block.
    ClassFiles wide("[照明系统]\r\n自动开关:LHA1\r\n其他:X\r\n", "");
    ASSERT_EQ(classes.Load(wide.classFile, wide.configFile), 1);
    CString kind;
    LsSystemQuery::GetComponentKind(kind, classes, "LHA1");
    EXPECT_STREQ(kind, "其他");
}
