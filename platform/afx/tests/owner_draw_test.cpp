// Owner-drawn buttons: a CButton whose class paints it (rings of colours,
// as a colour preview does) in a dialog of its own template. The painting
// reaches the button's DrawItem through the parent's WM_DRAWITEM, shows in
// the dialog's picture and again after a repaint with new colours; a click
// on it is a click for the parent; a person's right click does nothing.
// An owner-drawn drop-down list paints its field the same way, with the
// selected item's index and data.
#include "ui_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

enum { IDD_RINGS = 4700, IDC_PREVIEW = 4701, IDC_OTHER = 4702, IDC_FONTS = 4703 };

void fillOwnerDrawResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_RINGS, "色环—Vaelmor软件", 0, 0, 200, 120)
                  .add(CONTROL("", IDC_PREVIEW, "Button", BS_OWNERDRAW | WS_TABSTOP, 90, 4, 106, 106))
                  .add(PUSHBUTTON("其它", IDC_OTHER, 8, 8, 40, 14))
                  .add(COMBOBOX(IDC_FONTS, 8, 30, 70, 80,
                                CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL))
                  .add(PUSHBUTTON("确定", IDOK, 8, 90, 40, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillOwnerDrawResources)

namespace {

// Paints a black square with two rings: the outer one in the first
// colour, the inner one in the second.
class CRingButton : public CButton {
public:
    COLORREF outer = RGB(255, 0, 0);
    COLORREF inner = RGB(0, 0, 255);
    int draws = 0;
    UINT lastState = 0;

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++draws;
        lastState = dis->itemState;
        CDC* dc = CDC::FromHandle(dis->hDC);
        CRect r(dis->rcItem);
        dc->FillSolidRect(&r, RGB(0, 0, 0));
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        int unit = r.Height() / 10;
        for (int k = 0; k < 2; ++k) {
            CPen pen(PS_SOLID, 3, k == 0 ? outer : inner);
            CPen* oldPen = dc->SelectObject(&pen);
            CRect ring = r;
            ring.DeflateRect((k * 3 + 1) * unit, (k * 3 + 1) * unit);
            dc->Ellipse(&ring);
            dc->SelectObject(oldPen);
        }
        dc->SelectObject(oldBrush);
    }
};

// Fills its field green and remembers what it was asked to paint.
class CMarkedCombo : public CComboBox {
public:
    int draws = 0;
    DRAWITEMSTRUCT last{};

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++draws;
        last = *dis;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(0, 160, 0));
    }
};

class CRingDlg : public CDialog {
public:
    CRingDlg() : CDialog(IDD_RINGS) {}
    CRingButton preview;
    CMarkedCombo fonts;
    int clicks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_PREVIEW, preview);
        DDX_Control(pDX, IDC_FONTS, fonts);
    }
    afx_msg void OnPreview() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRingDlg, CDialog)
    ON_BN_CLICKED(IDC_PREVIEW, OnPreview)
END_MESSAGE_MAP()

class OwnerDrawTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_RINGS));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }

    // The colour of the picture at a point of the preview's client area.
    COLORREF pictured(HBITMAP picture, POINT client) {
        RECT frame;
        dlg.GetWindowRect(&frame);
        ::ClientToScreen(dlg.preview.m_hWnd, &client);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, picture);
        COLORREF c = GetPixel(dc, client.x - frame.left, client.y - frame.top);
        DeleteDC(dc);
        return c;
    }
    HBITMAP picture(const char* name) {
        std::string path = vaelmor::testing::makeTempDir("owner") + name;
        EXPECT_TRUE(ui::renderPng(dlg.m_hWnd, path));
        return vaelmor::gdi::loadBitmapFile(path);
    }

    CRingDlg dlg;
};

}  // namespace

TEST_F(OwnerDrawTest, TheButtonPaintsItselfIntoThePicture) {
    HBITMAP shot = picture("rings.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(dlg.preview.draws, 0);
    CRect r;
    dlg.preview.GetClientRect(&r);
    int unit = r.Height() / 10;
    int middle = r.Height() / 2;
    // Black in the corner, the outer ring one unit in, the inner four units in.
    EXPECT_EQ(pictured(shot, POINT{2, 2}), RGB(0, 0, 0));
    EXPECT_EQ(pictured(shot, POINT{unit, middle}), RGB(255, 0, 0));
    EXPECT_EQ(pictured(shot, POINT{4 * unit, middle}), RGB(0, 0, 255));
    EXPECT_EQ(pictured(shot, POINT{middle, middle}), RGB(0, 0, 0));
    DeleteObject(shot);

    // New colours show after the button is repainted.
    dlg.preview.outer = RGB(0, 200, 0);
    dlg.preview.Invalidate();
    shot = picture("rings-again.png");
    EXPECT_EQ(pictured(shot, POINT{unit, middle}), RGB(0, 200, 0));
    DeleteObject(shot);
}

TEST_F(OwnerDrawTest, AClickIsTheParentsAndARightClickNothing) {
    HWND button = ui::findControl(dlg.m_hWnd, "4701");
    ASSERT_EQ(button, dlg.preview.m_hWnd);
    ASSERT_TRUE(ui::click(button));
    EXPECT_EQ(dlg.clicks, 1);
    ASSERT_TRUE(ui::rightClick(button));
    EXPECT_EQ(dlg.clicks, 1);
    // The driver lists it as a plain button, with no check state.
    std::string listed = ui::describe(dlg.m_hWnd);
    size_t at = listed.find("4701");
    ASSERT_NE(at, std::string::npos) << vaelmor::gbkToUtf8(listed);
    std::string line = listed.substr(at, listed.find('\n', at) - at);
    EXPECT_EQ(line.find("[ ]"), std::string::npos) << vaelmor::gbkToUtf8(line);
}

TEST_F(OwnerDrawTest, AnOwnerDrawnDropDownListPaintsItsField) {
    dlg.fonts.AddString("Arial");
    dlg.fonts.SetItemData(dlg.fonts.AddString("txt.shx"), 4);
    dlg.fonts.SetCurSel(1);
    HBITMAP shot = picture("combo.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_GT(dlg.fonts.draws, 0);
    EXPECT_EQ(dlg.fonts.last.CtlType, (UINT)ODT_COMBOBOX);
    EXPECT_EQ(dlg.fonts.last.itemID, 1u);
    EXPECT_EQ(dlg.fonts.last.itemData, 4u);
    EXPECT_TRUE(dlg.fonts.last.itemState & ODS_COMBOBOXEDIT);
    // The field is what the combo painted.
    RECT frame, field = dlg.fonts.last.rcItem;
    dlg.GetWindowRect(&frame);
    POINT centre{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
    ::ClientToScreen(dlg.fonts.m_hWnd, &centre);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, shot);
    EXPECT_EQ(GetPixel(dc, centre.x - frame.left, centre.y - frame.top), RGB(0, 160, 0));
    DeleteDC(dc);
    DeleteObject(shot);
    // No selection: it is asked to paint the empty field.
    dlg.fonts.SetCurSel(-1);
    shot = picture("combo-empty.png");
    EXPECT_EQ(dlg.fonts.last.itemID, (UINT)-1);
    DeleteObject(shot);
}
