// The two small classes of luxplan's dialogs: the guard that makes the
// module's resources current (restoring only what there was, nested guards
// in reverse order), and the combo box whose list widens to its longest
// entry when it drops, measured in the control's own DC.
#include "lux_fixture.h"

#include "luxplan/common/CAutoWidthComboBox.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"

namespace ui = vaelmor::ui;

using ResourceOverride = LuxplanTest;

TEST_F(ResourceOverride, AGuardMadeWithoutAHandleRestoresNothing) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_hCurrentResourceHandle = nullptr;
    {
        CResourceOverride guard;
        EXPECT_EQ(state->m_hCurrentResourceHandle, LuxGlobals().instance);
    }
    EXPECT_EQ(state->m_hCurrentResourceHandle, LuxGlobals().instance);
}

TEST_F(ResourceOverride, NestedGuardsRestoreInReverseOrder) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    const HINSTANCE host = reinterpret_cast<HINSTANCE>(0x1000);
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x2000);
    state->m_hCurrentResourceHandle = host;
    {
        CResourceOverride outer;
        EXPECT_EQ(state->m_hCurrentResourceHandle, LuxGlobals().instance);
        state->m_hCurrentResourceHandle = other;  // what a dialog in between may switch to
        {
            CResourceOverride inner;
            EXPECT_EQ(state->m_hCurrentResourceHandle, LuxGlobals().instance);
        }
        EXPECT_EQ(state->m_hCurrentResourceHandle, other);
    }
    EXPECT_EQ(state->m_hCurrentResourceHandle, host);
}

namespace {

enum { IDD_LAMPMODELS = 3901, IDC_MODELS = 1230, IDC_EMPTY = 1237 };

void fillDialogSupportResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_LAMPMODELS, "光源型号", 0, 0, 160, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(COMBOBOX(IDC_MODELS, 7, 7, 40, 80, CBS_DROPDOWNLIST | WS_VSCROLL))
                  .add(COMBOBOX(IDC_EMPTY, 60, 7, 8, 80, CBS_DROPDOWNLIST | WS_VSCROLL)));
}

}  // namespace

VAELMOR_RESOURCES(fillDialogSupportResources)

namespace {

class CLampModelsDlg : public CDialog {
public:
    CLampModelsDlg() : CDialog(IDD_LAMPMODELS) {}
    CAutoWidthComboBox models, empty;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_MODELS, models);
        DDX_Control(pDX, IDC_EMPTY, empty);
    }
};

}  // namespace

using AutoWidthComboBox = LuxplanTest;

TEST_F(AutoWidthComboBox, TheListWidensToItsLongestEntryWhenItDrops) {
    CLampModelsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LAMPMODELS));
    dlg.ShowWindow(SW_SHOW);
    for (const char* model : {"T5-28W", "TC-L 36W/840 荧光灯", "LED"}) dlg.models.AddString(model);
    const int boxWidth = dlg.models.GetDroppedWidth();
    ASSERT_LT(boxWidth, 150);
    // The DC's own font is the system font, 8 pixels a byte: 19 bytes, then
    // a scroll bar (16) and two edges (2 each).
    EXPECT_TRUE(ui::click(dlg.models.m_hWnd)) << ui::lastError();
    EXPECT_EQ(dlg.models.GetDroppedWidth(), 19 * 8 + 16 + 2 * 2);
    // An empty list drops a scroll bar and two edges wide.
    EXPECT_TRUE(ui::click(dlg.empty.m_hWnd)) << ui::lastError();
    EXPECT_EQ(dlg.empty.GetDroppedWidth(), 16 + 2 * 2);
    dlg.DestroyWindow();
}
