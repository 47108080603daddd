// KpDlgLumqEHlfp: the circuit allocation palette (template 130). It keeps
// the boxes of the plan, their circuits and phases (an LsPlanSet with
// numbers and phases only), proposes the next number when one is added,
// keeps the lists in the allocation list file of the drawing's folder, and
// starts the sub-commands that tag the plan devices with the current box,
// circuit and phase, label them, take tagged circuits over, highlight the
// current circuit and clear tags and labels. Those sub-commands reach it
// through the module globals' allocation-dialog pointer.
//
// A modeless palette: Esc and Enter are swallowed, only the close box
// closes it. It frees itself when its window goes, after saving its window
// position and check boxes in lightsys.ini under its caption (the lighting
// and the power caption keep separate settings) and its lists in the list
// file; removing a box deletes that box's section of the list file at once.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <unordered_map>

#include "DbObjectId.h"
#include "GeExtents3d.h"
#include "GePoint3d.h"
#include "KpModelessDialog.h"
#include "OdArray.h"
#include "lightsys/model/LsPlanSet.h"
#include "lightsys/plantools/allocation_resource.h"
#include "styledesk/records/LsPlanLabelStyle.h"

class CGridCtrl;
struct PlanLabelRun;

class KpDlgLumqEHlfp : public KpModelessDialog {
    DECLARE_DYNAMIC(KpDlgLumqEHlfp)
public:
    enum { IDD = IDD_LUMQ_HLFP };

    explicit KpDlgLumqEHlfp(CWnd* parent = nullptr);
    ~KpDlgLumqEHlfp() override;

    // The palette of the module globals while its window exists, else null.
    static KpDlgLumqEHlfp* Current();

    // The box grid from the lists: row r shows box r-1; the first box
    // becomes current with its circuits.
    void FillBoxGrid();
    // The circuits of the box of that 1-based row; the first becomes current
    // and is highlighted when highlighting is on. Out of range: the grid is
    // emptied.
    void FillCircuitGrid(int boxRow);
    // The circuit into its box, the box made when there is none: 1 when
    // something was added, 0 when the box already holds that circuit number.
    int AddCircuitToLists(CString boxNumber, CString circuitNumber, CString phase);
    // Types the redraw and the highlight sub-command while highlighting is
    // on; when it was turned off, one redraw takes the frames away.
    void UpdateHighlight();

    // The current box and circuit as the grids show them: 1 with the three
    // texts when both rows are data rows of their grids, else 0.
    int GetCurrentAssignment(CString& boxNumber, CString& circuitNumber, CString& phase) const;

    // The plan label of a device: its text built from the chosen style and
    // the numbers, written over the label given (which keeps its layer,
    // alignment and XData) or made new on the label layer beside the
    // device, moved off what it covers and linked back to the device by
    // its handle. The label's id, or the null id when no label was made.
    OdDbObjectId BuildPlanLabel(CString boxNumber, CString circuitNumber, CString phase, CString deviceHandle,
                                OdGePoint3d* labelPoint, OdDbObjectId* labelToUpdate,
                                OdDbObjectIdArray* selectedIds);
    // Moves a new label to the left, right, above or below its place when it
    // covers more than one of the selected entities and the place is free.
    void PlaceLabelClear(OdDbObjectId* labelId, OdDbObjectIdArray* selectedIds);
    // Appends the corners (min x, min y), (min x, max y), (max x, max y),
    // (max x, min y) of the box, in this order.
    void ExtentsToPolygon(OdArray<OdGePoint3d>& polygon, OdGeExtents3d extents);

    // What the sub-commands of the plan tools read and call.
    CString m_listFile;              // the allocation list file of the drawing's folder
    int m_nCurBoxRow;                // 1-based current row of the box grid; -1 at first
    int m_nCurBoxCol;                // column of the last click in the box grid
    int m_nCurCircuitRow;            // 1-based current row of the circuit grid; -1 at first
    int m_nCurCircuitCol;            // column of the last click in the circuit grid
    CGridCtrl* m_pBoxGrid;           // the box numbers (55582)
    CGridCtrl* m_pCircuitGrid;       // the circuits of the current box (55583)
    CStringArray m_phaseChoices;     // the options of the circuit grid's phase cells
    LsPlanLabelStyle m_labelStyle;   // the style the labels are built from
    LsPlanSet m_lists;               // box numbers, circuit numbers and phases
    int m_highlightCleared;          // 1 once a redraw has taken the highlight away
    CToolTipCtrl m_tooltip;
    CComboBox m_styleList;           // 261: the plan-label styles
    CButton m_highlightCheck;        // 224
    CComboBox m_phaseList;           // 1015
    CString m_boxNumber;             // 1001: the box number being typed
    CString m_circuitNumber;         // 1003: the circuit number being typed
    CString m_phase;                 // 1015: the phase chosen
    int m_bCheckHighLight;           // 224: highlight the current circuit's devices
    int m_labelWithAssignment;       // 262: label the devices as they are tagged
    int m_styleIndex;                // 261: the chosen style's index, -1 for none

    // While an assignment runs, what its labels share: the style read once,
    // the label layer, the text style and the indexes of the selection.
    PlanLabelRun* m_labelRun;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;

    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnAddBox();
    afx_msg void OnRemoveBoxes();
    afx_msg void OnAddCircuit();
    afx_msg void OnRemoveCircuits();
    afx_msg void OnBoxGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnCircuitGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnCircuitEndEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnBoxNumberSpin(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnCircuitNumberSpin(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnPhaseChange();
    afx_msg void OnAssign();
    afx_msg void OnTakeOver();
    afx_msg void OnHighlightToggle();
    afx_msg void OnEditStyles();
    afx_msg void OnStyleDropDown();
    afx_msg void OnStyleChange();
    afx_msg void OnDeleteLabels();
    afx_msg void OnClearAssignments();
    DECLARE_MESSAGE_MAP()

private:
    // The title of the palette for the module's system mode.
    static CString TitleForMode(int mode);
    // Types a sub-command into the host, as the palette's buttons do, while
    // a drawing is open.
    void TypeSubCommand(const char* command);
    // Removes the selected rows of a grid and their entries of the lists.
    void RemoveSelectedRows(bool boxes);
    // Steps the box or circuit number on a spin's arrow.
    void StepNumberText(CString& text, const char* whenEmpty, int deltaPos);
    // The text of the chosen entry of the style list, empty when none.
    CString ChosenStyleName();
    void SaveSettings();
    // The index in m_lists of the first box of that number, or -1, found
    // through a hash of the numbers: a plan of thousands of boxes is not
    // searched box by box for every box added or circuit taken over.
    INT_PTR FindBox(const CString& number);
    // Notes a box just added at the end of m_lists.
    void NoteBoxAdded();

    std::unordered_map<std::string, INT_PTR> m_boxIndex;  // box number: its first index in m_lists
    INT_PTR m_boxesIndexed = 0;                          // how many boxes m_boxIndex was made from
};
