// The illuminance standards "照度标准": the categories of buildings of
// table 照度标准 of "KpData.mdb" as the tree's roots, each with the places
// of its own table under it; a click on a place shows its illuminance,
// current and target power density, glare limit and colour rendering.
// OK keeps the choice in luxplan.ini (and in a scheme's section, when the
// lumen dialog names one); the close box keeps nothing. A right click adds
// a category (its table holding the rows of 照度标准模板) or a place, or
// deletes one.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/common/database_dialogs_resource.h"

class KpAccess;

class CStandardDlg : public CDialog {
public:
    enum { IDD = IDD_STANDARD };

    explicit CStandardDlg(CWnd* parent = nullptr);
    ~CStandardDlg() override;

    // The scheme whose section also holds the choice; 1.
    int SetSchemeProfile(CString section, CString file);

    CTreeCtrl m_tree;                   // 236: categories and their places
    double m_dTagLPD = 0;               // 362: target power density, W/m2
    double m_dStandLPD = 0;             // 361: current power density, W/m2
    int m_nStandLx = 0;                 // 360: standard illuminance, lx
    int m_nUGR = 0;                     // 363: glare limit
    CString m_sRa;                      // 364: colour rendering index
    HTREEITEM m_hMenuItem = nullptr;    // the item right-clicked last, while its command is pending
    CToolTipCtrl m_tooltip;
    CString m_sSchemeSection;           // empty unless SetSchemeProfile named one
    CString m_sSchemeFile;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnClickTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRightClickTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNewCategory();
    afx_msg void OnNewPlace();
    afx_msg void OnDeleteItem();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The seven keys of a section: read, each defaulting to what the
    // dialog has, and written.
    void ReadChoice(const CString& section, const CString& file, CString& category, CString& place);
    void WriteChoice(const CString& section, const CString& file, const CString& category, const CString& place);
    // The tree item under the mouse, or null.
    HTREEITEM ItemUnderCursor() const;
    // A category's table, with an ID that numbers its places and the
    // template's rows, and its row in 照度标准, all or nothing. False when
    // nothing was made, with what the user is told in failure (empty for a
    // row of 照度标准 that failed, of which nothing is said).
    bool CreateCategory(KpAccess& db, const CString& name, CString& failure);
    void Say(const CString& text);
};
