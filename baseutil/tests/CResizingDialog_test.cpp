// CResizingDialog on a template of the tests' own: controls follow a
// scripted resize of the frame by their anchors, the template's size is the
// smallest, a minimize leaves the layout alone, and the geometry is kept in
// "baseutil.ini" beside the program under the template's section and comes
// back on the screen, a position of 0 included.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "CResizingDialog.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"

using dialogtest::DialogTest;
using dialogtest::rectInParent;

namespace {

const UINT kTemplate = 7001;  // section "1b59"

void fillCResizingDialogResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kTemplate, "可调大小", 0, 0, 200, 120, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                  .add(EDITTEXT(101, 10, 10, 80, 14))
                  .add(PUSHBUTTON("按钮", 102, 150, 90, 40, 14))
                  .add(LTEXT("固定", 103, 10, 40, 40, 10))
                  .add(LISTBOX(104, 100, 10, 90, 70))
                  .add(PUSHBUTTON("加宽", 105, 10, 60, 40, 14))
                  .add(PUSHBUTTON("加高", 106, 60, 60, 30, 14))
                  .add(PUSHBUTTON("右移", 107, 10, 90, 30, 14))
                  .add(PUSHBUTTON("下移", 108, 50, 90, 30, 14)));
}

VAELMOR_RESOURCES(fillCResizingDialogResources)

// How a control's left, top, right and bottom edge follow (dx, dy): 1 for
// the full change, 0 for none.
struct AnchorCase {
    int id;
    DWORD anchors;
    int left, top, right, bottom;
};
const AnchorCase kAnchors[] = {
    {101, 12, 0, 0, 1, 1},  // widens and grows taller
    {102, 3, 1, 1, 1, 1},   // moves both ways
    {103, 0, 0, 0, 0, 0},   // registers nothing
    {104, 4 | 2, 0, 1, 1, 1},  // widens and moves down
    {105, 4 | 1, 0, 0, 1, 0},  // widening wins over moving right
    {106, 8 | 2, 0, 0, 0, 1},  // growing taller wins over moving down
    {107, 1, 1, 0, 1, 0},
    {108, 2, 0, 1, 0, 1},
};

class CAnchoredDlg : public CResizingDialog {
public:
    CAnchoredDlg() : CResizingDialog(kTemplate) {}
    INT_PTR registered() const { return m_control_info.GetSize(); }
    CSize minimum() const { return CSize(m_minWidth, m_minHeight); }

protected:
    BOOL OnInitDialog() override {
        for (const AnchorCase& c : kAnchors) AddControl(c.id, c.anchors);
        AddControl(103, 0x10000);  // only the low 16 bits are anchors
        return CResizingDialog::OnInitDialog();
    }
};

CRect windowRect(const CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

class ResizingDialogTest : public DialogTest {
protected:
    void open(CAnchoredDlg& dlg) {
        ASSERT_TRUE(dlg.Create(kTemplate));
        dlg.ShowWindow(SW_SHOW);
    }
};

}  // namespace

TEST_F(ResizingDialogTest, AnchorsMoveTheirControlsByTheFullChange) {
    CAnchoredDlg dlg;
    open(dlg);
    EXPECT_EQ(dlg.registered(), 7) << "anchors of 0 register nothing";
    RECT before[std::size(kAnchors)];
    for (size_t i = 0; i < std::size(kAnchors); ++i) before[i] = rectInParent(dlg.GetDlgItem(kAnchors[i].id)->m_hWnd);
    const CRect frame = windowRect(dlg);
    const int dx = 90, dy = 50;
    ASSERT_TRUE(vaelmor::ui::resize(dlg.m_hWnd, frame.Width() + dx, frame.Height() + dy)) << vaelmor::ui::lastError();
    for (size_t i = 0; i < std::size(kAnchors); ++i) {
        const AnchorCase& c = kAnchors[i];
        RECT after = rectInParent(dlg.GetDlgItem(c.id)->m_hWnd);
        EXPECT_EQ(after.left, before[i].left + c.left * dx) << c.id;
        EXPECT_EQ(after.top, before[i].top + c.top * dy) << c.id;
        EXPECT_EQ(after.right, before[i].right + c.right * dx) << c.id;
        EXPECT_EQ(after.bottom, before[i].bottom + c.bottom * dy) << c.id;
    }

    // Back to the template's size, every control is where it began.
    ASSERT_TRUE(vaelmor::ui::resize(dlg.m_hWnd, frame.Width(), frame.Height()));
    for (size_t i = 0; i < std::size(kAnchors); ++i)
        EXPECT_EQ(CRect(rectInParent(dlg.GetDlgItem(kAnchors[i].id)->m_hWnd)), CRect(before[i])) << kAnchors[i].id;
    dlg.DestroyWindow();
}

TEST_F(ResizingDialogTest, TheTemplateSizeIsTheSmallestAndAMinimizeMovesNothing) {
    CAnchoredDlg dlg;
    open(dlg);
    const CRect frame = windowRect(dlg);
    EXPECT_EQ(dlg.minimum(), frame.Size()) << "the size at creation";
    ASSERT_TRUE(vaelmor::ui::resize(dlg.m_hWnd, frame.Width() - 100, frame.Height() - 60));
    EXPECT_EQ(windowRect(dlg).Size(), frame.Size());

    ASSERT_TRUE(vaelmor::ui::resize(dlg.m_hWnd, frame.Width() + 40, frame.Height() + 30));
    const CRect grown = rectInParent(dlg.GetDlgItem(101)->m_hWnd);
    const CRect moved = rectInParent(dlg.GetDlgItem(102)->m_hWnd);
    dlg.ShowWindow(SW_MINIMIZE);
    dlg.ShowWindow(SW_RESTORE);
    EXPECT_EQ(CRect(rectInParent(dlg.GetDlgItem(101)->m_hWnd)), grown);
    EXPECT_EQ(CRect(rectInParent(dlg.GetDlgItem(102)->m_hWnd)), moved);
    dlg.DestroyWindow();
}

TEST_F(ResizingDialogTest, TheGeometryIsKeptUnderTheTemplatesSection) {
    CAnchoredDlg dlg;
    EXPECT_STREQ(dlg.GetIniSection(), "1b59");
    EXPECT_STREQ(dlg.GetIniFileName(), "C:\\suite\\baseutil.ini") << "beside the folder of the module";
    open(dlg);
    ASSERT_TRUE(vaelmor::ui::move(dlg.m_hWnd, 120, 80));
    const CRect frame = windowRect(dlg);
    ASSERT_TRUE(vaelmor::ui::resize(dlg.m_hWnd, frame.Width() + 30, frame.Height() + 20));
    const CRect saved = windowRect(dlg);
    dlg.DestroyWindow();
    EXPECT_EQ(iniText(), "[1b59]\r\nCX=" + std::to_string(saved.Width()) + "\r\nCY=" + std::to_string(saved.Height()) +
                             "\r\nX=" + std::to_string(saved.left) + "\r\nY=" + std::to_string(saved.top) + "\r\n");

    // Opened again, it comes back there, its controls laid out for that size.
    CAnchoredDlg again;
    open(again);
    EXPECT_EQ(windowRect(again), saved);
    CAnchoredDlg fresh;
    writeIni("");
    open(fresh);
    const RECT templateButton = rectInParent(fresh.GetDlgItem(102)->m_hWnd);
    EXPECT_EQ(rectInParent(again.GetDlgItem(102)->m_hWnd).left, templateButton.left + 30);
    fresh.DestroyWindow();
    again.DestroyWindow();
}

TEST_F(ResizingDialogTest, TheSavedGeometryComesBackOnTheScreen) {
    const int screenX = GetSystemMetrics(SM_CXSCREEN), screenY = GetSystemMetrics(SM_CYSCREEN);
    CRect templatePlace;
    {
        CAnchoredDlg dlg;
        open(dlg);
        templatePlace = windowRect(dlg);
        dlg.DestroyWindow();
    }
    struct Case {
        const char* keys;  // the section's lines
        CRect expected;    // null: the template's place
    };
    const Case cases[] = {
        {"CX=500\r\nCY=300\r\nX=0\r\nY=0\r\n", CRect(0, 0, 500, 300)},
        {"CX=500\r\nCY=300\r\nX=0\r\nY=40\r\n", CRect(0, 40, 500, 340)},
        {"CX=500\r\nCY=300\r\nX=5000\r\nY=4000\r\n", CRect(screenX - 500, screenY - 300, screenX, screenY)},
        {"CX=500\r\nCY=300\r\nX=-32000\r\nY=-32000\r\n", CRect(0, 0, 500, 300)},
        {"CX=500\r\nCY=300\r\nX=900\r\nY=10\r\n", CRect(screenX - 500, 10, screenX, 310)},
        {"CX=500\r\nCY=300\r\nX=10\r\n", CRect()},
        {"CX=0\r\nCY=300\r\nX=10\r\nY=10\r\n", CRect()},
        {"CX=abc\r\nCY=300\r\nX=10\r\nY=10\r\n", CRect()},
    };
    for (const Case& c : cases) {
        writeIni(std::string("[1b59]\r\n") + c.keys);
        CAnchoredDlg dlg;
        open(dlg);
        EXPECT_EQ(windowRect(dlg), c.expected.IsRectNull() ? templatePlace : c.expected) << c.keys;
        dlg.DestroyWindow();
    }
}
