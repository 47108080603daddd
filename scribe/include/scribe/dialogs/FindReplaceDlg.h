// The find and replace dialog (QMX_HZ_FIND): a find text and its
// replacement, the options 匹配整个词 and 匹配大小写, the scope 文本 and
// 块属性, and buttons that find or replace in the whole drawing or in a
// window selection (the window-selection buttons type QMX_HZ_FIND_SEL,
// which selects and then searches through the dialog). The hits are
// listed, the list folded away or shown by 显示查找结果; a double click on a
// hit zooms to its entity. Its state and position are kept in
// "scribe.ini" over a close.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "scribe/drawing/TextSearch.h"

class FindReplaceDlg : public CDialog {
public:
    explicit FindReplaceDlg(CWnd* parent);

    // The hits of the find text among the entities, listed anew.
    void SearchEntities(const OdDbObjectIdArray& ids, const CString& find);
    // The replacement carried into the entities of the results; their rows
    // show the new strings.
    void ReplaceInResults(const std::vector<FindResult>& results, const CString& find, const CString& replacement);
    // Zooms the view to the entity's extents pushed apart along their
    // diagonal by 7.5 times their height (their width for a flat entity)
    // and by the margin, and draws a temporary rectangle around them.
    void ZoomToEntity(OdDbObjectId id, double margin);
    // The options as the members hold them.
    FindOptions Options() const;

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* message) override;

    CListCtrl m_resultList;
    CButton m_showResults;
    int m_matchCase = 0;
    int m_matchWord = 0;
    int m_searchAttributes = 1;
    int m_searchTexts = 1;
    CString m_findText;
    CString m_replacement;
    std::vector<FindResult> m_results;
    int m_selectionMode = 0;   // 1 when QMX_HZ_FIND_SEL also replaces (框选替换)

    // The heights of the window with the list folded away and shown.
    static constexpr int kFoldedHeight = 136;
    static constexpr int kUnfoldedHeight = 327;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnFindAll();
    afx_msg void OnFindInWindow();
    afx_msg void OnReplaceInWindow();
    afx_msg void OnReplaceAllInDrawing();
    afx_msg void OnReplaceSelected();
    afx_msg void OnReplaceAll();
    afx_msg void OnShowResults();
    afx_msg void OnResultDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnFindTextChange();
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void FillResultList();
    void StartWindowSelection(int mode);
    void LoadSettings();
    void SaveSettings();
    CString SettingsSection() const;
};
