// The library's global dialogs worked as a person works them: the
// multi-drawing dialog through KPGlb::qmx_DlgSelectFiles (the folder with
// one trailing backslash, the types, adding from a drive's root, the remove
// and hidden cancel buttons, what differs from the base library's form of
// the same dialog), the value-assign dialog with its inert buttons, the
// equipment assignment that does nothing, the shell helpers the dialog is
// built on, and pictures.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "CDlgSelFiles.h"
#include "CFileName.h"
#include "CShellPidl.h"
#include "GridCellCombo.h"
#include "KPGlb.h"
#include "KpComDlg.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;
using acadutiltest::comboItems;
using acadutiltest::DialogSession;
using acadutiltest::listItems;
using acadutiltest::selectedItems;
using acadutiltest::Texts;
using acadutiltest::textOf;

namespace {

const char kDrawings[] = "C:\\选图";

HWND selectDialog() { return ui::findWindow((UINT)IDD_SELECT_DRAWINGS); }

// The folder list shows the entries in the reverse of the order the
// file system gives them, which differs between file systems.
Texts sorted(Texts t) {
    std::sort(t.begin(), t.end());
    return t;
}

Texts textsOf(const CStringArray& values) {
    Texts out;
    for (INT_PTR i = 0; i < values.GetSize(); ++i) out.emplace_back(values[i].GetString());
    return out;
}

// What the dialog shows at one moment.
struct Shown {
    std::string caption, path, type, font;
    Texts types, files, chosen;
    int typeSelected = -2;
    LONG style = 0, typeStyle = 0, treeStyle = 0;
    bool icon = false;
    bool cancelShown = true;
};

ui::Action look(Shown& s, UINT dialogId = IDD_SELECT_DRAWINGS) {
    return [&s, dialogId] {
        HWND d = ui::findWindow(dialogId);
        s.caption = textOf(d);
        s.path = textOf(::GetDlgItem(d, 1000));
        s.type = textOf(::GetDlgItem(d, 200));
        s.types = comboItems(::GetDlgItem(d, 200));
        s.typeSelected = (int)::SendMessageA(::GetDlgItem(d, 200), CB_GETCURSEL, 0, 0);
        s.files = listItems(::GetDlgItem(d, 1003));
        s.chosen = listItems(::GetDlgItem(d, 1005));
        s.style = ::GetWindowLongA(d, GWL_STYLE);
        s.typeStyle = ::GetWindowLongA(::GetDlgItem(d, 200), GWL_STYLE);
        s.treeStyle = ::GetWindowLongA(::GetDlgItem(d, 1001), GWL_STYLE);
        s.icon = ::SendMessageA(d, WM_GETICON, ICON_SMALL, 0) != 0;
        s.cancelShown = ::GetDlgItem(d, 1006) && ::IsWindowVisible(::GetDlgItem(d, 1006));
        LOGFONTA font{};
        ::GetObjectA((HFONT)::SendMessageA(d, WM_GETFONT, 0, 0), sizeof font, &font);
        s.font = font.lfFaceName;
    };
}

class SelectDrawings : public DialogSession {
protected:
    void SetUp() override {
        DialogSession::SetUp();
        std::error_code ignored;
        std::filesystem::remove_all(vaelmor::resolveWindowsPathExact(kDrawings), ignored);
        for (const char* name : {"\\一层.dwg", "\\二层.DWG", "\\旧图.bak", "\\说明.txt", "\\子目录\\三层.dwg"})
            vaelmor::testing::writeFile(vaelmor::resolveWindowsPath(std::string(kDrawings) + name), "0\nEOF\n");
        vaelmor::testing::writeFile(vaelmor::resolveWindowsPath("C:\\A.DWG"), "0\nEOF\n");
    }
    CStringArray files;
    CString drawings = kDrawings, type;
};

}  // namespace

TEST_F(SelectDrawings, TheFolderEndsInOneBackslashAfterCancelToo) {
    files.Add("C:\\旧\\甲.DWG");
    CString folder = drawings + "\\\\";
    Shown shown;
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    EXPECT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 0);
    EXPECT_EQ(folder, drawings + "\\");
    // The tree walked down to it, its drawings listed, the preset files shown.
    EXPECT_EQ(shown.path, kDrawings);
    EXPECT_EQ(sorted(shown.files), sorted({"二层.DWG", "一层.DWG"}));
    EXPECT_EQ(shown.chosen, (Texts{"C:\\旧\\甲.DWG"}));
    EXPECT_EQ(textsOf(files), (Texts{"C:\\旧\\甲.DWG"}));
    EXPECT_EQ(type, CString(""));

    // An empty folder is passed as one backslash, which no drive matches.
    CString none;
    ui::queueAction(look(shown));
    ui::queueAction("escape");
    EXPECT_EQ(KPGlb::qmx_DlgSelectFiles(files, none, type), 0);
    EXPECT_EQ(none, CString("\\"));
    EXPECT_EQ(shown.path, "\\");
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(SelectDrawings, TypesOutsideTheListAreAppendedButNotSelected) {
    struct Case {
        const char* type;
        int selected;    // the entry shown selected, -1 for none
        Texts files;     // the folder's entries for it, upper-cased
        const char* kept;
    };
    const Case cases[] = {
        {"", 0, {"二层.DWG", "一层.DWG"}, "*.dwg"},
        {"*.TXT", 1, {"说明.TXT"}, "*.txt"},
        {"*.bak", -1, {"旧图.BAK"}, "*.bak"},
        {"dwg", -1, {"二层.DWG", "一层.DWG"}, "*.dwg"},
    };
    for (const Case& c : cases) {
        CString folder = drawings;
        type = c.type;
        Shown shown;
        ui::queueAction(look(shown));
        ui::queueAction("click 1004");
        EXPECT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 1) << c.type;
        EXPECT_EQ(shown.typeSelected, c.selected) << c.type;
        EXPECT_EQ(sorted(shown.files), sorted(c.files)) << c.type;
        const Texts five{"*.dwg", "*.txt", "*.lib", "*.arx", "*.*"};
        Texts types = five;
        if (c.selected < 0) types.push_back(c.type);
        EXPECT_EQ(shown.types, types) << c.type << ": appended unchanged";
        EXPECT_EQ(type, CString(c.kept)) << c.type;
        EXPECT_EQ(folder, drawings) << "the dialog's folder";
    }
    // A folder change keeps the appended type while none is selected.
    Shown below;
    CString folder = drawings;
    type = "*.bak";
    ui::queueAction("select 1001 本地磁盘 (C:)\\选图\\子目录");
    ui::queueAction(look(below));
    ui::queueAction("escape");
    KPGlb::qmx_DlgSelectFiles(files, folder, type);
    EXPECT_EQ(below.path, std::string(kDrawings) + "\\子目录");
    EXPECT_TRUE(below.files.empty());
    // "*.*": every entry, the sub-folder, "." and "..".
    Shown all;
    folder = drawings;
    type = "*.*";
    ui::queueAction(look(all));
    ui::queueAction("escape");
    KPGlb::qmx_DlgSelectFiles(files, folder, type);
    EXPECT_EQ(all.files.size(), 7u);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(SelectDrawings, AFileAddedFromADrivesRootAndRemoved) {
    CString folder = "C:\\";
    Shown shown;
    ui::queueAction("select 1003 A.DWG");
    ui::queueAction("click 201");
    // Added again in another case: asked; No keeps the list, Yes adds it.
    ui::queueAction("select 1003 A.DWG");
    ui::queueAction("click 201");
    ui::queueAction("msgbox no");
    ui::queueAction("select 1003 A.DWG");
    ui::queueAction("click 201");
    ui::queueAction("msgbox yes");
    ui::queueAction(look(shown));
    ui::queueAction("click 1004");
    ASSERT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 1) << printed();
    EXPECT_EQ(shown.path, "C:\\");
    EXPECT_EQ(textsOf(files), (Texts{"C:\\A.DWG", "C:\\A.DWG"}));
    EXPECT_NE(printed().find(acadutiltest::utf8("<被选中文件列表>中已经包含当前选择的文件: C:\\A.DWG")),
              std::string::npos)
        << printed();

    // The remove button is 1007 here.
    Shown removed;
    ui::queueAction("select 1005 C:\\A.DWG");
    ui::queueAction("click 1007");
    ui::queueAction(look(removed));
    ui::queueAction("click 1004");
    ASSERT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 1);
    EXPECT_EQ(removed.chosen, (Texts{"C:\\A.DWG"}));
    EXPECT_EQ(textsOf(files), (Texts{"C:\\A.DWG"}));

    // OK with nothing chosen.
    ui::queueAction("select 1005 C:\\A.DWG");
    ui::queueAction("click 1007");
    ui::queueAction("click 1004");
    ASSERT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 1);
    EXPECT_EQ(files.GetSize(), 0);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(SelectDrawings, TheHiddenCancelButtonEmptiesTheDialogsListAndNotTheCallers) {
    files.Add("C:\\旧\\甲.DWG");
    CString folder = drawings;
    Shown shown;
    bool removeAnswered = true;
    ui::queueAction(look(shown));
    ui::queueAction([&] {
        // The base library's remove button is not on this form.
        removeAnswered = ::GetDlgItem(selectDialog(), 4004) != nullptr;
        ::SendMessageA(selectDialog(), WM_COMMAND, 4004, 0);
        ::SendMessageA(selectDialog(), WM_COMMAND, 1006, 0);
    });
    EXPECT_EQ(KPGlb::qmx_DlgSelectFiles(files, folder, type), 0);
    EXPECT_FALSE(shown.cancelShown);
    EXPECT_FALSE(removeAnswered);
    EXPECT_EQ(shown.chosen, (Texts{"C:\\旧\\甲.DWG"})) << "4004 removed nothing";
    EXPECT_EQ(textsOf(files), (Texts{"C:\\旧\\甲.DWG"}));
}

// The same dialog class, on the base library's template and on this one's:
// what a person sees differ.
TEST_F(SelectDrawings, WhatDiffersFromTheBaseLibrarysForm) {
    Shown mine, base;
    CString folder = drawings;
    type = "*.bak";
    ui::queueAction(look(mine));
    ui::queueAction("escape");
    KPGlb::qmx_DlgSelectFiles(files, folder, type);
    CString baseFolder = drawings, baseType = "*.bak";
    ui::queueAction(look(base));
    ui::queueAction("escape");
    KpComDlg::SelectFiles(files, baseFolder, baseType);

    EXPECT_EQ(mine.caption, "选择多张图纸-Vaelmor软件");
    EXPECT_EQ(base.caption, "选择多张图纸—Vaelmor软件");
    EXPECT_EQ(mine.font, "MS Sans Serif");
    EXPECT_EQ(base.font, "宋体");
    EXPECT_EQ(mine.style & WS_THICKFRAME, 0);
    EXPECT_NE(base.style & WS_THICKFRAME, 0);
    EXPECT_FALSE(mine.icon);
    EXPECT_TRUE(base.icon);
    // A type list to choose from here, a box to type into there.
    EXPECT_EQ(mine.typeStyle & 3, CBS_DROPDOWNLIST);
    EXPECT_EQ(base.typeStyle & 3, CBS_DROPDOWN);
    EXPECT_NE(mine.treeStyle & TVS_LINESATROOT, 0);
    EXPECT_EQ(base.treeStyle & TVS_LINESATROOT, 0);
    // The appended type: not selected here, selected there.
    EXPECT_EQ(mine.typeSelected, -1);
    EXPECT_EQ(mine.type, "");
    EXPECT_EQ(base.type, "*.bak");
    EXPECT_GE(base.typeSelected, 0);
    // The same folder walk and listing.
    EXPECT_EQ(mine.path, base.path);
    EXPECT_EQ(mine.files, base.files);
}

TEST_F(SelectDrawings, TheTreesBoxesAreInThisLibrarysWording) {
    CString folder = drawings;
    ui::queueAction([&] {
        auto* d = (CDlgSelFiles*)CWnd::FromHandlePermanent(selectDialog());
        d->m_treePath.TunnelTree("C:\\没有");
    });
    ui::queueAction("escape");
    KPGlb::qmx_DlgSelectFiles(files, folder, type);
    // The path alone, under "Folder not found" (baseutil's tests pin both
    // wordings of the tree and of its context menu).
    EXPECT_NE(printed().find("[Folder not found] C:\\" + acadutiltest::utf8("没有\n  (错误)")), std::string::npos)
        << printed();
    EXPECT_EQ(printed().find("Folder not found!"), std::string::npos);
}

TEST_F(SelectDrawings, APicture) {
    files.Add("C:\\旧\\甲.DWG");
    CString folder = drawings;
    std::string png;
    ui::queueAction("select 1003 一层.DWG");
    ui::queueAction("click 201");
    ui::queueAction([&] { png = acadutiltest::pictureOf(selectDialog(), "select-drawings-dialog"); });
    ui::queueAction("escape");
    KPGlb::qmx_DlgSelectFiles(files, folder, type);
    EXPECT_FALSE(png.empty());
}

TEST(ShellHelpers, ListSizesAndFileNames) {
    // A one-item list of 20 bytes and its terminator.
    unsigned char list[22] = {20, 0};
    EXPECT_EQ(CShellPidl().GetSize((LPCITEMIDLIST)list), 22u);
    EXPECT_EQ(CShellPidl().GetSize(nullptr), 0u);
    CFileName name("C:\\X\\A.B.DWG");
    EXPECT_EQ(name.GetFileName(), CString("A.B.DWG"));
    EXPECT_EQ(name.GetFileTitle(), CString("A.B"));
    EXPECT_EQ(name.GetRoot(), CString("C:\\X\\"));
    vaelmor::testing::writeFile(vaelmor::resolveWindowsPath("C:\\WINDOWS\\win.ini"), "");
    name.SetFileName("C:\\WINDOWS\\");
    EXPECT_TRUE(name.Exist());
    name.SetFileName("C:\\没有\\");
    EXPECT_FALSE(name.Exist());
}

namespace {

class AssignValue : public DialogSession {};

}  // namespace

TEST_F(AssignValue, AnEmptyGridOfFieldsAndValuesWithInertButtons) {
    struct Grid {
        int rows = 0, columns = 0, fixedRows = 0, fixedColumns = 0, width0 = 0, width1 = 0, client = 0;
        std::string field, value;
        bool combo = false;
    } before, after;
    auto lookAt = [](Grid& g) {
        return [&g] {
            auto* d = (CDlgAssignValue*)CWnd::FromHandlePermanent(ui::findWindow((UINT)IDD_ASSIGN_VALUE));
            CGridCtrl& c = *d->m_pGrid;
            g.rows = c.GetRowCount();
            g.columns = c.GetColumnCount();
            g.fixedRows = c.GetFixedRowCount();
            g.fixedColumns = c.GetFixedColumnCount();
            g.width0 = c.GetColumnWidth(0);
            g.width1 = c.GetColumnWidth(1);
            CRect r;
            c.GetClientRect(&r);
            g.client = r.Width();
            g.field = c.GetItemText(0, 0);
            g.value = c.GetItemText(0, 1);
            g.combo = c.GetCell(3, 1) && c.GetCell(3, 1)->IsKindOf(RUNTIME_CLASS(CGridCellCombo));
            EXPECT_EQ(c.GetDlgCtrlID(), 5901);
        };
    };
    std::string png;
    ui::queueAction(lookAt(before));
    ui::queueAction([&] { png = acadutiltest::pictureOf(ui::findWindow((UINT)IDD_ASSIGN_VALUE), "assign-value-dialog"); });
    ui::queueAction("click 2000");
    ui::queueAction("click 2001");
    ui::queueAction("click 2002");
    ui::queueAction(lookAt(after));
    ui::queueAction("escape");
    EXPECT_EQ(KPGlb::qmx_DlgFzBlockRef("a", "b", "c"), 1);
    EXPECT_EQ(before.rows, 8);
    EXPECT_EQ(before.columns, 2);
    EXPECT_EQ(before.fixedRows, 1);
    EXPECT_EQ(before.fixedColumns, 0);
    EXPECT_EQ(before.field, "字段");
    EXPECT_EQ(before.value, "值");
    EXPECT_EQ(before.width0, 60);
    EXPECT_EQ(before.width1, before.client - 63);
    EXPECT_TRUE(before.combo);
    // The buttons change nothing.
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.field, before.field);
    EXPECT_EQ(after.width1, before.width1);
    EXPECT_FALSE(png.empty());
    // No box and no line of the dialog's own: the console says only that
    // the dialog opened and closed.
    const std::string shown = printed();
    EXPECT_EQ(shown.find("[cadhost]"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(acadutiltest::utf8("[对话框 “赋值-Vaelmor软件” 打开]")), shown.find('['));
    EXPECT_NE(shown.find(acadutiltest::utf8("[对话框 “赋值-Vaelmor软件” 关闭]")), std::string::npos) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3) << shown;

    // OK ends it the same way.
    ui::queueAction("enter");
    EXPECT_EQ(KPGlb::qmx_DlgFzBlockRef("", "", ""), 1);
    EXPECT_EQ(ui::queuedActions(), 0u);
}

TEST_F(AssignValue, TheEquipmentAssignmentDoesNothing) {
    AcDbObjectId equipment = acadutiltest::appendLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    const AcDbObjectId before = equipment;
    AcDbObjectIdArray equipments;
    equipments.append(equipment);
    CStringArray a, b;
    a.Add("甲");
    EXPECT_EQ(KPGlb::qmx_FzEquipsByEquip(equipment, equipments), 0);
    EXPECT_EQ(KPGlb::qmx_FzEquipsByEquip(equipment, equipments, a, b), 0);
    EXPECT_EQ(equipment, before);
    EXPECT_EQ(equipments.length(), 1);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(b.GetSize(), 0);
}
