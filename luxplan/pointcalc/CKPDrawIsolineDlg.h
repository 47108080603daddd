// The point-by-point dialog "逐点法照度计算", modeless, at most one at a
// time (the module's point-dialog pointer). It holds all the point method
// works on between commands: the room outline and the luminaires of the
// room (one row each in the luminaire grid), the illuminance standard, the
// grid density, the last result with its statistics and legend, the
// drawing options, and the result drawer that draws the results through
// the command DRAW_LIGHT. Its buttons work in place or type a sub-command
// whose handler finds the dialog again through the module pointer.
//
// The luminaire grid's rows are the records of m_luminaires in order: the
// records are the model, the grid shows them (to its precision, which the
// records take when they are shown) and every edit of a cell writes into
// its record at once. Rotations and tilts also go to the luminaire's block
// the moment they are picked or typed. The calculations are fed the
// records, their curves and the scale (IlluminanceCalculation), never the
// grid's texts.
//
// When its window is destroyed the dialog saves its settings (section
// "CKPDrawIsolineDlg" of luxplan.ini), remembers the lamps of its
// luminaires in OrlumDot's 默认光源, erases the room outline, sets the
// point display and deletes itself, clearing the module pointer.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <map>
#include <vector>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "KpModelessDialog.h"
#include "OdArray.h"
#include "luxpaint/KpLXPDrawDll.h"
#include "luxpaint/KpStSetLight.h"
#include "luxplan/common/CIconButton.h"
#include "luxplan/common/ChineseEnglishNames.h"
#include "luxplan/core/LuminaireRecord.h"
#include "pointcalc_resource.h"

class CGridCtrl;
class CalculationProgress;
class KpAccess;

// The fields of a luminaire row, the index into m_nCol.
enum LightGridField {
    kFieldName = 0,
    kFieldModel = 1,
    kFieldHeight = 2,
    kFieldRotation = 3,
    kFieldTiltX = 4,
    kFieldTiltY = 5,
    kFieldLamp1Name = 6,
    kFieldLamp1Model = 7,
    kFieldLamp1Power = 8,
    kFieldLamp1Ballast = 9,
    kFieldLamp1Count = 10,
    kFieldLamp2Name = 11,
    kFieldLamp2Model = 12,
    kFieldLamp2Power = 13,
    kFieldLamp2Ballast = 14,
    kFieldLamp2Count = 15,
    kFieldFlux = 16,
    kFieldCurve = 17,
    kLightGridFields = 18,
};

class CKPDrawIsolineDlg : public KpModelessDialog {
    DECLARE_DYNAMIC(CKPDrawIsolineDlg)
public:
    enum { IDD = IDD_DRAW_ISOLINE };

    explicit CKPDrawIsolineDlg(CWnd* parent = nullptr);
    ~CKPDrawIsolineDlg() override;

    // The dialog of the module pointer while it has a window, else null.
    static CKPDrawIsolineDlg* Current();

    // Grid density, standard and result fields (the small checks).
    // ParseCalCount: 0 refused, 1 one number (both counts), 2 two numbers
    // around x, X, * or the full-width ×.
    int ParseCalCount(CString text);
    void ReadStandard();
    void ResetResults();
    // The standard the standards dialog gave, shown: limits, 0.7, labels.
    void ApplyStandard(double standLPD, int standLx, int standUGR);
    // The host colour dialog from an index; 1 and the index when chosen.
    int ChooseColorIndex(int* result, int initial);

    // The drawer and the effect list (combo 388); always 1.
    int SetupDrawerAndEffects();
    // Hands the options, the results and the room outline to the drawer,
    // hides the dialog and types "DRAW_LIGHT ".
    void SendResultsToDrawer();

    // The luminaire grid. FillLightGrid shows m_luminaires, each record
    // taken to what its row shows (AsShownInGrid).
    void FillLightGrid();
    // Whether the list can be calculated: 0 when the grid shows another
    // number of rows than the list holds, or (after its warning) when a
    // height is not positive; else 1. The records hold every edit already.
    int ReadLightGrid();
    void OnLampNamePicked(int row, int column);
    void OnLampModelPicked(int row, int column);
    void UpdateRowFlux(int row, int column);
    // Remembers every row's lamps in 默认光源 of "OrlumDot.mdb".
    void SaveDefaultLamps();

    // The room and its luminaires in the drawing (the room commands and
    // the switching commands call these).
    // m_sRoomName from the last single-line text inside the room, else
    // the last multi-line text; nothing without a valid outline.
    void FindRoomName();
    // m_dStepX and m_dStepY: the outline's extents over the grid counts.
    void UpdateGridFromRoom();
    // Green temporary rectangles (colour 3) round the entities, gone with
    // the next redraw; the host window activated first. Nothing is drawn
    // for a non-zero flag.
    void MarkLuminaires(OdArray<OdDbObjectId> ids, int flag = 0);
    // Each id that is the block of a luminaire of the list: into m_offIds
    // with its colour kept, the block's colour index lowered by one when
    // above 0, the luminaire out of the list. Other ids are ignored.
    void SwitchOffLuminaires(OdArray<OdDbObjectId> ids);
    // Each block reference inside the room that is not in the list is
    // read into it; one this dialog switched off gets its own colour back
    // and leaves m_offIds. One in the list already: "\n灯已经打开!".
    void SwitchOnLuminaires(OdArray<OdDbObjectId> ids);
    // Gives each switched-off block that is still there the colour it had
    // when it was switched off (a new room and the close call this).
    void TouchSwitchedOff();
    // The glare rating at an eye point (world coordinates, z the eye
    // height) looking in a direction (radians from the X axis).
    double CalcUgrAtPoint(OdGePoint3d eye, double direction);

    // The horizontal illuminance (button 337): every luminaire's light
    // summed at the points of the room grid, then the statistics, the
    // default standard, the power densities, their verdicts, the
    // uniformity and the legend.
    void CalcHorizontalGrid();
    // The points of the lattice of m_nCalCountX x m_nCalCountY cells over
    // the outline's extents that lie inside it or on it, z = 0, column by
    // column; sets m_dStepX and m_dStepY. False without a valid outline
    // (silently) or for one without area ("\n房间没有面积!").
    bool BuildRoomGrid(OdArray<OdGePoint3d>& grid);
    // The glare over the room grid (button 354): each point's greatest
    // rating over 36 directions, judged against m_nUGR.
    void CalcUgrGrid();
    // The rated points (the greatest rating in z) as the result: the
    // statistics of those above 0 with the glare cap, the legend and the
    // verdict.
    void FinishGlareResult(const OdArray<OdGePoint3d>& rated);
    // The illuminance on a vertical plane picked in plan (ORLUM_CALH_PERDOT,
    // the dialog hidden).
    void CalcVerticalPlane();

    // Adds every luminaire's light at the points (x[i], y[i], 0) into sums,
    // one luminaire after the other, the progress advanced by each; at the
    // first luminaire whose curve does not load: the sums so far into
    // m_resultPoints (none before the first luminaire), its message box,
    // false.
    bool SumIlluminance(const LuminaireArray& luminaires, const std::vector<double>& x, const std::vector<double>& y,
                        std::vector<double>& sums, CalculationProgress& progress);
    // What follows the sums of a horizontal calculation: statistics, the
    // standard from the average when none is set, power densities and
    // their verdicts, uniformity, the controls and the legend.
    void FinishHorizontalResult(const OdArray<double>& sums);

    // Maximum, minimum and average texts and the legend range of the
    // per-point values (at least one); the glare cap holds maximum and
    // minimum at 3000. The legend is not rebuilt.
    void SetResultStatistics(const OdArray<double>& values, bool glareCap);
    // One column per level of the legend range, the first level one step
    // above the lower end, at most 200.
    void FillLegendGrid();

    // The standard power density in proportion to the average reached;
    // 0.0 for a zero average or without a standard illuminance.
    double ConvertedLPD(double standLPD);
    // The label of the limit and the verdict tooltips of the result
    // fields; nothing without a standard illuminance.
    void ShowVerdicts();
    // Installed power over the room's area, W/m2; 0.0 below 0.001 m2.
    double CalcPowerDensity();
    // Smallest over mean of the result points strictly inside the box of
    // the luminaires, cut to two decimals, into m_dUniformity; kept when
    // no point lies inside.
    void CalcWorkAreaUniformity();

    // The members of the point method, in their order.
    CIconButton m_btnBatchModify;       // 324
    CComboBox m_cmbRange;               // 399 照度范围: 相对, 绝对
    CComboBox m_cmbEffect;              // 388 tones (相对) or effects (绝对)
    CIconButton m_btnSpecHelp;          // 374 规范说明
    CIconButton m_btnUgrPoint;          // 367 某点眩光
    CIconButton m_btnUgrGrid;           // 354 各点眩光
    CIconButton m_btnVertical;          // 353 垂直照度
    CIconButton m_btnStandard;          // 210 照度标准
    CIconButton m_btnReport;            // 351 生成计算书
    CIconButton m_btnLampDb;            // 359 光源扩充
    CIconButton m_btnLuminaireDb;       // 209 灯具扩充
    CIconButton m_btnHorizontal;        // 337 水平照度
    CIconButton m_btnDraw;              // 336 绘制照度分布
    CIconButton m_btnLightsOff;         // 333
    CIconButton m_btnLightsOn;          // 323
    CIconButton m_btnPolygonRoom;       // 334
    CIconButton m_btnRectRoom;          // 335
    double m_dRangeMin;                 // 221 (hidden): the legend's lower end
    double m_dRangeMax;                 // 244 (hidden): its upper end
    int m_nRangeStep;                   // 222 (hidden): its step
    CString m_sMaxValue;                // 241: the text of m_dMaxValue
    CString m_sMinValue;                // 242: of m_dMinValue
    CString m_sAvgValue;                // 243, lx: of m_dAvgValue
    double m_dMaxValue;                 // the last result's maximum, to the hundredth as 241 shows it
    double m_dMinValue;                 // its minimum, as 242 shows it
    double m_dAvgValue;                 // its average, lx, as 243 shows it
    int m_bAnnotate;                    // 356 标注
    double m_dUniformity;               // 232
    double m_dLPD;                      // 358, W/m2
    int m_nDrawMode;                    // 330 点 0, 332 线 1, 331 面 2
    CString m_sRoomName;                // 370
    double m_dShownStandLPD;            // 360: the limit shown, standard or converted
    double m_dStandUniformity;          // 233
    int m_nEffectIndex;                 // 388's selection
    double m_dStandLx;                  // 245
    int m_nRangeMode;                   // 399's selection; settings key 绘制样式
    CString m_sCalCount;                // 338 计算密度; settings key m_sCalCount
    OdArray<OdDbObjectId> m_markIds;    // luminaires picked in the grid for marking
    int m_nCalCountX;                   // grid cells along X
    int m_nCalCountY;                   // along Y
    int m_nCalType;                     // -1 none, 0 horizontal, 1 vertical plane, 2 glare
    OdArray<int> m_levelColors;         // colour index of each legend level
    OdArray<OdGePoint3d> m_resultPoints;    // x, y in the drawing, the value in z
    LuminaireArray m_luminaires;        // the room's luminaires, in grid-row order
    LuminaireArray m_planeLuminaires;   // those of the last vertical plane
    int m_nReportKind;                  // 1 m_luminaires, 2 m_planeLuminaires, 0 none
    OdDbObjectId m_roomId;              // the room outline drawn by a room command
    OdArray<OdDbObjectId> m_offIds;     // luminaire blocks switched off
    std::map<OdDbObjectId, OdUInt16> m_offColours;  // the colour index each had when switched off
    double m_dStandLPD;                 // settings key m_dStandLPD, W/m2
    int m_nStandLx;                     // settings key m_nStandLx, lx
    int m_nUGR;                         // settings key m_nUGR
    CString m_sCurEffect;               // settings key 当前颜色效果
    KpStSetLight m_setLight;            // effects, scenes and tones
    KpLXPDrawDll m_drawer;              // the result drawer
    NamePairArray m_nameMap;            // Chinese-English luminaire names
    CToolTipCtrl m_toolTip;
    CGridCtrl* m_pResultGrid;           // 4511, the legend
    CGridCtrl* m_pLightGrid;            // 4512, the luminaires
    double m_dStepX;                    // grid spacing of the last grid calculation
    double m_dStepY;
    CString m_sPointLayer;              // layer meaning of the result points
    CString m_sDimLayer;                // layer meaning of the annotations
    int m_nCol[kLightGridFields];       // grid column of each luminaire field

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    afx_msg void OnLightsOn();
    afx_msg void OnLightsOff();
    afx_msg void OnRectRoom();
    afx_msg void OnPolygonRoom();
    afx_msg void OnUgrAtPoint();
    afx_msg void OnVerticalPlane();
    afx_msg void OnLegendClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCalCountSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCalCountKillFocus();
    afx_msg void OnLampDb();
    afx_msg void OnLuminaireDb();
    afx_msg void OnChooseStandard();
    afx_msg void OnSpecHelp();
    afx_msg void OnEffectDialog();
    afx_msg void OnRangeModeChange();
    afx_msg void OnEffectSelChange();
    afx_msg LRESULT OnGridComboPicked(WPARAM, LPARAM lParam);
    afx_msg void OnLightGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBatchModify();
    afx_msg void OnRangeStepSpin(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRangeEditKillFocus();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnReport();
    afx_msg void OnLightGridClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreateGrids();
    // The selected rows' luminaires into m_markIds, the view zoomed to the
    // row's luminaire and DrawRectOnLight typed.
    void MarkSelectedAndZoom(int row);
    // Enter outside the grids: the legend range typed into 221 and 244
    // checked and applied.
    void ApplyRangeOnEnter();
    // What both room buttons do before the room command is typed: the
    // lamps remembered, the results, luminaires and switched-off list
    // dropped.
    void StartNewRoom(const char* command);
    void AddToolTips();
    void SetDrawerOptions();
    void SetToolTip(int control, const char* text);
    // The block of row r's luminaire: its rotation, or one of its tilts.
    void WriteRotation(int row, double degrees);
    void WriteTilt(int row, const char* application, const CString& degrees);
    // The angle typed into a rotation or tilt cell taken whole, written to
    // the record and the block; false for a text that is no number.
    bool TakeTypedAngle(int row, int column);
    // The text of a row's cell of a field written into its record as the
    // field holds it (a height in metres to drawing units, powers, counts
    // and flux whole, names as they stand).
    void TakeCell(int row, int field);
    // A cell's text set by the dialog itself, and taken into the record.
    void SetCell(int row, int field, const CString& text);
    // The field of a grid column, or -1.
    int FieldOfColumn(int column) const;
    void ShowMessage(const char* text, UINT icon);
};
