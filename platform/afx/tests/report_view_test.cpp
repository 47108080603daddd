// The list control's report view as the editing dialogs use it: columns
// whose texts are centred, rows selected by a click anywhere in them with
// full-row selection and only on their first column without it (the hit
// test, the click notification and the picture agree), and a drop-down
// list that its dialog fills as it opens, picked by the entry's text.
#include "picture.h"
#include "ui_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/format.h"
#include "vaelmor/testing.h"

#include "afxcmn.h"

namespace ui = vaelmor::ui;

namespace {

enum {
    IDD_REPORT = 3006,
    IDC_WHOLE_ROWS = 1401,   // full-row selection
    IDC_FIRST_COLUMN = 1402, // the plain report view
    IDC_REFILLED = 1403,     // a drop-down list filled as it opens
};

void fillReportViewResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD list = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    rc.dialog(DIALOG(IDD_REPORT, "报表视图", 0, 0, 250, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(CONTROL("", IDC_WHOLE_ROWS, WC_LISTVIEWA, list, 7, 7, 110, 80))
                  .add(CONTROL("", IDC_FIRST_COLUMN, WC_LISTVIEWA, list, 130, 7, 110, 80))
                  .add(COMBOBOX(IDC_REFILLED, 7, 100, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL)));
}

}  // namespace

VAELMOR_RESOURCES(fillReportViewResources)

namespace {

class CReportDlg : public CDialog {
public:
    CReportDlg() : CDialog(IDD_REPORT) {}

    CListCtrl m_wholeRows, m_firstColumn;
    CComboBox m_refilled;
    std::vector<std::string> log;   // the clicks the lists told, "id item sub"
    std::vector<std::string> entries = {"乙", "丙"};   // what the combo shows when it opens

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_WHOLE_ROWS, m_wholeRows);
        DDX_Control(pDX, IDC_FIRST_COLUMN, m_firstColumn);
        DDX_Control(pDX, IDC_REFILLED, m_refilled);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_wholeRows.SetExtendedStyle(m_wholeRows.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        for (CListCtrl* list : {&m_wholeRows, &m_firstColumn}) {
            CRect client;
            list->GetClientRect(&client);
            list->InsertColumn(0, "类型", LVCFMT_CENTER, 60);
            list->InsertColumn(1, "标注格式", LVCFMT_CENTER, client.Width() - 60);
            const char* rows[][2] = {{"自动开关", "型号"}, {"熔断器", "型号-电流"}, {"电度表", ""}};
            for (int i = 0; i < 3; ++i) {
                list->InsertItem(i, rows[i][0]);
                list->SetItemText(i, 1, rows[i][1]);
            }
        }
        m_refilled.AddString("乙");
        return TRUE;
    }
    afx_msg void OnClick(NMHDR* nm, LRESULT* result) {
        auto* click = reinterpret_cast<NMITEMACTIVATE*>(nm);
        log.push_back(vaelmor::format("%d %d %d", (int)nm->idFrom, click->iItem, click->iSubItem));
        *result = 0;
    }
    afx_msg void OnDropDown() {
        m_refilled.ResetContent();
        for (const std::string& entry : entries) m_refilled.AddString(entry.c_str());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReportDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_WHOLE_ROWS, OnClick)
    ON_NOTIFY(NM_CLICK, IDC_FIRST_COLUMN, OnClick)
    ON_CBN_DROPDOWN(IDC_REFILLED, OnDropDown)
END_MESSAGE_MAP()

class ReportViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_REPORT));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    // The middle of a row's cell in a column, in the list's client area.
    static POINT cellMiddle(CListCtrl& list, int row, int column) { return cellOf(list, row, column).CenterPoint(); }
    // A cell's rectangle: the bounds of sub-item 0 are the whole row, its
    // label is the first column.
    static CRect cellOf(CListCtrl& list, int row, int column) {
        CRect cell;
        list.GetSubItemRect(row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, cell);
        return cell;
    }
    static int selectedRow(CListCtrl& list) { return list.GetNextItem(-1, LVNI_SELECTED); }

    CReportDlg dlg;
};

}  // namespace

TEST_F(ReportViewTest, AClickBesideTheFirstColumnSelectsTheRowOnlyWithFullRowSelection) {
    std::string error;
    ASSERT_TRUE(ui::clickAt(dlg.m_wholeRows.m_hWnd, cellMiddle(dlg.m_wholeRows, 1, 1), false, false, false, error))
        << error;
    EXPECT_EQ(selectedRow(dlg.m_wholeRows), 1);
    EXPECT_EQ(dlg.m_wholeRows.GetNextItem(-1, LVNI_FOCUSED), 1);

    ASSERT_TRUE(ui::clickAt(dlg.m_firstColumn.m_hWnd, cellMiddle(dlg.m_firstColumn, 1, 1), false, false, false, error))
        << error;
    EXPECT_EQ(selectedRow(dlg.m_firstColumn), -1) << "the second column is beside the item";
    ASSERT_TRUE(ui::clickAt(dlg.m_firstColumn.m_hWnd, cellMiddle(dlg.m_firstColumn, 2, 0), false, false, false, error))
        << error;
    EXPECT_EQ(selectedRow(dlg.m_firstColumn), 2);
    // The click on the second column told no item, as Windows tells it.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"1401 1 1", "1402 -1 1", "1402 2 0"}));

    // The hit test agrees; the sub-item hit test finds the row either way.
    for (CListCtrl* list : {&dlg.m_wholeRows, &dlg.m_firstColumn}) {
        const bool whole = list == &dlg.m_wholeRows;
        UINT flags = 0;
        EXPECT_EQ(list->HitTest(cellMiddle(*list, 1, 1), &flags), whole ? 1 : -1);
        EXPECT_EQ(flags, whole ? (UINT)LVHT_ONITEMLABEL : (UINT)LVHT_NOWHERE);
        LVHITTESTINFO hit{};
        hit.pt = cellMiddle(*list, 1, 1);
        EXPECT_EQ(list->SubItemHitTest(&hit), 1);
        EXPECT_EQ(hit.iSubItem, 1);
        EXPECT_EQ(list->HitTest(cellMiddle(*list, 0, 0), &flags), 0);
    }
}

TEST_F(ReportViewTest, CentredColumnsAndTheSelectedRowAreDrawnSo) {
    ASSERT_TRUE(ui::select(dlg.m_firstColumn.m_hWnd, "熔断器"));
    ASSERT_TRUE(ui::select(dlg.m_wholeRows.m_hWnd, "熔断器"));   // the one with the focus
    const std::string png = vaelmor::testing::makeTempDir("png") + "report.png";
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, png));
    std::printf("report views: %s\n", png.c_str());
    Picture pic(png);
    ASSERT_TRUE(pic.loaded());

    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (CListCtrl* list : {&dlg.m_wholeRows, &dlg.m_firstColumn})
        for (int column : {0, 1}) {
            // The ink of row 0 lies about the middle of its cell.
            CRect cell = cellOf(*list, 0, column);
            POINT a = inPicture(dlg.m_hWnd, list->m_hWnd, cell.TopLeft());
            POINT b = inPicture(dlg.m_hWnd, list->m_hWnd, cell.BottomRight());
            int left = b.x, right = a.x;
            for (int y = a.y; y < b.y; ++y)
                for (int x = a.x; x < b.x; ++x)
                    if (pic.at(x, y) != window) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_LT(left, right) << "column " << column << " of row 0 shows its text";
            EXPECT_NEAR((left + right) / 2.0, (a.x + b.x) / 2.0, 4.0) << "column " << column;
            EXPECT_GT(left - a.x, 4) << "column " << column << " is not drawn from its left edge";
        }

    // The selected row's highlight covers the second column only with
    // full-row selection.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (CListCtrl* list : {&dlg.m_wholeRows, &dlg.m_firstColumn}) {
        CRect first = cellOf(*list, 1, 0), second = cellOf(*list, 1, 1);
        auto inPic = [&](const CRect& r) {
            POINT a = inPicture(dlg.m_hWnd, list->m_hWnd, r.TopLeft());
            POINT b = inPicture(dlg.m_hWnd, list->m_hWnd, r.BottomRight());
            return RECT{a.x, a.y, b.x, b.y};
        };
        const COLORREF selected = list == &dlg.m_wholeRows ? highlight : GetSysColor(COLOR_BTNFACE);
        EXPECT_GT(pic.ofColour(inPic(first), selected), first.Width() * first.Height() / 2);
        if (list == &dlg.m_wholeRows)
            EXPECT_GT(pic.ofColour(inPic(second), highlight), second.Width() * second.Height() / 2);
        else
            EXPECT_EQ(pic.ofColour(inPic(second), selected), 0);
    }
}

TEST_F(ReportViewTest, AnEntryIsPickedWhereTheListShowsItOnceOpen) {
    // Filled as it opens, the list has new entries before the one asked for.
    dlg.entries = {"丙", "乙", "甲"};
    ASSERT_TRUE(ui::select(dlg.m_refilled.m_hWnd, "乙"));
    CString picked;
    dlg.m_refilled.GetLBText(dlg.m_refilled.GetCurSel(), picked);
    EXPECT_STREQ(picked, "乙");
    // An entry that only the open list holds is picked too.
    dlg.entries = {"丙", "乙", "丁"};
    ASSERT_TRUE(ui::select(dlg.m_refilled.m_hWnd, "丁"));
    dlg.m_refilled.GetLBText(dlg.m_refilled.GetCurSel(), picked);
    EXPECT_STREQ(picked, "丁");

    // An entry the open list no longer has cannot be picked.
    dlg.entries = {"丙"};
    EXPECT_FALSE(ui::select(dlg.m_refilled.m_hWnd, "乙"));
    EXPECT_FALSE(dlg.m_refilled.GetDroppedState());
}
