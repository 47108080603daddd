// The component picker under a component button of the design dialog; see
// LsComponentPickerDlg.h.
#include "LsComponentPickerDlg.h"

#include "DbHostAppServices.h"
#include "GridCtrl.h"
#include "KpBlock.h"
#include "KpDlgLumqEHzxt.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/LsSystemQuery.h"
#include "lightsys_resource.h"

namespace {

struct CodeRow {
    const char* blockName;
    const char* kind;
};

// The gallery's order of the component blocks.
const CodeRow kCodeTable[] = {
    {"LHA1", "自动开关"}, {"LHB1", "漏电开关"}, {"LHG1", "刀开关"},  {"LHD1", "熔断器"},   {"LHC1", "电度表"},
    {"LHF1", "短接线1"},  {"LHH1", "负荷开关"}, {"LHE1", "互感器"}, {"LHI1", "热继电器"}, {"LHF2", "短接线2"},
};

// The kind word of a block's three-letter code; null for another code.
const char* kindOfCode(const CString& blockName) {
    static const CodeRow codes[] = {
        {"LHA", "自动开关"}, {"LHB", "漏电开关"}, {"LHG", "刀开关"},  {"LHD", "熔断器"},   {"LHC", "电度表"},
        {"LHF", "短接线"},   {"LHH", "负荷开关"}, {"LHE", "互感器"}, {"LHI", "热继电器"},
    };
    const CString code = blockName.Left(3);
    for (const CodeRow& row : codes)
        if (code == row.blockName) return row.kind;
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(LsComponentPickerDlg, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_PICKER_GALLERY, OnPick)
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_PICKER_PREVIOUS, OnPrevPage)
    ON_BN_CLICKED(IDC_PICKER_NEXT, OnNextPage)
    ON_MESSAGE(KPVIEWBLOCKS_SELECTED, OnBlockClicked)
END_MESSAGE_MAP()

LsComponentPickerDlg::LsComponentPickerDlg(CWnd* pParent)
    : CDialog(IDD_LUMQ_PICKER, pParent), m_pOwner(dynamic_cast<KpDlgLumqEHzxt*>(pParent)) {}

LsComponentPickerDlg::~LsComponentPickerDlg() = default;

void LsComponentPickerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICKER_GALLERY, m_blockGallery);
}

KpDlgLumqEHzxt* LsComponentPickerDlg::OwnerDialog() const {
    return m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd()) ? m_pOwner : nullptr;
}

void LsComponentPickerDlg::OrderComponentBlocks(CStringArray& outNames, CStringArray& outTips, CStringArray& names,
                                                CStringArray& comments) {
    if (names.IsEmpty()) return;
    comments.SetSize(names.GetSize());
    for (const CodeRow& row : kCodeTable)
        for (INT_PTR i = 0; i < names.GetSize(); ++i) {
            if (names[i].CompareNoCase(row.blockName) != 0) continue;
            outNames.Add(names[i]);
            outTips.Add(row.kind);
            names.RemoveAt(i);
            comments.RemoveAt(i);
            break;
        }
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const char* kind = kindOfCode(names[i]);
        outNames.Add(names[i]);
        outTips.Add(kind ? CString(kind) : comments[i]);
    }
    names.RemoveAll();
    comments.RemoveAll();
}

BOOL LsComponentPickerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Directly under the slot's button, left-aligned with it.
    SetWindowPos(nullptr, m_rcAnchor.left, m_rcAnchor.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    if (CWnd* previous = GetDlgItem(IDC_PICKER_PREVIOUS)) m_toolTip.AddTool(previous, "向前翻页");
    if (CWnd* next = GetDlgItem(IDC_PICKER_NEXT)) m_toolTip.AddTool(next, "向后翻页");

    // The design commands checked that the library is there; one that
    // cannot be read after all gives an empty gallery, and a click into it
    // picks nothing.
    m_pLibraryDb = odDbDefaultAppServices()->createDatabase(false);
    try {
        m_pLibraryDb->readFile(OdString(GetModeLibraryPath(0).GetString()), false, Oda::kShareDenyWrite);
    } catch (const OdError&) {
        m_pLibraryDb = OdDbDatabasePtr();
    }

    m_blockGallery.setRowNum(3);
    m_blockGallery.setColNum(4);
    m_blockGallery.setPageSymbol(0);
    m_blockGallery.setPickSymbol(0);
    m_blockGallery.init();
    m_blockGallery.setDwgDb(m_pLibraryDb.get());
    m_blockGallery.displayOnePage(0);

    CStringArray names, comments, ordered, tips;
    if (!m_pLibraryDb.isNull()) KpBlock::GetBlocksNameFromDb(names, comments, m_pLibraryDb.get(), "");
    OrderComponentBlocks(ordered, tips, names, comments);
    m_blockGallery.setDisplayBlocksNameNoSort(ordered, tips);
    m_blockGallery.refreshWindow();
    if (!m_strBlockName.IsEmpty()) m_blockGallery.setSeledBlockName(m_strBlockName);
    UpdateData(FALSE);
    return TRUE;
}

BOOL LsComponentPickerDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (!GetSafeHwnd()) return FALSE;
    m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void LsComponentPickerDlg::OnClose() {
    CDialog::OnClose();
    DestroyWindow();
}

void LsComponentPickerDlg::OnPick() {
    const LsModuleGlobals& g = lightsysGlobals;
    m_strLibraryPath = g.systemMode == kLsPowerMode ? g.powerComponentLibrary : g.lightingComponentLibrary;
    m_strBlockName = m_blockGallery.getCurSelBlockName();
    m_bPicked = true;
    // The click that picked is still being handled by the gallery, a child
    // of this window: the window goes once that is over.
    PostMessage(WM_CLOSE);
}

LRESULT LsComponentPickerDlg::OnBlockClicked(WPARAM, LPARAM) {
    OnPick();
    return 1;
}

void LsComponentPickerDlg::OnKillFocus(CWnd* pNewWnd) { CDialog::OnKillFocus(pNewWnd); }

void LsComponentPickerDlg::OnPrevPage() {
    if (GetCurrentDocument()) m_blockGallery.pageUp();
}

void LsComponentPickerDlg::OnNextPage() {
    if (GetCurrentDocument()) m_blockGallery.pageDown();
}

void LsComponentPickerDlg::OnDestroy() {
    if (KpDlgLumqEHzxt* dialog = OwnerDialog()) {
        // Only a pick changes the slot. Closed without one, the picker once
        // handed back the block it was opened on, without its library, and
        // the slot took it again: its model went back to the default one
        // and its library name was lost. A dialog that is going (its grid
        // gone already) takes nothing either.
        if (m_bPicked && dialog->m_pGrid) {
            LsComponent& handed = dialog->m_compRecords[0];
            handed.blockName = m_strBlockName;
            handed.libraryName = m_strLibraryPath;
            LsSystemQuery::GetComponentKind(handed.blockType, lightsysGlobals.blockLibClasses, m_strBlockName);
            switch (m_nSlot) {
            case 1: dialog->ApplyPickedComponent1(); break;
            case 2: dialog->ApplyPickedComponent2(); break;
            case 3: dialog->ApplyPickedComponent3(); break;
            case 4: dialog->ApplyPickedComponent4(); break;
            case 5: dialog->ApplyPickedComponent5(); break;
            default: break;
            }
        }
        if (dialog->m_pGrid) {
            dialog->m_pGrid->SetFocusCell(dialog->m_nEditRow, dialog->m_nEditCol);
            dialog->m_pGrid->Refresh();
        }
    }
    m_pLibraryDb = OdDbDatabasePtr();
    CDialog::OnDestroy();
}

void LsComponentPickerDlg::PostNcDestroy() {
    if (m_pOwner && m_pOwner->m_pPicker == this) {
        m_pOwner->m_pPicker = nullptr;
        delete this;
    }
}
