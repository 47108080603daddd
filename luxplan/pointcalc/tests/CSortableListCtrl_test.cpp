// The sortable list: the comparison's kinds (numbers, dates, texts, decided
// by the first text), column clicks that sort up, then down, then another
// column up, rows without kept texts that keep their order while the arrow
// moves, the column declaration text and the saved column widths.
#include "controls_fixture.h"

#include <afxwin.h>

#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"

namespace ui = vaelmor::ui;

TEST(SortableListCompare, NumbersDatesAndTextsByTheFirstText) {
    struct Case { const char* a; const char* b; int order; };
    const Case cases[] = {
        {"9", "10", -1},                    // whole numbers, not digits one by one
        {"10", "9", 1},
        {"007", "7", 0},
        {"", "3", -1},                      // empty counts as 0
        {"12", "abc", 1},                   // a text without digits counts as 0
        {"10.5", "9.5", -1},                // not all digits: text
        {"01/02/2008", "31/12/2007", 1},    // dates: year, month, day
        {"01/02/2008", "31/01/2009", -1},
        {"01/02/2008", "01/02/2008", 0},
        {"1/2/2008", "31/12/2007", -1},     // not of the date's form: text
        {"灯具", "光源", -1},                // pinyin order: deng before guang
        {"abc", "ABC", -1},
    };
    for (const Case& c : cases) {
        const int got = CSortableListCtrl::CompareTexts(c.a, c.b);
        EXPECT_EQ(got < 0 ? -1 : got > 0 ? 1 : 0, c.order) << c.a << " vs " << c.b;
    }
}

namespace {

using SortableList = ControlsTest;

const char* const kRows[][3] = {
    {"b", "10", "01/02/2008"},
    {"a", "9", "31/01/2009"},
    {"c", "100", "31/12/2007"},
};

void fillKept(CSortableListCtrl& list) {
    list.DeleteAllItems();
    for (int r = 0; r < 3; ++r) {
        list.InsertItem(r, kRows[r][0]);
        for (int c = 1; c < 3; ++c) list.SetItemText(r, c, kRows[r][c]);
    }
}

std::vector<std::string> column(CSortableListCtrl& list, int c) {
    std::vector<std::string> out;
    for (int r = 0; r < list.GetItemCount(); ++r) out.push_back(list.GetItemText(r, c).GetString());
    return out;
}

void clickTitle(CSortableListCtrl& list, int c) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(c, &item));
    std::string error;
    ASSERT_TRUE(ui::clickAt(header->m_hWnd, item.CenterPoint(), false, false, false, error)) << error;
}

bool ownerDrawn(CSortableListCtrl& list, int c) {
    HDITEM item{};
    item.mask = HDI_FORMAT;
    list.GetHeaderCtrl()->GetItem(c, &item);
    return (item.fmt & HDF_OWNERDRAW) != 0;
}

}  // namespace

TEST_F(SortableList, ClicksSortUpThenDownAndAnotherColumnUp) {
    ControlsTestDlg dlg;
    dlg.onInit = [](ControlsTestDlg& d) {
        ASSERT_TRUE(d.m_list.SetColumns("名称,60;数量,50;日期,80"));
        fillKept(d.m_list);
    };
    std::vector<std::vector<std::string>> seen;
    std::vector<std::pair<int, BOOL>> arrows;
    whileOpen([&](ControlsTestDlg& d) {
        EXPECT_EQ(d.m_list.GetHeaderCtrl()->GetItemCount(), 3);
        EXPECT_EQ(d.m_list.GetColumnWidth(2), 80);
        auto click = [&](int c, int shown) {
            clickTitle(d.m_list, c);
            seen.push_back(column(d.m_list, shown));
            arrows.emplace_back(d.m_list.SortHeader().GetSortColumn(), d.m_list.SortHeader().IsAscending());
        };
        click(1, 1);
        writeZoomedPng(d.m_list.GetHeaderCtrl()->m_hWnd, pictureDir() + "header_ascending.png", 4);
        click(1, 1);
        writeZoomedPng(d.m_list.GetHeaderCtrl()->m_hWnd, pictureDir() + "header_descending.png", 4);
        click(2, 2);
        click(0, 0);
        // A cell changed through the list changes what it sorts by.
        d.m_list.SetItemText(0, 0, "z");
        click(0, 0);
        EXPECT_TRUE(ownerDrawn(d.m_list, 0));
        EXPECT_TRUE(d.m_list.DeleteItem(0));
        click(1, 1);
        ui::run("png " + pictureDir() + "sortable_list.png");
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    using V = std::vector<std::string>;
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], (V{"9", "10", "100"}));
    EXPECT_EQ(seen[1], (V{"100", "10", "9"}));
    EXPECT_EQ(seen[2], (V{"31/12/2007", "01/02/2008", "31/01/2009"}));
    EXPECT_EQ(seen[3], (V{"a", "b", "c"}));
    EXPECT_EQ(seen[4], (V{"z", "c", "b"}));   // a renamed to z; the same column again: down
    EXPECT_EQ(seen[5], (V{"10", "100"}));     // z deleted; another column: up
    EXPECT_EQ(arrows[0], std::make_pair(1, TRUE));
    EXPECT_EQ(arrows[1], std::make_pair(1, FALSE));
    EXPECT_EQ(arrows[2], std::make_pair(2, TRUE));
    EXPECT_EQ(arrows[4], std::make_pair(0, FALSE));
}

TEST_F(SortableList, RowsWithoutKeptTextsKeepTheirOrderWhileTheArrowMoves) {
    ControlsTestDlg dlg;
    dlg.onInit = [](ControlsTestDlg& d) {
        d.m_list.SetColumns("名称,60;数量,50");
        // Filled as a database query fills a list: through the plain list.
        for (int r = 0; r < 3; ++r) {
            d.m_list.InsertItem(r, kRows[r][0]);
            static_cast<CListCtrl&>(d.m_list).SetItemText(r, 1, kRows[r][1]);
        }
    };
    std::vector<std::vector<std::string>> seen;
    std::vector<int> arrows;
    whileOpen([&](ControlsTestDlg& d) {
        for (int c : {0, 1, 1}) {
            clickTitle(d.m_list, c);
            seen.push_back(column(d.m_list, 0));
            arrows.push_back(d.m_list.SortHeader().GetSortColumn());
        }
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    for (const auto& order : seen) EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(arrows, (std::vector<int>{0, 1, 1}));
}

TEST_F(SortableList, AColumnTextWithoutACommaAddsNothing) {
    struct Case { const char* columns; std::vector<std::string> titles; std::vector<int> widths; };
    const Case cases[] = {
        {"光源名称,60;灯具型号,190;生产厂家,150", {"光源名称", "灯具型号", "生产厂家"}, {60, 190, 150}},
        {"名称", {}, {}},
        {"", {}, {}},
        {"a,10;b;c,30", {"a", "c"}, {10, 30}},
        {"a,x", {"a"}, {0}},
    };
    for (const Case& c : cases) {
        ControlsTestDlg dlg;
        BOOL result = FALSE;
        dlg.onInit = [&](ControlsTestDlg& d) { result = d.m_list.SetColumns(c.columns); };
        std::vector<std::string> titles;
        std::vector<int> widths;
        whileOpen([&](ControlsTestDlg& d) {
            CHeaderCtrl* header = d.m_list.GetHeaderCtrl();
            for (int i = 0; i < header->GetItemCount(); ++i) {
                char text[64] = "";
                HDITEM item{};
                item.mask = HDI_TEXT;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                header->GetItem(i, &item);
                titles.push_back(text);
                widths.push_back(d.m_list.GetColumnWidth(i));
            }
        });
        ui::queueAction("click IDCANCEL");
        run(dlg);
        EXPECT_TRUE(result) << c.columns;
        EXPECT_EQ(titles, c.titles) << c.columns;
        EXPECT_EQ(widths, c.widths) << c.columns;
    }
}

namespace {

// A saved column layout as the header stores it: the count, then the widths.
std::vector<BYTE> columnBlock(std::vector<int> values) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (int v : values) ar << v;
        ar.Close();
    }
    const UINT size = (UINT)file.GetLength();
    BYTE* bytes = file.Detach();
    std::vector<BYTE> out(bytes, bytes + size);
    free(bytes);
    return out;
}

}  // namespace

TEST_F(SortableList, SavedWidthsApplyOnlyForTheSameColumnCount) {
    CWinApp* app = AfxGetApp();
    ASSERT_NE(app, nullptr);
    app->SetRegistryKey("VaelmorTests");
    struct Case { const char* name; std::vector<BYTE> block; std::vector<int> widths; };
    const std::vector<BYTE> good = columnBlock({3, 70, 80, 90});
    const Case cases[] = {
        {"the same count", good, {70, 80, 90}},
        {"another count", columnBlock({2, 70, 80}), {60, 50, 40}},
        {"cut short", std::vector<BYTE>(good.begin(), good.end() - 2), {60, 50, 40}},
        {"empty", {}, {60, 50, 40}},
    };
    const std::string entry = vaelmor::format("%d", IDC_TEST_LIST);
    for (const Case& c : cases) {
        std::vector<BYTE> block = c.block;
        app->WriteProfileBinary("ListCtrls", entry.c_str(), block.data(), (UINT)block.size());
        ControlsTestDlg dlg;
        std::vector<int> widths;
        dlg.onInit = [&](ControlsTestDlg& d) {
            d.m_list.SetColumns("a,60;b,50;c,40");
            d.m_list.LoadColumnState();
            for (int i = 0; i < 3; ++i) widths.push_back(d.m_list.GetColumnWidth(i));
        };
        ui::queueAction("click IDCANCEL");
        run(dlg);
        EXPECT_EQ(widths, c.widths) << c.name;
    }
    app->SetRegistryKey("");
}

TEST_F(SortableList, AListMadeWithCreateTakesOverItsHeaderWhenFirstSorted) {
    ControlsTestDlg dlg;
    CSortableListCtrl made;
    dlg.onInit = [&](ControlsTestDlg& d) {
        ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 200, 300, 260), &d, 9200));
        made.SetColumns("名称,60;数量,50;日期,80");
        fillKept(made);
    };
    std::vector<std::string> order;
    int arrow = -2;
    bool drawnByUs = false;
    whileOpen([&](ControlsTestDlg&) {
        clickTitle(made, 1);
        order = column(made, 1);
        arrow = made.SortHeader().GetSortColumn();
        drawnByUs = ownerDrawn(made, 1);
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_EQ(order, (std::vector<std::string>{"9", "10", "100"}));
    EXPECT_EQ(arrow, 1);
    EXPECT_TRUE(drawnByUs);
}
