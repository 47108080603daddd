// The resizable dialog base: controls stretch, move or stay centred by
// their modes (integer shares, truncated), the dialog never becomes
// smaller than its designed size and grows only as its flags allow,
// minimising leaves the controls alone, and every anchor item is deleted
// once whichever of the window and the object goes first.
#include <gtest/gtest.h>

#include "scribe/anchor/CAnchorDialog.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"
#include "winbase.h"

namespace {

const UINT kAnchorTemplate = 9101;

void anchorTestResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kAnchorTemplate, "可变—Vaelmor软件", 0, 0, 200, 100,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX)
                  .add(EDITTEXT(1001, 4, 4, 120, 60, ES_MULTILINE))
                  .add(PUSHBUTTON("放置", 1002, 150, 4, 40, 14))
                  .add(LTEXT("中", 1003, 90, 80, 20, 10))
                  .add(LTEXT("不动", 1004, 4, 80, 20, 10)));
}
VAELMOR_RESOURCES(anchorTestResources)

class AnchoredDialog : public CAnchorDialog {
public:
    explicit AnchoredDialog(int flags) : CAnchorDialog(kAnchorTemplate, nullptr, flags) {}
    BOOL OnInitDialog() override {
        CAnchorDialog::InitLayout();
        stretched = m_layout.AddItemByMode(GetDlgItem(1001), 1, 1);
        moved = m_layout.AddItemByMode(GetDlgItem(1002), 2, 0);
        centred = m_layout.AddItemByMode(GetDlgItem(1003), 3, 3);
        still = m_layout.AddItemByMode(GetDlgItem(1004), 0, 0);
        return TRUE;
    }
    CAnchorItem* stretched = nullptr;
    CAnchorItem* moved = nullptr;
    CAnchorItem* centred = nullptr;
    CAnchorItem* still = nullptr;
};

CRect placeOf(CWnd& dialog, int id) {
    CRect r;
    dialog.GetDlgItem(id)->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    return r;
}

CRect windowOf(CWnd& dialog) {
    CRect r;
    dialog.GetWindowRect(&r);
    return r;
}

int countItems(const CAnchorLayout& layout) {
    int n = 0;
    for (CAnchorItem* i = layout.firstItem; i; i = i->next) ++n;
    return n;
}

}  // namespace

TEST(CAnchorDialog, ControlsFollowTheirSharesOfTheGrowth) {
    AnchoredDialog dialog(3);
    ASSERT_TRUE(dialog.Create(kAnchorTemplate, nullptr));
    EXPECT_EQ(dialog.still, nullptr);
    EXPECT_EQ(countItems(dialog.m_layout), 3);
    const CRect edit = placeOf(dialog, 1001), button = placeOf(dialog, 1002), label = placeOf(dialog, 1003),
                fixed = placeOf(dialog, 1004);
    const CRect frame = windowOf(dialog);
    ASSERT_TRUE(vaelmor::ui::resize(dialog.m_hWnd, frame.Width() + 101, frame.Height() + 40));
    const CRect edit2 = placeOf(dialog, 1001), button2 = placeOf(dialog, 1002), label2 = placeOf(dialog, 1003);
    EXPECT_EQ(edit2.left, edit.left);
    EXPECT_EQ(edit2.Width(), edit.Width() + 101);
    EXPECT_EQ(edit2.Height(), edit.Height() + 40);
    EXPECT_EQ(button2.left, button.left + 101);
    EXPECT_EQ(button2.Width(), button.Width());
    EXPECT_EQ(button2.top, button.top);
    EXPECT_EQ(label2.left, label.left + 50);   // 50 x 101 / 100, truncated
    EXPECT_EQ(label2.top, label.top + 20);
    EXPECT_EQ(placeOf(dialog, 1004), fixed);

    // Smaller than designed: the frame stops at the designed size, and the
    // controls are back where they were.
    ASSERT_TRUE(vaelmor::ui::resize(dialog.m_hWnd, frame.Width() - 50, frame.Height() - 30));
    EXPECT_EQ(windowOf(dialog).Width(), frame.Width());
    EXPECT_EQ(windowOf(dialog).Height(), frame.Height());
    EXPECT_EQ(placeOf(dialog, 1001), edit);

    // Minimised and restored, the controls keep the place they had.
    ASSERT_TRUE(vaelmor::ui::resize(dialog.m_hWnd, frame.Width() + 60, frame.Height()));
    const CRect before = placeOf(dialog, 1002);
    dialog.ShowWindow(SW_MINIMIZE);
    dialog.ShowWindow(SW_RESTORE);
    EXPECT_EQ(placeOf(dialog, 1002), before);

    dialog.DestroyWindow();
    EXPECT_EQ(dialog.m_layout.firstItem, nullptr);
}

TEST(CAnchorDialog, TheFlagsHoldTheOtherDirection) {
    for (int flags : {1, 2}) {
        AnchoredDialog dialog(flags);
        ASSERT_TRUE(dialog.Create(kAnchorTemplate, nullptr));
        const CRect frame = windowOf(dialog);
        ASSERT_TRUE(vaelmor::ui::resize(dialog.m_hWnd, frame.Width() + 80, frame.Height() + 80));
        const CRect grown = windowOf(dialog);
        EXPECT_EQ(grown.Width(), frame.Width() + (flags == 1 ? 80 : 0)) << flags;
        EXPECT_EQ(grown.Height(), frame.Height() + (flags == 2 ? 80 : 0)) << flags;
        dialog.DestroyWindow();
    }
}

TEST(CAnchorDialog, NoItemBeforeTheLayoutIsInitialisedAndItemsDeletedOnce) {
    CAnchorDialog plain(kAnchorTemplate, nullptr, 3);
    CWnd control;
    EXPECT_EQ(plain.m_layout.AddItemByMode(&control, 1, 1), nullptr);
    {
        AnchoredDialog dialog(3);
        ASSERT_TRUE(dialog.Create(kAnchorTemplate, nullptr));
        EXPECT_EQ(countItems(dialog.m_layout), 3);
        // The object goes with its window open: the items go once.
    }
    AnchoredDialog dialog(3);
    ASSERT_TRUE(dialog.Create(kAnchorTemplate, nullptr));
    delete dialog.moved;   // an item unlinks itself from the middle of the list
    dialog.moved = nullptr;
    EXPECT_EQ(countItems(dialog.m_layout), 2);
    dialog.DestroyWindow();
    EXPECT_EQ(countItems(dialog.m_layout), 0);
}
