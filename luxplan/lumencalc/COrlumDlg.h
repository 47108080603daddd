// The modeless dialog of the lumen (utilisation-factor) method, "利用系数法
// 照度计算": the room (typed, or measured from an outline picked in the
// drawing), the luminaire with its utilisation-factor table and its two
// lamp groups, the standard illuminance and power density and the
// maintenance factor; from them the utilisation factor as each input
// changes, and on 计算 the luminaire count, the actual illuminance and the
// power density with its verdict. Its values live on in section
// "COrlumDlg" of luxplan.ini and in named schemes.
//
// The members are spread over six files by topic: the dialog itself
// (COrlumDlg.cpp), the calculation over the numeric core
// (OrlumCalculation.cpp), the lamp groups (OrlumLampGroups.cpp), the
// schemes with the saved state (OrlumSchemes.cpp), the luminaire setting,
// the standards and the two databases its buttons open
// (OrlumLuminaire.cpp), and the Word report of 238 and 341
// (OrlumReport.cpp).
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "DbObjectId.h"
#include "KpModelessDialog.h"
#include "LumenMethod.h"
#include "luxplan/common/CAutoWidthComboBox.h"
#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CNumberComboBox.h"
#include "luxplan/common/CNumberEdit.h"
#include "luxplan/common/ChineseEnglishNames.h"
#include "luxplan/lumencalc/lumencalc_resource.h"

class COrlumDlg : public KpModelessDialog {
    DECLARE_DYNAMIC(COrlumDlg)

public:
    enum { IDD = IDD_ORLUM };

    explicit COrlumDlg(CWnd* parent = nullptr);
    ~COrlumDlg() override;

    // Saves the state (when the opening had read it: a dialog without its
    // database shows defaults, which must not replace what was saved; a
    // value refused by the last read is not among the fields), erases the room outline, destroys the
    // window and frees the dialog: the module's pointer is null afterwards.
    BOOL DestroyWindow() override;

    // After a room command stored m_idRoom: width and length from the
    // outline's area and perimeter, then the areas and the CU.
    void MeasureRoom();

    // The lamp groups (group 1 or 2): the models of the chosen lamp name,
    // the powers of the chosen model, the flux of the chosen power.
    void FillLampModels(int group);
    void FillLampPowers(int group);
    void LookupLampFlux(int group);

    // The ">>" of the luminaire (208): the luminaire setting dialog, with
    // the lamp settings kept per luminaire in luxplan.ini.
    afx_msg void ChooseLuminaireType();

    // Schemes: one section each of m_sSchemeFile, keys 1 to 33.
    int SaveScheme(CString name);
    int LoadScheme(CString name);
    int FillSchemeList();
    // Whether the scheme file has a section of the name, ASCII letters
    // compared upper-cased.
    int SchemeExists(CString name);

    // The Word report (OrlumReport.cpp): 出计算书 (238) and 编辑模板 (341),
    // and the room index of the report, which sets the areas too.
    afx_msg void WriteWordReport();
    afx_msg void EditReportTemplate();
    double CalcRoomIndex();

    // The calculation on the fields (OrlumCalculation.cpp).
    void RecalcUtilisationFactor(int decimals);
    double CalcPowerDensity();
    double CalcConvertedPowerDensity();
    void ShowPowerDensityVerdict();

    // Controls, in the order of the data exchange.
    CComboBox m_cmbScheme;                  // 388
    CNumberEdit m_editWallReflect;          // 217
    CNumberEdit m_editWidth;                // 288
    CNumberEdit m_editLength;               // 287
    CNumberEdit m_editCeilingReflect;       // 216
    CNumberEdit m_editActualLux;            // 227
    CNumberEdit m_editStandardLux;          // 226
    CNumberEdit m_editMaintenance;          // 221
    CNumberComboBox m_cmbWindowRatio;       // 262
    CNumberComboBox m_cmbHeight;            // 264
    CIconButton m_btnReport;                // 238 出计算书
    CIconButton m_btnTemplate;              // 341 编辑模板
    CIconButton m_btnCalc;                  // 239 计算
    CIconButton m_btnRect;                  // 219 a rectangular room
    CIconButton m_btnPolygon;               // 218 a polygonal room
    CButton m_btnLuminaire;                 // 208 ">>" the luminaire setting
    CAutoWidthComboBox m_cmbModel2;         // 237
    CAutoWidthComboBox m_cmbModel1;         // 230
    CComboBox m_cmbLampType2;               // 231: "无" first, then the lamp names
    CComboBox m_cmbLampType1;               // 229

    // Values, with the keys they are kept under.
    double m_dCeilingReflectance;           // 216, percent; 顶棚反射率
    double m_dWallReflectance;              // 217, percent; 墙反射率
    double m_dStandardLux;                  // 226, lx; 照度标准
    double m_dWidth;                        // 288, m; 房间宽
    double m_dLength;                       // 287, m; 房间长
    double m_dHeight;                       // 264, m: luminaires above the working plane; 房间高
    double m_dWindowRatio;                  // 262, percent; 墙窗比
    double m_dActualLux;                    // 227, lx; 实际照度
    int m_nLuminaires;                      // 228; 灯具数
    double m_dSpacingRatio;                 // 240: the greatest spacing-to-height ratio; 距高比
    double m_dCU;                           // 318: the utilisation factor; 利用系数
    double m_dMaintenance;                  // 221: 0.01 to 1.0; 减光系数
    CString m_sLuminaire;                   // 289: model, a blank and name; 灯具类型
    int m_nLamps1, m_nLamps2;               // 270, 273: lamps per luminaire; 灯数量, 灯数量1
    int m_nFlux1, m_nFlux2;                 // 284, 286, lm: group flux; 灯光通量, 灯光通量1
    double m_dPowerDensity;                 // 358, W/m2
    double m_dConvertedDensity;             // 360, W/m2: the limit of the verdict
    CString m_sBallast1, m_sBallast2;       // 324, 325, W; 镇流器功率, 镇流器功率1
    CString m_sPower1, m_sPower2;           // 322, 323, W; 灯功率, 灯功率1
    CString m_sCuTable;                     // the luminaire's CU table; 利用系数表
    CString m_sLuminaireLamp;               // the luminaire's lamp type; 灯具光源
    OdDbObjectId m_idRoom;                  // the room outline picked last (RoomOutline)
    NamePairArray m_namePairs;              // the Chinese and English names of the reports
    double m_dStandardDensity;              // W/m2; 标准功率密度
    CToolTipCtrl m_tooltip;
    double m_dPerimeter;                    // m; 地板周长
    double m_dArea;                         // m2; 地板面积
    int m_nSingleFlux1, m_nSingleFlux2;     // lm: one lamp; 单灯光通量, 单灯光通量1
    double m_dWallArea;                     // m2; 墙面积
    CString m_sSchemeFile;                  // the scheme file's path
    int m_nReportLanguage;                  // 1 for English reports
    CNumberComboBox m_cmbBallast1;          // 324
    CNumberComboBox m_cmbBallast2;          // 325

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Enter and Esc never end the dialog; its close box does.
    void OnOK() override {}
    void OnCancel() override {}

    // The room inputs.
    afx_msg void OnKillfocusRoomSide();
    afx_msg void OnSelchangeHeight();
    afx_msg void OnKillfocusHeight();
    afx_msg void OnSelchangeWindowRatio();
    afx_msg void OnKillfocusWindowRatio();
    afx_msg void OnKillfocusCeiling();
    afx_msg void OnKillfocusWall();
    afx_msg void OnCeilingMore();
    afx_msg void OnWallMore();
    afx_msg void OnKillfocusStandardLux();
    afx_msg void OnKillfocusMaintenance();
    afx_msg void OnMaintenanceMore();
    afx_msg void OnMaintenanceChosen(UINT id);
    afx_msg void OnRectRoom();
    afx_msg void OnPolygonRoom();
    // The results.
    afx_msg void OnLuminaireCountChanged();
    afx_msg void OnActualIlluminanceChanged();
    afx_msg void OnCountSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void CalcLumenMethod();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The lamp groups.
    afx_msg void OnSelchangeLampName1();
    afx_msg void OnSelchangeLampName2();
    afx_msg void OnSelchangeModel1();
    afx_msg void OnSelchangeModel2();
    afx_msg void OnSelchangePower1();
    afx_msg void OnSelchangePower2();
    afx_msg void OnChangeLamps1();
    afx_msg void OnChangeLamps2();
    afx_msg void OnLampsSpin1(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLampsSpin2(NMHDR* pNMHDR, LRESULT* pResult);
    // The standards and the databases (235, 209, 359).
    afx_msg void OnChooseStandard();
    afx_msg void OnLuminaireDb();
    afx_msg void OnLampDb();
    // The schemes.
    afx_msg void OnSchemeSelected();
    afx_msg void OnNewScheme();
    afx_msg void OnSaveScheme();
    afx_msg void OnDeleteScheme();
    // The window.
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

public:
    // Reads the controls into the fields. A value the dialog refuses (a
    // text that is no number, one outside its field's range) is said, and
    // then every field keeps what it held before the read and the controls
    // show it again: a refused value is never kept, saved or computed with.
    // A read as the text changes (showKept false) leaves the text being
    // typed in its control, so that the next key can still mend it.
    BOOL ReadFields(bool showKept = true);

    // The fields the numeric core works on; the values of the fields read
    // from a section of the saved state or of the scheme file, each key
    // defaulting to its field. Both work on a dialog with no window too,
    // as the fuzz target of these files uses them.
    LumenFields Fields() const;
    void ReadValues(const CString& section, const CString& file);

private:
    // The core's results back into the fields.
    void TakeFields(const LumenFields& f);
    // Writes the fields to the controls. The count and illuminance fields
    // answer their own text changes, so that what the dialog writes there
    // itself must not set them off again: 计算 would otherwise end with
    // the count of its rounded-up illuminance, a luminaire higher.
    void WriteFields();
    // A message box of the dialog, "Vaelmor软件" with the exclamation mark.
    void Say(const CString& text);
    // The reflectance dialog's value into one of the reflectances.
    void ChooseReflectance(double* reflectance);
    // Sends a room command to the host.
    void SendRoomCommand(const char* command);
    // A tooltip of a control: changed when it has one, else added.
    void SetTip(int id, const CString& text);

    // The lamp groups' shared steps: the group's lamp count after a spin
    // or a typed change, and the state of group 2 by its lamp name.
    void StepLamps(int group, const NMUPDOWN* step);
    void LampsChanged(int group);
    void EnableGroup2(BOOL enable);
    // The lamp-name lists as the opening fills them, and the lamp
    // selections restored from a section of a file (the saved state, or a
    // scheme); rereadBallast2 also reads group 2's ballast again.
    void FillLampNames();
    void RestoreLampSelections(const CString& section, const CString& file, bool rereadBallast2);
    // Keys 1 to 33 (and 34 for the saved state) into a section.
    void WriteValues(const CString& section, const CString& file, bool withSchemeName);
    CString SelectedSchemeName() const;
    // The twelve lamp keys of a luminaire's section of luxplan.ini: the
    // lamp groups' list positions, counts, powers, ballasts and fluxes.
    void SaveLuminaireLamps(const CString& luminaire);
    // The same twelve keys into any section: a luminaire's, or the last
    // twelve of a scheme's or the saved state's.
    void WriteLampKeys(const CString& section, const CString& file);
    void RestoreLuminaireLamps(const CString& luminaire);

    bool m_bWritingFields = false;          // WriteFields is writing: the change handlers keep still
    bool m_bStateRestored = false;          // the saved state was read on opening, so it may be written back
};
