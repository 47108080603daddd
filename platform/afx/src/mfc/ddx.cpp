// Dialog data exchange: the DDX_ functions that move a member's value into
// its control (UpdateData(FALSE)) and back (UpdateData(TRUE)), and the DDV_
// checks, with MFC's rules: a number is read whole (blanks around it
// allowed, nothing else), a bad one shows the platform's message and puts
// the focus back on the control, and the exchange stops there.
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vaelmor/codepage.h"
#include "afxwin.h"
#include "vaelmor/format.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (!h) {
        // A control missing from the template is a programming error; MFC stops with it.
        CString text;
        text.Format("对话框中没有控件 %d。", nIDC);
        AfxMessageBox(text, MB_ICONSTOP);
        AfxThrowNotSupportedException();
    }
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

CString windowText(HWND h) {
    CString s;
    int n = ::GetWindowTextLengthA(h);
    ::GetWindowTextA(h, s.GetBufferSetLength(n), n + 1);
    s.ReleaseBuffer();
    return s;
}

bool onlyBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

// A whole signed number within [lo, hi]; blanks may surround it.
bool scanSigned(HWND h, long long lo, long long hi, long long& out) {
    CString text = windowText(h);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE || !onlyBlanks(end) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool scanUnsigned(HWND h, unsigned long long hi, unsigned long long& out) {
    CString text = windowText(h);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p || *p == '-') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p || errno == ERANGE || !onlyBlanks(end) || v > hi) return false;
    out = v;
    return true;
}

// A real as the platform's run-time read one typed into a field: decimal
// digits with a point and an exponent. "inf", "nan" and hexadecimal, which
// this strtod would take, are no number a user types, and a number beyond
// what a double holds (or so small that it loses its digits) is none
// either: the field is refused rather than handing on infinity or zero.
bool scanDouble(HWND h, double& out) {
    CString text = windowText(h);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    for (const char* q = p; *q; ++q)
        if (!std::strchr("0123456789+-.eE \t", *q)) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(p, &end);
    if (end == p || !onlyBlanks(end) || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void failWith(CDataExchange* pDX, UINT promptId) {
    AfxMessageBox(promptId, MB_ICONEXCLAMATION, promptId);
    pDX->Fail();
}

template <class T>
void textSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, UINT prompt) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!scanSigned(h, lo, hi, v)) failWith(pDX, prompt);
        value = (T)v;
    } else {
        AfxSetWindowText(h, vaelmor::format("%lld", (long long)value).c_str());
    }
}

template <class T>
void textUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi, UINT prompt) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long v = 0;
        if (!scanUnsigned(h, hi, v)) failWith(pDX, prompt);
        value = (T)v;
    } else {
        AfxSetWindowText(h, vaelmor::format("%llu", (unsigned long long)value).c_str());
    }
}

void failMinMax(CDataExchange* pDX, const CString& lo, const CString& hi, UINT prompt) {
    // Values put into the controls are not checked, as MFC only warns of them.
    if (!pDX->m_bSaveAndValidate) return;
    CString text;
    AfxFormatString2(text, prompt, lo, hi);
    AfxMessageBox(text, MB_ICONEXCLAMATION, prompt);
    pDX->Fail();
}

CString number(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString number(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    CString s;
    s.FormatV(format, ap);
    va_end(ap);
    return s;
}

}  // namespace

void AFXAPI AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew) {
    if (!lpszNew) lpszNew = "";
    int n = (int)std::strlen(lpszNew);
    if (::GetWindowTextLengthA(hWndCtrl) == n) {
        CString old = windowText(hWndCtrl);
        if (old == lpszNew) return;
    }
    ::SetWindowTextA(hWndCtrl, lpszNew);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = windowText(h);
    else AfxSetWindowText(h, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        ::GetWindowTextA(h, value, nMaxLen);
    } else {
        AfxSetWindowText(h, value);
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    textSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    textSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    textSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    textUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) {
    textUnsigned(pDX, nIDC, value, ULONG_MAX, AFX_IDP_PARSE_UINT);
}
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { textUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE); }

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!scanDouble(h, v)) failWith(pDX, AFX_IDP_PARSE_REAL);
        value = v;
    } else {
        AfxSetWindowText(h, vaelmor::format("%.*g", DBL_DIG, value).c_str());
    }
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!scanDouble(h, v) || v > FLT_MAX || v < -FLT_MAX) failWith(pDX, AFX_IDP_PARSE_REAL);
        value = (float)v;
    } else {
        AfxSetWindowText(h, vaelmor::format("%.*g", FLT_DIG, (double)value).c_str());
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
    } else {
        if (value < 0 || value > 2) value = 0;
        ::SendMessageA(h, BM_SETCHECK, (WPARAM)value, 0);
    }
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = -1;
    // The radio buttons of the group that starts at the control.
    int index = 0;
    do {
        if (::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(h, BM_GETCHECK, 0, 0) != 0) value = index;
            } else {
                ::SendMessageA(h, BM_SETCHECK, index == value, 0);
            }
            ++index;
        }
        h = ::GetWindow(h, GW_HWNDNEXT);
    } while (h && !(::GetWindowLongA(h, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
    else ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = windowText(h);
        return;
    }
    // The first item that starts with the text is selected; else the text
    // goes into the edit part (a drop-down list has none and keeps its selection).
    if (::SendMessageA(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString()) == CB_ERR)
        AfxSetWindowText(h, value);
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = windowText(h);
        return;
    }
    int i = (int)::SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    if (i >= 0) ::SendMessageA(h, CB_SETCURSEL, (WPARAM)i, 0);
    else AfxSetWindowText(h, value);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
    else ::SendMessageA(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int i = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
        if (i < 0) {
            value.Empty();
            return;
        }
        int n = (int)::SendMessageA(h, LB_GETTEXTLEN, (WPARAM)i, 0);
        ::SendMessageA(h, LB_GETTEXT, (WPARAM)i, (LPARAM)value.GetBufferSetLength(n));
        value.ReleaseBuffer();
        return;
    }
    ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)value.GetString());
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    int i = (int)::SendMessageA(h, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)value.GetString());
    if (i >= 0) ::SendMessageA(h, LB_SETCURSEL, (WPARAM)i, 0);
}

void AFXAPI DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = ::GetScrollPos(h, SB_CTL);
    else ::SetScrollPos(h, SB_CTL, value, TRUE);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    // TBM_GETPOS and TBM_SETPOS of the trackbar.
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageA(h, WM_USER, 0, 0);
    else ::SendMessageA(h, WM_USER + 5, TRUE, value);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString text;
        AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, number("%d", nChars));
        AfxMessageBox(text, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
        pDX->Fail();
    } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_hWndLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%d", minVal), number("%d", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%ld", minVal), number("%ld", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%d", minVal), number("%d", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%u", minVal), number("%u", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%u", minVal), number("%u", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    if (value < minVal || value > maxVal) failMinMax(pDX, number("%u", minVal), number("%u", maxVal), AFX_IDP_PARSE_INT_RANGE);
}
void AFXAPI DDV_MinMaxSlider(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    DDV_MinMaxDWord(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    if (value < minVal || value > maxVal)
        failMinMax(pDX, number("%.*g", DBL_DIG, minVal), number("%.*g", DBL_DIG, maxVal), AFX_IDP_PARSE_REAL_RANGE);
}
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    if (value < minVal || value > maxVal)
        failMinMax(pDX, number("%.*g", FLT_DIG, (double)minVal), number("%.*g", FLT_DIG, (double)maxVal),
                   AFX_IDP_PARSE_REAL_RANGE);
}

void AFXAPI AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString) {
    std::string out;
    const char* p = lpszFormat ? lpszFormat : "";
    while (*p) {
        size_t n = vaelmor::gbkCharLength(p, p + std::strlen(p));
        if (n == 1 && *p == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i]) out += rglpsz[i];
            p += 2;
            continue;
        }
        out.append(p, n);
        p += n;
    }
    rString = out.c_str();
}

void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    CString format;
    format.LoadString(nIDS);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AFXAPI AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    CString format;
    format.LoadString(nIDS);
    LPCSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format, args, 2);
}
