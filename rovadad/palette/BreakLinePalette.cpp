// The break-line palette; see BreakLinePalette.h.
#include "rovadad/palette/BreakLinePalette.h"

#include "KpGlb.h"
#include "htmlhelp.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/PaletteState.h"
#include "sds.h"

// Runs a modeless dialog whose eight buttons all start the same command, SYB_ONE; what differs is
// the kind that a click leaves in PaletteState beforehand. The button table ties each id to its
// picture, row and kind, and the row doubles as the shared breakLayoutMode, which sets the
// window's height and whether the automatic-break box shows. The object deletes itself when its
// window is destroyed, so it has to be created with new.
IMPLEMENT_DYNAMIC(BreakLinePalette, CDialog)

namespace {

const UINT kQueryAliveMessage = 3333;
const int kAutomaticBreak = 1069;
const int kHelpButton = 1081;

struct BreakButton {
    int id;
    int bitmap;
    int row;
    int kind;
};
const BreakButton kButtons[8] = {
    {3455, 3212, 1, 11}, {3456, 3213, 1, 12}, {3457, 3214, 1, 13}, {3458, 3217, 1, 14},
    {3462, 3219, 0, 18}, {3463, 3220, 0, 19}, {3464, 3221, 0, 20}, {3465, 3222, 0, 21},
};

const BreakButton* buttonOf(int id) {
    for (const BreakButton& b : kButtons)
        if (b.id == id) return &b;
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(BreakLinePalette, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, 3455, 3465, OnBreakButton)
    ON_BN_CLICKED(kHelpButton, OnHelpButton)
    ON_WM_HELPINFO()
    ON_WM_CLOSE()
    ON_MESSAGE(kQueryAliveMessage, OnQueryAlive)
END_MESSAGE_MAP()

BreakLinePalette::BreakLinePalette() : CDialog((UINT)IDD, nullptr) {}

BreakLinePalette::~BreakLinePalette() {
    if (RovadadGlobals().breakLinePalette == this) RovadadGlobals().breakLinePalette = nullptr;
}

BOOL BreakLinePalette::Create(CWnd* parent) { return CDialog::Create((UINT)IDD, parent); }

int BreakLinePalette::BreakKindOf(int button) {
    const BreakButton* b = buttonOf(button);
    return b ? b->kind : 0;
}

// Unknown buttons give -1 because 0 is a real row, whereas BreakKindOf can use 0, which no button
// has as its kind.
int BreakLinePalette::BreakRowOf(int button) {
    const BreakButton* b = buttonOf(button);
    return b ? b->row : -1;
}

bool BreakLinePalette::AutomaticBreak() const { return IsDlgButtonChecked(kAutomaticBreak) == BST_CHECKED; }

BOOL BreakLinePalette::PreTranslateMessage(MSG* pMsg) {
    if (!sds_getmainhwnd()) return FALSE;
    if (::IsWindow(m_tooltip.GetSafeHwnd())) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL BreakLinePalette::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tooltip.Create(this);
    for (const BreakButton& b : kButtons) {
        CButton* button = (CButton*)GetDlgItem(b.id);
        if (!button) continue;
        m_tooltip.AddTool(button, (UINT)b.id);
        // Detach leaves the bitmap with the button and empties m_loading for the next round.
        if (m_loading.LoadBitmap((UINT)b.bitmap)) button->SetBitmap((HBITMAP)m_loading.Detach());
    }
    m_tooltip.Activate(TRUE);
    RovadadGlobals().breakLayoutMode = 1;
    ShowBreakOptions();
    return TRUE;
}

// Fits the window to breakLayoutMode, which must be set first. Row 1 gets 123 pixels and the box,
// checked anew each time; row 0 gets 98 pixels and no box.
void BreakLinePalette::ShowBreakOptions() {
    CWnd* check = GetDlgItem(kAutomaticBreak);
    if (check) check->ShowWindow(SW_HIDE);
    GetWindowRect(&m_windowRect);
    const int width = m_windowRect.right - m_windowRect.left;
    if (RovadadGlobals().breakLayoutMode == 1) {
        SetWindowPos(nullptr, 0, 0, width, 123, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (check) {
            check->ShowWindow(SW_SHOW);
            CheckDlgButton(kAutomaticBreak, BST_CHECKED);
        }
    } else {
        SetWindowPos(nullptr, 0, 0, width, 98, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void BreakLinePalette::OnBreakButton(UINT id) {
    const BreakButton* b = buttonOf((int)id);
    // The message range also takes in 3459 to 3461, which have no table entry and are ignored
    // here.
    if (!b) return;
    // Laying out only on a change of row keeps the user's choice in the box while buttons of row 1
    // are clicked in turn.
    if (RovadadGlobals().breakLayoutMode != b->row) {
        RovadadGlobals().breakLayoutMode = b->row;
        ShowBreakOptions();
    }
    PaletteState& state = Palette();
    // Written before the command is typed, as SYB_ONE carries no argument that names the break.
    state.activeKind = b->kind;
    state.activeKindWriter = kBreakLinePaletteWrote;
    HWND main = sds_getmainhwnd();
    ::SetActiveWindow(main);
    ::SetFocus(main);
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("SYB_ONE ", 1);
}

void BreakLinePalette::OnHelpButton() { OnHelpInfo(nullptr); }

BOOL BreakLinePalette::OnHelpInfo(HELPINFO*) {
    const CString topic = m_moduleFolder + "\\RE.VEV" + "::/绘折断剖切线/12.htm";
    HtmlHelpA(m_hWnd, topic, HH_DISPLAY_TOPIC, 0);
    return TRUE;
}

// The base class is not called, since ending a modeless dialog would only hide it.
void BreakLinePalette::OnOK() { ::SetFocus(sds_getmainhwnd()); }

// Esc does nothing: the palette stays open.
void BreakLinePalette::OnCancel() {}

void BreakLinePalette::OnClose() { DestroyWindow(); }

void BreakLinePalette::PostNcDestroy() {
    if (RovadadGlobals().breakLinePalette == this) RovadadGlobals().breakLinePalette = nullptr;
    // Nothing may use the object after this, so the shared pointer is cleared first.
    delete this;
}

LRESULT BreakLinePalette::OnQueryAlive(WPARAM, LPARAM) { return 1; }
