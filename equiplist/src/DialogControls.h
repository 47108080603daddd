// The small controls of the style dialog, attached to controls of its
// template through dialog data exchange: KpDigitEdit (digits only: row
// height, rows per page), KpNumberEdit (a decimal number with a sign rule,
// decimal places and a range: text heights, width factor) and KpFontCombo
// (an owner-drawn list of fonts, each name behind its type mark: the SHX
// names of the host's Fonts folder with the installed TrueType fonts, or
// the big fonts). Not exported.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

class KpDigitEdit : public CEdit {
public:
    KpDigitEdit() = default;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()
};

class KpNumberEdit : public CEdit {
public:
    static constexpr double kDefaultMinimum = -9999999999999998.0;
    static constexpr double kDefaultMaximum = 9999999999999998.0;

    KpNumberEdit() = default;

    // Sign mode 1 (the maximum applies, "+" may be typed), 2 (the minimum,
    // "-") or 3 (both, either sign), else 3; decimal places when positive,
    // else 2; the range when the minimum is below the maximum, else the
    // default range.
    void SetRange(int signMode, int decimals, double minimum, double maximum);
    int GetSignMode() const { return m_signMode; }
    int GetDecimals() const { return m_decimals; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }

    // 1 when the typed character goes into the edit with the text and
    // selection given (the test behind OnChar).
    int Accepts(UINT nChar, const CString& text, int selStart, int selEnd) const;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    int m_signMode = 3;
    int m_decimals = 2;
    double m_minimum = kDefaultMinimum;
    double m_maximum = kDefaultMaximum;
};

class KpFontCombo : public CComboBox {
public:
    KpFontCombo();
    ~KpFontCombo() override;

    // Appends the names given to the lists, fills the control by the list
    // mode (0 the SHX names and the installed TrueType fonts, else the big
    // fonts) and selects the first item that begins with the selection
    // (letter case ignored, the first item tried last).
    void InitList(CStringArray& shxNames, CStringArray& bigFontNames, int listMode, CString selection);
    // Fills the control again from the lists; in list mode 0 it records
    // the TrueType fonts it adds in the environment's Windows font lists.
    void FillList();
    // The font enumeration's callback (the combo as user data): adds a
    // TrueType font of an accepted character set; always 1.
    static int CALLBACK AddEnumeratedFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType,
                                          LPARAM combo);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

    int GetListMode() const { return m_listMode; }

protected:
    afx_msg void OnDropDown();
    DECLARE_MESSAGE_MAP()

private:
    int m_listMode = 0;
    CStringArray m_shxNames;
    CStringArray m_bigFontNames;
    int m_measureHeight = 15;
    CImageList m_marks;
};
