// The increment dialog; see IncrementDlg.h.
#include "scribe/dialogs/IncrementDlg.h"

#include <climits>

#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "odre.h"
#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/FieldChecks.h"
#include "scribe/module/TextModule.h"
#include "scribe/placement/PlacementSettings.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/text/StringFields.h"

namespace {

// Holds the count, spacing and step for placing copies and feeds them to the layout while the user
// drags. The edits exchange text, and a number changes only when its text passes the test for that
// field, so half-typed input leaves the last good value in force. LayOut turns the current numbers
// into a layout and takes back what the layout worked out, so the fields follow the drag. At least
// one of the spacing and count boxes stays ticked. The title chosen for the form also names its
// settings section, loaded at the start and saved as the window goes.
const char kCopyTitle[] = "复制—Vaelmor软件";
const char kIncrementTitle[] = "增量—Vaelmor软件";

// What each field takes: a count of copies from 1 to as many as a
// placement makes, a whole step of either sign, a spacing of 0 or more (the
// count's rule writes the spacing it gives back, 0 for a short drag).
CString CountCondition() {
    // The limit is written into the condition text itself; were kMostCopies 100, it would read ">
    // 0 && <= 100". CountWords states the same limit to the user, so the two must change together.
    CString condition;
    condition.Format("> 0 && <= %d", kMostCopies);
    return condition;
}
CString CountWords() {
    CString words;
    words.Format("1到%d之间", kMostCopies);
    return words;
}
const char kSpacingCondition[] = ">= 0";
const char kSpacingWords[] = "不小于0";

}  // namespace

BEGIN_MESSAGE_MAP(IncrementDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_INC_USE_SPACING, OnUseSpacing)
    ON_BN_CLICKED(IDC_INC_USE_COUNT, OnUseCount)
    ON_EN_KILLFOCUS(IDC_INC_COUNT, OnCountLeft)
    ON_EN_KILLFOCUS(IDC_INC_STEP, OnStepLeft)
    ON_EN_KILLFOCUS(IDC_INC_SPACING, OnSpacingLeft)
    ON_NOTIFY(UDN_DELTAPOS, IDC_INC_COUNT_SPIN, OnCountSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_INC_STEP_SPIN, OnStepSpin)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

IncrementDlg::IncrementDlg(CWnd* parent) : CDialog(IDD_INCREMENT, parent) {}

// Showing formats the numbers into text before the exchange; reading tests the text after it. With
// m_nCount at 5 and "0" typed, a read leaves m_countText as "0" and m_nCount at 5, and the next
// show puts "5" back in the field.
void IncrementDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        m_distText = FormatNumber(m_dDist);
        m_countText.Format("%d", m_nCount);
        m_addText.Format("%d", m_nAddValue);
    }
    DDX_Check(pDX, IDC_INC_USE_SPACING, m_chkDist);
    DDX_Check(pDX, IDC_INC_USE_COUNT, m_chkCount);
    DDX_Text(pDX, IDC_INC_SPACING, m_distText);
    DDX_Text(pDX, IDC_INC_COUNT, m_countText);
    DDX_Text(pDX, IDC_INC_STEP, m_addText);
    // The drags take the data at every sample: a field that holds nothing
    // the dialog takes keeps its value here without a word; leaving the
    // field says so.
    if (pDX->m_bSaveAndValidate) {
        TestRealField(m_distText, kSpacingCondition, &m_dDist);
        TestIntField(m_countText, CountCondition(), &m_nCount);
        TestIntField(m_addText, "", &m_nAddValue);
    }
}

// Serves as both the caption and the settings section, so the copy and increment forms keep
// separate values. It depends on m_copyForm, which OnInitDialog sets before the first call.
CString IncrementDlg::Title() const { return m_copyForm ? kCopyTitle : kIncrementTitle; }

BOOL IncrementDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The placement mode must be set before the dialog is created, because it decides here which
    // controls show and which section is read.
    m_copyForm = TextModule().globals.copyMode == kPlacementCopy;
    GetDlgItem(IDC_INC_STEP)->ShowWindow(m_copyForm ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_INC_STEP_SPIN)->ShowWindow(m_copyForm ? SW_HIDE : SW_SHOW);
    GetDlgItem(IDC_INC_STEP_LABEL)->ShowWindow(m_copyForm ? SW_HIDE : SW_SHOW);
    SetWindowText(Title());
    if (HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON"))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    KpIniFile::LoadWindowPos(this, Title(), DialogSettingsFile());
    CRect window, last;
    GetWindowRect(&window);
    GetDlgItem(m_copyForm ? IDC_INC_COUNT : IDC_INC_STEP)->GetWindowRect(&last);
    // The window ends 4 pixels below its last visible field. With the top at 100 and that field's
    // bottom at 296, the height becomes 200. The restored position is kept, but a restored height
    // is overridden.
    MoveWindow(window.left, window.top, window.Width(), last.bottom + 4 - window.top);
    const CString section = Title();
    m_chkDist = ReadDialogInt(section, "ChkDist", 0) ? 1 : 0;
    m_chkCount = ReadDialogInt(section, "ChkCount", 1) ? 1 : 0;
    // A section with both boxes off would leave the layout no rule to follow, so the count is
    // ticked.
    if (!m_chkDist && !m_chkCount) m_chkCount = 1;
    // What the file holds is taken as the fields take it.
    TestIntField(ReadDialogString(section, "AddValue", ""), "", &m_nAddValue);
    TestIntField(ReadDialogString(section, "Count", ""), CountCondition(), &m_nCount);
    TestRealField(ReadDialogString(section, "Dist", ""), kSpacingCondition, &m_dDist);
    Show();
    return TRUE;
}

// Reads the fields and writes them back, which replaces any refused text with the value still in
// force.
void IncrementDlg::Refresh() {
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void IncrementDlg::Show() { UpdateData(FALSE); }

// The caller says through copyRule which rule applies; m_copyForm is not consulted here.
CopyLayout IncrementDlg::LayOut(const OdGePoint3d& base, const OdGePoint3d& drag, bool copyRule) {
    CopyLayoutInput in;
    in.useCount = m_chkCount != 0;
    in.useSpacing = m_chkDist != 0;
    in.count = m_nCount;
    in.spacing = m_dDist;
    in.ratio = ScaleRatioOf(odreGetDatabase());
    in.copyForm = copyRule;
    const CopyLayout layout = LayOutCopies(base, drag, in);
    if (layout.spacingShown || layout.countShown) {
        // A value worked out by the layout replaces the member even without a window, and so is
        // the input of the next call. The fields are rewritten only while the window exists, since
        // UpdateData needs one.
        if (layout.spacingShown) m_dDist = layout.shownSpacing;
        if (layout.countShown) m_nCount = layout.shownCount;
        if (::IsWindow(GetSafeHwnd())) Show();
    }
    return layout;
}

void IncrementDlg::KeepOneTicked(int clicked) {
    // The click has already changed the box, so its new state is read first. If it cleared the
    // last tick, that same box is ticked again: clearing the count while spacing is off leaves the
    // count on.
    Refresh();
    if (!m_chkDist && !m_chkCount) {
        if (clicked == IDC_INC_USE_SPACING) m_chkDist = 1;
        else m_chkCount = 1;
        Show();
    }
}

void IncrementDlg::OnUseSpacing() { KeepOneTicked(IDC_INC_USE_SPACING); }
void IncrementDlg::OnUseCount() { KeepOneTicked(IDC_INC_USE_COUNT); }

void IncrementDlg::OnCountLeft() {
    // The read keeps the old number if the text is refused, but m_countText still holds what was
    // typed, and that is what the check judges. Show then restores the number in force.
    UpdateData(TRUE);
    if (!CheckIntField(m_countText, CountCondition(), CountWords(), &m_nCount)) Show();
}

void IncrementDlg::OnStepLeft() {
    UpdateData(TRUE);
    if (!CheckIntField(m_addText, "", "", &m_nAddValue)) Show();
}

void IncrementDlg::OnSpacingLeft() {
    UpdateData(TRUE);
    if (!CheckRealField(m_distText, kSpacingCondition, kSpacingWords, &m_dDist)) Show();
}

// Each spin stops at the ends of its range: the count at 1 and at the most
// copies a placement makes, the step at the ends of int.
void IncrementDlg::OnCountSpin(NMHDR* header, LRESULT* result) {
    *result = 0;
    UpdateData(TRUE);
    // Only the sign of iDelta counts: zero or less adds one, more than zero takes one away. From 1
    // a downward step gives 0, which the range test refuses, so the count stays 1.
    const long long next = (long long)m_nCount + (((NMUPDOWN*)header)->iDelta <= 0 ? 1 : -1);
    if (next >= 1 && next <= kMostCopies) m_nCount = (int)next;
    Show();
}

void IncrementDlg::OnStepSpin(NMHDR* header, LRESULT* result) {
    *result = 0;
    UpdateData(TRUE);
    // The sum is made in long long because INT_MAX + 1 would overflow an int; here it becomes
    // 2147483648 and the test below turns it down.
    const long long next = (long long)m_nAddValue + (((NMUPDOWN*)header)->iDelta <= 0 ? 1 : -1);
    if (next >= INT_MIN && next <= INT_MAX) m_nAddValue = (int)next;
    Show();
}

BOOL IncrementDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

// Empty on purpose of the modeless form: the CDialog versions would call EndDialog, which hides
// such a window without destroying it.
void IncrementDlg::OnOK() {}
void IncrementDlg::OnCancel() {}

void IncrementDlg::OnClose() { DestroyWindow(); }

// WM_DESTROY arrives while the child controls still exist, so the position and the last typed
// values can be read here; PostNcDestroy would be too late.
void IncrementDlg::OnDestroy() {
    const CString section = Title();
    KpIniFileBatch batch(DialogSettingsFile());
    KpIniFile::SaveWindowPos(this, section, DialogSettingsFile());
    UpdateData(TRUE);
    WriteDialogInt(section, "ChkDist", m_chkDist);
    WriteDialogInt(section, "ChkCount", m_chkCount);
    WriteDialogInt(section, "AddValue", m_nAddValue);
    WriteDialogInt(section, "Count", m_nCount);
    CString dist;
    // The spacing is stored as text with six decimals, 2.5 as "2.500000", and comes back through
    // the same test as typed text.
    dist.Format("%f", m_dDist);
    WriteDialogString(section, "Dist", dist);
    batch.Commit();
    CDialog::OnDestroy();
}

void IncrementDlg::PostNcDestroy() {
    // The shared pointer is cleared before the object goes, and only if it points to this dialog,
    // so that one opened since keeps its entry.
    if (TextModule().globals.incrementDialog == this) TextModule().globals.incrementDialog = nullptr;
    delete this;
}

LRESULT IncrementDlg::OnPing(WPARAM, LPARAM) { return 1; }
