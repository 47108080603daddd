// The frame definition page "手动定义" (template 201), the first tab of the
// frame tool window: the title block or countersign bar to insert (chosen
// from "table.dwg", shown in the gallery), the sheet values of the frame
// information point (sizes and factors of "tufu.txt"), and the category
// and name under which the drawn frame is saved, with the category and
// frame deletes. The drawing work is done by FRAMETOOL_TC_PLACE,
// FRAMETOOL_TC_PUTPOINT and FRAMETOOL_TC_SAVE, which read the page. While
// the page exists the host module holderscan.arx is unloaded.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "DbDatabase.h"
#include "KpViewBlocksButton.h"
#include "frametool/SheetSizes.h"
#include "frametool_resource.h"

class FrameDefinePage : public CDialog {
public:
    enum { IDD = IDD_FRAME_DEFINE };

    FrameDefinePage();
    ~FrameDefinePage() override;

    virtual BOOL Create(CWnd* parent);

    // The sheet values of the information point, from the controls.
    void GetFrameInfo(CString& size, CString& factor, CString& a1, CString& rows, CString& columns);
    const CString& ChosenBlock() const { return m_chosenBlock; }
    OdDbDatabasePtr Library() const { return m_library; }
    const CString& SavePath() const { return m_savePath; }
    // Deletes the empty drawing the save wrote as its target, when it
    // wrote one; a frame that was there before stays.
    void RemovePlaceholder();

    CComboBox m_comboFactor, m_comboName, m_comboCategory, m_comboType, m_comboBlock, m_comboSize;
    CString m_strRows, m_strColumns, m_strA1;   // 218, 220, 215
    KpViewBlocksButton m_gallery;               // 208
    CToolTipCtrl m_tooltip;
    CStringArray m_blockNames, m_blockDescriptions;     // library blocks of the type, parallel
    std::vector<frametool::SheetSizeGroup> m_sheetSizes;
    CString m_chosenBlock;                      // what FRAMETOOL_TC_PLACE inserts
    CString m_savePath;                         // what FRAMETOOL_TC_SAVE writes
    bool m_placeholderWritten = false;          // m_savePath is an empty drawing of ours
    OdDbDatabasePtr m_library;                  // table.dwg
    int m_nA1Method = 1;
    int m_bHolderUnloaded = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    afx_msg void OnTypeChange();
    afx_msg void OnBlockChange();
    afx_msg void OnSizeChange();
    afx_msg void OnFactorChange();
    afx_msg void OnCategoryChange();
    afx_msg void OnCategoryDropDown();
    afx_msg void OnNameDropDown();
    afx_msg void OnA1KillFocus();
    afx_msg void OnRowsKillFocus();
    afx_msg void OnColumnsKillFocus();
    afx_msg void OnPlaceBlock();
    afx_msg void OnPlacePoint();
    afx_msg void OnSave();
    afx_msg void OnAddCategory();
    afx_msg void OnDeleteCategory();
    afx_msg void OnDeleteFrame();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void showBlock(const CString& description);
    void fillCategories();
    void checkZoning(int id, CString& member, const char* message);
    void handOver(const char* command);
    int message(const char* text, UINT flags);
};
