// KpDlgLumqEHzxt: the design dialog, the engineer's workbench for one
// distribution box. It shows the design box of the module globals - its
// number and loads, its two box components, the grid of its outgoing
// circuits with their three components each, the typical schemes and the
// drawing style - and keeps box, grid and component slots in step. Drawing
// work leaves the dialog as sub-commands typed into the host
// (LUMQ_HANDDRAW, LUMQ_HZXT_TMDQ). Modeless, at most one in the module;
// LUMQ_HZXT (lighting) and LUMQ_DLHZXT (power) make it or show it again.
//
// The sources, by topic, each KpDlgLumqEHzxt_<topic>.cpp:
//   KpDlgLumqEHzxt.cpp                 construction, initialisation, teardown, the commands
//   KpDlgLumqEHzxt_handlers.cpp        the wire-size filter, loads, small handlers
//   KpDlgLumqEHzxt_grid.cpp            the circuit grid and the component slots
//   KpDlgLumqEHzxt_sizing.cpp          what a cell edit derives: sizes, conduits, setting currents
//   KpDlgLumqEHzxt_drawing.cpp         drawing, style editing, reading back, loading a box
//   KpDlgLumqEHzxt_record.cpp          the dialog's saved box and a scheme's record
//   KpDlgLumqEHzxt_preview.cpp         the box preview's frame, marker and guides
//   KpDlgLumqEHzxt_box_preview.cpp     the preview's incoming line, bus and circuits
//   KpDlgLumqEHzxt_schemes.cpp         saving and deleting typical schemes
//   KpDlgLumqEHzxt_circuits.cpp        the circuit buttons under the grid, the circuit clipboard
//   KpDlgLumqEHzxt_component_slots.cpp a picked component put into its slot, the picker opened
//   KpDlgLumqEHzxt_subdialogs.cpp      the buttons of the typical circuits, the personal
//                                      settings and the demand factor
//
// Loads are kept in watts in the box, its main circuit included; only the
// box-load edit shows kilowatts.
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "DbDatabase.h"
#include "KpModelessDialog.h"
#include "KpViewBlocksButton.h"
#include "LsSchemePictureHost.h"
#include "lightsys/model/LsCircuit.h"
#include "lightsys/model/LsSystemCalc.h"
#include "lightsys/model/LsSystemQuery.h"
#include "lightsys_resource.h"

class CGridCtrl;
class KpAccess;

class KpDlgLumqEHzxt : public KpModelessDialog, public LsSchemePictureHost {
    DECLARE_DYNAMIC(KpDlgLumqEHzxt)
public:
    // The dialog takes the system mode of the moment for good.
    explicit KpDlgLumqEHzxt(CWnd* pParent = nullptr);
    ~KpDlgLumqEHzxt() override;

    // The mode the dialog was made in: 0 lighting, 1 power distribution.
    int SystemMode() const { return m_nSystemMode; }

    // What the hand-draw command needs to draw a scheme's picture: the
    // scheme library as the dialog holds it, and the gallery shown again
    // with the new picture selected.
    OdDbDatabase* SchemeLibraryDatabase() override { return m_pSchemeLibDb.get(); }
    void ShowSchemePicture(const CString& schemeName) override;

    // --- Construction and initialisation (KpDlgLumqEHzxt.cpp)
    // Opens the equipment, cable and conduit databases; at the first that
    // fails, a message, every connection closed, 0.
    int InitDatabases();
    // Fills the choice lists m_lists (all but list 1).
    void LoadFixedLists();
    // The style combo from the section names of "lumq.syl"; the selected
    // position stays.
    void FillStyleList();

    // --- Wire sizes, loads, small handlers (KpDlgLumqEHzxt_handlers.cpp)
    // The box load (kW) and the phase loads (W) into their texts, the box's
    // and its main circuit's load (W) from the circuits.
    void UpdateBoxLoads();
    // The sizes of list 1 that the personal limits leave as they are.
    void FilterWireSizes(CStringArray& out, CString wireType);
    // count numbers from start ("%d"), one lower when pasting overwrites.
    void MakeNumberList(CStringArray& out, int count, int start);
    // Opens the component picker under a slot's button, or closes it.
    void OpenComponentPicker(int left, int top, int right, int bottom, CString blockName, int slot);
    // After the personal settings changed: setting currents raised to the
    // new minimum, wire sizes brought into the new limits.
    void ApplyPersonalSettings();
    // Message 1034 from the grid's in-place list: the cell picked.
    LRESULT OnGridCellNotify(WPARAM wParam, LPARAM lParam);
    // The two guide lines of an empty box preview.
    void DrawPreviewGuides(CDC* pDC);

    // --- The circuit grid and the slots (KpDlgLumqEHzxt_grid.cpp)
    int CreateCircuitGrid();
    // Rebuilds every row from the design box; the last circuit becomes the
    // template copy m_curCircuit.
    void FillCircuitGrid();
    // The box the analysis dialog handed over, from the plan set.
    void TakeOverPlanBox();
    void PlanCircuitCellDefault(CString& out, int circuit, int column);
    int LoadDesignContents();
    // The selected circuit's components in slots 3 to 5; 0 without one.
    int ShowCircuitComponents();
    void ShowCircuitSettingCurrent(int recalc);
    void UpdateCircuitMarker();
    int HitTestCircuitMarker(int x, int y);
    void ClearDesignBox();
    // The box's components, and the first circuit's, in the five slots;
    // the scheme gallery filled.
    void ShowComponentSlots();

    // --- Sizing on cell edits (KpDlgLumqEHzxt_sizing.cpp)
    void ApplyCellEdit();
    void SetRowChoices(int row, CString conduitMaterial);
    void UpdateBoxSettingCurrent(int recalc);

    // --- Drawing, style editing, reading back (KpDlgLumqEHzxt_drawing.cpp)
    // The style name the style editor left in the shared memory.
    int ReadStyleNameFromSharedMemory(CString& name);
    // A typical scheme (fromScheme non-zero) or the record of a drawn
    // diagram's bus into the design box and the dialog.
    void LoadBoxIntoDialog(OdDbObjectId entity, int fromScheme);

    // --- Records (KpDlgLumqEHzxt_record.cpp)
    // A box record of the settings file or a scheme file into the design
    // box and the dialog. Always 1.
    int ReadBoxRecord(CString section, CString file);
    // The design box into the dialog's section of the settings file.
    void SaveDialogState();
    // The scheme blocks of the library in gallery 1056, the component
    // blocks nested in them left out.
    void RefreshSchemeGallery();

    // --- The box preview (KpDlgLumqEHzxt_preview.cpp, KpDlgLumqEHzxt_box_preview.cpp)
    void DrawSchemePreview();
    // The incoming line with the two box components; the bus with the
    // circuits as rows (drawing direction non-zero) or as columns.
    void DrawPreviewIncoming(CDC* pDC);
    void DrawPreviewCircuitRows(CDC* pDC);
    void DrawPreviewCircuitColumns(CDC* pDC);

    // --- Circuit operations (KpDlgLumqEHzxt_circuits.cpp)
    // Clipboard entry index renumbered (numbers[index], stepped on while
    // another circuit has it) and shown in the row.
    void WritePastedCircuit(CStringArray& numbers, int row, int index);
    // The five block names of a typical circuit (box components 1 and 2,
    // circuit components 1 to 3) into the slots; trailing short links of
    // the circuit components are left out.
    void ApplyTypicalCircuitBlocks(CStringArray& blocks);

    // --- Component slots (KpDlgLumqEHzxt_component_slots.cpp)
    // m_compRecords entry 0, the component handed back, into slot 1 to 5.
    void ApplyPickedComponent1() { ApplyPickedComponent(1); }
    void ApplyPickedComponent2() { ApplyPickedComponent(2); }
    void ApplyPickedComponent3() { ApplyPickedComponent(3); }
    void ApplyPickedComponent4() { ApplyPickedComponent(4); }
    void ApplyPickedComponent5() { ApplyPickedComponent(5); }
    void ApplyPickedComponent(int slot);
    // Destroys and frees the open picker, if any; m_pPicker is null first,
    // so that the picker knows it is freed by the dialog.
    void ClosePicker();

    // --- Typical schemes (KpDlgLumqEHzxt_schemes.cpp)
    // The design box as the scheme file named in combo 1000, the name put
    // into the list once; 1 when written.
    int SaveSchemeFile();
    // The scheme's block out of the library database: 0 when erased, 66
    // without a database, 14 when its block table cannot be opened, 5 when
    // it holds no block of that name.
    OdResult RemoveSchemeBlock(CString schemeName, OdDbDatabase* library);
    // The hand-draw command's word on the picture of the scheme being saved.
    void SchemePictureSaved(const CString& schemeName) override;
    void SchemePictureFailed(const CString& schemeName) override;

    // What the dialog holds, in the order of its declaration.
    KpAccess* m_pEquipDb = nullptr;        // "低压设备数据库.mdb"
    KpAccess* m_pLineDb = nullptr;         // "低压线路数据库.mdb"
    KpAccess* m_pPlaneDb = nullptr;        // "plane.mdb"
    LsSystemQuery m_query;                 // the database lookups
    LsComponent m_compRecords[6];          // the picker's: 0 being picked, 1 to 5 the slots
    LsCircuit m_curCircuit;                // working copy of one circuit (the last filled, the selected)
    LsCircuit m_boxPattern;                // copies of the box components a record gave
    CArray<LsCircuit, const LsCircuit&> m_clipboard;  // circuits cut or copied
    LsSystemCalc m_calc;                   // the calculations
    CStringArray m_lists[10];              // choice lists, see LoadFixedLists
    OdDbDatabasePtr m_pComponentLibDb;     // the component library drawing of the mode
    OdDbDatabasePtr m_pSchemeLibDb;        // the typical-scheme library drawing of the mode
    int m_nEditRow = -1;                   // the grid cell being edited or selected
    int m_nEditCol = -1;
    CGridCtrl* m_pGrid = nullptr;          // the circuit grid, owned
    CWnd* m_pPicker = nullptr;             // the component picker while it is open
    CButton m_btnAutoSetting;              // 264
    CButton m_btnPasteOverwrite;           // 231
    CComboBox m_cmbScheme;                 // 1000
    CComboBox m_cmbModel[5];               // 1052, 1050, 1048, 1046, 1044
    CComboBox m_cmbStyle;                  // 1013
    KpViewBlocksButton m_gallery[7];       // 1054, 1056, 1022, 1019, 1014, 1012, 1015
    CButton m_btnShowSchemes;              // 1055
    CButton m_btnPageUp;                   // 1038
    CButton m_btnPageDown;                 // 1039
    CButton m_grpPreview;                  // 1026
    int m_bShowSchemes = 0;                // check 1055
    CString m_strBoxNumber;                // 1042
    CString m_strCompCurrent[5];           // 1049, 1051, 1053, 1045, 1047
    CString m_strBoxLoad;                  // 1043, kW
    CString m_strPhaseLoad[3];             // 1016, 1017, 1018, W
    int m_nStyleIndex = -1;                // selection of 1013
    int m_bPasteOverwrite = 0;             // check 231
    CString m_strSchemeName;               // text of 1000
    int m_bAutoSetting = 0;                // check 264
    CToolTipCtrl m_toolTip;
    CRect m_rcWindow;                      // the window rectangle as OnShowSchemes took it
    int m_rcPreviewArea[4] = {0, 0, 0, 0}; // left, right, top, bottom of the preview's drawing area
    CArray<CPoint, CPoint> m_previewPoints;  // the selected circuit's marker: none or two corners
    HICON m_hIcon = nullptr;

protected:
    // The picker window for a slot, made and shown with the dialog as its
    // owner; null when none could be made.
    virtual CWnd* CreateComponentPicker(const CRect& anchor, const CString& blockName, int slot);

    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // The dialog goes when its window goes; the module forgets it.
    // Esc and Enter never close the dialog, the close box does.
    void OnOK() override {}
    void OnCancel() override {}

    // KpDlgLumqEHzxt.cpp
    afx_msg void OnDestroy();
    afx_msg void OnStyleDropDown();
    afx_msg void OnGalleryPageUp();
    afx_msg void OnGalleryPageDown();
    afx_msg void OnNothing() {}

    // KpDlgLumqEHzxt_handlers.cpp
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnBlockButtonMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowSchemes();
    afx_msg void OnKillfocusBoxNumber();
    afx_msg void OnBoxComponent1ModelChange() { OnBoxComponentModelChange(1); }
    afx_msg void OnBoxComponent2ModelChange() { OnBoxComponentModelChange(2); }
    afx_msg void OnPasteOverwrite();
    afx_msg void OnModelDropDown(UINT nID);
    afx_msg void OnBlockBox1Clicked() { OnBlockButtonClicked(IDC_BLOCK_BOX1); }
    afx_msg void OnBlockBox2Clicked() { OnBlockButtonClicked(IDC_BLOCK_BOX2); }
    afx_msg void OnBlockCircuit1Clicked() { OnBlockButtonClicked(IDC_BLOCK_CIRCUIT1); }
    afx_msg void OnBlockCircuit2Clicked() { OnBlockButtonClicked(IDC_BLOCK_CIRCUIT2); }
    afx_msg void OnBlockCircuit3Clicked() { OnBlockButtonClicked(IDC_BLOCK_CIRCUIT3); }
    // The click notification of a component button: a click by keyboard;
    // the mouse's clicks come as message 5400.
    void OnBlockButtonClicked(UINT nID);
    void OnBoxComponentModelChange(int component);

    // KpDlgLumqEHzxt_grid.cpp
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnGridEndLabelEdit(NMHDR* pNotifyStruct, LRESULT* pResult);
    afx_msg void OnCircuitModelChange(UINT nID);
    afx_msg void OnKillfocusModel(UINT nID);
    afx_msg void OnKillfocusSettingCurrent(UINT nID);
    afx_msg void OnStyleChange();
    void OnComponentButton(int slot);

    // KpDlgLumqEHzxt_sizing.cpp
    afx_msg void OnGridClick(NMHDR* pNotifyStruct, LRESULT* pResult);

    // KpDlgLumqEHzxt_drawing.cpp
    afx_msg void OnDrawButton();
    afx_msg void OnEditStyle();
    afx_msg void OnReadBackButton();
    afx_msg void OnSchemeSelChange();
    void OnSchemeGalleryClick();

    // KpDlgLumqEHzxt_schemes.cpp
    afx_msg void OnSaveScheme();
    afx_msg void OnDeleteScheme();
    // KpDlgLumqEHzxt_subdialogs.cpp
    afx_msg void OnBtnTypicalCircuit();
    afx_msg void OnPersonalSettings();
    afx_msg void OnDemandFactorButton();

    // KpDlgLumqEHzxt_circuits.cpp
    afx_msg void OnAppendCircuit();
    afx_msg void OnDeleteCircuits();
    afx_msg void OnCutCircuits();
    afx_msg void OnCopyCircuits();
    afx_msg void OnPasteCircuits();
    afx_msg void OnSwapCircuits();
    afx_msg void OnMoveCircuitUp();
    afx_msg void OnMoveCircuitDown();
    afx_msg void OnSortByNumber();
    afx_msg void OnSortByLoad();

    DECLARE_MESSAGE_MAP()

private:
    friend class KpDlgLumqEHzxtTestAccess;

    // The slot (1 to 5) of a component control, or 0.
    static int SlotOfControl(UINT nID);
    // The component a slot shows: box component 1 or 2, or component 1 to
    // 3 of the selected circuit; null without a selected circuit.
    LsComponent* SlotComponent(int slot);
    // The text member of a slot's setting-current edit.
    CString& SlotCurrentText(int slot);
    // The setting current raised to the current mode's minimum ("%g").
    static CString RaisedToMinimum(const CString& settingCurrent);
    // The grid's circuit rows (its rows below the title row).
    int CircuitRowCount() const;
    // A slot's view button and controls for one component: the block
    // shown, a short link's controls emptied and disabled, any other's
    // models listed and its model shown.
    void ShowSlotComponent(int slot, LsComponent& component);
    // The record on a drawn diagram's bus into the design box.
    void ReadDiagramRecord(OdDbObjectId bus);

    // KpDlgLumqEHzxt_circuits.cpp: the grid, the loads, the marker, the
    // preview, the setting currents and the circuit slots after an edit of
    // circuits.
    void RefreshAfterCircuitEdit();
    // Focus and selection (columns 0 to lastColumn) on a circuit row made
    // visible; no selection for a row that is none.
    void SelectCircuitRow(int row, int lastColumn);
    // The row selected after rows from first on went, previous being the
    // row selected before and previousLast the last row before.
    int RowAfterRemoval(int first, int previous, int previousLast) const;
    // The selected circuit exchanged with the one offset rows away.
    void MoveCircuit(int offset);
    // All circuits in ascending order of a whole-number key.
    void SortCircuits(int (*key)(const LsCircuit&));

    int m_nSystemMode;                     // the mode the dialog was made in
    // The block button whose click the last message 5400 handled: its
    // click notification that may follow is the same click.
    UINT m_nBlockClickByMessage = 0;
    // The scheme whose picture the hand-draw command is to draw: its save
    // is confirmed when the picture is in the library.
    CString m_strSchemeBeingSaved;
};

// Sets the module's system mode for its own life and puts the old one back.
class LsModeScope {
public:
    explicit LsModeScope(int mode);
    ~LsModeScope();
    LsModeScope(const LsModeScope&) = delete;
    LsModeScope& operator=(const LsModeScope&) = delete;

private:
    int saved_;
};

// The component libraries of the current system mode (field 5 or 38).
CString ModeComponentLibrary();
