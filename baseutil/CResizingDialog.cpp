// The resizable dialog base; see CResizingDialog.h.
//
// The saved geometry is restored whenever all four values were saved and
// the size is a real one, a position of 0 included; a position that would
// put the window off the screen (a screen that has since grown smaller, a
// window closed while dragged away) is brought back so that the window
// lies on the work area as far as its size allows.
#include "CResizingDialog.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CResizingDialog, CDialog)

BEGIN_MESSAGE_MAP(CResizingDialog, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char* const kWidthKey = "CX";
const char* const kHeightKey = "CY";
const char* const kLeftKey = "X";
const char* const kTopKey = "Y";

// A saved value: false when the key is missing or holds no decimal number.
bool readSaved(const CString& section, const char* key, const CString& file, int& value) {
    char text[MAX_PATH + 1] = "";
    GetPrivateProfileStringA(section, key, "", text, sizeof text, file);
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    char* end = nullptr;
    const long number = std::strtol(trimmed, &end, 10);
    if (!end || *end != '\0') return false;
    value = (int)number;
    return true;
}

void writeSaved(const CString& section, const char* key, int value, const CString& file) {
    CString text;
    text.Format("%d", value);
    WritePrivateProfileStringA(section, key, text, file);
}

// Where the window may lie: the work area, else the whole screen.
CRect workArea() {
    CRect area(0, 0, 0, 0);
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) || area.IsRectEmpty())
        area.SetRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return area;
}

// The left or top edge moved so that the extent lies within [low, high)
// where it fits, else starts at low.
int keptWithin(int edge, int extent, int low, int high) { return std::max(low, std::min(edge, high - extent)); }

}  // namespace

CResizingDialog::CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nIDTemplate(nIDTemplate), m_GripperRect(0, 0, 0, 0) {}

CResizingDialog::~CResizingDialog() = default;

void CResizingDialog::AddControl(UINT nID, DWORD dwAnchors) {
    const DWORD anchors = dwAnchors & 0xFFFF;
    if (anchors == 0) return;
    m_control_info.Add((anchors << 16) | (nID & 0xFFFF));
}

CString CResizingDialog::GetIniFileName() {
    char module[MAX_PATH] = "";
    GetModuleFileNameA(AfxGetInstanceHandle(), module, MAX_PATH);
    CString folder = module;
    int cut = folder.ReverseFind('\\');
    if (cut >= 0) folder = folder.Left(cut);
    // The folder above, unless the module lies in a drive's root.
    cut = folder.ReverseFind('\\');
    if (cut >= 2) folder = folder.Left(cut);
    return folder + "\\baseutil.ini";
}

CString CResizingDialog::GetIniSection() {
    CString section;
    section.Format("%x", m_nIDTemplate);
    return section;
}

int CResizingDialog::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
    m_minWidth = lpCreateStruct->cx;
    m_minHeight = lpCreateStruct->cy;
    return 0;
}

BOOL CResizingDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bRestored = m_bRememberSize && RestoreGeometry();
    return FALSE;
}

// MFC centres a dialog whose place did not change during its
// initialisation; one restored to the place its template gives (the
// corner of the screen, saved as 0) would be centred and lose that place.
BOOL CResizingDialog::CheckAutoCenter() { return m_bRestored ? FALSE : CDialog::CheckAutoCenter(); }

bool CResizingDialog::RestoreGeometry() {
    const CString file = GetIniFileName();
    const CString section = GetIniSection();
    int cx = 0, cy = 0, x = 0, y = 0;
    if (!readSaved(section, kWidthKey, file, cx) || !readSaved(section, kHeightKey, file, cy) ||
        !readSaved(section, kLeftKey, file, x) || !readSaved(section, kTopKey, file, y))
        return false;
    if (cx <= 0 || cy <= 0) return false;
    const CRect area = workArea();
    x = keptWithin(x, cx, area.left, area.right);
    y = keptWithin(y, cy, area.top, area.bottom);
    MoveWindow(x, y, cx, cy, TRUE);
    return true;
}

void CResizingDialog::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // A minimized dialog keeps its layout for when it is restored.
    if (nType == SIZE_MINIMIZED) return;
    if (m_old_cx != 0 && m_control_info.GetSize() > 0) {
        const int dx = cx - m_old_cx;
        const int dy = cy - m_old_cy;
        for (INT_PTR i = 0; i < m_control_info.GetSize(); ++i) {
            const DWORD info = m_control_info[i];
            const DWORD anchors = info >> 16;
            CWnd* control = GetDlgItem((int)(info & 0xFFFF));
            if (!control || anchors == 0) continue;
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            if (anchors & RESIZE_HOR) rect.right += dx;
            else if (anchors & ANCHOR_RIGHT) rect.OffsetRect(dx, 0);
            if (anchors & RESIZE_VER) rect.bottom += dy;
            else if (anchors & ANCHOR_BOTTOM) rect.OffsetRect(0, dy);
            control->MoveWindow(&rect, TRUE);
        }
    }
    m_old_cx = cx;
    m_old_cy = cy;
    if (m_bDrawGripper) InvalidateRect(&m_GripperRect, TRUE);
}

void CResizingDialog::OnPaint() {
    CDialog::OnPaint();
    if (!m_bDrawGripper) return;
    CRect client;
    GetClientRect(&client);
    m_GripperRect = client;
    m_GripperRect.left = client.right - GetSystemMetrics(SM_CXHSCROLL);
    m_GripperRect.top = client.bottom - GetSystemMetrics(SM_CYVSCROLL);
    CClientDC dc(this);
    dc.DrawFrameControl(&m_GripperRect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}

LRESULT CResizingDialog::OnNcHitTest(CPoint point) { return CDialog::OnNcHitTest(point); }

void CResizingDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    if (m_minWidth != 0) {
        lpMMI->ptMinTrackSize.x = m_minWidth;
        lpMMI->ptMinTrackSize.y = m_minHeight;
        return;
    }
    CDialog::OnGetMinMaxInfo(lpMMI);
}

void CResizingDialog::OnDestroy() {
    if (m_bRememberSize && m_old_cx != 0 && m_old_cy != 0) {
        CRect rect;
        GetWindowRect(&rect);
        const CString file = GetIniFileName();
        const CString section = GetIniSection();
        writeSaved(section, kWidthKey, rect.Width(), file);
        writeSaved(section, kHeightKey, rect.Height(), file);
        writeSaved(section, kLeftKey, rect.left, file);
        writeSaved(section, kTopKey, rect.top, file);
    }
    m_minWidth = m_minHeight = 0;
    m_old_cx = m_old_cy = 0;
    CDialog::OnDestroy();
}
