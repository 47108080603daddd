// A combo box's device context and its drop-down list's width, as a
// control that widens its list to its longest entry uses them: GetDC of the
// control measures with the DC's own font (the system font, not the one
// the control was given), and the list drops at least as wide as the combo
// box, wider when a larger width was set.
#include "ui_fixture.h"

namespace ui = vaelmor::ui;

namespace {

enum { IDD_COMBOWIDTH = 3011, IDC_WIDE = 1401, IDC_NARROW = 1402 };

void fillComboDroppedWidthResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_COMBOWIDTH, "下拉宽度", 0, 0, 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(COMBOBOX(IDC_WIDE, 7, 7, 80, 80, CBS_DROPDOWNLIST | WS_VSCROLL).items({"T8-36W", "照明"}))
                  .add(COMBOBOX(IDC_NARROW, 95, 7, 8, 80, CBS_DROPDOWNLIST | WS_VSCROLL)));
}

}  // namespace

VAELMOR_RESOURCES(fillComboDroppedWidthResources)

namespace {

class ComboDroppedWidthTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_COMBOWIDTH));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    HWND combo(int id) { return dlg.GetDlgItem(id)->m_hWnd; }
    int widthOf(int id) {
        RECT r;
        GetWindowRect(combo(id), &r);
        return r.right - r.left;
    }

    CDialog dlg;
};

}  // namespace

TEST_F(ComboDroppedWidthTest, TheControlsDcMeasuresInTheSystemFont) {
    HDC dc = GetDC(combo(IDC_WIDE));
    ASSERT_NE(dc, nullptr);
    // The system font's cell is 16 pixels: a byte is 8 wide, a Chinese
    // character 16; the dialog's 宋体 9 would give 6 and 12.
    struct Case { const char* text; int width; };
    const Case cases[] = {{"T8-36W", 48}, {"照明", 32}, {"", 0}};
    for (const Case& c : cases) {
        SIZE size{-1, -1};
        ASSERT_TRUE(GetTextExtentPoint32(dc, c.text, (int)strlen(c.text), &size)) << c.text;
        EXPECT_EQ(size.cx, c.width) << c.text;
        EXPECT_EQ(size.cy, 16) << c.text;
    }
    EXPECT_EQ(ReleaseDC(combo(IDC_WIDE), dc), 1);
}

TEST_F(ComboDroppedWidthTest, TheListDropsAtLeastAsWideAsTheComboBox) {
    const int wide = widthOf(IDC_WIDE);
    ASSERT_GT(wide, 100);
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_GETDROPPEDWIDTH, 0, 0), wide);
    // Wider than the combo box: the list takes it, and its rectangle shows it.
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_SETDROPPEDWIDTH, 300, 0), 300);
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_GETDROPPEDWIDTH, 0, 0), 300);
    RECT dropped;
    SendMessageA(combo(IDC_WIDE), CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&dropped);
    EXPECT_EQ(dropped.right - dropped.left, 300);
    // Narrower: the combo box's own width.
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_SETDROPPEDWIDTH, 20, 0), wide);
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_GETDROPPEDWIDTH, 0, 0), wide);
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_SETDROPPEDWIDTH, (WPARAM)-5, 0), CB_ERR);
    EXPECT_EQ(SendMessageA(combo(IDC_WIDE), CB_GETDROPPEDWIDTH, 0, 0), wide);

    // A combo box narrower than the width set drops with that width.
    CComboBox* narrow = (CComboBox*)dlg.GetDlgItem(IDC_NARROW);
    ASSERT_LT(widthOf(IDC_NARROW), 20);
    EXPECT_EQ(narrow->SetDroppedWidth(20), 20);
    EXPECT_EQ(narrow->GetDroppedWidth(), 20);
}
