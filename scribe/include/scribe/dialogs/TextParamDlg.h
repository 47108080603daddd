// The text parameter dialog (QMX_HZ_SZ): the current text parameters of
// the registry (style, Chinese and English height, row spacing, width
// ratio, alignment), each change written to the registry at once; six
// check boxes that choose what 匹配参数 (QMX_HZ_PPC) applies to picked
// texts; the buttons 提取参数 and 匹配参数 that type QMX_HZ_TQC and
// QMX_HZ_PPC; and, in a row that a bitmap button folds away, the named
// formats of "st.syl". The check boxes, the fold, the chosen format and
// the window's place outlast a close in "scribe.ini".
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "scribe/settings/NamedFormats.h"

class TextParamDlg : public CDialog {
public:
    explicit TextParamDlg(CWnd* parent);

    // Puts the members into the controls, takes the four numbers from
    // their texts (a text that is no number above 0 keeps the last value
    // and shows it again) and writes the six parameters to the registry.
    void Commit();
    // The six parameters read from the registry into the members and the
    // controls, the style list filled anew from the drawing.
    void LoadCurrentParameters();
    // The style list selects the first entry beginning with the name
    // (case ignored), else its first entry; the name is kept either way.
    void SelectStyle(const CString& name);
    // The alignment list shows the index (0 左, 1 中, 2 右).
    void SelectAlignment(int index);
    // The format row shown or folded away by the fold flag.
    void LayOutFold();

    BOOL PreTranslateMessage(MSG* message) override;

    // The number edits' texts and values.
    CString m_chineseHeightText, m_englishHeightText, m_rowSpacingText, m_widthRatioText;
    double m_chineseHeight = 0.0, m_englishHeight = 0.0, m_rowSpacing = 0.0, m_widthRatio = 0.0;
    CString m_alignmentText;
    int m_alignment = 0;            // 0 left, 1 centre, 2 right
    CString m_styleName;
    CString m_formatName;           // the text of the format combo box
    // What 匹配参数 applies, and the fold of the format row.
    int m_applyStyle = 0, m_applyChineseHeight = 0, m_applyEnglishHeight = 0;
    int m_applyRowSpacing = 0, m_applyWidthRatio = 0, m_applyAlignment = 0;
    int m_showFormats = 0;
    CString m_formatsFile;          // "st.syl" in the root folder
    std::vector<NamedFormat> m_formats;

    // The window's bottom edge below the fold button's top, unfolded and folded.
    static constexpr int kUnfoldedDrop = 75;
    static constexpr int kFoldedDrop = 25;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg void OnStyleChosen();
    afx_msg void OnAlignmentChosen();
    afx_msg void OnFormatChosen();
    afx_msg void OnTakeParameters();
    afx_msg void OnMatchParameters();
    afx_msg void OnSaveFormat();
    afx_msg void OnDeleteFormat();
    afx_msg void OnFold();
    afx_msg void OnChineseHeightLeft();
    afx_msg void OnEnglishHeightLeft();
    afx_msg void OnRowSpacingLeft();
    afx_msg void OnWidthRatioLeft();
    afx_msg void OnChineseHeightSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnEnglishHeightSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnRowSpacingSpin(NMHDR* header, LRESULT* result);
    afx_msg void OnWidthRatioSpin(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void CheckNumber(CString& text, double& value);
    void Step(NMHDR* header, LRESULT* result, CString& text, double& value);
    void FillStyleList();
    void ReadFormats();
    void RestoreSettings();
    void WriteFormats();
    int FindFormat(const CString& name) const;
    CString SettingsSection() const;

    CToolTipCtrl m_tips;
    CBitmap m_unfoldedPicture, m_foldedPicture;
};
