// The common controls in a dialog, driven as a person would: the list
// control's selection, sorting and hit test, the tree's expansion and
// selection with their notifications and its sorting, the spin with its
// buddy, the slider, the tab, tooltips and image lists.
#include <algorithm>

#include "afxcmn.h"
#include "ui_fixture.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

namespace {

// The value of IDC_LIST also appears as plain text in the "column 1101 ..." commands of the tests
// below, so renumbering it means changing those strings too.
enum {
    IDD_CONTROLS = 3002,
    IDC_LIST = 1101,
    IDC_TREE = 1102,
    IDC_BUDDY = 1103,
    IDC_SPIN = 1104,
    IDC_SLIDER = 1105,
    IDC_TAB = 1106,
    IDC_PROGRESS = 1107,
};

void fillCommonControlsResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The order of the controls matters: UDS_AUTOBUDDY takes the control just before the spin as
    // its buddy, so the edit must be added directly ahead of it. UDS_SETBUDDYINT then writes the
    // spin's position into that edit as text.
    rc.dialog(DIALOG(IDD_CONTROLS, "控件", 0, 0, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(CONTROL("", IDC_LIST, WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7,
                               150, 80))
                  .add(CONTROL("", IDC_TREE, WC_TREEVIEWA,
                               TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                               165, 7, 128, 80))
                  .add(EDITTEXT(IDC_BUDDY, 7, 95, 40, 14, ES_NUMBER))
                  .add(CONTROL("", IDC_SPIN, UPDOWN_CLASSA, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 47, 95, 10,
                               14))
                  .add(CONTROL("", IDC_SLIDER, TRACKBAR_CLASSA, TBS_HORZ | WS_TABSTOP, 70, 95, 100, 15))
                  .add(CONTROL("", IDC_TAB, WC_TABCONTROLA, WS_TABSTOP, 7, 115, 286, 50))
                  .add(CONTROL("", IDC_PROGRESS, PROGRESS_CLASSA, WS_BORDER, 7, 170, 286, 10))
                  .add(DEFPUSHBUTTON("确定", IDOK, 243, 182, 50, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillCommonControlsResources)

namespace {

// A list control that sorts itself on a click on a column heading, as the
// suite's sortable lists do: the heading's notification comes back to the
// list reflected by its parent.
class CSortList : public CListCtrl {
public:
    // -1 matches no column, so the first click on any heading sorts ascending.
    int sortedBy = -1;
    bool ascending = true;

protected:
    // The control calls this through a plain function pointer, without an object, so the direction
    // has to come in as the third argument. a and b are the rows' item data, here the wattage, not
    // their indexes or texts; whichever heading is clicked, the order is by that number. For 36
    // and 12, d is 24, so ascending puts 12 first.
    static int CALLBACK compare(LPARAM a, LPARAM b, LPARAM asc) {
        int d = (int)a - (int)b;
        return asc ? d : -d;
    }
    // A click on the heading sorted last flips the direction; another heading starts ascending
    // again. The comparison needs the old sortedBy, so the new column is stored only afterwards.
    // Two clicks on column 1 give ascending true, then false.
    afx_msg void OnColumnClick(NMHDR* nm, LRESULT* result) {
        int column = reinterpret_cast<NMLISTVIEW*>(nm)->iSubItem;
        ascending = column == sortedBy ? !ascending : true;
        sortedBy = column;
        SortItems(compare, ascending);
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// A list view sends its notifications to its parent; the REFLECT entry lets the list handle this
// one itself. The dialog's map has no entry for LVN_COLUMNCLICK.
BEGIN_MESSAGE_MAP(CSortList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

class CControlsDlg : public CDialog {
public:
    CControlsDlg() : CDialog(IDD_CONTROLS) {}

    CSortList m_list;
    CTreeCtrl m_tree;
    CSpinButtonCtrl m_spin;
    CSliderCtrl m_slider;
    CTabCtrl m_tab;
    CProgressCtrl m_progress;
    // Handles kept from OnInitDialog. OnTreeExpanding compares against locked; lights is no longer
    // valid once a test deletes that branch.
    HTREEITEM lights = nullptr, locked = nullptr;
    // One line per notification, in order of arrival. Tests clear it before an action when they
    // compare the whole of it.
    std::vector<std::string> log;

protected:
    // Attaches each wrapper to the window made from the template. Until this has run, the members
    // have no window and OnHScroll could not recognise the slider by its address.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Control(pDX, IDC_SLIDER, m_slider);
        DDX_Control(pDX, IDC_TAB, m_tab);
        DDX_Control(pDX, IDC_PROGRESS, m_progress);
    }
    BOOL OnInitDialog() override {
        // Must come first: the base class runs DoDataExchange, and each control call below needs
        // its wrapper attached.
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, "光源名称", LVCFMT_LEFT, 60);
        m_list.InsertColumn(1, "功率", LVCFMT_RIGHT, 40);
        // The wattages stand in neither rising nor falling order, so a sort in either direction
        // visibly moves rows.
        const char* rows[][2] = {{"荧光灯", "36"}, {"LED筒灯", "12"}, {"金卤灯", "150"}};
        for (int i = 0; i < 3; ++i) {
            m_list.InsertItem(i, rows[i][0]);
            m_list.SetItemText(i, 1, rows[i][1]);
            // The number for compare to sort by. As texts, "150" would come before "36".
            m_list.SetItemData(i, (DWORD_PTR)atoi(rows[i][1]));
        }
        lights = m_tree.InsertItem("灯具");
        m_tree.SetItemData(m_tree.InsertItem("吸顶灯", lights), 7);
        m_tree.InsertItem("筒灯", lights);
        locked = m_tree.InsertItem("锁定");
        // The locked branch needs a child: an item without children has nothing to expand, and the
        // refusal in OnTreeExpanding would not be exercised.
        m_tree.InsertItem("不可见", locked);
        m_spin.SetRange32(0, 10);
        // Through UDS_SETBUDDYINT this also puts "2" into the buddy edit.
        m_spin.SetPos32(2);
        m_slider.SetRange(0, 100);
        m_tab.InsertItem(0, "照度");
        m_tab.InsertItem(1, "功率密度");
        m_progress.SetRange32(0, 50);
        log.clear();   // what the program itself did is not what the tests look at
        return TRUE;
    }
    afx_msg void OnItemChanged(NMHDR* nm, LRESULT* result) {
        auto* lv = reinterpret_cast<NMLISTVIEW*>(nm);
        // The XOR keeps the state bits that differ, so a change of focus alone logs nothing. Going
        // from focused to focused and selected leaves LVIS_SELECTED and is logged; going from
        // selected and focused to selected leaves only the focus bit and is not.
        if ((lv->uChanged & LVIF_STATE) && ((lv->uOldState ^ lv->uNewState) & LVIS_SELECTED))
            log.push_back(vaelmor::format("%s %d", (lv->uNewState & LVIS_SELECTED) ? "selected" : "unselected", lv->iItem));
        *result = 0;
    }
    afx_msg void OnListDblClk(NMHDR* nm, LRESULT* result) {
        log.push_back(vaelmor::format("dblclk %d", reinterpret_cast<NMITEMACTIVATE*>(nm)->iItem));
        *result = 0;
    }
    afx_msg void OnTreeSelChanged(NMHDR* nm, LRESULT* result) {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
        // With no earlier selection the old handle is null and "-" stands in for its text, which
        // makes the first line "treesel ->" followed by the new item.
        CString from = tv->itemOld.hItem ? m_tree.GetItemText(tv->itemOld.hItem) : CString("-");
        log.push_back(std::string("treesel ") + from.GetString() + ">" + m_tree.GetItemText(tv->itemNew.hItem).GetString());
        *result = 0;
    }
    // A nonzero result stops the expansion. The line is logged before the decision, so a refused
    // attempt shows up in the log as well.
    afx_msg void OnTreeExpanding(NMHDR* nm, LRESULT* result) {
        auto* tv = reinterpret_cast<NMTREEVIEW*>(nm);
        log.push_back(std::string("expanding ") + m_tree.GetItemText(tv->itemNew.hItem).GetString());
        // The locked branch refuses to open.
        *result = tv->itemNew.hItem == locked;
    }
    // iPos is the position before the step and %+d prints the change with its sign: "2+1" is a
    // step from 2 to 3. A nonzero result would block the step.
    afx_msg void OnDeltaPos(NMHDR* nm, LRESULT* result) {
        auto* ud = reinterpret_cast<NMUPDOWN*>(nm);
        log.push_back(vaelmor::format("delta %d%+d", ud->iPos, ud->iDelta));
        *result = 0;
    }
    // WM_HSCROLL is shared by all controls that scroll horizontally, so the sender is checked by
    // address; the cast serves only that comparison. TB_ENDTRACK comes once when the movement ends
    // and carries no position, hence GetPos.
    afx_msg void OnHScroll(UINT code, UINT, CScrollBar* bar) {
        if (bar == (CScrollBar*)&m_slider && code == TB_ENDTRACK)
            log.push_back(vaelmor::format("slider %d", m_slider.GetPos()));
    }
    // Sent before the switch, so GetCurSel still gives the old tab. A nonzero result would keep
    // the user on it.
    afx_msg void OnTabChanging(NMHDR*, LRESULT* result) {
        log.push_back(vaelmor::format("tab leaving %d", m_tab.GetCurSel()));
        *result = 0;
    }
    // Sent after the switch, when GetCurSel already gives the new tab.
    afx_msg void OnTabChange(NMHDR*, LRESULT* result) {
        log.push_back(vaelmor::format("tab %d", m_tab.GetCurSel()));
        *result = 0;
    }
    DECLARE_MESSAGE_MAP()
};

// ON_WM_HSCROLL names no handler because it binds to a member called OnHScroll; that name and its
// signature must stay.
BEGIN_MESSAGE_MAP(CControlsDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE, OnTreeExpanding)
    ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, OnDeltaPos)
    ON_NOTIFY(TCN_SELCHANGING, IDC_TAB, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, OnTabChange)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

class CommonControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Create runs OnInitDialog before it returns, so the controls are filled and the log is
        // empty when a test body starts.
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
        dlg.ShowWindow(SW_SHOW);
        h = dlg.m_hWnd;
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down and before dlg, whose handlers it
        // calls, is destructed.
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    HWND item(int id) { return ::GetDlgItem(h, id); }
    // Texts of the first column in display order, which is how the tests see the result of a sort.
    std::vector<std::string> listTexts() {
        std::vector<std::string> out;
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i) out.emplace_back(dlg.m_list.GetItemText(i, 0).GetString());
        return out;
    }

    // The test framework builds a new fixture for each test, so the log, sort state and rows never
    // carry over.
    CControlsDlg dlg;
    HWND h = nullptr;
};

}  // namespace

TEST_F(CommonControlsTest, ListSelectionMovesWithClicksAndTellsTheDialog) {
    ASSERT_TRUE(ui::select(item(IDC_LIST), "LED筒灯"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"selected 1"}));
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_FOCUSED), 1);

    dlg.log.clear();
    // "#2" addresses a row by its zero-based index instead of its text. The old row's deselection
    // is reported before the new selection.
    ASSERT_TRUE(ui::select(item(IDC_LIST), "#2"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"unselected 1", "selected 2"}));

    // Ctrl+click adds a row; the selected rows are walked in order.
    ASSERT_TRUE(ui::toggle(item(IDC_LIST), "荧光灯"));
    std::vector<int> selected;
    // GetNextSelectedItem returns the current row and advances pos, which becomes null after the
    // last one. Row 0 was added last but comes first, as the walk goes by index.
    for (POSITION pos = dlg.m_list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(dlg.m_list.GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    EXPECT_EQ(dlg.m_list.GetSelectedCount(), 2u);

    dlg.log.clear();
    ASSERT_TRUE(ui::doubleClick(item(IDC_LIST), "金卤灯"));
    // Searched for rather than compared whole, because the double click can also change the
    // selection of rows 0 and 2 and log that.
    EXPECT_NE(std::find(dlg.log.begin(), dlg.log.end(), "dblclk 2"), dlg.log.end());
    EXPECT_FALSE(ui::select(item(IDC_LIST), "壁灯"));
}

TEST_F(CommonControlsTest, ListCellsHitTestAndDeletion) {
    EXPECT_STREQ(dlg.m_list.GetItemText(2, 1), "150");
    EXPECT_EQ(dlg.m_list.GetItemData(1), 12u);
    EXPECT_EQ(dlg.m_list.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 60);

    // The middle of a row's rectangle hits that row; below the rows, none.
    CRect r;
    ASSERT_TRUE(dlg.m_list.GetItemRect(1, &r, LVIR_BOUNDS));
    UINT flags = 0;
    EXPECT_EQ(dlg.m_list.HitTest(r.CenterPoint(), &flags), 1);
    EXPECT_TRUE(flags & LVHT_ONITEM);
    // Row 2 ends one row height below r.bottom, so three heights below lies past the last row.
    EXPECT_EQ(dlg.m_list.HitTest(CPoint(r.left + 2, r.bottom + 3 * r.Height()), &flags), -1);

    // A selected row deleted leaves no selection behind.
    dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    ASSERT_TRUE(dlg.m_list.DeleteItem(0));
    EXPECT_EQ(dlg.m_list.GetSelectedCount(), 0u);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"LED筒灯", "金卤灯"}));
    ASSERT_TRUE(dlg.m_list.DeleteAllItems());
    EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(CommonControlsTest, ClickOnAHeadingSortsThroughTheReflectedNotification) {
    // Selects the 150 row so that it can be followed: it stays at index 2 when ascending and moves
    // to 0 when descending.
    dlg.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    HWND header = dlg.m_list.GetHeaderCtrl()->m_hWnd;
    RECT column{};
    ::SendMessageA(header, HDM_GETITEMRECT, 1, (LPARAM)&column);
    std::string error;
    // The middle of the heading keeps clear of the dividers at its edges, where a press would
    // start resizing the column.
    ASSERT_TRUE(ui::clickAt(header, POINT{(column.left + column.right) / 2, 4}, false, false, false, error)) << error;
    EXPECT_EQ(dlg.m_list.sortedBy, 1);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"LED筒灯", "荧光灯", "金卤灯"}));
    // The selection went with its row.
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 2);
    ASSERT_TRUE(ui::clickAt(header, POINT{(column.left + column.right) / 2, 4}, false, false, false, error)) << error;
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"金卤灯", "荧光灯", "LED筒灯"}));
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(CommonControlsTest, TheColumnActionClicksAHeadingByTitleOrIndex) {
    // The commands name a control only by its id, so they need a window to look it up in.
    ui::setTargetWindow(dlg.m_hWnd);
    ASSERT_TRUE(ui::run("column 1101 功率")) << ui::lastError();
    EXPECT_EQ(dlg.m_list.sortedBy, 1);
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"LED筒灯", "荧光灯", "金卤灯"}));
    ASSERT_TRUE(ui::run("column 1101 #0")) << ui::lastError();
    EXPECT_EQ(dlg.m_list.sortedBy, 0);
    // What a person could not click is refused: a column that is not
    // there, one of no width, a control without headings.
    EXPECT_FALSE(ui::run("column 1101 色温"));
    EXPECT_FALSE(ui::run("column 1101 #5"));
    dlg.m_list.SetColumnWidth(1, 0);
    EXPECT_FALSE(ui::clickColumn(item(IDC_LIST), "#1"));
    // Still the value of the last accepted click, so none of the refused ones reached the list.
    EXPECT_EQ(dlg.m_list.sortedBy, 0);
    EXPECT_FALSE(ui::clickColumn(item(IDC_TREE), "#0"));
    ui::setTargetWindow(nullptr);
}

TEST_F(CommonControlsTest, TreeExpandsOnceAndRefusedBranchesStayShut) {
    ASSERT_TRUE(ui::expand(item(IDC_TREE), "灯具", true));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"expanding 灯具"}));
    EXPECT_TRUE(dlg.m_tree.GetItemState(dlg.lights, TVIS_EXPANDED) & TVIS_EXPANDED);

    dlg.log.clear();
    // The click on the button happens; the program's refusal is its own.
    EXPECT_TRUE(ui::expand(item(IDC_TREE), "锁定", true));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"expanding 锁定"}));
    EXPECT_FALSE(dlg.m_tree.GetItemState(dlg.locked, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Its child cannot be reached while the branch is shut.
    EXPECT_FALSE(ui::select(item(IDC_TREE), "锁定\\不可见"));
}

TEST_F(CommonControlsTest, TreeSelectionNotifiesWithTheOldAndNewItems) {
    ASSERT_TRUE(ui::select(item(IDC_TREE), "灯具\\吸顶灯"));
    HTREEITEM sel = dlg.m_tree.GetSelectedItem();
    EXPECT_STREQ(dlg.m_tree.GetItemText(sel), "吸顶灯");
    EXPECT_EQ(dlg.m_tree.GetItemData(sel), 7u);
    // Only the last line is checked, so lines logged while the path was being opened do not
    // matter.
    EXPECT_EQ(dlg.log.back(), "treesel ->吸顶灯");
    ASSERT_TRUE(ui::select(item(IDC_TREE), "锁定"));
    EXPECT_EQ(dlg.log.back(), "treesel 吸顶灯>锁定");

    // Deleting the selected item's branch moves the selection off it.
    dlg.m_tree.SelectItem(dlg.m_tree.GetChildItem(dlg.lights));
    ASSERT_TRUE(dlg.m_tree.DeleteItem(dlg.lights));
    HTREEITEM now = dlg.m_tree.GetSelectedItem();
    // Either no selection or the remaining root item is accepted.
    EXPECT_TRUE(now == nullptr || dlg.m_tree.GetItemText(now) == "锁定");
    // Five items less the branch and its two children.
    EXPECT_EQ(dlg.m_tree.GetCount(), 2u);
}

TEST_F(CommonControlsTest, TreeSortsOneLevelByTextOrByTheCallersOrder) {
    // Inserted last, so it stands at the end until its own level is sorted.
    HTREEITEM lamp = dlg.m_tree.InsertItem("壁灯", dlg.lights);
    dlg.m_tree.SetItemData(lamp, 9);
    dlg.m_tree.InsertItem("B", dlg.locked);
    dlg.m_tree.InsertItem("a", dlg.locked);
    auto children = [&](HTREEITEM parent) {
        std::vector<std::string> texts;
        for (HTREEITEM c = dlg.m_tree.GetChildItem(parent); c; c = dlg.m_tree.GetNextSiblingItem(c))
            texts.emplace_back(dlg.m_tree.GetItemText(c).GetString());
        return texts;
    };
    // By text in GBK byte order, without regard to case, one level only.
    ASSERT_TRUE(dlg.m_tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(children(TVI_ROOT), (std::vector<std::string>{"灯具", "锁定"}));
    EXPECT_EQ(children(dlg.lights), (std::vector<std::string>{"吸顶灯", "筒灯", "壁灯"}));
    ASSERT_TRUE(dlg.m_tree.SortChildren(dlg.lights));
    // Common characters in GBK are arranged by pinyin: bi, tong, xi.
    EXPECT_EQ(children(dlg.lights), (std::vector<std::string>{"壁灯", "筒灯", "吸顶灯"}));
    ASSERT_TRUE(dlg.m_tree.SortChildren(dlg.locked));
    // By raw bytes "B" would precede "a"; ignoring case turns them round. Both come before the
    // Chinese text, whose lead bytes are above ASCII.
    EXPECT_EQ(children(dlg.locked), (std::vector<std::string>{"a", "B", "不可见"}));
    // By the caller's compare function of the items' data, with its parameter.
    static LPARAM given;
    // The callback is a plain function pointer, so the lambda can capture nothing and reports its
    // parameter through the static. b - a sorts by falling data: with 7 and 9 it gives 2, which
    // puts 7 after 9. The item that was given no data holds 0 and comes last.
    TVSORTCB byData{dlg.lights,
                    [](LPARAM a, LPARAM b, LPARAM sort) -> int {
                        given = sort;
                        return (int)(b - a);
                    },
                    42};
    ASSERT_TRUE(dlg.m_tree.SortChildrenCB(&byData));
    EXPECT_EQ(given, 42);
    EXPECT_EQ(children(dlg.lights).front(), "壁灯");
    EXPECT_EQ(dlg.m_tree.GetItemData(dlg.m_tree.GetChildItem(dlg.lights)), 9u);
    EXPECT_EQ(dlg.m_tree.GetItemData(dlg.m_tree.GetNextSiblingItem(dlg.m_tree.GetChildItem(dlg.lights))), 7u);
}

TEST_F(CommonControlsTest, SpinStepsTheBuddyWithinItsRange) {
    char text[16];
    GetDlgItemTextA(h, IDC_BUDDY, text, sizeof text);
    EXPECT_STREQ(text, "2");
    // Each step is logged with the position it started from: 2, 3 and 4, ending at 5.
    ASSERT_TRUE(ui::spin(item(IDC_SPIN), true, 3));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"delta 2+1", "delta 3+1", "delta 4+1"}));
    EXPECT_EQ(dlg.m_spin.GetPos32(), 5);
    GetDlgItemTextA(h, IDC_BUDDY, text, sizeof text);
    EXPECT_STREQ(text, "5");
    // Past the end of the range the position stays put.
    ASSERT_TRUE(ui::spin(item(IDC_SPIN), true, 20));
    EXPECT_EQ(dlg.m_spin.GetPos32(), 10);
    // A number typed into the buddy is where the next step starts.
    ASSERT_TRUE(ui::setText(item(IDC_BUDDY), "7"));
    ASSERT_TRUE(ui::spin(item(IDC_SPIN), false));
    // 7 - 1; counting from the spin's former position 10 would have given 9.
    EXPECT_EQ(dlg.m_spin.GetPos32(), 6);
}

TEST_F(CommonControlsTest, SliderTabAndProgress) {
    ASSERT_TRUE(ui::slide(item(IDC_SLIDER), 30));
    EXPECT_EQ(dlg.m_slider.GetPos(), 30);
    EXPECT_EQ(dlg.log.back(), "slider 30");
    // 130 lies outside the range 0 to 100 set in OnInitDialog.
    EXPECT_FALSE(ui::slide(item(IDC_SLIDER), 130));

    dlg.log.clear();
    ASSERT_TRUE(ui::select(item(IDC_TAB), "功率密度"));
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"tab leaving 0", "tab 1"}));

    dlg.m_progress.SetPos(20);
    dlg.m_progress.OffsetPos(45);
    // 20 + 45 is 65, held to the upper end of the range.
    EXPECT_EQ(dlg.m_progress.GetPos(), 50);
    EXPECT_NE(ui::describe(h).find("50"), std::string::npos);
}

TEST_F(CommonControlsTest, TooltipsKeepTheirToolsAndTexts) {
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&dlg));
    CWnd* ok = dlg.GetDlgItem(IDOK);
    ASSERT_TRUE(tips.AddTool(ok, "保存并关闭"));
    ASSERT_TRUE(tips.AddTool(&dlg.m_list, "灯具列表"));
    EXPECT_EQ(tips.GetToolCount(), 2);
    CString text;
    tips.GetText(text, ok);
    EXPECT_STREQ(text, "保存并关闭");
    tips.UpdateTipText("确定", ok);
    tips.GetText(text, ok);
    EXPECT_STREQ(text, "确定");
    tips.DelTool(ok);
    EXPECT_EQ(tips.GetToolCount(), 1);
    tips.GetText(text, ok);
    // text still held the updated tip before this call, so an empty result shows that GetText
    // cleared it.
    EXPECT_TRUE(text.IsEmpty());
    tips.DestroyWindow();
}

TEST_F(CommonControlsTest, ControlsHandBackTheImageListTheyWereGiven) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
    // Add returns the index of the new image, counted from 0.
    EXPECT_EQ(images.Add(::LoadIconA(nullptr, IDI_WARNING)), 0);
    EXPECT_EQ(images.Add(::LoadIconA(nullptr, IDI_INFORMATION)), 1);
    EXPECT_EQ(images.GetImageCount(), 2);

    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 100, 100), &dlg, 1199));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    // The same CImageList object comes back, not merely one with the same handle.
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
    // The normal and the selected image differ, so the checks below would notice the two being
    // swapped.
    HTREEITEM marked = tree.InsertItem("标记", 1, 0);
    int image = -1, selectedImage = -1;
    ASSERT_TRUE(tree.GetItemImage(marked, image, selectedImage));
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selectedImage, 0);
    // The tree goes first, while the image list it draws from still exists.
    tree.DestroyWindow();
    // A list the program no longer wraps comes back as a stand-in that
    // leaves it alone when it goes.
    HIMAGELIST raw = images.Detach();
    CImageList* stand = CImageList::FromHandle(raw);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->GetImageCount(), 2);
    // After Detach the handle belongs to neither wrapper, so it has to be destroyed by hand; stand
    // must not be used after this.
    ImageList_Destroy(raw);
}
