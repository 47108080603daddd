// KpDlgLumqEXtfx: the system analysis dialog (template 131), the
// engineer's workbench for turning floor plans into distribution-box
// systems. Its buttons collect the boxes, circuits and devices that the
// plan devices carry in their XData - from this drawing, from several
// drawings or from a window selection - into the module's plan set, and
// show them with their loads per phase and the verdicts of the design
// rules in a box grid and a circuit grid; every circuit shown is proposed
// a typical circuit template. The plan set, the current box and circuit
// numbers of the highlight and the hand-over fields of "定义配电箱" live
// in the module globals, where the sub-commands and the design dialog read
// them.
//
// A modeless dialog: Esc and Enter are swallowed, only the close box
// closes it. Opening it starts an empty analysis; closing it saves its
// window position and check boxes in lightsys.ini under its caption (the
// lighting and the power caption keep separate settings), empties the
// plan set and the generated boxes, and frees the dialog.
//
// The dialog works in the system mode it was made in: its caption, its
// defaults section, its template file and its template proposals keep to
// that mode whatever another command sets later.
//
// Its members are in KpDlgLumqEXtfx.cpp (start, end, warnings, highlight,
// styles, hand-over), analysis_grids.cpp (the grids), analysis_templates.cpp
// (the template proposal) and analysis_extraction.cpp (the extractions).
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "KpModelessDialog.h"
#include "KpStTable.h"
#include "lightsys/model/LsPlanSet.h"
#include "lightsys/model/LsSystemCalc.h"
#include "lightsys/plantools/analysis_resource.h"

class CGridCtrl;

class PlanDeviceIndex;

class KpDlgLumqEXtfx : public KpModelessDialog {
    DECLARE_DYNAMIC(KpDlgLumqEXtfx)
public:
    enum { IDD = IDD_LUMQ_XTFX };

    // Empties the module's plan set and its generated boxes: an opened
    // dialog always starts from an empty analysis. The mode is the
    // module's system mode now.
    explicit KpDlgLumqEXtfx(CWnd* parent = nullptr);
    ~KpDlgLumqEXtfx() override;

    // The dialog of the module globals while its window exists, else null.
    static KpDlgLumqEXtfx* Current();
    // The caption of the dialog in a system mode; it keys the settings.
    static CString TitleForMode(int mode);
    int SystemMode() const { return m_systemMode; }
    // The typical-circuit template file of the dialog's mode ("LumqHlModel.txt"
    // or "DlxtHlModel.txt" of the text folder), whichever file another
    // dialog has made the module's since.
    CString TemplateFile() const;

    // --- The highlight of the current circuit in the drawing
    // Types the redraw and the highlight sub-command while highlighting is
    // on; when it was turned off, one redraw takes the frames away.
    void UpdateHighlight();

    // --- The grids
    // Builds both grids over their frames. 1.
    int CreateGrids();
    // The circuits of the box of that 1-based row; the first becomes
    // current and is highlighted. A circuit without a template is proposed
    // one. Out of range: the grid is emptied.
    void FillCircuitGrid(int boxRow);
    // Loads and checks of the whole plan set recomputed, the warning list
    // and both grids refilled, the first box current.
    void RefreshGrids();
    // The warning list: what the last extraction noted, then the warnings
    // of the last rule check.
    void ShowWarnings();
    // What the loads and the check decide of a circuit - its device count,
    // load, three phase loads and verdict - in its row of the circuit grid.
    void ShowCircuitResults(int row, const LsPlanCircuit& circuit);
    // The number and load of the plan set's box in its 1-based row of the
    // box grid.
    void ShowBoxRow(int boxRow);

    // --- The circuit template proposal
    // The plan-system correspondence of lightsys.ini ("平面系统对应").
    void LoadSystemCorrespondence();
    // Appends the block types of a template's components (only those of
    // the branch circuit when there are five), in file order; 1 when any
    // was found, 0 also for an empty name.
    int GetTemplateComponentTypes(CStringArray& types, CString templateName);
    // The system name of the last plan name found in a device name of the
    // circuit; 1 when there is one.
    int FindSystemName(CString& systemName, const LsPlanCircuit& circuit);
    // The template holding the system name's component type with the
    // shortest name (the later of equal lengths), else 0; 1 when it
    // searched, 0 for an empty name or no templates.
    int ChooseTemplateByComponent(int& index, CString systemName, const CStringArray& templateNames);
    // The template proposed for a circuit that has none, stored in the
    // circuit; its index. A circuit that has a template keeps it.
    int ProposeTemplate(LsPlanCircuit& circuit, const CStringArray& templateNames);

    // --- The extractions (the window selection is the sub-command
    // LUMQ_XTFX_SEL, which ends in FinishExtraction too)
    void ExtractThisDrawing();
    void ExtractSeveralDrawings();
    // The end of every extraction: every circuit gets the module's default
    // demand factor ("%.2f"), then the grids are refreshed.
    void FinishExtraction();

    // --- The edits of the circuit grid and the default demand factor
    // (circuit_editing.cpp)
    // Every circuit of every box gets the module's default demand factor
    // ("%.2f"); the loads and checks are computed again and shown. What
    // 设定需用系数 does once its dialog (LsDemandFactorDlg) has ended, also
    // when it was cancelled.
    void ApplyDefaultDemandFactor();

    // --- Phase tables and the write-back to the plan devices
    // (phase_tables.cpp). A phase table holds one record (number, phase,
    // load) per circuit. Devices are the block references of the current
    // drawing whose box and circuit numbers are the plan's in any letter
    // case.
    // The single-phase circuits (L1, L2, L3, A, B, C) of the first box of
    // that number (as written), in circuit order; no boxes or no number
    // leave the table as it was.
    static void ListSinglePhaseCircuits(KpStTable& table, CArray<LsPlanBox, const LsPlanBox&>& boxes,
                                        CString boxNumber);
    // The phases of the table into the circuits of the first box of that
    // number (the first record of a circuit's number counts), their check
    // results back to 0.
    static void ApplyPhaseTable(CArray<LsPlanBox, const LsPlanBox&>& boxes, KpStTable& table, CString boxNumber);
    // The two above for a box already found.
    static void ListSinglePhaseCircuits(KpStTable& table, const LsPlanBox& box);
    static void ApplyPhaseTable(LsPlanBox& box, KpStTable& table);
    // "回路相序" of the devices of each record's circuit; layers stay as
    // they are.
    static void WritePhasesToDevices(KpStTable& table, CString boxNumber);
    // As above, with the devices of the drawing read once for many boxes.
    static void WritePhasesToDevices(KpStTable& table, const PlanDeviceIndex& devices, CString boxNumber);
    // "回路编号" and "回路相序" of the circuit's devices, every layer
    // unlocked meanwhile and locked again; an empty new number or phase
    // leaves that tag.
    static void WriteCircuitToDevices(CString boxNumber, CString circuitNumber, CString newNumber, CString newPhase);

    // --- The automatic three-phase balancing (phase_balancing.cpp)
    // Every box of the last check's unbalanced list balanced, the devices
    // and the plan set given the new phases, the grids refreshed.
    void BalanceAllBoxes();
    // New phases for the table's circuits by the greedy split; 1 when
    // written, 0 (with a message for three circuits or fewer) when the box
    // is left alone.
    static int BalanceBox(KpStTable& table);

    // --- The generation of the distribution boxes (box_generation.cpp)
    // Every box of the plan set designed from its circuits' templates into
    // the module's systems to draw, then LUMQ_DRAWXT typed.
    void GenerateSystems();

    CGridCtrl* m_pBoxGrid;               // 55580: the boxes of the plan set
    CGridCtrl* m_pCircuitGrid;           // 55581: the circuits of the current box
    CString m_drawingFolder;             // the drawing's folder as the last extraction from this drawing found it
    int m_nCurBoxRow;                    // 1-based row of the current box, -1 for none
    int m_nCurCircuitRow;                // 1-based row of the current circuit, -1 for none
    CStringArray m_demandFactorChoices;  // "0.1" ... "1.0", offered in the demand-factor cells
    LsSystemCalc m_calculator;           // loads and rule checks of the plan set
    CStringArray m_warnings;             // the messages of the last rule check
    int m_highlightCleared;              // 1 once a redraw took the highlight away
    CStringArray m_systemNames;          // "系统": component types, one per plan name
    CStringArray m_planNames;            // "平面": texts looked for in device names
    int m_correspondenceValid;           // 1 when both lists are non-empty and of one length
    CStringArray m_unbalancedBoxes;      // boxes with a circuit on a phase out of balance
    CComboBox m_styleList;               // 227: the drawing styles
    CButton m_highlightCheck;            // 226
    CListBox m_warningList;              // 225
    CButton m_warningCheck;              // 1019
    int m_bCheckWarning;                 // 1019: show the warning list
    int m_bCheckHighLight;               // 226: highlight the current circuit's devices
    CToolTipCtrl m_tooltip;
    CStringArray m_collectionNotes;      // devices and drawings the last extraction left out, and why
    int m_systemMode;                    // kLsLightingMode or kLsPowerMode, fixed when made

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnWarningToggle();
    afx_msg void OnBoxGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnCircuitGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnDefineBox();
    afx_msg void OnHighlightToggle();
    afx_msg void OnStyleDropDown();
    afx_msg void OnExtractWindow();
    afx_msg void OnCircuitEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnSetDemandFactor();
    DECLARE_MESSAGE_MAP()

private:
    // The mode's defaults of lightsys.ini into the module globals.
    void ReadModeDefaults(const char* section);
    // The section names of lumq.syl into the style list, the first chosen.
    void FillStyleList();
    // The warning list shown or hidden, the dialog's bottom edge below it
    // or just above it.
    void ApplyWarningCheck();
    // Cancels the host's command and types a sub-command, the host focused.
    static void TypeSubCommand(const char* command);
    // Loads and checks of the whole plan set computed again, the warning
    // list refilled.
    void RecomputeLoads();
    // The current box's load and every row of its circuits (phase, loads,
    // verdict) shown again; both grids redrawn.
    void ShowCurrentBoxResults();
};

// Empties a plan set: its boxes and their texts.
void EmptyPlanSet(LsPlanSet& set);
