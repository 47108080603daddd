// The style dialog's small controls; see DialogControls.h.
#include "DialogControls.h"

#include <cstdlib>

#include "KpMTbEnv.h"
#include "equiplist_resource.h"

// --- KpDigitEdit

BEGIN_MESSAGE_MAP(KpDigitEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

void KpDigitEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // A character not handed to CEdit is swallowed and leaves the text as it was. Backspace
    // arrives as a character too and has to be let through.
    if ((nChar >= '0' && nChar <= '9') || nChar == VK_BACK) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

namespace {

// An edit left empty shows 0 (a blank is no emptiness).
void zeroWhenEmpty(CEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    if (text.IsEmpty()) edit.SetWindowText("0");
}

}  // namespace

// Reflected from the parent's notification, so the edit handles the loss of focus itself and the
// dialog needs no handler.
void KpDigitEdit::OnKillFocus() { zeroWhenEmpty(*this); }

// --- KpNumberEdit

BEGIN_MESSAGE_MAP(KpNumberEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, OnKillFocus)
END_MESSAGE_MAP()

void KpNumberEdit::SetRange(int signMode, int decimals, double minimum, double maximum) {
    // Decimals of 0 also give 2, so an edit without decimal places cannot be asked for here. Equal
    // bounds count as no range and bring the default one.
    m_signMode = signMode >= 1 && signMode <= 3 ? signMode : 3;
    m_decimals = decimals > 0 ? decimals : 2;
    if (minimum < maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    } else {
        m_minimum = kDefaultMinimum;
        m_maximum = kDefaultMaximum;
    }
}

// A digit is judged by the text it would produce, with the selection replaced, so the range
// applies at every digit typed. With two decimals, "12.34" refuses a 5 at its end but takes one
// before the point if 125.34 is in range. Signs and the point are judged by place and repetition
// alone.
int KpNumberEdit::Accepts(UINT nChar, const CString& text, int selStart, int selEnd) const {
    if (nChar >= '0' && nChar <= '9') {
        if (selStart > selEnd) std::swap(selStart, selEnd);
        // Positions outside the text are pulled back into it and the end is kept at or after the
        // start, so Left and Mid cut at valid places.
        selStart = std::max(0, std::min(selStart, text.GetLength()));
        selEnd = std::max(selStart, std::min(selEnd, text.GetLength()));
        const CString wouldBe = text.Left(selStart) + (char)nChar + text.Mid(selEnd);
        const double v = std::atof(wouldBe);
        const bool inRange = m_signMode == 1   ? v <= m_maximum
                             : m_signMode == 2 ? v >= m_minimum
                                               : v >= m_minimum && v <= m_maximum;
        if (!inRange) return 0;
        const int point = wouldBe.Find('.');
        if (point >= 0 && wouldBe.GetLength() - point - 1 > m_decimals) return 0;
        return 1;
    }
    // A sign goes in only at the front. One that the mode does not allow falls through to the last
    // line and is refused.
    const bool atStart = std::min(selStart, selEnd) == 0;
    if (nChar == '+' && m_signMode == 1) return text.Find('+') < 0 && atStart;
    if (nChar == '-' && m_signMode == 2) return text.Find('-') < 0 && atStart;
    if ((nChar == '-' || nChar == '+') && m_signMode == 3) return text.Find('-') < 0 && text.Find('+') < 0 && atStart;
    if (nChar == '.') return text.Find('.') < 0;
    return nChar == VK_BACK;
}

void KpNumberEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CString text;
    GetWindowText(text);
    int start = 0, end = 0;
    GetSel(start, end);
    if (Accepts(nChar, text, start, end)) CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void KpNumberEdit::OnKillFocus() { zeroWhenEmpty(*this); }

// --- KpFontCombo

BEGIN_MESSAGE_MAP(KpFontCombo, CComboBox)
    ON_CBN_DROPDOWN_REFLECT(OnDropDown)
END_MESSAGE_MAP()

KpFontCombo::KpFontCombo() { m_marks.Create(IDB_FONT_MARKS, 15, 1, RGB(255, 0, 255)); }

KpFontCombo::~KpFontCombo() = default;

void KpFontCombo::InitList(CStringArray& shxNames, CStringArray& bigFontNames, int listMode, CString selection) {
    ModifyStyle(0, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL);
    // Names are appended to those of earlier calls, so a second call with the same names lists
    // them twice.
    if (shxNames.GetSize() > 0) m_shxNames.Append(shxNames);
    if (bigFontNames.GetSize() > 0) m_bigFontNames.Append(bigFontNames);
    m_listMode = listMode;
    FillList();
    selection.Trim();
    if (selection.IsEmpty() || GetCount() == 0) return;
    // From the second item on, the first item last.
    const int found = FindString(0, selection);
    if (found != CB_ERR) SetCurSel(found);
}

// The item data records the kind of font: 0 for an SHX or big font, the enumeration's font type
// for a TrueType one. DrawItem chooses the mark by it.
void KpFontCombo::FillList() {
    ResetContent();
    if (m_listMode != 0) {
        // AddString returns the place where the item landed, which in a sorted list need not be
        // the end, so the data goes to that index.
        for (INT_PTR i = 0; i < m_bigFontNames.GetSize(); ++i) SetItemData(AddString(m_bigFontNames[i]), 0);
    } else {
        for (INT_PTR i = 0; i < m_shxNames.GetSize(); ++i) SetItemData(AddString(m_shxNames[i]), 0);
        KpMTbEnv& env = TheMTbEnv();
        // The three lists are emptied together because the callback adds one entry to each per
        // font; equal indexes belong to the same font.
        env.windowsCharSets.RemoveAll();
        env.windowsPitchFamilies.RemoveAll();
        env.windowsFaces.RemoveAll();
        CDC* dc = GetDC();
        ::EnumFontFamiliesA(dc ? dc->m_hDC : nullptr, nullptr, AddEnumeratedFont, (LPARAM)this);
        if (dc) ReleaseDC(dc);
    }
    SetCurSel(0);
}

// Returning 1 for a rejected font as well keeps the enumeration going; 0 would end it there.
int CALLBACK KpFontCombo::AddEnumeratedFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType,
                                            LPARAM combo) {
    if (!(fontType & TRUETYPE_FONTTYPE)) return 1;
    const BYTE charSet = metrics->tmCharSet;
    if (charSet != ANSI_CHARSET && charSet != DEFAULT_CHARSET && charSet != SYMBOL_CHARSET &&
        charSet != GB2312_CHARSET && charSet != CHINESEBIG5_CHARSET)
        return 1;
    const CString face = font->lfFaceName;
    if (face == "Marlett" || face.Find("Proxy") >= 0) return 1;
    KpMTbEnv& env = TheMTbEnv();
    // A face is left out when a listed unifont has its name with ".shx", letter case aside:
    // "Romans" is skipped if "romans.shx" is listed.
    CString asShx = face;
    asShx.MakeLower();
    asShx += ".shx";
    for (INT_PTR i = 0; i < env.unifonts.GetSize(); ++i) {
        CString unifont = env.unifonts[i];
        unifont.MakeLower();
        if (unifont == asShx) return 1;
    }
    auto* self = reinterpret_cast<KpFontCombo*>(combo);
    const int item = self->AddString(face);
    // These lists follow the order of enumeration, not that of the combo, so a combo index must
    // not be used on them.
    env.windowsCharSets.Add(font->lfCharSet);
    env.windowsPitchFamilies.Add(font->lfPitchAndFamily);
    env.windowsFaces.Add(face);
    self->SetItemData(item, fontType);
    return 1;
}

void KpFontCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
    CFont font;
    font.CreateFont(m_measureHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    LOGFONT logFont;
    font.GetLogFont(&logFont);
    // The two extra pixels are the space between rows: height 15 gives rows of 17.
    item->itemHeight = (UINT)(std::abs(logFont.lfHeight) + 2);
}

void KpFontCombo::DrawItem(LPDRAWITEMSTRUCT item) {
    SetDroppedWidth(160);
    // An empty combo asks for drawing with item -1, for which there is no text to fetch.
    if (item->itemID == (UINT)-1) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    // The saved state brings back the font, colours and background mode, so nothing set here stays
    // selected in the control's device context.
    const int saved = dc->SaveDC();
    CRect r(item->rcItem);
    if (item->itemState & ODS_SELECTED) {
        dc->FillSolidRect(&r, ::GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        dc->FillSolidRect(&r, dc->GetBkColor());
    }
    dc->SetBkMode(TRANSPARENT);
    const bool trueType = (item->itemData & TRUETYPE_FONTTYPE) != 0;
    m_marks.Draw(dc, trueType ? 1 : 0, CPoint(r.left, r.top), ILD_TRANSPARENT);
    CString text;
    GetLBText((int)item->itemID, text);
    if (CFont* font = GetFont()) dc->SelectObject(font);
    const CSize size = dc->GetTextExtent(text);
    // Centres the text in the row extended three pixels upwards: a row from 20 to 37 with text 12
    // high gives 17 + 4 = 21.
    const int y = (r.top - 3) + ((r.bottom - r.top + 3) - size.cy) / 2;
    // The marks are 15 wide, so 18 leaves a gap of three pixels before the name.
    dc->TextOut(r.left + 18, y, text);
    dc->RestoreDC(saved);
}

// Sets a narrow width on opening; as soon as an item is drawn, DrawItem sets 160.
void KpFontCombo::OnDropDown() { SetDroppedWidth(::GetSystemMetrics(SM_CXVSCROLL) + 15); }
