// LumqStyleDlg: the drawing-style dialog (160, "照明系统参数设置—Vaelmor软件")
// that the editor runs for "SETLUMQSYL". It edits the styles of
// "lumq.syl" that the lighting module draws its system diagrams with: the
// spacings and lead lengths, direction and form, ground line and frame,
// the table style of the list form, the label text size, and the label
// formats of the circuit label and of each element type of
// "styledesk.ini", one row each in a list. From it the table-style dialog
// and the element annotation dialog are opened. It preselects the style
// the starter put into the shared memory "TestMemShare" and, closed
// through its close box, writes the style it shows back there before it
// asks about unsaved changes. Enter and Esc do nothing.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "StyleDeskDialog.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/StyleNameShare.h"
#include "styledesk_resource.h"

class LumqStyleDlg : public StyleDeskDialog {
public:
    enum { IDD = IDD_LUMQ_STYLE };

    // The radio buttons' positions in their groups (DDX_Radio); -1 is none.
    enum { kHorizontal = 0, kVertical = 1 };
    enum { kOutgoingLines = 0, kListForm = 1 };

    explicit LumqStyleDlg(const CString& rootFolder, CWnd* parent = nullptr);
    ~LumqStyleDlg() override;

    // How a length shows in its field: "%f" without trailing zeros and
    // point (16.0 "16", 12.5 "12.5").
    static CString NumberText(double value);

    CString m_strStyleName;      // the combo's text: a style of the file or a new name
    CString m_strCircuitSpacing; // 回路间距, as typed
    CString m_strElementSpacing; // 元件间距
    CString m_strInLead;         // 进线长
    CString m_strOutLead;        // 出线长
    int m_nDirection;            // 横 or 竖
    int m_nForm;                 // 出线 or 列表
    CString m_strTableStyle;     // the table style of the list form, as last picked or read
    BOOL m_bGroundLine;          // 绘制接地线
    BOOL m_bFrame;               // 绘制外框
    double m_dTextHeight;        // 字高
    double m_dWidthFactor;       // 宽高比
    BOOL m_bLabelUse;            // 标注回路用途
    BOOL m_bLoadMark;            // 标注回路编号负荷标识
    CString m_strElementLayer;   // hidden 1022: the element layer of the style shown
    CString m_strLabelLayer;     // hidden 1188: the label layer
    CString m_strCircuitFormat;  // the circuit label format: row 0 of the list
    CStringArray m_elementTypes; // the rows' types as "styledesk.ini" lists them; entry 0 is the circuit label
    CStringArray m_elementFormats;  // entry k is the label format of row k + 1
    CStringArray m_tableStyles;  // the styles of "lumqtable.syl"

    CComboBox m_cmbStyleName;
    CComboBox m_cmbTableStyle;
    CListCtrl m_lstElements;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeStyleName();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnEditTableStyle();
    afx_msg void OnEditLabel();
    afx_msg void OnSelchangeTableStyle();
    afx_msg void OnDropdownTableStyle();
    afx_msg void OnDeltaposHeight(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposWidthFactor(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CString StyleFile() const { return TextFolder() + "lumq.syl"; }
    CString TableStyleFile() const { return TextFolder() + "lumqtable.syl"; }
    KpStLumqStyle NewStyle() const;
    // The rows of the element types of "styledesk.ini", their formats empty.
    void BuildRows();
    // Reads the style of that name and shows it; false after "读取样式失败!".
    bool ReadAndShow(const CString& name);
    void ShowStyle(const KpStLumqStyle& style);
    // The style as the dialog has it: the style shown, with what the
    // dialog edits taken from the dialog.
    KpStLumqStyle StyleFromDialog() const;
    void ShowTableStyleChoice();
    // Puts the element formats into a style by type, where its 元件类型
    // keeps them (see StyleFromDialog).
    void MergeElementFormats(KpStLumqStyle& style) const;
    // Empties what the dialog shows after its last style was deleted.
    void ResetFields();

    KpStLumqStyle m_shown;   // the style as last read or saved: what the dialog does not edit comes from here
    StyleNameShare m_share;
};
