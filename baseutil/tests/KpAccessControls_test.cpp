// KpAccess's query forms that fill a list control, a combo box and a list
// box, on the seeded database: distinct entries in the boxes, as many
// columns in the list as its header has, and every control emptied by a
// query that fails.
#include <gtest/gtest.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "KpAccess.h"
#include "access_fixture.h"

using namespace accesstest;

namespace {

const char kCables[] = "SELECT [型号], [芯数] FROM [电缆]";

// A hidden parent window with the three controls on it, and the seeded
// database open.
class KpAccessControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "查询", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 1001));
        ASSERT_TRUE(box.Create(WS_CHILD, CRect(0, 0, 100, 200), &parent, 1002));
        ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1003));
        ASSERT_EQ(db.InitADOServer(file.windowsPath.c_str(), ""), 1);
    }

    static Texts entriesOf(CComboBox& c) {
        Texts out;
        for (int i = 0; i < c.GetCount(); ++i) {
            CString text;
            c.GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
    static Texts entriesOf(CListBox& b) {
        Texts out;
        for (int i = 0; i < b.GetCount(); ++i) {
            CString text;
            b.GetText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
    static std::vector<Texts> itemsOf(CListCtrl& l, int columns) {
        std::vector<Texts> rows;
        for (int r = 0; r < l.GetItemCount(); ++r) {
            Texts row;
            for (int j = 0; j < columns; ++j) row.emplace_back(l.GetItemText(r, j).GetString());
            rows.push_back(row);
        }
        return rows;
    }

    SeededDatabase file = seededCopy();
    KpAccess db;
    CWnd parent;
    CComboBox combo;
    CListBox box;
    CListCtrl list;
};

TEST_F(KpAccessControls, BoxesGetDistinctEntriesAndTheRowCount) {
    combo.AddString("旧值");
    box.AddString("旧值");
    EXPECT_EQ(db.GetSelData(combo, kCables), 3);
    EXPECT_EQ(entriesOf(combo), (Texts{"YJV", "3", "4", "VV"}));
    EXPECT_EQ(db.GetSelData(box, kCables), 3);
    EXPECT_EQ(entriesOf(box), (Texts{"YJV", "3", "4", "VV"}));

    // Null gives "", a Yes/No value "-1" or "0", 1.0 gives "1".
    EXPECT_EQ(db.GetSelData(combo, kLuminaires), 3);
    EXPECT_EQ(entriesOf(combo),
              (Texts{"格栅灯", "1", "4", "-1", "O'Brien's \"双引号\"", "  筒灯  ", "36.5", "0", ""}));
}

TEST_F(KpAccessControls, TheListShowsAsManyColumnsAsItsHeaderHas) {
    for (int j = 0; j < 3; ++j) list.InsertColumn(j, "列", LVCFMT_LEFT, 60);
    EXPECT_EQ(db.GetSelData(list, kLuminaires), 3);
    EXPECT_EQ(itemsOf(list, 5), (std::vector<Texts>{
                                    {"格栅灯", "1", "4", "", ""},
                                    {"  筒灯  ", "36.5", "0", "", ""},
                                    {"", "", "", "", ""},
                                }));

    CListCtrl bare;
    ASSERT_TRUE(bare.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1004));
    EXPECT_EQ(db.GetSelData(bare, kLuminaires), -1);
    EXPECT_EQ(bare.GetItemCount(), 0);
}

TEST_F(KpAccessControls, AFailingQueryEmptiesEveryControl) {
    list.InsertColumn(0, "列", LVCFMT_LEFT, 60);
    const char* failing[] = {"  ", "SELECT * FROM [没有的表]"};
    for (const char* sql : failing) {
        ASSERT_EQ(db.GetSelData(combo, kCables), 3);
        ASSERT_EQ(db.GetSelData(box, kCables), 3);
        ASSERT_EQ(db.GetSelData(list, kCables), 3);
        MessageWatch messages;
        EXPECT_EQ(db.GetSelData(combo, sql), -1) << sql;
        EXPECT_EQ(db.GetSelData(box, sql), -1) << sql;
        EXPECT_EQ(db.GetSelData(list, sql), -1) << sql;
        EXPECT_EQ(combo.GetCount(), 0) << sql;
        EXPECT_EQ(box.GetCount(), 0) << sql;
        EXPECT_EQ(list.GetItemCount(), 0) << sql;
        EXPECT_EQ(messages.texts(), Texts{}) << sql;
    }
}

}  // namespace
