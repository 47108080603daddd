// KPGlb and the value-assign dialog; see KPGlb.h.
#include "KPGlb.h"

#include "CDlgSelFiles.h"
#include "GridCellCombo.h"
#include "acadutil_instance.h"
#include "acadutil_resources_switch.h"

KPGlb::~KPGlb() = default;

int KPGlb::qmx_DlgFzBlockRef(CString, CString, CString) {
    // Declared before the dialog, so it is in force when the dialog is made and is undone only
    // after the dialog is gone.
    acadutil::ResourceSwitch resources;
    CDlgAssignValue dialog(nullptr);
    dialog.DoModal();
    return 1;
}

int KPGlb::qmx_DlgSelectFiles(CStringArray& files, CString& folder, CString& fileType) {
    acadutil::ResourceSwitch resources;
    CDlgSelFiles dialog(nullptr, CDlgSelFiles::kOtherHostForm);
    // Emptied first, so that the dialog starts with exactly the caller's files.
    dialog.m_arrFiles.RemoveAll();
    dialog.m_arrFiles.Append(files);
    folder.TrimRight('\\');
    folder += '\\';
    dialog.m_strPath = folder;
    dialog.m_strFileType = fileType;
    if (dialog.DoModal() != IDOK) return 0;
    files.RemoveAll();
    files.Append(dialog.m_arrFiles);
    folder = dialog.m_strPath;
    fileType = dialog.m_strFileType;
    return 1;
}

int KPGlb::qmx_FzEquipsByEquip(AcDbObjectId&, AcDbObjectIdArray&) { return 0; }

int KPGlb::qmx_FzEquipsByEquip(AcDbObjectId&, AcDbObjectIdArray&, CStringArray&, CStringArray&) { return 0; }

BEGIN_MESSAGE_MAP(CDlgAssignValue, CDialog)
    ON_BN_CLICKED(IDC_AV_QUERY, OnQuery)
    ON_BN_CLICKED(IDC_AV_ASSIGN, OnAssign)
    ON_BN_CLICKED(IDC_AV_MATCH, OnMatch)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgAssignValue::CDlgAssignValue(CWnd* pParent) : CDialog(IDD, pParent), m_pGrid(std::make_unique<CGridCtrl>()) {}

CDlgAssignValue::~CDlgAssignValue() = default;

void CDlgAssignValue::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CDlgAssignValue::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect place;
    CWnd* frame = GetDlgItem(IDC_AV_GRID_PLACE);
    // The placeholder control marks where the grid goes. Its client rectangle counts from its own
    // corner, so it is mapped to the dialog's coordinates before the grid is created there.
    frame->GetClientRect(&place);
    frame->MapWindowPoints(this, &place);
    // The constructor makes the first grid, but OnDestroy drops it, so a dialog object run again
    // needs a new one here.
    if (!m_pGrid) m_pGrid = std::make_unique<CGridCtrl>();
    m_pGrid->Create(place, this, IDC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    m_pGrid->SetDefCellType(RUNTIME_CLASS(CGridCellCombo));
    // Eight rows are one fixed title row and seven for fields. The counts come before the texts,
    // since the grid has no cells until then.
    m_pGrid->SetRowCount(8);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(0);
    m_pGrid->SetColumnCount(2);
    m_pGrid->SetItemText(0, 0, "字段");
    m_pGrid->SetItemText(0, 1, "值");
    CRect grid;
    m_pGrid->GetClientRect(&grid);
    m_pGrid->SetColumnWidth(0, 60);
    // The value column takes the rest less 3 pixels: a client width of 300 gives 60 + 237 = 297.
    m_pGrid->SetColumnWidth(1, grid.Width() - 63);
    return TRUE;
}

void CDlgAssignValue::OnQuery() {}
void CDlgAssignValue::OnAssign() {}
void CDlgAssignValue::OnMatch() {}

void CDlgAssignValue::OnDestroy() {
    // The grid is a child window, so it goes while the dialog's window still exists.
    m_pGrid.reset();
    CDialog::OnDestroy();
}
