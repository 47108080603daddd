// The options dialog; see TextOptionsDlg.h.
#include "scribe/dialogs/TextOptionsDlg.h"

#include <afxcmn.h>

#include <climits>

#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/FieldChecks.h"
#include "scribe/module/TextModule.h"

namespace {

// Collects a fixed-height flag and three whole numbers, count, increment and distance, for text
// placement. DoDataExchange carries the edits as text, while the matching int members keep the
// last accepted numbers; an edit is checked when it loses the focus, and the count and increment
// can also be stepped by spin arrows. TextModule's placement mode decides at opening which
// controls are visible and how tall the window is. The object lives on the heap, is reached
// through the module's optionsDialog and deletes itself once its window is gone.
const char kHelpTopic[] = "书写汉字/文字书写编辑.html#放置和编辑";

}  // namespace

BEGIN_MESSAGE_MAP(TextOptionsDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_OPT_FIXED_HEIGHT, OnFixedHeight)
    ON_BN_CLICKED(IDC_OPT_FIXED_SPACING, OnFixedSpacing)
    ON_EN_KILLFOCUS(IDC_OPT_COUNT, OnCountKillFocus)
    ON_EN_KILLFOCUS(IDC_OPT_INCREMENT, OnIncrementKillFocus)
    ON_EN_KILLFOCUS(IDC_OPT_DISTANCE, OnDistanceKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPT_COUNT_SPIN, OnCountSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OPT_INCREMENT_SPIN, OnIncrementSpin)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

TextOptionsDlg::TextOptionsDlg(CWnd* parent) : CDialog(IDD_TEXT_OPTIONS, parent) {}

void TextOptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_OPT_FIXED_HEIGHT, m_fixedHeight);
    DDX_Text(pDX, IDC_OPT_COUNT, m_countText);
    DDX_Text(pDX, IDC_OPT_INCREMENT, m_incrementText);
    DDX_Text(pDX, IDC_OPT_DISTANCE, m_distanceText);
}

BOOL TextOptionsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON"))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    LayOutForPlacementMode();
    return TRUE;
}

void TextOptionsDlg::LayOutForPlacementMode() {
    if (TextModule().placementMode == kPlacementDynamic) {
        GetDlgItem(IDC_OPT_FIXED_HEIGHT)->ShowWindow(SW_SHOW);
        // These controls are only hidden, so the count's edit still has a rectangle to measure
        // below.
        for (int id : {IDC_OPT_COUNT, IDC_OPT_COUNT_SPIN, IDC_OPT_COUNT_LABEL, IDC_OPT_FIXED_SPACING, IDC_OPT_DISTANCE})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        SetWindowText("动态—Vaelmor软件");
        // Cut below the first row: 4 pixels under the count's edit.
        CRect window, count;
        GetWindowRect(&window);
        GetDlgItem(IDC_OPT_COUNT)->GetWindowRect(&count);
        // Both bottoms are screen coordinates: with window.top 100 and count.bottom 180 the new
        // height is 84.
        MoveWindow(window.left, window.top, window.Width(), count.bottom + 4 - window.top);
    }
    // The resizing comes first, so that CenterWindow centres the final height.
    EnableDistance();
    CenterWindow();
}

void TextOptionsDlg::EnableDistance() {
    const bool fixedSpacing = IsDlgButtonChecked(IDC_OPT_FIXED_SPACING) == BST_CHECKED;
    GetDlgItem(IDC_OPT_DISTANCE)->EnableWindow(fixedSpacing);
}

// The close box and Escape leave the dialog open; Enter hands the focus to the host.
void TextOptionsDlg::OnClose() {}
void TextOptionsDlg::OnCancel() {}
// The CDialog version is not called: its EndDialog would hide a modeless dialog without destroying
// it.
void TextOptionsDlg::OnOK() { FocusHostWindow(); }

// The dialog must be created with new, and nothing may use it after this. The pointer is compared
// first so that another dialog registered meanwhile is not forgotten.
void TextOptionsDlg::PostNcDestroy() {
    if (TextModule().optionsDialog == this) TextModule().optionsDialog = nullptr;
    delete this;
}

BOOL TextOptionsDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpTopic(this, kHelpTopic);
    return TRUE;
}

// The default window procedure answers 0 to an unknown message, so 1 shows that this dialog is
// there.
LRESULT TextOptionsDlg::OnPing(WPARAM, LPARAM) { return 1; }

void TextOptionsDlg::OnFixedHeight() { UpdateData(TRUE); }

void TextOptionsDlg::OnFixedSpacing() {
    UpdateData(TRUE);
    EnableDistance();
}

// The text must be a member bound in DoDataExchange, or neither UpdateData call would reach its
// edit.
void TextOptionsDlg::CheckField(CString& text, int& value) {
    UpdateData(TRUE);
    if (!CheckIntField(text, "> 0", "大于0", &value)) UpdateData(FALSE);
}

void TextOptionsDlg::OnCountKillFocus() { CheckField(m_countText, m_count); }
void TextOptionsDlg::OnIncrementKillFocus() { CheckField(m_incrementText, m_increment); }
void TextOptionsDlg::OnDistanceKillFocus() { CheckField(m_distanceText, m_distance); }

void TextOptionsDlg::Step(NMHDR* header, LRESULT* result, CString& text, int& value) {
    // The up arrow proposes a negative change in the spin's default range.
    // A step beyond either end of the range (1 up to the largest int) is
    // refused, as one below 1 always was.
    const auto* change = (NMUPDOWN*)header;
    // Only the sign of iDelta counts, so a larger delta still moves by 1. The sum is a long long,
    // so that the largest int plus 1 is compared and not overflowed.
    const long long stepped = (long long)value + (change->iDelta < 0 ? 1 : -1);
    *result = 0;
    if (stepped < 1 || stepped > INT_MAX) return;
    value = (int)stepped;
    text.Format("%d", value);
    UpdateData(FALSE);
}

void TextOptionsDlg::OnCountSpin(NMHDR* header, LRESULT* result) { Step(header, result, m_countText, m_count); }
void TextOptionsDlg::OnIncrementSpin(NMHDR* header, LRESULT* result) {
    Step(header, result, m_incrementText, m_increment);
}
