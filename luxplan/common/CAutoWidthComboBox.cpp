// The auto-width combo box; see CAutoWidthComboBox.h.
#include "luxplan/common/CAutoWidthComboBox.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CAutoWidthComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, AdjustDropWidth)
END_MESSAGE_MAP()

CAutoWidthComboBox::CAutoWidthComboBox() = default;

CAutoWidthComboBox::~CAutoWidthComboBox() = default;

// Measured in the control's DC as it comes, with no font selected: the
// entries then measure in the DC's own font, as they always have.
void CAutoWidthComboBox::AdjustDropWidth() {
    HDC dc = ::GetDC(m_hWnd);
    int widest = 0;
    const int count = (int)SendMessage(CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        SIZE size{0, 0};
        ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
        widest = std::max(widest, (int)size.cx);
    }
    ::ReleaseDC(m_hWnd, dc);
    SetDroppedWidth(widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE));
}
