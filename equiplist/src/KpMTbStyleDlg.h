// The material-table style dialog (template 201): edits one style of one
// style class of a style file - the table kind and the style's name, its
// style type, fill direction and header block, the field and alignment of
// every column in a grid under the header's preview, and, in a lower part
// that folds away, language, rows, text style, fonts and text sizes. Save
// writes the style into the file, Delete removes it. A resizable dialog:
// widening it spreads the columns over the new width and keeps what was
// typed into the grid.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "DbDatabase.h"
#include "DialogControls.h"
#include "GridCtrl.h"
#include "KpViewBlocksButton.h"
#include "equiplist/KpStMTb.h"
#include "scribe/anchor/CAnchorDialog.h"

// Where a control of the parameter part sits: its offsets from the expand
// button's top left corner (the button's own record holds its absolute
// place), in client pixels.
class KpStCtrlPos {
public:
    virtual ~KpStCtrlPos() = default;
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class KpMTbStyleDlg : public CAnchorDialog {
public:
    // The controls of the parameter part, in their order.
    static const int kParameterIds[21];

    explicit KpMTbStyleDlg(CWnd* parent = nullptr);
    ~KpMTbStyleDlg() override;

    // Takes the style file, the class and the style to open; 0 with a line
    // on the command line when the template drawing of the file is
    // missing, the file name is not well-formed or the class is empty (the
    // dialog then has no paths).
    int SetPaths(CString styleFile, CString styleClass, CString styleName);

    KpStMTb& Style() { return m_style; }
    CString SettingsFile() const { return m_settingsFile; }
    CString TemplateFile() const { return m_templateFile; }
    OdDbDatabase* TemplateDb() const { return m_templateDb.get(); }
    CGridCtrl& ColumnGrid() { return m_grid; }
    KpFontCombo& FontCombo() { return m_fontCombo; }
    KpFontCombo& BigFontCombo() { return m_bigFontCombo; }
    KpNumberEdit& HeightEdit() { return m_heightEdit; }
    KpNumberEdit& WidthFactorEdit() { return m_widthFactorEdit; }
    KpNumberEdit& HeightEEdit() { return m_heightEEdit; }
    int IsExpanded() const { return m_expanded; }
    // The window height the parameter part's state asks for (the expand
    // button's bottom, or the lowest parameter control's when expanded, +
    // 30); 0 before the first layout.
    int WantedHeight() const { return m_wantedHeight; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnCancel() override;

    // The dialog's own initialisation and the layout's initial sizes; no
    // icon (the dialog sets its own). The argument is not used. 1.
    virtual BOOL InitAnchorLayout(int unused);

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnKind();
    afx_msg void OnStyleType();
    afx_msg void OnDirection();
    afx_msg void OnBlockChange();
    afx_msg void OnNameChange();
    afx_msg void OnNameEdit();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnExpand();
    afx_msg void OnLanguage();
    afx_msg void OnRowsChange();
    afx_msg void OnRowHeightChange();
    afx_msg void OnTextSizeChange();
    afx_msg void OnHeightEChange();
    afx_msg void OnTextStyleEdit();
    afx_msg void OnTextStyleChange();
    afx_msg void OnFontChange();
    afx_msg void OnBigFontChange();
    DECLARE_MESSAGE_MAP()

private:
    void ReadRadioChoices(int& use, int& styleType, int& direction);
    int LoadStyle();
    void RefreshAll();
    void ShowValues();
    void LayoutTemplateArea(int keep);
    void FillColumnGrid(int width, int keep);
    void ShowParameterArea();

    void ReadNameLists();
    CStringArray& NamesOfUse(int use);
    // Analyses a template block of the template drawing into the style.
    void AnalyseBlock(CString blockName);
    // The registry learns that the style's template block is the current
    // one of its kind.
    void KeepCurrentBlock();
    void ApplyFontChoice();
    void TakeAreaRects();
    void TakeParameterOffsets();
    void EditTecParam(int column);
    bool PositiveNumberOf(CEdit& edit, double& value, double most);
    void Say(const CString& text);
    int AskYesNo(const CString& text);

    CString m_styleFile;
    CString m_styleClass;
    CString m_styleName;
    CString m_settingsFile;
    CString m_templateFile;
    OdDbDatabasePtr m_templateDb;
    KpStMTb m_style;
    CStringArray m_allNames;
    CStringArray m_equipmentNames;
    CStringArray m_materialNames;
    CStringArray m_cableNames;
    int m_expanded = 0;
    int m_lastKind;
    int m_lastType;
    int m_lastDirection;
    CRect m_templateRect;
    CRect m_previewRect;
    KpStCtrlPos m_buttonPos;
    KpStCtrlPos m_parameterPos[21];
    CGridCtrl m_grid;
    CToolTipCtrl m_tooltip;
    CString m_editedTitle;
    int m_initialised = 0;
    int m_wantedHeight = 0;

    CComboBox m_nameCombo;
    CComboBox m_blockCombo;
    CComboBox m_textStyleCombo;
    KpFontCombo m_fontCombo;
    KpFontCombo m_bigFontCombo;
    KpDigitEdit m_rowHeightEdit;
    KpDigitEdit m_rowsEdit;
    KpNumberEdit m_heightEdit;
    KpNumberEdit m_widthFactorEdit;
    KpNumberEdit m_heightEEdit;
    KpViewBlocksButton m_preview;
};
