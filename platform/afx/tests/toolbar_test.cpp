// The toolbar in a dialog, as the text tools' windows use it: a bar loaded
// from a TOOLBAR resource whose id is also a dialog's, laid out at the top
// by RepositionBars with the editor below it, its buttons clicked by their
// id or their tip text as a person would, its tips asked of the dialog, a
// second bar's buttons loaded over the first, and its pictures shown.
#include "afxext.h"
#include "picture.h"
#include "ui_fixture.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

enum {
    IDD_BAR = 4100,          // a dialog and a toolbar of the same id
    IDR_EDITBAR = 4101,
    IDC_NOTE = 1017,
    ID_PLACE = 1030,
    ID_UNDO = 1037,
    ID_CONFIRM = 1039,
};

// Four pictures of 12 x 10 pixels: each a block of its own colour.
vaelmor::afx::ImageResource strip(UINT id, int pictures) {
    vaelmor::afx::ImageResource image;
    image.key = id;
    image.width = 12 * pictures;
    image.height = 10;
    const uint32_t colours[] = {0xFFFF0000, 0xFF00A000, 0xFF0000FF, 0xFF000000};
    image.argb.resize((size_t)(image.width * image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.argb[(size_t)(y * image.width + x)] = colours[(x / 12) % 4];
    return image;
}

void fillToolbarResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_BAR, "工具栏", 0, 0, 200, 100, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                  .add(EDITTEXT(IDC_NOTE, 0, 20, 200, 79, ES_MULTILINE | ES_WANTRETURN)));
    rc.toolbar({IDD_BAR, 12, 10, {ID_PLACE, 0, ID_UNDO}});
    rc.bitmap(strip(IDD_BAR, 2));
    rc.toolbar({IDR_EDITBAR, 12, 10, {ID_PLACE, ID_UNDO, 0, ID_CONFIRM}});
    rc.bitmap(strip(IDR_EDITBAR, 3));
    rc.string(ID_PLACE, "放置文字\n放置");
    rc.string(ID_UNDO, "\nUndo");
    rc.string(ID_CONFIRM, "\n确定");
}

}  // namespace

VAELMOR_RESOURCES(fillToolbarResources)

namespace {

class BarDlg : public CDialog {
public:
    BarDlg() : CDialog(IDD_BAR, nullptr) {}
    CToolBar bar;
    std::vector<int> commands;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS);
        bar.LoadToolBar(IDD_BAR);
        RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const int id = LOWORD(wParam);
        if (id == ID_PLACE || id == ID_UNDO || id == ID_CONFIRM) {
            commands.push_back(id);
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // The tip is the part of the command's string after its line break.
    BOOL OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
        auto* tip = (TOOLTIPTEXT*)header;
        CString text;
        if (text.LoadString((UINT)header->idFrom)) {
            const int cut = text.Find('\n');
            const CString shown = cut >= 0 ? text.Mid(cut + 1) : text;
            snprintf(tip->szText, sizeof tip->szText, "%s", (LPCSTR)shown);
        }
        *result = 0;
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDlg, CDialog)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

class Toolbars : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_BAR));
        dlg.ShowWindow(SW_SHOW);
        ui::setTargetWindow(dlg.m_hWnd);
    }
    void TearDown() override {
        ui::setTargetWindow(nullptr);
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    BarDlg dlg;
};

}  // namespace

TEST_F(Toolbars, LoadsItsButtonsAndLiesAboveTheEditor) {
    ASSERT_EQ(dlg.bar.GetCount(), 3);
    EXPECT_EQ(dlg.bar.GetItemID(0), (UINT)ID_PLACE);
    EXPECT_EQ(dlg.bar.GetItemID(1), (UINT)ID_SEPARATOR);
    EXPECT_EQ(dlg.bar.CommandToIndex(ID_UNDO), 2);
    // A button is its picture and 7 pixels.
    CRect button;
    dlg.bar.GetItemRect(0, &button);
    EXPECT_EQ(button.Width(), 19);
    EXPECT_EQ(button.Height(), 17);
    // The bar spans the client's width at its top.
    CRect client, place;
    dlg.GetClientRect(&client);
    dlg.bar.GetWindowRect(&place);
    dlg.ScreenToClient(&place);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(place.Width(), client.Width());
    EXPECT_GE(place.Height(), button.Height());
    // The query tells the room below the bar without moving anything.
    CRect room;
    dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, CWnd::reposQuery, &room);
    EXPECT_EQ(room.top, place.bottom);
    EXPECT_EQ(room.bottom, client.bottom);
}

TEST_F(Toolbars, AClickOnAButtonSendsItsIdToTheDialog) {
    EXPECT_TRUE(ui::run("click 1037")) << ui::lastError();
    EXPECT_TRUE(ui::run("click 放置")) << ui::lastError();
    EXPECT_EQ(dlg.commands, (std::vector<int>{ID_UNDO, ID_PLACE}));
    // A disabled button cannot be clicked; a button the bar lacks is no control.
    dlg.bar.SendMessage(TB_ENABLEBUTTON, ID_UNDO, FALSE);
    EXPECT_FALSE(ui::run("click 1037"));
    EXPECT_FALSE(ui::run("click 1039"));
    EXPECT_EQ(dlg.commands.size(), 2u);
    // A control of the window goes before a button of the same id.
    EXPECT_TRUE(ui::run("set 1017 abc")) << ui::lastError();
}

TEST_F(Toolbars, TipsComeFromTheDialog) {
    EXPECT_TRUE(ui::run("tooltip 1030")) << ui::lastError();
    EXPECT_TRUE(printedText("1030 提示 “放置”")) << console();
    const std::string described = ui::describe(dlg.m_hWnd);
    EXPECT_NE(described.find("1030“放置” | 1037“Undo”"), std::string::npos) << vaelmor::gbkToUtf8(described);
}

TEST_F(Toolbars, ASecondBarTakesThePlaceOfTheFirstAndItsPicturesShow) {
    ASSERT_TRUE(dlg.bar.LoadToolBar(IDR_EDITBAR));
    dlg.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    ASSERT_EQ(dlg.bar.GetCount(), 4);
    EXPECT_EQ(dlg.bar.GetItemID(3), (UINT)ID_CONFIRM);
    EXPECT_TRUE(ui::run("click 确定")) << ui::lastError();
    EXPECT_EQ(dlg.commands, std::vector<int>{ID_CONFIRM});
    EXPECT_FALSE(dlg.bar.LoadToolBar(4999)) << "no such toolbar";

    const std::string png = vaelmor::testing::makeTempDir("toolbar") + "bar.png";
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, png)) << ui::lastError();
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    // The third button shows the third picture, blue, inside its own place.
    CRect frame, bar, button;
    dlg.GetWindowRect(&frame);
    dlg.bar.GetWindowRect(&bar);
    dlg.bar.GetItemRect(3, &button);
    button.OffsetRect(bar.left - frame.left, bar.top - frame.top);
    EXPECT_GT(picture.ofColour(button, RGB(0, 0, 255)), 60);
    EXPECT_EQ(picture.ofColour(button, RGB(255, 0, 0)), 0);
}
