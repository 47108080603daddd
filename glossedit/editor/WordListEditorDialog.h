// WordListEditorDialog: the one window of the word-list editor (102,
// "中英文词库编辑器1.0（Vaelmor软件）"). Its list shows the rows of the word
// list (中文, English and the hidden 序号); the boxes below edit one row.
// The buttons add a row at the end (新增, also Enter), insert one before
// the current row (插入) and delete it (删除), with the sequence numbers
// kept as the file needs them (see WordTable); the keyword box finds rows
// (搜索, 上一个, 下一个); a click on a header sorts the view; 导入文件 merges
// other word lists into the rows and 导出文件 writes the selected rows to a
// file of their own. After every change the word-list file is rewritten,
// whole or not at all; a file that cannot be written, or one that is
// there but cannot be read, is said so, and its contents are never lost.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "WordTable.h"
#include "glossedit_resource.h"
#include "scribe/words/CWordsLt.h"

extern const char kGlossEditCaption[];      // "Vaelmor软件": the editing messages
extern const char kGlossSearchCaption[];    // "Vaelmor公司": the search messages

class WordListEditorDialog : public CDialog {
public:
    enum { IDD = IDD_GLOSSEDIT_DIALOG };

    // The dialog over the word-list file at wordFile (the program gives the
    // "kpwords.wds" beside its own file).
    explicit WordListEditorDialog(const CString& wordFile, CWnd* parent = nullptr);
    ~WordListEditorDialog() override;

    CButton m_btnNext;          // 1006
    CButton m_btnPrevious;      // 1005
    CEdit m_edtChinese;         // 1001
    CListCtrl m_lstWords;       // 1000
    CString m_strEnglish;       // box 1002
    CString m_strChinese;       // box 1001
    CString m_strKeyword;       // box 1003
    HICON m_hIcon;              // the program icon 128
    int m_nCurrentRow;          // the row being edited, -1 for none
    CWordsLt m_words;           // the list as it is loaded and stored
    std::vector<int> m_hits;    // the rows the last search found, in row order
    int m_nCurrentHit;          // index into the hits, -1 for none
    CString m_strFile;          // the word-list file, or empty: changes are then not stored
    BOOL m_bAlphabetic;         // 1 while the view is sorted by the Chinese texts

    // The rows as the view shows them.
    const WordTable& Rows() const { return m_rows; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnInsert();
    afx_msg void OnSearch();
    afx_msg void OnImport();
    afx_msg void OnExport();
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnItemchangedWordList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnclickWordList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblclkWordList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int Message(const char* text, UINT type, const char* caption = kGlossEditCaption);

    // The list view kept to the rows: all of them anew, one row's texts,
    // or the numbers of every row.
    void FillList();
    void ShowRow(int row);
    void ShowNumbers();
    void SelectRow(int row);
    std::vector<int> SelectedRows() const;

    // Reads the word-list file into the rows; a file that is there but
    // cannot be read is said so and no longer stored into.
    void LoadWordFile();
    // Rewrites the word-list file from the rows; a failure is said so.
    void Store();
    // Writes a list to a file, saying so when it cannot.
    bool SaveList(CWordsLt& words, const CString& path);
    // The save-file dialog of the export and the close.
    bool AskSavePath(CString& path);
    // Asks to replace an existing row's texts by the boxes'.
    void OfferReplace(int row, const CString& chinese);
    void ClearBoxes();
    // Moves the current search hit, keeping the two buttons right.
    void ShowHit(int hit);

    WordTable m_rows;
};
