// CPropertySheet and CPropertyPage: a sheet of pages made from dialog
// templates, shown one at a time, as a tabbed sheet (OK, Cancel, Apply,
// Help) or in wizard mode (Back, Next or Finish, Cancel, Help, no tabs).
// A page's window is made the first time it is shown, so its OnInitDialog
// runs then; each showing asks the page (OnSetActive) and each leaving
// (OnKillActive, which validates its data). In wizard mode Next and Back
// ask the page first (OnWizardNext, OnWizardBack: 0 for the neighbour, -1
// to stay, or the template id of the page to go to) and Finish asks
// OnWizardFinish; the pages set the available buttons with
// SetWizardButtons (PSM_SETWIZBUTTONS, posted). DoModal gives ID_WIZFINISH
// or IDCANCEL for a wizard, IDOK or IDCANCEL for a tabbed sheet.
// Included through afxdlgs.h.
#pragma once

#include <vector>

#include "prsht.h"
#include "vaelmor/afx/cmnctrls.h"
#include "vaelmor/afx/dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage();
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);

    // The sheet's questions; the defaults accept.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();            // UpdateData(TRUE)
    virtual LRESULT OnWizardBack();         // 0
    virtual LRESULT OnWizardNext();         // 0
    virtual BOOL OnWizardFinish();          // TRUE
    virtual BOOL OnQueryCancel();           // TRUE
    virtual BOOL OnApply();                 // OnOK, TRUE
    virtual void OnReset();                 // OnCancel
    void OnOK() override;
    void OnCancel() override;
    void SetModified(BOOL bChanged = TRUE);
    // The page's key input goes to the sheet, whose dialog manager works
    // every page's controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGE m_psp{};
    CString m_strCaption;       // the tab's text: nIDCaption's string, else the template's caption

private:
    friend class CPropertySheet;
    CPropertySheet* m_sheet = nullptr;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;

    void SetWizardMode();
    bool IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCSTR lpszText);
    BOOL PressButton(int nButton);

    virtual INT_PTR DoModal();
    void EndDialog(int nEndID);
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh{};
    CString m_strCaption;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    afx_msg LRESULT OnSetWizButtons(WPARAM, LPARAM);
    afx_msg LRESULT OnPressButton(WPARAM, LPARAM);
    afx_msg LRESULT OnSetCurSel(WPARAM, LPARAM);
    afx_msg LRESULT OnGetCurrentPageHwnd(WPARAM, LPARAM);
    afx_msg LRESULT OnGetTabControl(WPARAM, LPARAM);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    bool CreatePageWindow(CPropertyPage* page);
    RECT PageRect() const;
    bool ShowPage(int index, int direction);
    bool LeaveActivePage();
    void GoBy(LRESULT answer, int direction);
    bool Finish();
    void Cancel();
    void Apply(bool close);
    int IndexOfTemplate(LRESULT templateId) const;

    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    UINT m_startPage = 0;
    CTabCtrl m_tab;
};
