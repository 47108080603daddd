// AccessCommonRegValue and the block parameters of KpScale: defaults
// written back on first reading, numbers as text, and the 254-byte rule.
// Every test works on value names of its own or deletes them first, as
// the registry file is shared by the tests of this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "AccessCommonRegValue.h"
#include "KpScale.h"
#include "vaelmor/testing.h"
#include "winerror.h"
#include "winreg.h"

namespace {

const char* const kKey = "Software\\Vaelmor\\Common";

void deleteValue(const char* name, const char* key = kKey) {
    HKEY h;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &h) != ERROR_SUCCESS) return;
    RegDeleteValue(h, name);
    RegCloseKey(h);
}

void setValue(const char* name, const std::string& text, const char* key = kKey) {
    HKEY h;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                             &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(h, name, 0, REG_SZ, (const BYTE*)text.c_str(), (DWORD)text.size() + 1);
    RegCloseKey(h);
}

// The stored text, or "<missing>".
std::string storedValue(const char* name, const char* key = kKey) {
    HKEY h;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<missing>";
    char buffer[2048];
    DWORD size = sizeof buffer, type = 0;
    LONG r = RegQueryValueEx(h, name, nullptr, &type, (BYTE*)buffer, &size);
    RegCloseKey(h);
    return r == ERROR_SUCCESS ? std::string(buffer) : "<missing>";
}

std::string registryFile() { return vaelmor::testing::readFile(getenv("VAELMOR_REGISTRY")); }

}  // namespace

TEST(BlockParameters, FirstReadingWritesTheDefaultIntoTheRegistryFile) {
    deleteValue("BlockAngle");
    EXPECT_EQ(KpScale::GetBlockAngle(), 0.0);
    std::string file = registryFile();
    size_t section = file.find("[HKEY_CURRENT_USER\\Software\\Vaelmor\\Common]");
    ASSERT_NE(section, std::string::npos) << file;
    EXPECT_NE(file.find("\"BlockAngle\"=\"0\"", section), std::string::npos) << file;
}

TEST(BlockParameters, StoredTextsAndEmptyOnes) {
    setValue("BlockScale", "2.5");
    EXPECT_EQ(KpScale::GetBlockScaleModulus(), 2.5);
    setValue("BlockScale", "");
    EXPECT_EQ(KpScale::GetBlockScaleModulus(), 1.0);
    EXPECT_EQ(storedValue("BlockScale"), "1");
}

TEST(AccessCommonRegValue, WritesTheFirstValueGiven) {
    struct Case {
        const char* text;
        int integer;
        double real;
        bool giveInteger, giveReal;
        const char* stored;
    };
    const Case cases[] = {
        {nullptr, 0, 90.0, false, true, "90.000000"},
        {nullptr, 42, 0.0, true, true, "42"},
        {"照明", 42, 1.0, true, true, "照明"},
        {nullptr, 0, 0.0, false, false, "默认"},
    };
    for (const Case& c : cases) {
        int integer = c.integer;
        double real = c.real;
        EXPECT_EQ(AccessCommonRegValue(1, "", "TestWrite", "默认", (char*)c.text, c.giveInteger ? &integer : nullptr,
                                       c.giveReal ? &real : nullptr),
                  0);
        EXPECT_EQ(storedValue("TestWrite"), c.stored);
    }
}

TEST(AccessCommonRegValue, ReadsIntoTheFirstOutputGiven) {
    setValue("TestRead", "12.75");
    char text[254];
    int integer = -1;
    double real = -1;
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestRead", "0", text, &integer, &real), 0);
    EXPECT_STREQ(text, "12.75");
    EXPECT_EQ(integer, -1);
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestRead", "0", nullptr, &integer, &real), 0);
    EXPECT_EQ(integer, 12);
    EXPECT_EQ(real, -1);
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestRead", "0", nullptr, nullptr, &real), 0);
    EXPECT_EQ(real, 12.75);
    // No output: 1, and a missing value is still written with its default.
    deleteValue("TestNoOutput");
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestNoOutput", "7", nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(storedValue("TestNoOutput"), "7");
}

TEST(AccessCommonRegValue, SubKeysAreUnderTheCommonKey) {
    const char* key = "Software\\Vaelmor\\Common\\WBBJ";
    deleteValue("czFile", key);
    char text[254] = "";
    EXPECT_EQ(AccessCommonRegValue(0, "WBBJ", "czFile", "C:\\st.syl", text, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "C:\\st.syl");
    EXPECT_EQ(storedValue("czFile", key), "C:\\st.syl");
    EXPECT_EQ(storedValue("czFile"), "<missing>");
}

TEST(AccessCommonRegValue, TheBufferRules) {
    // A value of 254 bytes or more does not fit the 254-byte buffer: it
    // reads as the default, which replaces it.
    setValue("TestLong", std::string(254, 'a'));
    char text[254];
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestLong", "short", text, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "short");
    EXPECT_EQ(storedValue("TestLong"), "short");
    setValue("TestLong", std::string(253, 'b'));
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestLong", "short", text, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(text), std::string(253, 'b'));

    // A smaller buffer of the caller gets whole characters only and its
    // zero; the registry keeps the whole value.
    setValue("TestSmall", "照明系统");
    char small[6];
    memset(small, 'X', sizeof small);
    EXPECT_EQ(AccessCommonRegValue(0, "", "TestSmall", "", small, nullptr, nullptr, 6), 0);
    EXPECT_STREQ(small, "照明");
    EXPECT_EQ(storedValue("TestSmall"), "照明系统");
}
