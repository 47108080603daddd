// The phrase dialog (QMX_HZ_CZ): the categories of the phrase library (the
// ".txt" files of one folder), the phrases of the chosen one numbered in
// their input order with their English from the word list, phrases and
// categories added and deleted, the phrases sorted by pinyin (GBK byte
// order) or English, a text taken from the drawing, and the buttons that
// place the chosen phrase (QMX_HZ_INSERT, QMX_HZ_FILLTBL). It can grow in
// width and height; its rectangle and the split of its columns outlast a
// close in "scribe.ini", its file in the registry ("czFile").
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "scribe/anchor/CAnchorDialog.h"
#include "scribe/text/PhraseFile.h"

class PhraseLibraryDlg : public CAnchorDialog {
public:
    explicit PhraseLibraryDlg(CWnd* parent);

    // The categories of the folder of m_strFile listed anew, the current
    // one selected, its phrases loaded and the file kept in the registry.
    void RefreshCategories();
    // The phrases of m_strFile listed in input order; the list stays as it
    // was when the file cannot be read.
    void LoadPhraseFile();
    // The listed phrases written at their numbers into m_strFile; false
    // after saying so when the file could not be written (the file is as it
    // was, the list keeps the change).
    bool SavePhraseFile();
    // The rows as the list shows them.
    std::vector<NumberedPhrase> Rows() const;

    CListCtrl m_phraseList;
    CListBox m_categoryList;
    // What the placing commands read.
    CString m_strChinese;
    CString m_strEnglish;
    int m_bChinese = 1;
    int m_bEnglish = 0;
    int m_bVertical = 0;
    // The dialog's own.
    CString m_strFolder;        // the library folder, with its final "\"
    CString m_strCategory;      // the category chosen in the list
    CString m_strNewCategory;   // the category edit
    CString m_strFile;          // the current phrase file
    int m_nSelRow = -1;         // the row last clicked, -1 for none
    int m_bPinyinOrder = 0;     // 0 input order, 1 pinyin order
    CString m_strWordsPath;     // the word list, "kpWords.wds" in the root

    static const char kSettingsSection[];   // "记忆"

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnCategoryChosen();
    afx_msg void OnPhraseClick(NMHDR* header, LRESULT* result);
    afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg void OnEditChange();
    afx_msg void OnBrowse();
    afx_msg void OnAddCategory();
    afx_msg void OnDeleteCategory();
    afx_msg void OnAddPhrase();
    afx_msg void OnDeletePhrase();
    afx_msg void OnChineseBox();
    afx_msg void OnEnglishBox();
    afx_msg void OnPlace();
    afx_msg void OnPlaceVertically();
    afx_msg void OnFillTable();
    afx_msg void OnTakeFromDrawing();
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        CString chinese, english, number;
    };
    std::vector<Row> TakeRows();
    void InsertRow(int at, const Row& row);
    void ReinsertSorted(std::vector<Row> rows, int column);
    int RowNumber(int row) const;
    void SetRowNumber(int row, int number);
    int FindCategory(const CString& name) const;
    bool ListHoldsPhrase(const CString& phrase) const;
    void ShowData();

    bool m_showing = false;   // while the members are put into the controls
};
