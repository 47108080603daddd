// KpIniFile's window positions: the rules that SaveWindowPos and
// LoadWindowPos apply (the bytes written under "窗口位置" and where a window
// is put back), and the two calls on windows.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "KpIniFile.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "window_position.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

struct IniFile {
    std::string linuxPath = makeTempDir("pos") + "module.ini";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
};

const RECT kDesktop = {0, 0, 1280, 1024};

}  // namespace

TEST(KpIniFileWindowPos, SavesTheLeftAndTopEdge) {
    struct Case {
        RECT window;
        const char* name;
        int controlId;
        std::string file;
    };
    const Case cases[] = {
        {{300, 200, 700, 500}, "样式", 0, "[窗口位置]\r\n样式X=300\r\n样式Y=200\r\n"},
        {{-8, 20, 400, 300}, "Dlg", 0, "[窗口位置]\r\nDlgX=100\r\nDlgY=50\r\n"},
        {{20, -3, 400, 300}, "Dlg", 0, "[窗口位置]\r\nDlgX=100\r\nDlgY=50\r\n"},
        {{0, 0, 10, 10}, "", 1001, "[窗口位置]\r\n1001X=0\r\n1001Y=0\r\n"},
    };
    for (const Case& c : cases) {
        IniFile ini;
        CString key = baseutil::windowPositionKey(c.name, c.controlId);
        EXPECT_NE(baseutil::saveWindowPosition(c.window, key, ini.windowsPath), 0) << c.name;
        EXPECT_EQ(readFile(ini.linuxPath), c.file) << c.name;
    }

    // A second save replaces the values in place and leaves other sections alone.
    IniFile ini;
    writeFile(ini.linuxPath, "[其它]\r\na=1\r\n[窗口位置]\r\nDlgX=5\r\nDlgY=6\r\n");
    baseutil::saveWindowPosition({40, 30, 50, 50}, "Dlg", ini.windowsPath);
    EXPECT_EQ(readFile(ini.linuxPath), "[其它]\r\na=1\r\n[窗口位置]\r\nDlgX=40\r\nDlgY=30\r\n");
}

TEST(KpIniFileWindowPos, PutsTheWindowBackOnTheDesktop) {
    struct Case {
        const char* stored;  // the section's lines, or null for no file
        long x, y;
    };
    const Case cases[] = {
        {nullptr, 100, 50},
        {"DlgX=300\r\nDlgY=200\r\n", 300, 200},
        {"DlgX=-8\r\nDlgY=200\r\n", 100, 50},
        {"DlgX=5000\r\nDlgY=200\r\n", 100, 200},
        {"DlgX=300\r\nDlgY=4000\r\n", 300, 50},
        {"DlgX=1280\r\nDlgY=1024\r\n", 1280, 1024},
        {"DlgX=abc\r\n", 0, 50},
        // The ends of int and a number beyond it, as a hand-edited file
        // may hold: never a place whose edges would overflow.
        {"DlgX=2147483647\r\nDlgY=2147483647\r\n", 100, 50},
        {"DlgX=-2147483648\r\nDlgY=10\r\n", 100, 50},
        {"DlgX=99999999999\r\nDlgY=10\r\n", 100, 10},
    };
    for (const Case& c : cases) {
        IniFile ini;
        if (c.stored) writeFile(ini.linuxPath, std::string("[窗口位置]\r\n") + c.stored);
        POINT at = baseutil::loadWindowPosition("Dlg", kDesktop, ini.windowsPath);
        EXPECT_EQ(at.x, c.x) << (c.stored ? c.stored : "no file");
        EXPECT_EQ(at.y, c.y) << (c.stored ? c.stored : "no file");
    }
}

// The same rules through a window: SaveWindowPos reads the window's screen
// rectangle (and its control id when no name is given), LoadWindowPos moves
// it back without changing its size.
TEST(KpIniFileWindowPos, AWindowComesBackWhereItWasSaved) {
    IniFile ini;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "样式", WS_POPUP, 300, 200, 400, 250, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "", WS_CHILD, CRect(10, 20, 60, 40), &frame, 1001));

    EXPECT_NE(KpIniFile::SaveWindowPos(&frame, "样式", ini.windowsPath), 0);
    EXPECT_NE(KpIniFile::SaveWindowPos(&child, "", ini.windowsPath), 0);
    CRect childOnScreen;
    child.GetWindowRect(&childOnScreen);
    EXPECT_EQ(readFile(ini.linuxPath), "[窗口位置]\r\n样式X=300\r\n样式Y=200\r\n1001X=" +
                                           std::to_string(childOnScreen.left) + "\r\n1001Y=" +
                                           std::to_string(childOnScreen.top) + "\r\n");

    frame.MoveWindow(40, 30, 500, 260);
    EXPECT_NE(KpIniFile::LoadWindowPos(&frame, "样式", ini.windowsPath), 0);
    CRect rect;
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(300, 200, 800, 460)) << "moved back, its new size kept";

    // Saved beyond the desktop's right edge: the default place.
    KpIniFile::WriteKey("窗口位置", "远X", GetSystemMetrics(SM_CXSCREEN) + 10, ini.windowsPath);
    KpIniFile::WriteKey("窗口位置", "远Y", 70, ini.windowsPath);
    KpIniFile::LoadWindowPos(&frame, "远", ini.windowsPath);
    frame.GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(100, 70));

    EXPECT_EQ(KpIniFile::SaveWindowPos(nullptr, "样式", ini.windowsPath), 0);
    EXPECT_EQ(KpIniFile::LoadWindowPos(nullptr, "样式", ini.windowsPath), 0);
    frame.DestroyWindow();
}
