// The registry: a round trip through the file, REG_DWORD, sizes and errors,
// case, deletes, listings, a file changed by another process, and a corrupt
// file kept aside while a fresh registry starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vaelmor/testing.h"
#include "windows.h"

namespace vt = vaelmor::testing;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = vt::makeTempDir("reg") + "config/registry.ini";
        setenv("VAELMOR_REGISTRY", file_.c_str(), 1);
    }
    // A REG_SZ value read as Windows callers read it, or "<error N>".
    std::string text(HKEY root, const char* key, const char* name) {
        HKEY h;
        if (LONG r = RegOpenKeyEx(root, key, 0, KEY_READ, &h)) return "<error " + std::to_string(r) + ">";
        char buf[254];
        DWORD size = sizeof buf, type = 0;
        LONG r = RegQueryValueEx(h, name, nullptr, &type, (LPBYTE)buf, &size);
        RegCloseKey(h);
        if (r) return "<error " + std::to_string(r) + ">";
        EXPECT_EQ(type, (DWORD)REG_SZ);
        return std::string(buf, size ? size - 1 : 0);
    }
    static LONG setText(HKEY h, const char* name, const std::string& value) {
        return RegSetValueEx(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    }
    std::string file_;
};

}  // namespace

TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
    HKEY h;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Vaelmor\\Common", 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, &h, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
    EXPECT_EQ(setText(h, "BlockScale", "2.5"), ERROR_SUCCESS);
    EXPECT_EQ(setText(h, "czFile", "照明\\灯具.txt"), ERROR_SUCCESS);
    DWORD answer = 42;
    EXPECT_EQ(RegSetValueEx(h, "Count", 0, REG_DWORD, (const BYTE*)&answer, sizeof answer), ERROR_SUCCESS);
    // Not a clean text: kept byte for byte all the same.
    const char raw[] = "a\x81\0b";
    EXPECT_EQ(RegSetValueEx(h, "Raw", 0, REG_SZ, (const BYTE*)raw, 4), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);

    std::string stored = vt::readFile(file_);
    EXPECT_NE(stored.find("[HKEY_CURRENT_USER\\Software\\Vaelmor\\Common]\n"), std::string::npos);
    EXPECT_NE(stored.find("\"BlockScale\"=\"2.5\"\n"), std::string::npos);
    EXPECT_NE(stored.find("\"czFile\"=\"\xE7\x85\xA7\xE6\x98\x8E\\\\\xE7\x81\xAF\xE5\x85\xB7.txt\"\n"),
              std::string::npos) << "UTF-8 in the file";
    EXPECT_NE(stored.find("\"Count\"=dword:0000002a\n"), std::string::npos);
    EXPECT_NE(stored.find("\"Raw\"=hex(1):61,81,00,62\n"), std::string::npos);

    // Another process's view: the same file read from scratch.
    std::string copy = file_ + ".copy";
    vt::writeFile(copy, stored);
    setenv("VAELMOR_REGISTRY", copy.c_str(), 1);
    EXPECT_EQ(text(HKEY_CURRENT_USER, "software\\VAELMOR\\common", "blockscale"), "2.5");
    EXPECT_EQ(text(HKEY_CURRENT_USER, "Software\\Vaelmor\\Common", "CZFILE"), "照明\\灯具.txt");
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Vaelmor\\Common", 0, KEY_READ, &h), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value, type = 0;
    EXPECT_EQ(RegQueryValueEx(h, "count", nullptr, &type, (LPBYTE)&value, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(value, 42u);
    char buf[8];
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueEx(h, "Raw", nullptr, &type, (LPBYTE)buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(buf, size), std::string(raw, 4));
    RegCloseKey(h);
    // Reopening an existing key says so.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\vaelmor\\Common", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &h, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
    RegCloseKey(h);
    // The two predefined keys are apart.
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, "Software\\Vaelmor\\Common", "BlockScale"), "<error 2>");
}

TEST_F(RegistryTest, QueriesReportSizesAndErrorsAsWindowsDoes) {
    HKEY h;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Test", &h), ERROR_SUCCESS);
    ASSERT_EQ(setText(h, "Name", "abcdef"), ERROR_SUCCESS);
    ASSERT_EQ(setText(h, nullptr, "default"), ERROR_SUCCESS);
    DWORD size = 0, type = 0;
    EXPECT_EQ(RegQueryValueEx(h, "name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    char buf[16];
    size = 3;
    EXPECT_EQ(RegQueryValueEx(h, "Name", nullptr, &type, (LPBYTE)buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(RegQueryValueEx(h, "none", nullptr, &type, (LPBYTE)buf, &size), ERROR_FILE_NOT_FOUND);
    size = sizeof buf;
    EXPECT_EQ(RegQueryValueEx(h, "", nullptr, &type, (LPBYTE)buf, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "default");
    EXPECT_EQ(RegQueryValueEx(h, "Name", nullptr, &type, (LPBYTE)buf, nullptr), ERROR_INVALID_PARAMETER);
    RegCloseKey(h);
    EXPECT_EQ(RegCloseKey(h), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueEx(h, "Name", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
    // Reading creates nothing.
    EXPECT_EQ(vt::readFile(file_).find("Missing"), std::string::npos);
}

TEST_F(RegistryTest, DeletesAndListings) {
    HKEY h, sub;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\List", &h), ERROR_SUCCESS);
    for (const char* name : {"beta", "Alpha", "gamma"}) {
        ASSERT_EQ(RegCreateKey(h, name, &sub), ERROR_SUCCESS);
        RegCloseKey(sub);
    }
    for (const char* name : {"z", "a", "m"}) ASSERT_EQ(setText(h, name, name), ERROR_SUCCESS);
    std::vector<std::string> keys, values;
    char name[64];
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        LONG r = RegEnumKeyEx(h, i, name, &n, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(n, std::strlen(name));
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        if (RegEnumValue(h, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        values.push_back(name);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));
    DWORD n = 3;
    EXPECT_EQ(RegEnumKeyEx(h, 0, name, &n, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

    EXPECT_EQ(RegDeleteValue(h, "A"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(h, "a"), ERROR_FILE_NOT_FOUND);
    // A key with sub-keys stays; one without goes, and its open handle knows.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\List"), ERROR_ACCESS_DENIED);
    ASSERT_EQ(RegOpenKeyEx(h, "BETA", 0, KEY_READ, &sub), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(h, "Beta"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(h, "Beta"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setText(sub, "x", "y"), ERROR_KEY_DELETED);
    RegCloseKey(sub);
    EXPECT_EQ(RegOpenKeyEx(h, "beta", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
    RegCloseKey(h);
    EXPECT_EQ(vt::readFile(file_).find("[HKEY_CURRENT_USER\\Software\\List\\beta]"), std::string::npos);
}

TEST_F(RegistryTest, SeesWhatAnotherProcessWrote) {
    HKEY h;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Shared", &h), ERROR_SUCCESS);
    ASSERT_EQ(setText(h, "v", "mine"), ERROR_SUCCESS);
    RegCloseKey(h);
    // The other process replaces the file, as every write does.
    std::string theirs = "[HKEY_CURRENT_USER\\Software\\Shared]\n\"v\"=\"theirs\"\n";
    vt::writeFile(file_ + ".new", theirs);
    ASSERT_EQ(std::rename((file_ + ".new").c_str(), file_.c_str()), 0);
    EXPECT_EQ(text(HKEY_CURRENT_USER, "Software\\Shared", "v"), "theirs");
}

TEST_F(RegistryTest, ACorruptFileIsKeptAsideAndAFreshOneStarted) {
    struct Case { const char* bytes; };
    const Case cases[] = {
        {"[HKEY_CURRENT_USER\\Software\\X]\n\"v\"=\"unterminated\n"},
        {"\"v\"=\"a value before any key\"\n"},
        {"[NOT_A_ROOT\\x]\n"},
        {"[HKEY_CURRENT_USER\\Software\\X]\n\"v\"=dword:nothex\n"},
        {"\x89PNG\r\n\x1a\n\0\0binary"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SetUp();
        std::string bytes = c.bytes;
        if (bytes.rfind("\x89PNG", 0) == 0) bytes.assign(c.bytes, 16);
        vt::writeFile(file_, bytes);
        ::testing::internal::CaptureStderr();
        HKEY h;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\X", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND) << n;
        std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("kept as " + file_ + ".corrupt-1"), std::string::npos) << message;
        EXPECT_EQ(vt::readFile(file_ + ".corrupt-1"), bytes) << n;
        EXPECT_FALSE(vt::fileExists(file_));
        // The fresh registry works.
        ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\X", &h), ERROR_SUCCESS);
        EXPECT_EQ(setText(h, "v", "fresh"), ERROR_SUCCESS);
        RegCloseKey(h);
        EXPECT_EQ(text(HKEY_CURRENT_USER, "Software\\X", "v"), "fresh");
        EXPECT_EQ(vt::readFile(file_ + ".corrupt-1"), bytes) << "the kept file is left alone";
        ++n;
    }
}
