// The multi-drawing dialog through KpComDlg::SelectFiles, acted on by the
// UI driver as a person would: the preset folder and type, the file list
// of a folder, adding (twice, several at once, by double click, from two
// folders), removing, the ways out, the geometry kept under "1587", and a
// picture of the dialog.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

#include "KpComDlg.h"
#include "baseutil_resource.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using dialogtest::DialogTest;
using dialogtest::itemsOf;
using dialogtest::rectInParent;
using dialogtest::selectedOf;
using dialogtest::Texts;

namespace {

HWND control(int id) { return ::GetDlgItem(ui::findWindow((UINT)IDD_DLG_SELFILES), id); }

std::string textOf(HWND window) {
    char text[1024] = "";
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

Texts textsOf(const CStringArray& values) {
    Texts out;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) out.emplace_back(values[i].GetString());
    return out;
}

CStringArray& fillWith(CStringArray& out, const Texts& texts) {
    out.RemoveAll();
    for (const std::string& t : texts) out.Add(t.c_str());
    return out;
}

// What the dialog shows at one moment.
struct Shown {
    std::string path;
    std::string type;
    Texts files;
    Texts chosen;
    Texts chosenSelected;
};

ui::Action look(Shown& shown) {
    return [&shown] {
        shown.path = textOf(control(IDC_EDIT_PATH));
        shown.type = textOf(control(IDC_COMBO_FILETYPE));
        shown.files = itemsOf(control(IDC_LIST_FILES));
        shown.chosen = itemsOf(control(IDC_LIST_SELFILES));
        shown.chosenSelected = selectedOf(control(IDC_LIST_SELFILES));
    };
}

class SelectFilesTest : public DialogTest {
protected:
    CStringArray files;
    CString folder = "C:\\图纸";
    CString type;
};

}  // namespace

TEST_F(SelectFilesTest, TheFolderGetsOneSeparatorAndKeepsItAfterCancel) {
    ASSERT_FALSE(GetLogicalDrives() & (1u << ('P' - 'A'))) << "drive P: is not mapped";
    fillWith(files, {"C:\\旧\\甲.DWG", "C:\\旧\\乙.DWG"});
    folder = "P:\\plans\\\\\\";
    type = "*.txt";
    Shown shown;
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 0);
    EXPECT_EQ(shown.path, "P:\\plans\\") << "no folder of the tree matched it";
    EXPECT_EQ(shown.chosen, (Texts{"C:\\旧\\甲.DWG", "C:\\旧\\乙.DWG"})) << "preset in their order";
    EXPECT_STREQ(folder, "P:\\plans\\");
    EXPECT_STREQ(type, "*.txt");
    EXPECT_EQ(textsOf(files), (Texts{"C:\\旧\\甲.DWG", "C:\\旧\\乙.DWG"}));

    // With nothing left to do the dialog is cancelled the same way.
    folder = "P:\\plans";
    EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 0);
    EXPECT_STREQ(folder, "P:\\plans\\");
}

TEST_F(SelectFilesTest, TheTypeDecidesWhatTheFileListShows) {
    struct Case {
        const char* type;
        const char* shownType;  // what the type box shows
        const char* kept;       // the type after OK
        Texts files;            // the list, the reverse of the order found
    };
    const Case cases[] = {
        {"", "*.dwg", "*.dwg", {"一层.DWG", "三层.DWG", "二层.DWG"}},
        {"dwg", "dwg", "*.dwg", {"一层.DWG", "三层.DWG", "二层.DWG"}},
        {"*.TXT", "*.txt", "*.txt", {"说明.TXT"}},
        {"*.lin", "*.lin", "*.lin", {}},
    };
    for (const Case& c : cases) {
        folder = "C:\\图纸";
        type = c.type;
        Shown shown;
        ui::queueAction(look(shown));
        ui::queueAction("click 1004");
        EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 0) << c.type;
        EXPECT_EQ(shown.path, "C:\\图纸") << c.type;
        EXPECT_EQ(shown.type, c.shownType) << c.type;
        EXPECT_EQ(shown.files, c.files) << c.type;
        EXPECT_STREQ(type, c.kept) << c.type;
        EXPECT_STREQ(folder, "C:\\图纸") << "the dialog's last folder";
    }

    // Every entry the search finds: the folder and, with "*.*", "." and "..".
    type = "*.*";
    Shown shown;
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    KpComDlg::SelectFiles(files, folder, type);
    EXPECT_EQ(shown.files.size(), 7u);
    EXPECT_EQ(shown.files.back(), ".");
    EXPECT_NE(std::find(shown.files.begin(), shown.files.end(), "子目录"), shown.files.end());
}

TEST_F(SelectFilesTest, AddingAFileTwiceAsksAndNoKeepsTheList) {
    Shown once, afterNo, afterYes;
    ui::queueAction("select 1003 一层.DWG");
    ui::queueAction("click 201");
    ui::queueAction(look(once));
    ui::queueAction("select 1005 #0");
    ui::queueAction("click 201");
    ui::queueAction("msgbox no");
    ui::queueAction(look(afterNo));
    ui::queueAction("click 201");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(afterYes));
    ui::queueAction("click 1004");
    EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 2);
    EXPECT_EQ(once.chosen, Texts{"C:\\图纸\\一层.DWG"});
    EXPECT_EQ(afterNo.chosen, Texts{"C:\\图纸\\一层.DWG"});
    EXPECT_EQ(afterNo.chosenSelected, Texts{"C:\\图纸\\一层.DWG"}) << "the entry it already holds";
    EXPECT_TRUE(printedText("[Vaelmor软件] <被选中文件列表>中已经包含当前选择的文件: C:\\图纸\\一层.DWG\n是否继续添加?\n"
                            "  (询问) [是(Y)*] [否(N)]"))
        << console();
    EXPECT_EQ(afterYes.chosen, (Texts{"C:\\图纸\\一层.DWG", "C:\\图纸\\一层.DWG"}));
    EXPECT_EQ(textsOf(files), afterYes.chosen);
}

TEST_F(SelectFilesTest, AddedFilesComeOutOnTopTheLastSelectedFirst) {
    fillWith(files, {"C:\\旧\\甲.DWG"});
    ui::queueAction("select 1003 一层.DWG");
    ui::queueAction("toggle 1003 三层.DWG");
    ui::queueAction("toggle 1003 二层.DWG");
    ui::queueAction("click 201");
    // Another folder, by the tree, and a double click there.
    Shown sub;
    ui::queueAction("select 1001 本地磁盘 (C:)\\图纸\\子目录");
    ui::queueAction(look(sub));
    ui::queueAction("dblclick 1003 四层.DWG");
    ui::queueAction("click 1004");
    EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 5);
    EXPECT_EQ(sub.path, "C:\\图纸\\子目录");
    EXPECT_EQ(sub.files, Texts{"四层.DWG"});
    EXPECT_EQ(textsOf(files), (Texts{"C:\\图纸\\子目录\\四层.DWG", "C:\\图纸\\二层.DWG", "C:\\图纸\\三层.DWG",
                                     "C:\\图纸\\一层.DWG", "C:\\旧\\甲.DWG"}));
    EXPECT_STREQ(folder, "C:\\图纸\\子目录");
}

TEST_F(SelectFilesTest, EnterEndsTheDialogWithTheChosenList) {
    fillWith(files, {"C:\\旧\\甲.DWG", "C:\\旧\\乙.DWG", "C:\\旧\\丙.DWG"});
    ui::queueAction("select 1005 C:\\旧\\甲.DWG");
    ui::queueAction("toggle 1005 C:\\旧\\丙.DWG");
    ui::queueAction("click 4004");
    // Enter in the file list: no button has the focus to take it.
    ui::queueAction("dblclick 1003 三层.DWG");
    ui::queueAction("enter");
    EXPECT_EQ(KpComDlg::SelectFiles(files, folder, type), 2) << console();
    EXPECT_EQ(textsOf(files), (Texts{"C:\\图纸\\三层.DWG", "C:\\旧\\乙.DWG"})) << "what the list showed, not the preset";
}

TEST_F(SelectFilesTest, AnchorsFollowAResizeAndTheGeometryIsKeptUnder1587) {
    const int ids[] = {IDC_TREE_PATH, IDC_COMBO_FILETYPE, IDC_LIST_FILES, IDC_BUTTON_ADD, IDC_LIST_SELFILES,
                       IDC_BUTTON_OK, IDC_BUTTON_DELETE, IDC_GROUP_SELFILES};
    RECT before[std::size(ids)], after[std::size(ids)];
    RECT frame{};
    const int dx = 120, dy = 80;
    ui::queueAction([&] {
        HWND dlg = ui::findWindow((UINT)IDD_DLG_SELFILES);
        for (size_t i = 0; i < std::size(ids); ++i) before[i] = rectInParent(::GetDlgItem(dlg, ids[i]));
        ::GetWindowRect(dlg, &frame);
        ui::resize(dlg, frame.right - frame.left + dx, frame.bottom - frame.top + dy);
        for (size_t i = 0; i < std::size(ids); ++i) after[i] = rectInParent(::GetDlgItem(dlg, ids[i]));
        ::GetWindowRect(dlg, &frame);
    });
    ui::queueAction("click 1004");
    KpComDlg::SelectFiles(files, folder, type);
    // left, top, right, bottom: how much of (dx, dy) each edge moved.
    const int shares[][4] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {1, 0, 1, 0},
                             {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}};
    for (size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(after[i].left - before[i].left, shares[i][0] * dx) << ids[i];
        EXPECT_EQ(after[i].top - before[i].top, shares[i][1] * dy) << ids[i];
        EXPECT_EQ(after[i].right - before[i].right, shares[i][2] * dx) << ids[i];
        EXPECT_EQ(after[i].bottom - before[i].bottom, shares[i][3] * dy) << ids[i];
    }
    EXPECT_EQ(iniText(), "[1587]\r\nCX=" + std::to_string(frame.right - frame.left) + "\r\nCY=" +
                             std::to_string(frame.bottom - frame.top) + "\r\nX=" + std::to_string(frame.left) +
                             "\r\nY=" + std::to_string(frame.top) + "\r\n");

    // The next opening comes back at that size.
    RECT reopened{};
    ui::queueAction([&] { ::GetWindowRect(ui::findWindow((UINT)IDD_DLG_SELFILES), &reopened); });
    ui::queueAction("escape");
    KpComDlg::SelectFiles(files, folder, type);
    EXPECT_EQ(CRect(reopened), CRect(frame));
}

TEST_F(SelectFilesTest, APictureShowsTheTreeAndTheListsWithTheirNames) {
    fillWith(files, {"C:\\旧\\甲.DWG"});
    const std::string png = vaelmor::testing::makeTempDir("png") + "dialog5511.png";
    RECT tree{}, list{}, frame{};
    ui::queueAction("select 1003 一层.DWG");
    ui::queueAction("toggle 1003 二层.DWG");
    ui::queueAction("click 201");
    ui::queueAction([&] {
        HWND dlg = ui::findWindow((UINT)IDD_DLG_SELFILES);
        ::GetWindowRect(dlg, &frame);
        ::GetWindowRect(::GetDlgItem(dlg, IDC_TREE_PATH), &tree);
        ::GetWindowRect(::GetDlgItem(dlg, IDC_LIST_FILES), &list);
        ASSERT_TRUE(ui::renderPng(dlg, png)) << ui::lastError();
    });
    ui::queueAction("escape");
    KpComDlg::SelectFiles(files, folder, type);
    ASSERT_TRUE(vaelmor::testing::fileExists(png));
    // Text is drawn in the tree and in the file list, not only their frames.
    HBITMAP bitmap = vaelmor::gdi::loadBitmapFile(png);
    ASSERT_NE(bitmap, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, bitmap);
    auto inked = [&](const RECT& r) {
        int n = 0;
        for (int y = r.top - frame.top + 4; y < r.bottom - frame.top - 4; ++y)
            for (int x = r.left - frame.left + 4; x < r.right - frame.left - 4; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                n += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
            }
        return n;
    };
    EXPECT_GT(inked(tree), 200);
    EXPECT_GT(inked(list), 200);
    DeleteDC(dc);
    DeleteObject(bitmap);
}
