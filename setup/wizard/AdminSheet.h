// The installer's wizard "管理员向导": a property sheet in wizard mode with
// the five pages in their order, a banner painted across its top (the
// window colour, a ruled line 60 pixels down, the icon at the right and
// the header text in bold), and the header text that the pages set with
// WM_SETHEADERTEXT. Esc does nothing in it.
#pragma once

#include <afxdlgs.h>

#include "SetupSettings.h"
#include "WizardPages.h"

class CAdmin : public CPropertySheet {
public:
    explicit CAdmin(SetupSettings& settings);

    // Page placement: the welcome and agreement pages cover the banner,
    // the others sit below it.
    void PlaceCoveringBanner(CPropertyPage& page);
    void PlaceBelowBanner(CPropertyPage& page, CSize& size);

    // The header text (at most 255 bytes), painted at once.
    void SetHeaderText(const CString& text);

    // What the last page's installation came to, and whether it ran.
    const CPageUsrMng& LastPage() const { return m_last; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetHeaderText(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PaintBanner(CDC& dc);

    char m_header[256] = "";    // the header text, empty at first
    CPageSel m_welcome;
    CPageCopyRight m_agreement;
    UserInfoPage m_user;
    CPageStat m_destination;
    CPageUsrMng m_last;
};

// The banner's font: 宋体, 16 high, 7 wide, bold.
void CreateBannerFont(CFont& font);
