// The text parameters in the registry and the dialogs' state in the
// settings file: defaults written on the first read in their forms, the
// style "Standard" (an old "Stantard" kept), a text too long to be read
// back refused, the phrase file under its sub-key; the settings file
// named after the module's file, sections by caption, the rectangle and
// the dialog's own keys round-tripping, an edge at 0 restored.
#include "scribe_fixture.h"

#include "AccessCommonRegValue.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/settings/TextParameters.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

#include <cstdio>

namespace {

std::string stored(const char* name, const char* subKey = "") {
    char text[300] = {};
    // Read with a default that no test writes, and put nothing back.
    AccessCommonRegValue(0, subKey, name, "<none>", text, nullptr, nullptr, sizeof text);
    return text;
}

}  // namespace

using TextParameters = ScribeTest;
using DialogSettings = ScribeTest;

TEST_F(TextParameters, FirstReadsGiveAndStoreTheDefaults) {
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 2.8);
    EXPECT_EQ(stored("Height"), "2.8");
    EXPECT_DOUBLE_EQ(KpRegGetTextEngHeight(), 2.8);
    EXPECT_DOUBLE_EQ(KpRegGetTextW2H(), 0.75);
    EXPECT_EQ(stored("WidBiHei"), "0.75");
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 5.0);
    EXPECT_EQ(KpRegGetTextBase(), 0);
    EXPECT_EQ(stored("Base"), "0");
    EXPECT_STREQ(KpRegGetTextStyle(), "Standard");
    EXPECT_EQ(stored("Style"), "Standard");
}

TEST_F(TextParameters, WritersStoreTheirForms) {
    EXPECT_EQ(KpRegSetTextRowHei(7.5), 0);
    EXPECT_EQ(stored("RowHei"), "7.500000");
    EXPECT_DOUBLE_EQ(KpRegGetTextRowHei(), 7.5);
    EXPECT_EQ(KpRegSetTextBase(2), 0);
    EXPECT_EQ(stored("Base"), "2");
    EXPECT_EQ(KpRegGetTextBase(), 2);
    EXPECT_EQ(KpRegSetTextHeight(3.5), 0);
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 3.5);
    EXPECT_EQ(KpRegSetTextStyle("仿宋"), 0);
    EXPECT_STREQ(KpRegGetTextStyle(), "仿宋");
}

TEST_F(TextParameters, AStoredStyleIsKeptAndATextTooLongToReadBackIsRefused) {
    AccessCommonRegValue(1, "", "Style", "", (char*)"Stantard", nullptr, nullptr);
    EXPECT_STREQ(KpRegGetTextStyle(), "Stantard");
    const CString tooLong('s', 254);
    EXPECT_NE(KpRegSetTextStyle(tooLong), 0);
    EXPECT_STREQ(KpRegGetTextStyle(), "Stantard");
    EXPECT_EQ(KpRegSetTextStyle(CString('s', 253)), 0);
    EXPECT_EQ(KpRegGetTextStyle().GetLength(), 253);
    // A value that is not a number reads as 0.
    AccessCommonRegValue(1, "", "Height", "", (char*)"abc", nullptr, nullptr);
    EXPECT_DOUBLE_EQ(KpRegGetTextHeight(), 0.0);
}

TEST_F(TextParameters, ThePhraseFileLivesUnderItsSubKey) {
    // None yet (a phrase dialog that a cadhost of another test opened stored one).
    AccessCommonRegValue(1, "WBBJ", "czFile", "", (char*)"", nullptr, nullptr);
    EXPECT_STREQ(KpRegGetTextCzFile("C:\\word\\照明.txt"), "C:\\word\\照明.txt");
    EXPECT_EQ(stored("czFile", "WBBJ"), "C:\\word\\照明.txt");
    EXPECT_STREQ(KpRegGetTextCzFile("C:\\word\\other.txt"), "C:\\word\\照明.txt");
    EXPECT_EQ(KpRegSetTextCzFile("D:\\lib\\防雷.txt"), 0);
    EXPECT_STREQ(KpRegGetTextCzFile("x"), "D:\\lib\\防雷.txt");
    EXPECT_EQ(stored("czFile"), "<none>");
}

TEST_F(DialogSettings, TheFileIsNamedAfterTheModuleInTheTextFolder) {
    EXPECT_STREQ(DialogSettingsFile(), rootWindows + "KpTxt\\scribe_tests.ini");
}

TEST_F(DialogSettings, ReadsGiveTheDefaultUntilAValueIsThere) {
    EXPECT_STREQ(ReadDialogString("设置参数—Vaelmor软件", "m_cComboStyle", "缺省"), "缺省");
    EXPECT_EQ(ReadDialogInt("设置参数—Vaelmor软件", "m_bCheckAllign", 1), 1);
    WriteDialogString("设置参数—Vaelmor软件", "m_cComboStyle", "");
    EXPECT_STREQ(ReadDialogString("设置参数—Vaelmor软件", "m_cComboStyle", "缺省"), "缺省");
    EXPECT_EQ(ReadDialogInt("设置参数—Vaelmor软件", "never", 7), 7);
    WriteDialogString("设置参数—Vaelmor软件", "m_cComboStyle", "标题");
    WriteDialogInt("设置参数—Vaelmor软件", "m_bCheckAllign", 0);
    EXPECT_STREQ(ReadDialogString("设置参数—Vaelmor软件", "m_cComboStyle", ""), "标题");
    EXPECT_EQ(ReadDialogInt("设置参数—Vaelmor软件", "m_bCheckAllign", 1), 0);
    const struct {
        const char* stored;
        int read;
    } numbers[] = {{"12abc", 12}, {"abc", 0}, {"-3", -3}, {"2147483647", 2147483647}, {"99999999999", 99},
                   {"-2147483649", 99}};
    for (const auto& n : numbers) {
        WriteDialogString("s", "k", n.stored);
        EXPECT_EQ(ReadDialogInt("s", "k", 99), n.read) << n.stored;
    }
    // Another caption is another, empty section.
    EXPECT_STREQ(ReadDialogString("设置参数", "m_cComboStyle", "缺省"), "缺省");
}

TEST_F(DialogSettings, TheWindowRectangleRoundTripsAnEdgeAtZeroIncluded) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "设置参数—Vaelmor软件", WS_POPUP | WS_CAPTION, 0, 30, 320,
                                200, nullptr, nullptr));
    SaveDialogRect(&window);
    const CString section = "设置参数—Vaelmor软件";
    EXPECT_EQ(ReadDialogInt(section, "X", -1), 0);
    EXPECT_EQ(ReadDialogInt(section, "Y", -1), 30);
    EXPECT_EQ(ReadDialogInt(section, "CX", -1), 320);
    EXPECT_EQ(ReadDialogInt(section, "CY", -1), 200);
    window.MoveWindow(200, 150, 100, 80, FALSE);
    LoadDialogRect(&window);
    CRect rect;
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(0, 30, 320, 230));

    // A stored width of 0, or a key missing, leaves the window where it is.
    WriteDialogInt(section, "CX", 0);
    window.MoveWindow(200, 150, 100, 80, FALSE);
    LoadDialogRect(&window);
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(200, 150, 300, 230));
    WriteDialogInt(section, "CX", 120);
    WriteDialogInt(section, "X", -40);
    LoadDialogRect(&window);
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.left, -40);

    // A rectangle no window can have stays unused, whatever sums it would
    // make: edges at the ends of int, a number beyond int, a size past any
    // screen.
    const struct {
        const char *cx, *cy, *x, *y;
    } absurd[] = {{"2147483647", "100", "2147483647", "0"},   {"100", "100", "-2147483648", "-2147483648"},
                  {"99999999999", "100", "0", "0"},            {"100", "4294967396", "0", "0"},
                  {"100", "2147483647", "0", "2147483647"},    {"200000", "100", "0", "0"}};
    for (const auto& a : absurd) {
        WriteDialogString(section, "CX", a.cx);
        WriteDialogString(section, "CY", a.cy);
        WriteDialogString(section, "X", a.x);
        WriteDialogString(section, "Y", a.y);
        window.MoveWindow(200, 150, 100, 80, FALSE);
        LoadDialogRect(&window);
        window.GetWindowRect(&rect);
        EXPECT_EQ(rect, CRect(200, 150, 300, 230)) << a.cx << " " << a.cy << " " << a.x << " " << a.y;
    }
    EXPECT_TRUE(IsRestorableWindowRect(-40, 0, 80, 200));
    EXPECT_FALSE(IsRestorableWindowRect(-2147483648LL, 0, 2147483647LL, 100));
    EXPECT_FALSE(IsRestorableWindowRect(100, 0, 50, 100)) << "a right edge left of the left one";
    window.DestroyWindow();
    LoadDialogRect(nullptr);
    SaveDialogRect(&window);
}

// A dialog closing writes its settings as one replacement of the file, not
// one rewrite of the whole file per key.
namespace {
int settingsRewrites = 0;
std::string settingsFileName;
int countRewrite(const char* from, const char* to) {
    if (std::string(to).find(settingsFileName) != std::string::npos) ++settingsRewrites;
    return std::rename(from, to);
}
}  // namespace

using ClosingDialogs = TextCommandTest;

TEST_F(ClosingDialogs, WriteTheirSettingsAsOneReplacementOfTheFile) {
    const OdDbObjectId source = addText("A1", OdGePoint3d(0, 0, 0));
    struct Count {
        Count() {
            const CString file = DialogSettingsFile();
            settingsFileName = file.Mid(file.ReverseFind('\\') + 1).GetString();
            settingsRewrites = 0;
            vaelmor::win32::renameHook = countRewrite;
        }
        ~Count() { vaelmor::win32::renameHook = nullptr; }
    } count;
    const struct {
        const char* name;
        std::string script;
    } closes[] = {
        {"设置参数", "QMX_HZ_SZ\n@window 设置参数—Vaelmor软件\n@close\n"},
        {"词组调用", "QMX_HZ_CZ\n@window 词组调用—Vaelmor软件\n@close\n"},
        {"查找替换", "QMX_HZ_FIND\n@window 查找替换文本—Vaelmor软件\n@close\n"},
        {"文本", "QMX_HZ_WB\n@window 文本—Vaelmor软件\n@close\n"},
        {"增量", "QMX_HZ_DZ\n0.5,0\n@window 增量—Vaelmor软件\n@close\nESC\n"},
    };
    for (const auto& c : closes) {
        settingsRewrites = 0;
        ASSERT_TRUE(run(c.script)) << c.name << ": " << console();
        EXPECT_EQ(settingsRewrites, 1) << c.name;
    }
    (void)source;
}
