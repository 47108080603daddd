// KpGlb's host-independent parts: the string conversion, result-buffer
// lists built from texts, and the linetype names of a linetype file; and
// the messages it sends to the host's main window.
#include <gtest/gtest.h>

#include <cstring>

#include "KpGlb.h"
#include "afxwin.h"
#include "vaelmor/host.h"
#include "vaelmor/hostui.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

TEST(KpGlbStrings, GbkTextRoundTrips) {
    const char* texts[] = {"照明系统", "", "WL1-照明 3x2.5", "C:\\图库\\灯具.dwg"};
    for (const char* text : texts) {
        OdString wide = KpGlb::TransToOdStr(text);
        EXPECT_STREQ(KpGlb::TransToCStr(wide), text);
    }
    EXPECT_EQ(KpGlb::TransToOdStr("照明系统"), OdString(L"照明系统"));
    // A text with a percent sign is not taken for a format.
    EXPECT_STREQ(KpGlb::TransToCStr(OdString(L"50%s")), "50%s");
}

TEST(KpGlbResBufs, PairsByGroupCode) {
    OdResBufPtr list = KpGlb::acutBuildResList(1070, "12", 1040, "2.5", 0);
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(list->restype(), 1070);
    EXPECT_EQ(list->getInt16(), 12);
    ASSERT_FALSE(list->next().isNull());
    EXPECT_EQ(list->next()->restype(), 1040);
    EXPECT_EQ(list->next()->getDouble(), 2.5);
    EXPECT_TRUE(list->next()->next().isNull());

    // A point with too few numbers and an unknown code add nothing; the
    // pairs after them are still read; a null text ends the list.
    list = KpGlb::acutBuildResList(5009, "1,2", 999, "x", 1001, "照明系统", 5002, "3, 4", 5009, "1,2,3", 1071,
                                   "70000", 1000, (const char*)nullptr, 1000, "never");
    std::vector<int> codes;
    for (OdResBufPtr rb = list; !rb.isNull(); rb = rb->next()) codes.push_back(rb->restype());
    ASSERT_EQ(codes, (std::vector<int>{1001, 5002, 5009, 1071}));
    EXPECT_EQ(list->getString(), OdString(L"照明系统"));
    EXPECT_EQ(list->next()->getPoint2d(), OdGePoint2d(3, 4));
    EXPECT_EQ(list->next()->next()->getPoint3d(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(list->next()->next()->next()->getInt32(), 70000);

    EXPECT_TRUE(KpGlb::acutBuildResList(0).isNull());
}

TEST(KpGlbResBufs, TheSameListInTheHostsForm) {
    sds_resbuf* list = KpGlb::acutBuildSdsList(1000, "照明", 1070, "5", 5009, "1,2,3", 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->restype, 1000);
    EXPECT_STREQ(list->resval.rstring, "照明");
    ASSERT_NE(list->rbnext, nullptr);
    EXPECT_EQ(list->rbnext->resval.rint, 5);
    ASSERT_NE(list->rbnext->rbnext, nullptr);
    EXPECT_EQ(list->rbnext->rbnext->resval.rpoint[2], 3.0);
    EXPECT_EQ(list->rbnext->rbnext->rbnext, nullptr);
    sds_relrb(list);
}

TEST(KpGlbLinetypes, NamesOfALinetypeFile) {
    std::string dir = vaelmor::testing::makeTempDir("lin");
    vaelmor::testing::writeFile(dir + "test.lin",
                                ";; linetypes of the suite\r\n"
                                "*BORDER,Border __ __ . __ __ .\r\n"
                                "A,.5,-.25,.5,-.25,0,-.25\r\n"
                                "   *QMX_PE,protective earth\r\n"
                                "*,no name\r\n"
                                "*NODESCRIPTION\r\n"
                                "\r\n"
                                "*DASHED,Dashed __ __ __\n");
    CStringArray names;
    names.Add("stale");
    EXPECT_EQ(KpGlb::GetLineStyleFromLineTypeFile(names, vaelmor::toWindowsPath(dir + "test.lin").c_str()), 1);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_STREQ(names[0], "BORDER");
    EXPECT_STREQ(names[1], "QMX_PE");
    EXPECT_STREQ(names[2], "DASHED");

    EXPECT_EQ(KpGlb::GetLineStyleFromLineTypeFile(names, ""), 34);
    EXPECT_EQ(names.GetSize(), 3);
    vaelmor::testing::writeFile(dir + "none.lin", ";; nothing\n*,x\n");
    EXPECT_EQ(KpGlb::GetLineStyleFromLineTypeFile(names, vaelmor::toWindowsPath(dir + "none.lin").c_str()), 0);
    EXPECT_EQ(names.GetSize(), 0);

    // Reading a file that is not there creates nothing.
    EXPECT_EQ(KpGlb::GetLineStyleFromLineTypeFile(names, vaelmor::toWindowsPath(dir + "missing.lin").c_str()), 0);
    EXPECT_FALSE(vaelmor::testing::fileExists(dir + "missing.lin"));
}

namespace {

// What the host's main window received, as a window of the test stands in
// for it.
struct CopyDataSeen {
    int messages = 0;
    WPARAM sender = 0;
    ULONG_PTR dataWord = 0;
    DWORD length = 0;
    std::string bytes;
};
CopyDataSeen seen;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_COPYDATA) return ::DefWindowProcA(hwnd, msg, wParam, lParam);
    auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    ++seen.messages;
    seen.sender = wParam;
    seen.dataWord = data->dwData;
    seen.length = data->cbData;
    seen.bytes.assign(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
}

}  // namespace

TEST(KpGlbHostWindow, CancelSendsEscEscAndTypingTakesTheFocus) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordingProc;
    wc.lpszClassName = "KpGlbTestMain";
    ::RegisterClassA(&wc);
    HWND main = ::CreateWindowExA(0, "KpGlbTestMain", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    HWND previous = vaelmor::host::mainWindowHandle();
    vaelmor::host::setMainWindowHandle(main);

    // Sent, not posted: the window has it when the call returns. The length
    // counts the terminating zero.
    KpGlb::CancelLastZwCadCommand();
    EXPECT_EQ(seen.messages, 1);
    EXPECT_EQ(seen.sender, (WPARAM)main);
    EXPECT_EQ(seen.dataWord, 1u);
    EXPECT_EQ(seen.length, 3u);
    EXPECT_EQ(seen.bytes, std::string("\x1b\x1b\0", 3));

    KpGlb::SendCommandToZwCad("redraw ", 1);
    EXPECT_EQ(::GetFocus(), main);

    // A palette's button: the host comes to the front with the focus, the
    // running command is cancelled before the sub-command is typed.
    HWND palette = ::CreateWindowExA(0, "KpGlbTestMain", "palette", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(palette, nullptr);
    ::SetActiveWindow(palette);
    ::SetFocus(palette);
    ASSERT_EQ(::GetActiveWindow(), palette);
    KpGlb::StartSubCommand("LUMQ_HANDDRAW ");
    EXPECT_EQ(::GetActiveWindow(), main);
    EXPECT_EQ(::GetFocus(), main);
    EXPECT_EQ(seen.messages, 2);
    EXPECT_EQ(seen.bytes, std::string("\x1b\x1b\0", 3));
    ::DestroyWindow(palette);

    vaelmor::host::setMainWindowHandle(previous);
    ::DestroyWindow(main);
    // The typed text would be the next session's first command.
    vaelmor::host::endSession();
}
