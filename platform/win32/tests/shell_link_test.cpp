// The shell link: a link saved through IPersistFile is a desktop-entry
// file beside the name given (".desktop" added) that launches the target's
// Linux path in the working folder, and loads back as it was set; a value
// with a line break cannot end its key early, and a link that cannot be
// written or read says so.
#include <cstring>

#include "shell_fixture.h"
#include "windows.h"

using namespace shell_test;

namespace {

struct Link {
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    Link() {
        CoInitialize(nullptr);
        EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link),
                  S_OK);
        if (link) { EXPECT_EQ(link->QueryInterface(IID_IPersistFile, (void**)&file), S_OK); }
    }
    ~Link() {
        if (file) file->Release();
        if (link) link->Release();
        CoUninitialize();
    }
};

}  // namespace

TEST(ShellLink, ASavedLinkIsADesktopEntryThatLoadsBack) {
    const std::string root = makeTree("Links", {"Programs/"});
    {
        Link made;
        ASSERT_TRUE(made.file);
        EXPECT_EQ(made.link->SetPath("D:\\QMX\\Kpsoft.exe"), S_OK);
        EXPECT_EQ(made.link->SetArguments("/a 照明"), S_OK);
        EXPECT_EQ(made.link->SetWorkingDirectory("D:\\QMX"), S_OK);
        EXPECT_EQ(made.link->SetIconLocation("D:\\QMX\\qmx.ico", 2), S_OK);
        EXPECT_EQ(made.link->SetDescription("第一行\n第二行"), S_OK);
        EXPECT_EQ(made.file->Save(wide(root + "\\Programs\\照明 软件").c_str(), TRUE), S_OK);
    }
    const std::string entry = vaelmor::testing::readFile(vaelmor::resolveWindowsPath(root + "\\Programs\\照明 软件.desktop"));
    // The entry is UTF-8; the paths are the Linux ones the Windows ones name.
    const auto utf8 = [](const char* gbk) { return vaelmor::gbkToUtf8(gbk); };
    const std::string d = vaelmor::resolveWindowsPath("D:\\QMX");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\nType=Application\nName=" + utf8("照明 软件") + "\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nComment=" + utf8("第一行") + "\\n" + utf8("第二行") + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=\"" + vaelmor::resolveWindowsPath("D:\\QMX\\Kpsoft.exe") + "\" /a " + utf8("照明") + "\n"),
              std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nPath=" + d + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + d + "/qmx.ico\n"), std::string::npos) << entry;

    Link loaded;
    ASSERT_TRUE(loaded.file);
    ASSERT_EQ(loaded.file->Load(wide(root + "\\Programs\\照明 软件").c_str(), 0), S_OK);
    char text[MAX_PATH] = "";
    EXPECT_EQ(loaded.link->GetPath(text, sizeof text, nullptr, 0), S_OK);
    EXPECT_STREQ(text, "D:\\QMX\\Kpsoft.exe");
    loaded.link->GetArguments(text, sizeof text);
    EXPECT_STREQ(text, "/a 照明");
    loaded.link->GetWorkingDirectory(text, sizeof text);
    EXPECT_STREQ(text, "D:\\QMX");
    int index = 0;
    loaded.link->GetIconLocation(text, sizeof text, &index);
    EXPECT_STREQ(text, "D:\\QMX\\qmx.ico");
    EXPECT_EQ(index, 2);
    loaded.link->GetDescription(text, sizeof text);
    EXPECT_STREQ(text, "第一行\n第二行");
}

TEST(ShellLink, ALinkThatCannotBeWrittenOrReadSaysSo) {
    const std::string root = makeTree("Links2", {"a.txt"});
    Link link;
    ASSERT_TRUE(link.file);
    link.link->SetPath("D:\\QMX\\Kpsoft.exe");
    // A folder that is a file cannot hold the link.
    EXPECT_NE(link.file->Save(wide(root + "\\a.txt\\link").c_str(), TRUE), S_OK);
    EXPECT_NE(link.file->Save(L"", TRUE), S_OK);
    EXPECT_EQ(link.file->Load(wide(root + "\\missing").c_str(), 0), STG_E_FILENOTFOUND);
}
